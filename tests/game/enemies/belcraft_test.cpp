// The Belcraft: its six courses, the covered test, the damage window by x,
// the ring spray and aimed bursts by stage, course and difficulty, and the
// side of its bursts.
#include "large_craft_fixture.h"

namespace {

constexpr int Row = BelcraftFirstRow;

class BelcraftTest : public LargeCraftFixture {
 protected:
  void SetUp() override {
    LargeCraftFixture::SetUp();
    belcraftActive = 1;
    cameraY = 30;
  }
};

// Start points (the spawner's y for patterns 3 and 4) and the speed and
// heading at key ages, the course ranges included at both ends.
TEST_F(BelcraftTest, Courses) {
  struct Key {
    int pattern, extreme, age;
    double speed, heading;
  };
  const double brake = 2.4 - 149 * 0.009333333333333332;
  const Key keys[] = {{0, 0, 371, 0.2, 3.0408},
                      {0, 0, 570, 0.2 + 199 * 0.0045, 3.0408 - 199 * 0.00735},
                      {1, 0, 300, 1.1, 1.5708},
                      {5, 0, 190, 0.7 + 139 * 0.002857142857142857, 1.5708},
                      {2, 1, 300, 1.1, -1.5708},
                      {3, 0, 262, brake, 2.97 - 19 * 0.014},
                      {3, 0, 342, brake, 2.97 - 99 * 0.014},
                      {4, 0, 330, brake, 2.97 + 99 * 0.01742}};
  struct Start {
    int pattern, extreme;
    double x, y;
  };
  const Start starts[] = {{0, 0, 750, 290}, {1, 0, 626, -220}, {5, 0, 626, -155}, {2, 0, 45, 772},
                          {2, 1, 95, 772},  {3, 0, 1010, 77},  {4, 0, 1010, 77}};
  for (const Start& s : starts) {
    SetUp();
    SetDifficulty(0, 0, 0, s.extreme);
    Spawn(Row, 1, s.pattern, 0, 77);
    UpdateBelcraft();
    const double h = enemy.heading[Row].Value();
    const double v = enemy.speed[Row].Value();
    EXPECT_NEAR(enemy.x[Row].Value(), s.x + v * std::cos(h), 1e-4) << s.pattern;
    EXPECT_NEAR(enemy.y[Row].Value(), s.y + v * std::sin(h), 1e-4) << s.pattern;
  }
  for (const Key& k : keys) {
    SetUp();
    SetDifficulty(0, 0, 0, k.extreme);
    Spawn(Row, 1, k.pattern, 0, 300);
    while (enemy.age[Row] < k.age) {
      UpdateBelcraft();
      enemy.y[Row] = 300;  // kept inside the band
    }
    EXPECT_NEAR(enemy.speed[Row].Value(), k.speed, 1e-4) << k.pattern << " " << k.age;
    EXPECT_NEAR(enemy.heading[Row].Value(), k.heading, 1e-4) << k.pattern << " " << k.age;
  }
  // Pattern 4 speeds up while the second timeline runs 1477 to 1549.
  SetUp();
  RunTo(UpdateBelcraft, Row, 4, 400, true);
  enemy.speed[Row] = 1;
  sceneSubFrame = 1477;
  UpdateBelcraft();
  EXPECT_NEAR(enemy.speed[Row].Value(), 1.0124, 1e-6);
}

// A covered Belcraft (younger than 10 frames or above the scenery line) is
// neither locked, hit nor bombed and does not fire; shots only count left
// of x 700, bombs left of x 800; the lock-on is dropped right of 700.
TEST_F(BelcraftTest, CoveredAndDamageWindows) {
  sceneryY = 0;  // the line at y 950 - 30: every point above it is covered
  RunTo(UpdateBelcraft, Row, 3, 200, true, 400, 240);
  NormalShot(0, 400, 210);
  ClearEnemyBulletPool();
  UpdateBelcraft();
  EXPECT_EQ(enemy.hitPoints[Row], 6800);
  EXPECT_EQ(enemy.flashTimer[Row], 0);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(LiveBullets(), 0);

  struct Case {
    double x;
    bool bomb;
    int damage;
  };
  const Case cases[] = {{699, false, 20}, {701, false, 0}, {799, true, 90}, {801, true, 0}};
  for (const Case& c : cases) {
    SetUp();
    RunTo(UpdateBelcraft, Row, 3, 100, true, c.x, 240);
    ClearShots();
    if (c.bomb) {
      bomb.state[0] = 150;
      bomb.blastRadius[0] = 380;
      bomb.x[0] = Real(c.x);
      bomb.y[0] = 240;
    } else {
      NormalShot(0, c.x, 210);
    }
    UpdateBelcraft();
    EXPECT_EQ(6800 - enemy.hitPoints[Row], c.damage) << c.x;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << c.x;
    EXPECT_EQ(enemy.lockOnTarget[Row] >= 0, c.x <= 700) << c.x;
  }
}

// The ring interval m and the bullets of a volley, the bursts of one
// period, for stage 3 (courses with D 1) and stage 5 (D 1 and D 0).
TEST_F(BelcraftTest, RingsAndBurstsByStageAndDifficulty) {
  struct Case {
    int stage, pattern;
    int E, N, V, X;
    int m, ring;     // interval and bullets of a ring volley
    int bursts;      // bursts in one period
    int burstSize;   // bullets of a burst
  };
  const Case cases[] = {
      {3, 3, 1, 0, 0, 0, 12, 4, 0, 7}, {3, 3, 0, 1, 0, 0, 10, 4, 2, 7},  {3, 3, 0, 0, 0, 0, 8, 6, 4, 7},
      {3, 3, 0, 0, 1, 0, 7, 12, 5, 7}, {3, 4, 0, 0, 0, 1, 4, 14, 3, 11}, {5, 0, 1, 0, 0, 0, 9, 4, 0, 7},
      {5, 0, 0, 1, 0, 0, 7, 4, 3, 7},  {5, 0, 0, 0, 0, 0, 5, 6, 5, 7},   {5, 0, 0, 0, 1, 0, 4, 12, 6, 7},
      {5, 0, 0, 0, 0, 1, 5, 14, 3, 11}, {5, 1, 1, 0, 0, 0, 14, 4, 0, 7}, {5, 1, 0, 1, 0, 0, 12, 4, 1, 7},
      {5, 1, 0, 0, 0, 0, 10, 6, 3, 7}, {5, 2, 0, 0, 1, 0, 10, 12, 4, 7}, {5, 1, 0, 0, 0, 1, 5, 14, 3, 11}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    stageNumber = c.stage;
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " pattern " << c.pattern << " " << c.E << c.N << c.V
                                    << c.X);
    const int ringType = c.X ? 366 : 119;
    const int burstType = c.X ? 305 : 102;
    const int D = (c.pattern == 1 || c.pattern == 2) ? 0 : 1;
    const int K = 70 * (c.stage / 5) + 130;
    const int P = 130 - 30 * D;
    RunTo(UpdateBelcraft, Row, c.pattern, 10, true);
    int last = -1, bursts = 0;
    for (int age = 10; age < K + P; ++age) {
      const std::vector<int> fired = FireOnce(UpdateBelcraft);
      enemy.x[Row] = 400;
      enemy.y[Row] = 240;
      const int rings = CountOfType(fired, ringType);
      if (rings > 0) {
        EXPECT_EQ(rings, c.ring) << "age " << age;
        if (last >= 0) {
          EXPECT_EQ(age - last, c.m) << "age " << age;
        }
        last = age;
      }
      const int burst = CountOfType(fired, burstType);
      if (burst > 0) {
        EXPECT_GE(age, K);
        EXPECT_EQ(burst, c.burstSize);
        ++bursts;
      }
    }
    EXPECT_EQ(bursts, c.bursts);
  }
}

// The target side is firstPlayer + (scoreSeed mod 10 + row) mod
// playerCount; the bursts aim at it with two players, at firstPlayer with one.
TEST_F(BelcraftTest, BurstSides) {
  struct Case {
    int players, first, seed, row, side;
  };
  const Case cases[] = {{2, 0, 3, 40, 1}, {2, 0, 4, 40, 0}, {2, 0, -3, 41, 0}, {1, 1, 3, 40, 1}};
  for (const Case& c : cases) {
    SetUp();
    playerCount = c.players;
    firstPlayer = c.first;
    scoreSeed = c.seed;
    RunTo(UpdateBelcraft, c.row, 3, 130, true);
    EXPECT_EQ(enemy.targetPlayer[c.row], c.side);
    const std::vector<int> fired = FireOnce(UpdateBelcraft);
    EXPECT_NEAR(MeanAngle(fired, 102), AngleTo(c.side, 348, 236), 1e-4) << c.seed << " row " << c.row;
  }
}

}  // namespace
