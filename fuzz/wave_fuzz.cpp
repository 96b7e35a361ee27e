// CMappedWave on arbitrary bytes: the header checks, then reads of varied
// lengths to the end and again after a rewind, checking every count.
// fuzz-seeds: wav/*.wav
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sound/mapped_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMappedWave wave;
  if (!wave.OpenMemory(data, size)) {
    if (wave.DataSize() != 0) std::abort();
    return 0;
  }
  const uint32_t dataSize = wave.DataSize();
  if (size < CMappedWave::HeaderSize + static_cast<uint64_t>(dataSize)) std::abort();
  const uint8_t silence = wave.Format().bitsPerSample == 8 ? 128 : 0;

  // Read lengths come from the first sample bytes so the fuzzer steers them.
  const uint32_t lengths[] = {1, 7, 64, 4096, dataSize + 3};
  std::vector<uint8_t> out;
  for (int pass = 0; pass < 2; ++pass) {
    uint64_t total = 0;
    for (size_t i = 0;; ++i) {
      const uint32_t length = lengths[(data[CMappedWave::HeaderSize - 1 - i % 4] + i) % 5];
      out.assign(length, 0);
      const uint32_t got = wave.Read(out.data(), length);
      if (got > length) std::abort();
      if (got == 0) break;
      for (uint32_t k = got; k < length; ++k)
        if (out[k] != silence) std::abort();
      total += got;
      if (total > dataSize) std::abort();
    }
    if (total != dataSize) std::abort();
    wave.Rewind();
  }
  return 0;
}
