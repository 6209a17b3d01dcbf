// The Weevil: a large walking ground unit of stage 4 in rows 8 and 9, with a
// gun turret. It lives twice: when its first form's hit points are shot off
// it explodes, scores and turns on the spot into the Weecat, with a changed
// silhouette, a faster turret cycle and rings in place of its fan. When the
// Weecat is destroyed it bursts in a ring of explosions for twelve frames and
// leaves a large wreck. x is a world x, y a ground y (screen y = y - cameraY
// - sceneryY). This file walks, hits and destroys the unit; its turret, its
// drawing and its attacks are in weevil_turret.cpp.
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/weevil_parts.h"
#include "game/engine/bombs.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int WeevilLockSize = 420;
constexpr int WalkStart = 100000;
constexpr int FinalForm = 10000;        // the form timer at the final destruction
constexpr int FreeForm = FinalForm + 12;
// Instance 0 leaves no wreck while the scenery piece covers it (stage frames
// strictly between these two).
constexpr int CoverFrom = 4770;
constexpr int CoverTo = 7000;

// ---- Walking ----

// How a walking stretch steps: on 2 frames in 4, 1 in 3, 1 in 5 or 1 in 10.
enum Gait { Standing, Half, Third, Fifth, Tenth };

int StepOf(Gait g) {
  switch (g) {
    case Half: return framePhaseHalf4;
    case Third: return framePhase3 / 2;
    case Fifth: return framePhase5 / 4;
    case Tenth: return framePhase10 / 9;
    default: return 0;
  }
}

// Walking in and slowing to a halt at b + 70.
Gait Approach(int age, int b) {
  if (age < b + 20) return Half;
  if (age < b + 40) return Third;
  if (age < b + 60) return Fifth;
  if (age < b + 70) return Tenth;
  return Standing;
}
// Backing off from age 280 and slowing to a halt at end + 30.
Gait BackOff(int age, int end) {
  if (age < 280) return Standing;
  if (age < 305) return Tenth;
  if (age < 330) return Fifth;
  if (age < end) return Third;
  if (age < end + 20) return Fifth;
  if (age < end + 30) return Tenth;
  return Standing;
}
// Walking on from the age for good.
Gait WalkOn(int age, int from) {
  if (age < from) return Standing;
  if (age < from + 25) return Tenth;
  if (age < from + 50) return Fifth;
  if (age < from + 75) return Third;
  return Half;
}

// The age at which patterns 1 and 5 (walk on) and 2 and 6 (back off, then
// walk on) set off for good: 540 and 510 for the first of each pair; the
// second's age lies far beyond any stage.
int WalkOnAge(int pattern) {
  if (pattern == 1 || pattern == 5) return 10000000 * pattern - 9999460;
  return 10000000 * pattern - 19999490;
}

void Turn(int slot, int facing) {
  enemy.heading[slot] = Real(facing);
  enemy.speed[slot] = 0;
}

// The pattern's gait this frame, with its turns.
Gait WalkGait(int slot, int age) {
  const int p = enemy.pattern[slot];
  if (age == 0) Turn(slot, 1);
  switch (p) {
    case 0: {
      if (age == 280) Turn(slot, -1);
      if (age == 640) Turn(slot, 1);
      const Gait g = Approach(age, 130);
      if (g != Standing) return g;
      return age < 640 ? BackOff(age, 540) : WalkOn(age, 640);
    }
    case 1:
    case 5: {
      const int from = WalkOnAge(p);
      if (age == from) Turn(slot, 1);
      return age < from ? Approach(age, 130) : WalkOn(age, from);
    }
    case 2:
    case 6: {
      const int from = WalkOnAge(p);
      if (age == 280) Turn(slot, -1);
      if (age == from) Turn(slot, 1);
      if (age >= from) return WalkOn(age, from);
      const Gait g = Approach(age, 130);
      return g != Standing ? g : BackOff(age, 450);
    }
    case 3:
    case 4: return Approach(age, 50 * p + 10);
    default: return Standing;
  }
}

