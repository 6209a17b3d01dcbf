// A fresh game folder and a front end at rest, for the title scenes' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"
#include "tests/support/data_dir_fixture.h"

class TitleScenesTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ResetNewGame();
    ResetFrontEndState();
    ResetObjectTables();
    for (int& u : modeUnlocks) u = 0;
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
    gameMode = Attract;
    sceneFrame = 0;
    sceneSubFrame = 0;
    padState[0] = padState[1] = PadState{};
    FillDefaultRanking();
  }
  void TearDown() override {
    CloseDataFile();
    DataDirTest::TearDown();
  }

  // Game path "data\replay\rep07.dat" as a host-relative path.
  static std::string Host(const char* gamePath) {
    std::string s = gamePath;
    for (char& c : s) {
      if (c == '\\') c = '/';
    }
    return s;
  }

  // A replay file: score, stage, pilot of side 0, the difficulty flags and
  // the date.
  void WriteReplay(int n, long long score, int stage, int pilot, int easy, int yearMonth, int dayTime) {
    char path[32];
    MakeReplayPath(n, path, sizeof path);
    WriteFile(Host(path), std::to_string(score) + " " + std::to_string(stage) + " 2\n1 0 " +
                              std::to_string(pilot) + " 0 4 4 3 3 0 0 " + std::to_string(easy) +
                              " 0 0 0 0 0\n" + std::to_string(yearMonth) + " " + std::to_string(dayTime) +
                              "\n0 0\n0 0\n");
  }
};
