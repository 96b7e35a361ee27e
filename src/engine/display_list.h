#pragma once
// The window's display list: what is on screen now, one entry per drawable,
// kept in drawing order (back to front) as entries come and go, with each
// entry's whole-pixel rectangle, and a coarse grid that finds the entries a
// dirty rectangle touches without walking them all.
#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "graphics/graph.h"
#include "platform/rect.h"

using platform::Rect;

// One queued repaint request.
struct OGraphNotify {
  OGraph* owner = nullptr;
  int32_t ownerId = 0;
  OGraph* drawable = nullptr;
  RectD rect;
  double z = 0;
  bool remove = false;
};

// A rectangle in whole pixels: left and top rounded, then the width and height.
Rect WholePixels(const RectD& r);

struct DisplayEntry;

// Drawing order: larger z is further back; at equal z the owner added first lies
// below, and at equal owner the entry that arrived first.
struct DrawOrder {
  bool operator()(const DisplayEntry* a, const DisplayEntry* b) const;
};

struct DisplayEntry {
  OGraphNotify notify;
  Rect pixels;       // notify.rect in whole pixels
  uint64_t sequence;  // order of arrival: settles equal depth and owner for good
  mutable uint64_t seen = 0;
  std::set<const DisplayEntry*, DrawOrder>::const_iterator place;  // in the list's order
  GraphLink drawn;  // notify.drawable, null once it is gone
};

inline bool DrawOrder::operator()(const DisplayEntry* a, const DisplayEntry* b) const {
  if (a->notify.z != b->notify.z) return a->notify.z > b->notify.z;
  if (a->notify.ownerId != b->notify.ownerId) return a->notify.ownerId < b->notify.ownerId;
  return a->sequence < b->sequence;
}

class DisplayList {
 public:
  using Ordered = std::set<const DisplayEntry*, DrawOrder>;

  class Iterator {
   public:
    explicit Iterator(Ordered::const_iterator i) : it(i) {}
    const OGraphNotify& operator*() const { return (*it)->notify; }
    const OGraphNotify* operator->() const { return &(*it)->notify; }
    Iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return it != o.it; }
    bool operator==(const Iterator& o) const { return it == o.it; }

   private:
    Ordered::const_iterator it;
  };

  DisplayList() = default;
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;
  ~DisplayList() { clear(); }

  // The area the grid divides; entries outside it fall into its edge cells.
  void SetBounds(int width, int height);
  // Shows a change; a drawable that already has an entry keeps it unchanged (false).
  bool Insert(const OGraphNotify& change);
  // Erase and then Insert of the same drawable, its entry reused: it arrives
  // anew, as if it had been inserted now. False (nothing done) when it has none.
  bool Replace(const OGraphNotify& change);
  // Takes the drawable's entry off; its rectangle goes to *rect. False when it has none.
  bool Erase(const OGraph* drawable, RectD* rect = nullptr);
  const OGraphNotify* Find(const OGraph* drawable) const;
  // The entries whose rectangle overlaps area, in drawing order.
  void Touching(const Rect& area, std::vector<const DisplayEntry*>& out) const;

  size_t size() const { return byDrawable.size(); }
  bool empty() const { return byDrawable.empty(); }
  Iterator begin() const { return Iterator(ordered.begin()); }
  Iterator end() const { return Iterator(ordered.end()); }
  void clear();

 private:
  static constexpr int CellShift = 6;  // 64 x 64 pixel cells
  void CellRange(const Rect& r, int& c0, int& r0, int& c1, int& r1) const;
  void AddToCells(const DisplayEntry* e);
  void RemoveFromCells(const DisplayEntry* e);

  std::unordered_map<const OGraph*, DisplayEntry*> byDrawable;
  Ordered ordered;
  // Each cell's entries, in drawing order.
  std::vector<std::vector<const DisplayEntry*>> cells;
  int columns = 1, rows = 1;
  uint64_t nextSequence = 0;
  mutable uint64_t query = 0;
};
