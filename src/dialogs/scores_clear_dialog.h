#pragma once
// OWndScoresClear: "DELETE ALL RECORDS ?" over the best-scores dialog; OK
// takes every record of the list's group out of the best-scores file.
#include <string>

#include "dialogs/kill_window_button.h"
#include "dialogs/dialog_kit.h"

class OButton;
class OWndScores;

constexpr int ScoresClearWidth = 340;
constexpr int ScoresClearHeight = 300;

class OWndScoresClear : public OKillWindowButton {
 public:
  // owner: the best-scores dialog whose list it clears.
  OWndScoresClear(OKillWindowButton* owner, std::string group);

  bool Open() override;
  bool DestroyScene() override;
  void OnCommand(OControl* control, int code) override;
  OControl* DismissControl() override;

  std::string groupText;
  OWndScores* scores;  // the owner, when it is the best-scores dialog
  QuestionCaptions captions;
  OButton* okButton = nullptr;
  OButton* cancelButton = nullptr;
};
