#pragma once
// How a control plays its hover and click sounds: a sound file, named as the
// game names files, on the sound service's single voice without cutting what
// it plays. The sound service sits above the controls, so the start-up
// connects its player here (sound/control_sound.h).

using ControlSoundPlayer = void (*)(const char* fileName);

// Connects the player of sound files; null disconnects it.
void SetControlSoundPlayer(ControlSoundPlayer player);
// Plays the file through the connected player; silent while none is connected.
void PlayControlSound(const char* fileName);
