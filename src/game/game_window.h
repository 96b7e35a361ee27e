#pragma once
// OGameWindow: the playing field in its 800 x 600 window, on the frame of
// AGameWindow: the field's frame pieces, the ball holders and the misses
// display, and the game (AGame) that plays in it. It gives the game the window
// services it needs and turns keys, clicks and panel buttons into game actions.
#include <array>

#include "game/game.h"
#include "game/game_frame.h"
#include "game/game_host.h"

class OBall;
class OClip;

constexpr int ReserveCount = 5;

class OGameWindow : public AGameWindow, public GameHost {
 public:
  explicit OGameWindow(OKillWindowButton* owner);

  // Lays out the field, opens the frame and continues the saved game or starts a new one.
  bool Open() override;
  bool DestroyScene() override;
  // The game ask to close: the player is asked first, and the window goes once
  // the game has finished its animations.
  void QueryClose(bool& allow) override;
  // The game's tick, then the frame's (pause, delayed commands) and the window's.
  void Tick(uint32_t now) override;
  // Key or button down, on the main thread; code 0 is the wake-up.
  void OnKeyDown(int key, int x, int y) override;
  void NewGame() override;
  // A panel button's command, on the frame clock thread.
  void OnCommand(OControl* control, int code) override;

  // The end of a game: a score goes to the result dialog, none starts the next game.
  void OpenResult();

  // GameHost.
  OWindow* SceneWindow() override { return this; }
  bool CloseConfirmed() const override { return closeConfirmed; }
  void AllowClose() override { closeAllowed = true; }
  bool GameStarted() const override { return gameStarted; }
  void SetGameStarted(bool started) override { gameStarted = started; }
  void ResetFrame() override;
  void ShowScore() override;
  void ShowMisses() override;
  void ShrinkReserveBalls() override;
  void ClearSkillCaption() override { skillCaption.Clear(); }
  void RefreshDisplays() override;
  void WakeUp() override { PostWakeUp(); }
  void SaveGame() override { game.Save(); }
  void RequestClose() override;

  AGame game;
  bool openFailed = false;
  std::array<OBall*, ReserveCount> reserveBalls{};
  std::array<OClip*, ReserveCount> reserveSockets{};

 private:
  OClip* AddStill(OClip* prototype, double x, double y, double z, bool shown);
  // The frame's copies of the game's state, which its dialogs read.
  void PublishGameState();
};

// Builds a game window as the main loop does, not yet opened; null when the OS window failed.
OGameWindow* OpenGameWindow();
