// The Hawk: its course, the damage windows of shots and bombs, the bursts by
// difficulty, the aim that turns to the other player after each aimed burst,
// and leaving the screen.
#include <cmath>

#include "stage4_types_fixture.h"

namespace {

constexpr int Row = HawkFirstRow;

class HawkTest : public Stage4TypeTest {};

// Entering at a slant from x 860, the heading reaches pi at age 64 and the
// speed 1.57 at age 75; left of x 150 (pattern 0) or 140 (others) it speeds
// up again to 2.8.
TEST_F(HawkTest, CourseLevelsOutAndSpeedsUp) {
  struct Case {
    int pattern, spawnY, startY;
    double leftX, rise;
  };
  const Case cases[] = {
      {0, 240, 240, 150, 0.02}, {1, 0, 400, 140, 0.04}, {2, 0, 260, 140, 0.04}, {3, 0, 330, 140, 0.04}};
  for (const Case& c : cases) {
    SetUp();
    SpawnHawk(Row, c.pattern, c.spawnY);
    Frame(UpdateHawk);
    EXPECT_NEAR(enemy.y[Row].Value(), c.startY + 4 * std::sin(enemy.heading[Row].Value()), 1e-4) << c.pattern;
    RunToAge(Row, 65, UpdateHawk);
    EXPECT_NEAR(enemy.heading[Row].Value(), M_PI, 1e-5) << c.pattern;
    RunToAge(Row, 76, UpdateHawk);
    EXPECT_NEAR(enemy.speed[Row].Value(), 1.57, 1e-5) << c.pattern;
    enemy.x[Row] = Real(c.leftX + 0.5);
    Frame(UpdateHawk);
    EXPECT_NEAR(enemy.speed[Row].Value(), 1.57, 1e-5) << c.pattern;
    Frame(UpdateHawk);
    EXPECT_NEAR(enemy.speed[Row].Value(), 1.57 + c.rise, 1e-5) << c.pattern;
    for (int k = 0; k < 100; ++k) Frame(UpdateHawk);
    EXPECT_GE(enemy.speed[Row].Value(), 2.8) << c.pattern;
    EXPECT_LT(enemy.speed[Row].Value(), 2.8 + c.rise) << c.pattern;
  }
}

// Shots hit from age 0 but hurt from 60; bombs hurt, and end the life, from 40.
TEST_F(HawkTest, DamageWindows) {
  struct Case {
    int age;
    bool bomb;
    int hitPoints;
    bool ends;
  };
  const Case cases[] = {{10, false, 2300, false}, {59, false, 2300, false}, {60, false, 2280, false},
                        {39, true, 2300, false},  {40, true, 2210, false},  {40, true, -40, true}};
  for (const Case& c : cases) {
    SetUp();
    SpawnHawk(Row, 0, 240);
    RunToAge(Row, c.age, UpdateHawk);
    if (c.ends) enemy.hitPoints[Row] = 50;
    if (c.bomb) {
      BlastAt(enemy.x[Row], enemy.y[Row]);
    } else {
      NormalShot(0, enemy.x[Row].Value() - 50, enemy.y[Row].Value());
    }
    Frame(UpdateHawk);
    ClearShots();
    ClearBombTable();
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints) << c.age << " " << c.bomb;
    EXPECT_EQ(enemy.flashTimer[Row], c.ends ? 0 : 3) << c.age << " " << c.bomb;
    EXPECT_EQ(enemy.age[Row], c.ends ? 10001 : c.age + 1) << c.age << " " << c.bomb;
  }
}

// The fans and aimed fans of the first cycles by difficulty: volleys and
// bullets per volley, the aimed fans' step and the speeds.
TEST_F(HawkTest, BurstsByDifficulty) {
  struct Case {
    Level level;
    int fanVolleys, fanBullets;
    double fanSpeed;
    int aimedShots, aimedBullets;
    double step, aimedSpeed;
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 4}, 4, 2, 4.85, 3, 3, 0.42, 4.32}, {{0, 1, 0, 0, 4}, 10, 2, 5.25, 10, 1, 0, 4.72},
      {{0, 0, 0, 0, 4}, 10, 4, 5.65, 10, 3, 0.42, 5.12}, {{0, 0, 1, 0, 4}, 10, 4, 6.5, 10, 5, 0.38, 5.72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Restart(c.level));
    SpawnHawk(Row, 0, 240);
    int fanVolleys = 0, aimedShots = 0;
    while (enemy.age[Row] < 500 && enemy.alive[Row] > 0) {
      Frame(UpdateHawk);
      const auto shots = TakeBullets();
      const int fans = CountType(shots, 130);
      const int aimed = CountType(shots, 30);
      if (fans > 0) {
        ++fanVolleys;
        EXPECT_EQ(fans, c.fanBullets);
      }
      if (aimed > 0) {
        ++aimedShots;
        EXPECT_EQ(aimed, c.aimedBullets);
      }
      double first = 0;
      for (const Shot& s : shots) {
        if (s.type == 130) {
          EXPECT_NEAR(s.speed, c.fanSpeed, 1e-6);
          EXPECT_EQ(s.param, 118);
        }
        if (s.type != 30) continue;
        EXPECT_NEAR(s.speed, c.aimedSpeed, 1e-6);
        EXPECT_EQ(s.param, 10);
        if (first != 0) {
          EXPECT_NEAR(first - s.angle, c.step, 1e-5);
        }
        first = s.angle;
      }
    }
    EXPECT_EQ(fanVolleys, c.fanVolleys);
    EXPECT_EQ(aimedShots, c.aimedShots);
  }
}

