#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

MappedFile::~MappedFile() { Close(); }

bool MappedFile::Open(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Devices and pipes have no size to map, and reading them could block.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return false;
  }
  size_t length = static_cast<size_t>(st.st_size);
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
