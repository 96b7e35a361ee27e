// Ball-shaped letters for captions and the score digits.
#include <string>

#include "assets.h"
#include "ball_painter.h"
#include "text.h"

namespace {

constexpr int LetterSize = 24;  // within the captions' 25-pixel pitch
constexpr int DigitSize = 22;   // within the score's 22-pixel pitch
constexpr int DigitColour = 4;

Image LetterBall(const std::string& glyph, Rgb colour, int size) {
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  const double c = size / 2.0;
  PaintBall(cr, c, c, c - 0.4, colour);
  const Rgb ink = TextOn(colour);
  // A halo of the opposite tone keeps the glyph sharp over the shading.
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  DrawText(cr, glyph, size * 0.62, c, c + 0.5, Align::Centre, ink);
  cairo_restore(cr);
  return Flatten(canvas, Plain(Lavender));
}

constexpr int AlphabetFrames = 38;

// What frame `frame` of the alphabet shows: digits, letters, '-', '?'.
std::string AlphabetGlyph(int frame) {
  if (frame < 10) return std::string(1, char('0' + frame));
  if (frame < 36) return std::string(1, char('A' + frame - 10));
  return frame == 36 ? "-" : "?";
}

}  // namespace

int AlphabetFrame(char c) {
  const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  for (int frame = 0; frame < AlphabetFrames; ++frame)
    if (AlphabetGlyph(frame) == std::string(1, upper)) return frame;
  return AlphabetFrames - 1;  // the '?'
}

void AddLetterClips(std::vector<NamedClip>& out) {
  NamedClip letters{"clp/Alphabet/0.clp", {}};
  for (int frame = 0; frame < AlphabetFrames; ++frame)
    letters.clip.AddFrame(LetterBall(AlphabetGlyph(frame), BallColour[frame % BallColours], LetterSize));
  out.push_back(std::move(letters));

  NamedClip digits{"clp/Alphabet/1.clp", {}};
  for (int d = 0; d < 10; ++d)
    digits.clip.AddFrame(LetterBall(std::string(1, char('0' + d)), BallColour[DigitColour], DigitSize));
  out.push_back(std::move(digits));
}
