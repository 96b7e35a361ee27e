#include "server/sender_hash.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr char KeyFileName[] = "sender.key";
constexpr size_t HashBytes = 16;

std::string FileError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool ReadKey(const std::string& path, std::string& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    throw std::runtime_error(FileError("cannot read", path));
  }
  char buffer[SenderKeyBytes + 1];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (got != static_cast<ssize_t>(SenderKeyBytes))
    throw std::runtime_error("the sender key " + path + " is not " + std::to_string(SenderKeyBytes) + " bytes");
  key.assign(buffer, SenderKeyBytes);
  return true;
}

}  // namespace

std::string LoadOrCreateSenderKey(const std::string& folder) {
  const std::string path = folder + "/" + KeyFileName;
  std::string key;
  if (ReadKey(path, key)) return key;
  unsigned char fresh[SenderKeyBytes];
  if (RAND_bytes(fresh, sizeof fresh) != 1) throw std::runtime_error("no random bytes for the sender key");
  // Written aside and linked into place, so two first runs at once agree on one key.
  const std::string temporary = path + ".new." + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error(FileError("cannot write", temporary));
  const bool written = ::write(fd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) && ::fsync(fd) == 0;
  ::close(fd);
  const bool linked = written && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
  const int linkError = errno;
  ::unlink(temporary.c_str());
  if (!linked) {
    errno = linkError;
    throw std::runtime_error(FileError("cannot write", path));
  }
  if (!ReadKey(path, key)) throw std::runtime_error(FileError("cannot read", path));
  return key;
}

std::string SenderHash(const std::string& key, const std::string& address) {
  // A kept-alive connection's requests come from one address on one thread,
  // and each asks for the hash (the log line, the limit) while OpenSSL's HMAC
  // looks its algorithm up again on every call: under load that was several
  // per cent of the server's time.
  thread_local std::string lastKey, lastAddress, lastHash;
  if (!lastHash.empty() && address == lastAddress && key == lastKey) return lastHash;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(address.data()),
       address.size(), digest, &length);
  static const char hex[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < HashBytes && i < length; ++i) {
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 0xF];
  }
  lastKey = key;
  lastAddress = address;
  lastHash = text;
  return text;
}
