#pragma once
// Messages to the user: a box with a caption, the text and an OK button.
#include <string>

namespace platform {

// Shows the message and waits for OK (main thread; strings are Latin-1). Without a
// display, or on SDL's headless drivers, the message goes to standard error instead,
// as "caption: text" (the text alone under an empty caption). True when a box was shown.
bool ShowMessageBox(const std::string& caption, const std::string& text);

}  // namespace platform
