#pragma once
// OBitmap: the graphic object that holds one pixel image.
//
// Pixels are kept as a device-independent bitmap (header plus padded rows) with a
// transparent key colour and a key tolerance. Clones share their source's pixels;
// a bitmap keeps a stretched copy for windows drawn at another scale; and it asks
// for repainting only when its position in whole pixels changes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/graph.h"

struct ImageData;
struct PixelSpans;

// The 40-byte information header of a device-independent bitmap, as values.
struct BitmapHeader {
  int32_t width = 0;
  int32_t height = 0;  // signed: positive means the first stored row is the picture's bottom row
  uint16_t planes = 1;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;  // stride x |height|
  int32_t xPelsPerMeter = 2816;
  int32_t yPelsPerMeter = 2816;
  uint32_t colorsUsed = 0;
  uint32_t colorsImportant = 0;
};

class OBitmap : public OGraph {
 public:
  OBitmap() = default;
  ~OBitmap() override = default;

  void Clear() override;
  OGraph* Clone() override;
  bool SetPosition(double x, double y, double z) override;
  bool SetSize(double w, double h, double d) override;
  bool ParentMoved(double dx, double dy, double dz) override;
  // Reads an uncompressed 24-bit BMP file; the name resolves as clip file names do.
  bool LoadFile(const char* name) override;
  // Reads one image record of a clip file.
  bool Load(const uint8_t* data, int32_t length) override;
  void Draw(RectD& rect) override;
  void AddDrawnPictures(std::vector<OBitmap*>& out) override;
  void SetVisible(bool v) override;
  void SetTranslucency(int32_t t) override;

  // A blank ToPixel(w) x ToPixel(h) image filled with `fill`, which also becomes the
  // key; false (and no pixels) for a size that is not positive, a depth other than
  // 15, 16, 24 or 32, or a bitmap that has clones.
  bool Create(double w, double h, int bitsPerPixel, uint32_t fill);
  // y = 0 is the picture's bottom row; points outside the image are ignored.
  void SetPixel(int x, int y, uint32_t colour);
  // The point is clamped into the image; 0 without pixels.
  uint32_t GetPixel(int x, int y) const;
  // The copy stretched to w x h for a scaled window, cached until the size changes
  // by a whole pixel; null when not attached and never made.
  OBitmap* GetScaled(double w, double h);
  // Makes ahead what GetScaled(width * sx, height * sy) of each of these bitmaps
  // would stretch (24-bit pictures), all of them at once on several threads and
  // each picture its clones share once, so that a frame at a new size finds its
  // pictures made. The bitmaps' pixels are only read meanwhile. With a fourth
  // byte (0 to 255) the pictures' 32-bit rows are made too, for surfaces of it.
  static void StretchAhead(const std::vector<OBitmap*>& bitmaps, double sx, double sy, int rows32Fourth = -1);
  // Takes decoded pixels as this bitmap's own (the clip loader hands them over).
  bool Adopt(ImageData&& image);

  // The runs of drawn pixels for the bitmap's key and tolerance: found on the first
  // draw and shared with every clone; null without 24-bit pixels.
  const PixelSpans* Spans() const;
  // Whoever writes into `pixels` directly calls this afterwards (SetPixel does).
  void PixelsChanged();
  // Drawn without translucency, the bitmap hides everything below its rectangle:
  // every pixel of its picture is drawn as it is and the picture fills the object.
  bool Opaque() const override;
  const PixelSpans* HidingPicture(int& left, int& top) const override;

  bool HasPixels() const { return pixels != nullptr; }
  int BitsPerPixel() const { return info ? info->bitsPerPixel : 0; }

  uint32_t key = 0;
  int32_t tolerance = 0;
  OBitmap* scaled = nullptr;
  Link<OBitmap> scaledOwner;  // the bitmap this one is the stretched copy of
  // Shared with the source in a clone; owned (in `store`) otherwise.
  const BitmapHeader* info = nullptr;
  uint8_t* pixels = nullptr;
  size_t pixelBytes = 0;  // the rows plus 4 spare bytes
  int32_t stride = 0;

 private:
  struct Stretched;
  // One picture, shared by the bitmap that loaded it, its clones and its scaled copies.
  struct Store {
    BitmapHeader header;
    std::vector<uint8_t> rows;
    std::shared_ptr<const PixelSpans> spans;
    // Stretched pictures made from this one, so that clones stretch it only once.
    std::vector<std::shared_ptr<Stretched>> stretched;
    uint64_t stretchedUses = 0;  // stamps the entries' last use
  };
  void TakeStore(std::shared_ptr<Store> s);
  // The stretched picture of the store for w x h pixels, this bitmap's key and
  // tolerance; null when none is made.
  std::shared_ptr<Stretched> FindStretched(int w, int h) const;
  // A 24-bit stretched picture of w x h pixels for this bitmap's key and
  // tolerance, its rows yet to be made; null for a size no image may have.
  std::shared_ptr<Stretched> NewStretched(int w, int h) const;
  // Makes the picture rows [first, last) of `made` from this bitmap's pixels;
  // rows of one picture may be made on different threads.
  void StretchRows(Stretched& made, int first, int last) const;
  // Finds the runs of a made picture, so that drawing it costs what drawing the source does.
  // With a fourth byte (0 to 255), its 32-bit rows as well.
  static void FindStretchedSpans(Stretched& made, int rows32Fourth = -1);
  // Drops the pictures of the store no copy uses but for the sizes used last.
  static void TrimStretched(Store& s);
  // Whether a move of the window position by (dx, dy, dz) changes it in whole pixels.
  bool MovesAPixel(double dx, double dy, double dz) const;

  std::shared_ptr<Store> store;
  // Spans for a key or tolerance other than the shared picture's.
  mutable std::shared_ptr<const PixelSpans> ownSpans;
};
