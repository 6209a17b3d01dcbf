// The Basilisk: the spawn, the tread steps, the two lives with the shield and
// the break-up with its wreck, the second-layer reference point and the gun
// fans by difficulty.
#include "enemy_fixture.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = BasiliskFirstRow;

class BasiliskTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 2;
    basiliskActive = 1;
    sceneryY = 0;
    heavyShakeTimer = 0;
  }
  void TearDown() override {
    heavyShakeTimer = 0;
    largeEnemyPresent = 0;
    EnemyFixture::TearDown();
  }
  // Runs the row to the age, then holds it still at (x, y), without bullets.
  static void StillAt(int row, int age, double x = 400, double y = 240) {
    Spawn(row, 1, 0, x, y);
    while (enemy.age[row] < age) {
      UpdateBasilisk();
      Hold(row, x, y);
    }
    ClearEnemyBulletPool();
  }
  static void Hold(int row, double x, double y) {
    enemy.x[row] = Real(x);
    enemy.y[row] = Real(y);
  }
  // One normal-shot kill of what is left of the row's hit points.
  static void Kill(int row, double x, double y) {
    enemy.hitPoints[row] = 10;
    NormalShot(0, x - 50, y);
    UpdateBasilisk();
    ClearShots();
  }
  static int BulletsOfType(int type) {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type);
    return n;
  }
};

TEST_F(BasiliskTest, SpawnCall) {
  Spawn(Row + 1, 1, 0, 400, 240);
  UpdateBasilisk();
  EXPECT_EQ(enemy.hitPoints[Row + 1], 3300);
  EXPECT_EQ(basiliskSecondLife[1], 0);
  EXPECT_EQ(basiliskTreadCounter[1], 403900 + 1);  // trunc(100 x 0.012)
  EXPECT_EQ(enemy.speed[Row + 1].Value(), (Real(0) + Real(0.012)).Value());
  EXPECT_EQ(enemySpawnCount, 1);
  EXPECT_EQ(largeEnemyPresent, 1);
  EXPECT_EQ(enemy.age[Row + 1], 1);
}

// The unit moves only when its tread frame changes.
TEST_F(BasiliskTest, TreadSteps) {
  struct Case {
    int counter;
    double speed, dx, dy;
  };
  const Case cases[] = {
      {403950, 0.5, -1, 1},   // frame 3 to 0
      {403850, 0.5, -1, 0},   // frame 2 to 3
      {403900, 2.0, -2, 1},   // frame 3 to 1: two frames at once
      {403900, 0.005, 0, 0},  // too slow to change the frame
      {403800, -0.5, 1, 0},   // frame 2 to 1 backwards
  };
  for (const Case& c : cases) {
    SetUp();
    StillAt(Row, 60);
    basiliskTreadCounter[0] = c.counter;
    enemy.speed[Row] = Real(c.speed);
    UpdateBasilisk();
    EXPECT_EQ(enemy.x[Row].Value(), 400 + c.dx) << c.counter << " " << c.speed;
    EXPECT_EQ(enemy.y[Row].Value(), 240 + c.dy) << c.counter << " " << c.speed;
  }
}

