// A fresh folder standing for the tool's folder, with an empty data folder,
// and the tool's settings back at their starting values, for each test.
#pragma once

#include <string>

#include "settings_tool/tool_settings.h"
#include "tests/support/data_dir_fixture.h"

class ToolFolderTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    skarnel_config::ResetToolSettings();
  }

  std::filesystem::path Host(const std::string& relative) const { return HostPath(relative); }
};

// A settings file from its four lines (no line end after the last).
inline std::string ConfigText(const std::string& line1, const std::string& line2, const std::string& line3,
                              const std::string& line4) {
  return line1 + "\n" + line2 + "\n" + line3 + "\n" + line4;
}
