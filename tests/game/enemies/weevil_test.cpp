// The Weevil: its walk by pattern, the Weecat's damage guard, the wreck left
// in and out of the covered stretch, the turret bursts by difficulty and
// form, the fan and rings of each form, and the fire held while the Goat of
// row 2 crawls.
#include <cmath>

#include "stage4_types_fixture.h"

namespace {

class WeevilTest : public Stage4TypeTest {
 protected:
  // Spends the row's life of the moment with a normal shot.
  static void Kill(int row) {
    enemy.hitPoints[row] = 10;
    NormalShot(0, (enemy.x[row] - cameraX).Value() + 50, (enemy.y[row] - cameraY - sceneryY).Value());
    Frame(UpdateWeevil);
    ClearShots();
  }
};

// World x from the spawn point and facing after the given number of frames,
// walking by the pattern's schedule through the frame phases (the first frame
// at a stage frame one past a multiple of 60).
TEST_F(WeevilTest, WalkBySchedule) {
  struct Case {
    int pattern, age, dx, facing;
  };
  const Case cases[] = {
      {0, 200, -87, 1},  {0, 280, -87, 1},  {0, 570, -5, -1},  {0, 640, -5, -1}, {0, 800, -62, 1},
      {1, 200, -87, 1},  {1, 540, -87, 1},  {1, 700, -144, 1}, {2, 200, -87, 1}, {2, 480, -35, -1},
      {2, 510, -35, -1}, {2, 700, -108, 1}, {3, 230, -102, 1}, {3, 400, -102, 1}, {4, 280, -126, 1},
      {4, 400, -126, 1}, {5, 1000, -87, 1}, {6, 480, -35, -1}, {6, 1000, -35, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    SpawnWeevil(9, c.pattern, 300);
    const int x0 = TruncInt(enemy.x[9]);
    RunToAge(9, c.age, UpdateWeevil);
    EXPECT_EQ(TruncInt(enemy.x[9]) - x0, c.dx) << c.pattern << " " << c.age;
    EXPECT_EQ(weevilWalkCounter[1] - 100000, -c.dx) << c.pattern << " " << c.age;
    EXPECT_EQ(TruncInt(enemy.heading[9]), c.facing) << c.pattern << " " << c.age;
  }
}

// The Weecat takes damage only after its first 50 frames, or its first 20
// while a bomb runs; earlier hits only flash it.
TEST_F(WeevilTest, WeecatDamageGuard) {
  struct Case {
    bool bomb;
    int form;
    int damage;
  };
  const Case cases[] = {{false, 50, 0}, {false, 51, 20}, {true, 20, 0}, {true, 21, 90}};
  for (const Case& c : cases) {
    SetUp();
    SpawnWeevil(9, 0, 300);
    RunToAge(9, 100, UpdateWeevil);
    const int target = enemy.lockOnTarget[9];
    ASSERT_GE(target, 0);
    Kill(9);
    EXPECT_EQ(enemy.hitPoints[9], 4300);
    EXPECT_EQ(weevilFormTimer[1], 2);
    EXPECT_EQ(lockOnTarget.inUse[target], 0);
    Frame(UpdateWeevil);
    EXPECT_GE(enemy.lockOnTarget[9], 0);  // taken again
    while (weevilFormTimer[1] < c.form) Frame(UpdateWeevil);
    if (c.bomb) {
      BlastAt(enemy.x[9] - cameraX, enemy.y[9] - sceneryY);
    } else {
      NormalShot(0, (enemy.x[9] - cameraX).Value() + 50, (enemy.y[9] - cameraY - sceneryY).Value());
    }
    Frame(UpdateWeevil);
    ClearShots();
    ClearBombTable();
    EXPECT_EQ(4300 - enemy.hitPoints[9], c.damage) << c.bomb << " " << c.form;
    EXPECT_EQ(enemy.flashTimer[9], 3) << c.bomb << " " << c.form;
  }
}

// The final destruction leaves a large wreck at the unit's point, except for
// instance 0 while the scenery covers it (stage frames 4771 to 6999).
TEST_F(WeevilTest, WreckOutsideTheCover) {
  struct Case {
    int row, frame;
    bool wreck;
  };
  const Case cases[] = {{8, 4770, true}, {8, 4771, false}, {8, 6999, false}, {8, 7000, true}, {9, 5000, true}};
  for (const Case& c : cases) {
    SetUp();
    cameraX = Real(100.25);
    sceneryY = Real(-20.5);
    SpawnWeevil(c.row, 0, 300);
    RunToAge(c.row, 100, UpdateWeevil);
    Kill(c.row);
    RunToAge(c.row, 210, UpdateWeevil);  // standing still from age 200
    sceneFrame = c.frame - 1;
    const double x = std::trunc(enemy.x[c.row].Value()) + 0.25;
    const double y = std::trunc(enemy.y[c.row].Value()) + 78 - 0.5;
    Kill(c.row);
    EXPECT_EQ(groundWreck.age[12], c.wreck ? 1 : 0) << c.row << " " << c.frame;
    if (!c.wreck) continue;
    EXPECT_EQ(groundWreck.x[12].Value(), x);
    EXPECT_EQ(groundWreck.y[12].Value(), y);
  }
}

// The turret bursts over one cycle by difficulty and form: frames with a
// shot, bullets per shot and their speed. Each barrel's burst holds
// 4 - easy - normal shots (on Easy three, as the burst window of 15 frames
// gives).
TEST_F(WeevilTest, TurretBurstsByDifficultyAndForm) {
  struct Case {
    Level level;
    bool weecat;
    int shotFrames, perShot;
    double speed;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 4}, false, 16, 1, 5.0}, {{0, 1, 0, 0, 4}, false, 12, 1, 4.8}, {{1, 0, 0, 0, 4}, false, 12, 1, 4.5},
      {{0, 0, 1, 0, 4}, false, 16, 2, 5.5}, {{0, 0, 0, 1, 4}, false, 16, 9, 5.0}, {{0, 0, 0, 0, 4}, true, 8, 1, 5.0},
      {{0, 1, 0, 0, 4}, true, 6, 1, 4.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Restart(c.level) + (c.weecat ? " Weecat" : " Weevil"));
    SpawnWeevil(9, 0, 300);
    RunToAge(9, 120, UpdateWeevil);  // T0 of pattern 0: the cycle starts
    int cycle = 200 * c.level.e + 120 * c.level.n + 160;
    if (c.weecat) {
      Kill(9);
      while (weevilFormTimer[1] < 20) Frame(UpdateWeevil);
      cycle /= 2;
    }
    ClearEnemyBulletPool();
    const int type = c.level.x ? 316 : 116;
    int shotFrames = 0;
    for (int k = 0; k < cycle; ++k) {
      Frame(UpdateWeevil);
      const Real turret = weevilTurretAngle[1];
      EXPECT_GE(turret.Value(), M_PI - 0.1 - 1e-9);
      EXPECT_LE(turret.Value(), M_PI + 0.3 + 1e-9);
      const auto shots = TakeBullets();
      const int n = CountType(shots, type);
      if (n == 0) continue;
      ++shotFrames;
      EXPECT_EQ(n, c.perShot);
      for (const Shot& s : shots) {
        if (s.type == type) {
          EXPECT_NEAR(s.speed, c.speed, 1e-6);
        }
      }
    }
    EXPECT_EQ(shotFrames, c.shotFrames);
  }
}

