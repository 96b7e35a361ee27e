/*
 * Decodes a clip file held in memory into plain image and frame data. ParseClipFile checks the
 * header and the table size, then walks the image entries, handing bitmap records to
 * ParseImageRecord, and after them the frame records with their scripts. Images come first because
 * each frame's index is checked against the images kept. Both parsers empty their output at the
 * start and fill it only once their checks have passed, so a failure leaves nothing half read.
 */
#include "graphics/clip_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace clipfile {

int32_t StrideFor(int32_t width, int bitsPerPixel) {
  const int64_t storedBits = bitsPerPixel == 15 ? 16 : bitsPerPixel;
  // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which become 128 and give
  // 16 bytes. The 64-bit arithmetic keeps a large width from overflowing.
  return static_cast<int32_t>(((static_cast<int64_t>(width) * storedBits + 31) & ~int64_t{31}) / 8);
}

}  // namespace clipfile

namespace {

using namespace clipfile;

int32_t ReadI32(const uint8_t* p) {
  // Joining bytes by shifts makes the result independent of the host's byte order and of the
  // pointer's alignment.
  uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  int32_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

uint32_t ReadU32(const uint8_t* p) { return static_cast<uint32_t>(ReadI32(p)); }

int16_t ReadI16(const uint8_t* p) {
  uint16_t v = static_cast<uint16_t>(p[0] | p[1] << 8);
  int16_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

float ReadF32(const uint8_t* p) {
  uint32_t v = ReadU32(p);
  float out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

double ReadF64(const uint8_t* p) {
  uint64_t v = uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32;
  double out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

bool FramePositionOk(double v) { return std::isfinite(v) && std::fabs(v) <= MaxFramePosition; }

int FpsFromHeader(float fps) {
  if (!(fps > 0)) return 0;  // negative or NaN
  // The cap comes before the cast, since converting a float too large for int is undefined. A rate
  // of 12.9 becomes 12 and 0.5 becomes 0.
  if (fps >= static_cast<float>(MaxFps)) return MaxFps;
  return static_cast<int>(fps);
}

}  // namespace

bool ParseImageRecord(const uint8_t* data, size_t size, ImageData& out, std::string& error) {
  out = ImageData{};
  if (size <= ImageRecordHeadSize) return Fail(error, "image record of 16 bytes or less");
  const int32_t width = ReadI32(data);
  const int32_t height = ReadI32(data + 4);
  const int bits = data[12] + data[13] + data[14];
  if (width <= 0 || height == 0) return Fail(error, "image size not positive");
  // Widened first, because the magnitude of the lowest int32 does not fit in an int32.
  const int64_t rows = std::abs(static_cast<int64_t>(height));
  if (width > MaxImageSide || rows > MaxImageSide) return Fail(error, "image larger than 8192 pixels a side");
  if (bits != 15 && bits != 16 && bits != 24 && bits != 32)
    return Fail(error, "unsupported bits per pixel " + std::to_string(bits));
  const int32_t stride = StrideFor(width, bits);
  // With both sides capped at 8192 and at most 32 bits per pixel, this is no more than 32768 *
  // 8192 = 268435456 bytes. It is compared with the record before memory is taken.
  const int64_t rowBytes = int64_t{stride} * rows;
  if (rowBytes > static_cast<int64_t>(size - ImageRecordHeadSize))
    return Fail(error, "image rows longer than the record");

  out.width = width;
  out.height = height;
  out.bitsPerPixel = bits;
  out.stride = stride;
  out.key = ReadU32(data + 8);
  // Four spare bytes: a reader of the last pixel may fetch a whole word.
  out.pixels.assign(static_cast<size_t>(rowBytes) + 4, 0);
  std::memcpy(out.pixels.data(), data + ImageRecordHeadSize, static_cast<size_t>(rowBytes));
  return true;
}

bool ParseClipFile(const uint8_t* data, size_t size, ClipFileData& out, std::string& error) {
  out = ClipFileData{};
  ClipFileData clip;
  if (size < HeaderSize) return Fail(error, "file shorter than the 32-byte header");
  if (ReadI32(data) != Magic) return Fail(error, "bad magic (not 137)");
  const int32_t tableSize = ReadI32(data + 8);
  const int32_t imageCount = ReadI32(data + 24);
  const int32_t frameCount = ReadI32(data + 28);
  clip.fps = FpsFromHeader(ReadF32(data + 20));
  // The size check above keeps this subtraction from wrapping below zero.
  if (tableSize < 0 || static_cast<uint64_t>(tableSize) > size - HeaderSize)
    return Fail(error, "table block beyond the end of the file");
  if (imageCount < 0 || frameCount < 0) return Fail(error, "negative entry count");
  const uint8_t* table = data + HeaderSize;
  const uint64_t imageBytes = uint64_t(imageCount) * ImageEntrySize;
  if (imageBytes > static_cast<uint64_t>(tableSize)) return Fail(error, "image entries beyond the table");
  // The image entries are known to fit, so the difference is not negative. A table of 100 bytes
  // with 3 image entries leaves 64, room for two frame records.
  if (uint64_t(frameCount) * FrameRecordSize > tableSize - imageBytes)
    return Fail(error, "frame records beyond the table");

  uint64_t recordBytes = 0;
  for (int32_t i = 0; i < imageCount; ++i) {
    const uint8_t* entry = table + size_t(i) * ImageEntrySize;
    // With entries of kinds 1, 5 and 1, the third becomes image 1; the second is passed over
    // before its offset and length are looked at.
    if (ReadI16(entry + 8) != KindBitmap) continue;
    const int32_t offset = ReadI32(entry);
    const int32_t length = ReadI32(entry + 4);
    const std::string which = "image entry " + std::to_string(i) + ": ";
    if (offset < 0 || length < 0 || uint64_t(offset) + uint64_t(length) > size)
      return Fail(error, which + "record beyond the end of the file");
    // The running total bounds the pixel bytes copied for all images together by the size of the
    // file.
    recordBytes += uint64_t(length);
    if (recordBytes > size) return Fail(error, which + "image records together longer than the file");
    ImageData image;
    std::string why;
    if (!ParseImageRecord(data + offset, size_t(length), image, why)) return Fail(error, which + why);
    clip.images.push_back(std::move(image));
  }

  size_t pos = size_t(imageBytes);
  for (int32_t i = 0; i < frameCount; ++i) {
    const std::string which = "frame " + std::to_string(i) + ": ";
    // The count check before the loops covered only the fixed 32 bytes of each record. Scripts use
    // up table space as well, so the room left is measured again for each frame.
    if (size_t(tableSize) - pos < FrameRecordSize) return Fail(error, which + "record beyond the table");
    const uint8_t* rec = table + pos;
    ClipFrameData frame;
    frame.x = ReadF64(rec);
    frame.y = ReadF64(rec + 8);
    frame.z = ReadF64(rec + 16);
    frame.imageIndex = ReadI16(rec + 24);
    const size_t commands = ReadU16(rec + 26);
    pos += FrameRecordSize;
    // The count is at most 65535, so the product cannot overflow, and pos has not passed the
    // table's end.
    if (commands * 4 > size_t(tableSize) - pos) return Fail(error, which + "script beyond the table");
    if (frame.imageIndex < 0 || size_t(frame.imageIndex) >= clip.images.size())
      return Fail(error, which + "image index " + std::to_string(frame.imageIndex) + " out of range");
    if (!FramePositionOk(frame.x) || !FramePositionOk(frame.y) || !FramePositionOk(frame.z))
      return Fail(error, which + "position out of range");
    frame.script.reserve(commands);
    for (size_t c = 0; c < commands; ++c) frame.script.push_back(ReadI32(table + pos + 4 * c));
    pos += commands * 4;
    clip.frames.push_back(std::move(frame));
  }
  out = std::move(clip);
  return true;
}

void ClipExtent(const ClipFileData& clip, double& width, double& height) {
  width = height = 0;
  for (const ClipFrameData& frame : clip.frames) {
    // The index is used unchecked, so the clip must come from a successful parse.
    const ImageData& image = clip.images[size_t(frame.imageIndex)];
    const double w = image.width;
    const double h = std::abs(static_cast<double>(image.height));
    // An image 40 wide at x = 10 needs 50; at x = -10 it still counts as 40.
    width = std::max({width, w, frame.x + w});
    height = std::max({height, h, frame.y + h});
  }
}
