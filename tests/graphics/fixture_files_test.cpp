// The committed fixtures and fuzz seeds are exactly what their descriptions write.
// Run with PLINKET_WRITE_FIXTURES=1 to rewrite them after changing a description.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture_set.h"

namespace {

namespace fs = std::filesystem;

// Compares each file on disk with the bytes its description builds, once for the fixtures and once
// for the fuzz seeds. With PLINKET_WRITE_FIXTURES set, to any value, a file is first rewritten and
// then goes through the same comparison, so a failed write still shows up.
void CheckFiles(const fs::path& folder, const std::vector<testclip::NamedFile>& files) {
  const bool write = std::getenv("PLINKET_WRITE_FIXTURES") != nullptr;
  for (const auto& [name, bytes] : files) {
    const fs::path path = folder / name;
    if (write) {
      fs::create_directories(path.parent_path());
      // The temporary stream closes at the end of this statement, so the bytes are written out
      // before the file is opened for reading.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  std::streamsize(bytes.size()));
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const testclip::Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, bytes) << path << " differs from its description";
  }
}

TEST(FixtureFiles, CommittedFixturesMatchTheirDescriptions) {
  CheckFiles(PLINKET_FIXTURES, testclip::FixtureFiles());
}

TEST(FixtureFiles, CommittedFuzzSeedsMatchTheirDescriptions) {
  CheckFiles(fs::path(PLINKET_FIXTURES) / ".." / ".." / "fuzz" / "corpus", testclip::SeedFiles());
}

}  // namespace
