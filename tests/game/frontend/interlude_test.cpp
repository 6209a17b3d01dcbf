// The interlude before the second loop: its timeline, the skip press and the
// hand-over to stage 1 of the second loop.
#include <gtest/gtest.h>

#include <map>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/second_loop_interlude.h"
#include "tests/support/data_dir_fixture.h"

namespace {

// Frames of the whole interlude without a press: 925 frames up to the end of
// the last page (sceneFrame 0..924), then the 50 frames of the closing.
constexpr int FullInterludeFrames = 975;

class InterludeTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    EnterInterlude();
  }

  // The state at the end of stage 5 of the first loop, as the stage-5 driver
  // hands it to the interlude.
  void EnterInterlude() {
    ResetNewGame();
    ResetFrontEndState();
    ResetObjectTables();
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;  // Hard
    counterFire = 0;
    padCount = 0;
    padState[0] = padState[1] = PadState{};
    keyboardState = KeyboardState{};
    playerCount = 1;
    firstPlayer = 0;
    sideInputDevice[0] = Keyboard;
    sideInputDevice[1] = Pad1;
    startPlayerCount = 2;  // the hand-over copies the active sides again
    startFirstPlayer = 1;
    stageNumber = 5;
    startStageIndex = 3;
    bossPractice = 1;
    for (int side = 0; side < SideCount; ++side) {
      player.score[side] = 123456789012LL + side;
      player.lives[side] = 3 + side;
      player.bombs[side] = 2 + side;
      player.shotPower[side] = 4 - side;
      player.x[side] = Real(321);
      player.y[side] = Real(77);
      player.invulnerableTimer[side] = 50;
    }
    enemyBullet.state[7] = 12;
    secondLoop = 1;
    sceneFrame = sceneSubFrame = sceneAuxCounter = 0;
    gameMode = SecondLoopInterlude;
  }

  // Runs the interlude until the mode changes or n frames have run; returns
  // the frames run.
  int Run(int n) {
    for (int i = 1; i <= n; ++i) {
      RunSecondLoopInterlude();
      if (gameMode != SecondLoopInterlude) return i;
    }
    return n;
  }
  // Runs until sceneFrame equals f (on a frame boundary).
  void RunTo(int f) {
    while (sceneFrame != f && gameMode == SecondLoopInterlude) RunSecondLoopInterlude();
    ASSERT_EQ(sceneFrame, f);
  }
  // One frame with a fresh shot press of the keyboard's Z key.
  void PressZ() {
    keyboardState.zFrames = 1;
    RunSecondLoopInterlude();
    keyboardState.zFrames = 0;
  }

  void ExpectSecondLoopAtStage1() {
    EXPECT_EQ(gameMode, Stage1);
    EXPECT_EQ(secondLoop, 1);
    EXPECT_EQ(veryHardFlag, 1);
    EXPECT_EQ(counterFire, 1);
    EXPECT_EQ(easyFlag + normalFlag + extremeFlag, 0);
    EXPECT_EQ(extremeRules, 0);
    EXPECT_EQ(enemyBulletLimit, 370);
    EXPECT_EQ(scoreItemLimit, 370);
    EXPECT_EQ(startPlayerCount, 1);
    EXPECT_EQ(startFirstPlayer, 0);
    EXPECT_EQ(bossPractice, 0);
    EXPECT_EQ(startStageIndex, 0);
    EXPECT_EQ(stageNumber, 0);
    EXPECT_EQ(sceneFrame, 0);
    EXPECT_EQ(sceneSubFrame, 0);
    EXPECT_EQ(sceneAuxCounter, 0);
    EXPECT_EQ(enemyBullet.state[7], 0) << "the object tables are emptied";
    for (int side = 0; side < SideCount; ++side) {
      SCOPED_TRACE(side);
      EXPECT_EQ(player.x[side], Real(100));
      EXPECT_EQ(player.y[side], Real(120 + 240 * side));
      EXPECT_EQ(player.invulnerableTimer[side], 0);
      // The run carries over.
      EXPECT_EQ(player.score[side], 123456789012LL + side);
      EXPECT_EQ(player.lives[side], 3 + side);
      EXPECT_EQ(player.bombs[side], 2 + side);
      EXPECT_EQ(player.shotPower[side], 4 - side);
    }
  }
};

