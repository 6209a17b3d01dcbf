// The stage-1 mid-boss Serpent, its body's roe launch and its roe.
#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/stages/stage1/serpent.h"

namespace {

constexpr double SerpentAtX = 300;
constexpr double SerpentAtY = 240;

class SerpentTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    dynamicRank = 0;
    framePhaseHalf4 = 1;
  }

  // The row as the carrier hands it over, with the given life, after its
  // first frame (age 1).
  static void HandOver(int life) {
    bossGaugeMax = life;
    setPieceTimer = SerpentHandOverTime;
    serpentHeading = 0;
    serpentSpeed = 0;
    Spawn(SerpentRow, 1, 0, SerpentAtX, SerpentAtY);
    midBossActive = 1;
    Pinned();
  }
  // One frame with the Serpent held at its test point.
  static void Pinned() {
    serpentX = Real(SerpentAtX);
    serpentY = Real(SerpentAtY);
    serpentSpeed = 0;
    UpdateSerpent();
  }
  static int LiveBullets() {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += enemyBullet.state[i] != 0 ? 1 : 0;
    return n;
  }
};

// The foremost box takes normal-shot damage only from age 58; lock shots and
// the other boxes always damage.
TEST_F(SerpentTest, DamageWindowOfTheForemostBox) {
  struct Case {
    int age;
    bool lock;
    double dx, dy;  // shot point from the Serpent's reference point
    bool damaged;
  };
  const Case cases[] = {
      {57, false, -120, -60, false},  // box 1, normal shot, too young
      {58, false, -120, -60, true},   // box 1 from age 58
      {10, true, -120, -60, true},    // box 1, lock shot at any age
      {10, false, 0, 0, true},        // box 2
      {10, false, 100, 100, true},    // box 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "age " << c.age << " lock " << c.lock << " at " << c.dx << "," << c.dy);
    SetUp();
    HandOver(30000);
    enemy.age[SerpentRow] = c.age;
    if (c.lock) {
      LockShot(0, SerpentAtX + c.dx, SerpentAtY + c.dy);
    } else {
      NormalShot(0, SerpentAtX + c.dx, SerpentAtY + c.dy);
    }
    Pinned();
    EXPECT_EQ(enemy.hitPoints[SerpentRow] < 30000, c.damaged);
    EXPECT_GT(enemy.flashTimer[SerpentRow], 0);  // a hit flashes in any case
    EXPECT_EQ(bossGauge, enemy.hitPoints[SerpentRow]);
    ClearShots();
  }
}

// Each side scores 10 a frame while its hit flag is up; the flag is cleared
// only on frames whose framePhaseHalf4 is 0.
TEST_F(SerpentTest, HitScoreLastsUntilAClearingFrame) {
  HandOver(30000);
  const int64_t before = player.score[0];
  const struct {
    int half;
    bool shot;
    int64_t gained;  // score gained by the end of the frame
  } frames[] = {{1, true, 10}, {1, false, 20}, {0, false, 20}, {0, true, 30}, {0, false, 30}};
  for (const auto& f : frames) {
    framePhaseHalf4 = f.half;
    if (f.shot) NormalShot(0, SerpentAtX, SerpentAtY);
    Pinned();
    ClearShots();
    EXPECT_EQ(player.score[0] - before, f.gained);
  }
}

