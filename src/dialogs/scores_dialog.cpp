/*
 * Builds the best-scores window, fills it from the loaded table and carries out its clear and send
 * commands. Open creates the texts, loads the table and has ShowRows fill them; the base Open
 * comes last, with everything in place. OnCommand closes the dialog at once but posts the other
 * two actions, which OnWakeUp runs later. Clearing goes through a question dialog that empties the
 * stored group and then calls ShowCleared, which brings the rows and the table in memory into
 * line.
 */
#include "dialogs/scores_dialog.h"

#include <utility>

#include "base/config.h"
#include "base/skill_names.h"
#include "controls/button.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/open_dialog.h"
#include "base/score_encoding.h"
#include "dialogs/score_filing.h"
#include "dialogs/scores_clear_dialog.h"
#include "graphics/text.h"
#include "platform/shell.h"

namespace {

constexpr int32_t CaptionY = 68, CaptionFall = 165;
constexpr double CaptionZ = 11;
constexpr size_t HeadingPicture = 9, RowPicture = 3;
constexpr double HeadingY = 10, HeadingZ = 12;
constexpr double RowPlateX = 10, RowPlateY = 112, RowPitch = 31;
// Smaller z is nearer the viewer, so the texts at -2 stand in front of the row plates at 0.
constexpr double NameX = 22, ScoreX = 210, TextY = 115, TextZ = -2;
// Scores stand right-aligned on this edge.
constexpr double ScoreRight = 318;
constexpr uint32_t RowColour = 0x00BA3131;  // red 0x31, green 0x31, blue 0xBA
constexpr int32_t RowFontHeight = 25, RowFontWeight = 1000;
constexpr const char* RowFace = "Courier New";
constexpr size_t ClearEntry = 11, SendEntry = 13;
constexpr int32_t ClearTag = 12, SendTag = 13;
// The notice of a damaged file: two small lines in the free band below the buttons.
constexpr double NoticeY = 482, NoticePitch = 20;
constexpr int32_t NoticeFontHeight = 15, NoticeFontWeight = 700;
constexpr const char* NoticeFace = "Arial";
constexpr const char* NoticeHeading = "A damaged scores file was kept as";

OText* AddText(OWindow* w, const std::string& s, double x, double y, bool shown, int32_t height, int32_t weight,
               const char* face) {
  auto* text = new OText(s.c_str());
  text->SetFont(RowColour, height, weight, face);
  text->SetPosition(x, y, TextZ);
  text->SetVisible(shown);
  w->Add(text);
  return text;
}

OText* AddRowText(OWindow* w, double x, double y, bool shown) {
  return AddText(w, "", x, y, shown, RowFontHeight, RowFontWeight, RowFace);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string comes back.
std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

OWndScores::OWndScores(OSkinnedWindow* owner, const WindowSpec& spec, std::string group)
    : OSkinnedWindow(owner, spec), groupText(std::move(group)) {}

OWndScores* OWndScores::OpenOver(OSkinnedWindow* game, const std::string& group) {
  return OpenDialog<OWndScores>(game, "Best Scores", ScoresWidth, ScoresHeight, group);
}

bool OWndScores::Open() {
  EngineLockGuard lock(EngineLock());
  Input().SetDragRect(0, 0, static_cast<int>(Display().LogicalWidth()), DialogDragHeight);
  // Groups count from one and skill names from zero: group "3" takes SkillName(2).
  caption.Build(this, CaptionCentred, CaptionY, SkillName(ParseLeadingInt(groupText) - 1), CaptionFall, CaptionZ);
  AddPicture(this, HeadingPicture, PictureCentred, HeadingY, HeadingZ);
  closeButton = AddDialogButton(this, CloseButton, 125, 432, CloseTag);
  clearButton = AddDialogButton(this, ClearEntry, 233, 435, ClearTag);
  sendButton = AddDialogButton(this, SendEntry, 24, 435, SendTag);
  // Hidden until ShowRows finds at least one row, so an empty group offers nothing to clear or
  // send.
  for (OButton* hidden : {clearButton, sendButton})
    if (hidden) hidden->SetVisible(false);
  for (int i = 0; i < ScoreRowCount; ++i) {
    AddPicture(this, RowPicture, RowPlateX, RowPlateY + RowPitch * i, 0);
    nameTexts[size_t(i)] = AddRowText(this, NameX, TextY + RowPitch * i, true);
    // Starts hidden at a provisional x; ShowRows moves it once the score's width is known.
    scoreTexts[size_t(i)] = AddRowText(this, ScoreX, TextY + RowPitch * i, false);
  }
  LoadBestScores(table);
  ShowRows();
  // Told once: the next opening finds the kept copy's records in place and says nothing.
  damageNotice = TakeDamagedTableNotice();
  if (!damageNotice.empty()) ShowNotice(FileNameOf(damageNotice));
  SetFrameRate(DialogFps);
  return OSkinnedWindow::Open();
}

// Needs the texts Open has made and the loaded table. The row index goes straight into the fixed
// arrays, so GroupRows must give no more than ScoreRowCount rows.
void OWndScores::ShowRows() {
  const std::vector<ScoreRow> rows = GroupRows(table, groupText);
  for (size_t i = 0; i < rows.size(); ++i) {
    nameTexts[i]->SetText(rows[i].name.c_str());
    OText* score = scoreTexts[i];
    score->SetText(rows[i].score.c_str());
    // The width is read after SetText so that it belongs to the new score: one 70 wide starts at
    // 318 - 70 = 248.
    score->SetPosition(ScoreRight - score->width, score->relY, score->relZ);
    score->SetVisible(true);
  }
  if (rows.empty()) return;
  for (OButton* shown : {clearButton, sendButton})
    if (shown) shown->SetVisible(true);
}

void OWndScores::ShowNotice(const std::string& keptName) {
  const std::string lines[] = {NoticeHeading, keptName};
  for (size_t i = 0; i < noticeTexts.size(); ++i) {
    OText* line = AddText(this, lines[i], 0, NoticeY + NoticePitch * double(i), true, NoticeFontHeight,
                          NoticeFontWeight, NoticeFace);
    line->SetPosition((Display().LogicalWidth() - line->width) * 0.5, line->relY, line->relZ);
    noticeTexts[i] = line;
  }
}

bool OWndScores::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  // The links are emptied before the base releases the scene, so none is left naming an object
  // that goes with it.
  caption.Clear();
  noticeTexts.fill(nullptr);
  nameTexts.fill(nullptr);
  scoreTexts.fill(nullptr);
  closeButton = clearButton = sendButton = nullptr;
  return OSkinnedWindow::DestroyScene();
}

// Called after the stored group has been cleared. The table is not loaded again; taking the group
// out of the copy in memory keeps the two alike, and the row plates stay.
void OWndScores::ShowCleared() {
  for (std::array<Link<OText>, ScoreRowCount>* texts : {&nameTexts, &scoreTexts})
    for (OText* text : *texts)
      if (text) text->SetText("");
  // Nothing of the group is left to clear or to send.
  RemoveGroup(table, groupText);
  for (OButton* button : {clearButton, sendButton})
    if (button) button->SetVisible(false);
}

void OWndScores::OnCommand(OControl* control, int code) {
  if (code != OControl::NotifyClicked) return;
  if (control == closeButton) {
    CloseToOwner(this);
    return;
  }
  // Commands arrive on the frame clock thread, while the question and the browser need the main
  // thread, hence the posting.
  if (control == clearButton && !table.records.empty()) pendingAction.Post(this, [this] { OpenClearDialog(); });
  if (control == sendButton) pendingAction.Post(this, [this] { SendBestResult(); });
}

OControl* OWndScores::DismissControl() { return closeButton; }

void OWndScores::OnWakeUp() { pendingAction.RunPending(); }

void OWndScores::OpenClearDialog() {
  // Passing this dialog as the owner is what lets the question find it again and call ShowCleared.
  OpenDialog<OWndScoresClear>(this, "Clear the Best Scores?", ScoresClearWidth, ScoresClearHeight, groupText);
}

void OWndScores::SendBestResult() {
  const BestRecord best = BestOfGroup(table, groupText);
  // The address carries the result only as scrambled digits and goes to the
  // browser as one argument, so no name can change what is run.
  if (best.record) platform::OpenAddress(BestResultAddress(best.score, groupText, best.record->name, Config()));
  CloseToOwner(this);
}
