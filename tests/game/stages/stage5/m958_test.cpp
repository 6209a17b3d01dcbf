// M958 alone over a still camera: its two lives with the guard between them,
// the end of its wreck, the turret cycle of each life by difficulty, a
// turret's skipped volley high on the screen, its volleys and rings, and
// its way off the top of the screen.
#include <set>

#include "tests/game/stages/stage5/second_area_fixture.h"

namespace {

class M958Test : public SecondAreaTest {
 protected:
  // M958 started with its hull's point at the screen point.
  static void Spawn(int sx, int sy) {
    StartRow(M958Row, 0, cameraX + Real(sx), sceneryY + cameraY + Real(sy), m958Active);
  }
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    if (m958Active > 0) UpdateM958();
  }
  static void RunTo(int t) {
    for (int i = 0; i < 30000 && m958Active > 0 && enemy.age[M958Row] != t; ++i) Frame();
  }
  static int Age() { return enemy.age[M958Row]; }
  // One frame with a lock shot of the damage on M958's lock-on point.
  void ShootFrame(int damage) {
    ClearEnemyBulletPool();  // no bullet cancel multiplies the score
    LockShootRow(M958Row, damage);
    Frame();
    ClearShots();
  }
  // The ages of the frames on which the turrets fire, from age `from` on
  // for `frames` frames.
  static std::vector<int> FireAges(int from, int frames) {
    RunTo(from);
    std::vector<int> ages;
    for (int i = 0; i < frames; ++i) {
      const int t = Age();
      if (!VolleyOf(Frame).empty()) ages.push_back(t);
    }
    return ages;
  }
};

TEST_F(M958Test, TwoLivesAGuardBetweenThemAndTheWreck) {
  Spawn(500, 200);
  RunTo(251);
  ShootFrame(7500);
  EXPECT_EQ(Age(), 10001) << "the front section is gone";
  EXPECT_EQ(enemy.alive[M958Row], 1);
  EXPECT_EQ(enemyKillCount, 0) << "the first life is not a kill";
  EXPECT_EQ(player.score[0], 3120);

  RunTo(10100);
  EXPECT_EQ(enemy.hitPoints[M958Row], 7500) << "the second life from age 10080";
  ShootFrame(1000);
  EXPECT_EQ(enemy.hitPoints[M958Row], 7500) << "no damage until age 10149";
  EXPECT_EQ(enemy.flashTimer[M958Row], 3) << "but the hit flashes";
  RunTo(10150);
  ShootFrame(1000);
  EXPECT_EQ(enemy.hitPoints[M958Row], 6500);

  ShootFrame(7500);
  EXPECT_EQ(Age(), 20001);
  EXPECT_EQ(enemy.alive[M958Row], 0);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(runTally, 4);
  EXPECT_EQ(bulletVanishTimer, 93);
  EXPECT_EQ(player.score[0], 6240);

  RunTo(20090);
  EXPECT_EQ(groundWreck.age[12], 0);
  Frame();
  EXPECT_EQ(groundWreck.age[12], WreckPiecesLook) << "the wreck at 20090";
  EXPECT_EQ(groundWrecksActive, 1);
  EXPECT_EQ(whiteOverlayTimer, 36);
  EXPECT_EQ(whiteFlashTimer, 10);
  EXPECT_EQ(bossEndCounter, 20090 - 19080);
  int frames = 0;
  while (m958Active > 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 17) << "the last frame is 20107";
  EXPECT_EQ(bossEndCounter, 20107 - 19080) << "the counter keeps its last value";
}

// The turret cycle L by difficulty: the front row fires from 200, each
// turret 4 frames after the one below; the rear row from 10075 on a cycle
// 11 frames shorter.
TEST_F(M958Test, TheRearRowFiresOnACycleElevenFramesShorter) {
  struct Case {
    int level, L;
  };
  for (const Case c : {Case{0, 120}, Case{1, 100}, Case{2, 90}, Case{3, 85}, Case{4, 75}}) {
    Begin(c.level, 1);
    Spawn(500, 200);
    const std::vector<int> front = FireAges(199, c.L + 30);
    ASSERT_GE(front.size(), 7u) << c.level;
    EXPECT_EQ(std::vector<int>(front.begin(), front.begin() + 7),
              (std::vector<int>{200, 204, 208, 212, 216, 220, 200 + c.L}))
        << c.level;
    LockShootRow(M958Row, 100000);
    Frame();
    ClearShots();
    const std::vector<int> rear = FireAges(10070, c.L);
    ASSERT_GE(rear.size(), 6u) << c.level;
    EXPECT_EQ(std::vector<int>(rear.begin(), rear.begin() + 6),
              (std::vector<int>{10075, 10079, 10083, 10087, 10091, 10075 + c.L - 11}))
        << c.level;
  }
}

