#pragma once
// OWndHelp: the rules of the game, opened from the game window. Its close
// button hands control back to the game; its web button opens the maker's
// games page and leaves the dialog open.
#include "dialogs/dialog_kit.h"
#include "dialogs/skinned_window.h"

class OButton;

constexpr int HelpWidth = 600;
constexpr int HelpHeight = 500;

class OWndHelp : public OSkinnedWindow {
 public:
  using OSkinnedWindow::OSkinnedWindow;

  // The title picture, the version, the two buttons and the rules text, then the frame.
  bool Open() override;
  // Runs work left by a command (the games page).
  void OnWakeUp() override;
  void OnCommand(OControl* control, int code) override;
  OControl* DismissControl() override;

  DeferredAction pendingAction;
  Link<OButton> closeButton;
  Link<OButton> webButton;

 private:
  void AddRules();
};

// Opens the help dialog over owner; null when it could not be opened.
OWndHelp* OpenHelpDialog(OSkinnedWindow* owner);
