// The Scorpion: engagement, its speed profile, the destruction with the
// wreck sequence and the large wreck, the launcher rings by difficulty and
// stage, and the exit.
#include "enemy_fixture.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"

namespace {

constexpr int Row = ScorpionRow;

class ScorpionTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 2;
    scorpionActive = 1;
  }
};

// Engaged only below pattern 2 and left of screen x 740 (tested before the
// move): the set-piece timer starts at 68 (pattern 0) or 86, the lock-on
// target and damage come with it.
TEST_F(ScorpionTest, EngagementByPatternAndPosition) {
  struct Case {
    int pattern;
    double x;
    int timer, lock, hitPoints;
  };
  const Case cases[] = {{0, 600, 69, 0, 20980}, {1, 600, 87, 0, 20980}, {1, 740, 0, -1, 21000},
                        {2, 600, 0, -1, 21000}};
  for (const Case& c : cases) {
    SetUp();
    Spawn(Row, 1, c.pattern, c.x, 300);
    NormalShot(0, c.x - 100, 300);
    UpdateScorpion();
    EXPECT_EQ(setPieceTimer, c.timer) << "pattern " << c.pattern << " x " << c.x;
    EXPECT_EQ(enemy.lockOnTarget[Row], c.lock) << "pattern " << c.pattern << " x " << c.x;
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints) << "pattern " << c.pattern << " x " << c.x;
  }
  SetUp();
  stageNumber = 5;
  Spawn(Row, 1, 1, 900, 300);
  UpdateScorpion();
  EXPECT_EQ(enemy.hitPoints[Row], 19000);
  EXPECT_EQ(enemySpawnCount, 1);
}

// Pattern 0 crawls in at 0.8 down the diagonal, stops by age 270, backs up
// at 0.4 and stops again by 680.
TEST_F(ScorpionTest, SpeedProfile) {
  Spawn(Row, 1, 0, 3000, 300);  // far right: not engaged, no attacks
  UpdateScorpion();
  EXPECT_EQ(enemy.x[Row].Value(), (Real(3000) - Real(0.873) * Real(0.8)).Value());
  EXPECT_EQ(enemy.y[Row].Value(), (Real(300) + Real(0.47142) * Real(0.8)).Value());
  while (enemy.age[Row] < 270) UpdateScorpion();
  EXPECT_NEAR(enemy.speed[Row].Value(), 0, 1e-5);
  while (enemy.age[Row] < 430) UpdateScorpion();
  EXPECT_NEAR(enemy.speed[Row].Value(), -0.4, 1e-5);
  while (enemy.age[Row] < 680) UpdateScorpion();
  EXPECT_NEAR(enemy.speed[Row].Value(), 0, 1e-5);
}

// A kill: 3000, weight 3, the row free at once while the wreck runs; the
// wreck clears bullets, shakes, places the large wreck at 10090 and drops
// the flag at 10098.
TEST_F(ScorpionTest, DestructionAndWreck) {
  Spawn(Row, 1, 1, 600, 300);
  UpdateScorpion();
  enemy.hitPoints[Row] = 10;
  largeEnemyPresent = 1;
  NormalShot(0, 500, 300);
  UpdateScorpion();
  ClearShots();
  EXPECT_EQ(player.score[0], 3000);
  EXPECT_EQ(runTally, 3);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 10001);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(largeEnemyPresent, 0);
  EXPECT_EQ(bulletVanishTimer, 90);
  EXPECT_GE(LiveExplosions(), 5);
  const Real x = enemy.x[Row];
  while (enemy.age[Row] < 10090) UpdateScorpion();
  EXPECT_EQ(groundWreck.age[12], 0);
  UpdateScorpion();
  EXPECT_EQ(heavyShakeTimer, 27);
  EXPECT_EQ(groundWreck.age[12], 1);
  EXPECT_EQ(groundWreck.x[12].Value(), TruncInt(x) + 20);
  EXPECT_EQ(groundWrecksActive, 1);
  EXPECT_EQ(enemy.x[Row].Value(), x.Value()) << "a wreck does not move";
  while (scorpionActive != 0 && enemy.age[Row] < 10200) UpdateScorpion();
  EXPECT_EQ(enemy.age[Row], 10099);
  EXPECT_EQ(scorpionActive, 0);
}

// A launcher ring at cycle position 0: its count by difficulty and stage.
TEST_F(ScorpionTest, LauncherRingByDifficulty) {
  struct Case {
    int E, N, V, X, stage, bullets;
  };
  const Case cases[] = {{0, 0, 0, 0, 2, 32}, {0, 0, 1, 0, 2, 44}, {0, 1, 0, 0, 2, 22}, {1, 0, 0, 0, 2, 18},
                        {0, 0, 0, 1, 2, 70}, {0, 0, 0, 0, 5, 50}, {0, 0, 1, 0, 5, 54}, {1, 0, 0, 0, 5, 18}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    stageNumber = c.stage;
    Spawn(Row, 1, 1, 900, 300);  // not engaged: the timeline stays off
    UpdateScorpion();
    bossAuxValue = 60;
    UpdateScorpion();
    EXPECT_EQ(LiveBullets(), c.bullets) << c.E << c.N << c.V << c.X << " stage " << c.stage;
    EXPECT_EQ(enemyBullet.type[0], c.X ? 325 : 29);
    EXPECT_EQ(largeEnemyPresent, c.X);
  }
}

// Leaving past screen x -240 frees the row and lowers both flags.
TEST_F(ScorpionTest, ExitLowersTheFlags) {
  Spawn(Row, 1, 1, 600, 300);
  UpdateScorpion();
  EXPECT_EQ(enemy.lockOnTarget[Row], 0);
  largeEnemyPresent = 1;
  enemy.x[Row] = Real(-239.5);
  enemy.speed[Row] = Real(0.8);
  UpdateScorpion();
  EXPECT_EQ(lockOnTarget.inUse[0], 0);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(scorpionActive, 0);
  EXPECT_EQ(largeEnemyPresent, 0);
}

}  // namespace
