#include "sound/sound_images.h"

#include <fstream>
#include <system_error>
#include <filesystem>

#include "platform/audio.h"
#include "platform/paths.h"

std::array<std::optional<std::vector<uint8_t>>, SoundCount> SoundImages;

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t limit) {
  std::error_code error;
  // Opening a pipe or a device would block start-up.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  if (length < 0 || static_cast<uint64_t>(length) > limit) return std::nullopt;
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  in.read(reinterpret_cast<char*>(bytes.data()), length);
  if (in.gcount() != length) return std::nullopt;
  return bytes;
}

void LoadSoundImages() {
  for (int n = 0; n < SoundCount; ++n)
    SoundImages[n] = ReadWholeFile(platform::ResolvePath(SoundFileName(n)), platform::MaxSoundBytes);
  platform::OpenAudioDevice();
}

void FreeSoundImages() {
  for (auto& image : SoundImages) image.reset();
}
