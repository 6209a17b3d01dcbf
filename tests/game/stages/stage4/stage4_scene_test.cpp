// The stage-4 scene: the three starts and the join at frame 570, the scroll's
// turns at their boundary frames, the boss area's layers and their wrap,
// the late speed-up, the camera held while the scroll climbs, the pause lock
// windows and the WARNING.
#include <vector>

#include "game/enemies/enemies.h"
#include "game/engine/overlays.h"
#include "tests/game/stages/stage4/stage4_fixture.h"

namespace {

void Nothing() {}

// Of the gated calls only the stage clear, which stage 3's hand-over leaves
// running until frame 570.
const GatedCall kClearOnly[] = {{[] { return stageClearTimer; }, UpdateStageClear}};

class Stage4SceneTest : public Stage4Test {
 protected:
  // The scene alone in the driver's frame: no schedule and no types.
  void SceneOnly() { stage4Routines = {RunStage4Scene, Nothing, kClearOnly}; }
  // One frame of the scene alone at stage frame f.
  void SceneFrameAt(int f) {
    SceneOnly();
    sceneFrame = f - 1;
    RunStage4();
  }
};

TEST_F(Stage4SceneTest, StartsAsOneTable) {
  struct Case {
    const char* what;
    Stage4Start start;
    int frame;
    Real scrollX, thirdLayerX, secondLayerX, sceneryY;  // after the first frame's step
    int rank, stage, playFrameAfter;
  };
  const Case cases[] = {
      {"hand-over", Stage4Start::HandOver, 360, Real(-2474) + Real(11.9), Real(0.5) * Real(11.9), Real(0), Real(0),
       5, 3, 9001},
      {"direct start", Stage4Start::Direct, 500, Real(-808) + Real(11.9), Real(833) + Real(0.5) * Real(11.9),
       Real(0), Real(0), 2 + 7, 3, 0},
      {"boss practice", Stage4Start::BossPractice, 15698, Real(10393) + Real(0.9),
       Real(100895) + Real(0.5) * Real(0.9), Real(101287) + Real(0.8) * Real(0.9), Real(44), 2 + 7, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.start, 1);
    counterFire = 1;
    dynamicRank = 5;
    secondLayerX = Real(0);
    RunStage4();
    EXPECT_EQ(sceneFrame, c.frame);
    EXPECT_EQ(scrollX, c.scrollX);
    EXPECT_EQ(sceneryX, c.scrollX);
    EXPECT_EQ(cameraX, c.scrollX);
    EXPECT_EQ(thirdLayerX, c.thirdLayerX);
    EXPECT_EQ(secondLayerX, c.secondLayerX);
    EXPECT_EQ(sceneryY, c.sceneryY);
    EXPECT_EQ(dynamicRank, c.rank);
    EXPECT_EQ(stageNumber, c.stage);
    EXPECT_EQ(playFrame, c.playFrameAfter);
    EXPECT_EQ(scrollY, Real(0));
    EXPECT_EQ(player.hudCounterSnap[0], c.start == Stage4Start::BossPractice ? 1 : 0);
  }
  counterFire = 0;
}

// The direct start's -808 and 833 are where the hand-over's 140 steps of
// 11.9 lead; added up at single precision they come within a few
// thousandths. Both join at 570, which jumps to 999 and ends stage 3's
// stage clear, and reach the descent at about 4930.
TEST_F(Stage4SceneTest, HandOverAndDirectStartAgreeAt500AndJoinAt570) {
  SceneOnly();
  RunUntilFrame(499);
  EXPECT_NEAR(scrollX.Value(), -808, 0.01);
  EXPECT_NEAR(thirdLayerX.Value(), 833, 0.01);
  RunUntilFrame(569);
  EXPECT_EQ(stageClearTimer, StageClearLeave + 210) << "stage 3's clear runs on";
  EXPECT_EQ(stageNumber, 3);
  RunStage4();
  EXPECT_EQ(sceneFrame, Stage4JoinTarget);
  EXPECT_EQ(stageNumber, 4);
  EXPECT_EQ(stageClearTimer, 0);
  const Real handOverAt999 = scrollX;
  EXPECT_NEAR(scrollX.Value(), -388, 1);

  Start(Stage4Start::Direct, 1);
  SceneOnly();
  RunUntilFrame(569);
  RunStage4();
  EXPECT_EQ(sceneFrame, Stage4JoinTarget);
  EXPECT_NEAR(scrollX.Value(), handOverAt999.Value(), 0.01);
  RunUntilFrame(Stage4DescentFrame);
  EXPECT_NEAR(scrollX.Value(), 4930, 2);
}

// The angle and the speed of the frame's step: scrollX gains cos x speed,
// sceneryY sin x speed, the far layer half the horizontal part.
TEST_F(Stage4SceneTest, ScrollTurnsAtItsBoundaryFrames) {
  struct Case {
    int frame;
    Real angle, speed;
  };
  const Real down = Real(0.02743333333333333);
  const Real up = Real(0.030213666666666666);
  const Real level = Real(0.006186375000000001);
  const Case cases[] = {
      {6908, Real(0), Real(0.9)},
      {6909, Real(1) * down, Real(0.9)},
      {6937, Real(29) * down, Real(0.9)},
      {6938, Real(0.823), Real(0.9)},
      {10778, Real(0.823), Real(0.9)},
      {10779, Real(-1) * up + Real(0.823), Real(0.9)},
      {10837, Real(-59) * up + Real(0.823), Real(0.9)},
      {10838, Real(-0.98982), Real(0.9)},
      {14066, Real(-0.98982), Real(0.9)},
      {14067, Real(-159) * level, Real(0.9)},
      {14225, Real(-1) * level, Real(0.9)},
      {16049, Real(0), Real(0.9)},
      {16050, Real(0), Real(0) * Real(0.005) + Real(0.9)},
      {16100, Real(0), Real(50) * Real(0.005) + Real(0.9)},
      {16400, Real(0), Real(2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    scrollX = sceneryX = Real(5000);
    sceneryY = Real(100);
    thirdLayerX = Real(2000);
    SceneFrameAt(c.frame);
    EXPECT_EQ(seaDriftAngle, c.angle);
    const Real h = Cos(c.angle) * c.speed;
    EXPECT_EQ(scrollX, Real(5000) + h);
    EXPECT_EQ(sceneryX, Real(5000) + h);
    EXPECT_EQ(thirdLayerX, Real(2000) + Real(0.5) * h);
    EXPECT_EQ(sceneryY, Real(100) + Sin(c.angle) * c.speed);
  }
}

// At 14226 the boss area's layers are set before the frame's step, which
// still moves them; the near layer wraps by two tiles above 103700.
TEST_F(Stage4SceneTest, BossAreaLayersAndTheirWrap) {
  secondLayerX = thirdLayerX = Real(7);
  sceneryY = Real(300);
  SceneFrameAt(Stage4LevelFrame);
  EXPECT_EQ(thirdLayerX, Real(100228) + Real(0.45));
  EXPECT_NEAR(thirdLayerX.Value(), 100228.45, 0.01);
  EXPECT_EQ(secondLayerX, Real(100228) + Real(0.8) * Real(0.9));
  EXPECT_EQ(sceneryY, Real(44));
  EXPECT_EQ(thirdLayerY, Real(0));

  struct Case {
    Real before, after;
  };
  const Real step = Real(0.8) * Real(0.9);
  const Case cases[] = {
      {Real(103700), Real(103700) + step},
      {Real(103700.5), Real(103700.5) - Real(1152) + step},
  };
  for (const Case& c : cases) {
    secondLayerX = c.before;
    SceneFrameAt(15000);
    EXPECT_EQ(secondLayerX, c.after) << c.before.Value();
  }
  // From a boss practice the near layer runs into the wrap, which keeps it
  // inside the tiles' windows.
  Start(Stage4Start::BossPractice, 1);
  SceneOnly();
  int wraps = 0;
  for (int i = 0; i < 5000; ++i) {
    const Real before = secondLayerX;
    RunStage4();
    wraps += secondLayerX < before ? 1 : 0;
    ASSERT_LT(secondLayerX, Real(103700) + Real(2)) << sceneFrame;
  }
  EXPECT_GE(wraps, 1);
}

// One side at y 120 (a base of 20), two at 120 and 360 (40): the camera
// follows them, except that it is eased to 40 over the turn upward, held
// there while the scroll climbs and eased back over the turn to level.
TEST_F(Stage4SceneTest, CameraHeldWhileTheScrollClimbs) {
  struct Case {
    int sides, frame;
    Real cameraY;
  };
  const Case cases[] = {
      {1, 5000, Real(20)},
      {1, 10778, Real(20)},
      {1, 10779, (Real(59) * Real(20) + Real(40) * Real(1)) / Real(60)},
      {1, 10800, (Real(38) * Real(20) + Real(40) * Real(22)) / Real(60)},
      {1, 10838, Real(40)},
      {1, 14065, Real(40)},
      {1, 14066, (Real(0) * Real(20) + Real(40) * Real(160)) / Real(160)},
      {1, 14100, (Real(34) * Real(20) + Real(40) * Real(126)) / Real(160)},
      {1, 14226, Real(20)},
      {2, 5000, Real(40)},
      {2, 14100, (Real(34) * Real(40) + Real(40) * Real(126)) / Real(160)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Start(Stage4Start::Direct, c.sides);
    SceneFrameAt(c.frame);
    EXPECT_EQ(cameraY, c.cameraY) << c.sides;
  }
  // A side in its respawn flight is followed on its eased height.
  Start(Stage4Start::Direct, 1);
  player.respawnTimer[0] = 5;
  player.respawnStartY[0] = 300;
  SceneFrameAt(5000);
  EXPECT_EQ(cameraY, Real((15 * 300 + 5 * 160) / 20) / Real(6));
}

// The pause is refused up to frame 1000 and from 15640 to 16439; the
// slowdown step counts the lock down by 1 each frame.
TEST_F(Stage4SceneTest, PauseIsRefusedInItsWindows) {
  SceneOnly();
  struct Case {
    int frame, lock;
  };
  const Case cases[] = {{999, 1}, {1000, 1}, {1001, 0}, {15639, 0}, {15640, 99}, {16439, 99}, {16440, 98}};
  for (const Case& c : cases) {
    if (c.frame > 2000) sceneFrame = c.frame - 1;
    RunUntilFrame(c.frame);
    EXPECT_EQ(overlayFrame, c.lock) << c.frame;
  }
}

TEST_F(Stage4SceneTest, WarningAt15740) {
  SceneFrameAt(Stage4WarningFrame - 1);
  EXPECT_EQ(warningTimer, 0);
  SceneFrameAt(Stage4WarningFrame);
  EXPECT_GT(warningTimer, 0);
}

}  // namespace