// The kill raises dynamicRank at death frame 5: + 1 above Normal, + 1 more
// when both sides' scores add up to a million (on any difficulty).
TEST_F(SerpentTest, KillRaisesDynamicRank) {
  struct Case {
    int easy, normal, veryHard;
    int64_t score0, score1;
    int rank;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 1},              {0, 0, 0, 600000, 400000, 2},  {0, 0, 1, 999999, 0, 1},
      {0, 1, 0, 999999, 0, 0},         {0, 1, 0, 0, 1000000, 1},      {1, 0, 0, 2000000, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "easy " << c.easy << " normal " << c.normal << " scores " << c.score0 << "+"
                                    << c.score1);
    SetUp();
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    HandOver(1);
    NormalShot(0, SerpentAtX, SerpentAtY);
    Pinned();
    ClearShots();
    ASSERT_EQ(bossPhase, 1);
    EXPECT_EQ(enemyKillCount, 1);
    EXPECT_EQ(bossGaugeTimer, 10000000);
    player.score[0] = c.score0;  // the scores the death frame sees
    player.score[1] = c.score1;
    Run(UpdateSerpent, 3);
    EXPECT_EQ(dynamicRank, 0);
    UpdateSerpent();  // death frame 5
    EXPECT_EQ(dynamicRank, c.rank);
  }
}

// The death sequence: the schedule's pause and the overlays at death frame
// 70, the row freed at 77, the flags dropped one frame later.
TEST_F(SerpentTest, DeathSequenceFreesTheRowAndThenTheFlags) {
  HandOver(1);
  NormalShot(0, SerpentAtX, SerpentAtY);
  Pinned();  // the kill frame runs death frame 1
  ClearShots();
  Run(UpdateSerpent, 68);
  EXPECT_EQ(sceneAuxCounter, 0);
  UpdateSerpent();  // death frame 70
  EXPECT_EQ(sceneAuxCounter, 90);
  EXPECT_EQ(whiteOverlayTimer, 50);
  EXPECT_EQ(whiteFlashTimer, 18);
  EXPECT_EQ(heavyShakeTimer, 40);
  Run(UpdateSerpent, 6);  // death frame 76 frees the row
  EXPECT_EQ(enemy.alive[SerpentRow], 0);
  EXPECT_EQ(enemy.age[SerpentRow], 0);
  EXPECT_EQ(midBossActive, 1);
  EXPECT_EQ(largeEnemyPresent, 1);
  UpdateSerpent();
  EXPECT_EQ(midBossActive, 0);
  EXPECT_EQ(largeEnemyPresent, 0);
}

// At the time limit the Serpent lets go of its target and cannot be hit; a
// kill on the frame before still runs the whole death sequence.
TEST_F(SerpentTest, TimeLimitEscapeAndLastFrameKill) {
  struct Case {
    int life;
    int phase, deathFrame;  // after the two frames
    bool targetHeld;
  };
  const Case cases[] = {{1, 1, 3, false}, {30000, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "life " << c.life);
    SetUp();
    HandOver(c.life);
    ASSERT_NE(enemy.lockOnTarget[SerpentRow], -1);
    setPieceTimer = SerpentTimeLimit - 1;
    NormalShot(0, SerpentAtX, SerpentAtY);
    Pinned();  // the last frame before the limit: hits still count
    ASSERT_EQ(setPieceTimer, SerpentTimeLimit);
    const int life = enemy.hitPoints[SerpentRow];
    ClearShots();
    NormalShot(0, SerpentAtX, SerpentAtY);
    Pinned();  // the limit: no more hits
    ClearShots();
    EXPECT_EQ(bossPhase, c.phase);
    EXPECT_EQ(bossCounters[1], c.deathFrame);
    EXPECT_EQ(enemy.hitPoints[SerpentRow], life);
    EXPECT_EQ(enemy.lockOnTarget[SerpentRow] != -1, c.targetHeld);
    EXPECT_EQ(bossGaugeTimer, 10000000);
  }
}

