/*
 * Serves a WAVE image's samples as a sequential stream. Open maps a file and OpenMemory borrows
 * the caller's bytes; both drop the previous wave and go through Attach, which checks the sizes
 * before setting the pointers that Read and Format use. A null view means that nothing is open.
 */
#include "sound/mapped_wave.h"

#include <cstring>

#include "platform/audio.h"
#include "platform/paths.h"

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t Le32(const uint8_t* p) {
  // The high half is widened before the shift; as a promoted int, a value of 0x8000 or more would
  // overflow.
  return static_cast<uint32_t>(Le16(p)) | static_cast<uint32_t>(Le16(p + 2)) << 16;
}

}  // namespace

CMappedWave::~CMappedWave() { Close(); }

bool CMappedWave::Open(const std::string& fileName) {
  Close();
  if (!file.Open(platform::ResolvePath(fileName), platform::MaxSoundBytes)) return false;
  return Attach(file.Data(), file.Size());
}

bool CMappedWave::OpenMemory(const uint8_t* bytes, size_t size) {
  Close();
  return Attach(bytes, size);
}

bool CMappedWave::Attach(const uint8_t* bytes, size_t size) {
  // The header is read before anything else is trusted, and the claimed data
  // size is checked in 64 bits so that a huge claim cannot wrap around.
  if (!bytes || size < HeaderSize ||
      size < HeaderSize + static_cast<uint64_t>(Le32(bytes + DataSizeOffset))) {
    // Also releases the mapping that Open has just made.
    Close();
    return false;
  }
  view = bytes;
  format = view + FormatOffset;
  position = HeaderSize;
  dataSize = Le32(view + DataSizeOffset);
  return true;
}

void CMappedWave::Close() {
  file.Close();
  view = nullptr;
  format = nullptr;
  position = 0;
  dataSize = 0;
}

void CMappedWave::Rewind() {
  if (view) position = HeaderSize;
}

uint32_t CMappedWave::Read(uint8_t* destination, uint32_t length) {
  const uint64_t end = HeaderSize + static_cast<uint64_t>(dataSize);
  // At the end the destination is left untouched; silence is written only after a partial copy.
  if (!view || position >= end) return 0;
  const uint64_t remaining = end - position;
  uint32_t count = length;
  // With 20 bytes left and 50 asked for, 20 are copied, 30 become silence and 20 is returned.
  if (remaining < length) {
    count = static_cast<uint32_t>(remaining);
    // 8-bit PCM is unsigned, so its silence is the midpoint 128, not 0.
    const uint8_t silence = Format().bitsPerSample == 8 ? 128 : 0;
    std::memset(destination + count, silence, length - count);
  }
  if (count) std::memcpy(destination, view + position, count);
  position += count;
  return count;
}

uint32_t CMappedWave::DataSize() const { return view ? dataSize : 0; }

platform::WaveFormat CMappedWave::Format() const {
  platform::WaveFormat f;
  if (!format) return f;
  f.formatTag = Le16(format);
  f.channels = Le16(format + 2);
  f.samplesPerSec = Le32(format + 4);
  f.avgBytesPerSec = Le32(format + 8);
  f.blockAlign = Le16(format + 12);
  f.bitsPerSample = Le16(format + 14);
  return f;
}
