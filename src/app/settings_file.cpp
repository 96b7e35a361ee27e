#include "app/settings_file.h"

#include "base/settings.h"
#include "persist/data_path.h"
#include "persist/player_file.h"
#include "persist/scores_table.h"
#include "persist/settings_text.h"

void LoadSettings() {
  std::string text;
  // A file that fails its checksum is not read at all: its garbled bytes would
  // switch the sound and the saving off as surely as any choice of the player.
  // It is kept apart, so a wrong key in plinket.cfg costs nothing once mended.
  LoadPlayerText(TScoresTable(), DataFilePath(SettingsFileName), text);
  ReadSettingsText(text, Settings);
}

void SaveSettings() { SavePlayerText(TScoresTable(), DataFilePath(SettingsFileName), SettingsText(Settings)); }
