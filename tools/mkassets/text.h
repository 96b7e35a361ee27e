#pragma once
// Liberation Sans Bold, found through fontconfig, for every text drawn into a picture.
#include <cairo.h>

#include <string>

#include "image.h"

// The bold face; exits the tool with a message when the font is not installed,
// since a substitute would change every picture's layout.
cairo_font_face_t* BoldFace();

enum class Align { Left, Centre, Right };

struct TextBox {
  double width = 0, ascent = 0, descent = 0;
};
TextBox MeasureText(cairo_t* cr, const std::string& text, double size);

// Draws one line; y is the vertical centre of the capital letters.
void DrawText(cairo_t* cr, const std::string& text, double size, double x, double y, Align align, Rgb colour);
// The same with a soft light emboss below and a dark edge, for titles.
void DrawTitle(cairo_t* cr, const std::string& text, double size, double x, double y, Align align, Rgb colour);
