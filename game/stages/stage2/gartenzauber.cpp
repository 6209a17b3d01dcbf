// Gartenzauber's body: the frame order, the start, the entrance flights and
// scripted moves, the wander inside its box, the side pods, the lock-on
// targets, the hit tests with the gauge and the phase changes, and the
// timelines of the three phases.
//
// One call runs: the start-up on setPieceTimer; the movement; the side-pod
// extension; the lock-on targets; the core's hit points from the gauge; the
// hit tests and the phase change; the gauge from the hit points; the hit
// score; the drawing (with the turrets, the smoke and the drones); the
// counters; the timeline of the phase (a phase changed by a time-out is
// entered on the same frame); the death sequence; the final explosions.
// setPieceTimer advances twice a call, so it reads 0, 2, 4, ... on the
// fight's frames 0, 1, 2, ...
#include "game/stages/stage2/gartenzauber.h"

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
#include "game/stages/stage2/gartenzauber_parts.h"
#include "kit/kit.h"

// The boss's own values; StartGartenzauber zeroes this table on the fight's first call, while the
// drone table below is zeroed only by ClearGartenzauberState.
GartenzauberState gartenzauber;
GartenzauberDroneTable gartenzauberDrone;

void ClearGartenzauberState() {
  gartenzauber = GartenzauberState{};
  gartenzauberDrone = GartenzauberDroneTable{};
}

// Each table goes to the digest with the fields named here, so a field added to either struct but
// not listed is left out of the digest.
void HashGartenzauberState(StateDigest& d) {
  const GartenzauberState& g = gartenzauber;
  d.HashTable(g, g.sideExtension, g.moveSpeed, g.travelHeading, g.approachY, g.bossAnchorX, g.bossAnchorY,
              g.gatlingSpinSpeed, g.gatlingSpinAngle, g.muzzleExtension, g.bossSpinRequest);
  const GartenzauberDroneTable& t = gartenzauberDrone;
  d.HashTable(t, t.launchTurnTarget, t.launchTurnOffset, t.aimDirection);
}

