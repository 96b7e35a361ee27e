// OClip: loading clip files, frame timing, scripts, sharing and repaint rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_fixture.h"
#include "fixture_set.h"
#include "graphics/bitmap.h"
#include "graphics/clip.h"
#include "graphics/game_file.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/test_support.h"

namespace {

using namespace testclip;

// Loads clips from crafted files and from descriptions built in memory, then drives them in a 200
// x 200 window while the clock is held at 1000 ms. The tests move a clip by Tick, GoTo or StopAt
// and read back its frames, its current index and the draws pending in the window's display. SetUp
// must point the program folder at the fixtures before LoadFile resolves a name, and TearDown
// undoes that and the clock for later tests. A test releases the clips it made unless a script or
// a failed load already did so.
class ClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolder(PLINKET_FIXTURES);
    platform::SetTimeOverride(1000);
    window = MakeWindow(200, 200);
  }
  void TearDown() override {
    window->Close();
    platform::ClearTimeOverride();
    platform::SetProgramFolder("");
  }

  OClip* FromBytes(const Clip& description) {
    const Bytes bytes = ClipFile(description);
    auto* clip = new OClip();
    // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot stand in a
    // function that returns a pointer. The clip comes back even when the load failed, and the
    // caller releases it.
    EXPECT_TRUE(clip->Load(bytes.data(), static_cast<int32_t>(bytes.size())));
    return clip;
  }

  // A clip of n 2 x 2 frames, frame i running script[i].
  OClip* Scripted(float fps, const std::vector<std::vector<int32_t>>& scripts) {
    Clip c;
    c.fps = fps;
    // All frames name this one image, so a test can tell them apart only by index and script.
    c.entries = {{ImageRecord({2, 2, 0, {8, 8, 8}, Solid(Red)})}};
    for (const auto& s : scripts) c.frames.push_back({0, 0, 0, 0, s});
    return FromBytes(c);
  }

  OWindow* window = nullptr;
};

TEST_F(ClipTest, LoadsFramesSizesAndTheFirstFrameShown) {
  auto* clip = new OClip();
  ASSERT_TRUE(clip->LoadFile("clp\\two_frames.clp"));
  EXPECT_EQ(clip->fps, 25);
  ASSERT_EQ(clip->count, 2);
  // The size is the area all frames reach. Frame 0 is 4 x 3 at the origin and frame 1 is 2 x 2 at
  // (1, 2), reaching x 3 and y 4, which gives 4 x 4 although no picture is 4 high.
  EXPECT_EQ(clip->width, 4);
  EXPECT_EQ(clip->height, 4);
  EXPECT_TRUE(clip->frames[0]->visible);
  EXPECT_FALSE(clip->frames[1]->visible);
  EXPECT_EQ(clip->frames[1]->relX, 1);
  EXPECT_EQ(clip->frames[1]->relY, 2);
  EXPECT_EQ(static_cast<OBitmap*>(clip->frames[1])->key, Magenta);
  Release(clip);
}

TEST_F(ClipTest, ABadFileFailsAndLeavesTheClipEmpty) {
  const char* bad[] = {"clp\\bad_magic.clp", "clp\\missing.clp", "x", ""};
  for (const char* name : bad) {
    auto* clip = new OClip();
    EXPECT_FALSE(clip->LoadFile(name)) << name;
    EXPECT_EQ(clip->count, 0) << name;
    Release(clip);
  }
  auto* clip = new OClip();
  ASSERT_TRUE(clip->LoadFile("clp\\two_frames.clp"));
  // A failed reload also drops the two frames loaded before, so a caller cannot fall back on the
  // old contents.
  EXPECT_FALSE(clip->LoadFile("clp\\bad_magic.clp"));
  EXPECT_TRUE(clip->frames.empty());
  Release(clip);
}

