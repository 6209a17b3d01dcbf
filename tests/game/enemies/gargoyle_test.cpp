// The Gargoyle: its braking courses and the stage-4 diagonal, the fans and
// spreads of a cycle by difficulty, the fan directions by pattern and cycle,
// the sides, and the silent second life.
#include "large_craft_fixture.h"

namespace {

constexpr int Row = GargoyleFirstRow;

class GargoyleTest : public LargeCraftFixture {
 protected:
  void SetUp() override {
    LargeCraftFixture::SetUp();
    gargoyleActive = 1;
  }
};

// Start values by pattern, then the speed and heading at the ends of the
// windows (both ends excluded), the row held at y 240.
TEST_F(GargoyleTest, Courses) {
  struct Key {
    int pattern, age;
    double speed, heading;
  };
  const Key keys[] = {{0, 1, 4, 1.38},
                      {0, 180, 4 - 99 * 0.039, 1.38},
                      {0, 290, 4 - 99 * 0.039 + 69 * 0.037, -1.47},
                      {0, 380, 4 - 99 * 0.039, -1.47},
                      {0, 470, 4 - 99 * 0.039 + 59 * 0.064, -1.16},
                      {1, 190, 4 - 99 * 0.039, -1.38},
                      {11, 270, 4 - 99 * 0.039 + 59 * 0.064, -1.3},
                      {20, 290, 4 - 99 * 0.039 + 69 * 0.037, -1.2},
                      {30, 120, 1.6 + 59 * 0.04, 1.38},
                      {30, 230, 1.6 + 59 * 0.04 - 99 * 0.039, 1.38},
                      {5, 100, 2.1, 0.9}};
  for (const Key& k : keys) {
    SetUp();
    Spawn(Row, 1, k.pattern, 200, 0);
    UpdateGargoyle();
    if (k.pattern % 10 < 5) {
      const double y0 = 800 * (k.pattern % 10) - 120;
      EXPECT_NEAR(enemy.y[Row].Value(), y0 + enemy.speed[Row].Value() * std::sin(enemy.heading[Row].Value()), 1e-4);
    }
    while (enemy.age[Row] < k.age) {
      UpdateGargoyle();
      enemy.y[Row] = 240;
    }
    EXPECT_NEAR(enemy.speed[Row].Value(), k.speed, 1e-4) << k.pattern << " " << k.age;
    EXPECT_NEAR(enemy.heading[Row].Value(), k.heading, 1e-6) << k.pattern << " " << k.age;
  }
  // The diagonal keeps its place while stage 4 scrolls (from frame 11301).
  for (int frame : {11300, 11301}) {
    SetUp();
    stageNumber = 4;
    sceneFrame = frame;
    seaDriftAngle = 0;
    RunTo(UpdateGargoyle, Row, 5, 10);
    const double x = enemy.x[Row].Value();
    UpdateGargoyle();
    const double drift = frame > 11300 ? 0.9 * (std::cos(0.823) - 1) : 0;
    EXPECT_NEAR(enemy.x[Row].Value() - x, drift + 2.1 * std::cos(0.9), 1e-4) << frame;
  }
  // Past the band (after age 60) the row is freed without score.
  SetUp();
  RunTo(UpdateGargoyle, Row, 0, 100, true);
  enemy.y[Row] = 691;
  UpdateGargoyle();
  EXPECT_EQ(enemy.alive[Row], 0);
  UpdateGargoyle();
  EXPECT_EQ(gargoyleActive, 0);
  EXPECT_EQ(player.score[0], 0);
}

// One firing cycle from the start age 30: the fan volleys of the two guns
// (n and n + 1 bullets) and the aimed spreads, with Extreme's types.
TEST_F(GargoyleTest, CycleByDifficulty) {
  struct Case {
    int E, N, V, X;
    int fans, fanType, spreads, spreadType;
  };
  const Case cases[] = {{1, 0, 0, 0, 15, 103, 0, 102}, {0, 1, 0, 0, 28, 103, 8, 102}, {0, 0, 0, 0, 45, 103, 24, 102},
                        {0, 0, 1, 0, 54, 103, 36, 102}, {0, 0, 0, 1, 308, 303, 66, 308}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    SCOPED_TRACE(testing::Message() << c.E << c.N << c.V << c.X);
    RunTo(UpdateGargoyle, Row, 0, 29, true);
    EXPECT_TRUE(FireOnce(UpdateGargoyle).empty());
    ClearEnemyBulletPool();
    for (int k = 0; k < 30 * (c.E + 5); ++k) {
      UpdateGargoyle();
      enemy.y[Row] = 240;
    }
    std::vector<int> all;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] != 0) all.push_back(i);
    }
    EXPECT_EQ(CountOfType(all, c.fanType), c.fans);
    EXPECT_EQ(CountOfType(all, c.spreadType), c.spreads);
  }
}

