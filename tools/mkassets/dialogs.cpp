// Dialog pictures (titles, plates with their labels, sockets, holders) and the intro.
#include <cmath>
#include <string>

#include "assets.h"
#include "ball_painter.h"
#include "text.h"

namespace {

// Options dialog layout, window coordinates: the panel's place, the option
// boxes stacked from y 65, the speed gauge and the three skill boxes.
constexpr int OptionsPanelX = 39, OptionsPanelY = 66, OptionsPanelW = 272, OptionsPanelH = 364;
// Box i starts at y 65 + 31 * i, so the four option boxes start at 65, 96, 127 and 158.
constexpr int BoxSize = 26, BoxGap = 5, BoxX = 70, FirstBoxY = 65;
constexpr double BoxMiddle = 14.5;  // the drawn box sits low in its 26 x 26 picture
constexpr int GaugeX = 153, GaugeY = 220, GaugeStep = 25;
constexpr int SkillBoxY[3] = {315, 355, 395};
constexpr int SocketSize = 36;
// Result dialog: the plate and the resting lines of its three numbers and the name box.
constexpr int ResultPlateX = 10, ResultPlateY = 10, ResultPlateW = 316, ResultPlateH = 390;
constexpr int ResultWidth = 336;
constexpr int NumberY[3] = {115, 200, 280};
constexpr int NameBoxY = 358;
constexpr int LetterHeight = 24;
// Intro window and its three fading cards.
constexpr int IntroW = 350, IntroH = 380, CardW = 220, CardH = 150;
// Comes to (55, 115). IntroCard passes this place on for its background, so it has to agree with
// where the window shows the cards.
constexpr int CardX = (IntroW - CardW) / 2 - 10, CardY = (IntroH - CardH) / 2;

// Wraps one picture as a clip with a single frame at offset (0, 0); the image is taken by value
// and moved in.
NamedClip Single(const std::string& path, Image image) {
  NamedClip named{path, {}};
  named.clip.AddFrame(std::move(image));
  return named;
}

Image Title(const std::string& text, int w, int h, double size) {
  Canvas canvas(w, h);
  DrawTitle(canvas.cr(), text, size, w / 2.0, h / 2.0, Align::Centre, InkBlue);
  return Flatten(canvas, Plain(Lavender));
}

// The path is inset by half a pixel so that the outline stays almost wholly on the canvas when the
// plate fills it. The fill preserves the path, and the stroke then reuses it.
void Plate(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  SetSource(cr, PlateFill);
  cairo_fill_preserve(cr);
  SetSource(cr, IndigoLight);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A plain lavender strip sunk into a plate, where ball letters come to rest.
void LetterWell(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, h / 2);
  SetSource(cr, Lavender);
  cairo_fill_preserve(cr);
  SetSource(cr, Mix(IndigoLight, PlateFill, 0.3));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The half pixel centres the 1-wide line on pixel row y, which keeps it crisp instead of smeared
// over two rows. The new path drops leftovers that would otherwise be stroked too.
void Rule(cairo_t* cr, double x0, double x1, double y) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y + 0.5);
  cairo_line_to(cr, x1, y + 0.5);
  SetSource(cr, IndigoLight, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The layout constants are window coordinates while the canvas starts at the panel's corner, so
// OptionsPanelX or OptionsPanelY is subtracted throughout. The labels, for example, start at 70 +
// 26 + 4 - 39 = 61, which is 4 pixels right of the boxes.
Image OptionsPanel() {
  Canvas canvas(OptionsPanelW, OptionsPanelH);
  cairo_t* cr = canvas.cr();
  Plate(cr, 0, 0, OptionsPanelW, OptionsPanelH, 16);
  const double labelX = BoxX + BoxSize + 4 - OptionsPanelX;
  const char* options[4] = {"Sound", "Direct Sound", "Keep the game", "Effects"};
  for (int i = 0; i < 4; ++i) {
    // Lines the label up with the middle of its box: 65 + 14.5 - 66 = 13.5 for the first, then 31
    // lower for each next one.
    const double centre = FirstBoxY + i * (BoxSize + BoxGap) + BoxMiddle - OptionsPanelY;
    DrawText(cr, options[i], 15, labelX, centre, Align::Left, InkDark);
  }
  // Window y 201 falls between the last option box, which ends at 184, and the gauge at 220.
  Rule(cr, 16, OptionsPanelW - 16, 201 - OptionsPanelY);
  const double gaugeCentre = GaugeY + 12 - OptionsPanelY;
  DrawText(cr, "Speed", 15, GaugeX - 10 - OptionsPanelX, gaugeCentre + 4, Align::Right, InkDark);
  // The captions sit under the two ends of the gauge, 16 pixels right of each end's x. Four steps
  // of 25 put "slow" at 130 and "fast" at 230 on the canvas.
  DrawText(cr, "slow", 10, GaugeX + 16 - OptionsPanelX, GaugeY + 44 - OptionsPanelY, Align::Centre, InkBlue);
  DrawText(cr, "fast", 10, GaugeX + 4 * GaugeStep + 16 - OptionsPanelX, GaugeY + 44 - OptionsPanelY, Align::Centre,
           InkBlue);
  Rule(cr, 16, OptionsPanelW - 16, 284 - OptionsPanelY);
  DrawText(cr, "Skill level", 12, OptionsPanelW / 2.0, 299 - OptionsPanelY, Align::Centre, InkBlue);
  const char* skills[3] = {"Novice", "Expert", "Master"};
  for (int i = 0; i < 3; ++i)
    DrawText(cr, skills[i], 15, labelX, SkillBoxY[i] + BoxMiddle - OptionsPanelY, Align::Left, InkDark);
  return Flatten(canvas, Plain(Lavender));
}

// Two filled discs, the smaller on top, leave a rim 1.2 pixels wide. The background is PlateFill
// and not Lavender, since the socket lies on a plate.
Image GaugeSocket() {
  Canvas canvas(SocketSize, SocketSize);
  cairo_t* cr = canvas.cr();
  const double c = SocketSize / 2.0;
  cairo_arc(cr, c, c, 14, 0, 2 * M_PI);
  SetSource(cr, Mix(IndigoLight, PlateFill, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, c, c, 12.8, 0, 2 * M_PI);
  SetSource(cr, Lavender);
  cairo_fill(cr);
  // Shadow inside the upper rim: the socket is sunk into the plate.
  cairo_arc(cr, c, c, 12.8, M_PI * 1.05, M_PI * 1.95);
  // Cairo's angles grow clockwise with y pointing down, so the arc from 1.05 to 1.95 pi runs over
  // the top of the circle.
  SetSource(cr, Indigo, 0.35);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  return Flatten(canvas, Plain(PlateFill));
}

// Works in window coordinates shifted by the plate's corner, as OptionsPanel does. The window's
// middle, 336 / 2 - 10 = 158, is also the middle of the 316-wide plate.
Image ResultPlate() {
  Canvas canvas(ResultPlateW, ResultPlateH);
  cairo_t* cr = canvas.cr();
  Plate(cr, 0, 0, ResultPlateW, ResultPlateH, 18);
  const double cx = ResultWidth / 2.0 - ResultPlateX;
  DrawTitle(cr, "Well played!", 26, cx, 38 - ResultPlateY, Align::Centre, InkBlue);
  const char* labels[3] = {"Game points", "Bonus", "Total"};
  for (int i = 0; i < 3; ++i) {
    // The resting line of the number. The well reaches 5 pixels above and below the 24-pixel
    // letters: for the first number, top is 105 and the well runs from 100 to 134.
    const double top = NumberY[i] - ResultPlateY;
    DrawText(cr, labels[i], 14, cx, top - 13, Align::Centre, InkDark);
    LetterWell(cr, 22, top - 5, ResultPlateW - 44, LetterHeight + 10);
  }
  DrawText(cr, "Your name", 14, cx, NameBoxY - ResultPlateY - 12, Align::Centre, InkDark);
  return Flatten(canvas, Plain(Lavender));
}

Image RowPlate() {
  constexpr int W = 316, H = 29;
  Canvas canvas(W, H);
  cairo_t* cr = canvas.cr();
  // Inset by half a pixel, the 1-wide outline covers exactly the outermost pixels along the
  // straight sides.
  RoundedRect(cr, 0.5, 0.5, W - 1, H - 1, 8);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, H);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.93, 0.93, 1.0);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.84, 0.84, 0.98);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so this releases just the one
  // created here.
  cairo_pattern_destroy(fill);
  SetSource(cr, IndigoLight);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return Flatten(canvas, Plain(Lavender));
}

