#pragma once
// The clipboard as the game's text: Latin-1 bytes. The system clipboard holds
// UTF-8; characters beyond U+00FF come back as '?'. Main thread only.
#include <string>

namespace platform {

// False when the clipboard holds no text (text is then empty).
bool GetClipboardText(std::string& latin1);
bool SetClipboardText(const std::string& latin1);

}  // namespace platform
