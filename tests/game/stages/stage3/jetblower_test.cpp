// JetBlower: the start behind the players, the gauge shared by the three
// phases, the windows in which the nose cannot be hit, the pay of the phase
// changes and the kill, the time-outs, the sides it aims at, and the death
// sequence up to the stage clear.
#include <cstdint>

#include "game/core/shake.h"
#include "game/engine/overlays.h"
#include "tests/game/stages/boss_death_cues.h"
#include "tests/game/stages/stage3/jetblower_fixture.h"

namespace {

// The first frame places the nose behind the players at (-1670, 500), offset by 21 along the angle
// -0.14. It also sets every aim angle to π and frees rows 10 to 19.
TEST_F(JetBlowerTest, StartsBehindThePlayersAndOpensTheFightAtFrame155) {
  // The state set beforehand (event flag, unit row 12, ages, a lock target, the orbit scale) shows
  // that the first frame clears it.
  stageEventFlag = 1;
  enemy.alive[12] = 1;
  enemy.age[17] = 40;
  enemy.lockOnTarget[19] = 5;
  bossAuxRealA = Real(3);
  Frame();
  EXPECT_EQ(setPieceTimer, 1);
  EXPECT_EQ(stageEventFlag, 0);
  EXPECT_EQ(enemySpawnCount, 1);
  EXPECT_EQ(bossAuxRealA, Real(0)) << "the orbit scales start at 0";
  EXPECT_EQ(enemy.x[Core], Real(-1670) + Real(21) * Cos(Real(-0.14)));
  EXPECT_EQ(enemy.y[Core], Real(500) + Real(21) * Sin(Real(-0.14)));
  for (int i = 0; i < BossAimCount; ++i) EXPECT_EQ(bossAimAngles[i], kPi);
  for (int row = 10; row <= 19; ++row) {
    EXPECT_EQ(enemy.alive[row], 0) << row;
    EXPECT_EQ(enemy.age[row], 0) << row;
    EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
  }
  // The gauge at frame 18, the WARNING closing at 60; shots pass through the
  // nose until frame 155.
  int firstHit = -1;
  for (int i = 0; i < 200 && firstHit < 0; ++i) {
    // t is the set-piece timer before the frame, so each check refers to the frame the timer
    // started from.
    const int t = setPieceTimer;
    const int gauge = bossGauge;
    if (t == 18) {
      EXPECT_EQ(bossGauge, 0);
    }
    ShootNose(10);
    Frame();
    if (t == 18) {
      EXPECT_EQ(bossGauge, JetBlowerGauge);
      EXPECT_EQ(bossGaugeMax, JetBlowerGauge);
      EXPECT_EQ(bossGaugeTimer, 1);
    }
    if (t == 60) {
      EXPECT_EQ(warningTimer, 10000);
    }
    if (t < 155) {
      EXPECT_EQ(enemy.lockOnTarget[Core], -1) << t;
    }
    // Gauge drops are compared only after frame 18, since the gauge is filled on that frame.
    if (t > 18 && bossGauge < gauge) firstHit = t;
  }
  EXPECT_EQ(firstHit, 155);
  EXPECT_EQ(bossFightActive, 1);
  EXPECT_GE(bossCoreLockTarget, 0);
  EXPECT_EQ(bossCoreLockTarget, enemy.lockOnTarget[Core]);
  // After the first 10-damage hit the nose holds the gauge less phase 0's cut-off
  // (JetBlowerPhase1Share), so its life ends where phase 0's part of the gauge ends.
  EXPECT_EQ(enemy.hitPoints[Core], JetBlowerGauge - 10 - JetBlowerPhase1Share) << "phase 0's share of the gauge";
}

TEST_F(JetBlowerTest, PhasesShareOneGaugeAndTheTransitionsCannotBeHit) {
  // Phase by phase: the nose's life, the gauge left by an overkill, and the
  // transition in which shots pass through and no target is held.
  const int lives[3] = {JetBlowerGauge - JetBlowerPhase1Share, JetBlowerPhase1Share - JetBlowerPhase2Share,
                        JetBlowerPhase2Share};
  const int shares[3] = {JetBlowerPhase1Share, JetBlowerPhase2Share, 0};
  for (int phase = 0; phase < 3; ++phase) {
    RunUntilAlive();
    Frame();
    EXPECT_EQ(enemy.hitPoints[Core], lives[phase]) << phase;
    // A 500000 overkill must leave the gauge exactly at the next phase's share. The excess never
    // reaches the next phase.
    ShootNose(500000);
    Frame();
    EXPECT_EQ(bossPhase, phase + 1);
    if (phase == 2) {
      EXPECT_EQ(bossGauge, 0);
    }
    // The phase-2 kill starts the death sequence, so there is no transition to walk.
    if (phase == 2) break;
    EXPECT_EQ(bossGauge, shares[phase]) << "the overkill is discarded";
    EXPECT_EQ(enemy.alive[Core], 0);
    int frames = 0;
    // Through the transition the nose is shot every frame. The gauge must not move and no lock
    // target may be held until the nose revives, more than 10 frames later.
    while (enemy.alive[Core] <= 0 && frames < 2000) {
      ShootNose(100);
      Frame();
      ++frames;
      if (enemy.alive[Core] > 0) break;
      ASSERT_EQ(bossGauge, shares[phase]) << phase << " frame " << frames;
      ASSERT_EQ(bossCoreLockTarget, -1);
    }
    EXPECT_GT(frames, 10) << phase;
    ClearShots();
  }
}

// Plain kills pay 1000 in phase 0 and 1200 in phases 1 and 2. Lock-shot kills pay 4800, 5600 and
// 4800, each with a ×4 destruction popup.
TEST_F(JetBlowerTest, PhaseEndsAndTheKillPayByPhaseTimesTheMultiplierOfALockShotKill) {
  struct Case {
    int phase;
    bool lockShot;
    int64_t pay;
    int gaugeAfter;
  } cases[] = {
      {0, false, 1000, JetBlowerPhase1Share},
      {0, true, 6 * 4 * 200, JetBlowerPhase1Share},
      {1, false, 1200, JetBlowerPhase2Share},
      {1, true, 7 * 4 * 200, JetBlowerPhase2Share},
      {2, false, 1200, 0},
      {2, true, 1200 * 4, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.phase == 0) {
      RunUntilAlive();
    } else {
      EnterPhaseDirectly(c.phase, c.phase == 1 ? 10002 : 1100);
    }
    player.bulletBasePoints[0] = 0;  // the cancelled bullets pay nothing
    const int share = c.phase == 0 ? JetBlowerPhase1Share : (c.phase == 1 ? JetBlowerPhase2Share : 0);
    // With 20 hit points left, the 500 shot ends the phase with 480 overkill.
    bossGauge = share + 20;  // 20 hit points left
    ClearEnemyBulletPool();
    // Three bullets near the nose must all be cancelled by the phase end.
    for (int b = 0; b < 3; ++b) Bullet((NoseX() - Real(100 + 10 * b)).Value(), enemy.y[Core].Value() + 60);
    if (c.lockShot) {
      ShootNoseWithLockShot(500);
    } else {
      ShootNose(500);
    }
    player.score[0] = 0;
    player.hitBossThisFrame[0] = 0;
    Frame();
    EXPECT_EQ(bossPhase, c.phase + 1) << c.phase << " " << c.lockShot;
    // The expected score adds 10, the hit score of the frame's one hit.
    EXPECT_EQ(player.score[0], c.pay + 10) << c.phase << " " << c.lockShot << ": the pay and the frame's hit score";
    EXPECT_EQ(bossGauge, c.gaugeAfter);
    EXPECT_EQ(enemyKillCount, 0) << "the boss adds no kill";
    bool popup = false;
    for (int i = 0; i < DestructionPopupCapacity; ++i) popup = popup || destructionPopup.multiplier[i] == 4;
    EXPECT_EQ(popup, c.lockShot) << c.phase;
    EXPECT_EQ(LiveBullets(), 0) << "the cancel";
  }
}

TEST_F(JetBlowerTest, HitScorePaysTheSidesThatHitAndLeavesTheOthersAlone) {
  Start(2, 2);
  RunUntilAlive();
  // Near 1.2e8 single-precision values are 8 apart, and 123456789 is not a multiple of 8. Any
  // addition made at that precision would move side 1's score, so it must be left untouched.
  player.score[0] = player.score[1] = 123456789;  // rounded by any addition at single precision
  for (int i = 0; i < 8; ++i) {
    ShootNose(1);
    Frame();
  }
  EXPECT_GT(player.score[0], 123456789) << "side 0 hit";
  EXPECT_EQ(player.score[1], 123456789) << "side 1 never hit: nothing added";
}

// While the own bomb runs (bossInvulnerable) a killing hit still takes its damage, 20 + Share - 50
// = Share - 30. The phase ends only on the first frame after the flag clears, and the gauge is
// then reset to the share.
TEST_F(JetBlowerTest, KillWhileTheOwnBombRunsWaitsForTheBombToEnd) {
  RunUntilAlive();
  bossGauge = JetBlowerPhase1Share + 20;
  bossInvulnerable = 1;
  ShootNose(50);
  Frame();
  EXPECT_EQ(bossPhase, 0);
  EXPECT_EQ(bossGauge, JetBlowerPhase1Share - 30) << "the damage is still taken";
  ClearShots();
  Frame();
  EXPECT_EQ(bossPhase, 0);
  bossInvulnerable = 0;
  player.score[0] = 0;
  Frame();
  EXPECT_EQ(bossPhase, 1);
  EXPECT_EQ(player.score[0], 1000) << "paid to the side of the last hit";
  EXPECT_EQ(bossGauge, JetBlowerPhase1Share);
}

TEST_F(JetBlowerTest, TimeOutsAdvanceWithABombRunningAndFireTheOwnBombWithout) {
  struct Case {
    int phase;
    int bomb;
    int phaseAfter;
  } cases[] = {{0, 1, 1}, {0, 0, 0}, {1, 1, 2}, {1, 0, 1}, {2, 1, 3}, {2, 0, 2}};
  // Each case starts a phase at its time-out frame with one bullet near the nose. With a bomb in
  // the air the phase advances and its entry runs on the same frame. Without one the boss fires
  // its own bomb (owner 2) and becomes invulnerable, and the phase stays. Neither path scores or
  // cancels.
  for (const Case& c : cases) {
    SetUp();
    if (c.phase == 0) {
      RunUntilAlive();
      // Clock 1430 with two cycles done puts phase 0 in its third cycle, the first that can time
      // out.
      bossCounters[Phase0Clock] = 1430;
      bossCycleCount = 2;
    } else if (c.phase == 1) {
      EnterPhaseDirectly(1, 11770);
      bossCycleCount = 2;
    } else {
      EnterPhaseDirectly(2, 3000);
    }
    ClearEnemyBulletPool();
    Bullet((NoseX() - Real(100)).Value(), enemy.y[Core].Value());
    bombActive = c.bomb;
    bombOwner = 0;
    player.score[0] = 0;
    Frame();
    EXPECT_EQ(bossPhase, c.phaseAfter) << c.phase << " " << c.bomb;
    EXPECT_EQ(player.score[0], 0) << "no score";
    EXPECT_EQ(enemyBullet.state[0], 5) << "no cancel";
    if (c.bomb == 0) {
      EXPECT_EQ(bossInvulnerable, 1);
      EXPECT_EQ(bombActive, 1);
      EXPECT_EQ(bombOwner, 2);
      EXPECT_EQ(bomb.state[0], 1);
    } else if (c.phaseAfter == 1) {
      EXPECT_EQ(enemy.age[Core], 1) << "the phase-1 entry ran on the same frame";
      EXPECT_EQ(bossGauge, JetBlowerPhase1Share);
    } else if (c.phaseAfter == 2) {
      EXPECT_EQ(bossCounters[Phase2Clock], 1) << "the phase-2 entry ran on the same frame";
      EXPECT_EQ(bossGauge, JetBlowerPhase2Share);
    } else {
      EXPECT_EQ(bossCounters[JetBlowerDeathClock], 1) << "the death began on the same frame";
      EXPECT_EQ(bossDefeated, 1);
    }
  }
}

TEST_F(JetBlowerTest, PhaseZeroTimesOutOnlyInItsThirdCycle) {
  // The cycle restarts at 1340 while the intensity is 0, so clock 1430 is
  // reached only from the second cycle on, and times out from the third.
  RunUntilAlive();
  // A bomb is in the air, so a time-out advances the phase instead of firing the own bomb, and the
  // phase change shows it.
  bombActive = 1;
  bossCounters[Phase0Clock] = 1340;
  Frame();
  EXPECT_EQ(bossCycleCount, 1);
  EXPECT_EQ(bossCounters[Phase0Clock], 1) << "0 at the cycle's end, + 1 in the tail";
  bossCounters[Phase0Clock] = 1430;
  Frame();
  EXPECT_EQ(bossPhase, 0) << "second cycle";
  // Clock 1460 closes the second cycle, which raises the count to 2.
  bossCounters[Phase0Clock] = 1460;
  Frame();
  EXPECT_EQ(bossCycleCount, 2);
  bossCounters[Phase0Clock] = 1430;
  Frame();
  EXPECT_EQ(bossPhase, 1);
}

TEST_F(JetBlowerTest, SidesFromScoresStayActiveSides) {
  struct Case {
    int players, first, seed, top;
  } cases[] = {{1, 1, -7, 3}, {1, 0, -7, 3}, {2, 0, -7, 3}, {2, 0, -38, 0}, {2, 0, 12345, 100}};
  // For each player count, first player and score seed, the target side and bossAuxFlag must stay
  // 0 or 1. With one player the target is the first player.
  for (const Case& c : cases) {
    Start(2, c.players);
    firstPlayer = c.first;
    scoreSeed = c.seed;
    topMultiplier = c.top;
    Frame();
    const int tp = enemy.targetPlayer[Core];
    if (c.players == 1) {
      EXPECT_EQ(tp, c.first) << c.seed;
    }
    EXPECT_TRUE(tp == 0 || tp == 1) << c.seed;
    EXPECT_TRUE(bossAuxFlag == 0 || bossAuxFlag == 1) << c.seed;
  }
}

TEST_F(JetBlowerTest, TwoPlayersTheSweepingGunsAimAtAlternateSides) {
  Start(2, 2);
  EnterPhaseDirectly(1, 10002);
  enemy.targetPlayer[Core] = 0;
  bossAttackTimers[TimerE] = 4;  // an aiming frame
  Frame();
  // The gun origin on screen is the nose less (51, 40). Gun 1's aim is checked against side 0
  // offset by (1, 150), a 0.05 tolerance allowing for rounding.
  const Real gx = NoseX() - Real(51);
  const Real gy = NoseScreenY() - Real(40);
  // Each gun toggles the side first: gun 0 aims at side 1, gun 1 at side 0,
  // gun 2 at side 1 again.
  EXPECT_EQ(enemy.targetPlayer[Core], 1);
  EXPECT_NEAR(bossAimAngles[0].Value(), Atan2(player.y[1] - gy, player.x[1] - gx).Value(), 0.05);
  EXPECT_NEAR(bossAimAngles[1].Value(), Atan2(player.y[0] - gy - Real(150), player.x[0] - gx - Real(1)).Value(), 0.05);
}

TEST_F(JetBlowerTest, DeathSequenceRunsToTheStageClearAndEndsTheBoss) {
  EnterPhaseDirectly(2, 1100);
  Frame();
  // The lock target held before the kill must be freed by it.
  const int held = enemy.lockOnTarget[Core];
  ASSERT_GE(held, 0);
  bossGauge = 20;
  ShootNose(50);
  player.score[0] = 0;
  // The expected score is 1200 for the phase-2 kill plus 10 for the hit.
  Frame();  // the kill: the death's first frame in the same call
  EXPECT_EQ(bossPhase, 3);
  EXPECT_EQ(player.score[0], 1200 + 10);
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(bossGauge, 0);
  EXPECT_EQ(bossGaugeTimer, 10000000);
  EXPECT_EQ(bossCounters[JetBlowerDeathClock], 1);
  EXPECT_EQ(lockOnTarget.inUse[held], 0);
  EXPECT_EQ(enemy.lockOnTarget[Core], -1);
  ClearShots();
  // The common cues 40 frames later: the dialogue from 95 to 310, the burst
  // at 291, the final explosion from 311, the stage clear at 415, which is
  // also the boss's last frame.
  ExpectBossDeathCues(Frame, JetBlowerDeathClock, 40);
  EXPECT_EQ(bossActive, 0);
  EXPECT_EQ(heavyShakeSlowMotion, 2) << "from the final blast";
  EXPECT_EQ(enemy.speed[Core], Real(0));
  // Across the whole death sequence the score stays at 1210.
  EXPECT_EQ(player.score[0], 1210) << "no hit score for the wreck";
}

}  // namespace
