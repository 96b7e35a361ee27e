// A table file that failed its checks is searched for the records that still
// read: SalvageScoresText on arbitrary file bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/config.h"
#include "persist/table_salvage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = SalvageScoresText(bytes, Config().tableKey);
  if (text.size() > size) std::abort();  // never more than the blocks held
  size_t start = 0;
  while (start < text.size()) {
    const size_t feed = text.find('\n', start);
    if (feed == std::string::npos) std::abort();  // every kept line ends in its feed
    if (!IsWrittenRecordLine(text.substr(start, feed - start))) std::abort();
    start = feed + 1;
  }
  return 0;
}
