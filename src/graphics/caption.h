#pragma once
// Ball-letter captions: titles and short messages written as a row of ABallStr
// letters, clones of the alphabet, one every 25 pixels. AStringB's letters drop
// in from above one after another when the visual effects are on; AStringBStop's
// stand still from the start. A caption owns its letters until Clear; the window
// releases any that remain when its scene goes.
#include <cstdint>
#include <string>
#include <vector>

#include "base/link.h"

class ABallStr;
class OWindow;

constexpr int CaptionPitch = 25;
// "?" is narrow on its ball: it moves this far left in its slot.
constexpr int QuestionMarkShift = 15;
// x or y asking for the centred default.
constexpr int32_t CaptionCentred = -1;

// The alphabet frame showing character c; -1 for characters it has no picture for.
int CaptionFrame(char c);

// What both captions keep: the text, its letters and where they stand.
class ABallCaption {
 public:
  ABallCaption() = default;
  ~ABallCaption();
  ABallCaption(const ABallCaption&) = delete;
  ABallCaption& operator=(const ABallCaption&) = delete;

  // Releases every letter and forgets the text.
  void Clear();

  std::string text;
  std::vector<Link<ABallStr>> letters;  // one per non-space character, in text order
  OWindow* window = nullptr;
  int32_t x = CaptionCentred;  // left edge
  int32_t y = CaptionCentred;  // resting line

 protected:
  // Adds a letter per character to w. dropIn: an AStringB, whose letters drop in
  // from fallHeight above the line while the effects are on.
  void Place(OWindow* w, int32_t left, int32_t line, const std::string& caption, int32_t fallHeight, double z,
             bool dropIn);
};

// A caption whose letters drop in, each after its own random wait (with effects off they stand).
class AStringB : public ABallCaption {
 public:
  AStringB() = default;
  // Builds at once when w is given.
  AStringB(OWindow* w, int32_t left, int32_t line, const std::string& caption, int32_t fallHeight, double z);
  // Adds the caption's letters to w; a second Build adds a second set (Clear first to replace).
  void Build(OWindow* w, int32_t left, int32_t line, const std::string& caption, int32_t fallHeight, double z);
};

// A caption whose letters stand on their line from the start.
class AStringBStop : public ABallCaption {
 public:
  AStringBStop() = default;
  AStringBStop(OWindow* w, int32_t left, int32_t line, const std::string& caption, double z);
  void Build(OWindow* w, int32_t left, int32_t line, const std::string& caption, double z);
};
