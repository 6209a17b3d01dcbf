// SeaHound: the damage windows of shots and bombs, the first death with its
// 22 frames without damage and the second life to the sinking, the load
// kills that give the OneUp (counted on from pattern 10 to 11, reset by
// other patterns, not while a bomb runs or after the hull's end), and the
// sweep fans and load rings by difficulty.
#include <string>
#include <vector>

#include "game/engine/items.h"
#include "stage5_types_fixture.h"

namespace {

class SeaHoundTest : public Stage5TypeTest {
 protected:
  static constexpr int Hull = SeaHoundFirstRow + 1;  // row 6, instance 1
  static constexpr int Load = SeaHoundLoadFirstRow + 1;

  static void Frame() { FrameOf(UpdateSeaHound, seaHoundActive); }
  // Frames until the hull's next frame runs its age a.
  static void RunToAge(int a) {
    while (enemy.age[Hull] < a && enemy.alive[Hull] > 0) Frame();
  }
  static void ShootAt(int row, int dx, int dy) {
    Stage5TypeTest::ShootAt(enemy.x[row] + Real(dx), enemy.y[row] + Real(dy));
  }
  // The hull's life down to 1, then a shot: it dies (no bomb runs).
  static void KillRow(int row) {
    enemy.hitPoints[row] = 1;
    ShootAt(row, row == Hull ? -100 : 0, 10);
    Frame();
    ClearShots();
  }
  static void Remove() {
    enemy.alive[Hull] = enemy.alive[Load] = 0;
    Frame();
  }
};

TEST_F(SeaHoundTest, DamageWindowsOfShotsAndBombs) {
  struct Case {
    int age;
    bool shot;
    int x;  // 0: where the flight has taken it
    int damage;
  } cases[] = {
      {149, true, 0, 0},  {150, true, 0, 20},  {200, true, 733, 20},  {200, true, 745, 0},
      {119, false, 0, 0}, {120, false, 0, 90}, {200, false, 763, 90}, {200, false, 775, 0},
  };
  for (const Case& c : cases) {
    Begin(2);
    StartSeaHound(Hull, 2);
    RunToAge(c.age);
    if (c.x != 0) enemy.x[Hull] = Real(c.x);
    const int hp = enemy.hitPoints[Hull];
    if (c.shot) {
      ShootAt(Hull, -100, 10);
    } else {
      BlastAt(enemy.x[Hull], enemy.y[Hull], 100);
    }
    Frame();
    ClearShots();
    ClearBlast();
    const std::string what = std::to_string(c.age) + (c.shot ? " shot x " : " bomb x ") + std::to_string(c.x);
    EXPECT_EQ(hp - enemy.hitPoints[Hull], c.damage) << what;
    EXPECT_GT(enemy.flashTimer[Hull], 0) << what << ": a hit flashes, damage or not";
  }
}

TEST_F(SeaHoundTest, TwoLivesWithAPauseBetweenAndTheSinking) {
  StartSeaHound(Hull, 2);
  RunToAge(300);
  KillRow(Hull);
  EXPECT_EQ(enemy.hitPoints[Hull], 7600);
  EXPECT_EQ(seaHoundState.secondLifeTimer[1], 2);
  EXPECT_EQ(enemyKillCount, 3);
  EXPECT_EQ(runTally, 1);
  EXPECT_EQ(player.score[0], 390);
  EXPECT_EQ(enemy.lockOnTarget[Hull], -1);
  int spared = 0;
  while (enemy.hitPoints[Hull] == 7600 && spared < 40) {
    ShootAt(Hull, -60, 10);
    Frame();
    spared += 1;
  }
  EXPECT_EQ(spared, 23) << "22 frames without damage, then the hit";
  ClearShots();
  KillRow(Hull);
  EXPECT_EQ(enemy.age[Hull], 20001);
  EXPECT_EQ(enemyKillCount, 6);
  EXPECT_EQ(runTally, 5);
  EXPECT_EQ(player.score[0], 390 + 2210);
  EXPECT_EQ(bulletVanishTimer, 70);
  int frames = 0;
  while (enemy.alive[Hull] > 0 && frames < 200) {
    Frame();
    frames += 1;
  }
  EXPECT_EQ(frames, 66) << "freed on the frame of t 67";
  Frame();
  EXPECT_EQ(seaHoundActive, 0);
}

// Two loads shot down while no bomb runs give a OneUp and raise dynamicRank.
TEST_F(SeaHoundTest, TwoLoadKillsGiveTheOneUp) {
  enum Step { Kill10, Kill11, Spawn2, BombKill10, Kill11AfterHull };
  struct Case {
    std::vector<Step> steps;
    int kills, oneUps;
  } cases[] = {
      {{Kill10, Kill11}, 2, 1},
      {{Kill10, Spawn2, Kill11}, 1, 0},
      {{BombKill10, Kill11}, 1, 0},
      {{Kill10, Kill11AfterHull}, 1, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    Begin(2);
    for (Step s : c.steps) {
      const int pattern = s == Kill11 || s == Kill11AfterHull ? 11 : (s == Spawn2 ? 2 : 10);
      StartSeaHound(Hull, pattern);
      RunToAge(s == Kill11AfterHull ? 400 : 100);
      if (s == Kill11AfterHull) {
        KillRow(Hull);
        RunToAge(450);
        KillRow(Hull);
        ASSERT_GE(enemy.age[Hull], 20000);
      }
      if (s != Spawn2) {
        ASSERT_GT(enemy.alive[Load], 0);
        if (s == BombKill10) bombActive = 1;
        KillRow(Load);
        bombActive = 0;
        EXPECT_EQ(enemy.age[Load], 20001) << n;
      }
      Remove();
    }
    EXPECT_EQ(seaHoundLoadKills, c.kills) << n;
    EXPECT_EQ(ItemsOfKind(OneUp), c.oneUps) << n;
    EXPECT_EQ(dynamicRank, c.oneUps) << n;
    n += 1;
  }
}

TEST_F(SeaHoundTest, SweepFansAndLoadRingsByDifficulty) {
  struct Row {
    int difficulty;
    int fanBullets, fanVolleys;                // per volley; in the 160 frames from age 200
    int ringPeriod, ringBullets, ringVolleys;  // per cycle of the load's rings
  } rows[] = {
      {0, 3, 23, 270, 14, 1}, {1, 4, 28, 150, 26, 1}, {2, 7, 32, 90, 38, 1},
      {3, 7, 32, 84, 84, 1},  {4, 50, 25, 48, 36, 4},
  };
  for (const Row& r : rows) {
    const bool x = r.difficulty == 4;
    Begin(r.difficulty);
    StartSeaHound(Hull, 2);
    RunToAge(200);
    int volleys = 0;
    for (int i = 0; i < 160; ++i) {
      ClearEnemyBulletPool();
      Frame();
      const int n = CountBulletType(LiveBulletLog(), x ? 316 : 53);
      if (n == 0) continue;
      volleys += 1;
      EXPECT_EQ(n, r.fanBullets) << r.difficulty;
    }
    EXPECT_EQ(volleys, r.fanVolleys) << r.difficulty;
    Begin(r.difficulty);
    StartSeaHound(Hull, 10);
    RunToAge(r.ringPeriod);
    int bullets = 0;
    int ringVolleys = 0;
    for (int i = 0; i < r.ringPeriod; ++i) {
      ClearEnemyBulletPool();
      Frame();
      const int n = CountBulletType(LiveBulletLog(), x ? 366 : 130);
      bullets += n;
      ringVolleys += n > 0 ? 1 : 0;
    }
    EXPECT_EQ(ringVolleys, r.ringVolleys) << r.difficulty;
    EXPECT_EQ(bullets, r.ringBullets * r.ringVolleys) << r.difficulty;
  }
}

}  // namespace
