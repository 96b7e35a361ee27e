/*
 * Turns keys, characters, pointer moves and clipboard text into calls on `buffer`, then shows the
 * outcome in the caption's text and a two-frame caret clip. Show applies the bit set an edit
 * returns in a fixed order, text, selection, caret, because the caret's place is measured on the
 * text already shown. Placing the caret sets `caretDirty`, which lets the next UpdateState restart
 * or hide the caret even when no state bit changed.
 */
#include "controls/edit.h"

#include <algorithm>
#include <string>

#include "engine/window.h"
#include "graphics/bitmap.h"
#include "graphics/text.h"
#include "platform/clipboard.h"
#include "platform/os.h"

namespace {

constexpr int CaretWidth = 2;
constexpr int32_t CaretFps = 2;  // half a second on, half a second off
// Vertically centred; the left edge is free for scrolling.
constexpr uint8_t EditAlign = AlignTop | AlignBottom;
// Any key but black: the first frame's black bar shows.
constexpr uint32_t CaretShownKey = 0x00FFFFFF;

// The caret's two frames: a black bar, then the same bar keyed out.
void AddCaretFrames(OClip* caret, double h) {
  caret->current = 0;
  for (uint32_t key : {CaretShownKey, 0u}) {
    auto* bar = new OBitmap;
    bar->Create(CaretWidth, h, 24, 0);
    bar->key = key;
    caret->AddFrame(bar);
  }
}

}  // namespace

EditKeys HeldEditKeys() {
  EditKeys keys;
  keys.shift = platform::IsKeyHeld(platform::VK_SHIFT);
  keys.arrow = platform::IsKeyHeld(platform::VK_LEFT) || platform::IsKeyHeld(platform::VK_RIGHT);
  keys.mouse = platform::IsKeyHeld(platform::VK_LBUTTON);
  return keys;
}

OEdit::OEdit(const char* captionText, const char* clipFile, int normalStart, int hoverStart, int pressedStart,
             bool focusable)
    : OButton(captionText, clipFile, normalStart, hoverStart, pressedStart, focusable) {
  OText* text = CaptionText();
  if (!text || !caption) return;
  text->align = EditAlign;
  text->SetPosition(0, 0, 0);
  // The caret index stays 0 here: the buffer's SetText can lower it but never raises it.
  buffer.SetText(text->GetText());

  auto* caret = new OClip;
  caret->fps = CaretFps;
  caret->align = EditAlign;
  AddCaretFrames(caret, caption->height - 2);
  caret->SetSize(CaretWidth, caption->height - 2, 0);
  caret->SetVisible(false);
  caption->AddFrame(caret);
  // The button ticks its children at its own rate: at least the caret's.
  fps = std::max(fps, caption->fps);
}

OClip* OEdit::Caret() const {
  // The caret is found by position, as frame 1 of the caption, so the order in which the caption's
  // children are added matters.
  if (!caption || caption->frames.size() < 2) return nullptr;
  return dynamic_cast<OClip*>(caption->frames[1]);
}

void OEdit::Clear() {
  buffer = EditBuffer{};
  OButton::Clear();
}

OGraph* OEdit::Clone() {
  auto* copy = new OEdit;
  CloneButtonInto(copy);
  // The copied text comes without a selection.
  copy->buffer = buffer;
  copy->buffer.ClearSelection();
  return copy;
}

void OEdit::SetWindow(OWindow* w) {
  OButton::SetWindow(w);
  if (status & Releasing) return;
  RebuildCaret();
  // The index is the same, but SetCaret reports EditCaret even for an unmoved caret, so its place
  // is measured again.
  SetCaret(GetCaret());
}

void OEdit::SetText(const char* text) {
  // Null empties the box, and the buffer's own limit then brings the caret to 0.
  Show(buffer.SetText(text ? text : ""));
  // Uses the length the buffer kept, not that of the argument: of 70 characters 64 remain, and the
  // caret goes to 64.
  if (text) SetCaret(static_cast<int32_t>(buffer.GetText().size()));
}

void OEdit::SetTextStyle(const TextStyle& style) {
  OButton::SetTextStyle(style);
  RebuildCaret();
  SetCaret(GetCaret());
}

void OEdit::RebuildCaret() {
  if ((status & Releasing) || frames.size() < 4 || !caption || caption->frames.size() < 2) return;
  OText* text = CaptionText();
  OClip* caret = Caret();
  if (!text || !caret || text->width < 1 || text->height < 1 || (caret->status & Releasing)) return;
  const double h = static_cast<int>(std::min(text->height, caption->height));
  if (h == caret->height) return;
  const bool shown = caret->visible;
  // Hidden while its bars are exchanged, and shown again afterwards only if it was shown before.
  caret->SetVisible(false);
  caret->Clear();
  AddCaretFrames(caret, h);
  caret->SetSize(CaretWidth, h, 0);
  caret->SetVisible(shown);
}

