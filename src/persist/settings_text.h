#pragma once
// The text of the settings file "state0.dat": the settings in the order of
// `SettingsRecord`, each a decimal number followed by one TAB, no line end
// ("0\t1\t1\t1\t90\t0\t" for the usual values). The window's size comes
// seventh, and only once there is one to remember, so a file without it is
// what every earlier game wrote, and earlier games read past it.
#include <string>

#include "base/settings.h"

std::string SettingsText(const SettingsRecord& settings);

// Reads a stored text into settings. An empty text gives `DefaultSettings()`;
// otherwise an empty or missing field keeps the setting it stands for, and the
// rest are clamped: a slot outside -1..7 (its low 8 bits, signed) becomes -1,
// a speed outside 60..1000 becomes 90, a window size outside 50..800 percent
// none, any other number than 0 is true. Whatever follows the seventh field is ignored.
void ReadSettingsText(const std::string& text, SettingsRecord& settings);
