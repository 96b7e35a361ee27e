#include "server/store/sqlite_frame_writes.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace {

// A log frame's header, written just before its page. Bytes 4-7 of a
// commit's last frame hold the file's size in pages after it; zero in others.
constexpr int FrameHeaderBytes = 24;
constexpr int CommitSizeOffset = 4;
// Held bytes are written past this much, commit or not (a large transaction).
constexpr size_t MostHeld = 4 << 20;
// SQLite's own layer writes at most 128 KB less a byte in one call.
constexpr size_t MostInOneWrite = 120 << 10;

sqlite3_vfs* fileLayer = nullptr;  // SQLite's own, underneath

// SQLite allocates szOsFile bytes for each file: this, then the file layer's own.
struct FramedFile {
  sqlite3_file base;
  sqlite3_io_methods methods;  // as the file's own, but through here
  sqlite3_file* inner;
  bool isLog;
  // A log's adjoining bytes not yet written, from heldOffset on.
  std::vector<unsigned char> held;
  sqlite3_int64 heldOffset;
  bool commitHeaderLast;  // the last write held was a commit frame's header
  int failed;             // a write of held bytes that no call could report
};

constexpr size_t InnerOffset = (sizeof(FramedFile) + 7) / 8 * 8;

// The log this thread's connection holds bytes for: a connection is used by
// one thread at a time, and it publishes a commit, through the shared memory
// of its database file, on the thread that wrote the commit's frames.
thread_local FramedFile* holdingLog = nullptr;

FramedFile* Of(sqlite3_file* file) { return reinterpret_cast<FramedFile*>(file); }
const sqlite3_io_methods& Inner(FramedFile* file) { return *file->inner->pMethods; }

int WriteHeld(FramedFile* file) {
  if (holdingLog == file) holdingLog = nullptr;
  if (file->failed != SQLITE_OK) {
    const int failed = file->failed;
    file->failed = SQLITE_OK;
    file->held.clear();
    return failed;
  }
  int code = SQLITE_OK;
  for (size_t done = 0; done < file->held.size() && code == SQLITE_OK; done += MostInOneWrite) {
    const size_t size = std::min(MostInOneWrite, file->held.size() - done);
    code = Inner(file).xWrite(file->inner, file->held.data() + done, static_cast<int>(size),
                              file->heldOffset + static_cast<sqlite3_int64>(done));
  }
  file->held.clear();
  return code;
}

// Before shared memory is touched: a commit about to be published, or a lock
// taken or let go, finds the log written.
void WriteThisThreadsLog() {
  if (FramedFile* log = holdingLog) {
    const int code = WriteHeld(log);
    if (code != SQLITE_OK) log->failed = code;  // the log's next call says so
  }
}

int Close(sqlite3_file* base) {
  FramedFile* file = Of(base);
  const int written = WriteHeld(file);
  const int closed = Inner(file).xClose(file->inner);
  file->~FramedFile();
  return written != SQLITE_OK ? written : closed;
}

int Read(sqlite3_file* base, void* into, int amount, sqlite3_int64 offset) {
  FramedFile* file = Of(base);
  if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  return Inner(file).xRead(file->inner, into, amount, offset);
}

int Write(sqlite3_file* base, const void* data, int amount, sqlite3_int64 offset) {
  FramedFile* file = Of(base);
  if (!file->isLog) return Inner(file).xWrite(file->inner, data, amount, offset);
  if (holdingLog && holdingLog != file) WriteThisThreadsLog();
  if (file->failed != SQLITE_OK ||
      (!file->held.empty() && offset != file->heldOffset + static_cast<sqlite3_int64>(file->held.size()))) {
    if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  }
  if (file->held.empty()) file->heldOffset = offset;
  const auto* bytes = static_cast<const unsigned char*>(data);
  file->held.insert(file->held.end(), bytes, bytes + amount);
  holdingLog = file;
  const bool commitPage = file->commitHeaderLast && amount != FrameHeaderBytes;
  file->commitHeaderLast = false;
  if (amount == FrameHeaderBytes) {
    file->commitHeaderLast = bytes[CommitSizeOffset] | bytes[CommitSizeOffset + 1] |
                             bytes[CommitSizeOffset + 2] | bytes[CommitSizeOffset + 3];
  }
  if (commitPage || file->held.size() >= MostHeld) return WriteHeld(file);
  return SQLITE_OK;
}

int Truncate(sqlite3_file* base, sqlite3_int64 size) {
  FramedFile* file = Of(base);
  if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  return Inner(file).xTruncate(file->inner, size);
}

