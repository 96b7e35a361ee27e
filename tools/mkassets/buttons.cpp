// Picture buttons (normal, three pointer-over frames, pressed), check boxes and the name box.
#include <cmath>
#include <functional>
#include <string>

#include "assets.h"
#include "ball_painter.h"
#include "text.h"

namespace {

constexpr float ButtonFps = 6;
constexpr int Margin = 2;  // room for the pointer-over glow
// Pointer-over frames pulse at the button's frame rate.
constexpr double HoverGlow[3] = {0.5, 0.8, 1.0};

enum class Look { Normal, Hover1, Hover2, Hover3, Pressed };
constexpr Look ButtonLooks[] = {Look::Normal, Look::Hover1, Look::Hover2, Look::Hover3, Look::Pressed};

double Glow(Look look) { return look >= Look::Hover1 && look <= Look::Hover3 ? HoverGlow[int(look) - 1] : 0; }

// Colour of the body in a look: pointed-at buttons brighten, pressed ones darken.
Rgb BodyColour(Rgb base, Look look) {
  if (look == Look::Pressed) return Darker(base, 0.2);
  return Lighter(base, 0.12 * Glow(look));
}

using PaintFn = std::function<void(cairo_t*, double w, double h, Look)>;

NamedClip MakeButton(const std::string& path, int w, int h, const PaintFn& paint, const Backdrop& backdrop) {
  NamedClip named{path, {}};
  named.clip.fps = ButtonFps;
  for (Look look : ButtonLooks) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    if (look == Look::Pressed) cairo_translate(cr, 0, 1);
    paint(cr, w, h, look);
    named.clip.AddFrame(Flatten(canvas, backdrop));
  }
  return named;
}

void GlowAround(cairo_t* cr, double x, double y, double w, double h, Look look) {
  if (Glow(look) > 0) PaintGlow(cr, x, y, w, h, Glow(look));
}

// A ball button with a symbol drawn by `symbol` around the ball's centre.
PaintFn BallButton(int colour, std::function<void(cairo_t*, double cx, double cy, double r, Rgb ink)> symbol) {
  return [colour, symbol](cairo_t* cr, double w, double h, Look look) {
    const double r = std::min(w, h) / 2 - Margin - 0.5, cx = w / 2, cy = h / 2;
    GlowAround(cr, cx - r, cy - r, 2 * r, 2 * r, look);
    const Rgb body = BodyColour(BallColour[colour], look);
    PaintBall(cr, cx, cy, r, body);
    symbol(cr, cx, cy, r, TextOn(BallColour[colour]));
  };
}

PaintFn WordButton(int colour, const std::string& word) {
  return [colour, word](cairo_t* cr, double w, double h, Look look) {
    const double x = Margin + 0.5, y = Margin + 0.5, bw = w - 2 * Margin - 1, bh = h - 2 * Margin - 1;
    GlowAround(cr, x, y, bw, bh, look);
    PaintPill(cr, x, y, bw, bh, BodyColour(BallColour[colour], look));
    const Rgb ink = TextOn(BallColour[colour]);
    // The word keeps clear of the capsule's rounded ends.
    double size = bh * 0.5;
    const double room = bw - bh * 0.6, wide = MeasureText(cr, word, size).width;
    if (wide > room) size *= room / wide;
    // A faint opposite-tone shadow lifts the word off the gloss.
    const Rgb shadow = ink == White ? Darker(BallColour[colour], 0.55) : Lighter(BallColour[colour], 0.6);
    DrawText(cr, word, size, w / 2 + 0.7, y + bh / 2 + 0.9, Align::Centre, shadow);
    DrawText(cr, word, size, w / 2, y + bh / 2, Align::Centre, ink);
  };
}

void StrokeSymbol(cairo_t* cr, Rgb ink, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, ink);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Cross(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
  const double s = r * 0.38;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s, cy - s);
  cairo_line_to(cr, cx + s, cy + s);
  cairo_move_to(cr, cx + s, cy - s);
  cairo_line_to(cr, cx - s, cy + s);
  StrokeSymbol(cr, ink, r * 0.22);
}

void Dash(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.4, cy + r * 0.25);
  cairo_line_to(cr, cx + r * 0.4, cy + r * 0.25);
  StrokeSymbol(cr, ink, r * 0.22);
}

