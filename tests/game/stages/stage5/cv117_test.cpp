// CV-117's body: the start, the gauge and its phases, the phase changes by
// injected damage with their scores, the time-outs and the death clock to
// the stage clear.
#include <algorithm>
#include <string>

#include "game/core/shake.h"

#include "cv117_fixture.h"

namespace {

TEST_F(Cv117Test, StartEmptiesTheRowsAndTakesItsSidesThroughTheSideHelper) {
  playerCount = 2;
  enemy.alive[33] = 1;
  enemy.age[33] = 50;
  enemy.lockOnTarget[33] = 4;
  enemy.pattern[6] = 1;
  const int spawns = enemySpawnCount;
  RunTo(FirstCall);
  scoreSeed = -7;  // a negative seed: firstPlayer + (-1) must still give a side
  Frame();
  EXPECT_EQ(bossActive, 1);
  EXPECT_EQ(enemy.hitPoints[Bridge], 80000);
  EXPECT_EQ(bossTimeLimit, 100);
  EXPECT_EQ(enemySpawnCount, spawns + 1);
  EXPECT_EQ(enemy.alive[33], 0);
  EXPECT_EQ(enemy.age[33], 0);
  EXPECT_EQ(enemy.lockOnTarget[33], -1);
  EXPECT_EQ(enemy.pattern[6], -1);
  EXPECT_EQ(enemy.targetPlayer[Core], 1);
  EXPECT_EQ(bossAuxFlag, 1);  // (-7 % 29 + 100) % 2
  EXPECT_EQ(carrierAimAngle, kPi);
  EXPECT_EQ(carrierGunSpread[3], kPi);
  EXPECT_EQ(carrierTurretAngle, -PiTimes(Real(0.25))) << "held while the carrier sails in";
  EXPECT_EQ(bossFightActive, 0);
}

TEST_F(Cv117Test, GaugeAndFightStart) {
  RunTo(920);
  EXPECT_EQ(bossGaugeTimer, 0);
  Frame();
  EXPECT_EQ(bossGaugeTimer, 1);
  EXPECT_EQ(bossGaugeMax, 363000);
  EXPECT_EQ(bossGauge, 363000);
  EXPECT_EQ(enemy.hitPoints[Core], 133000);
  EXPECT_EQ(bossCounters[Phase0Clock], 1);
  RunTo(FightFrame);
  EXPECT_EQ(enemy.alive[Core], 0);
  EXPECT_EQ(bossCounters[Phase0Clock], 1) << "the phase-0 clock stands before the fight";
  Frame();
  EXPECT_EQ(enemy.alive[Core], 1);
  EXPECT_EQ(bossFightActive, 1);
  EXPECT_EQ(bossCounters[Phase0Clock], 2);
  EXPECT_TRUE(IsLockOnTarget(enemy.lockOnTarget[Core]));
  EXPECT_EQ(lockOnTarget.size[enemy.lockOnTarget[Core]], 1000);
}

// Bombs do a third of their damage in phase 0, and the core stops at 10000.
TEST_F(Cv117Test, PhaseZeroFloorAndThirdOfBombDamage) {
  RunTo(1100);
  BlastAt(enemy.x[Core], enemy.y[Core]);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Core], 133000 - 30);
  EXPECT_EQ(bossGauge, 363000 - 30);
  EXPECT_EQ(enemy.flashTimer[Core], 3) << "set to 4 by the hit, counted down once";
  bossGauge = 10020 + 80000 + 150000;
  Frame();
  EXPECT_EQ(enemy.hitPoints[Core], 10000);
  EXPECT_EQ(bossGauge, 240000);
  EXPECT_EQ(bossPhase, 0);
  ClearBlast();
}

// Phase 1 begins 490 frames after phase-0 clock 1340; from clock 1380 the
// core is out of play.
TEST_F(Cv117Test, DriveClockStartsPhaseOne) {
  RunTo(2389);
  Frame();
  EXPECT_EQ(bossCounters[DriveClock], 1) << "phase-0 clock 1340 at sceneSubFrame 2389";
  const Real shift = carrierShiftX;
  RunTo(2430);
  Frame();
  EXPECT_EQ(enemy.alive[Core], 0);
  BlastAt(enemy.x[Core], enemy.y[Core]);
  const int gauge = bossGauge;
  Frame();
  EXPECT_EQ(bossGauge, gauge) << "nothing can be hit";
  ClearBlast();
  EXPECT_LT(carrierShiftX, shift) << "the carrier sails to the left";
  RunTo(2878);
  Frame();
  EXPECT_EQ(bossPhase, 0);
  Frame();
  EXPECT_EQ(bossPhase, 1) << "drive clock 490 at sceneSubFrame 2879";
  EXPECT_EQ(bossCounters[Phase1Clock], 1) << "phase 1's block ran in the same frame";
}

