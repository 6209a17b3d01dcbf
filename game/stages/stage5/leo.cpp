// leo's body: the frame order, the start of an appearance, the entry and the
// hover inside its box, the leaving, the hit tests, the destruction and its
// sinking break-up, and the end of an appearance (the second starts, or the
// boss approach does).
#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/shake.h"
#include "game/core/state_digest.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/players.h"
#include "game/stages/stage5/leo_parts.h"
#include "kit/kit.h"

int leoActive = 0;
Real leoGunAngle[2];
Real leoGunAim[2];
int leoGunSpin = 0;
Real leoLaunchVelocityY;
Real leoUnitTilt[LeoUnitCount];
int leoFormation = -1;
int leoLastFormation = 0;
int leoUnitLaserOn[LeoUnitCount];
LeoLaserRecordTable leoLaserRecord;
int leoLaserStartCount = 0;
Real leoUnitAimX[LeoUnitCount];
Real leoUnitAimY[LeoUnitCount];

// Puts every leo global back to its start value, the laser record table included. A global added
// here also belongs in HashLeoState.
void ClearLeoState() {
  leoActive = 0;
  leoGunSpin = 0;
  leoLaunchVelocityY = Real(0);
  leoFormation = -1;
  leoLastFormation = 0;
  leoLaserStartCount = 0;
  for (int i = 0; i < 2; ++i) leoGunAngle[i] = leoGunAim[i] = Real(0);
  for (int u = 0; u < LeoUnitCount; ++u) {
    leoUnitTilt[u] = leoUnitAimX[u] = leoUnitAimY[u] = Real(0);
    leoUnitLaserOn[u] = 0;
  }
  leoLaserRecord = {};
}

// The digest takes the same globals as ClearLeoState, in a fixed order, followed by the laser
// record table's columns.
void HashLeoState(StateDigest& d) {
  d.Add(leoActive, leoGunAngle, leoGunAim, leoGunSpin, leoLaunchVelocityY, leoUnitTilt, leoFormation,
        leoLastFormation, leoUnitLaserOn, leoLaserStartCount, leoUnitAimX, leoUnitAimY);
  const LeoLaserRecordTable& r = leoLaserRecord;
  d.HashTable(r, r.phase, r.laserCounter, r.cycleLength, r.fadeFrames, r.x, r.y);
}

