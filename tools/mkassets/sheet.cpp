/*
 * Lays out the clips and a few mock windows on one PNG for checking by eye. WriteSheet first
 * measures each clip and assigns it a place in rows, which fixes the sheet's height, and only then
 * creates the surface and draws. The mock windows come from Scenes, a fixed list of pieces that
 * DrawScenes looks up by path among the same clips. They fill a band at the top, and the labelled
 * strips start below it.
 */
#include "sheet.h"

#include <algorithm>
#include <string>

#include "assets.h"
#include "palette.h"
#include "text.h"

namespace {

constexpr int SheetWidth = 1600;
constexpr int Pad = 10, Gap = 6, LabelHeight = 18;

// Frames stand at their offsets within the clip's box, so growth and centring show.
struct Cell {
  // Points into the vector given to WriteSheet, which must not change while cells are in use.
  const NamedClip* clip;
  int frameW = 0, frameH = 0, w = 0, h = 0, x = 0, y = 0;
};

// Each frame gets the same box, large enough for the furthest right and bottom edge of any frame
// at its offset. Three boxes 40 wide need 3 * 40 + 2 * 6 = 132, raised to the minimum of 150. A
// clip without frames also gets 150.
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

// Windows composed from their pieces at the places the screens put them, so
// that seams and alignment can be checked: (file, frame, x, y), back to front.
struct Placed {
  // Null selects a file in clp/MainWnd: `frame` is then the file's number, and frame 0 of that
  // file is drawn.
  const char* path;
  int frame, x, y;
};
struct Scene {
  int width, height;
  std::vector<Placed> pieces;
};

// The four edges come before the four corners, so the corners cover the ends of the edges.
std::vector<Placed> DialogFrame(int w, int h) {
  return {{"clp/AllWnd/1.clp", 0, 19, 0},      {"clp/AllWnd/3.clp", 0, w - 10, 19}, {"clp/AllWnd/5.clp", 0, 19, h - 10},
          {"clp/AllWnd/7.clp", 0, 0, 19},      {"clp/AllWnd/0.clp", 0, 0, 0},       {"clp/AllWnd/2.clp", 0, w - 20, 0},
          {"clp/AllWnd/4.clp", 0, w - 20, h - 20}, {"clp/AllWnd/6.clp", 0, 0, h - 20}};
}

std::vector<Scene> Scenes() {
  Scene game{800, 600, DialogFrame(800, 600)};
  // Entry i is the position of clp/MainWnd/i.clp, so the order of this table matters.
  const int field[11][2] = {{580, 0},   {0, 0},    {24, 0},  {562, 0}, {576, 24}, {564, 485},
                            {24, 495}, {0, 477}, {0, 24}, {0, 584}, {16, 596}};
  for (int i = 0; i < 11; ++i) game.pieces.push_back({nullptr, i, field[i][0], field[i][1]});
  // The last three pieces run from right to left: digits 0, 5 and 2 at x = 755, 733 and 711 read
  // as 250.
  const Placed panel[] = {
      {"clp/Buttons/0.clp", 0, 755, 2},   {"clp/Buttons/1.clp", 1, 685, 2},   {"clp/Buttons/2.clp", 0, 720, 2},
      {"clp/Buttons/3.clp", 0, 668, 177}, {"clp/Buttons/4.clp", 0, 582, 23},  {"clp/Buttons/6.clp", 0, 669, 42},
      {"clp/Buttons/7.clp", 0, 715, 112}, {"clp/Buttons/17.clp", 0, 773, 45}, {"clp/Buttons/18.clp", 0, 773, 243},
      {"clp/Buttons/Zenfold.clp", 0, 600, 550}, {"clp/Buttons/Zenfol1.clp", 0, 612, 107},
      {"clp/8.clp", 0, 271, 519},         {"clp/8.clp", 0, 27, 520},          {"clp/Balls/ball2.clp", 9, 278, 526},
      {"clp/Balls/ball4.clp", 9, 34, 527}, {"clp/Alphabet/1.clp", 0, 755, 290}, {"clp/Alphabet/1.clp", 5, 733, 290},
      {"clp/Alphabet/1.clp", 2, 711, 290},
  };
  game.pieces.insert(game.pieces.end(), std::begin(panel), std::end(panel));
  // The skill caption, spelt through the same glyph table the letters are drawn from.
  const std::string skill = "NOVICE";
  // The first letter, N, is frame 10 + 13 = 23 and stands at x = 620; the last, E, stands at 745.
  for (size_t i = 0; i < skill.size(); ++i)
    game.pieces.push_back({"clp/Alphabet/0.clp", AlphabetFrame(skill[i]), 620 + 25 * int(i), 365});
  // Five copies of clp/8.clp, of which the first three hold a ball 7 pixels in from their corner.
  // Each ball is pushed after its copy so that it is drawn on top.
  for (int i = 0; i < 5; ++i) {
    game.pieces.push_back({"clp/8.clp", 0, 63 + 36 * i, 520});
    if (i < 3) game.pieces.push_back({"clp/Balls/ball6.clp", 9, 70 + 36 * i, 527});
  }
  // Odd rows hold 16 balls instead of 17 and are shifted right by 16 pixels: row 1 starts at x =
  // 29, y = 45. Rows 5 to 14 stay empty.
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 17 - (row % 2); ++col)
      if (row < 5 || row == 15) game.pieces.push_back({"clp/Balls/ball0.clp", 9, 13 + col * 33 + (row % 2) * 16, 13 + row * 32});

