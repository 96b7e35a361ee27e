/*
 * Holds one picture in a store that a bitmap, its clones and its stretched copies read through raw
 * pointers. Pixels come in by Load, LoadFile, Adopt or Create, and all four refuse while clones
 * exist. Moves, size changes and hiding become repaint requests through SetVisible. Draw cuts the
 * picture to the visible part of the window and hands it to the blitter; GetScaled supplies a copy
 * at another size, reusing entries listed in the store, which StretchAhead can fill beforehand on
 * several threads. PixelsChanged drops the runs and stretched pictures derived from pixels that
 * were written to.
 */
#include "graphics/bitmap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "engine/blitter.h"
#include "engine/job_threads.h"
#include "engine/picture_rows32.h"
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

// A 15-bit pixel occupies two bytes, but 15 / 8 would give 1, so that depth is answered
// separately.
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
  // The entry itself accounts for one reference to this store; TrimStretched takes any further one
  // to mean that a copy still draws from it.
  std::shared_ptr<Store> store;
  uint64_t lastUse = 0;
};

// The raw pointers point into the store, so they hold only while the shared pointer keeps it alive
// and its rows are not resized. Width and height are set directly, without a repaint request.
void OBitmap::TakeStore(std::shared_ptr<Store> s) {
  store = std::move(s);
  info = &store->header;
  pixels = store->rows.data();
  pixelBytes = store->rows.size();
  stride = clipfile::StrideFor(store->header.width, store->header.bitsPerPixel);
  width = store->header.width;
  height = std::abs(store->header.height);
}

// Clones point at the present pixels, so a bitmap that has any refuses the new image and stays as
// it is. The key is set after Clear and TakeStore, neither of which touches it.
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
  // A stretched copy that is cleared takes itself out of its owner, which would otherwise go on
  // handing it out from GetScaled.
  if (scaledOwner && scaledOwner->scaled == this) scaledOwner->scaled = nullptr;
  if (scaled) {
    OBitmap* copy = scaled;
    scaled = nullptr;
    Release(copy);
  }
  if (cloneCount > 0) return;  // the clones still draw these pixels
  const bool wasVisible = visible;
  // Hiding comes before the size is zeroed, because the repaint request needs the rectangle the
  // picture still covers.
  SetVisible(false);
  width = height = depth = 0;
  stride = 0;
  if (OGraph* src = source) {
    // The link is cut and the source's count lowered before the release, so the source no longer
    // counts this clone when it is let go.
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
  // The clone takes its pointers from the source that CopyFrom recorded, and shares the store so
  // that the pixels outlive any single user. If there is no bitmap source, it stays without
  // pixels.
  if (auto* src = dynamic_cast<OBitmap*>(copy->source.Get())) {
    copy->store = src->store;  // the spans and stretched pictures are found once for all of them
    copy->info = src->info;
    copy->pixels = src->pixels;
    copy->pixelBytes = src->pixelBytes;
    copy->stride = src->stride;
  }
  copy->key = key;
  // The clone gets the magnitude only: a tolerance of -5 here becomes 5 there.
  copy->tolerance = std::abs(tolerance);
  return copy;
}

void OBitmap::SetVisible(bool v) {
  if (v == visible) return;
  visible = v;
  InvalidateSelf(v ? 0 : 1);
}

// Compares whole pixels before and after the move, not the distance: a step of 0.3 that crosses a
// pixel boundary counts, while one of 0.9 that stays within a pixel does not. A hidden bitmap
// never counts as moving.
bool OBitmap::MovesAPixel(double dx, double dy, double dz) const {
  if (!visible) return false;
  return std::abs(ToPixel(winX + dx) - ToPixel(winX)) >= 1 || std::abs(ToPixel(winY + dy) - ToPixel(winY)) >= 1 ||
         std::abs(ToPixel(winZ + dz) - ToPixel(winZ)) >= 1;
}

