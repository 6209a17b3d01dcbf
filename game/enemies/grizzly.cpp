// The Grizzly: a large hovering gunship of stages 2 and 3 in rows 5 and 6. It
// glides along the scenery's ground on a fixed diagonal, opens three hatches
// on its back to fire fans at a player, swings out a side gun for aimed
// bursts and, destroyed, leaves a large wreck on the ground. x is a world x,
// y a world y plus sceneryY.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int GrizzlySpriteSlot = 90;
constexpr int GrizzlyFlashSlot = 91;
constexpr int GrizzlyShadowSlot = 92;
constexpr int GrizzlyLockSize = 300;
constexpr int MinAge = 20;
// The hit-out age handed to DestroyRowAt; from it on DrawAndFire draws but no longer fires.
constexpr int DeathAge = SecondLifeAge;
// From this age the craft is no longer drawn, while RunDying's explosions carry on.
constexpr int DrawEndAge = 10004;
constexpr int FreeAge = 10011;

// The difficulty terms and the stage-3 term h.
struct Terms {
  int E, N, V, X, h;
};

Terms GrizzlyTerms() {
  const DifficultyTerms d = SecondGenerationTerms();
  // h is 1 - E - N on stage 3 and 0 elsewhere, so with E and N both 0 on stage 3 it adds 1 to the
  // bullet counts and speeds below.
  return {d.E, d.N, d.V, d.X, stageNumber == 3 ? 1 - d.E - d.N : 0};
}

Real ScreenX(int slot) { return enemy.x[slot] - cameraX; }
// y carries sceneryY, so both it and cameraY come off to reach the screen.
Real ScreenY(int slot) { return enemy.y[slot] - sceneryY - cameraY; }

// The speed changes of the patterns: while the age lies in first .. last - 1.
struct SpeedRule {
  int pattern;
  int first, last;
  Real step;
};
// Steps add up frame by frame from a speed of 0. Pattern 0 climbs by 0.016 for 50 frames to 0.8,
// holds, then falls back to 0 over ages 120..169. Pattern 11 jumps to 0.8 at age 0, stops by 260,
// reverses to -0.8 by 430 and returns to 0 by 550.
const SpeedRule kSpeedRules[] = {
    {0, 0, 50, Real(0.016)},  {0, 120, 170, Real(-0.016)},  {1, 0, 25, Real(0.018)},      {1, 62, 87, Real(-0.018)},
    {2, 0, 50, Real(0.016)},  {2, 210, 260, Real(-0.016)},  {3, 0, 22, Real(0.018)},      {3, 22, 44, Real(-0.018)},
    {11, 0, 1, Real(0.8)},    {11, 210, 260, Real(-0.016)}, {11, 380, 430, Real(-0.016)}, {11, 500, 550, Real(0.016)},
    {12, 0, 50, Real(0.016)}, {12, 120, 170, Real(-0.016)}, {12, 500, 550, Real(0.016)},
};

// Every rule whose pattern and age window match adds its step; a pattern with no rule keeps its
// speed of 0.
void SetSpeed(int slot, int t) {
  for (const SpeedRule& r : kSpeedRules) {
    if (r.pattern == enemy.pattern[slot] && r.first <= t && t < r.last) enemy.speed[slot] = enemy.speed[slot] + r.step;
  }
}

void StartGrizzly(int n, int slot) {
  enemy.speed[slot] = 0;
  enemy.hitPoints[slot] = 2100;
  // The rotor frame is (counter % 30) / 10. Starting far above zero keeps the counter positive
  // when the negative speeds of pattern 11 pull it down, so the remainder stays in 0..29.
  grizzlyRotorCounter[n] = 100000;
  enemy.targetPlayer[slot] = SideFromHash(scoreSeed % 36 + playFrame % 21 + n);
  enemySpawnCount += 1;
  // Cleared for each new craft; DrawAndFire may set it at the start of a cycle.
  grizzlyHoldFire[n] = 0;
  enemy.flashTimer[slot] = 0;
}

// ---- Hits and death ----

void TestHits(int slot) {
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  // No shot or bomb counts before age 20 or while the craft is still right of screen x 640 (660
  // for bombs).
  const bool grown = enemy.age[slot] >= MinAge;
  const bool window = grown && sx < Real(640);
  TestShotBox(slot, sx - Real(48), sy - Real(70), sx + Real(96), sy - Real(17), window);
  TestShotBox(slot, sx - Real(72), sy - Real(18), sx + Real(101), sy + Real(69), window);
  // Bombs are tested against y with only sceneryY removed, not cameraY.
  TestBombs(slot, sx, enemy.y[slot] - sceneryY, grown && sx < Real(660));
  CountDownFlash(slot);
}

