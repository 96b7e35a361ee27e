#include "controls/edit_buffer.h"

#include <algorithm>
#include <iterator>

#include "platform/os.h"

namespace {

// How far a caret that leaves the box brings the text beyond it into view.
constexpr int32_t ScrollChars = 3;

int32_t Length(const std::string& s) { return static_cast<int32_t>(s.size()); }

}  // namespace

bool IsEditChar(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 32 && !(code >= 127 && code < 160);
}

unsigned EditBuffer::SetText(const std::string& s) {
  text = s.substr(0, EditMaxChars);
  unsigned changed = EditText | SetSelection(selStart, selEnd);
  const int32_t caret = std::min(caretIndex, Length(text));
  if (caret != caretIndex) {
    caretIndex = caret;
    changed |= EditCaret;
  }
  return changed;
}

unsigned EditBuffer::SetCaret(int32_t p, const EditKeys& keys) {
  if (text.empty()) {
    caretIndex = 0;
    return EditCaret;
  }
  p = std::clamp(p, 0, Length(text));
  const unsigned changed = UpdateSelection(p, keys);
  caretIndex = p;
  return changed | EditCaret;
}

unsigned EditBuffer::UpdateSelection(int32_t p, const EditKeys& keys) {
  const bool keySelect = keys.arrow && keys.shift;
  if (keys.arrow && !keys.shift) return ClearSelection();
  if (!keySelect && !keys.mouse) {
    selMode = 0;  // Home, End or an edit with Shift alone neither select nor clear
    return EditNone;
  }
  if (selMode != 0) {
    // The caret is the moving end; the other end stays where the selection began,
    // so going back over it shrinks the selection instead of growing it.
    const int32_t anchor = caretIndex == selStart ? selEnd : selStart;
    return SetSelection(anchor, p);
  }
  if (keySelect) {
    selMode = SelectByKeys;
    return SetSelection(caretIndex, p);
  }
  selMode = SelectByMouse;
  return SetSelection(p, p);
}

unsigned EditBuffer::SetSelection(int32_t a, int32_t b) {
  const int32_t lo = std::clamp(std::min(a, b), 0, Length(text));
  const int32_t hi = std::clamp(std::max(a, b), 0, Length(text));
  if (lo == selStart && hi == selEnd) return EditNone;
  selStart = lo;
  selEnd = hi;
  return EditSelection;
}

std::string EditBuffer::SelectedText() const { return text.substr(selStart, selEnd - selStart); }

unsigned EditBuffer::ClearSelection() {
  selMode = 0;
  return SetSelection(0, 0);
}

unsigned EditBuffer::DeleteSelection(const EditKeys& keys) {
  const int32_t lo = selStart;
  const int32_t hi = selEnd;
  unsigned changed = ClearSelection();
  if (lo >= hi) return changed;
  // The characters before the caret that go take the caret back with them.
  const int32_t caret = caretIndex - std::clamp(caretIndex - lo, 0, hi - lo);
  text.erase(lo, hi - lo);
  return changed | EditText | SetCaret(caret, keys);
}

unsigned EditBuffer::DeleteChar(int32_t i, const EditKeys& keys) {
  if (HasSelection()) return DeleteSelection(keys);
  if (i < 0 || i >= Length(text)) return EditNone;
  text.erase(i, 1);
  // An empty selection may stand at the end that just went.
  const unsigned changed = EditText | SetSelection(selStart, selEnd);
  return changed | SetCaret(i < caretIndex ? caretIndex - 1 : caretIndex, keys);
}

unsigned EditBuffer::OnKeyDown(int key, const EditKeys& keys) {
  switch (key) {
    case platform::VK_BACK:
      return DeleteChar(caretIndex - 1, keys);
    case platform::VK_END:
      return SetCaret(Length(text), keys);
    case platform::VK_HOME:
      return SetCaret(0, keys);
    case platform::VK_LEFT:
      return SetCaret(caretIndex - 1, keys);
    case platform::VK_RIGHT:
      return SetCaret(caretIndex + 1, keys);
    case platform::VK_DELETE:
      return DeleteChar(caretIndex, keys);
    default:
      return EditNone;
  }
}

unsigned EditBuffer::Click(int32_t index, const EditKeys& keys) {
  const unsigned changed = ClearSelection();
  return changed | SetCaret(index, keys);
}

unsigned EditBuffer::Drag(int32_t index, const EditKeys& keys) {
  if ((selMode & SelectByMouse) == 0) return EditNone;
  return SetCaret(index, keys);
}

unsigned EditBuffer::OnChar(char c, const EditKeys& keys) {
  if (!IsEditChar(c)) return EditNone;
  return Insert(std::string(1, c), keys);
}

unsigned EditBuffer::Paste(const std::string& clip, const EditKeys& keys) {
  std::string accepted;
  std::copy_if(clip.begin(), clip.end(), std::back_inserter(accepted), IsEditChar);
  return Insert(accepted, keys);
}

unsigned EditBuffer::Insert(const std::string& s, const EditKeys& keys) {
  unsigned changed = DeleteSelection(keys);
  const std::string fits = s.substr(0, size_t(std::max(EditMaxChars - Length(text), 0)));
  if (fits.empty()) return changed;
  text.insert(static_cast<size_t>(caretIndex), fits);
  return changed | EditText | SetCaret(caretIndex + Length(fits), keys);
}

CaretPlace PlaceCaret(int32_t p, int32_t length, double textX, double room, const CharExtentFn& extent) {
  // Nothing to keep in view: a text scrolled away before it was emptied would
  // otherwise hide what is typed next.
  if (length <= 0) return {0, 0};
  p = std::clamp(p, 0, length);
  const CharExtent r = extent(p);
  // Up to three characters beyond the caret come into view, and never less than
  // the caret itself: a paste or a drag can move it far past an edge at once.
  if (textX + r.left < 0) {
    const CharExtent r3 = extent(p - ScrollChars);
    const double shift = static_cast<int32_t>(std::max(r.left - r3.left, -(textX + r.left)));
    return {textX + r.left + shift, textX + shift};
  }
  if (textX + r.right >= room) {
    const CharExtent r3 = extent(p + ScrollChars);
    const double shift = static_cast<int32_t>(std::max(r3.right - r.right, (textX + r.right) - room));
    return {textX + r.left - shift, textX - shift};
  }
  return {textX + r.left, textX};
}
