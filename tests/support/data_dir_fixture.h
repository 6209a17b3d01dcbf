// A fresh game folder with an empty data directory for each file test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "kit/kit_test.h"

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the new folder's path;
    // a null return stops SetUp before root_ is set.
    char pattern[] = "/tmp/skarnel-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directory(root_ / "data");
    // The folder's root goes to KitTestSetBaseDir, and TearDown passes null back before removing
    // the folder.
    KitTestSetBaseDir(root_.c_str());
  }
  void TearDown() override {
    KitTestSetBaseDir(nullptr);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::filesystem::remove_all(root_, ec);
  }

  std::filesystem::path HostPath(const std::string& relative) const { return root_ / relative; }

  void WriteFile(const std::string& relative, const std::string& text) const {
    // Creates the parent folders first, so a nested path such as "data/sub/x" can be written.
    std::filesystem::create_directories(HostPath(relative).parent_path());
    std::ofstream out(HostPath(relative), std::ios::binary);
    out << text;
  }

  std::optional<std::string> ReadFile(const std::string& relative) const {
    std::ifstream in(HostPath(relative), std::ios::binary);
    // Nullopt when the file cannot be opened, which tells a missing file apart from an empty one.
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  bool Exists(const std::string& relative) const { return std::filesystem::exists(HostPath(relative)); }

  // Names in a folder of the game folder, for finding stray temporary files.
  int CountEntries(const std::string& relative) const {
    int n = 0;
    // The iterator throws if the folder does not exist.
    for (const auto& e : std::filesystem::directory_iterator(HostPath(relative))) {
      (void)e;
      ++n;
    }
    return n;
  }

  std::filesystem::path root_;
};

// The bad-input shapes every reader must survive.
inline std::string BinaryJunk(size_t size) {
  std::string s(size, '\0');
  // A fixed seed for a xorshift sequence gives the same bytes on every run; size 0 gives an empty
  // string.
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x & 0xff);
  }
  return s;
}
