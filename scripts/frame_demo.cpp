// A scene for checking the skinned frame by hand or under Xvfb
// (scripts/frame_demo.sh): a wide framed window with a ball button that opens a
// dialog built on the frame; the dialog's caption drops in, its two ball buttons
// burst and close it. P pauses the wide window, Escape ends the scene. Run from
// the build folder; the game's files are read from ./plinket unless a folder is given.
#include <cstdio>
#include <string>

#include "controls/button.h"
#include "controls/control_sets.h"
#include "dialogs/open_dialog.h"
#include "engine/frame_clock.h"
#include "graphics/resource_sets.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "scene_main.h"

namespace {

// A ball button: a clone of the ButtonSet entry, tagged with its ball colour + 10.
OButton* AddBallButton(OWindow* w, size_t entry, int tag, double x, double y) {
  auto* b = static_cast<OButton*>(ButtonSet[entry]->Clone());
  b->tag = tag;
  b->SetPosition(x, y, -1);
  b->SetVisible(true);
  w->Add(b);
  return b;
}

class DemoDialog : public OSkinnedWindow {
 public:
  explicit DemoDialog(OSkinnedWindow* owner, const WindowSpec& spec) : OSkinnedWindow(owner, spec), field(owner) {}

  bool Open() override {
    title.Build(this, CaptionCentred, 70, "GAME ?", 165, 11);
    ok = AddBallButton(this, 8, 15, 65, 200);        // OK, colour 5
    cancel = AddBallButton(this, 9, 11, 205, 200);   // Cancel, colour 1
    Input().SetDragRect(0, 0, 336, 40);
    return OSkinnedWindow::Open();
  }
  bool DestroyScene() override {
    title.Clear();
    return OSkinnedWindow::DestroyScene();
  }
  void OnCommand(OControl* control, int) override {
    Report(control == ok ? "OK" : "Cancel");
    if (field) field->paused = false;
    PostClose();
  }

 private:
  AStringB title;
  OButton* ok = nullptr;
  OButton* cancel = nullptr;
  // The field it pauses; it may close first.
  Link<OSkinnedWindow> field;
};

class DemoField : public OSkinnedWindow {
 public:
  using OSkinnedWindow::OSkinnedWindow;

  bool Open() override {
    open = AddBallButton(this, 3, 13, 360, 280);  // the games-page ball, colour 3
    Input().SetDragRect(0, 0, 800, 40);
    return OSkinnedWindow::Open();
  }
  // Runs on the frame clock: the dialog is opened on the main thread.
  void OnCommand(OControl* control, int) override {
    if (control != open) return;
    Report("open dialog");
    dialogWanted = true;
    PostWakeUp();
  }
  void OnWakeUp() override {
    if (!dialogWanted) return;
    dialogWanted = false;
    if (!OpenDialog<DemoDialog>(this, "Dialog", 336, 300)) Report("dialog failed");
  }
  void OnKeyDown(int key, int x, int y) override {
    if (key == platform::VK_ESCAPE) {
      PostClose();
      return;
    }
    if (key == 'P') {
      paused = !paused;
      Report(paused ? "paused" : "running");
    }
    OSkinnedWindow::OnKeyDown(key, x, y);
  }

 private:
  OButton* open = nullptr;
  bool dialogWanted = false;
};

}  // namespace

int main(int argc, char** argv) {
  platform::SetProgramFolder(argc > 1 ? argv[1] : platform::ProgramFolder() + "/plinket");
  return RunScene<DemoField>("Frame");
}
