#pragma once
// Glossy balls: the board balls, and the body of ball letters and ball buttons.
#include <cairo.h>

#include "palette.h"

// A shaded ball of the colour, centred at (cx, cy).
void PaintBall(cairo_t* cr, double cx, double cy, double radius, Rgb colour);
// The colour's mark, small and light on the face of a ball of that radius.
void PaintMark(cairo_t* cr, double cx, double cy, double radius, Mark mark, Rgb colour);
// A glossy capsule (the body of word buttons) filling the rectangle.
void PaintPill(cairo_t* cr, double x, double y, double w, double h, Rgb colour);
// A soft glow ring around a rectangle-shaped body, for hover frames.
void PaintGlow(cairo_t* cr, double x, double y, double w, double h, double strength);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
