// Board balls: ten frames each, the full ball last.
#include "assets.h"
#include "ball_painter.h"

namespace {

// The radius stops 0.4 short of the canvas edge, leaving room for the smoothed rim. Sizes 6, 8 and
// 12 go without a mark.
Image BallFrame(int colour, int size) {
  Canvas canvas(size, size);
  const double c = size / 2.0, r = size / 2.0 - 0.4;
  PaintBall(canvas.cr(), c, c, r, BallColour[colour]);
  if (size >= 14) PaintMark(canvas.cr(), c, c, r, BallMark[colour], BallColour[colour]);
  return Flatten(canvas, Plain(Lavender));
}

}  // namespace

void AddBallClips(std::vector<NamedClip>& out) {
  for (int colour = 0; colour <= ReserveBall; ++colour) {
    NamedClip named{"clp/Balls/ball" + std::to_string(colour) + ".clp", {}};
    for (int size : BallFrameSize) {
      // Centres the frame: size 6 gives 13. The integer division is exact because each size is
      // even.
      const double offset = (BallSize - size) / 2;
      named.clip.AddFrame(BallFrame(colour, size), offset, offset);
    }
    out.push_back(std::move(named));
  }
}
