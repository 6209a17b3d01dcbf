// Mercurius's released missiles, run on their own: the launch columns, the
// explosion at screen line 440, the bullets thrown only while Villago is in
// its second phase (rings, or on Extreme fans from below), the last phases'
// rule, and the lock-on target.
#include <map>

#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/lock_on.h"
#include "tests/game/ending/ending_fixture.h"

namespace {

class MercuriusMissilesTest : public EndingTest {
 protected:
  void SetUp() override {
    Start(true);
    stageNumber = 6;
    cameraY = Real(0);
    sceneryY = Real(20);
    enemyBulletLimit = 370;
  }

  // Missile w handed over by Mercurius.
  static void Release(int w) {
    enemy.age[MissileFirstRow + w] = 1000;
    mercuriusMissilesActive = 1;
  }

  // Calls until missile w's row is free again (at most 400).
  static void RunUntilFree(int w) {
    for (int calls = 0; calls < 400 && enemy.age[MissileFirstRow + w] != 0; ++calls) UpdateMercuriusMissiles();
  }

  // Live bullets by type and param.
  static std::map<std::pair<int, int>, int> Bullets() {
    std::map<std::pair<int, int>, int> count;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] > 0) count[{enemyBullet.type[i], enemyBullet.param[i]}] += 1;
    }
    return count;
  }
};

TEST_F(MercuriusMissilesTest, LaunchColumns) {
  struct Case {
    int extreme, w;
    int playFrame, top, seed;
    int x, y;
    Real speed;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 435, -160, Real(7)},      {0, 1, 0, 0, 0, 325, -160, Real(7)},
      {0, 2, 0, 0, 0, 395, -160, Real(7)},      {0, 3, 0, 0, 0, 250, -160, Real(7)},
      {0, 0, 47, 20, -45, 438, -155, Real(7)},  // R 3, R2 5 with a negative seed
      {1, 0, 47, 20, -45, 490, -130, Real(12)}, {1, 3, 0, 0, 0, 220, -130, Real(12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extreme << " " << c.w << " " << c.seed);
    extremeFlag = c.extreme;
    playFrame = c.playFrame;
    topMultiplier = c.top;
    scoreSeed = c.seed;
    Release(c.w);
    UpdateMercuriusMissiles();
    const int slot = MissileFirstRow + c.w;
    EXPECT_EQ(enemy.x[slot], Real(c.x) + Cos(enemy.heading[slot]) * c.speed);
    EXPECT_EQ(enemy.y[slot], Real(c.y) + Sin(enemy.heading[slot]) * c.speed);
    EXPECT_EQ(enemy.speed[slot], c.speed);
    EXPECT_EQ(enemy.hitPoints[slot], 100000);
    EXPECT_EQ(enemy.alive[slot], 1);
    EXPECT_EQ(enemy.age[slot], 1001);
    enemy.age[slot] = 0;
  }
}

TEST_F(MercuriusMissilesTest, ExplodesAtItsScreenLineAndIsFreed) {
  cameraY = Real(30);
  Release(0);
  int calls = 0;
  Real lastY = Real(0);
  while (enemy.age[MissileFirstRow] < 10000 && calls < 400) {
    lastY = enemy.y[MissileFirstRow];
    UpdateMercuriusMissiles();
    ++calls;
  }
  EXPECT_GT(enemy.y[MissileFirstRow] - cameraY, Real(440));
  EXPECT_LE(lastY - cameraY, Real(440));
  EXPECT_EQ(enemy.alive[MissileFirstRow], 1) << "alive until its explosion starts";
  UpdateMercuriusMissiles();
  EXPECT_EQ(enemy.alive[MissileFirstRow], 0);
  int frames = 1;
  while (enemy.age[MissileFirstRow] != 0 && frames < 100) {
    UpdateMercuriusMissiles();
    ++frames;
  }
  EXPECT_EQ(frames, 36) << "the explosion lasts 10000..10035, then the row is free for the next cycle";
  EXPECT_EQ(mercuriusMissilesActive, 1) << "it was processed in the last call";
  UpdateMercuriusMissiles();
  EXPECT_EQ(mercuriusMissilesActive, 0);
}

