// A stage-2 run started as the game starts one, headless (the kit is not
// started, nothing is loaded): from the hand-over of stage 1, from a direct
// start of stage 2 or from its boss practice.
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
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage2/stage2_parts.h"
#include "tests/support/run_start.h"

enum class Stage2Start { HandOver, Direct, BossPractice };

class Stage2Test : public ::testing::Test {
 protected:
  void SetUp() override { Start(Stage2Start::HandOver, 1); }
  void TearDown() override {
    RestoreStage2Calls();
    practiceRun = runThroughPractice = bossPractice = startStageIndex = 0;
    ResetObjectTables();
  }

  // A run of one side (side 0) or two on Hard at the driver's first call:
  // after stage 1's hand-over (its clear sequence still running), or started
  // at stage 2 directly or at its boss (a practice run, ending in the pause
  // menu).
  void Start(Stage2Start start, int sides) {
    RestoreStage2Calls();
    StartHeadlessRun(sides, Zozuve);
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = Real(100);
      player.y[s] = Real(120 + 240 * s);
    }
    gameMode = Stage2;
    sceneFrame = 0;
    stageNumber = 1;
    startStageIndex = start == Stage2Start::HandOver ? 0 : 1;
    if (start == Stage2Start::HandOver) {
      stageClearTimer = StageClearLeave;  // stage 1's clear runs on until frame 570
      playFrame = 6000;
    }
    if (start == Stage2Start::BossPractice) practiceRun = bossPractice = 1;
  }

  // Calls the driver until sceneFrame is f (at most `limit` calls).
  void RunUntilFrame(int f, int limit = 30000) {
    for (int i = 0; i < limit && sceneFrame != f; ++i) {
      RunStage2();
      ASSERT_EQ(gameMode, Stage2) << "at stage frame " << sceneFrame;
    }
    ASSERT_EQ(sceneFrame, f);
  }
};
