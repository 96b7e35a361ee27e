#pragma once
// OGameWindow: the playing field in its 800 x 600 window, on the frame of
// AGameFrame: the field's frame pieces, the ball holders and the misses
// display, and the game (AGame) that plays in it. It gives the game the window
// services it needs, turns keys, clicks and panel buttons into game actions and
// answers its dialogs (GameLink): the rules of a new skill or a quit are its own.
#include <array>
#include <cstdint>
#include <optional>

#include "game/game.h"
#include "game/game_frame.h"
#include "game/game_host.h"
#include "game/key_aim.h"

class OBall;
class OBitmap;
class OClip;

constexpr int ReserveCount = 5;

class OGameWindow : public AGameFrame, public GameHost {
 public:
  explicit OGameWindow(OSkinnedWindow* owner, const WindowSpec& spec);

  // Lays out the field, opens the frame and continues the saved game or starts a new one.
  bool Open() override;
  bool DestroyScene() override;
  // The game ask to close: the player is asked first, and the window goes once
  // the game has finished its animations.
  void QueryClose(bool& allow) override;
  // The game's tick, then the frame's (pause, delayed commands) and the window's.
  void Tick(uint32_t now) override;
  // Key or button down, on the main thread: the work left for it, then the key's own.
  void OnKeyDown(int key, int x, int y) override;
  void OnKeyUp(int key, int x, int y) override;
  // The mouse moved: it aims again, and the keys' guide goes.
  void OnMouseMove(int x, int y) override;
  // The work left for the main thread: a dialog to open, the window to hand over.
  void OnWakeUp() override;
  // A new game at the chosen skill.
  void NewGame();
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

  // GameLink.
  int32_t ChosenSkill() const override { return chosenSkill; }
  void ChooseSkill(int32_t level) override { chosenSkill = level; }
  // A new level starts a new game at once; during a game the player is asked first.
  void SkillConfirmed(int32_t before) override;
  // Yes: a new game. No: a level changed in the options goes back.
  void AnswerRestart(bool restart) override;
  void StartNewGame() override { NewGame(); }
  // The window closes once the game is idle; until then it says goodbye and darkens.
  void ConfirmQuit() override;
  void SetSpeed(int32_t framesPerSecond) override { SetFrameRate(framesPerSecond); }
  // The restart question a new level waits for is asked once the options have gone.
  void DialogClosed() override;

  AGame game;
  // The level the next game is played at.
  int32_t chosenSkill = 0;
  // A new level waits for the player's yes; no puts this one back.
  std::optional<int32_t> skillToRestore;
  // The player confirmed quitting (or the program is ending).
  bool closeConfirmed = false;
  // The quit question is asked at the next wake-up.
  bool quitRequested = false;
  bool openFailed = false;
  std::array<Link<OBall>, ReserveCount> reserveBalls{};
  std::array<Link<OClip>, ReserveCount> reserveSockets{};
  // Aiming by keys (game_keys.cpp); the guide shows while the keys aim.
  KeyAim keyAim;
  std::array<Link<OBitmap>, GuideDots> guideDots{};
  bool guideShown = false;
  // Paused by P or Pause: any key goes on, and the game's own tick waits too.
  bool keyPaused = false;

 private:
  OClip* AddStill(OClip* prototype, double x, double y, double z, bool shown);
  // Keys of the field (game_keys.cpp): true when the key was the field's.
  bool FieldKeyDown(int key);
  void AddGuide();
  void ShowGuide(bool show);
  // The work left for the main thread; false when the window is being handed over.
  bool RunMainThreadWork();
};

// Builds a game window as the main loop does, not yet opened; null when the OS window failed.
OGameWindow* OpenGameWindow();
