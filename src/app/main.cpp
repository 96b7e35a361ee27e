// The game's executable: everything it does lives in the library (app/entry.h).
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/entry.h"
#include "platform/os.h"

#if defined(__SANITIZE_ADDRESS__)
// Read by LeakSanitizer in sanitizer builds. SDL 2.26 connects to D-Bus when its
// audio starts and never calls dbus_shutdown() (later SDL versions do so only on
// request), so libdbus's process-wide connection cache, about 1 KB, outlives the
// exit however carefully the game closes SDL. It is libdbus's memory, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (!parsed.play) {
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.error.c_str(), stderr);
    return parsed.exitCode;
  }
  const int code = PlinketMain(parsed.options);
  // SDL goes last, with everything it started; the entry leaves it up so that
  // it can run again in one process.
  platform::QuitVideo();
  return code;
}
