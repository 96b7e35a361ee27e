#pragma once
// OWndOptions: sound, the mixing sound path, keeping the game, effects, the
// speed and the skill level. Boxes and the gauge act at once; Cancel puts back
// what the dialog found (the sound path stays as switched); OK keeps it all
// and tells the game window the level it found, for a new level to take effect.
#include <array>
#include <cstdint>

#include "dialogs/skinned_window.h"

class OButton;
class OCheckbox;
class OClip;

constexpr int OptionsWidth = 351;
constexpr int OptionsHeight = 530;

class OWndOptions : public OSkinnedWindow {
 public:
  explicit OWndOptions(OSkinnedWindow* owner, const WindowSpec& spec);

  // Opens the dialog over the game window; null when it could not be opened.
  static OWndOptions* OpenOver(OSkinnedWindow* game);

  bool Open() override;
  bool DestroyScene() override;
  // Any key or button over the gauge picks a step.
  void OnKeyDown(int key, int x, int y) override;
  void OnControlNotify(OGraph* from, int code) override;
  void OnCommand(OControl* control, int code) override;
  OControl* DismissControl() override;
  OControl* ConfirmControl() override;

  // Shows step (0 to 4) on the gauge and runs the game at its speed from now on.
  void ShowSpeed(int step);

  std::array<Link<OClip>, 5> speedBalls{};
  Link<OClip> speedMarker;
  Link<OButton> okButton;
  Link<OButton> cancelButton;
  OCheckbox* soundBox = nullptr;
  OCheckbox* autoSaveBox = nullptr;
  OCheckbox* effectsBox = nullptr;
  OCheckbox* directSoundBox = nullptr;
  std::array<OCheckbox*, 3> skillBoxes{};
  bool savedSoundOn = false, savedAutoSave = false, savedEffects = false;
  int32_t savedSpeed = 0;
  int32_t savedSkill = 0;   // the level the dialog found
  int32_t chosenSkill = 0;  // the level its boxes show

 private:
  // Switches the mixing path and makes the box show the path in use.
  void SwitchDirectSound();
  OCheckbox* AddBox(size_t uncheckedLook, size_t checkedLook, double x, double y);
  void AddGauge();
};
