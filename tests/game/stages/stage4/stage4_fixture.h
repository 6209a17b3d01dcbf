// A stage-4 run started as the game starts one, headless (the kit is not
// started, nothing is loaded): from the hand-over of stage 3, from a direct
// start of stage 4 or from its boss practice.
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
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage4/stage4_parts.h"
#include "tests/support/run_start.h"

enum class Stage4Start { HandOver, Direct, BossPractice };

// The mode and start values of a run at the driver's first call, the other
// run values as they stand: after stage 3's hand-over (its clear sequence
// still running, stage 3's clock), or started at stage 4 directly or at its
// boss (a practice run, ending in the pause menu). The driver's own routines;
// nothing is loaded.
inline void SetStage4Start(Stage4Start start) {
  RestoreStage4Calls();
  loadAllAtStartup = 1;
  gameMode = Stage4;
  sceneFrame = 0;
  stageNumber = 3;
  startStageIndex = start == Stage4Start::HandOver ? 0 : 3;
  if (start == Stage4Start::HandOver) {
    stageClearTimer = StageClearLeave;  // stage 3's clear runs on until frame 570
    playFrame = 9000;
  }
  practiceRun = bossPractice = start == Stage4Start::BossPractice ? 1 : 0;
}

// A seam in place of the scene: the lock-centre shot's damage of both sides
// while a boss or the mid-boss runs (when above 0), set after the controls
// have set the pilots' own and before the scene's layer pass runs the boss,
// then the scene.
inline int seamLockShotDamage = 0;
inline void ShotDamageThenScene() {
  if (seamLockShotDamage > 0 && (bossActive > 0 || midBossActive > 0)) {
    for (int s = 0; s < SideCount; ++s) player.lockCentreShotDamage[s] = seamLockShotDamage;
  }
  RunStage4Scene();
}

class Stage4Test : public ::testing::Test {
 protected:
  void SetUp() override { Start(Stage4Start::HandOver, 1); }
  void TearDown() override {
    RestoreStage4Calls();
    practiceRun = runThroughPractice = bossPractice = startStageIndex = 0;
    simplifiedEffects = 0;
    seamLockShotDamage = 0;
    ResetObjectTables();
  }

  // A run of one side (side 0) or two on Hard at the driver's first call:
  // after stage 3's hand-over (its clear sequence still running), or started
  // at stage 4 directly or at its boss (a practice run, ending in the pause
  // menu).
  void Start(Stage4Start start, int sides) {
    StartHeadlessRun(sides, Zozuve);
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = Real(100);
      player.y[s] = Real(120 + 240 * s);
    }
    SetStage4Start(start);
  }

  // Calls the driver until sceneFrame is f (at most `limit` calls).
  void RunUntilFrame(int f, int limit = 30000) {
    for (int i = 0; i < limit && sceneFrame != f; ++i) {
      RunStage4();
      ASSERT_EQ(gameMode, Stage4) << "at stage frame " << sceneFrame;
    }
    ASSERT_EQ(sceneFrame, f);
  }
};
