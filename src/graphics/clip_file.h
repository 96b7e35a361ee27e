#pragma once
// The clip file format (.clp) and its one image record, read from bytes in memory.
// Readers here never trust the file: every size, offset and index is checked
// before it is used, and nothing is allocated that the file's own bytes do not
// back. OClip and OBitmap build their objects from what these parsers return.
//
// Layout (all numbers little-endian):
//   header, 32 bytes:   int32 magic 137 | 4 reserved | int32 table size |
//                       8 reserved | float32 frames per second |
//                       int32 image entries | int32 frame records
//   table (from 32):    image entries, then frame records
//   image entry, 12:    int32 file offset | int32 record length | int16 kind | 2 reserved
//                       (kind 1 is a bitmap; other kinds are skipped and take no index)
//   frame record, 32+:  float64 x, y, z | int16 image index | uint16 command count |
//                       4 reserved | command count x int32 script
//   image record:       int32 width | int32 height (signed: > 0 rows stored bottom-up) |
//                       uint32 key | uint8 x 3 channel bits | 1 reserved |
//                       stride x |height| bytes of rows, stride = ((w x bpp + 31) & ~31) / 8
//
// What a well-formed file must also satisfy (a writer should keep to it):
//   - the table lies inside the file and holds all entries and frame records;
//   - each bitmap record lies inside the file and is longer than its 16-byte head,
//     its rows fit the record's length, width and |height| are 1..MaxImageSide;
//   - the bitmap records together are no longer than the file (each record is
//     read once; a table pointing many entries at one record is refused);
//   - channel bits add up to 15, 16, 24 or 32 (the game draws only 24);
//   - every frame's image index is below the number of bitmap entries;
//   - frame positions are finite and within +-MaxFramePosition.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace clipfile {

constexpr int32_t Magic = 137;
constexpr size_t HeaderSize = 32;
constexpr size_t ImageEntrySize = 12;
constexpr size_t FrameRecordSize = 32;
constexpr size_t ImageRecordHeadSize = 16;
constexpr int16_t KindBitmap = 1;

// A side longer than this is taken for a broken file, not a picture.
constexpr int32_t MaxImageSide = 8192;
// Frame offsets beyond this are not a sprite's; they would also overflow pixel rounding.
constexpr double MaxFramePosition = 1.0e6;
// The frame clock cannot tick faster than once a millisecond.
constexpr int32_t MaxFps = 1000;

// Frame script commands.
constexpr int32_t ScriptStop = 1;
constexpr int32_t ScriptDestroy = 2;
constexpr int32_t ScriptGoTo = 3;
constexpr int32_t ScriptStopAt = 4;

// Bytes per stored row for a picture width and depth (rows padded to 4 bytes);
// 15-bit pixels are stored in 16 bits.
int32_t StrideFor(int32_t width, int bitsPerPixel);

}  // namespace clipfile

// One picture as stored: header values and the rows in their stored order.
struct ImageData {
  int32_t width = 0;
  int32_t height = 0;  // signed: positive means the first stored row is the bottom one
  int bitsPerPixel = 0;
  int32_t stride = 0;
  uint32_t key = 0;             // transparent colour in the image's own encoding
  std::vector<uint8_t> pixels;  // stride x |height| bytes, plus 4 spare bytes
};

struct ClipFrameData {
  double x = 0, y = 0, z = 0;
  int imageIndex = 0;  // into ClipFileData::images; always valid after a successful parse
  std::vector<int32_t> script;
};

struct ClipFileData {
  int fps = 0;                       // truncated toward zero, 0 when negative, at most MaxFps
  std::vector<ImageData> images;     // the kind-1 entries in file order
  std::vector<ClipFrameData> frames;
};

// Decodes one image record of `size` bytes. On failure returns false, leaves `out`
// empty and names the reason in `error`.
bool ParseImageRecord(const uint8_t* data, size_t size, ImageData& out, std::string& error);

// Decodes a whole clip file. On failure returns false, leaves `out` empty and names
// the reason in `error`.
bool ParseClipFile(const uint8_t* data, size_t size, ClipFileData& out, std::string& error);

// The size a clip takes when loaded: each frame widens it to its image and to its
// offset plus its image.
void ClipExtent(const ClipFileData& clip, double& width, double& height);
