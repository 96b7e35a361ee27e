#include "sheet.h"

#include <algorithm>

#include "palette.h"
#include "text.h"

namespace {

constexpr int SheetWidth = 1600;
constexpr int Pad = 10, Gap = 6, LabelHeight = 18;

// Frames stand at their offsets within the clip's box, so growth and centring show.
struct Cell {
  const NamedClip* clip;
  int frameW = 0, frameH = 0, w = 0, h = 0, x = 0, y = 0;
};

Cell Measure(const NamedClip& named) {
  Cell cell{&named};
  for (const ClipFrame& f : named.clip.frames) {
    const Image& im = named.clip.images[f.image];
    cell.frameW = std::max(cell.frameW, int(f.x) + im.width);
    cell.frameH = std::max(cell.frameH, int(f.y) + im.height);
  }
  const int n = int(named.clip.frames.size());
  cell.w = std::max(n * cell.frameW + (n - 1) * Gap, 150);
  cell.h = LabelHeight + cell.frameH;
  // Very wide strips (frame edges) go one per line.
  if (cell.w > SheetWidth - 2 * Pad) cell.w = SheetWidth - 2 * Pad;
  return cell;
}

}  // namespace

bool WriteSheet(const std::vector<NamedClip>& clips, const std::string& pngPath) {
  std::vector<Cell> cells;
  int x = Pad, y = Pad, rowH = 0;
  for (const NamedClip& c : clips) {
    Cell cell = Measure(c);
    if (x + cell.w > SheetWidth - Pad) {
      x = Pad;
      y += rowH + Pad;
      rowH = 0;
    }
    cell.x = x;
    cell.y = y;
    x += cell.w + 2 * Pad;
    rowH = std::max(rowH, cell.h);
    cells.push_back(cell);
  }
  const int height = y + rowH + Pad;

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SheetWidth, height);
  cairo_t* cr = cairo_create(sheet);
  SetSource(cr, Lavender);
  cairo_paint(cr);
  for (const Cell& cell : cells) {
    DrawText(cr, cell.clip->path, 11, cell.x, cell.y + 6, Align::Left, InkDark);
    const Clip& clip = cell.clip->clip;
    for (size_t i = 0; i < clip.frames.size(); ++i) {
      const ClipFrame& f = clip.frames[i];
      const double fx = cell.x + double(i) * (cell.frameW + Gap), fy = cell.y + LabelHeight;
      if (fx + f.x >= SheetWidth) break;
      // The clip's box, faintly, so offsets and sizes can be checked by eye.
      cairo_rectangle(cr, fx - 0.5, fy - 0.5, cell.frameW + 1, cell.frameH + 1);
      cairo_set_source_rgba(cr, 0.5, 0.5, 0.7, 0.5);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      cairo_surface_t* pic = ToCairo(clip.images[f.image], Lavender);
      cairo_set_source_surface(cr, pic, fx + f.x, fy + f.y);
      cairo_paint(cr);
      cairo_surface_destroy(pic);
    }
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}
