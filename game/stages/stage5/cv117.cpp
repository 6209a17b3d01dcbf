// CV-117's body: the frame order, the start, the rows placed from the
// origin, lock-on, the hit tests of the core and the bridge on the boss
// gauge, the phase changes with their scores, the phase-0 and phase-1
// timelines and the drive clock on which the carrier sails off.
//
// The life is the gauge. In phases 0 to 2 it is core + bridge + 150000 (the
// core's hit points are taken from it at the start of each frame, so damage
// to the core in phase 0 stays for phase 2, and the bridge's overkill stays
// in it after phase 1); in phases 3 and 4 the gauge is the core's hit points.
#include "game/stages/stage5/cv117.h"

#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/state_digest.h"
#include "game/engine/bombs.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage5/cv117_parts.h"

Real deckScrollX;
Real deckScrollY;
Real carrierShiftX;
Real carrierShiftY;
Real deckDriftX;
Real deckDriftY;
Real deckDriftHeading;
Real deckDriftTarget;
int carrierAnimCounterA;
int carrierAnimCounterB;

Real carrierTurretAngle;
Real carrierAimAngle;
Real carrierGunSpread[4];
int carrierTurretHold;
int launchCycleStopped[2];

void ClearCv117State() {
  deckScrollX = deckScrollY = carrierShiftX = carrierShiftY = Real(0);
  deckDriftX = deckDriftY = deckDriftHeading = deckDriftTarget = Real(0);
  carrierAnimCounterA = carrierAnimCounterB = 0;
  carrierTurretAngle = carrierAimAngle = Real(0);
  for (Real& s : carrierGunSpread) s = Real(0);
  carrierTurretHold = 0;
  launchCycleStopped[0] = launchCycleStopped[1] = 0;
}

void HashCv117State(StateDigest& d) {
  d.Add(deckScrollX, deckScrollY, carrierShiftX, carrierShiftY, deckDriftX, deckDriftY, deckDriftHeading,
        deckDriftTarget, carrierAnimCounterA, carrierAnimCounterB);
  d.Add(carrierTurretAngle, carrierAimAngle, carrierGunSpread, carrierTurretHold, launchCycleStopped);
}

