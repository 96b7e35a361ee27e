#pragma once
// The display going away while the program runs (the X server ended): the game
// in progress and the settings are kept as a quit keeps them, without a frame
// drawn or a window touched, and the program ends with ExitDisplayLost.

// For the life of the object a lost display ends the program this way.
class DisplayLossScope {
 public:
  DisplayLossScope();
  ~DisplayLossScope();
  DisplayLossScope(const DisplayLossScope&) = delete;
  DisplayLossScope& operator=(const DisplayLossScope&) = delete;
};

// Saves the open game and the settings, says on standard error that the display
// went away, and returns the exit code.
int KeepOnDisplayLoss();
