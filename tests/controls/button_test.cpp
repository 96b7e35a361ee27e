// Buttons: looks from a clip's frame ranges, the look following the state,
// the caption, clones; check boxes: state cycling and the hand-over of the
// pointer and the keyboard.
#include <algorithm>

#include "control_fixture.h"
#include "controls/button.h"
#include "controls/checkbox.h"
#include "controls/control_sound.h"
#include "graphics/clip_builder.h"
#include "graphics/text.h"
#include "platform/audio.h"
#include "platform/test_support.h"
#include "sound/control_sound.h"
#include "sound/wave_files.h"

using namespace platform;

namespace {

// A clip file of n frames; frame i is a picture 10 + i pixels wide, so a look's
// frames tell which frames of the file they came from.
std::string WriteFramesClip(const soundtest::TempFolder& folder, int n) {
  testclip::Clip c;
  for (int i = 0; i < n; ++i) {
    c.entries.push_back({testclip::ImageRecord({10 + i, 8, 0, {8, 8, 8}, testclip::Solid(0x808080)})});
    c.frames.push_back({0, 0, 0, static_cast<int16_t>(i), {}});
  }
  std::string path = (folder.Path() / (std::to_string(n) + ".clp")).string();
  soundtest::WriteBytes(path, testclip::ClipFile(c));
  return path;
}

std::vector<int> FramesOf(const OClip* look) {
  std::vector<int> frames;
  if (!look) return frames;
  for (const OGraph* f : look->frames) frames.push_back(static_cast<int>(f->width) - 10);
  return frames;
}

OButton* PlainButton(bool focusable = true) { return new OButton("", nullptr, 0, 1, 4, focusable); }

// A focusable check box of two plain buttons, added to the window at (x, y).
OCheckbox* AddBox(OWindow* w, double x, double y, OButton*& first, OButton*& second) {
  first = PlainButton();
  second = PlainButton();
  auto* box = new OCheckbox(first, second, true);
  box->SetPosition(x, y, -1);
  w->Add(box);
  return box;
}

}  // namespace

TEST(Button, LooksComeFromTheFilesFrameRanges) {
  soundtest::TempFolder folder;
  struct Case {
    int frames;
    int starts[3];
    std::vector<int> normal, hover, pressed;
  } cases[] = {
      {2, {0, 1, 4}, {0}, {1}, {1}},
      {6, {0, 1, 4}, {0}, {1, 2, 3}, {4, 5}},
      {2, {0, 1, 1}, {0}, {1}, {1}},
      {1, {0, 1, 4}, {0}, {0}, {0}},
  };
  for (const Case& c : cases) {
    std::string file = WriteFramesClip(folder, c.frames);
    const size_t before = LiveObjectCount();
    auto* b = new OButton("", file.c_str(), c.starts[0], c.starts[1], c.starts[2], false);
    EXPECT_EQ(FramesOf(b->normal), c.normal) << c.frames << " frames";
    EXPECT_EQ(FramesOf(b->hover), c.hover) << c.frames << " frames";
    EXPECT_EQ(FramesOf(b->pressed), c.pressed) << c.frames << " frames";
    EXPECT_TRUE(b->normal->visible);
    EXPECT_FALSE(b->hover->visible);
    EXPECT_FALSE(b->pressed->visible);
    Release(b);
    EXPECT_EQ(LiveObjectCount(), before) << "the file's clip and every look go with the button";
  }
}

TEST(Button, AMissingFileGivesAnEmptyWorkingButton) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  auto* b = new OButton("OK", "clp\\no such file.clp", 0, 1, 4, true);
  EXPECT_EQ(b->width, 60);
  EXPECT_EQ(b->height, 30);
  EXPECT_EQ(b->caption->width, 54);
  EXPECT_EQ(b->caption->height, 24);
  w->Add(b);
  EXPECT_EQ(b->caption->relX, 3);  // centred with a 3-pixel border
  EXPECT_STREQ(b->GetText(), "OK");
  w->OnMouseMove(5, 5);
  w->OnKeyDown(VK_LBUTTON, 5, 5);
  w->OnKeyUp(VK_LBUTTON, 5, 5);
  EXPECT_EQ(w->Codes().back(), OControl::NotifyClicked);
  w->Close();
}

