#pragma once
// Ball buttons: buttons drawn as a ball that burst like one when pressed. The
// creator marks them by their tag: 10 to 19 burst into full-size fragments of
// colour tag - 10, 20 and up into smaller ones of colour tag - 20.
#include <cstdint>

constexpr int32_t FirstBallButtonTag = 10;
constexpr int32_t FirstSmallBallButtonTag = 20;
// A pressed ball button waits this long before its command runs, so the burst is seen.
constexpr uint32_t BallCommandDelayMs = 500;
constexpr int BallButtonFragments = 8;

inline bool IsBallButton(int32_t tag) { return tag >= FirstBallButtonTag; }

// The colour and the start frame of a ball button's burst fragments.
struct BallButtonBurst {
  int colour;
  int frame;
};
inline BallButtonBurst BurstOfBallButton(int32_t tag) {
  if (tag >= FirstSmallBallButtonTag) return {tag - FirstSmallBallButtonTag, 6};
  return {tag - FirstBallButtonTag, 9};
}
