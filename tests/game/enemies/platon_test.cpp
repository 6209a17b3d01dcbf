// The Platon: routes and hit points by pattern and stage, the damage window,
// two lives (the first destruction scores and cancels without a kill count),
// the fall and its late free, the volley phases and counts, the retarget and
// the tutorial freezes.
#include <cmath>

#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = 7;
constexpr int Straight = 7;  // a pattern without a route: flies as the schedule wrote it

class PlatonTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    platonActive = 1;
  }
  // A Platon holding still at (400, 240), run to the starting age.
  static void StillAt(int age) {
    Spawn(Row, 1, Straight, 400, 240);
    enemy.heading[Row] = 0;
    enemy.speed[Row] = 0;
    platonActive = 1;
    RunToAge(age);
    ClearEnemyBulletPool();  // the volleys so far would be cancelled by a kill
  }
  static void RunToAge(int age) {
    while (enemy.age[Row] < age) UpdatePlaton();
  }
  // A normal shot inside box 1 (the lower hull).
  static void HitHull() { NormalShot(0, enemy.x[Row].Value(), enemy.y[Row].Value() + 30); }
  // Kills the current life with a normal shot in one call.
  static void Kill() {
    enemy.hitPoints[Row] = 10;
    HitHull();
    UpdatePlaton();
    ClearShots();
  }
  static int BulletsOfType(int type) {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type);
    return n;
  }
  static int LiveBullets() {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += enemyBullet.state[i] != 0;
    return n;
  }
};

// Start values by pattern, moved once in the spawn call; hit points by stage.
TEST_F(PlatonTest, SpawnCallTakesThePatternsStartAndStageHitPoints) {
  struct Case {
    int pattern, stage;
    double x, y, heading, speed;
    int hitPoints;
  };
  const Case cases[] = {{0, 1, 805, 665, -2.16, 4.1, 4000}, {1, 1, 735, -60, 2.16, 3.8, 4000},
                        {2, 1, 865, 244, 2.65, 3.8, 4000},  {3, 5, 715, -50, 2.16, 3.8, 4500},
                        {4, 5, 880, 260, 2.65, 3.8, 4500},  {Straight, 1, 300, 200, 0.5, 2, 4000}};
  for (const Case& c : cases) {
    SetUp();
    stageNumber = c.stage;
    Spawn(Row, 1, c.pattern, 300, 200);
    enemy.heading[Row] = Real(0.5);
    enemy.speed[Row] = 2;
    UpdatePlaton();
    const Real h = Real(c.heading);
    const Real s = Real(c.speed);
    EXPECT_EQ(enemy.x[Row].Value(), (Real(c.x) + s * Cos(h)).Value()) << "pattern " << c.pattern;
    EXPECT_EQ(enemy.y[Row].Value(), (Real(c.y) + s * Sin(h)).Value()) << "pattern " << c.pattern;
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints);
    EXPECT_EQ(enemy.age[Row], 1);
    EXPECT_EQ(platonInstance.secondLifeFrames[0], 0);
    EXPECT_EQ(enemySpawnCount, 1);
    EXPECT_EQ(largeEnemyPresent, 1);
  }
}

TEST_F(PlatonTest, LockTargetFromAge30WithSize360) {
  StillAt(30);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  UpdatePlaton();
  ASSERT_EQ(enemy.lockOnTarget[Row], 0);
  EXPECT_EQ(lockOnTarget.size[0], 360);
  EXPECT_EQ(lockOnTarget.x[0].Value(), 350);
}

// Hits before age 58 consume the shot and flash but do no damage.
TEST_F(PlatonTest, DamageOnlyFromAge58) {
  for (int age : {40, 57, 58}) {
    SetUp();
    StillAt(age);
    HitHull();
    UpdatePlaton();
    EXPECT_EQ(enemy.hitPoints[Row], age >= 58 ? 3980 : 4000) << "age " << age;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << "age " << age;
  }
}

// The first destruction pays 300 (x count after a lock shot) and cancels,
// but counts no kill; the row flies on with 3100 hit points, sinks 28.5 px
// over 19 frames and takes a new target.
TEST_F(PlatonTest, FirstDestructionScoresAndCancelsButLeavesASecondLife) {
  for (bool lock : {false, true}) {
    SetUp();
    StillAt(100);
    Bullet(380, 240);
    Bullet(420, 250);
    enemy.hitPoints[Row] = 10;
    if (lock) {
      LockShot(0, 400, 270);
    } else {
      HitHull();
    }
    UpdatePlaton();
    ClearShots();
    EXPECT_EQ(player.score[0], lock ? 3 * 300 + 2 * 2 * 100 : 300) << "lock " << lock;
    EXPECT_EQ(enemyKillCount, 0);
    EXPECT_EQ(LiveBullets(), 0) << "both destructions cancel";
    EXPECT_EQ(enemy.hitPoints[Row], 3100);
    EXPECT_EQ(enemy.age[Row], 101);
    EXPECT_EQ(enemy.alive[Row], 1);
    EXPECT_EQ(platonInstance.secondLifeFrames[0], 2);
    EXPECT_EQ(enemy.lockOnTarget[Row], -1);
    EXPECT_EQ(LiveExplosions(), 4);
    EXPECT_EQ(explosion.kind[0], 1);
    EXPECT_EQ(explosion.kind[1], 1);
    EXPECT_EQ(explosion.kind[2], 0);
    EXPECT_EQ(explosion.kind[3], 0);
    EXPECT_NEAR(enemy.y[Row].Value(), 240 + 0.15 * 19, 1e-4);
    UpdatePlaton();
    EXPECT_EQ(enemy.lockOnTarget[Row], 0) << "a new target in the next frame";
    RunToAge(130);
    EXPECT_NEAR(enemy.y[Row].Value(), 268.5, 1e-3);
  }
}