// The body drops two roe on each launch frame of the first cycle only, each
// into its row only when that row is free.
TEST_F(SerpentTest, RoeLaunchOnlyInTheFirstCycleIntoFreeRows) {
  struct Case {
    int counter, cycle;
    bool row24Busy;
    int launched24, launched25;  // 1 when the row got a fresh roe
  };
  const Case cases[] = {
      {56, 0, false, 1, 1}, {56, 0, true, 0, 1}, {56, 1, false, 0, 0}, {57, 0, false, 0, 0}, {224, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter << " cycle " << c.cycle << " busy " << c.row24Busy);
    SetUp();
    setPieceTimer = 600;
    serpentX = Real(SerpentAtX);
    serpentY = Real(SerpentAtY);
    serpentSpeed = 0;
    bossAttackTimers[1] = c.counter;
    bossCycleCount = c.cycle;
    if (c.row24Busy) {
      Spawn(24, 1, 0, 100, 100);
      enemy.age[24] = 777;
    }
    UpdateSerpentBody();
    EXPECT_EQ(enemy.alive[24] == 1 && enemy.age[24] == 0, c.launched24 == 1);
    EXPECT_EQ(enemy.alive[25] == 1 && enemy.age[25] == 0, c.launched25 == 1);
    EXPECT_EQ(dronesActive, c.launched24 + c.launched25 > 0 ? 1 : 0);
    if (c.launched25 == 1) {
      // Instance 5 of launch k = 2: the second of its pair, 41 right and 21 below.
      EXPECT_EQ(roeWaterLevel[5], 60 + 36);
      EXPECT_DOUBLE_EQ(enemy.y[25].Value(), SerpentAtY + 35 + 21);
    }
    EXPECT_EQ(setPieceTimer, 601);
  }
}

// A whole fight from the launch out of the deck to the escape at the time
// limit, on every difficulty: the roe drop in the first cycle, the Serpent
// leaves after the limit and the flags fall.
TEST_F(SerpentTest, LaunchToEscapeOnEveryDifficulty) {
  const struct {
    int easy, normal, veryHard, extreme;
  } cases[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.easy << c.normal << c.veryHard << c.extreme);
    SetUp();
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    extremeFlag = c.extreme;
    ResetRunState();
    player.x[0] = 40;
    player.y[0] = 470;
    player.invulnerableTimer[0] = 1000000;
    setPieceTimer = 0;
    for (int t = 0; t < SerpentHandOverTime; ++t) UpdateSerpentBody();
    bossGaugeMax = 30000;
    Spawn(SerpentRow, 1, 0, 0, 0);
    midBossActive = 1;
    int roeLaunched = 0;
    int escapeTime = 0;
    for (int frame = 0; frame < 3000 && midBossActive > 0; ++frame) {
      sceneFrame += 1;
      framePhaseHalf4 = (sceneFrame % 4) / 2;
      framePhase3 = sceneFrame % 3;
      if (dronesActive > 0) UpdateSerpentRoe();
      UpdateSerpent();
      for (int row = RoeFirstRow; row < RoeFirstRow + RoeCount; ++row) {
        roeLaunched += (enemy.alive[row] > 0 && enemy.age[row] == 0) ? 1 : 0;
      }
      if (enemy.alive[SerpentRow] == 0 && escapeTime == 0) escapeTime = setPieceTimer;
      for (int i = 0; i < EnemyBulletCapacity; ++i) enemyBullet.state[i] = 0;  // keep the pool open
    }
    EXPECT_EQ(midBossActive, 0);
    EXPECT_EQ(bossPhase, 0);
    EXPECT_EQ(enemyKillCount, 0);
    EXPECT_GT(escapeTime, SerpentTimeLimit);
    EXPECT_GT(roeLaunched, 0);
    EXPECT_LE(roeLaunched, 12);
    EXPECT_EQ(bossCycleCount > 0, true);
  }
}

class RoeTest : public SerpentTest {
 protected:
  // A roe of instance n floating at the world point (x, 390) at the age.
  static int Floating(int n, int age, double x) {
    const int row = RoeFirstRow + n;
    Spawn(row, 1, 0, x, 100);
    dronesActive = 1;
    UpdateSerpentRoe();  // the spawn frame sets the life
    enemy.age[row] = age;
    enemy.x[row] = Real(x);
    enemy.y[row] = Real(390);
    enemy.speed[row] = 0;
    roeWaterLevel[n] = 0;
    return row;
  }
};

