#pragma once
// OWndScoresClear: "DELETE ALL RECORDS ?" over the best-scores dialog; OK
// takes every record of the list's group out of the best-scores file.
#include <string>

#include "dialogs/question_dialog.h"

class OWndScores;

constexpr int ScoresClearWidth = QuestionWidth;
constexpr int ScoresClearHeight = QuestionHeight;

class OWndScoresClear : public OQuestionDialog {
 public:
  // owner: the best-scores dialog whose list it clears.
  OWndScoresClear(OSkinnedWindow* owner, const WindowSpec& spec, std::string group);

  std::string groupText;
  Link<OWndScores> scores;  // the owner, when it is the best-scores dialog

 protected:
  void Answer(bool yes) override;
};