void OEdit::SetCaret(int32_t p) { Show(buffer.SetCaret(p, HeldEditKeys())); }

void OEdit::UpdateSelection(int32_t p) { Show(buffer.UpdateSelection(p, HeldEditKeys())); }

void OEdit::ClearSelection() { Show(buffer.ClearSelection()); }

void OEdit::DeleteSelection() { Show(buffer.DeleteSelection(HeldEditKeys())); }

void OEdit::DeleteChar(int32_t i) { Show(buffer.DeleteChar(i, HeldEditKeys())); }

void OEdit::Show(unsigned changed) {
  OText* text = CaptionText();
  if (!text) return;
  if (changed & EditText) text->SetText(buffer.GetText().c_str());
  if ((changed & (EditText | EditSelection)) &&
      (text->selStart != buffer.SelStart() || text->selEnd != buffer.SelEnd()))
    text->SetSelection(buffer.SelStart(), buffer.SelEnd());
  if (changed & EditCaret) PlaceCaretNow();
}

void OEdit::PlaceCaretNow() {
  OText* text = CaptionText();
  OClip* caret = Caret();
  if (!text || !caret) return;
  const auto extent = [text](int32_t i) {
    RectD r;
    text->GetCharRect(i, r);
    return CharExtent{r.left, r.right};
  };
  // Example: caption 100 wide, caret 2, so room is 98. With textX 0, a character at 100 to 108 and
  // the third one after it ending at 132, the shift is max(24, 10) = 24: the caret lands at 76 and
  // the text at -24.
  const CaretPlace place = PlaceCaret(buffer.GetCaret(), static_cast<int32_t>(buffer.GetText().size()), text->relX,
                                      caption->width - caret->width, extent);
  if (place.textX != text->relX) text->SetPosition(place.textX, text->relY, text->relZ);
  caret->SetPosition(place.caretX, caret->relY, caret->relZ);
  caretDirty = true;
}

int32_t OEdit::CharAt(int x) const {
  OText* text = CaptionText();
  if (!text) return 0;
  // From box to text coordinates: with the caption at 4 and the text scrolled to -24, x = 30 is 50
  // in the text.
  return text->HitChar(x - caption->relX - text->relX);
}

void OEdit::UpdateState() {
  if (!caretDirty && (flags == prevFlags || !window)) return;
  // Cleared before the base call, so that a caret placed by a handler during it is marked again.
  caretDirty = false;
  if (OClip* caret = Caret()) {
    if (flags & Focused) {
      // Frame 0 is the black bar, so a caret that has just moved is seen at once instead of in the
      // blank half of its blink.
      caret->GoTo(0, true);
      caret->SetVisible(true);
    } else {
      caret->SetVisible(false);
    }
  }
  OButton::UpdateState();
}

void OEdit::Copy() {
  if (!HasSelection() || !window) return;
  platform::SetClipboardText(buffer.SelectedText());
}

void OEdit::Cut() {
  // Has to precede the deletion, which drops the range. Without a selection both the clipboard and
  // the text stay as they are.
  Copy();
  DeleteSelection();
  UpdateState();
}

void OEdit::Paste() {
  std::string clip;
  if (window) platform::GetClipboardText(clip);
  // An empty clip still removes the selection, since the buffer deletes it before inserting.
  Show(buffer.Paste(clip, HeldEditKeys()));
  UpdateState();
}

// The edit is done before the base handler, which can change focus or capture and through that
// release this control.
void OEdit::OnKeyDown(int key, int x, int y) {
  if (key == platform::VK_LBUTTON)
    Show(buffer.Click(CharAt(x), HeldEditKeys()));
  else
    Show(buffer.OnKeyDown(key, HeldEditKeys()));
  // Tab still moves the focus and Enter still clicks.
  OButton::OnKeyDown(key, x, y);
}

void OEdit::OnKeyUp(int key, int x, int y) {
  if (key == platform::VK_LBUTTON) buffer.EndMouseSelection();
  OButton::OnKeyUp(key, x, y);
}

void OEdit::OnMouseMove(int x, int y) {
  // The bit is set by a click with the button held. Click at 2, drag to 5: 2 to 5 is selected;
  // drag on to 1: the fixed end stays at 2, giving 1 to 2.
  if (buffer.selMode & SelectByMouse) Show(buffer.Drag(CharAt(x), HeldEditKeys()));
  OButton::OnMouseMove(x, y);
}

void OEdit::OnChar(char c) {
  const unsigned changed = buffer.OnChar(c, HeldEditKeys());
  // A control code such as 8 or 13 ends here; those keys take effect in OnKeyDown.
  if (changed == EditNone) return;
  Show(changed);
  caretDirty = true;
  UpdateState();
}