  Scene options{351, 530, {}};
  options.pieces = {{"clp/1.clp", 0, (351 - 200) / 2, 15}, {"clp/6.clp", 0, 39, 66}};
  for (int i = 0; i < 4; ++i) options.pieces.push_back({"clp/Controls/1.clp", 0, 70, 65 + 31 * i});
  for (int i = 0; i < 5; ++i) options.pieces.push_back({"clp/4.clp", 0, 151 + 25 * i, 218});
  for (int i = 0; i < 3; ++i) options.pieces.push_back({"clp/Balls/ball0.clp", 6, 153 + 25 * i, 220});
  for (int i = 0; i < 3; ++i) options.pieces.push_back({i == 1 ? "clp/Controls/2.clp" : "clp/Controls/3.clp", 0, 70, 315 + 40 * i});
  options.pieces.push_back({"clp/Buttons/8.clp", 0, 60, 440});
  options.pieces.push_back({"clp/Buttons/9.clp", 0, 210, 440});
  // Unlike in the game scene, the frame goes in last here and so lies over the contents.
  for (const Placed& p : DialogFrame(351, 530)) options.pieces.push_back(p);

  Scene result{336, 510, {{"clp/5.clp", 0, 10, 10}, {"clp/Controls/edit.clp", 0, (336 - 240) / 2, 358},
                          {"clp/Buttons/8.clp", 0, 70, 410}, {"clp/Buttons/9.clp", 0, 210, 410}}};
  for (int i = 0; i < 4; ++i) result.pieces.push_back({"clp/Alphabet/0.clp", 1 + i, 118 + 25 * i, 115});
  for (const Placed& p : DialogFrame(336, 510)) result.pieces.push_back(p);
  return {game, options, result};
}

// The result points into `clips`; it is null when no clip has that path.
const NamedClip* Find(const std::vector<NamedClip>& clips, const std::string& path) {
  for (const NamedClip& c : clips)
    if (c.path == path) return &c;
  return nullptr;
}

// Draws the scenes side by side at the top of the sheet; returns the height used.
int DrawScenes(cairo_t* cr, const std::vector<NamedClip>& clips) {
  int x = Pad, tallest = 0;
  for (const Scene& scene : Scenes()) {
    cairo_save(cr);
    cairo_rectangle(cr, x, Pad, scene.width, scene.height);
    // Pieces that reach past the window are cut off at its border. The restore after the last
    // piece lifts this limit again, so the next scene is not confined to it.
    cairo_clip(cr);
    SetSource(cr, Lavender);
    cairo_paint(cr);
    for (const Placed& p : scene.pieces) {
      const std::string path = p.path ? p.path : "clp/MainWnd/" + std::to_string(p.frame) + ".clp";
      const NamedClip* named = Find(clips, path);
      // A piece whose clip is absent is left out, and the rest of the scene is still drawn.
      if (!named) continue;
      const size_t frame = p.path ? size_t(p.frame) : 0;
      const ClipFrame& f = named->clip.frames[frame];
      cairo_surface_t* pic = ToCairo(named->clip.images[f.image], Lavender);
      // Key pixels are left out, as the game draws them.
      cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, named->clip.images[f.image].width,
                                                         named->clip.images[f.image].height);
      const Image& im = named->clip.images[f.image];
      unsigned char* m = cairo_image_surface_get_data(mask);
      for (int yy = 0; yy < im.height; ++yy)
        for (int xx = 0; xx < im.width; ++xx)
          m[yy * cairo_image_surface_get_stride(mask) + xx] = im.IsKey(xx, yy) ? 0 : 255;
      // The mask was written through its memory, so Cairo must be told before it uses the surface.
      cairo_surface_mark_dirty(mask);
      // Picture and mask need the same origin, or the transparent pixels would not line up with
      // the drawing.
      cairo_set_source_surface(cr, pic, x + p.x + f.x, Pad + p.y + f.y);
      cairo_mask_surface(cr, mask, x + p.x + f.x, Pad + p.y + f.y);
      cairo_surface_destroy(mask);
      cairo_surface_destroy(pic);
    }
    cairo_restore(cr);
    x += scene.width + 2 * Pad;
    tallest = std::max(tallest, scene.height);
  }
  return tallest + 2 * Pad;
}

}  // namespace

bool WriteSheet(const std::vector<NamedClip>& clips, const std::string& pngPath) {
  std::vector<Cell> cells;
  // Must equal the height DrawScenes returns, 600 being the tallest scene. A taller one would run
  // into the strips, which are drawn over it.
  const int sceneHeight = 600 + 2 * Pad;
  int x = Pad, y = sceneHeight + Pad, rowH = 0;
  for (const NamedClip& c : clips) {
    Cell cell = Measure(c);
    // Starts a new row when the cell would cross the right margin. Measure limits a cell to 1580,
    // and 10 + 1580 is not above 1590, so even the widest fits an empty row.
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
  DrawScenes(cr, clips);
  for (const Cell& cell : cells) {
    DrawText(cr, cell.clip->path, 11, cell.x, cell.y + 6, Align::Left, InkDark);
    const Clip& clip = cell.clip->clip;
    for (size_t i = 0; i < clip.frames.size(); ++i) {
      const ClipFrame& f = clip.frames[i];
      const double fx = cell.x + double(i) * (cell.frameW + Gap), fy = cell.y + LabelHeight;
      // A strip whose width was cut down in Measure stops at the sheet's edge; its remaining
      // frames are not shown.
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