TEST(Button, TheLookFollowsTheState) {
  soundtest::TempFolder folder;
  std::string file = WriteFramesClip(folder, 6);
  auto* w = MakeWindow<NotifyLog>(200, 100);
  auto* b = new OButton("", file.c_str(), 0, 1, 4, false);
  w->Add(b);
  auto shown = [&] {
    return std::string(b->normal->visible ? "normal" : "") + (b->hover->visible ? "hover" : "") +
           (b->pressed->visible ? "pressed" : "");
  };
  w->OnMouseMove(2, 2);
  EXPECT_EQ(shown(), "hover");
  w->OnKeyDown(VK_LBUTTON, 2, 2);
  EXPECT_EQ(shown(), "pressed");
  w->OnMouseMove(150, 50);  // pressed, pointer away, no focus
  EXPECT_EQ(shown(), "normal");
  w->OnMouseMove(2, 2);
  EXPECT_EQ(shown(), "pressed");
  w->OnKeyUp(VK_LBUTTON, 2, 2);
  EXPECT_EQ(shown(), "hover");
  w->Close();
}

TEST(Button, ACloneSharesTheLooksAndKeepsTheCaption) {
  soundtest::TempFolder folder;
  std::string file = WriteFramesClip(folder, 6);
  auto* proto = new OButton("Go", file.c_str(), 0, 1, 4, true);
  proto->SetLocked(true);
  auto* copy = static_cast<OButton*>(proto->Clone());
  EXPECT_EQ(FramesOf(copy->hover), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FramesOf(copy->pressed), (std::vector<int>{4, 5}));
  EXPECT_STREQ(copy->GetText(), "Go");
  EXPECT_TRUE(copy->acceptsFocus);
  copy->SetText("Stop");
  EXPECT_STREQ(copy->GetText(), "Stop");
  EXPECT_STREQ(proto->GetText(), "Go");
  Release(copy);
  proto->SetLocked(false);
  Release(proto);
}

// A button's steps matter only to the look it shows: with a still one (one
// frame) it rests until touched; showing an animated one it is due at its rate.
TEST(Button, ItRestsUntilTouchedWhileItsShownLookIsStill) {
  soundtest::TempFolder folder;
  const struct Case {
    int frames;
    bool hovered;
    bool restsUntilTouched;
  } cases[] = {
      {6, false, true},  // normal: one frame
      {6, true, false},  // hover: three frames
      {2, true, true},   // hover: one frame
  };
  for (const Case& c : cases) {
    auto* w = MakeWindow<NotifyLog>(200, 100);
    auto* b = new OButton("", WriteFramesClip(folder, c.frames).c_str(), 0, 1, 4, false);
    w->Add(b);
    if (c.hovered) w->OnMouseMove(2, 2);
    uint32_t wait = UINT32_MAX;
    const bool atRest = b->AtRest(b->frameTime + 1000, wait);  // a step is due
    EXPECT_EQ(atRest && wait == UINT32_MAX, c.restsUntilTouched) << c.frames << (c.hovered ? " hovered" : "");
    w->Close();
  }
}

