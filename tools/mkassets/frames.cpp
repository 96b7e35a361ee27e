// The skinned window frame, the playing field's border and the right panel.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "assets.h"
#include "ball_painter.h"
#include "text.h"

namespace {

constexpr double WindowCorner = 15;  // windows have 30 x 30 rounded corners
constexpr double FrameThickness = 10;
constexpr int CornerPiece = 20;
constexpr int EdgeLength = 762;  // enough for the 800 x 600 window; smaller windows clip
constexpr int SideLength = 562;
constexpr int GameWidth = 800, GameHeight = 600;

// Field area inside its border; balls hang from x 13 to 577 and y 13 to 525,
// the launcher tray below reaches down to y 584.
constexpr double FieldLeft = 13, FieldTop = 13, FieldRight = 577, FieldBottom = 584;
constexpr double FieldCornerTop = 6, FieldCornerBottom = 14;
constexpr int FieldWidth = 580;

// Depth of a point inside a rounded rectangle (negative outside).
double InsideRoundedRect(double x, double y, double left, double top, double right, double bottom, double r) {
  const double hw = (right - left) / 2, hh = (bottom - top) / 2;
  const double qx = std::abs(x - (left + hw)) - (hw - r), qy = std::abs(y - (top + hh)) - (hh - r);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
  return -outside;
}

struct Shade {
  double r = 0, g = 0, b = 0;
  void Add(Rgb c) { r += c.r, g += c.g, b += c.b; }
};

// Rasterises a shading function with 4 x 4 samples per pixel; the function
// gets window coordinates and returns nothing where the picture is open.
using ShadeFn = std::function<std::optional<Rgb>(double x, double y)>;
Image Rasterise(int left, int top, int width, int height, const ShadeFn& shade) {
  constexpr int N = 4;
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Shade sum;
      int covered = 0;
      for (int sy = 0; sy < N; ++sy) {
        for (int sx = 0; sx < N; ++sx) {
          const auto c = shade(left + x + (sx + 0.5) / N, top + y + (sy + 0.5) / N);
          if (!c) continue;
          sum.Add(*c);
          ++covered;
        }
      }
      if (covered == 0) continue;
      const double cover = double(covered) / (N * N);
      const Rgb mean{uint8_t(std::lround(sum.r / covered)), uint8_t(std::lround(sum.g / covered)),
                     uint8_t(std::lround(sum.b / covered))};
      Rgb c = Mix(Lavender, mean, cover);
      if (c == out.key) c.r -= 1;
      out.At(x, y) = c;
    }
  }
  return out;
}

// The frame band seen across its width: a light outer rim, the indigo body
// darkening inwards, a light lip where it meets the field.
Rgb BandShade(double fromOuter, double fromInner, double thickness) {
  if (fromInner < 1.6) return Mix(IndigoLight, Lighter(IndigoLight, 0.3), fromInner / 1.6);
  if (fromOuter < 1.4) return Mix(IndigoLight, Indigo, fromOuter / 1.4);
  return Mix(Indigo, IndigoDeep, std::clamp((fromOuter - 1.4) / std::max(thickness - 3.0, 1.0), 0.0, 1.0));
}

// The dialog frame of a window of the game's size; corners and edges are cut from it.
std::optional<Rgb> DialogFrame(double x, double y) {
  const double d = InsideRoundedRect(x, y, 0, 0, GameWidth, GameHeight, WindowCorner);
  if (d < 0 || d > FrameThickness) return std::nullopt;
  return BandShade(d, FrameThickness - d, FrameThickness);
}

// The field's border: between the window's rounded outline and the field.
std::optional<Rgb> FieldFrame(double x, double y) {
  const double outer = InsideRoundedRect(x, y, 0, 0, GameWidth, GameHeight, WindowCorner);
  if (outer < 0) return std::nullopt;
  const double radius = y < GameHeight / 2 ? FieldCornerTop : FieldCornerBottom;
  const double inner = -InsideRoundedRect(x, y, FieldLeft, FieldTop, FieldRight, FieldBottom, radius);
  if (inner < 0) return std::nullopt;
  return BandShade(outer, inner, 13);
}

Image Crop(const ShadeFn& shade, int x, int y, int w, int h) { return Rasterise(x, y, w, h, shade); }

// The line in the losing row that the balls must not cross: short dashes.
Image LosingLine() {
  constexpr int Width = 540, Height = 3;
  Canvas canvas(Width, Height);
  cairo_t* cr = canvas.cr();
  for (double x = 2; x + 8 <= Width; x += 14) {
    RoundedRect(cr, x, 0.5, 8, 2, 1);
    SetSource(cr, Mix(BallColour[0], Indigo, 0.35), 0.8);
    cairo_fill(cr);
  }
  return Flatten(canvas, Plain(Lavender));
}

