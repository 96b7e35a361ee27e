// The locale's compose table, alias and directory files are outside bytes.
// The cut table keeps whole lines of the input, in order, and cutting it again
// changes nothing; a compose file found is a field of the directory given.
// The input is the table; split at its first two NUL bytes it is also the
// locale name, the alias file and the directory.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/compose_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string cut = platform::LatinComposeTable(input);
  if (platform::LatinComposeTable(cut) != cut) std::abort();
  size_t from = 0;
  for (size_t at = 0; at < cut.size();) {
    const size_t end = cut.find('\n', at);
    const std::string line = cut.substr(at, end - at);
    const size_t found = input.find(line, from);
    if (end == std::string::npos || found == std::string::npos) std::abort();
    from = found + line.size();
    at = end + 1;
  }
  const size_t first = input.find('\0');
  const size_t second = first == std::string::npos ? first : input.find('\0', first + 1);
  if (second == std::string::npos) return 0;
  const std::string directory = input.substr(second + 1);
  const platform::ComposeFileName name =
      platform::ComposeFileForLocale(input.substr(0, first), input.substr(first + 1, second - first - 1), directory);
  if (directory.find(name.file) == std::string::npos) std::abort();
  return 0;
}
