/*
 * Advances a three-picture fade by one tick, with its whole state in the caller's struct.
 */
#include "dialogs/intro_fades.h"

void AdvanceIntroFades(IntroFades& f) {
  int32_t& first = f.translucency[0];
  int32_t& second = f.translucency[1];
  int32_t& third = f.translucency[2];
  switch (f.step) {
    case 0:
      first -= IntroFadeStep;
      // From 254 in steps of 5, the fiftieth tick reaches 4 and ends the step.
      if (first < IntroFadeStep) f.step = 1;
      break;
    case 1:
      first += IntroFadeStep;
      second -= IntroFadeStep;
      if (second < IntroFadeStep) {
        f.step = 2;
        first = IntroHidden;
      }
      break;
    default:
      // Once in, the last picture stays fully shown.
      if (third == 0) break;
      third -= IntroFadeStep;
      if (third < IntroFadeStep) third = 0;
      break;
  }
}
