#pragma once
// How a control plays its hover and click sounds: a sound file, named as the
// game names files, on the sound service's single voice without cutting what
// it plays. Declared here for the controls and implemented by the sound
// service (sound/control_sound.cpp), which sits above them.
void PlayControlSound(const char* fileName);
