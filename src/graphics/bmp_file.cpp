/*
 * Turns the bytes of a BMP file into an ImageData, checking the headers and the extent of the rows
 * before any pixel is copied. Each failed check returns through Fail with its reason, while the
 * output is still empty.
 */
#include "graphics/bmp_file.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;

// Assembled byte by byte, so the address need not be aligned and the host's byte order does not
// matter.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int32_t I32(const uint8_t* p) {
  const uint32_t v = U32(p);
  int32_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

}  // namespace

bool ParseBmpFile(const uint8_t* data, size_t size, ImageData& out, std::string& error) {
  out = ImageData{};
  if (size < FileHeaderSize + InfoHeaderSize) return Fail(error, "file shorter than a BMP header");
  if (data[0] != 'B' || data[1] != 'M') return Fail(error, "not a BMP file");
  const uint32_t pixelOffset = U32(data + 10);
  const uint8_t* info = data + FileHeaderSize;
  const uint32_t infoSize = U32(info);
  // Later header versions (V4, V5) extend the 40-byte one; their extra fields do
  // not matter to uncompressed 24-bit rows.
  if (infoSize < InfoHeaderSize || infoSize > size - FileHeaderSize) return Fail(error, "bad information header");
  const int32_t width = I32(info + 4);
  const int32_t height = I32(info + 8);
  if (U16(info + 12) != 1) return Fail(error, "bad plane count");
  if (U16(info + 14) != 24) return Fail(error, "not a 24-bit BMP");
  if (U32(info + 16) != 0) return Fail(error, "compressed BMP");
  if (width <= 0 || height == 0) return Fail(error, "image size not positive");
  // Widened before the sign is dropped, since the magnitude of -2147483648 does not fit in 32
  // bits.
  const int64_t rows = std::llabs(int64_t{height});
  if (width > clipfile::MaxImageSide || rows > clipfile::MaxImageSide)
    return Fail(error, "image larger than 8192 pixels a side");
  // Rows are padded to four bytes: a width of 3 has 9 bytes of pixels and a stride of 12.
  const int32_t stride = clipfile::StrideFor(width, 24);
  const int64_t rowBytes = int64_t{stride} * rows;
  if (pixelOffset < FileHeaderSize + infoSize || pixelOffset > size ||
      rowBytes > static_cast<int64_t>(size - pixelOffset))
    return Fail(error, "pixel rows beyond the end of the file");

  out.width = width;
  out.height = height;
  out.bitsPerPixel = 24;
  out.stride = stride;
  const uint8_t* rowsStart = data + pixelOffset;
  // Stored bytes 10, 20, 30 (hexadecimal) give the key 0x302010, the same low-byte-first order
  // that OBitmap::GetPixel uses.
  out.key = uint32_t(rowsStart[0]) | uint32_t(rowsStart[1]) << 8 | uint32_t(rowsStart[2]) << 16;
  out.pixels.assign(static_cast<size_t>(rowBytes) + 4, 0);
  std::memcpy(out.pixels.data(), rowsStart, static_cast<size_t>(rowBytes));
  return true;
}
