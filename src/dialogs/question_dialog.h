#pragma once
// OQuestionDialog: a two-line question over its owner with OK and Cancel. It
// answers yes or no and hands control back; what the answer means is the
// subclass's, and a subclass may add buttons of its own.
#include <string>

#include "dialogs/dialog_kit.h"
#include "dialogs/skinned_window.h"

class OButton;

constexpr int QuestionWidth = 340;
constexpr int QuestionHeight = 300;

// Where a question's OK and Cancel stand.
struct QuestionButtons {
  double okX, cancelX, y;
};

class OQuestionDialog : public OSkinnedWindow {
 public:
  OQuestionDialog(OSkinnedWindow* owner, const WindowSpec& spec, std::string firstLine, std::string secondLine, QuestionButtons places);

  bool Open() override;
  bool DestroyScene() override;
  // OK or Cancel: the answer, then back to the owner.
  void OnCommand(OControl* control, int code) override;
  OControl* DismissControl() override;
  OControl* ConfirmControl() override;

  Link<OButton> okButton;
  Link<OButton> cancelButton;
  QuestionCaptions captions;
  std::string firstText;
  std::string secondText;

 protected:
  // OK (yes) or Cancel (no); the dialog then goes.
  virtual void Answer(bool yes) = 0;
  // A subclass's own buttons, added after OK and Cancel.
  virtual void AddButtons() {}

 private:
  QuestionButtons places_;
};
