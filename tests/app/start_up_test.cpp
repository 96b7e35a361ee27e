// Start-up and its ends, on the built program: a clip that cannot be read, no
// display, a missing sound, the signals and the desktop's quit request, a game
// window replaced by a new one.
#include <gtest/gtest.h>
#include <signal.h>

#include "app/screen_fit.h"
#include "base/settings.h"
#include "engine/screen_switch.h"
#include "play_script.h"
#include "sound/play_effect.h"
#include "sound/sound_images.h"

namespace {

// Passed to child programs so that they need neither a screen nor a sound device.
const std::vector<std::string> Headless = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};

// A file that cannot be opened reads as empty text.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(StartUpTest, MissingClipIsNamedWithItsFolderAndEndsWithOneLeavingTheSettingsAlone) {
  GameCopy copy;
  copy.Remove("clp/MainWnd/3.clp");
  // GameCopy makes only the data folder itself; without this subfolder the stream below would fail
  // silently and leave no earlier file to keep.
  fs::create_directories(copy.DataHome() + "/plinket");
  std::ofstream(copy.DataFile("state0.dat")) << "earlier run";
  ChildProgram program(copy, Headless);
  EXPECT_EQ(program.Wait(), 1);
  const std::string errors = program.ErrorText();
  EXPECT_EQ(SanitizerReport(errors), "") << errors;
  EXPECT_NE(errors.find("Could not read clip: clp\\MainWnd\\3.clp"), std::string::npos) << errors;
  EXPECT_NE(errors.find("no such file"), std::string::npos) << errors;
  EXPECT_NE(errors.find(copy.Folder() + "/clp/MainWnd"), std::string::npos) << errors;
  // Not a settings file: it is kept beside as it was, and this run writes none.
  EXPECT_FALSE(fs::exists(copy.DataFile("state0.dat")));
  std::vector<std::string> kept;
  // rfind with position 0 matches only at the start of the name, so this is a prefix test.
  for (const auto& entry : fs::directory_iterator(copy.DataHome() + "/plinket"))
    if (entry.path().filename().string().rfind("state0.dat.damaged-", 0) == 0) kept.push_back(entry.path());
  // Has to stop the test on failure, since kept[0] is read next.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(FileText(kept[0]), "earlier run");
}

TEST(StartUpTest, DamagedClipIsNamedWithTheReaderReason) {
  GameCopy copy;
  std::ofstream(copy.Folder() + "/clp/intBT2.clp", std::ios::trunc) << "not a clip";
  ChildProgram program(copy, Headless);
  EXPECT_EQ(program.Wait(), 1);
  const std::string errors = program.ErrorText();
  EXPECT_EQ(SanitizerReport(errors), "") << errors;
  EXPECT_NE(errors.find("Could not read clip: clp\\intBT2.clp: "), std::string::npos) << errors;
  // The clip exists but holds no clip data, so the reason must differ from the one for a missing
  // file.
  EXPECT_EQ(errors.find("no such file"), std::string::npos) << errors;
  EXPECT_FALSE(copy.Has("state0.dat"));
}

TEST(StartUpTest, WithoutADisplayTheProgramSaysSoAndEndsWithTwo) {
  GameCopy copy;
  // Names without a value are unset in the child, so a display or video driver inherited from the
  // tester's session cannot be used.
  ChildProgram program(copy, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(program.Wait(), 2);
  EXPECT_NE(program.ErrorText().find("no display was found"), std::string::npos) << program.ErrorText();
  EXPECT_FALSE(copy.Has("state0.dat"));
}

TEST(StartUpTest, SignalsDuringTheIntroEndTheProgramWritingTheSettings) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    GameCopy copy;
    ChildProgram program(copy, Headless);
    // A signal sent before the handlers are in place would end the program by its default action,
    // and Wait would give -1 instead of 0.
    ASSERT_TRUE(program.WaitForThreads(2));
    program.Signal(sig);
    EXPECT_EQ(program.Wait(), 0);
    EXPECT_TRUE(copy.Has("state0.dat"));
    EXPECT_FALSE(copy.Has("save0.dat"));  // no game was shown
  }
}

