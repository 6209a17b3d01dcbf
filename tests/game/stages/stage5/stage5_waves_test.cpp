// The Bustard waves and the three SeaHounds of stage 5's first timeline, in
// frames of a stage (the types with the engine's systems in the driver's
// order), on every difficulty with one and two players: the seams keep the
// ships alive and shoot the aircraft, the hulls and their loads down through
// the engine's own damage path. Run under the sanitizer build it keeps every
// index in range.
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/enemy_fixture.h"
#include "game/engine/frame_phases.h"
#include "game/shell/state_digest.h"
#include "game/stages/stage5/stage5_parts.h"
#include "support/stage_run_seams.h"

namespace {

// The schedule's rows, on a timeline of their own (frames from the start).
struct BustardSpawn {
  int frame, row, pattern, x, y;
};
constexpr BustardSpawn kBustards[] = {
    {20, 92, 0, 740, -10},   {50, 93, 1, 740, 570},   {70, 94, 2, 820, 140},   {1280, 92, 0, 740, -70},
    {1310, 93, 1, 740, 630}, {1330, 94, 2, 830, 150}, {1360, 95, 3, 830, 330}, {1390, 96, 4, 770, 170},
    {3600, 92, 0, 740, -70}, {3615, 93, 1, 740, 630}, {3630, 94, 2, 830, 150}, {3645, 95, 3, 830, 330},
    {3660, 96, 4, 770, 170}, {3670, 97, 5, 770, 310},
};
struct SeaHoundSpawn {
  int frame, row, pattern;
};
constexpr SeaHoundSpawn kSeaHounds[] = {{300, 6, 2}, {3780, 5, 10}, {4630, 6, 11}};
constexpr int LastFrame = 6000;

struct WaveRecord {
  int bustardKills = 0;
  int hullsSunk = 0;  // SeaHounds shot down in both lives
  int oneUps = 0;
  int maxBullets = 0;
  uint64_t digest = 0;
};

class Stage5WavesTest : public EnemyFixture {
 protected:
  void Begin(int difficulty, int sides) {
    EnemyFixture::SetUp();
    SetLevel(difficulty);
    playerCount = sides;
    stageNumber = 5;
    dynamicRank = 0;
    cameraX = Real(20000);
    cameraY = Real(0);
  }

  static void Spawn(int k) {
    for (const BustardSpawn& b : kBustards) {
      if (b.frame == k) StartBustard(b.row, b.pattern, Real(b.x), Real(b.y));
    }
    for (const SeaHoundSpawn& s : kSeaHounds) {
      if (s.frame == k) StartSeaHound(s.row, s.pattern);
    }
  }

  static void StageFrame(int k, const std::vector<int>& damaged) {
    BeginSeamedFrame(damaged);
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    Spawn(k);
    if (seaHoundActive > 0) UpdateSeaHound();
    if (bustardActive > 0) UpdateBustard();
    RunEngineAfterEnemies();
  }

  static WaveRecord RunWaves(bool shoot) {
    WaveRecord r;
    const std::vector<int> rows = {5, 6, 15, 16, 92, 93, 94, 95, 96, 97};
    for (int k = 0; k < LastFrame; ++k) {
      const int kills = enemyKillCount;
      const bool bustardsOnly = seaHoundActive == 0;
      StageFrame(k, shoot ? rows : std::vector<int>{});
      if (bustardsOnly) r.bustardKills += enemyKillCount - kills;
      for (int row : {5, 6}) r.hullsSunk += enemy.age[row] == 20001 ? 1 : 0;
      r.oneUps = ItemsOfKind(OneUp) > r.oneUps ? ItemsOfKind(OneUp) : r.oneUps;
      r.maxBullets = liveBulletCount > r.maxBullets ? liveBulletCount : r.maxBullets;
    }
    r.digest = ComputeStateDigest();
    return r;
  }
};

TEST_F(Stage5WavesTest, ShotDownOnEveryDifficulty) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
      Begin(difficulty, sides);
      const WaveRecord r = RunWaves(true);
      const std::string what = std::to_string(difficulty) + " " + std::to_string(sides);
      EXPECT_EQ(seaHoundActive, 0) << what;
      EXPECT_EQ(bustardActive, 0) << what;
      EXPECT_GT(r.bustardKills, 0) << what;
      EXPECT_EQ(r.hullsSunk, 3) << what;
      EXPECT_EQ(seaHoundLoadKills, 2) << what << ": both loads shot down";
      EXPECT_EQ(dynamicRank, 1) << what;
      EXPECT_EQ(r.oneUps, 1) << what;
      EXPECT_GT(r.maxBullets, 0) << what;
      for (int row : {5, 6}) EXPECT_EQ(enemy.alive[row], 0) << what;
    }
  }
}

TEST_F(Stage5WavesTest, LeftAloneTheyFlyOffAndTwoRunsAgree) {
  Begin(3, 2);
  const WaveRecord first = RunWaves(false);
  EXPECT_EQ(seaHoundActive, 0);
  EXPECT_EQ(bustardActive, 0);
  EXPECT_EQ(first.bustardKills, 0);
  EXPECT_EQ(first.hullsSunk, 0);
  EXPECT_EQ(seaHoundLoadKills, 0);
  Begin(3, 2);
  const WaveRecord second = RunWaves(false);
  EXPECT_EQ(first.digest, second.digest);
  Begin(1, 2);
  const WaveRecord a = RunWaves(true);
  Begin(1, 2);
  const WaveRecord b = RunWaves(true);
  EXPECT_EQ(a.digest, b.digest);
}

}  // namespace
