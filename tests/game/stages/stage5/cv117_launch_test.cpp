// CV-117's launches and its Belugas: the hatch craft after the hatches
// open, the hatch rows run only while fully open, the waves' intervals by
// difficulty, and the wave craft's windows (shots from age 25, point-blank
// from age 20, their fans while young, the Extreme parting fan).
#include <string>
#include <vector>

#include "cv117_fixture.h"

namespace {

class Cv117LaunchTest : public Cv117Test {
 protected:
  // A wave craft as a wave launches it, standing still at the screen point.
  static void PlaceWaveCraft(int row, double x, double screenY) {
    enemy.age[row] = 1;
    enemy.pattern[row] = 0;
    enemy.x[row] = Real(x);
    enemy.y[row] = Real(screenY) + cameraY;
    enemy.heading[row] = kPi;
    enemy.speed[row] = Real(0);
    stageEventFlag = 1;
  }
  static int NewWaveCraft() {
    int n = 0;
    for (int row = WaveFirstRow; row < CarrierBelugaEndRow; ++row) n += enemy.age[row] == 2 ? 1 : 0;
    return n;
  }
};

// The hatches open at phase-0 clock 1240 (sceneSubFrame 2289); each hatch's
// first craft comes 44 frames later, then one every 7 frames.
TEST_F(Cv117LaunchTest, HatchCraftFollowTheOpening) {
  RunTo(2289);
  Frame();
  ASSERT_EQ(bossAttackTimers[HatchTimer], 1);
  int frames = 0;
  while (enemy.age[HatchFirstRow] == 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 44);
  EXPECT_EQ(enemy.age[HatchFirstRow], 2) << "launched and run in the same frame";
  EXPECT_EQ(enemy.age[HatchFirstRow + 3], 2) << "the second hatch launches with the first";
  EXPECT_EQ(enemy.pattern[HatchFirstRow], 1);
  EXPECT_EQ(enemy.pattern[HatchFirstRow + 3], 2);
  EXPECT_EQ(stageEventFlag, 1);
  for (int i = 0; i < 7; ++i) Frame();
  EXPECT_EQ(enemy.age[HatchFirstRow + 1], 2);
  EXPECT_EQ(enemy.age[HatchFirstRow + 4], 2);
}

// A craft in a hatch row moves only on frames when its hatch stands fully
// open with its timer past the launch lead.
TEST_F(Cv117LaunchTest, HatchRowsRunOnlyWhileFullyOpen) {
  RunTo(1100);
  const int row = HatchFirstRow + 1;
  struct Case {
    int timer;
    bool moves;
  } cases[] = {{101, true}, {10004, true}, {10010, false}, {14, false}, {30, false}, {40, false}, {10025, false}};
  for (const Case& c : cases) {
    enemy.age[row] = 5;
    enemy.pattern[row] = 1;
    enemy.x[row] = Real(300);
    enemy.y[row] = Real(300);
    enemy.heading[row] = Real(0);
    enemy.speed[row] = Real(5);
    stageEventFlag = 1;
    bossAttackTimers[HatchTimer] = c.timer;
    Frame();
    EXPECT_EQ(enemy.x[row] == Real(305), c.moves) << c.timer;
    EXPECT_EQ(enemy.age[row], c.moves ? 6 : 5) << c.timer;
  }
}

// The waves on the drive clock: every 15 frames from 1 to 133 (not on
// Extreme), then every 6E + 3N - 4EX - VH + 9 frames from 180 (5 on Extreme)
// below 390; two craft a wave, at x 800.
TEST_F(Cv117LaunchTest, WaveIntervalsByDifficulty) {
  struct Row {
    int difficulty;
    int early;      // waves of 1..133
    int lateFirst;  // the first later wave, its step and count
    int step;
    int late;
  } rows[] = {{0, 9, 180, 15, 14}, {1, 9, 180, 12, 18}, {2, 9, 180, 9, 24}, {3, 9, 184, 8, 26}, {4, 0, 5, 5, 77}};
  for (const Row& r : rows) {
    Begin(r.difficulty, 1);
    RunTo(1100);
    bossCounters[DriveClock] = 1;
    std::vector<int> waves;
    while (bossCounters[DriveClock] < 400) {
      const int c = bossCounters[DriveClock];
      Frame();
      const int n = NewWaveCraft();
      if (n > 0) {
        waves.push_back(c);
        EXPECT_EQ(n, 2) << r.difficulty << " at " << c;
      }
    }
    ASSERT_EQ(static_cast<int>(waves.size()), r.early + r.late) << r.difficulty;
    for (int i = 0; i < r.early; ++i) EXPECT_EQ(waves[i], 1 + 15 * i) << r.difficulty;
    for (int i = 0; i < r.late; ++i) EXPECT_EQ(waves[r.early + i], r.lateFirst + r.step * i) << r.difficulty;
  }
}

// The wave craft's windows: shots hurt from age 25 (before, they only
// flash); the front of a firing ship destroys it from age 20, as a lock-shot
// kill while the side fires its lock shot.
TEST_F(Cv117LaunchTest, WaveCraftWindows) {
  constexpr int row = WaveFirstRow;
  for (const int age : {10, 25}) {
    Begin(2, 1);
    PlaceWaveCraft(row, 300, 200);
    while (enemy.age[row] < age) UpdateCarrierBelugas(row, row + 1);
    NormalShot(0, 300, 200);
    UpdateCarrierBelugas(row, row + 1);
    EXPECT_EQ(enemy.hitPoints[row], age >= 25 ? 220 : 240) << age;
    EXPECT_EQ(enemy.flashTimer[row], 3) << age;
  }
  struct Case {
    int age;
    int normal, lock;
    bool killed;
    int byLock;
  } cases[] = {{19, 5, 0, false, 0}, {20, 5, 0, true, 0}, {20, 0, 5, true, 1}, {30, 5, 5, true, 1}, {30, 0, 0, false, 0}};
  for (const Case& c : cases) {
    Begin(2, 1);
    PlaceWaveCraft(row, 300, 200);
    while (enemy.age[row] < c.age) UpdateCarrierBelugas(row, row + 1);
    player.x[0] = Real(250);
    player.y[0] = Real(200);
    player.normalFireTimer[0] = c.normal;
    player.lockShotFrames[0] = c.lock;
    player.killedByLockShot[0] = -1;
    killer = 1;
    UpdateCarrierBelugas(row, row + 1);
    const std::string what = std::to_string(c.age) + " " + std::to_string(c.normal) + " " + std::to_string(c.lock);
    EXPECT_EQ(enemy.age[row] == 0, c.killed) << what;
    if (!c.killed) continue;
    EXPECT_EQ(enemy.killer[row], 0) << what;
    EXPECT_EQ(player.killedByLockShot[0], c.byLock) << what;
    EXPECT_EQ(LiveExplosions(), 1) << what;
    EXPECT_EQ(stageEventFlag, 0) << what << ": the last craft gone";
  }
}

// The wave craft's fans by difficulty (every 5 frames from age 4), and on
// Extreme no fans but a parting fan of 9 to 23 bullets at its destruction.
TEST_F(Cv117LaunchTest, WaveCraftFire) {
  struct Row {
    int difficulty;
    int lastAge, volleys, perVolley;
    double firstSpeed;
  } rows[] = {{0, 19, 4, 1, 5.8}, {1, 29, 6, 1, 6.4}, {2, 39, 8, 2, 6.8}, {3, 64, 13, 3, 7.0}, {4, 0, 0, 0, 0}};
  constexpr int row = WaveFirstRow;
  for (const Row& r : rows) {
    Begin(r.difficulty, 1);
    PlaceWaveCraft(row, 500, 300);
    int volleys = 0;
    int lastAge = 0;
    int perVolley = 0;
    double firstSpeed = 0;
    while (enemy.age[row] < 80) {
      const int a = enemy.age[row];
      ClearEnemyBulletPool();
      UpdateCarrierBelugas(row, row + 1);
      const std::vector<LoggedBullet> v = LiveBulletLog();
      if (v.empty()) continue;
      EXPECT_EQ(CountBulletType(v, 52), static_cast<int>(v.size())) << r.difficulty;
      if (volleys == 0) firstSpeed = v[0].speed;
      volleys += 1;
      lastAge = a;
      perVolley = static_cast<int>(v.size());
    }
    EXPECT_EQ(volleys, r.volleys) << r.difficulty;
    EXPECT_EQ(lastAge, r.lastAge) << r.difficulty;
    EXPECT_EQ(perVolley, r.perVolley) << r.difficulty;
    EXPECT_NEAR(firstSpeed, r.firstSpeed, 1e-5) << r.difficulty;
  }
  // A craft destroyed on a volley frame still fires that volley: shot down
  // point-blank at age 29 on Hard, it has fired 6 volleys of 2.
  Begin(2, 1);
  PlaceWaveCraft(row, 500, 300);
  int fired = 0;
  while (enemy.age[row] > 0) {
    if (enemy.age[row] == 29) {
      player.x[0] = Real(450);
      player.y[0] = Real(300);
      player.normalFireTimer[0] = 5;
    }
    ClearEnemyBulletPool();
    UpdateCarrierBelugas(row, row + 1);
    fired += CountBulletType(LiveBulletLog(), 52);
  }
  EXPECT_EQ(fired, 12);
  Begin(4, 1);
  PlaceWaveCraft(row, 300, 200);
  while (enemy.age[row] < 20) UpdateCarrierBelugas(row, row + 1);
  EXPECT_EQ(enemy.hitPoints[row], 20);
  player.x[0] = Real(250);
  player.y[0] = Real(200);
  player.normalFireTimer[0] = 5;
  ClearEnemyBulletPool();
  UpdateCarrierBelugas(row, row + 1);
  const std::vector<LoggedBullet> fan = LiveBulletLog();
  EXPECT_EQ(CountBulletType(fan, 367), 13) << "2 x (300 x 6 / 640) + 9";
  EXPECT_EQ(fan[0].param, 10500);
  EXPECT_EQ(fan[0].speed, 1.0);
}

}  // namespace
