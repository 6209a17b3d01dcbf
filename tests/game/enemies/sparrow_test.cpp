// The Sparrow and the Spitray: destruction without a dying phase, the fire
// interval by difficulty, the point-blank rule and the target side.
#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = 20;

class SparrowTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    StartCraft(0, 100000);
  }
  // A craft standing still at (300, 200), route 0 (no slow-down before age 40).
  static void StartCraft(int tier, int interval) {
    Spawn(Row, 1, 0, 300, 200);
    enemy.heading[Row] = 0;
    enemy.speed[Row] = 0;
    sparrowRoute[0] = 0;
    sparrowTier[0] = tier;
    sparrowTurnTarget[0] = 0;
    sparrowFireInterval[0] = interval;
    sparrowActive = 1;
  }
  static void RunToAge(int age) {
    while (enemy.age[Row] < age) UpdateSparrow();
  }
};

TEST_F(SparrowTest, DestroyedSparrowIsFreeInTheSameCallAndTheFlagFallsOneCallLater) {
  RunToAge(20);
  EXPECT_EQ(enemy.hitPoints[Row], 80);
  enemy.hitPoints[Row] = 10;
  NormalShot(0, 300, 227);
  UpdateSparrow();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(player.score[0], 200);
  EXPECT_EQ(LiveExplosions(), 1);
  EXPECT_EQ(explosion.kind[0], 3);
  EXPECT_EQ(sparrowActive, 1);
  ClearShots();
  UpdateSparrow();
  EXPECT_EQ(sparrowActive, 0);
}

TEST_F(SparrowTest, TooYoungToBeDamaged) {
  RunToAge(16);
  NormalShot(0, 300, 227);
  UpdateSparrow();
  EXPECT_EQ(enemy.hitPoints[Row], 80);
  EXPECT_EQ(enemy.flashTimer[Row], 3);
}

// On Easy and Normal the interval is multiplied once, on the call where the age is 1.
TEST_F(SparrowTest, FireIntervalGrowsOnEasyAndNormal) {
  struct Case {
    int easy, normal, expected;
  };
  for (const Case& c : {Case{1, 0, 120}, Case{0, 1, 60}, Case{0, 0, 30}}) {
    SetUp();
    StartCraft(0, 30);
    easyFlag = c.easy;
    normalFlag = c.normal;
    RunToAge(10);
    EXPECT_EQ(sparrowFireInterval[0], c.expected) << "easy " << c.easy << " normal " << c.normal;
  }
}

TEST_F(SparrowTest, SpitrayHasMoreHitPoints) {
  StartCraft(1, 100000);
  UpdateSparrow();
  EXPECT_EQ(enemy.hitPoints[Row], 440);
}

// A ship firing right behind a tier-0 Sparrow destroys it at once, credited
// to that side; a Spitray survives.
TEST_F(SparrowTest, PointBlankRuleKillsOnlyTheTierZeroCraft) {
  struct Case {
    int tier;
    bool lock;
    bool destroyed;
  };
  for (const Case& c : {Case{0, false, true}, Case{0, true, true}, Case{1, false, false}}) {
    SetUp();
    StartCraft(c.tier, 100000);
    RunToAge(20);
    player.x[0] = 250;  // 50 px behind the craft, at its height
    player.y[0] = 200;
    if (c.lock) {
      player.lockShotFrames[0] = 5;
    } else {
      player.normalFireTimer[0] = 5;
    }
    UpdateSparrow();
    EXPECT_EQ(enemy.alive[Row] == 0, c.destroyed) << "tier " << c.tier;
    if (c.destroyed) {
      EXPECT_EQ(player.score[0], 200);
      EXPECT_EQ(player.killedByLockShot[0], c.lock ? 1 : 0);
    }
  }
}

TEST_F(SparrowTest, FiresAnAimedBulletWhenDue) {
  StartCraft(0, 25);
  RunToAge(26);
  int live = 0;
  for (int i = 0; i < enemyBulletLimit; ++i) live += enemyBullet.state[i] != 0 ? 1 : 0;
  EXPECT_EQ(live, 1);  // age 25 only: x 300 > 220 and age above 10
  EXPECT_EQ(enemyBullet.type[0], 103);
  EXPECT_EQ(foundIndex, 0);
}

// The Spitray's paired fan by difficulty and stage: pairs j at a0 -+ 0.014 j,
// speed 0.25 (stage - 3) + 0.3 (f / 4) + 5.1 - 0.55 normal - 1.1 easy +
// 0.5 veryHard - 0.25 j, each term added in that order at single precision.
TEST_F(SparrowTest, SpitrayPairedFanByDifficulty) {
  struct Case {
    int easy, normal, veryHard, stage;
    int fireAge;  // the age whose (2 ((n + 6)(n + 2) + 4r + 24)) % 90 + age is a multiple of the period
    int pairs;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 73, 3},   // period 125
      {0, 1, 0, 1, 133, 2},  // period 185
      {1, 0, 0, 1, 193, 1},  // period 245
      {0, 0, 1, 2, 58, 4},   // period 110
      {0, 0, 0, 5, 38, 3},   // stage 5: period 90
  };
  for (const Case& c : cases) {
    SetUp();
    StartCraft(1, 100000);
    sparrowRoute[0] = 6;  // at speed 0 it stays at (300, 200) up to age 233
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    stageNumber = c.stage;
    RunToAge(c.fireAge);
    ASSERT_EQ(enemyBullet.state[0], 0) << "no shot before the fire age";
    UpdateSparrow();
    const Real a0 = Atan2(Real(440) - (Real(200) + Real(30) - Real(0)), Real(40) - Real(300));
    for (int j = 0; j < c.pairs; ++j) {
      const Real speed = Real(0.25) * Real(c.stage - 3) + Real(0.3) * Real(0) + Real(5.1) -
                         Real(0.55) * Real(c.normal) - Real(1.1) * Real(c.easy) + Real(0.5) * Real(c.veryHard) -
                         Real(0.25) * Real(j);
      for (int side = 0; side < 2; ++side) {
        const int i = 2 * j + side;
        ASSERT_EQ(enemyBullet.state[i], 1) << "stage " << c.stage << " bullet " << i;
        EXPECT_EQ(enemyBullet.type[i], 130);
        EXPECT_EQ(enemyBullet.speed[i].Value(), speed.Value()) << "easy " << c.easy << " normal " << c.normal
                                                               << " stage " << c.stage << " j " << j;
        const Real angle = side == 0 ? a0 - Real(0.014) * Real(j) : a0 + Real(0.014) * Real(j);
        EXPECT_EQ(enemyBullet.angle[i].Value(), angle.Value());
      }
    }
    EXPECT_EQ(enemyBullet.state[2 * c.pairs], 0) << "stage " << c.stage;
  }
}

// A side taken from a hash is 0 or 1 even for a negative hash.
TEST(EnemySides, SideFromHashNeverLeavesTheSides) {
  struct Case {
    int players, first, hash, side;
  };
  const Case cases[] = {{2, 0, -7, 1}, {2, 0, -8, 0}, {2, 0, 5, 1}, {1, 1, -7, 1}, {1, 0, 123, 0}};
  for (const Case& c : cases) {
    playerCount = c.players;
    firstPlayer = c.first;
    EXPECT_EQ(SideFromHash(c.hash), c.side) << c.hash;
  }
  playerCount = 1;
  firstPlayer = 0;
}

}  // namespace