// The fan fires only in the Weevil form (nine directions on Hard, then ten);
// after the transformation it stops at once and the two rings of 15 start at
// form timer 70.
TEST_F(WeevilTest, FanThenRings) {
  SpawnWeevil(9, 0, 300);
  RunToAge(9, 100, UpdateWeevil);
  ClearEnemyBulletPool();
  Frame(UpdateWeevil);
  EXPECT_EQ(CountType(TakeBullets(), 22), 9);
  RunToAge(9, 110, UpdateWeevil);
  ClearEnemyBulletPool();
  Frame(UpdateWeevil);
  EXPECT_EQ(CountType(TakeBullets(), 22), 10);
  Kill(9);
  int fans = 0, firstRing = 0;
  while (weevilFormTimer[1] < 100) {
    const int form = weevilFormTimer[1];
    Frame(UpdateWeevil);
    const auto shots = TakeBullets();
    fans += CountType(shots, 22);
    const int rings = CountType(shots, 48);
    if (rings > 0 && firstRing == 0) {
      firstRing = form;
      EXPECT_EQ(rings, 30);
    }
  }
  EXPECT_EQ(fans, 0);
  EXPECT_EQ(firstRing, 70);
}

// Instance 0 holds its fire while the Goat of row 2 is alive and older than
// 200; instance 1 does not.
TEST_F(WeevilTest, FireHeldWhileTheGoatCrawls) {
  enemy.alive[2] = 1;
  enemy.age[2] = 300;
  SpawnWeevil(8, 0, 300);
  RunToAge(8, 140, UpdateWeevil);
  EXPECT_EQ(LiveBullets(), 0);
  SpawnWeevil(9, 0, 300);
  RunToAge(9, 140, UpdateWeevil);
  EXPECT_GT(LiveBullets(), 0);
  enemy.age[2] = 200;
  ClearEnemyBulletPool();
  SpawnWeevil(8, 0, 300);
  RunToAge(8, 140, UpdateWeevil);
  EXPECT_GT(LiveBullets(), 0);
}

}  // namespace