// The final destruction counts the kill and starts the fall; the falling row
// is never hit again and is freed at age 20055; the flag and
// largeEnemyPresent fall one call later.
TEST_F(PlatonTest, FinalDestructionFallsWithItsExplosionsAndFreesAt20055) {
  StillAt(100);
  Kill();
  RunToAge(150);
  for (int& state : explosion.state) state = 0;
  Kill();
  EXPECT_EQ(player.score[0], 300 + 1500);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(enemy.age[Row], 20001);
  EXPECT_EQ(LiveExplosions(), 3);
  HitHull();
  UpdatePlaton();
  EXPECT_EQ(playerShot.state[PlayerShotIndex(0, 0, 0)], 5) << "the fall is not hit";
  ClearShots();
  while (enemy.alive[Row] != 0 && enemy.age[Row] < 20100) UpdatePlaton();
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(LiveExplosions(), 3 + 6 + 14);  // hashed and fixed fall explosions
  EXPECT_EQ(platonActive, 1);
  EXPECT_EQ(largeEnemyPresent, 1);
  UpdatePlaton();
  EXPECT_EQ(platonActive, 0);
  EXPECT_EQ(largeEnemyPresent, 0);
}

// The hashed fall explosions take the remainders of a negative scoreSeed as
// they are: V = -1000 % 468 = -64 gives the offset (-214, -134).
TEST_F(PlatonTest, HashedFallExplosionKeepsNegativeRemainders) {
  StillAt(100);
  Kill();
  RunToAge(150);
  Kill();
  RunToAge(20003);
  for (int& state : explosion.state) state = 0;
  sceneFrame = 0;
  scoreSeed = -1000;
  UpdatePlaton();
  ASSERT_EQ(LiveExplosions(), 1);
  EXPECT_EQ(explosion.kind[0], 2);
  EXPECT_EQ(explosion.noByproducts[0], 1);
  EXPECT_EQ(explosion.x[0].Value(), (enemy.x[Row] + Real(-214)).Value());
  EXPECT_EQ(explosion.y[0].Value(), (enemy.y[Row] + Real(-134)).Value());
  EXPECT_EQ(explosion.owner[0], 0);
}

// The turret cycle: pattern 0 runs its own phase. The first volley is one
// bullet per turret at speed 4.4, 8 px out of each turret.
TEST_F(PlatonTest, FirstTurretVolleyAgeByPattern) {
  for (auto [pattern, first] : {std::pair{1, 60}, std::pair{3, 60}, std::pair{0, 76}}) {
    SetUp();
    Spawn(Row, 1, pattern, 0, 0);
    RunToAge(first);
    EXPECT_EQ(BulletsOfType(4), 0) << "pattern " << pattern;
    const Real angle = platonInstance.turretAngle[0][0];
    ClearEnemyBulletPool();
    UpdatePlaton();
    ASSERT_EQ(BulletsOfType(4), 2) << "pattern " << pattern;
    EXPECT_EQ(enemyBullet.speed[0].Value(), static_cast<float>(4.4)) << "rounded to single precision";
    EXPECT_EQ(enemyBullet.angle[0].Value(), angle.Value()) << "the turrets hold still while they fire";
  }
}

// One turret cycle (160 frames from the first volley) by difficulty: turret
// bullets (type 4) and two fans straight back (type 104).
TEST_F(PlatonTest, FirstLifeVolleysOverOneTurretCycle) {
  struct Case {
    int easy, normal, turret, fan;
  };
  const Case cases[] = {{0, 0, 32, 24}, {0, 1, 16, 16}, {1, 0, 8, 12}};
  for (const Case& c : cases) {
    SetUp();
    easyFlag = c.easy;
    normalFlag = c.normal;
    Spawn(Row, 1, 1, 0, 0);
    RunToAge(60);
    ClearEnemyBulletPool();
    for (int k = 0; k < 160; ++k) UpdatePlaton();
    EXPECT_EQ(BulletsOfType(4), c.turret) << "easy " << c.easy << " normal " << c.normal;
    EXPECT_EQ(BulletsOfType(104), c.fan) << "easy " << c.easy << " normal " << c.normal;
    EXPECT_EQ(LiveBullets(), c.turret + c.fan);
    EXPECT_EQ(enemy.alive[Row], 1);
  }
}

