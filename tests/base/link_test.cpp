/*
 * Checks that a Link gives its object while that object lives and null once it is destroyed,
 * without keeping it alive. The tests cover reused addresses, copied and moved links, and links
 * pointed at something else.
 */
#include "base/link.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <utility>

namespace {

struct Node : Linkable {
  int value = 0;
};

}  // namespace

TEST(Link, StaleLinkReadsGoneWhenAnotherObjectTakesTheSameAddress) {
  // Building both nodes in one aligned buffer guarantees the shared address, which the heap would
  // not. The destructors are called by hand because nothing here is deleted.
  alignas(Node) unsigned char storage[sizeof(Node)];
  Node* first = new (storage) Node;
  Link<Node> stale(first);
  first->~Node();
  Node* second = new (storage) Node;  // the same address, a different object
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  EXPECT_EQ(stale.Get(), nullptr);
  Link<Node> fresh(second);
  EXPECT_EQ(fresh.Get(), second);
  second->~Node();
  EXPECT_EQ(fresh.Get(), nullptr);
  EXPECT_EQ(stale.Get(), nullptr);
}

TEST(Link, ResolvesAsItsObjectLives) {
  struct Case {
    const char* name;
    bool makeObject;
    bool destroyBeforeRead;
    bool expectObject;
  };
  const Case cases[] = {
      {"empty link", false, false, false},
      {"live object", true, false, true},
      {"destroyed object", true, true, false},
  };
  for (const Case& c : cases) {
    auto node = c.makeObject ? std::make_unique<Node>() : nullptr;
    Node* raw = node.get();
    Link<Node> link(raw);
    Link<Node> copy = link;
    Link<Node> source(raw);
    Link<Node> moved = std::move(source);
    // The object goes only after all the links are made, so each must notice by itself. From then
    // on raw dangles, and it is compared only in the case where the object still lives.
    if (c.destroyBeforeRead) node.reset();
    for (const Link<Node>* l : {&link, &copy, &moved}) {
      EXPECT_EQ(l->Get() != nullptr, c.expectObject) << c.name;
      EXPECT_EQ(static_cast<bool>(*l), c.expectObject) << c.name;
      if (c.expectObject) {
        EXPECT_EQ(l->Get(), raw) << c.name;
      }
    }
  }
}

TEST(Link, RepointedLinkFollowsItsNewObject) {
  Node a, b;
  b.value = 7;
  Link<Node> link(&a);
  link = &b;
  // Only b holds 7, while a keeps 0, so the value tells which node the link reached.
  EXPECT_EQ(link->value, 7);
  link = nullptr;
  EXPECT_EQ(link.Get(), nullptr);
}
