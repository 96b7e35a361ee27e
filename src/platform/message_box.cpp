#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/latin1.h"
#include "platform/os_state.h"

namespace platform {

bool ShowMessageBox(const std::string& caption, const std::string& text) {
  const std::string utf8Caption = Latin1ToUtf8(caption), utf8Text = Latin1ToUtf8(text);
  // SDL's box opens a display of its own even on the headless drivers, so a test
  // or a headless run would block on a box nobody sees.
  const bool headless = HeadlessDriverRequested() ||
                        (SDL_WasInit(SDL_INIT_VIDEO) && HeadlessDriver(SDL_GetCurrentVideoDriver()));
  // Without a display SDL returns at once with an error.
  if (!headless && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption.c_str(), utf8Text.c_str(),
                                            nullptr) == 0)
    return true;
  if (utf8Caption.empty())
    std::fprintf(stderr, "%s\n", utf8Text.c_str());
  else
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
  return false;
}

}  // namespace platform
