#include "graphics/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/blitter.h"
#include "engine/stretch.h"
#include "engine/window.h"
#include "graphics/bmp_file.h"
#include "graphics/clip_file.h"
#include "graphics/game_file.h"
#include "platform/whole_file.h"

namespace {

// Created images (caret, dialog frames, scaled copies) are at most a screen's size.
constexpr int MaxCreatedSide = 16384;

bool DepthSupported(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

int BytesPerPixel(int bits) { return bits == 15 ? 2 : bits / 8; }

}  // namespace

void OBitmap::TakeStore(std::unique_ptr<Store> s) {
  store = std::move(s);
  info = &store->header;
  pixels = store->rows.data();
  pixelBytes = store->rows.size();
  stride = clipfile::StrideFor(store->header.width, store->header.bitsPerPixel);
  width = store->header.width;
  height = std::abs(store->header.height);
}

bool OBitmap::Adopt(ImageData&& image) {
  if (cloneCount > 0) return false;
  Clear();
  auto s = std::make_unique<Store>();
  s->header.width = image.width;
  s->header.height = image.height;
  s->header.bitsPerPixel = static_cast<uint16_t>(image.bitsPerPixel);
  s->header.imageSize = static_cast<uint32_t>(image.stride) * static_cast<uint32_t>(std::abs(image.height));
  s->rows = std::move(image.pixels);
  TakeStore(std::move(s));
  key = image.key;
  tolerance = 0;
  return true;
}

void OBitmap::Clear() {
  if (IsLive(scaledOwner) && scaledOwner->scaled == this) scaledOwner->scaled = nullptr;
  if (scaled) {
    OBitmap* copy = scaled;
    scaled = nullptr;
    Release(copy);
  }
  if (cloneCount > 0) return;  // the clones still draw these pixels
  const bool wasVisible = visible;
  SetVisible(false);
  width = height = depth = 0;
  stride = 0;
  if (IsLive(source)) {
    OGraph* src = source;
    source = nullptr;
    --src->cloneCount;
    Release(src);
  }
  store.reset();
  source = nullptr;
  info = nullptr;
  pixels = nullptr;
  pixelBytes = 0;
  if (wasVisible) SetVisible(true);
}

OGraph* OBitmap::Clone() {
  auto* copy = new OBitmap();
  if (!copy->CopyFrom(this)) return copy;
  if (auto* src = dynamic_cast<OBitmap*>(copy->source)) {
    copy->info = src->info;
    copy->pixels = src->pixels;
    copy->pixelBytes = src->pixelBytes;
    copy->stride = src->stride;
  }
  copy->key = key;
  copy->tolerance = std::abs(tolerance);
  return copy;
}

void OBitmap::SetVisible(bool v) {
  if (v == visible) return;
  visible = v;
  InvalidateSelf(v ? 0 : 1);
}

bool OBitmap::MovesAPixel(double dx, double dy, double dz) const {
  if (!visible) return false;
  return std::abs(ToPixel(winX + dx) - ToPixel(winX)) >= 1 || std::abs(ToPixel(winY + dy) - ToPixel(winY)) >= 1 ||
         std::abs(ToPixel(winZ + dz) - ToPixel(winZ)) >= 1;
}

bool OBitmap::SetPosition(double x, double y, double z) {
  if (!MovesAPixel(x - relX, y - relY, z - relZ)) return OGraph::SetPosition(x, y, z);
  SetVisible(false);
  OGraph::SetPosition(x, y, z);
  SetVisible(true);
  return true;
}

bool OBitmap::ParentMoved(double dx, double dy, double dz) {
  if (!MovesAPixel(dx, dy, dz)) return OGraph::ParentMoved(dx, dy, dz);
  SetVisible(false);
  OGraph::ParentMoved(dx, dy, dz);
  SetVisible(true);
  return true;
}

bool OBitmap::SetSize(double w, double h, double d) {
  const bool wasVisible = visible;
  SetVisible(false);
  OGraph::SetSize(w, h, d);
  SetVisible(wasVisible);
  return true;
}

void OBitmap::SetTranslucency(int32_t t) {
  translucency = t;
  if (scaled) scaled->SetTranslucency(t);
  if (visible) InvalidateSelf(0);
}

bool OBitmap::Load(const uint8_t* data, int32_t length) {
  if (cloneCount > 0) return false;
  Clear();
  if (!data || length <= static_cast<int32_t>(clipfile::ImageRecordHeadSize)) return false;
  ImageData image;
  std::string error;
  if (!ParseImageRecord(data, static_cast<size_t>(length), image, error)) return false;
  return Adopt(std::move(image));
}

bool OBitmap::LoadFile(const char* name) {
  if (cloneCount > 0) return false;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(ResolveGameFileName(name), MaxGameFileBytes, bytes)) return false;
  ImageData image;
  std::string error;
  if (!ParseBmpFile(bytes.data(), bytes.size(), image, error)) {
    Clear();
    return false;
  }
  return Adopt(std::move(image));
}

