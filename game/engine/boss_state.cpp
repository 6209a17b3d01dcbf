// Storage of the boss state, and the boss hit score.
#include "game/engine/boss_state.h"

#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"

// bossEndCounter is a reference bound to one element of bossCounters, so the two names read and
// write the same int. ClearBossCounters zeroes it and ClearBossState does not.
int bossPhase = 0;
int bossCounters[BossCounterCount];
int& bossEndCounter = bossCounters[BossEndCounterIndex];
int bossAuxValue = 0;
int bossTimeLimit = 0;
int bossInvulnerable = 0;
int bossAttackTimers[BossAttackTimerCount];
int bossCycleCount = 0;
int bossIntensity = 0;
int bossHitScoring = 0;
int bossActive = 0;
int midBossActive = 0;
int dronesActive = 0;
int bossGauge = 0;
int bossGaugeMax = 0;
int bossGaugeTimer = 0;
Real bossBombX;
Real bossBombY;
Real bossX;
Real bossY;
Real bossAuxRealA;
Real bossAuxRealB;
int bossAuxFlag = 0;
Real bossAimPointX[BossAimCount];
Real bossAimPointY[BossAimCount];
Real bossAimAngles[BossAimCount];
Real bossTargetHeading;
Real bossAuxReal;

void ClearBossState() {
  // This chain also zeroes setPieceTimer and bossDefeated, which play_values.h declares, so one
  // object reset covers them with the rest of the boss state.
  bossPhase = setPieceTimer = bossAuxValue = bossTimeLimit = bossDefeated = bossInvulnerable = 0;
  for (int& timer : bossAttackTimers) timer = 0;
  bossCycleCount = bossIntensity = bossHitScoring = 0;
  bossActive = midBossActive = dronesActive = 0;
  bossGauge = bossGaugeMax = bossGaugeTimer = 0;
  bossBombX = bossBombY = 0;
  bossX = bossY = bossAuxRealA = bossAuxRealB = 0;
  bossAuxFlag = 0;
  for (int k = 0; k < BossAimCount; ++k) bossAimPointX[k] = bossAimPointY[k] = bossAimAngles[k] = 0;
  bossTargetHeading = bossAuxReal = 0;
}

void ClearBossCounters() {
  for (int& counter : bossCounters) counter = 0;
}

void ClearBossHitFlags() {
  // Ids run from firstPlayer to firstPlayer + playerCount - 1, and IsSide filters out absent
  // sides. Only present sides have their flag touched, here and in EndBossHitScoring.
  for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
    if (IsSide(side)) player.hitBossThisFrame[side] = 0;
  }
}

void BeginBossHitScoring() {
  bossHitScoring = 1;
  if (framePhaseHalf4 == 0) ClearBossHitFlags();
}

void EndBossHitScoring() {
  bossHitScoring = 0;
  for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
    // The flag is read but not reset here. A hit keeps paying 10 on each End call until
    // BeginBossHitScoring clears it on a framePhaseHalf4-0 frame.
    if (IsSide(side) && player.hitBossThisFrame[side] != 0) {
      player.score[side] = AddToScore(player.score[side], Real(10));
    }
  }
}
