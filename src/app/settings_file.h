#pragma once
// The settings carried from one run to the next in the table file "state0.dat".
#include <string>

constexpr char SettingsFileName[] = "state0.dat";

// Fills `Settings` from the file, once, early in start-up. A missing, damaged
// or empty file gives the defaults; a damaged one is kept apart first.
void LoadSettings();

// Writes `Settings` to the file after a normal end of the program. A failed
// write loses only this run's changes and says so on standard error.
void SaveSettings();
