// The generated clip files hold what the screens rely on.
#include <algorithm>
#include <cmath>

#include "asset_files.h"
#include "graphics/clip.h"
#include "platform/paths.h"

namespace {

constexpr uint32_t Magenta = 0xFF00FF;

std::vector<std::string> Numbered(const std::string& pattern, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name = pattern;
    name.replace(name.find("%d"), 2, std::to_string(i));
    names.push_back(name);
  }
  return names;
}

// Every clip start-up and the screens open, as written on disk.
std::vector<std::string> AllClipFiles() {
  std::vector<std::string> all;
  for (const auto& set : {Numbered("clp/Alphabet/%d.clp", 2), Numbered("clp/AllWnd/%d.clp", 8),
                          Numbered("clp/MainWnd/%d.clp", 11), Numbered("clp/%d.clp", 10),
                          Numbered("clp/Controls/%d.clp", 4), Numbered("clp/Buttons/%d.clp", 19),
                          Numbered("clp/Balls/ball%d.clp", 7)})
    all.insert(all.end(), set.begin(), set.end());
  for (const char* single : {"clp/Controls/edit.clp", "clp/def_cbox.clp", "clp/Buttons/Zenfold.clp",
                             "clp/Buttons/Zenfol1.clp", "clp/intPlnk.clp", "clp/intBT1.clp", "clp/intBT2.clp",
                             "clp/intBT3.clp"})
    all.push_back(single);
  return all;
}

TEST(ClipAssets, EveryFileParsesAsTwentyFourBitKeyedPictures) {
  for (const std::string& name : AllClipFiles()) {
    SCOPED_TRACE(name);
    const ClipFileData clip = LoadClip(name);
    ASSERT_FALSE(clip.frames.empty());
    for (const ImageData& image : clip.images) {
      EXPECT_EQ(image.bitsPerPixel, 24);
      EXPECT_EQ(image.key, Magenta);
    }
  }
}

TEST(ClipAssets, EveryFileLoadsIntoAClipByTheNameTheGameUses) {
  platform::SetProgramFolder(PLINKET_GAME_DIR);
  for (std::string name : AllClipFiles()) {
    std::replace(name.begin(), name.end(), '/', '\\');  // as the game spells it
    SCOPED_TRACE(name);
    auto* clip = new OClip;
    EXPECT_TRUE(clip->LoadFile(name.c_str()));
    EXPECT_GT(clip->frames.size(), 0u);
    Release(clip);
  }
  platform::SetProgramFolder("");
}

TEST(ClipAssets, BallFramesGrowToTheFullBallCentred) {
  for (const std::string& name : Numbered("clp/Balls/ball%d.clp", 7)) {
    SCOPED_TRACE(name);
    const ClipFileData clip = LoadClip(name);
    ASSERT_EQ(clip.frames.size(), 10u);
    int previous = 0;
    for (size_t f = 0; f < clip.frames.size(); ++f) {
      const ImageData& image = FrameImage(clip, f);
      EXPECT_GT(image.width, previous) << "frame " << f;
      previous = image.width;
      EXPECT_EQ(image.width, Height(image));
      EXPECT_DOUBLE_EQ(clip.frames[f].x + image.width / 2.0, 16.0) << "frame " << f;
      EXPECT_DOUBLE_EQ(clip.frames[f].y + image.width / 2.0, 16.0) << "frame " << f;
      EXPECT_EQ(PixelAt(image, 0, 0), Magenta) << "corner of frame " << f << " is transparent";
      EXPECT_NE(PixelAt(image, image.width / 2, image.width / 2), Magenta) << "middle of frame " << f;
    }
    const ImageData& full = FrameImage(clip, 9);
    EXPECT_EQ(full.width, 32);
    EXPECT_EQ(Height(full), 32);
    EXPECT_EQ(clip.frames[9].x, 0);
    // The speed gauge sets frame-6 balls 25 pixels apart.
    EXPECT_LE(FrameImage(clip, 6).width, 25);
  }
}

