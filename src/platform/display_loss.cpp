// Xlib calls its I/O error handler when the display connection breaks, and
// ends the process if the handler returns; its own handler exits with 1
// after a line about the X server. Ours hands over to the program's handler.
// Its handler of protocol errors, which would end the process too, is ours as well.
#include "platform/display_loss.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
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
  // A loss inside the handler (it touched the display after all) ends at once.
  static thread_local bool handling = false;
  if (handling) _exit(1);
  handling = true;
  // SDL's wake-up of its event wait calls the display from the posting thread,
  // so two threads can find it gone: the first ends the process, the other waits.
  if (lost.exchange(true))
    for (;;) pause();
  const int code = lostHandler ? lostHandler() : 1;
  _exit(code);
}

#if defined(SDL_VIDEO_DRIVER_X11)
int OnXConnectionLost(Display*) { EndForLostDisplay(); }

// Xlib's own handler of a protocol error ends the process with 1 as well. The
// errors come late and harm nothing here: chiefly SDL waking its event wait
// through a window the main thread destroyed a moment before (another thread
// posted in between), which fails with BadWindow. The game goes on.
int OnXError(Display*, XErrorEvent* error) {
  static std::atomic<bool> told{false};
  if (error->error_code != BadWindow && !told.exchange(true))
    std::fprintf(stderr, "plinket: ignored an X error %d (request %d)\n", error->error_code, error->request_code);
  return 0;
}
#endif

}  // namespace

void SetDisplayLostHandler(DisplayLostHandler handler) { lostHandler = std::move(handler); }

void WatchDisplayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
  // The handler is the Xlib library's, shared with the copy SDL loads, and
  // harmless when no X display is in use.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  XSetIOErrorHandler(OnXConnectionLost);
  XSetErrorHandler(OnXError);
#endif
}

}  // namespace platform
