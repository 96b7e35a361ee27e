#pragma once
// ASoundBuffer: one sound held ready on its own mixing voice, its samples
// taken from a mapped WAVE file that stays open so that a lost buffer can be
// filled again.
#include <memory>
#include <string>

#include "platform/audio.h"
#include "sound/mapped_wave.h"

class ASoundBuffer {
 public:
  // soundNumber picks the voice: each sound has its own.
  ASoundBuffer(platform::SoundDevice& device, int soundNumber);

  // Opens the file and makes a buffer of its data size in its own format.
  bool Load(const std::string& fileName);
  // Copies the samples into the buffer; succeeds even when there is nothing to copy into.
  bool Fill();
  // Plays from the start, refilling a buffer that was lost first.
  void Play();
  bool IsPlaying() const;

 private:
  std::unique_ptr<CMappedWave> wave;
  std::unique_ptr<platform::SoundBuffer> buffer;
  platform::SoundDevice& device;
  int soundNumber;
};
