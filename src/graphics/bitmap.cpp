#include "graphics/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/blitter.h"
#include "engine/pixel_spans.h"
#include "engine/stretch.h"
#include "engine/window.h"
#include "graphics/bmp_file.h"
#include "graphics/clip_file.h"
#include "graphics/game_file.h"
#include "platform/whole_file.h"

namespace {

// Created images (caret, dialog frames, scaled copies) are at most a screen's size.
constexpr int MaxCreatedSide = 16384;

// Stretched pictures no copy uses are kept for this many sizes, the last used:
// a window stepped back to a size it just had finds them made.
constexpr int KeptUnusedSizes = 2;

bool DepthSupported(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

int BytesPerPixel(int bits) { return bits == 15 ? 2 : bits / 8; }

}  // namespace

// One stretched picture of a store: the size, and the key and tolerance of the
// bitmap it was made for, with what the copy draws with.
struct OBitmap::Stretched {
  int width = 0, height = 0;
  uint32_t sourceKey = 0;
  int32_t sourceTolerance = 0;
  uint32_t key = 0;
  int32_t tolerance = 0;
  std::shared_ptr<Store> store;
  uint64_t lastUse = 0;
};

void OBitmap::TakeStore(std::shared_ptr<Store> s) {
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
  auto s = std::make_shared<Store>();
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
  if (scaledOwner && scaledOwner->scaled == this) scaledOwner->scaled = nullptr;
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
  if (OGraph* src = source) {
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
  if (auto* src = dynamic_cast<OBitmap*>(copy->source.Get())) {
    copy->store = src->store;  // the spans and stretched pictures are found once for all of them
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
  auto s = std::make_shared<Store>();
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
  PixelsChanged();
}

void OBitmap::PixelsChanged() {
  ownSpans.reset();
  if (store && store->rows.data() == pixels) {
    store->spans.reset();
    store->stretched.clear();
  }
}

const PixelSpans* OBitmap::Spans() const {
  if (!pixels || !info || info->bitsPerPixel != 24) return nullptr;
  const int t = tolerance & 0xFF;
  auto matches = [&](const std::shared_ptr<const PixelSpans>& p) { return p && p->key == key && p->tolerance == t; };
  const bool shared = store && store->rows.data() == pixels;
  if (shared && matches(store->spans)) return store->spans.get();
  if (matches(ownSpans)) return ownSpans.get();
  auto found = std::make_shared<const PixelSpans>(
      FindPixelSpans(pixels, pixelBytes, info->width, info->height, stride, key, t));
  // The first key and tolerance a picture is drawn with is kept for every bitmap sharing it.
  if (shared && !store->spans) store->spans = found;
  else ownSpans = found;
  return found.get();
}

bool OBitmap::Opaque() const {
  int left, top;
  const PixelSpans* spans = HidingPicture(left, top);
  return spans && spans->opaque;
}

const PixelSpans* OBitmap::HidingPicture(int& left, int& top) const {
  if (!visible || !window || (translucency & 0xFF) != 0 || !info) return nullptr;
  if (const OGraph* p = GetParent(); p && !p->visible) return nullptr;
  if (info->width != ToPixel(width) || std::abs(info->height) != ToPixel(height)) return nullptr;
  left = ToPixel(winX);
  top = ToPixel(winY);
  return Spans();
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
  const int pw = ToPixel(w), ph = ToPixel(h);
  std::shared_ptr<Stretched> made;
  const bool shared = store && store->rows.data() == pixels;
  if (shared) {
    // Pictures no copy uses any more are dropped but for the sizes used last;
    // the one asked for is kept for the clones.
    auto& list = store->stretched;
    auto unused = [](const std::shared_ptr<Stretched>& e) { return e->store.use_count() == 1; };
    for (auto n = std::count_if(list.begin(), list.end(), unused); n > KeptUnusedSizes; --n) {
      auto oldest = list.end();
      for (auto it = list.begin(); it != list.end(); ++it)
        if (unused(*it) && (oldest == list.end() || (*it)->lastUse < (*oldest)->lastUse)) oldest = it;
      list.erase(oldest);
    }
    for (const auto& e : list)
      if (e->width == pw && e->height == ph && e->sourceKey == key && e->sourceTolerance == tolerance) made = e;
    if (made) made->lastUse = ++store->stretchedUses;
  }
  auto* copy = new OBitmap();
  if (made) {
    copy->TakeStore(made->store);
  } else {
    if (!copy->Create(w, h, BitsPerPixel(), key)) {
      Release(copy);
      return nullptr;
    }
    made = std::make_shared<Stretched>();
    made->width = pw;
    made->height = ph;
    made->sourceKey = key;
    made->sourceTolerance = tolerance;
    // Stretching may turn the key into a slightly different colour; find out which.
    // A 24-bit picture's is stretched leaving key pixels out of the averages, so
    // an area of nothing but the key stays the key exactly: nothing to find out.
    uint32_t stretchedKey = key;
    const int bits = BitsPerPixel();
    const bool keyIsAColour = bits >= 32 || (key >> (bits == 15 ? 16 : bits)) == 0;
    if (keyIsAColour && bits != 24) {
      auto* keyOnly = new OBitmap();
      if (keyOnly->Create(width, height, bits, key)) {
        StretchImage(window, copy, keyOnly);
        stretchedKey = copy->GetPixel(static_cast<int>(copy->width * 0.5), static_cast<int>(copy->height * 0.5));
      }
      Release(keyOnly);
    }
    // A key with bits beyond the depth matches no pixel; a pixel read back would
    // turn it into a real colour, so it is kept as it is.
    StretchImage(window, copy, this);
    made->key = stretchedKey;
    made->tolerance = std::abs(tolerance + 25);
    made->store = copy->store;
    if (shared) made->lastUse = ++store->stretchedUses;
    // Classified now, so that drawing the copy costs what drawing the picture does.
    copy->key = made->key;
    copy->tolerance = made->tolerance;
    copy->Spans();
    if (shared) store->stretched.push_back(made);
  }
  copy->translucency = translucency;
  copy->scaledOwner = this;
  copy->key = made->key;
  copy->tolerance = made->tolerance;
  scaled = copy;
  return copy;
}

void OBitmap::Draw(RectD& rect) {
  if (!visible || !window || !pixels) return;
  if (OGraph* p = GetParent(); p && !p->visible) return;
  const PixelCut c = ClipToVisiblePixels(rect);
  rect = RectD{double(c.left), double(c.top), double(c.right), double(c.bottom)};
  int w = c.right - c.left, h = c.bottom - c.top;
  if (w <= 0 || h <= 0) return;
  w = std::min(w, c.ownWidth);
  h = std::min(h, c.ownHeight);
  BlitImage(window, this, c.left, c.top, w, h, c.left - c.ownLeft, c.top - c.ownTop, w, h);
}
