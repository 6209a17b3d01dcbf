// Bale's second life, its destruction and its final explosions.
//
// Second life (on c1, from the frame the first life is lost): the front
// section breaks away in explosions while Bale drops and steers back to the
// middle; from c1 180 it can be hit again (the last 48000 of the gauge) and
// fires its curtain, then opens its bays for the missile salvo and climbs a
// little with its burners flaring every 320 frames. Destruction (on c2):
// Bale sinks and drifts to the middle under a stream of explosions and
// engine smoke, burns its engines a last time, blows apart at c2 1000, and
// from c2 1060 the final explosion series runs bossEndCounter from 999 to
// 1039 (the scene starts its second timeline at 1000).
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/stages/stage5/bale_parts.h"

namespace {

using namespace bale_names;

// The break-up's scatter about Bale: a distance r and a direction of the
// counters (the same for the destruction, on the frozen c1).
struct Scatter {
  int r;
  Real theta;
};

Scatter BreakUpScatter(int c1) {
  const int f = sceneFrame;
  const int t1 = bossAttackTimers[BarrelSpiralTimer];
  const int m = topMultiplier;
  const int s = scoreSeed;
  const int cx = TruncInt(cameraX);
  const int cy = TruncInt(cameraY);
  int r = WrapMul(ModTrunc(f, 277), ModTrunc(f, 143));
  r = WrapAdd(r, WrapMul(ModTrunc(t1, 38), ModTrunc(m, 345)));
  r = WrapAdd(r, WrapMul(ModTrunc(m, 72), ModTrunc(s, 38)));
  r = WrapAdd(r, WrapMul(ModTrunc(f, 35), c1));
  // The two mixes are built from wrapping products of truncated remainders of the scene frame, the
  // barrel spiral timer, topMultiplier, scoreSeed, the camera and c1, so equal game state always
  // gives an equal scatter. For example, at f = 300 the first term is (300 mod 277) × (300 mod
  // 143) = 23 × 14 = 322.
  r = WrapAdd(WrapAdd(r, ModTrunc(cy, 72)), ModTrunc(cx, 381));
  int k = WrapMul(ModTrunc(f, 217), ModTrunc(f, 25));
  k = WrapAdd(k, WrapMul(ModTrunc(t1, 72), ModTrunc(m, 602)));
  k = WrapAdd(k, WrapMul(ModTrunc(s, 52), ModTrunc(m, 45)));
  k = WrapAdd(k, WrapMul(ModTrunc(f, 832), c1));
  k = WrapAdd(WrapAdd(k, ModTrunc(cx, 32)), ModTrunc(f, 251));
  // The distance is 30 plus the mix's remainder by 180. The direction takes one of 256 equal steps
  // of the circle, so a remainder of 64 gives a quarter turn.
  return {ModTrunc(r, 180) + 30, R(ModTrunc(k, 256)) * kTwoPi / Real(256)};
}

// Rows 10 to 12 out of play, their lock-on targets freed.
void SwitchOffRows() {
  for (int row = Body; row <= BaleRightTargetRow; ++row) {
    enemy.alive[row] = 0;
    enemy.flashTimer[row] = 0;
    // The row's lock-on target is released as the row leaves play, so nothing stays locked onto
    // it.
    FreeTarget(row);
  }
}

// y + max(fall, floor), and the speed damped: the first frames of a fall.
void Sink(Real fall, Real floor, Real damping) {
  // The larger of fall and floor is used. In Drop, c1 = 0 gives a fall of 4, which is used, while
  // c1 = 79 gives 0.05, so the 0.4 floor applies.
  enemy.y[Body] += fall < floor ? floor : fall;
  enemy.speed[Body] *= damping;
}

// ---- Second life ----

constexpr ScriptedExplosion kOpening[13] = {
    {0, 5, Real(277), Real(20), Real(0.9424777960769379), Real(7.7), 0},
    {0, 5, Real(-180), Real(0), Real(-1.413716694115407), Real(4.2), 0},
    {1, 0, Real(-40), Real(-10), Real(2.827433388230814), Real(1.3), 1},
    {1, 3, Real(-110), Real(-25), Real(-0.9424777960769379), Real(7.8), 1},
    {1, 2, Real(-5), Real(58), Real(1.319468914507713), Real(3.1), 0},
    {2, 4, Real(-130), Real(-30), Real(0.6283185307179586), Real(11.7), 0},
    {2, 1, Real(90), Real(-38), Real(1.0053096491487339), Real(6), 1},
    {3, 2, Real(-20), Real(-40), Real(-0.3141592653589793), Real(12.9), 0},
    {3, 1, Real(-90), Real(28), Real(-1.1121237993707866), Real(3.1), 1},
    {4, 0, Real(-97), Real(-90), Real(0.7853981633974483), Real(6.3), 1},
    {4, 0, Real(-30), Real(10), Real(-0.7225663103256524), Real(5.3), 1},
    {5, 1, Real(-80), Real(-30), Real(1.2566370614359172), Real(1), 0},
    {6, 0, Real(-120), Real(60), Real(1.4451326206513049), Real(3), 0},
};

void ChangeLife(int t) {
  SwitchOffRows();
  burnerAlpha = Real(0.35);
  BurnerThrust() = Real(0);
  bossDriftX = Real(0);
  bossCycleCount = bossIntensity = 0;
  heavyShakeTimer = 20;
  bossCounters[ChargeClock] = 0;
  PlayEnemySound(BaleChangeSound);
  // This can only shorten the limit; a limit already nearer than t + 2000 stays.
  if (t + 2000 < bossTimeLimit) bossTimeLimit = t + 2000;
  bossGauge = BaleSecondLifeGauge;
  FlipEnemyTargetPlayer(Body);
  for (int& timer : bossAttackTimers) timer = 0;
  bulletVanishTimer = 120;
  ClearBaleMissileFlames();
  // Missiles still in play are set exploding with alive = 1, so none of them throws splash
  // bullets.
  DetonateBaleMissiles();
}

void Drop(int c1) {
  Real& speed = enemy.speed[Body];
  if (c1 < 85) Sink(R(80 - c1) * Real(0.05), Real(0.4), Real(0.5));
  if (c1 == 85) {
    // The heading is aimed once, at c1 85, toward the point (320, 80).
    enemy.heading[Body] = bossTargetHeading = Atan2(Real(80) - BaleY(), Real(320) - BaleX());
    speed = Real(0.062);
  }
  // For 24 frames 0.062 is added each frame, so the speed reaches 25 × 0.062 = 1.55 by c1 109.
  if (86 <= c1 && c1 <= 109) speed += Real(0.062);
  // Inside 100 px of (320, 80), the speed is braked by 0.008 per frame down to 0.5. Speeds of 0.5
  // or less are left alone.
  if (85 <= c1 && c1 <= 299 && speed > Real(0.5)) {
    const Real dx = Real(320) - BaleX();
    const Real dy = Real(80) - BaleY();
    if (dx * dx + dy * dy < Real(10000)) {
      speed -= Real(0.008);
      if (speed < Real(0.5)) speed = Real(0.5);
    }
  }
}

void BreakUp(int c1) {
  // The break sound plays at c1 1, 13, 25, 37, 49 and 61, six times in all.
  if (c1 < 73 && c1 % 12 == 1) PlayEnemySound(BaleBreakSound);
  if (c1 % 3 != 0) return;
  const Scatter s = BreakUpScatter(c1);
  const Real r = R(s.r);
  // This is a world point, 30 px below Bale. The last argument is 1 when c1 mod 6 is 3 and 0 when
  // it is 0, so consecutive explosions alternate between the two values.
  SpawnExplosionCounted(BaleX() + cameraX + r * Cos(s.theta), BaleY() + cameraY + Real(30) + r * Sin(s.theta), 2, 0,
                        -kHalfPi, Real(3.76), BaleCredit(), (c1 % 6) / 3 == 1 ? 1 : 0);
}

void Climb(int c1, int start) {
  // Nothing happens before start + 5, or once Bale is out of time.
  if (c1 < start + 5 || !BaleInTime()) return;
  if (c1 < start + 35) {
    // The lift grows from 0 to 0.58 px per frame over 30 frames and then shrinks from 0.6 to 0.02.
    // The two ramps add up to (435 + 465) × 0.02 = 18 px of climb.
    enemy.y[Body] -= R(c1 - start - 5) * Real(0.02);
  } else if (c1 <= start + 64) {
    enemy.y[Body] -= R(start + 65 - c1) * Real(0.02);
  }
  // The speed is raised by 0.016 for 100 frames, from start + 5 through start + 104, a total of
  // 1.6.
  if (c1 < start + 105) enemy.speed[Body] += Real(0.016);
  // The flare cycle restarts every 320 frames, and e = 0 on the climb's first frame.
  const int e = (c1 - start - 5) % 320;
  RunBaleFlare(e, c1 == start + 5, Real(0.02666666666666667), 60, Real(0.021333333333333333));
}

// ---- Destruction ----

constexpr ScriptedExplosion kBlowUp[7] = {
    {1000, 0, Real(70), Real(10), Real(-0.7225663103256524), Real(1.3), 1},
    {1001, 1, Real(-110), Real(-7), Real(-2.261946710584651), Real(0.4), 1},
    {1002, 0, Real(90), Real(-10), Real(1.2566370614359172), Real(1), 0},
    {1002, 6, Real(90), Real(-28), Real(1.0053096491487339), Real(0), 1},
    {1003, 6, Real(-90), Real(28), Real(-1.1121237993707866), Real(1.1), 1},
    {1004, 4, Real(110), Real(0), Real(-1.413716694115407), Real(0.2), 0},
    {1005, 0, Real(-100), Real(20), Real(1.4451326206513049), Real(1), 0},
};

void BeginDestruction() {
  SwitchOffRows();
  bossCycleCount = bossIntensity = 0;
  // The gauge timer is pushed far out of reach.
  bossGaugeTimer = 10000000;
  PlayEnemySound(BaleBlastSound);
  heavyShakeTimer = 20;
  for (int& timer : bossAttackTimers) timer = 0;
  bossAttackTimers[SalvoTimer] = 10000;  // the bay covers stay open
  ClearBaleMissileFlames();
  DetonateBaleMissiles();
  bulletVanishTimer = 999;
  // Rank rises by one, or by two when both players' scores together reach 5000000.
  dynamicRank += 1;
  if (player.score[0] + player.score[1] >= 5000000) dynamicRank += 1;
}

void FadeBurners(int c2) {
  if (c2 < 60) {
    // Before c2 60, the alpha only eases down to 0.42 and is never raised.
    if (burnerAlpha > Real(0.42)) {
      burnerAlpha -= Real(0.005333333333333333);
      if (burnerAlpha < Real(0.42)) burnerAlpha = Real(0.42);
    }
  } else if (c2 <= 219 && burnerAlpha > Real(0)) {
    // From c2 190, LastBurn runs after this call and overwrites the alpha for 13 frames. Until c2
    // 219 this fade then acts on the relit value.
    burnerAlpha -= Real(0.00375);
    if (burnerAlpha < Real(0)) burnerAlpha = Real(0);
  }
}

void Rumble(int c2) {
  // The break sound plays every 10 frames while c2 < 180, 18 times in all.
  if (c2 < 180 && c2 % 10 == 0) PlayEnemySound(BaleBreakSound);
  if (c2 % 3 != 0) return;
  const Scatter s = BreakUpScatter(bossCounters[SecondLifeClock]);
  const Real r = R(s.r);
  // The scatter is stretched to twice the width and 0.7 times the height. It sits 80 px below Bale
  // and has no camera y added.
  SpawnExplosionCounted(BaleX() + cameraX + Real(2) * r * Cos(s.theta),
                        BaleY() + Real(80) + Real(0.7) * r * Sin(s.theta), 2, 0, -kHalfPi, Real(3), BaleCredit(),
                        (c2 % 6) / 3 == 1 ? 1 : 0);
}

void FallAndDrift(int c2) {
  Real& speed = enemy.speed[Body];
  if (c2 < 45) {
    // At c2 0 the fall is 25 × 0.0178 ≈ 0.44, which is below the 0.8 floor, so each of these
    // frames adds 0.8.
    Sink(R(25 - c2) * Real(0.017777777777777778), Real(0.8), Real(0.89));
  } else if (46 <= c2 && c2 <= 1059) {
    enemy.y[Body] += Real(0.8);
  }
  if (c2 == 25) {
    // The heading is π when Bale is at or right of x = 320, and 0 otherwise.
    enemy.heading[Body] = bossTargetHeading = BaleX() >= Real(320) ? kPi : Real(0);
    // The drift is the distance to 320 divided by 240, capped at 0.4. For example, x = 416 gives
    // 96 / 240 = 0.4.
    Real drift = Fabs(Real(320) - BaleX()) * Real(0.004166666666666667);
    if (drift > Real(0.4)) drift = Real(0.4);
    speed = drift;
    PlayEnemySound(BaleEngineSound);
  }
  if (85 <= c2 && c2 <= 999) {
    const Real dx = Real(320) - BaleX();
    const Real dy = Real(150) - BaleY();
    // Outside 90 px of (320, 150), the speed is raised by 0.01 while it is below 1. Inside, it is
    // braked by 0.018 down to 0.
    if (dx * dx + dy * dy >= Real(8100)) {
      if (speed < Real(1)) speed += Real(0.01);
    } else if (speed > Real(0)) {
      speed -= Real(0.018);
      if (speed < Real(0)) speed = Real(0);
    }
  }
  // The volume runs from (25 − 70) × 14 / 45 = −14 at c2 25 up to 0 at c2 69, because integer
  // division truncates toward zero.
  if (25 <= c2 && c2 <= 69) SetBaleSoundVolume(BaleEngineSound, ((c2 - 70) * 14) / 45);
}

void LastBurn(int c2) {
  if (c2 < 190 || c2 > 1059) return;
  const int e = c2 - 190;
  if (e == 0) {
    PlayEnemySound(BaleIgnitionSound);
    LoopBaleSound(BaleBurnerSound, 0);
  }
  // The burner is relit from alpha 0 to 1 over e = 0..12.
  if (e < 13) burnerAlpha = R(e) / Real(12);
  // From e 56, the burner volume falls from 0 to −10 at e 70, where the sound stops.
  if (e > 55) SetBaleSoundVolume(BaleBurnerSound, ((55 - e) * 10) / 15);
  if (e == 70) StopBaleSound(BaleBurnerSound);
  // The lift is e / 600, capped at 0.1 from e 60. Against FallAndDrift's 0.8 per frame, Bale still
  // sinks.
  Real lift = R(e) * Real(0.0016666666666666668);
  if (lift > Real(0.1)) lift = Real(0.1);
  enemy.y[Body] -= lift;
}

// ---- Final explosions ----

void FinalRing(Real kx, Real ky) {
  const int owner = BaleCredit();
  // Six explosions are spaced 0.2π apart on a 320 by 120 ellipse. inner runs 0, 1, 2, 2, 1, 0, so
  // the middle ones fly fastest, with speeds 2.4, 3.9 and 5.4. Their kind alternates between 8 and
  // 7.
  for (int i = 0; i < 6; ++i) {
    const Real a = PiTimes(0.2) * R(i) - Real(1.5079644737231006);
    const int inner = i < 5 - i ? i : 5 - i;
    SpawnExplosionCounted(kx + Real(320) * Cos(a), ky + Real(30) + Real(120) * Sin(a), 8 - i % 2, 0, a,
                          Real(2.4) + Real(1.5) * R(inner), owner, 1);
  }
  // Four more explosions go on a 320 by 150 ellipse, all at speed 1.4, with their kind alternating
  // between 7 and 8.
  for (int i = 0; i < 4; ++i) {
    const Real a = PiTimes(0.2) * R(i) + Real(1.7592918860102842);
    SpawnExplosionCounted(kx + Real(320) * Cos(a), ky + Real(20) + Real(150) * Sin(a), 7 + i % 2, 0, a, Real(1.4),
                          owner, 1);
  }
}

void FinalArc(Real kx, Real ky, int j) {
  const Real a = Real(1.0367255756846319) - Real(0.45378560551852565) * R(j);
  SpawnExplosionCounted(kx + Real(210) * Cos(a) + Real(90), ky - Real(80) + R(40 * (5 - j)), 1, 0,
                        Real(0.6911503837897545) - Real(0.17278759594743862) * R(j), Real(7.6) - Real(0.22) * R(j),
                        BaleCredit(), 1);
}

}  // namespace

