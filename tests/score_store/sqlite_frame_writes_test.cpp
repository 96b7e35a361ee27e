// The file layer that holds a log's frames and writes a commit at once: what
// it holds is on the file before anything else sees the file or the commit is
// published, and a board it wrote reads back through SQLite's own layer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/sqlite_connection.h"
#include "server/store/sqlite_frame_writes.h"
#include "temp_folder.h"

namespace {

struct WriteAt {
  sqlite3_int64 offset;
  int size;
  unsigned char fill;
};

// A file opened through the layer, closed however the test leaves.
class LayerFile {
 public:
  LayerFile(const std::string& path, int kind) : vfs(sqlite3_vfs_find(FrameWritesVfsName)), memory(vfs->szOsFile) {
    int outFlags = 0;
    opened = vfs->xOpen(vfs, path.c_str(), File(), kind | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &outFlags);
  }
  ~LayerFile() {
    if (File()->pMethods) File()->pMethods->xClose(File());
  }
  sqlite3_file* File() { return reinterpret_cast<sqlite3_file*>(memory.data()); }
  int opened;

 private:
  sqlite3_vfs* vfs;
  std::vector<unsigned char> memory;
};

std::vector<unsigned char> Expected(const std::vector<WriteAt>& writes, size_t size) {
  std::vector<unsigned char> bytes(size, 0);
  for (const WriteAt& write : writes)
    for (int i = 0; i < write.size; ++i) bytes[static_cast<size_t>(write.offset) + static_cast<size_t>(i)] = write.fill;
  return bytes;
}

}  // namespace

TEST(SqliteFrameWrites, WhatIsHeldIsOnTheFileBeforeAnythingElseReadsOrSizesIt) {
  ASSERT_TRUE(UseSqliteFrameWrites());
  struct Case {
    const char* what;
    std::vector<WriteAt> writes;
  };
  const std::vector<Case> cases = {
      {"a header, then its page", {{32, 24, 1}, {56, 4096, 2}}},
      {"a header alone", {{32, 24, 3}}},
      {"a header, then a write elsewhere", {{32, 24, 4}, {8000, 100, 5}}},
      {"two headers running", {{32, 24, 6}, {4152, 24, 7}}},
      {"frames one after another", {{32, 24, 8}, {56, 512, 9}, {568, 24, 10}, {592, 512, 11}}},
      {"a write over a held header", {{32, 24, 12}, {32, 24, 13}}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::ofstream(folder.Path() + "/board.db");  // a log takes its file's permissions
    LayerFile log(folder.Path() + "/board.db-wal", SQLITE_OPEN_WAL);
    ASSERT_EQ(log.opened, SQLITE_OK) << c.what;
    const sqlite3_io_methods& methods = *log.File()->pMethods;
    size_t end = 0;
    for (const WriteAt& write : c.writes) {
      std::vector<unsigned char> bytes(static_cast<size_t>(write.size), write.fill);
      ASSERT_EQ(methods.xWrite(log.File(), bytes.data(), write.size, write.offset), SQLITE_OK) << c.what;
      end = std::max(end, static_cast<size_t>(write.offset) + static_cast<size_t>(write.size));
    }
    sqlite3_int64 size = 0;
    ASSERT_EQ(methods.xFileSize(log.File(), &size), SQLITE_OK) << c.what;
    EXPECT_EQ(size, static_cast<sqlite3_int64>(end)) << c.what;
    std::vector<unsigned char> read(end);
    ASSERT_EQ(methods.xRead(log.File(), read.data(), static_cast<int>(end), 0), SQLITE_OK) << c.what;
    EXPECT_EQ(read, Expected(c.writes, end)) << c.what;
  }
}

// What the file itself holds, read past the layer.
size_t BytesOnFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  return file ? static_cast<size_t>(file.tellg()) : 0;
}