void Plus(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.45, cy);
  cairo_line_to(cr, cx + r * 0.45, cy);
  cairo_move_to(cr, cx, cy - r * 0.45);
  cairo_line_to(cr, cx, cy + r * 0.45);
  StrokeSymbol(cr, ink, r * 0.24);
}

void Minus(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.45, cy);
  cairo_line_to(cr, cx + r * 0.45, cy);
  StrokeSymbol(cr, ink, r * 0.24);
}

auto Glyph(const std::string& text) {
  return [text](cairo_t* cr, double cx, double cy, double r, Rgb ink) {
    DrawText(cr, text, r * 1.25, cx, cy, Align::Centre, ink);
  };
}

Backdrop OnPanel(int x, int y) { return Beneath(PanelImage(), x - PanelLeft, y); }

// The maker's word mark: a ball as the "o" of the name, on a rounded badge.
PaintFn WordMark() {
  return [](cairo_t* cr, double w, double h, Look look) {
    const double x = Margin + 0.5, y = Margin + 0.5, bw = w - 2 * Margin - 1, bh = h - 2 * Margin - 1;
    GlowAround(cr, x, y, bw, bh, look);
    RoundedRect(cr, x, y, bw, bh, bh / 2);
    SetSource(cr, look == Look::Pressed ? IndigoDeep : Mix(IndigoDeep, Indigo, 0.5 + 0.5 * Glow(look)));
    cairo_fill_preserve(cr);
    SetSource(cr, IndigoLight);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double size = bh * 0.56, mid = y + bh / 2;
    const TextBox z = MeasureText(cr, "zenf", size), rest = MeasureText(cr, "ld", size);
    const double ball = size * 0.62, total = z.width + ball + 2 + rest.width;
    double left = w / 2 - total / 2;
    DrawText(cr, "zenf", size, left, mid, Align::Left, White);
    left += z.width + 1;
    PaintBall(cr, left + ball / 2, mid + size * 0.1, ball / 2, BallColour[3]);
    DrawText(cr, "ld", size, left + ball + 1, mid, Align::Left, White);
  };
}

// The second logo: a small pyramid of the game's balls over the word "games".
PaintFn BallPyramid() {
  return [](cairo_t* cr, double w, double h, Look look) {
    GlowAround(cr, Margin + 8, Margin + 2, w - 2 * Margin - 16, h - 2 * Margin - 4, look);
    const double r = 8.5, cx = w / 2, top = Margin + 2 + r;
    const int colours[6] = {0, 1, 2, 3, 4, 5};
    int k = 0;
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i <= row; ++i) {
        const double bx = cx + (i - row / 2.0) * 2 * r, by = top + row * r * 1.72;
        PaintBall(cr, bx, by, r, BodyColour(BallColour[colours[k++]], look));
      }
    DrawText(cr, "games", 11, cx, h - Margin - 6, Align::Centre, White);
  };
}

// Check box faces: a square option box or a round skill box, with its mark when checked.
Image CheckBox(bool round, bool checked, bool pointed) {
  constexpr int Size = 26, BoxTop = 5;
  Canvas canvas(Size, Size);
  cairo_t* cr = canvas.cr();
  // The box sits low in its picture: the first option box stands at the panel's top edge.
  const double x = 4.5, y = BoxTop + 0.5, s = 18;
  if (pointed) PaintGlow(cr, x, y, s, s, 0.9);
  if (round)
    cairo_arc(cr, x + s / 2, y + s / 2, s / 2, 0, 2 * M_PI);
  else
    RoundedRect(cr, x, y, s, s, 4);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + s);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.86, 0.86, 0.96);
  cairo_pattern_add_color_stop_rgb(fill, 1, 1, 1, 1);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  SetSource(cr, pointed ? InkBlue : Indigo);
  cairo_set_line_width(cr, pointed ? 2 : 1.5);
  cairo_stroke(cr);
  if (checked && round) PaintBall(cr, x + s / 2, y + s / 2, s / 2 - 3.5, BallColour[4]);
  if (checked && !round) {
    cairo_move_to(cr, x + 4, y + s * 0.55);
    cairo_line_to(cr, x + s * 0.42, y + s - 4.5);
    cairo_line_to(cr, x + s - 3.5, y + 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, BallColour[2]);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
  }
  return Flatten(canvas, Plain(PlateFill));
}

