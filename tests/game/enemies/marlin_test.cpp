// The Marlin: the route start, the formation hold, the damage window, the
// destruction and the freeing, the partner back-off, the lock-on bounds and
// the volleys by difficulty and stage.
#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = MarlinFirstRow;

class MarlinTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 2;
    marlinActive = 1;
  }
  static void Call() { UpdateMarlin(0, MarlinCount); }
  // Runs the row to the age, then holds it still at (x, y).
  static void StillAt(int row, int pattern, int age, double x = 400, double y = 240) {
    Spawn(row, 1, pattern, 0, 0);
    while (enemy.age[row] < age) {
      Call();
      Hold(row, x, y);
    }
    ClearEnemyBulletPool();
  }
  static void Hold(int row, double x, double y) {
    enemy.x[row] = Real(x);
    enemy.y[row] = Real(y);
    enemy.speed[row] = 0;
  }
  static int BulletsOfType(int type) {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type);
    return n;
  }
};

TEST_F(MarlinTest, SpawnCallStartsTheRoute) {
  Spawn(Row + 1, 1, 3, 0, 0);
  Call();
  const Real h = Real(0.2 + 0.8) - kHalfPi;
  const Real speed = Real(1.5) + Real(0.1);
  EXPECT_EQ(enemy.x[Row + 1].Value(), (Real(470 - 320) + speed * Cos(h)).Value());
  EXPECT_EQ(enemy.y[Row + 1].Value(), (Real(684) + speed * Sin(h)).Value());
  EXPECT_EQ(enemy.hitPoints[Row + 1], 1700);
  EXPECT_EQ(enemy.age[Row + 1], 1);
  EXPECT_EQ(enemySpawnCount, 1);
}

// Before stage frame 9566 a formation craft can be neither damaged nor locked
// and its age stays at 117 or below; from 9566 it can.
TEST_F(MarlinTest, FormationHeldUntilFrame9566) {
  sceneFrame = 9000;
  Spawn(Row, 1, 10, 0, 0);
  Spawn(Row + 1, 1, 10, 0, 0);
  int oldest = 0;
  for (int k = 0; k < 300; ++k) {
    Call();
    Hold(Row, 400, 240);
    if (enemy.age[Row] > oldest) oldest = enemy.age[Row];
  }
  EXPECT_EQ(oldest, 117);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  NormalShot(0, 400, 240);
  Call();
  EXPECT_EQ(enemy.hitPoints[Row], 1700);
  EXPECT_EQ(enemy.flashTimer[Row], 0);
  ClearShots();
  sceneFrame = 9700;
  Hold(Row, 400, 240);
  NormalShot(0, 400, 240);
  Call();
  EXPECT_EQ(enemy.hitPoints[Row], 1680);
  EXPECT_EQ(enemy.lockOnTarget[Row], 0);
}

// Shots damage from age 60; younger hits only flash.
TEST_F(MarlinTest, ShotDamageFromAge60) {
  for (int age : {59, 60}) {
    SetUp();
    StillAt(Row, 0, age);
    NormalShot(0, 400, 240);
    Call();
    EXPECT_EQ(enemy.hitPoints[Row], age > 59 ? 1680 : 1700) << age;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << age;
  }
}

// A lock-shot kill cancelling two bullets scores 680 x 3; the row burns to
// 10005, where it is freed and the flag falls in the same call.
TEST_F(MarlinTest, DestructionAndFreeing) {
  StillAt(Row, 0, 100);
  enemy.hitPoints[Row] = 10;
  Bullet(400, 240);
  Bullet(300, 200);
  LockShot(0, 400, 240);
  Call();
  ClearShots();
  EXPECT_EQ(enemy.age[Row], 10001);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(runTally, 0);
  // 680 x 3 on top of the cancel score that the cancel itself pays.
  EXPECT_GE(player.score[0], 680 * 3);
  EXPECT_EQ(destructionPopupsActive, 1);
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_EQ(LiveExplosions(), 3);
  for (int k = 0; k < 4; ++k) Call();
  EXPECT_EQ(enemy.alive[Row], 1);
  EXPECT_EQ(marlinActive, 1);
  Call();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(marlinActive, 0);
  EXPECT_EQ(LiveExplosions(), 9);
}

