// Bale's body: the frame order, the start, the entry on its clock t (row
// 10's age), the charge of the first life on the clock c0, the burner
// flares, the time limit and the escape, the steering into its box, the
// movement, the lock-on targets, the hit tests on one gauge shared by two
// lives, the loss of a life, and the end.
//
// The gauge holds both lives: 133000, of which the last 48000 are the second
// life. During the frame row 10 carries its share as hit points (the gauge
// less 48000 in the first life, the gauge in the second); shot and bomb
// damage is taken from them and written back to the gauge.
#include "game/stages/stage5/bale.h"

#include "game/core/assets.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/state_digest.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/stages/stage5/bale_parts.h"
#include "kit/kit.h"

// X at which the charge turns back. It is set to 550 on c0 880 and compared with Bale's x in
// TurnCharge.
Real chargeTargetX;
Real bossDriftX;
// Written every frame by TiltBurners and kept within ±0.2.
Real burnerTilt;
// Raised and lowered by the flares. It starts at 0.55, gains 0.45 over the entry flare's 12 rising
// frames and loses 0.45 over its 15 falling frames, so it returns to 0.55.
Real burnerAlpha;
// radarSpin is set to 30 at the start. Here it is only cleared and hashed, together with
// radarFrame.
int radarSpin;
int radarFrame;

// Zeroes every value that HashBaleState adds, so a reset gives the digest the same input each
// time.
void ClearBaleState() {
  chargeTargetX = bossDriftX = burnerTilt = burnerAlpha = Real(0);
  radarSpin = radarFrame = 0;
}

void HashBaleState(StateDigest& d) { d.Add(chargeTargetX, bossDriftX, burnerTilt, burnerAlpha, radarSpin, radarFrame); }

// Sets only what the schedule row needs. UpdateBale calls Start on the first frame it sees age 0,
// and Start sets up the rest.
void StartBale() {
  midBossActive = 1;
  enemy.age[BaleBodyRow] = 0;
  enemy.lockOnTarget[BaleBodyRow] = -1;
}

// Any sheet other than 1 or 2 selects the third. FlashImage then chooses between the slot and the
// next one by row 10's flash timer.
KitImageHandle BaleSheet(int sheet) {
  const int slot = sheet == 1 ? BaleSheet1 : (sheet == 2 ? BaleSheet2 : BaleSheet3);
  return stageSpriteImages[FlashImage(slot, slot + 1, enemy.flashTimer[BaleBodyRow])];
}

void SetBaleSoundVolume(int slot, int volume) { SetEffectVolume(soundEffect[slot], volume); }

// The volume is set before the sound starts, so it plays at the new level from its first frame.
void RestartBaleSound(int slot, int volume) {
  SetBaleSoundVolume(slot, volume);
  PlayEnemySound(slot);
}

void LoopBaleSound(int slot, int volume) {
  SetBaleSoundVolume(slot, volume);
  KitPlaySound(soundEffect[slot], KitPlayLoop, 1);
}

void StopBaleSound(int slot) { KitStopSound(soundEffect[slot]); }

// e counts frames from the flare's start, and a negative e does nothing. At e 0 the burner loop
// starts at volume 0, with the ignition sound when ignite is set. Alpha rises by rise for e 0..11.
// From fallStart, for 15 frames, alpha falls by fall while the volume steps down: fallStart gives
// 0 and fallStart + 14 gives -140 / 15 = -9. The loop stops at fallStart + 15.
void RunBaleFlare(int e, bool ignite, Real rise, int fallStart, Real fall) {
  if (e == 0) {
    if (ignite) PlayEnemySound(BaleIgnitionSound);
    LoopBaleSound(BaleBurnerSound, 0);
  }
  if (0 <= e && e < 12) burnerAlpha += rise;
  if (fallStart <= e && e < fallStart + 15) {
    burnerAlpha -= fall;
    SetBaleSoundVolume(BaleBurnerSound, ((fallStart - e) * 10) / 15);
  }
  if (e == fallStart + 15) StopBaleSound(BaleBurnerSound);
}

