// The boss launch in the far city layer, from the boss practice's start
// without the boss: the craft parked, its lift-off in far-layer points, the
// climb's speeds and headings, the tilt, the missiles' release and flight,
// their smoke, and no launch while the far layer's last piece is not shown.
#include "game/engine/effects.h"
#include "tests/game/stages/stage2/stage2_fixture.h"

namespace {

void Nothing() {}
const GatedCall kClearOnly[] = {{[] { return stageClearTimer; }, UpdateStageClear}};

constexpr int Craft = LaunchCraftRow;
constexpr int Shadow = LaunchShadowRow;
constexpr int MissileA = LaunchMissileRow;
constexpr int MissileB = LaunchMissileRow + 1;

class Stage2LaunchTest : public Stage2Test {
 protected:
  void SetUp() override {
    Start(Stage2Start::BossPractice, 1);
    stage2Routines = {RunStage2Scene, Nothing, kClearOnly};
  }
  // Calls the driver until the launch clock is c.
  void RunToClock(int c) { RunUntilFrame(Stage2LaunchFrame + c); }
};

TEST_F(Stage2LaunchTest, ParkedInTheHangarUntilTheLaunch) {
  RunToClock(-1);
  const int tx = TruncInt(thirdLayerX);
  const int ty = TruncInt(thirdLayerY);
  EXPECT_EQ(enemy.x[Craft], Real(865 - tx));
  EXPECT_EQ(enemy.y[Craft], Real(291 - ty));
  EXPECT_EQ(enemy.x[Shadow], Real(865 - tx - 23));
  EXPECT_EQ(enemy.y[Shadow], Real(291 - ty - 12));
  EXPECT_EQ(enemy.heading[Craft], Real(0));
  EXPECT_EQ(enemy.speed[Shadow], Real(0));
  for (int row = Craft; row <= MissileB; ++row) EXPECT_EQ(enemy.alive[row], 0) << row;

  // The launch frame moves the craft into the far layer's points and lifts it.
  RunToClock(0);
  const int tx0 = TruncInt(thirdLayerX);
  const int ty0 = TruncInt(thirdLayerY);
  EXPECT_NEAR(enemy.x[Craft].Value(), 865 - tx + tx0 - 0.0433, 1e-3);
  EXPECT_EQ(enemy.y[LaunchStartRow], Real(291 - ty + ty0));
  EXPECT_NEAR(enemy.y[Craft].Value(), 291 - ty + ty0 - 0.1, 1e-4);
  EXPECT_EQ(enemy.x[Shadow], Real(865 - tx - 23 + tx0));
  RunToClock(5);
  // 2.1 lifted, and 0.24 climbed at about 1 pixel a pixel of speed.
  EXPECT_NEAR((enemy.y[LaunchStartRow] - enemy.y[Craft]).Value(), 2.1 + 0.24 * 0.98571, 1e-3);
}

TEST_F(Stage2LaunchTest, ClimbTiltAndMissiles) {
  struct Case {
    int c;
    double climbSpeed, climbHeading, tilt;
  };
  const Case cases[] = {
      {29, 0.464, -1.74, 0},       {89, -0.016, -1.74, 0.037}, {90, 0.124, -1.25, 0.0407},
      {119, 4.184, -1.25, 0.148},  {139, 6.984, -1.25, 0.148}, {150, 6.984, -1.25, 0.148},
  };
  Real releasedX = Real(0);
  for (const Case& c : cases) {
    RunToClock(c.c);
    EXPECT_NEAR(enemy.speed[Shadow].Value(), c.climbSpeed, 1e-4) << c.c;
    EXPECT_EQ(enemy.heading[Shadow], Real(c.climbHeading)) << c.c;
    EXPECT_NEAR(enemy.heading[Craft].Value(), c.tilt, 1e-5) << c.c;
    if (c.c == 29) {
      // The missiles still hang on the craft; released at 69 and drawn at
      // their release points at 70, where they stand still for the frame.
      RunToClock(69);
      // Backwards out of the craft: the drawn angle h - 0.58 plus pi.
      EXPECT_EQ(enemy.heading[MissileA], Real(0) + Real(2.561592653589793));
      EXPECT_EQ(enemy.heading[MissileB], enemy.heading[MissileA]);
      releasedX = enemy.x[MissileA];
      EXPECT_EQ(puffRangeActive[0], 0);
      RunToClock(70);
      EXPECT_EQ(enemy.x[MissileA], releasedX);
      EXPECT_EQ(enemy.speed[MissileA], Real(0));
      RunToClock(80);
      EXPECT_EQ(puffRangeActive[0], 0) << "the smoke starts at 81";
      EXPECT_LT(enemy.x[MissileA], releasedX) << "backwards out of the craft";
      RunToClock(81);
      EXPECT_EQ(puffRangeActive[0], 1);
    }
  }
  // The missiles fly for 60 frames, then keep their last values.
  RunUntilFrame(Stage2LaunchFrame + 200);
  const Real lastX = enemy.x[MissileA];
  RunStage2();
  EXPECT_EQ(enemy.x[MissileA], lastX);
}

TEST_F(Stage2LaunchTest, NoLaunchWhileTheFarLayerIsTooLow) {
  RunToClock(-1);
  const Real parkedX = enemy.x[Craft];
  sceneryY = Real(3000);  // the far layer's last piece drops out of the picture
  RunToClock(0);
  EXPECT_GE(thirdLayerY, Real(618));
  EXPECT_EQ(enemy.x[Craft], parkedX) << "still a screen point";
  EXPECT_EQ(enemy.y[LaunchStartRow], Real(0));
}

}  // namespace
