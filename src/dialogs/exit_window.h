#pragma once
// OWndExit: the two-line yes/no question asked before the game window quits
// ("QUIT THE" / "GAME ?") or starts over ("START NEW" / "GAME ?"), with a third
// button to the maker's games page. OK confirms to the game window, which then
// closes (or restarts) once its animations are over.
#include <string>

#include "dialogs/dialog_kit.h"
#include "dialogs/question_dialog.h"

class OButton;

constexpr int ExitWidth = QuestionWidth;
constexpr int ExitHeight = QuestionHeight;

class OWndExit : public OQuestionDialog {
 public:
  // The two lines are the opener's, stored before Open.
  OWndExit(OSkinnedWindow* owner, const WindowSpec& spec, std::string firstLine = std::string(), std::string secondLine = std::string());

  // Runs work left by a command (the games page).
  void OnWakeUp() override;
  // The games page button, then OK and Cancel.
  void OnCommand(OControl* control, int code) override;

  DeferredAction pendingAction;
  Link<OButton> webButton;

 protected:
  void Answer(bool yes) override;
  void AddButtons() override;
};

// Opens the question over owner with the two lines; null when it could not be opened.
OWndExit* OpenExitDialog(OSkinnedWindow* owner, const std::string& firstLine, const std::string& secondLine);
