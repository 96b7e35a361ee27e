#pragma once
// Small WAVE files written by the tests themselves, in a temporary folder that
// goes away with the test.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace soundtest {

struct WaveDesc {
  uint16_t formatTag = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 8;
  std::vector<uint8_t> samples;
  std::optional<uint32_t> claimedDataSize;  // the data size field, when it is to lie
};

// Quiet, so that several voices mix without clipping; long enough (one second
// by default) to be still playing when a test looks.
inline std::vector<uint8_t> QuietSamples(size_t count, uint8_t base = 128) {
  std::vector<uint8_t> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<uint8_t>(base + (i % 16) - 8);
  return samples;
}

inline WaveDesc OneSecond() {
  WaveDesc desc;
  desc.samples = QuietSamples(desc.rate);
  return desc;
}

inline void Le16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Le32(std::vector<uint8_t>& out, uint32_t v) {
  Le16(out, v & 0xFFFF);
  Le16(out, v >> 16);
}

inline void Tag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

inline std::vector<uint8_t> WaveBytes(const WaveDesc& desc) {
  const uint32_t length = static_cast<uint32_t>(desc.samples.size());
  const uint16_t blockAlign = static_cast<uint16_t>(desc.channels * desc.bits / 8);
  std::vector<uint8_t> out;
  Tag(out, "RIFF");
  Le32(out, 36 + length);
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  Le32(out, 16);
  Le16(out, desc.formatTag);
  Le16(out, desc.channels);
  Le32(out, desc.rate);
  Le32(out, desc.rate * blockAlign);
  Le16(out, blockAlign);
  Le16(out, desc.bits);
  Tag(out, "data");
  Le32(out, desc.claimedDataSize.value_or(length));
  out.insert(out.end(), desc.samples.begin(), desc.samples.end());
  return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinket-sound-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  // Writes the game's wav\<n>.wav in this folder.
  void WriteSound(int n, const std::vector<uint8_t>& bytes) const {
    WriteBytes(path / "wav" / (std::to_string(n) + ".wav"), bytes);
  }

 private:
  std::filesystem::path path;
};

}  // namespace soundtest
