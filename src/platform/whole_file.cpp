#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

template <class Bytes>
bool ReadInto(const std::string& path, size_t maxBytes, Bytes& out) {
  out.clear();
  size_t size = 0;
  const int fd = OpenRegularFile(path, maxBytes, size);
  if (fd < 0) return false;
  out.resize(size);
  size_t done = 0;
  bool ok = true;
  while (done < size) {
    const ssize_t n = ::read(fd, reinterpret_cast<char*>(&out[0]) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A file that shrank under us is not the file we measured.
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

}  // namespace

int OpenRegularFile(const std::string& path, size_t maxBytes, size_t& size) {
  size = 0;
  if (path.empty()) return -1;
  // Opening a FIFO for reading waits for a writer unless the open is non-blocking;
  // the kind is then judged on what was opened, so a swap after a check cannot fool it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  const bool fits = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
                    static_cast<unsigned long long>(st.st_size) <= maxBytes;
  const int flags = fits ? ::fcntl(fd, F_GETFL) : -1;
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  size = static_cast<size_t>(st.st_size);
  return fd;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
  return ReadInto(path, maxBytes, out);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out) {
  return ReadInto(path, maxBytes, out);
}

}  // namespace platform