// A recessed lavender well: the panel's displays and its lavender-blended button stand in these.
void Well(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x - 1.5, y - 1.5, w + 3, h + 3, 13.5);
  SetSource(cr, IndigoDeep);
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h, 12);
  SetSource(cr, Lavender);
  cairo_fill(cr);
  // Inner shadow along the top and a light lip along the bottom read as depth.
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, 12);
  cairo_clip(cr);
  cairo_pattern_t* shadow = cairo_pattern_create_linear(0, y, 0, y + 7);
  cairo_pattern_add_color_stop_rgba(shadow, 0, IndigoDeep.r / 255.0, IndigoDeep.g / 255.0, IndigoDeep.b / 255.0,
                                    0.45);
  cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
  cairo_set_source(cr, shadow);
  cairo_paint(cr);
  cairo_pattern_destroy(shadow);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x + 10, y + h + 1.5);
  cairo_line_to(cr, x + w - 10, y + h + 1.5);
  SetSource(cr, IndigoLight, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

// Panel wells, in window coordinates: the score, the skill caption and the games-page button.
struct PanelWell {
  double x, y, w, h;
};
constexpr PanelWell ScoreWell{593, 282, 192, 38};
constexpr PanelWell SkillWell{609, 357, 172, 40};
constexpr PanelWell GamesWell{663, 172, 86, 42};
// The second logo hangs behind the panel, so the panel leaves a window open for it.
constexpr PanelWell LogoWindow{612, 107, 92, 64};

const Image& PanelImage() {
  static const Image panel = [] {
    constexpr int W = GameWidth - PanelLeft, H = GameHeight;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    // Body: the window outline's right half, shaded top to bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, W - WindowCorner, WindowCorner, WindowCorner, -M_PI / 2, 0);
    cairo_arc(cr, W - WindowCorner, H - WindowCorner, WindowCorner, 0, M_PI / 2);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, W, 0);
    const Rgb mid = Mix(Indigo, IndigoLight, 0.12);
    cairo_pattern_add_color_stop_rgb(body, 0, Indigo.r / 255.0, Indigo.g / 255.0, Indigo.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.5, mid.r / 255.0, mid.g / 255.0, mid.b / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 1, IndigoDeep.r / 255.0, IndigoDeep.g / 255.0, IndigoDeep.b / 255.0);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    // Light rim along the outline, and a dark seam where the panel meets the field.
    SetSource(cr, IndigoLight, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 0, 2, H);
    SetSource(cr, IndigoDeep);
    cairo_fill(cr);
    cairo_rectangle(cr, 2, 0, 1, H);
    SetSource(cr, IndigoLight, 0.6);
    cairo_fill(cr);

    for (const PanelWell& w : {ScoreWell, SkillWell, GamesWell, LogoWindow}) Well(cr, w.x - PanelLeft, w.y, w.w, w.h);
    cairo_save(cr);
    RoundedRect(cr, LogoWindow.x - PanelLeft, LogoWindow.y, LogoWindow.w, LogoWindow.h, 12);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    DrawText(cr, "SCORE", 12, ScoreWell.x - PanelLeft + 12, ScoreWell.y - 10, Align::Left, IndigoLight);
    DrawText(cr, "LEVEL", 12, SkillWell.x - PanelLeft + 12, SkillWell.y - 10, Align::Left, IndigoLight);

    // Faint bubbles rising through the empty lower part of the panel.
    const double bubbles[][3] = {{40, 520, 9}, {70, 478, 6}, {112, 505, 12}, {160, 462, 7},
                                 {186, 522, 10}, {135, 440, 5}, {58, 430, 4}, {98, 410, 3}};
    for (const auto& b : bubbles) {
      cairo_new_path(cr);
      cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
      SetSource(cr, IndigoLight, 0.18);
      cairo_fill_preserve(cr);
      SetSource(cr, IndigoLight, 0.45);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    return Flatten(canvas, Plain(Lavender));
  }();
  return panel;
}

void AddFrameClips(std::vector<NamedClip>& out) {
  const ShadeFn dialog = DialogFrame;
  const int W = GameWidth, H = GameHeight;
  // Pieces in the order the windows place them: corners, edges, clockwise from the top left.
  const int pieces[8][4] = {
      {0, 0, CornerPiece, CornerPiece},
      {19, 0, EdgeLength, int(FrameThickness)},
      {W - CornerPiece, 0, CornerPiece, CornerPiece},
      {W - int(FrameThickness), 19, int(FrameThickness), SideLength},
      {W - CornerPiece, H - CornerPiece, CornerPiece, CornerPiece},
      {19, H - int(FrameThickness), EdgeLength, int(FrameThickness)},
      {0, H - CornerPiece, CornerPiece, CornerPiece},
      {0, 19, int(FrameThickness), SideLength},
  };
  for (int i = 0; i < 8; ++i) {
    NamedClip piece{"clp/AllWnd/" + std::to_string(i) + ".clp", {}};
    piece.clip.AddFrame(Crop(dialog, pieces[i][0], pieces[i][1], pieces[i][2], pieces[i][3]));
    out.push_back(std::move(piece));
  }

  const ShadeFn field = FieldFrame;
  // Field pieces at the places the game window puts them; 0 is the panel, 6 the losing line.
  const int fieldPieces[11][4] = {
      {PanelLeft, 0, 220, 600}, {0, 0, 24, 24},   {24, 0, 538, 13}, {562, 0, 18, 24},
      {576, 24, 4, 461},        {564, 485, 16, 99}, {24, 495, 540, 3}, {0, 477, 26, 107},
      {0, 24, 13, 453},         {0, 584, FieldWidth, 16}, {16, 596, 548, 4},
  };
  for (int i = 0; i < 11; ++i) {
    NamedClip piece{"clp/MainWnd/" + std::to_string(i) + ".clp", {}};
    const auto& p = fieldPieces[i];
    if (i == 0)
      piece.clip.AddFrame(PanelImage());
    else if (i == 6)
      piece.clip.AddFrame(LosingLine());
    else
      piece.clip.AddFrame(Crop(field, p[0], p[1], p[2], p[3]));
    out.push_back(std::move(piece));
  }
}
