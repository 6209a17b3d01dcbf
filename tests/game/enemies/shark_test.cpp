// The Shark: start values by pattern, the damage window, the destruction and
// the wreck with its tutorial ends, the volleys by difficulty over its
// whole attack, and the turrets' aim and limits.
#include <map>

#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = 50;

class SharkTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    sharkActive = 1;
  }
  static void RunToAge(int row, int age) {
    while (enemy.age[row] < age) UpdateShark();
  }
  // Holds the row still at (400, 240) from the starting age, with no bullets.
  static void StillAt(int pattern, int age) {
    Spawn(Row, 1, pattern, 0, 0);
    sharkActive = 1;
    RunToAge(Row, age);
    enemy.x[Row] = 400;
    enemy.y[Row] = 240;
    enemy.speed[Row] = 0;
    ClearEnemyBulletPool();
  }
  static void HitHull() { NormalShot(0, 400, 270); }
  static std::map<int, int> BulletsByType() {
    std::map<int, int> n;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] != 0) n[enemyBullet.type[i]] += 1;
    }
    return n;
  }
};

// The spawn call: x 830 and speed 4 and y and heading by pattern, moved once;
// a pattern without a route keeps the schedule's values.
TEST_F(SharkTest, SpawnCallTakesThePatternsStart) {
  const double pi = kPi.Value();
  struct Case {
    int pattern, tutorial;
    double y, heading;
  };
  const Case cases[] = {{0, 0, 190, pi + 0.204}, {1, 0, 400, pi - 0.204}, {2, 0, 260, pi + 0.204},
                        {3, 0, 330, pi - 0.204}, {4, 0, 260, pi - 0.102}, {5, 0, 298, pi - 0.102},
                        {7, 0, 400, pi - 0.102}, {7, 1, 350, pi - 0.102}, {6, 0, 200, pi - 0.102},
                        {56, 1, 150, pi - 0.102}, {96, 1, 150, pi - 0.102}};
  for (const Case& c : cases) {
    SetUp();
    tutorialPlayback = c.tutorial;
    Spawn(Row + 1, 1, c.pattern, 0, 0);
    UpdateShark();
    const Real h = Real(c.heading);
    EXPECT_EQ(enemy.x[Row + 1].Value(), (Real(830) + Real(4) * Cos(h)).Value()) << "pattern " << c.pattern;
    EXPECT_EQ(enemy.y[Row + 1].Value(), (Real(c.y) + Real(4) * Sin(h)).Value()) << "pattern " << c.pattern;
    EXPECT_EQ(enemy.hitPoints[Row + 1], 2400);
    EXPECT_EQ(enemy.targetPlayer[Row + 1], 1) << "instance 1 aims at side 1";
    EXPECT_EQ(enemySpawnCount, 1);
  }
  SetUp();
  Spawn(Row, 1, 8, 300, 100);
  enemy.heading[Row] = 0;
  enemy.speed[Row] = 2;
  UpdateShark();
  EXPECT_EQ(enemy.x[Row].Value(), 302);
  EXPECT_EQ(enemy.y[Row].Value(), 100);
}

TEST_F(SharkTest, DamageAndLockOnFromAge30) {
  for (int age : {20, 29, 30}) {
    SetUp();
    StillAt(8, age);
    HitHull();
    UpdateShark();
    EXPECT_EQ(enemy.hitPoints[Row], age >= 30 ? 2380 : 2400) << "age " << age;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << "age " << age;
    EXPECT_EQ(enemy.lockOnTarget[Row], age >= 30 ? 0 : -1) << "age " << age;
  }
  EXPECT_EQ(lockOnTarget.size[0], 300);
  EXPECT_EQ(lockOnTarget.x[0].Value(), 400 - 18);
}

