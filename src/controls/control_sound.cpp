/*
 * Keeps one function pointer and hands it each file name while it is set.
 */
#include "controls/control_sound.h"

namespace {
ControlSoundPlayer connected = nullptr;
}

void SetControlSoundPlayer(ControlSoundPlayer player) { connected = player; }

void PlayControlSound(const char* fileName) {
  if (connected) connected(fileName);
}
