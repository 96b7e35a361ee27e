#include "dialogs/result_dialog.h"

#include <string>

#include "base/settings.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/game_link.h"
#include "dialogs/open_dialog.h"
#include "dialogs/score_filing.h"
#include "dialogs/score_rows.h"
#include "persist/scores_table.h"

namespace {

constexpr const char* NameBoxFile = "Clp\\Controls\\edit.clp";
constexpr int32_t PointsY = 115, PointsFall = 147;
constexpr int32_t BonusY = 200, BonusFall = 232;
constexpr int32_t TotalY = 280, TotalFall = 312;
constexpr double NumbersZ = -2;
constexpr size_t PlatePicture = 5;
constexpr double PlateX = 10, PlateY = 10, PlateZ = 1;
constexpr double NameBoxY = 358;
// The name starts this far inside the box's frame and keeps as far from its right edge.
constexpr double NameInset = 15;
constexpr double OkX = 70, CancelX = 210, ButtonsY = 410;

}  // namespace

OWndResult::OWndResult(OSkinnedWindow* owner, const WindowSpec& spec, int32_t score, int32_t bonusTotal, int32_t level)
    : OSkinnedWindow(owner, spec), skillNumber(level), finalScore(score), bonus(bonusTotal) {}

OWndResult* OWndResult::OpenOver(OSkinnedWindow* game, int32_t finalScore, int32_t bonus, int32_t level) {
  return OpenDialog<OWndResult>(game, "Game Over", ResultWidth, ResultHeight, finalScore, bonus, level);
}

std::string OWndResult::Group() const { return ScoreGroup(Settings.saveSlot, skillNumber); }

bool OWndResult::Open() {
  EngineLockGuard lock(EngineLock());
  Input().SetDragRect(0, 0, static_cast<int>(Display().LogicalWidth()), DialogDragHeight);
  pointsCaption.Build(this, CaptionCentred, PointsY, std::to_string(finalScore - bonus), PointsFall, NumbersZ);
  bonusCaption.Build(this, CaptionCentred, BonusY, std::to_string(bonus), BonusFall, NumbersZ);
  totalCaption.Build(this, CaptionCentred, TotalY, std::to_string(finalScore), TotalFall, NumbersZ);
  AddPicture(this, PlatePicture, PlateX, PlateY, PlateZ);

  // The table is read only when this run has no name yet.
  TScoresTable table;
  if (lastPlayerName.empty()) LoadBestScores(table);
  lastPlayerName = ProposedName(lastPlayerName, table, Group(), skillNumber);

  nameBox = new OEdit(lastPlayerName.c_str(), NameBoxFile, 0, 1, 1, true);
  nameBox->SetPosition((Display().LogicalWidth() - nameBox->width) * 0.5, NameBoxY, -1);
  if (nameBox->caption) {
    OGroup* inner = nameBox->caption;
    inner->SetPosition(NameInset, inner->relY, inner->relZ);
    inner->SetSize(nameBox->width - 2 * NameInset, inner->height, inner->depth);
  }
  Add(nameBox);
  nameBox->SetText(lastPlayerName.c_str());
  // The player can type at once; the proposal is there to keep or to replace.
  Input().SetFocusControl(nameBox);

  okButton = AddDialogButton(this, OkButton, OkX, ButtonsY, OkTag);
  cancelButton = AddDialogButton(this, CancelButton, CancelX, ButtonsY, CancelTag);
  SetFrameRate(DialogFps);
  return OSkinnedWindow::Open();
}

bool OWndResult::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  pointsCaption.Clear();
  bonusCaption.Clear();
  totalCaption.Clear();
  nameBox = nullptr;
  okButton = cancelButton = nullptr;
  return OSkinnedWindow::DestroyScene();
}

void OWndResult::FileResult() {
  const std::string date = TodayRecordDate();
  lastPlayerName = nameBox && nameBox->GetText() ? nameBox->GetText() : "";
  // A failed write loses this one result (and says so); the game goes on.
  FileResultLine(ResultRecordLine(date, lastPlayerName, Group(), finalScore));
}

void OWndResult::OnCommand(OControl* control, int code) {
  if (code != OControl::NotifyClicked || (control != okButton && control != cancelButton)) return;
  if (control == okButton) FileResult();
  FinishGame();
}

void OWndResult::CloseForQuit() {
  const bool cancelled = cancelButton && WaitingCommand() == cancelButton;
  if (!cancelled) FileResult();
  DropWaitingCommand();
  FinishGame();
}

void OWndResult::FinishGame() {
  // The game is over either way: without a new one the game window would ask again.
  if (GameLink* game = GameOf(this)) game->StartNewGame();
  CloseToOwner(this);
}

OControl* OWndResult::DismissControl() { return okButton; }

OControl* OWndResult::CancelControl() { return cancelButton; }
