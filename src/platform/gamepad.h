#pragma once
// Gamepads through SDL's game controller API: any pad plugged in, at start or
// later, speaks the program's key words. Its buttons arrive as key messages
// (VK_GAMEPAD_*, platform/os.h) at the window that has the keyboard, or the
// newest enabled window when none has; the left stick pushed past a third of
// its travel to one side is a held key for that side, let go once it comes back
// inside a sixth.
#include <cstdint>

namespace platform {

// The pad's buttons by where they sit on a standard pad (A bottom, B right).
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };

// The key a button is; 0 for the buttons the game does not use.
int GamepadKeyFor(PadButton button);

// The stick's side after a move to value (-32768 .. 32767), from the side it was
// on (-1 left, 0 none, 1 right): it changes side only past the press threshold
// and leaves a side only inside the release one.
int StickSideAfter(int side, int value);

}  // namespace platform
