#pragma once
// OWndRestartQuestion: "START NEW" / "GAME ?", asked when the skill was changed in the
// options while a game was under way, or New Game was pressed during one. The
// game window is given the answer.
#include "dialogs/question_dialog.h"

constexpr int RestartWidth = QuestionWidth;
constexpr int RestartHeight = QuestionHeight;

class OWndRestartQuestion : public OQuestionDialog {
 public:
  explicit OWndRestartQuestion(OSkinnedWindow* owner, const WindowSpec& spec);

 protected:
  void Answer(bool yes) override;
};

// Opens the question over owner; null when it could not be opened.
OWndRestartQuestion* OpenRestartDialog(OSkinnedWindow* owner);