void Walk(WeevilFrame& f) {
  const Gait g = WalkGait(f.slot, f.age);
  if (StepOf(g) == 1) {
    enemy.x[f.slot] = enemy.x[f.slot] - enemy.heading[f.slot];
    weevilWalkCounter[f.i] += TruncInt(enemy.heading[f.slot]);
  }
  f.bobA = f.bobB = 0;
  if (g != Standing) {
    f.bobA = (sceneFrame % 10) / 5;
    f.bobB = ((sceneFrame + 2) % 10) / 5;
  }
}

// ---- Hits and destruction ----

Real ScreenX(int slot) { return enemy.x[slot] - cameraX; }
Real ScreenY(int slot) { return enemy.y[slot] - cameraY - sceneryY; }

// The transformation's explosions by form timer, at (x + dx, y - sceneryY + dy).
const ScriptedExplosion kTransformation[] = {
    {3, 5, Real(-90), Real(37), PiTimes(0.4), Real(1.0), 0},
    {6, 1, Real(40), Real(-20), PiTimes(-0.12), Real(0.5), 0},
    {8, 2, Real(-22), Real(-32), PiTimes(-0.67), Real(1.2), 0},
};
// The final sequence's explosions after the ring, by form timer.
const ScriptedExplosion kFinal[] = {
    {10003, 5, Real(-27), Real(60), PiTimes(0.4), Real(1.0), 0},
    {10005, 1, Real(103), Real(-7), PiTimes(-0.12), Real(0.5), 0},
    {10006, 2, Real(-99), Real(-5), PiTimes(-0.67), Real(1.2), 0},
    {10008, 5, Real(91), Real(-86), PiTimes(-0.33), Real(1.0), 0},
    {10009, 1, Real(-2), Real(3), PiTimes(-0.76), Real(0.5), 0},
    {10012, 0, Real(-70), Real(51), PiTimes(-0.8), Real(0.8), 0},
};

// The damage gate: the Weecat takes no damage in its first 50 frames (20
// while a bomb runs).
bool DamageGate(int Q) { return Q == 0 || (Q > 50 && bombActive == 0) || (Q > 20 && bombActive > 0); }

void TestHits(const WeevilFrame& f) {
  const int slot = f.slot;
  const int Q = weevilFormTimer[f.i];
  const bool gate = DamageGate(Q);
  const int R = (enemy.pattern[slot] == 3 || enemy.pattern[slot] == 4) ? 90 : 80;
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  TestShotBox(slot, sx - Real(75), sy - Real(76), sx + Real(225), sy + Real(157), gate && f.age >= R);
  TestShotBox(slot, sx - Real(232), sy - Real(15), sx - Real(71), sy + Real(146), gate && f.age >= R);
  TestBombs(slot, sx, enemy.y[slot] - sceneryY, gate && f.age >= 3 * R / 4);
  CountDownFlash(slot);
}

void Destroy(const WeevilFrame& f) {
  const int slot = f.slot;
  const int k = weevilFormTimer[f.i] == 0 ? 0 : 1;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  if (k == 0) {
    enemy.hitPoints[slot] = 4300;
  } else {
    weevilFormTimer[f.i] = FinalForm;
    if (!(f.i == 0 && CoverFrom < sceneFrame && sceneFrame < CoverTo)) {
      PlaceLargeWreck(Real(TruncInt(x)) + cameraX - Real(TruncInt(cameraX)),
                      Real(TruncInt(y) + 78) + sceneryY - Real(TruncInt(sceneryY)), WreckNormalLook);
    }
  }
  runTally += 2;
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  DestroyRow(slot,
             {2 + k, 11 + 5 * k,
              {sx - Real(120 + 40 * k), sy - Real(110 + 30 * k), sx + Real(100 + 40 * k), sy + Real(80 + 30 * k)},
              850 + 450 * k, sx, y},
             k == 1);
  const Real gy = y - sceneryY;
  const int owner = CreditedSide(slot);
  SpawnExplosionCounted(x - Real(142), gy - Real(24), 0, 1, PiTimes(-0.84), Real(0.5), owner, 0);
  SpawnExplosionCounted(x + Real(40 + 20 * k), gy + Real(18), 3, 1, PiTimes(-0.6), Real(1.4), owner, 0);
  SpawnExplosionCounted(x + Real(-96 + 10 * k), gy - Real(89), 2, 1, PiTimes(-0.9), Real(0.7), owner, 0);
  SpawnExplosionCounted(x + Real(-119 + 20 * k), gy - Real(64), 2, 1, PiTimes(-0.7), Real(0.4), owner, 0);
  SpawnExplosionCounted(x - Real(152), gy + Real(44), 0, 1, PiTimes(0.27), Real(0.4), owner, 0);
  SpawnExplosionCounted(x + Real(-16 + 20 * k), gy + Real(97), 5, 1, PiTimes(-0.78), Real(0.7), owner, 0);
  if (k == 0) weevilFormTimer[f.i] = 1;
}

