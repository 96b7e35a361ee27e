#pragma once
// CMappedWave: a read-only mapping of one WAVE file with the canonical 44-byte
// header (RIFF header, 16-byte PCM format chunk at 12, data chunk header at 36,
// samples from 44). Chunk identifiers are not checked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/mapped_file.h"

class CMappedWave {
 public:
  static constexpr size_t HeaderSize = 44;
  static constexpr size_t FormatOffset = 20;
  static constexpr size_t DataSizeOffset = 40;

  CMappedWave() = default;
  ~CMappedWave();
  CMappedWave(const CMappedWave&) = delete;
  CMappedWave& operator=(const CMappedWave&) = delete;

  // Maps the file (a game file name, resolved in the program's folder). False
  // when it cannot be mapped, is shorter than the header, or holds fewer sample
  // bytes than its data size claims; nothing stays mapped then.
  bool Open(const std::string& fileName);
  // The same checks on bytes the caller keeps alive while the wave is open.
  bool OpenMemory(const uint8_t* bytes, size_t size);
  void Close();
  void Rewind();
  // Copies up to length sample bytes; when fewer remain, fills the rest of the
  // length with silence. Returns the sample bytes copied, 0 at the end.
  uint32_t Read(uint8_t* destination, uint32_t length);
  // The data size of the header, or 0 when nothing is open.
  uint32_t DataSize() const;
  // The format record; all zero when nothing is open.
  platform::WaveFormat Format() const;

 private:
  bool Attach(const uint8_t* bytes, size_t size);

  platform::MappedFile file;
  const uint8_t* view = nullptr;
  const uint8_t* format = nullptr;
  uint64_t position = 0;
  uint32_t dataSize = 0;
};
