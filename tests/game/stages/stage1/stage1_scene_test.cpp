// The stage-1 scene: the opening hold, the direct starts, the scroll, the
// camera, the music fade, the pause lockout and the WARNING.
#include "game/core/shake.h"
#include "game/stages/stage1/stage1_parts.h"
#include "tests/game/stages/stage1/stage1_fixture.h"

namespace {

constexpr Real kCubic = Real(0.00018212890625);

TEST_F(Stage1Test, OpeningHoldsFrameOneUntilSubFrame275) {
  RunUntilFrame(1);
  EXPECT_EQ(scrollX, Real(90));
  EXPECT_EQ(scrollY, Real(-746));
  EXPECT_EQ(overlayFrame, 1);  // held at 2 by the scene, counted down after it
  while (sceneSubFrame < 274) {
    RunStage1();
    ASSERT_EQ(sceneFrame, 1) << "sub-frame " << sceneSubFrame;
  }
  RunStage1();
  EXPECT_EQ(sceneSubFrame, 275);
  EXPECT_EQ(sceneFrame, 2);
  EXPECT_EQ(scrollX, Real(90));
}

TEST_F(Stage1Test, CameraComesDownAndPlayersEnterAt520) {
  RunUntilFrame(360);
  EXPECT_EQ(scrollY, Real(-746));
  RunUntilFrame(440);
  EXPECT_EQ(scrollY, -(Real(80 * 80 * 80) * kCubic));
  // Held at 90 by the scene; the head-up display moves it 2.5 after it.
  EXPECT_EQ(player.hudTopPanelY[0], Real(87.5));
  EXPECT_EQ(scrollX, Real(90));
  RunUntilFrame(520);
  EXPECT_EQ(sceneSubFrame, 520 + 273);
  EXPECT_EQ(scrollY, Real(0));
  EXPECT_EQ(scrollX, Real(0));
  EXPECT_EQ(cameraX, Real(0));
  EXPECT_EQ(playFrame, 0);
  EXPECT_EQ(stageNumber, 1);
  EXPECT_EQ(player.x[0], Real(130));
  EXPECT_EQ(player.y[0], Real(140));
  EXPECT_EQ(player.invulnerableTimer[0], 239);  // 240, then the players' update
  RunStage1();
  EXPECT_EQ(scrollX, Real(0.016) * Real(11));  // 0.176
  EXPECT_EQ(player.hudPanelY[0], Real(67.5));  // held at 70 until 528, then moved
}

TEST_F(Stage1Test, DirectStartSkipsTheOpening) {
  skipLaunchIntro = 1;
  counterFire = 1;
  RunStage1();
  EXPECT_EQ(sceneFrame, 520);
  EXPECT_EQ(sceneSubFrame, 1000);
  EXPECT_EQ(dynamicRank, 8);
  EXPECT_EQ(stageNumber, 1);
  EXPECT_EQ(scrollX, Real(0));
  EXPECT_EQ(scrollY, Real(0));
  EXPECT_EQ(player.y[1], Real(340));
}

TEST_F(Stage1Test, BossPracticeStartsAt5841) {
  bossPractice = 1;
  skipLaunchIntro = 1;  // boss practice wins over the direct start
  RunStage1();
  EXPECT_EQ(sceneFrame, 5841);
  EXPECT_EQ(sceneSubFrame, 1000);
  EXPECT_EQ(stageNumber, 1);
  EXPECT_EQ(dynamicRank, 0);
  EXPECT_EQ(scrollY, Real(0));
  EXPECT_EQ(scrollX, Real(4730) + Real(0.8));
  EXPECT_EQ(player.hudCounterSnap[0], 1);
}

TEST(Stage1ScrollTest, SpeedAtChosenFrames) {
  struct Case {
    int f, c, boss;
    Real v;
  };
  const Case cases[] = {
      {1, 0, 0, Real(0)},
      {520, 0, 0, Real(0)},
      {521, 0, 0, Real(0.016) * Real(11)},
      {560, 0, 0, Real(0.016) * Real(50)},
      {561, 0, 0, Real(0.8)},
      {6560, 0, 0, Real(0.8)},
      {6561, 0, 0, Real(0.8) + Real(0.00924090909090909)},
      {6781, 0, 0, Real(0.8) + Real(2.033)},
      {6781, 200, 0, Real(0.8) + Real(2.033)},  // the boss term needs the boss
      {7000, 29, 1, Real(0.8) + Real(2.033)},
      {7000, 31, 1, Real(0.8) + Real(2.033) + Real(0.023608333333333335)},
      {7000, 151, 1, Real(0.8) + Real(2.033) + Real(2.833)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stage1ScrollSpeed(c.f, c.c, c.boss), c.v) << c.f << " " << c.c;
  }
  // Continuous at boss counter 150.
  const double at150 = Stage1ScrollSpeed(7000, 150, 1).Value();
  const double at151 = Stage1ScrollSpeed(7000, 151, 1).Value();
  EXPECT_NEAR(at150, at151, 1e-5);
}

TEST(Stage1MusicTest, FadeCurves) {
  // Full volume fades linearly; volume 50 uses k = 3; silence stays silent.
  EXPECT_EQ(Stage1MusicFadeVolume(6241, 100), 253);
  EXPECT_EQ(Stage1MusicFadeVolume(6350, 100), 127);
  EXPECT_EQ(Stage1MusicFadeVolume(6459, 100), 1);
  EXPECT_EQ(Stage1MusicFadeVolume(6350, 50), 111);  // (1 - 1/8) x 127.5
  EXPECT_EQ(Stage1MusicFadeVolume(6350, 0), 0);
  EXPECT_EQ(Stage1MusicFadeVolume(6300, 0), 0);
}

TEST_F(Stage1Test, OnePlayerCameraFollowsTheShipAndItsRespawn) {
  playerCount = 1;
  firstPlayer = 1;
  scrollX = Real(40);
  scrollY = Real(0);
  player.y[1] = Real(300);
  UpdateStage1Camera(1000);
  EXPECT_EQ(cameraX, Real(40));
  EXPECT_EQ(cameraY, Real(50));
  player.respawnTimer[1] = 5;
  player.respawnStartY[1] = 100;
  UpdateStage1Camera(1000);
  EXPECT_EQ(cameraY, Real((15 * 100 + 5 * 2 * 160) / 20) / Real(6));
  // The blend while the camera comes down uses the raw ship position.
  scrollY = Real(-10);
  UpdateStage1Camera(400);
  EXPECT_EQ(cameraY, ((Real(50) + Real(-10)) * Real(40) + Real(-10) * Real(40)) * Real(0.0125));
}

TEST_F(Stage1Test, TwoPlayerCameraSlidesToTheSurvivor) {
  playerCount = 2;
  firstPlayer = 0;
  scrollY = Real(0);
  player.y[0] = Real(120);
  player.y[1] = Real(360);
  UpdateStage1Camera(1000);
  EXPECT_EQ(cameraY, Real(40));
  player.lives[0] = 0;
  player.deathTimer[0] = 20;
  UpdateStage1Camera(1000);
  const Real y0 = (Real(20) * Real(120) + Real(20) * Real(360)) * Real(0.025);
  EXPECT_EQ(cameraY, (y0 + Real(360)) / Real(12));
  player.deathTimer[0] = 40;
  UpdateStage1Camera(1000);
  EXPECT_EQ(cameraY, Real(60));
  player.lives[0] = 1;  // with lives left the camera stays on both
  UpdateStage1Camera(1000);
  EXPECT_EQ(cameraY, Real(40));
}

TEST_F(Stage1Test, PauseLockoutAndWarning) {
  skipLaunchIntro = 1;
  RunStage1();
  EXPECT_EQ(overlayFrame, 1);  // held at 2 by the scene, counted down once after it
  RunStage1();                 // 521: no longer held
  EXPECT_EQ(overlayFrame, 0);
  sceneFrame = 6279;
  RunStage1();
  EXPECT_EQ(overlayFrame, 569);
  sceneFrame = 6439;
  RunStage1();
  EXPECT_GE(warningTimer, 1);
}

TEST_F(Stage1Test, SceneryCountsPassedSeaPeriods) {
  skipLaunchIntro = 1;
  RunStage1();
  scrollX = Real(4500) - Real(0.5);
  sceneFrame = 2000;
  RunStage1();  // 4500.3 > 4500
  EXPECT_EQ(sceneryX, Real(1));
  RunStage1();
  EXPECT_EQ(sceneryX, Real(1));
}

}  // namespace