// Extreme: aimed pairs 0.92 apart every third frame from age 45 while x > 250,
// and from age 85 rotating triples at ages 13, 16, 19, 22 mod 36 while
// x > 280, whose parameter carries the target and the shot's index.
TEST_F(HawkTest, ExtremeFire) {
  SetDifficulty(0, 0, 0, 1);
  SpawnHawk(Row + 1, 0, 240);
  RunToAge(Row + 1, 44, UpdateHawk);
  ClearEnemyBulletPool();
  int pairFrames = 0;
  std::vector<int> tripleAges;
  while (enemy.alive[Row + 1] > 0 && enemy.age[Row + 1] < 400) {
    const int age = enemy.age[Row + 1];
    Frame(UpdateHawk);
    const bool pairsOn = enemy.x[Row + 1] > Real(250);
    const auto shots = TakeBullets();
    const int pairs = CountType(shots, 304);
    const int triples = CountType(shots, 368);
    EXPECT_EQ(pairs, pairsOn && age % 3 == 0 ? 4 : 0) << age;
    pairFrames += pairs > 0 ? 1 : 0;
    if (triples == 0) continue;
    EXPECT_EQ(triples, 3) << age;
    tripleAges.push_back(age % 36);
    for (const Shot& s : shots) {
      if (s.type == 368) {
        EXPECT_EQ(s.param, 100 + (age + 23) % 36 / 3);
      }
    }
    EXPECT_GE(age, 85);
  }
  EXPECT_GT(pairFrames, 20);
  ASSERT_GE(tripleAges.size(), 8u);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(tripleAges[k], 13 + 3 * static_cast<int>(k));
  EXPECT_EQ(enemy.targetPlayer[Row + 1], 1);  // instance 1, never switched
}

// Two players: Hawks 0 and 2 aim their first burst at side 0, Hawks 1 and 3
// at side 1; each aimed burst turns the Hawk to the other side.
TEST_F(HawkTest, AimedBurstsAlternateSides) {
  playerCount = 2;
  for (int k = 0; k < 2; ++k) {
    SetUp();
    playerCount = 2;
    SpawnHawk(Row + k, 0, 240);
    Frame(UpdateHawk);  // the spawn sets the first target
    std::vector<int> sides;
    while (enemy.age[Row + k] < 300) {
      const int before = enemy.targetPlayer[Row + k];
      Frame(UpdateHawk);
      if (enemy.targetPlayer[Row + k] == before) continue;
      sides.push_back(before);
      // The burst's aim points at the side it was aimed at.
      const Real qx = enemy.x[Row + k] + Real(38);
      const Real qy = enemy.y[Row + k] + Real(12) - cameraY;
      const double want = std::atan2((player.y[before] - qy).Value(), (player.x[before] - qx).Value());
      EXPECT_NEAR(hawkAimAngle[k].Value(), want, 1e-6);
    }
    ASSERT_EQ(sides.size(), 2u) << k;
    EXPECT_EQ(sides[0], k);
    EXPECT_EQ(sides[1], 1 - k);
  }
}

// Leaving: from x -10 the target is released every frame; at x -270 the row
// is freed without score.
TEST_F(HawkTest, LeavesOnTheLeft) {
  SpawnHawk(Row, 0, 240);
  RunToAge(Row, 40, UpdateHawk);
  ASSERT_GE(enemy.lockOnTarget[Row], 0);
  enemy.x[Row] = Real(-9);
  Frame(UpdateHawk);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  enemy.x[Row] = Real(-268);
  Frame(UpdateHawk);
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(player.score[0], 0);
  Frame(UpdateHawk);
  EXPECT_EQ(hawkActive, 0);
}

}  // namespace