namespace {

constexpr int Row = LeoRow;
constexpr int HitPoints = 28800;
constexpr int LockSize = 390;
constexpr int LockFromAge = 110;
constexpr int BoxLeft = 528, BoxRight = 538, BoxTop = 254, BoxBottom = 266;
constexpr int LockDropX = 650;  // the lock-on target is dropped right of this
constexpr int GoneX = 920;
constexpr int ApproachTimeline = 100000;  // sceneAuxCounter of the boss approach

KitSoundHandle Rotor() { return soundEffect[LeoRotorSound]; }
Real X() { return enemy.x[Row]; }
Real Y() { return enemy.y[Row]; }
int Age() { return enemy.age[Row]; }

void RaiseTimelineToApproach() {
  // Only raises the counter, never lowers it, so both Sink and NextAppearance may call it.
  if (sceneAuxCounter < ApproachTimeline) sceneAuxCounter = ApproachTimeline;
}

// ---- The start of an appearance ----

void ClearForStart() {
  // Every element of the shared bossAttackTimers array is zeroed, not only leo's launch timer.
  for (int& timer : bossAttackTimers) timer = 0;
  for (int u = 0; u < LeoUnitCount; ++u) {
    const int row = LeoUnitRow(u);
    enemy.age[row] = enemy.alive[row] = 0;
    enemy.speed[row] = Real(0);
    leoUnitLaserOn[u] = 0;
  }
  for (int i = 0; i < SetPieceCapacity; ++i) {
    setPieceParticle.timer[i] = 0;
    setPieceEffect.timer[i] = 0;
  }
  leoLaserStartCount = 0;
}

void Start(int p) {
  enemy.hitPoints[Row] = HitPoints;
  enemy.flashTimer[Row] = 0;
  bossPhase = 0;
  leoFormation = -1;
  // The first target side comes from scoreSeed mod 10, plus 2, passed to SideFromHash.
  enemy.targetPlayer[Row] = SideFromHash(ModTrunc(scoreSeed, 10) + 2);
  enemySpawnCount += 1;
  SetEffectVolume(Rotor(), -45);
  KitPlaySound(Rotor(), KitPlayLoop, 1);
  leoGunAngle[0] = leoGunAngle[1] = kPi;
  // The time limit is 1295 for the first appearance and 1380 for the second.
  bossTimeLimit = 1295 + 85 * p;
  ClearForStart();
  enemy.x[Row] = Real(p == 0 ? 340 : 198);
  enemy.y[Row] = Real(1390);
  enemy.heading[Row] = bossTargetHeading = Real(p == 0 ? -1.4 : -1.32);
  enemy.speed[Row] = Real(9.6);
}

// ---- Flight ----

void Enter(int t, int p) {
  // Only the second appearance turns, on frames 98 to 141: over those 44 frames the heading gains
  // about 0.41 and the target heading about 0.34.
  if (p == 1 && 97 < t && t < 142) {
    enemy.heading[Row] = enemy.heading[Row] + Real(0.009333333333333332);
    bossTargetHeading = bossTargetHeading + Real(0.007792207792207792);
  }
  // Example: with p 0, frames 75 to 153 each take 9.1 / 80, about 8.99 in all, which brings the
  // speed from 9.6 to about 0.61. With p 1, 99 steps of 0.091 leave about 0.59.
  if (74 < t && t < 154 + 20 * p) enemy.speed[Row] = enemy.speed[Row] - Real(9.1) / Real(80 + 20 * p);
  // At age 0 this gives -33, which already replaces Start's -45 in the same frame; the volume
  // reaches 0 at age 230.
  if (t <= 230) SetEffectVolume(Rotor(), (t - 230) * 33 / 230);
}

// Back toward the hover box, by a hash of the frame counters, the score seed
// and the top multiplier.
void Steer() {
  const int f = sceneFrame, P = playFrame, M = topMultiplier, S = scoreSeed;
  // Each hash uses wrapping arithmetic, so large frame counts or seeds wrap rather than overflow.
  const WanderHashes h = {
      WrapAdd(WrapAdd(WrapMul(ModTrunc(f, 63) + WrapMul(3, M), 5), WrapMul(2, P)), WrapMul(54, ModTrunc(S, 128))),
      WrapAdd(WrapAdd(WrapMul(173, ModTrunc(S, 128)), 12 * ModTrunc(f, 31)), WrapAdd(WrapMul(17, P), WrapMul(27, M))),
      WrapAdd(WrapAdd(WrapMul(121, ModTrunc(S, 643)), 12 * ModTrunc(f, 51)), WrapAdd(WrapMul(35, P), WrapMul(14, M))),
      WrapAdd(WrapAdd(WrapMul(56, ModTrunc(S, 12)), 12 * ModTrunc(f, 41)), WrapAdd(WrapMul(32, P), WrapMul(21, M))),
  };
  ChooseWanderHeadingWith(X(), Y(), {Real(BoxLeft), Real(BoxRight), Real(BoxTop), Real(BoxBottom)}, h);
  Real& heading = enemy.heading[Row];
  // The heading is first brought into line with the target across the angle wrap, then moved
  // toward it by at most 0.03 a frame.
  heading = WrapUpThenDown(heading, bossTargetHeading);
  heading = StepToward(heading, bossTargetHeading, Real(0.03));
}

void Fly(int t) {
  if (163 < t && t < bossTimeLimit) Steer();
  // Past the time limit the craft accelerates right and up: late grows by 1 each frame, so the xth
  // frame after the limit adds 0.04 * x to x.
  if (bossTimeLimit <= t && t < LeoDying) {
    const Real late = Real(t - bossTimeLimit);
    enemy.x[Row] = enemy.x[Row] + Real(0.04) * late;
    enemy.y[Row] = enemy.y[Row] - Real(0.025) * late;
  }
  MoveByHeading(Row);
  // The lock point is given with cameraY taken off, while the row's y stays a world value.
  if (t >= LockFromAge && t < LeoDying) RefreshLockPoint(Row, X() - Real(23), Y() + Real(11) - cameraY);
}

// ---- Hits and destruction ----

struct Blast {
  int dx, dy, kind;
  Real angle, speed;
};
constexpr Blast kKillBlasts[] = {
    {-140, -10, 1, PiTimes(0.2), Real(0.4)},
    {-10, 113, 0, PiTimes(-0.48), Real(1.8)},
    {-27, 94, 0, PiTimes(0.6), Real(2)},
    {-10, -111, 0, PiTimes(0.48), Real(1.5)},
};

void Destroy() {
  const Real x = X();
  const Real y = Y();
  DestroyRowAt(Row, {4, LeoDownSound, {x - Real(400), y - Real(190) - cameraY, x + Real(300), y + Real(190) - cameraY},
                     4600, x, y},
               LeoDying, 1);
  enemyKillCount += 1;  // leo counts twice
  for (const Blast& b : kKillBlasts) {
    // Only x gets cameraX; y is already a world value.
    SpawnExplosionCounted(x + cameraX + Real(b.dx), y + Real(b.dy), b.kind, 1, b.angle, b.speed, killer, 0);
  }
}

void ShotBox(Real x0, Real y0, Real x1, Real y1) {
  // scratchInt5 is cleared before each box test, so no box inherits another's result.
  scratchInt5 = 0;
  TestShotBox(Row, x0, y0 - cameraY, x1, y1 - cameraY, true);
}

void ContactBox(Real x0, Real y0, Real x1, Real y1) {
  scratchInt5 = 0;
  TestContactBox(x0, y0 - cameraY, x1, y1 - cameraY, Row);
}

void TestHits() {
  const Real x = X();
  const Real y = Y();
  ShotBox(x - Real(245), y - Real(23), x + Real(125), y + Real(90));
  ShotBox(x + Real(12), y + Real(82), x + Real(135), y + Real(166));
  ShotBox(x - Real(150), y - Real(105), x + Real(270), y + Real(50));
  ContactBox(x - Real(200), y + Real(3), x + Real(100), y + Real(71));
  ContactBox(x + Real(56), y + Real(58), x + Real(100), y + Real(131));
  ContactBox(x - Real(100), y - Real(97), x + Real(236), y + Real(30));
  TestBombs(Row, x, y, true);
  CountDownFlash(Row);
  // Destruction comes after the bomb test and the flash countdown, so a bomb's damage this frame
  // can destroy it.
  if (enemy.hitPoints[Row] < 1) Destroy();
}

// ---- The sinking break-up ----

// The break-up explosions about (x + cameraX, y), by frames after K.
const CountedExplosion kBreakUp[] = {
    {0, 0, 0, Real(-120), Real(80), PiTimes(0.7), Real(2), 0},
    {1, 1, 0, Real(0), Real(0), PiTimes(-0.4), Real(1), 0},
    {1, 0, 0, Real(-27), Real(-100), PiTimes(0.78), Real(0.4), 0},
    {1, 1, 0, Real(-150), Real(95), PiTimes(0.7), Real(0.5), 0},
    {2, 3, 0, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 0},
    {2, 3, 0, Real(-50), Real(80), PiTimes(0.8), Real(1), 0},
    {2, 5, 1, Real(110), Real(0), PiTimes(0.4), Real(2), 0},
    {3, 1, 0, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 0},
    {3, 0, 0, Real(-50), Real(138), PiTimes(-0.65), Real(1.1), 0},
    {4, 1, 0, Real(90), Real(50), PiTimes(0.4), Real(1), 0},
    {4, 0, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0), 0},
    {4, 0, 1, Real(167), Real(20), PiTimes(0.3), Real(0.7), 0},
    {4, 0, 0, Real(-170), Real(6), PiTimes(0.95), Real(0.5), 0},
    {5, 3, 0, Real(-30), Real(77), PiTimes(-0.4), Real(1.7), 0},
    {5, 3, 0, Real(41), Real(56), PiTimes(0.16), Real(0.6), 0},
    {6, 1, 1, Real(130), Real(-50), PiTimes(0.4), Real(1), 0},
    {6, 8, 0, Real(-30), Real(-88), PiTimes(-0.54), Real(2), 0},
    {7, 1, 0, Real(-110), Real(68), PiTimes(-0.3), Real(1.3), 0},
    {7, 0, 1, Real(-35), Real(108), PiTimes(0.46), Real(1.1), 0},
    {7, 0, 0, Real(-180), Real(-65), PiTimes(-0.76), Real(1), 0},
};
constexpr int BreakUpCount = sizeof kBreakUp / sizeof kBreakUp[0];

