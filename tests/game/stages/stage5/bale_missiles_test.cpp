// Bale's missiles: the bomb window and the short burn of a bombed missile,
// the splash of a missile reaching the water on every difficulty and in both
// lives, the launcher's rows for any score seed, and the missiles that Bale
// sets off when it loses a life.
#include <climits>
#include <string>
#include <vector>

#include "bale_fixture.h"

namespace {

class BaleMissileTest : public BaleTest {
 protected:
  static constexpr int Row = 25;

  // Bale in place (its first life), no missile about, the pool empty.
  void Ready(int difficulty) {
    Begin(difficulty, 1);
    RunToT(1000);
    ClearMissiles();
    ClearEnemyBulletPool();
  }
  static void ClearMissiles() {
    for (int row = BaleMissileFirstRow; row <= BaleMissileLastRow; ++row) enemy.age[row] = 0;
  }
  // A missile falling on its own at the screen point.
  static void Falling(int row, int age, double x, double y) {
    enemy.age[row] = age;
    enemy.x[row] = Real(x);
    enemy.y[row] = Real(y);
    enemy.pattern[row] = 0;
    enemy.hitPoints[row] = 1200;
    enemy.alive[row] = 0;
    enemy.flashTimer[row] = 0;
    enemy.speed[row] = Real(0);
    stageEventFlag = 1;
  }
  static int Count(const std::vector<LoggedBullet>& v, int type) { return CountBulletType(v, type); }
};

// Bombs reach a missile from age 28 but hurt it only from age 40; destroyed
// at age a, it burns (a - 28) / 5 frames and throws no bullets.
TEST_F(BaleMissileTest, BombedMissileBurnsShortAndThrowsNothing) {
  struct Case {
    int startAge;
    int destroyedAge;
  } cases[] = {{30, 53}, {100, 113}, {28, 53}};
  for (const Case& c : cases) {
    Ready(2);
    Falling(Row, c.startAge, 300, 150);
    BlastAt(Real(300), Real(200), 400);
    int bullets = 0;
    while (enemy.age[Row] > 0 && enemy.age[Row] < 1000) {
      const int age = enemy.age[Row];
      const int hp = enemy.hitPoints[Row];
      Frame();
      if (enemy.age[Row] >= 1000) break;
      EXPECT_EQ(hp - enemy.hitPoints[Row], age >= 40 ? 90 : 0) << c.startAge << " at age " << age;
    }
    EXPECT_EQ(enemy.pattern[Row], (c.destroyedAge - 28) / 5) << c.startAge;
    EXPECT_EQ(enemy.alive[Row], 1) << "set off by a bomb";
    EXPECT_EQ(enemy.killer[Row], 0);
    ClearBlast();
    int burning = 1;  // the frame it was destroyed in
    while (enemy.age[Row] > 0) {
      const std::vector<LoggedBullet> v = FrameVolley();
      bullets += Count(v, 104) + Count(v, 4) + Count(v, 119);
      burning += 1;
    }
    EXPECT_EQ(burning, (c.destroyedAge - 28) / 5) << c.startAge;
    EXPECT_EQ(bullets, 0) << c.startAge;
  }
}

TEST_F(BaleMissileTest, SplashOfEveryDifficultyInBothLives) {
  struct Case {
    int difficulty, phase;
    int type104, type4, type361;
  } cases[] = {
      {0, 0, 2, 0, 0}, {1, 0, 3, 0, 0}, {2, 0, 7, 0, 0}, {3, 0, 9, 4, 0}, {4, 0, 0, 0, 2},
      {0, 1, 2, 0, 0}, {2, 1, 7, 0, 0}, {3, 1, 9, 0, 0}, {4, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Ready(c.difficulty);
    if (c.phase == 1) {
      LoseALife();
      Frame();
      ClearEnemyBulletPool();
    }
    Falling(Row, 300, 320, 478);
    Frame();
    ASSERT_EQ(enemy.age[Row], 1000) << "it reached the water";
    EXPECT_EQ(enemy.pattern[Row], 70);
    ClearEnemyBulletPool();
    const std::vector<LoggedBullet> v = FrameVolley();
    const std::string what = std::to_string(c.difficulty) + " life " + std::to_string(c.phase);
    EXPECT_EQ(Count(v, 104), c.type104) << what;
    EXPECT_EQ(Count(v, 4), c.type4) << what;
    EXPECT_EQ(Count(v, 361), c.type361) << what;
    for (const LoggedBullet& b : v) {
      if (b.type != 104) continue;
      EXPECT_LT(b.angle, 0) << what << ": a fan thrown upward";
    }
    if (c.type361 > 0) {
      for (int i = 0; i < enemyBulletLimit - 99; ++i) {
        EXPECT_TRUE(enemyBullet.state[i] == 0 || enemyBullet.type[i] != 361) << "from the top of the pool";
      }
    }
    // The fire line along the water, not on Extreme.
    int fire = 0;
    while (enemy.age[Row] > 0) fire += Count(FrameVolley(), 119);
    EXPECT_EQ(fire > 0, c.difficulty != 4) << what;
  }
}

// The launcher takes its rows from a non-negative remainder of the score
// seed: rows 20 to 33 only, also for a negative seed.
TEST_F(BaleMissileTest, LauncherRowsStayWithin20To33ForAnySeed) {
  for (int seed : {0, 27, -5, -1, -27, -28, INT_MIN}) {
    Begin(2, 1);
    RunToC0(934);
    scoreSeed = seed;
    bool launched = false;
    while (bossCounters[ChargeClock] < ChargeTurnLeft) {
      const std::vector<int> ages(enemy.age + BaleMissileFirstRow, enemy.age + BaleMissileLastRow + 1);
      Frame();
      EXPECT_GE(bossAuxFlag, 0) << seed;
      EXPECT_LE(bossAuxFlag, 6) << seed;
      for (int row = BaleMissileFirstRow; row <= BaleMissileLastRow; ++row) {
        if (ages[row - BaleMissileFirstRow] != 0 || enemy.age[row] == 0) continue;
        launched = true;
        EXPECT_GE(row, 20) << seed;
        EXPECT_LE(row, 33) << seed;
      }
    }
    EXPECT_TRUE(launched) << seed;
  }
}

// Losing a life sets off every missile in the air: it shows its first
// explosion and is gone the next frame, throwing nothing; one still in its
// bay explodes where the bay is.
TEST_F(BaleMissileTest, ALostLifeSetsOffTheMissiles) {
  Ready(3);
  Falling(20, 5, -100, 60);  // in its bay: offsets from Bale
  Falling(21, 300, 200, 300);
  Falling(22, 1010, 400, 470);
  enemy.pattern[22] = 70;
  LoseALife();
  for (int row : {20, 21, 22}) EXPECT_EQ(enemy.pattern[row], 0) << row;
  EXPECT_EQ(enemy.alive[20], 1);
  EXPECT_EQ(enemy.alive[21], 1);
  EXPECT_EQ(enemy.alive[22], 0) << "it reached the water: left as it was";
  EXPECT_EQ(enemy.age[20], 1000);
  EXPECT_EQ(enemy.age[21], 1000);
  EXPECT_EQ(enemy.age[22], 1011) << "already exploding: it only burns no longer";
  // The one in its bay explodes at the bay, not at its offsets.
  EXPECT_NEAR(enemy.x[20].Value(), BaleX().Value() - 89, 1.0);
  EXPECT_NEAR(enemy.y[20].Value(), BaleY().Value() + 94, 6.0);
  ClearEnemyBulletPool();
  const std::vector<LoggedBullet> v = FrameVolley();
  for (int row : {20, 21, 22}) EXPECT_EQ(enemy.age[row], 0) << row;
  EXPECT_EQ(Count(v, 104) + Count(v, 4) + Count(v, 119), 0);
  Frame();
  EXPECT_EQ(stageEventFlag, 0);
}

}  // namespace