TEST(StartUpTest, MissingSoundStillStartsAndStaysSilent) {
  GameCopy copy;
  copy.Remove("wav/6.wav");
  // Both start false, so a script that gives up early also fails the checks after the run. Sound 5
  // is the control: only the removed one may be absent.
  bool sixAbsent = false, fivePresent = false;
  InProcessRun run(copy.Folder(), copy.DataHome());
  const int code = run.Run([&](InProcessRun& r) {
    PlayScript play(r);
    ASSERT_NE(play.CloseIntroForGame(), nullptr);
    {
      // The script runs on its own thread beside the program, so it takes the engine lock before
      // touching the sounds.
      EngineLockGuard lock(EngineLock());
      sixAbsent = !SoundImages[6].has_value();
      fivePresent = SoundImages[5].has_value();
      PlayEffect(SoundEffect::Pop);
    }
    PlayScript::AskToEnd();
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(sixAbsent);
  EXPECT_TRUE(fivePresent);
}

// How each quit request reaches the program, and what is open when it comes.
struct QuitRequestCase {
  const char* name;
  int signal;  // 0: the desktop's request
  // True opens the help with F1 before the request; false puts a ball in flight instead.
  bool helpOpen;
};

// Each case plays until there is a score, brings the game into the state under test, and only then
// sends the request. The saved file is read after Run returns, when the program has ended.
TEST(StartUpTest, QuitRequestsDuringAGameSaveItOnceItsShotIsOverAndEndWithZero) {
  const QuitRequestCase cases[] = {
      {"SIGTERM with a ball in flight", SIGTERM, false},
      {"SIGINT with a ball in flight", SIGINT, false},
      {"SIGHUP with a ball in flight", SIGHUP, false},
      {"the desktop's request with the help open", 0, true},
  };
  for (const QuitRequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameCopy copy;
    int32_t scoreBefore = 0;
    InProcessRun run(copy.Folder(), copy.DataHome());
    const int code = run.Run([&](InProcessRun& r) {
      PlayScript play(r);
      Link<OGameWindow> game = play.CloseIntroForGame();
      ASSERT_NE(game.Get(), nullptr);
      scoreBefore = play.ShootUntilScore(game);
      // A score above zero gives the comparison with the saved game something to show.
      ASSERT_GT(scoreBefore, 0);
      if (c.helpOpen) {
        platform::PostMessage(game->Handle(), platform::WM_KEYDOWN, platform::VK_F1, 0);
        ASSERT_TRUE(r.WaitUntil([&] { return game->lastDialog.dialog == GameDialog::Help && game->lastDialog.opened; }));
      } else {
        r.Click(game, (BoardLeft + BoardRight) / 2, BoardTop + 40);
        // Waiting for the flying state makes sure that the request comes during the shot, not
        // before the click has been handled.
        ASSERT_TRUE(r.WaitUntil([&] { return game->game.currentBall && game->game.currentBall->ballState == Flying; }));
      }
      if (c.signal)
        kill(getpid(), c.signal);
      else
        PlayScript::AskToEnd();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(copy.Has("state0.dat"));
    SavedGame saved;
    ASSERT_TRUE(ReadSavedGame(copy, saved));
    EXPECT_TRUE(saved.gameStarted);
    // Not an exact match, because the ball still in flight may add to the score before the game is
    // saved.
    EXPECT_GE(saved.score, scoreBefore);
  }
}

TEST(StartUpTest, GameWindowAskingForANewGameIsReplacedByAFreshOne) {
  GameCopy copy;
  bool replaced = false;
  // Starts at -1, so the expected 0 has to come from the run.
  int32_t slotAfter = -1;
  InProcessRun run(copy.Folder(), copy.DataHome());
  const int code = run.Run([&](InProcessRun& r) {
    PlayScript play(r);
    Link<OGameWindow> first = play.CloseIntroForGame();
    ASSERT_NE(first, nullptr);
    {
      // The slot, the next screen and the close request are set under one lock, so the program's
      // thread cannot act on half of them. Slot 3 is there to be changed: the new game must leave
      // 0.
      EngineLockGuard lock(EngineLock());
      Settings.saveSlot = 3;
      nextScreen = ScreenGame;
      AskLoopToClose(first);
      // Closing is allowed: the window has nothing left to ask.
      first->closeAllowed = true;
      // WM_NULL asks for nothing itself; it gives a waiting message loop something to return on,
      // so that the close request is noticed.
      platform::PostMessage(first->Handle(), platform::WM_NULL, 0, 0);
    }
    replaced = r.WaitUntil([&] {
      // The link turns empty once the first window is gone. Only then does a ticking game window
      // count, so the old one cannot pass for its replacement.
      if (first) return false;
      for (OWindow* w : LiveWindows())
        if (dynamic_cast<OGameWindow*>(w) && TickingWindows().count(w)) return true;
      return false;
    });
    slotAfter = Settings.saveSlot;
    PlayScript::AskToEnd();
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(slotAfter, 0);
}

// The width alone decides: 799 x 600 fills the screen, while 800 x 480 does not. The expected
// corners are a twentieth of the height, so 480 gives 24 and 240 gives 12.
TEST(StartUpTest, NarrowScreensGetTheWholeScreenWithCornersInProportion) {
  struct Case {
    int width, height;
    bool fill;
    int corner;
  } cases[] = {
      {640, 480, true, 24}, {799, 600, true, 30}, {320, 240, true, 12},
      {800, 600, false, 0}, {1920, 1080, false, 0}, {800, 480, false, 0},
  };
  for (const Case& c : cases) {
    const GameWindowFit fit = FitGameWindow(c.width, c.height);
    EXPECT_EQ(fit.fillScreen, c.fill) << c.width;
    // Size and corner are compared only for a filled screen; the zero corners in the other rows
    // are not checked.
    if (!c.fill) continue;
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
    EXPECT_EQ(fit.corner, c.corner) << c.width;
  }
}

TEST(StartUpTest, QuitRequestOverAFinishedGameSavesTheFreshGameThatFollowsIt) {
  GameCopy copy;
  InProcessRun run(copy.Folder(), copy.DataHome());
  const int code = run.Run([&](InProcessRun& r) {
    PlayScript play(r);
    OGameWindow* game = play.FastGameWithAScore();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.LoseTheGame(game));
    // The script ends right after the signal, so the program must leave the finished game and save
    // the next one by itself. The lost game had a score, which makes the saved zero telling.
    kill(getpid(), SIGTERM);
  });
  EXPECT_EQ(code, 0);
  SavedGame saved;
  ASSERT_TRUE(ReadSavedGame(copy, saved));
  EXPECT_FALSE(saved.gameStarted);  // the next run starts a fresh game
  EXPECT_EQ(saved.score, 0);
}

TEST(StartUpTest, QuitRequestWithTheResultOpenFilesItUnderTheNameInTheBox) {
  // Zero stands for the desktop's request, which is posted as a message instead of sent as a
  // signal.
  for (int sig : {SIGTERM, 0}) {
    SCOPED_TRACE(sig);
    GameCopy copy;
    int32_t finalScore = 0;
    InProcessRun run(copy.Folder(), copy.DataHome());
    const int code = run.Run([&](InProcessRun& r) {
      PlayScript play(r);
      OGameWindow* game = play.FinishedGameWithAScore(finalScore);
      ASSERT_NE(game, nullptr);
      // The name is typed but the script does not confirm it, so the filing has to come from the
      // quit request.
      ASSERT_NE(play.TypeResultName(game, "Leaver"), nullptr);
      if (sig)
        kill(getpid(), sig);
      else
        PlayScript::AskToEnd();
    });
    EXPECT_EQ(code, 0);
    TScoresTable table;
    table.LoadScores(copy.DataFile("table.dat"));
    // Exactly one record shows that the result was neither lost nor filed twice, and makes begin()
    // valid for the checks below.
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records.begin()->first, finalScore);
    EXPECT_EQ(table.records.begin()->second.name, "Leaver");
    EXPECT_EQ(table.records.begin()->second.group, "1");
    SavedGame saved;
    ASSERT_TRUE(ReadSavedGame(copy, saved));
    EXPECT_FALSE(saved.gameStarted);  // the next run starts a fresh game
  }
}
