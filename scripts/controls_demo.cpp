// A small scene for checking controls by hand or under Xvfb (scripts/controls_demo.sh):
// a picture button, a check box, a name box and a line of text that tells what
// the controls reported. Run from the build folder; the game's clip files are read from
// ./plinket unless a folder is given. Escape ends it.
#include <cstdio>
#include <string>

#include "controls/button.h"
#include "controls/checkbox.h"
#include "controls/edit.h"
#include "engine/frame_clock.h"
#include "engine/window.h"
#include "graphics/text.h"
#include "platform/os.h"
#include "platform/paths.h"

namespace {

class DemoWindow : public OWindow {
 public:
  using OWindow::OWindow;

  bool Open() override {
    // The picture carries its own lettering, so the caption stays empty.
    button = new OButton("", "clp\\Buttons\\8.clp", 0, 1, 4, true);
    button->SetPosition(40, 40, -1);
    Add(button);
    auto* checked = new OButton("", "clp\\Controls\\0.clp", 0, 1, 1, true);
    auto* unchecked = new OButton("", "clp\\Controls\\1.clp", 0, 1, 1, true);
    box = new OCheckbox(unchecked, checked, true);
    box->SetPosition(40, 140, -1);
    Add(box);
    boxLabel = new OText("Sound");
    boxLabel->SetFont(0x00FFFFFF, 20, 400, "Arial");
    boxLabel->SetPosition(90, 145, 0);
    Add(boxLabel);
    name = new OEdit("", "Clp\\Controls\\edit.clp", 0, 1, 1, true);
    name->SetPosition(40, 175, -1);
    Add(name);
    status = new OText("Nothing yet");
    status->SetFont(0x0000FFFF, 18, 700, "Arial");
    status->SetPosition(40, 230, 0);
    Add(status);
    return OWindow::Open();
  }

  void OnControlNotify(OGraph* control, int code) override {
    if (code != OControl::NotifyClicked) return;
    std::string what;
    if (control == button) {
      ++clicks;
      what = "Button clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
    }
    else if (control == box)
      // The box tells of the click before it moves on to its next state.
      what = std::string("Check box ") + (box->GetState() == 0 ? "on" : "off");
    else if (control == name)
      what = std::string("Name: ") + name->GetText();
    else
      return;
    status->SetText(what.c_str());
    std::printf("%s\n", what.c_str());
    std::fflush(stdout);
  }

  void OnKeyDown(int key, int x, int y) override {
    if (key == platform::VK_ESCAPE) {
      PostClose();
      return;
    }
    OWindow::OnKeyDown(key, x, y);
  }

 private:
  OButton* button = nullptr;
  OCheckbox* box = nullptr;
  OText* boxLabel = nullptr;
  OEdit* name = nullptr;
  OText* status = nullptr;
  int clicks = 0;
};

}  // namespace

int main(int argc, char** argv) {
  platform::SetProgramFolder(argc > 1 ? argv[1] : platform::ProgramFolder() + "/plinket");
  DemoWindow* window = nullptr;
  {
    window = new DemoWindow(nullptr, ScreenWindowSpec(400, 300, 0x004C000D));
    if (window->CreationFailed()) return 2;
    EngineLockGuard lock(EngineLock());
    window->Input().SetDragRect(0, 0, 400, 30);
    window->SetQuitOnClose(true);
    window->Native().SetTitle("Controls");
    window->Open();
  }
  platform::Message m;
  while (platform::GetMessage(m)) platform::DispatchMessage(m);
  FrameClock::Join();
  return platform::QuitCode();
}