int Sync(sqlite3_file* base, int flags) {
  FramedFile* file = Of(base);
  if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  return Inner(file).xSync(file->inner, flags);
}

int FileSize(sqlite3_file* base, sqlite3_int64* size) {
  FramedFile* file = Of(base);
  if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  return Inner(file).xFileSize(file->inner, size);
}

int Lock(sqlite3_file* base, int level) { return Inner(Of(base)).xLock(Of(base)->inner, level); }
int Unlock(sqlite3_file* base, int level) { return Inner(Of(base)).xUnlock(Of(base)->inner, level); }
int CheckReservedLock(sqlite3_file* base, int* out) {
  return Inner(Of(base)).xCheckReservedLock(Of(base)->inner, out);
}

int FileControl(sqlite3_file* base, int op, void* arg) {
  FramedFile* file = Of(base);
  if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  return Inner(file).xFileControl(file->inner, op, arg);
}

int SectorSize(sqlite3_file* base) { return Inner(Of(base)).xSectorSize(Of(base)->inner); }
int DeviceCharacteristics(sqlite3_file* base) {
  return Inner(Of(base)).xDeviceCharacteristics(Of(base)->inner);
}

int ShmMap(sqlite3_file* base, int region, int size, int extend, void volatile** out) {
  return Inner(Of(base)).xShmMap(Of(base)->inner, region, size, extend, out);
}
int ShmLock(sqlite3_file* base, int offset, int count, int flags) {
  WriteThisThreadsLog();
  return Inner(Of(base)).xShmLock(Of(base)->inner, offset, count, flags);
}
void ShmBarrier(sqlite3_file* base) {
  WriteThisThreadsLog();
  Inner(Of(base)).xShmBarrier(Of(base)->inner);
}
int ShmUnmap(sqlite3_file* base, int deleting) { return Inner(Of(base)).xShmUnmap(Of(base)->inner, deleting); }

int Fetch(sqlite3_file* base, sqlite3_int64 offset, int amount, void** out) {
  FramedFile* file = Of(base);
  if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  return Inner(file).xFetch(file->inner, offset, amount, out);
}
int Unfetch(sqlite3_file* base, sqlite3_int64 offset, void* page) {
  return Inner(Of(base)).xUnfetch(Of(base)->inner, offset, page);
}

// The file's methods as its own are, each through here: no newer ones than it has.
sqlite3_io_methods MethodsLike(const sqlite3_io_methods& inner) {
  sqlite3_io_methods methods{};
  methods.iVersion = inner.iVersion < 3 ? inner.iVersion : 3;
  methods.xClose = Close;
  methods.xRead = Read;
  methods.xWrite = Write;
  methods.xTruncate = Truncate;
  methods.xSync = Sync;
  methods.xFileSize = FileSize;
  methods.xLock = Lock;
  methods.xUnlock = Unlock;
  methods.xCheckReservedLock = CheckReservedLock;
  methods.xFileControl = FileControl;
  methods.xSectorSize = SectorSize;
  methods.xDeviceCharacteristics = DeviceCharacteristics;
  if (methods.iVersion >= 2) {
    methods.xShmMap = ShmMap;
    methods.xShmLock = ShmLock;
    methods.xShmBarrier = ShmBarrier;
    methods.xShmUnmap = ShmUnmap;
  }
  if (methods.iVersion >= 3) {
    methods.xFetch = Fetch;
    methods.xUnfetch = Unfetch;
  }
  return methods;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* base, int flags, int* outFlags) {
  FramedFile* file = new (base) FramedFile{};
  file->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(base) + InnerOffset);
  file->inner->pMethods = nullptr;
  file->isLog = (flags & SQLITE_OPEN_WAL) != 0;
  const int code = fileLayer->xOpen(fileLayer, name, file->inner, flags, outFlags);
  // As SQLite's own: a file given methods is closed even when opening it failed.
  if (file->inner->pMethods) {
    file->methods = MethodsLike(*file->inner->pMethods);
    base->pMethods = &file->methods;
  } else {
    file->~FramedFile();
    base->pMethods = nullptr;
  }
  return code;
}

}  // namespace

bool UseSqliteFrameWrites() {
  static const bool registered = [] {
    fileLayer = sqlite3_vfs_find(nullptr);
    if (!fileLayer) return false;
    static sqlite3_vfs framed;
    framed = *fileLayer;
    framed.szOsFile = static_cast<int>(InnerOffset) + fileLayer->szOsFile;
    framed.zName = FrameWritesVfsName;
    framed.pNext = nullptr;
    framed.xOpen = Open;
    return sqlite3_vfs_register(&framed, 1) == SQLITE_OK;
  }();
  return registered;
}
