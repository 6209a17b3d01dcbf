// JetBlower's body: the frame order, the start, the entrance from behind the
// players, the wander inside its box and the scripted moves, the lock-on
// target of the nose, the hit tests with the gauge and the phase changes, and
// the timelines of the three phases.
//
// One call runs: the start on the fight's first frame; the entrance steps on
// setPieceTimer; the scripted moves of phase 1; while the nose is alive and
// the entrance is over, the wander box and the turn toward
// bossTargetHeading; the move; the lock-on target; the bomb point; the hit
// points from the gauge, the hit tests and the phase change, the gauge from
// the hit points; the drawing (with the units and their launches); the step
// of the phase (a phase entered this frame starts this frame), or the death
// step; the end step while the final explosion runs; the tail (clocks, the
// slowdown flag, the end of the boss).
#include <initializer_list>

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/state_digest.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/bombs.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/jetblower_parts.h"
#include "kit/kit.h"

// The boss's own state beside the shared enemy tables. Only scriptedMove is used here: 1 while a
// scripted move sets bossTargetHeading, 0 lets the wander box choose it.
JetBlowerState jetBlower;

// Resets by assigning a value-initialized JetBlowerState, so every field returns to its default.
void ClearJetBlowerState() { jetBlower = JetBlowerState{}; }

void HashJetBlowerState(StateDigest& d) {
  const JetBlowerState& s = jetBlower;
  d.HashTable(s, s.scriptedMove);
}

