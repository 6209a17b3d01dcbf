// N_migrant's body: the frame order, the start, the entry, the wander in the
// phase's box, the lock-on target on the weak point, the hit tests with the
// gauge and the phase changes, the starts and approaches of phases 1 and 2,
// and the helpers its other files share.
//
// One call runs: the start (setPieceTimer 0); the entry (warning closed,
// gauge shown, rotor volume ramp, the craft sinking and braking); the wander
// while the section can be hit; the movement; the lock-on target and the
// weak point; the section's hit points from the gauge; the hit tests,
// contacts, flash countdown and phase change; the gauge from the hit points
// and the hit score; the drawing with the unit families (until the wreck
// explodes); the phase step; the final explosions; the counters.
#include "game/stages/stage4/nmigrant.h"

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/state_digest.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/bombs.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage4/nmigrant_parts.h"
#include "kit/kit.h"

// Set to 0 by both the object reset and StartFight, and hashed together with the two blast centre
// values.
int migrantHatchFlash = 0;
// RunMigrantFinalExplosions stores the final blast's centre here each frame and places its second
// ring of explosions round it, so the value must carry from frame to frame.
Real migrantBlastCentreX = 0;
Real migrantBlastCentreY = 0;

void ClearNmigrantState() {
  migrantHatchFlash = 0;
  migrantBlastCentreX = migrantBlastCentreY = Real(0);
}

// Any value added to this file's state must also be added here and in ClearNmigrantState, or the
// digest will not cover it.
void HashNmigrantState(StateDigest& d) {
  d.Add(migrantHatchFlash, migrantBlastCentreX, migrantBlastCentreY);
}

