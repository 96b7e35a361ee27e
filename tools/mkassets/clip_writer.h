#pragma once
// Writes the game's clip files: a 32-byte header, a table of image entries
// and frame records, then one image record (16-byte head and bottom-up rows
// of 24-bit pixels) per image.
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

struct ClipFrame {
  int image = 0;                // index into the clip's images
  double x = 0, y = 0, z = 0;  // offset within the clip
  std::vector<int32_t> script;
};

struct Clip {
  float fps = 0;
  std::vector<Image> images;
  std::vector<ClipFrame> frames;

  // Appends an image shown by one frame at (x, y).
  void AddFrame(Image image, double x = 0, double y = 0) {
    images.push_back(std::move(image));
    frames.push_back({int(images.size()) - 1, x, y, 0, {}});
  }
};

// A clip and the path, relative to the game's folder, it is written to.
struct NamedClip {
  std::string path;  // e.g. "clp/Balls/ball0.clp"
  Clip clip;
};

std::vector<uint8_t> EncodeClip(const Clip& clip);

// Writes bytes to a file, creating its folders; false on any failure.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Little-endian appenders shared by the file writers.
void PutU16(std::vector<uint8_t>& out, uint32_t v);
void PutU32(std::vector<uint8_t>& out, uint32_t v);