void DestroyGrizzly(int slot) {
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  DestroyRowAt(slot,
               {1, 10, {sx - Real(110), sy - Real(70), sx + Real(110), sy + Real(70)}, 740, x - cameraX, y - sceneryY},
               DeathAge, 0);
  // The wreck takes the craft's truncated point plus 8 and 23, together with the camera's
  // fractional part. The wreck drawer truncates the wreck and the camera separately, so on the
  // placing frame it lands exactly at the craft's drawing point plus (8, 23).
  PlaceLargeWreck(Real(TruncInt(x) + 8) + (cameraX - Real(TruncInt(cameraX))),
                  Real(TruncInt(y) + 23) + (sceneryY - Real(TruncInt(sceneryY))), WreckSmallerLook);
  const int owner = CreditedSide(slot);
  SpawnExplosionCounted(x, y - sceneryY, 0, 1, PiTimes(-0.2), Real(3.0), owner, 0);
  SpawnExplosionCounted(x - Real(40), y - Real(20) - sceneryY, 2, 1, PiTimes(-0.8), Real(1.0), owner, 0);
  SpawnExplosionCounted(x - Real(60), y + Real(20) - sceneryY, 3, 1, kHalfPi, Real(2.4), owner, 0);
}

// ---- Drawing ----

struct Frame {
  int x0, y0;  // the craft's drawing point
  KitImageHandle body;
  int flash;
};

void DrawBody(int n, int slot, const Frame& f) {
  // Patterns 0..3 take the first 83-pixel row of the shadow sheet, patterns 11 and 12 the second.
  const int g = enemy.pattern[slot] / 10;
  DrawSpriteRect(f.x0 - 88, f.y0 - 6, stageSpriteImages[GrizzlyShadowSlot], 0, 83 * g, 223, 83 * g + 83);
  // r is 0..2 and picks a 29-pixel rotor frame at u = 67, 96 or 125; a counter of 100000 gives
  // 100000 % 30 = 10, r = 1, u = 96.
  const int r = (grizzlyRotorCounter[n] % 30) / 10;
  const int u = 67 + 29 * r;
  DrawSpriteRectFlash(f.x0 + 83, f.y0 - 10, f.body, f.flash, 0, 124, 12, 140);
  DrawSpriteRectFlash(f.x0 + 51, f.y0 - 10, f.body, f.flash, u, 124, u + 29, 157);
  DrawSpriteRectFlash(f.x0 + 60, f.y0 - 8, f.body, f.flash, u, 124, u + 29, 157);
  DrawSpriteRectFlash(f.x0 - 73, f.y0 + 11, f.body, f.flash, u, 124, u + 29, 157);
  // The hull covers the pieces drawn before it; the last two pieces lie on top of it.
  DrawSpriteRectFlash(f.x0 - 93, f.y0 - 62, f.body, f.flash, 0, 0, 187, 124);
  DrawSpriteRectFlash(f.x0 - 13, f.y0 + 31, f.body, f.flash, u, 124, u + 29, 157);
  DrawSpriteRectFlash(f.x0 - 42, f.y0 + 18, f.body, f.flash, 12, 124, 67, 168);
}

// The opening 0..3 of hatch j at cycle phase p.
int HatchPose(int j, int p, bool open) {
  // Hatch j opens after s = 36 - 8j and closes after e = 80 + 8j, one pose per 5 frames. Hatch 0
  // shows pose 3 over p = 51..85; hatch 2 (s = 20, e = 96) shows it over p = 35..101. Rear hatches
  // open earlier and close later.
  if (!open) return 0;
  const int s = 36 - 8 * j;
  const int e = 80 + 8 * j;
  if (s < p && p < s + 20) return (p - s) / 5;
  if (s + 20 <= p && p <= e) return 3;
  if (e < p && p < e + 20) return (e - p + 20) / 5;
  return 0;
}