TEST_F(M958Test, ATurretHighOnTheScreenSkipsItsVolleyButKeepsItsCycle) {
  Spawn(500, 200);
  RunTo(199);
  // The lowest turret's firing point is 160 px below the hull's point.
  sceneryY = enemy.y[M958Row] - cameraY + Real(180);
  EXPECT_TRUE(FireAges(199, 30).empty());
  sceneryY = enemy.y[M958Row] - cameraY - Real(100);
  const std::vector<int> later = FireAges(229, 90);
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(later.front(), 290) << "the next cycle of turret 5";
}

// One volley of a front turret (ring turret 5 with speed step 0) and of the
// rear ring turret, by difficulty.
TEST_F(M958Test, VolleysAndRingsByDifficulty) {
  struct Case {
    int level;
    int shotsPerGun;
    int frontRing, rearRing;
    int type;
    double speed;  // of the first shot at speed step 5
  };
  const Case cases[] = {
      {0, 2, 0, 0, 55, 4.7}, {1, 2, 0, 12, 55, 5.3}, {2, 4, 0, 23, 55, 5.3},
      {3, 4, 18, 28, 55, 5.6}, {4, 6, 0, 0, 368, 2.7},
  };
  for (const Case& c : cases) {
    Begin(c.level, 1);
    Spawn(500, 300);
    scratchInt10 = 0;
    const auto front = VolleyOf([] { FireM958Pattern(0, 0, 5, 0); });
    EXPECT_EQ(static_cast<int>(front.size()), 2 * c.shotsPerGun) << c.level;
    EXPECT_EQ(CountBulletType(front, c.type), 2 * c.shotsPerGun) << c.level;
    ASSERT_FALSE(front.empty());
    EXPECT_NEAR(front[0].speed, c.speed, 1e-5) << c.level;
    EXPECT_LT(front[0].angle, -1.0) << "the volleys leave upward";
    const auto frontRing = VolleyOf([] { FireM958Pattern(0, 0, 0, 0); });
    EXPECT_EQ(CountBulletType(frontRing, 132), 2 * c.frontRing) << c.level;
    const auto rearRing = VolleyOf([] { FireM958Pattern(369, -180, 0, 1); });
    EXPECT_EQ(CountBulletType(rearRing, 132), 2 * c.rearRing) << c.level;
  }
}

TEST_F(M958Test, TwoPlayersTakeTurns) {
  Begin(2, 2);
  Spawn(500, 300);
  enemy.targetPlayer[M958Row] = 0;
  scratchInt10 = 2;
  const auto first = VolleyOf([] { FireM958Pattern(0, 0, 3, 0); });
  const auto second = VolleyOf([] { FireM958Pattern(0, 0, 3, 0); });
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(first[0].param / 100, 0);
  EXPECT_EQ(second[0].param / 100, 1);
  EXPECT_EQ(first[1].param % 100, 1) << "the second speed of a pair";
}

TEST_F(M958Test, ScrolledOffTheTopItLeavesUnscored) {
  Spawn(500, 200);
  RunTo(300);
  ASSERT_TRUE(IsLockOnTarget(enemy.lockOnTarget[M958Row]));
  bool lockAfterTop = false;
  int frames = 0;
  while (m958Active > 0 && frames < 2000) {
    sceneryY = sceneryY + Real(3);
    Frame();
    ++frames;
    const Real s = enemy.y[M958Row] - cameraY - sceneryY;
    if (s <= Real(0) && enemy.lockOnTarget[M958Row] != -1) lockAfterTop = true;
  }
  EXPECT_EQ(m958Active, 0);
  EXPECT_FALSE(lockAfterTop) << "the target is dropped at the top edge and not taken again";
  EXPECT_EQ(enemy.alive[M958Row], 0);
  EXPECT_EQ(enemy.age[M958Row], 0);
  EXPECT_EQ(enemyKillCount, 0);
  EXPECT_EQ(player.score[0], 0);
}

}  // namespace