// ---- Forms ----

void AdvanceForm(const WeevilFrame& f) {
  int& Q = weevilFormTimer[f.i];
  if (Q <= 0) return;
  if (Q == 1) enemy.lockOnTarget[f.slot] = -1;
  Q += 1;
  RunCountedExplosionsAt(Q, f.slot, kTransformation, 3, enemy.x[f.slot], enemy.y[f.slot] - sceneryY, Real(0), 0);
}

void RunFinalSequence(const WeevilFrame& f) {
  const int Q = weevilFormTimer[f.i];
  if (Q <= FinalForm) return;
  const Real bx = enemy.x[f.slot];
  const Real by = enemy.y[f.slot] - sceneryY;
  if (Q <= FinalForm + 8) {
    const int e = Q - (FinalForm + 1);
    const Real a = Real(e) * kPi / Real(4) - PiTimes(0.44);
    SpawnExplosionCounted(bx + Real(140 + 8 * e) * Cos(a), by + Real(124) * Sin(a), 0, 1,
                          Real(e) * kPi / Real(4) + PiTimes(0.44), Real(0.7), CreditedSide(f.slot), 0);
  }
  RunCountedExplosionsAt(Q, f.slot, kFinal, sizeof kFinal / sizeof kFinal[0], bx, by, Real(0), 0);
  if (Q == FreeForm) {
    enemy.alive[f.slot] = 0;
    enemy.age[f.slot] = 0;
  }
}

void RunWeevil(int i) {
  const int slot = BeginRow(WeevilFirstRow, i);
  WeevilFrame f{i, slot, enemy.age[slot], 0, 0, 0, 0};
  if (f.age == 0) {
    enemy.hitPoints[slot] = 4500;
    enemy.flashTimer[slot] = 0;
    weevilFormTimer[i] = 0;
    weevilWalkCounter[i] = WalkStart;
    weevilTurretAngle[i] = weevilBarrelAim[i][0] = weevilBarrelAim[i][1] = kPi;
    enemy.targetPlayer[slot] = SideOf(ModTrunc(scoreSeed, 15) + firstPlayer + i);
    enemySpawnCount += 1;
  }
  Walk(f);
  const int R = (enemy.pattern[slot] == 3 || enemy.pattern[slot] == 4) ? 90 : 80;
  if (f.age >= R + 15 && ScreenX(slot) >= Real(0)) {
    if (enemy.hitPoints[slot] > 0) TakeLockOnTarget(slot, WeevilLockSize);
    const bool weecat = weevilFormTimer[i] > 0;
    RefreshLockPoint(slot, enemy.x[slot] + Real(weecat ? 9 : -85) - cameraX,
                     enemy.y[slot] + Real(weecat ? 24 : 28) - (cameraY + sceneryY));
  }
  if (enemy.hitPoints[slot] > 0) {
    TestHits(f);
    if (enemy.hitPoints[slot] < 1 && f.age >= 40) Destroy(f);
  }
  DrawWeevil(f);
  FireWeevil(f);
  AdvanceForm(f);

  AdvanceAge(slot);
  largeEnemyPresent = 1;
  RunFinalSequence(f);
  if (ScreenX(slot) < Real(-256)) DropRow(slot);
  if (ScreenX(slot) < Real(0)) {
    ReleaseTarget(slot);
    enemy.lockOnTarget[slot] = -1;
  }
  if (enemy.alive[slot] == 0) {
    enemy.age[slot] = 0;
    largeEnemyPresent = 0;
  }
}

}  // namespace

void UpdateWeevil() { WalkRows(WeevilFirstRow, WeevilCount, 1, AnyAlive, RunWeevil, weevilActive); }
