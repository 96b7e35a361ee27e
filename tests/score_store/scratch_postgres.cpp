/*
 * Runs a scratch PostgreSQL server by calling a bash script, and hands the folder that its start
 * reports to each later pause, resume, createdb and stop. That folder doubles as the state: while
 * it is empty, no further command is run. The shared server is made on first use and released by a
 * test environment's TearDown.
 */
#include "scratch_postgres.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const std::string Script = std::string(PLINKET_FIXTURES) + "/../../scripts/scratch-postgres.sh";

// The command's standard output, or empty when it failed.
std::string OutputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  return pclose(pipe) == 0 ? output : std::string();
}

// Counts from zero: index 1 of "a\nb" gives "b", and a text with too few lines gives an empty
// string.
std::string Line(const std::string& text, int index) {
  size_t start = 0;
  for (int i = 0; i < index && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return text.substr(start, text.find('\n', start) - start);
}

std::unique_ptr<ScratchPostgres> shared;

// Stops the shared server, when one was started, after the last test.
class StopAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { shared.reset(); }
};
::testing::Environment* const stopAtEnd = ::testing::AddGlobalTestEnvironment(new StopAtEnd);

}  // namespace

ScratchPostgres& ScratchPostgres::Shared() {
  if (!shared) shared = std::make_unique<ScratchPostgres>();
  return *shared;
}

bool ScratchPostgres::Run(const std::string& command) const {
  return Running() && std::system(("bash '" + Script + "' " + command + " '" + folder + "'").c_str()) == 0;
}

bool ScratchPostgres::Pause() { return Run("pause"); }
bool ScratchPostgres::Resume() { return Run("resume"); }

ScratchPostgres::ScratchPostgres() {
  const std::string stopCommand = Line(OutputOf("bash '" + Script + "' start --fast"), 1);
  // The folder is what follows the last space; a failed start gives empty output, so it stays
  // empty.
  const size_t space = stopCommand.rfind(' ');
  if (space != std::string::npos) folder = stopCommand.substr(space + 1);
}

std::string ScratchPostgres::NewDatabase() {
  if (!Running()) return "";
  return Line(OutputOf("bash '" + Script + "' createdb '" + folder + "' t" + std::to_string(++databases)), 0);
}

void ScratchPostgres::Stop() {
  // Must come before the clear, since Run needs the folder; a second Stop then does nothing.
  Run("stop");
  folder.clear();
}
