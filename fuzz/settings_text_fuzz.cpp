// state0.dat lies in the player's folder: any deciphered bytes must give
// settings inside their ranges, and those settings must store and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persist/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SettingsRecord settings;
  ReadSettingsText(std::string(reinterpret_cast<const char*>(data), size), settings);
  if (settings.saveSlot < MinSaveSlot || settings.saveSlot > MaxSaveSlot) std::abort();
  if (settings.gameSpeed < MinGameSpeed || settings.gameSpeed > MaxGameSpeed) std::abort();
  SettingsRecord again;
  ReadSettingsText(SettingsText(settings), again);
  if (again != settings) std::abort();
  return 0;
}
