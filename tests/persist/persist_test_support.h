#pragma once
// Small helpers of the persistence tests: hex bytes, and a scratch data folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/config.h"
#include "platform/paths.h"

inline std::vector<uint8_t> HexBytes(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Standard error into a pipe while the object lives: unlike gtest's capture
// file, a pipe still takes the lines written under a small file-size limit.
class StderrPipe {
 public:
  StderrPipe() {
    std::fflush(stderr);
    saved = ::dup(STDERR_FILENO);
    if (::pipe(ends) != 0 || saved < 0) ADD_FAILURE() << "no pipe";
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
  }
  // Ends the capture and returns what was written.
  std::string Text() {
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    ::close(ends[0]);
    return text;
  }

 private:
  int saved = -1;
  int ends[2] = {-1, -1};
};

// A fresh folder set as XDG_DATA_HOME while the object lives, so the data
// files land there; the old value comes back and the folder goes afterwards.
class ScratchDataHome {
 public:
  ScratchDataHome() {
    char pattern[] = "/tmp/plinket-persist-XXXXXX";
    if (!mkdtemp(pattern)) ADD_FAILURE() << "no scratch folder";
    folder = pattern;
    const char* old = getenv("XDG_DATA_HOME");
    hadXdg = old != nullptr;
    if (hadXdg) oldXdg = old;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~ScratchDataHome() {
    if (hadXdg) {
      setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(folder);
  }
  ScratchDataHome(const ScratchDataHome&) = delete;
  ScratchDataHome& operator=(const ScratchDataHome&) = delete;

  std::string folder;

 private:
  bool hadXdg = false;
  std::string oldXdg;
};

// A fresh folder that serves as both the program's folder (no plinket.cfg: the
// built-in key) and XDG_DATA_HOME; removed afterwards.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::make_unique<ScratchDataHome>();
    folder = home->folder;
    platform::SetProgramFolder(folder);
    ReloadConfig();
  }
  void TearDown() override {
    platform::SetProgramFolder("");
    ReloadConfig();
    home.reset();
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }

  std::string folder;

 private:
  std::unique_ptr<ScratchDataHome> home;
};
