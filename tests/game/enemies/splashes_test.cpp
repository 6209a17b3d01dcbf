// The splash drawers: how long a timer runs before it is freed, what moves,
// and that entries outside the drawer's range are left alone.
#include <functional>

#include "enemy_fixture.h"
#include "game/enemies/enemies.h"

namespace {

class SplashesTest : public EnemyFixture {};

// A timer started at 1 is drawn (and advanced) on `drawn` calls and is free after them.
TEST_F(SplashesTest, TimersRunTheirStepsAndAreFreed) {
  struct Case {
    const char* name;
    int entry;
    std::function<void()> draw;
    int drawn;
  };
  const Case cases[] = {
      {"block", 3, [] { DrawSplashBlock(0); }, 53},
      {"slow range", 12, [] { DrawSlowSplashRange(10, 5); }, 112},
      {"drifting range", 43, [] { DrawSplashRange(43, 11, 1); }, 53},
      {"camera block", 65, [] { DrawCameraSplashBlock(0); }, 53},
  };
  for (const Case& c : cases) {
    SetUp();
    setPieceParticle.timer[c.entry] = 1;
    for (int k = 1; k < c.drawn; ++k) {
      c.draw();
      ASSERT_EQ(setPieceParticle.timer[c.entry], k + 1) << c.name << " call " << k;
    }
    c.draw();
    EXPECT_EQ(setPieceParticle.timer[c.entry], 0) << c.name;
    c.draw();
    EXPECT_EQ(setPieceParticle.timer[c.entry], 0) << c.name;
  }
}

TEST_F(SplashesTest, RoeSplashesRunSixtyFiveSteps) {
  enemy.x[7] = 300;
  enemy.y[7] = 200;
  roeSplash[4][2] = 1;
  roeSplash[4][5] = 60;
  for (int k = 0; k < 6; ++k) DrawRoeSplashes(4, 7);
  EXPECT_EQ(roeSplash[4][2], 7);
  EXPECT_EQ(roeSplash[4][5], 0);  // 60 .. 65 drawn, freed at 66
  for (int k = 0; k < 59; ++k) DrawRoeSplashes(4, 7);
  EXPECT_EQ(roeSplash[4][2], 0);
}

TEST_F(SplashesTest, MovingDrawersShiftTheirEntries) {
  setPieceParticle.timer[70] = 1;
  setPieceParticle.x[70] = 500;
  leviaSpeed = Real(0.5);
  DrawCameraSplashBlock(10);
  EXPECT_DOUBLE_EQ(setPieceParticle.x[70].Value(), 505);

  setPieceParticle.timer[50] = 1;
  setPieceParticle.x[50] = 500;
  setPieceParticle.y[50] = 300;
  setPieceParticle.angle[50] = 0;
  DrawSplashRange(43, 11, 0);  // drifts 5 px back along 0.723 rad
  EXPECT_NEAR(setPieceParticle.x[50].Value(), 500 - 5 * std::cos(0.723), 1e-4);
  EXPECT_NEAR(setPieceParticle.y[50].Value(), 300 - 5 * std::sin(0.723), 1e-4);
}

TEST_F(SplashesTest, EntriesOutsideTheRangeAreLeftAlone) {
  setPieceParticle.timer[10] = 5;
  setPieceParticle.timer[59] = 5;
  DrawSplashBlock(0);
  DrawCameraSplashBlock(0);  // entries 60 .. 79
  EXPECT_EQ(setPieceParticle.timer[10], 5);
  EXPECT_EQ(setPieceParticle.timer[59], 5);
}

}  // namespace
