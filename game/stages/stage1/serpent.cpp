// The Serpent: stage 1's mid-boss in row 10, handed over by the carrier. It
// wanders over the field, fires its ring, aimed, fan and stream attacks in a
// cycle, holds still in the middle of the screen while it sheds its roe in
// the first cycle, and either leaves at its time limit or falls into the sea.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/stages/stage1/serpent.h"

namespace {

// Runs the mid-boss fight each frame from UpdateSerpent. On the row's first frame StartFight
// resets the shared boss state; after that come the lock point, hit boxes, body update and attack
// cycle, and once hit points run out Destroy starts the fall, which RunDeathSequence plays out on
// bossCounters[1] until the row is freed. RunAttacks keeps a cycle clock in bossCounters[0] and
// starts two attacks, counted in bossAttackTimers[0] and [1]; bossAttackTimers[2] holds the first
// cycle's dash stage, which the body's hatch drawing also writes. Steering takes over once
// setPieceTimer passes 410, and locking, hitting and attacking stop at bossTimeLimit.
constexpr int Row = SerpentRow;
constexpr int LockSize = 1000;
constexpr int FullLockBonus = 4;
constexpr int KillScore = 2000;
constexpr int FallSound = 9;
constexpr int BlastSound = 10;
constexpr int FinalSound = 16;
constexpr int GaugeFadeOut = 10000000;
constexpr int ForeBoxMinAge = 58;  // normal shots damage the foremost box from this age
constexpr int RingFlashSlot = 9;   // Eshotl3.png
constexpr int64_t RankScore = 1000000;

// Shared gate for locking on, hit testing and attacking; setPieceTimer keeps counting past the
// limit, so after it the Serpent only flies away.
bool BeforeTimeLimit() { return setPieceTimer < bossTimeLimit; }

// Runs once, on the row's first frame. Copying the current heading into the target keeps the
// heading where it is until Steer sets a new target. The target player comes from a hash of the
// score seed and multiplier, and every boss counter and all ten attack timers start at zero, so
// RunAttacks begins a fresh first cycle.
void StartFight() {
  serpentTargetHeading = serpentHeading;
  bossTimeLimit = SerpentTimeLimit;
  enemy.flashTimer[Row] = 0;
  bossIntensity = bossCycleCount = bossPhase = 0;
  enemy.targetPlayer[Row] = SideFromHash(WrapAdd(ModTrunc(scoreSeed, 3556), ModTrunc(topMultiplier, 34)));
  enemy.hitPoints[Row] = bossGaugeMax;
  for (int k = 0; k < BossCounterCount; ++k) bossCounters[k] = 0;
  for (int k = 0; k < 10; ++k) bossAttackTimers[k] = 0;
  enemySpawnCount += 1;
  ClearBossHitFlags();
}

// The dash of the first cycle: to the middle of the screen, a stop while the
// roe drop, then away again once the body has closed its hatch.
void Dash(Real x, Real y) {
  // d is the dash stage: 0 while heading for the point (400, 234), then counting up from 1 once
  // the Serpent is within 10 pixels of it on both axes. A fresh attack-one counter (value 1)
  // restarts the dash at 0.
  int d = bossAttackTimers[2];
  if (bossAttackTimers[1] == 1) d = 0;
  if (d == 0) {
    serpentTargetHeading = Atan2(Real(234) - y, Real(400) - x);
    if (Real(390) < x && x < Real(410) && Real(224) < y && y < Real(244)) d = 1;
  }
  // Frames 1 to 29 brake by 0.029 each, 29 × 0.029 = 0.841 in all, which frames 1001 to 1029 give
  // back exactly.
  if (1 <= d && d < 30) {
    serpentSpeed -= Real(0.029);
    serpentFinAdjusting += (-40 * d) / 30;
  }
  // The stop lasts until DrawRoeHatch sets the stage to 1000 when the attack-one counter reaches
  // 245.
  if (30 <= d && d <= 1000) serpentFinAdjusting -= 40;
  if (1001 <= d && d <= 1029) {
    serpentSpeed += Real(0.029);
    serpentFinAdjusting += ((5 * d - 5150) * 8) / 30;
  }
  // While stopped, the heading is held at -0.08π instead of the centre point; from stage 1000 on
  // it is released again.
  if (0 < d && d < 1000) serpentTargetHeading = PiTimes(-0.08);
  // Stage 0 stays 0 until the box test above moves it, so the count only runs once the centre is
  // reached.
  if (d > 0) d += 1;
  bossAttackTimers[2] = d;
}

void Steer(Real x, Real y) {
  const Real screenY = y - cameraY;
  // a is the target heading as a 0..255 share of a full turn: π/2 gives (2π + π/2) / 2π × 256 =
  // 320, and 320 mod 256 = 64. Values 0..64 and 192..255 count as rightward, and 0..128 as
  // downward, since screen y grows down.
  const int a = ModTrunc(TruncInt((kTwoPi + serpentTargetHeading) / kTwoPi * Real(256)), 256);
  // h hashes the score seed, the scene frame and the multiplier mod 80, minus 40, so for a
  // non-negative hash it lies in -40..39; spread is that many 1/256ths of a turn, under about ±1
  // rad.
  const int32_t h =
      WrapSub(ModTrunc(WrapAdd(WrapAdd(WrapMul(ModTrunc(scoreSeed, 128), 573), WrapMul(ModTrunc(sceneFrame, 351), 12)),
                               WrapMul(topMultiplier, 27)),
                       80),
              40);
  const Real spread = Real(h) * kTwoPi / Real(256);
  // Edge rules turn the Serpent back into the field. Right of 580 while flying right, it heads
  // left; left of 500 while flying left, it heads right; below screen y 180 while flying down, it
  // heads up; above 120 while flying up, it heads down; the spread is added each time. Later rules
  // win when two apply, and between x 500 and 580 no horizontal rule fires.
  if (x > Real(580) && ((0 <= a && a <= 64) || a >= 192)) serpentTargetHeading = kPi + spread;
  if (x < Real(500) && 64 <= a && a <= 192) serpentTargetHeading = spread;
  if (screenY > Real(180) && 0 <= a && a <= 128) serpentTargetHeading = PiTimes(1.5) + spread;
  if (screenY < Real(120) && 128 <= a && a <= 256) serpentTargetHeading = kHalfPi + spread;
  // Past the time limit the Serpent heads up-right and for 55 frames gains 0.02 a frame, 1.1 in
  // all, until UpdateSerpent drops the row off screen.
  if (setPieceTimer >= bossTimeLimit) {
    serpentTargetHeading = PiTimes(-0.2);
    if (setPieceTimer < bossTimeLimit + 55) serpentSpeed += Real(0.02);
  }
  // The dash runs after the edge rules so it overrides them, and it runs only in the first cycle
  // while attack one is running.
  if (bossCycleCount == 0 && bossAttackTimers[1] > 0) Dash(x, y);
  serpentHeading = WrapUpThenDown(serpentHeading, serpentTargetHeading);
  // The heading then turns at most 0.046 rad a frame toward the target.
  serpentHeading = StepToward(serpentHeading, serpentTargetHeading, Real(0.046));
}

// One box against the lock shots (always damaging) and the normal shots
// (damaging inside the window), while the Serpent still has hit points.
void TestBox(Real x0, Real y0, Real x1, Real y1, bool normalWindow) {
  // The box goes through the shared param globals that the shot tests read. hitResult is cleared
  // before each test so a lock-shot result is not carried into the normal-shot one.
  paramX = x0;
  paramY = y0;
  paramX2 = x1;
  paramY2 = y1;
  hitResult = 0;
  if (lockShotsAlive > 0) {
    HitByLockShots();
    TakeHit(Row, true);
  }
  hitResult = 0;
  // If the lock shots already emptied the hit points, the normal shots are not tested.
  if (normalShotsAlive > 0 && enemy.hitPoints[Row] > 0) {
    HitByNormalShots();
    TakeHit(Row, normalWindow);
  }
}

// Called from TestHits on the frame hit points drop below 1. The kill is scored over a box around
// the body, and the three explosions are placed at x + cameraX. bossPhase 1 stops attacks,
// steering and lock-on, while bossCounters[1] = 1 starts RunDeathSequence later in the same frame;
// the cleared attack timers leave no attack half-run.
void Destroy(Real x, Real y) {
  const Real screenY = y - cameraY;
  DestroyRow(Row, {FullLockBonus, -1, {x - Real(220), screenY - Real(130), x + Real(200), screenY + Real(140)},
                   KillScore, x - Real(66), y + Real(26)});
  const Real ex = x + cameraX;
  const int owner = CreditedSide(Row);
  SpawnExplosionCounted(ex - Real(25), y + Real(23), 1, 2, PiTimes(0.73), Real(1.3), owner, 0);
  SpawnExplosionCounted(ex + Real(70), y + Real(69), 0, 1, PiTimes(0.3), Real(2.0), owner, 0);
  SpawnExplosionCounted(ex - Real(163), y - Real(21), 0, 2, PiTimes(-0.935), Real(1.5), owner, 0);
  bossPhase += 1;
  bossCounters[1] = 1;
  PlayEnemySound(BlastSound);
  bulletVanishTimer += 120;
  for (int k = 0; k < 10; ++k) bossAttackTimers[k] = 0;
  bossGaugeTimer = GaugeFadeOut;
}

// Scores this frame's hits on three overlapping damage boxes (fore, middle, aft), then checks
// player contact against three tighter boxes and against bombs. The fore box takes normal-shot
// damage only from age 58, while lock shots hurt it at once.
void TestHits(Real x, Real y) {
  const Real sy = y - cameraY;
  BeginBossHitScoring();
  currentSlot = Row;
  TestBox(x - Real(185), sy - Real(140), x - Real(70), sy + Real(15), enemy.age[Row] >= ForeBoxMinAge);
  TestBox(x - Real(126), sy - Real(53), x + Real(168), sy + Real(79), true);
  TestBox(x + Real(36), sy + Real(34), x + Real(134), sy + Real(125), true);
  EndBossHitScoring();
  TestContactBox(x - Real(164), sy - Real(118), x - Real(110), sy + Real(8), Row);
  TestContactBox(x - Real(118), sy - Real(50), x + Real(142), sy + Real(55), Row);
  TestContactBox(x + Real(61), sy + Real(38), x + Real(105), sy + Real(105), Row);
  TestBombs(Row, x, y, true);
  CountDownFlash(Row);
  if (enemy.hitPoints[Row] < 1) Destroy(x, y);
}

// The shrinking muzzle flash of the ring and the fan, r frames after a volley.
void DrawMuzzleFlash(Real px, Real py, int r) {
  // r runs 0..5, so the flash shrinks from 130 to 30 pixels square, 20 per frame, while spinning
  // 0.7 rad a frame; bilinear filtering is set only for this scaled draw and nearest is restored
  // after.
  const Real size = Real(130 - 20 * r);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawSpriteRotatedScaled(px - size / Real(2), py - cameraY - size / Real(2), Real(0.7) * Real(r),
                          stageTextureImages[RingFlashSlot], 0, 0, 64, 64, size, size);
  KitSetTextureFilter(KitFilterNearest);
}

// The flash of an aimed gun at (gx screen, gy world).
void DrawGunFlash(Real gx, Real gy) {
  drawBlendCode = Additive;
  drawAlpha = 255;
  ApplyBlendCode();
  const int x = TruncInt(gx);
  const int y = TruncInt(gy - cameraY);
  // Two cells of eshotlImage alternate on framePhaseHalf4 so the flash flickers.
  if (framePhaseHalf4 == 0) {
    KitDrawImageRect(x - 103, y - 46, 0, 16, 144, 95, eshotlImage, 1, 0);
  } else {
    KitDrawImageRect(x - 69, y - 61, 145, 2, 95, 123, eshotlImage, 1, 0);
  }
}

// Gun 0 sits at (x + 49, y − 12); gun 1 is 14 pixels further left and up, at (x + 35, y − 26).
Real GunX(Real x, int g) { return x + Real(49) - Real(14 * g); }
Real GunY(Real y, int g) { return y - Real(12) - Real(14 * g); }

void FireRing(Real x, Real y, int b) {
  // easyFlag cuts the ring to 3 directions instead of 4. Each direction gets 1 bullet, plus 1 with
  // veryHardFlag and 3 more with extremeFlag.
  const int directions = 4 - easyFlag;
  const int perDirection = 1 + veryHardFlag + 3 * extremeFlag;
  const Real px = x - Real(18);
  const Real py = y + Real(51);
  for (int i = 0; i < directions; ++i) {
    for (int v = 0; v < perDirection; ++v) {
      // The ring turns with the attack timer b. Besides the even split of the circle and the small
      // offset of bullet v, b times a per-setting rate is added: with all three flags at 0 that is
      // 0.012 × 60 = 0.72 rad at b 60.
      const Real angle = kTwoPi * Real(i) / Real(directions) + (Real(0.03) - Real(0.011) * Real(extremeFlag)) * Real(v) +
                         (Real(0.012) + Real(0.008) * Real(easyFlag) + Real(0.015) * Real(veryHardFlag + extremeFlag)) *
                             Real(b);
      // On Extreme each later bullet of a direction is 0.06 slower, so the group spreads out along
      // its path.
      const Real speed = Real(2.9) + Real(0.2) * Real(veryHardFlag) + Real(0.5) * Real(extremeFlag) -
                         Real(0.06) * Real(v) * Real(extremeFlag);
      FireBullet(px, py, Real(10), angle, speed, extremeFlag > 0 ? 305 : 400);
    }
  }
}

// The aimed shots of the two guns, each bullet jittered by frame hashes.
void FireAimed(Real x, Real y) {
  // Each gun fires one bullet; only gun 0 fires when easyFlag is 1. h, j and k hash the frame,
  // score seed, multiplier, the row's position and the target player's position, so the scatter
  // repeats for the same inputs.
  const int side = AimSide(Row);
  const Real px = player.x[side];
  const int py = TruncInt(player.y[side]);
  const int f = sceneFrame;
  const int32_t s = scoreSeed;
  const int32_t m = topMultiplier;
  const int32_t bx = TruncInt(enemy.x[Row]);
  const int32_t by = TruncInt(enemy.y[Row]);
  for (int g = 0; g <= 1 - easyFlag; ++g) {
    int32_t h = WrapMul(ModTrunc(WrapMul(by, g), 26), ModTrunc(bx, 15));
    h = WrapAdd(h, WrapMul(ModTrunc(py, 68), ModTrunc(f, 17)));
    h = WrapAdd(h, WrapMul(ModTrunc(f, 96), ModTrunc(s, 359)));
    h = WrapAdd(h, WrapMul(ModTrunc(f, 35), ModTrunc(m, 42)));
    h = WrapAdd(h, WrapMul(ModTrunc(f, 37), ModTrunc(bx, 35)));
    h = WrapAdd(h, WrapMul(ModTrunc(bx, 74), ModTrunc(by, 46)));
    h = WrapSub(h, TruncInt(Real(-3) * px));
    h = WrapAdd(h, ModTrunc(f, 134));
    int32_t j = WrapMul(ModTrunc(f, 34), ModTrunc(m, 156));
    j = WrapAdd(j, WrapMul(ModTrunc(f, 32), ModTrunc(s, 125)));
    j = WrapAdd(WrapAdd(j, ModTrunc(f, 42)), 21 * g);
    int32_t k = WrapMul(ModTrunc(f, 27), ModTrunc(s, 247));
    k = WrapAdd(k, WrapMul(ModTrunc(f, 267), ModTrunc(m, 43)));
    k = WrapAdd(WrapAdd(k, ModTrunc(f, 63)), 47 * g);
    const Real gx = GunX(x, g);
    const Real gy = GunY(y, g);
    const Real aim = AimAngle(Row, gx, gy - cameraY);
    // For a non-negative h, ModTrunc(h, 100) × 0.018 − 0.9 scatters the shot from 0.9 rad before
    // the aim to 0.882 after it. j and k shift the muzzle by −7..6 and −8..7 pixels, and the 21g
    // and 47g terms keep the two guns apart.
    const Real angle = aim + Real(ModTrunc(h, 100)) * Real(0.018) - Real(0.9);
    FireBullet(gx + Real(ModTrunc(j, 14)) - Real(7), gy + Real(ModTrunc(k, 16)) - Real(8), Real(0), angle,
               Real(4.0) + Real(0.1) * Real(bossIntensity), 17);
  }
}

void FireExtremeBurst(Real x, Real y, int b) {
  // Called on frames where b is a multiple of 13, so j alternates 0 and 1. A j of 0 gives 14
  // bullets at ±0.065, ±0.195 … rad around straight left; a j of 1 gives 15 bullets at 0, ±0.13 …,
  // so successive bursts interleave.
  const int j = (b % 26) / 13;
  for (int k = 0; k < 14 + j; ++k) {
    const Real angle = kPi - Real(0.065) * Real(13 + j) + Real(0.13) * Real(k);
    FireBullet(x + Real(49), y - Real(12), Real(8), angle, Real(3.8), 304);
  }
}

// Attack 0: the turning ring, the aimed guns and, on Extreme, the bursts.
void RunAttackZero(Real x, Real y, int length) {
  const int b = bossAttackTimers[0];
  // Ring period in frames: with only normalFlag set and intensity 0 it is 5 + 2 × (2 × 3 − 0) =
  // 17; with only extremeFlag set and intensity 1 it is 2 × (2 × 2 − 1) = 6.
  const int ringPeriod =
      5 * (easyFlag + normalFlag) + 2 * (2 * (3 - veryHardFlag - extremeFlag) - bossIntensity);
  // The ring starts after frame 45 and stops at length. The flash is drawn for the first 6 frames
  // of each period.
  if (45 < b && b < length) {
    const int r = ModTrunc(b, ringPeriod);
    if (r == 0) FireRing(x, y, b);
    if (r <= 5) DrawMuzzleFlash(x - Real(18), y + Real(51), r);
  }
  // The aim period is 12 with only normalFlag set and 4 with only veryHardFlag set. On Extreme the
  // 13-frame bursts replace the aimed shots, but the gun flashes still draw.
  const int aimPeriod = 8 + 4 * (easyFlag - veryHardFlag + normalFlag);
  if (16 < b && b < length) {
    const int r = ModTrunc(b, aimPeriod);
    if (extremeFlag == 0 && r == 0) FireAimed(x, y);
    if (r <= 4) {
      for (int g = 0; g <= 1 - easyFlag; ++g) DrawGunFlash(GunX(x, g), GunY(y, g));
    }
    if (extremeFlag > 0 && b % 13 == 0) FireExtremeBurst(x, y, b);
  }
  // With two players the target switches every 60 frames of the attack.
  if (playerCount == 2 && b % 60 == 0) FlipEnemyTargetPlayer(Row);
  // The attack runs for length + 19 frames. Resetting to 0 stops it until RunAttacks starts it
  // again on frame 1 of the next cycle.
  bossAttackTimers[0] = b + 1;
  if (bossAttackTimers[0] >= length + 20) bossAttackTimers[0] = 0;
}

void FireFan(Real x, Real y) {
  const Real px = x - Real(18);
  const Real py = y + Real(51);
  const Real aim = AimAngle(Row, px, py - cameraY);
  // veryHardFlag fires a full 18-bullet ring from the muzzle instead of an aimed fan and returns.
  const int type = extremeFlag > 0 ? 309 : (veryHardFlag > 0 ? 209 : 104);
  if (veryHardFlag > 0) {
    const Real s = kTwoPi / Real(18);
    for (int k = 0; k < 18; ++k) {
      FireBullet(px, py, Real(8), kPi + Real(k) * s, Real(3.7) + Real(1.4) * Real(bossIntensity), type);
    }
    return;
  }
  // Fan size is 5 + intensity + 2 × (15 × extremeFlag − easyFlag − normalFlag). That gives 3 with
  // only normalFlag set at intensity 0, and 36 with only extremeFlag set at intensity 1.
  const int count = 5 + bossIntensity + 2 * (15 * extremeFlag - easyFlag - normalFlag);
  const Real s = Real(0.064) + Real(0.062) * Real(extremeFlag) - Real(0.004) * Real(bossIntensity);
  for (int k = 0; k < count; ++k) {
    const int m = (count - 1) / 2 - k;
    // Off Extreme the middle bullets fly fastest: m is the distance from the middle index, and
    // each bullet loses 0.03 × m².
    const Real speed = extremeFlag > 0 ? Real(2.3) : Real(4.3) - Real(0.03) * Real(m * m);
    FireBullet(px, py, Real(8), FanAngleSpread(aim, count, k, s), speed, type);
  }
}

void FireSecondCycleFans(Real x, Real y) {
  // With no flags set, both guns fire a fan of 9. normalFlag gives 6 bullets from gun 0 only, and
  // easyFlag gives 4. Both guns aim from one point, (x + 42, y − 19).
  const int count = 9 - 3 * normalFlag - 5 * easyFlag;
  const Real s = Real(0.4) + Real(0.25) * Real(normalFlag) + Real(0.4) * Real(easyFlag) - Real(0.1) * Real(bossIntensity);
  const Real aim = AimAngle(Row, x + Real(42), y - Real(19) - cameraY);
  for (int g = 0; g <= 1 - easyFlag - normalFlag; ++g) {
    for (int k = 0; k < count; ++k) {
      FireBullet(GunX(x, g), GunY(y, g), Real(8), FanAngleSpread(aim, count, k, s),
                 Real(4.2) + Real(0.6) * Real(bossIntensity), 4);
    }
  }
}

// A chevron of the stream attack, r frames into its window.
void FireStream(Real x, Real y, int r) {
  // The aim is taken only at r 0 and kept in serpentAim, so every volley of one window follows the
  // same line.
  const Real gx = x + Real(49);
  const Real gy = y - Real(12);
  if (r == 0) serpentAim = AimAngle(Row, gx, gy - cameraY);
  const int n = 8 + 4 * extremeFlag;
  // n + 1 bullets fan around the aim with spacing a. a widens by 0.0006 rad per window frame, or
  // 0.0004 on Extreme.
  const Real a = Real(0.024) + Real(0.11) * Real(extremeFlag) +
                 (Real(0.0006) - Real(0.0002) * Real(extremeFlag)) * Real(r);
  for (int k = 0; k <= n; ++k) {
    const Real angle = serpentAim - Real(n) * a / Real(2) + Real(k) * a;
    // e is 0 for the middle bullet and n/2 for the edge bullets, and the edge bullets are slower,
    // which shapes the chevron. With n 8 at r 0, the middle flies 160 × 8 / 230 ≈ 5.57 and the
    // edges 160 × 6.4 / 230 ≈ 4.45.
    const int e = n / 2 - std::min(k, n - k);
    const Real speed =
        Real(0.5) * Real(extremeFlag) + Real(r + 160) * (Real(n) - Real(0.4) * Real(e)) / Real(230);
    FireBullet(gx, gy, Real(1.2) * speed, angle, speed, extremeFlag > 0 ? 304 : 4);
  }
}

// Attack 1: the fans (a ring on Very Hard), the second cycle's gun fans and
// the streams of Very Hard and Extreme; the roe launch and the dash run on
// its counter in the first cycle.
void RunAttackOne(Real x, Real y) {
  const int c = bossAttackTimers[1];
  // Fan period is 90 with only normalFlag set at intensity 0; with veryHardFlag at intensity 1 it
  // is 50 − 34 = 16. start delays the flashes to frame 120, or 100 at intensity 1; on Extreme the
  // fans begin 35 frames before that.
  const int period = 50 + 40 * (normalFlag + 2 * easyFlag) - (4 + 30 * veryHardFlag) * bossIntensity;
  const int start = 20 * (6 - bossIntensity);
  const int r = ModTrunc(c, period);
  if (r == 0 && c > start - 35 * extremeFlag) FireFan(x, y);
  if (c > start && r <= 5) DrawMuzzleFlash(x - Real(18), y + Real(51), r);
  // The gun fans fire half a period after each fan, only from the second cycle and never on Very
  // Hard or Extreme.
  if (bossCycleCount > 0 && veryHardFlag == 0 && extremeFlag == 0 && r == period / 2 && c > start) {
    FireSecondCycleFans(x, y);
  }
  // The target swap follows the fan period, or the stream period once streams run.
  int swapPeriod = period;
  const int streamStart = 60 + 50 * extremeFlag;
  // Streams start at frame 60 (110 on Extreme) and repeat every 210 (170) frames. A volley fires
  // on every 5th (4th on Extreme) frame of the first 70.
  if (veryHardFlag + extremeFlag > 0 && c >= streamStart) {
    const int streamPeriod = 210 - 40 * extremeFlag;
    swapPeriod = streamPeriod;
    const int q = ModTrunc(c - streamStart, streamPeriod);
    if (q < 70 && q % (5 - extremeFlag) == 0) FireStream(x, y, q);
    if (veryHardFlag > 0 && q < 70) DrawGunFlash(GunX(x, 0), GunY(y, 0));
  }
  const int next = c + 1;
  bossAttackTimers[1] = next;
  if (playerCount == 2 && ModTrunc(next, swapPeriod) == 0) FlipEnemyTargetPlayer(Row);
  // The attack ends after 380 − 25 × intensity frames, and the dash stage in bossAttackTimers[2]
  // is cleared with it.
  if (next >= 380 - 25 * bossIntensity) bossAttackTimers[1] = bossAttackTimers[2] = 0;
}

void RunAttacks(Real x, Real y) {
  // bossCounters[0] is the cycle clock. While the Serpent is not dying, it starts attack zero on
  // frame 1 and attack one on frame 360. The cycle wraps after 770 − 25 × intensity frames (770 in
  // the first cycle off Extreme, 745 after that) and counts a new cycle.
  bossCounters[0] += 1;
  if (bossCounters[1] == 0) {
    if (bossCounters[0] == 1) bossAttackTimers[0] = 1;
    if (bossCounters[0] == 360) bossAttackTimers[1] = 1;
  }
  if (bossCounters[0] == 770 - 25 * bossIntensity) {
    bossCycleCount += 1;
    bossCounters[0] = 0;
  }
  // Intensity is 0 only in the first cycle off Extreme and 1 otherwise; it scales the periods,
  // counts and speeds above.
  bossIntensity = std::min(1, bossCycleCount + extremeFlag);
  // length is 340 frames, or 323 on Extreme.
  const int length = 17 * (20 - extremeFlag);
  if (bossAttackTimers[0] > 0 && BeforeTimeLimit()) RunAttackZero(x, y, length);
  if (bossAttackTimers[1] > 0 && BeforeTimeLimit()) RunAttackOne(x, y);
}

// The scripted explosions of the fall, by death frame.
const ScriptedExplosion kFallExplosions[] = {
    {65, 2, Real(61), Real(26), PiTimes(0.16), Real(0.6), 0},
    {67, 1, Real(130), Real(-50), PiTimes(0.4), Real(1.0), 0},
    {68, 1, Real(20), Real(-36), PiTimes(-0.26), Real(0.1), 1},
    {70, 5, Real(167), Real(20), PiTimes(0.3), Real(0.7), 0},
    {70, 5, Real(90), Real(0), PiTimes(0.4), Real(2.0), 0},
    {71, 3, Real(-50), Real(-5), PiTimes(-0.7), Real(0.8), 0},
    {71, 2, Real(-5), Real(68), PiTimes(0.46), Real(1.1), 0},
    {71, 2, Real(-40), Real(110), PiTimes(-0.4), Real(1.1), 0},
    {72, 5, Real(-102), Real(80), PiTimes(0.7), Real(1.0), 0},
    {72, 4, Real(60), Real(-40), PiTimes(0.2), Real(0.7), 0},
    {72, 1, Real(-30), Real(88), PiTimes(0.54), Real(1.0), 0},
    {73, 2, Real(70), Real(-40), PiTimes(-0.3), Real(0.9), 0},
    {73, 1, Real(50), Real(8), PiTimes(-0.03), Real(1.1), 0},
    {73, 0, Real(-17), Real(-10), PiTimes(0.78), Real(0.4), 0},
    {73, 0, Real(97), Real(-50), PiTimes(-0.1), Real(0.7), 0},
    {73, 0, Real(-18), Real(-26), PiTimes(-0.56), Real(0.3), 1},
    {74, 0, Real(-157), Real(-40), PiTimes(0.7), Real(1.3), 0},
    {74, 3, Real(-60), Real(90), PiTimes(0.8), Real(1.0), 0},
    {74, 4, Real(-40), Real(38), PiTimes(0.3), Real(1.1), 0},
    {75, 4, Real(-60), Real(-110), PiTimes(0.67), Real(1.0), 0},
    {75, 3, Real(51), Real(66), PiTimes(0.16), Real(0.6), 0},
    {76, 0, Real(145), Real(80), PiTimes(0.36), Real(1.0), 0},
};
constexpr int kFallExplosionCount = sizeof kFallExplosions / sizeof kFallExplosions[0];

// The fall into the sea: it slows and sinks, bursts and finally blows apart.
void RunDeathSequence() {
  // k is the death frame, 1 on the frame Destroy ran. Speed decays by 10% a frame, while the sink
  // rate grows by 0.036 a frame up to 2.3, reached at k 64.
  const int k = bossCounters[1];
  serpentSpeed = serpentSpeed * Real(0.9);
  serpentY += std::min(Real(0.036) * Real(k), Real(2.3));
  const Real x = serpentX;
  const Real y = serpentY;
  const Real ex = x + cameraX;
  const int owner = CreditedSide(Row);
  if (k == 1) PlayEnemySound(FallSound);
  // At k 5 the rank rises by 1 when neither easyFlag nor normalFlag is set, and by 1 more when the
  // two players' scores add up to RankScore or more.
  if (k == 5) {
    PlayEnemySound(BlastSound);
    if (easyFlag == 0 && normalFlag == 0) dynamicRank += 1;
    if (player.score[0] + player.score[1] >= RankScore) dynamicRank += 1;
  }
  // On every 8th frame up to 56 and every 12th up to 48, an explosion lands at a hashed spot in a
  // 300 × 120 box round the body.
  if (1 <= k && k <= 61 && k % 8 == 0) {
    const int32_t h1 = WrapAdd(WrapMul(ModTrunc(sceneFrame, 636), 23), ModTrunc(scoreSeed, 7554));
    const int32_t h2 = WrapAdd(WrapMul(ModTrunc(sceneFrame, 336), 134), ModTrunc(scoreSeed, 3178));
    SpawnExplosionCounted(ex - Real(150) + Real(ModTrunc(h1, 300)), y - Real(70) + Real(ModTrunc(h2, 120)), 3, 0,
                          PiTimes(-0.92), Real(2.4), owner, 1);
  }
  if (1 <= k && k <= 59 && k % 12 == 0) {
    const int32_t h = WrapAdd(WrapMul(ModTrunc(sceneFrame, 256), 643), ModTrunc(scoreSeed, 468));
    SpawnExplosionCounted(ex - Real(150) + Real(ModTrunc(h, 300)), y - Real(70) + Real(ModTrunc(h, 120)), 2, 0,
                          PiTimes(-0.58), Real(1.0), owner, 1);
  }
  // Frame 70 is the final blast: both sounds, a heavy slow-motion shake and a white flash.
  if (k == 70) {
    PlayEnemySound(BlastSound);
    PlayEnemySound(FinalSound);
    heavyShakeTimer = 40;
    heavyShakeSlowMotion = 1;
    whiteOverlayTimer = 50;
    whiteFlashTimer = 18;
    sceneAuxCounter = 90;
  }
  // Frame 71 rings four explosions on a 160 × 130 ellipse at angles 0, −1.5, −3 and −4.5 rad.
  if (k == 71) {
    for (int i = 0; i < 4; ++i) {
      const Real angle = Real(-1.5) * Real(i);
      SpawnExplosionCounted(ex + Real(160) * Cos(angle), y + Real(130) * Sin(angle), 5, 0, angle, Real(0.6), owner, 0);
    }
  }
  paramCount = 0;
  RunScriptedExplosionsAt(k, Row, kFallExplosions, kFallExplosionCount, ex, y);
  bossCounters[1] = k + 1;
  // At 77 the row is freed; the body already stopped drawing at 75, because UpdateSerpent checks
  // bossCounters[1] < 75.
  if (bossCounters[1] >= 77) {
    enemy.alive[Row] = 0;
    enemy.age[Row] = 0;
  }
}

}  // namespace

