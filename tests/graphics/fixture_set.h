#pragma once
// The crafted files kept in tests/fixtures/ and fuzz/corpus/, described once.
// fixture_files_test.cpp checks the committed copies against these descriptions
// and rewrites them when PLINKET_WRITE_FIXTURES is set.
#include <string>
#include <utility>
#include <vector>

#include "clip_builder.h"

namespace testclip {

constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Magenta = 0xFF00FF;

// A 4 x 3 red picture keyed green, and a 2 x 2 blue one; fps 25.
inline Clip TwoFramesClip() {
  Clip c;
  c.entries = {{ImageRecord({4, 3, Green, {8, 8, 8}, Solid(Red)})},
               {ImageRecord({2, 2, Magenta, {8, 8, 8}, Solid(Blue)})}};
  c.frames = {{0, 0, 0, 0, {}}, {1, 2, 0, 1, {}}};
  return c;
}

// One picture used by two frames.
inline Clip SharedImageClip() {
  Clip c;
  c.fps = 10;
  c.entries = {{ImageRecord({3, 3, 0, {8, 8, 8}, Solid(Green)})}};
  c.frames = {{0, 0, 0, 0, {}}, {0, 0, 1, 0, {1}}};
  return c;
}

// A kind-2 entry between two bitmaps; the only frame shows the second bitmap.
inline Clip KindSkipClip() {
  Clip c;
  c.entries = {{ImageRecord({2, 2, 0, {8, 8, 8}, Solid(Red)})},
               {Bytes(20, 0xEE), 2},
               {ImageRecord({3, 1, 0, {8, 8, 8}, Solid(Green)})}};
  c.frames = {{0, 0, 0, 1, {}}};
  return c;
}

inline Clip BadMagicClip() {
  Clip c = TwoFramesClip();
  c.magic = 138;
  return c;
}

// Four frames with each script command.
inline Clip ScriptedClip() {
  Clip c;
  c.entries = {{ImageRecord({2, 2, 0, {8, 8, 8}, Solid(Red)})}};
  c.frames = {{0, 0, 0, 0, {3, 2}}, {0, 0, 0, 0, {4, 0}}, {0, 0, 0, 0, {1}}, {0, 0, 0, 0, {2}}};
  return c;
}

inline Painter Gradient() {
  return [](int x, int y) { return uint32_t(x * 40) << 16 | uint32_t(y * 40) << 8 | 0x33; };
}

using NamedFile = std::pair<std::string, Bytes>;

// Relative to tests/fixtures/.
inline std::vector<NamedFile> FixtureFiles() {
  return {{"clp/two_frames.clp", ClipFile(TwoFramesClip())},
          {"clp/shared_image.clp", ClipFile(SharedImageClip())},
          {"clp/kind_skip.clp", ClipFile(KindSkipClip())},
          {"clp/bad_magic.clp", ClipFile(BadMagicClip())},
          {"pictures/small.bmp", BmpFile(3, 2, Gradient())}};
}

// Relative to fuzz/corpus/.
inline std::vector<NamedFile> SeedFiles() {
  Clip negative = TwoFramesClip();
  negative.entries[0].record = ImageRecord({4, -3, Green, {8, 8, 8}, Gradient()});
  return {{"clip_file_fuzz/two_frames.clp", ClipFile(TwoFramesClip())},
          {"clip_file_fuzz/kind_skip.clp", ClipFile(KindSkipClip())},
          {"clip_file_fuzz/scripted.clp", ClipFile(ScriptedClip())},
          {"clip_file_fuzz/negative_height.clp", ClipFile(negative)},
          {"image_record_fuzz/rgb24.rec", ImageRecord({5, 3, Green, {8, 8, 8}, Gradient()})},
          {"image_record_fuzz/top_down.rec", ImageRecord({3, -2, 0, {8, 8, 8}, Gradient()})},
          {"image_record_fuzz/rgb565.rec", ImageRecord({3, 2, 0, {5, 6, 5}, Solid(0)})},
          {"bmp_file_fuzz/small.bmp", BmpFile(3, 2, Gradient())},
          {"bmp_file_fuzz/top_down.bmp", BmpFile(2, -3, Gradient())}};
}

}  // namespace testclip
