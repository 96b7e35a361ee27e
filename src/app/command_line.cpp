/*
 * Turns the argument list into options to play with, or into a text and exit code that end the
 * run. Nothing is printed here; the caller acts on the result. Arguments are read left to right, a
 * repeated option overwriting the earlier one, and the first error or request for help or version
 * ends the reading. The list must not hold the program's own name, which would be refused as an
 * unexpected argument.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#ifndef PLINKET_VERSION
#error "PLINKET_VERSION comes from the build (the project's version)"
#endif

namespace {

// The range 1 to 8 is spelled out here and in the --scale error, while ReadScale tests the
// constants; change them together.
const char* const UsageText =
    "Usage: plinket [OPTION]...\n"
    "Fire coloured balls at the wall above; three or more of one colour burst.\n"
    "\n"
    "  --fullscreen     fill the screen, the field scaled to fit\n"
    "  --window         play in a window (the default, or what the last game used)\n"
    "  --scale N        draw the window at N times its size (1 to 8, e.g. 1.5 or 2)\n"
    "  --data-dir DIR   keep the best scores, the settings and the saved game in DIR\n"
    "                   (default $XDG_DATA_HOME/plinket, ~/.local/share/plinket)\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and exit\n"
    "\n"
    "Keys: Left/Right aim (Shift: finer), Space or Up fires, P or Pause pauses,\n"
    "F1 help, F2 best scores, F11 full screen, Enter minimises; in dialogs Escape\n"
    "cancels, Enter is OK, Tab and Shift+Tab move the focus, Space presses.\n"
    "The manual page plinket(6) says more.\n";

// Starts from a fresh result, so options read before the error are dropped.
ParsedCommandLine Fail(const std::string& message) {
  ParsedCommandLine parsed;
  parsed.play = false;
  parsed.exitCode = ExitUsageError;
  parsed.error = "plinket: " + message + "\nTry 'plinket --help' for more information.\n";
  return parsed;
}

ParsedCommandLine Print(const std::string& text) {
  ParsedCommandLine parsed;
  parsed.play = false;
  parsed.output = text;
  return parsed;
}

// A plain decimal number in [MinLaunchScale, MaxLaunchScale]; false for anything else.
bool ReadScale(const std::string& text, double& scale) {
  // Keeps out forms strtod would take: signs, leading spaces, exponents, hex, "inf" and "nan".
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  // strtod sets errno on a range error but never clears it, so an old value would look like a
  // failure.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end test refuses "1.2.3", where strtod stops after "1.2", and a lone ".", where it
  // converts nothing.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
  if (value < MinLaunchScale || value > MaxLaunchScale) return false;
  scale = value;
  return true;
}

}  // namespace

std::string VersionLine() { return std::string("plinket ") + PLINKET_VERSION; }

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    // "--scale=2" reads as "--scale 2".
    std::string attached;
    bool hasAttached = false;
    const size_t equals = name.find('=');
    // Splits at the first equals sign only, so "--data-dir=a=b" names the folder "a=b".
    if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
      attached = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasAttached = true;
    }
    const bool takesValue = name == "--scale" || name == "--data-dir";
    if (hasAttached && !takesValue) return Fail("option '" + name + "' takes no value");
    std::string value;
    if (takesValue) {
      if (hasAttached) {
        value = attached;
      } else if (i + 1 < args.size()) {
        // Takes the next argument whatever it looks like, and moves i on so that it isn't read
        // again as an option.
        value = args[++i];
      } else {
        return Fail("option '" + name + "' needs a value");
      }
    }

    if (name == "-h" || name == "--help") return Print(UsageText);
    if (name == "-V" || name == "--version") return Print(VersionLine() + "\n");
    if (name == "--fullscreen") {
      parsed.options.windowMode = WindowMode::Fullscreen;
    } else if (name == "--window") {
      parsed.options.windowMode = WindowMode::Windowed;
    } else if (name == "--scale") {
      if (!ReadScale(value, parsed.options.scale))
        return Fail("--scale takes a number from 1 to 8, not '" + value + "'");
    } else if (name == "--data-dir") {
      // Reached by "--data-dir=" as well as by an empty argument of its own.
      if (value.empty()) return Fail("--data-dir needs a folder");
      parsed.options.dataFolder = value;
    } else if (!name.empty() && name[0] == '-') {
      return Fail("unknown option '" + name + "'");
    } else {
      return Fail("unexpected argument '" + name + "'");
    }
  }
  return parsed;
}