TEST_F(InterludeTest, FivePagesRunToTheEndAndTheInterludeClosesByItself) {
  // The frame (sceneFrame before the call) on which each page begins; the
  // messages start at frame 130, each page runs its time + 19 frames (page
  // 2, whose window closes before page 3, its time + 39).
  const std::map<int, int> pageStart = {{1, 308}, {2, 407}, {3, 646}, {4, 745}, {5, 924}};
  std::map<int, int> seen;
  // Window growth by (page, page frame before the call) and by sceneFrame.
  std::map<int, int> growthAtFrame;
  std::map<int, int> growthPage2, growthPage3;
  int frames = 0;
  while (gameMode == SecondLoopInterlude && frames < 2000) {
    int f = sceneFrame, page = interludePage, p = sceneSubFrame;
    scratchInt4 = -7;
    RunSecondLoopInterlude();
    ++frames;
    if (interludePage != page && gameMode == SecondLoopInterlude) seen[interludePage] = f;
    if (f == 0) {
      EXPECT_EQ(interludePage, 0);
    }
    if (page == 2 && p > InterludePageDoneFrame) growthPage2[p] = scratchInt4;
    if (page == 3 && p < 13) growthPage3[p] = scratchInt4;
    growthAtFrame[f] = scratchInt4;
    if (f == 924) {
      EXPECT_EQ(sceneFrame, InterludeClosingFrame + 1) << "the last page's end starts the closing";
    }
  }
  EXPECT_EQ(seen, pageStart);
  EXPECT_EQ(frames, FullInterludeFrames);
  ExpectSecondLoopAtStage1();

  // No window before frame 130; it opens over 13 frames and shuts over 6.
  EXPECT_EQ(growthAtFrame[129], -7);
  EXPECT_EQ(growthAtFrame[130], 15);
  EXPECT_EQ(growthAtFrame[136], 76);
  EXPECT_EQ(growthAtFrame[143], 100);
  EXPECT_EQ(growthPage2[20001], 98);
  EXPECT_EQ(growthPage2[20006], 15);
  EXPECT_EQ(growthPage2[20007], 0) << "never below 0";
  EXPECT_EQ(growthPage3[0], 15);
  EXPECT_EQ(growthPage3[12], 100);
  EXPECT_EQ(growthAtFrame[100001], 98);
  EXPECT_EQ(growthAtFrame[100012], 0);
  EXPECT_EQ(growthAtFrame[100013], -7) << "the window is gone";
}

TEST_F(InterludeTest, AShotPressAfterFrame150StartsTheClosing) {
  RunTo(150);
  PressZ();
  EXPECT_EQ(sceneFrame, 151) << "a press on frame 150 is ignored";
  PressZ();
  EXPECT_EQ(sceneFrame, InterludeClosingFrame + 1);
  EXPECT_EQ(Run(100), 50) << "the closing runs 50 more frames";
  ExpectSecondLoopAtStage1();
}

TEST_F(InterludeTest, APressDuringTheClosingChangesNothing) {
  RunTo(924);
  RunSecondLoopInterlude();  // the last page ends
  EXPECT_EQ(sceneFrame, InterludeClosingFrame + 1);
  RunTo(InterludeClosingFrame + 10);
  PressZ();
  EXPECT_EQ(sceneFrame, InterludeClosingFrame + 11);
  EXPECT_EQ(Run(100), 40) << "frames 100,011 to 100,050";
  EXPECT_EQ(gameMode, Stage1);
}

// Which presses count: fresh presses of the active sides' own devices, a pad
// only while it is in use.
TEST_F(InterludeTest, OnlyAFreshShotOfAnActiveSideSkips) {
  struct Case {
    const char* name;
    int firstPlayer, playerCount, device0, device1, padCount, zFrames, pad0Shot, pad1Shot;
    bool skips;
  };
  const Case cases[] = {
      {"keyboard side, fresh Z", 0, 1, Keyboard, Pad1, 0, 1, 0, 0, true},
      {"keyboard side, Z held", 0, 1, Keyboard, Pad1, 0, 2, 0, 0, false},
      {"pad side, fresh shot", 0, 1, Pad1, Keyboard, 1, 0, 1, 0, true},
      {"pad side, pad not in use", 0, 1, Pad2, Keyboard, 1, 0, 0, 1, false},
      {"pad 2 in use", 0, 1, Pad2, Keyboard, 2, 0, 0, 1, true},
      {"inactive side's keyboard", 0, 1, Pad1, Keyboard, 2, 1, 0, 0, false},
      {"second side alone", 1, 1, Pad1, Keyboard, 0, 1, 0, 0, true},
      {"two sides, the second presses", 0, 2, Pad1, Pad2, 2, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterInterlude();
    firstPlayer = c.firstPlayer;
    playerCount = c.playerCount;
    sideInputDevice[0] = c.device0;
    sideInputDevice[1] = c.device1;
    padCount = c.padCount;
    RunTo(200);
    keyboardState.zFrames = c.zFrames;
    padState[0].actionFrames[ShotAction] = c.pad0Shot;
    padState[1].actionFrames[ShotAction] = c.pad1Shot;
    RunSecondLoopInterlude();
    EXPECT_EQ(sceneFrame, c.skips ? InterludeClosingFrame + 1 : 201);
  }
}

TEST_F(InterludeTest, ReplayPlaybackStartsTheSecondLoopOnTheFirstFrame) {
  replayPlayback = 1;
  EXPECT_EQ(Run(10), 1);
  ExpectSecondLoopAtStage1();
}

}  // namespace
