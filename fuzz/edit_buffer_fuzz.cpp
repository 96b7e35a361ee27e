// Any bytes as a run of edits: keys, typed characters, clicks, drags and pastes
// with any keys held. Caret and selection stay inside the text, no code below 32
// gets in, and the caret stays in the box.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/edit_buffer.h"
#include "platform/os.h"

namespace {

// The box holds 14 characters of 7 units each (98 / 7), so a longer text has to scroll before its
// caret fits.
constexpr double Room = 98;
constexpr double CharWidth = 7;

// Eight entries, so that index & 7 picks a valid one even for a negative index: -1 gives 7,
// VK_RETURN.
const int Keys[] = {platform::VK_BACK,  platform::VK_END,   platform::VK_HOME, platform::VK_LEFT,
                    platform::VK_RIGHT, platform::VK_DELETE, platform::VK_TAB, platform::VK_RETURN};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditBuffer buffer;
  double textX = 0;
  size_t at = 0;
  // Past the end this yields 0, so an operation in the last byte still gets an index.
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  while (at < size) {
    const uint8_t op = next();
    EditKeys keys;
    keys.shift = op & 0x20;
    keys.arrow = op & 0x40;
    keys.mouse = op & 0x80;
    // Read as signed, so a byte of 0xFF becomes -1 and positions before the text are tried as well
    // as ones past its end.
    const int32_t index = static_cast<int8_t>(next());
    unsigned changed = EditNone;
    switch (op & 0x07) {
      case 0:
        changed = buffer.OnKeyDown(Keys[index & 7], keys);
        break;
      case 1:
        changed = buffer.OnChar(static_cast<char>(index), keys);
        break;
      case 2:
        changed = buffer.Click(index, keys);
        break;
      case 3:
        changed = buffer.Drag(index, keys);
        break;
      case 4: {
        // The index goes back to its unsigned byte, so -1 is 255 and asks for 15 bytes; the cap
        // keeps the read inside data.
        const size_t n = std::min<size_t>(static_cast<uint8_t>(index) % 16, size - at);
        changed = buffer.Paste(std::string(reinterpret_cast<const char*>(data + at), n), keys);
        at += n;
        break;
      }
      case 5:
        changed = buffer.SetCaret(index, keys);
        break;
      case 6:
        buffer.EndMouseSelection();
        break;
      default:
        changed = buffer.DeleteChar(index, keys);
        break;
    }
    const std::string& text = buffer.GetText();
    const int32_t length = static_cast<int32_t>(text.size());
    if (buffer.GetCaret() < 0 || buffer.GetCaret() > length) std::abort();
    if (buffer.SelStart() < 0 || buffer.SelStart() > buffer.SelEnd() || buffer.SelEnd() > length) std::abort();
    for (char c : text)
      if (!IsEditChar(c)) std::abort();
    if (buffer.SelectedText().size() != size_t(buffer.SelEnd() - buffer.SelStart())) std::abort();
    // textX carries over between edits, so each placement starts from the scroll the last one
    // left.
    if (changed & EditCaret) {
      // The position after the last character has no width: with three characters, index 1 spans 7
      // to 14 and index 3 is 21 to 21.
      const auto extent = [length](int32_t i) {
        if (i < 0 || length == 0) return CharExtent{};
        if (i >= length) return CharExtent{length * CharWidth, length * CharWidth};
        return CharExtent{i * CharWidth, (i + 1) * CharWidth};
      };
      const CaretPlace place = PlaceCaret(buffer.GetCaret(), length, textX, Room, extent);
      if (place.caretX < 0 || place.caretX > Room || place.textX > 0) std::abort();
      textX = place.textX;
    }
  }
  return 0;
}