// First kill: 800, hit points 4000, still alive, no kill counted, shielded
// from shots for 35 frames; second kill: 1300, kill count, shake, age 20000,
// a large wreck; the break-up frees the row at 20016.
TEST_F(BasiliskTest, TwoLivesAndBreakUp) {
  StillAt(Row, 100);
  Kill(Row, 400, 240);
  EXPECT_EQ(player.score[0], 800);
  EXPECT_EQ(enemy.hitPoints[Row], 4000);
  EXPECT_EQ(enemy.alive[Row], 1);
  EXPECT_EQ(enemy.age[Row], 101);
  EXPECT_EQ(enemyKillCount, 0);
  EXPECT_EQ(basiliskSecondLife[0], 2);
  EXPECT_EQ(LiveExplosions(), 4);

  Hold(Row, 400, 240);
  NormalShot(0, 350, 240);
  UpdateBasilisk();  // second-life counter 2: shielded
  ClearShots();
  EXPECT_EQ(enemy.hitPoints[Row], 4000);
  EXPECT_GT(enemy.flashTimer[Row], 0);
  while (basiliskSecondLife[0] < 35) {
    UpdateBasilisk();
    Hold(Row, 400, 240);
  }
  NormalShot(0, 350, 240);
  UpdateBasilisk();
  ClearShots();
  EXPECT_EQ(enemy.hitPoints[Row], 3980);

  Hold(Row, 400, 240);
  Kill(Row, 400, 240);
  EXPECT_EQ(player.score[0], 800 + 1300);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(enemy.age[Row], 20001);
  EXPECT_EQ(heavyShakeTimer, 18);
  EXPECT_EQ(groundWreck.age[12], 1);
  EXPECT_EQ(groundWreck.x[12].Value(), TruncInt(enemy.x[Row]) - 27);
  EXPECT_EQ(groundWrecksActive, 1);
  while (enemy.age[Row] < 20016) {
    UpdateBasilisk();
    ASSERT_EQ(enemy.alive[Row], 1);
  }
  UpdateBasilisk();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(largeEnemyPresent, 0);
  EXPECT_EQ(basiliskActive, 0);
}

// With both large-wreck entries in use the final kill adds none; at screen
// x 680 and beyond shots do not damage.
TEST_F(BasiliskTest, NoWreckWhenFullAndShieldAtTheRightEdge) {
  StillAt(Row, 100, 690, 240);
  NormalShot(0, 640, 240);
  UpdateBasilisk();
  ClearShots();
  EXPECT_EQ(enemy.hitPoints[Row], 3300);
  Hold(Row, 400, 240);
  Kill(Row, 400, 240);
  groundWreck.age[12] = groundWreck.age[13] = 50;
  Hold(Row, 400, 240);
  basiliskSecondLife[0] = 40;
  Kill(Row, 400, 240);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(groundWreck.age[12], 50);
  EXPECT_EQ(groundWreck.age[13], 50);
}

// Pattern 3 walks at 0.5 relative to the second background layer.
TEST_F(BasiliskTest, SecondLayerReference) {
  secondLayerX = 100;
  secondLayerY = 50;
  Spawn(Row, 1, 3, 600, 300);
  while (enemy.age[Row] < 60) {
    UpdateBasilisk();
    Hold(Row, 600, 300);
  }
  UpdateBasilisk();
  EXPECT_EQ(enemy.speed[Row].Value(), 0.5f);
  const int t = enemy.lockOnTarget[Row];
  ASSERT_GE(t, 0);
  const double x = enemy.x[Row].Value();
  const double y = enemy.y[Row].Value();
  EXPECT_EQ(lockOnTarget.x[t].Value(), (Real(x) - Real(101) - Real(100)).Value());
  EXPECT_EQ(lockOnTarget.y[t].Value(), (Real(y) + Real(42) - Real(50)).Value());
  secondLayerX = secondLayerY = 0;
}

// The gun fans at the first cycle start: 2 bullets a side on Easy, 3 on
// Normal, 4 on Hard, 7 on Very Hard; none on Extreme.
TEST_F(BasiliskTest, GunFansByDifficulty) {
  struct Case {
    int easy, normal, veryHard, extreme, bullets;
  };
  const Case cases[] = {{1, 0, 0, 0, 4}, {0, 1, 0, 0, 6}, {0, 0, 0, 0, 8}, {0, 0, 1, 0, 14}, {0, 0, 0, 1, 0}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.easy, c.normal, c.veryHard, c.extreme);
    StillAt(Row, 50, 500, 240);
    UpdateBasilisk();
    EXPECT_EQ(BulletsOfType(16), c.bullets) << c.easy << c.normal << c.veryHard << c.extreme;
  }
}

}  // namespace
