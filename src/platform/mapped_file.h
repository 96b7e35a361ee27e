#pragma once
// A read-only memory mapping of one whole regular file (the game's
// CreateFileMapping and MapViewOfFile).
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the file at path (a real path, already resolved). Fails for a missing
  // file, a file that is not a regular file, an empty one (nothing to map) and
  // one longer than maxBytes. Opens through the bounded reader's checks.
  bool Open(const std::string& path, size_t maxBytes);
  void Close();

  bool IsOpen() const { return view != nullptr; }
  const uint8_t* Data() const { return view; }
  size_t Size() const { return size; }

 private:
  const uint8_t* view = nullptr;
  size_t size = 0;
};

}  // namespace platform