namespace {

constexpr int Core = GartenzauberCoreRow;
// Passed to TakeLockOnTarget for each lock point HoldTargets keeps.
constexpr int PodLockSize = 1000;
constexpr int BossSmokeSlots = 30;
constexpr int PhaseChangeSound = 11;  // expl6.ogg

// The phase-1 timeline's skip: clock 151 jumps to 170.
constexpr int Phase1SkipFrom = 151;
constexpr int Phase1SkipTo = 170;
// Tested after RunPhase2 has advanced its counter, so the time-out comes on the call that enters
// with the counter at 1869, the phase's 1870th timeline frame.
constexpr int Phase2TimeOut = 1870;

// Shorthands for the core row; the boss moves as that row, and the lock points and hit boxes are
// laid out from its position. Y is a world y, and ScreenY subtracts cameraY for the tests made on
// screen.
Real& X() { return enemy.x[Core]; }
Real& Y() { return enemy.y[Core]; }
Real& Heading() { return enemy.heading[Core]; }
Real& Speed() { return enemy.speed[Core]; }
Real ScreenY() { return Y() - cameraY; }

// Caps at 1 without raising to 1: 0 stays 0, 3 becomes 1, and a negative sum passes through.
int MinOne(int v) { return v < 1 ? v : 1; }

// Compared against squared radii below, so 10000 means 100 pixels and 20000 about 141.
Real SquaredDistance(Real tx, Real ty) {
  const Real dx = tx - X();
  const Real dy = ty - Y();
  return dx * dx + dy * dy;
}

// The share of the gauge above the core's life in each phase.
int GaugeOffset() {
  // The gauge shows all phases at once; UpdateGartenzauber gives the core the gauge minus this
  // share and adds the share back after the hit tests. Phase 2 returns 0, so its core holds the
  // whole remaining gauge.
  if (bossPhase == 0) return GartenzauberPhase1Share;
  if (bossPhase == 1) return GartenzauberPhase2Share;
  return 0;
}

// Every row from the core to the last part row is made dead, unflashed and unlocked (-1); the
// phase timelines bring the core back to life later.
void ResetRows() {
  for (int row = Core; row <= GartenzauberLastRow; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 0;
  }
}

// ---- Start ----

void StartGartenzauber() {
  // Runs on the fight's first call (setPieceTimer 0) and zeroes the shared boss timers, counters
  // and flags, so every timeline starts from 0.
  for (int i = 0; i < BossAttackTimerCount; ++i) bossAttackTimers[i] = 0;
  for (int i = 0; i < BossCounterCount; ++i) bossCounters[i] = 0;
  bossIntensity = bossCycleCount = bossPhase = 0;
  bossAuxValue = 0;
  stageEventFlag = 0;  // the hangar is behind us
  gartenzauber = GartenzauberState{};
  // Every aim angle starts at pi, straight left, which is also where RunGartenzauberTurret returns
  // a turret between attacks.
  for (int i = 0; i < BossAimCount; ++i) bossAimAngles[i] = kPi;
  enemy.targetPlayer[Core] = SideFromHash(scoreSeed);
  bossAuxFlag = SideOf(WrapAdd(ModTrunc(scoreSeed, 38), topMultiplier));
  ClearBossHitFlags();
  for (int i = 0; i < BossSmokeSlots; ++i) smokeCloud.age[i] = 0;
  ResetRows();
  enemy.hitPoints[Core] = 25000;
  enemySpawnCount += 1;
  // The rotor loop starts at -45; RunStartUp raises it to 0 over the fight's first 30 frames.
  SetEffectVolume(soundEffect[GartenzauberRotorSound], -45);
  KitPlaySound(soundEffect[GartenzauberRotorSound], KitPlayLoop, 1);
}

void RunStartUp() {
  // setPieceTimer is always even here, so t == 30 is the fight's frame 15 and t == 60 its frame
  // 30.
  const int t = setPieceTimer;
  if (t == 0) StartGartenzauber();
  if (t == 30) {
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = GartenzauberGauge;
  }
  // Integer ramp: t 0 gives -45, t 30 gives -22 (-1350/60 truncated), t 58 gives -1.
  if (t < 60) SetEffectVolume(soundEffect[GartenzauberRotorSound], (t - 60) * 45 / 60);
  if (t == 60) {
    SetEffectVolume(soundEffect[GartenzauberRotorSound], 0);
    // Starts the boss clock; UpdateGartenzauber's increment follows in the same call, so the next
    // call sees 2 and from then on the clock reads the fight's frame minus 29.
    bossCounters[ClockCounter] = 1;
  }
  // Clock 135 comes on the fight's frame 164; only from then can the core take hits and hold
  // lock-ons.
  if (bossCounters[ClockCounter] == 135) {
    enemy.alive[Core] = 1;
    bossFightActive = 1;
  }
}

// ---- Movement ----

// The scripted velocity of a frame (recomputed every frame).
struct Velocity {
  Real x, y;
  bool on;
};

// Sets on, so even a zero speed counts as a move that frame.
void SetVelocity(Velocity& v, Real speed, Real heading) { v = {speed * Cos(heading), speed * Sin(heading), true}; }

// Keyed on the boss clock and called in every phase below 3. The clock is 0 for the fight's first
// 30 frames, which pins the boss at (-40, -355) at rest; since it later loops back only to 139,
// the steps up to 131 run once.
void FlyEntrance(int c) {
  if (c == 0) {
    X() = Real(-40);
    Y() = Real(-355);
    Heading() = Atan2(Real(579), Real(280));
    Speed() = Real(0);
  }
  if (c == 1) Speed() = Real(20);
  // Speed 20 from clock 1; 0.487 off over 20..51 leaves about 4.42, 0.12 off over 53..69 about
  // 2.38 while the heading turns 1.62 radians over 53..79; 81..94 adds 1.96 and 104..131 removes
  // 3.36, leaving about 0.98 for phase 0.
  if (20 <= c && c <= 51) Speed() -= Real(0.487);
  if (53 <= c && c <= 69) Speed() -= Real(0.12);
  if (53 <= c && c <= 79) Heading() -= Real(0.06);
  if (c == 80) Heading() = bossTargetHeading = Atan2(Real(271) - Y(), Real(577) - X());
  if (81 <= c && c <= 94) Speed() += Real(0.14);
  if (104 <= c && c <= 131) Speed() -= Real(0.12);
}

// The phase-1 and phase-2 entrance flights share the shape of their speed:
// an integer ease from the entry speed down to 2, then a brake of 0.2.
void EaseEntrySpeed(int c, int ease) {
  // Integer arithmetic before the conversion: with ease 10, c 2 gives 10*784/900 = 8, so 10; c 15
  // gives 4; c 29 gives 2. The ten brakes of 0.2 then take it to 0 by c 39.
  if (2 <= c && c <= 29) Speed() = Real(ease * (30 - c) * (30 - c) / 900 + 2);
  if (30 <= c && c <= 39) Speed() -= Real(0.2);
}

void FlyPhase1Entrance(int c) {
  // Runs only on the first pass (bossCycleCount 0, checked in Move) and sets the anchor the
  // phase-1 wander box is built round.
  if (c == 1) {
    Heading() = Atan2(Real(285) - Y(), Real(800) - X());
    Speed() = Real(12);
    gartenzauber.bossAnchorX = Real(495);
    gartenzauber.bossAnchorY = Real(270);
  }
  EaseEntrySpeed(c, 10);
  if (c == 40) Heading() = bossTargetHeading = Atan2(Real(270) - Y(), Real(470) - X());
  // From rest at c 40 the speed climbs 0.16 a frame to 3.84 at c 64; the brake over 91..127 takes
  // 2.96 off, leaving 0.88.
  if (41 <= c && c <= 64) Speed() += Real(0.16);
  if (91 <= c && c <= 127) Speed() -= Real(0.08);
}

void DriftRight(int c, Velocity& v) {
  // The shift right over 361..449 is 0.075*(1+..+19) = 14.25, then 1.5*30 = 45, then
  // 0.0375*(40+..+1) = 30.75, 90 pixels in all. The scripted moves and the return run after this,
  // so either overwrites this velocity on a frame they share.
  if (c < 361 || c > 449) return;
  Real vx = Real(1.5);
  if (c <= 379) vx = Real(c - 360) * Real(0.075);
  if (c >= 410) vx = Real(450 - c) * Real(0.0375);
  v = {vx, Real(0), true};
}

void Dive(int& u, Velocity& v) {
  GartenzauberState& g = gartenzauber;
  // For u 1..29 the heading speed brakes by 0.08 a frame to no less than 0, while the move speed
  // is u/15 in integers: 0 for u 1..14, 1 for 15..29, then 2 from u 30.
  if (u < 30) {
    Speed() -= Real(0.08);
    if (Speed() < Real(0)) Speed() = Real(0);
    g.moveSpeed = Real(u / 15);
  }
  if (u == 30) {
    g.moveSpeed = Real(2);
    Speed() = Real(0);
  }
  // The target is x 550 at the top (aux flag 0, y -100) or at the bottom (y 660).
  const Real ty = Real(bossAuxFlag == 0 ? -100 : 660);
  Real angle = Atan2(ty - Y(), Real(550) - X());
  // Scaling the angle itself by u*0.02 swings the move from heading 0 to the target over the first
  // 50 frames: at u 25 the angle is half its value.
  if (u < 50) angle *= Real(u) * Real(0.02);
  SetVelocity(v, g.moveSpeed, angle);
  // Within 100 pixels the move speed falls 0.1 a frame; once below 0 the move ends by jumping u to
  // 1000, which RunScriptedMoves runs as a Sweep on this same frame.
  if (SquaredDistance(Real(550), ty) < Real(10000)) g.moveSpeed -= Real(0.1);
  if (g.moveSpeed < Real(0)) {
    g.moveSpeed = Real(0);
    u = 1000;
    bossAttackTimers[GatlingTimer] = 0;
    bossAttackTimers[DoorTimer] = 1;
  }
}

void Sweep(int& u, Velocity& v) {
  GartenzauberState& g = gartenzauber;
  // From u 1000 to 1030 the speed ramps to 30*0.0933 = 2.8.
  if (u <= 1030) g.moveSpeed = Real(u - 1000) * Real(0.09333333333333332);
  // s is +1 for aux flag 0 and -1 for aux flag 1, so a points down or up, toward the edge opposite
  // the dive's target.
  const int s = 1 - 2 * bossAuxFlag;
  const Real a = Real(s) * kHalfPi;
  // The x term grows with the distance from y 280: with s +1 it is -0.24 at y 380 and +0.24 at y
  // 180.
  v = {g.moveSpeed * Cos(a) - (Y() - Real(280)) * Real(s) * Real(0.0024), g.moveSpeed * Sin(a), true};
  const Real ty = Real(bossAuxFlag == 1 ? -90 : 650);
  // Braking starts within about 179 pixels of the far edge point, at 0.038 a frame, so 2.8 lasts
  // about 74 frames. At the end u jumps to 2000, which Approach runs this same frame, with the
  // travel heading just off straight left.
  if (SquaredDistance(Real(550), ty) < Real(32000)) g.moveSpeed -= Real(0.038);
  if (g.moveSpeed < Real(0)) {
    g.moveSpeed = Real(0);
    u = 2000;
    bossAttackTimers[DoorTimer] = 1000;
    g.travelHeading = Real(s) * Real(0.01) + kPi;
  }
}

void Approach(int& u, Velocity& v) {
  GartenzauberState& g = gartenzauber;
  int* t = bossAttackTimers;
  if (u == 2000) {
    FlipEnemyTargetPlayer(Core);
    // The approach y lies two thirds of the way to the aimed player's y: a player at 430 gives
    // (860 + 280)/3 = 380.
    g.approachY = (Real(2) * player.y[AimSide(Core)] + Real(280)) / Real(3);
    if (veryHardFlag > 0) g.approachY = Real(380 - 200 * bossAuxFlag);
  }
  // Ramps to 3.4 at u 2030.
  if (u <= 2030) g.moveSpeed = Real(u - 2000) * Real(0.1) + Real(0.4);
  if (u == 2045) t[SweepTimer] = 1;
  const Real d2 = SquaredDistance(Real(630), g.approachY);
  // Farther than about 141 pixels from (630, approach y), the travel heading is brought near the
  // target angle by WrapNear and moved toward it by StepToward with a step of 0.03, so the path
  // curves in.
  if (d2 >= Real(20000)) {
    const Real to = Atan2(g.approachY - Y(), Real(630) - X());
    g.travelHeading = StepToward(WrapNear(g.travelHeading, to, kTwoPi, kPi), to, Real(0.03));
  }
  SetVelocity(v, g.moveSpeed, g.travelHeading);
  if (d2 >= Real(20000)) return;
  // Inside the radius the move speed brakes 0.068 a frame while the heading speed gains 0.008
  // along the same heading, handing the motion over to the wander; a hatch timer still in 1..999
  // jumps to 1000.
  g.moveSpeed -= Real(0.068);
  Speed() += Real(0.008);
  Heading() = bossTargetHeading = g.travelHeading;
  if (1 <= t[HatchTimer] && t[HatchTimer] <= 999) t[HatchTimer] = 1000;
  if (g.moveSpeed < Real(0)) {
    g.moveSpeed = Real(0);
    // u 0 stops RunScriptedMoves, which counts only while u > 0; the anchor y goes to 280 for the
    // wander box.
    u = 0;
    g.bossAnchorY = Real(280);
    if (t[SweepTimer] == 0) t[SweepTimer] = 1;
  }
}

// Dive to an edge, sweep across, approach: one after the other on the move
// timer (a move that ends hands the next one the frame), which then counts on.
void RunScriptedMoves(Velocity& v) {
  int& u = bossAttackTimers[MoveTimer];
  if (1 <= u && u <= 999) Dive(u, v);
  if (1000 <= u && u <= 1999) Sweep(u, v);
  if (u >= 2000) Approach(u, v);
  // Counting after the move lets a move that set u to 0 stay stopped, and one that jumped to 1000
  // or 2000 go on from 1001 or 2001.
  if (u > 0) u += 1;
}

// Runs after the scripted moves, so its velocity wins on a frame where both set one.
void ReturnMove(Velocity& v) {
  GartenzauberState& g = gartenzauber;
  int& r = bossAttackTimers[ReturnTimer];
  if (r <= 0) return;
  const Real tx = Real(485);
  const Real ty = Real(270);
  if (r == 1) g.moveSpeed = Real(0);
  // r 1..30 brakes the heading speed by 0.04 a frame, while r 20..49 ramps the move speed to
  // 29*0.0933, about 2.71, so the two overlap on r 20..30.
  if (r <= 30) {
    Speed() -= Real(0.04);
    if (Speed() < Real(0)) Speed() = Real(0);
  }
  if (r == 30) {
    bossAttackTimers[JawTimer] = 1;
    Heading() = bossTargetHeading = Atan2(ty - Y(), tx - X());
  }
  if (20 <= r && r < 50) g.moveSpeed = Real(r - 20) * Real(0.09333333333333332);
  // r advances before the distance test, so the brake, the ramp and the jaw start at r 30 count
  // frames since the return began.
  r += 1;
  const Real d2 = SquaredDistance(tx, ty);
  if (d2 >= Real(10000)) g.travelHeading = Atan2(ty - Y(), tx - X());
  SetVelocity(v, g.moveSpeed, g.travelHeading);
  if (d2 >= Real(10000)) return;
  g.moveSpeed -= Real(0.068);
  Speed() += Real(0.00952);
  // Inside 100 pixels the jaw timer is started if idle; when the move speed drops below 0 the
  // return ends, the velocity is zeroed but left on, and the anchor is put on (485, 270) so the
  // wander box centres there.
  if (bossAttackTimers[JawTimer] == 0) bossAttackTimers[JawTimer] = 1;
  if (g.moveSpeed < Real(0)) {
    r = 0;
    g.moveSpeed = Real(0);
    v = {Real(0), Real(0), true};
    g.bossAnchorX = tx;
    g.bossAnchorY = ty;
  }
}

void FlyPhase2Entrance(Velocity& v) {
  GartenzauberState& g = gartenzauber;
  const int c = bossCounters[Phase2Counter];
  g.bossAnchorX = Real(585);
  g.bossAnchorY = Real(270);
  // The velocity is off unless the glide below sets it; the anchor is rewritten each frame while
  // the drift timer is 0.
  v = {Real(0), Real(0), false};
  if (c == 1) {
    Heading() = Atan2(Real(285) - Y(), Real(900) - X());
    Speed() = Real(18);
    g.moveSpeed = Real(0);
  }
  // With ease 16 the entry speed of 18 becomes 16*784/900 + 2 = 15 at c 2, falls to 2 at c 29 and
  // to 0 by c 39.
  EaseEntrySpeed(c, 16);
  if (c < 40) return;
  // From c 40 the glide speed ramps to 2.8 at c 69 and heads for (580, 270) until within about
  // 24.5 pixels.
  if (c < 70) g.moveSpeed = Real(c - 40) * Real(0.09333333333333332);
  const Real d2 = SquaredDistance(Real(580), Real(270));
  if (d2 >= Real(600)) g.travelHeading = Atan2(Real(270) - Y(), Real(580) - X());
  SetVelocity(v, g.moveSpeed, g.travelHeading);
  // On arrival the glide speed becomes the heading speed and the velocity is switched off, so the
  // boss is not moved twice on the hand-over frame; the drift timer then stops FlyPhase2Entrance
  // from running again.
  if (d2 < Real(600) || c == 160) {
    bossAttackTimers[DriftTimer] = 1;
    Speed() = g.moveSpeed;
    Heading() = bossTargetHeading = g.travelHeading;
    v = {Real(0), Real(0), false};
  }
}

void Wander() {
  // Phase 0 wanders in x 570..600, y 260..300; phase 1 in a 30 by 40 box round the anchor, which
  // scripted moves carry; phase 2 keeps x 570..600 and narrows y to 265..295.
  WanderBox box = {Real(570), Real(600), Real(260), Real(300)};
  if (bossPhase == 1) {
    const GartenzauberState& g = gartenzauber;
    box = {g.bossAnchorX - Real(15), g.bossAnchorX + Real(15), g.bossAnchorY - Real(20), g.bossAnchorY + Real(20)};
  } else if (bossPhase == 2) {
    box.top = Real(265);
    box.bottom = Real(295);
  }
  ChooseWanderHeading(X(), Y(), box, bossCounters[ClockCounter]);
  // The heading is brought near bossTargetHeading, then turned one step unless within 0.03 of it;
  // the step is 0.03, 0.05 and 0.07 in phases 0, 1 and 2.
  Heading() = WrapNear(Heading(), bossTargetHeading, kTwoPi, kPi);
  const Real step = Real(0.03) + Real(0.02) * Real(bossPhase);
  if (bossTargetHeading + Real(0.03) < Heading()) Heading() -= step;
  if (bossTargetHeading - Real(0.03) > Heading()) Heading() += step;
}

void Move() {
  // From phase 3 on, all scripting is skipped and the boss coasts on heading and speed.
  if (bossPhase < 3) {
    FlyEntrance(bossCounters[ClockCounter]);
    Velocity v = {Real(0), Real(0), false};
    if (bossPhase == 1) {
      if (bossCycleCount == 0) FlyPhase1Entrance(bossCounters[Phase1Counter]);
      DriftRight(bossCounters[Phase1Counter], v);
      RunScriptedMoves(v);
      ReturnMove(v);
    }
    if (bossPhase == 2 && bossAttackTimers[DriftTimer] == 0) FlyPhase2Entrance(v);
    if (v.on) {
      X() += v.x;
      Y() += v.y;
      gartenzauber.bossAnchorX += v.x;
      gartenzauber.bossAnchorY += v.y;
    }
    // Wander runs only while the core is alive, so during entrances and between phases the heading
    // is left to the scripts.
    if (enemy.alive[Core] > 0) Wander();
  }
  X() += Cos(Heading()) * Speed();
  Y() += Sin(Heading()) * Speed();
  // Once phase 2's counter passes 200 the core is held at x 650 or less.
  if (bossPhase == 2 && bossCounters[Phase2Counter] > 200 && X() > Real(650)) X() = Real(650);
}

// ---- Side pods and lock-on ----

int PodExtension(int t) {
  // Integer ease out of the hull: t 31 gives 2 (-(49*49*27)/2500 truncates to -25), t 55 gives 21,
  // t 79 gives 27; 27 holds through 10009, and a timer at 10010..10059 draws the pods back from 27
  // to 2, then 0.
  if (31 <= t && t <= 79) return -(80 - t) * (80 - t) * 27 / 2500 + 27;
  if (80 <= t && t <= 10009) return 27;
  if (10010 <= t && t <= 10059) return -(t - 10010) * (t - 10010) * 27 / 2500 + 27;
  return 0;
}

void ExtendPods() {
  const int t = bossAttackTimers[PodTimer];
  // Only phase 1 has moving pods; in every other phase the extension is 0, which leaves the pod
  // hit boxes at their base place in phase 0.
  gartenzauber.sideExtension = Real(bossPhase == 1 && t > 0 ? PodExtension(t) : 0);
}

void HoldTargets() {
  if (enemy.alive[Core] > 0) {
    const Real e = gartenzauber.sideExtension;
    const Real sy = ScreenY();
    // Three lock points: the core at (x-99, screen y-15), the upper pod at (x-53, -113) and the
    // lower at (x-53, +104), the pods moved out by the extension; rows Core, Core+1 and Core+2
    // take them, and phase 2 holds only the core's.
    const Real px[3] = {X() - Real(99), X() - Real(53), X() - Real(53)};
    const Real py[3] = {sy - Real(15), sy - Real(113) - e, sy + Real(104) + e};
    const int held = bossPhase < 2 ? 3 : 1;
    for (int i = 0; i < held; ++i) {
      const int row = Core + i;
      TakeLockOnTarget(row, PodLockSize);
      RefreshLockPoint(row, px[i], py[i]);
      // A point above -25 or below 505 on screen gives up its target.
      if (py[i] < Real(-25) || py[i] > Real(505)) ReleaseTarget(row);
    }
  }
  bossCoreLockTarget = enemy.lockOnTarget[Core];
  bossBombX = X() - Real(108);
  bossBombY = ScreenY();
}

// ---- Hit tests and the phase change ----

// A box round the core (x0..x1 by y0..y1); a pod's box (podSign -1 upper,
// +1 lower) moves out with the pods and is there in phases 0 and 1 only.
struct Box {
  int x0, x1, y0, y1;
  int podSign;
};

// The first four boxes lie round the hull, the last four round the pods, upper two then lower two;
// the contact list below has three hull boxes then the same pod order.
const Box kShotBoxes[] = {
    {-267, 408, -40, 29, 0},   {-212, 205, -69, 55, 0},     {-170, 97, -108, 99, 0}, {290, 407, -105, 69, 0},
    {-118, 24, -176, -20, -1}, {-154, -40, -255, -166, -1}, {-123, 15, 20, 176, 1},  {-153, -25, 169, 256, 1},
};
const Box kCoreBox = {-107, 23, -120, 114, 0};  // phase 2
const Box kContactBoxes[] = {
    {-243, 385, -32, 22, 0},     {-189, 195, -64, 44, 0}, {-140, 93, -94, 78, 0},   {-112, 24, -142, -20, -1},
    {-124, -45, -240, -134, -1}, {-107, 17, 20, 128, 1},  {-122, -50, 125, 245, 1},
};

bool BoxShown(const Box& b) { return b.podSign == 0 || bossPhase < 2; }

// The box in play-field coordinates.
void BoxCorners(const Box& b, Real& x0, Real& y0, Real& x1, Real& y1) {
  const Real sy = ScreenY();
  // The shift is the truncated extension with the pod's sign: at full extension 27 the upper pod
  // boxes move 27 up and the lower 27 down.
  const Real shift = Real(b.podSign * GartenzauberPodOffset());
  x0 = X() + Real(b.x0);
  x1 = X() + Real(b.x1);
  y0 = sy + Real(b.y0) + shift;
  y1 = sy + Real(b.y1) + shift;
}

void TestHits() {
  // Stays set through the hit tests; UpdateGartenzauber calls EndBossHitScoring after HitAndFall.
  bossHitScoring = 1;
  Real x0, y0, x1, y1;
  for (const Box& b : kShotBoxes) {
    if (!BoxShown(b)) continue;
    BoxCorners(b, x0, y0, x1, y1);
    TestShotBox(Core, x0, y0, x1, y1, true);
  }
  if (bossPhase == 2) {
    BoxCorners(kCoreBox, x0, y0, x1, y1);
    TestShotBox(Core, x0, y0, x1, y1, true);
  }
  for (const Box& b : kContactBoxes) {
    if (!BoxShown(b)) continue;
    BoxCorners(b, x0, y0, x1, y1);
    TestContactBox(x0, y0, x1, y1, Core);
  }
  if (bossPhase == 2) {
    // Phase 2 adds a touch test round (x+20, screen y-20) with 300 in paramSpeed; a hit result of
    // 1 flashes the core.
    paramX = X() + Real(20);
    paramY = ScreenY() - Real(20);
    paramSpeed = Real(300);
    hitResult = -1;
    TouchPlayers();
    if (hitResult == 1) StartFlash(Core);
  }
  TestBombs(Core, X(), Y(), true);
  CountDownFlash(Core);
  // The side of the hit that brought the core down, kept for a phase change
  // that has to wait for the boss's own bomb to end.
  if (enemy.hitPoints[Core] < 1) enemy.killer[Core] = killer;
}

void CoreFalls() {
  // The killer kept by TestHits is put back, so the score and explosions go to the side whose hit
  // brought the core down even when the fall waited for a bomb.
  const int k = enemy.killer[Core];
  killer = k;
  enemy.flashTimer[Core] = 0;
  bossIntensity = bossCycleCount = 0;
  enemy.alive[Core] = 0;
  enemy.age[Core] = 0;
  // The timeline dispatch in UpdateGartenzauber comes later in this same call, so the new phase's
  // EnterPhase runs on this frame.
  bossPhase += 1;
  const Real sy = ScreenY();
  if (bossPhase <= 2) {
    TestFullLock(Core, 5);
    PlayEnemySound(PhaseChangeSound);
    const int n = CancelOnKill(X() - Real(250), sy - Real(240), X() + Real(200), sy + Real(230));
    // The first fall passes 1000 and 1000, the second 1200 and 1200, both taken from the new
    // phase.
    ScoreKillSplit((bossPhase + 4) * 200, bossPhase * 200 + 800, n, X() - Real(99), Y() - Real(23));
    const Real wx = X() + cameraX;
    GartenzauberBoom(wx - Real(201), Y() + Real(18), 0, 2, -PiTimes(0.2), Real(3), k, 0);
    GartenzauberBoom(wx - Real(59), Y() + Real(191), 2, 1, -PiTimes(0.8), Real(1), k, 0);
    GartenzauberBoom(wx - Real(56), Y() - Real(197), 3, 1, kHalfPi, Real(2.4), k, 0);
  } else {
    // The last fall cancels over a box reaching 100 pixels past the field on each side.
    const int n = CancelOnKill(Real(-100), Real(-100), Real(740), Real(680));
    ScoreKill(1100, n, X() - Real(99), Y() - Real(23));
  }
  ReleaseGartenzauberTargets();
}

void HitAndFall() {
  // The hit flags live for two frames (framePhaseHalf4 0, 0, 1, 1), also
  // while the core cannot be hit.
  if (framePhaseHalf4 == 0) ClearBossHitFlags();
  // A dead core gets neither hit tests nor a fall, whatever its hit points.
  if (enemy.alive[Core] <= 0) return;
  if (enemy.hitPoints[Core] >= 1) TestHits();
  // A core at 0 or below waits while bossInvulnerable is set; TestHits is skipped meanwhile, so
  // the kept killer stays that of the last hit.
  if (enemy.hitPoints[Core] < 1 && bossInvulnerable == 0) CoreFalls();
}

// ---- Timelines ----

void EnterPhase(int phase) {
  bulletVanishTimer += 12;
  // The core gets this gauge minus the new phase's offset on the next call: Phase1Share minus
  // Phase2Share in phase 1, the whole Phase2Share in phase 2; damage past 0 in the fall is
  // dropped.
  bossGauge = phase == 1 ? GartenzauberPhase1Share : GartenzauberPhase2Share;
  enemy.flashTimer[Core] = 0;
  ReleaseGartenzauberTargets();
  for (int i = 0; i < BossAttackTimerCount; ++i) bossAttackTimers[i] = 0;
  bossIntensity = bossCycleCount = 0;
  enemy.targetPlayer[Core] = SideFromHash(WrapAdd(ModTrunc(scoreSeed, 25), topMultiplier));
  bossAuxFlag = SideOf(WrapAdd(topMultiplier, ModTrunc(scoreSeed, 38)));
  ClearBossHitFlags();
  // The core stays dead until the phase timeline revives it: counter 151 in phase 1, counter 120
  // in phase 2.
  ResetRows();
  if (phase == 2) {
    gartenzauber.gatlingSpinAngle = 0;
    gartenzauber.muzzleExtension = 0;
    GartenzauberBoom(X() + cameraX - Real(50), Y() - Real(182), 0, 1, Real(-0.4487989505128276), Real(2.5),
                     CreditedSide(Core), 0);
  }
  PlayEnemySound(GartenzauberBlastSound);
  heavyShakeTimer = phase == 1 ? 20 : 30;
}

void RunPhase0() {
  int* t = bossAttackTimers;
  // Intensity is 0 on the first cycle and 1 from the second, or 1 throughout when veryHardFlag or
  // extremeFlag is set.
  bossIntensity = MinOne(veryHardFlag + extremeFlag + bossCycleCount);
  int& c = bossCounters[ClockCounter];
  if (c == 85 || c == 1070) t[HatchTimer] = 1;
  if (c == 105 || c == 1090) t[DoorTimer] = 1;
  if (c == 140) t[BarrageTimer] = 1;
  if (c == 460) t[SlideTimer] = 1;
  if (c == 520) t[FrontFanTimer] = 1;
  if (c == 660) t[StreamTimer] = 1;
  if (c == 1080) t[SlideTimer] = 1000;
  // On the third cycle clock 1110 calls the time-out; if that moves the phase at once, the check
  // below stops the phase-0 attacks and RunPhase1 starts on this frame.
  if (c == 1110 && bossCycleCount >= 2) GartenzauberTimeOut(1);
  if (c == 1140) {
    bossCycleCount += 1;
    // Back to 139; the next call's increment makes it 140, so the barrage restarts on the next
    // timeline frame and clocks 140..1140 replay at the raised intensity.
    c = 139;
  }
  if (bossPhase == 0) RunGartenzauberPhase0Attacks();
}

void RunPhase1() {
  int* t = bossAttackTimers;
  int& c = bossCounters[Phase1Counter];
  if (c == 0) EnterPhase(1);
  RunGartenzauberEntryExplosions(1, c);
  bossIntensity = MinOne(veryHardFlag + extremeFlag + bossCycleCount);
  if (c == 50) t[PodTimer] = 1;
  if (c == Phase1SkipFrom) {
    enemy.alive[Core] = 1;
    gartenzauber.bossSpinRequest = 1;
    // The increment below makes it 171, so timeline frames 152..170 are never seen.
    c = Phase1SkipTo;
  }
  if ((133 <= c && c <= 439) || (1000 <= t[MoveTimer] && t[MoveTimer] <= 1999)) gartenzauber.bossSpinRequest = 1;
  if (c == 200) t[GatlingTimer] = 1;
  // The hatch opens on gatling timer 210 normally, or on the dive's move timer 66 with
  // extremeFlag.
  if ((extremeFlag == 0 && t[GatlingTimer] == 210) || (extremeFlag > 0 && t[MoveTimer] == 66)) t[HatchTimer] = 1;
  c += 1;
  RunGartenzauberPhase1Attacks();
}

void RunPhase2() {
  int* t = bossAttackTimers;
  int& c = bossCounters[Phase2Counter];
  if (c == 0) EnterPhase(2);
  RunGartenzauberEntryExplosions(2, c);
  if (c == 40) t[SpinUpTimer] = 1;
  // At counter 150 the drift starts even if the glide has not arrived.
  if (c == 150 && t[DriftTimer] == 0) t[DriftTimer] = 1;
  if (t[DriftTimer] > 0) {
    // While drifting, the heading speed is nudged by 0.03 into 1.5..1.53, or 0.5..0.53 with
    // extremeFlag 1.
    const Real low = Real(1.5) - Real(extremeFlag);
    if (Speed() < low) Speed() += Real(0.03);
    if (Speed() > Real(1.53) - Real(extremeFlag)) Speed() -= Real(0.03);
  }
  if (c == 120) enemy.alive[Core] = 1;
  // Rings start at 130, or 260 with extremeFlag 1; the spray at 180, or 140.
  if (c == 130 * (extremeFlag + 1)) t[RingTimer] = 1;
  if (c == 180 - 40 * extremeFlag) t[SprayTimer] = 1;
  c += 1;
  if (c == Phase2TimeOut) GartenzauberTimeOut(3);
  if (bossPhase == 2) RunGartenzauberPhase2Attacks();
}

}  // namespace

