// The item carrier: spawn, lock-on age, damage window, destruction with its
// score, explosions and items, and the wreck phase that frees the row.
#include <cmath>

#include "enemy_fixture.h"
#include "game/enemies/enemies.h"

namespace {

class ItemCarrierTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    Spawn(0, 1, 0, 0, 200);
    itemCarrierActive = 1;
  }
  // Runs calls until the row's starting age is `age`.
  static void RunToAge(int age) {
    while (enemy.age[0] < age) UpdateItemCarrier();
  }
  // A normal shot at the carrier's centre for the next call.
  static void ShootCentre() { NormalShot(0, enemy.x[0].Value(), enemy.y[0].Value() + 20); }
};

TEST_F(ItemCarrierTest, SpawnFrameSetsItsOwnValues) {
  UpdateItemCarrier();
  EXPECT_EQ(enemy.hitPoints[0], 1700);
  EXPECT_EQ(enemySpawnCount, 1);
  // The guns start at pi and turn one step toward the ship in the same call.
  EXPECT_NEAR(std::fabs(itemCarrierGunAngle[0].Value() - kPi.Value()), 0.02454, 1e-6);
  // x 739, less the entry step 1.05 + 70 x 0.05.
  EXPECT_NEAR(enemy.x[0].Value(), 739 - 4.55, 1e-4);
  EXPECT_EQ(enemy.age[0], 1);
}

TEST_F(ItemCarrierTest, LockTargetTakenOnTheCallStartingAtAge16) {
  RunToAge(16);
  EXPECT_EQ(enemy.lockOnTarget[0], -1);
  UpdateItemCarrier();
  ASSERT_EQ(enemy.lockOnTarget[0], 0);
  EXPECT_EQ(lockOnTarget.inUse[0], 1);
  EXPECT_EQ(lockOnTarget.size[0], 250);
  EXPECT_EQ(lockOnTarget.seenThisFrame[0], 1);
}

// Hits outside the damage window (too young, or at x 660 or more) only flash.
TEST_F(ItemCarrierTest, HitsOutsideTheDamageWindowOnlyFlash) {
  struct Case {
    int age;
    double x;
    bool damaged;
  };
  const Case cases[] = {{10, 400, false}, {15, 400, false}, {16, 400, true}, {30, 665, false}, {30, 500, true}};
  for (const Case& c : cases) {
    SetUp();
    RunToAge(c.age);
    enemy.x[0] = Real(c.x);
    enemy.flashTimer[0] = 0;
    NormalShot(0, c.x, enemy.y[0].Value() + 20);
    UpdateItemCarrier();
    EXPECT_EQ(enemy.hitPoints[0], c.damaged ? 1680 : 1700) << "age " << c.age << " x " << c.x;
    EXPECT_EQ(enemy.flashTimer[0], 3) << "age " << c.age;  // started at 4, counted down once
  }
}

TEST_F(ItemCarrierTest, NormalShotKillScoresCountsAndDropsThenTheWreckFreesTheRow) {
  RunToAge(20);
  enemy.x[0] = 400;
  enemy.hitPoints[0] = 10;
  ShootCentre();
  UpdateItemCarrier();
  EXPECT_EQ(player.score[0], 1000);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(LiveExplosions(), 2);
  EXPECT_EQ(LiveItems(), 1);
  EXPECT_EQ(ItemsOfKind(PowerUp), 1);
  EXPECT_EQ(enemy.killer[0], 0);
  EXPECT_EQ(enemy.lockOnTarget[0], -1);
  EXPECT_EQ(lockOnTarget.inUse[0], 0);
  EXPECT_EQ(enemy.age[0], 10001);
  ClearShots();

  UpdateItemCarrier();  // 10002
  UpdateItemCarrier();  // 10003: the third explosion
  EXPECT_EQ(LiveExplosions(), 3);
  UpdateItemCarrier();  // 10004: the fourth, and the row is freed
  EXPECT_EQ(LiveExplosions(), 4);
  EXPECT_EQ(enemy.alive[0], 0);
  EXPECT_EQ(enemy.age[0], 0);
  EXPECT_EQ(itemCarrierActive, 1);
  UpdateItemCarrier();
  EXPECT_EQ(itemCarrierActive, 0);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(player.score[0], 1000);
}

TEST_F(ItemCarrierTest, LockShotKillMultipliesByTheCancelCountAndShowsThePopup) {
  RunToAge(20);
  enemy.x[0] = 400;
  enemy.hitPoints[0] = 10;
  Bullet(400, 230);
  Bullet(420, 240);
  LockShot(0, enemy.x[0].Value(), enemy.y[0].Value() + 20);
  UpdateItemCarrier();
  // Two bullets cancelled by a lock-shot kill: count 3, each bullet paid
  // A (2) x the base points (100).
  EXPECT_EQ(player.score[0], 3 * 1000 + 2 * 2 * 100);
  EXPECT_EQ(destructionPopupsActive, 1);
  EXPECT_EQ(destructionPopup.multiplier[0], 3);
}

// Row 0 drops one item per player (MaxPower on Extreme), row 1 one bomb item;
// a tutorial replay drops nothing.
TEST_F(ItemCarrierTest, ItemDropsByRowPlayersAndDifficulty) {
  struct Case {
    int row, players, extreme, tutorial, kind, count;
  };
  const Case cases[] = {{0, 1, 0, 0, PowerUp, 1}, {0, 2, 0, 0, PowerUp, 2}, {0, 1, 1, 0, MaxPower, 1},
                        {1, 2, 0, 0, BombItem, 1}, {1, 1, 1, 0, BombItem, 1}, {0, 1, 0, 1, PowerUp, 0}};
  for (const Case& c : cases) {
    SetUp();
    enemy.alive[0] = 0;
    itemCarrierActive = 1;
    Spawn(c.row, 1, 0, 0, 200);
    playerCount = c.players;
    extremeFlag = c.extreme;
    tutorialPlayback = c.tutorial;
    while (enemy.age[c.row] < 20) UpdateItemCarrier();
    enemy.x[c.row] = 400;
    enemy.hitPoints[c.row] = 10;
    NormalShot(0, 398, enemy.y[c.row].Value() + 20);
    UpdateItemCarrier();
    EXPECT_EQ(ItemsOfKind(c.kind), c.count) << "row " << c.row << " players " << c.players;
    EXPECT_EQ(LiveItems(), c.count);
  }
}

// The wreck's two late explosions are credited to the frame's killer (which
// may have changed since the kill, as in two-player games), not to the row's
// stored killer; a killer that is not a side credits nobody.
TEST_F(ItemCarrierTest, WreckExplosionsGoToTheFramesKiller) {
  for (int frameKiller : {0, 1, 2, -7}) {
    SetUp();
    RunToAge(20);
    enemy.x[0] = 400;
    enemy.hitPoints[0] = 10;
    ShootCentre();
    UpdateItemCarrier();
    ClearShots();
    ASSERT_EQ(enemy.killer[0], 0) << "the kill went to side 0";
    UpdateItemCarrier();
    for (int& state : explosion.state) state = 0;
    killer = frameKiller;
    UpdateItemCarrier();  // 10003: the one explosion of this call takes entry 0
    ASSERT_EQ(LiveExplosions(), 1);
    const int expected = (frameKiller == 0 || frameKiller == 1) ? frameKiller : 2;
    EXPECT_EQ(explosion.owner[0], expected) << "frame's killer " << frameKiller;
  }
}

}  // namespace
