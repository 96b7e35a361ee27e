/*
 * Checks that a game survives being written as tab-separated numbers and read back, first on plain
 * SavedGame values, then in a real game window with a file on disk. The first group turns a game
 * into text, replaces one number by its position and reads the result, so it depends on the order
 * of the values. The fixture tests go through save0.dat, emptying the window's game before
 * restoring so that what appears afterwards came from the file. Reading has three outcomes here:
 * values are taken as they are, repaired into range, or the whole text is refused.
 */
#include "game/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game_fixture.h"
#include "persist/data_path.h"
#include "persist/persist_test_support.h"
#include "persist/scores_table.h"

namespace {

// A text of 1, tab, 23, tab gives 1 and 23. Text after the last tab is not turned into a value;
// the check on start reports it instead. An empty text gives no values and passes.
std::vector<int32_t> Tokens(const std::string& text) {
  std::vector<int32_t> values;
  size_t start = 0;
  for (size_t tab = text.find('\t'); tab != std::string::npos; start = tab + 1, tab = text.find('\t', start))
    values.push_back(ParseLeadingInt(text.substr(start, tab - start)));
  EXPECT_EQ(start, text.size()) << "every value ends in a tab";
  return values;
}

// A started Expert game with three colours on a small board.
SavedGame ThreeColourGame() {
  SavedGame game;
  game.skill = 1;
  game.score = 1234;
  game.colourCount = 3;
  game.missAllowance = 1;
  game.missesLeft = 1;
  // A slot is an index into colours, so with three colours in play slots 0, 1 and 2 mean colours
  // 4, 1 and 5. Cells and both balls hold slots: cell 1 with slot 2 shows colour 5.
  game.colours = {{4, 1, 5, 3, 2, 0}};
  game.cells[0] = 0;
  game.cells[1] = 2;
  game.cells[18] = 1;
  game.launcherSlot = 2;
  game.previewSlot = 1;
  game.gameStarted = true;
  return game;
}

bool Read(const std::string& text, SavedGame& game) { return ReadSavedGameText(text, game); }

// The text of the game with one value (token index) replaced.
std::string WithToken(const SavedGame& game, size_t index, const std::string& value) {
  // Edits the written text rather than the struct, so the reader meets the odd value as a file
  // would hold it. An index past the last token leaves the text unchanged.
  std::vector<int32_t> tokens = Tokens(SavedGameText(game));
  std::string text;
  for (size_t i = 0; i < tokens.size(); ++i) text += (i == index ? value : std::to_string(tokens[i])) + '\t';
  return text;
}

// These positions are fixed because five numbers come before the slot colours. Later positions
// shift with the colour count: the first cell is token 5 + 3 = 8 with three colours and token 11
// with six.
constexpr size_t ColourCountToken = 2, AllowanceToken = 3, MissesToken = 4, FirstSlotColour = 5;

TEST(SavedGameText, ThreeColoursWriteThreeSlotColoursThenTheCellsAndTheBalls) {
  const std::vector<int32_t> tokens = Tokens(SavedGameText(ThreeColourGame()));
  ASSERT_EQ(tokens.size(), 5u + 3u + 272u + 3u);
  EXPECT_EQ(std::vector<int32_t>(tokens.begin(), tokens.begin() + 8), (std::vector<int32_t>{1, 1234, 3, 1, 1, 4, 1, 5}));
  EXPECT_EQ(tokens[8], 0);
  EXPECT_EQ(tokens[9], 2);
  EXPECT_EQ(tokens[10], -1);
  EXPECT_EQ(tokens[8 + 18], 1);
  EXPECT_EQ(std::vector<int32_t>(tokens.end() - 3, tokens.end()), (std::vector<int32_t>{2, 1, 1}));

  SavedGame back;
  ASSERT_TRUE(Read(SavedGameText(ThreeColourGame()), back));
  EXPECT_EQ(SavedGameText(back), SavedGameText(ThreeColourGame()));
}

TEST(SavedGameText, DamagedCountsAreRepaired) {
  const SavedGame base = ThreeColourGame();  // Expert, three colours
  // Each row changes one token and lists all five leading values, so a repair that spills over to
  // a neighbour shows up too. Skills 3 and -1 fall back to 0, and the score is held within
  // 0..999999999.
  const struct {
    size_t token;
    const char* value;
    int32_t skill, score, colourCount, allowance, missesLeft;
  } cases[] = {
      {0, "3", 0, 1234, 3, 1, 1},     {0, "-1", 0, 1234, 3, 1, 1},   {1, "-50", 1, 0, 3, 1, 1},
      {1, "2147483647", 1, 999999999, 3, 1, 1},
      {AllowanceToken, "9", 1, 1234, 3, 1, 1},  // at most 3 - 2 x 1
      {AllowanceToken, "0", 1, 1234, 3, 1, 1},  // at least 1
      {MissesToken, "0", 1, 1234, 3, 1, 1},     {MissesToken, "7", 1, 1234, 3, 1, 1},
  };
  for (const auto& c : cases) {
    SavedGame game;
    ASSERT_TRUE(Read(WithToken(base, c.token, c.value), game)) << c.token << " " << c.value;
    EXPECT_EQ(game.skill, c.skill) << c.token << " " << c.value;
    EXPECT_EQ(game.score, c.score) << c.token << " " << c.value;
    EXPECT_EQ(game.colourCount, c.colourCount) << c.token << " " << c.value;
    EXPECT_EQ(game.missAllowance, c.allowance) << c.token << " " << c.value;
    EXPECT_EQ(game.missesLeft, c.missesLeft) << c.token << " " << c.value;
  }

  // With an allowance of 1 a repaired and a kept count of misses look the same. A larger allowance
  // tells them apart: 4 stays 4, while 9 comes back as 6.
  SavedGame novice;  // six colours, allowance 6, 4 left
  novice.missAllowance = 6;
  novice.missesLeft = 4;
  SavedGame game;
  ASSERT_TRUE(Read(SavedGameText(novice), game));
  EXPECT_EQ(game.missesLeft, 4);
  ASSERT_TRUE(Read(WithToken(novice, MissesToken, "6"), game));
  EXPECT_EQ(game.missesLeft, 6) << "not below the allowance: the allowance";
  ASSERT_TRUE(Read(WithToken(novice, MissesToken, "9"), game));
  EXPECT_EQ(game.missesLeft, 6);
  // Counts 9 and -1 are read as 6, and this text does hold six slot colours, so the cells after
  // them still line up. The three-colour text would be read three tokens off.
  for (const char* count : {"9", "-1", "6"}) {
    ASSERT_TRUE(Read(WithToken(novice, ColourCountToken, count), game)) << count;
    EXPECT_EQ(game.colourCount, 6) << count;
  }
  // Token 272 + 8 = 280 is the launcher slot. The 9 becomes slot 0, which is in play, so the game
  // is accepted. A 3 lies within 0..5, is not repaired, and is refused in the next test.
  ASSERT_TRUE(Read(WithToken(base, base.cells.size() + 8, "9"), game));
  EXPECT_EQ(game.launcherSlot, 0) << "outside 0..5 counts as 0";
}

TEST(SavedGameText, SlotsThatNameNoColourAreRefused) {
  const SavedGame base = ThreeColourGame();
  const size_t firstCell = FirstSlotColour + 3, launcher = firstCell + 272, preview = launcher + 1;
  const struct {
    size_t token;
    const char* value;
  } refused[] = {
      {FirstSlotColour, "6"}, {FirstSlotColour + 2, "-1"},  // colour numbers run 0..5
      {firstCell, "6"},       {firstCell + 5, "-2"},        // cells run -1..5
      {firstCell + 7, "3"},                                 // only slots 0..2 are in play
      {launcher, "3"},        {preview, "5"},
  };
  for (const auto& c : refused) {
    SavedGame game;
    EXPECT_FALSE(Read(WithToken(base, c.token, c.value), game)) << c.token << " " << c.value;
  }
  SavedGame game;
  EXPECT_FALSE(Read("", game));
}

TEST(SavedGameText, EmptyTokensKeepWhatTheGameHeldOrRepeatThePreviousEntry) {
  // The game must be filled beforehand, since its old contents supply the gaps. After 2 and 77
  // come three empty values that leave count, allowance and misses alone, then an empty one that
  // keeps colour 4 in slot 0. The 1 goes to slot 1, and slot 2 repeats it.
  SavedGame game = ThreeColourGame();
  // Skill and score given, everything else empty or missing.
  ASSERT_TRUE(Read("2\t77\t\t\t\t\t1\t\t", game));
  EXPECT_EQ(game.skill, 2);
  EXPECT_EQ(game.score, 77);
  EXPECT_EQ(game.colourCount, 3);
  // Skill 2 with three colours gives an upper limit of 3 - 2 x 2 = -1, so the lower bound of 1 has
  // to win.
  EXPECT_EQ(game.missAllowance, 1);
  EXPECT_EQ(game.colours[0], 4);
  EXPECT_EQ(game.colours[1], 1);
  EXPECT_EQ(game.colours[2], 1) << "an empty entry repeats the one before";
  for (int i = 0; i < CellCount; ++i) EXPECT_EQ(game.cells[size_t(i)], 0) << i;  // the first cell's 0, repeated
  EXPECT_TRUE(game.gameStarted);
  EXPECT_EQ(SaveFileName(0), "save0.dat");
  EXPECT_EQ(SaveFileName(-1), "save-1.dat");
}

// The real game window, with the saved games in a scratch data folder.
class SavedGameTest : public GameTest {
 protected:
  std::string SavePath() const { return DataFilePath("save0.dat"); }
  // An ASSERT in a helper ends only that helper, so a failed write is reported but the calling
  // test runs on.
  void Store(const SavedGame& saved) { ASSERT_TRUE(TScoresTable().SaveText(SavePath(), SavedGameText(saved))); }
  std::string StoredText() const {
    std::string text;
    // EXPECT is needed because gtest's ASSERT macros return without a value, which does not
    // compile in a function that returns a string.
    EXPECT_TRUE(TScoresTable().LoadText(SavePath(), text));
    return text;
  }
  // What the window's opening does before it restores: the old game goes.
  bool ReopenAndRestore() {
    game().ReleaseBalls();
    game().ResetGame();
    return game().Restore();
  }
  int BallsOnBoard() {
    int n = 0;
    for (OBall* b : game().cells) n += b != nullptr;
    return n;
  }
  // An idle game with three colours in play: slots 0..2 hold colours 4, 1, 5.
  void ThreeColoursInPlay() {
    ClearBoard();
    Release(game().nextBall);
    game().nextBall = nullptr;
    state().previewShown = false;
    state().colourCount = 3;
    state().activeColours = {{4, 1, 5, 3, 2, 0}};
    state().skill = 1;
    state().missAllowance = 1;
    state().missesLeft = 1;
    state().score = 4321;
    // Place takes a colour, while MakeLauncherBall and MakePreviewBall take a slot. Colours 4, 5,
    // 1 and 5 must therefore be saved as slots 0, 2, 1 and 2, and the launcher's slot 2 is colour
    // 5.
    Place(0, 4);
    Place(1, 5);
    Place(2, 1);
    Place(20, 5);
    game().MakeLauncherBall(2);
    game().MakePreviewBall(1);
  }
};

TEST_F(SavedGameTest, ThreeColoursSaveThreeSlotsAndComeBackAsTheSameGame) {
  ThreeColoursInPlay();
  game().Save();
  const std::vector<int32_t> tokens = Tokens(StoredText());
  ASSERT_EQ(tokens.size(), 5u + 3u + 272u + 3u);
  EXPECT_EQ(std::vector<int32_t>(tokens.begin(), tokens.begin() + 8), (std::vector<int32_t>{1, 4321, 3, 1, 1, 4, 1, 5}));
  // The loop leaves out the started flag at the end. A colour number written in place of a slot
  // would show up here as 4 or 5.
  for (size_t i = 8; i < tokens.size() - 1; ++i) EXPECT_TRUE(tokens[i] >= -1 && tokens[i] <= 2) << i;
  EXPECT_EQ(std::vector<int32_t>(tokens.begin() + 8, tokens.begin() + 11), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(std::vector<int32_t>(tokens.end() - 3, tokens.end()), (std::vector<int32_t>{2, 1, 1}));

  // Clears the score so that 4321 has to come out of the file.
  state().score = 0;
  ASSERT_TRUE(ReopenAndRestore());
  EXPECT_EQ(state().score, 4321);
  EXPECT_EQ(state().skill, 1);
  EXPECT_EQ(state().colourCount, 3);
  EXPECT_EQ(state().bonusTotal, 0);
  EXPECT_FALSE(state().busy);
  EXPECT_FALSE(state().fillRunning);
  EXPECT_TRUE(state().fillQueue.empty());
  ASSERT_EQ(BallsOnBoard(), 4);
  const int colours[4][2] = {{0, 4}, {1, 5}, {2, 1}, {20, 5}};
  for (const auto& c : colours) {
    OBall* b = game().cells[size_t(c[0])];
    ASSERT_NE(b, nullptr) << c[0];
    EXPECT_EQ(b->colour, c[1]) << c[0];
    EXPECT_EQ(b->ballState, Resting) << "no appear animation";
    EXPECT_EQ(b->current, RestFrame);
    EXPECT_EQ(b->winX, CellPosition(c[0]).x);
  }
  ASSERT_TRUE(game().currentBall);
  EXPECT_EQ(game().currentBall->colour, 5);
  ASSERT_TRUE(game().nextBall);
  EXPECT_EQ(game().nextBall->colour, 1);
  EXPECT_TRUE(window->gameStarted);
}

TEST_F(SavedGameTest, QuitDuringTheFirstFillRestoresAsAFreshGameAtTheSavedSkill) {
  // The window opened with a fill; the player chose Master and quit at once.
  state().skill = 2;
  Tick(20);
  ASSERT_TRUE(state().fillRunning);
  ASSERT_GT(BallsOnBoard(), 0);
  window->closeConfirmed = true;
  Tick();
  EXPECT_TRUE(window->closeAllowed);
  EXPECT_EQ(closingWindow, window) << "handed to the main loop at once, without waiting for the fill";
  const std::vector<int32_t> tokens = Tokens(StoredText());
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens.front(), 2);
  EXPECT_EQ(tokens.back(), 0) << "saved as not started";

  // The same window object plays the reopened one, so the marks of closing have to come off first.
  // Skill goes to 0 so that Master can only come from the file.
  window->closeConfirmed = window->closeAllowed = window->gameStarted = false;
  closingWindow = nullptr;
  state().skill = 0;
  // Restore returns true although no ball comes back: a save marked as not started gives its skill
  // and then a new fill. The allowance of 2 is six colours less twice skill 2.
  ASSERT_TRUE(ReopenAndRestore());
  EXPECT_EQ(BallsOnBoard(), 0);
  EXPECT_EQ(game().currentBall, nullptr);
  EXPECT_EQ(game().nextBall, nullptr);
  EXPECT_FALSE(state().previewShown);
  EXPECT_TRUE(state().fillRunning);
  EXPECT_EQ(state().fillQueue.size(), 153u);
  EXPECT_EQ(state().skill, 2);
  EXPECT_EQ(state().missAllowance, 2);
  EXPECT_EQ(state().score, 0);
  // The fresh fill runs to a playable board.
  window->gameStarted = true;
  window->RefreshDisplays();
  ASSERT_GT(TickUntil([&] { return !state().busy && game().currentBall; }), 0);
  EXPECT_EQ(BallsOnBoard(), 153);
}

TEST_F(SavedGameTest, StartedGameWithAnEmptyBoardStartsANewGame) {
  // The cells stay empty, which makes Restore begin afresh even though the started flag is set.
  // Score 900 becomes 0, and the misses go from 2 to the full allowance, 6 - 2 x 1 = 4.
  SavedGame saved;
  saved.skill = 1;
  saved.score = 900;
  saved.missAllowance = 4;
  saved.missesLeft = 2;
  saved.gameStarted = true;
  Store(saved);
  ASSERT_TRUE(ReopenAndRestore());
  EXPECT_EQ(state().skill, 1);
  EXPECT_EQ(state().score, 0);
  EXPECT_TRUE(state().fillRunning);
  EXPECT_EQ(state().fillQueue.size(), 153u);
  EXPECT_EQ(state().missAllowance, 4);
  EXPECT_EQ(state().missesLeft, 4);
}

TEST_F(SavedGameTest, MissesLeftOutsideTheAllowanceComeBackAsTheAllowance) {
  SavedGame saved;  // Novice, six colours
  // One ball is enough to keep Restore from starting a new game. An allowance of 5 is below
  // Novice's limit of 6, so seeing 5 again shows that it was read from the file.
  saved.cells[0] = 3;
  saved.missAllowance = 5;
  saved.gameStarted = true;
  for (const int32_t stored : {0, 5, 40}) {
    saved.missesLeft = stored;
    Store(saved);
    ASSERT_TRUE(ReopenAndRestore()) << stored;
    EXPECT_EQ(state().missAllowance, 5) << stored;
    EXPECT_EQ(state().missesLeft, 5) << stored;
  }
  saved.missesLeft = 3;
  Store(saved);
  ASSERT_TRUE(ReopenAndRestore());
  EXPECT_EQ(state().missesLeft, 3);
}

TEST_F(SavedGameTest, RefusedFileChangesNothingAndANewGameFollows) {
  SavedGame saved;
  // Score and skill differ from the 0 that a reset leaves, so a value copied before the refusal
  // would be noticed.
  saved.score = 500;
  saved.skill = 2;
  saved.colourCount = 3;
  saved.missAllowance = 1;
  saved.missesLeft = 1;
  saved.gameStarted = true;
  saved.cells[0] = 1;
  saved.cells[5] = 4;  // slot 4 with three colours in play
  Store(saved);
  EXPECT_FALSE(ReopenAndRestore());
  EXPECT_EQ(BallsOnBoard(), 0);
  EXPECT_EQ(state().score, 0);
  EXPECT_EQ(state().skill, 0);
  EXPECT_EQ(game().currentBall, nullptr);

  // Damaged files are no saved games either.
  saved.cells[5] = 2;
  Store(saved);
  std::string bytes = ReadFileBytes(SavePath());
  bytes[bytes.size() - 9] ^= 0x10;
  WriteFileBytes(SavePath(), bytes);
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(ReopenAndRestore());
  ::testing::internal::GetCapturedStdout();
  WriteFileBytes(SavePath(), "");
  EXPECT_FALSE(ReopenAndRestore());
  EXPECT_EQ(BallsOnBoard(), 0);

  // The window then sets up a new game, as it does without any file.
  game().SetUpNewGame();
  EXPECT_EQ(state().fillQueue.size(), 153u);
  EXPECT_EQ(state().colourCount, 6);
}

TEST_F(SavedGameTest, WithAutoSaveOffNothingIsWrittenOrRead) {
  ThreeColoursInPlay();
  Settings.autoSave = false;
  game().Save();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));

  // Saving is switched on just long enough to create a file. By the last Save the board is empty,
  // so a write would change the bytes compared below.
  Settings.autoSave = true;
  game().Save();
  Settings.autoSave = false;
  const std::string stale = ReadFileBytes(SavePath());
  EXPECT_FALSE(ReopenAndRestore());
  EXPECT_EQ(BallsOnBoard(), 0);
  EXPECT_EQ(state().score, 0);
  game().Save();
  EXPECT_EQ(ReadFileBytes(SavePath()), stale) << "the stale file is left alone";
}

}  // namespace
