// A final sequence started as stage 5's end hands over to it, headless (the
// kit is not started, nothing is loaded): the object tables reset,
// sceneFrame 0, stageClearTimer 0, stageNumber still 5, stageEventFlag 1
// when the extra boss follows, mode 15. Side 0 plays on the keyboard, side 1
// (when two play) on pad 1; the keyboard's hold counters stand for the
// polled keys. The game folder is a fresh temporary one (for the settings
// file and the replays).
#pragma once

#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/ending/ending.h"
#include "game/ending/ending_parts.h"
#include "game/ending/mercurius.h"
#include "game/engine/controls.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"
#include "tests/support/data_dir_fixture.h"
#include "tests/support/run_start.h"

class EndingTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Start(false);
  }
  void TearDown() override {
    keyboardState = KeyboardState{};
    replayPlayback = noBossDialogue = simplifiedEffects = extremeFlag = 0;
    stageClearTimer = 0;
    controlsLocked = 0;
    ResetObjectTables();
    for (int& c : bossCounters) c = 0;
    easyFlag = normalFlag = veryHardFlag = 0;
    DataDirTest::TearDown();
  }

  // The hand-over of stage 5 (one side unless told), Hard unless told (0
  // Easy .. 4 Extreme), the ships where stage 5 left them.
  void Start(bool extraBoss, int sides = 1, int pilot = Zozuve, int difficulty = 2) {
    keyboardState = KeyboardState{};
    StartHeadlessRun(sides, pilot, difficulty);
    sideInputDevice[0] = Keyboard;
    sideInputDevice[1] = Pad1;
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = Real(300);
      player.y[s] = Real(150 + 150 * s);
    }
    for (int& c : bossCounters) c = 0;
    gameMode = FinalSequence;
    sceneFrame = 0;
    playFrame = 9000;
    stageNumber = 5;
    stageClearTimer = 0;
    controlsLocked = 0;
    stageEventFlag = extraBoss ? 1 : 0;
  }

  // One frame of the driver, with the shot key held (counted as the polling
  // would) when shot is set.
  void Frame(bool shot = false) {
    keyboardState.zFrames = shot ? keyboardState.zFrames + 1 : 0;
    RunFinalSequence();
  }

  // Frames until sceneFrame is f (at most limit).
  void RunToFrame(int f, int limit = 20000) {
    for (int i = 0; i < limit && sceneFrame != f && gameMode == FinalSequence; ++i) Frame();
    ASSERT_EQ(sceneFrame, f);
  }

  // Frames until the extra boss's timeline is about to run step s.
  void RunToStep(int s, int limit = 20000) {
    for (int i = 0; i < limit && sceneAuxCounter != s && gameMode == FinalSequence; ++i) Frame();
    ASSERT_EQ(sceneAuxCounter, s);
  }

  // The extra boss's part from its start: the epilogue handed over on this
  // frame (as on the first frame of its second picture).
  void StartExtraBossPart() {
    Start(true);
    Frame();
    sceneFrame = ExtraBossFrame;
  }
};