namespace {

constexpr int Core = JetBlowerCoreRow;
constexpr int FightStart = 155;  // the entrance frame from which the nose can be hit
// SteerAndClamp runs only once setPieceTimer passes 180, so the nose, alive from frame 155, drifts
// 25 frames on its entrance heading before it wanders.
constexpr int WanderStart = 180;

// Shorthands for the nose row of the shared enemy table. They return references, so the boss moves
// by writing through them.
Real& X() { return enemy.x[Core]; }
Real& Y() { return enemy.y[Core]; }
Real& Heading() { return enemy.heading[Core]; }
Real& Speed() { return enemy.speed[Core]; }
int* Timers() { return bossAttackTimers; }

// Callers compare this against squared radii, so no square root is taken: 400 is 20 px, 1600 is 40
// px, 2500 is 50 px, 40000 is 200 px.
Real SquaredDistance(Real tx, Real ty) {
  const Real dx = X() - tx;
  const Real dy = Y() - ty;
  return dx * dx + dy * dy;
}

// A value 0..n-1 of a hash that may be negative (a remainder brought into
// range), for the boss's side selector.
int NonNegativeRemainder(int h, int n) {
  // With h = -7 and n = 20 the truncated remainder is -7, which becomes 13. With h = 27 the
  // remainder is 7 and is kept.
  const int r = ModTrunc(h, n);
  return r < 0 ? r + n : r;
}

// ---- Start ----

void BeginFight() {
  // Zeroes the shared boss timers, counters and flags before the fight, because the phase
  // timelines test exact values such as c == 1 or a == 0.
  for (int& t : bossAttackTimers) t = 0;
  for (int& c : bossCounters) c = 0;
  bossPhase = bossIntensity = bossCycleCount = 0;
  verticalShakeTimer = 0;
  stageEventFlag = 0;
  bossAuxValue = 0;
  jetBlower.scriptedMove = 0;
  bossAuxRealA = bossAuxRealB = Real(0);
  enemy.targetPlayer[Core] = SideFromHash(scoreSeed);
  // bossAuxFlag is used as 0 or 1 by the phase-1 tour: it puts waypoints 1 and 2 at y 39 or 439
  // and sets the sign of the wobble at waypoint 2.
  bossAuxFlag = SideOf(WrapAdd(topMultiplier, ModTrunc(scoreSeed, 38)));
  for (Real& a : bossAimAngles) a = kPi;
  ClearBossHitFlags();
  // Clears smoke ages 0..29, every set-piece particle timer and particles 0..199, so the end smoke
  // and the streaks start idle.
  for (int i = 0; i < 30; ++i) smokeCloud.age[i] = 0;
  for (int& t : setPieceParticle.timer) t = 0;
  for (int i = 0; i < 200; ++i) particle.state[i] = 0;
  // Rows Core up to JetBlowerUnitEndRow - 1 are the nose and its units; all start dead, unflashed,
  // unlocked and with age 0.
  for (int row = Core; row < JetBlowerUnitEndRow; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 0;
    enemy.age[row] = 0;
  }
  // In phases 0 to 2, UpdateJetBlower rewrites the nose's hit points from the gauge every frame,
  // so this value holds only until the next rewrite.
  enemy.hitPoints[Core] = 25000;
  // Starts far off to the left (x -1670), heading slightly upward at speed 21. The entrance then
  // brakes it.
  X() = Real(-1670);
  Y() = Real(500);
  Heading() = Real(-0.14);
  Speed() = Real(21);
  enemySpawnCount += 1;
  SetEffectVolume(soundEffect[JetBlowerLaunchSound], 0);
}

// ---- Entrance ----

void RunEntrance(int t) {
  if (t == 18) {
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = JetBlowerGauge;
  }
  if (t == 60) warningTimer = 10000;
  // The shake is 25t - 1605 capped at 45: t = 65 gives 20, and from t = 66 to 98 it is 45.
  if (65 <= t && t <= 98) verticalShakeTimer = 25 * t - 1605 < 45 ? 25 * t - 1605 : 45;
  // The rises and falls cancel in pairs: 30 × 0.12667 and 40 × 0.095 are both 3.8. Speed therefore
  // ends at 21 - 49 × 0.414 ≈ 0.71 by frame 173.
  if (71 <= t && t <= 119) Speed() -= Real(0.414);
  if (100 <= t && t <= 129) {
    Speed() += Real(0.12666666666666665);
    // Over 30 frames the heading turns by 0.2 rad, from -0.14 to 0.06.
    Heading() += Real(0.006666666666666667);
  }
  if (134 <= t && t <= 173) Speed() -= Real(0.095);
  if (t == 136) Timers()[DoorTimer] = 1;
  // From this frame the nose can be hit. Setting the target heading to the current heading means
  // SteerAndClamp does not swing the boss when the wander begins.
  if (t == FightStart) {
    enemy.alive[Core] = 1;
    bossTargetHeading = Heading();
    bossFightActive = 1;
  }
  // Integer division truncates toward zero: t = 161 gives 0 and t = 300 gives -22, a steady fade
  // over 140 frames.
  if (161 <= t && t <= 300) SetEffectVolume(soundEffect[JetBlowerEngineSound], (160 - t) * 22 / 140);
}

// ---- Phase 1's scripted moves ----

// Waypoint n (1..3) of the phase-1 tour: steer toward P; returns true when
// reached (the next one then runs in the same frame).
bool FlyToWaypoint(int n) {
  // On Extreme all three waypoints are (380, 280). Otherwise they are (490, 400f + 39), (120, 400f
  // + 39) and (60, 172), where f is bossAuxFlag.
  const int EX = extremeFlag;
  int* T = Timers();
  Real px = Real(380), py = Real(280);
  if (EX == 0) {
    px = Real(n == 1 ? 490 : (n == 2 ? 120 : 60));
    py = n == 3 ? Real(172) : Real(400 * bossAuxFlag + 39);
  }
  // While this is 1, SteerAndClamp does not pick a wander heading, but it still eases Heading
  // toward the bossTargetHeading set here.
  jetBlower.scriptedMove = 1;
  bossTargetHeading = Atan2(py - Y(), px - X());
  const Real d2 = SquaredDistance(px, py);
  if (n == 1) {
    // Waypoint 1 speeds up to just under 1.5 (0.52 on Extreme). It is reached inside 20 px, or
    // inside 10 px on Extreme, where d2 must drop to 100.
    if (d2 > Real(400) && Speed() < Real(1.5) - Real(0.98) * Real(EX)) Speed() += Real(0.02);
    if (d2 > Real(400 - 300 * EX)) return false;
    T[TimerA] = 2000;
    return true;
  }
  if (n == 2) {
    // The vertical wobble's phase is the timer's progress past 2000. Its sign flips with
    // bossAuxFlag.
    Y() += Sin(Real(T[TimerA] - 2000) * Real(0.06)) * Real(1 - 2 * bossAuxFlag) * Real(0.05);
    // Brakes toward 1.1 and counts as reached inside about 44.7 px (d2 2000).
    if (d2 > Real(2000) && Speed() > Real(1.1)) Speed() -= Real(0.01);
    if (d2 > Real(2000)) return false;
    T[TimerA] = 3000;
    return true;
  }
  if (d2 > Real(1600) && Speed() < Real(2.5)) Speed() += Real(0.01);
  if (d2 > Real(1600)) return false;
  // Within 40 px of waypoint 3, speed falls by 6% a frame. Below 0.3 (0.4 on Extreme) the tour
  // ends: TimerA 4000 selects the late wander box, and age 10000 starts RunPhase1's attack
  // timeline on the next count.
  Speed() *= Real(0.94);
  const Real low = Real(0.3) + Real(0.1) * Real(EX);
  if (Speed() < low) {
    Speed() = low;
    bossTargetHeading = Heading();
    T[TimerA] = 4000;
    jetBlower.scriptedMove = 0;
    enemy.age[Core] = 10000;
    if (EX > 0) T[DoorTimer] = 10000;
  }
  // Waypoint 3 is the last, so it never reports arrival to FlyWaypoints.
  return false;
}

// TimerA 1..1999 means waypoint 1, 2000..2999 waypoint 2 and 3000..3999 waypoint 3. Because the
// timer is re-read after each call, a reached waypoint hands over in the same frame. At 0 or from
// 4000 on, nothing runs.
void FlyWaypoints() {
  const int t = Timers()[TimerA];
  if (1 <= t && t <= 1999 && !FlyToWaypoint(1)) return;
  if (Timers()[TimerA] >= 2000 && Timers()[TimerA] <= 2999 && !FlyToWaypoint(2)) return;
  if (Timers()[TimerA] >= 3000 && Timers()[TimerA] <= 3999) FlyToWaypoint(3);
}

// The approach of attack C: to (495 + 150 EX, 210), braking inside 200 px.
void FlyApproach() {
  int& t = Timers()[TimerC];
  // TimerC 1..299 is the approach. Setting it to 300 on arrival takes it out of this range.
  if (t < 1 || t > 299) return;
  if (t == 20) {
    SetEffectVolume(soundEffect[JetBlowerEngineSound], 0);
    PlayEnemySound(JetBlowerEngineSound);
  }
  // From t = 171 the engine fades: 171 gives 0 and 299 gives -20.
  if (171 <= t) SetEffectVolume(soundEffect[JetBlowerEngineSound], (170 - t) * 22 / 140);
  jetBlower.scriptedMove = 1;
  const Real px = Real(495 + 150 * extremeFlag);
  bossTargetHeading = Atan2(Real(210) - Y(), px - X());
  // For the first two frames the heading snaps to the target, so the approach starts without a
  // turn.
  if (t <= 2) Heading() = bossTargetHeading;
  if (t < 16) Speed() += Real(0.024);
  const Real d2 = SquaredDistance(px, Real(210));
  // Farther than 200 px and after frame 46, it speeds up by 0.2 a frame to at most 8. Inside 200
  // px it brakes by 3% a frame and stops scripting once below 0.5.
  if (d2 > Real(40000) && t > 46 && Speed() < Real(8)) Speed() += Real(0.2);
  if (d2 > Real(40000)) return;
  Speed() *= Real(0.97);
  if (Speed() < Real(0.5)) {
    t = 300;
    Speed() = Real(0.5);
    jetBlower.scriptedMove = 0;
  }
}

// ---- Wander box, turning and clamps ----

// The box the boss wanders in, by phase.
WanderBox PhaseWanderBox() {
  // The first two values are the box's left and right x. The default covers phase 0 and phase 3
  // on. Phase 1 shifts it right by 15 (60 on Extreme) until the tour ends. After the tour it moves
  // to x 42..58, or 297..323 on Extreme. Phase 2 uses x 490..504, or 450..464 on Extreme.
  const int EX = extremeFlag;
  WanderBox b{Real(472), Real(495), Real(233), Real(255)};
  if (bossPhase == 1 && Timers()[TimerA] >= 4000) {
    b = {Real(42 + 255 * EX), Real(58 + 265 * EX), Real(165 + 60 * EX), Real(179 + 60 * EX)};
  } else if (bossPhase == 1) {
    b.left = b.left + Real(45 * EX + 15);
    b.right = b.right + Real(45 * EX + 15);
  } else if (bossPhase == 2) {
    b = {Real(490 - 40 * EX), Real(504 - 40 * EX), Real(225), Real(237)};
  }
  return b;
}

void SteerAndClamp() {
  if (jetBlower.scriptedMove == 0) {
    ChooseWanderHeading(X(), Y(), PhaseWanderBox(), bossCounters[0]);
  }
  Heading() = WrapUpThenDown(Heading(), bossTargetHeading);
  // The turn rate is 0.03 rad a frame in phase 0, 0.05 in phase 1 and 0.07 in phase 2. Within 0.03
  // rad of the target the heading is left alone.
  const Real step = Real(0.02) * Real(bossPhase) + Real(0.03);
  if (bossTargetHeading + Real(0.03) < Heading()) Heading() -= step;
  if (Heading() < bossTargetHeading - Real(0.03)) Heading() += step;
  // Clamps the boss to x 0..720 and world y -30..550 before the move of this frame.
  if (X() < Real(0)) X() = Real(0);
  if (X() > Real(720)) X() = Real(720);
  if (Y() < Real(-30)) Y() = Real(-30);
  if (Y() > Real(550)) Y() = Real(550);
}

// ---- Lock-on, hits and the phase change ----

void HoldTarget() {
  if (enemy.alive[Core] <= 0) return;
  TakeLockOnTarget(Core, JetBlowerLockSize);
  // The lock point sits 25 px right of and 65 px below the boss origin, in screen y.
  RefreshLockPoint(Core, X() + Real(25), Y() + Real(65) - cameraY);
}

// The share of the gauge above the nose's life in each phase.
int GaugeOffset() {
  if (bossPhase == 0) return JetBlowerPhase1Share;
  if (bossPhase == 1) return JetBlowerPhase2Share;
  return 0;
}

struct Box {
  int x0, y0, x1, y1;
};
// Each list holds three boxes given as offsets from the boss x and screen y, stepping down and
// right along the nose. Shots use the wider boxes and contact uses the tighter ones.
const Box kShotBoxes[] = {{-93, -30, 80, 97}, {-58, 0, 90, 141}, {-1, 50, 113, 181}};
const Box kBodyBoxes[] = {{-51, -6, 51, 86}, {-30, 16, 71, 135}, {9, 71, 92, 165}};

void TestHits() {
  BeginBossHitScoring();
  const Real sy = Y() - cameraY;
  for (const Box& b : kShotBoxes) {
    scratchInt5 = 0;
    TestShotBox(Core, X() + Real(b.x0), sy + Real(b.y0), X() + Real(b.x1), sy + Real(b.y1), true);
  }
  for (const Box& b : kBodyBoxes) {
    TestContactBox(X() + Real(b.x0), sy + Real(b.y0), X() + Real(b.x1), sy + Real(b.y1), Core);
  }
  // Unlike the boxes, bombs are tested at the boss origin in world y.
  TestBombs(Core, X(), Y(), true);
  CountDownFlash(Core);
  EndBossHitScoring();
}

void NoseFalls() {
  const Real x = X();
  const Real y = Y();
  const Real sy = y - cameraY;
  // Raises the phase first, so the scores below use the new phase. Phase 1 gives 1200 and 1000,
  // phase 2 gives 1400 and 1200, and the last fall gives a full-field cancel and 1200.
  bossPhase += 1;
  enemy.flashTimer[Core] = 0;
  bossIntensity = bossCycleCount = 0;
  // With the nose dead, it takes no hits until the next phase revives it.
  enemy.alive[Core] = 0;
  if (bossPhase <= 2) {
    TestFullLockHanded(Core, 5);
    PlayEnemySound(JetBlowerPhaseEndSound);
    const int n = CancelOnKill(x - Real(310), sy - Real(240), x + Real(200), sy + Real(230));
    ScoreKillSplit((bossPhase + 5) * 200, (bossPhase + 4) * 200, n, x + Real(25), y + Real(40));
    RunJetBlowerPhaseEndExplosions(killer);
  } else {
    const int n = CancelOnKill(Real(-100), Real(-100), Real(740), Real(680));
    ScoreKill(1200, n, x + Real(25), y + Real(40));
  }
  ReleaseLockOnTarget(Core);
}

// ---- Timelines ----

// The bay doors and the pod cover close from wherever they stand.
void CloseDoorsAndCover() {
  int* T = Timers();
  // A cover k frames into opening is mirrored to k frames before 10030; for example 10 becomes
  // 10020. Any later point of opening or open jumps to 10000. The door works the same way around
  // 10018 and 10008.
  if (1 <= T[PodTimer] && T[PodTimer] <= 29) {
    T[PodTimer] = 10030 - T[PodTimer];
  } else if (30 <= T[PodTimer] && T[PodTimer] <= 9999) {
    T[PodTimer] = 10000;
  }
  if (1 <= T[DoorTimer] && T[DoorTimer] <= 9) {
    T[DoorTimer] = 10018 - T[DoorTimer];
  } else if (10 <= T[DoorTimer] && T[DoorTimer] <= 10007) {
    T[DoorTimer] = 10008;
  }
}

// What the entries of phases 1 and 2 share.
void EnterPhase(int gauge) {
  enemy.flashTimer[Core] = 0;
  enemy.alive[Core] = 0;
  ReleaseLockOnTarget(Core);
  // Setting the gauge exactly to the phase's share drops any damage beyond the fallen nose's hit
  // points.
  bossGauge = gauge;
  jetBlower.scriptedMove = 0;
  bossCycleCount = bossIntensity = 0;
  PlayEnemySound(JetBlowerBlastSound);
  heavyShakeTimer = 20;
  ToggleJetBlowerSide();
  bulletVanishTimer += 50;
  // DoorTimer and PodTimer are not zeroed; CloseDoorsAndCover moves them into their closing range
  // instead.
  for (const int t : {TimerA, TimerB, TimerC, TimerD, TimerE, SpareTimer, VolleyClock, RackTimer, BellyTimer}) {
    Timers()[t] = 0;
  }
  CloseDoorsAndCover();
}

// Returns the smaller of v and 1, so the intensity is 0 on the first cycle unless extremeFlag is
// set.
int MinOne(int v) { return v < 1 ? v : 1; }

void RunPhase0() {
  int* T = Timers();
  // In phase 0 this clock advances in RunTail while the nose is alive.
  int& c = bossCounters[Phase0Clock];
  const int I = bossIntensity;
  if (c == 1) T[TimerA] = 1;
  if (c == 400) T[TimerB] = 1;
  // With I = 1, attack C starts at 780, attack D at 1180 and the doors at 1440, and the cycle
  // wraps at 1460.
  if (c == 120 * I + 660) T[TimerC] = 1;
  if (c == 120 * I + 1060) T[TimerD] = 1;
  if (c == 120 * I + 1340) {
    bossCycleCount += 1;
    c = 0;
  }
  if (c == 120 * I + 1320) T[DoorTimer] = 1;
  // The intensity is updated after the cycle checks, so a new cycle's timings use its new value.
  bossIntensity = MinOne(bossCycleCount + extremeFlag);
  // This runs from the third cycle (K > 1). By then I = 1 and the cycle runs to 1460, so 1430 is
  // reached.
  if (c == 1430 && bossCycleCount > 1) JetBlowerTimeOut();
  RunJetBlowerPhase0Attacks();
}

// The approach after the knock-back, to (516, 232); the nose comes alive on
// arrival.
void ApproachPhase1(int& a) {
  // The heading is set directly each frame, with no turn.
  Heading() = Atan2(Real(232) - Y(), Real(516) - X());
  const Real d2 = SquaredDistance(Real(516), Real(232));
  // Speeds up to 1 until within 50 px, then brakes by 10% a frame. Below 0.1 it arrives: a = 1000
  // becomes 1001 after RunPhase1's count, which starts the tour next frame.
  if (d2 > Real(2500) && Speed() < Real(1)) Speed() += Real(0.01);
  if (d2 > Real(2500)) return;
  Speed() *= Real(0.9);
  if (Speed() >= Real(0.1)) return;
  Speed() = Real(0.1);
  a = 1000;
  enemy.alive[Core] = 1;
  const int h =
      WrapAdd(WrapAdd(ModTrunc(topMultiplier, 32), ModTrunc(scoreSeed, 57)), WrapAdd(TruncInt(Y()), TruncInt(X())));
  // A hash remainder of 0..9 gives 0 and 10..19 gives 1. The flag is flipped again at a = 1001.
  bossAuxFlag = NonNegativeRemainder(h, 20) / 10;
}

void RunPhase1() {
  int* T = Timers();
  int& a = enemy.age[Core];
  const int EX = extremeFlag;
  if (a == 0) EnterPhase(JetBlowerPhase1Share);
  if (1 <= a && a <= 29) {
    // The push falls from (30 - 1)² = 841 to 1. Over frames 1..29 the sum of k is 8555, moving the
    // boss about 11.4 px right and 17.1 px up.
    const Real k = Real((30 - a) * (30 - a));
    X() += k * Real(0.0013333333333333333);
    Y() -= k * Real(0.002);
  }
  RunJetBlowerPhaseExplosions(1, a);
  if (41 <= a && a <= 999) ApproachPhase1(a);
  if (a == 1001) {
    bossAuxFlag = 1 - bossAuxFlag;
    T[TimerA] = 1;
  }
  if (a == 10001 + 30 * EX) T[PodTimer] = 1;
  if (a == 10045 + 30 * EX) T[TimerB] = 1;
  // On Extreme, 1 - EX is 0, so these attacks are not started here.
  if (a == 10525) T[TimerC] = 1 - EX;
  if (EX > 0 && T[TimerB] == 995) T[TimerC] = 1;
  if (a == 10650 - 500 * EX) T[PodTimer] = 10000;
  if (a == 10725) T[TimerD] = 1 - EX;
  if (a == 11500) T[TimerE] = 1 - EX;
  if (a == 11800 + 770 * EX) {
    a = 1000;
    bossCycleCount += 1;
  }
  bossIntensity = MinOne(bossCycleCount + EX);
  // Times out from the third cycle, 30 frames before that cycle would wrap.
  if (a == 11770 + 770 * EX && bossCycleCount > 1) JetBlowerTimeOut();
  RunJetBlowerPhase1Attacks();
  a += 1;
}

void RunPhase2() {
  int* T = Timers();
  int& b = bossCounters[Phase2Clock];
  const int EX = extremeFlag;
  // On entry, speed is set to 0.3 and the boss points straight at (495, 230).
  if (b == 0) {
    Speed() = Real(0.3);
    EnterPhase(JetBlowerPhase2Share);
    Heading() = bossTargetHeading = Atan2(Real(230) - Y(), Real(495) - X());
  }
  RunJetBlowerPhaseExplosions(2, b);
  if (b < 1000) {
    // The target x is 495, or 475 on Extreme.
    const Real dx = X() - Real(495) + Real(20 * EX);
    const Real dy = Y() - Real(230);
    const Real d2 = dx * dx + dy * dy;
    // Outside 80 px it speeds up to 6.3. Inside, it brakes by 6.5% a frame. Below 0.3 it waits
    // there until the clock reaches 71, then the nose revives and the doors open.
    if (d2 > Real(6400) && Speed() < Real(6.3)) Speed() += Real(0.15);
    if (d2 <= Real(6400)) {
      Speed() *= Real(0.935);
      if (Speed() < Real(0.3)) {
        Speed() = Real(0.3);
        if (b >= 71) {
          b = 1000;
          enemy.alive[Core] = 1;
          T[DoorTimer] = 1;
          if (EX > 0) T[PodTimer] = 1;
        }
      }
    }
  }
  if (b >= 1000 && Speed() > Real(0.27)) Speed() -= Real(0.01);
  if (b >= 1018) {
    // TimerA follows the clock each frame, so phase 2's attacks see 0 at clock 1018.
    T[TimerA] = b - 1018;
    if (EX > 0 && T[TimerA] == 221) T[DoorTimer] = 1;
  }
  // The timeout comes 1982 frames after the attacks begin.
  if (b == 3000) JetBlowerTimeOut();
  // This rechecks the phase because JetBlowerTimeOut on the line above can raise it when a bomb is
  // active.
  if (bossPhase == 2 && b >= 1018) RunJetBlowerPhase2Attacks();
  b += 1;
}

void RunTail() {
  if (enemy.alive[Core] > 0) bossCounters[Phase0Clock] += 1;
  setPieceTimer += 1;
  // In phase 2 the flag stays 0 until TimerA reaches 240.
  largeEnemyPresent = extremeFlag;
  if (bossPhase == 2 && bossAttackTimers[TimerA] < 240) largeEnemyPresent = 0;
  int& flare = bossCounters[JetBlowerFlareClock];
  if (flare > 0) flare += 1;
  // The clock first counts on the frame after it is set to 1.
  if (enemy.age[Core] == 30) {
    flare = 1;
  } else if (flare == 20) {
    // Keeps only the hundredths below one: 3.4567 becomes trunc(345.67) = 345, then 345 mod 100 =
    // 45, so 0.45.
    bossAuxReal = Real(ModTrunc(TruncInt(bossAuxReal * Real(100)), 100)) * Real(0.01);
  }
  if (stageClearTimer == StageClearStart) bossActive = 0;
}

}  // namespace

