#pragma once
// Writes clip files, image records and BMP files from readable descriptions, so
// that test inputs, the files in tests/fixtures/ and the fuzz seeds are never
// edited by hand. Every field can be set to a wrong value on purpose.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace testclip {

using Bytes = std::vector<uint8_t>;

inline void PutU32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutI32(Bytes& b, int32_t v) { PutU32(b, static_cast<uint32_t>(v)); }
inline void PutU16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutF32(Bytes& b, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(b, u);
}
inline void PutF64(Bytes& b, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  PutU32(b, static_cast<uint32_t>(u));
  PutU32(b, static_cast<uint32_t>(u >> 32));
}
inline void SetI32(Bytes& b, size_t at, int32_t v) {
  Bytes le;
  PutI32(le, v);
  std::copy(le.begin(), le.end(), b.begin() + std::ptrdiff_t(at));
}

// Colour of picture pixel (x, y), y = 0 the top row, as 0x00RRGGBB.
using Painter = std::function<uint32_t(int x, int y)>;
inline Painter Solid(uint32_t colour) {
  return [colour](int, int) { return colour; };
}

inline int StrideOf(int width, int bits) { return ((width * (bits == 15 ? 16 : bits) + 31) & ~31) / 8; }

// 24-bit rows in stored order for a signed height (positive: bottom row first).
inline Bytes Rows(int width, int height, const Painter& paint) {
  const int rows = height < 0 ? -height : height;
  const int stride = StrideOf(width, 24);
  Bytes out(size_t(stride) * size_t(rows), 0);
  for (int y = 0; y < rows; ++y) {
    uint8_t* line = out.data() + size_t(height > 0 ? rows - 1 - y : y) * size_t(stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t c = paint(x, y);
      line[3 * x] = uint8_t(c);
      line[3 * x + 1] = uint8_t(c >> 8);
      line[3 * x + 2] = uint8_t(c >> 16);
    }
  }
  return out;
}

struct Record {
  int32_t width = 2, height = 2;
  uint32_t key = 0;
  uint8_t bits[3] = {8, 8, 8};
  Painter paint = Solid(0);
  int rowBytesDelta = 0;  // bytes added to (or cut from) the pixel rows
};

inline Bytes ImageRecord(const Record& r) {
  Bytes b;
  PutI32(b, r.width);
  PutI32(b, r.height);
  PutU32(b, r.key);
  b.insert(b.end(), {r.bits[0], r.bits[1], r.bits[2], 0});
  const int bits = r.bits[0] + r.bits[1] + r.bits[2];
  Bytes rows;
  if (bits == 24 && r.width > 0 && r.width <= 64 && r.height != 0 && r.height >= -64 && r.height <= 64)
    rows = Rows(r.width, r.height, r.paint);
  else if (r.width > 0 && r.width <= 64 && r.height != 0 && r.height >= -64 && r.height <= 64)
    rows.assign(size_t(StrideOf(r.width, bits)) * size_t(r.height < 0 ? -r.height : r.height), 0x5A);
  if (r.rowBytesDelta < 0) rows.resize(rows.size() - size_t(-r.rowBytesDelta));
  if (r.rowBytesDelta > 0) rows.insert(rows.end(), size_t(r.rowBytesDelta), 0);
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

struct Entry {
  Bytes record;
  int16_t kind = 1;
  int64_t offset = -1;  // -1: where the builder puts the record
  int64_t length = -1;  // -1: the record's own length
};

struct Frame {
  double x = 0, y = 0, z = 0;
  int16_t image = 0;
  std::vector<int32_t> script;
  int commandCountDelta = 0;  // a count that disagrees with the script written
};

struct Clip {
  int32_t magic = 137;
  float fps = 25;
  std::vector<Entry> entries;
  std::vector<Frame> frames;
  int64_t tableSize = -1;   // -1: the real size
  int64_t imageCount = -1;  // -1: entries.size()
  int64_t frameCount = -1;  // -1: frames.size()
};

inline Bytes ClipFile(const Clip& c) {
  Bytes table;
  size_t tableLen = c.entries.size() * 12;
  for (const Frame& f : c.frames) tableLen += 32 + 4 * f.script.size();
  size_t at = 32 + tableLen;
  for (const Entry& e : c.entries) {
    PutI32(table, int32_t(e.offset >= 0 ? e.offset : int64_t(at)));
    PutI32(table, int32_t(e.length >= 0 ? e.length : int64_t(e.record.size())));
    PutU16(table, static_cast<uint16_t>(e.kind));
    PutU16(table, 0);
    at += e.record.size();
  }
  for (const Frame& f : c.frames) {
    PutF64(table, f.x);
    PutF64(table, f.y);
    PutF64(table, f.z);
    PutU16(table, static_cast<uint16_t>(f.image));
    PutU16(table, static_cast<uint16_t>(int(f.script.size()) + f.commandCountDelta));
    PutU32(table, 0);
    for (int32_t cmd : f.script) PutI32(table, cmd);
  }
  Bytes b;
  PutI32(b, c.magic);
  PutU32(b, 0);
  PutI32(b, int32_t(c.tableSize >= 0 ? c.tableSize : int64_t(table.size())));
  PutU32(b, 0);
  PutU32(b, 0);
  PutF32(b, c.fps);
  PutI32(b, int32_t(c.imageCount >= 0 ? c.imageCount : int64_t(c.entries.size())));
  PutI32(b, int32_t(c.frameCount >= 0 ? c.frameCount : int64_t(c.frames.size())));
  b.insert(b.end(), table.begin(), table.end());
  for (const Entry& e : c.entries) b.insert(b.end(), e.record.begin(), e.record.end());
  return b;
}

// An uncompressed 24-bit BMP file.
inline Bytes BmpFile(int width, int height, const Painter& paint) {
  const Bytes rows = Rows(width, height, paint);
  Bytes b{'B', 'M'};
  PutU32(b, uint32_t(54 + rows.size()));
  PutU32(b, 0);
  PutU32(b, 54);
  PutU32(b, 40);
  PutI32(b, width);
  PutI32(b, height);
  PutU16(b, 1);
  PutU16(b, 24);
  PutU32(b, 0);
  PutU32(b, uint32_t(rows.size()));
  PutU32(b, 2835);
  PutU32(b, 2835);
  PutU32(b, 0);
  PutU32(b, 0);
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

}  // namespace testclip