bool OBitmap::SetPosition(double x, double y, double z) {
  if (!MovesAPixel(x - relX, y - relY, z - relZ)) return OGraph::SetPosition(x, y, z);
  // Hiding asks for a repaint at the old place and showing for one at the new place, so the
  // position must change between the two. Showing unconditionally is right because MovesAPixel has
  // already turned hidden bitmaps away.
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
  // Unlike a move, this also runs for hidden bitmaps, so the earlier visibility is remembered and
  // put back.
  const bool wasVisible = visible;
  SetVisible(false);
  OGraph::SetSize(w, h, d);
  SetVisible(wasVisible);
  return true;
}

void OBitmap::SetTranslucency(int32_t t) {
  translucency = t;
  // The stretched copy carries its own translucency, so it has to follow; GetScaled sets it only
  // when it makes a copy.
  if (scaled) scaled->SetTranslucency(t);
  if (visible) InvalidateSelf(0);
}

bool OBitmap::Load(const uint8_t* data, int32_t length) {
  if (cloneCount > 0) return false;
  // Clearing comes before the data is checked, so a record that is too short or cannot be parsed
  // leaves the bitmap empty.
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
  // A file that cannot be read leaves the present image in place; one that is read but does not
  // parse clears it.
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
  // The largest case, 16384 x 16384 at 32 bits, is 1,073,741,824 bytes, which fits the 32-bit
  // size.
  s->header.imageSize = static_cast<uint32_t>(rowBytes) * static_cast<uint32_t>(ph);
  s->rows.assign(s->header.imageSize + 4, 0);
  TakeStore(std::move(s));
  key = fill;
  tolerance = 0;
  // The rows start as zeros, so a fill of 0 needs no work.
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
  // The caller's y counts up from the bottom. With a positive height the bottom row is stored
  // first; with a height of -10, y = 0 is stored row 9.
  const size_t row = size_t(info->height > 0 ? y : rows - 1 - y);
  uint8_t* p = pixels + row * size_t(stride) + size_t(x) * size_t(bytes);
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(colour >> (8 * i));
  PixelsChanged();
}

void OBitmap::PixelsChanged() {
  ownSpans.reset();
  // The runs and stretched pictures in the store describe its own rows, so they are dropped only
  // when this bitmap draws from those rows.
  if (store && store->rows.data() == pixels) {
    store->spans.reset();
    store->stretched.clear();
  }
}

const PixelSpans* OBitmap::Spans() const {
  if (!pixels || !info || info->bitsPerPixel != 24) return nullptr;
  // Only the low byte of the tolerance counts, so -1 acts as 255.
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
  // The pointer is borrowed: it must not be kept past a change of the pixels, or past a call with
  // another key or tolerance, which may replace the runs held here.
  return found.get();
}

bool OBitmap::Opaque() const {
  int left, top;
  const PixelSpans* spans = HidingPicture(left, top);
  return spans && spans->opaque;
}

const PixelSpans* OBitmap::HidingPicture(int& left, int& top) const {
  if ((translucency & 0xFF) != 0 || !info || !ShownInWindow()) return nullptr;
  // A picture smaller or larger than its object does not cover the rectangle exactly, so it cannot
  // vouch for what lies below. The runs returned may still have gaps; Opaque tests that
  // separately.
  if (info->width != ToPixel(width) || std::abs(info->height) != ToPixel(height)) return nullptr;
  left = ToPixel(winX);
  top = ToPixel(winY);
  return Spans();
}

