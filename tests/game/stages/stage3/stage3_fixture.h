// A stage-3 run started as the game starts one, headless (the kit is not
// started, nothing is loaded): from the hand-over of stage 2, from a direct
// start of stage 3 or from its boss practice.
#pragma once

#include <gtest/gtest.h>

#include "game/core/assets.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage3/stage3_parts.h"
#include "tests/support/run_start.h"

enum class Stage3Start { HandOver, Direct, BossPractice };

class Stage3Test : public ::testing::Test {
 protected:
  void SetUp() override { Start(Stage3Start::HandOver, 1); }
  void TearDown() override {
    RestoreStage3Calls();
    practiceRun = runThroughPractice = bossPractice = startStageIndex = demoPlayback = 0;
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
    ResetObjectTables();
  }

  // A run of one side (side 0) or two on Hard (or the difficulty given, 0
  // Easy .. 4 Extreme) at the driver's first call: after stage 2's hand-over
  // (its clear sequence still running), or started at stage 3 directly or at
  // its boss (a practice run, ending in the pause menu).
  void Start(Stage3Start start, int sides, int difficulty = 2) {
    RestoreStage3Calls();
    StartHeadlessRun(sides, Zozuve, difficulty);
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = Real(100);
      player.y[s] = Real(120 + 240 * s);
    }
    gameMode = Stage3;
    sceneFrame = 0;
    stageNumber = 2;
    startStageIndex = start == Stage3Start::HandOver ? 0 : 2;
    if (start == Stage3Start::HandOver) {
      stageClearTimer = StageClearLeave;  // stage 2's clear runs on until frame 570
      playFrame = 16000;
    }
    if (start == Stage3Start::BossPractice) practiceRun = bossPractice = 1;
  }

  // Calls the driver until sceneFrame is f (at most `limit` calls).
  void RunUntilFrame(int f, int limit = 30000) {
    for (int i = 0; i < limit && sceneFrame != f; ++i) {
      RunStage3();
      ASSERT_EQ(gameMode, Stage3) << "at stage frame " << sceneFrame;
    }
    ASSERT_EQ(sceneFrame, f);
  }
  // Calls the driver until the sub-frame is s.
  void RunUntilSubFrame(int s, int limit = 40000) {
    for (int i = 0; i < limit && sceneSubFrame != s; ++i) {
      RunStage3();
      ASSERT_EQ(gameMode, Stage3) << "at sub-frame " << sceneSubFrame;
    }
    ASSERT_EQ(sceneSubFrame, s);
  }
};
