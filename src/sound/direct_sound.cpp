#include "sound/direct_sound.h"

#include "base/settings.h"

std::unique_ptr<platform::SoundDevice> SoundDevice;
std::array<std::unique_ptr<ASoundBuffer>, SoundCount> SoundBuffers;
bool directSoundUnsupported = false;

namespace {
void ReleaseBuffers() {
  for (auto& buffer : SoundBuffers) buffer.reset();
}
}  // namespace

bool InitDirectSound() {
  Settings.directSound = false;
  ReleaseBuffers();
  SoundDevice.reset();
  // No device at all (or none open yet: start-up opens it off the main thread's
  // path) is not a reason to refuse: plays are silent, as on the other path, and
  // the setting survives a run on a machine without sound.
  if (!platform::MixingPathSupported()) {
    directSoundUnsupported = true;
    return false;
  }
  SoundDevice = platform::SoundDevice::Create();
  if (!SoundDevice) return false;
  bool any = false;
  for (int n = 0; n < SoundCount; ++n) {
    auto buffer = std::make_unique<ASoundBuffer>(*SoundDevice, n);
    if (buffer->Load(SoundFileName(n)) && buffer->Fill()) {
      SoundBuffers[n] = std::move(buffer);
      any = true;
    }
  }
  if (!any) {
    SoundDevice.reset();
    return false;
  }
  Settings.directSound = true;
  return true;
}

void ShutDownDirectSound() {
  ReleaseBuffers();
  SoundDevice.reset();
  Settings.directSound = false;
}

void BindSoundDevice(platform::OsWindow* window) {
  if (SoundDevice && !SoundDevice->SetCooperativeLevelNormal(window)) ShutDownDirectSound();
}
