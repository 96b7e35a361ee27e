// A scene for checking the help, exit, restart and intro windows by hand or
// under Xvfb (scripts/screens_demo.sh). A plain skinned 800 x 600 window stands
// in for the game window: H opens help, Q the quit question, N the new-game
// question, R the restart prompt (after a skill change to Master), I the intro,
// B toggles "busy" (still animating), P pauses, Escape ends the scene. Every
// change of the game state the dialogs reach is reported on standard output.
// Run from the build folder; the game's files are read from ./plinket unless a
// folder is given. With --intro the scene starts with the intro alone.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/load_resources.h"
#include "dialogs/exit_window.h"
#include "dialogs/game_link.h"
#include "dialogs/help_window.h"
#include "dialogs/intro_window.h"
#include "dialogs/skinned_window.h"
#include "dialogs/open_dialog.h"
#include "dialogs/restart_question.h"
#include "engine/frame_clock.h"
#include "engine/screen_switch.h"
#include "graphics/clip.h"
#include "graphics/kill_ball.h"
#include "graphics/resource_sets.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/test_support.h"
#include "scene_main.h"
#include "sound/sound_images.h"

namespace {

class StandInGame : public OSkinnedWindow, public GameLink {
 public:
  using OSkinnedWindow::OSkinnedWindow;

  bool Open() override {
    Input().SetDragRect(580, 0, 800, 600);
    return OSkinnedWindow::Open();
  }
  int32_t ChosenSkill() const override { return skill; }
  void ChooseSkill(int32_t level) override { skill = level; }
  void SkillConfirmed(int32_t) override {}
  void AnswerRestart(bool restart) override {
    if (restart) {
      Report("new game, skill " + std::to_string(skill));
    } else if (pendingSkill != 0) {
      skill = pendingSkill - 1;
    }
    pendingSkill = 0;
  }
  void StartNewGame() override { Report("new game, skill " + std::to_string(skill)); }
  void ConfirmQuit() override {
    closeConfirmed = true;
    // A busy game darkens until it is done; this one never is.
    if (busy) ending = true;
  }
  void SetSpeed(int32_t framesPerSecond) override { SetFrameRate(framesPerSecond); }
  void DialogClosed() override {}
  void OnCommand(OControl*, int) override {}
  void Tick(uint32_t now) override {
    // The game's tick recounts the live fragments every frame; without it the
    // dialogs' bursts would soon reach the limit.
    effectCount = 0;
    OSkinnedWindow::Tick(now);
    const std::string state = "closeConfirmed " + std::to_string(closeConfirmed) + ", ending " +
                              std::to_string(ending) + ", paused " + std::to_string(paused) + ", skill " +
                              std::to_string(skill) + ", pendingSkill " + std::to_string(pendingSkill);
    if (state != lastState) Report(lastState = state);
  }
  void OnKeyDown(int key, int x, int y) override {
    switch (key) {
      case 'H': OpenHelpDialog(this); break;
      case 'Q': OpenExitDialog(this, "QUIT THE", "GAME ?"); break;
      case 'N': OpenExitDialog(this, "START NEW", "GAME ?"); break;
      case 'R':
        pendingSkill = skill + 1;  // as the options dialog leaves it
        skill = 2;
        OpenRestartDialog(this);
        break;
      case 'I': OpenIntro(); break;
      case 'B':
        busy = !busy;
        Report(busy ? "busy" : "idle");
        break;
      case 'P': paused = !paused; break;
      case platform::VK_ESCAPE: PostClose(); return;
      default: break;
    }
    OSkinnedWindow::OnKeyDown(key, x, y);
  }

  static void OpenIntro() {
    EngineLockGuard lock(EngineLock());
    OWndIntro* intro = CreateIntroWindow();
    try {
      if (intro && !intro->CreationFailed() && intro->Open()) return;
    } catch (const LoadFileError& e) {
      Report(std::string("Could not read clip: ") + e.what());
    }
    Report("intro failed");
    if (intro) intro->Close();
  }

 private:
  std::string lastState;
  bool busy = false;
  bool closeConfirmed = false;
  int32_t skill = 0;
  int32_t pendingSkill = 0;  // the skill before the change, plus 1; 0: none
};

Link<StandInGame> standIn;

bool OpenStandIn() {
  EngineLockGuard lock(EngineLock());
  if (standIn) return true;  // the intro was opened from it
  auto* game = new StandInGame(nullptr, ScreenWindowSpec(800, 600, DialogBackground));
  standIn = game;
  if (game->CreationFailed()) return false;
  game->SetQuitOnClose(true);
  game->Native().SetTitle("Screens");
  platform::SetRoundedRegion(game->Handle(), 800, 600, DialogCorner, DialogCorner);
  return game->Open();
}

}  // namespace

int main(int argc, char** argv) {
  bool introFirst = false;
  std::string folder = platform::ProgramFolder() + "/plinket";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--intro") == 0) introFirst = true;
    else folder = argv[i];
  }
  platform::SetProgramFolder(folder);
  // The web buttons report the page instead of starting a browser.
  platform::SetProcessStarterForTests([](const std::vector<std::string>& a) {
    Report("open " + a.back());
    return true;
  });
  if (!LoadScenePrototypes()) return 1;
  // As at start-up, the game window opens once the intro has gone.
  if (introFirst) {
    StandInGame::OpenIntro();
  } else if (!OpenStandIn()) {
    return 2;
  }
  platform::Message m;
  while (platform::GetMessage(m)) {
    platform::DispatchMessage(m);
    if (pendingScreen == ScreenGame) {
      Report("pendingScreen 3");
      pendingScreen = ScreenNone;
      if (!OpenStandIn()) return 2;
    }
  }
  ReleaseScenePrototypes();
  return platform::QuitCode();
}
