/*
 * Builds the rules dialog: version, title picture, two buttons and flowing text, all added before
 * the base class opens the window. Clicks arrive in OnCommand, where the close button ends the
 * dialog and the web button posts work that OnWakeUp runs later.
 */
#include "dialogs/help_window.h"

#include "base/games_page.h"
#include "controls/button.h"
#include "controls/control.h"
#include "dialogs/help_text.h"
#include "dialogs/open_dialog.h"
#include "graphics/clip.h"
#include "graphics/resource_sets.h"
#include "graphics/text.h"
#include "graphics/text_flow.h"

namespace {

constexpr size_t HelpTitlePicture = 2;  // MiscClipSet entry
constexpr double HelpTitleY = 12;

constexpr int32_t VersionHeight = 12;
// The version stands in the bottom-right corner, clear of the 10-pixel frame.
constexpr double VersionInset = 14;

constexpr double CloseX = 415, CloseY = 384;
constexpr double WebX = 336, WebY = 415;

// The rules: 20 in from the left, 30 from the right, starting under the title.
constexpr int32_t RulesLeft = 20;
constexpr int32_t RulesRightGap = 30;
constexpr int32_t RulesTop = 63;
constexpr int32_t ParagraphGap = 1;
// The bytes run blue, green, red from the high end, so 0xBA is the blue.
constexpr uint32_t RulesColour = 0x00BA3131;  // red 49, green 49, blue 186
constexpr int32_t HeadingWeight = 1000;
constexpr int32_t BodyWeight = 500;
constexpr int32_t TitleHeight = 18;
constexpr int32_t BodyHeight = 16;

}  // namespace

bool OWndHelp::Open() {
  // Held until Open returns, so the scene is filled and opened under one lock.
  EngineLockGuard lock(EngineLock());
  const double w = Display().LogicalWidth(), h = Display().LogicalHeight();
  Input().SetDragRect(0, 0, static_cast<int>(w), DialogDragHeight);

  auto* version = new OText(HelpVersion);
  version->style.height = VersionHeight;
  Add(version);
  // Placed by its bottom-right corner, so its size is read only after the height is set and the
  // text is added.
  version->SetPosition(w - VersionInset - version->width, h - VersionInset - version->height, -1);

  if (OClip* prototype = MiscClipSet[HelpTitlePicture]) {
    if (auto* title = static_cast<OClip*>(prototype->Clone())) {
      title->SetPosition((w - title->width) * 0.5, HelpTitleY, 0);
      title->SetVisible(true);
      title->fps = 0;
      Add(title);
    }
  }

  // Either link stays null when its prototype was not loaded.
  closeButton = AddDialogButton(this, CloseButton, CloseX, CloseY, CloseTag);
  webButton = AddDialogButton(this, GamesPageButton, WebX, WebY, GamesPageTag);
  AddRules();
  SetFrameRate(50);
  return OSkinnedWindow::Open();
}

void OWndHelp::AddRules() {
  TextFlow flow;
  InitFlow(flow, this);
  // The right margin is a position, not a width: a window 600 wide gives 20 to 570.
  SetMargins(flow, RulesLeft, static_cast<int32_t>(Display().LogicalWidth() - RulesRightGap));
  flow.y += RulesTop;
  flow.weight = HeadingWeight;
  flow.height = TitleHeight;
  flow.align = FlowCentre;
  flow.colour = RulesColour;
  AddParagraph(flow, HelpTitle);
  // Only the height changes for the subtitle; the weight, colour and centring set for the title
  // still stand in the flow.
  flow.height = BodyHeight;
  AddParagraph(flow, HelpSubtitle);
  flow.align = FlowLeft;
  flow.weight = BodyWeight;
  for (const char* paragraph : HelpParagraphs) {
    // The gap goes in before each paragraph, so the first rule is also set off from the subtitle.
    flow.y += ParagraphGap;
    AddParagraph(flow, paragraph);
  }
}

void OWndHelp::OnWakeUp() { pendingAction.RunPending(); }

void OWndHelp::OnCommand(OControl* control, int code) {
  if (code != OControl::NotifyClicked) return;
  if (control == closeButton) {
    CloseToOwner(this);
  } else if (control == webButton) {
    pendingAction.Post(this, [] { OpenGamesPage(); });
  }
}

// Null when the close button could not be made.
OControl* OWndHelp::DismissControl() { return closeButton; }

OWndHelp* OpenHelpDialog(OSkinnedWindow* owner) { return OpenDialog<OWndHelp>(owner, "Plinket Help", HelpWidth, HelpHeight); }
