#pragma once
// The intro's three pictures fading in one after another: the first fades in;
// the second fades in as the first fades out; the third fades in over the
// second. Pure, so the sequence is tested tick by tick without a window.
#include <array>
#include <cstdint>

// Translucency of a picture that is not drawn at all.
constexpr int32_t IntroHidden = 254;
// How far a picture fades each tick: about 50 ticks, two seconds at 25 ticks per second.
constexpr int32_t IntroFadeStep = 5;

struct IntroFades {
  int32_t step = 0;  // 0 to 2: the picture fading in
  std::array<int32_t, 3> translucency{IntroHidden, IntroHidden, IntroHidden};
};

// One tick of the fades.
void AdvanceIntroFades(IntroFades& fades);