// The order matters. The position is copied into the row before the hit tests, the body is drawn
// and moved before the attacks read serpentX and serpentY, and the death frame advances after the
// body update.
void UpdateSerpent() {
  currentSlot = Row;
  liveCount = 0;
  // A dead row clears both fight flags and does nothing else.
  if (enemy.alive[Row] <= 0) {
    midBossActive = 0;
    largeEnemyPresent = 0;
    return;
  }
  if (enemy.age[Row] == 0) StartFight();
  if (bossPhase < 1 && BeforeTimeLimit()) TakeLockOnTarget(Row, LockSize);
  enemy.x[Row] = serpentX;
  enemy.y[Row] = serpentY;
  // Before setPieceTimer 411 the launch script in UpdateSerpentBody alone drives the heading;
  // steering also stops once the Serpent is destroyed.
  if (setPieceTimer > 410 && bossPhase == 0) Steer(serpentX, serpentY);
  // This runs only on the exact frame of the time limit, and only if the Serpent still has hit
  // points: the lock is released, the flash stopped and the gauge faded out, and the Serpent then
  // leaves.
  if (setPieceTimer == bossTimeLimit && enemy.hitPoints[Row] > 0) {
    ReleaseTarget(Row);
    enemy.flashTimer[Row] = 0;
    bossGaugeTimer = GaugeFadeOut;
  }
  if (bossPhase < 1 && BeforeTimeLimit()) RefreshLockPoint(Row, serpentX + Real(4), serpentY - cameraY + Real(14));
  if (enemy.hitPoints[Row] > 0 && BeforeTimeLimit()) TestHits(serpentX, serpentY);
  bossGauge = enemy.hitPoints[Row];
  // The body keeps drawing and moving through death frame 74.
  if (bossCounters[1] < 75) UpdateSerpentBody();
  if (bossPhase == 0) RunAttacks(serpentX, serpentY);
  if (enemy.alive[Row] > 0) {
    AdvanceAge(Row);
    largeEnemyPresent = 1;
  }
  if (bossCounters[1] > 0) RunDeathSequence();
  // Leaving past screen x 880, rising above world y −111 or sinking below world y 671 drops the
  // row.
  if (serpentX > Real(880) || serpentY < Real(-111) || serpentY > Real(671)) DropRow(Row);
  SettleFreeRow(Row);
  // liveCount was zeroed at the top; if nothing counted the row as live this frame, both flags are
  // cleared.
  if (liveCount == 0) {
    largeEnemyPresent = 0;
    midBossActive = 0;
  }
}
