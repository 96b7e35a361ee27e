#include "engine/draw_recording.h"

#include <algorithm>
#include <climits>

#include "engine/pixel_spans.h"
#include "engine/surface.h"

void DrawRecording::Clear() {
  blits.clear();
  bare.clear();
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

void DrawRecording::AreasHidingBelow(std::vector<PixelRect>& out) const {
  for (const PreparedBlit& b : blits) {
    if (!b.spans || (b.translucency & 0xFF) != 0) continue;
    if (b.spans->opaque) {
      out.push_back(b.dst);
      continue;
    }
    // Hiding areas count picture rows from the top; on a bottom-up surface the
    // picture's rows are stored bottom-up unless the draw reverses them.
    const int rows = b.spans->rows;
    for (const PixelSpans::Area& a : b.spans->hiding) {
      const int left = std::max(a.left, b.src.left), right = std::min(a.right, b.src.right);
      const int low = std::max(b.reversed ? a.top : rows - a.bottom, b.src.top);
      const int high = std::min(b.reversed ? a.bottom : rows - a.top, b.src.bottom);
      if (left >= right || low >= high) continue;
      const int top = b.reversed ? b.dst.top + b.src.bottom - high : b.dst.top + low - b.src.top;
      out.push_back(PixelRect{b.dst.left + left - b.src.left, top, b.dst.left + right - b.src.left, top + high - low});
    }
  }
}

void DrawRecording::MarkDrawsOverBackground(int surfaceWidth, int surfaceHeight, const uint8_t* background) {
  // Earlier blits are found by the cells of a coarse grid they reach into; a
  // cell keeps the first CellSlots of them, and one with more counts as
  // reached everywhere (the draws over it are then done the usual way).
  constexpr int CellShift = 6, CellSlots = 12;
  bare.clear();
  if (blits.size() <= 16) {
    // A few draws, as a moving object makes: each is asked about every earlier one.
    for (size_t i = 0; i < blits.size(); ++i) {
      PreparedBlit& b = blits[i];
      const PixelRect& r = b.dst;
      bool reached = !LaysBackground(b);
      for (size_t k = 0; k < i && !reached; ++k) {
        const PixelRect& e = blits[k].dst;
        reached = e.left < r.right && r.left < e.right && e.top < r.bottom && r.top < e.bottom;
      }
      b.overBackground = !reached;
      if (b.overBackground) {
        bare.push_back(r);
        PrepareOverBackground(b, background);
      }
    }
    return;
  }
  const int columns = std::max(1, (surfaceWidth + (1 << CellShift) - 1) >> CellShift);
  const int rows = std::max(1, (surfaceHeight + (1 << CellShift) - 1) >> CellShift);
  cellCount.assign(size_t(columns) * size_t(rows), 0);
  cellSlots.resize(size_t(columns) * size_t(rows) * CellSlots);
  for (PreparedBlit& b : blits) {
    const PixelRect& r = b.dst;
    const int x0 = std::min(std::max(r.left, 0) >> CellShift, columns - 1);
    const int x1 = std::min(std::max(r.right - 1, 0) >> CellShift, columns - 1);
    const int y0 = std::min(std::max(r.top, 0) >> CellShift, rows - 1);
    const int y1 = std::min(std::max(r.bottom - 1, 0) >> CellShift, rows - 1);
    bool reached = !LaysBackground(b);  // only these are asked about
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const size_t c = size_t(y) * size_t(columns) + size_t(x);
        uint8_t& count = cellCount[c];
        PixelRect* slots = &cellSlots[c * CellSlots];
        if (count > CellSlots) reached = true;
        for (int k = 0; k < count && !reached; ++k) {
          const PixelRect& e = slots[k];
          reached = e.left < r.right && r.left < e.right && e.top < r.bottom && r.top < e.bottom;
        }
        if (count < CellSlots) slots[count] = r;
        if (count <= CellSlots) ++count;
      }
    b.overBackground = !reached && bare.size() <= 0xFFFF;  // the index fits the key below
    if (b.overBackground) {
      bare.push_back(r);
      PrepareOverBackground(b, background);
    }
  }
  // They never overlap one another: side by side with the same rows, they make
  // one area. Put in order by rows, then left edge (a key of 16 bits each and
  // the index; a key cut short only leaves some areas unjoined).
  bareOrder.clear();
  auto bits = [](int v) { return uint64_t(std::clamp(v, 0, 0xFFFF)); };
  for (size_t i = 0; i < bare.size(); ++i)
    bareOrder.push_back(bits(bare[i].top) << 48 | bits(bare[i].bottom) << 32 | bits(bare[i].left) << 16 | i);
  std::sort(bareOrder.begin(), bareOrder.end());
  joined.clear();
  for (uint64_t key : bareOrder) {
    const PixelRect& r = bare[key & 0xFFFF];
    if (!joined.empty()) {
      PixelRect& last = joined.back();
      if (last.top == r.top && last.bottom == r.bottom && last.right == r.left) {
        last.right = r.right;
        continue;
      }
    }
    joined.push_back(r);
  }
  bare.swap(joined);
}

void DrawRecording::AreasOverBackground(int first, int last, std::vector<PixelRect>& out) const {
  for (const PixelRect& r : bare)
    if (r.top < last && r.bottom > first)
      out.push_back(PixelRect{r.left, std::max(r.top, first), r.right, std::min(r.bottom, last)});
}

void DrawRecording::PlayRows(Surface& surface, int first, int last, const uint8_t* background) const {
  for (const PreparedBlit& b : blits)
    if (b.dst.top < last && b.dst.bottom > first)
      PlayBlit(surface, b, first, last, b.overBackground ? background : nullptr);
}