uint32_t OBitmap::GetPixel(int x, int y) const {
  if (!pixels || !info || !DepthSupported(info->bitsPerPixel)) return 0;
  const int rows = std::abs(info->height);
  // Points outside read the nearest edge pixel: in a picture 10 wide, x = -3 reads column 0 and x
  // = 12 reads column 9.
  x = std::clamp(x, 0, info->width - 1);
  y = std::clamp(y, 0, rows - 1);
  const int bytes = BytesPerPixel(info->bitsPerPixel);
  const size_t row = size_t(info->height > 0 ? y : rows - 1 - y);
  const uint8_t* p = pixels + row * size_t(stride) + size_t(x) * size_t(bytes);
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

std::shared_ptr<OBitmap::Stretched> OBitmap::FindStretched(int w, int h) const {
  if (!store) return nullptr;
  // The raw tolerance is compared, sign included, so -5 and 5 have separate entries.
  for (const auto& e : store->stretched)
    if (e->width == w && e->height == h && e->sourceKey == key && e->sourceTolerance == tolerance) return e;
  return nullptr;
}

std::shared_ptr<OBitmap::Stretched> OBitmap::NewStretched(int w, int h) const {
  if (w <= 0 || h <= 0 || w > MaxCreatedSide || h > MaxCreatedSide) return nullptr;
  auto made = std::make_shared<Stretched>();
  made->width = w;
  made->height = h;
  made->sourceKey = key;
  made->sourceTolerance = tolerance;
  // Key pixels take no part in a 24-bit picture's averages, so an area of
  // nothing but the key stays the key exactly.
  made->key = key;
  // The copy's tolerance is the magnitude after adding 25: 0 gives 25, 10 gives 35 and -30 gives
  // 5.
  made->tolerance = std::abs(tolerance + 25);
  auto s = std::make_shared<Store>();
  s->header.width = w;
  s->header.height = h;
  s->header.bitsPerPixel = 24;
  s->header.imageSize = static_cast<uint32_t>(clipfile::StrideFor(w, 24)) * static_cast<uint32_t>(h);
  s->rows.assign(s->header.imageSize + 4, 0);
  made->store = std::move(s);
  return made;
}

void OBitmap::StretchRows(Stretched& made, int first, int last) const {
  Store& to = *made.store;
  const BitmapHeader& d = to.header;
  const int toStride = clipfile::StrideFor(d.width, 24);
  // The made height is always positive, so a source stored top-down never matches here, even at
  // equal size, and goes through the stretch with its signed height.
  if (d.width == info->width && d.height == info->height) {
    // The same size: the rows as they are (one piece does it all).
    if (first == 0) std::memcpy(to.rows.data(), pixels, std::min(size_t(d.imageSize), std::min(to.rows.size(), pixelBytes)));
    return;
  }
  if (StretchPixelRows24({pixels, pixelBytes, info->width, info->height, stride}, to.rows.data(), to.rows.size(),
                         d.width, d.height, toStride, &key, first, last))
    return;
  // A picture that cannot be read stretches to nothing but the key, as a created image starts.
  for (int y = std::max(first, 0); y < std::min(last, d.height); ++y) {
    uint8_t* row = to.rows.data() + size_t(y) * size_t(toStride);
    for (int x = 0; x < d.width; ++x)
      for (int i = 0; i < 3; ++i) row[3 * x + i] = static_cast<uint8_t>(key >> (8 * i));
  }
}

void OBitmap::FindStretchedSpans(Stretched& made, int rows32Fourth) {
  // Every row must be finished before this runs, since the runs are found from the whole picture.
  Store& s = *made.store;
  const int stride = clipfile::StrideFor(s.header.width, 24);
  s.spans = std::make_shared<const PixelSpans>(FindPixelSpans(s.rows.data(), s.rows.size(), s.header.width, s.header.height,
                                                              stride, made.key, made.tolerance & 0xFF));
  if (rows32Fourth >= 0 && rows32Fourth <= 0xFF)
    PictureRows32(*s.spans, s.rows.data(), s.rows.size(), stride, uint8_t(rows32Fourth));
}

void OBitmap::TrimStretched(Store& s) {
  auto& list = s.stretched;
  // A count of one means that only the list entry holds the store.
  auto unused = [](const std::shared_ptr<Stretched>& e) { return e->store.use_count() == 1; };
  // With five entries of which two are in use, three are unused, so one goes: the unused one with
  // the lowest use stamp. Entries in use are neither counted nor erased.
  for (auto n = std::count_if(list.begin(), list.end(), unused); n > KeptUnusedSizes; --n) {
    auto oldest = list.end();
    for (auto it = list.begin(); it != list.end(); ++it)
      if (unused(*it) && (oldest == list.end() || (*it)->lastUse < (*oldest)->lastUse)) oldest = it;
    list.erase(oldest);
  }
}

OBitmap* OBitmap::GetScaled(double w, double h) {
  if (!window) return scaled;
  // Sizes are compared in whole pixels, so a window size that changes by less than a pixel keeps
  // the copy and its pointer.
  if (scaled && std::abs(ToPixel(w) - scaled->width) < 1 && std::abs(ToPixel(h) - scaled->height) < 1) return scaled;
  if (scaled) {
    OBitmap* old = scaled;
    // The field is emptied first, so that nothing run by the release can reach the old copy
    // through it.
    scaled = nullptr;
    Release(old);
  }
  if (!pixels) return nullptr;
  const int pw = ToPixel(w), ph = ToPixel(h);
  // Stretched pictures are kept with the picture for its clones, and for a
  // window stepped back to a size it just had.
  const bool shared = store && store->rows.data() == pixels;
  std::shared_ptr<Stretched> made = shared ? FindStretched(pw, ph) : nullptr;
  auto* copy = new OBitmap();
  if (made) {
    copy->TakeStore(made->store);
  } else if (BitsPerPixel() == 24) {
    made = NewStretched(pw, ph);
    if (!made) {
      Release(copy);
      return nullptr;
    }
    StretchRows(*made, 0, ph);
    FindStretchedSpans(*made);
    copy->TakeStore(made->store);
    if (shared) store->stretched.push_back(made);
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
    uint32_t stretchedKey = key;
    const int bits = BitsPerPixel();
    // A 16-bit key of 0x7C00 leaves nothing above the depth and is a colour, while 0x10000 is not.
    // Depths of 32 are tested first because shifting a 32-bit value by 32 is undefined.
    const bool keyIsAColour = bits >= 32 || (key >> (bits == 15 ? 16 : bits)) == 0;
    if (keyIsAColour) {
      // A picture of nothing but the key is stretched into the copy and its middle pixel read
      // back, for example (50, 30) of a 100 x 60 copy. The copy serves as scratch space here; the
      // real picture is stretched over it afterwards.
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
    // Classified now, so that drawing the copy costs what drawing the picture does.
    copy->key = made->key;
    copy->tolerance = made->tolerance;
    copy->Spans();
    if (shared) store->stretched.push_back(made);
  }
  if (shared) {
    made->lastUse = ++store->stretchedUses;
    TrimStretched(*store);  // the picture taken is in use: never dropped
  }
  copy->translucency = translucency;
  // The two bitmaps now know each other: this one releases the copy when the size changes or on
  // Clear, and the copy can detach itself through the link.
  copy->scaledOwner = this;
  copy->key = made->key;
  copy->tolerance = made->tolerance;
  scaled = copy;
  return copy;
}

void OBitmap::StretchAhead(const std::vector<OBitmap*>& bitmaps, double sx, double sy, int rows32Fourth) {
  // One picture to stretch for each store, size, key and tolerance asked for.
  struct Wanted {
    const OBitmap* from;
    std::shared_ptr<Stretched> made;
    std::atomic<int> piecesLeft{0};
  };
  // Pieces keep pointers to these elements, and the atomic counter makes them impossible to move;
  // a deque grows at its end without moving what it holds.
  std::deque<Wanted> wanted;
  for (OBitmap* b : bitmaps) {
    // Results are handed over through the store's list, so bitmaps that do not draw from their
    // store's rows are passed over.
    if (!b || !b->window || !b->pixels || !b->store || b->store->rows.data() != b->pixels || b->BitsPerPixel() != 24)
      continue;
    const int pw = ToPixel(b->width * sx), ph = ToPixel(b->height * sy);
    if (b->scaled && std::abs(pw - b->scaled->width) < 1 && std::abs(ph - b->scaled->height) < 1) continue;
    if (b->FindStretched(pw, ph)) continue;
    // Clones sharing a store often ask for the same picture, which must be stretched and listed
    // just once.
    const bool asked = std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& o) {
      return o.from->store == b->store && o.made->width == pw && o.made->height == ph && o.from->key == b->key &&
             o.from->tolerance == b->tolerance;
    });
    if (asked) continue;
    if (auto made = b->NewStretched(pw, ph)) {
      wanted.emplace_back();
      wanted.back().from = b;
      wanted.back().made = std::move(made);
    }
  }
  if (wanted.empty()) return;
  // Pieces of rows, a large picture cut into several so that no thread is
  // left with most of the work; each costs about its source and destination pixels.
  struct Piece {
    Wanted* of;
    int first, last;
    double cost;
  };
  auto costOf = [](const Wanted& w) {
    return double(w.from->info->width) * std::abs(w.from->info->height) + double(w.made->width) * w.made->height;
  };
  double total = 0;
  for (const Wanted& w : wanted) total += costOf(w);
  const int helpers = BurstHelpers();
  // Aims at about four pieces per thread. A total cost of 4,000,000 with three helpers gives
  // 250,000 a piece, so a picture costing 1,000,000 is cut into 1,000,000 / 250,000 + 1 = 5. The
  // floor of 4096 keeps small work from being split too finely.
  const double pieceCost = std::max(total / (4.0 * (helpers + 1)), 4096.0);
  std::vector<Piece> pieces;
  for (Wanted& w : wanted) {
    const bool sameSize = w.made->width == w.from->info->width && w.made->height == w.from->info->height;
    const int rows = w.made->height;
    // At equal size StretchRows copies everything in the piece that starts at row 0, so further
    // pieces would have nothing to do.
    const int count = sameSize ? 1 : std::clamp(static_cast<int>(costOf(w) / pieceCost) + 1, 1, rows);
    w.piecesLeft.store(count, std::memory_order_relaxed);
    for (int k = 0; k < count; ++k)
      pieces.push_back(Piece{&w, rows * k / count, rows * (k + 1) / count, costOf(w) / count});
  }
  // The costliest pieces go first, leaving the small ones to even out the threads at the end.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.cost > b.cost; });
  // Pieces of one picture write separate rows, so they need no lock. The counter's acquire and
  // release order lets the thread that finishes last see the rows the others wrote before it looks
  // for runs.
  RunJobsOnThreads(static_cast<int>(pieces.size()), helpers, [&](int i) {
    const Piece& p = pieces[size_t(i)];
    p.of->from->StretchRows(*p.of->made, p.first, p.last);
    // The last piece of a picture done finds its runs.
    if (p.of->piecesLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) FindStretchedSpans(*p.of->made, rows32Fourth);
  });
  // The stores' lists are changed only here, after the jobs, and not from within them. Nothing is
  // trimmed, because no copy uses the new pictures yet and they would count as unused.
  for (Wanted& w : wanted) {
    Store& s = *w.from->store;
    w.made->lastUse = ++s.stretchedUses;
    s.stretched.push_back(std::move(w.made));
  }
}

void OBitmap::AddDrawnPictures(std::vector<OBitmap*>& out) {
  if (!pixels || !ShownInWindow()) return;
  out.push_back(this);
}

void OBitmap::Draw(RectD& rect) {
  if (!pixels || !ShownInWindow()) return;
  const PixelCut c = ClipToVisiblePixels(rect);
  // The caller's rectangle is replaced by the whole-pixel cut, even when that turns out empty.
  rect = RectD{double(c.left), double(c.top), double(c.right), double(c.bottom)};
  int w = c.right - c.left, h = c.bottom - c.top;
  if (w <= 0 || h <= 0) return;
  w = std::min(w, c.ownWidth);
  h = std::min(h, c.ownHeight);
  // The source offset is how far the cut lies inside the object: with its left edge at 10 and the
  // cut starting at 25, drawing begins at picture column 15.
  BlitImage(window, this, c.left, c.top, w, h, c.left - c.ownLeft, c.top - c.ownTop, w, h);
}
