/*
 * Holds the process-wide settings record, its comparison and the values for a run with nothing
 * stored.
 */
#include "base/settings.h"

SettingsRecord Settings;

bool operator==(const SettingsRecord& a, const SettingsRecord& b) {
  // A field added to the record must be added here too, or changes to it go unnoticed.
  return a.saveSlot == b.saveSlot && a.soundOn == b.soundOn && a.autoSave == b.autoSave &&
         a.effects == b.effects && a.gameSpeed == b.gameSpeed && a.directSound == b.directSound &&
         a.windowScale == b.windowScale;
}

bool operator!=(const SettingsRecord& a, const SettingsRecord& b) { return !(a == b); }

SettingsRecord DefaultSettings() {
  SettingsRecord defaults;
  // No saved-game file exists yet; everything else starts as before reading.
  defaults.saveSlot = MinSaveSlot;
  return defaults;
}