// Phase 3's gauge is the core alone: 150000 on its first frame, 2666 a frame
// taken by the deck's destruction over clock 120..149 (79980 in all), the
// gauge's maximum left at the first gauge's 363000.
TEST_F(Cv117Test, PhaseThreeScriptTakesItsShareOfTheGauge) {
  RunTo(1100);
  EnterPhase(3);
  for (int k = 0; k <= 288; ++k) {
    ASSERT_EQ(bossCounters[Phase3Clock], k);
    Frame();
    const int taken = 2666 * std::clamp(k - 119, 0, 30);
    ASSERT_EQ(bossGauge, 150000 - taken) << k;
    ASSERT_EQ(bossGaugeMax, 363000) << k;
    ASSERT_EQ(enemy.alive[Core], 0) << k;
  }
  Frame();  // 289: the core comes back with what the script left
  EXPECT_EQ(enemy.alive[Core], 1);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Core], 150000 - 79980);
  EXPECT_EQ(bossGauge, 150000 - 79980);
}

// Phase 4's gauge reads 0 (fading out) until clock 215, then shows 55000 of
// 55000 again; the core is the gauge.
TEST_F(Cv117Test, PhaseFourGaugeComesBackAt215) {
  RunTo(1100);
  EnterPhase(4);
  for (int k = 0; k <= 214; ++k) {
    Frame();
    ASSERT_EQ(bossGauge, 0) << k;
    ASSERT_EQ(bossGaugeTimer, 10000000) << k;
    ASSERT_EQ(bossFightActive, 0) << k;
  }
  Frame();
  EXPECT_EQ(bossCounters[Phase4Clock], 216);
  EXPECT_EQ(bossGauge, 55000);
  EXPECT_EQ(bossGaugeMax, 55000);
  EXPECT_EQ(bossGaugeTimer, 1);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Core], 55000);
  EXPECT_EQ(bossGauge, 55000);
}

// A phase change: the next phase, score 50 x phase + 1170 times the
// destruction multiplier after a lock-shot kill, row 10's killer, the lock
// targets of rows 10 to 12 freed, the bridge's overkill kept in the gauge.
TEST_F(Cv117Test, BridgeKillByLockShot) {
  RunTo(1100);
  EnterPhase(1);
  for (int i = 0; i < 50; ++i) Frame();
  ASSERT_EQ(enemy.alive[Core], 1);
  const int t10 = enemy.lockOnTarget[Core];
  const int t11 = enemy.lockOnTarget[Bridge];
  ASSERT_TRUE(IsLockOnTarget(t10));
  ASSERT_TRUE(IsLockOnTarget(t11));
  EXPECT_EQ(lockOnTarget.size[t11], 340);
  const int core = enemy.hitPoints[Core];
  enemy.hitPoints[Bridge] = 100;
  bossGauge = core + 100 + 150000;
  player.bulletBasePoints[0] = 0;  // the cancelled bullets pay nothing
  ClearEnemyBulletPool();
  for (int i = 0; i < 3; ++i) Bullet(enemy.x[Core].Value(), (enemy.y[Core] + cameraY).Value());
  player.lockCentreShotDamage[0] = 400;
  LockShot(0, enemy.x[Bridge].Value(), enemy.y[Bridge].Value());
  const int64_t before = player.score[0];
  Frame();
  EXPECT_EQ(bossPhase, 2);
  EXPECT_EQ(enemy.killer[Core], 0);
  EXPECT_EQ(player.score[0] - before, 1270 * 4 + 10 * player.hitBossThisFrame[0]);
  EXPECT_EQ(bossGauge, core + (100 - 400) + 150000);
  for (const int t : {t10, t11}) EXPECT_EQ(lockOnTarget.inUse[t], 0);
  for (int row = Core; row <= Cv117SpareRow; ++row) EXPECT_EQ(enemy.lockOnTarget[row], -1);
  EXPECT_EQ(LiveBullets(), 0);
}

// A bomb that destroys the bridge credits the bomb's owner.
TEST_F(Cv117Test, BridgeKillByBombCreditsTheBomber) {
  RunTo(1100);
  EnterPhase(1);
  for (int i = 0; i < 50; ++i) Frame();
  enemy.hitPoints[Bridge] = 50;
  killer = 1;
  const int64_t before = player.score[0];
  BlastAt(enemy.x[Bridge], enemy.y[Bridge]);
  Frame();
  ClearBlast();
  EXPECT_EQ(bossPhase, 2);
  EXPECT_EQ(enemy.killer[Core], 0);
  EXPECT_EQ(player.score[0] - before, 1270);
}