// The fans' direction: pi -/+ 0.6 in the first cycle of patterns 0 and 1,
// pi after it; every other pattern aims at its side each cycle.
TEST_F(GargoyleTest, FanDirections) {
  struct Case {
    int pattern, cycle;
    double aim;  // NaN: aimed at side 0
  };
  const double pi = kPi.Value();
  const Case cases[] = {{0, 0, pi - 0.6}, {0, 1, pi}, {1, 0, pi + 0.6}, {1, 1, pi}, {10, 0, NAN}, {21, 1, NAN}};
  for (const Case& c : cases) {
    SetUp();
    const int start = 30 * (c.pattern % 10 + 1);
    RunTo(UpdateGargoyle, Row, c.pattern, start + 150 * c.cycle + 12, true);
    const std::vector<int> fired = FireOnce(UpdateGargoyle);
    ASSERT_EQ(CountOfType(fired, 103), 9) << c.pattern;
    for (int k = 0; k < 2; ++k) {
      const double want = std::isnan(c.aim) ? AngleTo(0, 426 + 61 * k, 336 - 17 * k) : c.aim;
      EXPECT_NEAR(gargoyleAimAngle[0][k].Value(), want, 1e-5) << c.pattern << " gun " << k;
    }
  }
}

// Two players: the aimed side changes at the start of every cycle, first to
// the side opposite the spawn's; one player: always firstPlayer.
TEST_F(GargoyleTest, Sides) {
  playerCount = 2;
  RunTo(UpdateGargoyle, Row, 10, 30, true);
  EXPECT_EQ(enemy.targetPlayer[Row], 0);
  UpdateGargoyle();
  EXPECT_EQ(enemy.targetPlayer[Row], 1);
  Advance(UpdateGargoyle, Row, 42);
  FireOnce(UpdateGargoyle);
  EXPECT_NEAR(gargoyleAimAngle[0][0].Value(), AngleTo(1, 426, 336), 1e-5);
  Advance(UpdateGargoyle, Row, 180);
  UpdateGargoyle();
  EXPECT_EQ(enemy.targetPlayer[Row], 0);

  SetUp();
  firstPlayer = 1;
  RunTo(UpdateGargoyle, Row, 10, 42, true);
  FireOnce(UpdateGargoyle);
  EXPECT_NEAR(gargoyleAimAngle[0][0].Value(), AngleTo(1, 426, 336), 1e-5);
}

// The second life keeps the target and fires nothing; sideways past x 680
// the first life keeps firing but drops its target.
TEST_F(GargoyleTest, SilentSecondLifeAndSideways) {
  RunTo(UpdateGargoyle, Row, 0, 40, true);
  const int target = enemy.lockOnTarget[Row];
  ASSERT_GE(target, 0);
  enemy.hitPoints[Row] = 10;
  NormalShot(0, 400, 240);
  UpdateGargoyle();
  ClearShots();
  EXPECT_EQ(gargoyleSecondLife[0], 1);
  EXPECT_EQ(enemy.lockOnTarget[Row], target);
  EXPECT_EQ(lockOnTarget.inUse[target], 1);
  ClearEnemyBulletPool();
  Advance(UpdateGargoyle, Row, 400);
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_EQ(enemy.lockOnTarget[Row], target);

  SetUp();
  RunTo(UpdateGargoyle, Row, 0, 100, true, 690, 240);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  Advance(UpdateGargoyle, Row, 185, true, 690, 240);
  EXPECT_GT(LiveBullets(), 0);
}

}  // namespace
