/*
 * Tests how command-line arguments become server options and how the default data folder is
 * chosen. The first test runs a table of argument lists through ParseServerOptions, where an empty
 * error text means success. The second changes an environment variable of the whole test process
 * and puts it back at the end.
 */
#include "server/server_options.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerOptions, CommandLinesReadAsTheUsageSays) {
  const struct {
    std::vector<std::string> args;
    bool good;
    ServerCommand command = ServerCommand::Serve;
    std::string host{};
    int port = 0;
    std::string database{};
    int perMinute = 0;
    std::string name{};
  } cases[] = {
      {{}, true, ServerCommand::Serve, "127.0.0.1", 8740, "", 20, ""},
      {{"--listen", "0.0.0.0:80", "--results-per-minute", "0"}, true, ServerCommand::Serve, "0.0.0.0", 80, "", 0, ""},
      {{"--listen=[::1]:0", "--database=sqlite:/tmp/x.db"}, true, ServerCommand::Serve, "::1", 0, "sqlite:/tmp/x.db", 20, ""},
      {{"--database", "postgresql://u@h/db"}, true, ServerCommand::Serve, "127.0.0.1", 8740, "postgresql://u@h/db", 20, ""},
      {{"hide", "Bad Name", "--database", "sqlite:a"}, true, ServerCommand::Hide, "127.0.0.1", 8740, "sqlite:a", 20, "Bad Name"},
      {{"unhide", "-x"}, true, ServerCommand::Unhide, "127.0.0.1", 8740, "", 20, "-x"},
      {{"export"}, true, ServerCommand::Export, "127.0.0.1", 8740, "", 20, ""},
      {{"--version"}, true, ServerCommand::Version, "127.0.0.1", 8740, "", 20, ""},
      {{"--listen", "x:1", "--help"}, true, ServerCommand::Help, "x", 1, "", 20, ""},
      {{"hide"}, false},
      {{"serve"}, false},
      {{"--listen"}, false},
      {{"--listen", "8740"}, false},
      {{"--listen", "::1:8740"}, false},
      {{"--listen", "h:65536"}, false},
      {{"--listen", "h:-1"}, false},
      {{"--listen", "bad host:1"}, false},
      {{"--database", "mysql://x"}, false},
      {{"--database", "/plain/path"}, false},
      {{"--results-per-minute", "ten"}, false},
      {{"--utc-offset", "+25:00"}, false},
      {{"--bogus"}, false},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    const OptionsParse parse = ParseServerOptions(c.args);
    ASSERT_EQ(parse.error.empty(), c.good) << line << ": " << parse.error;
    // For a refused line just the presence of an error matters; its options are not looked at.
    if (!c.good) continue;
    EXPECT_EQ(parse.options.command, c.command) << line;
    EXPECT_EQ(parse.options.listenHost, c.host) << line;
    EXPECT_EQ(parse.options.listenPort, c.port) << line;
    EXPECT_EQ(parse.options.database, c.database) << line;
    EXPECT_EQ(parse.options.resultsPerMinute, c.perMinute) << line;
    EXPECT_EQ(parse.options.name, c.name) << line;
  }
}

TEST(ServerOptions, DataFolderFollowsTheUsersDataHome) {
  const char* saved = getenv("XDG_DATA_HOME");
  // The value is copied because changing the variable may invalidate the pointer that getenv
  // returned.
  const std::string kept = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(DefaultDataFolder(), "/srv/data/plinket-scores");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the basedir rules say
  // Just the ending is compared, as the home folder in front of it differs between machines.
  EXPECT_NE(DefaultDataFolder().find("/.local/share/plinket-scores"), std::string::npos);
  // A variable that was unset is removed again, since leaving it empty would not be the same
  // state.
  if (saved) setenv("XDG_DATA_HOME", kept.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
