/*
 * Turns the settings into tab-ended decimal fields and back. Writer and reader agree only through
 * the field order, so a change in one needs the same change in the other. The reader goes by
 * position and checks each number's range before storing it.
 */
#include "persist/settings_text.h"

#include <algorithm>
#include <cstdint>

#include "persist/scores_table.h"

namespace {

constexpr int FieldCount = 7;
constexpr int32_t MinWindowScale = 50, MaxWindowScale = 800;

std::string Field(int32_t value) { return std::to_string(value) + '\t'; }

}  // namespace

std::string SettingsText(const SettingsRecord& settings) {
  // A window scale of 0 writes no seventh field, so reading that text back leaves the record's own
  // scale alone.
  return Field(settings.saveSlot) + Field(settings.soundOn) + Field(settings.autoSave) +
         Field(settings.effects) + Field(settings.gameSpeed) + Field(settings.directSound) +
         (settings.windowScale != 0 ? Field(settings.windowScale) : "");
}

void ReadSettingsText(const std::string& text, SettingsRecord& settings) {
  if (text.empty()) {
    settings = DefaultSettings();
    return;
  }
  size_t position = 0;
  for (int field = 0; field < FieldCount; ++field) {
    // Without a further tab the token runs to the end, and position then lies past it, making
    // later tokens empty.
    const size_t tab = std::min(text.find('\t', position), text.size());
    const std::string token = position < text.size() ? text.substr(position, tab - position) : "";
    position = tab + 1;
    if (token.empty()) continue;
    const int32_t value = ParseLeadingInt(token);
    switch (field) {
      case 0: {
        // Stored as a byte once: its low 8 bits, signed.
        const int8_t slot = static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
        // 263 becomes 7, 255 becomes -1, and 200 reads as -56 and ends as -1.
        settings.saveSlot = slot < MinSaveSlot || slot > MaxSaveSlot ? MinSaveSlot : slot;
        break;
      }
      case 1: settings.soundOn = value != 0; break;
      case 2: settings.autoSave = value != 0; break;
      case 3: settings.effects = value != 0; break;
      case 4:
        // Out of range means the default, not the nearest bound: 1200 gives 90.
        settings.gameSpeed = value < MinGameSpeed || value > MaxGameSpeed ? DefaultGameSpeed : value;
        break;
      case 5: settings.directSound = value != 0; break;
      case 6: settings.windowScale = value < MinWindowScale || value > MaxWindowScale ? 0 : value; break;
    }
  }
}