NamedClip Control(const std::string& path, bool round, bool checked) {
  NamedClip named{path, {}};
  named.clip.AddFrame(CheckBox(round, checked, false));
  named.clip.AddFrame(CheckBox(round, checked, true));
  return named;
}

Image NameBox(bool focused) {
  constexpr int W = 240, H = 34;
  Canvas canvas(W, H);
  cairo_t* cr = canvas.cr();
  if (focused) PaintGlow(cr, 3, 3, W - 6, H - 6, 1.0);
  RoundedRect(cr, 3.5, 3.5, W - 7, H - 7, 8);
  SetSource(cr, White);
  cairo_fill_preserve(cr);
  SetSource(cr, focused ? InkBlue : Indigo);
  cairo_set_line_width(cr, focused ? 2 : 1.5);
  cairo_stroke(cr);
  // A soft inner shadow under the top edge makes the field look sunk in.
  RoundedRect(cr, 4.5, 4.5, W - 9, 5, 3);
  SetSource(cr, IndigoLight, 0.25);
  cairo_fill(cr);
  return Flatten(canvas, Plain(PlateFill));
}

}  // namespace

void AddButtonClips(std::vector<NamedClip>& out) {
  const Backdrop lavender = Plain(Lavender);
  auto ball = [&](int n, int colour, auto symbol, int x, int y) {
    out.push_back(MakeButton("clp/Buttons/" + std::to_string(n) + ".clp", 34, 34, BallButton(colour, symbol),
                             OnPanel(x, y)));
  };
  auto word = [&](int n, int colour, const std::string& text, int w, const Backdrop& backdrop) {
    out.push_back(MakeButton("clp/Buttons/" + std::to_string(n) + ".clp", w, 36, WordButton(colour, text), backdrop));
  };
  // Panel buttons blend over the panel where they stand; dialog buttons over the window background.
  ball(0, 1, Cross, 755, 2);
  ball(1, 1, Glyph("?"), 685, 2);
  ball(2, 1, Dash, 720, 2);
  word(3, 3, "Games", 76, lavender);  // stands in a lavender well on the panel
  out.push_back(MakeButton("clp/Buttons/4.clp", 84, 38, WordButton(2, "New game"), OnPanel(582, 23)));
  word(5, 5, "Play", 80, lavender);
  word(6, 0, "Options", 96, OnPanel(669, 42));
  word(7, 4, "Scores", 80, OnPanel(715, 112));
  word(8, 5, "OK", 88, lavender);
  word(9, 1, "Cancel", 96, lavender);
  word(10, 0, "Yes", 80, lavender);
  word(11, 2, "Clear", 88, lavender);
  word(12, 4, "Close", 96, lavender);
  word(13, 3, "Send", 96, lavender);
  word(14, 4, "Back", 80, lavender);
  word(15, 5, "Next", 80, lavender);
  word(16, 2, "More", 80, lavender);
  out.push_back(MakeButton("clp/Buttons/17.clp", 24, 24, BallButton(ReserveBall, Plus), OnPanel(773, 45)));
  out.push_back(MakeButton("clp/Buttons/18.clp", 24, 24, BallButton(ReserveBall, Minus), OnPanel(773, 243)));
  out.push_back(MakeButton("clp/Buttons/Zenfold.clp", 176, 36, WordMark(), OnPanel(600, 550)));
  // Seen through the panel's logo window, over the window background.
  out.push_back(MakeButton("clp/Buttons/Zenfol1.clp", 92, 64, BallPyramid(), lavender));

  out.push_back(Control("clp/Controls/0.clp", false, true));
  out.push_back(Control("clp/Controls/1.clp", false, false));
  out.push_back(Control("clp/Controls/2.clp", true, true));
  out.push_back(Control("clp/Controls/3.clp", true, false));
  // The fallback box: its two frames are the two states, unchecked first.
  NamedClip fallback{"clp/def_cbox.clp", {}};
  fallback.clip.AddFrame(CheckBox(false, false, false));
  fallback.clip.AddFrame(CheckBox(false, true, false));
  out.push_back(std::move(fallback));
  NamedClip edit{"clp/Controls/edit.clp", {}};
  edit.clip.AddFrame(NameBox(false));
  edit.clip.AddFrame(NameBox(true));
  out.push_back(std::move(edit));
}