// ---- Shared with the other files ----

JetBlowerTerms JetBlowerDifficulty() {
  // Packs the flags into the order the attacks read as d.E, d.N, d.VH, d.EX, d.I and d.K.
  return {easyFlag, normalFlag, veryHardFlag, extremeFlag, bossIntensity, bossCycleCount};
}

int JetBlowerScreenX() { return TruncInt(enemy.x[Core]); }
// The world y and the camera are truncated separately before subtracting.
int JetBlowerScreenY() { return TruncInt(enemy.y[Core]) - TruncInt(cameraY); }

void JetBlowerTimeOut() {
  // If a bomb is already running, the timeout just skips to the next phase. Otherwise the nose is
  // made invulnerable, so it cannot fall at 0 hit points, and a bomb with owner 2 is started.
  if (bombActive > 0) {
    bossPhase += 1;
    return;
  }
  bossInvulnerable = 1;
  bombActive = 1;
  bombOwner = 2;
  bomb.state[0] = 1;
}

void ToggleJetBlowerSide() { FlipEnemyTargetPlayer(Core); }

// ---- The face ----

void StartJetBlower() {
  bossActive = 1;
  // setPieceTimer 0 makes the next UpdateJetBlower call run BeginFight.
  setPieceTimer = 0;
  enemy.age[Core] = 0;
  enemy.lockOnTarget[Core] = -1;
  enemy.alive[Core] = 0;
}

