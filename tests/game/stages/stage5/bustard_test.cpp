// Bustard: ramming from its first frame, the damage windows of shots and
// bombs (hits outside them still flash it), its guns and fans by difficulty
// with the fans ending after the third cycle, the explosions after its death
// credited to the frame's latest killer, and a wreck that leaves the screen.
#include <string>
#include <vector>

#include "stage5_types_fixture.h"

namespace {

class BustardTest : public Stage5TypeTest {
 protected:
  static constexpr int Row = BustardFirstRow + 3;

  static void Frame() { FrameOf(UpdateBustard, bustardActive); }
  static void RunToAge(int a) {
    while (enemy.age[Row] < a && enemy.alive[Row] > 0) Frame();
  }
  // Spawned at (740, 240) and shot down by side 0 at age 50.
  static void ShotDownAt50() {
    StartBustard(Row, 0, Real(740), Real(240));
    RunToAge(50);
    enemy.hitPoints[Row] = 1;
    ShootAt(enemy.x[Row] - Real(3), enemy.y[Row]);
    Frame();
    ClearShots();
  }
};

TEST_F(BustardTest, RamsFromItsFirstFrame) {
  StartBustard(Row, 0, Real(740), Real(240));
  player.invulnerableTimer[0] = 0;
  player.x[0] = Real(740);
  player.y[0] = Real(240) - cameraY;
  Frame();
  EXPECT_EQ(player.deathTimer[0], 1);
  EXPECT_EQ(enemy.flashTimer[Row], 3) << "a contact flashes it";
  EXPECT_EQ(enemy.lockOnTarget[Row], -1) << "no target before age 17, nor at the right";
}

TEST_F(BustardTest, DamageWindowsOfShotsAndBombs) {
  struct Case {
    int age, x;
    bool shot;
    int damage;
  } cases[] = {
      {16, 600, true, 0},  {17, 600, true, 20},  {40, 678, true, 0},  {40, 668, true, 20},
      {20, 600, false, 0}, {21, 600, false, 90}, {40, 708, false, 0}, {40, 698, false, 90},
  };
  for (const Case& c : cases) {
    Begin(2);
    StartBustard(Row, 0, Real(740), Real(240));
    RunToAge(c.age);
    // Placed so that this frame's move (about 3 px to the left) keeps it on
    // its side of the bound.
    enemy.x[Row] = Real(c.x + 3);
    const int hp = enemy.hitPoints[Row];
    if (c.shot) {
      ShootAt(Real(c.x), enemy.y[Row]);
    } else {
      BlastAt(Real(c.x), enemy.y[Row], 100);
    }
    Frame();
    ClearShots();
    ClearBlast();
    const std::string what = std::to_string(c.age) + (c.shot ? " shot x " : " bomb x ") + std::to_string(c.x);
    EXPECT_EQ(hp - enemy.hitPoints[Row], c.damage) << what;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << what << ": flashed, damage or not";
  }
}

// Pinned in mid-screen: the guns' cycle from age 30 and the fans' first
// cycle from age 73 by difficulty; fans end with the third cycle (from age
// 328), the guns go on.
TEST_F(BustardTest, GunsAndFansByDifficulty) {
  struct Row {
    int difficulty;
    int gunBullets;  // ages 30..114
    int fanBullets;  // ages 73..157
  } rows[] = {{0, 6, 6}, {1, 8, 12}, {2, 16, 24}, {3, 16, 32}, {4, 132, 52}};
  for (const Row& r : rows) {
    const bool x = r.difficulty == 4;
    Begin(r.difficulty);
    StartBustard(BustardTest::Row, 0, Real(500), Real(240));
    int guns = 0;
    int fans = 0;
    int lateFans = 0;
    int lateGuns = 0;
    for (int age = 0; age < 420; ++age) {
      enemy.x[BustardTest::Row] = Real(500);
      enemy.y[BustardTest::Row] = Real(240);
      ClearEnemyBulletPool();
      Frame();
      const std::vector<LoggedBullet> v = LiveBulletLog();
      const int g = CountBulletType(v, x ? 367 : 131);
      const int f = CountBulletType(v, x ? 309 : 54);
      if (30 <= age && age <= 114) guns += g;
      if (73 <= age && age <= 157) fans += f;
      if (age >= 328) {
        lateFans += f;
        lateGuns += g;
      }
    }
    EXPECT_EQ(guns, r.gunBullets) << r.difficulty;
    EXPECT_EQ(fans, r.fanBullets) << r.difficulty;
    EXPECT_EQ(lateFans, 0) << r.difficulty;
    EXPECT_GT(lateGuns, 0) << r.difficulty;
  }
}

// After its death the three late explosions go to the side of the frame's
// latest kill of any enemy; the row is freed at age 10004.
TEST_F(BustardTest, LateExplosionsGoToTheFramesKiller) {
  playerCount = 2;
  ShotDownAt50();
  ASSERT_EQ(enemy.age[Row], 10001);
  EXPECT_EQ(enemy.killer[Row], 0);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(player.score[0], 620);
  for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 0;
  int late = 0;
  while (enemy.alive[Row] > 0) {
    killer = 1;
    Frame();
    for (int i = 0; i < ExplosionCapacity; ++i) {
      if (explosion.state[i] == 0) continue;
      EXPECT_EQ(explosion.owner[i], 1);
      late += 1;
      explosion.state[i] = 0;
    }
  }
  EXPECT_EQ(late, 3);
  EXPECT_EQ(enemy.age[Row], 0);
}

// A wreck drifting past x -117 is freed at once: the explosion of that
// frame comes, the later one (age 10004) is lost.
TEST_F(BustardTest, AWreckLeavingOnTheLeftIsFreedAtOnce) {
  ShotDownAt50();
  Frame();
  ASSERT_EQ(enemy.age[Row], 10002);
  enemy.x[Row] = Real(-116);
  for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 0;
  Frame();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(LiveExplosions(), 1);
  EXPECT_EQ(bustardActive, 0);
}

}  // namespace
