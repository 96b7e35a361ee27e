/*
 * Tells the player why a start failed, with a short message box and a fuller line on standard
 * error. A clip failure arrives as just a file name, so its cause is worked out afterwards by
 * taking the file through its checks again, from path to parse, and stopping at the first that
 * fails.
 */
#include "app/start_up_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/clip_file.h"
#include "graphics/game_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace {

// "clp/Balls/ball0.clp" gives "clp/Balls"; a bare name, or the empty path of a name that did not
// resolve, gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

ClipFailure DiagnoseClipFile(const std::string& fileName) {
  ClipFailure failure;
  failure.path = ResolveGameFileName(fileName.c_str());
  if (failure.path.empty()) {
    failure.reason = "not a file name";
    return failure;
  }
  struct stat info;
  if (stat(failure.path.c_str(), &info) != 0) {
    failure.reason = errno == ENOENT ? "no such file" : std::strerror(errno);
    return failure;
  }
  if (!S_ISREG(info.st_mode)) {
    failure.reason = "not a regular file";
    return failure;
  }
  if (static_cast<unsigned long long>(info.st_size) > MaxGameFileBytes) {
    failure.reason = "larger than any clip file";
    return failure;
  }
  std::vector<uint8_t> bytes;
  // Cleared because a read can fail without setting errno, and a value left by an earlier call
  // would then be reported as the cause.
  errno = 0;
  if (!platform::ReadWholeFile(failure.path, MaxGameFileBytes, bytes)) {
    failure.reason = errno != 0 ? std::strerror(errno) : "cannot be read";
    return failure;
  }
  ClipFileData data;
  if (!ParseClipFile(bytes.data(), bytes.size(), data, failure.reason)) {
    // The parser's own reason is kept; this one fills in when it gave none.
    if (failure.reason.empty()) failure.reason = "not a clip file";
    return failure;
  }
  // It reads now; whatever failed before (a file being replaced) has passed.
  failure.reason = "could not be loaded";
  return failure;
}

void ReportClipError(const std::string& fileName) {
  const ClipFailure failure = DiagnoseClipFile(fileName);
  std::fprintf(stderr, "plinket: Could not read clip: %s: %s (searched %s)\n", fileName.c_str(),
               failure.reason.c_str(), FolderOf(failure.path).c_str());
  platform::ShowMessageBox("ERROR", "Could not read clip: " + fileName);
}

void ReportOpenFailure(const std::string& what) {
  std::fprintf(stderr, "plinket: Could not read clip: the %s could not be built (game folder %s)\n", what.c_str(),
               platform::ProgramFolder().c_str());
  platform::ShowMessageBox("", "Could not read clip");
}
