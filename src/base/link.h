#pragma once
// Links that cannot dangle: a Linkable object takes a numbered slot for its
// lifetime, and a Link to it keeps the slot and the slot's generation. The
// slot's generation moves on when the object dies, so a link to a dead object
// resolves to null whatever has since been built at the same address.
//
// Like the objects they point to, links are read and written under the engine lock.
#include <cstdint>

class Linkable {
 public:
  Linkable(const Linkable&) = delete;
  Linkable& operator=(const Linkable&) = delete;

  // The generation counter of this object's slot; it stays readable after the
  // object is gone (slots are reused, never freed).
  const uint64_t* LinkSlot() const { return slot; }
  uint64_t LinkGeneration() const { return generation; }

 protected:
  Linkable();
  ~Linkable();

 private:
  uint64_t* slot;
  uint64_t generation;
};

// A link to a T (a Linkable): Get() gives the object while it lives, then null.
// It reads as the pointer it resolves to, so a stored link is tested and
// followed like one and can never be followed once its object is gone.
template <class T>
class Link {
 public:
  Link() = default;
  Link(T* object) : object(object) {  // NOLINT: a link is made where a pointer was stored
    if (object) {
      slot = object->LinkSlot();
      generation = object->LinkGeneration();
    }
  }

  T* Get() const { return object && *slot == generation ? object : nullptr; }
  operator T*() const { return Get(); }  // NOLINT: read where a pointer was
  T* operator->() const { return Get(); }

 private:
  T* object = nullptr;
  const uint64_t* slot = nullptr;
  uint64_t generation = 0;
};
