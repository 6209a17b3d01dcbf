// The stage-5 scene: the three starts and the join, the start of the second
// timeline, the WARNING that starts the boss timeline, the dialogue's two
// parts, the pause lock, the camera at a handful of frames (the truncation
// at 4130, the jump to the second area, the carrier's camera), the carrier
// view's wander within its bounds, and the music's fade volumes.
#include "game/core/run_state.h"
#include "game/engine/boss_state.h"
#include "game/engine/overlays.h"
#include "tests/game/stages/stage5/stage5_fixture.h"
#include "tests/support/driver_calls.h"

namespace {

using driver_calls::kClearOnly;
using driver_calls::Nothing;

class Stage5SceneTest : public Stage5Test {
 protected:
  // The scene and the stage clear alone from the start.
  void Begin(Stage5Start start) {
    Start(start, 1);
    stage5Routines = {RunStage5Scene, Nothing, kClearOnly};
  }
  // The scene alone at stage frame f and second timeline e (neither run
  // yet), the stage proper under way.
  void At(int f, int e, int c = 0) {
    Begin(Stage5Start::Direct);
    stageNumber = 5;
    sceneFrame = f - 1;
    sceneAuxCounter = e;
    sceneSubFrame = c;
  }
};

TEST_F(Stage5SceneTest, EachStartJumpsItsClocks) {
  struct Case {
    Stage5Start start;
    int frame, aux, rank, stage;
    double x, y;  // the scroll before the first frame's move
  };
  const Case cases[] = {
      {Stage5Start::HandOver, Stage5HandOverFrame, 0, 0, 4, 0, 0},
      {Stage5Start::Direct, Stage5DirectStartFrame, 0, 9, 4, 1005, 2},
      {Stage5Start::BossPractice, Stage5BossPracticeFrame, Stage5BossPracticeAux + 1, 9, 5, 121441, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.start));
    Begin(c.start);
    RunStage5();
    EXPECT_EQ(sceneFrame, c.frame);
    EXPECT_EQ(sceneAuxCounter, c.aux);
    EXPECT_EQ(sceneSubFrame, 0);
    EXPECT_EQ(dynamicRank, c.rank);
    EXPECT_EQ(stageNumber, c.stage);
    EXPECT_GT(overlayFrame, 0) << "no pausing during the hand-over flight or the approach";
    if (c.start == Stage5Start::HandOver) {
      // From cos(0.95) x 378, sin(0.95) x 378 - 1404, one step of 9.45 at 0.95.
      EXPECT_TRUE(SameBits(scrollX, Cos(Real(0.95)) * Real(378) + Cos(Real(0.95)) * Real(9.45)));
      EXPECT_TRUE(SameBits(scrollY, Sin(Real(0.95)) * Real(378) - Real(1404) + Sin(Real(0.95)) * Real(9.45)));
      EXPECT_EQ(cameraY, Real(40));
    } else if (c.start == Stage5Start::BossPractice) {
      EXPECT_EQ(scrollX, Real(c.x)) << "climbing straight up";
      EXPECT_EQ(scrollY, Real(-55));
      EXPECT_EQ(secondLayerY, Real(16643) + Real(0.76) * Real(-55));
    }
    if (c.start == Stage5Start::BossPractice) continue;
    RunUntilFrame(Stage5JoinTarget);
    EXPECT_EQ(stageNumber, 5);
    EXPECT_EQ(stageClearTimer, 0) << "stage 4's clear ends at the join";
    EXPECT_EQ(scrollX, Real(1534) + Real(0.9));
    EXPECT_EQ(scrollY, Real(462));
    EXPECT_EQ(secondLayerX, Real(0.7) * Real(0.9));
  }
}

TEST_F(Stage5SceneTest, TheSecondTimelineStartsAtTheMidBossEndOrAt11201) {
  struct Case {
    int frame, endCounter;
    bool starts;
  };
  const Case cases[] = {
      {7071, 1000, true},  {7070, 1000, false}, {9000, 999, false},
      {9000, 1001, false}, {11200, 0, false},   {11201, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    At(c.frame, 0);
    bossEndCounter = c.endCounter;
    RunStage5();
    EXPECT_EQ(sceneAuxCounter, c.starts ? 2 : 0);
  }
}

TEST_F(Stage5SceneTest, TheWarningStartsTheBossTimeline) {
  // A full run: at e 100430; a boss practice 38 frames after its start.
  At(15000, Stage5WarningAux - 1);
  RunStage5();
  EXPECT_EQ(sceneSubFrame, 0);
  RunStage5();
  EXPECT_EQ(sceneSubFrame, 2);
  EXPECT_GT(warningTimer, 0);
  Begin(Stage5Start::BossPractice);
  for (int i = 0; i < 38; ++i) RunStage5();
  EXPECT_EQ(sceneSubFrame, 0);
  RunStage5();
  EXPECT_EQ(sceneSubFrame, 2);
  // Its closing part at 940.
  At(15000, 101000, 939);
  RunStage5();
  EXPECT_EQ(warningTimer, 0);
  RunStage5();
  EXPECT_GE(warningTimer, 10000);
}

TEST_F(Stage5SceneTest, TheDialoguesSecondPartOnlyInAFullFirstLoop) {
  struct Case {
    int noDialogue, loop, practice, running;
    bool opens;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true}, {1, 0, 0, 0, false}, {0, 1, 0, 0, false}, {0, 0, 1, 0, false}, {0, 0, 0, 5, false},
  };
  for (const Case& c : cases) {
    At(15000, 100915);
    noBossDialogue = c.noDialogue;
    secondLoop = c.loop;
    bossPractice = c.practice;
    dialogueTimer = c.running;
    stage5Routines.scene();  // the scene alone: the driver would advance the window
    EXPECT_EQ(dialogueTimer, c.opens ? 735 : c.running);
  }
  noBossDialogue = 0;
}

