#pragma once
// The game's ten sound effects. Each is stored as "wav\<number>.wav", so the
// numbers are fixed; the names say when the game plays them. Sounds 1, 2 and 7
// are loaded like the others but nothing plays them.

enum class SoundEffect : int {
  RowMoves = 0,         // new balls grow in, or the wall steps down a row
  Spare1 = 1,
  Spare2 = 2,
  Win = 3,              // the board is cleared
  Fire = 4,             // the launcher fires a ball
  BallButtonBurst = 5,  // a ball button bursts when pressed
  Pop = 6,              // a ball bursts, in a group or where a falling one breaks
  Spare7 = 7,
  Land = 8,             // the shot ball settles in its cell
  Knock = 9,            // the shot ball hits a side wall; a letter ball first lands
};

inline int SoundNumber(SoundEffect sound) { return static_cast<int>(sound); }
