/*
 * Keeps each entry in three places that must agree: a map by drawable, a set in drawing order, and
 * the grid cells its pixel rectangle reaches. Insert, Replace and Erase update them together, and
 * Touching reads the cells, or the set when the area is large. Position in the set and the cells
 * follows from the entry's own fields, so an entry leaves them before a change that would move it.
 */
#include "engine/display_list.h"

#include <algorithm>

Rect WholePixels(const RectD& r) {
  Rect out;
  out.left = ToPixel(r.left);
  out.top = ToPixel(r.top);
  // The width is rounded by itself, not the right edge: 0.4 to 10.8 gives 0 to 10, where rounding
  // both edges would give 0 to 11.
  out.right = out.left + ToPixel(r.right - r.left);
  out.bottom = out.top + ToPixel(r.bottom - r.top);
  return out;
}

namespace {

bool Overlap(const Rect& d, const Rect& r) {
  // Right and bottom are exclusive, so rectangles that only share an edge do not overlap.
  return d.top < r.bottom && d.right > r.left && d.bottom > r.top && d.left < r.right;
}

}  // namespace

void DisplayList::SetBounds(int width, int height) {
  // Taken in drawing order, so that appending below leaves each cell sorted.
  std::vector<const DisplayEntry*> all(ordered.begin(), ordered.end());
  // Rounded up to cover a partial cell: a width of 130 gives 3 columns. At least one must remain
  // for CellRange to clamp to.
  columns = std::max(1, (width + (1 << CellShift) - 1) >> CellShift);
  rows = std::max(1, (height + (1 << CellShift) - 1) >> CellShift);
  cells.assign(size_t(columns) * size_t(rows), {});
  for (const DisplayEntry* e : all) {
    int c0, r0, c1, r1;
    CellRange(e->pixels, c0, r0, c1, r1);
    for (int y = r0; y <= r1; ++y)
      for (int x = c0; x <= c1; ++x) cells[size_t(y) * size_t(columns) + size_t(x)].push_back(e);
  }
}

void DisplayList::CellRange(const Rect& r, int& c0, int& r0, int& c1, int& r1) const {
  auto cell = [](int v, int count) { return std::clamp(v >> CellShift, 0, count - 1); };
  c0 = cell(r.left, columns);
  // The last pixel is right - 1: a right edge of 128 ends in column 1, not 2.
  c1 = cell(r.right - 1, columns);
  r0 = cell(r.top, rows);
  r1 = cell(r.bottom - 1, rows);
}

void DisplayList::AddToCells(const DisplayEntry* e) {
  int c0, r0, c1, r1;
  CellRange(e->pixels, c0, r0, c1, r1);
  for (int y = r0; y <= r1; ++y)
    for (int x = c0; x <= c1; ++x) {
      auto& cell = cells[size_t(y) * size_t(columns) + size_t(x)];
      cell.insert(std::upper_bound(cell.begin(), cell.end(), e, DrawOrder()), e);
    }
}

void DisplayList::RemoveFromCells(const DisplayEntry* e) {
  int c0, r0, c1, r1;
  CellRange(e->pixels, c0, r0, c1, r1);
  for (int y = r0; y <= r1; ++y)
    for (int x = c0; x <= c1; ++x) {
      auto& cell = cells[size_t(y) * size_t(columns) + size_t(x)];
      // The entry must be found here, so its pixels must still be those it was added with.
      cell.erase(std::find(cell.begin(), cell.end(), e));
    }
}

bool DisplayList::Insert(const OGraphNotify& change) {
  if (byDrawable.count(change.drawable)) return false;
  if (cells.empty()) cells.assign(size_t(columns) * size_t(rows), {});
  auto* e = new DisplayEntry{change, WholePixels(change.rect), nextSequence++, 0, {}, change.drawable};
  byDrawable.emplace(change.drawable, e);
  e->place = ordered.insert(e).first;
  AddToCells(e);
  return true;
}

