/*
 * Builds a row of letter clones in a window, one for each character that is not a space. Both
 * caption classes go through Place, which settles the origin, clones and sets up the letters and
 * adds them to the window; the classes differ in the fall height and drop flag they pass. The
 * letters stay in a list of links until Clear releases them, which the destructor also does.
 */
#include "graphics/caption.h"

#include "base/random.h"
#include "base/settings.h"
#include "engine/window.h"
#include "graphics/ball_glyph.h"
#include "graphics/resource_sets.h"

namespace {

constexpr size_t LettersClip = 0;  // AlphabetSet entry of the caption letters
constexpr int FirstDigitFrame = 0;
constexpr int FirstLetterFrame = 10;
constexpr int DashFrame = 36;
constexpr int QuestionMarkFrame = 37;
// A dropping letter starts at 4, 5 or 6 pixels per tick after a wait of up to half a second.
constexpr int MinDropSpeed = 4;
constexpr int DropSpeedChoices = 3;
constexpr int MaxDropDelayMs = 500;

}  // namespace

// Both letter cases share a picture: 'c' and 'C' each give 10 + 2 = 12.
int CaptionFrame(char c) {
  if (c >= '0' && c <= '9') return FirstDigitFrame + (c - '0');
  if (c >= 'A' && c <= 'Z') return FirstLetterFrame + (c - 'A');
  if (c >= 'a' && c <= 'z') return FirstLetterFrame + (c - 'a');
  if (c == '-') return DashFrame;
  if (c == '?') return QuestionMarkFrame;
  return -1;
}

ABallCaption::~ABallCaption() { Clear(); }

void ABallCaption::Clear() {
  // A link whose letter has already been destroyed reads as null, which Release ignores.
  for (ABallStr* letter : letters) Release(letter);
  letters.clear();
  text.clear();
}

void ABallCaption::Place(OWindow* w, int32_t left, int32_t line, const std::string& caption, int32_t fallHeight,
                         double z, bool dropIn) {
  window = w;
  x = left;
  y = line;
  text = caption;
  ABallStr* alphabet = AlphabetSet[LettersClip];
  if (!w || !alphabet) return;
  // Spaces and the full last slot count towards the width: ten characters in 800 logical pixels
  // start at (800 - 250) * 0.5 = 275.
  if (x == CaptionCentred) x = static_cast<int32_t>((w->Display().LogicalWidth() - CaptionPitch * double(caption.size())) * 0.5);
  // A third of the free height lies above the line: 600 pixels with a 30 pixel alphabet give 190.
  if (y == CaptionCentred) y = static_cast<int32_t>((w->Display().LogicalHeight() - alphabet->height) / 3);
  // Captions that could drop draw their randomness even with the effects off, so
  // that the effects setting does not change what the game draws next.
  const bool drops = dropIn && Settings.effects;
  int32_t pos = 0;
  for (const char c : caption) {
    if (c != ' ') {
      auto* letter = static_cast<ABallStr*>(alphabet->Clone());
      letters.push_back(letter);
      letter->SetPosition(x + pos, drops ? y - fallHeight : y, z);
      letter->dropState = drops ? GlyphWaiting : GlyphResting;
      letter->SetVisible(true);
      if (dropIn) {
        letter->bounceSpeed = MinDropSpeed + Random15() % DropSpeedChoices;
        letter->delay = static_cast<uint32_t>(Random15() % MaxDropDelayMs);
      }
      letter->targetY = y;
      const int frame = CaptionFrame(c);
      // A character without a picture still gets a letter, which keeps the frame its clone came
      // with.
      if (frame >= 0) letter->GoTo(frame, true);
      if (c == '?') letter->SetPosition(letter->relX - QuestionMarkShift, letter->relY, letter->relZ);
      letter->fps = 0;  // a letter never changes its picture by itself
      w->Add(letter);
    }
    // Spaces advance too, so the third character's slot starts 50 pixels after the first one's.
    pos += CaptionPitch;
  }
}

AStringB::AStringB(OWindow* w, int32_t left, int32_t line, const std::string& caption, int32_t fallHeight, double z) {
  if (w) Build(w, left, line, caption, fallHeight, z);
}

void AStringB::Build(OWindow* w, int32_t left, int32_t line, const std::string& caption, int32_t fallHeight,
                     double z) {
  Place(w, left, line, caption, fallHeight, z, true);
}

AStringBStop::AStringBStop(OWindow* w, int32_t left, int32_t line, const std::string& caption, double z) {
  if (w) Build(w, left, line, caption, z);
}

void AStringBStop::Build(OWindow* w, int32_t left, int32_t line, const std::string& caption, double z) {
  Place(w, left, line, caption, 0, z, false);
}
