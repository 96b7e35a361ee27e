#pragma once
// The mixing path: one device, one ASoundBuffer per sound. Its presence decides
// how sounds play; the directSound setting follows it.
#include <array>
#include <memory>

#include "platform/audio.h"
#include "sound/sound_buffer.h"
#include "sound/sound_files.h"

extern std::unique_ptr<platform::SoundDevice> SoundDevice;
// An entry is absent when its sound could not be prepared.
extern std::array<std::unique_ptr<ASoundBuffer>, SoundCount> SoundBuffers;
// Set when the mixing path cannot be had at all; the options dialog then
// refuses to switch it on.
extern bool directSoundUnsupported;

// Opens the device and prepares every sound; true (and directSound on) when at
// least one sound is ready.
bool InitDirectSound();
// Releases every buffer and the device; directSound goes off.
void ShutDownDirectSound();
// Ties the device, when there is one, to the game window; a device that refuses
// is shut down.
void BindSoundDevice(platform::OsWindow* window);