// The scattered blasts while it sinks, before the break-up.
void ScatterBlasts(int t) {
  const int f = sceneFrame, S = scoreSeed;
  const Real x = X() + cameraX - Real(120);
  const Real y = Y() - Real(110);
  const int owner = CreditedSide(Row);
  // Every 4 frames a kind-3 blast appears at a hashed offset inside a 240 by 220 area that starts
  // 120 left of and 110 above the craft.
  if (t % 4 == 0) {
    const int hx = ModTrunc(ModTrunc(f, 636) * 23 + ModTrunc(S, 7554), 240);
    const int hy = ModTrunc(ModTrunc(f, 336) * 134 + ModTrunc(S, 3178), 220);
    SpawnExplosionCounted(x + Real(hx), y + Real(hy), 3, 0, PiTimes(-0.38), Real(2.8), owner, 0);
  }
  if (t % 12 == 0) {
    // One hash q supplies both offsets, mod 240 for x and mod 220 for y.
    const int q = ModTrunc(f, 256) * 643 + ModTrunc(S, 468);
    SpawnExplosionCounted(x + Real(ModTrunc(q, 240)), y + Real(ModTrunc(q, 220)), 0, 0, PiTimes(-0.44), Real(3),
                          owner, 0);
  }
  if (t % 10 == 0) RestartSound(soundEffect[LeoBlastSound]);
}

