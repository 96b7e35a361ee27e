// Table files are read back from the user's disk, where anything may have
// happened to them: LoadText and LoadScores on arbitrary file bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "persist/scores_table.h"

namespace {

const std::string& ScratchFile() {
  static const std::string path = [] {
    char pattern[] = "/tmp/plinket-table-fuzz-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    return std::string(pattern);
  }();
  static const int removeAtExit = std::atexit([] { unlink(ScratchFile().c_str()); });
  (void)removeAtExit;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = ScratchFile();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  TScoresTable table;
  std::string text;
  table.LoadText(path, text);
  if (text.size() > size) std::abort();  // never more than the file held
  table.LoadScores(path);
  if (table.records.size() > size / 4 + 1) std::abort();  // each record needs three tabs and a byte
  return 0;
}
