// Villago's phase sequencer and death clock: the timelines of its three
// phases with the attacks they start, the phase starts of phases 1 and 2
// with their explosions, the first frame of the death sequence, and the
// death clock of the movement step (the wreck's drift and explosions, its
// flight back to Mercurius in slow motion and its docking).
#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"

namespace {

using namespace villago_names;

// The explosions of a phase start at its clock 0..7, at (cameraX + x + dx,
// y + dy), owned by row 20's killer, by-products allowed.
constexpr CountedExplosion kPhaseStartBlasts[] = {
    {0, 0, 1, R(-22), R(-10), Real(2.1991), Real(1.3), 0},  {0, 5, 0, R(77), R(90), Real(0.9425), Real(0.7), 0},
    {0, 1, 0, R(-76), R(-70), Real(-1.6965), Real(0.8), 0}, {1, 0, 0, R(40), R(-10), Real(2.1991), Real(1.3), 0},
    {1, 3, 0, R(-80), R(-25), Real(-2.1991), Real(0.8), 0}, {1, 2, 0, R(-5), R(58), Real(1.4451), Real(0.1), 0},
    {2, 4, 0, R(50), R(-30), Real(0.6283), Real(0.7), 0},   {2, 5, 0, R(80), R(0), Real(1.2566), Real(1.0), 0},
    {3, 2, 0, R(20), R(-20), Real(-0.9425), Real(0.9), 0},  {4, 0, 0, R(-30), R(10), Real(2.1991), Real(0.3), 0},
    {5, 1, 1, R(-69), R(80), Real(1.0996), Real(0.5), 0},   {6, 0, 0, R(-70), R(50), Real(1.1310), Real(1.0), 0},
    {7, 1, 1, R(80), R(-30), Real(-1.2566), Real(1.0), 0},
};
constexpr int PhaseStartBlastCount = sizeof kPhaseStartBlasts / sizeof kPhaseStartBlasts[0];

// The wreck's explosions on the death clock 40..46, without by-products.
constexpr CountedExplosion kWreckBlasts[] = {
    {40, 0, 1, R(-22), R(-10), Real(2.1991), Real(1.3), 1},  {41, 0, 0, R(30), R(-10), Real(2.1991), Real(1.3), 1},
    {41, 3, 0, R(-60), R(-25), Real(-2.1991), Real(0.8), 1}, {42, 4, 0, R(40), R(-28), Real(0.6283), Real(0.7), 1},
    {43, 2, 0, R(20), R(-20), Real(-0.9425), Real(0.9), 1},  {46, 0, 0, R(-50), R(40), Real(1.1310), Real(1.0), 1},
};
constexpr int WreckBlastCount = sizeof kWreckBlasts / sizeof kWreckBlasts[0];

constexpr Real kCubed170 = Real(4913000);  // 170^3, the wreck flight's length cubed

// ---- Phase starts ----

// Clock 0 of phases 1 and 2: the body out of play, every attack but H
// stopped, the sound and the shake.
void StartPhase() {
  enemy.flashTimer[VillagoRow] = 0;
  enemy.alive[VillagoRow] = 0;
  enemy.age[VillagoRow] = 0;
  bulletVanishTimer += 12;
  ReleaseTarget(VillagoRow);
  for (int i = 0; i <= 9; ++i) {
    if (i != AttackH) bossAttackTimers[i] = 0;
  }
  bossIntensity = bossCycleCount = 0;
  ClearBossHitFlags();
  bossAuxValue = 0;
  PlayEnemySound(VgExpl6Sound);
  heavyShakeTimer = 20;
}

// Clock 0..79 of phases 1 and 2: the start, the explosions, the recoil to
// the right, the poses and the first flight command.
void RunPhaseOpening(int c) {
  if (c <= 7) RunCountedScriptAt(c, VillagoRow, kPhaseStartBlasts, PhaseStartBlastCount, cameraX + X(), Y());
  if (c <= 69) {
    villagoPose = 30;
    X() += R(70 - c) * Real(0.03);
    if (X() > R(620)) X() = R(620);
    bossAuxValue = 0;
  }
  if (c >= 70 && c <= 74) villagoPose = 31;
  if (c == 80) CommandSegment(2);
}

// ---- Phase 0 ----

void RunPhase0() {
  int& c = bossCounters[Phase0Clock];
  if (c == 120) bossAttackTimers[AttackA] = 1;
  if (c >= 517 && c <= 531) villagoPose = 23 - (531 - c) / 5;
  if (c == 532) bossAttackTimers[AttackB] = 1;
  const int b = bossAttackTimers[AttackB];
  if (b >= 1 && b <= 1024) villagoPose = 20;
  if (b >= 1025 && b <= 1042) villagoPose = 23 - (b - 1025) / 6;
  if (c == 905) CommandSegment(11);
  if (c == 920) bossAttackTimers[AttackJ] = 1;
  if (c == 1440) CommandSegment(12);
  if (c == 1455 && bossCycleCount > 1) FireVillagoBomb();
  if (c == 1485) {
    bossCycleCount += 1;
    c = 119;
    bossIntensity = 1;
  }
  RunPhase0Attacks();
  c += 1;
}

// ---- Phase 1 ----

// The stance poses that follow attack H's counter (attack G's on Extreme).
void SetPhase1Stance() {
  if (extremeFlag == 0) {
    const int a5 = bossAttackTimers[AttackH];
    if (a5 >= 166 && a5 <= 180) villagoPose = 23 - (180 - a5) / 5;
    if (a5 >= 181 && a5 <= 1059) villagoPose = 20;
    if (a5 >= 1060 && a5 <= 1077) villagoPose = 23 - (a5 - 1060) / 6;
  } else {
    const int a8 = bossAttackTimers[AttackG];
    if (a8 >= 46 && a8 <= 60) villagoPose = 23 - (60 - a8) / 5;
    if (a8 >= 61 && a8 <= 499) villagoPose = 20;
    if (a8 >= 500 && a8 <= 517) villagoPose = 23 - (a8 - 500) / 6;
  }
}

void SpawnBits() {
  for (int row = VgBitFirst; row < VgBitFirst + VgBitCount; ++row) {
    enemy.age[row] = 1;
    enemy.x[row] = X();
    enemy.y[row] = Y();
  }
  villagoTrackSpeed = R(0);
  villagoBitsActive = 1;
  bitOrbitAngle = R(ModTrunc(scoreSeed, 19)) * Real(0.021);
}

// The timeline's events are tested in clock order on the live clock, so a
// jump forward (780 to 1185 in the later cycles) runs the event it lands on.
void RunPhase1() {
  int& c = bossCounters[Phase1Clock];
  if (c == 0) {
    StartPhase();
    bossGauge = Phase1GaugeTop;
    bitShieldCounter = 0;
  }
  RunPhaseOpening(c);
  if (c == 100) SpawnBits();
  if (c == 120) {
    enemy.alive[VillagoRow] = 1;
    CommandSegment(1);
  }
  if (c == 140) bossAttackTimers[AttackD] = 1;
  if (c == 770) {
    CommandSegment(bossIntensity == 0 ? 7 : 0);
    bossAttackTimers[AttackD] = 0;
  }
  if (c == 780) {
    if (bossIntensity == 0) {
      bossAttackTimers[AttackH] = 1;
      missilesOpened = 0;
    } else {
      c = 1185;
    }
  }
  if (bossIntensity == 0 && c >= 786 && c <= 849) {
    if (c <= 800) villagoPose = 43 - (800 - c) / 5;
    if (c >= 801 && c <= 834) villagoPose = 40;
    if (c >= 835) villagoPose = 43 - (c - 835) / 5;
  }
  if (c == 1185) {
    bossAttackTimers[AttackG] = 1;
    bossAttackTimers[AttackF] = 1;
  }
  if (c == 1660 + 30 * extremeFlag) bossAttackTimers[AttackE] = 1;
  if (c == 2340 - 102 * extremeFlag) {
    if (bossCycleCount > 1) FireVillagoBomb();
    bossCycleCount += 1;
    c = 139;
    bossIntensity = 1;
    bossAttackTimers[AttackE] = 0;
  }
  SetPhase1Stance();
  RunPhase1Attacks();
  c += 1;
}

// ---- Phase 2 ----

void RunPhase2() {
  int& c = bossCounters[Phase2Clock];
  if (c == 0) {
    StartPhase();
    bossGauge = Phase2GaugeTop;
    enemy.age[VgSegment] = NoSegmentPhase2;
  }
  RunPhaseOpening(c);
  if (c >= 95 && c <= 104) villagoPose = 35 + (c - 95) / 5;
  if (c >= 105) villagoPose = 1;
  if (c == 160 - 14 * extremeFlag) {
    Speed() = Real(0.5);
    bossAttackTimers[AttackI] = 1;
  }
  if (c == 160) enemy.alive[VillagoRow] = 1;
  if (c == 100000) FireVillagoBomb();
  RunPhase2Attack();
  c += 1;
}

// ---- The death ----

// The frame of the kill: the body out of play, the death clock started.
void StartDeath() {
  ReleaseTarget(VillagoRow);
  bossEndCounter = 1;
  enemy.flashTimer[VillagoRow] = 0;
  bossIntensity = bossCycleCount = 0;
  enemy.alive[VillagoRow] = 0;
  enemy.age[VillagoRow] = 0;
  enemy.lockOnTarget[VillagoRow] = -1;
  bulletVanishTimer += 12;
  villagoPose = 50;
  X() += R(70) * Real(0.018);
  Speed() = R(0);
}

int WreckPose(int e) {
  if (e < WreckFallsAt) return 50;
  if (e >= 106 && e <= 167) return 81 + ((e - 105) * 7) / 63;
  if (e >= 168 && e < WreckDocksAt) return 94;
  if (e >= WreckDocksAt) {
    const int p = 95 + (e - WreckDocksAt) / 12;
    return p < 97 ? p : 97;
  }
  return 80;
}

// The wreck's flight back to Mercurius over s = 1..169 (death clock
// 41..209): a cubic path to the point G kept in row 26, that follows
// Mercurius's own motion over its last 29 frames.
void FlyToMercurius(int s, int e) {
  const Real mx = enemy.x[MercuriusRow];
  const Real my = enemy.y[MercuriusRow];
  Real& gx = enemy.x[VgDeathGoal];
  Real& gy = enemy.y[VgDeathGoal];
  if (s == 1) {
    Speed() = R(0);
    gx = mx - R(53);
    gy = my - R(65) - sceneryY;
    Real vx = R(640) - X();
    if (vx < R(0)) vx = R(0);
    enemy.x[VgDeathSpeed] = vx * Real(0.001) + Real(0.7);
    enemy.x[VgDeathAccel] = Real(0.0007);
    enemy.x[VgDeathJerk] = (R(170) * enemy.x[VgDeathSpeed] + (X() - gx) + Real(10.115)) * R(3) / kCubed170;
    enemy.y[VgDeathSpeed] = Real(-0.1);
    enemy.y[VgDeathAccel] = Real(-0.00008) * Y() - Real(0.018);
    enemy.y[VgDeathJerk] = (R(14450) * enemy.y[VgDeathAccel] + (Y() - gy) - R(17) - Real(92.25)) * R(3) / kCubed170;
  }
  const Real rs = R(s);
  X() += enemy.x[VgDeathSpeed] + enemy.x[VgDeathAccel] * rs - enemy.x[VgDeathJerk] * rs * rs;
  const int settle = 45 - s > 0 ? 45 - s : 0;
  Y() +=
      enemy.y[VgDeathSpeed] + enemy.y[VgDeathAccel] * rs - enemy.y[VgDeathJerk] * rs * rs - Real(0.0911111) * R(settle);
  if (e >= 181) {
    X() += ((mx - R(60)) - gx) / R(30);
    Y() += ((my - R(56) - sceneryY) - gy) / R(30);
  }
}

}  // namespace

