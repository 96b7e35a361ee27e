#include "base/link.h"

#include <deque>
#include <vector>

namespace {

// A deque never moves its elements as it grows, so a link may keep a slot's address.
struct Slots {
  std::deque<uint64_t> generations;
  std::vector<uint64_t*> free;
};

// Never destroyed: an object that outlives the static destructors still gives its slot back.
Slots& AllSlots() {
  static Slots* slots = new Slots;
  return *slots;
}

}  // namespace

Linkable::Linkable() {
  Slots& s = AllSlots();
  if (s.free.empty()) {
    s.generations.push_back(0);
    slot = &s.generations.back();
  } else {
    slot = s.free.back();
    s.free.pop_back();
  }
  generation = *slot;
}

Linkable::~Linkable() {
  ++*slot;
  AllSlots().free.push_back(slot);
}
