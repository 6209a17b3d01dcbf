// A stage-1 run started as the front end starts one, headless (the kit is not
// started, nothing is loaded).
#pragma once

#include <gtest/gtest.h>

#include "game/core/assets.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/players.h"
#include "game/frontend/frontend_state.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage1/stage1_parts.h"
#include "tests/support/run_start.h"

class Stage1Test : public ::testing::Test {
 protected:
  void SetUp() override { Start(1, Zozuve); }
  void TearDown() override { RestoreStage1Calls(); }

  // A new arcade run of one side (side 0 with the pilot) or two (Zozuve and
  // Zuro) on Hard, at the driver's first call.
  void Start(int sides, int pilot) {
    RestoreStage1Calls();
    StartHeadlessRun(sides, pilot);
    gameMode = Stage1;
    stageNumber = 0;
    sceneFrame = 0;
  }

  // Calls the driver until sceneFrame is f (at most `limit` calls).
  void RunUntilFrame(int f, int limit = 20000) {
    for (int i = 0; i < limit && sceneFrame != f; ++i) {
      RunStage1();
      ASSERT_EQ(gameMode, Stage1) << "at stage frame " << sceneFrame;
    }
    ASSERT_EQ(sceneFrame, f);
  }
};