// A frame's header as SQLite writes it: a commit's last frame gives the file's size in pages.
std::vector<unsigned char> FrameHeader(uint32_t page, uint32_t pagesAfterCommit) {
  std::vector<unsigned char> header(24, 0);
  for (int i = 0; i < 4; ++i) {
    header[static_cast<size_t>(i)] = static_cast<unsigned char>(page >> (24 - 8 * i));
    header[static_cast<size_t>(4 + i)] = static_cast<unsigned char>(pagesAfterCommit >> (24 - 8 * i));
  }
  return header;
}

// Readers go by the shared memory: a commit's frames must be on the file
// before SQLite publishes it there, which it does once its last page is written.
TEST(SqliteFrameWrites, ACommitIsOnTheFileOnceItsLastPageIsWrittenAndTheRestBeforeSharedMemory) {
  ASSERT_TRUE(UseSqliteFrameWrites());
  TempFolder folder;
  LayerFile database(folder.Path() + "/board.db", SQLITE_OPEN_MAIN_DB);
  ASSERT_EQ(database.opened, SQLITE_OK);
  const std::string logPath = folder.Path() + "/board.db-wal";
  LayerFile log(logPath, SQLITE_OPEN_WAL);
  ASSERT_EQ(log.opened, SQLITE_OK);
  const sqlite3_io_methods& methods = *log.File()->pMethods;
  const std::vector<unsigned char> page(4096, 7);
  const auto writeFrame = [&](sqlite3_int64 at, uint32_t pageNumber, uint32_t pagesAfterCommit) {
    const std::vector<unsigned char> header = FrameHeader(pageNumber, pagesAfterCommit);
    ASSERT_EQ(methods.xWrite(log.File(), header.data(), 24, at), SQLITE_OK);
    ASSERT_EQ(methods.xWrite(log.File(), page.data(), 4096, at + 24), SQLITE_OK);
  };
  // Fifty frames, then the commit's last: more than one write takes.
  for (int frame = 0; frame < 50; ++frame) writeFrame(32 + frame * 4120, frame + 2, 0);
  const size_t beforeCommit = BytesOnFile(logPath);
  writeFrame(32 + 50 * 4120, 60, 61);
  EXPECT_EQ(BytesOnFile(logPath), 32u + 51u * 4120u);
  EXPECT_LT(beforeCommit, 32u + 51u * 4120u);

  // Frames of a transaction not yet committed (pages spilled from the cache)
  // are on the file once the shared memory is used.
  writeFrame(32 + 51 * 4120, 3, 0);
  database.File()->pMethods->xShmBarrier(database.File());
  EXPECT_EQ(BytesOnFile(logPath), 32u + 52u * 4120u);
}

TEST(SqliteFrameWrites, ABoardWrittenThroughItReadsBackThroughSqlitesOwnLayer) {
  TempFolder folder;
  const std::string path = folder.Path() + "/board.db";
  {
    SqliteConnection db(path, std::make_shared<std::mutex>());
    ASSERT_STREQ(sqlite3_vfs_find(nullptr)->zName, FrameWritesVfsName);
    db.Query("PRAGMA wal_autocheckpoint = 0");  // the rows stay in the log
    db.Query("CREATE TABLE t (n INTEGER, pad TEXT)");
    for (int batch = 0; batch < 10; ++batch) {
      db.InTransaction(TransactionKind::Write, [&] {
        for (int i = 0; i < 50; ++i) db.Query("INSERT INTO t VALUES ($1, $2)", {int64_t{batch * 50 + i}, std::string(300, 'x')});
      });
    }
    // Read back as another process would, through SQLite's own layer, while the log is in use.
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &plain, SQLITE_OPEN_READONLY, "unix"), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(plain, "SELECT COUNT(*), SUM(n) FROM t", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(statement, 0), 500);
    EXPECT_EQ(sqlite3_column_int64(statement, 1), 499 * 500 / 2);
    sqlite3_finalize(statement);
    sqlite3_close(plain);
  }
}