Image ScoresHeading() {
  constexpr int W = 316, H = 94;
  Canvas canvas(W, H);
  cairo_t* cr = canvas.cr();
  DrawTitle(cr, "Best scores", 28, W / 2.0, 22, Align::Centre, InkBlue);
  // A rim around the skill caption, which rests at y 68 (58 here); inside stays open.
  RoundedRect(cr, 56, 51, W - 112, 38, 19);
  SetSource(cr, IndigoLight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return Flatten(canvas, Plain(Lavender));
}

// Draws a ring with a see-through middle, 3.4 pixels wide between radii 20 and 16.6.
Image BallHolder() {
  constexpr int Size = 46;
  Canvas canvas(Size, Size);
  cairo_t* cr = canvas.cr();
  const double c = Size / 2.0;
  cairo_arc(cr, c, c, 20, 0, 2 * M_PI);
  // Running the inner circle the other way makes the windings cancel under cairo's default fill
  // rule, which leaves the hole. With both arcs in the same direction the middle would be filled.
  cairo_arc_negative(cr, c, c, 16.6, 2 * M_PI, 0);
  cairo_pattern_t* ring = cairo_pattern_create_linear(0, c - 20, 0, c + 20);
  cairo_pattern_add_color_stop_rgb(ring, 0, IndigoDeep.r / 255.0, IndigoDeep.g / 255.0, IndigoDeep.b / 255.0);
  cairo_pattern_add_color_stop_rgb(ring, 1, IndigoLight.r / 255.0, IndigoLight.g / 255.0, IndigoLight.b / 255.0);
  cairo_set_source(cr, ring);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  return Flatten(canvas, Plain(Lavender));
}

// Radius 15.6 on a 32-pixel canvas leaves 0.4 pixels around the ball for its smoothed edge. The
// colour indexes BallColour and BallMark unchecked, so it has to be valid for both.
Image SmallBall(int colour) {
  Canvas canvas(32, 32);
  PaintBall(canvas.cr(), 16, 16, 15.6, BallColour[colour]);
  PaintMark(canvas.cr(), 16, 16, 15.6, BallMark[colour], BallColour[colour]);
  return Flatten(canvas, Plain(Lavender));
}

// Built on the first call and kept for the rest of the run, because it is needed as a clip of its
// own and again behind every intro card. Callers get a reference to the one shared picture.
const Image& IntroBackdrop() {
  static const Image image = [] {
    Canvas canvas(IntroW, IntroH);
    cairo_t* cr = canvas.cr();
    // The outer circle reaches past the canvas corners, the farthest being about 266 pixels from
    // its centre, so the glow is still fading at the edges and shows no visible end.
    cairo_pattern_t* sky = cairo_pattern_create_radial(IntroW / 2.0, 120, 20, IntroW / 2.0, 200, 320);
    const Rgb glow = Mix(IntroBackground, Indigo, 0.9);
    cairo_pattern_add_color_stop_rgb(sky, 0, glow.r / 255.0, glow.g / 255.0, glow.b / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, IntroBackground.r / 255.0, IntroBackground.g / 255.0,
                                     IntroBackground.b / 255.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // A brick wall of balls along the top, as on the board.
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < 12; ++i) {
        // Odd rows shift by 14.5, half the spacing of 29, so their balls hang between those above.
        const double x = 14 + i * 29 + (row % 2) * 14.5, y = 14 + row * 25;
        // Drops balls too near the right edge: the twelfth is at 333 in the first row and stays,
        // but at 347.5 in the second and is skipped.
        if (x > IntroW - 10) continue;
        const int colour = (i * 5 + row * 2) % BallColours;
        PaintBall(cr, x, y, 13, BallColour[colour]);
        PaintMark(cr, x, y, 13, BallMark[colour], BallColour[colour]);
      }
    DrawTitle(cr, "Plinket", 52, IntroW / 2.0, 86, Align::Centre, {255, 214, 120});
    DrawText(cr, "click to play", 13, IntroW / 2.0 - 10, 352, Align::Centre, IndigoLight);
    return Opaque(canvas, Plain(IntroBackground));
  }();
  return image;
}

// One of the intro's cards: a picture of a rule and its line of text.
template <typename Art>
Image IntroCard(const std::string& caption, Art art) {
  // The art callback draws in card coordinates, after the card's body and before the caption, so
  // the text ends up on top.
  Canvas canvas(CardW, CardH);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 1, 1, CardW - 2, CardH - 2, 16);
  SetSource(cr, Mix(IntroBackground, IndigoLight, 0.3));
  cairo_fill_preserve(cr);
  SetSource(cr, IndigoLight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  art(cr);
  DrawText(cr, caption, 16, CardW / 2.0, CardH - 22, Align::Centre, White);
  // The card lies on the backdrop picture and not on a plain colour, so the backdrop and the
  // card's place on it are passed along.
  return Flatten(canvas, Beneath(IntroBackdrop(), CardX, CardY, IntroBackground));
}

// The launcher's ball, the same ball on its way to where the pointer clicked
// (with speed streaks, as the game shows no aim line), and the pointer.
void AimArt(cairo_t* cr) {
  // The three places are tied to the launcher's: launcher (110, 92), flying ball (148, 44),
  // pointer tip (176, 14). Moving bx shifts the whole scene sideways.
  const double bx = CardW / 2.0, by = 92;
  const double fx = bx + 38, fy = 44;  // the ball in flight
  const double px = bx + 66, py = 14;  // the pointer's tip
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Three parallel streaks trail down and left of the flying ball, the middle one from (134, 58)
  // to (122, 70). They are stroked before the balls are painted, because the painters start paths
  // of their own.
  for (int i = -1; i <= 1; ++i) {
    const double ox = 5 * i, oy = 3 * i;
    cairo_move_to(cr, fx - 14 + ox, fy + 14 + oy);
    cairo_line_to(cr, fx - 26 + ox, fy + 26 + oy);
  }
  SetSource(cr, White, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The 4-wide ring covers radii 20 to 24, which leaves a gap of 4 around the ball of radius 16.
  cairo_arc(cr, bx, by, 22, 0, 2 * M_PI);
  SetSource(cr, IndigoDeep);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  PaintBall(cr, bx, by, 16, BallColour[1]);
  PaintMark(cr, bx, by, 16, BallMark[1], BallColour[1]);
  PaintBall(cr, fx, fy, 12, BallColour[1]);
  PaintMark(cr, fx, fy, 12, BallMark[1], BallColour[1]);
  // An arrow pointer, tip at (px, py).
  const double arrow[][2] = {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}};
  cairo_move_to(cr, px, py);
  for (const auto& p : arrow) cairo_line_to(cr, px + p[0], py + p[1]);
  cairo_close_path(cr);
  SetSource(cr, White);
  cairo_fill_preserve(cr);
  SetSource(cr, IndigoDeep);
  cairo_set_line_width(cr, 1.2);
  // Cairo's default mitred joins would draw the sharp corners of the arrow out into spikes.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Three balls of one colour at x 70, 103 and 136, the middle one 14 higher. Neighbours are about
// 36 apart against a combined radius of 32, so they nearly touch.
void MatchArt(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    const double x = 70 + i * 33, y = 62 + (i == 1 ? -14 : 0);
    PaintBall(cr, x, y, 16, BallColour[0]);
    PaintMark(cr, x, y, 16, BallMark[0], BallColour[0]);
  }
  // Eight rays, 45 degrees apart, run from radius 10 to 20 around (180, 55). They gather in one
  // path and are stroked together below.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    cairo_move_to(cr, 180 + 10 * std::cos(a), 55 + 10 * std::sin(a));
    cairo_line_to(cr, 180 + 20 * std::cos(a), 55 + 20 * std::sin(a));
  }
  SetSource(cr, {255, 214, 120});
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void ClearArt(cairo_t* cr) {
  // Shared by both loops so that every streak starts under its own ball: x goes from 40 to 180 in
  // steps of 35, y alternates between 40 and 70.
  auto place = [](int i, double& x, double& y) {
    x = 40 + i * 35;
    y = 40 + (i % 2) * 30;
  };
  for (int i = 0; i < 5; ++i) {
    double x, y;
    place(i, x, y);
    const int colour = (i + 2) % BallColours;
    PaintBall(cr, x, y, 12, BallColour[colour]);
    PaintMark(cr, x, y, 12, BallMark[colour], BallColour[colour]);
  }
  // The painters start paths of their own, so the falling streaks come after the balls.
  for (int i = 0; i < 5; ++i) {
    double x, y;
    place(i, x, y);
    // Starts 4 pixels below the ball, whose radius is 12.
    cairo_move_to(cr, x, y + 16);
    cairo_line_to(cr, x, y + 26);
  }
  SetSource(cr, White, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

}  // namespace

// Appends to out and keeps what it already holds. The paths are relative to the game's folder, and
// the backdrop is copied into its clip because Single takes its image by value.
void AddDialogClips(std::vector<NamedClip>& out) {
  out.push_back(Single("clp/0.clp", SmallBall(ReserveBall)));
  out.push_back(Single("clp/1.clp", Title("Options", 200, 44, 32)));
  out.push_back(Single("clp/2.clp", Title("How to play", 300, 46, 32)));
  out.push_back(Single("clp/3.clp", RowPlate()));
  out.push_back(Single("clp/4.clp", GaugeSocket()));
  out.push_back(Single("clp/5.clp", ResultPlate()));
  out.push_back(Single("clp/6.clp", OptionsPanel()));
  out.push_back(Single("clp/7.clp", SmallBall(4)));
  out.push_back(Single("clp/8.clp", BallHolder()));
  out.push_back(Single("clp/9.clp", ScoresHeading()));
  out.push_back(Single("clp/intPlnk.clp", IntroBackdrop()));
  out.push_back(Single("clp/intBT1.clp", IntroCard("Aim, click, fire", AimArt)));
  out.push_back(Single("clp/intBT2.clp", IntroCard("Three of a colour burst", MatchArt)));
  out.push_back(Single("clp/intBT3.clp", IntroCard("Clear the field!", ClearArt)));
}
