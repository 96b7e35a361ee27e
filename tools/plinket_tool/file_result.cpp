// file-result: files one result in the data folder's "table.dat" exactly as the
// result dialog's OK does, for scripts and for the test of two copies of the
// game filing at the same instant. With --barrier the command writes one byte
// to standard output when it is ready and files only once standard input
// closes, so a caller can release several copies together.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "command.h"
#include "dialogs/score_filing.h"
#include "dialogs/score_rows.h"
#include "game_config.h"
#include "persist/scores_table.h"

namespace {

constexpr const char* Usage = "file-result [--game-dir DIR] [--barrier] NAME GROUP SCORE";

void AwaitRelease() {
  std::fputc('.', stdout);
  std::fflush(stdout);
  char byte;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
  }
}

int FileResult(int argc, char** argv) {
  UseGameConfig(argc, argv);
  const bool barrier = argc >= 2 && std::strcmp(argv[1], "--barrier") == 0;
  if (barrier) {
    --argc;
    ++argv;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: plinket-tool %s\n", Usage);
    return 2;
  }
  if (barrier) AwaitRelease();
  const std::string line = ResultRecordLine(TodayRecordDate(), argv[1], argv[2], ParseLeadingInt(argv[3]));
  return FileResultLine(line) ? 0 : 1;
}

const ToolCommandRegistrar fileResultCommand("file-result", Usage, FileResult);

}  // namespace
