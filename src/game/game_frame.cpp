/*
 * Builds the panel as pieces of the window's scene and keeps its score digits and skill name up to
 * date. Buttons and digits are clones of shared prototypes, so a missing prototype leaves a null
 * link that later code has to test for. Requests to open a dialog or minimise are stored in flags
 * and carried out at the next wake-up or key press, and each dialog request that gets through is
 * recorded in `lastDialog`.
 */
#include "game/game_frame.h"

#include "controls/button.h"
#include "controls/control_sets.h"
#include "dialogs/frame_layout.h"
#include "game/scoring.h"
#include "graphics/ball_glyph.h"
#include "graphics/resource_sets.h"

namespace {

// Tags select the frame's ball-button behaviour: 10 + colour for full-size
// fragments, 20 + colour for small ones, 0 for a plain button.
constexpr int32_t SmallGreenBall = 21;
constexpr int32_t PlainButton = 0;

struct PanelButton {
  size_t entry;  // of ButtonSet
  double x, y;
  int32_t tag;
};
constexpr PanelButton QuitPlace{0, 755, 2, SmallGreenBall};
constexpr PanelButton HelpPlace{1, 685, 2, SmallGreenBall};
constexpr PanelButton MinimisePlace{2, 720, 2, SmallGreenBall};
constexpr PanelButton MakerPlace{3, 668, 177, 13};
constexpr PanelButton NewGamePlace{4, 582, 23, 12};
constexpr PanelButton OptionsPlace{6, 669, 42, 10};
constexpr PanelButton ScoresPlace{7, 715, 112, 14};
constexpr PanelButton DecorationPlaces[2] = {{17, 773, 45, PlainButton}, {18, 773, 243, PlainButton}};
constexpr int DecorationFps = 6;

constexpr double PanelButtonZ = 0;
const char* const LogoFiles[2] = {"clp\\Buttons\\Zenfold.clp", "clp\\Buttons\\Zenfol1.clp"};
constexpr double LogoPlaces[2][3] = {{600, 550, 0}, {612, 107, 5}};

}  // namespace

AGameFrame::AGameFrame(OSkinnedWindow* ownerWindow, const WindowSpec& spec) : OSkinnedWindow(ownerWindow, spec) {}

// The prototype stays in `ButtonSet` unchanged; the tag and position are set on the clone alone.
// Returns null when the set has no such entry.
OButton* AGameFrame::AddPanelButton(size_t entry, double x, double y, int32_t tag) {
  OButton* prototype = ButtonSet[entry];
  if (!prototype) return nullptr;
  auto* button = static_cast<OButton*>(prototype->Clone());
  button->tag = tag;
  button->SetPosition(x, y, PanelButtonZ);
  button->SetVisible(true);
  Add(button);
  return button;
}

OButton* AGameFrame::AddLogo(const char* clipFile, double x, double y, double z) {
  auto* logo = new OButton("", clipFile, 0, 1, 4, false);
  logo->tag = PlainButton;
  logo->SetPosition(x, y, z);
  logo->SetVisible(true);
  Add(logo);
  return logo;
}

// The scene is filled before the skinned frame opens, and the digits start hidden until the first
// `ShowScoreValue`.
bool AGameFrame::Open() {
  auto place = [&](const PanelButton& p) { return AddPanelButton(p.entry, p.x, p.y, p.tag); };
  quitButton = place(QuitPlace);
  helpButton = place(HelpPlace);
  minimiseButton = place(MinimisePlace);
  makerButton = place(MakerPlace);
  newGameButton = place(NewGamePlace);
  optionsButton = place(OptionsPlace);
  scoresButton = place(ScoresPlace);
  for (size_t i = 0; i < decorations.size(); ++i) {
    decorations[i] = place(DecorationPlaces[i]);
    if (decorations[i]) decorations[i]->fps = DecorationFps;
  }
  for (size_t i = 0; i < logoButtons.size(); ++i)
    logoButtons[i] = AddLogo(LogoFiles[i], LogoPlaces[i][0], LogoPlaces[i][1], LogoPlaces[i][2]);

  for (int i = 0; i < ScoreDigitCount; ++i) {
    ABallStr* prototype = AlphabetSet[1];
    if (!prototype) continue;
    auto* digit = static_cast<ABallStr*>(prototype->Clone());
    digit->fps = 0;
    // Index 0 is the units digit, so positions run from right to left: i = 0 gives 579 + 22 * 8 =
    // 755 and i = 8 gives 579. Each digit also gets its own z, from -1 down to -9.
    digit->SetPosition(DigitsLeft + DigitPitch * (8 - i), DigitsY, -1 - i);
    digit->SetVisible(false);
    Add(digit);
    scoreDigits[size_t(i)] = digit;
  }
  // The panel's background drags the window.
  Input().SetDragRect(PanelLeft, 0, static_cast<int>(Display().LogicalWidth()), static_cast<int>(Display().LogicalHeight()));
  skillCaption.Clear();
  farewellCaption.Clear();
  return OSkinnedWindow::Open();
}

