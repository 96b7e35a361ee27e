/*
 * Sets text in one fixed bold face, positioned by its visible ink instead of its advance width.
 * BoldFace loads the face on first use, Prepare applies it with the same rendering options for
 * measuring and drawing, and TextPath builds the outline that DrawText and DrawTitle paint. The
 * public drawing and measuring functions save and restore the context, since Prepare changes its
 * font settings.
 */
#include "text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>

#include "palette.h"

namespace {

cairo_font_face_t* LoadBoldFace() {
  FcInit();
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans:bold"));
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result;
  FcPattern* found = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  FcChar8* family = nullptr;
  // Fontconfig answers with the closest font it has, even when the wanted one is absent, so a
  // match alone proves nothing and the family name is compared.
  if (!found || FcPatternGetString(found, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::string(reinterpret_cast<char*>(family)) != "Liberation Sans") {
    std::fprintf(stderr, "mkassets: Liberation Sans Bold not found (install fonts-liberation2)\n");
    std::exit(1);
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
  FcPatternDestroy(found);
  return face;
}

void Prepare(cairo_t* cr, double size) {
  cairo_set_font_face(cr, BoldFace());
  cairo_set_font_size(cr, size);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
  // Unrounded metrics let the measured sizes scale evenly with the font size.
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opts);
  cairo_font_options_destroy(opts);
}

// Places the text path so that the capitals are centred on y.
void TextPath(cairo_t* cr, const std::string& text, double size, double x, double y, Align align) {
  Prepare(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_text_extents_t caps;
  cairo_text_extents(cr, "H", &caps);
  // Subtracting the bearing puts the ink itself at x. Centred on x = 100 with bearing 1 and width
  // 20, the text starts at 89 and its ink covers 90 to 110.
  double left = x - ext.x_bearing;
  if (align == Align::Centre) left = x - ext.x_bearing - ext.width / 2;
  if (align == Align::Right) left = x - ext.x_bearing - ext.width;
  cairo_new_path(cr);
  // y_bearing is negative above the baseline: capitals 14 high put the baseline at y + 7.
  // Measuring "H" instead of the text keeps the baseline the same whatever letters it holds.
  cairo_move_to(cr, left, y - caps.y_bearing / 2);
  cairo_text_path(cr, text.c_str());
}

}  // namespace

cairo_font_face_t* BoldFace() {
  static cairo_font_face_t* face = LoadBoldFace();
  return face;
}

TextBox MeasureText(cairo_t* cr, const std::string& text, double size) {
  cairo_save(cr);
  Prepare(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_restore(cr);
  // With y_bearing -10 and height 13, the ascent is 10 and the descent 3.
  return {ext.width, -ext.y_bearing, ext.height + ext.y_bearing};
}

void DrawText(cairo_t* cr, const std::string& text, double size, double x, double y, Align align, Rgb colour) {
  cairo_save(cr);
  TextPath(cr, text, size, x, y, align);
  SetSource(cr, colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawTitle(cairo_t* cr, const std::string& text, double size, double x, double y, Align align, Rgb colour) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  TextPath(cr, text, size, x + 1, y + 1.5, align);
  SetSource(cr, White, 0.9);
  cairo_set_line_width(cr, size / 9);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // Replaces the shifted emboss outline with one at the true position, which the gradient fill
  // keeps for the dark edge drawn last.
  TextPath(cr, text, size, x, y, align);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y - size / 2, 0, y + size / 2);
  const Rgb top = Lighter(colour, 0.25), bottom = Darker(colour, 0.25);
  cairo_pattern_add_color_stop_rgb(fill, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  SetSource(cr, Darker(colour, 0.5), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}
