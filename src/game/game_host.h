#pragma once
// What the game needs of the window it plays in: a scene for its balls, the
// frame's flags, the score and misses displays, the wake-up message and the
// screen switch. The game window's frame provides these; tests and the autoplay
// harness use the same window.
class OWindow;

class GameHost {
 public:
  virtual ~GameHost() = default;
  // The window the balls are added to and burst in.
  virtual OWindow* SceneWindow() = 0;

  // Frame flags. The player confirmed quitting.
  virtual bool CloseConfirmed() const = 0;
  // The window may now be closed.
  virtual void AllowClose() = 0;
  // The board holds a valid game (not one still filling).
  virtual bool GameStarted() const = 0;
  virtual void SetGameStarted(bool started) = 0;
  // A game is reset: the frame forgets a pending skill change, a pending
  // minimise and a farewell in progress.
  virtual void ResetFrame() = 0;

  // The score changed (or must be drawn again).
  virtual void ShowScore() = 0;
  // `missesLeft` or `missAllowance` changed.
  virtual void ShowMisses() = 0;
  // The game is lost: every shown reserve ball shrinks away.
  virtual void ShrinkReserveBalls() = 0;
  // The skill name goes until the displays are drawn afresh.
  virtual void ClearSkillCaption() = 0;
  // A new game began: displays drawn afresh (preview, misses, score, skill name).
  virtual void RefreshDisplays() = 0;
  // Asks the window's main-thread handler to act (open a dialog, close).
  virtual void WakeUp() = 0;
  // Stores the game in progress.
  virtual void SaveGame() = 0;
  // Asks the main loop to close this window and open the next screen.
  virtual void RequestClose() = 0;
};
