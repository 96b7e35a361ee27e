/*
 * Maps a whole regular file read-only and unmaps it on Close, on destruction or before another
 * Open.
 */
#include "platform/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include "platform/whole_file.h"

namespace platform {

MappedFile::~MappedFile() { Close(); }

bool MappedFile::Open(const std::string& path, size_t maxBytes) {
  // Comes before anything can fail, so a failed Open leaves the object closed rather than still
  // showing the old file.
  Close();
  size_t length = 0;
  const int fd = OpenRegularFile(path, maxBytes, length);
  if (fd < 0) return false;
  if (length == 0) {
    ::close(fd);
    return false;
  }
  void* mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping keeps the file alive; the descriptor is no longer needed.
  ::close(fd);
  if (mapped == MAP_FAILED) return false;
  view = static_cast<const uint8_t*>(mapped);
  size = length;
  return true;
}

void MappedFile::Close() {
  if (view) ::munmap(const_cast<uint8_t*>(view), size);
  view = nullptr;
  size = 0;
}

}  // namespace platform
