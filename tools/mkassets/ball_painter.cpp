/*
 * Paints glossy balls, capsules, marks and glow rings with cairo paths and gradients. PaintBall
 * and PaintPill share a sequence: build a path, let ShadeBody fill it, clip to it, stroke a dark
 * outline, then drop the clip and lay a white shine on top. Cairo's current path is the state
 * passed between helpers: RoundedRect and StarPath only append to it, so the painters clear it
 * first. Each painter also saves and restores the context, which gives the caller back its source,
 * line width and clip.
 */
#include "ball_painter.h"

#include <algorithm>
#include <cmath>

namespace {

void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// The body shading shared by balls and capsules: light from the upper left,
// a darker rim and a faint bounce light near the bottom.
void ShadeBody(cairo_t* cr, double lx, double ly, double reach, Rgb colour) {
  cairo_pattern_t* body = cairo_pattern_create_radial(lx, ly, 0, lx, ly, reach);
  AddStop(body, 0.0, Lighter(colour, 0.55));
  AddStop(body, 0.45, colour);
  AddStop(body, 1.0, Darker(colour, 0.5));
  cairo_set_source(cr, body);
  // The path must survive the fill, because both callers go on to clip to it and stroke it.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
}

void Specular(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  // The scale turns a unit circle into the ellipse. Restoring keeps the path but undoes the scale,
  // so the gradient below is laid out in the caller's units.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* shine = cairo_pattern_create_radial(cx, cy - ry * 0.3, 0, cx, cy, std::max(rx, ry));
  AddStop(shine, 0.0, White, alpha);
  AddStop(shine, 1.0, White, 0.0);
  cairo_set_source(cr, shine);
  cairo_fill(cr);
  cairo_pattern_destroy(shine);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  for (int i = 0; i < 2 * points; ++i) {
    // Starts straight up, as y grows downwards, and alternates outer and inner corners: 5 points
    // give 10 corners, 36 degrees apart.
    const double a = -M_PI / 2 + i * M_PI / points;
    const double r = i % 2 ? inner : outer;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

}  // namespace

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limiting r to half the shorter side keeps the corner arcs from overlapping; r = h / 2 gives a
  // capsule when w >= h.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void PaintBall(cairo_t* cr, double cx, double cy, double radius, Rgb colour) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  // The far rim lies about 1.53 radii from the light, just past the 1.45 reach, so the darkest
  // stop falls there.
  ShadeBody(cr, cx - 0.35 * radius, cy - 0.4 * radius, 1.45 * radius, colour);
  // An outline keeps light balls apart from the lavender field.
  cairo_clip_preserve(cr);
  // The clip hides the outer half of the stroke, so the outline never widens the ball: at radius
  // 15.6 about 0.78 of the 1.56 width shows.
  SetSource(cr, Darker(colour, 0.6), 0.85);
  cairo_set_line_width(cr, std::max(1.0, radius / 10));
  cairo_stroke(cr);
  cairo_pattern_t* bounce =
      cairo_pattern_create_radial(cx + 0.15 * radius, cy + 0.9 * radius, 0, cx, cy + 0.9 * radius, 0.8 * radius);
  AddStop(bounce, 0.0, Lighter(colour, 0.5), 0.45);
  AddStop(bounce, 1.0, colour, 0.0);
  cairo_set_source(cr, bounce);
  cairo_paint(cr);
  cairo_pattern_destroy(bounce);
  cairo_reset_clip(cr);
  Specular(cr, cx - 0.3 * radius, cy - 0.48 * radius, 0.5 * radius, 0.3 * radius, 0.9);
  cairo_restore(cr);
}

void PaintMark(cairo_t* cr, double cx, double cy, double radius, Mark mark, Rgb colour) {
  const double s = 0.4 * radius;  // half size of the mark
  cy += 0.1 * radius;
  cairo_save(cr);
  cairo_new_path(cr);
  switch (mark) {
    case Mark::Dot:
      cairo_arc(cr, cx, cy, 0.7 * s, 0, 2 * M_PI);
      break;
    case Mark::Ring:
      cairo_arc(cr, cx, cy, s, 0, 2 * M_PI);
      // The new subpath avoids a line joining the circles, and the reversed direction makes the
      // inner one a hole under cairo's default winding rule.
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, cx, cy, 0.5 * s, 2 * M_PI, 0);
      break;
    case Mark::Triangle:
      cairo_move_to(cr, cx, cy - 1.1 * s);
      cairo_line_to(cr, cx + 1.05 * s, cy + 0.75 * s);
      cairo_line_to(cr, cx - 1.05 * s, cy + 0.75 * s);
      cairo_close_path(cr);
      break;
    case Mark::Square:
      cairo_rectangle(cr, cx - 0.8 * s, cy - 0.8 * s, 1.6 * s, 1.6 * s);
      break;
    case Mark::Star:
      StarPath(cr, cx, cy, 1.15 * s, 0.5 * s, 5);
      break;
    case Mark::Diamond:
      cairo_move_to(cr, cx, cy - 1.1 * s);
      cairo_line_to(cr, cx + 0.8 * s, cy);
      cairo_line_to(cr, cx, cy + 1.1 * s);
      cairo_line_to(cr, cx - 0.8 * s, cy);
      cairo_close_path(cr);
      break;
    // The path stays empty, so the fill and stroke below draw nothing.
    case Mark::None:
      break;
  }
  SetSource(cr, White, 0.85);
  cairo_fill_preserve(cr);
  SetSource(cr, Darker(colour, 0.55), 0.7);
  cairo_set_line_width(cr, std::max(0.6, radius / 20));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintPill(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, h / 2);
  ShadeBody(cr, x + 0.3 * w, y + 0.1 * h, std::max(w, h) * 0.85, colour);
  cairo_clip_preserve(cr);
  SetSource(cr, Darker(colour, 0.6), 0.85);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_reset_clip(cr);
  // A broad shine along the upper half reads as a glossy capsule.
  cairo_new_path(cr);
  RoundedRect(cr, x + h * 0.3, y + h * 0.1, w - h * 0.6, h * 0.38, h * 0.19);
  // The fade ends at 0.5 h, just below the shine's lower edge at 0.48 h.
  cairo_pattern_t* shine = cairo_pattern_create_linear(0, y + h * 0.1, 0, y + h * 0.5);
  AddStop(shine, 0.0, White, 0.75);
  AddStop(shine, 1.0, White, 0.05);
  cairo_set_source(cr, shine);
  cairo_fill(cr);
  cairo_pattern_destroy(shine);
  cairo_restore(cr);
}

void PaintGlow(cairo_t* cr, double x, double y, double w, double h, double strength) {
  cairo_save(cr);
  // From the outermost ring inwards the alpha rises: 0.15, 0.4, then 0.65 times strength.
  for (int i = 3; i >= 1; --i) {
    cairo_new_path(cr);
    RoundedRect(cr, x - i, y - i, w + 2 * i, h + 2 * i, h / 2 + i);
    SetSource(cr, White, strength * (0.9 - 0.25 * i));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}