// Passed over while it rests, its stamps paid, a button shows the frames of a
// look it comes to show at the same ticks as one ticked every time.
TEST(Button, PassedOverAtRestItAnimatesAsOneTickedEveryTime) {
  soundtest::TempFolder folder;
  const std::string file = WriteFramesClip(folder, 6);  // looks at 25 fps
  uint32_t t = 50000;
  SetTimeOverride(t);
  auto* w = MakeWindow<NotifyLog>(300, 100);
  OButton* b[2];
  for (int i = 0; i < 2; ++i) {
    b[i] = new OButton("", file.c_str(), 0, 1, 4, false);
    b[i]->fps = 50;  // steps faster than its looks: the look's own time counts
    b[i]->SetPosition(100 * i, 0, 0);
    w->Add(b[i]);
  }
  std::vector<int> shown[2];
  for (int tick = 0; tick < 60; ++tick) {
    t += 10;
    if (tick == 23) {
      for (OButton* button : b) {
        button->flags |= OControl::Hover;
        button->UpdateState();
      }
    }
    b[0]->Tick(t);
    uint32_t wait = UINT32_MAX;
    if (b[1]->AtRest(t, wait) && wait == UINT32_MAX)
      b[1]->StampRest(t);
    else
      b[1]->Tick(t);
    for (int i = 0; i < 2; ++i) shown[i].push_back(b[i]->hover->visible ? b[i]->hover->current : -1);
  }
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_NE(std::count(shown[0].begin(), shown[0].end(), 2), 0) << "the look was not animated";
  w->Close();
  ClearTimeOverride();
}

TEST(Button, HoverAndClickSoundsPlayOnTheSingleVoice) {
  soundtest::TempFolder folder;
  soundtest::WriteBytes(folder.Path() / "hover.wav", soundtest::WaveBytes(soundtest::OneSecond()));
  std::vector<SoundRequest> plays;
  SetSoundObserver([&](const SoundRequest& r) { plays.push_back(r); });
  SetControlSoundPlayer(PlayControlSoundFile);  // as the start-up connects it
  auto* w = MakeWindow<NotifyLog>(200, 100);
  OButton* b = PlainButton();
  b->hoverSound = (folder.Path() / "hover.wav").string();
  b->clickSound = (folder.Path() / "missing.wav").string();  // silent, never an error
  w->Add(b);
  w->OnMouseMove(5, 5);
  w->OnKeyDown(VK_LBUTTON, 5, 5);
  w->OnKeyUp(VK_LBUTTON, 5, 5);
  SetSoundObserver(nullptr);
  SetControlSoundPlayer(nullptr);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].path, SoundPath::PlaySound);
  w->Close();
}

TEST(Checkbox, ClickedThreeTimesItShowsOneZeroOneAndReportsEachClick) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  OButton *first, *second;
  OCheckbox* box = AddBox(w, 10, 10, first, second);
  EXPECT_TRUE(first->visible);
  EXPECT_FALSE(second->visible);
  std::vector<int> states;
  for (int i = 0; i < 3; ++i) {
    if (i < 2) w->OnMouseMove(20, 20);  // the last click comes without a move
    w->OnKeyDown(VK_LBUTTON, 20, 20);
    w->OnKeyUp(VK_LBUTTON, 20, 20);
    states.push_back(box->GetState());
  }
  EXPECT_EQ(states, (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(second->visible);
  EXPECT_FALSE(first->visible);
  int clicks = 0;
  for (const auto& h : w->heard) {
    EXPECT_EQ(h.first, box);  // the window hears the check box, never its states
    clicks += h.second == OControl::NotifyClicked;
  }
  EXPECT_EQ(clicks, 3);
  // The pointer and the keyboard stay with the state now shown.
  EXPECT_EQ(w->Input().Capture(), second);
  EXPECT_EQ(w->Input().Focus(), second);
  w->Close();
}

TEST(Checkbox, FocusGivenToTheBoxGoesToItsStateAndEnterToggles) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  OButton *first, *second;
  OCheckbox* box = AddBox(w, 0, 0, first, second);
  w->Input().SetFocusControl(box);
  EXPECT_EQ(w->Input().Focus(), first);
  w->OnKeyDown(VK_RETURN, 0, 0);
  w->OnKeyUp(VK_RETURN, 0, 0);
  EXPECT_EQ(box->GetState(), 1);
  EXPECT_EQ(w->Input().Focus(), second);
  box->SetText("Sound");
  EXPECT_STREQ(box->GetText(), "Sound");
  EXPECT_STREQ(first->GetText(), "Sound");
  w->Close();
}
