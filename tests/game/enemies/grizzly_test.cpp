// The Grizzly: the speed schedule, the damage window, the kill with its wreck
// and dying script, the flag over split calls, the volleys of one cycle by
// difficulty and stage, and the hold-fire rule.
#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = GrizzlyFirstRow;
constexpr int StillPattern = 99;  // no speed rule: stays where it was put

class GrizzlyTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 2;
    sceneryY = 0;
    grizzlyActive = 1;
  }
  static void Update() { UpdateGrizzly(0, 2); }
  // Runs instance n (pattern 99) at the screen point to the age.
  static void StillAt(int n, double x, double y, int age) {
    Spawn(Row + n, 1, StillPattern, x, y);
    while (enemy.age[Row + n] < age) Update();
    ClearEnemyBulletPool();
  }
  static int BulletsOfType(int type) {
    int count = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) count += (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type);
    return count;
  }
};

// Pattern 11 runs in at 0.8, stops at 260, backs up at -0.8 and stops at
// 550; a pattern without a rule keeps its spawn point.
TEST_F(GrizzlyTest, SpeedScheduleAndDiagonal) {
  Spawn(Row, 1, 11, 600, 200);
  Spawn(Row + 1, 1, StillPattern, 500, 300);
  struct Probe {
    int calls;
    double speed;
  };
  const Probe probes[] = {{1, 0.8}, {210, 0.8}, {260, 0.0}, {380, 0.0}, {430, -0.8}, {500, -0.8}, {550, 0.0}};
  int done = 0;
  for (const Probe& p : probes) {
    for (; done < p.calls; ++done) Update();
    EXPECT_NEAR(enemy.speed[Row].Value(), p.speed, 1e-4) << "after " << p.calls;
  }
  EXPECT_EQ(enemy.x[Row + 1].Value(), 500);
  EXPECT_EQ(enemy.y[Row + 1].Value(), 300);
  EXPECT_EQ(enemySpawnCount, 2);
  // The first call moves along the diagonal.
  SetUp();
  Spawn(Row, 1, 11, 600, 200);
  Update();
  EXPECT_EQ(enemy.x[Row].Value(), (Real(600) - Real(0.873) * Real(0.8)).Value());
  EXPECT_EQ(enemy.y[Row].Value(), (Real(200) + Real(0.48015) * Real(0.8)).Value());
  EXPECT_EQ(enemy.hitPoints[Row], 2100);
  EXPECT_EQ(grizzlyRotorCounter[0], TruncInt(Real(100000) + Real(6) * Real(0.8)));
}

// Damage only from age 20 and left of screen x 640; a hit outside only flashes.
TEST_F(GrizzlyTest, DamageWindow) {
  struct Case {
    int age;
    double x;
    int hitPoints;
  };
  const Case cases[] = {{19, 400, 2100}, {20, 400, 2080}, {30, 639, 2080}, {30, 641, 2100}};
  for (const Case& c : cases) {
    SetUp();
    StillAt(0, c.x, 300, c.age);
    NormalShot(0, c.x, 280);
    Update();
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints) << c.age << " " << c.x;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << c.age << " " << c.x;
  }
}

