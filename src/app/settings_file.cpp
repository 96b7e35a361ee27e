#include "app/settings_file.h"

#include "base/settings.h"
#include "persist/data_path.h"
#include "persist/scores_table.h"
#include "persist/settings_text.h"

void LoadSettings() {
  std::string text;
  // A file that fails its checksum is not read at all: its garbled bytes would
  // switch the sound and the saving off as surely as any choice of the player.
  if (!TScoresTable().LoadText(DataFilePath(SettingsFileName), text)) text.clear();
  ReadSettingsText(text, Settings);
}

void SaveSettings() { TScoresTable().SaveText(DataFilePath(SettingsFileName), SettingsText(Settings)); }