// Second life on Hard, one fan period: the fan straight back with two
// bullets a direction, and an aimed fan from each emitter (in stage 5 both
// emitters at both moments, with more directions and a shorter period).
TEST_F(PlatonTest, SecondLifeFansOverOnePeriod) {
  struct Case {
    int stage, period, bullets, hitPoints;
  };
  for (const Case& c : {Case{1, 90, 24 + 12 + 12, 3100}, Case{5, 70, 40 + 40 + 40, 4060}}) {
    SetUp();
    stageNumber = c.stage;
    StillAt(100);
    Kill();
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints);
    ClearEnemyBulletPool();
    for (int k = 0; k < c.period; ++k) UpdatePlaton();
    EXPECT_EQ(BulletsOfType(104), c.bullets) << "stage " << c.stage;
    EXPECT_EQ(LiveBullets(), c.bullets) << "no turret volleys in the second life";
  }
}

// Extreme, second life: no ordinary fan and no turret volleys; five bursts
// of 7 x 3 bullets (type 304) from each emitter, then from frame 76 the
// seven-bullet barrages (states 21 down to 9), the second with the fan's ten
// directions.
TEST_F(PlatonTest, ExtremeSecondLifeAttacks) {
  extremeFlag = 1;
  enemyBulletLimit = 1200;
  StillAt(100);
  Kill();
  ClearEnemyBulletPool();
  while (platonInstance.secondLifeFrames[0] < 92) UpdatePlaton();
  EXPECT_EQ(BulletsOfType(304), 5 * 2 * 7 * 3);
  EXPECT_EQ(BulletsOfType(104), 0);
  int barrage = 0, firstOfSeven = 0;
  for (int i = 0; i < EnemyBulletCapacity; ++i) {
    if (enemyBullet.state[i] == 0 || enemyBullet.type[i] == 304) continue;
    barrage += 1;
    firstOfSeven += enemyBullet.state[i] == 21 && enemyBullet.type[i] == 301;
  }
  EXPECT_EQ(barrage, 2 * (7 + 10) * 7);
  EXPECT_EQ(firstOfSeven, 2 * (7 + 10));
}

// With two sides the first life flips its target at turret phase 115 (age 15
// for pattern 1); with one side nothing flips.
TEST_F(PlatonTest, FirstLifeRetargetsOnlyWithTwoSides) {
  for (int players : {1, 2}) {
    SetUp();
    playerCount = players;
    Spawn(Row, 1, 1, 0, 0);
    RunToAge(15);
    EXPECT_EQ(enemy.targetPlayer[Row], 0);
    UpdatePlaton();
    EXPECT_EQ(enemy.targetPlayer[Row], players == 2 ? 1 : 0) << "players " << players;
  }
}

// The third tutorial freezes for 24 frames on pages 8 and 9 at the first
// destruction and at the start of the fall, on page 14 only at the fall.
TEST_F(PlatonTest, TutorialFreezesByPage) {
  struct Case {
    int page;
    bool atFirst, atFall;
  };
  for (const Case& c : {Case{8, true, true}, Case{9, true, true}, Case{14, false, true}, Case{10, false, false}}) {
    SetUp();
    tutorialPlayback = 1;
    startStageIndex = 9;
    stageEventFlag = c.page;
    StillAt(100);
    Kill();
    EXPECT_EQ(tutorialFreezeTimer, c.atFirst ? 1 : 0) << "page " << c.page;
    tutorialFreezeTimer = tutorialFreezeLength = 0;
    RunToAge(150);
    EXPECT_EQ(tutorialFreezeTimer, 0);
    Kill();
    EXPECT_EQ(tutorialFreezeTimer, c.atFall ? 1 : 0) << "page " << c.page;
    EXPECT_EQ(tutorialFreezeLength, c.atFall ? 24 : 0);
  }
  startStageIndex = 0;
  stageEventFlag = 0;
}

// Leaving the bounds frees the row after age 60, but never during the fall.
TEST_F(PlatonTest, LeavingFreesTheRowExceptDuringTheFall) {
  StillAt(70);
  enemy.x[Row] = -240;
  UpdatePlaton();
  EXPECT_EQ(enemy.alive[Row], 0);

  SetUp();
  StillAt(100);
  Kill();
  RunToAge(150);
  Kill();
  enemy.x[Row] = -240;
  RunToAge(20054);
  EXPECT_EQ(enemy.alive[Row], 1);
  UpdatePlaton();
  EXPECT_EQ(enemy.alive[Row], 0);
}

}  // namespace