namespace {

// One row serves every section: whatever the phase, the craft's position, hit points, flash and
// lock-on live here. CoreLockSize is the size given to TakeLockOnTarget.
constexpr int Core = MigrantCoreRow;
constexpr int CoreLockSize = 1000;
constexpr int UnitSmokeClouds = 30;     // smoke clouds 0..29
constexpr int UnitPuffParticles = 200;  // particles 0..199

// These return references into the core row, so a line such as Speed() -= 0.02 writes the table
// directly. ScreenY turns the world y into the screen y that the hit boxes use.
Real& X() { return enemy.x[Core]; }
Real& Y() { return enemy.y[Core]; }
Real& Heading() { return enemy.heading[Core]; }
Real& Speed() { return enemy.speed[Core]; }
Real ScreenY() { return Y() - cameraY; }

// Caps at 1 without raising: 0 stays 0, and VeryHard plus a second cycle (1 + 1 = 2) gives 1.
int MinOne(int v) { return v < 1 ? v : 1; }

// ---- Start and entry ----

void StartFight() {
  // Runs only on the entry's frame 0. Every row from the core to the last unit row gets age 0, so
  // LaunchMigrantUnit finds free rows. The rotor loop starts at volume -50 for RunEntry to ramp
  // up.
  for (int& t : bossAttackTimers) t = 0;
  for (int& c : bossCounters) c = 0;
  bossIntensity = bossCycleCount = bossPhase = 0;
  migrantHatchFlash = bossBulletLevel = bossSpareFlag = 0;
  stageEventFlag = 0;
  bossAuxValue = 0;
  enemy.targetPlayer[Core] = SideFromHash(scoreSeed);
  Speed() = Real(2.1);
  Heading() = Real(0);
  X() = Real(-767);
  Y() = Real(-25.5);
  // bossAuxFlag picks the side and turn used by the sweeping fans, spiral fans and streams;
  // RunSchedule flips it on each cycle.
  bossAuxFlag = SideOf(WrapAdd(topMultiplier, ModTrunc(scoreSeed, 38)));
  for (Real& a : bossAimAngles) a = kPi;
  largeEnemyPresent = extremeFlag;
  ClearBossHitFlags();
  for (int i = 0; i < UnitSmokeClouds; ++i) smokeCloud.age[i] = 0;
  for (int i = 0; i < UnitPuffParticles; ++i) particle.state[i] = 0;
  puffRangeActive[0] = puffRangeActive[1] = 0;
  for (int i = 30; i <= 99; ++i) setPieceEffect.timer[i] = 0;
  for (int row = Core; row <= MigrantUnitLastRow; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.age[row] = 0;
    enemy.alive[row] = 0;
  }
  enemySpawnCount += 1;
  SetEffectVolume(soundEffect[MigrantRotorSound], -50);
  KitPlaySound(soundEffect[MigrantRotorSound], KitPlayLoop, 1);
  SetEffectVolume(soundEffect[MigrantLaunchSound], 0);
}

// t is setPieceTimer, which UpdateMigrant advances after this call. The fight starts at 0, the
// warning closes at 310, the gauge and MigrantClock start at 563, and the core is made alive only
// at 693.
void RunEntry(int t) {
  if (t == 0) StartFight();
  if (t == 310) warningTimer = 10000;
  if (t == 563) {
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = MigrantGauge;
    bossCounters[MigrantClock] = 1;
  }
  if (t == 693) {
    enemy.alive[Core] = 1;
    bossFightActive = 1;
  }
  // Truncating ramp: t 0 gives -33 - 5 = -38, held at -36 up to t 20. t 130 gives -15 - 5 = -20,
  // and t 239 gives -5, which matches the fixed -5 set at 240.
  if (t < 240) {
    const int v = (31 * (t - 240)) / 220 - 5;
    SetEffectVolume(soundEffect[MigrantRotorSound], v > -36 ? v : -36);
  }
  if (t == 240) SetEffectVolume(soundEffect[MigrantRotorSound], -5);
  // Sinks 0.47 a frame up to 589 (about 277.3 in all), then eases over 120 frames (0.47 x 7260 /
  // 120, about 28.4). Together these lines take y from -25.5 to about 280.
  if (t < 590) Y() += Real(0.47);
  if (590 <= t && t < 710) Y() += Real(710 - t) * Real(0.47) / Real(120);
  // From 631 the speed falls 0.02 a frame while above 0.2; from 2.1 that takes about 95 frames.
  if (t >= 631 && Speed() > Real(0.2)) Speed() -= Real(0.02);
}

// ---- Wander ----

// The box of each phase's post (play-field x, world y).
WanderBox PhaseBox() {
  // On Extreme phase 1's first two values are 10 lower. Phase 0, and any phase not matched above,
  // uses the last box.
  if (bossPhase == 1) return {Real(377 - 10 * extremeFlag), Real(382 - 10 * extremeFlag), Real(198), Real(202)};
  if (bossPhase == 2) return {Real(-110), Real(-70), Real(138), Real(150)};
  return {Real(657), Real(662), Real(298), Real(302)};
}

// Turns at most 0.015 a frame toward bossTargetHeading, after WrapUpThenDown rewraps the heading
// against it. The 0.018 dead band is wider than one step, so the heading never steps back and
// forth across the target.
void Wander() {
  ChooseWanderHeading(X(), Y(), PhaseBox(), bossCounters[MigrantClock]);
  Heading() = WrapUpThenDown(Heading(), bossTargetHeading);
  if (bossTargetHeading + Real(0.018) < Heading()) Heading() -= Real(0.015);
  if (bossTargetHeading - Real(0.018) > Heading()) Heading() += Real(0.015);
}

// ---- Lock-on target and weak point ----

void HoldTarget() {
  // lower is 1 only in phase 0. The weak point is therefore at (x - 236, y - 33) in phase 0, (x -
  // 34, y + 112) in phase 1 and (x + 326, y - 10) in phase 2, with y made screen-relative. It is
  // kept in bossBombX/Y for TestHits' bomb test.
  const int p = bossPhase;
  const int lower = DivTrunc(2 - p, 2);
  const Real wx = X() - Real(159 + 77 * lower) + Real(485 * DivTrunc(p, 2) + 125 * ModTrunc(p, 2));
  const Real wy = Y() - Real(33 * lower) + Real(112 * ModTrunc(p, 2) - 10 * DivTrunc(p, 2)) - cameraY;
  if (enemy.alive[Core] > 0) TakeLockOnTarget(Core, CoreLockSize);
  if (enemy.age[Core] >= 20) RefreshLockPoint(Core, wx, wy);
  bossBombX = wx;
  bossBombY = wy;
  bossCoreLockTarget = enemy.lockOnTarget[Core];
}

// ---- Hit tests ----

// A box relative to the craft's reference point (screen).
struct Box {
  // x0, y0 and x1, y1 are opposite corners, added to X() and ScreenY() when tested.
  int x0, y0, x1, y1;
};

// TestHits' counts of 7, 3 and 4 must match these table sizes.
const Box kLowerBodyBoxes[] = {{-529, -262, -454, -208}, {-509, -247, -428, -112}, {-474, -180, -363, -44},
                               {-440, -51, -363, 131},   {-393, -119, -302, 69},   {-312, -88, -150, 61},
                               {-159, -125, 100, 75}};
const Box kMiddleBoxes[] = {{-11, 1, 276, 74}, {-112, 56, 181, 202}, {-112, 72, 181, 204}};
const Box kHullBoxes[] = {{-62, -113, 231, 96}, {-62, -77, 500, 75}, {-62, -43, 632, 45}, {182, 24, 438, 105}};

// The contact boxes and the last phase each is tested in.
struct ContactBox {
  Box box;
  int lastPhase;
};
// A box is tested while bossPhase <= lastPhase. That is all ten boxes in phase 0, the last six in
// phase 1 and the last three in phase 2.
const ContactBox kContactBoxes[] = {
    {{-478, -217, -427, -80}, 0}, {{-428, -136, -382, 100}, 0}, {{-384, -82, -157, 49}, 0}, {{-159, -106, 31, 67}, 0},
    {{-170, 69, 134, 177}, 1},    {{-161, 176, -116, 220}, 1},  {{114, 69, 218, 170}, 1},   {{-111, -98, 120, 80}, 2},
    {{110, -72, 424, 64}, 2},     {{420, -39, 598, 32}, 2},
};

// On a hit: the damage, and the flash of the section's row.
void TakeSectionHit() {
  // Only hitResult 1 from the hit routine just called counts. The flash goes to row Core +
  // bossPhase, so each phase flashes its own section's row.
  if (hitResult != 1) return;
  enemy.hitPoints[Core] -= damageOut;
  StartFlash(Core + bossPhase);
}

// hitResult is cleared before each kind of shot so that one hit is not charged twice. Each test is
// skipped once hit points reach 0, so later boxes in the frame deal nothing more.
void TestShots(const Box& b) {
  currentSlot = Core;
  paramX = X() + Real(b.x0);
  paramY = ScreenY() + Real(b.y0);
  paramX2 = X() + Real(b.x1);
  paramY2 = ScreenY() + Real(b.y1);
  hitResult = 0;
  if (lockShotsAlive > 0 && enemy.hitPoints[Core] > 0) {
    HitByLockShots();
    TakeSectionHit();
  }
  hitResult = 0;
  if (normalShotsAlive > 0 && enemy.hitPoints[Core] > 0) {
    HitByNormalShots();
    TakeSectionHit();
  }
}

// Bombs are tested once, at the weak point, after the boxes. A contact while the core's flash
// equals 100 x noDamageFlash gives every row up to the hull a 4-frame flash. In phase 2 the hull's
// flash is copied to the core and middle rows.
void TestHits() {
  const Box* boxes = kLowerBodyBoxes;
  int count = 7;
  if (bossPhase == 1) {
    boxes = kMiddleBoxes;
    count = 3;
  } else if (bossPhase == 2) {
    boxes = kHullBoxes;
    count = 4;
  }
  for (int i = 0; i < count; ++i) TestShots(boxes[i]);
  if (enemy.hitPoints[Core] > 0) {
    currentSlot = Core;
    hitResult = 0;
    paramX = bossBombX;
    paramY = bossBombY;  // as the weak point is given: a screen y
    HitByBombs();
    TakeSectionHit();
  }
  for (const ContactBox& c : kContactBoxes) {
    if (bossPhase > c.lastPhase) continue;
    TestContactBox(X() + Real(c.box.x0), ScreenY() + Real(c.box.y0), X() + Real(c.box.x1), ScreenY() + Real(c.box.y1),
                   -1);
    if (hitResult == 1 && enemy.flashTimer[Core] == 100 * noDamageFlash) {
      for (int row = Core; row <= MigrantHullRow; ++row) enemy.flashTimer[row] = 4;
    }
  }
  for (int row = Core; row <= MigrantHullRow; ++row) CountDownFlash(row);
  if (bossPhase == 2 && enemy.flashTimer[MigrantHullRow] > 0) {
    enemy.flashTimer[Core] = enemy.flashTimer[MigrantMiddleRow] = enemy.flashTimer[MigrantHullRow];
  }
}

// ---- Phase change ----

void SectionFalls() {
  // bossPhase rises first, so P is the new phase; killer is read before the explosions run. For P
  // 1 the cancel box is x-440..x+379 by sy-230..sy+452, and 1100 points go to (x-99, y-23). For P
  // 2 the box is x-240..x+693 by sy-80..sy+614, with 1300 points at (x-99, y+127).
  bossPhase += 1;
  const int P = bossPhase;
  enemy.flashTimer[Core] = 0;
  enemy.alive[Core] = 0;
  enemy.age[Core] = 0;
  bossIntensity = bossCycleCount = 0;
  const int k = killer;
  const Real x = X();
  const Real y = Y();
  const Real sy = ScreenY();
  if (P <= 2) {
    TestFullLock(Core, 5);
    const int n = CancelOnKill(x - Real(640 - 200 * P), sy - Real(380 - 150 * P), x + Real(65 + 314 * P),
                               sy + Real(290 + 162 * P));
    ScoreKill(200 * P + 900, n, x - Real(99), y + Real(150 * P - 173));
    RunMigrantSectionExplosions(P, k);
  } else {
    const int n = CancelOnKill(Real(-100), Real(-100), Real(740), Real(680));
    ScoreKill(1300, n, x + Real(370), y + Real(150));
  }
  FreeMigrantTargets();
}

// The gauge covers all three sections. In phase 0 the lower body falls when the gauge reaches
// MigrantLaterShare, which is the value StartPhase(1) sets. Phase 1 falls the same way at
// MigrantHullShare.
void GaugeToHitPoints() {
  if (bossPhase == 0) enemy.hitPoints[Core] = bossGauge - MigrantLaterShare;
  if (bossPhase == 1) enemy.hitPoints[Core] = bossGauge - MigrantHullShare;
  if (bossPhase == 2) enemy.hitPoints[Core] = bossGauge;
}

void HitPointsToGauge() {
  if (bossPhase == 0) bossGauge = enemy.hitPoints[Core] + MigrantLaterShare;
  if (bossPhase == 1) bossGauge = enemy.hitPoints[Core] + MigrantHullShare;
  if (bossPhase == 2) bossGauge = enemy.hitPoints[Core];
}

// A section falls only if bossInvulnerable is 0; otherwise its hit points stay at 0 or below and
// later frames skip the tests. After a fall the new phase's share is applied, and StartPhase then
// overwrites the gauge in the same frame. Phase 3 matches no case, so StartDestruction sets the
// gauge.
void HitAndFall() {
  BeginBossHitScoring();
  if (enemy.alive[Core] > 0 && enemy.hitPoints[Core] > 0) {
    TestHits();
    if (enemy.hitPoints[Core] <= 0 && bossInvulnerable == 0) SectionFalls();
  }
  HitPointsToGauge();
  EndBossHitScoring();
}

// ---- Phases 1 and 2 ----

void StartPhase(int phase) {
  // Runs in the frame the phase begins. It aims the heading at the post Approach flies to, (380,
  // 200) or (-70, 150), and copies it to seaDriftAngle. It sets every part row to alive 0, so the
  // section cannot be hit before Approach arrives.
  bossGauge = phase == 1 ? MigrantLaterShare : MigrantHullShare;
  bulletVanishTimer += 12;
  for (int row = Core; row <= MigrantHullRow; ++row) enemy.flashTimer[row] = 0;
  FreeMigrantTargets();
  for (int& t : bossAttackTimers) t = 0;
  bossIntensity = bossCycleCount = 0;
  enemy.targetPlayer[Core] = SideFromHash(WrapAdd(ModTrunc(scoreSeed, 25), topMultiplier));
  if (phase == 1) {
    bossAuxFlag =
        SideOf(WrapAdd(WrapAdd(ModTrunc(sceneFrame, 45), ModTrunc(topMultiplier, 3)), ModTrunc(scoreSeed, 38)));
    Heading() = Atan2(Real(200) - Y(), Real(380) - X());
  } else {
    bossSpareFlag = 0;
    bossAuxFlag = SideOf(WrapAdd(ModTrunc(scoreSeed, 38), topMultiplier));
    Heading() = Atan2(Real(150) - Y(), Real(-70) - X());
  }
  seaDriftAngle = Heading();
  ClearBossHitFlags();
  for (int row = Core; row <= MigrantPartLastRow; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 0;
  }
  RetireMigrantUnits();
}

// Flies to the phase's post (px, py); within the radius the section can be
// hit and the attack schedule starts (the clock jumps to 1000).
void Approach(int& clock, Real px, Real py, Real radius2, Real topSpeed) {
  // radius2 is a squared distance: 2500 is 50 units, 8000 about 89. The first frame inside it
  // makes the core alive, and braking starts in that same call.
  if (clock < MigrantAtPost) {
    const Real dx = X() - px;
    const Real dy = Y() - py;
    const Real d = dx * dx + dy * dy;
    if (d > radius2 && Speed() < topSpeed) Speed() += Real(0.2);
    if (d <= radius2) {
      enemy.alive[Core] = 1;
      clock = MigrantAtPost;
    }
  }
  if (clock >= MigrantAtPost && Speed() > Real(0.2)) Speed() -= Real(0.01);
}

// Order: the start on clock 0, the break-up explosions keyed to the same clock, the flight, the
// attacks, then the clock step.
void RunPhase1() {
  int& c = bossCounters[MigrantPhase1Clock];
  if (c == 0) StartPhase(1);
  RunMigrantBreakUp(1, c);
  Approach(c, Real(380), Real(200), Real(2500), Real(1.3));
  RunMigrantPhase1Attacks();
  c += 1;
}

void RunPhase2() {
  int& c = bossCounters[MigrantPhase2Clock];
  if (c == 0) StartPhase(2);
  RunMigrantBreakUp(2, c);
  Approach(c, Real(-70), Real(150), Real(8000), Real(1.6));
  RunMigrantPhase2Attacks();
  c += 1;
  // MigrantTimeOut moves straight to phase 3 if a bomb is active; otherwise it launches the boss
  // bomb.
  if (c == 3670) MigrantTimeOut();
}

}  // namespace

