/*
 * Runs the splash window: Open loads the clips, Tick fades them and watches the time, and
 * DestroyScene names the game as the next screen. The fade's step is kept in the window, but the
 * translucencies live in the clips, so each due tick gathers them, advances them and writes back
 * the changes. Timeout and key presses both end in CloseOnce.
 */
#include "dialogs/intro_window.h"

#include <new>

#include "engine/screen_switch.h"
#include "graphics/clip.h"

namespace {

const char* const TitleFile = "clp\\intPlnk.clp";
const char* const PictureFiles[3] = {"clp\\intBT1.clp", "clp\\intBT2.clp", "clp\\intBT3.clp"};
// The pictures stand a little left of the centre, in front of the title, the
// later ones in front of the earlier.
constexpr double PictureShiftX = -10;
constexpr double TitleZ = 10;
constexpr double PictureZ[3] = {9, 8, 7};
constexpr int32_t IntroFps = 25;

}  // namespace

bool OWndIntro::Open() {
  EngineLockGuard lock(EngineLock());
  step = 0;
  startTime = 0;
  closeAsked = false;
  // Each clip joins the window as soon as it exists, so a later missing file
  // leaves nothing unowned behind.
  titleClip = NewClipFromFile(TitleFile);
  titleClip->SetPosition(0, 0, TitleZ);
  Add(titleClip);
  for (size_t i = 0; i < pictures.size(); ++i) {
    OClip* p = NewClipFromFile(PictureFiles[i]);
    pictures[i] = p;
    // A picture 200 wide in a window 350 wide stands at 75 - 10 = 65.
    p->SetPosition((Display().LogicalWidth() - p->width) * 0.5 + PictureShiftX, (Display().LogicalHeight() - p->height) * 0.5, PictureZ[i]);
    p->SetTranslucency(IntroHidden);
    Add(p);
  }
  Render(false);
  SetFrameRate(IntroFps);
  return OWindow::Open();
}

bool OWndIntro::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  pendingScreen = ScreenGame;
  // The links are dropped before the base class takes the scene down.
  titleClip = nullptr;
  pictures = {};
  return OWindow::DestroyScene();
}

void OWndIntro::Tick(uint32_t now) {
  // Only the fades wait for a due frame; the time limit below is checked on every tick.
  if (Started() && IsDue(now)) {
    IntroFades fades;
    fades.step = step;
    for (size_t i = 0; i < pictures.size(); ++i)
      fades.translucency[i] = pictures[i] ? pictures[i]->translucency : IntroHidden;
    AdvanceIntroFades(fades);
    step = fades.step;
    for (size_t i = 0; i < pictures.size(); ++i)
      if (pictures[i] && pictures[i]->translucency != fades.translucency[i])
        pictures[i]->SetTranslucency(fades.translucency[i]);
  }
  // Zero means not started, so a clock reading of 0 is stored as 1.
  if (startTime == 0) startTime = now != 0 ? now : 1;
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  if (static_cast<uint32_t>(now - startTime) >= IntroDurationMs) CloseOnce();
  OWindow::Tick(now);
}

void OWndIntro::OnKeyDown(int, int, int) { CloseOnce(); }

void OWndIntro::CloseOnce() {
  if (closeAsked) return;
  closeAsked = true;
  PostClose();
}

OWndIntro* CreateIntroWindow() {
  EngineLockGuard lock(EngineLock());
  auto* intro = new (std::nothrow) OWndIntro(nullptr, ScreenWindowSpec(IntroWidth, IntroHeight, IntroBackground, "Plinket"));
  if (!intro) return nullptr;
  // Rounding needs an OS window; when its creation failed the object is still returned.
  if (!intro->CreationFailed()) platform::SetRoundedRegion(intro->Handle(), IntroWidth, IntroHeight, IntroCorner, IntroCorner);
  intro->SetQuitOnClose(false);
  intro->SetAutoDelete(true);
  return intro;
}
