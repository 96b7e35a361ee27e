// Xlib calls its I/O error handler when the display connection breaks, and
// ends the process if the handler returns; its own handler exits with 1
// after a line about the X server. Ours hands over to the program's handler.
#include "platform/display_loss.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include "platform/os_state.h"

namespace platform {
namespace {

DisplayLostHandler lostHandler;
std::atomic<bool> lost{false};

[[noreturn]] void EndForLostDisplay() {
  // A second loss (the handler touched the display after all) ends at once.
  if (lost.exchange(true)) _exit(1);
  const int code = lostHandler ? lostHandler() : 1;
  _exit(code);
}

#if defined(SDL_VIDEO_DRIVER_X11)
int OnXConnectionLost(Display*) { EndForLostDisplay(); }
#endif

}  // namespace

void SetDisplayLostHandler(DisplayLostHandler handler) { lostHandler = std::move(handler); }

void WatchDisplayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
  // The handler is the Xlib library's, shared with the copy SDL loads, and
  // harmless when no X display is in use.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(OnXConnectionLost);
#endif
}

}  // namespace platform
