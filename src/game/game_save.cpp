// Saving the game in progress when its window closes and restoring it when
// the next one opens.
#include "base/settings.h"
#include "engine/window.h"
#include "game/ball.h"
#include "game/ball_set.h"
#include "game/colours.h"
#include "game/game.h"
#include "graphics/resource_sets.h"
#include "persist/data_path.h"
#include "persist/player_file.h"
#include "persist/scores_table.h"

namespace {

std::string SavePath() { return DataFilePath(SaveFileName(Settings.saveSlot)); }

}  // namespace

SavedGame AGame::SaveRecord() const {
  SavedGame saved;
  saved.skill = state.skill;
  saved.score = state.score;
  saved.colourCount = state.colourCount;
  saved.missAllowance = state.missAllowance;
  saved.missesLeft = state.missesLeft;
  saved.colours = state.activeColours;
  for (int i = 0; i < CellCount; ++i) {
    const OBall* ball = cells[size_t(i)];
    saved.cells[size_t(i)] = ball ? SlotOfColour(state, ball->colour) : EmptyCell;
  }
  const bool launcher = currentBall;
  saved.launcherSlot = launcher ? SlotOfColour(state, currentBall->colour) : 0;
  saved.previewSlot = launcher && nextBall ? SlotOfColour(state, nextBall->colour) : 0;
  saved.gameStarted = host.GameStarted();
  return saved;
}

void AGame::Save() {
  if (!Settings.autoSave) return;
  SavePlayerText(TScoresTable(), SavePath(), SavedGameText(SaveRecord()));
}

bool AGame::Restore() {
  if (!Settings.autoSave) return false;
  std::string text;
  // A file the table reader refuses (damaged, another key) is no saved game;
  // it is kept apart rather than saved over.
  if (!LoadPlayerText(TScoresTable(), SavePath(), text).read) return false;
  SavedGame saved = SaveRecord();
  // The whole file is checked before the game is touched, so a refused one
  // leaves nothing behind: no half-built board, no score of the old game.
  if (!ReadSavedGameText(text, saved)) return false;

  state.skill = saved.skill;
  state.score = saved.score;
  state.colourCount = saved.colourCount;
  state.missAllowance = saved.missAllowance;
  state.missesLeft = saved.missesLeft;
  for (int32_t slot = 0; slot < saved.colourCount; ++slot) state.activeColours[size_t(slot)] = saved.colours[size_t(slot)];
  bool placed = false;
  for (int i = 0; i < CellCount; ++i) {
    if (saved.cells[size_t(i)] == EmptyCell) continue;
    cells[size_t(i)] = NewRestingBall(saved.cells[size_t(i)], i);
    placed = placed || cells[size_t(i)];
  }
  MakeLauncherBall(saved.launcherSlot);
  MakePreviewBall(saved.previewSlot);
  host.SetGameStarted(saved.gameStarted);

  if (saved.gameStarted) {
    if (!placed) {
      // Nothing left to play on: a finished board saved as started.
      NewGame();
      return true;
    }
    state.busy = false;
    host.ShowMisses();
    state.fillRunning = false;
    return true;
  }
  // Saved during its first fill: that board is no game yet, only its skill carries over.
  host.ClearSkillCaption();
  for (OBall*& ball : cells) {
    Release(ball);
    ball = nullptr;
  }
  SetUpNewGame();
  Release(currentBall);
  currentBall = nullptr;
  Release(nextBall);
  nextBall = nullptr;
  state.previewShown = false;
  state.fillRunning = true;
  return true;
}

OBall* AGame::NewRestingBall(int32_t slot, int32_t cell) {
  OBall* ball = OBall::CloneFor(BallSet[size_t(SlotColour(state, slot))], host.SceneWindow());
  if (!ball) return nullptr;
  const Point p = CellPosition(cell);
  ball->SetPosition(p.x, p.y, 0);
  ball->GoTo(RestFrame, true);
  ball->fps = 0;
  ball->ballState = Resting;
  ball->SetVisible(true);
  host.SceneWindow()->Add(ball);
  return ball;
}