TEST(ClipAssets, LettersAndDigitsFitTheirPitch) {
  const struct {
    const char* name;
    size_t frames;
    int pitch;
  } cases[] = {{"clp/Alphabet/0.clp", 38, 25}, {"clp/Alphabet/1.clp", 10, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClipFileData clip = LoadClip(c.name);
    ASSERT_EQ(clip.frames.size(), c.frames);
    for (size_t f = 0; f < clip.frames.size(); ++f)
      EXPECT_LE(clip.frames[f].x + FrameImage(clip, f).width, c.pitch) << "frame " << f;
  }
}

// Frame counts split into the looks a button builds: normal [n, h), hover [h, p), pressed [p, end).
struct Looks {
  int normal, hover, pressed;
};
Looks SplitLooks(int frames, int normalStart, int hoverStart, int pressedStart) {
  if (frames < 3 || pressedStart >= frames) pressedStart = frames - 1;
  if (frames < 2 || hoverStart >= frames) hoverStart = frames - 1;
  return {std::max(hoverStart - normalStart, 1), std::max(pressedStart - hoverStart, 1),
          std::max(frames - pressedStart, 1)};
}

TEST(ClipAssets, PictureButtonsHaveANormalThreeHoverAndAPressedFrame) {
  std::vector<std::string> buttons = Numbered("clp/Buttons/%d.clp", 19);
  buttons.push_back("clp/Buttons/Zenfold.clp");
  buttons.push_back("clp/Buttons/Zenfol1.clp");
  for (const std::string& name : buttons) {
    SCOPED_TRACE(name);
    const ClipFileData clip = LoadClip(name);
    ASSERT_GE(clip.frames.size(), 5u);
    const Looks looks = SplitLooks(int(clip.frames.size()), 0, 1, 4);
    EXPECT_EQ(looks.normal, 1);
    EXPECT_EQ(looks.hover, 3);
    EXPECT_GE(looks.pressed, 1);
    EXPECT_GT(clip.fps, 0) << "hover frames animate";
    for (size_t f = 1; f < clip.frames.size(); ++f) {
      EXPECT_EQ(FrameImage(clip, f).width, FrameImage(clip, 0).width);
      EXPECT_EQ(Height(FrameImage(clip, f)), Height(FrameImage(clip, 0)));
    }
  }
}

TEST(ClipAssets, ControlsHaveANormalAndAPointedFrame) {
  std::vector<std::string> controls = Numbered("clp/Controls/%d.clp", 4);
  controls.push_back("clp/Controls/edit.clp");
  controls.push_back("clp/def_cbox.clp");
  for (const std::string& name : controls) {
    SCOPED_TRACE(name);
    const ClipFileData clip = LoadClip(name);
    ASSERT_EQ(clip.frames.size(), 2u);
    const Looks looks = SplitLooks(2, 0, 1, 1);
    EXPECT_EQ(looks.normal, 1);
    EXPECT_EQ(looks.hover, 1);
    EXPECT_EQ(FrameImage(clip, 0).width, FrameImage(clip, 1).width);
  }
}

// Pictures that must fit the places the windows give them.
TEST(ClipAssets, PicturesFitTheirPlaces) {
  const struct {
    const char* name;
    int minWidth, maxWidth, minHeight, maxHeight;
  } cases[] = {
      {"clp/AllWnd/0.clp", 20, 20, 20, 20},    {"clp/AllWnd/2.clp", 20, 20, 20, 20},
      {"clp/AllWnd/4.clp", 20, 20, 20, 20},    {"clp/AllWnd/6.clp", 20, 20, 20, 20},
      {"clp/AllWnd/1.clp", 762, 800, 10, 10},  {"clp/AllWnd/5.clp", 762, 800, 10, 10},
      {"clp/AllWnd/3.clp", 10, 10, 562, 600},  {"clp/AllWnd/7.clp", 10, 10, 562, 600},
      {"clp/MainWnd/0.clp", 220, 220, 600, 600},
      {"clp/MainWnd/6.clp", 1, 540, 1, 8},      // the losing line stays in row 15
      {"clp/MainWnd/8.clp", 1, 13, 1, 600},     // the left border ends where balls begin
      {"clp/MainWnd/2.clp", 1, 600, 1, 13},     // so does the top border
      {"clp/MainWnd/4.clp", 1, 4, 1, 600},      // the right border ends at the panel
      {"clp/1.clp", 1, 351, 1, 50},             // options title above the boxes at y 65
      {"clp/2.clp", 1, 600, 1, 51},             // help title above the text at y 63
      {"clp/3.clp", 300, 320, 25, 31},          // score rows 31 pixels apart
      {"clp/4.clp", 1, 40, 1, 40},              // gauge socket
      {"clp/5.clp", 1, 316, 1, 400},            // result plate above the buttons at y 410
      {"clp/6.clp", 1, 312, 1, 374},            // options panel above OK at y 440
      {"clp/8.clp", 44, 48, 44, 48},            // ball holder 7 pixels around a ball
      {"clp/9.clp", 1, 336, 1, 102},            // scores heading above the first row at y 112
      {"clp/intPlnk.clp", 350, 350, 380, 380},
      {"clp/intBT1.clp", 1, 330, 1, 380},       {"clp/intBT2.clp", 1, 330, 1, 380},
      {"clp/intBT3.clp", 1, 330, 1, 380},
      {"clp/Buttons/0.clp", 1, 35, 1, 40},      // three top-right buttons 35 apart
      {"clp/Buttons/1.clp", 1, 35, 1, 40},      {"clp/Buttons/2.clp", 1, 35, 1, 40},
      {"clp/Buttons/3.clp", 1, 79, 1, 40},      // beside help's close button
      {"clp/Buttons/4.clp", 1, 87, 1, 60},      // left of options on the panel
      {"clp/Buttons/8.clp", 1, 90, 1, 40},      {"clp/Buttons/9.clp", 1, 116, 1, 40},
      {"clp/Buttons/11.clp", 1, 93, 1, 40},     {"clp/Buttons/12.clp", 1, 108, 1, 40},
      {"clp/Buttons/13.clp", 1, 100, 1, 40},
      {"clp/Buttons/17.clp", 1, 27, 1, 35},     {"clp/Buttons/18.clp", 1, 27, 1, 35},
      {"clp/Buttons/Zenfold.clp", 1, 200, 1, 40},
      {"clp/Controls/edit.clp", 1, 336, 1, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClipFileData clip = LoadClip(c.name);
    double width = 0, height = 0;
    ClipExtent(clip, width, height);
    EXPECT_GE(width, c.minWidth);
    EXPECT_LE(width, c.maxWidth);
    EXPECT_GE(height, c.minHeight);
    EXPECT_LE(height, c.maxHeight);
  }
}

// Option boxes stack at their height + 5 from y 65; the last must clear the gauge at y 218.
TEST(ClipAssets, OptionBoxesStackAboveTheSpeedGauge) {
  const ClipFileData box = LoadClip("clp/Controls/1.clp");
  const int height = Height(FrameImage(box, 0));
  EXPECT_LT(65 + 3 * (height + 5) + height, 218);
  // Skill boxes stand 40 apart.
  EXPECT_LE(Height(FrameImage(LoadClip("clp/Controls/3.clp"), 0)), 40);
}

TEST(ClipAssets, PanelLeavesTheScoreAndSkillPlacesPlain) {
  const ClipFileData panel = LoadClip("clp/MainWnd/0.clp");
  const ImageData& image = FrameImage(panel, 0);
  const uint32_t lavender = 255 | (204 << 8) | (204u << 16);  // blue, green, red
  // Units digit rests at (755, 290); the skill caption starts at (620, 365).
  for (const auto& p : {std::pair{755 + 11, 290 + 11}, {620 + 12, 365 + 12}, {620 + 5 * 25 + 12, 365 + 12}})
    EXPECT_EQ(PixelAt(image, p.first - 580, p.second), lavender) << p.first << "," << p.second;
}

}  // namespace