// ---- Shared with the other files ----

int GartenzauberPodOffset() { return TruncInt(gartenzauber.sideExtension); }

void GartenzauberTimeOut(int nextPhase) {
  // With a bomb already active the phase changes at once, with no fall, score or explosions;
  // otherwise the boss starts its own bomb (owner 2) and turns invulnerable, which holds off
  // CoreFalls.
  if (bombActive > 0) {
    bossPhase = nextPhase;
    return;
  }
  bossInvulnerable = 1;
  bombActive = 1;
  bombOwner = 2;
  bomb.state[0] = 1;
}

void ReleaseGartenzauberTargets() {
  for (int row = Core; row <= GartenzauberLowerPodRow; ++row) ReleaseTarget(row);
}

void GartenzauberBoom(Real x, Real y, int kind, int count, Real angle, Real speed, int owner, int noByproducts) {
  SpawnExplosionCounted(x, y, kind, count, angle, speed, owner, noByproducts);
}

// ---- The frame ----

void UpdateGartenzauber() {
  RunStartUp();
  Move();
  ExtendPods();
  HoldTargets();
  const int offset = GaugeOffset();
  // In phase 0 with gauge G and share S the core gets G-S; 300 damage leaves G-S-300, and the
  // share added back makes the gauge G-300.
  enemy.hitPoints[Core] = bossGauge - offset;
  HitAndFall();
  bossGauge = enemy.hitPoints[Core] + offset;
  EndBossHitScoring();
  // Drawing stops once the final explosion counter has started.
  if (bossEndCounter == 0) DrawGartenzauber();

  enemy.age[Core] += 1;
  // The first of the two advances: RunStartUp saw the even value, the timelines see the odd one.
  setPieceTimer += 1;
  largeEnemyPresent = extremeFlag;
  // Counts only after RunStartUp has started it at 1.
  if (bossCounters[ClockCounter] > 0) bossCounters[ClockCounter] += 1;

  if (bossPhase == 0) RunPhase0();
  if (bossPhase == 1) RunPhase1();
  if (bossPhase == 2) RunPhase2();
  if (bossPhase >= 3) RunGartenzauberDeath();
  if (bossEndCounter > 0) RunGartenzauberFinalExplosions();

  setPieceTimer += 1;
  if (stageClearTimer == 60) bossActive = 0;
}
