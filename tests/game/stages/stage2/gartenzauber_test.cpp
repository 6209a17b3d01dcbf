// Gartenzauber: the start on its clock, the gauge shared by the three phases,
// the windows in which the core cannot be hit, the pay of the phase changes
// and the kill, the time-outs, the sides it aims at, and the death sequence
// up to the stage clear.
#include "game/stages/stage2/gartenzauber_fixture.h"
#include "tests/game/stages/boss_death_cues.h"

namespace {

// The first call spawns the boss with the hangar flag set; none of rows 10 to 19 is alive yet, and
// the boss's aims all start at pi.
TEST_F(GartenzauberTest, StartsOnItsClockAndOpensTheFightAtClock135) {
  stageEventFlag = 1;
  Frame();
  EXPECT_EQ(setPieceTimer, 2) << "advanced twice a call";
  EXPECT_EQ(stageEventFlag, 0) << "the hangar flag is cleared";
  EXPECT_EQ(enemySpawnCount, 1);
  EXPECT_EQ(enemy.x[Core], Real(-40));
  EXPECT_EQ(enemy.y[Core], Real(-355));
  for (int i = 0; i < BossAimCount; ++i) EXPECT_EQ(bossAimAngles[i], kPi);
  for (int row = 10; row <= 19; ++row) EXPECT_EQ(enemy.alive[row], 0);
  // The gauge at fight frame 15, the clock from fight frame 30.
  for (int f = 1; f < 15; ++f) Frame();
  EXPECT_EQ(bossGauge, 0);
  Frame();
  EXPECT_EQ(bossGauge, GartenzauberGauge);
  EXPECT_EQ(bossGaugeMax, GartenzauberGauge);
  EXPECT_EQ(bossGaugeTimer, 1);
  for (int f = 16; f < 30; ++f) Frame();
  EXPECT_EQ(bossCounters[ClockCounter], 0);
  Frame();
  EXPECT_EQ(bossCounters[ClockCounter], 2) << "1 at the start-up, + 1 in the same call";
  // RunToClock stops on the first frame whose clock has reached 135, and the core is still dead
  // there; only the next frame brings it to life and opens the fight.
  RunToClock(135);
  EXPECT_EQ(enemy.alive[Core], 0);
  EXPECT_EQ(bossFightActive, 0);
  Frame();
  EXPECT_EQ(enemy.alive[Core], 1);
  EXPECT_EQ(bossFightActive, 1);
  EXPECT_EQ(enemy.hitPoints[Core], 65000) << "the gauge less the later phases' share";
  EXPECT_GE(bossCoreLockTarget, 0);
  EXPECT_EQ(bossCoreLockTarget, enemy.lockOnTarget[Core]);
  EXPECT_GE(enemy.lockOnTarget[GartenzauberUpperPodRow], 0) << "the pods hold targets in the first phases";
}

// FirstHittableClock reads each phase's own counter, since bossCounters is indexed by phase;
// KillWhenHittable then waits for the core to live and ends the phase with one large shot.
TEST_F(GartenzauberTest, CoreCanBeHitOnlyFromClock135And171And121) {
  EXPECT_EQ(FirstHittableClock(ClockCounter), 135);
  KillWhenHittable();
  ASSERT_EQ(bossPhase, 1);
  EXPECT_EQ(FirstHittableClock(Phase1Counter), 171) << "alive from 151, which jumps to 170 at once";
  KillWhenHittable();
  ASSERT_EQ(bossPhase, 2);
  EXPECT_EQ(FirstHittableClock(Phase2Counter), 121) << "alive from 120, after that frame's hit tests";
}

// The lock-shot pay is the listed product, 5 x 4 x 200 = 4000 in phase 0 against 1000 for a normal
// shot; the final kill multiplies its 1100 by the same 4.
TEST_F(GartenzauberTest, PhaseChangesPayByPhaseTimesTheMultiplierOfALockShotKill) {
  struct Case {
    int phase;
    bool lockShot;
    int64_t pay;
    int gaugeAfter;
  } cases[] = {
      {0, false, 1000, GartenzauberPhase1Share},
      {0, true, 5 * 4 * 200, GartenzauberPhase1Share},
      {1, false, 1200, GartenzauberPhase2Share},
      {1, true, 6 * 4 * 200, GartenzauberPhase2Share},
      {2, false, 1100, 0},
      {2, true, 1100 * 4, 0},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh fight, because the one before it changed the phase, the gauge and
    // the score.
    SetUp();
    if (c.phase == 0) {
      RunToClock(140);
    } else {
      EnterPhaseDirectly(c.phase, 300);
    }
    player.bulletBasePoints[0] = 0;  // the cancelled bullets pay nothing
    const int share = c.phase == 0 ? GartenzauberPhase1Share : (c.phase == 1 ? GartenzauberPhase2Share : 0);
    // With 20 points left above the next share, the 500-point shot crosses the boundary with 480
    // to spare, and gaugeAfter expects that surplus to be dropped.
    bossGauge = share + 20;  // 20 hit points left
    ClearEnemyBulletPool();
    // Three enemy bullets, 100, 110 and 120 to the left of the core, give the phase change bullets
    // to cancel; the zero base points keep them out of the score.
    for (int b = 0; b < 3; ++b) Bullet((CoreX() - Real(100 + 10 * b)).Value(), enemy.y[Core].Value() + 60);
    if (c.lockShot) {
      ShootCoreWithLockShot(500);
    } else {
      ShootCore(500);
    }
    // The score is cleared after the shot is fired, so it holds only what the frame adds: the pay
    // plus 10 for the hit.
    player.score[0] = 0;
    Frame();
    EXPECT_EQ(bossPhase, c.phase + 1) << c.phase << " " << c.lockShot;
    EXPECT_EQ(player.score[0], c.pay + 10) << c.phase << " " << c.lockShot << ": the pay and the frame's hit score";
    EXPECT_EQ(bossGauge, c.gaugeAfter) << "overkill is discarded";
    EXPECT_EQ(enemy.killer[Core], 0);
    EXPECT_EQ(enemyKillCount, 0) << "the boss adds no kill";
    bool popup = false;
    // The popups are scanned for a multiplier of 4, which the cases expect only after a lock-shot
    // kill.
    for (int i = 0; i < DestructionPopupCapacity; ++i) popup = popup || destructionPopup.multiplier[i] == 4;
    EXPECT_EQ(popup, c.lockShot) << c.phase;
  }
}

TEST_F(GartenzauberTest, KillWhileTheOwnBombRunsWaitsForTheBombToEnd) {
  RunToClock(140);
  // bossInvulnerable stands for the boss's own bomb: the 50-point shot takes the gauge to 30 below
  // the phase-1 share, but the phase holds until the flag clears.
  bossGauge = GartenzauberPhase1Share + 20;
  bossInvulnerable = 1;
  ShootCore(50);
  Frame();
  EXPECT_EQ(bossPhase, 0);
  EXPECT_EQ(bossGauge, GartenzauberPhase1Share - 30) << "the damage is still taken";
  ClearShots();
  Frame();
  EXPECT_EQ(bossPhase, 0);
  bossInvulnerable = 0;
  killer = 1;  // another enemy's kill meanwhile: the boss's stays credited
  player.score[0] = 0;
  // With the hit flag cleared the frame adds no hit score, so the 1000 checked below is the phase
  // pay alone.
  player.hitBossThisFrame[0] = 0;
  Frame();
  EXPECT_EQ(bossPhase, 1);
  EXPECT_EQ(enemy.killer[Core], 0);
  EXPECT_EQ(player.score[0], 1000);
}

TEST_F(GartenzauberTest, TimeOutsAdvanceWithABombRunningAndFireTheOwnBombWithout) {
  struct Case {
    int phase;
    int bomb;
    int phaseAfter;
  } cases[] = {{0, 1, 1}, {0, 0, 0}, {1, 1, 2}, {1, 0, 1}, {2, 1, 3}, {2, 0, 2}};
  // Each case sets the phase's counters so its time-out falls on the next frame. With a bomb
  // running, the phase ends unpaid; without one, the boss fires its own bomb, owner 2, and stays
  // in the phase.
  for (const Case& c : cases) {
    SetUp();
    if (c.phase == 0) {
      RunToClock(1000);
      bossCounters[ClockCounter] = 1109;
      bossCycleCount = 2;
    } else if (c.phase == 1) {
      EnterPhaseDirectly(1, 900);
      bossCycleCount = 2;
      bossAttackTimers[JawTimer] = 499;
    } else {
      EnterPhaseDirectly(2, 1869);
    }
    bombActive = c.bomb;
    bombOwner = 0;
    player.score[0] = 0;
    Frame();
    EXPECT_EQ(bossPhase, c.phaseAfter) << c.phase << " " << c.bomb;
    EXPECT_EQ(player.score[0], 0) << "no kill score";
    if (c.bomb == 0) {
      EXPECT_EQ(bossInvulnerable, 1);
      EXPECT_EQ(bombActive, 1);
      EXPECT_EQ(bombOwner, 2);
      EXPECT_EQ(bomb.state[0], 1);
    } else if (c.phaseAfter < 3) {
      EXPECT_EQ(bossCounters[c.phaseAfter], 1) << "the next phase's entry ran on the same frame";
      EXPECT_EQ(bossGauge, c.phaseAfter == 1 ? GartenzauberPhase1Share : GartenzauberPhase2Share);
    } else {
      EXPECT_EQ(bossCounters[DeathCounter], 1) << "the death sequence began on the same frame";
      EXPECT_EQ(bossDefeated, 1);
    }
  }
}

TEST_F(GartenzauberTest, SidesFromScoresStayActiveSides) {
  struct Case {
    int players, first, seed, top;
  } cases[] = {{1, 1, -7, 3}, {1, 0, -7, 3}, {2, 0, -7, 3}, {2, 0, -38, -1}, {2, 0, 12345, 100}};
  // The seeds span negative, small and large values; one side must always be targeted as
  // firstPlayer, and two sides may only ever give 0 or 1.
  for (const Case& c : cases) {
    Start(2, c.players);
    firstPlayer = c.first;
    scoreSeed = c.seed;
    topMultiplier = c.top;
    Frame();
    const int tp = enemy.targetPlayer[Core];
    if (c.players == 1) {
      EXPECT_EQ(tp, c.first) << c.seed;
    } else {
      EXPECT_TRUE(tp == 0 || tp == 1) << c.seed;
    }
    EXPECT_TRUE(bossAuxFlag == 0 || bossAuxFlag == 1) << c.seed;
    EnterPhaseDirectly(1, 0);
    // With the core dead and phase 1's clock at 0, the next frame runs the phase-1 entry, where
    // the target side is picked again.
    enemy.alive[Core] = 0;
    Frame();  // the phase-1 entry
    if (c.players == 1) {
      EXPECT_EQ(enemy.targetPlayer[Core], c.first) << c.seed;
    }
    EXPECT_TRUE(enemy.targetPlayer[Core] == 0 || enemy.targetPlayer[Core] == 1) << c.seed;
  }
}

TEST_F(GartenzauberTest, DeathSequenceRunsToTheStageClearAndEndsTheBossAt60) {
  EnterPhaseDirectly(2, 300);
  bossGauge = 20;
  ShootCore(50);
  player.score[0] = 0;
  Frame();  // the kill: death frame 0 in the same call
  EXPECT_EQ(bossPhase, 3);
  EXPECT_EQ(player.score[0], 1100 + 10);
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(bossGauge, 0);
  EXPECT_EQ(bossGaugeTimer, 10000000);
  EXPECT_EQ(bossCounters[DeathCounter], 1);
  EXPECT_EQ(bulletVanishTimer, 50);
  ClearShots();
  const Real xAtDeath = enemy.x[Core];
  ExpectBossDeathCues(Frame, DeathCounter, 0);
  EXPECT_LT(enemy.x[Core], xAtDeath) << "the wreck drifts left, against the final blast's + 1 a frame";
  EXPECT_LE(player.score[0], 1110 + 20) << "the hit flags lapse within two frames: no hit score for the wreck";
  EXPECT_EQ(bossActive, 1);
  // bossActive stays set while the stage-clear timer reads 59 on the frame, and drops only at 60.
  stageClearTimer = 59;
  Frame();
  EXPECT_EQ(bossActive, 1);
  stageClearTimer = 60;
  Frame();
  EXPECT_EQ(bossActive, 0);
}

TEST_F(GartenzauberTest, TwoPlayersTheSweepsEndFlipsTheTarget) {
  Start(2, 2);
  EnterPhaseDirectly(1, 600);
  enemy.targetPlayer[Core] = 0;
  bossAttackTimers[MoveTimer] = 1999;  // the sweep's last frame
  gartenzauber.moveSpeed = Real(-1);   // ends at once
  Frame();
  // A move timer past 2000 means the sweep is over; with two sides its end flips targetPlayer from
  // 0 to 1.
  EXPECT_GE(bossAttackTimers[MoveTimer], 2001);
  EXPECT_EQ(enemy.targetPlayer[Core], 1);
}

}  // namespace