void UpdateJetBlower() {
  currentSlot = Core;
  if (setPieceTimer == 0) BeginFight();
  RunEntrance(setPieceTimer);
  if (bossPhase == 1) {
    FlyWaypoints();
    FlyApproach();
  }
  if (enemy.alive[Core] > 0 && setPieceTimer > WanderStart) SteerAndClamp();
  MoveByHeading(Core);
  HoldTarget();
  // The bomb point is the boss origin in screen y.
  bossBombX = X();
  bossBombY = Y() - cameraY;
  bossCoreLockTarget = enemy.lockOnTarget[Core];
  const int offset = GaugeOffset();
  // From phase 3 on, the hit points and the gauge are no longer tied together.
  if (bossPhase < 3) enemy.hitPoints[Core] = bossGauge - offset;
  if (enemy.alive[Core] > 0) {
    // Hits are tested only while hit points remain. The nose falls at below 1 unless the timeout
    // has made it invulnerable.
    if (enemy.hitPoints[Core] > 0) TestHits();
    if (enemy.hitPoints[Core] < 1 && bossInvulnerable == 0) NoseFalls();
  }
  if (bossPhase < 3) bossGauge = enemy.hitPoints[Core] + offset;
  DrawJetBlower();
  if (bossPhase == 0) RunPhase0();
  if (bossPhase == 1) RunPhase1();
  if (bossPhase == 2) RunPhase2();
  if (bossPhase >= 3) RunJetBlowerDeath();
  if (bossEndCounter >= 1) RunJetBlowerEnd();
  RunTail();
}

int JetBlowerEndSmokeGate() {
  return bossDefeated > 0 && bossEndCounter > 0 && bossCounters[JetBlowerDeathClock] < 440 && stageClearTimer == 0 ? 1
                                                                                                                   : 0;
}

void EmitJetBlowerEndSmoke() {
  // bossEndCounter 992 gives 27 puffs. The count grows by one a frame up to 70 at 1035.
  const int n = bossEndCounter - 965 < 70 ? bossEndCounter - 965 : 70;
  EmitJetBlowerSmoke(40, n, 0, enemy.x[Core] - Real(18), enemy.y[Core] + Real(144));
}
