#pragma once
// OWndIntro: the splash window shown at start-up. Over the title, three
// pictures fade in one after another; after 9 seconds, or at the first key or
// click, it closes and the main loop opens the game window.
#include <array>
#include <cstdint>

#include "dialogs/intro_fades.h"
#include "engine/window.h"

class OClip;

constexpr int IntroWidth = 350;
constexpr int IntroHeight = 380;
constexpr uint32_t IntroBackground = 0x004C000D;  // red 13, green 0, blue 76
constexpr int IntroCorner = 30;
// The intro goes by itself this long after its first tick.
constexpr uint32_t IntroDurationMs = 9000;

class OWndIntro : public OWindow {
 public:
  using OWindow::OWindow;

  // Loads the title and the three pictures (a missing file raises LoadFileError).
  bool Open() override;
  // Hands over to the game window: the main loop opens it next.
  bool DestroyScene() override;
  // One step of the fades at the intro's own rate; closes once its time is up.
  void Tick(uint32_t now) override;
  // Any key or mouse button closes the intro.
  void OnKeyDown(int key, int x, int y) override;

  Link<OClip> titleClip;
  std::array<Link<OClip>, 3> pictures{};
  uint32_t startTime = 0;  // the first tick; 0 before it
  int32_t step = 0;

 private:
  // Asks for the close once, however many ticks and keys come before it happens.
  void CloseOnce();
  bool closeAsked = false;
};

// Builds the intro as start-up shows it: 350 x 380 on deep indigo, rounded,
// titled "Plinket", deleted with its OS window and not ending the program when
// it closes. Not opened; null when it could not be allocated.
OWndIntro* CreateIntroWindow();