// The kill: 740 points, a count, three explosions and the smaller wreck on
// the craft's pixel; the craft draws to 10003, explodes at 10004, 10008 and
// 10011 and is freed there; with both wreck entries taken none is added.
TEST_F(GrizzlyTest, KillWreckAndDyingScript) {
  for (int taken : {0, 1}) {
    SetUp();
    cameraX = Real(100.25);
    sceneryY = Real(40.5);
    if (taken) groundWreck.age[12] = groundWreck.age[13] = 5;
    StillAt(0, 500.75, 340.5, 30);
    Spawn(Row + 1, 1, StillPattern, 520, 300);
    enemy.hitPoints[Row] = 10;
    NormalShot(0, 400, 280);
    Update();
    EXPECT_EQ(enemy.age[Row], 10001);
    EXPECT_EQ(player.score[0], 740);
    EXPECT_EQ(enemyKillCount, 1);
    EXPECT_EQ(enemy.killer[Row], 0);
    EXPECT_EQ(enemy.lockOnTarget[Row], -1);
    EXPECT_EQ(LiveExplosions(), 3);
    if (taken) {
      EXPECT_EQ(groundWreck.age[12], 5);
      EXPECT_EQ(groundWreck.age[13], 5);
    } else {
      EXPECT_EQ(groundWreck.age[12], WreckSmallerLook);
      EXPECT_EQ(groundWreck.x[12].Value(), (Real(508) + Real(0.25)).Value());
      EXPECT_EQ(groundWreck.y[12].Value(), (Real(363) + Real(0.5)).Value());
      EXPECT_EQ(groundWrecksActive, 1);
    }
    const int explosions[] = {3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6};  // after the calls at 10001 .. 10011
    for (int age = 10001; age <= 10011; ++age) {
      Update();
      EXPECT_EQ(LiveExplosions(), explosions[age - 10001]) << age;
      EXPECT_EQ(enemy.alive[Row], age < 10011 ? 1 : 0) << age;
    }
    EXPECT_EQ(enemy.age[Row], 0);
    EXPECT_EQ(grizzlyActive, 1);  // row 6 still flies
  }
}

// The stage-3 driver runs the instances by separate calls: the flag stays up
// while either row lives and falls when both are free, whatever the range.
TEST_F(GrizzlyTest, FlagOverSplitCalls) {
  Spawn(Row, 1, StillPattern, 400, 300);
  Spawn(Row + 1, 1, StillPattern, 500, 300);
  UpdateGrizzly(0, 1);
  UpdateGrizzly(1, 2);
  enemy.x[Row] = -200;  // leaves
  UpdateGrizzly(0, 1);
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(grizzlyActive, 1);
  UpdateGrizzly(1, 2);
  EXPECT_EQ(grizzlyActive, 1);
  enemy.x[Row + 1] = -200;
  UpdateGrizzly(1, 2);
  EXPECT_EQ(grizzlyActive, 0);
}

// One full cycle from age 41: hatch fans (type 22), the Extreme sweep (308)
// and the side gun (103, 303 on Extreme) by difficulty and stage.
TEST_F(GrizzlyTest, VolleysOfOneCycle) {
  struct Case {
    int easy, normal, veryHard, extreme, stage;
    int fans, sweep, gun;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 2, 6, 0, 0},     // one volley of 3 pairs, no side gun
      {0, 1, 0, 0, 2, 16, 0, 6},    // two volleys of 4 pairs; 3 + 3 single shots
      {0, 0, 0, 0, 2, 30, 0, 24},   // three volleys of 5 pairs; 4 + 4 bursts of 3
      {0, 0, 0, 0, 3, 42, 0, 30},   // stage 3: 7 pairs; 5 + 5 bursts of 3
      {0, 0, 1, 0, 2, 42, 0, 30},   // 7 pairs; 5 + 5 bursts of 3
      {0, 0, 0, 1, 2, 0, 143, 48},  // 13 sweeps of 11; 6 + 6 bursts of 4
  };
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.easy, c.normal, c.veryHard, c.extreme);
    stageNumber = c.stage;
    StillAt(0, 500, 300, 41);
    const int L = 5 * (30 + 24 * (2 * c.easy + c.normal) - c.veryHard);
    for (int k = 0; k < L; ++k) Update();
    EXPECT_EQ(BulletsOfType(22), c.fans) << "case " << &c - cases;
    EXPECT_EQ(BulletsOfType(308), c.sweep) << "case " << &c - cases;
    EXPECT_EQ(BulletsOfType(103 + 200 * c.extreme), c.gun) << "case " << &c - cases;
    EXPECT_EQ(grizzlyHoldFire[0], 0);
  }
}

// A craft left of screen x 300 at a cycle start holds its fire for good.
TEST_F(GrizzlyTest, HoldFireLeftOf300) {
  for (double x : {299.0, 301.0}) {
    SetUp();
    StillAt(0, x, 300, 39);
    for (int k = 0; k < 300; ++k) Update();
    EXPECT_EQ(grizzlyHoldFire[0], x < 300 ? 1 : 0) << x;
    EXPECT_EQ(LiveBullets() == 0, x < 300) << x;
  }
}

}  // namespace
