#pragma once
// OWndExit: the two-line yes/no question asked before the game window quits
// ("QUIT THE" / "GAME ?") or starts over ("START NEW" / "GAME ?"), with a third
// button to the maker's games page. OK confirms to the game window, which then
// closes (or restarts) once its animations are over.
#include <string>

#include "dialogs/dialog_kit.h"
#include "dialogs/kill_window_button.h"

class OButton;

constexpr int ExitWidth = 340;
constexpr int ExitHeight = 300;

// Shown on the game window while it finishes its animations after OK.
extern const char* const FarewellText;

class OWndExit : public OKillWindowButton {
 public:
  // The two lines are the opener's, stored before Open.
  OWndExit(OKillWindowButton* owner, std::string firstLine = std::string(), std::string secondLine = std::string());

  bool Open() override;
  bool DestroyScene() override;
  // Runs work left by a command (the games page), then the frame's handling.
  void OnKeyDown(int key, int x, int y) override;
  void OnCommand(OControl* control, int code) override;
  OControl* DismissControl() override;

  DeferredAction pendingAction;
  OButton* okButton = nullptr;
  OButton* cancelButton = nullptr;
  OButton* webButton = nullptr;
  QuestionCaptions captions;
  std::string firstText;
  std::string secondText;
};

// OK's answer to the game window: it closes when it can; if it is still
// animating, it says goodbye and darkens meanwhile. Also how the program ends
// when the desktop or a signal asks it to.
void ConfirmQuit(OKillWindowButton* game);

// Opens the question over owner with the two lines; null when it could not be opened.
OWndExit* OpenExitDialog(OKillWindowButton* owner, const std::string& firstLine, const std::string& secondLine);
