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