namespace {

using namespace cv117_names;

constexpr int GaugeEntryFrame = 920;  // sceneSubFrame: the gauge is shown
constexpr int FightFrame = 1050;      // sceneSubFrame: the core is alive, the fight starts
constexpr int StartFrame = 301;       // sceneSubFrame of the start
constexpr int GaugeFull = 363000;
constexpr int GaugeReserve = 150000;  // the part of the gauge beyond core and bridge
constexpr int BridgeLife = 80000;
constexpr int CoreFloor = 10000;      // phase 0: the core stops here
constexpr int PhaseTimeUnit = 100;    // bossTimeLimit: the time unit of phase 4
constexpr int LockSizeBridgePhase = 340;
constexpr int LockSizeCore = 1000;
constexpr int FullLockBonus = 5;
constexpr int FinalScore = 1400;
constexpr int ClearedSmokeClouds = 30;

bool GaugeIsCore() { return bossPhase >= 3; }

// The rows of the frame, at offsets from the origin.
void PlaceRows(const CarrierOrigin& o) {
  if (bossPhase == 1) {
    enemy.x[Core] = PX(o, 372);
    enemy.y[Core] = PY(o, 196);
    enemy.x[Bridge] = PX(o, 420);
    enemy.y[Bridge] = PY(o, 404);
  } else {
    enemy.x[Core] = PX(o, 720);
    enemy.y[Core] = PY(o, 125);
  }
  setPieceTimer = sceneSubFrame - FightFrame;
}

void RunEntryFrames() {
  if (sceneSubFrame == GaugeEntryFrame) {
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = GaugeFull;
    bossCounters[Phase0Clock] = 1;
  }
  if (sceneSubFrame == FightFrame) {
    enemy.alive[Core] = 1;
    bossFightActive = 1;
  }
}

void RunLockOn() {
  if (enemy.alive[Core] <= 0) return;
  const bool bridgePhase = bossPhase == 1;
  if (enemy.lockOnTarget[Core] == -1) {
    const int size = bridgePhase ? LockSizeBridgePhase : LockSizeCore;
    TakeLockOnTarget(Core, size);
    if (bridgePhase) TakeLockOnTarget(Bridge, size);
  }
  if (bridgePhase) {
    RefreshLockPoint(Core, enemy.x[Core], enemy.y[Core]);
    RefreshLockPoint(Bridge, enemy.x[Bridge], enemy.y[Bridge]);
  } else {
    RefreshLockPoint(Core, enemy.x[Core] + R(45), enemy.y[Core] - R(15));
  }
}

void CoreFromGauge() {
  enemy.hitPoints[Core] = GaugeIsCore() ? bossGauge : bossGauge - enemy.hitPoints[Bridge] - GaugeReserve;
}

void GaugeFromCore() {
  bossGauge = GaugeIsCore() ? enemy.hitPoints[Core] : enemy.hitPoints[Core] + enemy.hitPoints[Bridge] + GaugeReserve;
}

// ---- Hit tests ----

struct Box {
  int x0, y0, x1, y1;
};
constexpr Box kCoreBoxes[3] = {{465, 29, 960, 155}, {515, -2, 860, 155}, {622, 160, 850, 247}};
constexpr Box kBridgeBoxes[6] = {{160, 137, 519, 254}, {130, 171, 519, 230}, {300, 121, 485, 137},
                                 {213, 250, 516, 343}, {242, 342, 508, 448}, {255, 440, 508, 560}};

void TestBox(const CarrierOrigin& o, int row, int x0, int y0, int x1, int y1) {
  TestShotBox(row, PX(o, x0), PY(o, y0), PX(o, x1), PY(o, y1), true);
}

// The height of the box over the open hatches at hatch timer t (14..10019).
int HatchBoxHeight(int t) {
  if (t <= 33) return (t - 14) * 28 / 20;
  if (t > 10004) return (10020 - t) * 28 / 15;
  return 28;
}

void TestCoreBoxes(const CarrierOrigin& o) {
  for (const Box& b : kCoreBoxes) TestBox(o, Core, b.x0, b.y0, b.x1, b.y1);
  int lift = bossAttackTimers[RadarTimer] - 20;
  lift = lift < 0 ? 0 : (lift > 19 ? 19 : lift);
  TestBox(o, Core, 682, 245, 790, 275 + 18 * (bossPhase / 4) + lift);
  const int t = bossAttackTimers[HatchTimer];
  if (14 <= t && t <= 10019) TestBox(o, Core, 590, 1 - HatchBoxHeight(t), 830, 0);
}

// The bombs at the target row's point: a third of the damage in phase 0.
// The test runs for the target row itself, so that a bomb that destroys the
// bridge is credited to the bomb's owner.
void TestCarrierBombs(int target) {
  currentSlot = target;
  hitResult = 0;
  paramX = enemy.x[target];
  paramY = enemy.y[target];
  if (enemy.hitPoints[target] <= 0) return;
  HitByBombs();
  if (hitResult != 1) return;
  enemy.hitPoints[target] -= bossPhase == 0 ? damageOut / 3 : damageOut;
  StartFlash(target);
}

void SpawnPhaseChangeBlasts(Real x, Real y) {
  const Real wx = x + cameraX;
  const Real wy = y + cameraY;
  SpawnExplosionCounted(wx - R(176), wy - R(15), 0, 2, Real(-0.6283), Real(0.3), killer, 0);
  SpawnExplosionCounted(wx - R(150), wy + R(44), 2, 1, Real(2.5133), Real(1), killer, 0);
  SpawnExplosionCounted(wx - R(189), wy - R(47), 3, 1, Real(-1.5708), Real(0.4), killer, 0);
}

// The target has fallen: the next phase, or the carrier's destruction.
void ChangePhase() {
  enemy.flashTimer[Core] = enemy.flashTimer[Bridge] = 0;
  bossIntensity = bossCycleCount = 0;
  enemy.alive[Core] = 0;
  enemy.killer[Core] = killer;
  const int left = bossPhase;
  bossPhase += 1;
  PlayEnemySound(left == 1 ? Expl7Sound : (left == 3 ? Expl23Sound : Expl14Sound));
  const Real x = enemy.x[Core];
  const Real y = enemy.y[Core];
  if (bossPhase >= Cv117Destroyed) {
    const int count = CancelOnKill(R(-100), R(-100), R(740), R(680));
    ScoreKill(FinalScore, count, x, y + cameraY);
  } else {
    TestFullLock(Core, FullLockBonus);
    const Real half = R(300 + 300 * (bossPhase / 4));
    const int count = CancelOnKill(x - half, y - half, x + half, y + half);
    ScoreKill(50 * bossPhase + 1170, count, x, y + cameraY);
    SpawnPhaseChangeBlasts(x, y);
  }
  for (const int row : {Core, Bridge, Cv117SpareRow}) FreeTarget(row);
}

void TestCarrier(const CarrierOrigin& o) {
  if (enemy.alive[Core] > 0 && enemy.hitPoints[Core] > 0) {
    const int target = bossPhase == 1 ? Bridge : Core;
    if (target == Bridge) {
      for (const Box& b : kBridgeBoxes) TestBox(o, Bridge, b.x0, b.y0, b.x1, b.y1);
    } else {
      TestCoreBoxes(o);
    }
    TestCarrierBombs(target);
    if (bossPhase == 0 && enemy.hitPoints[Core] <= CoreFloor) enemy.hitPoints[Core] = CoreFloor;
    for (int row = Core; row <= Cv117SpareRow; ++row) CountDownFlash(row);
    if (enemy.hitPoints[target] < 1 && bossInvulnerable == 0) ChangePhase();
    return;
  }
  for (int row = Core; row <= Cv117SpareRow; ++row) CountDownFlash(row);
}

// ---- Phase 0 and the drive clock ----

void RunPhase0Timeline() {
  if (bossPhase != 0) return;
  const int k = bossCounters[Phase0Clock];
  const int EX = extremeFlag;
  int* timer = bossAttackTimers;
  if (k == 2) timer[WeaponTimerA] = 1;
  if (k == 495 + 5 * EX) timer[DeckCoverTimer] = 1;
  if (k == 530) {
    timer[WeaponTimerB] = 1;
    SetTargetSide(ModTrunc(scoreSeed, 20) / 10);
    bossAuxFlag = ModTrunc(ModTrunc(scoreSeed, 6) + sceneSubFrame, 6) / 3;
  }
  if (k == 760 - 170 * EX) timer[DeckCoverTimer] = 10000;
  if (k == 820) timer[AftPartTimer] = 1;
  if (k == 843) {
    timer[WeaponTimerC] = 1;
    SetTargetSide(ModTrunc(TruncInt(Fabs(deckScrollX)), 2));
    bossAuxFlag = ModTrunc(ModTrunc(scoreSeed, 8) + sceneSubFrame, 8) / 4;
  }
  if (k == 1220) timer[AftPartTimer] = 10000;
  if (k == 1240) timer[HatchTimer] = 1;
  if (k == 1340) {
    bossCounters[DriveClock] = 1;
    bossAuxFlag = ModTrunc(ModTrunc(scoreSeed, 17) + TruncInt(deckScrollX), 4) / 2;
  }
  if (k == 1380) {
    // The core is withdrawn; its lock-on target is left to lapse.
    enemy.flashTimer[Core] = 0;
    enemy.alive[Core] = 0;
    enemy.lockOnTarget[Core] = -1;
  }
  if (k == 1590) timer[HatchTimer] = 10000;
}

// The drive step of drive clock c (0 from 300 on).
Real DriveStep(int c) {
  if (c <= 59) return Real(-0.0156667) * R(c);
  if (c <= 219) return Real(-0.94);
  if (c <= 299) return R(c - 300) * Real(0.01175);
  return Real(0);
}

// The carrier sails to the left while the drive clock runs; the waves fly
// on it (their Belugas run every frame), and at 490 phase 1 begins.
void RunDriveClock() {
  const int c = bossCounters[DriveClock];
  if (c > 0) {
    const Real d = DriveStep(c);
    carrierShiftX += d;
    deckScrollX += d;
    deckScrollY += d / R(10);
    carrierShiftY -= d / R(10);
  }
  RunLaunchWaves();
  if (c <= 0) return;
  if (c == DriveClockPhase1 && bossPhase == 0) bossPhase = 1;
  bossCounters[DriveClock] = c + 1;
}

void RunPhase0Block(const CarrierOrigin& o) {
  if (bossFightActive < 1) return;
  RunPhase0Weapons(o);
  bossCounters[Phase0Clock] += 1;
}

// ---- Phase 1: the bridge ----

void RunPhase1Timeline() {
  int& k = bossCounters[Phase1Clock];
  const int t = k;
  const int EX = extremeFlag;
  const int VH = veryHardFlag;
  int* timer = bossAttackTimers;
  if (t == 0) {
    for (const int row : {Core, Bridge}) {
      enemy.flashTimer[row] = 0;
      enemy.alive[row] = 0;
      enemy.lockOnTarget[row] = -1;
    }
    timer[WeaponTimerA] = timer[WeaponTimerB] = timer[WeaponTimerC] = 0;
    bossCycleCount = 0;
    carrierTurretHold = 0;
  }
  if (t == 45) enemy.alive[Core] = 1;
  if (t == 46) timer[WeaponTimerA] = 1;
  if (EX == 0) {
    if (t == 480) {
      timer[WeaponTimerB] = 1;
      SetTargetSide(ModTrunc(scoreSeed, 14) / 7);
      bossAuxFlag = 1 - bossAuxFlag;
    }
    if (t == 530) timer[SideGunCoverTimer] = 1;
    if (t == 800) timer[SideGunCoverTimer] = 10000;
  }
  if (t == 820) {
    timer[WeaponTimerC] = 1;
    SetTargetSide(ModTrunc(scoreSeed, 12) / 6);
  }
  if (t == 900 - 40 * EX - 8 * VH) timer[SideGunCoverTimer] = timer[LauncherLidTimer] = 1;
  if (t == 1490) timer[SideGunCoverTimer] = timer[LauncherLidTimer] = 10000;
  if (t == 1500 + 70 * EX && bossCycleCount >= 2) CarrierTimeOut();
  if (t == 1530 + 70 * EX) {
    k = 45;
    bossCycleCount += 1;
  }
}

void RunPhase1Block(const CarrierOrigin& o) {
  RunPhase1Timeline();
  bossIntensity = extremeFlag + bossCycleCount > 0 ? 1 : 0;
  RunPhase1Weapons(o);
  bossCounters[Phase1Clock] += 1;
}

// Phase 0 ends the frame after its block; so does any phase below 5 after
// the phase-4 test. A phase entered by the block before runs in the same
// frame.
void RunPhaseBlocks(const CarrierOrigin& o) {
  if (bossPhase == 0) {
    RunPhase0Block(o);
    return;
  }
  if (bossPhase == 1) RunPhase1Block(o);
  if (bossPhase == 2) RunPhase2Block(o);
  if (bossPhase == 3) RunPhase3Block(o);
  if (bossPhase == 4) RunPhase4Block(o);
  if (bossPhase < Cv117Destroyed) return;
  RunCv117Death(o);
}

}  // namespace

