#pragma once
// A display that goes away (the X server ended, the connection broke) ends the
// program, since nothing can be shown any more; the program keeps what it can first.
#include <functional>

namespace platform {

// Called once, on the thread whose display call found the connection gone, to
// keep what must be kept and to say so; it must not draw or call any window
// function (they would touch the dead connection) and returns the exit code.
// The process then ends at once with that code, without destructors or exit
// handlers, which would call the display again. Without a handler the code is 1.
using DisplayLostHandler = std::function<int()>;
void SetDisplayLostHandler(DisplayLostHandler handler);

}  // namespace platform