// ---- Shared with the other files ----

int MigrantSide(int side) { return SideFromHash(side); }

// oy is a world y and is made screen-relative before aiming.
Real MigrantAim(int side, Real ox, Real oy) { return AngleToSide(MigrantSide(side), ox, oy - cameraY); }

void MigrantFan(Real ox, Real oy, Real r, Real centre, int count, Real step, Real speed, int type) {
  for (int i = 0; i < count; ++i) FireBullet(ox, oy, r, FanAngle(centre, count, i, step), speed, type);
}

// The bullets are evenly spaced: count 50 gives about 0.126 between bullets, all turned by offset.
void MigrantRing(Real ox, Real oy, Real r, int count, Real offset, Real speed, int type) {
  for (int i = 0; i < count; ++i) {
    FireBullet(ox, oy, r, Real(i) * kTwoPi / Real(count) + offset, speed, type);
  }
}

// 1 on VeryHard or Extreme, or from the second cycle on; 0 otherwise.
void SetMigrantIntensity() { bossIntensity = MinOne(veryHardFlag + extremeFlag + bossCycleCount); }

void MigrantTimeOut() {
  if (bombActive > 0) {
    bossPhase += 1;
    return;
  }
  LaunchBossBomb();
}

// Takes the first row up to lastRow whose age is 0 and starts it at age 1. Returns -1 when every
// row is busy, and the callers then skip that unit.
int LaunchMigrantUnit(int lastRow, int alive, int pattern, Real x, Real y) {
  for (int row = MigrantUnitFirstRow; row <= lastRow; ++row) {
    if (enemy.age[row] != 0) continue;
    enemy.age[row] = 1;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = alive;
    enemy.pattern[row] = pattern;
    enemy.heading[row] = Real(0);
    enemy.speed[row] = Real(0);
    enemy.x[row] = x;
    enemy.y[row] = y;
    return row;
  }
  return -1;
}

