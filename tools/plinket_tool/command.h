#pragma once
// plinket-tool commands register themselves by name; each lives in its own file.
#include <functional>
#include <string>

using ToolCommand = std::function<int(int argc, char** argv)>;  // argv[0] is the command name

struct ToolCommandRegistrar {
  ToolCommandRegistrar(const std::string& name, const std::string& usage, ToolCommand run);
};
