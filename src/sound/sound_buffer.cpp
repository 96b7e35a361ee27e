/*
 * Feeds a mixing buffer from its wave file. Load comes first, since Fill and Play do nothing
 * without a buffer; Play calls Fill again after a loss.
 */
#include "sound/sound_buffer.h"

ASoundBuffer::ASoundBuffer(platform::SoundDevice& device, int soundNumber)
    : device(device), soundNumber(soundNumber) {}

bool ASoundBuffer::Load(const std::string& fileName) {
  wave = std::make_unique<CMappedWave>();
  if (!wave->Open(fileName)) return false;
  buffer = platform::SoundBuffer::Create(device, wave->Format(), wave->DataSize(), soundNumber);
  return buffer != nullptr;
}

bool ASoundBuffer::Fill() {
  if (!wave || !buffer) return true;
  // An earlier Fill left the read position at the end, so a refill must start over.
  wave->Rewind();
  uint8_t* samples = buffer->Lock();
  buffer->Unlock(wave->Read(samples, buffer->Size()));
  return true;
}

void ASoundBuffer::Play() {
  if (!buffer) return;
  if (buffer->IsLost() && buffer->Restore()) Fill();
  buffer->Play();
}

bool ASoundBuffer::IsPlaying() const { return buffer && buffer->IsPlaying(); }