void DrawHatches(int slot, int p, bool open, const Frame& f) {
  // Left leaf and right leaf of each pose: source corners, then offset.
  static constexpr int kLeaf[4][2][6] = {
      {{128, 157, 156, 174, -1, -3}, {156, 137, 189, 167, 34, 9}},
      {{128, 187, 155, 206, -3, -5}, {156, 167, 183, 201, 44, 5}},
      {{75, 197, 100, 229, -7, -16}, {100, 197, 125, 234, 53, 3}},
      {{125, 206, 141, 239, -9, -16}, {141, 206, 164, 240, 55, 6}},
  };
  // Each term is truncated on its own, as in Frame's x0 and y0, so the hatches stay on the body's
  // pixels.
  const int cx = TruncInt(cameraX);
  const int cy = TruncInt(cameraY);
  const int gy = TruncInt(sceneryY);
  for (int j = 0; j < 3; ++j) {
    // Each hatch lies 20 pixels left of and 10 below the previous one; j / 2 adds one pixel more
    // for the third.
    const int hx = TruncInt(enemy.x[slot]) - 20 * j + j / 2 - 5 - cx;
    const int hy = TruncInt(enemy.y[slot]) + 10 * j + j / 2 - 58 - cy - gy;
    if (j > 0) DrawSpriteRectFlash(hx + 1, hy, f.body, f.flash, 154, 124, 177, 137);
    const int pose = HatchPose(j, p, open);
    for (const auto& l : kLeaf[pose])
      DrawSpriteRectFlash(hx + l[4], hy + l[5], f.body, f.flash, l[0], l[1], l[2], l[3]);
  }
}

// The side gun's opening 0..3 at cycle phase p.
int GunPose(int p, bool open) {
  if (!open) return 0;
  // The gun opens over p = 1..19 (pose 3 from p = 15), stays open through 98, and closes over
  // 99..117, back to 0 from p = 114.
  if (0 < p && p < 20) return p / 5;
  if (20 <= p && p <= 98) return 3;
  if (98 < p && p < 118) return (118 - p) / 5;
  return 0;
}

// ---- Fire ----

void Shoot(Real x, Real y, Real angle, Real speed, int type) {
  const int i = FindFreeEnemyBullet();
  if (i >= 0) PlaceBullet(i, x, y, angle, speed, type);
}

// The hatch fans (below Extreme): up to three volleys a cycle.
void FireHatchFans(int n, int slot, int p, const Terms& T) {
  const int k = p - 45;
  // Volleys at p = 45, 55 and 65, cut to two when N is set and to one when E is set.
  if (!(k >= 0 && k % 10 == 0 && k < 10 * (3 - 2 * T.E - T.N))) return;
  const int v = k / 10;
  const Real ox = enemy.x[slot] - Real(29) + Real(20 * v);
  const Real oy = enemy.y[slot] - Real(29) - Real(11 * v);
  const int side = OtherSide(slot);
  // The aim is taken from about midway between the two muzzles, which lie 32 apart across and 11
  // apart down.
  grizzlyFanAngle[n] = AngleToSide(side, ox + Real(17) - cameraX, oy + Real(5) - cameraY - sceneryY);
  // The count is per muzzle: 7 on stage 3 with all other terms 0, so that volley sends 14 bullets.
  const int count = 5 + 2 * (T.V - T.E + T.h) - T.N;
  // Spacing in radians: 0.34 with all terms 0, 0.26 with only h set, and 0.34 - (0.06v + 0.05)
  // with only V set, e.g. 0.17 on the third volley.
  const Real step = Real(0.34) - (Real(0.06) * Real(v) + Real(0.05)) * Real(T.V) -
                    (Real(0.08) - Real(0.04) * Real(T.V)) * Real(T.h) + Real(0.2) * Real(T.E) + Real(0.1) * Real(T.N);
  const Real speed = Real(4.8) + Real(0.4) * Real(T.V) + Real(0.6) * Real(T.h);
  const Real cx = Real(TruncInt(cameraX));
  const Real gy = Real(TruncInt(sceneryY));
  for (int m = 0; m < count; ++m) {
    const Real a = FanAngle(grizzlyFanAngle[n], count, m, step);
    // Bullets keep cameraY; only the whole-pixel camera x and sceneryY come off, while the aim
    // also removed cameraY.
    Shoot(ox + Real(8) * Cos(a) - cx, oy + Real(8) * Sin(a) - gy, a, speed, 22);
    Shoot(ox + Real(32) + Real(8) * Cos(a) - cx, oy + Real(11) + Real(8) * Sin(a) - gy, a, speed, 22);
  }
}