void StartCV117() {
  for (int& t : bossAttackTimers) t = 0;
  for (int& c : bossCounters) c = 0;
  stageEventFlag = bossIntensity = bossCycleCount = bossPhase = 0;
  enemy.targetPlayer[Core] = SideOf(firstPlayer + ModTrunc(scoreSeed, playerCount));
  bossAuxFlag = ModTrunc(ModTrunc(scoreSeed, 29) + topMultiplier, 2);
  carrierTurretAngle = carrierAimAngle = kPi;
  for (Real& s : carrierGunSpread) s = kPi;
  largeEnemyPresent = extremeFlag;
  ClearBossHitFlags();
  for (int i = 0; i < ClearedSmokeClouds; ++i) smokeCloud.age[i] = 0;
  for (int& s : particle.state) s = 0;
  for (int& t : setPieceParticle.timer) t = 0;
  for (int& t : setPieceEffect.timer) t = 0;
  puffRangeActive[0] = puffRangeActive[1] = 0;
  launchCycleStopped[0] = launchCycleStopped[1] = 0;
  // Whatever flies at this moment vanishes without score or explosion.
  for (int row = 0; row < EnemyCapacity; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 0;
    enemy.age[row] = 0;
  }
  for (int row = 3; row <= 9; ++row) enemy.pattern[row] = -1;
  enemySpawnCount += 1;
  enemy.hitPoints[Bridge] = BridgeLife;
  bossTimeLimit = PhaseTimeUnit;
  bossActive = 1;
}

void UpdateCV117(int originX, int originY) {
  const CarrierOrigin o{originX, originY};
  if (sceneSubFrame == StartFrame) StartCV117();
  PlaceRows(o);
  RunEntryFrames();
  RunLockOn();
  bossBombX = enemy.x[Core];
  bossBombY = enemy.y[Core];
  bossCoreLockTarget = enemy.lockOnTarget[Core];
  CoreFromGauge();
  BeginBossHitScoring();
  TestCarrier(o);
  GaugeFromCore();
  EndBossHitScoring();
  DrawCv117(o);
  RunCarrierHatches(o);
  RunPhase4Cannons(o);
  RunDriveClock();
  RunPhase0Timeline();
  RunPhaseBlocks(o);
}
