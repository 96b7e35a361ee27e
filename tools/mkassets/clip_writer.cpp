/*
 * Serialises a Clip into bytes and puts byte vectors on disk. EncodeClip works out the table's
 * size first, because the header carries it and the image offsets start behind it, then appends
 * header, image entries, frame records and pixels in that order. Multi-byte numbers go through
 * PutU16 and PutU32, which split them with shifts, so the files come out little-endian whatever
 * the host.
 */
#include "clip_writer.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr int32_t ClipMagic = 137;
constexpr size_t HeaderSize = 32;
constexpr size_t ImageEntrySize = 12;
constexpr size_t FrameRecordSize = 32;
constexpr size_t ImageHeadSize = 16;
constexpr int16_t KindBitmap = 1;

// Rounds a row of 24-bit pixels up to a multiple of 4 bytes: width 10 needs 30 bytes and gets 32.
size_t Stride(int width) { return size_t((24 * width + 31) & ~31) / 8; }

// Must match what PutImageRecord appends, as the offsets in the table are summed from this before
// any pixel is written.
size_t ImageRecordSize(const Image& image) { return ImageHeadSize + Stride(image.width) * image.height; }

void PutF32(std::vector<uint8_t>& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  PutU32(out, bits);
}

void PutF64(std::vector<uint8_t>& out, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  PutU32(out, uint32_t(bits));
  PutU32(out, uint32_t(bits >> 32));
}

void PutImageRecord(std::vector<uint8_t>& out, const Image& image) {
  PutU32(out, image.width);
  PutU32(out, image.height);  // positive: bottom row first
  PutU32(out, KeyValue(image.key));
  out.insert(out.end(), {8, 8, 8, 0});
  const size_t stride = Stride(image.width);
  for (int y = image.height - 1; y >= 0; --y) {
    const size_t start = out.size();
    for (int x = 0; x < image.width; ++x) {
      const Rgb& c = image.At(x, y);
      out.insert(out.end(), {c.b, c.g, c.r});
    }
    // Pads the row with zeros up to its stride.
    out.resize(start + stride, 0);
  }
}

}  // namespace

void PutU16(std::vector<uint8_t>& out, uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

std::vector<uint8_t> EncodeClip(const Clip& clip) {
  size_t table = clip.images.size() * ImageEntrySize;
  for (const ClipFrame& f : clip.frames) table += FrameRecordSize + 4 * f.script.size();

  std::vector<uint8_t> out;
  PutU32(out, ClipMagic);
  PutU32(out, 0);
  PutU32(out, uint32_t(table));
  PutU32(out, 0);
  PutU32(out, 0);
  PutF32(out, clip.fps);
  PutU32(out, uint32_t(clip.images.size()));
  PutU32(out, uint32_t(clip.frames.size()));

  // Offsets count from the start of the file, so the first image lies right behind the header and
  // table; the last loop must write the images in this same order.
  size_t offset = HeaderSize + table;
  for (const Image& image : clip.images) {
    PutU32(out, uint32_t(offset));
    PutU32(out, uint32_t(ImageRecordSize(image)));
    PutU16(out, KindBitmap);
    PutU16(out, 0);
    offset += ImageRecordSize(image);
  }
  for (const ClipFrame& f : clip.frames) {
    PutF64(out, f.x);
    PutF64(out, f.y);
    PutF64(out, f.z);
    PutU16(out, uint32_t(f.image));
    PutU16(out, uint32_t(f.script.size()));
    PutU32(out, 0);
    for (int32_t c : f.script) PutU32(out, uint32_t(c));
  }
  for (const Image& image : clip.images) PutImageRecord(out, image);
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  const std::filesystem::path p(path);
  // An existing folder leaves ec clear, so ec is tested and not the return value.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (ec) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f);
}
