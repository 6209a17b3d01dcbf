// The Brae: route starts, the damage window, the destruction with its
// full-lock hand-over, the fall, the first fan volley by difficulty and the
// retirement rule.
#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = BraeFirstRow;

class BraeTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 2;
    braeActive = 1;
  }
  // Runs the row to the age and holds it still at (x, y), with no bullets.
  static void StillAt(int pattern, int age, double x = 500, double y = 240) {
    Spawn(Row, 1, pattern, 0, 240);
    while (enemy.age[Row] < age) UpdateBrae();
    enemy.x[Row] = Real(x);
    enemy.y[Row] = Real(y);
    enemy.speed[Row] = 0;
    ClearEnemyBulletPool();
  }
};

// The spawn call: start point by pattern (patterns 3 and 4 set their own y),
// then one move along the start heading.
TEST_F(BraeTest, SpawnCallTakesThePatternsStart) {
  const double pi = kPi.Value();
  struct Case {
    int pattern;
    double x, drift, y, heading, speed;
  };
  const Case cases[] = {{0, 840, 0, 300, pi - 0.51683, 2.5}, {2, 840, 0.8, 300, pi - 0.5, 1.75},
                        {3, 750, 0, -131, pi - 1, 2.5},      {4, 790, 0, 691, pi + 1, 2.5},
                        {5, 840, 0.8, 300, pi + 0.4, 0.5}};
  for (const Case& c : cases) {
    SetUp();
    Spawn(Row + 1, 1, c.pattern, 0, 300);
    UpdateBrae();
    const Real h = Real(c.heading);
    EXPECT_EQ(enemy.x[Row + 1].Value(), (Real(c.x) - Real(c.drift) + Real(c.speed) * Cos(h)).Value()) << "pattern " << c.pattern;
    EXPECT_EQ(enemy.y[Row + 1].Value(), (Real(c.y) + Real(c.speed) * Sin(h)).Value()) << "pattern " << c.pattern;
    EXPECT_EQ(enemy.hitPoints[Row + 1], 3300);
    EXPECT_EQ(enemy.flashTimer[Row + 1], 0);
    EXPECT_EQ(enemySpawnCount, 1);
  }
  // Two players: instance i aims at side i mod 2.
  SetUp();
  playerCount = 2;
  Spawn(Row + 1, 1, 0, 0, 300);
  Spawn(Row + 2, 1, 0, 0, 300);
  UpdateBrae();
  EXPECT_EQ(enemy.targetPlayer[Row + 1], 1);
  EXPECT_EQ(enemy.targetPlayer[Row + 2], 0);
}

// Damage only from age 40 and while x < 715 (bombs 740); every hit flashes,
// unless the no-flash setting is on.
TEST_F(BraeTest, HitsOutsideTheWindowOnlyFlash) {
  struct Case {
    int age;
    double x;
    int noFlash;
    int hitPoints, flash;
  };
  const Case cases[] = {{39, 500, 0, 3300, 3}, {40, 500, 0, 3280, 3}, {60, 714, 0, 3280, 3},
                        {60, 715, 0, 3300, 3}, {60, 500, 1, 3280, 0}};
  for (const Case& c : cases) {
    SetUp();
    noDamageFlash = c.noFlash;
    StillAt(0, c.age, c.x);
    NormalShot(0, c.x, 240);
    UpdateBrae();
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints) << "age " << c.age << " x " << c.x;
    EXPECT_EQ(enemy.flashTimer[Row], c.flash) << "age " << c.age << " x " << c.x;
    EXPECT_EQ(enemy.lockOnTarget[Row], c.age >= 40 ? 0 : -1);
  }
}

