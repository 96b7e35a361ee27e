#pragma once
// OGameWindow: the playing field in its 800 x 600 window, with the field frame,
// the ball holders, the misses display and the score digits. It owns the game
// (AGame) and gives it the window services it needs.
#include <array>

#include "engine/window.h"
#include "game/game.h"
#include "game/game_host.h"

class OBall;
class OClip;

constexpr int GameWindowWidth = 800;
constexpr int GameWindowHeight = 600;
constexpr uint32_t GameBackground = 0x00FFCCCC;  // red 204, green 204, blue 255
constexpr int ReserveCount = 5;
constexpr int ScoreDigitCount = 9;

class OGameWindow : public OWindow, public GameHost {
 public:
  explicit OGameWindow(OWindow* owner);

  bool Open() override;
  bool DestroyScene() override;
  void Tick(uint32_t now) override;
  void OnKeyDown(int key, int x, int y) override;
  virtual void NewGame();

  // GameHost.
  OWindow* SceneWindow() override { return this; }
  GameFrameFlags& FrameFlags() override { return flags; }
  void ShowScore() override;
  void ShowMisses() override;
  void ShrinkReserveBalls() override;
  void RefreshDisplays() override;
  void WakeUp() override;
  void SaveGame() override { game.Save(); }
  void RequestClose() override { PostClose(); }

  AGame game;
  GameFrameFlags flags;
  bool openFailed = false;
  std::array<OBall*, ReserveCount> reserveBalls{};
  std::array<OClip*, ReserveCount> reserveSockets{};
  std::array<OClip*, ScoreDigitCount> scoreDigits{};  // index 0 = units

 private:
  OClip* AddStill(OClip* prototype, double x, double y, double z, bool shown);
};

// Builds and opens a game window as the main loop does; null when the OS window failed.
OGameWindow* OpenGameWindow();