TEST_F(Stage5SceneTest, PauseIsLockedDuringTheHandOverAndTheApproach) {
  struct Case {
    int frame, aux, lock;
  };
  const Case cases[] = {{1000, 0, 2}, {1001, 0, 0}, {15000, 100000, 100}, {15000, 100799, 100}, {15000, 100800, 0}};
  for (const Case& c : cases) {
    At(c.frame, c.aux);
    sceneFrame = c.frame;
    overlayFrame = 0;
    stage5Routines.scene();
    EXPECT_EQ(overlayFrame, c.lock) << c.frame << " " << c.aux;
  }
}

// The camera where it departs from the players' height and the scroll
// where it is truncated or jumps (one ship at y 120).
TEST_F(Stage5SceneTest, CameraGoldenValues) {
  At(3760, 0);
  RunStage5();
  EXPECT_EQ(cameraY, Real(30)) << "(30 x 40 + 30 x 120 / 6) / 60";
  At(4000, 0);
  RunStage5();
  EXPECT_EQ(cameraY, Real(40));
  // At 4130 the scroll's x is truncated; the heading is straight down.
  At(4130, 0);
  scrollX = sceneryX = Real(3000.75);
  RunStage5();
  EXPECT_EQ(scrollX, Real(3000));
  EXPECT_EQ(cameraX, Real(3000));
  EXPECT_EQ(sceneryX, Real(3000.75));
  // At e 120 the view jumps to the second area.
  At(9000, 120);
  scrollX = sceneryX = Real(5000.5);
  scrollY = sceneryY = Real(70.25);
  thirdLayerX = Real(12.75);
  RunStage5();
  EXPECT_EQ(cameraX, Real(100000));
  EXPECT_EQ(scrollY, Real(0));
  EXPECT_EQ(thirdLayerX, Real(12));
  // On the carrier: eased from 40 toward Y x 0.2083 - 10 (15) from 950.
  At(15000, 101000, 1070);
  RunStage5();
  EXPECT_EQ(cameraY, Real(27.5)) << "(120 x 40 + 120 x 15) / 240";
  At(15000, 101000, 1190);
  RunStage5();
  EXPECT_EQ(cameraY, Real(15));
}

// The wander from boss timeline 1161 keeps the deck within -230..139 of its
// x, and stops once the carrier has sunk (bossPhase 10).
TEST_F(Stage5SceneTest, TheWanderStaysWithinItsBounds) {
  struct Case {
    double from, heading;
    int phase;
    double to;
  };
  const Case cases[] = {{138.95, 0, 0, 139}, {-229.95, 3.141592653589793, 0, -230}, {100, 0, 10, 100}};
  for (const Case& c : cases) {
    At(15000, 102000, 1400);
    bossPhase = c.phase;
    deckScrollX = carrierShiftX = Real(c.from);
    deckDriftHeading = deckDriftTarget = Real(c.heading);
    for (int i = 0; i < 30; ++i) {
      stage5Routines.scene();
      EXPECT_GE(deckScrollX, Real(-230));
      EXPECT_LE(deckScrollX, Real(139));
    }
    EXPECT_EQ(deckScrollX, Real(c.to)) << c.from;
    EXPECT_EQ(carrierShiftX, deckScrollX);
  }
}

TEST(Stage5MusicFadeTest, ExactForEveryMusicVolume) {
  struct Case {
    int noDialogue, v, e, volume;
  };
  const Case cases[] = {
      {0, 100, 100165, 127},  // k 1: half of 255
      {0, 96, 100165, 183},   // k 2: 0.75 x 244.8
      {0, 40, 100165, 89},    // k 3: 0.875 x 102
      {0, 10, 100165, 24},    // k 5: 0.96875 x 25.5
      {0, 0, 100165, 0},      {0, 100, 100001, 254},
      {1, 100, 100215, 127},  // a fade of 430 frames
  };
  for (const Case& c : cases) {
    noBossDialogue = c.noDialogue;
    EXPECT_EQ(Stage5MusicFadeVolume(c.e, c.v), c.volume) << c.v << " " << c.e;
  }
  // Every volume fades from its full value down toward silence, never below
  // 0 and never rising; k reaches 5 and 330^5 needs 64 bits.
  for (const int noDialogue : {0, 1}) {
    noBossDialogue = noDialogue;
    const int end = Stage5ApproachAux + 330 + 100 * noDialogue;
    for (int v = 0; v <= 100; ++v) {
      int last = Stage5MusicFadeVolume(Stage5ApproachAux + 1, v);
      EXPECT_GE(last, TruncInt(Real(v) * Real(2.55)) - 2) << v;
      for (int e = Stage5ApproachAux + 2; e < end; ++e) {
        const int now = Stage5MusicFadeVolume(e, v);
        ASSERT_LE(now, last) << v << " " << e;
        ASSERT_GE(now, 0) << v << " " << e;
        last = now;
      }
      EXPECT_LE(last, 3) << v;
    }
  }
  noBossDialogue = 0;
}

}  // namespace