bool OBitmap::Create(double w, double h, int bitsPerPixel, uint32_t fill) {
  if (cloneCount > 0) return false;
  Clear();
  const int pw = ToPixel(w), ph = ToPixel(h);
  if (pw <= 0 || ph <= 0 || pw > MaxCreatedSide || ph > MaxCreatedSide || !DepthSupported(bitsPerPixel))
    return false;
  auto s = std::make_unique<Store>();
  const int32_t rowBytes = clipfile::StrideFor(pw, bitsPerPixel);
  s->header.width = pw;
  s->header.height = ph;
  s->header.bitsPerPixel = static_cast<uint16_t>(bitsPerPixel);
  s->header.imageSize = static_cast<uint32_t>(rowBytes) * static_cast<uint32_t>(ph);
  s->rows.assign(s->header.imageSize + 4, 0);
  TakeStore(std::move(s));
  key = fill;
  tolerance = 0;
  if (fill != 0) {
    // Fill one row, then copy it: the rows are identical.
    for (int x = 0; x < pw; ++x) SetPixel(x, 0, fill);
    for (int y = 1; y < ph; ++y) std::copy(pixels, pixels + stride, pixels + size_t(y) * size_t(stride));
  }
  return true;
}

void OBitmap::SetPixel(int x, int y, uint32_t colour) {
  if (!pixels || !info) return;
  const int rows = std::abs(info->height);
  if (x < 0 || y < 0 || x >= info->width || y >= rows) return;
  const int bytes = BytesPerPixel(info->bitsPerPixel);
  const size_t row = size_t(info->height > 0 ? y : rows - 1 - y);
  uint8_t* p = pixels + row * size_t(stride) + size_t(x) * size_t(bytes);
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(colour >> (8 * i));
}

uint32_t OBitmap::GetPixel(int x, int y) const {
  if (!pixels || !info || !DepthSupported(info->bitsPerPixel)) return 0;
  const int rows = std::abs(info->height);
  x = std::clamp(x, 0, info->width - 1);
  y = std::clamp(y, 0, rows - 1);
  const int bytes = BytesPerPixel(info->bitsPerPixel);
  const size_t row = size_t(info->height > 0 ? y : rows - 1 - y);
  const uint8_t* p = pixels + row * size_t(stride) + size_t(x) * size_t(bytes);
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

OBitmap* OBitmap::GetScaled(double w, double h) {
  if (!window) return scaled;
  if (scaled && std::abs(ToPixel(w) - scaled->width) < 1 && std::abs(ToPixel(h) - scaled->height) < 1) return scaled;
  if (scaled) {
    OBitmap* old = scaled;
    scaled = nullptr;
    Release(old);
  }
  if (!pixels) return nullptr;
  auto* copy = new OBitmap();
  if (!copy->Create(w, h, BitsPerPixel(), key)) {
    Release(copy);
    return nullptr;
  }
  // Stretching may turn the key into a slightly different colour; find out which.
  uint32_t stretchedKey = key;
  const int bits = BitsPerPixel();
  const bool keyIsAColour = bits >= 32 || (key >> (bits == 15 ? 16 : bits)) == 0;
  if (keyIsAColour) {
    auto* keyOnly = new OBitmap();
    if (keyOnly->Create(width, height, bits, key)) {
      StretchImage(window, copy, keyOnly);
      stretchedKey = copy->GetPixel(static_cast<int>(copy->width * 0.5), static_cast<int>(copy->height * 0.5));
    }
    Release(keyOnly);
  }
  // A key with bits beyond the depth matches no pixel; a pixel read back would
  // turn it into a real colour, so it is kept as it is.
  copy->translucency = translucency;
  StretchImage(window, copy, this);
  copy->scaledOwner = this;
  copy->key = stretchedKey;
  copy->tolerance = std::abs(tolerance + 25);
  scaled = copy;
  return copy;
}

void OBitmap::Draw(RectD& rect) {
  if (!visible || !window || !pixels) return;
  if (OGraph* p = GetParent(); p && !p->visible) return;
  ClipToVisible(rect);
  const int x0 = ToPixel(rect.left), y0 = ToPixel(rect.top);
  int w = ToPixel(rect.right - rect.left), h = ToPixel(rect.bottom - rect.top);
  if (w <= 0 || h <= 0) return;
  w = std::min(w, ToPixel(width));
  h = std::min(h, ToPixel(height));
  BlitImage(window, this, x0, y0, w, h, x0 - ToPixel(winX), y0 - ToPixel(winY), w, h);
}
