// The stage-3 scene: the three starts and the join at frame 570, the chain
// of its timelines (the climb, the loop of the ground while the mid-boss
// fights, the run after it, the braking and the descent), the camera's
// height, the scroll stopped by the boss, the pause lockout, the cues of the
// boss's arrival, the ground target's placement and the music's fade.
#include "game/core/shake.h"
#include "game/engine/overlays.h"
#include "game/stages/stage3/jetblower.h"
#include "tests/game/stages/stage3/stage3_fixture.h"
#include "tests/support/driver_calls.h"

namespace {

using driver_calls::kClearOnly;
using driver_calls::Nothing;

class Stage3SceneTest : public Stage3Test {
 protected:
  // The scene alone in the driver's frame: no schedule and no types.
  void SceneOnly() { stage3Routines = {RunStage3Scene, Nothing, kClearOnly}; }
  // A frame of the scene alone at the given clocks (before its counting).
  static void SceneAt(int f, int a, int s) {
    sceneFrame = f;
    sceneAuxCounter = a;
    sceneSubFrame = s;
    RunStage3Scene();
  }
};

TEST_F(Stage3SceneTest, StartsAsOneTable) {
  struct Case {
    const char* what;
    Stage3Start start;
    int frame, aux, sub;
    Real scrollX, sceneryY, thirdLayerX;  // after the first frame's step
    int rank, stage, playFrameAfter;
  };
  const Real handOverStep = Real(11.15) * Real(1);
  const Real joinStep = Real(70) * Real(0.14857142857142858) + Real(0.75);
  const Real corridorStep = Real(0.75) * Real(1);
  const Case cases[] = {
      {"hand-over", Stage3Start::HandOver, 330, 0, 0, Real(-1400) + handOverStep, Real(-920),
       Real(150) + handOverStep / Real(4), 5, 2, 16001},
      {"direct start", Stage3Start::Direct, 500, 0, 0, Real(495.5) + joinStep, Real(-920),
       Real(623.875) + joinStep / Real(4), 4 + 5, 2, 0},
      {"boss practice", Stage3Start::BossPractice, 30000, 30001, 4931, Real(30000) + corridorStep, Real(3556),
       Real(30000) + Real(0.4) - Real(0.225) * corridorStep, 4 + 5, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.start, 1);
    counterFire = 1;
    dynamicRank = 5;
    player.hudCounterSnap[0] = player.hudCounterSnap[1] = 0;
    RunStage3();
    EXPECT_EQ(sceneFrame, c.frame);
    EXPECT_EQ(sceneAuxCounter, c.aux);
    EXPECT_EQ(sceneSubFrame, c.sub);
    EXPECT_EQ(scrollX, c.scrollX);
    EXPECT_EQ(cameraX, c.scrollX);
    EXPECT_EQ(sceneryY, c.sceneryY);
    EXPECT_EQ(thirdLayerX, c.thirdLayerX);
    EXPECT_EQ(dynamicRank, c.rank);
    EXPECT_EQ(stageNumber, c.stage);
    EXPECT_EQ(playFrame, c.playFrameAfter);
    EXPECT_EQ(player.hudCounterSnap[1], c.start == Stage3Start::BossPractice ? 1 : 0);
    EXPECT_EQ(bossCounters[0], 0);
  }
  EXPECT_EQ(sceneryX, Real(19822) + Real(0.75)) << "the boss practice's scenery starts in the corridor";
}

// The direct start's 1895.5 is where the hand-over's 170 steps of 11.15
// lead; added up at single precision they miss it by about 0.02.
TEST_F(Stage3SceneTest, HandOverAndDirectStartJoinAt570) {
  SceneOnly();
  RunUntilFrame(500);
  const Real x = scrollX, g = sceneryX, t = thirdLayerX;
  RunUntilFrame(569);
  EXPECT_EQ(stageClearTimer, StageClearLeave + 240) << "stage 2's clear runs on";
  EXPECT_EQ(stageNumber, 2);
  RunStage3();
  EXPECT_EQ(sceneFrame, Stage3JoinTarget);
  EXPECT_EQ(stageNumber, 3);
  EXPECT_EQ(stageClearTimer, 0);

  Start(Stage3Start::Direct, 1);
  SceneOnly();
  RunUntilFrame(500);
  EXPECT_NEAR(scrollX.Value(), x.Value(), 0.05);
  EXPECT_NEAR(sceneryX.Value(), g.Value(), 0.05);
  EXPECT_NEAR(thirdLayerX.Value(), t.Value(), 0.02);
  RunUntilFrame(569);
  EXPECT_EQ(stageNumber, 2) << "3 only from the join";
  RunStage3();
  EXPECT_EQ(sceneFrame, Stage3JoinTarget);
  EXPECT_EQ(stageNumber, 3);
}

// The climb and the speed-up by the stage frame: the step (dx, dy) of a
// frame at angle and speed.
TEST_F(Stage3SceneTest, ScrollOfTheFlightAndTheClimb) {
  struct Case {
    int f;
    Real angle, speed;
  };
  const Case cases[] = {
      {3000, Real(0), Real(0.75)},
      {8350, Real(-40) * Real(0.010375), Real(0.75) + Real(40) * Real(0.00175)},
      {8500, Real(-0.83), Real(0.75) + Real(0.14)},
      {9200, Real(-30) * Real(0.013833333333333333), Real(0.75) + Real(0.14)},
      {9360, Real(0), Real(0.75) + Real(0.14) + Real(60) * Real(0.04833333333333333)},
      {9500, Real(0), Real(0.75) + Real(0.14) + Real(5.8)},
  };
  for (const Case& c : cases) {
    sceneryX = scrollX = Real(5000);
    sceneryY = Real(-900);
    SceneAt(c.f, 0, 0);
    EXPECT_EQ(scrollX, Real(5000) + Cos(c.angle) * c.speed) << c.f;
    EXPECT_EQ(sceneryY, Real(-900) + Sin(c.angle) * c.speed) << c.f;
  }
}

// From the climb the ground loops: sceneryX never ends a frame past 8110
// while the mid-boss fights (the run's counter 0), and the ground target
// placed at 8280 runs inside the scene.
TEST_F(Stage3SceneTest, GroundLoopsWhileTheMidBossFights) {
  Start(Stage3Start::Direct, 1);
  SceneOnly();
  RunUntilFrame(Stage3GroundTargetFrame - 1);
  EXPECT_EQ(stageEventFlag, 0);
  RunStage3();
  EXPECT_EQ(stageEventFlag, 1);
  EXPECT_EQ(enemy.alive[Stage3GroundTargetRow], 1);
  EXPECT_EQ(enemy.age[Stage3GroundTargetRow], 1) << "its first call in the placing frame";
  EXPECT_EQ(enemy.hitPoints[Stage3GroundTargetRow], 1000);
  int loops = 0;
  Real last = sceneryX;
  while (sceneFrame < 11000) {
    RunStage3();
    ASSERT_LE(sceneryX, Real(8110)) << sceneFrame;
    if (sceneryX < last) ++loops;
    last = sceneryX;
    if (sceneFrame == 9480 || sceneFrame == 9575) {
      EXPECT_EQ(heavyShakeTimer, 20) << sceneFrame;
    }
  }
  EXPECT_GE(loops, 5);
  EXPECT_EQ(stageEventFlag, 0) << "the target has scrolled off the screen";
  EXPECT_EQ(sceneAuxCounter, 0);
  EXPECT_EQ(sceneSubFrame, 0);
}

// The mid-boss's death starts the run (sceneAuxCounter 1): faster, until
// the scenery passes 14700, when the counter jumps to 10000 and the braking
// sets the scenery back by what it overshot; at 10300 the descent starts in
// the same frame.
TEST_F(Stage3SceneTest, TimelinesChainFromTheMidBossToTheDescent) {
  Start(Stage3Start::Direct, 1);
  SceneOnly();
  RunUntilFrame(10000);
  sceneAuxCounter = 1;  // Camelo's death
  Real lastStep = Real(0);
  int jumpFrom = 0;
  Real overshoot = Real(0);
  while (sceneAuxCounter < Stage3BrakeAux) {
    const int a = sceneAuxCounter;
    const Real x = scrollX, g = sceneryX;
    RunStage3();
    const Real step = scrollX - x;
    if (a > 120 && a < 300) {
      EXPECT_GT(step, lastStep) << a;
    }
    if (a >= 300 && sceneAuxCounter < Stage3BrakeAux) {
      EXPECT_NEAR(step.Value(), 0.75 + 0.14 + 5.8 + 9, 0.01);
    }
    lastStep = step;
    if (sceneAuxCounter == Stage3BrakeAux + 1) {
      jumpFrom = a;
      overshoot = g - Real(14703);
      EXPECT_GT(g, Real(14700)) << "the scenery passed the bound at the start of the frame";
    } else {
      ASSERT_LE(g, Real(14700));
    }
    ASSERT_LT(sceneFrame, 20000);
  }
  EXPECT_LT(jumpFrom, 1000);
  EXPECT_EQ(secondLayerX, overshoot);
  EXPECT_EQ(sceneSubFrame, 0);
  // For 100 frames the scenery falls behind the view by a hundredth of the
  // overshoot a frame, then keeps pace with it while braking to a stop, held
  // at 17064 at most.
  while (sceneAuxCounter < Stage3DescentAux - 1) {
    const int a = sceneAuxCounter;
    const Real x = scrollX, g = sceneryX;
    RunStage3();
    ASSERT_LE(sceneryX, Real(17064));
    const double lag = (scrollX - x).Value() - (sceneryX - g).Value();
    if (sceneryX < Real(17064)) {
      EXPECT_NEAR(lag, a < Stage3BrakeAux + 100 ? 0.01 * overshoot.Value() : 0.0, 0.005) << a;
    }
    if (a == Stage3DescentAux - 2) {
      EXPECT_NEAR((scrollX - x).Value(), 2 * 0.0523, 0.005);
    }
  }
  EXPECT_EQ(sceneryX, Real(17064)) << "the run ends at the shaft";
  const int f = sceneFrame;
  RunStage3();
  EXPECT_EQ(sceneAuxCounter, Stage3DescentAux);
  EXPECT_EQ(sceneSubFrame, 2);
  EXPECT_EQ(sceneFrame, f + 1);
  const Real vx = Cos(Real(1.45)) * Real(0.2);
  const Real vy = Sin(Real(1.45)) * Real(0.2);
  EXPECT_EQ(scrollX, Real(100000) + vx);
  EXPECT_EQ(sceneryX, Real(17064) + vx);
  EXPECT_EQ(sceneryY, Real(-1479) + vy);
  // Down the shaft the view is re-based on the scenery at sub-frame 930 and
  // the scenery's height made whole at 1587.
  RunUntilSubFrame(931);
  EXPECT_EQ(scrollX, sceneryX);
  RunUntilSubFrame(1588);
  EXPECT_EQ(sceneryY, Real(TruncInt(sceneryY))) << "level flight from here";
}

// If the scenery never passes 14700 the counter reaches 10000 by itself and
// the braking starts from where the scenery is: nothing is set back.
TEST_F(Stage3SceneTest, RunBrakesWhereverTheSceneryIs) {
  secondLayerX = Real(0);
  sceneryX = scrollX = Real(9000);
  SceneAt(11000, Stage3BrakeAux - 1, 0);
  EXPECT_EQ(sceneAuxCounter, Stage3BrakeAux);
  EXPECT_NEAR((scrollX - Real(9000)).Value(), 0.75 + 0.14 + 5.8 + 9, 0.002);
  const Real x = scrollX;
  SceneAt(11001, Stage3BrakeAux, 0);
  EXPECT_NEAR((scrollX - x).Value(), 300 * 0.0523, 0.002);
  EXPECT_EQ(sceneryX, scrollX) << "not set back";
  EXPECT_EQ(secondLayerX, Real(0));
}

// The boss stops the scroll whatever the timelines say; the far layer
// drifts on by 1.2 a frame besides its own drift past frame 8870 (0.4).
TEST_F(Stage3SceneTest, BossStopsTheScroll) {
  bossActive = 1;
  scrollX = sceneryX = Real(20000);
  thirdLayerX = Real(500);
  SceneAt(20000, 20000, 6000);
  EXPECT_EQ(scrollX, Real(20000));
  EXPECT_EQ(sceneryX, Real(20000));
  EXPECT_EQ(thirdLayerX, Real(500) + Real(1.2) + Real(0.4));
  bossActive = 0;
}

TEST_F(Stage3SceneTest, CameraHeightByPlayersAndWindows) {
  struct Case {
    const char* what;
    int sides, first;
    Real y0, y1;
    int respawn, respawnFrom;  // of side `first`
    int lives0, death0;
    int f, a, s;  // before the scene counts them
    Real cameraY;
  };
  const Real fifty = Real(300) / Real(6);
  const Real slid = (Real(30 * 120) + Real(10 * 360)) * Real(0.025);
  const Case cases[] = {
      {"one player", 1, 0, Real(300), Real(0), 0, 0, 2, 0, 3000, 0, 0, fifty},
      {"one player respawning", 1, 0, Real(300), Real(0), 5, 400, 2, 0, 3000, 0, 0, Real(340) / Real(6)},
      {"the second side alone, respawning", 1, 1, Real(0), Real(300), 5, 400, 2, 0, 3000, 0, 0, Real(380) / Real(6)},
      {"two players", 2, 0, Real(120), Real(360), 0, 0, 2, 0, 3000, 0, 0, Real(480) / Real(12)},
      {"side 0 out and shot down 10 frames ago", 2, 0, Real(120), Real(360), 0, 0, 0, 10, 3000, 0, 0,
       (slid + Real(360)) / Real(12)},
      {"side 0 out and shot down long ago", 2, 0, Real(120), Real(360), 0, 0, 0, 40, 3000, 0, 0, Real(720) / Real(12)},
      {"side 0 out of lives but flying", 2, 0, Real(120), Real(360), 0, 0, 0, 0, 3000, 0, 0, Real(480) / Real(12)},
      {"easing to 40 for the climb", 1, 0, Real(300), Real(0), 0, 0, 2, 0, 8290, 0, 0,
       (Real(30) * fifty + Real(1200)) / Real(60)},
      {"the climb", 1, 0, Real(300), Real(0), 0, 0, 2, 0, 9000, 0, 0, Real(40)},
      {"easing back", 1, 0, Real(300), Real(0), 0, 0, 2, 0, 9250, 0, 0, (Real(30) * fifty + Real(1200)) / Real(60)},
      {"easing to 40 for the descent", 1, 0, Real(300), Real(0), 0, 0, 2, 0, 12000, 10319, 0,
       (Real(30) * fifty + Real(800)) * Real(0.02)},
      {"the shaft", 1, 0, Real(300), Real(0), 0, 0, 2, 0, 13000, 11000, 1000, Real(40)},
      {"easing back in the corridor", 1, 0, Real(300), Real(0), 0, 0, 2, 0, 14000, 12000, 1599,
       (Real(10) * fifty + Real(2000)) / Real(60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playerCount = c.sides;
    firstPlayer = c.first;
    player.y[0] = c.y0;
    player.y[1] = c.y1;
    player.respawnTimer[0] = player.respawnTimer[1] = 0;
    player.respawnTimer[c.first] = c.respawn;
    player.respawnStartY[c.first] = c.respawnFrom;
    player.lives[0] = c.lives0;
    player.deathTimer[0] = c.death0;
    SceneAt(c.f, c.a, c.s);
    EXPECT_EQ(cameraY, c.cameraY);
  }
  player.respawnTimer[0] = player.respawnTimer[1] = player.deathTimer[0] = 0;
}

// The pause is refused before the stage proper and around the boss's
// arrival (the scene's value, less the frame's count-down); the boss
// practice's cues: WARNING after 40 frames, the boss music after 350, the
// boss after 430.
TEST_F(Stage3SceneTest, PauseLockoutAndTheBossArrival) {
  SceneOnly();
  RunUntilFrame(Stage3HandOverFrame);
  EXPECT_EQ(overlayFrame, 1);
  RunUntilFrame(Stage3JoinTarget);
  EXPECT_EQ(overlayFrame, 1);
  RunStage3();
  EXPECT_EQ(overlayFrame, 0);

  Start(Stage3Start::BossPractice, 1);
  SceneOnly();
  int frames = 0;
  while (warningTimer == 0 && frames < 100) {
    RunStage3();
    ++frames;
  }
  EXPECT_EQ(frames, 40);
  EXPECT_EQ(sceneSubFrame, Stage3WarningSubFrame);
  EXPECT_EQ(warningTimer, 2) << "1, then the banner's count";
  EXPECT_EQ(overlayFrame, 119);
  EXPECT_EQ(bossAuxReal, Real(0.5));
  EXPECT_EQ(bossPhase, 0);
  RunUntilSubFrame(Stage3BossSubFrame - 1);
  EXPECT_EQ(bossActive, 0);
  EXPECT_GT(bossAuxReal, Real(0.5)) << "the approach advances it from 5315";
  setPieceTimer = 77;
  RunStage3();
  EXPECT_EQ(sceneSubFrame, Stage3BossSubFrame);
  EXPECT_EQ(sceneFrame, Stage3BossPracticeFrame + 429) << "430 frames";
  EXPECT_EQ(bossActive, 1);
  EXPECT_EQ(setPieceTimer, 0);
  EXPECT_EQ(enemy.alive[10], 0);
  EXPECT_EQ(enemy.lockOnTarget[10], -1);
  RunUntilSubFrame(5399);
  EXPECT_EQ(overlayFrame, 119);
  RunStage3();
  EXPECT_EQ(overlayFrame, 118);
}

// The shared fade over sub-frames 4771 to 4989: 1 frame in at 4771, halfway
// at 4880 (1 - (1/2)^k of the volume).
TEST(Stage3MusicFadeTest, FadesOverTheSubFramesBeforeTheWarning) {
  struct Case {
    int v, s, volume;
  };
  const Case cases[] = {
      {100, 4771, 253},  // k 1: 219 / 220 x 255
      {100, 4880, 127},  // k 1: 0.5 x 255
      {40, 4880, 89},    // k 3: 0.875 x 102
      {100, 4989, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Stage3MusicFadeVolume(c.s, c.v), c.volume) << c.v << " " << c.s;
}

}  // namespace