// The captions let go of their letters before the scene that holds them is torn down.
bool AGameFrame::DestroyScene() {
  skillCaption.Clear();
  farewellCaption.Clear();
  return OSkinnedWindow::DestroyScene();
}

// Peels off decimal digits from the units up. For 120 the faces are 0, 2 and 1, `last` ends at 2
// and digits 3 to 8 are hidden.
void AGameFrame::ShowScoreValue(int32_t v) {
  int last = 0;
  for (int i = 0; i < ScoreDigitCount; ++i) {
    last = i;
    ABallStr* digit = scoreDigits[size_t(i)];
    if (digit) {
      digit->GoTo(v % 10, true);
      // A digit already on show just changes its face in place; only a hidden one gets the drop.
      if (!digit->visible) {
        // A digit newly needed falls in from above the window and bounces into place.
        digit->SetPosition(DigitsLeft + DigitPitch * (8 - i), DigitsY - DigitFallHeight, -1 - i);
        digit->bounceSpeed = DigitBounceSpeed;
        digit->targetY = DigitsY;
        digit->dropState = GlyphStarting;
        digit->SetVisible(true);
      }
    }
    v /= 10;
    // Tested after the digit is drawn, so a score of 0 still shows a single 0.
    if (v == 0) break;
  }
  // Hiding the unused digits after a shorter score also makes them drop in again when the score
  // grows back.
  for (int i = last + 1; i < ScoreDigitCount; ++i)
    if (scoreDigits[size_t(i)]) scoreDigits[size_t(i)]->SetVisible(false);
}

void AGameFrame::ShowSkill(int32_t level) {
  // An unknown level shows the first skill's name rather than reading past the table.
  if (level < 0 || level >= int32_t(SkillNames.size())) level = 0;
  // A new set of letters replaces the old one, never lies over it.
  skillCaption.Clear();
  skillCaption.Build(this, SkillCaptionX, SkillCaptionY, SkillNames[size_t(level)], SkillCaptionFallHeight,
                     SkillCaptionZ);
}

void AGameFrame::RunDeferredWork() {
  const PendingAction action = pendingAction;
  // Cleared before the action runs, so that a new request stored while a dialog is opening is not
  // wiped afterwards.
  pendingAction = PendingAction::None;
  switch (action) {
    case PendingAction::None:
      break;
    case PendingAction::OpenOptions:
      OpenOptions();
      break;
    case PendingAction::OpenHelp:
      OpenHelp();
      break;
    case PendingAction::OpenBestScores:
      OpenBestScores();
      break;
    case PendingAction::OpenRestartPrompt:
      OpenRestartPrompt();
      break;
    case PendingAction::OpenGamesPage:
      OpenMakerPage();
      break;
  }
  // Handled after the action, so when both are pending the dialog is asked for before the window
  // is minimised.
  if (minimisePending) {
    minimisePending = false;
    Native().ShowRestored(false);
  }
}

void AGameFrame::OnWakeUp() { RunDeferredWork(); }

void AGameFrame::OnKeyDown(int key, int x, int y) {
  // An action still waiting from an earlier click runs before this key is handled.
  RunDeferredWork();
  // Other keys leave the flag alone, so it keeps describing the last left press until the click
  // arrives.
  if (key == platform::VK_LBUTTON) pressOpenedGamesPage = FrameAreaAt(Display().LogicalWidth(), x, y) == FrameArea::GamesPage;
  OSkinnedWindow::OnKeyDown(key, x, y);
}

void AGameFrame::OnControlNotify(OGraph* from, int code) {
  auto* control = static_cast<OControl*>(from);  // only controls notify
  if (code == OControl::NotifyClicked && control &&
      (control == static_cast<OControl*>(logoButtons[0]) || control == static_cast<OControl*>(logoButtons[1])) &&
      !pressOpenedGamesPage)
    OpenMakerPage();
  // The base class hears of every notification, including a logo click already acted on here.
  OSkinnedWindow::OnControlNotify(control, code);
}

// `firstLine` must not be null, as it is copied into a string. Openers refused because a dialog is
// already up never get here, so `requests` counts failed openings but not refusals.
bool AGameFrame::NoteDialog(GameDialog dialog, OSkinnedWindow* opened, const char* firstLine) {
  lastDialog.dialog = dialog;
  lastDialog.firstLine = firstLine;
  lastDialog.opened = opened != nullptr;
  lastDialog.window = opened;
  lastDialog.requests += 1;
  return opened != nullptr;
}
