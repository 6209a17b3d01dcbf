// The Goat: its two draw layers, the crawl and halt of each pattern, the
// lock-on band, the hull spread and top gun by difficulty and stage, and a
// bomb that spends its hit points before the destruction age.
#include <cmath>

#include "stage4_types_fixture.h"

namespace {

void RunLayer1() { UpdateGoat(1); }
void RunLayer2() { UpdateGoat(2); }

class GoatTest : public Stage4TypeTest {};

// Each call runs only its layer's rows but counts both layers as live.
TEST_F(GoatTest, LayersRunApartAndCountTogether) {
  SpawnGoat(2, 1, 1, 278);
  SpawnGoat(3, 2, 1, 456);
  Frame(RunLayer1);
  EXPECT_EQ(enemy.age[2], 1);
  EXPECT_EQ(enemy.age[3], 0);
  UpdateGoat(2);
  EXPECT_EQ(enemy.age[3], 1);
  EXPECT_EQ(enemySpawnCount, 2);
  enemy.alive[2] = 0;
  UpdateGoat(1);
  EXPECT_EQ(goatActive, 1);  // the layer-2 Goat still counts
  EXPECT_EQ(enemy.age[3], 1);
  enemy.alive[3] = 0;
  UpdateGoat(2);
  EXPECT_EQ(goatActive, 0);
  UpdateGoat(0);  // no layer 0: free rows are not run
  EXPECT_EQ(enemy.age[2], 1);
  EXPECT_EQ(enemySpawnCount, 2);
}

// The crawl in world x: half a pixel a frame at first; patterns 0 and 1 halt
// at age 150 and pattern 4 at 550; pattern 2 keeps half a pixel a frame and
// pattern 3 seven steps in ten frames. The tread counter counts the steps.
TEST_F(GoatTest, CrawlAndHaltByPattern) {
  struct Case {
    int pattern;
    int from, to;  // ages
    int steps;
  };
  const Case cases[] = {
      {0, 0, 100, 50}, {1, 0, 100, 50}, {1, 140, 150, 1}, {1, 150, 400, 0}, {4, 0, 480, 240},
      {4, 540, 550, 1}, {4, 550, 700, 0}, {2, 300, 400, 50}, {3, 300, 400, 70},
  };
  for (const Case& c : cases) {
    SetUp();
    SpawnGoat(3, 2, c.pattern, 300);
    RunToAge(3, c.from, RunLayer2);
    const double x0 = enemy.x[3].Value();
    const int tread0 = c.from == 0 ? 100000 : goatTreadCounter[1];
    RunToAge(3, c.to, RunLayer2);
    EXPECT_EQ(x0 - enemy.x[3].Value(), c.steps) << c.pattern << " " << c.from;
    EXPECT_EQ(goatTreadCounter[1] - tread0, c.steps) << c.pattern << " " << c.from;
  }
  EXPECT_EQ(enemy.heading[3].Value(), 1.0);
}

// Lock-on from age 75 while on screen; left of the screen's edge the target
// is released every frame and not taken again; 160 pixels beyond it the row
// is freed.
TEST_F(GoatTest, LockOnBandAndLeaving) {
  SpawnGoat(2, 1, 1, 300);
  RunToAge(2, 75, RunLayer1);
  EXPECT_EQ(enemy.lockOnTarget[2], -1);
  Frame(RunLayer1);
  const int t = enemy.lockOnTarget[2];
  ASSERT_GE(t, 0);
  EXPECT_EQ(lockOnTarget.size[t], 420);
  EXPECT_EQ(lockOnTarget.x[t].Value(), (enemy.x[2] + Real(9) - cameraX).Value());
  cameraX = enemy.x[2] + Real(10);
  Frame(RunLayer1);
  EXPECT_EQ(enemy.lockOnTarget[2], -1);
  EXPECT_EQ(lockOnTarget.inUse[t], 0);
  Frame(RunLayer1);
  EXPECT_EQ(enemy.lockOnTarget[2], -1);
  cameraX = enemy.x[2] + Real(161);
  Frame(RunLayer1);
  EXPECT_EQ(enemy.alive[2], 0);
  EXPECT_EQ(enemy.age[2], 0);
  EXPECT_EQ(enemySpawnCount, 1);
  EXPECT_EQ(enemyKillCount, 0);
}

// The top gun over one cycle from age 110 and the hull spread at age 60, by
// difficulty and stage: shot frames, fan bullets per frame and their speed,
// clusters (centre bullets) and their speed, hull-spread bullets.
TEST_F(GoatTest, FireByDifficultyAndStage) {
  struct Case {
    Level level;
    int shotFrames, fanPerFrame;
    double fanSpeed;
    int clusters;
    double clusterSpeed;
    int spread;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 4}, 5, 4, 3.0, 2, 5.0, 5},    {{0, 0, 0, 0, 5}, 6, 4, 3.3, 3, 5.3, 5},
      {{0, 1, 0, 0, 4}, 4, 2, 3.0, 2, 4.85, 3},   {{0, 1, 0, 0, 5}, 5, 2, 3.3, 2, 5.15, 3},
      {{1, 0, 0, 0, 4}, 3, 2, 3.0, 1, 4.7, 0},    {{1, 0, 0, 0, 5}, 4, 2, 3.3, 1, 5.0, 0},
      {{0, 0, 1, 0, 4}, 6, 6, 3.2, 3, 5.4, 10},   {{0, 0, 1, 0, 5}, 7, 6, 3.5, 3, 5.7, 10},
      {{0, 0, 0, 1, 4}, 11, 24, 0.8, 11, 5.0, 0}, {{0, 0, 0, 1, 5}, 12, 24, 1.1, 11, 5.3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Restart(c.level));
    SpawnGoat(2, 1, 0, 300);
    RunToAge(2, 60, RunLayer1);
    ClearEnemyBulletPool();
    Frame(RunLayer1);
    const int spread = CountType(TakeBullets(), 28);
    RunToAge(2, 110, RunLayer1);
    ClearEnemyBulletPool();
    const int fanType = c.level.x ? 356 : 126;
    const int centreType = c.level.x ? 300 : 9;
    const int cycle = 70 * c.level.x + 20 * (4 + c.level.e - c.level.v);
    int shotFrames = 0, clusters = 0;
    for (int k = 0; k < cycle; ++k) {
      Frame(RunLayer1);
      const auto shots = TakeBullets();
      const int fans = CountType(shots, fanType);
      if (fans == 0) continue;
      ++shotFrames;
      EXPECT_EQ(fans, c.fanPerFrame);
      clusters += CountType(shots, centreType);
      for (const Shot& s : shots) {
        if (s.type == fanType) {
          EXPECT_NEAR(s.speed, c.fanSpeed, 1e-6);
        }
        if (s.type == centreType) {
          EXPECT_NEAR(s.speed, c.clusterSpeed, 1e-6);
        }
      }
    }
    EXPECT_EQ(shotFrames, c.shotFrames);
    EXPECT_EQ(clusters, c.clusters);
    EXPECT_EQ(spread, c.spread);
  }
}

