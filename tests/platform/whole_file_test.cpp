/*
 * Runs ReadWholeFile, OpenRegularFile and MappedFile against real files in a temporary folder that
 * the fixture makes for each test and removes after it. A file whose size equals the bound is
 * accepted, while ReadWholeFile and MappedFile are also shown refusing one that is a single byte
 * larger. A refusal must clear the caller's output too, so outputs often start with stale values.
 * NeverBlocks guards the pass over pipes, devices and folders.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/mapped_file.h"

namespace {

// A reader that blocks would hang the test run for good; the alarm ends the
// process instead, so the failure is seen.
class NeverBlocks {
 public:
  NeverBlocks() { ::alarm(10); }
  // Cancels the pending alarm, which would otherwise end the process during a later test.
  ~NeverBlocks() { ::alarm(0); }
};

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/plinket-whole-file-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read at once.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string folder;
};

TEST_F(WholeFileTest, ReadsRegularFilesWithinTheBoundWhole) {
  Write("a", "abc");
  Write("empty", "");
  std::string text = "stale";
  EXPECT_TRUE(platform::ReadWholeFile(Path("a"), 3, text));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(platform::ReadWholeFile(Path("empty"), 0, text));
  EXPECT_EQ(text, "");
  std::vector<uint8_t> bytes{1};
  EXPECT_FALSE(platform::ReadWholeFile(Path("a"), 2, bytes)) << "one byte over the bound";
  EXPECT_TRUE(bytes.empty());
}

TEST_F(WholeFileTest, PipesDevicesFoldersAndLinksToThemAreRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder"));
  std::filesystem::create_symlink(Path("fifo"), Path("link-to-fifo"));
  Write("real", "0123456789");
  std::filesystem::create_symlink(Path("real"), Path("link-to-real"));
  NeverBlocks watchdog;
  for (const std::string& path : {Path("fifo"), Path("link-to-fifo"), Path("folder"),
                                  std::string("/dev/zero"), std::string("/dev/null"), Path("missing"),
                                  std::string()}) {
    std::string text = "stale";
    EXPECT_FALSE(platform::ReadWholeFile(path, 1 << 20, text)) << path;
    EXPECT_EQ(text, "") << path;
    // Starts at 7 so that the check for 0 proves a refusal writes the size.
    size_t size = 7;
    EXPECT_EQ(platform::OpenRegularFile(path, 1 << 20, size), -1) << path;
    EXPECT_EQ(size, 0u) << path;
    platform::MappedFile mapped;
    EXPECT_FALSE(mapped.Open(path, 1 << 20)) << path;
  }
  // A link to a real file is that file.
  std::string text;
  EXPECT_TRUE(platform::ReadWholeFile(Path("link-to-real"), 10, text));
  EXPECT_EQ(text, "0123456789");
}

TEST_F(WholeFileTest, OpenedFileReadsBlockingAgainAndMapsWithinItsBound) {
  Write("real", "0123456789");
  size_t size = 0;
  const int fd = platform::OpenRegularFile(Path("real"), 10, size);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  ::close(fd);

  platform::MappedFile mapped;
  EXPECT_FALSE(mapped.Open(Path("real"), 9));
  ASSERT_TRUE(mapped.Open(Path("real"), 10));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.Data()), mapped.Size()), "0123456789");
  Write("empty", "");
  // The mapping from the 10-byte file is still open here; a failed Open must leave the object
  // closed, not holding the earlier file.
  EXPECT_FALSE(mapped.Open(Path("empty"), 10)) << "nothing to map";
  EXPECT_FALSE(mapped.IsOpen());
}

}  // namespace