// Mixes row s's position, both frame counters, the scores and the craft's y through WrapAdd, then
// reduces the result with ModTrunc 100.
int MigrantFormationHash() {
  const int s = FirstActiveSide();
  int h = WrapAdd(ModTrunc(TruncInt(enemy.y[s]), 3), ModTrunc(TruncInt(enemy.x[s]), 3));
  h = WrapAdd(h, 16 * ModTrunc(sceneFrame, 25) + ModTrunc(playFrame, 17));
  h = WrapAdd(h, WrapAdd(ModTrunc(topMultiplier, 60), ModTrunc(scoreSeed, 34)));
  h = WrapAdd(h, TruncInt(Y()));
  return ModTrunc(h, 100);
}

// Only units in flight (age 1 to MigrantUnitAge - 1) move to MigrantUnitAge, so repeated calls
// release each unit's target once.
void RetireMigrantUnits() {
  for (int row = MigrantUnitFirstRow; row <= MigrantUnitLastRow; ++row) {
    if (enemy.age[row] <= 0 || enemy.age[row] >= MigrantUnitAge) continue;
    enemy.age[row] = MigrantUnitAge;
    ReleaseTarget(row);
  }
}

void FreeMigrantTargets() {
  for (int row = Core; row <= MigrantHullRow; ++row) FreeTarget(row);
}