TEST_F(ClipTest, ResolvesGameFileNamesAgainstTheProgramFolder) {
  const std::string folder = PLINKET_FIXTURES;
  // One leading backslash makes no difference, and upper case comes out as the lower-case path
  // under the program folder. A name with a drive or a doubled backslash comes back untouched.
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"clp\\two_frames.clp", folder + "/clp/two_frames.clp"},
      {"\\clp\\two_frames.clp", folder + "/clp/two_frames.clp"},
      {"CLP\\Two_Frames.CLP", folder + "/clp/two_frames.clp"},
      {"C:\\x.clp", "C:\\x.clp"},
      {"clp\\\\x.clp", "clp\\\\x.clp"},
      {"x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveGameFileName(c.name), c.path) << c.name;
  EXPECT_EQ(ResolveGameFileName(nullptr), "");
  for (const char* name : {"clp\\two_frames.clp", "\\clp\\two_frames.clp", "CLP\\Two_Frames.CLP"}) {
    auto* clip = new OClip();
    EXPECT_TRUE(clip->LoadFile(name)) << name;
    Release(clip);
  }
}

TEST_F(ClipTest, TwoFramesNamingOneImageSharePixels) {
  auto* clip = new OClip();
  ASSERT_TRUE(clip->LoadFile("clp\\shared_image.clp"));
  ASSERT_EQ(clip->count, 2);
  auto* first = static_cast<OBitmap*>(clip->frames[0]);
  auto* second = static_cast<OBitmap*>(clip->frames[1]);
  EXPECT_EQ(second->source, first);
  EXPECT_EQ(second->pixels, first->pixels);
  EXPECT_EQ(second->script, (std::vector<int32_t>{1}));
  EXPECT_EQ(second->relZ, 1);
  const size_t live = LiveObjectCount();
  Release(clip);
  // Three objects go: the clip and its two frame bitmaps. The second bitmap's source link to the
  // first must not keep either of them alive.
  EXPECT_EQ(LiveObjectCount(), live - 3);
}

TEST_F(ClipTest, AKindTwoEntryTakesNoImageIndex) {
  auto* clip = new OClip();
  ASSERT_TRUE(clip->LoadFile("clp\\kind_skip.clp"));
  ASSERT_EQ(clip->count, 1);
  // The frame names image 1. The entries are a 2 x 2 bitmap, a kind-2 entry and a 3 x 1 bitmap, so
  // counting the middle one would make 1 point at it instead of at the 3 x 1 picture.
  EXPECT_EQ(clip->frames[0]->width, 3);
  EXPECT_EQ(clip->frames[0]->height, 1);
  Release(clip);
}

TEST_F(ClipTest, AFrameNamingAMissingImageFailsTheLoad) {
  Clip c = TwoFramesClip();
  // The two images have indexes 0 and 1, so 2 is the first one past the end.
  c.frames[1].image = 2;
  const Bytes bytes = ClipFile(c);
  auto* clip = new OClip();
  // Counted after the clip itself exists, so an equal count later means that nothing the failed
  // load created is left over.
  const size_t live = LiveObjectCount();
  EXPECT_FALSE(clip->Load(bytes.data(), static_cast<int32_t>(bytes.size())));
  EXPECT_EQ(clip->count, 0);
  EXPECT_EQ(LiveObjectCount(), live);
  Release(clip);
}

// Frame shown after each tick, for ticks at the given times (ms after attaching at 1000).
std::vector<int> FramesAt(OClip* clip, const std::vector<uint32_t>& times) {
  std::vector<int> shown;
  for (uint32_t t : times) {
    clip->Tick(1000 + t);
    shown.push_back(clip->current);
  }
  return shown;
}

