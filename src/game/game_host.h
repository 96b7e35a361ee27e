#pragma once
// What the game needs of the window it plays in: a scene for its balls, the
// score and misses displays, the wake-up message and the screen switch. The
// game window provides these; tests and the autoplay harness use the same window.
class OWindow;

// Frame flags the game reads and writes; the window frame owns them.
struct GameFrameFlags {
  bool closeConfirmed = false;  // the player confirmed quitting
  bool closeAllowed = false;    // the window may now be closed
  bool gameStarted = false;     // the board holds a valid game
};

class GameHost {
 public:
  virtual ~GameHost() = default;
  // The window the balls are added to and burst in.
  virtual OWindow* SceneWindow() = 0;
  virtual GameFrameFlags& FrameFlags() = 0;
  // The score changed (or must be drawn again).
  virtual void ShowScore() = 0;
  // `missesLeft` or `missAllowance` changed.
  virtual void ShowMisses() = 0;
  // The game is lost: every shown reserve ball shrinks away.
  virtual void ShrinkReserveBalls() = 0;
  // A new game began: displays drawn afresh (preview, misses, score, skill name).
  virtual void RefreshDisplays() = 0;
  // Asks the window's main-thread handler to act (open a dialog, close).
  virtual void WakeUp() = 0;
  // Stores the game in progress.
  virtual void SaveGame() = 0;
  // Asks the main loop to close this window and open the next screen.
  virtual void RequestClose() = 0;
};
