#pragma once
// AGameFrame: the game window's frame on the skinned window. It holds the
// panel on the right (the command buttons, the logos, the score digits and the
// skill name), the frame flags the game reads, and the deferred actions that
// open dialogs: buttons report on the frame clock thread, where no window may
// be made, so they store what they want and wake the main thread up. Its
// dialogs reach the game through GameLink, which the game window implements.
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/game_link.h"
#include "dialogs/skinned_window.h"
#include "graphics/caption.h"

class ABallStr;
class OButton;

constexpr int GameWindowWidth = 800;
constexpr int GameWindowHeight = 600;
constexpr uint32_t GameBackground = 0x00FFCCCC;  // red 204, green 204, blue 255
constexpr int PanelLeft = 580;                     // the playing field lies left of it
constexpr int ScoreDigitCount = 9;
constexpr int DigitPitch = 22;
constexpr int DigitsLeft = 579;
constexpr int DigitsY = 290;
constexpr int DigitFallHeight = 400;
constexpr double DigitBounceSpeed = 10.0;
constexpr int SkillCaptionX = 620;
constexpr int SkillCaptionY = 365;
constexpr int SkillCaptionFallHeight = 500;
constexpr double SkillCaptionZ = -20;

// What the frame does on the main thread at the next wake-up.
enum class PendingAction { None, OpenOptions, OpenHelp, OpenBestScores, OpenRestartPrompt, OpenGamesPage };

// The dialogs the frame opens, as their openers name them.
enum class GameDialog { Help, Quit, Restart, Result, Options, BestScores };

class AGameFrame : public OSkinnedWindow, public GameLink {
 public:
  explicit AGameFrame(OSkinnedWindow* owner, const WindowSpec& spec);

  // The panel buttons, the logos, the resting score digits, the panel as the
  // drag area and the captions, then the skinned frame.
  bool Open() override;
  bool DestroyScene() override;
  // The frame's part of a key or button: its deferred work, then the skinned window's handling.
  void OnKeyDown(int key, int x, int y) override;
  // The frame's deferred work: a pending action, a pending minimise.
  void OnWakeUp() override;
  // A click on a logo opens the games page at once.
  void OnControlNotify(OGraph* from, int code) override;

  // Shows v on the digits, right-aligned with the units at x 755; a digit newly
  // needed drops in from above the window.
  void ShowScoreValue(int32_t v);
  // The skill's name in the panel, its letters dropping in.
  void ShowSkill(int32_t level);

  // A dialog stands over the window.
  bool DialogOpen() const;
  // The dialogs, on the main thread. Each returns whether it opened; none opens
  // while another is up.
  bool OpenHelp();
  bool OpenQuitDialog(const char* line1, const char* line2);
  bool OpenRestartPrompt();
  bool OpenResultDialog(int32_t finalScore, int32_t bonus, int32_t skillNumber);
  bool OpenOptions();
  bool OpenBestScores();
  // The maker's games page in the browser.
  void OpenMakerPage();

  PendingAction pendingAction = PendingAction::None;
  bool minimisePending = false;
  bool gameStarted = false;  // the board holds a valid game

  // The panel is the window's scene: its pieces go with it, and may go before the frame.
  using ButtonLink = Link<OButton>;
  ButtonLink quitButton;
  ButtonLink helpButton;
  ButtonLink minimiseButton;
  ButtonLink makerButton;
  ButtonLink newGameButton;
  ButtonLink optionsButton;
  ButtonLink scoresButton;
  std::array<ButtonLink, 2> decorations{};
  std::array<ButtonLink, 2> logoButtons{};
  // The last left press fell in the frame's games-page area, which has opened the page:
  // the logo lying there must not open it a second time when that press ends in a click.
  bool pressOpenedGamesPage = false;
  std::array<Link<ABallStr>, ScoreDigitCount> scoreDigits{};  // index 0 = units
  AStringB skillCaption;
  // Shown while the window finishes its animations after the quit was confirmed.
  AStringBStop farewellCaption;

  // The last dialog asked for and not refused, its first line (the quit question's) and whether it opened.
  struct DialogRequest {
    GameDialog dialog = GameDialog::Help;
    std::string firstLine;
    bool opened = false;
    Link<OSkinnedWindow> window;  // null once the dialog has gone
    int requests = 0;  // dialogs asked for since the window was built
  } lastDialog;

 protected:
  // Runs and clears the pending action, then a pending minimise.
  void RunDeferredWork();
  // Notes a dialog request; returns `opened`.
  bool NoteDialog(GameDialog dialog, OSkinnedWindow* opened, const char* firstLine = "");

 private:
  OButton* AddPanelButton(size_t entry, double x, double y, int32_t tag);
  OButton* AddLogo(const char* clipFile, double x, double y, double z);
};