// A lock-shot kill that cancels two bullets: 1650 x 3 plus the cancel pay,
// the run counters, age 20000 (20001 after the call), the target released,
// three explosions; the full lock hands its target over in scratchInt0.
TEST_F(BraeTest, DestructionAndFall) {
  StillAt(0, 60);
  Bullet(480, 250);
  Bullet(520, 260);
  enemy.hitPoints[Row] = 10;
  player.fullLockTarget[0] = 0;
  LockShot(0, 500, 240);
  UpdateBrae();
  ClearShots();
  EXPECT_EQ(fullLockBanner.value[0], 3);
  EXPECT_GT(fullLockBannersActive, 0);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(runTally, 1);
  EXPECT_EQ(enemy.age[Row], 20001);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(lockOnTarget.inUse[0], 0);
  EXPECT_EQ(enemyBullet.state[0] + enemyBullet.state[1], 0);
  EXPECT_GE(player.score[0], 3 * 1650);
  EXPECT_EQ(LiveExplosions(), 3);
  EXPECT_GT(destructionPopupsActive, 0);

  // The fall: faster every frame, freed at 20045, which no longer counts as
  // live: the flag falls in the same call.
  UpdateBrae();
  EXPECT_EQ(enemy.y[Row].Value(), (Real(240) + Real(1) * Real(0.05)).Value());
  while (enemy.alive[Row] != 0 && enemy.age[Row] < 20100) UpdateBrae();
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(braeActive, 0);
  EXPECT_EQ(enemyKillCount, 1);
}

// The full-lock test of the death step hands the target index over in
// scratchInt0 (the cancel that follows reuses the cell); no full lock leaves
// it alone.
TEST_F(BraeTest, FullLockHandsOverTheTarget) {
  for (int full : {0, 1}) {
    SetUp();
    enemy.lockOnTarget[Row] = 5;
    lockOnTarget.inUse[5] = 1;
    lockOnTarget.x[5] = 100;
    lockOnTarget.y[5] = 200;
    killer = 0;
    player.fullLockTarget[0] = full ? 5 : -2;
    player.lastCentreHitTarget[0] = 5;
    scratchInt0 = -7;
    TestFullLockHanded(Row, 3);
    EXPECT_EQ(scratchInt0, full ? 5 : -7);
    EXPECT_EQ(fullLockBannersActive, full);
    EXPECT_EQ(fullLockBonusValue, full ? 3 : 0);
  }
}

// A normal-shot kill scores the base alone; a lock-shot kill cancelling
// nothing scores it once, with no popup.
TEST_F(BraeTest, PlainKillsScoreTheBase) {
  for (bool lock : {false, true}) {
    SetUp();
    StillAt(0, 60);
    enemy.hitPoints[Row] = 10;
    if (lock) {
      LockShot(0, 500, 240);
    } else {
      NormalShot(0, 500, 240);
    }
    UpdateBrae();
    EXPECT_EQ(player.score[0], 1650) << "lock " << lock;
    EXPECT_EQ(destructionPopupsActive, 0);
    EXPECT_EQ(fullLockBannersActive, 0);
  }
}

// The frame at age 71 fires gun 0's first fan: a single bullet on Easy,
// three with escorts for the middle one only on Normal, three with all
// escorts on Hard and Very Hard, seven with escorts on Extreme; none left of
// x 380.
TEST_F(BraeTest, FirstFanByDifficulty) {
  struct Case {
    int E, N, V, X;
    double x;
    int bullets;
  };
  const Case cases[] = {{1, 0, 0, 0, 500, 1}, {0, 1, 0, 0, 500, 5}, {0, 0, 0, 0, 500, 9},
                        {0, 0, 1, 0, 500, 9}, {0, 0, 0, 1, 500, 21}, {0, 0, 0, 0, 379, 0}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    StillAt(0, 71, c.x);
    UpdateBrae();
    EXPECT_EQ(LiveBullets(), c.bullets) << c.E << c.N << c.V << c.X << " x " << c.x;
    if (c.E == 1) {
      const Real aim = Atan2(player.y[0] - (Real(240) + Real(27) - cameraY), player.x[0] - (Real(500) - Real(145)));
      EXPECT_EQ(enemyBullet.angle[0].Value(), (braeFanAim[0][0] - Real(0)).Value()) << "rounded once";
      EXPECT_EQ(braeFanAim[0][0].Value(), aim.Value());
      EXPECT_EQ(enemyBullet.type[0], 4);
    }
  }
}

// Outside the bounds a row is freed only once its age, after the
// increment, is above 200.
TEST_F(BraeTest, RetirementWaitsForAge200) {
  StillAt(3, 10, 300, -200);
  UpdateBrae();
  EXPECT_EQ(enemy.alive[Row], 1);
  StillAt(3, 199, 300, -200);
  UpdateBrae();
  EXPECT_EQ(enemy.alive[Row], 1);
  EXPECT_EQ(enemy.age[Row], 200);
  UpdateBrae();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
}

}  // namespace
