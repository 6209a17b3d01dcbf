// A stage-5 run started as the game starts one, headless (the kit is not
// started, nothing is loaded): from the hand-over of stage 4, from a direct
// start of stage 5 or from its boss practice.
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
#include "game/stages/stage5/stage5.h"
#include "game/stages/stage5/stage5_parts.h"
#include "tests/support/run_start.h"

enum class Stage5Start { HandOver, Direct, BossPractice };

// The mode and start values of a run at the driver's first call, the other
// run values as they stand: after stage 4's hand-over (its clear sequence
// still running), or started at stage 5 directly or at its boss (a practice
// run, ending in the pause menu). The driver's own routines; nothing is
// loaded.
inline void SetStage5Start(Stage5Start start) {
  RestoreStage5Calls();
  loadAllAtStartup = 1;
  gameMode = Stage5;
  sceneFrame = 0;
  stageNumber = 4;
  startStageIndex = start == Stage5Start::HandOver ? 0 : 4;
  if (start == Stage5Start::HandOver) {
    stageClearTimer = StageClearLeave;  // stage 4's clear runs on until frame 310
    playFrame = 16000;
  }
  practiceRun = bossPractice = start == Stage5Start::BossPractice ? 1 : 0;
}

class Stage5Test : public ::testing::Test {
 protected:
  void SetUp() override { Start(Stage5Start::HandOver, 1); }
  void TearDown() override {
    RestoreStage5Calls();
    practiceRun = runThroughPractice = bossPractice = startStageIndex = 0;
    secondLoop = continuesUsed = replayPlayback = 0;
    stageClearTimer = 0;
    ResetObjectTables();
    ClearBossCounters();
  }

  // A run of one side (side 0) or two on the difficulty (0 Easy .. 4
  // Extreme) at the driver's first call.
  void Start(Stage5Start start, int sides, int difficulty = 2) {
    StartHeadlessRun(sides, Zozuve, difficulty);
    ClearBossCounters();
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = Real(100);
      player.y[s] = Real(120 + 240 * s);
    }
    SetStage5Start(start);
  }

  // Calls the driver until sceneFrame is f (at most `limit` calls).
  void RunUntilFrame(int f, int limit = 30000) {
    for (int i = 0; i < limit && sceneFrame != f; ++i) {
      RunStage5();
      ASSERT_EQ(gameMode, Stage5) << "at stage frame " << sceneFrame;
    }
    ASSERT_EQ(sceneFrame, f);
  }
};
