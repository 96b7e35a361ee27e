/*
 * Paints the program's icon at a range of sizes and writes it below the output folder. WriteIcons
 * makes one canvas per size, and PaintPng paints it and saves the PNG. For window icons the same
 * canvas is then read back through Rgba, whose bytes go out raw and, at one size, also through
 * Bmp. A failed step turns the result false and stops further files from being written.
 */
#include "icons.h"

#include <filesystem>
#include <vector>

#include "ball_painter.h"
#include "clip_writer.h"
#include "image.h"

namespace {

constexpr int BmpIconSize = 32;

// Small sizes show one ball; larger ones a cluster of three, as on the board.
void PaintIcon(cairo_t* cr, int size) {
  const double s = size;
  if (size < 48) {
    PaintBall(cr, s / 2, s / 2, s / 2 - 0.5, BallColour[4]);
    PaintMark(cr, s / 2, s / 2, s / 2 - 0.5, BallMark[4], BallColour[4]);
    return;
  }
  // At size 64 the radius is 16. The balls overlap slightly, their centres being less than two
  // radii apart, so all marks come after all balls; otherwise a later ball could cover an earlier
  // mark.
  const double r = s * 0.25;
  PaintBall(cr, s * 0.5, s * 0.27, r, BallColour[3]);
  PaintBall(cr, s * 0.27, s * 0.7, r, BallColour[0]);
  PaintBall(cr, s * 0.73, s * 0.7, r, BallColour[4]);
  PaintMark(cr, s * 0.5, s * 0.27, r, BallMark[3], BallColour[3]);
  PaintMark(cr, s * 0.27, s * 0.7, r, BallMark[0], BallColour[0]);
  PaintMark(cr, s * 0.73, s * 0.7, r, BallMark[4], BallColour[4]);
}

// Straight (not premultiplied) RGBA, top row first.
std::vector<uint8_t> Rgba(const Canvas& canvas) {
  // Cairo needs a flush before its pixels are read directly, or pending drawing may be missing.
  cairo_surface_flush(canvas.surface());
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  std::vector<uint8_t> out;
  for (int y = 0; y < canvas.height(); ++y) {
    // Rows are stepped by cairo's own stride, which may exceed width * 4.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < canvas.width(); ++x) {
      const uint32_t p = row[x], a = p >> 24;
      // Undoes the premultiplication with rounding: at alpha 128 a stored 64 becomes (64 * 255 +
      // 64) / 128 = 128. Alpha 0 yields 0 and avoids dividing by zero.
      auto un = [a](uint32_t c) { return uint8_t(a ? (c * 255 + a / 2) / a : 0); };
      out.insert(out.end(), {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), uint8_t(a)});
    }
  }
  return out;
}

// A 32-bit BMP with an alpha channel, rows bottom-up, blue-green-red-alpha.
std::vector<uint8_t> Bmp(const std::vector<uint8_t>& rgba, int size) {
  constexpr uint32_t HeaderBytes = 14 + 40;
  // At size 32 this is 4096 bytes. Pixels of 4 bytes keep the rows aligned without padding.
  const uint32_t pixelBytes = uint32_t(size) * size * 4;
  std::vector<uint8_t> out{'B', 'M'};
  PutU32(out, HeaderBytes + pixelBytes);
  PutU32(out, 0);
  PutU32(out, HeaderBytes);
  PutU32(out, 40);
  PutU32(out, size);
  // A positive height tells readers that the bottom row comes first, which the loop below has to
  // match.
  PutU32(out, size);
  PutU16(out, 1);
  PutU16(out, 32);
  PutU32(out, 0);  // uncompressed
  PutU32(out, pixelBytes);
  PutU32(out, 2835);
  PutU32(out, 2835);
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  return out;
}

// Paints the icon on a size x size canvas and writes it as icons/plinket-<size>.png.
bool PaintPng(Canvas& canvas, int size, const std::string& outDir) {
  // Leaves the painted canvas with the caller, which reads its pixels afterwards.
  PaintIcon(canvas.cr(), size);
  const std::string path = outDir + "/icons/plinket-" + std::to_string(size) + ".png";
  return cairo_surface_write_to_png(canvas.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool WriteIcons(const std::string& outDir) {
  std::error_code ec;
  std::filesystem::create_directories(outDir + "/icons", ec);
  bool ok = !ec;
  for (int size : WindowIconSizes) {
    Canvas canvas(size, size);
    ok = ok && PaintPng(canvas, size, outDir);
    const std::vector<uint8_t> rgba = Rgba(canvas);
    ok = ok && WriteFileBytes(outDir + "/icons/plinket-" + std::to_string(size) + ".rgba", rgba);
    // The name is spelled out, so it has to change along with BmpIconSize.
    if (size == BmpIconSize) ok = ok && WriteFileBytes(outDir + "/icons/plinket-32.bmp", Bmp(rgba, size));
  }
  // These sizes get a PNG and no raw pixels.
  for (int size : DesktopOnlyIconSizes) {
    Canvas canvas(size, size);
    ok = ok && PaintPng(canvas, size, outDir);
  }
  return ok;
}
