#pragma once
// GameLink: what a dialog over the game window may read of the game and ask
// of it. The game window answers and applies its own rules; a dialog keeps no
// copy of the game's state and decides nothing for it.
#include <cstdint>

class OSkinnedWindow;

class GameLink {
 public:
  // The level the next game is played at, 0 to 2.
  virtual int32_t ChosenSkill() const = 0;
  // The options' choice of level, shown at once; their Cancel gives back the one they found.
  virtual void ChooseSkill(int32_t level) = 0;
  // The options were left with OK, having found the level `before`: a new level
  // is the game's to act on (a new game, or a question once the dialog is gone).
  virtual void SkillConfirmed(int32_t before) = 0;
  // The restart question's answer.
  virtual void AnswerRestart(bool restart) = 0;
  // The finished game is done with: the next one starts.
  virtual void StartNewGame() = 0;
  // The quit question's OK: the window goes once its animations are over.
  virtual void ConfirmQuit() = 0;
  // The game runs at this many frames a second from now on.
  virtual void SetSpeed(int32_t framesPerSecond) = 0;
  // A dialog over the game window has gone (main thread).
  virtual void DialogClosed() = 0;

 protected:
  ~GameLink() = default;
};

// The game the dialog stands over; null when its owner is gone or is no game.
GameLink* GameOf(const OSkinnedWindow* dialog);