void RunDeathClock() {
  const int e = bossEndCounter;
  villagoPose = WreckPose(e);
  if (e < WreckFallsAt) {
    X() += R(70 - e) * Real(0.018);
    Speed() = R(0);
  }
  RunCountedScriptAt(e, VillagoRow, kWreckBlasts, WreckBlastCount, cameraX + X(), Y());
  if (e > WreckFallsAt && e < WreckDocksAt) FlyToMercurius(e - WreckFallsAt, e);
  if (e >= 120 && e <= 144) StepTargetFps(40);
  if (e >= 145 && e <= 208) StepTargetFps(26);
  if (e == 209) requestedFps = targetFps = 60;
  if (e >= WreckDocksAt) {
    // Docked: on Mercurius's hull, with the hover it computed this frame.
    X() = R(TruncInt(enemy.x[MercuriusRow]) - 60);
    Y() = R(TruncInt(mercuriusHover) - TruncInt(sceneryY) + TruncInt(enemy.y[MercuriusRow]) - 56);
  }
  bossEndCounter = e + 1;
}

void RunVillagoSequencer() {
  if (bossPhase == 0) {
    RunPhase0();
  } else if (bossPhase == 1) {
    RunPhase1();
  } else if (bossPhase == 2) {
    RunPhase2();
  } else if (bossEndCounter == 0) {
    StartDeath();
  }
}
