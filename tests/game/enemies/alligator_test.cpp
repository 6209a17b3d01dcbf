// The Alligator: start points by pattern, the turret's turn limit, the damage
// window, the destruction with the staggered deaths, the route skip of
// pattern 2 and the volleys by difficulty and stage.
#include <cmath>

#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = AlligatorFirstRow;

class AlligatorTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 2;
    alligatorActive = 1;
  }
  // Runs the row to the age and holds it still at (400, 240), with no bullets.
  static void StillAt(int row, int pattern, int age) {
    Spawn(row, 1, pattern, 0, 0);
    while (enemy.age[row] < age && enemy.alive[row] != 0) UpdateAlligator();
    ASSERT_EQ(enemy.alive[row], 1);
    enemy.x[row] = 400;
    enemy.y[row] = 240;
    enemy.speed[row] = 0;
    ClearEnemyBulletPool();
  }
};

// The spawn call: start point, heading and speed by pattern, moved once;
// hit points by stage; the turrets start at pi + 0.1 and turn at most 0.026
// (0.016 on Extreme) a frame.
TEST_F(AlligatorTest, SpawnCallAndTurretTurn) {
  struct Case {
    int pattern, stage, extreme;
    double x, y, heading, speed;
    int hitPoints;
  };
  const Case cases[] = {{0, 2, 0, 335, -90, 0.9, 3.4, 3100},  {1, 2, 0, 335, 650, -0.9, 3.8, 3100},
                        {2, 5, 0, 440, -90, 1.3, 2.6, 3400},  {3, 2, 1, 540, 650, -1.3, 2.6, 3100},
                        {4, 2, 0, 365, 650, -1.3, 2.6, 3100}};
  for (const Case& c : cases) {
    SetUp();
    stageNumber = c.stage;
    extremeFlag = c.extreme;
    Spawn(Row + 2, 1, c.pattern, 0, 0);
    UpdateAlligator();
    const Real h = Real(0) + Real(c.heading);
    EXPECT_EQ(enemy.x[Row + 2].Value(), (Real(c.x) + Real(c.speed) * Cos(h)).Value()) << "pattern " << c.pattern;
    EXPECT_EQ(enemy.y[Row + 2].Value(), (Real(c.y) + Real(c.speed) * Sin(h)).Value()) << "pattern " << c.pattern;
    EXPECT_EQ(enemy.hitPoints[Row + 2], c.hitPoints);
    EXPECT_EQ(enemySpawnCount, 1);
    const Real start = Real(kPi.Value() + 0.1);
    const Real limit = Real(0.026) - Real(0.01) * Real(c.extreme);
    // Unwrapped first (by 2 pi when the aim lies more than pi away), then turned.
    double turn = alligatorGunAngle[2].Value() - start.Value();
    if (turn < -kPi.Value()) turn += 2 * kPi.Value();
    EXPECT_NEAR(std::fabs(turn), limit.Value(), 1e-6) << "pattern " << c.pattern;
  }
}

// Before age 21 a hit only flashes.
TEST_F(AlligatorTest, DamageFromAge21) {
  for (int age : {20, 21}) {
    SetUp();
    StillAt(Row, 0, age);
    NormalShot(0, 400, 250);
    UpdateAlligator();
    EXPECT_EQ(enemy.hitPoints[Row], age >= 21 ? 3080 : 3100) << "age " << age;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << "age " << age;
    EXPECT_EQ(enemy.lockOnTarget[Row], age >= 21 ? 0 : -1);
  }
}

// A kill: 420, weight 1, two explosions and the first burning one; a second
// kill while the first burns its first 71 frames starts at 10070 and is free
// 11 frames later; the first is free at 10081.
TEST_F(AlligatorTest, DestructionAndStaggeredDeaths) {
  StillAt(Row, 0, 30);
  StillAt(Row + 1, 1, 30);
  enemy.x[Row] = 400;
  enemy.y[Row] = 240;
  enemy.hitPoints[Row] = 10;
  NormalShot(0, 400, 250);
  UpdateAlligator();
  ClearShots();
  EXPECT_EQ(player.score[0], 420);
  EXPECT_EQ(runTally, 1);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(enemy.age[Row], 10001);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(LiveExplosions(), 3);

  enemy.x[Row + 1] = 400;
  enemy.y[Row + 1] = 240;
  enemy.hitPoints[Row + 1] = 10;
  NormalShot(0, 400, 250);
  UpdateAlligator();
  ClearShots();
  EXPECT_EQ(enemy.age[Row + 1], 10071);
  EXPECT_EQ(runTally, 2);
  int calls = 0;
  while (enemy.alive[Row + 1] != 0 && calls < 200) {
    UpdateAlligator();
    ++calls;
  }
  EXPECT_EQ(calls, 11);
  while (enemy.alive[Row] != 0 && calls < 200) {
    UpdateAlligator();
    ++calls;
  }
  EXPECT_EQ(calls, 80) << "11, then 10013 .. 10081";
  EXPECT_EQ(alligatorActive, 1);
  UpdateAlligator();
  EXPECT_EQ(alligatorActive, 0);
}

// Pattern 2 skips 45 frames at age 250; patterns 3 and 4 do not.
TEST_F(AlligatorTest, Pattern2SkipsAtAge250) {
  for (int pattern : {2, 3}) {
    SetUp();
    StillAt(Row, pattern, 250);
    UpdateAlligator();
    EXPECT_EQ(enemy.age[Row], pattern == 2 ? 296 : 251) << "pattern " << pattern;
  }
}

// The first volley of a cycle: stage 2 fires both turrets on Hard, Very Hard
// and Extreme, one on Easy and Normal (turret 0 first, turret 1 a cycle
// later); stage 5 fires rows or the Extreme fans from both.
TEST_F(AlligatorTest, FirstVolleyByDifficultyAndStage) {
  struct Case {
    int E, N, V, X, stage, age, bullets, firstType;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 2, 60, 2, 36},  {0, 0, 1, 0, 2, 60, 4, 36},  {0, 1, 0, 0, 2, 60, 1, 36},
      {1, 0, 0, 0, 2, 60, 1, 36},  {0, 0, 0, 1, 2, 60, 24, 325}, {0, 1, 0, 0, 2, 224, 1, 36},
      {0, 0, 0, 0, 5, 80, 6, 26},  {1, 0, 0, 0, 5, 80, 0, 0},    {0, 0, 0, 1, 5, 80, 24, 325},
      {0, 0, 0, 0, 5, 120, 18, 119}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    stageNumber = c.stage;
    StillAt(Row, 0, c.age);
    UpdateAlligator();
    EXPECT_EQ(LiveBullets(), c.bullets) << c.E << c.N << c.V << c.X << " stage " << c.stage << " age " << c.age;
    if (c.bullets > 0) {
      EXPECT_EQ(enemyBullet.type[0], c.firstType);
      EXPECT_EQ(enemyBullet.param[0], c.age == 120 ? 28 + 36 * 40 / 50 : 28);
    }
  }
}

}  // namespace
