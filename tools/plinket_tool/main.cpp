// plinket-tool: small commands for the people who make the game's art and data.
#include <cstdio>
#include <map>
#include <string>

#include "command.h"

namespace {
struct Entry {
  std::string usage;
  ToolCommand run;
};
// A function-local static is built on first use, so registrars constructed before main, in
// whatever file order, find a live map.
std::map<std::string, Entry>& Commands() {
  static std::map<std::string, Entry> commands;
  return commands;
}
}  // namespace

ToolCommandRegistrar::ToolCommandRegistrar(const std::string& name, const std::string& usage,
                                           ToolCommand run) {
  // A second registration under the same name replaces the first.
  Commands()[name] = Entry{usage, std::move(run)};
}

int main(int argc, char** argv) {
  if (argc >= 2) {
    auto it = Commands().find(argv[1]);
    // The shift puts the command's own name in argv[0]; its return value becomes the exit status.
    if (it != Commands().end()) return it->second.run(argc - 1, argv + 1);
  }
  std::fprintf(stderr, "usage:\n");
  for (const auto& [name, entry] : Commands())
    std::fprintf(stderr, "  plinket-tool %s\n", entry.usage.c_str());
  return 2;
}
