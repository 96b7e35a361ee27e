/*
 * Open copies the settings and the chosen level, then builds the pictures, buttons, boxes and
 * gauge, and only then opens the window. From there a click on a box, or a key or button over the
 * gauge, writes straight into the global Settings or, through GameOf, into the game. OK therefore
 * has no values left to apply, while Cancel writes the saved copies back. The base class gets its
 * turn last when the scene is opened or destroyed.
 */
#include "dialogs/options_dialog.h"

#include "base/settings.h"
#include "controls/button.h"
#include "controls/checkbox.h"
#include "controls/control_sets.h"
#include "dialogs/ball_clip.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/game_link.h"
#include "dialogs/open_dialog.h"
#include "dialogs/speed_gauge.h"
#include "graphics/clip.h"
#include "graphics/resource_sets.h"
#include "sound/direct_sound.h"

namespace {

constexpr size_t TitlePicture = 1, PanelPicture = 6, SocketPicture = 4;
constexpr double TitleY = 15, PanelX = 39, PanelY = 66, PanelZ = 1;
constexpr double OkX = 60, CancelX = 210, ButtonsY = 440;
// Looks of the boxes in the control set: option boxes unchecked 1, checked 0;
// skill boxes unchecked 3, checked 2.
constexpr size_t OptionUnchecked = 1, OptionChecked = 0, SkillUnchecked = 3, SkillChecked = 2;
constexpr const char* BoxFallbackFile = "CLP\\def_cbox.clp";
constexpr double BoxX = 70, FirstBoxY = 65, BoxGap = 5;
// The three skill boxes land at y 315, 355 and 395, which leaves room for the buttons at 440.
constexpr double SkillBoxY = 315, SkillBoxPitch = 40;
// The gauge's balls are shown a little smaller than on the board.
constexpr size_t GaugeColour = 0;
constexpr int GaugeBallFrame = 6;
constexpr double SocketInset = 2, SocketZ = 1, MarkerZ = -1;

}  // namespace

OWndOptions::OWndOptions(OSkinnedWindow* owner, const WindowSpec& spec) : OSkinnedWindow(owner, spec) {}

OWndOptions* OWndOptions::OpenOver(OSkinnedWindow* game) {
  return OpenDialog<OWndOptions>(game, "Plinket Options", OptionsWidth, OptionsHeight);
}

// Every box gets its own clones, so the looks in the shared control set never become part of a
// dialog's scene. An empty slot in the set is passed on as null, with the fallback file named
// beside it.
OCheckbox* OWndOptions::AddBox(size_t uncheckedLook, size_t checkedLook, double x, double y) {
  OControl* unchecked =
      ControlSet[uncheckedLook] ? static_cast<OControl*>(ControlSet[uncheckedLook]->Clone()) : nullptr;
  OControl* checked = ControlSet[checkedLook] ? static_cast<OControl*>(ControlSet[checkedLook]->Clone()) : nullptr;
  auto* box = new OCheckbox(unchecked, checked, false, BoxFallbackFile);
  box->SetPosition(x, y, 0);
  Add(box);
  return box;
}

void OWndOptions::AddGauge() {
  for (int i = 0; i < GaugeSteps; ++i) {
    const double x = GaugeX + GaugeStep * i;
    AddPicture(this, SocketPicture, x - SocketInset, GaugeY - SocketInset, SocketZ);
    speedBalls[size_t(i)] = CloneBallClip(GaugeColour);
  }
  speedMarker = CloneBallClip(GaugeColour);
  // The last pass, i == GaugeSteps, is the marker's: the remainder is then 0, so it starts at the
  // first place. Balls and marker all start hidden, and ShowSpeed decides which of them appear.
  for (int i = 0; i <= GaugeSteps; ++i) {
    OClip* ball = i < GaugeSteps ? speedBalls[size_t(i)] : speedMarker;
    if (!ball) continue;
    ball->SetPosition(GaugeX + GaugeStep * (i % GaugeSteps), GaugeY, i < GaugeSteps ? 0 : MarkerZ);
    ball->SetVisible(false);
    ball->GoTo(GaugeBallFrame, true);
    ball->fps = 0;
    Add(ball);
  }
}

bool OWndOptions::Open() {
  EngineLockGuard lock(EngineLock());
  Input().SetDragRect(0, 0, static_cast<int>(Display().LogicalWidth()), DialogDragHeight);
  GameLink* game = GameOf(this);
  // These copies must be taken before anything below runs, since ShowSpeed already writes
  // Settings.gameSpeed during Open. Without a game the level counts as 0.
  savedSkill = chosenSkill = game ? game->ChosenSkill() : 0;
  savedAutoSave = Settings.autoSave;
  savedSoundOn = Settings.soundOn;
  savedEffects = Settings.effects;
  savedSpeed = Settings.gameSpeed;

  AddPicture(this, TitlePicture, PictureCentred, TitleY, 0);
  AddPicture(this, PanelPicture, PanelX, PanelY, PanelZ);
  okButton = AddDialogButton(this, OkButton, OkX, ButtonsY, OkTag);
  cancelButton = AddDialogButton(this, CancelButton, CancelX, ButtonsY, CancelTag);

  // The option boxes stand one under the other, in the order the panel names them.
  double y = FirstBoxY;
  for (OCheckbox** box : {&soundBox, &directSoundBox, &autoSaveBox, &effectsBox}) {
    *box = AddBox(OptionUnchecked, OptionChecked, BoxX, y);
    // Stacking by the height of the box just made lets the column follow its artwork: a box 30
    // high at y 65 puts the next one at 65 + 30 + 5 = 100.
    y = (*box)->relY + (*box)->height + BoxGap;
  }
  soundBox->SetState(Settings.soundOn);
  directSoundBox->SetState(Settings.directSound);
  autoSaveBox->SetState(Settings.autoSave);
  effectsBox->SetState(Settings.effects);

  AddGauge();
  // Besides drawing the gauge, this sets the game to the exact speed of the step, so a stored
  // speed that lies between two steps is replaced until Cancel restores it.
  ShowSpeed(GaugeStepOf(Settings.gameSpeed));

  for (size_t level = 0; level < skillBoxes.size(); ++level)
    skillBoxes[level] = AddBox(SkillUnchecked, SkillChecked, BoxX, SkillBoxY + SkillBoxPitch * double(level));
  // A level outside the boxes leaves all of them unchecked.
  if (savedSkill >= 0 && savedSkill < int32_t(skillBoxes.size())) skillBoxes[size_t(savedSkill)]->SetState(1);

  SetFrameRate(DialogFps);
  return OSkinnedWindow::Open();
}

