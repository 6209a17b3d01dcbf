// Villago's body: the spawn frame with its change of difficulty, the entry,
// the life split over the three phases, the windows without hits, the damage
// cuts, the phase changes with their scores, its own bomb and the direct
// advance with a bomb running.
#include <cmath>
#include <string>

#include "villago_fixture.h"

namespace {

class VillagoBodyTest : public VillagoTest {
 protected:
  // One frame with a lock centre shot (330 damage) on the body's centre,
  // whether or not it holds a lock-on target.
  static void ShootBody() {
    const int i = PlayerShotIndex(2, 0, 0);
    playerShot.state[i] = 2;
    playerShot.x[i] = enemy.x[Body];
    playerShot.y[i] = enemy.y[Body] - cameraY;
    player.liveLockShots[0] = 1;
    VillagoOnly();
    ClearShots();
    player.liveLockShots[0] = 0;
  }
  // Phase p with its clock run until the body can be hit.
  // (the ships vulnerable, so that phase 2 takes damage), holding a lock-on
  // target.
  void AliveInPhase(int p) {
    PastEntry();
    EnterPhase(p);
    RunClockTo(p + 3, p == 1 ? 122 : 162);
    player.invulnerableTimer[0] = player.invulnerableTimer[1] = 0;
    ASSERT_EQ(enemy.alive[Body], 1);
    ASSERT_NE(enemy.lockOnTarget[Body], -1);
  }
};

TEST_F(VillagoBodyTest, SpawnFrameSwitchesToVeryHardBelowExtremeAndClearsRowsTwentyOn) {
  for (int d = 0; d <= 4; ++d) {
    Begin(d, 1);
    for (int row = 20; row < EnemyCapacity; ++row) {
      enemy.alive[row] = 1;
      enemy.age[row] = row == Body ? 0 : 7;
      enemy.lockOnTarget[row] = 3;
      enemy.flashTimer[row] = 2;
    }
    enemy.alive[10] = 1;
    mercuriusMissilesActive = laserBombersActive = 1;
    const int spawns = enemySpawnCount;
    VillagoOnly();
    const std::string what = "difficulty " + std::to_string(d);
    EXPECT_EQ(extremeFlag, d == 4 ? 1 : 0) << what;
    EXPECT_EQ(veryHardFlag, d == 4 ? 0 : 1) << what;
    EXPECT_EQ(easyFlag + normalFlag, 0) << what;
    EXPECT_EQ(enemyBulletLimit, d == 4 ? 1200 : 370) << what;
    EXPECT_EQ(enemySpawnCount, spawns + 1) << what;
    EXPECT_EQ(mercuriusMissilesActive + laserBombersActive, 0) << what;
    EXPECT_EQ(enemy.alive[10], 1) << what;
    EXPECT_EQ(enemy.age[VgSegment], NoSegmentAfterSpawn) << what;
    for (int row = 23; row < EnemyCapacity; ++row) {
      ASSERT_EQ(enemy.alive[row] + enemy.age[row] + enemy.flashTimer[row], 0) << what << " row " << row;
      ASSERT_EQ(enemy.lockOnTarget[row], -1) << what << " row " << row;
    }
    EXPECT_EQ(enemy.age[Body], 1) << what;
    EXPECT_EQ(bossPhase, 0) << what;
  }
}

TEST_F(VillagoBodyTest, EntrySlowsToADriftAndOpensTheFightAtFrame125) {
  // The origin follows the entry's poses: 10..12 (46, 43), 14 (55, 57), then
  // the flight pose (135, 2).
  struct Step {
    int t;
    int dx, dy;
  };
  const Step kOrigins[] = {{20, 46, 43}, {95, 46, 43}, {110, 55, 57}, {112, 103, 60}, {120, 135, 2}};
  for (const Step& s : kOrigins) {
    RunClockTo(VillagoClock, s.t);
    VillagoOnly();
    EXPECT_DOUBLE_EQ(bossAuxRealA.Value(), (enemy.x[Body] - Real(s.dx)).Value()) << s.t;
    EXPECT_DOUBLE_EQ(bossAuxRealB.Value(), (enemy.y[Body] - Real(s.dy)).Value()) << s.t;
  }
  EXPECT_NEAR(enemy.speed[Body].Value(), 0.25, 1e-5);
  EXPECT_DOUBLE_EQ(enemy.heading[Body].Value(), -1.65);
  // A shot on the body during the entry passes through.
  LockShot(0, enemy.x[Body].Value(), (enemy.y[Body] - cameraY).Value());
  player.liveLockShots[0] = 1;
  RunClockTo(VillagoClock, 125);
  EXPECT_EQ(bossGauge, 165000);
  EXPECT_EQ(playerShot.state[PlayerShotIndex(2, 0, 0)], 5);
  EXPECT_EQ(enemy.alive[Body], 0);
  EXPECT_EQ(bossFightActive, 0);
  ClearShots();
  player.liveLockShots[0] = 0;
  VillagoOnly();  // frame 125
  EXPECT_EQ(enemy.alive[Body], 1);
  EXPECT_EQ(bossFightActive, 1);
  EXPECT_EQ(sceneSubFrame, 20000);
  // The target is where the body was before this frame's move (its heading
  // already turned by the flight's steering).
  EXPECT_NEAR(enemy.x[VgTarget].Value(), enemy.x[Body].Value() - 0.25 * std::cos(enemy.heading[Body].Value()), 1e-3);
  ShootBody();
  EXPECT_EQ(bossGauge, 165000 - 330);
  EXPECT_EQ(enemy.hitPoints[Body], 60000 - 330);
}

TEST_F(VillagoBodyTest, PhaseChangesScoreAndLoseTheDamageBeyondTheShare) {
  struct Case {
    int phase;      // the phase being left
    int bullets;    // live enemy bullets cancelled
    bool lockShot;  // the kill by a lock shot (else a normal shot)
    int gaugeAfter;
    int score;  // added by the kill frame (with the 10 of the hit)
  };
  const Case kCases[] = {
      {0, 0, true, 105000, 1310},         {0, 3, true, 105000, 4 * 1300 + 10}, {0, 3, false, 105000, 1310},
      {1, 3, true, 35000, 4 * 1400 + 10}, {2, 3, true, 0, 4 * 1400 + 10},
  };
  for (const Case& c : kCases) {
    Begin(2, 1);
    if (c.phase == 0) {
      PastEntry();
    } else {
      AliveInPhase(c.phase);
    }
    const int below = c.phase == 0 ? 105000 : (c.phase == 1 ? 35000 : 0);
    bossGauge = below + 15;  // 15 points left in the phase
    ClearEnemyBulletPool();
    for (int i = 0; i < c.bullets; ++i) Bullet(100 + 20 * i, 100);
    player.bulletBasePoints[0] = 0;  // the cancelled bullets themselves pay nothing
    const int64_t before = player.score[0];
    if (c.lockShot) {
      DamageRows(std::vector<int>{Body});
    } else {
      NormalShot(0, enemy.x[Body].Value(), (enemy.y[Body] - cameraY).Value());
      player.liveNormalShots[0] = 1;
    }
    VillagoOnly();
    const std::string what = std::to_string(c.phase) + " " + std::to_string(c.bullets);
    EXPECT_EQ(bossPhase, c.phase + 1) << what;
    EXPECT_EQ(bossGauge, c.gaugeAfter) << what;
    EXPECT_EQ(player.score[0] - before, c.score) << what;
    EXPECT_EQ(enemy.alive[Body], 0) << what;
    EXPECT_EQ(enemy.lockOnTarget[Body], -1) << what;
    EXPECT_EQ(LiveBullets(), 0) << what;
    if (c.phase == 2) {
      EXPECT_EQ(bossEndCounter, 1) << what;
    }
  }
}

TEST_F(VillagoBodyTest, NoHitsWhileAPhaseStarts) {
  for (const int p : {1, 2}) {
    Begin(2, 1);
    PastEntry();
    EnterPhase(p);
    player.invulnerableTimer[0] = 0;
    const int opens = p == 1 ? 120 : 160;
    while (bossCounters[p + 3] <= opens) {
      ShootBody();
      ASSERT_EQ(bossGauge, p == 1 ? 105000 : 35000) << p << " clock " << bossCounters[p + 3];
    }
    ShootBody();
    EXPECT_EQ(bossGauge, (p == 1 ? 105000 : 35000) - 330) << p;
  }
}

TEST_F(VillagoBodyTest, DamageCutsByBombAndInvulnerability) {
  struct Case {
    int difficulty, phase;
    int bombRunning;   // a player's bomb active
    int invulnerable;  // the first player's invulnerableTimer
    bool blast;        // hit by a bomb blast (90) instead of a lock shot (330)
    int damage;
  };
  const Case kCases[] = {
      {2, 0, 0, 0, false, 330},   {2, 0, 1, 0, false, 220}, {2, 1, 1, 0, false, 220},       {2, 2, 1, 0, false, 330},
      {2, 2, 0, 22, false, 330},  {2, 2, 0, 23, false, 0},  {4, 2, 0, 12, false, 330 - 55}, {4, 2, 0, 13, false, 0},
      {4, 0, 0, 100, false, 330}, {2, 0, 1, 0, true, 60},   {2, 1, 1, 0, true, 60},         {2, 2, 1, 20, true, 90},
      {2, 2, 1, 21, true, 0},     {4, 2, 1, 20, true, 90},
  };
  for (const Case& c : kCases) {
    Begin(c.difficulty, 1);
    if (c.phase == 0) {
      PastEntry();
    } else {
      AliveInPhase(c.phase);
    }
    const int before = bossGauge;
    bombActive = c.bombRunning;
    player.invulnerableTimer[0] = c.invulnerable;
    if (c.blast) {
      BlastAt(enemy.x[Body], enemy.y[Body], 400);
      VillagoOnly();
      ClearBlast();
    } else {
      ShootBody();
    }
    bombActive = 0;
    EXPECT_EQ(before - bossGauge, c.damage)
        << c.difficulty << " phase " << c.phase << " bomb " << c.bombRunning << " inv " << c.invulnerable;
  }
}

TEST_F(VillagoBodyTest, OwnBombAtTheThirdCycleOrTheNextPhaseAtOnce) {
  for (const int running : {0, 1}) {
    Begin(2, 1);
    PastEntry();
    bossCycleCount = 2;
    RunClockTo(Phase0Clock, 1455);
    bombActive = running;
    const int64_t score = player.score[0];
    VillagoOnly();
    if (running == 0) {
      EXPECT_EQ(bossInvulnerable, 1);
      EXPECT_EQ(bombActive, 1);
      EXPECT_EQ(bombOwner, 2);
      EXPECT_EQ(bomb.state[0], 1);
      EXPECT_EQ(bossPhase, 0);
    } else {
      EXPECT_EQ(bossPhase, 1);
      EXPECT_EQ(bossInvulnerable, 0);
      EXPECT_EQ(player.score[0], score);
      EXPECT_EQ(LiveExplosions(), 0);
    }
  }
  // The first two cycles end without a bomb and start again at clock 120.
  Begin(2, 1);
  PastEntry();
  while (bossCycleCount == 0) VillagoOnly();
  EXPECT_EQ(bombActive, 0);
  EXPECT_EQ(bossCycleCount, 1);
  EXPECT_EQ(bossIntensity, 1);
  EXPECT_EQ(bossCounters[Phase0Clock], 120);
}

TEST_F(VillagoBodyTest, APhaseChangeHeldBackByItsOwnBombHappensWhenTheBombEnds) {
  PastEntry();
  bossGauge = 105000;  // phase 0's share spent
  bossInvulnerable = 1;
  for (int i = 0; i < 5; ++i) VillagoOnly();
  EXPECT_EQ(bossPhase, 0);
  bossInvulnerable = 0;
  VillagoOnly();
  EXPECT_EQ(bossPhase, 1);
  EXPECT_EQ(bossGauge, 105000);
}

}  // namespace