// A lock-shot kill that cancels nothing and a normal-shot kill score 680 once.
TEST_F(MarlinTest, PlainKillsScoreTheBaseOnce) {
  for (int lock : {0, 1}) {
    SetUp();
    StillAt(Row, 0, 100);
    enemy.hitPoints[Row] = 10;
    if (lock == 1) {
      LockShot(0, 400, 240);
    } else {
      Bullet(400, 240);
      NormalShot(0, 400, 240);
    }
    Call();
    EXPECT_EQ(player.score[0], 680) << "lock " << lock;
    EXPECT_EQ(destructionPopupsActive, 0) << "lock " << lock;
  }
}

// The flag follows all four rows, whatever range the call covers.
TEST_F(MarlinTest, FlagFollowsAllFourRows) {
  Spawn(Row + 3, 1, 0, 0, 0);
  UpdateMarlin(0, 2);
  EXPECT_EQ(marlinActive, 1);
  EXPECT_EQ(enemy.age[Row + 3], 0);
  enemy.alive[Row + 3] = 0;
  UpdateMarlin(0, 2);
  EXPECT_EQ(marlinActive, 0);
}

// An even craft whose partner is gone backs off to x = 500 + 140k and stops.
TEST_F(MarlinTest, EvenCraftBacksOffToItsLine) {
  sceneFrame = 9700;
  Spawn(Row + 2, 1, 10, 0, 0);
  Call();
  Hold(Row + 2, 700, 300);
  Call();
  EXPECT_FLOAT_EQ(enemy.speed[Row + 2].Value(), -0.08f);
  for (int k = 0; k < 400; ++k) Call();
  EXPECT_LE(enemy.x[Row + 2].Value(), 640);
  EXPECT_GT(enemy.x[Row + 2].Value(), 560);
  EXPECT_NEAR(enemy.speed[Row + 2].Value(), 0, 0.04);
}

// Outside x < 665 and 10 < y < 550 the target is released every frame and
// no new one is taken.
TEST_F(MarlinTest, LockOnOnlyInsideTheField) {
  StillAt(Row, 0, 60);
  EXPECT_EQ(enemy.lockOnTarget[Row], 0);
  Hold(Row, 670, 240);
  Call();
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(lockOnTarget.inUse[0], 0);
  Hold(Row, 670, 240);
  Call();
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  Hold(Row, 400, 5);
  Call();
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
}

// Bullets over one whole cycle, by difficulty, stage and pattern.
TEST_F(MarlinTest, VolleysPerCycle) {
  struct Case {
    int easy, normal, veryHard, stage, pattern, cycle, type, bullets;
  };
  const Case cases[] = {
      {1, 0, 0, 2, 0, 180, 7, 3},   // three volleys of one
      {0, 0, 0, 2, 0, 120, 7, 12},  // four volleys of three
      {0, 0, 0, 3, 0, 120, 7, 20},  // four volleys of five
      {0, 1, 0, 3, 0, 150, 7, 9},   // three volleys of three
      {0, 0, 1, 2, 0, 100, 7, 18},  // six volleys of three
      {1, 0, 0, 2, 10, 180, 7, 0},  // Easy formation craft never fire
  };
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.easy, c.normal, c.veryHard, 0);
    stageNumber = c.stage;
    sceneFrame = 9700;
    StillAt(Row, c.pattern, 130);
    for (int k = 0; k < c.cycle; ++k) {
      Call();
      Hold(Row, 400, 240);
    }
    EXPECT_EQ(BulletsOfType(c.type), c.bullets) << c.easy << c.normal << c.veryHard << " stage " << c.stage;
    EXPECT_EQ(LiveBullets(), c.bullets);
  }
}

// On Extreme the gun fixes its aim once a 200-frame cycle and fires 43
// single bullets at speed 7 with the aimed side in param.
TEST_F(MarlinTest, ExtremeStream) {
  SetDifficulty(0, 0, 0, 1);
  StillAt(Row, 0, 130);
  Call();  // the cycle start: the aim is fixed here
  Hold(Row, 400, 240);
  const Real gun = marlinGunAngle[0];
  player.y[0] = 100;  // the ship moves: the gun does not follow
  for (int k = 1; k < 200; ++k) {
    Call();
    Hold(Row, 400, 240);
    EXPECT_EQ(marlinGunAngle[0].Value(), gun.Value());
  }
  EXPECT_EQ(BulletsOfType(304), 43);
  EXPECT_EQ(LiveBullets(), 43);
  for (int i = 0; i < EnemyBulletCapacity; ++i) {
    if (enemyBullet.state[i] == 0) continue;
    EXPECT_EQ(enemyBullet.speed[i].Value(), 7.0f);
    EXPECT_EQ(enemyBullet.param[i], 0);
  }
}

}  // namespace
