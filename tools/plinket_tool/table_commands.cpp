// table-dump and table-pack: look inside a table file, or make one from plain
// bytes, with the table-file key configured for the game (see game_config.h).
#include <cstdio>
#include <string>

#include "base/config.h"
#include "command.h"
#include "game_config.h"
#include "persist/scores_table.h"
#include "platform/whole_file.h"

namespace {

int TableDump(int argc, char** argv) {
  UseGameConfig(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: plinket-tool table-dump [--game-dir DIR] FILE\n");
    return 2;
  }
  TScoresTable table;
  std::string text;
  bool matched = table.LoadText(argv[1], text);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  if (!matched)
    std::fprintf(stderr, "table-dump: %s is unreadable or does not match its key and checksum\n",
                 argv[1]);
  return matched ? 0 : 1;
}

int TablePack(int argc, char** argv) {
  UseGameConfig(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: plinket-tool table-pack [--game-dir DIR] IN OUT\n");
    return 2;
  }
  std::string text;
  // The bound keeps the packed file readable by the game.
  if (!platform::ReadWholeFile(argv[1], MaxTableFileBytes - 12, text)) {
    std::fprintf(stderr, "table-pack: cannot read %s (or it is too large)\n", argv[1]);
    return 1;
  }
  if (!TScoresTable().SaveText(argv[2], text)) {
    std::fprintf(stderr, "table-pack: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

const ToolCommandRegistrar dumpCommand("table-dump", "table-dump [--game-dir DIR] FILE",
                                       TableDump);
const ToolCommandRegistrar packCommand("table-pack", "table-pack [--game-dir DIR] IN OUT",
                                       TablePack);

}  // namespace
