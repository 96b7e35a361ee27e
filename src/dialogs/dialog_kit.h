#pragma once
// What the small dialogs share: their ball buttons cloned from the ButtonSet,
// the way a dialog hands control back to the game window, and work deferred
// from a command (frame clock thread) to the dialog's own key handler (main
// thread), where opening a web page belongs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/caption.h"

class OButton;
class OSkinnedWindow;
class OWindow;

// The dialogs' ButtonSet entries.
constexpr size_t GamesPageButton = 3;
constexpr size_t OkButton = 8;
constexpr size_t CancelButton = 9;
constexpr size_t CloseButton = 12;

// Ball-button tags: the burst colour is the tag - 10.
constexpr int32_t OkTag = 15;
constexpr int32_t CancelTag = 11;
constexpr int32_t GamesPageTag = 13;
constexpr int32_t CloseTag = 14;

// Title captions of the two-line questions: centred, dropping from 165 above.
constexpr int32_t QuestionFirstLine = 70;
constexpr int32_t QuestionSecondLine = 140;
constexpr int32_t QuestionFallHeight = 165;
constexpr double QuestionZ = 11;

// The two centred lines of a question, dropping in one under the other.
struct QuestionCaptions {
  void Build(OWindow* w, const std::string& firstLine, const std::string& secondLine);
  void Clear();
  AStringB first;
  AStringB second;
};

// The dialogs' drag area is the strip this tall along their top.
constexpr int DialogDragHeight = 80;

// A visible clone of ButtonSet entry `entry` at (x, y, 0) with the tag, added
// to w; null (and nothing added) when the entry was never loaded.
OButton* AddDialogButton(OWindow* w, size_t entry, double x, double y, int32_t tag);

// Unpauses the owner, then asks for the dialog's close: every command that ends
// a dialog goes this way.
void CloseToOwner(OSkinnedWindow* dialog);

// One piece of work a command leaves for the main thread. Post stores it and
// wakes the window up; the window's OnWakeUp calls RunPending, which runs it once.
class DeferredAction {
 public:
  void Post(OWindow* w, std::function<void()> action);
  // Runs and forgets the stored work; false when there was none.
  bool RunPending();
  bool Pending() const { return static_cast<bool>(action_); }

 private:
  std::function<void()> action_;
};
