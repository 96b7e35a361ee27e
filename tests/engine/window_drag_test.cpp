// A press in the drag area becomes a move only while the button is held and
// once the pointer has gone a few pixels; a quick click never moves the window.
#include "engine/window_drag.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
  char kind;  // 'p' press, 'm' move with the button held, 'f' move with it up, 'r' release
  int x, y;   // the pointer on the screen
};

struct Outcome {
  int moves;             // how often the window was moved
  int windowX, windowY;  // where it stands at the end
  bool following;        // it still follows the pointer afterwards
};

// Runs the steps for a window whose top-left corner starts at (100, 50) and
// goes wherever the tracker says.
Outcome Drive(const std::vector<Step>& steps) {
  WindowDrag drag;
  Outcome out{0, 100, 50, false};
  for (const Step& s : steps) {
    int x = 0, y = 0;
    switch (s.kind) {
      case 'p': drag.Press(s.x, s.y, out.windowX, out.windowY); break;
      case 'r': drag.End(); break;
      default:
        if (drag.Move(s.x, s.y, s.kind == 'm', x, y)) {
          ++out.moves;
          out.windowX = x;
          out.windowY = y;
        }
    }
  }
  out.following = drag.Moving();
  return out;
}

TEST(WindowDrag, PressMoveReleaseSequences) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    Outcome expected;
  } cases[] = {
      {"a quick click (a tap: press and release together)", {{'p', 700, 300}, {'r', 700, 300}}, {0, 100, 50, false}},
      {"a click, then the pointer goes on without the button",
       {{'p', 700, 300}, {'r', 700, 300}, {'f', 760, 340}, {'f', 900, 400}}, {0, 100, 50, false}},
      {"a click with a tremble under the threshold",
       {{'p', 700, 300}, {'m', 703, 297}, {'m', 697, 303}, {'r', 697, 303}}, {0, 100, 50, false}},
      {"a drag: the window keeps the grab point under the pointer",
       {{'p', 700, 300}, {'m', 704, 300}, {'m', 750, 320}, {'r', 750, 320}}, {2, 150, 70, false}},
      {"a drag upwards and left, past the screen's corner",
       {{'p', 700, 300}, {'m', 700, 290}, {'m', 600, 200}, {'m', 50, 20}}, {3, -550, -230, true}},
      {"back under the threshold after it was passed still moves",
       {{'p', 700, 300}, {'m', 720, 300}, {'m', 701, 300}}, {2, 101, 50, true}},
      {"the release went elsewhere: the first move without the button ends it",
       {{'p', 700, 300}, {'m', 720, 300}, {'f', 780, 330}, {'m', 800, 330}}, {1, 120, 50, false}},
      {"a move with the button but no press in the drag area", {{'m', 720, 300}, {'m', 780, 330}}, {0, 100, 50, false}},
      {"a second press starts afresh from where the window stands",
       {{'p', 700, 300}, {'m', 710, 300}, {'r', 710, 300}, {'p', 200, 200}, {'m', 200, 230}}, {2, 110, 80, true}},
  };
  for (const auto& c : cases) {
    const Outcome out = Drive(c.steps);
    EXPECT_EQ(out.moves, c.expected.moves) << c.what;
    EXPECT_EQ(out.windowX, c.expected.windowX) << c.what;
    EXPECT_EQ(out.windowY, c.expected.windowY) << c.what;
    EXPECT_EQ(out.following, c.expected.following) << c.what;
  }
}

}  // namespace