// The Extreme sweep: 13 volleys of eleven bullets on an ellipse.
void FireSweep(int n, int slot, int p, int L, const Terms& T) {
  const int k = p - 45;
  // Thirteen volleys, at k = 0, 3, ..., 36.
  if (!(k >= 0 && k % 3 == 0 && k < 39)) return;
  const Real ox = enemy.x[slot] + Real(9);
  const Real oy = enemy.y[slot] - Real(44);
  // d alternates between 0 and 1 from one cycle of length L to the next, so successive sweeps
  // drift in opposite directions.
  const int d = ((enemy.age[slot] - 40 + L) % (2 * L)) / L;
  if (k == 0) grizzlyFanAngle[n] = AngleToSide(OtherSide(slot), ox - cameraX, oy - cameraY - sceneryY);
  const Real cx = Real(TruncInt(cameraX));
  const Real gy = Real(TruncInt(sceneryY));
  // The speed grows with k, from 4.1 (plus 0.6 h) to about 8.35 at k = 36.
  const Real speed = Real(4.1) + Real(0.6) * Real(T.h) + Real(k) * Real(0.11794871794871793);
  for (int m = 0; m < 11; ++m) {
    // Eleven bullets 0.24 apart spanning -1.2..+1.2 around the aim, which is fixed at k = 0. The
    // fan drifts about 0.12 radian over the sweep, in the direction set by d.
    const Real a =
        grizzlyFanAngle[n] - Real(1.2) + Real(0.24) * Real(m) + Real((1 - 2 * d) * k) * Real(0.0033846153846153844);
    // The origins lie on an ellipse 45 wide and 23 high around (ox, oy).
    Shoot(ox + Real(45) * Cos(a) - cx, oy + Real(23) * Sin(a) - gy, a, speed, 308);
  }
}

// The side gun's bursts (not on Easy), while it stands fully open.
void FireSideGun(int n, int slot, int p, const Terms& T) {
  const int w = (p - 18) % 50;
  // Before p = 18 the remainder is negative, so nothing fires. After it, bursts come every 5
  // frames, 4 + 2X - E - N + V + h of them per 50-frame group; that is 4 with all terms 0.
  if (!(w >= 0 && w % 5 == 0 && w < 5 * (4 + 2 * T.X - T.E - T.N + T.V + T.h))) return;
  // g is 0 for p = 18..67 and 1 for 68..117. The second group starts 5 pixels further left and
  // lower and aims at the other side.
  const int g = ((p - 18) % 100) / 50;
  const Real ox = enemy.x[slot] - Real(59) - Real(5 * g);
  const Real oy = enemy.y[slot] + Real(19) + Real(5 * g);
  if (w == 0) {
    const int side = g == 0 ? AimSide(slot) : OtherSide(slot);
    grizzlyGunAngle[n] = AngleToSide(side, ox - cameraX, oy - cameraY - sceneryY);
  }
  // With N set this leaves a single bullet.
  const int count = 3 + T.X - 2 * T.N;
  const Real step =
      Real(0.29) - (Real(0.1) - Real(0.05) * Real(T.h)) * Real(T.V) - Real(0.05) * Real(T.h) - Real(0.13) * Real(T.X);
  const Real speed = Real(4.74) + Real(0.4) * Real(T.V + T.h) + Real(0.5) * Real(T.X);
  const Real cx = Real(TruncInt(cameraX));
  const Real gy = Real(TruncInt(sceneryY));
  for (int m = 0; m < count; ++m) {
    const Real a = FanAngle(grizzlyGunAngle[n], count, m, step);
    Shoot(ox + Real(8) * Cos(a) - cx, oy + Real(8) * Sin(a) - gy, a, speed, 103 + 200 * T.X);
  }
}

// Drawing and fire, interleaved: shadow and body, the cycle, the hatches and
// their fans, the turret top, the side gun and its bursts.
void DrawAndFire(int n, int slot, const Terms& T) {
  const Frame f = {
      TruncInt(enemy.x[slot]) - TruncInt(cameraX), TruncInt(enemy.y[slot]) - TruncInt(cameraY) - TruncInt(sceneryY),
      FlashImage(stageSpriteImages[GrizzlySpriteSlot], stageSpriteImages[GrizzlyFlashSlot], enemy.flashTimer[slot]),
      enemy.flashTimer[slot] % 2};
  DrawBody(n, slot, f);

  const int age = enemy.age[slot];
  // The cycle length is 150 with all terms 0, 145 with V set and 390 with E set.
  const int L = 5 * (30 + 24 * (2 * T.E + T.N) - T.V);
  // p is 0 at age 40 and every L frames after it.
  const int p = (age + L - 40) % L;
  if (p == 0) {
    if (playerCount >= 2) enemy.targetPlayer[slot] = 1 - enemy.targetPlayer[slot];
    // A cycle that starts with the craft left of screen x 300 sets hold fire. Hatches and gun then
    // stay shut, since here only StartGrizzly clears the flag.
    if (ScreenX(slot) < Real(300)) grizzlyHoldFire[n] = 1;
  }
  // Age 40 is the first p = 0, so the hold check runs before anything opens.
  const bool open = age > 40 && grizzlyHoldFire[n] == 0;
  const bool firing = open && age < DeathAge;
  DrawHatches(slot, p, open, f);
  if (firing && T.X == 0) FireHatchFans(n, slot, p, T);
  if (firing && T.X != 0) FireSweep(n, slot, p, L, T);

  DrawSpriteRectFlash(f.x0 - 24, f.y0 - 61, f.body, f.flash, 0, 197, 75, 242);
  const int q = GunPose(p, open);
  DrawSpriteRectFlash(f.x0 - 83, f.y0 + 10, f.body, f.flash, 32 * q, 168, 32 * q + 32, 197);
  // Bursts need pose 3, so a group is cut off once the gun starts closing at p = 104.
  if (firing && q == 3 && T.E == 0) FireSideGun(n, slot, p, T);
}

