/*
 * Moves text between SDL's UTF-8 clipboard and Latin-1 strings, and refuses both ways unless SDL's
 * video subsystem is up.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include "platform/latin1.h"
#include "platform/sdl_owners.h"

namespace platform {

bool GetClipboardText(std::string& latin1) {
  // Cleared first, so that a failing return leaves no old text.
  latin1.clear();
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return false;
  SdlTextPtr text(SDL_GetClipboardText());
  if (!text) return false;
  latin1 = Utf8ToLatin1(text.get());
  return true;
}

bool SetClipboardText(const std::string& latin1) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_SetClipboardText(Latin1ToUtf8(latin1).c_str()) == 0;
}

}  // namespace platform