// Rings of 11 bullets on every even explosion frame 2..32, two rings on
// 16..26, only while bossPhase is 1.
TEST_F(MercuriusMissilesTest, ThrowsRingsOnlyInVillagosSecondPhase) {
  for (const int phase : {0, 1, 2}) {
    SetUp();
    for (int& s : enemyBullet.state) s = 0;
    bossPhase = phase;
    Release(1);
    UpdateMercuriusMissiles();
    if (phase < 2) enemy.age[MissileFirstRow + 1] = 10000;
    RunUntilFree(1);
    const auto bullets = Bullets();
    if (phase != 1) {
      EXPECT_TRUE(bullets.empty()) << phase;
      continue;
    }
    // Parameter 4 - 3 i - (1 - i) (E / 11): the outer ring by its age, the inner ring 1.
    const std::map<std::pair<int, int>, int> expected = {
        {{25, 4}, 5 * 11}, {{25, 3}, 5 * 11}, {{25, 2}, 6 * 11}, {{25, 1}, 6 * 11}};
    EXPECT_EQ(bullets, expected);
  }
  bossPhase = 0;
}

// On Extreme: fans from two points below the screen on every third frame
// from the third explosion frame, 9 directions of two bullets each.
TEST_F(MercuriusMissilesTest, ThrowsFansOnExtreme) {
  extremeFlag = 1;
  enemyBulletLimit = 1200;
  bossPhase = 1;
  Release(2);
  UpdateMercuriusMissiles();
  enemy.age[MissileFirstRow + 2] = 10000;
  UpdateMercuriusMissiles();
  UpdateMercuriusMissiles();
  EXPECT_TRUE(Bullets().empty()) << "not before the third frame";
  UpdateMercuriusMissiles();
  EXPECT_EQ(Bullets().size(), 2u);
  EXPECT_EQ((Bullets()[{304, 0}]), 18);
  RunUntilFree(2);
  const std::map<std::pair<int, int>, int> expected = {{{304, 0}, 9 * 18}, {{324, 0}, 9 * 18}};
  EXPECT_EQ(Bullets(), expected);
  for (int i = 0; i < EnemyBulletCapacity; ++i) {
    if (enemyBullet.state[i] > 0) {
      ASSERT_GT(enemyBullet.y[i], Real(450)) << "from below the screen";
    }
  }
  bossPhase = 0;
}

// From Villago's third phase: a falling missile explodes at once, one
// launched in the same frame is removed without exploding.
TEST_F(MercuriusMissilesTest, LastPhasesEndTheMissilesAtOnce) {
  Release(0);
  UpdateMercuriusMissiles();
  UpdateMercuriusMissiles();
  Release(3);
  bossPhase = 2;
  UpdateMercuriusMissiles();
  EXPECT_EQ(enemy.age[MissileFirstRow], 10000);
  EXPECT_EQ(enemy.age[MissileFirstRow + 3], 0);
  EXPECT_EQ(enemy.alive[MissileFirstRow + 3], 0);
  UpdateMercuriusMissiles();
  EXPECT_EQ(enemy.alive[MissileFirstRow], 0) << "its explosion started";
  bossPhase = 0;
}

TEST_F(MercuriusMissilesTest, LockOnTargetOnlyWhileOnScreen) {
  Release(0);
  UpdateMercuriusMissiles();
  EXPECT_EQ(enemy.lockOnTarget[MissileFirstRow], -1) << "above the screen";
  enemy.y[MissileFirstRow] = Real(100);
  UpdateMercuriusMissiles();
  const int t = enemy.lockOnTarget[MissileFirstRow];
  ASSERT_TRUE(IsLockOnTarget(t));
  EXPECT_EQ(lockOnTarget.size[t], 680);
  EXPECT_EQ(lockOnTarget.x[t], enemy.x[MissileFirstRow]);
  enemy.age[MissileFirstRow] = 10000;
  UpdateMercuriusMissiles();
  EXPECT_EQ(enemy.lockOnTarget[MissileFirstRow], -1) << "released at the explosion";
  EXPECT_EQ(lockOnTarget.inUse[t], 0);
}

}  // namespace