void End() {
  leoActive = 0;
  enemy.alive[Row] = 0;
  enemy.age[Row] = 0;
}

void Sink(int t, int p) {
  const int d = t - LeoDying;
  // K is 24 for the first appearance and 60 for the second.
  const int K = 24 + 36 * p;
  // The speed shrinks by 9% each frame while the craft slides down and right, a little faster each
  // frame.
  enemy.speed[Row] = enemy.speed[Row] * Real(0.91);
  enemy.y[Row] = enemy.y[Row] + Real(0.018) * Real(d);
  enemy.x[Row] = enemy.x[Row] + Real(0.01) * Real(d);
  if (d < K) ScatterBlasts(t);
  // The rotor fades from 0 to -20 at d = K + 10, then is stopped on the next frame.
  if (d < K + 11) SetEffectVolume(Rotor(), -(20 * d / (K + 10)));
  if (d == K + 11) KitStopSound(Rotor());
  // On the second appearance, age 20030 already raises the timeline toward the boss approach,
  // ahead of NextAppearance.
  if (t == 20030 && p == 1) RaiseTimelineToApproach();
  if (d == K + 1) {
    RestartSound(soundEffect[LeoBreakSound]);
    heavyShakeTimer = 20;
    whiteOverlayTimer = 18;
  }
  RunCountedScriptAt(d - K, Row, kBreakUp, BreakUpCount, X() + cameraX, Y());
  // At K + 20 the row is switched off, which makes UpdateLeo call NextAppearance in the same
  // frame.
  if (d == K + 20) End();
}

// ---- The end of a frame ----

void Exit(int t) {
  // Leaving is tested only from age 61 until the dying age.
  if (!(60 < t && t < LeoDying)) return;
  if (X() > Real(GoneX)) End();
  if (X() > Real(LockDropX)) {
    ReleaseLockOnTarget(Row);
    // Example: x 740 gives 90 * -0.1222, truncated to -10; x 920 gives -22.
    SetEffectVolume(Rotor(), TruncInt((X() - Real(LockDropX)) * Real(-0.12222222222222223)));
  }
}

// After an appearance: the second starts at once, or the boss approach.
void NextAppearance(int p) {
  KitStopSound(Rotor());
  // After the first appearance the row is reset to pattern 1 with age 0, so the next UpdateLeo
  // runs Start(1).
  if (p == 0) {
    leoActive = 1;
    enemy.age[Row] = 0;
    enemy.lockOnTarget[Row] = -1;
    enemy.alive[Row] = 1;
    enemy.pattern[Row] = 1;
  } else {
    RaiseTimelineToApproach();
  }
}

}  // namespace

void UpdateLeo() {
  // currentSlot is set before the alive check, so it points at leo's row even when nothing else
  // runs.
  currentSlot = Row;
  if (enemy.alive[Row] < 1) return;
  const int p = enemy.pattern[Row];
  if (Age() == 0) Start(p);
  // A lock is taken only once the craft is old enough, holds none yet, still has hit points and
  // has not passed LockDropX.
  if (Age() >= LockFromAge && enemy.lockOnTarget[Row] == -1 && enemy.hitPoints[Row] > 0 &&
      X() <= Real(LockDropX)) {
    TakeLockOnTarget(Row, LockSize);
  }
  Enter(Age(), p);
  Fly(Age());
  if (enemy.hitPoints[Row] > 0 && Age() >= LockFromAge) TestHits();
  const int t = Age();
  RunLeoUnitLaunch(t);
  DrawLeoUnderLights();
  AimLeoGunPods(t);
  DrawLeoBody(t);
  if (bossAttackTimers[LeoLaunchTimer] >= 110) {
    UpdateLeoUnits(1);
    // currentSlot is set back to leo's row after the units' update, for the calls that follow.
    currentSlot = Row;
  }
  const int mode = LeoGunFireMode(t);
  FireLeoGunPods(t, mode);
  FireLeoLaunchers(t, mode);
  // The age is counted before Sink and Exit, so both see the next frame's age.
  enemy.age[Row] += 1;
  if (Age() >= LeoDying) Sink(Age(), p);
  Exit(Age());
  if (enemy.alive[Row] == 0) NextAppearance(p);
}