TEST_F(ClipTest, AdvancesAtItsFrameRateOneFrameATickAtMost) {
  // 25 fps makes a frame last 40 ms, so ticks every 10 ms advance at 40 and 80. The tick at 200 is
  // five frames late yet moves one; the lost frames are not made up at 210, and frame 2 comes at
  // 240.
  const struct {
    const char* name;
    float fps;
    std::vector<uint32_t> times;
    std::vector<int> frames;
  } cases[] = {
      {"25 fps ticked every 10 ms", 25, {10, 20, 30, 40, 50, 60, 70, 80}, {0, 0, 0, 1, 1, 1, 1, 2}},
      {"a tick 200 ms late advances once", 25, {200, 210, 240}, {1, 1, 2}},
      {"fps 0 never advances", 0, {10, 1000, 100000}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    OClip* clip = Scripted(c.fps, {{}, {}, {}, {}});
    window->Add(clip);
    EXPECT_EQ(FramesAt(clip, c.times), c.frames) << c.name;
    Release(clip);
  }
}

TEST_F(ClipTest, AnUnattachedClipDoesNotAdvance) {
  OClip* clip = Scripted(25, {{}, {}});
  EXPECT_EQ(FramesAt(clip, {40, 80, 120}), (std::vector<int>{0, 0, 0}));
  Release(clip);
}

TEST_F(ClipTest, GoToNowShowsTheFrameEvenWithoutAFrameRate) {
  OClip* clip = Scripted(0, {{}, {}, {}});
  window->Add(clip);
  // At fps 0 no tick would ever advance the clip, so the change has to come from GoTo itself,
  // without waiting for a tick.
  clip->GoTo(2, true);
  EXPECT_EQ(clip->current, 2);
  EXPECT_TRUE(clip->frames[2]->visible);
  EXPECT_FALSE(clip->frames[0]->visible);
  clip->GoTo(7, true);  // not a frame: nothing changes
  EXPECT_EQ(clip->current, 2);
  Release(clip);
}

TEST_F(ClipTest, ScriptsStopJumpStopAtAndDestroy) {
  // Code 1 stops, 3 goes to the frame in its argument and 4 stops at it. A jump shows at the next
  // due tick: in the first case frame 2 is shown at 80 ms and frame 0 at 120. With {3, 3} on frame
  // 0 the clip shows 3, wraps to 0, then jumps to 3 again. In {99, 4} the 99 is skipped and the 4
  // has no argument, so the frames run on as usual.
  const struct {
    const char* name;
    std::vector<std::vector<int32_t>> scripts;
    std::vector<int> frames;  // shown after ticks every 40 ms at 25 fps
    bool stopped;
  } cases[] = {
      {"stop at 0 from the last frame", {{}, {}, {4, 0}}, {1, 2, 0, 0, 0}, true},
      {"stop on entering", {{}, {1}, {}}, {1, 1, 1, 1, 1}, true},
      {"go to skips ahead", {{3, 3}, {}, {}, {}}, {3, 0, 3, 0, 3}, false},
      {"a command without its argument is ignored", {{}, {3}, {}}, {1, 2, 0, 1, 2}, false},
      {"unknown codes are ignored", {{}, {99, 4}, {}}, {1, 2, 0, 1, 2}, false},
  };
  for (const auto& c : cases) {
    OClip* clip = Scripted(25, c.scripts);
    window->Add(clip);
    EXPECT_EQ(FramesAt(clip, {40, 80, 120, 160, 200}), c.frames) << c.name;
    EXPECT_EQ(clip->stopped, c.stopped) << c.name;
    Release(clip);
  }
}

TEST_F(ClipTest, ADestroyScriptReleasesTheClipAndTheWindowLetsGo) {
  OClip* clip = Scripted(25, {{}, {2}, {}});
  const GraphLink clipLink = clip;
  window->Add(clip);
  ASSERT_EQ(window->Graphics().size(), 1u);
  // This tick enters frame 1, whose code 2 destroys the clip inside Tick. The raw pointer must not
  // be used after it; only the link can tell that the clip is gone.
  clip->Tick(1040);
  EXPECT_FALSE(clipLink);
  EXPECT_TRUE(window->Graphics().empty());
}

TEST_F(ClipTest, StopAtShowsTheFrameAndStaysThereUntilGoTo) {
  OClip* clip = Scripted(25, {{}, {}, {}});
  window->Add(clip);
  clip->StopAt(1, true);
  EXPECT_EQ(FramesAt(clip, {40, 80}), (std::vector<int>{1, 1}));
  // GoTo lifts the stop at once, while the frame is looked at only after the next due tick, at
  // 120.
  clip->GoTo(2, false);
  EXPECT_FALSE(clip->stopped);
  EXPECT_EQ(FramesAt(clip, {120}), (std::vector<int>{2}));
  clip->StopAt(0, false);
  EXPECT_EQ(FramesAt(clip, {160, 200}), (std::vector<int>{0, 0}));
  Release(clip);
}

TEST_F(ClipTest, AHiddenClipSwallowsTheRepaintsOfItsFrames) {
  OClip* clip = Scripted(0, {{}, {}});
  window->Add(clip);
  // Empties the draws left by adding the clip, so the next check counts only the removal caused by
  // hiding it.
  window->Render(false);
  clip->SetVisible(false);
  ASSERT_EQ(window->Display().PendingDraws().size(), 1u);
  EXPECT_TRUE(window->Display().PendingDraws()[0].remove);
  window->Render(false);
  clip->GoTo(1, true);
  EXPECT_TRUE(window->Display().PendingDraws().empty());
  // The frame change made while hidden is not lost: showing the clip reports a single draw, and it
  // is for frame 1.
  clip->SetVisible(true);
  ASSERT_EQ(window->Display().PendingDraws().size(), 1u);
  EXPECT_EQ(window->Display().PendingDraws()[0].drawable, clip->frames[1]);
  Release(clip);
}

TEST_F(ClipTest, ClonesShareFramePixelsAndShowTheSourcesCurrentFrame) {
  auto* proto = new OClip();
  const GraphLink protoLink = proto;
  ASSERT_TRUE(proto->LoadFile("clp\\two_frames.clp"));
  proto->SetLocked(true);
  // Done before cloning, so that the copy has to start on frame 1 with frame 0 hidden.
  proto->GoTo(1, true);
  auto* copy = static_cast<OClip*>(proto->Clone());
  ASSERT_EQ(copy->count, 2);
  EXPECT_EQ(copy->fps, 25);
  EXPECT_EQ(copy->current, 1);
  EXPECT_FALSE(copy->frames[0]->visible);
  EXPECT_TRUE(copy->frames[1]->visible);
  EXPECT_EQ(static_cast<OBitmap*>(copy->frames[1])->pixels, static_cast<OBitmap*>(proto->frames[1])->pixels);
  EXPECT_TRUE(proto->Load(nullptr, 0));  // a clip with clones keeps its frames
  EXPECT_EQ(proto->count, 2);
  Release(copy);
  // The clip is locked, so this Release leaves it alive. It has to be unlocked before a Release
  // can destroy it.
  Release(proto);
  EXPECT_TRUE(protoLink);
  proto->SetLocked(false);
  Release(proto);
  EXPECT_FALSE(protoLink);
}

TEST_F(ClipTest, RemoveFrameHidesAndDetachesTheFrame) {
  OClip* clip = Scripted(0, {{}, {}});
  window->Add(clip);
  OGraph* first = clip->frames[0];
  // The removed frame is no longer the clip's to free, so the test releases it separately below.
  clip->RemoveFrame(first);
  EXPECT_EQ(clip->count, 1);
  EXPECT_FALSE(first->visible);
  EXPECT_EQ(first->parent, nullptr);
  EXPECT_EQ(first->window, nullptr);
  Release(first);
  Release(clip);
}

TEST_F(ClipTest, LoadOrThrowReleasesTheClipAndNamesTheFile) {
  auto* clip = new OClip();
  const GraphLink clipLink = clip;
  try {
    // On failure the clip is released before the exception leaves, so the catch block must not
    // release it again.
    LoadOrThrow(clip, "clp\\missing.clp");
    ADD_FAILURE() << "no exception";
  } catch (const LoadFileError& e) {
    EXPECT_EQ(e.name, "clp\\missing.clp");
  }
  EXPECT_FALSE(clipLink);
  OClip* still = NewClipFromFile("clp\\two_frames.clp");
  // The file itself says 25 fps, but NewClipFromFile hands back a clip that stands still.
  EXPECT_EQ(still->fps, 0);
  EXPECT_TRUE(still->visible);
  Release(still);
  EXPECT_THROW(NewClipFromFile("clp\\bad_magic.clp"), LoadFileError);
}

}  // namespace