bool DisplayList::Replace(const OGraphNotify& change) {
  auto found = byDrawable.find(change.drawable);
  if (found == byDrawable.end()) return false;
  DisplayEntry* e = found->second;
  const Rect pixels = WholePixels(change.rect);
  // Already the last of its depth and owner, as a moving object is after its
  // first move: arriving anew leaves it where it is in the order, and in the
  // grid when it stays in the same cells.
  const auto next = std::next(e->place);
  // Entries of equal depth and owner are neighbours in the set, so looking at the next one is
  // enough.
  const bool inPlace = change.z == e->notify.z && change.ownerId == e->notify.ownerId &&
                       (next == ordered.end() || (*next)->notify.z != change.z ||
                        (*next)->notify.ownerId != change.ownerId);
  int c0, r0, c1, r1, n0, m0, n1, m1;
  CellRange(e->pixels, c0, r0, c1, r1);
  CellRange(pixels, n0, m0, n1, m1);
  const bool sameCells = inPlace && c0 == n0 && r0 == m0 && c1 == n1 && r1 == m1;
  if (!sameCells) RemoveFromCells(e);
  // Taken out while its old place still orders it, put back where the new one goes.
  Ordered::node_type node;
  if (!inPlace) node = ordered.extract(e->place);
  e->notify = change;
  e->drawn = change.drawable;
  e->pixels = pixels;
  // The newest number keeps the order valid even in place, since the entry is already last among
  // its equals.
  e->sequence = nextSequence++;
  if (!inPlace) e->place = ordered.insert(std::move(node)).position;
  if (!sameCells) AddToCells(e);
  return true;
}

bool DisplayList::Erase(const OGraph* drawable, RectD* rect) {
  auto found = byDrawable.find(drawable);
  if (found == byDrawable.end()) return false;
  DisplayEntry* e = found->second;
  if (rect) *rect = e->notify.rect;
  RemoveFromCells(e);
  ordered.erase(e->place);
  byDrawable.erase(found);
  // Freed last: both removals above still read the entry's fields.
  delete e;
  return true;
}

const OGraphNotify* DisplayList::Find(const OGraph* drawable) const {
  auto found = byDrawable.find(drawable);
  return found == byDrawable.end() ? nullptr : &found->second->notify;
}

void DisplayList::Touching(const Rect& area, std::vector<const DisplayEntry*>& out) const {
  out.clear();
  if (ordered.empty() || area.left >= area.right || area.top >= area.bottom) return;
  int c0, r0, c1, r1;
  CellRange(area, c0, r0, c1, r1);
  const size_t cellCount = size_t(c1 - c0 + 1) * size_t(r1 - r0 + 1);
  // One cell is already sorted and holds an entry once, so neither stamp nor sort is needed.
  if (cellCount == 1) {
    for (const DisplayEntry* e : cells[size_t(r0) * size_t(columns) + size_t(c0)])
      if (Overlap(area, e->pixels)) out.push_back(e);
    return;
  }
  // With 240 cells, an area of 31 walks the whole list and one of 30 gathers cells.
  if (cellCount * 8 > cells.size()) {
    // A large area: the whole list in order is as quick as gathering cells.
    for (const DisplayEntry* e : ordered)
      if (Overlap(area, e->pixels)) out.push_back(e);
    return;
  }
  // A fresh stamp for each query lets an entry lying in several cells be taken once, with no marks
  // to reset.
  const uint64_t stamp = ++query;
  for (int y = r0; y <= r1; ++y)
    for (int x = c0; x <= c1; ++x)
      for (const DisplayEntry* e : cells[size_t(y) * size_t(columns) + size_t(x)])
        if (e->seen != stamp) {
          e->seen = stamp;
          if (Overlap(area, e->pixels)) out.push_back(e);
        }
  std::sort(out.begin(), out.end(), DrawOrder());
}

void DisplayList::clear() {
  for (auto& [drawable, e] : byDrawable) delete e;
  byDrawable.clear();
  ordered.clear();
  // The grid keeps its size, so Insert works again without another SetBounds.
  for (auto& cell : cells) cell.clear();
}