// setPieceTimer 0 makes the next UpdateMigrant run StartFight.
void StartMigrant() {
  bossActive = 1;
  setPieceTimer = 0;
  enemy.age[Core] = 0;
  enemy.lockOnTarget[Core] = -1;
  enemy.alive[Core] = 0;
}

// ---- The frame ----

void UpdateMigrant() {
  // HoldTarget sets the weak point before the bomb test, and the gauge becomes hit points before
  // HitAndFall. The separate ifs let a phase entered this frame, by a fall or a time-out, run its
  // first step at once. MigrantClock counts only once the entry has set it to 1.
  currentSlot = Core;
  RunEntry(setPieceTimer);
  if (enemy.alive[Core] > 0) Wander();
  MoveByHeading(Core);
  HoldTarget();
  GaugeToHitPoints();
  HitAndFall();
  if (bossEndCounter < 5) DrawMigrant();
  if (bossPhase == 0) RunMigrantPhase0Attacks();
  if (bossPhase == 1) RunPhase1();
  if (bossPhase == 2) RunPhase2();
  if (bossPhase >= 3) RunMigrantDeath();
  if (bossEndCounter > 0) RunMigrantFinalExplosions();
  enemy.age[Core] += 1;
  setPieceTimer += 1;
  if (bossCounters[MigrantClock] > 0) bossCounters[MigrantClock] += 1;
  if (stageClearTimer == 60) bossActive = 0;
  currentSlot = Core;
}