// A kill: 640 (x count after a lock shot), kill count, cancel, four
// explosions, age 10000; the wreck sinks with ten more explosions and is
// freed at 10016, a tutorial pattern later with its freeze.
TEST_F(SharkTest, DestructionAndTheWreckEndByPattern) {
  struct Case {
    int pattern;
    bool lock;
    int freeAge, freeze;
  };
  const Case cases[] = {{8, false, 10016, 0},  {8, true, 10016, 0},   {96, false, 10016, 70},
                        {86, false, 10040, 710}, {76, false, 10032, 200}, {66, false, 10032, 100},
                        {56, false, 10054, 100}};
  for (const Case& c : cases) {
    SetUp();
    StillAt(c.pattern, 70);  // past the route's braking and turning
    Bullet(380, 240);
    Bullet(420, 250);
    enemy.hitPoints[Row] = 10;
    if (c.lock) {
      LockShot(0, 400, 270);
    } else {
      HitHull();
    }
    UpdateShark();
    ClearShots();
    EXPECT_EQ(player.score[0], c.lock ? 3 * 640 + 2 * 2 * 100 : 640) << "pattern " << c.pattern;
    EXPECT_EQ(enemyKillCount, 1);
    EXPECT_EQ(enemyBullet.state[0] + enemyBullet.state[1], 0);
    EXPECT_EQ(enemy.age[Row], 10001);
    EXPECT_EQ(enemy.lockOnTarget[Row], -1);
    EXPECT_EQ(LiveExplosions(), 5) << "four, and the first of the wreck";
    while (enemy.alive[Row] != 0 && enemy.age[Row] < 10100) UpdateShark();
    EXPECT_EQ(enemy.age[Row], 0);
    EXPECT_EQ(LiveExplosions(), 14);
    EXPECT_EQ(tutorialFreezeTimer, c.freeze > 0 ? 1 : 0) << "pattern " << c.pattern;
    EXPECT_EQ(tutorialFreezeLength, c.freeze);
    EXPECT_EQ(enemyKillCount, 1);
    // The row sank 0.09 x (1 + 2 + ... + (freeAge - 10000)).
    const int n = c.freeAge - 10000;
    EXPECT_NEAR(enemy.y[Row].Value(), 240 + 0.09 * n * (n + 1) / 2, 1e-2) << "pattern " << c.pattern;
    EXPECT_EQ(sharkActive, 1);
    UpdateShark();
    EXPECT_EQ(sharkActive, 0);
  }
}

// The whole attack of one Shark by difficulty: Easy fires only one turret
// cycle of single bullets; Normal and Hard add the rings; Extreme has its
// own lines, extra lines and rings. Then it only flies on.
TEST_F(SharkTest, AllVolleysByDifficulty) {
  struct Case {
    int easy, normal, extreme;
    std::map<int, int> counts;
  };
  const Case cases[] = {{1, 0, 0, {{3, 8}}},
                        {0, 1, 0, {{3, 20}, {211, 24}}},
                        {0, 0, 0, {{3, 60}, {211, 108}}},
                        {0, 0, 1, {{316, 144}, {303, 216}, {318, 640}}}};
  for (const Case& c : cases) {
    SetUp();
    easyFlag = c.easy;
    normalFlag = c.normal;
    extremeFlag = c.extreme;
    enemyBulletLimit = 280 + 920 * c.extreme;
    Spawn(Row, 1, 0, 0, 0);
    for (int k = 0; k < 400; ++k) UpdateShark();
    EXPECT_EQ(enemy.alive[Row], 1);
    EXPECT_EQ(BulletsByType(), c.counts) << "easy " << c.easy << " normal " << c.normal << " extreme " << c.extreme;
  }
}

// With two sides turret 1's lines go to the side not aimed at; with one side
// both turrets aim at firstPlayer. Side 0 is below the Shark, side 1 above.
TEST_F(SharkTest, SecondTurretLinesGoToTheOtherSide) {
  for (int players : {1, 2}) {
    SetUp();
    playerCount = players;
    player.x[0] = 100;
    player.x[1] = 100;
    Spawn(Row, 1, 0, 0, 0);
    RunToAge(Row, 31);  // the first line at turret phase 0 (age 30)
    EXPECT_GT(sharkInstance.fireAngle[0][0].Value(), kHalfPi.Value());
    if (players == 2) {
      EXPECT_LT(sharkInstance.fireAngle[0][1].Value(), -kHalfPi.Value());
    } else {
      EXPECT_GT(sharkInstance.fireAngle[0][1].Value(), kHalfPi.Value());
    }
  }
}

// The barrels never leave pi - 0.28 .. pi + 0.28: a ship down to the right
// drives them onto the lower limit.
TEST_F(SharkTest, TurretsStayWithinTheirLimits) {
  player.x[0] = 630;
  player.y[0] = 470;
  Spawn(Row, 1, 0, 0, 0);
  const Real low = Real(kPi.Value() - 0.28);
  const Real high = Real(kPi.Value() + 0.28);
  for (int k = 0; k < 300; ++k) {
    UpdateShark();
    for (int t = 0; t < 2; ++t) {
      ASSERT_GE(sharkInstance.turretAngle[0][t], low) << "call " << k;
      ASSERT_LE(sharkInstance.turretAngle[0][t], high) << "call " << k;
    }
  }
  EXPECT_EQ(sharkInstance.turretAngle[0][0], low);
}

// Leaving: past x -10 the target is released, past -240 the row is freed.
TEST_F(SharkTest, LeavingReleasesThenFrees) {
  StillAt(8, 40);
  ASSERT_EQ(enemy.lockOnTarget[Row], 0);
  enemy.x[Row] = -11;
  UpdateShark();
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(lockOnTarget.inUse[0], 0);
  EXPECT_EQ(enemy.alive[Row], 1);
  enemy.x[Row] = -241;
  UpdateShark();
  EXPECT_EQ(enemy.alive[Row], 0);
}

}  // namespace
