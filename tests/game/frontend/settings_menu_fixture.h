// Shared set-up of the practice menu and options screen tests: a fresh game
// folder with a settings file, and scripted keys and pad buttons turned into
// hold counters as the input polling would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/data_dir_fixture.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/settings.h"
#include "game/engine/scene_state.h"

// What is held down on the keyboard and the two pads.
struct HeldInput {
  int up = 0, down = 0, left = 0, right = 0, enter = 0, z = 0, x = 0;
  int padUp[2] = {0, 0};
  int padDown[2] = {0, 0};
  int padLeft[2] = {0, 0};
  int padRight[2] = {0, 0};
  int padButton[2] = {-1, -1};  // the one pad button held, -1 none
};

class SettingsMenuTest : public DataDirTest {
 protected:
  // Line 1 of the settings file: Hard, showFps on.
  static constexpr const char* kLine1 = "0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0";

  void SetUp() override {
    DataDirTest::SetUp();
    keyboardState = KeyboardState{};
    padState[0] = padState[1] = PadState{};
    for (int a = 0; a < ControlActionCount; ++a) keyConfig[0][a] = keyConfig[1][a] = DefaultKeyConfig[a];
    gameMode = Attract;
    sceneFrame = sceneSubFrame = sceneAuxCounter = 0;
  }

  void TearDown() override {
    // Leave the shared input and mode as a fresh program has them.
    keyboardState = KeyboardState{};
    padState[0] = padState[1] = PadState{};
    for (int a = 0; a < ControlActionCount; ++a) keyConfig[0][a] = keyConfig[1][a] = DefaultKeyConfig[a];
    gameMode = Attract;
    sceneFrame = sceneSubFrame = sceneAuxCounter = 0;
    DataDirTest::TearDown();
  }

  // A settings file from its four lines.
  void WriteConfig(const std::string& line1, const std::string& line2, const std::string& line3,
                   const std::string& line4 = "50 60") {
    WriteFile("data/config.dat", line1 + "\n" + line2 + "\n" + line3 + "\n" + line4);
  }

  // One poll of the held input into the hold counters.
  void Poll() {
    auto count = [](int& counter, int held) { counter = held ? counter + 1 : 0; };
    KeyboardState& k = keyboardState;
    count(k.upFrames, held_.up);
    count(k.downFrames, held_.down);
    count(k.leftFrames, held_.left);
    count(k.rightFrames, held_.right);
    count(k.enterFrames, held_.enter);
    count(k.zFrames, held_.z);
    count(k.xFrames, held_.x);
    for (int p = 0; p < 2; ++p) {
      PadState& s = padState[p];
      count(s.upFrames, held_.padUp[p]);
      count(s.downFrames, held_.padDown[p]);
      count(s.leftFrames, held_.padLeft[p]);
      count(s.rightFrames, held_.padRight[p]);
      for (int a = 0; a < ControlActionCount; ++a) {
        count(s.actionFrames[a], held_.padButton[p] >= 0 && keyConfig[p][a] == held_.padButton[p]);
      }
      s.lastButton = held_.padButton[p] + 1;
    }
  }

  // Frames of the scene under test with the input as held.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Poll();
      RunScene();
    }
  }
  // Holds the input for one frame, then releases everything for one frame.
  void Tap(int HeldInput::*key) {
    held_.*key = 1;
    Frames(1);
    held_.*key = 0;
    Frames(1);
  }
  void TapPad(int (HeldInput::*key)[2], int pad) {
    (held_.*key)[pad] = 1;
    Frames(1);
    (held_.*key)[pad] = 0;
    Frames(1);
  }
  void TapButton(int pad, int button) {
    held_.padButton[pad] = button;
    Frames(1);
    held_.padButton[pad] = -1;
    Frames(1);
  }

  std::string ConfigLine(int index) {
    const std::string text = ReadFile("data/config.dat").value_or("");
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
      start = text.find('\n', start);
      if (start == std::string::npos) return "";
      ++start;
    }
    return text.substr(start, text.find('\n', start) - start);
  }

  virtual void RunScene() = 0;

  HeldInput held_;
};
