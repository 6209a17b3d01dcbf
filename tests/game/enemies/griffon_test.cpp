// The Griffon: hit points and score by stage and difficulty, the level-out
// snap, the damage window, the kill and its dying script, and the gun pairs
// and fans by difficulty, stage and position.
#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = GriffonFirstRow;
constexpr int StillPattern = 99;  // no flight rule: speed 0, stays put

class GriffonTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 2;
    griffonActive = 1;
  }
  static void StillAt(double x, double y, int age) {
    Spawn(Row, 1, StillPattern, x, y);
    while (enemy.age[Row] < age) UpdateGriffon();
    ClearEnemyBulletPool();
  }
  static int BulletsOfType(int type) {
    int count = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) count += (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type);
    return count;
  }
};

// Hit points and the kill score: 1140 and 550 only in stage 3 from Hard up.
TEST_F(GriffonTest, HitPointsAndScoreByStage) {
  struct Case {
    int stage, normal;
    int hitPoints, score;
  };
  const Case cases[] = {{2, 0, 1000, 450}, {3, 0, 1140, 550}, {3, 1, 1000, 450}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(0, c.normal, 0, 0);
    stageNumber = c.stage;
    StillAt(400, 240, 1);
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints);
    while (enemy.age[Row] < 20) UpdateGriffon();
    enemy.hitPoints[Row] = 10;
    NormalShot(0, 400, 240);
    UpdateGriffon();
    EXPECT_EQ(player.score[0], c.score) << c.stage << " " << c.normal;
    EXPECT_EQ(enemy.age[Row], 10001);
    EXPECT_EQ(enemyKillCount, 1);
  }
}

// Before age 17 and right of x 670 a hit only flashes.
TEST_F(GriffonTest, DamageWindow) {
  struct Case {
    int age;
    double x;
    int hitPoints;
  };
  const Case cases[] = {{16, 400, 1000}, {17, 400, 980}, {30, 669, 980}, {30, 671, 1000}};
  for (const Case& c : cases) {
    SetUp();
    StillAt(c.x, 240, c.age);
    NormalShot(0, c.x, 240);
    UpdateGriffon();
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints) << c.age << " " << c.x;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << c.age << " " << c.x;
  }
}

// The kill: two explosions, the dying ones at 10001, 10002 and 10004, free
// after the call at 10004 and the flag down one call later.
TEST_F(GriffonTest, KillAndDyingScript) {
  StillAt(400, 240, 30);
  enemy.hitPoints[Row] = 10;
  NormalShot(0, 400, 240);
  UpdateGriffon();
  EXPECT_EQ(LiveExplosions(), 2);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  const int explosions[] = {3, 4, 4, 5};  // after the calls at 10001 .. 10004
  for (int age = 10001; age <= 10004; ++age) {
    UpdateGriffon();
    EXPECT_EQ(LiveExplosions(), explosions[age - 10001]) << age;
    EXPECT_EQ(enemy.alive[Row], age < 10004 ? 1 : 0) << age;
  }
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(griffonActive, 1);
  UpdateGriffon();
  EXPECT_EQ(griffonActive, 0);
}

// A pattern-7 craft steers toward pi from age 110 and snaps to it once within
// 0.001.
TEST_F(GriffonTest, LevelOutSnapsToPi) {
  Spawn(Row, 1, 7, 600, 240);
  enemy.heading[Row] = kPi;
  while (enemy.age[Row] < 110) UpdateGriffon();
  enemy.heading[Row] = Real(kPi.Value() - 0.0025);
  UpdateGriffon();
  EXPECT_EQ(enemy.heading[Row].Value(), (Real(kPi.Value() - 0.0025) + Real(0.001)).Value());
  UpdateGriffon();
  EXPECT_EQ(enemy.heading[Row].Value(), kPi.Value());
}

// Bullets of one interval from age 26: gun pairs (118) and the fan (101).
// Easy: one bullet per gun, no fan, every 100; Normal: two per gun and a fan
// of 2 every 115; Hard in the stage-2 opening every 90; stage 3 from Hard:
// every 83, a fan of 3 and the two extra gun pairs.
TEST_F(GriffonTest, VolleysByDifficultyAndStage) {
  struct Case {
    int easy, normal, stage;
    int interval, pairs, fan;
  };
  const Case cases[] = {{1, 0, 2, 100, 2, 0}, {0, 1, 2, 115, 4, 2}, {0, 0, 2, 90, 4, 2}, {0, 0, 3, 83, 8, 3}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.easy, c.normal, 0, 0);
    stageNumber = c.stage;
    StillAt(500, 240, 26);
    for (int k = 0; k < c.interval; ++k) UpdateGriffon();
    EXPECT_EQ(BulletsOfType(118), c.pairs) << "case " << &c - cases;
    EXPECT_EQ(BulletsOfType(101), c.fan) << "case " << &c - cases;
  }
}

// The guns stay silent left of x 340 (the fan left of 300) and outside -80 ..
// 480 on screen.
TEST_F(GriffonTest, GunsSilentOutsideTheirField) {
  struct Case {
    double x, y;
    int pairs, fan;
  };
  const Case cases[] = {{339, 240, 0, 2}, {299, 240, 0, 0}, {500, -80, 0, 0}, {500, 480, 0, 0}, {500, 479, 4, 2}};
  for (const Case& c : cases) {
    SetUp();
    StillAt(c.x, c.y, 26);
    for (int k = 0; k < 90; ++k) UpdateGriffon();
    EXPECT_EQ(BulletsOfType(118), c.pairs) << c.x << " " << c.y;
    EXPECT_EQ(BulletsOfType(101), c.fan) << c.x << " " << c.y;
  }
}

}  // namespace
