/*
 * Checks where player files are placed: DataFolder picks the folder from a chosen one,
 * XDG_DATA_HOME or HOME, DataFilePath puts bare names into it, and CreateDataFolder makes it. The
 * fixture points both variables into a scratch folder. A test that chooses a folder must undo the
 * choice, since the fixture does not.
 */
#include "persist/data_path.h"

#include <gtest/gtest.h>

#include "persist_test_support.h"

namespace {

class DataPathTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    // Has to run first, because it sets the folder that Path uses below.
    ScratchFolderTest::SetUp();
    const char* home = getenv("HOME");
    if (home) oldHome = home;
    setenv("HOME", Path("home").c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", oldHome.c_str(), 1);
    ScratchFolderTest::TearDown();
  }
  std::string oldHome;
};

TEST_F(DataPathTest, BareNamesGoToTheDataFolder) {
  // A slash, backslash or colon marks a name as a path already, and it comes back unchanged.
  const struct {
    std::string name, path;
  } cases[] = {
      {"table.dat", folder + "/plinket/table.dat"},
      {"save-1.dat", folder + "/plinket/save-1.dat"},
      {"ab", folder + "/plinket/ab"},
      {"a", ""},
      {"", ""},
      {"/var/x/table.dat", "/var/x/table.dat"},
      {"sub/table.dat", "sub/table.dat"},
      {"C:\\game\\table.dat", "C:\\game\\table.dat"},
      {"a:b", "a:b"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataFilePath(c.name), c.path) << c.name;
}

TEST_F(DataPathTest, WithoutAnAbsoluteXdgDataHomeTheHomeFolderIsUsed) {
  // A relative value counts as if the variable were unset.
  const char* values[] = {"", "relative/share", nullptr};
  for (const char* xdg : values) {
    if (xdg) {
      setenv("XDG_DATA_HOME", xdg, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(DataFolder(), Path("home/.local/share/plinket")) << (xdg ? xdg : "unset");
  }
  setenv("XDG_DATA_HOME", (folder + "//").c_str(), 1);
  EXPECT_EQ(DataFolder(), folder + "/plinket");
}

TEST_F(DataPathTest, AChosenFolderHoldsThePlayerFilesAsItIs) {
  const std::string here = std::filesystem::current_path().string();
  // A chosen folder gets no "plinket" added, loses trailing slashes, and is made absolute from the
  // current directory if relative.
  const struct {
    std::string chosen, folder;
  } cases[] = {
      {Path("mine"), Path("mine")},
      {Path("mine") + "//", Path("mine")},
      {"rel/dir", here + "/rel/dir"},
      {"", folder + "/plinket"},  // back to the usual one
  };
  for (const auto& c : cases) {
    SetDataFolder(c.chosen);
    EXPECT_EQ(DataFolder(), c.folder) << c.chosen;
  }
  SetDataFolder(Path("deep/er"));
  EXPECT_EQ(DataFilePath("table.dat"), Path("deep/er/table.dat"));
  EXPECT_TRUE(CreateDataFolder());
  EXPECT_TRUE(std::filesystem::is_directory(Path("deep/er")));
  SetDataFolder("");
}

TEST_F(DataPathTest, CreateDataFolderMakesMissingParents) {
  unsetenv("XDG_DATA_HOME");
  ASSERT_FALSE(std::filesystem::exists(Path("home")));
  EXPECT_TRUE(CreateDataFolder());
  EXPECT_TRUE(std::filesystem::is_directory(Path("home/.local/share/plinket")));
  EXPECT_TRUE(CreateDataFolder()) << "an existing folder is fine";

  // A regular file stands where the parent folder should be, so no folder can be made below it.
  WriteFileBytes(Path("file"), "x");
  setenv("XDG_DATA_HOME", Path("file").c_str(), 1);
  EXPECT_FALSE(CreateDataFolder());
}

}  // namespace
