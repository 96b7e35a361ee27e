#pragma once
// The player's six settings, one process-wide record. Fields stand in the order
// the settings file stores them. No lock of its own: it is touched only on the
// main thread or under the engine lock.
#include <array>
#include <cstdint>

// The five speeds the options dialog offers, in frames per second.
constexpr std::array<int32_t, 5> SpeedSteps = {60, 90, 150, 500, 1000};
// A stored speed may be any value between the first and the last step.
constexpr int32_t MinGameSpeed = SpeedSteps.front();
constexpr int32_t MaxGameSpeed = SpeedSteps.back();
constexpr int32_t DefaultGameSpeed = SpeedSteps[1];
// -1 means no saved-game file yet.
constexpr int8_t MinSaveSlot = -1;
constexpr int8_t MaxSaveSlot = 7;

// The member initialisers are the values before any settings file is read.
struct SettingsRecord {
  int8_t saveSlot = 0;        // "save%d.dat" number; also added to the skill for score groups
  bool soundOn = true;        // sound effects are played
  bool autoSave = true;       // the game in progress carries over to the next game window
  bool effects = true;        // optional visual effects are shown
  int32_t gameSpeed = DefaultGameSpeed;  // the game window's frames per second
  bool directSound = false;   // sounds go through the mixing path (one voice per sound)
  int32_t windowScale = 0;    // the game window's last size, in percent of 800 x 600; 0: none yet
};

bool operator==(const SettingsRecord& a, const SettingsRecord& b);
bool operator!=(const SettingsRecord& a, const SettingsRecord& b);

// What a run starts with when nothing is stored.
SettingsRecord DefaultSettings();

extern SettingsRecord Settings;
