/*
 * Reads the command line into ServerOptions and prepares the data folder. ParseServerOptions takes
 * an optional command first, then options from left to right, and stops at the first error or at a
 * request for help or the version. The small parsers write their outputs only on success, so a
 * refused value leaves the earlier setting alone. The folder functions are separate steps: parsing
 * touches neither the environment nor the disk.
 */
#include "server/server_options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "server/board_clock.h"

const char ServerUsage[] =
    "usage: plinket-scores [OPTIONS]              serve the leaderboard\n"
    "       plinket-scores hide NAME [OPTIONS]    hide every result under NAME from the boards\n"
    "       plinket-scores unhide NAME [OPTIONS]  show them again\n"
    "       plinket-scores export [OPTIONS]       every result as CSV on standard output\n"
    "\n"
    "options:\n"
    "  --listen HOST:PORT          where to listen (default 127.0.0.1:8740; port 0 picks a free one)\n"
    "  --database sqlite:PATH      the results in a SQLite file (default: scores.sqlite in the data folder)\n"
    "  --database postgresql://... the results in PostgreSQL, shared by several servers\n"
    "  --data-folder DIR           the sender key and the default database\n"
    "                              (default $XDG_DATA_HOME/plinket-scores, ~/.local/share/plinket-scores)\n"
    "  --results-per-minute N      results taken from one address a minute (default 20, 0 for no limit)\n"
    "  --utc-offset +HH:MM         the board's clock for today, this week and this month (default UTC)\n"
    "  --help, --version\n";

namespace {

// Nine digits at most keep value within 999999999, so the int cannot overflow before the range
// test. Signs are refused and leading zeros allowed.
bool ParseInt(const std::string& text, int low, int high, int& out) {
  if (text.empty() || text.size() > 9) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseListenAddress(const std::string& text, std::string& host, int& port) {
  // The last colon divides host from port, so "[::1]:8740" gives "[::1]" and "8740". A colon at
  // the start would mean an empty host.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string hostPart = text.substr(0, colon);
  if (hostPart.front() == '[') {
    // Three characters are the least that leave something between the brackets; "[]" is refused.
    if (hostPart.size() < 3 || hostPart.back() != ']') return false;
    hostPart = hostPart.substr(1, hostPart.size() - 2);
  } else if (hostPart.find(':') != std::string::npos) {
    return false;  // an IPv6 address needs its brackets
  }
  // Runs after the outer brackets are gone, so a bracket found here is a stray one. Spaces,
  // control characters and bytes outside ASCII are refused too.
  for (unsigned char c : hostPart)
    if (c <= ' ' || c == '/' || c == '[' || c == ']' || c >= 0x7F) return false;
  int portValue = 0;
  if (!ParseInt(text.substr(colon + 1), 0, 65535, portValue)) return false;
  host = hostPart;
  port = portValue;
  return true;
}

OptionsParse ParseServerOptions(const std::vector<std::string>& args) {
  OptionsParse parse;
  ServerOptions& options = parse.options;
  // Returns a copy that still holds the options read so far, so a caller has to look at error
  // before using them.
  auto fail = [&parse](const std::string& error) {
    parse.error = error;
    return parse;
  };
  size_t i = 0;
  // Only the first argument can be a command; a bare word further on is reported as an unknown
  // option.
  if (i < args.size() && !args[i].empty() && args[i][0] != '-') {
    const std::string& command = args[i++];
    if (command == "hide" || command == "unhide") {
      options.command = command == "hide" ? ServerCommand::Hide : ServerCommand::Unhide;
      if (i >= args.size()) return fail(command + " needs a NAME");
      // Taken as it stands, even with a leading dash, so a name such as "--help" can be hidden.
      options.name = args[i++];
    } else if (command == "export") {
      options.command = ServerCommand::Export;
    } else {
      return fail("unknown command " + command);
    }
  }
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Ends the parse at once: later arguments are not checked, and a command given earlier is
    // replaced.
    if (arg == "--help" || arg == "-h") {
      options.command = ServerCommand::Help;
      return parse;
    }
    if (arg == "--version") {
      options.command = ServerCommand::Version;
      return parse;
    }
    // --key value and --key=value alike.
    std::string key = arg;
    std::string value;
    bool hasValue = false;
    // Only the first equals sign splits, so a database URL with its own "=" keeps the rest in
    // value.
    const size_t equals = arg.find('=');
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      key = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    // Tested before a value is sought, so a mistyped option at the end of the line is called
    // unknown, not short of a value.
    const bool known = key == "--listen" || key == "--database" || key == "--data-folder" ||
                       key == "--results-per-minute" || key == "--utc-offset";
    if (!known) return fail("unknown option " + arg);
    if (!hasValue) {
      if (i + 1 >= args.size()) return fail(key + " needs a value");
      // The next argument is the value even when it starts with a dash, which "--utc-offset
      // -05:00" relies on.
      value = args[++i];
    }
    if (key == "--listen") {
      if (!ParseListenAddress(value, options.listenHost, options.listenPort))
        return fail("--listen wants HOST:PORT, not " + value);
    } else if (key == "--database") {
      // Only the prefix is tested here; whether the database opens is found out later.
      if (value.rfind("sqlite:", 0) != 0 && value.rfind("postgresql://", 0) != 0 &&
          value.rfind("postgres://", 0) != 0)
        return fail("--database wants sqlite:PATH or postgresql://...");
      options.database = value;
    } else if (key == "--data-folder") {
      if (value.empty()) return fail("--data-folder needs a folder");
      options.dataFolder = value;
    } else if (key == "--results-per-minute") {
      if (!ParseInt(value, 0, 1000000, options.resultsPerMinute))
        return fail("--results-per-minute wants 0 to 1000000");
    } else if (key == "--utc-offset") {
      if (!ParseUtcOffset(value, options.utcOffsetSeconds)) return fail("--utc-offset wants +HH:MM or -HH:MM");
    }
  }
  return parse;
}

std::string DefaultDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored. Without a usable HOME the path starts at the current
  // folder.
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/plinket-scores";
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] ? home : ".") + "/.local/share/plinket-scores";
}

bool MakeDataFolder(const std::string& folder, std::string& error) {
  // Starting at 1 skips the leading slash: "/srv/a/b" makes "/srv", "/srv/a" and then, when no
  // slash is left, the whole path.
  for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    const bool last = slash == std::string::npos;
    // A folder already there is accepted and keeps its mode; 0700 applies only to one made here.
    if (::mkdir(part.c_str(), last ? 0700 : 0755) != 0 && errno != EEXIST) {
      error = "cannot make " + part + ": " + std::strerror(errno);
      return false;
    }
    if (last) break;
  }
  struct stat info {};
  // mkdir reports EEXIST for a plain file as well, so the path is checked to be a folder.
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = folder + " is not a folder";
    return false;
  }
  return true;
}