// A roe takes no damage in the air or in its first five frames on the
// water; it can be locked on from its splash.
TEST_F(RoeTest, DamageAndLockWindows) {
  struct Case {
    int age;
    bool damaged, locked;
  };
  const Case cases[] = {{400, false, false}, {500, false, true}, {504, false, true}, {505, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "age " << c.age);
    SetUp();
    cameraX = 1000;
    const int row = Floating(4, c.age, c.age < 500 ? 300 : 1300);
    if (c.age < 500) enemy.y[row] = 100;
    NormalShot(0, 300, c.age < 500 ? 100 : 390);
    UpdateSerpentRoe();
    ClearShots();
    EXPECT_EQ(enemy.hitPoints[row] < 100, c.damaged);
    EXPECT_EQ(enemy.lockOnTarget[row] != -1, c.locked);
  }
}

// The roe fire upward, never on Easy, never near a ship and not left of the
// firing line.
TEST_F(RoeTest, FiringRules) {
  struct Case {
    int easy, normal, veryHard;
    int age;
    double screenX;
    double shipX, shipY;
    int bullets;
  };
  const Case cases[] = {
      {0, 0, 0, 550, 300, 40, 440, 1},  {1, 0, 0, 550, 300, 40, 440, 0},  {0, 0, 0, 551, 300, 40, 440, 0},
      {0, 0, 0, 626, 300, 40, 440, 1},  {0, 0, 0, 550, 300, 300, 250, 0}, {0, 0, 0, 550, 185, 40, 440, 0},
      {0, 1, 0, 550, 280, 40, 440, 0},  {0, 1, 0, 706, 300, 40, 440, 1},  {0, 0, 1, 550, 170, 40, 40, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.easy << c.normal << c.veryHard << " age " << c.age
                                    << " x " << c.screenX << " ship " << c.shipX << "," << c.shipY);
    SetUp();
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    ResetRunState();
    player.x[0] = Real(c.shipX);
    player.y[0] = Real(c.shipY);
    cameraX = 1000;
    Floating(4, c.age, 1000 + c.screenX);
    const int before = LiveBullets();
    UpdateSerpentRoe();
    EXPECT_EQ(LiveBullets() - before, c.bullets);
  }
}

// Instances 3 and 13 share an entry splash: the later one restarts it at its
// own point.
TEST_F(RoeTest, SharedEntrySplashRestarts) {
  cameraX = 1000;
  for (int n : {3, 13}) {
    const int row = RoeFirstRow + n;
    Spawn(row, 1, 0, 200 + 10 * n, 100);
    roeWaterLevel[n] = 0;
  }
  dronesActive = 1;
  UpdateSerpentRoe();  // spawn frame
  for (int n : {3, 13}) enemy.y[RoeFirstRow + n] = Real(389.95);
  UpdateSerpentRoe();  // both reach the water line
  for (int n : {3, 13}) EXPECT_EQ(enemy.age[RoeFirstRow + n], 501);
  EXPECT_EQ(setPieceParticle.timer[8], 2);  // started at 1, drawn once
  EXPECT_DOUBLE_EQ(setPieceParticle.x[8].Value(), enemy.x[RoeFirstRow + 13].Value() - 8);
  EXPECT_DOUBLE_EQ(setPieceParticle.y[8].Value(), 430);
  EXPECT_GT(enemy.x[RoeFirstRow + 13].Value(), 1000);  // a world x from the splash on
}

// The flag stays up with no roe alive while the launch counter is inside
// its window, so that later launches run.
TEST_F(RoeTest, FlagFallsOnlyOutsideTheLaunchWindow) {
  const struct {
    int counter;
    int flag;
  } cases[] = {{0, 0}, {1, 1}, {210, 1}, {211, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter);
    dronesActive = 1;
    bossAttackTimers[1] = c.counter;
    UpdateSerpentRoe();
    EXPECT_EQ(dronesActive, c.flag);
  }
}

}  // namespace
