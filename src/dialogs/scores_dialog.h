#pragma once
// OWndScores: the ten best results of one skill level, with buttons to clear
// that list (after asking, in OWndScoresClear) and to send its best result to
// the score page. Opening the question and the browser must happen on the main
// thread, so the commands wake the dialog up and its key-down runs them.
#include <array>
#include <string>

#include "dialogs/dialog_kit.h"
#include "dialogs/skinned_window.h"
#include "dialogs/score_rows.h"
#include "graphics/caption.h"
#include "persist/scores_table.h"

class OButton;
class OText;

constexpr int ScoresWidth = 336;
constexpr int ScoresHeight = 540;

class OWndScores : public OSkinnedWindow {
 public:
  // group: the decimal score group shown, cleared and sent.
  OWndScores(OSkinnedWindow* owner, const WindowSpec& spec, std::string group);

  // Opens the dialog over the game window; null when it could not be opened.
  static OWndScores* OpenOver(OSkinnedWindow* game, const std::string& group);

  bool Open() override;
  bool DestroyScene() override;
  // Runs the action a command left.
  void OnWakeUp() override;
  void OnCommand(OControl* control, int code) override;
  OControl* DismissControl() override;

  // Blanks the rows and forgets the group's records: the list has been cleared.
  void ShowCleared();

  std::string groupText;
  TScoresTable table;
  std::array<Link<OText>, ScoreRowCount> nameTexts{};
  std::array<Link<OText>, ScoreRowCount> scoreTexts{};
  // Where a damaged "table.dat" found before this opening was kept; "" when none.
  std::string damageNotice;
  // The two lines telling of it, null when there is nothing to tell.
  std::array<Link<OText>, 2> noticeTexts{};
  AStringB caption;
  Link<OButton> closeButton;
  Link<OButton> clearButton;
  Link<OButton> sendButton;
  // What a command leaves for the main thread: the question or the browser.
  DeferredAction pendingAction;

 private:
  void OpenClearDialog();
  // Opens the score page with the group's best result in the browser, then closes.
  void SendBestResult();
  void ShowRows();
  void ShowNotice(const std::string& keptName);
};
