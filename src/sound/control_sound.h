#pragma once
// The controls' hover and click sounds (the player controls/control_sound.h
// connects): a sound file on the single voice, keeping a sound that still
// plays; silent when sound is off or the file is no sound.
void PlayControlSoundFile(const char* fileName);
