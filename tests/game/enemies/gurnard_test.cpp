// The Gurnard: its straight slanted course, the lock-on band, the batteries
// and the aimed fan by difficulty, and the sides it aims at.
#include "large_craft_fixture.h"

namespace {

constexpr int Row = GurnardFirstRow;

class GurnardTest : public LargeCraftFixture {
 protected:
  void SetUp() override {
    LargeCraftFixture::SetUp();
    gurnardActive = 1;
  }
};

// The line of each pattern, in closed form; the push of stage frames 9341
// to 9379; freed past the bottom band without score, then the flag falls.
TEST_F(GurnardTest, StraightCourse) {
  for (int pattern : {0, 1}) {
    SetUp();
    const double sign = 1 - 2 * pattern;
    Spawn(Row + 1, 1, pattern, 0, 0);
    for (int k = 1; k <= 300; ++k) {
      UpdateGurnard();
      if (k % 100 != 0) continue;
      EXPECT_NEAR(enemy.x[Row + 1].Value(), 652 + k * 1.8 * std::cos(1.88), 0.01) << pattern << " " << k;
      EXPECT_NEAR(enemy.y[Row + 1].Value(), (pattern == 0 ? -170 : 660) + k * 1.8 * std::sin(1.88 * sign), 0.01);
    }
  }
  for (int frame : {9340, 9341, 9379, 9380}) {
    SetUp();
    sceneFrame = frame;
    RunTo(UpdateGurnard, Row, 0, 10);
    const double y = enemy.y[Row].Value();
    UpdateGurnard();
    const double push = (frame >= 9341 && frame <= 9379) ? (9380 - frame) * 0.08 : 0;
    EXPECT_NEAR(enemy.y[Row].Value() - y, push + 1.8 * std::sin(1.88), 1e-4) << frame;
  }
  SetUp();
  RunTo(UpdateGurnard, Row, 0, 100, true, 300, 200);
  enemy.y[Row] = 729;
  enemy.speed[Row] = Real(1.8);
  UpdateGurnard();
  EXPECT_EQ(enemy.alive[Row], 0);
  UpdateGurnard();
  EXPECT_EQ(gurnardActive, 0);
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(LiveExplosions(), 0);
}

// Locked only from age 45 while on screen; off screen the target is dropped
// and taken again when it is back.
TEST_F(GurnardTest, LockOnOnlyOnScreen) {
  RunTo(UpdateGurnard, Row, 0, 45, true, 300, 200);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  UpdateGurnard();
  EXPECT_GE(enemy.lockOnTarget[Row], 0);
  Advance(UpdateGurnard, Row, 100, true, 300, 490);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  Advance(UpdateGurnard, Row, 102, true, 300, 300);
  EXPECT_GE(enemy.lockOnTarget[Row], 0);
}

// One full battery cycle from age 80: the bullets of each difficulty, the
// aimed fans in the same span, and the substitutions of Extreme.
TEST_F(GurnardTest, BatteriesAndFanByDifficulty) {
  struct Case {
    int E, N, V, X;
    int cycle;  // N of the cycle
    int battery, batteryType;
    int fan, fanType;
  };
  const Case cases[] = {{1, 0, 0, 0, 123, 12, 4, 0, 102},  {0, 1, 0, 0, 123, 18, 4, 10, 102},
                        {0, 0, 0, 0, 82, 24, 4, 12, 102},  {0, 0, 1, 0, 72, 48, 4, 16, 102},
                        {0, 0, 0, 1, 82, 132, 324, 34, 308}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    SCOPED_TRACE(testing::Message() << c.E << c.N << c.V << c.X);
    RunTo(UpdateGurnard, Row, 0, 80, true);
    ClearEnemyBulletPool();
    for (int k = 0; k < c.cycle; ++k) {
      UpdateGurnard();
      enemy.y[Row] = 240;
    }
    int battery = 0, fan = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] == 0) continue;
      battery += enemyBullet.type[i] == c.batteryType ? 1 : 0;
      fan += enemyBullet.type[i] == c.fanType ? 1 : 0;
    }
    EXPECT_EQ(battery, c.battery);
    EXPECT_EQ(fan, c.fan);
  }
}

// The first battery volley of Hard (F = 0: guns 0 and 2 of both batteries)
// flies left and spreads by 0.2 a gun, mirrored between the batteries.
TEST_F(GurnardTest, BatteryAngles) {
  RunTo(UpdateGurnard, Row, 0, 108, true);
  const std::vector<int> fired = FireOnce(UpdateGurnard);
  ASSERT_EQ(fired.size(), 4u);
  const double pi = kPi.Value();
  const double want[4] = {pi, pi - 0.4, pi, pi + 0.4};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(enemyBullet.angle[fired[k]].Value(), want[k], 1e-6) << k;
}

// The fan aims at the row's targetPlayer (instance mod 2) with two players
// and at firstPlayer with one.
TEST_F(GurnardTest, FanSides) {
  struct Case {
    int players, first, instance, side;
  };
  const Case cases[] = {{2, 0, 0, 0}, {2, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    SetUp();
    playerCount = c.players;
    firstPlayer = c.first;
    RunTo(UpdateGurnard, Row + c.instance, 0, 130, true);
    const std::vector<int> fired = FireOnce(UpdateGurnard);
    EXPECT_NEAR(MeanAngle(fired, 102), AngleTo(c.side, 419, 226), 1e-5) << c.players << c.first << c.instance;
  }
}

}  // namespace
