// Clipboard text comes from any program: any bytes must convert without
// reading past them, and what converts must go round unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/latin1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string latin1 = platform::Utf8ToLatin1(bytes);
  if (latin1.size() > bytes.size()) std::abort();  // one byte at most per character
  // Latin-1 text made UTF-8 converts back to itself.
  if (platform::Utf8ToLatin1(platform::Latin1ToUtf8(bytes)) != bytes) std::abort();
  platform::Utf8ToLatin1(bytes, 0);
  return 0;
}
