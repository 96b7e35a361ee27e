/*
 * Asks before deleting: a yes clears the group from the stored scores, then has the owning scores
 * dialog blank its list.
 */
#include "dialogs/scores_clear_dialog.h"

#include <utility>

#include "dialogs/score_filing.h"
#include "dialogs/scores_dialog.h"

namespace {

constexpr const char* FirstLine = "DELETE ALL";
constexpr const char* SecondLine = " RECORDS ?";
constexpr QuestionButtons Places{65, 205, 200};

}  // namespace

// The cast gives null for any other kind of owner; Answer then clears the stored scores only.
OWndScoresClear::OWndScoresClear(OSkinnedWindow* owner, const WindowSpec& spec, std::string group)
    : OQuestionDialog(owner, spec, FirstLine, SecondLine, Places),
      groupText(std::move(group)),
      scores(dynamic_cast<OWndScores*>(owner)) {}

void OWndScoresClear::Answer(bool yes) {
  if (!yes) return;
  ClearScoreGroup(groupText);
  if (scores) scores->ShowCleared();
}