// The final kill: 1400 times the multiplier, every bullet of the field
// cancelled, and the death begins in the same frame.
TEST_F(Cv117Test, FinalKillCancelsTheWholeField) {
  RunTo(1100);
  EnterPhase(4);
  Frame();
  while (enemy.alive[Core] == 0) Frame();
  EXPECT_EQ(bossCounters[Phase4Clock], 347);
  EXPECT_EQ(bossFightActive, 1);
  bossGauge = 10;
  ClearEnemyBulletPool();
  for (const double x : {-90.0, 300.0, 730.0}) Bullet(x, 670.0 + cameraY.Value());
  Bullet(900.0, 300.0);  // outside the box
  ClearShots();
  NormalShot(0, enemy.x[Core].Value() + 45, enemy.y[Core].Value() - 15);
  const int64_t before = player.score[0];
  Frame();
  EXPECT_EQ(bossPhase, Cv117Destroyed);
  EXPECT_EQ(player.score[0] - before, 1400 + 10 * player.hitBossThisFrame[0]);
  EXPECT_EQ(LiveBullets(), 1);
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(bossGauge, 0);
  EXPECT_EQ(bossGaugeTimer, 10000000);
  EXPECT_EQ(bossEndCounter, 1);
}

// The time-outs: with a player's bomb running the phase moves on, else the
// carrier launches its own bomb and the phase goes on.
TEST_F(Cv117Test, TimeOuts) {
  struct Case {
    int phase, clock, cycles;
  } cases[] = {{1, 1500, 2}, {2, 1890, 2}, {3, 3200, 0}, {4, 2615, 0}};
  for (const Case& c : cases) {
    for (const int bombRunning : {1, 0}) {
      Begin(2, 1);
      RunTo(1100);
      bossPhase = c.phase;
      bossCounters[Phase1Clock + c.phase - 1] = c.clock;
      bossCycleCount = c.cycles;
      bombActive = bombRunning;
      bombOwner = 0;
      Frame();
      const std::string what = std::to_string(c.phase) + (bombRunning ? " with a bomb" : " without");
      if (bombRunning) {
        EXPECT_EQ(bossPhase, c.phase + 1) << what;
        EXPECT_EQ(bossInvulnerable, 0) << what;
      } else {
        EXPECT_EQ(bossPhase, c.phase) << what;
        EXPECT_EQ(bossInvulnerable, 1) << what;
        EXPECT_EQ(bombOwner, 2) << what;
        EXPECT_EQ(bomb.state[0], 1) << what;
      }
    }
  }
  // Phase 1 before its third pass does not time out.
  Begin(2, 1);
  RunTo(1100);
  bossPhase = 1;
  bossCounters[Phase1Clock] = 1500;
  bossCycleCount = 1;
  Frame();
  EXPECT_EQ(bombActive, 0);
  EXPECT_EQ(bossPhase, 1);
}

// The death clock: the gauge fades at once, the last words at 215, the jump
// from 391 to 992, the big flash at 1000 and the stage clear at 1210.
TEST_F(Cv117Test, DeathClockToTheStageClear) {
  RunTo(1100);
  bossPhase = Cv117Destroyed;
  int frames = 0;
  int dialogueAt = 0;
  int jumpAt = 0;
  int flashTally = -1;
  const int tally = runTally;
  while (stageClearTimer == 0 && frames < 2000) {
    const int c = bossEndCounter;
    Frame();
    ++frames;
    if (c == 0) {
      EXPECT_EQ(bossDefeated, 1);
      EXPECT_EQ(bossGaugeTimer, 10000000);
      EXPECT_EQ(bulletVanishTimer, 62);
    }
    if (dialogueAt == 0 && dialogueTimer == 1) dialogueAt = c;
    if (jumpAt == 0 && bossEndCounter == 993) {
      jumpAt = c;
      EXPECT_EQ(bossPhase, Cv117Sunk);
      EXPECT_EQ(dialogueTimer, 0);
      EXPECT_EQ(whiteOverlayTimer, 80);
    }
    if (c == 1000) {
      flashTally = runTally - tally;
      EXPECT_EQ(heavyShakeTimer, 70);
      EXPECT_EQ(whiteFlashTimer, 25);
      EXPECT_GT(LiveExplosions(), 0);
    }
  }
  EXPECT_EQ(dialogueAt, 215);
  EXPECT_EQ(jumpAt, 391);
  EXPECT_EQ(flashTally, 1);
  EXPECT_EQ(bossEndCounter, 1210);
  EXPECT_EQ(frames, 392 + 1210 - 993);
  EXPECT_EQ(bossActive, 1) << "the carrier never lowers its flag";
}

}  // namespace