void RunBaleSecondLife() {
  int& c1 = bossCounters[SecondLifeClock];
  // The change of life runs only on the first frame. c1 is incremented last, so every step in this
  // frame sees the same c1.
  if (c1 == 0) ChangeLife(BaleAge());
  Drop(c1);
  RunBaleFlare(c1 - 79, true, Real(0.05416666666666667), 100, Real(0.03));
  if (c1 == 180) enemy.alive[Body] = 1;
  if (c1 < 100) BreakUp(c1);
  RunCountedExplosionsAt(c1, Body, kOpening, 13, BaleX() + cameraX, BaleY() + cameraY + Real(90), Real(0), 0);
  // The salvo starts at c1 430, or at 268 when extremeFlag is 1.
  const int salvoStart = 430 - 162 * extremeFlag;
  if (c1 == 180) bossAttackTimers[GunFanTimer] = 1;
  if (c1 == salvoStart) bossAttackTimers[SalvoTimer] = 1;
  Climb(c1, salvoStart);
  RunBaleSecondLifeAttacks();
  c1 += 1;
}

void RunBaleDestruction() {
  int& c2 = bossCounters[DestructionClock];
  if (c2 == 0) BeginDestruction();
  FadeBurners(c2);
  if (c2 < 1030) Rumble(c2);
  FallAndDrift(c2);
  LastBurn(c2);
  // The blow-up starts at c2 250, or from c2 51 as soon as sceneAuxCounter reaches 451. The steps
  // above have already run with the old value this frame, and the ones below run with 1000.
  if (51 <= c2 && c2 <= 999 && (c2 == 250 || sceneAuxCounter >= 451)) c2 = 1000;
  // The sinking speeds up by 0.055 per frame, from 0.055 at c2 1001 to 3.245 at c2 1059, on top of
  // FallAndDrift's 0.8.
  if (1001 <= c2 && c2 <= 1059) enemy.y[Body] += R(c2 - 1000) * Real(0.055);
  // kBlowUp is keyed from 1000 to 1005, so it plays right after the jump.
  RunCountedExplosionsAt(c2, Body, kBlowUp, 7, BaleX() + cameraX, BaleY() + cameraY + Real(50), Real(0), 0);
  if (c2 == 1004) {
    heavyShakeTimer = 10;
    PlayEnemySound(BaleBlastSound);
  }
  c2 += 1;
  // This is checked after the increment, so c2 1059 is the last full frame. The final explosions
  // then start at 999.
  if (c2 == 1060) {
    bossEndCounter = 999;
    StopBaleSound(BaleSettleSound);
    SetBaleSoundVolume(BaleSettleSound, 0);
    bulletVanishTimer = 30;
  }
}

void RunBaleFinalExplosions() {
  const int e = bossEndCounter;
  // Bale slides right by 1 px each frame during the final explosions.
  enemy.x[Body] += Real(1);
  const Real kx = BaleX() + cameraX;
  const Real ky = BaleY();
  currentSlot = Body;
  // These shared fields are set just before RunBossDeathExplosions, which takes no arguments. ky
  // has no camera term.
  paramCounterIndex = BossEndCounterIndex;
  paramCentreX = kx;
  paramCentreY = ky;
  RunBossDeathExplosions();
  // e is read before the increment, so this runs on the frame that starts at 1000.
  if (e == 1000) {
    PlayEnemySound(BaleFinalSound);
    runTally += 1;
    heavyShakeTimer = 60;
    heavyShakeSlowMotion = 2;
    whiteOverlayTimer = 67;
    whiteFlashTimer = 20;
  }
  if (e == 1011) FinalRing(kx, ky);
  // This fires on the even values from 1018 to 1032, giving j = 0..7. Each step moves the arc's
  // height by 40 px and lowers its speed by 0.22.
  if (1018 <= e && e <= 1033 && e % 2 == 0) FinalArc(kx, ky, (e - 1018) / 2);
  bossEndCounter = e + 1;
}