// Mixes a and b as 31a + 17b with wrapping, then takes the remainder as unsigned, so the result
// lies in 0..range-1 even when the sum is negative. range must be above 0. For example, a 1, b 1,
// range 20 gives 48 % 20 = 8.
int BaleMix(int a, int b, int range) {
  const uint32_t mixed = static_cast<uint32_t>(WrapAdd(WrapMul(a, 31), WrapMul(b, 17)));
  return static_cast<int>(mixed % static_cast<uint32_t>(range));
}

namespace {

using namespace bale_names;

// Both lives together; the first life is the part above BaleSecondLifeGauge.
constexpr int GaugeFull = 133000;
constexpr int TimeLimit = 4600;
constexpr int InPlaceAge = 440;  // row 10 becomes hittable, c0 starts
// Screen y above which an escaping Bale counts as gone in EndFrame.
constexpr int LeaveY = -210;
// bossEndCounter value at which the final explosions are over and Bale ends.
constexpr int EndCounterDone = 1040;
constexpr int ClearedSmokeClouds = 30;

// The three lock-on targets: row, offset from Bale's point, size.
struct Target {
  int row;
  int dx;
  int dy;  // the centre's also moves up 30 in the second life
  int size;
};
// The centre target sits 49 below Bale's point and is the largest. The wing targets lie 322 to
// each side.
constexpr Target kTargets[3] = {
    {Body, 0, 49, 1400}, {BaleLeftTargetRow, -322, -3, 600}, {BaleRightTargetRow, 322, -3, 600}};

// ---- The start ----

void Start() {
  // Bale starts above the screen, heading down at 1.3 a frame. Row 10 stays dead, and so cannot be
  // hit, until the entry makes it alive at InPlaceAge.
  enemy.x[Body] = Real(320);
  enemy.y[Body] = Real(-204);
  enemy.speed[Body] = Real(1.3);
  enemy.heading[Body] = kHalfPi;
  enemy.flashTimer[Body] = 0;
  bossTargetHeading = kHalfPi;
  bossTimeLimit = TimeLimit;
  bossIntensity = bossCycleCount = 0;
  bossPhase = BaleFirstLife;
  for (int& c : bossCounters) c = 0;
  // Clears every attack timer up to and including RadarLengthTimer.
  for (int i = 0; i <= RadarLengthTimer; ++i) bossAttackTimers[i] = 0;
  enemy.targetPlayer[Body] = SideFromHash(ModTrunc(scoreSeed, 9) + ModTrunc(topMultiplier, 5));
  enemySpawnCount += 1;
  // A remainder in 0..19 divided by 10 gives 0 or 1.
  bossAuxFlag = ModTrunc(ModTrunc(topMultiplier, 71) + ModTrunc(scoreSeed, 37), 20) / 10;
  ClearBossHitFlags();
  for (int i = 0; i < ClearedSmokeClouds; ++i) smokeCloud.age[i] = 0;
  // Resets row 10 and every row after it up to the last missile row, so no missile from an earlier
  // frame is left flying or locked.
  for (int row = Body; row <= BaleMissileLastRow; ++row) {
    enemy.alive[row] = 0;
    enemy.age[row] = 0;
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
  }
  ClearBaleMissileFlames();
  burnerTilt = Real(0);
  burnerAlpha = Real(0.55);
  bossDriftX = Real(0);
  BurnerThrust() = Real(0);
  radarSpin = 30;
  // EndFrame lets Bale escape only while this is 0.
  stageEventFlag = 0;
}

// ---- Lock-on ----

void TakeTargets() {
  // A target is offered only while its x lies on screen. With Bale at x 200, the right wing (522)
  // is taken and the left wing (-122) is not.
  if (enemy.alive[Body] <= 0 || enemy.hitPoints[Body] <= 0 || !BaleInTime()) return;
  for (const Target& g : kTargets) {
    const Real x = BaleX() + R(g.dx);
    if (Real(0) <= x && x <= Real(640)) TakeLockOnTarget(g.row, g.size);
  }
}

// Unlike TakeTargets, this still runs once hit points reach 0. Targets that are off screen lose
// their lock (-1) instead of being moved.
void RefreshTargets() {
  if (enemy.alive[Body] <= 0 || !BaleInTime()) return;
  for (const Target& g : kTargets) {
    const Real x = BaleX() + R(g.dx);
    if (x < Real(0) || x > Real(640)) {
      enemy.lockOnTarget[g.row] = -1;
      continue;
    }
    // The centre point rises 30 per bossPhase step: dy 49 becomes 19 when bossPhase is 1.
    const int dy = g.row == Body ? g.dy - 30 * bossPhase : g.dy;
    RefreshLockPoint(g.row, x, BaleY() + R(dy));
  }
}

// ---- The entry ----

void RunEntry(int t) {
  // The approach sound starts at t 25. From t 175 to 274 its volume falls from 0 to about -10.
  if (t == 25) RestartBaleSound(BaleApproachSound, 0);
  if (175 <= t && t <= 274) SetBaleSoundVolume(BaleApproachSound, TruncInt(R(175 - t) * Real(0.1)));
  // Stays 0 until InPlaceAge, then follows a sine of amplitude 4 that repeats about every 126
  // frames (2π / 0.05).
  scratchReal13 = t < InPlaceAge ? Real(0) : Real(4) * Sin(R(t - InPlaceAge) * Real(0.05));
  Real& speed = enemy.speed[Body];
  // Over 45 frames the speed goes from 1.3 to 1.3 - 2.15 = -0.85, so Bale is already moving up. At
  // t 335 the heading is flipped up and the speed set to 0.85, which keeps the same motion with a
  // positive speed.
  if (290 <= t && t <= 334) speed -= Real(0.04777777777777777);
  if (t == 335) {
    enemy.heading[Body] = bossTargetHeading = -kHalfPi;
    speed = Real(0.85);
  }
  // Forty frames take 0.85 down to 0, so Bale stops exactly at InPlaceAge.
  if (400 <= t && t <= 439) speed -= Real(0.02125);
  if (t == InPlaceAge) {
    // Bale becomes hittable and the charge clock starts. RunPhase then adds 1 to that clock every
    // first-life frame.
    enemy.alive[Body] = 1;
    bossCounters[ChargeClock] = 1;
    // A remainder in 0..19 divided by 10 gives a heading of 0 or π, so Bale sets off either right
    // or left.
    bossTargetHeading = R(ModTrunc(scoreSeed, 20) / 10) * kPi;
    speed = Real(0);
  }
  // Speed rises by 0.02 for 50 frames, reaching 1.
  if (InPlaceAge <= t && t <= 489) speed += Real(0.02);
}

// ---- The charge ----

void StartCharge(int c0) {
  // The charge begins at c0 880. Speed falls by 1/30 for 30 frames and is set to 0 at 910.
  // Meanwhile drift and thrust each rise by 0.075 for 40 frames, reaching 3.
  Real& speed = enemy.speed[Body];
  if (c0 == 880) {
    FlipEnemyTargetPlayer(Body);
    chargeTargetX = Real(550);
    bossDriftX = Real(0);
    BurnerThrust() = Real(0);
    bossAuxFlag = 0;
    speed -= Real(1) / Real(30);
  }
  if (881 <= c0 && c0 <= 909) speed -= Real(1) / Real(30);
  if (c0 == 910) speed = Real(0);
  if (880 <= c0 && c0 <= 919) {
    bossDriftX += Real(0.075);
    BurnerThrust() += Real(0.075);
  }
  // Bale climbs 0.7 a frame until the right turn. The climb then tapers over 60 frames, starting
  // at 60 * 0.011666 = 0.7, so the speed does not jump.
  if (c0 < ChargeTurnRight) {
    enemy.y[Body] -= Real(0.7);
  } else if (c0 < ChargeTurnRight + 60) {
    enemy.y[Body] -= R(ChargeTurnRight + 60 - c0) * Real(0.011666666666666665);
  }
  // The missile launcher starts 55 frames into the charge.
  if (c0 == 935) bossAttackTimers[LauncherTimer] = 1;
}

// c0 is a reference. Reaching the target x, or passing x 0 on the way back, moves the clock
// straight to that turn and skips the frames in between. From x 450 thrust falls toward -3.5 by
// 0.0928 a frame; below x 120 it climbs toward 1.5.
void TurnCharge(int& c0) {
  Real& thrust = BurnerThrust();
  const Real x = BaleX();
  if (x >= chargeTargetX - Real(100) && thrust > Real(-3.5) && c0 < ChargeTurnRight)
    thrust -= Real(0.09285714285714286);
  // Each jump only fires while the clock has not yet reached that turn.
  if (x >= chargeTargetX && c0 < ChargeTurnRight) c0 = ChargeTurnRight;
  if (ChargeTurnRight <= c0 && c0 < ChargeTurnRight + 60) bossDriftX -= Real(0.10833333333333334);
  if (x < Real(120) && thrust < Real(1.5) && c0 < ChargeTurnLeft) thrust += Real(0.09166666666666666);
  if (x < Real(0) && c0 < ChargeTurnLeft) c0 = ChargeTurnLeft;
}

// d counts frames since the left turn. Drift climbs 3.5 back to 0 in 40 frames. Speed then rises
// by 35 * 0.0514 = 1.8 while thrust falls by 1.3125, and both are set to exact values at d 75.
// Heading 0.4 holds to d 179, then speed eases down by 0.8 to 1 by d 240.
void ReturnFromCharge(int c0) {
  Real& speed = enemy.speed[Body];
  const int d = c0 - ChargeTurnLeft;
  if (0 <= d && d < 40) bossDriftX += Real(0.0875);
  if (40 <= d && d < 75) {
    speed += Real(0.05142857142857143);
    BurnerThrust() -= Real(0.0375);
  }
  if (d == 75) {
    speed = Real(1.8);
    BurnerThrust() = Real(0);
  }
  if (40 <= d && d < 180) enemy.heading[Body] = bossTargetHeading = Real(0.4);
  if (180 <= d && d < 240) speed -= Real(0.013333333333333334);
  if (d == 240) speed = Real(1);
}

// The charge steps run only from c0 880 and before the time limit. They run in order on the same
// clock, so a jump made in TurnCharge already drives ReturnFromCharge this frame; the drift is
// applied last.
void RunCharge() {
  int& c0 = bossCounters[ChargeClock];
  if (c0 < 880 || !BaleInTime()) return;
  StartCharge(c0);
  TurnCharge(c0);
  ReturnFromCharge(c0);
  enemy.x[Body] += bossDriftX;
}

// ---- Burner flares of the entry and the charge ----

void RunBurnerFlares(int t) {
  // Entry flare from t 280: alpha rises by 0.45 over t 280..291 and falls by 0.45 over t 380..394,
  // and the burner loop stops at t 395.
  RunBaleFlare(t - 280, true, Real(0.0375), 100, Real(0.03));
  const int c0 = bossCounters[ChargeClock];
  // The charge flare starts 10 frames after the right turn, with quieter sounds. Alpha rises by 12
  // * 0.02666 = 0.32, then falls by the same 0.32 over the 15 frames from ChargeTurnLeft + 40,
  // while the volume steps from -4 to -84 / 15 - 4 = -9.
  if (c0 == ChargeTurnRight + 10) {
    RestartBaleSound(BaleIgnitionSound, -10);
    LoopBaleSound(BaleBurnerSound, -4);
  }
  if (ChargeTurnRight + 10 <= c0 && c0 <= ChargeTurnRight + 21) burnerAlpha += Real(0.02666666666666667);
  if (ChargeTurnLeft + 40 <= c0 && c0 <= ChargeTurnLeft + 54) {
    burnerAlpha -= Real(0.021333333333333333);
    SetBaleSoundVolume(BaleBurnerSound, ((ChargeTurnLeft + 40 - c0) * 6) / 15 - 4);
  }
  if (c0 == ChargeTurnLeft + 55) {
    StopBaleSound(BaleBurnerSound);
    SetBaleSoundVolume(BaleIgnitionSound, 0);
  }
}

// ---- The time limit ----

void RunTimeLimit(int t) {
  // Runs from the frame the age reaches the limit, unless Bale is destroyed. On that frame a
  // living Bale is made dead and the escape clock starts at 1.
  if (t < bossTimeLimit || bossPhase >= BaleDestroyed) return;
  int& escape = bossCounters[EscapeClock];
  if (enemy.alive[Body] > 0 && escape == 0) {
    escape = 1;
    enemy.alive[Body] = 0;
  }
  // Only on the limit frame itself: the heading turns up, the flash is cleared, all three locks
  // are released and bossGaugeTimer is set high.
  if (t == bossTimeLimit) {
    bossGaugeTimer = 10000000;
    enemy.heading[Body] = bossTargetHeading = -kHalfPi;
    enemy.flashTimer[Body] = 0;
    for (const Target& g : kTargets) ReleaseLockOnTarget(g.row);
  }
  if (escape > 0) {
    // The climb starts at 0.814 and grows by 0.014 a frame, capped at 2.6 from escape 129. Speed
    // decays by a factor of 0.9 each frame. Because row 10 is dead, Steer no longer runs and Move
    // uses full vertical speed.
    Real climb = Real(0.8) + Real(0.014) * R(escape);
    if (climb > Real(2.6)) climb = Real(2.6);
    enemy.y[Body] -= climb;
    escape += 1;
    enemy.speed[Body] *= Real(0.9);
  }
}

// ---- Steering and movement ----

// 1 while the salvo bays are shut (the second life's box is then lower and narrower).
int BaysShut() { return bossAttackTimers[SalvoTimer] < 2 ? 1 : 0; }

// Keeps Bale inside a box by turning its target heading back once it is outside and still heading
// further out. First life: x 290..350, y 83..100. Second life with the bays open: x 240..400, y
// 33..46. Second life with the bays shut: x 307..333, y 73..86.
void Steer(int f) {
  const bool first = bossPhase == BaleFirstLife;
  const int left = first ? 290 : 240 + 67 * f;
  const int right = first ? 350 : 400 - 67 * f;
  const int top = first ? 83 : 33 + 40 * f;
  const int bottom = first ? 100 : 46 + 40 * f;
  // Converts the heading to 256ths of a turn. For example, π / 2 gives (2π + π/2) / 2π * 256 =
  // 320, and 320 mod 256 = 64.
  const int a = ModTrunc(TruncInt((kTwoPi + bossTargetHeading) / kTwoPi * Real(256)), 256);
  // A hash of seed, frame and multiplier, less 40. A non-negative mix gives -40..39, so the new
  // heading varies by up to 40/256 of a turn either way.
  const int h = WrapSub(ModTrunc(WrapAdd(WrapAdd(WrapMul(ModTrunc(scoreSeed, 28), 573), ModTrunc(sceneFrame, 351) * 12),
                                         WrapMul(topMultiplier, 27)),
                                 80),
                        40);
  const Real offset = R(h) * kTwoPi / Real(256);
  const Real x = BaleX();
  const Real y = BaleY();
  if (x > R(right) && ((0 <= a && a <= 64) || a >= 192)) bossTargetHeading = kPi + offset;
  if (x < R(left) && 64 <= a && a <= 192) bossTargetHeading = offset;
  if (y > R(bottom) && 0 <= a && a <= 128) bossTargetHeading = PiTimes(1.5) + offset;
  if (y < R(top) && 128 <= a && a <= 256) bossTargetHeading = kHalfPi + offset;
  Real& heading = enemy.heading[Body];
  // The heading then turns toward the target by at most 0.05 a frame.
  heading = WrapUpThenDown(heading, bossTargetHeading);
  heading = StepTowardAtMost(heading, bossTargetHeading, Real(0.05));
}

// Vertical movement is scaled while row 10 is alive: 0.5 with the bays shut and 0.3 with them
// open. While dead, during the entry or the escape, it is unscaled.
void Move(int f) {
  const Real heading = enemy.heading[Body];
  const Real speed = enemy.speed[Body];
  const Real factor = enemy.alive[Body] != 0 ? Real(0.2) * R(f) + Real(0.3) : Real(1);
  enemy.x[Body] += Cos(heading) * speed;
  enemy.y[Body] += Sin(heading) * speed * factor;
}

// Tilt is horizontal velocity plus thrust, divided by 9. It is clamped to ±0.09, or to ±0.2 while
// thrust is positive. After the left turn that limit narrows by 0.0022 a frame from ChargeTurnLeft
// + 40, reaching 0.0922 at + 89.
void TiltBurners() {
  const Real thrust = BurnerThrust();
  Real limit = Real(0.09);
  if (thrust > Real(0)) {
    const int c0 = bossCounters[ChargeClock];
    limit = Real(0.2);
    if (ChargeTurnLeft + 40 <= c0 && c0 <= ChargeTurnLeft + 89)
      limit = Real(0.2) - R(c0 - ChargeTurnLeft - 40) * Real(0.0022);
  }
  Real tilt = (Cos(enemy.heading[Body]) * enemy.speed[Body] + thrust) / Real(9);
  if (tilt > limit) tilt = limit;
  if (tilt < -limit) tilt = -limit;
  burnerTilt = tilt;
}

// ---- Hits on the gauge ----

void LifeFromGauge() {
  // In the first life, hit points are the gauge less the second life's share. For example, a gauge
  // of 100000 with a share of 48000 gives 52000.
  enemy.hitPoints[Body] = bossPhase == BaleFirstLife ? bossGauge - BaleSecondLifeGauge : bossGauge;
  BeginBossHitScoring();
}

// scratchInt5 is cleared before each shot box is tested.
void TestShots(Real x0, Real y0, Real x1, Real y1) {
  scratchInt5 = 0;
  TestShotBox(Body, x0, y0, x1, y1, true);
}

// Four shot boxes in screen y (the centre box is 12 shorter per bossPhase step), three contact
// boxes that follow the bob, then the bomb test at Bale's own y and the flash countdown.
void TestHits() {
  if (enemy.alive[Body] <= 0 || enemy.hitPoints[Body] <= 0 || !BaleInTime()) return;
  const Real x = BaleX();
  const Real sy = BaleY() - cameraY;
  TestShots(x - Real(80), sy - Real(140), x + Real(80), sy + R(162 - 12 * bossPhase));
  TestShots(x - Real(390), sy - Real(70), x + Real(390), sy + Real(150));
  TestShots(x - Real(278), sy + Real(52), x - Real(130), sy + Real(200));
  TestShots(x + Real(55), sy + Real(52), x + Real(250), sy + Real(200));
  const Real by = sy + BaleBob();
  TestContactBox(x - Real(381), by - Real(40), x + Real(381), by + Real(105), Body);
  TestContactBox(x - Real(60), by - Real(130), x + Real(62), by - Real(51), Body);
  TestContactBox(x - Real(290), by + Real(73), x + Real(290), by + R(150 - 20 * bossPhase), Body);
  TestBombs(Body, x, BaleY(), true);
  CountDownFlash(Body);
}

// One explosion of a life loss: its offset from Bale's world point, its kind, angle and speed.
struct Blast {
  int dx, dy, kind;
  Real angle, speed;
};
constexpr Blast kLifeBlasts[4] = {{50, 95, 0, PiTimes(0.6), Real(4)},
                                  {-30, 75, 1, PiTimes(-0.3), Real(0)},
                                  {-190, 100, 0, PiTimes(0.9), Real(1)},
                                  {190, 100, 0, PiTimes(0.1), Real(1)}};

// Acts only when hit points are below 1, row 10 is alive and Bale is not invulnerable. Full lock
// is tested before the locks are released. bossPhase is raised before scoring, so the score
// (bossPhase + 1) * 1500 uses the new phase.
void LoseLife() {
  if (enemy.hitPoints[Body] >= 1 || enemy.alive[Body] <= 0 || bossInvulnerable != 0) return;
  TestFullLock(Body, 3 + 2 * bossPhase);
  for (const Target& g : kTargets) enemy.flashTimer[g.row] = 0;
  for (const Target& g : kTargets) ReleaseLockOnTarget(g.row);
  enemy.alive[Body] = 0;
  PlayEnemySound(BaleLifeSound);
  bossPhase += 1;
  enemy.killer[Body] = killer;
  const Real x = BaleX();
  const Real y = BaleY();
  const Real b = BaleBob();
  int count = 0;
  // The last life cancels bullets over the whole screen plus a margin of 100. An earlier life
  // cancels only a box around Bale, in screen y.
  if (bossPhase == BaleDestroyed) {
    enemyKillCount += 1;
    runTally += 2;
    count = CancelOnKill(Real(-100), Real(-100), Real(740), Real(680));
  } else {
    count = CancelOnKill(x - Real(410), y - Real(150) + b - cameraY, x + Real(410), y + Real(240) + b - cameraY);
  }
  ScoreKill((bossPhase + 1) * 1500, count, x, y + b + Real(100));
  // Explosions are placed at world points, shifted by the camera on both axes.
  const Real px = x + cameraX;
  const Real py = y + cameraY + b;
  for (const Blast& e : kLifeBlasts) {
    SpawnExplosionCounted(px + R(e.dx), py + R(e.dy), e.kind, 1, e.angle, e.speed, killer, 0);
  }
}

// The inverse of LifeFromGauge. It reads bossPhase after LoseLife, which may just have raised it.
void GaugeFromLife() {
  bossGauge = bossPhase == BaleFirstLife ? enemy.hitPoints[Body] + BaleSecondLifeGauge : enemy.hitPoints[Body];
  EndBossHitScoring();
}

// ---- The phase step and the end ----

void RunPhase() {
  // The charge clock advances only after the entry has started it at InPlaceAge, and only in the
  // first life.
  if (bossPhase == BaleFirstLife) {
    RunBaleFirstLifeAttacks();
    if (bossCounters[ChargeClock] > 0) bossCounters[ChargeClock] += 1;
  } else if (bossPhase == BaleSecondLife) {
    RunBaleSecondLife();
  } else {
    RunBaleDestruction();
  }
}

// Escaping needs the age past the limit, y above LeaveY and no missile in flight. Ending needs the
// final explosions' counter to reach 1040, which is then reset. Either way Bale stops being the
// large enemy, lowers midBossActive so the driver stops calling it, and silences the burner.
void EndFrame() {
  // Counted every frame, so the next call sees t + 1.
  enemy.age[Body] += 1;
  largeEnemyPresent = 1;
  const bool escaped = BaleAge() > bossTimeLimit && BaleY() < R(LeaveY) && stageEventFlag == 0;
  const bool ended = bossEndCounter >= EndCounterDone;
  if (!escaped && !ended) return;
  if (ended) bossEndCounter = 0;
  largeEnemyPresent = 0;
  midBossActive = 0;
  StopBaleSound(BaleBurnerSound);
}

}  // namespace

// The order matters. Locks are taken before movement and refreshed after it. The gauge becomes hit
// points only around the hit tests and the life loss. The age advances last.
void UpdateBale() {
  const int t = BaleAge();
  if (t == 0) Start();
  // The gauge fills at t 315, before Bale can be hit.
  if (t == 315) {
    bossGaugeMax = bossGauge = GaugeFull;
    bossGaugeTimer = 1;
  }
  TakeTargets();
  RunEntry(t);
  if (bossPhase == BaleFirstLife) RunCharge();
  RunBurnerFlares(t);
  RunTimeLimit(t);
  const int f = BaysShut();
  if (enemy.alive[Body] > 0) Steer(f);
  Move(f);
  TiltBurners();
  RefreshTargets();
  LifeFromGauge();
  TestHits();
  LoseLife();
  GaugeFromLife();
  // The body is drawn only until the final explosions begin.
  if (bossEndCounter == 0) DrawBale();
  RunPhase();
  if (bossEndCounter > 0) RunBaleFinalExplosions();
  EndFrame();
}
