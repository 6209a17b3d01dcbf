// What the Goat, Canover, Hawk and Weevil share: their lives and ends side by
// side, the sides they pick from a negative scoreSeed, and a run of stage
// 4's timetable for these types that keeps every index in range and replays
// to the same state.
#include <functional>

#include "game/shell/state_digest.h"
#include "stage4_types_fixture.h"

namespace {

void RunGoats() { UpdateGoat(1); }

// Screen points inside each type's first shot box.
Real GoatPointX(int row) { return enemy.x[row] - cameraX; }
Real GroundPointY(int row) { return enemy.y[row] - cameraY - sceneryY; }

class Stage4LivesTest : public Stage4TypeTest {
 protected:
  static uint64_t RunTimetable();
};

// Hit points and score of each life, the statistics, the wreck and the frames
// from the final destruction to the freed row.
TEST_F(Stage4LivesTest, LivesAndEnds) {
  struct Case {
    const char* name;
    std::function<void()> spawn;
    void (*update)();
    int row, killAge;
    std::function<Real(int)> px, py;
    int hp1, score1, hp2, score2;  // hp2 0: one life
    int tally;
    int wreckAge;    // start age of the large wreck, 0 none
    int framesLeft;  // calls after the final destruction until the row is free
  };
  const Case cases[] = {
      {"goat", [] { SpawnGoat(2, 1, 1, 278); }, RunGoats, 2, 100, GoatPointX, GroundPointY, 3600, 950, 0, 0, 1,
       WreckSmallerLook, 10},
      {"canover", [] { SpawnCanover(0); }, UpdateCanover, CanoverRow, 200, [](int r) { return enemy.x[r]; },
       [](int r) { return enemy.y[r] - cameraY + Real(40); }, 11600, 480, 13800, 2600, 3, 0, 67},
      {"hawk", [] { SpawnHawk(95, 0, 240); }, UpdateHawk, 95, 100, [](int r) { return enemy.x[r] - Real(50); },
       [](int r) { return enemy.y[r] - cameraY; }, 2300, 680, 0, 0, 1, 0, 12},
      {"weevil", [] { SpawnWeevil(9, 0, 190); }, UpdateWeevil, 9, 100,
       [](int r) { return enemy.x[r] - cameraX + Real(50); }, GroundPointY, 4500, 850, 4300, 1300, 4, WreckNormalLook,
       11},
  };
  for (const Case& c : cases) {
    for (int wrecksTaken = 0; wrecksTaken < 2; ++wrecksTaken) {
      SCOPED_TRACE(testing::Message() << c.name << " wrecks taken " << wrecksTaken);
      SetUp();
      if (wrecksTaken != 0) groundWreck.age[12] = groundWreck.age[13] = 5;
      c.spawn();
      Frame(c.update);
      EXPECT_EQ(enemy.hitPoints[c.row], c.hp1);
      EXPECT_EQ(enemySpawnCount, 1);
      RunToAge(c.row, c.killAge, c.update);
      auto kill = [&] {
        enemy.hitPoints[c.row] = 10;
        NormalShot(0, c.px(c.row).Value(), c.py(c.row).Value());
        Frame(c.update);
        ClearShots();
      };
      kill();
      EXPECT_EQ(player.score[0], c.score1);
      if (c.hp2 > 0) {
        EXPECT_EQ(enemy.hitPoints[c.row], c.hp2);
        EXPECT_EQ(enemyKillCount, 0);
        for (int k = 0; k < 60; ++k) Frame(c.update);  // past the Weecat's guard
        kill();
        EXPECT_EQ(player.score[0], c.score1 + c.score2);
      }
      EXPECT_EQ(enemyKillCount, 1);
      EXPECT_EQ(runTally, c.tally);
      EXPECT_EQ(enemy.lockOnTarget[c.row], -1);
      const bool placed = c.wreckAge != 0 && wrecksTaken == 0;
      EXPECT_EQ(groundWreck.age[12], placed ? c.wreckAge : (wrecksTaken != 0 ? 5 : 0));
      int frames = 0;
      while (enemy.alive[c.row] > 0 && frames < 200) {
        Frame(c.update);
        ++frames;
      }
      EXPECT_EQ(frames, c.framesLeft);
      EXPECT_EQ(enemy.age[c.row], 0);
      EXPECT_GT(LiveExplosions(), 0);
      Frame(c.update);
      EXPECT_EQ(goatActive + canoverActive + hawkActive + weevilActive, 0);
    }
  }
}

// Two players and a negative scoreSeed: every side the types pick from it is
// 0 or 1.
TEST_F(Stage4LivesTest, NegativeScoreSeedKeepsSidesInRange) {
  playerCount = 2;
  for (int seed : {-1, -26, -2147483647 - 1, -123456789}) {
    for (int frame : {1200, 1201, 1202}) {
      SetUp();
      playerCount = 2;
      scoreSeed = seed;
      sceneFrame = frame;
      for (int row = GoatFirstRow; row < GoatFirstRow + GoatCount; ++row) SpawnGoat(row, 1, 1, 300);
      SpawnCanover(0);
      SpawnWeevil(8, 0, 400);
      SpawnWeevil(9, 0, 190);
      Frame(RunGoats);
      UpdateCanover();
      UpdateWeevil();
      for (int row : {2, 3, 4, CanoverRow, 8, 9}) {
        EXPECT_TRUE(enemy.targetPlayer[row] == 0 || enemy.targetPlayer[row] == 1)
            << "seed " << seed << " row " << row << " side " << enemy.targetPlayer[row];
      }
    }
  }
}

// Stage 4's timetable of these types (Goat, Weevil, Canover, Hawk rows) with
// the scroll, on Extreme with two players who keep shooting at them: every
// table index stays in range (the sanitizer build checks) and a second run
// reaches the same state.
uint64_t Stage4LivesTest::RunTimetable() {
  struct Spawn4 {
    int frame;
    std::function<void()> spawn;
  };
  const Spawn4 table[] = {
      {1090, [] { SpawnHawk(95, 0, 240); }},
      {1200, [] { SpawnGoat(2, 1, 1, 278); }},
      {1368, [] { SpawnGoat(3, 2, 1, 456); }},
      {1710, [] { SpawnHawk(97, 0, 100); }},
      {1790, [] { SpawnHawk(98, 0, 380); }},
      {2200, [] { SpawnWeevil(9, 2, 414); }},
      {2855, [] { SpawnWeevil(8, 1, 400); }},
      {3050, [] { SpawnCanover(0); }},
      {3770, [] { SpawnGoat(3, 2, 3, 470); }},
      {3800, [] { SpawnWeevil(9, 0, 190); }},
      {4100, [] { SpawnGoat(2, 2, 2, 350); }},
      {4250, [] { SpawnGoat(4, 2, 2, 460); }},
      {4400, [] { SpawnHawk(95, 0, 180); }},
      {4760, [] { SpawnWeevil(8, 6, 170); }},
      {4940, [] { SpawnWeevil(9, 5, 380); }},
      {5885, [] { if (enemy.alive[CanoverRow] == 0) SpawnHawk(95, 0, 190); }},
      {6035, [] { if (enemy.alive[CanoverRow] == 0) SpawnHawk(96, 1, 190); }},
      {6185, [] { if (enemy.alive[CanoverRow] == 0) SpawnHawk(97, 2, 190); }},
      {6335, [] { if (enemy.alive[CanoverRow] == 0) SpawnHawk(98, 3, 190); }},
  };
  int target = 0;
  for (int f = 1000; f < 7600; ++f) {
    sceneFrame = f;
    playFrame = f;
    UpdateFramePhases();
    cameraX = cameraX + Real(0.9);
    scoreSeed = static_cast<int>(static_cast<uint32_t>(player.score[0]) + static_cast<uint32_t>(player.score[1])) -
                2000000000;
    for (const Spawn4& s : table) {
      if (s.frame == f) s.spawn();
    }
    // A shot of each side at one live row of these types, in turn.
    static const int rows[] = {2, 3, 4, 7, 8, 9, 95, 96, 97, 98};
    target = (target + 1) % 10;
    const int row = rows[target];
    if (enemy.alive[row] > 0) {
      const bool ground = row <= 4 || row == 8 || row == 9;
      const Real x = ground ? enemy.x[row] - cameraX : enemy.x[row];
      const Real y = ground ? enemy.y[row] - cameraY - sceneryY : enemy.y[row] - cameraY;
      NormalShot(f % 2, x.Value(), y.Value());
      LockShot(1 - f % 2, x.Value(), y.Value());
    }
    if (goatActive > 0) UpdateGoat(1);
    if (weevilActive > 0) UpdateWeevil();
    if (goatActive > 0) UpdateGoat(2);
    if (canoverActive > 0) UpdateCanover();
    if (hawkActive > 0) UpdateHawk();
    ClearShots();
    if (f % 97 == 0) ClearEnemyBulletPool();
  }
  return ComputeStateDigest();
}

TEST_F(Stage4LivesTest, TimetableRunStaysInRangeAndReplays) {
  uint64_t digests[2];
  for (uint64_t& digest : digests) {
    SetUp();
    SetDifficulty(0, 0, 0, 1);
    playerCount = 2;
    for (int side = 0; side < SideCount; ++side) player.normalShotDamage[side] = 150;
    digest = RunTimetable();
    EXPECT_GT(enemyKillCount, 8);
    EXPECT_GT(enemySpawnCount, 15);
  }
  EXPECT_EQ(digests[0], digests[1]);
}

}  // namespace
