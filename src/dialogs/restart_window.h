#pragma once
// OWndRest: "START NEW" / "GAME ?", asked when the skill was changed in the
// options while a game was under way. OK starts a new game at the new skill;
// Cancel puts the old skill back and the game goes on.
#include "dialogs/kill_window_button.h"
#include "dialogs/dialog_kit.h"

class OButton;

constexpr int RestartWidth = 340;
constexpr int RestartHeight = 300;

class OWndRest : public OKillWindowButton {
 public:
  using OKillWindowButton::OKillWindowButton;

  bool Open() override;
  bool DestroyScene() override;
  void OnCommand(OControl* control, int code) override;
  OControl* DismissControl() override;

  OButton* okButton = nullptr;
  OButton* cancelButton = nullptr;
  QuestionCaptions captions;
};

// Opens the question over owner; null when it could not be opened.
OWndRest* OpenRestartDialog(OKillWindowButton* owner);