// A cluster: four satellites 12 pixels round the gun point, each turned by
// 0.026 sin(t) off the aim, and the centre bullet on the aim; the fans'
// parameter falls toward the fan's ends and over the cycle.
TEST_F(GoatTest, ClusterAndFanShape) {
  SpawnGoat(2, 1, 0, 300);
  RunToAge(2, 115, RunLayer1);  // c = 5 on the next call
  ClearEnemyBulletPool();
  Frame(RunLayer1);
  const Real px = enemy.x[2] + Real(35) - cameraX;
  const auto shots = TakeBullets();
  const double aim = goatAimAngle[0].Value();
  int satellites = 0;
  for (const Shot& s : shots) {
    if (s.type == 9) {
      EXPECT_NEAR(s.angle, aim, 1e-6);
    }
    if (s.type == 7) {
      ++satellites;
      const double off = s.angle - aim;
      EXPECT_NEAR(std::fabs(off), 0.026 * std::sqrt(0.5), 1e-6);
      EXPECT_NEAR(std::hypot(s.x - px.Value(), s.y - (enemy.y[2].Value() - 56)), 12.0, 1e-3);
    }
    if (s.type == 126) {
      const bool inner = std::fabs(std::fabs(s.angle - aim) - 0.24) < 1e-3;
      EXPECT_EQ(s.param, inner ? 44 : 40) << s.angle;
    }
  }
  EXPECT_EQ(satellites, 4);
}

// A bomb that spends the hit points at ages 45 to 59, before the destruction
// counts: the Goat takes no further hits, and is destroyed on its first frame
// from age 60, credited to the bomb's side with the plain score.
TEST_F(GoatTest, BombSpentBeforeDestructionAge) {
  SpawnGoat(2, 1, 1, 300);
  RunToAge(2, 50, RunLayer1);
  enemy.hitPoints[2] = 60;
  BlastAt(enemy.x[2] - cameraX, enemy.y[2] - sceneryY);
  Frame(RunLayer1);
  EXPECT_EQ(enemy.hitPoints[2], -30);
  ClearBombTable();
  RunToAge(2, 60, RunLayer1);
  EXPECT_EQ(enemy.age[2], 60);
  EXPECT_EQ(enemyKillCount, 0);
  player.killedByLockShot[0] = 1;  // a lock-shot kill elsewhere in between
  ClearEnemyBulletPool();
  Frame(RunLayer1);
  EXPECT_EQ(enemy.age[2], 10001);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(player.score[0], 950);
  EXPECT_EQ(enemy.killer[2], 0);
  EXPECT_EQ(LiveBullets(), 0);  // a destroyed Goat fires no hull spread
  RunToAge(2, 10011, RunLayer1);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(player.score[0], 950);
}

}  // namespace
