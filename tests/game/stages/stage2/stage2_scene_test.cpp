// The stage-2 scene: the three starts and the join at frame 570, the slope
// that repeats while the mid-boss fights and its end, the creep, the climb
// and the second half's scroll, the cues of the boss's arrival and the
// break-out, the pause lockout and the music fade.
#include <vector>

#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/engine/effects.h"
#include "game/engine/overlays.h"
#include "game/stages/stage2/gartenzauber.h"
#include "tests/game/stages/stage2/stage2_fixture.h"
#include "tests/support/driver_calls.h"

namespace {

using driver_calls::kClearOnly;
using driver_calls::Nothing;

class Stage2SceneTest : public Stage2Test {
 protected:
  // The scene alone in the driver's frame: no schedule and no types.
  void SceneOnly() { stage2Routines = {RunStage2Scene, Nothing, kClearOnly}; }
};

TEST_F(Stage2SceneTest, StartsAsOneTable) {
  struct Case {
    const char* what;
    Stage2Start start;
    int frame;
    Real scrollX;  // after the first frame's scroll step
    int rank;
    int aux, sub, stage;
    int playFrameAfter;
  };
  const Real join = Real(70) * Real(0.14857142857142858) + Real(1);  // the step at frame 500
  const Case cases[] = {
      {"hand-over", Stage2Start::HandOver, 360, Real(-320) + Real(11.4), 5, 0, 0, 1, 6001},
      {"direct start", Stage2Start::Direct, 500, Real(1276) + join, 7 + 2, 0, 0, 1, 0},
      {"boss practice", Stage2Start::BossPractice, 15442, Real(10327) + Real(0.8), 6 + 3, 1, 501, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.start, 1);
    counterFire = 1;
    dynamicRank = 5;
    RunStage2();
    EXPECT_EQ(sceneFrame, c.frame);
    EXPECT_EQ(scrollX, c.scrollX);
    EXPECT_EQ(cameraX, c.scrollX);
    EXPECT_EQ(dynamicRank, c.rank);
    EXPECT_EQ(sceneAuxCounter, c.aux);
    EXPECT_EQ(sceneSubFrame, c.sub);
    EXPECT_EQ(stageNumber, c.stage);
    EXPECT_EQ(playFrame, c.playFrameAfter);
    EXPECT_EQ(scrollY, Real(0));
  }
  // The boss practice's far layer and scenery start from their own values.
  EXPECT_EQ(sceneryX, Real(10327) + Real(0.8));
  EXPECT_EQ(thirdLayerX, Real(256.8) + Real(0.4));
  EXPECT_EQ(player.hudCounterSnap[0], 1);
}

// The direct start's 1276 is where the hand-over's 140 steps of 11.4 lead;
// added up at single precision they come to 1276.0013.
TEST_F(Stage2SceneTest, HandOverAndDirectStartJoinAt570WithTheSameScroll) {
  SceneOnly();
  RunUntilFrame(499);
  const Real handOverAt499 = scrollX;
  RunUntilFrame(569);
  EXPECT_EQ(stageClearTimer, StageClearLeave + 210) << "stage 1's clear runs on";
  EXPECT_EQ(stageNumber, 1);
  RunStage2();
  EXPECT_EQ(sceneFrame, Stage2JoinTarget);
  EXPECT_EQ(stageNumber, 2);
  EXPECT_EQ(stageClearTimer, 0);
  const Real handOverAt999 = scrollX;

  Start(Stage2Start::Direct, 1);
  SceneOnly();
  EXPECT_NEAR(handOverAt499.Value(), 1276, 0.002);
  RunUntilFrame(569);
  RunStage2();
  EXPECT_EQ(sceneFrame, Stage2JoinTarget);
  EXPECT_NEAR(scrollX.Value(), handOverAt999.Value(), 0.002);
}

TEST_F(Stage2SceneTest, PauseIsRefusedBeforeFrame1001AndAroundTheBossArrival) {
  SceneOnly();
  struct Case {
    int frame;
    int overlay;  // after the frame: the scene's value less the frame's count-down
  };
  const Case cases[] = {{999, 1}, {1000, 1}, {1001, 0}, {1002, 0}};
  for (const Case& c : cases) {
    RunUntilFrame(c.frame);
    EXPECT_EQ(overlayFrame, c.overlay) << c.frame;
  }
  Start(Stage2Start::BossPractice, 1);
  SceneOnly();
  const Case boss[] = {{15442, 89}, {15999, 89}, {16000, 88}};
  for (const Case& c : boss) {
    RunUntilFrame(c.frame);
    EXPECT_EQ(overlayFrame, c.overlay) << c.frame;
  }
}

// Runs the direct start without its schedule until the slope has repeated
// twice: the mid-boss never comes, so the first half never ends.
TEST_F(Stage2SceneTest, SlopeRepeatsWhileTheMidBossFightsAndEndsAfterIt) {
  Start(Stage2Start::Direct, 1);
  SceneOnly();
  std::vector<int> wraps;
  Real lastScroll = scrollX;
  Real lastSceneryY = sceneryY;
  for (int i = 0; i < 4000 && wraps.size() < 3; ++i) {
    const Real before = sceneryX;
    RunStage2();
    ASSERT_GT(scrollX, lastScroll);
    lastScroll = scrollX;
    if (sceneryX < before) {
      wraps.push_back(sceneFrame);
      EXPECT_LT(sceneryY, lastSceneryY);  // 227 up, less the frame's descent
      EXPECT_GE(sceneryX, Real(5358 - 620));
      EXPECT_LT(sceneryX, Real(5358 - 620 + 12));
    }
    lastSceneryY = sceneryY;
    ASSERT_EQ(sceneSubFrame, 0);
  }
  ASSERT_EQ(wraps.size(), 3u);
  const int gap = (wraps[2] - wraps[1]) - (wraps[1] - wraps[0]);
  EXPECT_LE(gap * gap, 1) << "the same slope each time";

  // The mid-boss escaped (its core keeps hit points): the next time the
  // scenery reaches the loop point the first half ends with a Basilisk.
  sceneAuxCounter = 1;
  enemy.hitPoints[BossCoreRow] = 40;
  while (sceneSubFrame == 0 && sceneFrame < 20000) RunStage2();
  EXPECT_EQ(sceneSubFrame, 2) << "1 at the end of the slope, + 1 after the drawing";
  EXPECT_GE(sceneryX, Real(5358));
  EXPECT_EQ(bossCounters[GadgetWreckCounter], GadgetWreckJump);
  EXPECT_EQ(basiliskActive, 1);
  EXPECT_EQ(enemy.alive[Stage2EscapeBasiliskRow], 1);
  EXPECT_EQ(enemy.pattern[Stage2EscapeBasiliskRow], 2);
  EXPECT_EQ(enemy.y[Stage2EscapeBasiliskRow], Real(1448));

  // Once the slope has stopped, the creep moves the scenery up to 7310 and
  // no farther; the camera settles at 40 and the sub-frame 320 jumps to the
  // climb.
  while (sceneFrame < Stage2ClimbFrame) {
    RunStage2();
    if (sceneSubFrame > 254) {
      ASSERT_LE(sceneryX, Real(7310)) << sceneSubFrame;
    }
  }
  EXPECT_EQ(sceneSubFrame, Stage2SlopeEndSubFrame + 1);
  EXPECT_EQ(sceneryX, Real(7310));
  EXPECT_EQ(sceneryY, Real(1137));
  EXPECT_EQ(cameraY, scrollY + Real(40));
  RunUntilFrame(11000);
  EXPECT_EQ(sceneryX, Real(7310));
  EXPECT_EQ(cameraY, scrollY + Real(40));
}

TEST_F(Stage2SceneTest, DestroyedMidBossLeavesNoBasilisk) {
  Start(Stage2Start::Direct, 1);
  SceneOnly();
  RunStage2();
  sceneAuxCounter = 1;  // the mid-boss is done, its core destroyed
  enemy.hitPoints[BossCoreRow] = 0;
  while (sceneSubFrame == 0 && sceneFrame < 20000) RunStage2();
  EXPECT_EQ(bossCounters[GadgetWreckCounter], GadgetWreckJump);
  EXPECT_EQ(basiliskActive, 0);
  EXPECT_EQ(enemy.alive[Stage2EscapeBasiliskRow], 0);
}

TEST_F(Stage2SceneTest, ScrollStepsOfTheClimbAndTheSecondHalf) {
  struct Case {
    int frame;
    int bossRunning, clock;
    Real step;        // scrollX gained in the frame
    Real sceneryDrop;  // sceneryY lost in the frame
  };
  const Case cases[] = {
      {10010, 0, 0, Real(0), Real(10) * Real(0.03)},
      {10500, 0, 0, Real(0), Real(0.9)},
      {11650, 0, 0, Real(10) * Real(0.010000000000000002), Real(30) * Real(0.011250000000000001)},
      {12000, 0, 0, Real(0.8), Real(0)},
      {12000, 1, 99, Real(0.8), Real(0)},
      {12000, 1, 100, Real(3.0), Real(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    sceneFrame = c.frame;
    sceneSubFrame = 2000;
    sceneAuxCounter = 1;
    bossActive = c.bossRunning;
    bossCounters[GartenzauberClock] = c.clock;
    scrollX = Real(9000);
    sceneryX = Real(7310);  // where the creep has stopped it
    sceneryY = Real(-100);
    RunStage2Scene();
    EXPECT_EQ(scrollX, Real(9000) + c.step);
    EXPECT_EQ(sceneryY, Real(-100) - c.sceneryDrop);
  }
}

// The boss's arrival from the boss practice's start, the frame by frame
// cues without the boss itself.
TEST_F(Stage2SceneTest, CuesOfTheBossArrival) {
  Start(Stage2Start::BossPractice, 1);
  SceneOnly();
  RunUntilFrame(Stage2WarningFrame - 1);
  EXPECT_EQ(warningTimer, 0);
  RunStage2();
  EXPECT_EQ(warningTimer, 2) << "1, then the banner's count";
  // The break-out runs the final-explosion counter 1000..1030, then 0.
  RunUntilFrame(Stage2BreakOutFirstFrame - 1);
  EXPECT_EQ(bossEndCounter, 0);
  for (int f = Stage2BreakOutFirstFrame; f < Stage2BreakOutLastFrame; ++f) {
    RunStage2();
    EXPECT_EQ(bossEndCounter, f - 14880) << f;
    if (f == Stage2BreakOutFirstFrame) {
      EXPECT_EQ(heavyShakeTimer, 50);
      EXPECT_EQ(whiteOverlayTimer, 34) << "35, less the frame's step";
      EXPECT_EQ(whiteFlashTimer, 15);
    }
  }
  RunStage2();
  EXPECT_EQ(bossEndCounter, 0);
  RunUntilFrame(Stage2BossFrame - 1);
  EXPECT_EQ(bossActive, 0);
  setPieceTimer = 77;
  RunStage2();
  EXPECT_EQ(bossActive, 1);
  EXPECT_EQ(setPieceTimer, 0);
  RunUntilFrame(Stage2WarningCloseFrame);
  EXPECT_EQ(warningTimer, 10001);
}

TEST(Stage2MusicFadeTest, ExactForEveryMusicVolume) {
  // At frame 15390 the fade is halfway: 1 - (1/2)^k of the volume, exactly.
  struct Case {
    int v, f, volume;
  };
  const Case cases[] = {
      {100, 15390, 127},  // k 1: 0.5 x 255
      {96, 15390, 183},   // k 2: 0.75 x 244.8
      {40, 15390, 89},    // k 3: 0.875 x 102
      {10, 15390, 24},    // k 5: 0.96875 x 25.5
      {0, 15390, 0},      {100, 15281, 253},  // k 1: 219 / 220 x 255
  };
  for (const Case& c : cases) EXPECT_EQ(Stage2MusicFadeVolume(c.f, c.v), c.volume) << c.v << " " << c.f;
  // Every volume fades from its full value down toward silence, never below
  // 0 and never rising: k reaches 5, and 220^5 does not fit in 32 bits.
  for (int v = 0; v <= 100; ++v) {
    int last = Stage2MusicFadeVolume(15281, v);
    EXPECT_GE(last, TruncInt(Real(v) * Real(2.55)) - 2) << v;
    EXPECT_LE(last, 255) << v;
    for (int f = 15282; f < 15500; ++f) {
      const int now = Stage2MusicFadeVolume(f, v);
      ASSERT_LE(now, last) << v << " " << f;
      ASSERT_GE(now, 0) << v << " " << f;
      last = now;
    }
    EXPECT_LE(last, 6) << v;
  }
}

}  // namespace
