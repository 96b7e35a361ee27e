#pragma once
// OWndResult: after a game, the points, the bonus and the total drop in as
// ball letters, the player's name is asked (the last one proposed), and OK
// files the result in the best-scores table. Either button starts the next game.
#include <cstdint>

#include "dialogs/skinned_window.h"
#include "graphics/caption.h"

class OButton;
class OEdit;

constexpr int ResultWidth = 336;
constexpr int ResultHeight = 510;

class OWndResult : public OSkinnedWindow {
 public:
  // skillNumber: the game's level counted from 1.
  OWndResult(OSkinnedWindow* owner, const WindowSpec& spec, int32_t score, int32_t bonusTotal, int32_t skillNumber);

  // Opens the dialog over the game window; null when it could not be opened.
  static OWndResult* OpenOver(OSkinnedWindow* game, int32_t score, int32_t bonusTotal, int32_t skillNumber);

  bool Open() override;
  bool DestroyScene() override;
  void OnCommand(OControl* control, int code) override;
  // The finished game's result is filed under the name in the box, as OK
  // would, unless the player has already pressed Cancel.
  void CloseForQuit() override;
  // A result closed from outside is filed all the same: it must not be lost.
  OControl* DismissControl() override;
  // Escape is the player's own Cancel: that one files nothing.
  OControl* CancelControl() override;

  // The group this result goes to: the save slot plus the level.
  std::string Group() const;

  // The finished game's result, as the game window gave it.
  int32_t skillNumber;
  int32_t finalScore;
  int32_t bonus;
  AStringB pointsCaption, bonusCaption, totalCaption;
  Link<OEdit> nameBox;
  Link<OButton> okButton;
  Link<OButton> cancelButton;

 private:
  // Files the result under the name in the box, which is proposed next time.
  void FileResult();
  // After either button: the next game, and back to it.
  void FinishGame();
};
