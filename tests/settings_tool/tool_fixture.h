// A fresh folder standing for the tool's folder, with an empty data folder,
// and the tool's settings back at their starting values, for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "kit/kit_test.h"
#include "settings_tool/tool_settings.h"

class ToolFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/skarnel-config-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directory(root_ / "data");
    KitTestSetBaseDir(root_.c_str());
    skarnel_config::ResetToolSettings();
  }
  void TearDown() override {
    KitTestSetBaseDir(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

  void WriteFile(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(Host(relative).parent_path());
    std::ofstream out(Host(relative), std::ios::binary);
    out << text;
  }

  std::optional<std::string> ReadFile(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  int CountEntries(const std::string& relative) const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Host(relative))) {
      (void)e;
      ++n;
    }
    return n;
  }

  std::filesystem::path root_;
};

// A settings file from its four lines (no line end after the last).
inline std::string ConfigText(const std::string& line1, const std::string& line2, const std::string& line3,
                              const std::string& line4) {
  return line1 + "\n" + line2 + "\n" + line3 + "\n" + line4;
}
