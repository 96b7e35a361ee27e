#include "server/store/sqlite_frame_writes.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// A log frame's header, written just before its page.
constexpr int FrameHeaderBytes = 24;

sqlite3_vfs* fileLayer = nullptr;  // SQLite's own, underneath

// SQLite allocates szOsFile bytes for each file: this, then the file layer's own.
struct FramedFile {
  sqlite3_file base;
  sqlite3_io_methods methods;  // as the file's own, but through here
  sqlite3_file* inner;
  bool isLog;
  bool holding;
  sqlite3_int64 heldOffset;
  unsigned char held[FrameHeaderBytes];
};

constexpr size_t InnerOffset = (sizeof(FramedFile) + 7) / 8 * 8;

FramedFile* Of(sqlite3_file* file) { return reinterpret_cast<FramedFile*>(file); }
const sqlite3_io_methods& Inner(FramedFile* file) { return *file->inner->pMethods; }

int WriteHeld(FramedFile* file) {
  if (!file->holding) return SQLITE_OK;
  file->holding = false;
  return Inner(file).xWrite(file->inner, file->held, FrameHeaderBytes, file->heldOffset);
}

int Close(sqlite3_file* base) {
  FramedFile* file = Of(base);
  const int written = WriteHeld(file);
  const int closed = Inner(file).xClose(file->inner);
  return written != SQLITE_OK ? written : closed;
}

int Read(sqlite3_file* base, void* into, int amount, sqlite3_int64 offset) {
  FramedFile* file = Of(base);
  if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  return Inner(file).xRead(file->inner, into, amount, offset);
}

int Write(sqlite3_file* base, const void* data, int amount, sqlite3_int64 offset) {
  FramedFile* file = Of(base);
  if (file->holding && offset == file->heldOffset + FrameHeaderBytes) {
    thread_local std::vector<unsigned char> frame;
    frame.resize(FrameHeaderBytes + static_cast<size_t>(amount));
    std::memcpy(frame.data(), file->held, FrameHeaderBytes);
    std::memcpy(frame.data() + FrameHeaderBytes, data, static_cast<size_t>(amount));
    file->holding = false;
    return Inner(file).xWrite(file->inner, frame.data(), static_cast<int>(frame.size()), file->heldOffset);
  }
  if (int code = WriteHeld(file); code != SQLITE_OK) return code;
  if (file->isLog && amount == FrameHeaderBytes) {
    std::memcpy(file->held, data, FrameHeaderBytes);
    file->heldOffset = offset;
    file->holding = true;
    return SQLITE_OK;
  }
  return Inner(file).xWrite(file->inner, data, amount, offset);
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
  return Inner(Of(base)).xShmLock(Of(base)->inner, offset, count, flags);
}
void ShmBarrier(sqlite3_file* base) { Inner(Of(base)).xShmBarrier(Of(base)->inner); }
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
  FramedFile* file = Of(base);
  file->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(base) + InnerOffset);
  file->inner->pMethods = nullptr;
  file->isLog = (flags & SQLITE_OPEN_WAL) != 0;
  file->holding = false;
  const int code = fileLayer->xOpen(fileLayer, name, file->inner, flags, outFlags);
  // As SQLite's own: a file given methods is closed even when opening it failed.
  if (file->inner->pMethods) {
    file->methods = MethodsLike(*file->inner->pMethods);
    base->pMethods = &file->methods;
  } else {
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
