#include "engine/draw_recording.h"

#include <algorithm>
#include <climits>

#include "engine/pixel_spans.h"
#include "engine/surface.h"

void DrawRecording::Clear() {
  blits.clear();
  calls.clear();
  callAt.clear();
}

void DrawRecording::Add(const PreparedBlit& blit) { blits.push_back(blit); }

void DrawRecording::Add(std::function<void()> draw) {
  calls.push_back(std::move(draw));
  callAt.push_back(blits.size());
}

void DrawRecording::PlayAll(Surface& surface) const {
  size_t call = 0;
  for (size_t i = 0; i <= blits.size(); ++i) {
    for (; call < calls.size() && callAt[call] == i; ++call) calls[call]();
    if (i < blits.size()) PlayBlit(surface, blits[i], 0, INT_MAX);
  }
}

void DrawRecording::AreasHidingBelow(std::vector<Rect>& out, bool surfaceTopDown) const {
  for (const PreparedBlit& b : blits) {
    if (!b.spans || (b.translucency & 0xFF) != 0) continue;
    if (b.spans->opaque) {
      out.push_back(b.dst);
      continue;
    }
    // Hiding areas count picture rows from the top. A draw reverses the rows of
    // a picture stored the other way up from the surface: on a bottom-up surface
    // its rows are stored bottom-up unless the draw reverses them, on a top-down
    // one the other way round.
    const bool pictureTopDown = b.reversed != surfaceTopDown;
    const int rows = b.spans->rows;
    for (const Rect& a : b.spans->hiding) {
      const int left = std::max(a.left, b.src.left), right = std::min(a.right, b.src.right);
      const int low = std::max(pictureTopDown ? a.top : rows - a.bottom, b.src.top);
      const int high = std::min(pictureTopDown ? a.bottom : rows - a.top, b.src.bottom);
      if (left >= right || low >= high) continue;
      const int top = b.reversed ? b.dst.top + b.src.bottom - high : b.dst.top + low - b.src.top;
      out.push_back(Rect{b.dst.left + left - b.src.left, top, b.dst.left + right - b.src.left, top + high - low});
    }
  }
}

void DrawRecording::PrepareOverBackground(const uint8_t* background) const {
  for (const PreparedBlit& b : blits)
    if (LaysBackground(b)) ::PrepareOverBackground(b, background);
}

void DrawRecording::FindBand(int surfaceWidth, int first, int last, bool withBackground, BandScratch& band) const {
  band.inBand.clear();
  band.bare.clear();
  for (size_t i = 0; i < blits.size(); ++i)
    if (blits[i].dst.top < last && blits[i].dst.bottom > first) band.inBand.push_back(uint32_t(i));
  band.overBackground.assign(band.inBand.size(), 0);
  if (!withBackground) return;
  // The blits' areas cut to the band: two blits may meet only in rows of another band.
  auto cutToBand = [&](size_t k) {
    Rect r = blits[band.inBand[k]].dst;
    r.top = std::max(r.top, first);
    r.bottom = std::min(r.bottom, last);
    return r;
  };
  auto meet = [](const Rect& e, const Rect& r) {
    return e.left < r.right && r.left < e.right && e.top < r.bottom && r.top < e.bottom;
  };
  const size_t n = band.inBand.size();
  if (n <= 16) {
    // A few draws, as a moving object makes: each is asked about every earlier one.
    for (size_t i = 0; i < n; ++i) {
      const Rect r = cutToBand(i);
      bool reached = !LaysBackground(blits[band.inBand[i]]);
      for (size_t k = 0; k < i && !reached; ++k) reached = meet(cutToBand(k), r);
      band.overBackground[i] = !reached;
      if (!reached) band.bare.push_back(r);
    }
    return;  // too few to be worth joining
  }
  // Earlier blits are found by the cells of a coarse grid they reach into; a
  // cell keeps the first CellSlots of them, and one with more counts as
  // reached everywhere (the draws over it are then done the usual way).
  constexpr int CellShift = 6, CellSlots = 12;
  const int columns = std::max(1, (surfaceWidth + (1 << CellShift) - 1) >> CellShift);
  const int rows = std::max(1, (last - first + (1 << CellShift) - 1) >> CellShift);
  band.cellCount.assign(size_t(columns) * size_t(rows), 0);
  band.cellSlots.resize(size_t(columns) * size_t(rows) * CellSlots);
  for (size_t i = 0; i < n; ++i) {
    const Rect r = cutToBand(i);
    const int x0 = std::min(std::max(r.left, 0) >> CellShift, columns - 1);
    const int x1 = std::min(std::max(r.right - 1, 0) >> CellShift, columns - 1);
    const int y0 = std::min(std::max(r.top - first, 0) >> CellShift, rows - 1);
    const int y1 = std::min(std::max(r.bottom - 1 - first, 0) >> CellShift, rows - 1);
    bool reached = !LaysBackground(blits[band.inBand[i]]);  // only these are asked about
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const size_t c = size_t(y) * size_t(columns) + size_t(x);
        uint8_t& count = band.cellCount[c];
        Rect* slots = &band.cellSlots[c * CellSlots];
        if (count > CellSlots) reached = true;
        for (int k = 0; k < count && !reached; ++k) reached = meet(slots[k], r);
        if (count < CellSlots) slots[count] = r;
        if (count <= CellSlots) ++count;
      }
    band.overBackground[i] = !reached && band.bare.size() <= 0xFFFF;  // the index fits the key below
    if (band.overBackground[i]) band.bare.push_back(r);
  }
  // They never overlap one another: side by side with the same rows, they make
  // one area. Put in order by rows, then left edge (a key of 16 bits each and
  // the index; a key cut short only leaves some areas unjoined).
  band.order.clear();
  auto bits = [](int v) { return uint64_t(std::clamp(v, 0, 0xFFFF)); };
  for (size_t i = 0; i < band.bare.size(); ++i) {
    const Rect& r = band.bare[i];
    band.order.push_back(bits(r.top) << 48 | bits(r.bottom) << 32 | bits(r.left) << 16 | i);
  }
  std::sort(band.order.begin(), band.order.end());
  band.joined.clear();
  for (uint64_t key : band.order) {
    const Rect& r = band.bare[key & 0xFFFF];
    if (!band.joined.empty()) {
      Rect& prev = band.joined.back();
      if (prev.top == r.top && prev.bottom == r.bottom && prev.right == r.left) {
        prev.right = r.right;
        continue;
      }
    }
    band.joined.push_back(r);
  }
  band.bare.swap(band.joined);
}

void DrawRecording::PlayBand(Surface& surface, int first, int last, const uint8_t* background,
                             const BandScratch& band) const {
  for (size_t k = 0; k < band.inBand.size(); ++k)
    PlayBlit(surface, blits[band.inBand[k]], first, last, band.overBackground[k] ? background : nullptr);
}