// The balls before the step are shown and the marker takes the step's own place: step 2 shows
// balls 0 and 1 with the marker at GaugeX + 2 * GaugeStep, and step 0 shows the marker alone.
void OWndOptions::ShowSpeed(int step) {
  for (int i = 0; i < GaugeSteps; ++i)
    if (speedBalls[size_t(i)]) speedBalls[size_t(i)]->SetVisible(i < step);
  if (speedMarker) {
    speedMarker->SetPosition(GaugeX + GaugeStep * step, GaugeY, speedMarker->relZ);
    speedMarker->SetVisible(true);
  }
  GameLink* game = GameOf(this);
  // SpeedSteps is indexed only past this check. Without a game the gauge still moves, but the
  // setting keeps its value.
  if (step < 0 || step >= GaugeSteps || !game) return;
  Settings.gameSpeed = SpeedSteps[size_t(step)];
  game->SetSpeed(Settings.gameSpeed);
}

void OWndOptions::OnKeyDown(int key, int x, int y) {
  const int step = GaugeStepAt(x, y);
  // A negative step means the point is off the gauge. The base class is given the key in both
  // cases.
  if (step >= 0) ShowSpeed(step);
  OSkinnedWindow::OnKeyDown(key, x, y);
}

void OWndOptions::SwitchDirectSound() {
  if (!directSoundUnsupported) {
    if (Settings.directSound)
      ShutDownDirectSound();
    else
      InitDirectSound();
    // The device is bound to the owner's window and not to this dialog's, because the sound goes
    // on after the dialog has closed.
    if (SoundDevice && Owner()) BindSoundDevice(Owner()->Handle());
  }
  // The box steps on to its next state after this: it comes to show the path
  // actually in use, also when switching it on failed.
  directSoundBox->SetState(Settings.directSound ? 0 : 1);
}

void OWndOptions::OnControlNotify(OGraph* from, int code) {
  auto* control = static_cast<OControl*>(from);  // only controls notify
  OSkinnedWindow::OnControlNotify(control, code);
  if (code != OControl::NotifyClicked || !control) return;
  if (control == soundBox) {
    // The setting is flipped rather than read from the box, which still holds its old state while
    // it notifies.
    Settings.soundOn = !Settings.soundOn;
  } else if (control == autoSaveBox) {
    Settings.autoSave = !Settings.autoSave;
  } else if (control == effectsBox) {
    Settings.effects = !Settings.effects;
  } else if (control == directSoundBox) {
    SwitchDirectSound();
  } else {
    for (size_t level = 0; level < skillBoxes.size(); ++level) {
      GameLink* game = GameOf(this);
      if (control != skillBoxes[level] || !game) continue;
      // The clicked box checks itself next; the old one is unchecked here.
      if (chosenSkill >= 0 && chosenSkill < int32_t(skillBoxes.size())) skillBoxes[size_t(chosenSkill)]->SetState(0);
      // Clicking the level already chosen also works: its box has just been unchecked above and
      // then checks itself again.
      chosenSkill = int32_t(level);
      game->ChooseSkill(chosenSkill);
    }
  }
}

void OWndOptions::OnCommand(OControl* control, int code) {
  if (code != OControl::NotifyClicked) return;
  GameLink* game = GameOf(this);
  if (control == okButton) {
    // The game already has the new level from ChooseSkill, so it is handed the old one to compare
    // with.
    if (game) game->SkillConfirmed(savedSkill);
    CloseToOwner(this);
  } else if (control == cancelButton) {
    Settings.soundOn = savedSoundOn;
    Settings.autoSave = savedAutoSave;
    Settings.effects = savedEffects;
    Settings.gameSpeed = savedSpeed;
    // Settings are restored even without a game; only the level and the running speed need the
    // link. SetSpeed reads the value put back just above.
    if (game) {
      game->ChooseSkill(savedSkill);
      game->SetSpeed(Settings.gameSpeed);
    }
    CloseToOwner(this);
  }
}

// Dismissing the dialog counts as Cancel, so the changes made in it are undone.
OControl* OWndOptions::DismissControl() { return cancelButton; }

OControl* OWndOptions::ConfirmControl() { return okButton; }

bool OWndOptions::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  speedBalls.fill(nullptr);
  speedMarker = nullptr;
  okButton = cancelButton = nullptr;
  // The boxes are held by plain pointers, which would dangle once the base class has destroyed the
  // scene.
  soundBox = autoSaveBox = effectsBox = directSoundBox = nullptr;
  skillBoxes.fill(nullptr);
  return OSkinnedWindow::DestroyScene();
}