// ---- Dying ----

void RunDying(int slot) {
  const int age = enemy.age[slot];
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const int owner = CreditedSide(slot);
  // Acts only at ages 10004, 10008 and FreeAge; clearing alive on the last also stops AdvanceAge.
  if (age == 10004) SpawnExplosionCounted(x + Real(10), y - sceneryY, 1, 0, PiTimes(-0.4), Real(1.2), owner, 0);
  if (age == 10008) {
    SpawnExplosionCounted(x + Real(10), y + Real(40) - sceneryY, 0, 0, PiTimes(0.4), Real(1.7), owner, 0);
    PlayEnemySound(9);
  }
  if (age == FreeAge) {
    SpawnExplosionCounted(x - Real(17), y - Real(20) - sceneryY, 0, 0, PiTimes(-0.64), Real(0.4), owner, 0);
    enemy.alive[slot] = 0;
  }
}

void RunGrizzly(int n) {
  const int slot = BeginRow(GrizzlyFirstRow, n);
  const Terms T = GrizzlyTerms();

  if (enemy.age[slot] == 0) StartGrizzly(n, slot);
  // Lock-on is offered from age 24 while the craft is left of screen x 668 and not yet destroyed.
  if (enemy.age[slot] >= 24 && ScreenX(slot) < Real(668) && enemy.hitPoints[slot] > 0) {
    TakeLockOnTarget(slot, GrizzlyLockSize);
  }
  SetSpeed(slot, enemy.age[slot]);
  // Each unit of speed moves 0.873 left and 0.48015 down, about 0.996 pixel; negative speed runs
  // back up and right.
  enemy.x[slot] = enemy.x[slot] - Real(0.873) * enemy.speed[slot];
  enemy.y[slot] = enemy.y[slot] + Real(0.48015) * enemy.speed[slot];
  if (enemy.age[slot] >= 24) RefreshLockPoint(slot, ScreenX(slot), ScreenY(slot));

  if (enemy.hitPoints[slot] > 0) {
    TestHits(slot);
    // Checked only when hit points were positive on entry, so the destruction happens once.
    if (enemy.hitPoints[slot] < 1 && enemy.age[slot] >= MinAge) DestroyGrizzly(slot);
  }
  // Truncation swallows small positive steps. At speed 0.1 the sum is counter + 0.6, which
  // truncates back to the counter, so the rotor turns only once 6 * speed reaches 1. A negative
  // step always takes off at least one.
  grizzlyRotorCounter[n] = TruncInt(Real(grizzlyRotorCounter[n]) + Real(6) * enemy.speed[slot]);
  if (enemy.age[slot] < DrawEndAge) DrawAndFire(n, slot, T);
  RunDying(slot);

  if (enemy.alive[slot] > 0) AdvanceAge(slot);
  const Real gy = enemy.y[slot] - sceneryY;
  // Dropped once 132 past the left edge, or when y without sceneryY leaves -100..650.
  if (ScreenX(slot) < Real(-132) || gy < Real(-100) || gy > Real(650)) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

void UpdateGrizzly(int first, int last) {
  liveCount = 0;
  if (first < 0) first = 0;
  if (last > GrizzlyCount) last = GrizzlyCount;
  for (int n = first; n < last; ++n) {
    const int slot = BeginRow(GrizzlyFirstRow, n);
    if (enemy.alive[slot] > 0) RunGrizzly(n);
  }
  // The active flag is cleared only when the first two rows are both dead.
  if (enemy.alive[GrizzlyFirstRow] == 0 && enemy.alive[GrizzlyFirstRow + 1] == 0) grizzlyActive = 0;
}
