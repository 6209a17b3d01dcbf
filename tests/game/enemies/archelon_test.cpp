// The Archelon: the first destruction leaves a second life without cancel or
// kill count, the second sinks the boat; the stage-4 boat frees an explosion
// entry late in the stage.
#include "enemy_fixture.h"
#include "game/engine/boss_state.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = 40;

class ArchelonTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    Spawn(Row, 1, 1000, 0, 300);  // fire interval 1000: no shot in these tests
    archelonActive = 1;
    UpdateArchelon();
    enemy.x[Row] = 400;
  }
  static void Shoot(bool lock) {
    if (lock) {
      LockShot(0, enemy.x[Row].Value(), 300);
    } else {
      NormalShot(0, enemy.x[Row].Value(), 300);
    }
  }
};

TEST_F(ArchelonTest, FirstDestructionScoresWithoutCancelOrKillCount) {
  for (bool lock : {false, true}) {
    SetUp();
    enemy.hitPoints[Row] = 10;
    const int bullet = Bullet(400, 300);
    Shoot(lock);
    UpdateArchelon();
    EXPECT_EQ(player.score[0], lock ? 200 : 100) << "lock " << lock;
    EXPECT_EQ(enemyKillCount, 0);
    EXPECT_EQ(enemyBullet.state[bullet], 5) << "no bullet is cancelled";
    EXPECT_EQ(enemy.hitPoints[Row], 80);
    EXPECT_EQ(enemy.age[Row], 10001);
    EXPECT_EQ(enemy.lockOnTarget[Row], -1);
    EXPECT_EQ(enemy.alive[Row], 1);
    EXPECT_EQ(explosion.kind[0], 2);
  }
}

TEST_F(ArchelonTest, SecondDestructionCountsCancelsAndFreesTheRowAt20001) {
  enemy.hitPoints[Row] = 10;
  Shoot(false);
  UpdateArchelon();
  ClearShots();
  UpdateArchelon();
  EXPECT_EQ(enemy.lockOnTarget[Row], 0) << "the second life takes a new target";
  const int bullet = Bullet(400, 300);
  enemy.hitPoints[Row] = 10;
  Shoot(false);
  UpdateArchelon();
  EXPECT_EQ(player.score[0], 100 + 300);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(enemyBullet.state[bullet], 0);
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(archelonActive, 1);
  ClearShots();
  UpdateArchelon();
  EXPECT_EQ(archelonActive, 0);
}

// The stage-1 shot: x = x + mx + (gx + 3) + 8 cos - (int)cameraX and
// y = y + my + (gy - 5) + 8 sin, summed in that order at single precision.
// Direction 2 (30 degrees above left): w 31, gx -13, gy -31, mx 2, my 8.
TEST_F(ArchelonTest, Stage1ShotLeavesTheMuzzleOfTheGunDirection) {
  cameraX = Real(1000.5);
  enemy.x[Row] = Real(1400.8);
  enemy.heading[Row] = Real(-2.6);
  enemy.age[Row] = 40;
  enemy.pattern[Row] = 40;
  player.x[0] = 211;  // up-left of the gun
  player.y[0] = 162;
  UpdateArchelon();
  ASSERT_EQ(enemyBullet.state[0], 1);
  EXPECT_EQ(enemyBullet.state[1], 0);
  const Real angle = Real(14) * kTwoPi / Real(24);
  EXPECT_EQ(enemyBullet.angle[0].Value(), angle.Value());
  const Real x = enemy.x[Row];
  const Real y = enemy.y[Row];
  const Real bx = x + Real(2) + Real(-13 + 3) + Real(8) * Cos(angle) - Real(1000);
  const Real by = y + Real(8) + Real(-31 - 5) + Real(8) * Sin(angle);
  EXPECT_EQ(enemyBullet.x[0].Value(), bx.Value());
  EXPECT_EQ(enemyBullet.y[0].Value(), by.Value());
  EXPECT_EQ(enemyBullet.type[0], 103);
  EXPECT_EQ(enemyBullet.speed[0].Value(), (Real(4.2) + Real(0.3) * Real(0) + Real(0.2) * Real(0)).Value());
}

TEST_F(ArchelonTest, NoDamageRightOfTheScreenBound) {
  enemy.x[Row] = 630;
  Shoot(false);
  UpdateArchelon();
  EXPECT_EQ(enemy.hitPoints[Row], 100);
  EXPECT_EQ(enemy.flashTimer[Row], 3);
}

TEST_F(ArchelonTest, SplashesStartEveryFifthFrameAtStep40) {
  for (int& step : archelonSplash[0]) step = 0;
  while (enemy.age[Row] % 5 != 0) UpdateArchelon();
  UpdateArchelon();
  EXPECT_EQ(archelonSplash[0][0], 41);  // started at 40, drawn and advanced once
  EXPECT_EQ(archelonSplash[0][1], 0);
}

// Late in stage 4 a destroyed boat first frees explosion entry 60 - 2n; for
// instance 0 that lies past the table and nothing is freed.
TEST_F(ArchelonTest, Stage4BoatFreesNoEntryPastTheExplosionTable) {
  for (int n : {0, 1}) {
    SetUp();
    enemy.alive[Row] = 0;
    const int row = Row + n;
    stageNumber = 4;
    cameraX = 4500;
    bossPhase = 3;
    Spawn(row, 1, 0, 400, 300);
    enemy.speed[row] = 0;
    archelonActive = 1;
    UpdateArchelonStage4();
    for (int& state : explosion.state) state = 7;
    enemy.hitPoints[row] = 10;
    NormalShot(0, enemy.x[row].Value(), 300);
    UpdateArchelonStage4();
    EXPECT_EQ(enemy.hitPoints[row], 80) << "instance " << n;
    EXPECT_EQ(LiveExplosions(), 60) << "instance " << n;
    if (n == 1) {
      EXPECT_EQ(explosion.kind[58], 2);  // entry 58 was freed and taken by the explosion
    }
  }
  bossPhase = 0;
}

}  // namespace
