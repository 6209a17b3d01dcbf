// The Brae: a large bomber of stages 2 and 5 in rows 50 to 52. It crosses
// the screen from the right on one of six routes, trailing smoke, and fires
// from two guns: aimed fans with side escorts and pairs of widening twin
// streams. Destroyed, it falls for 45 frames while it burns. x is a screen
// x, y a world y.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"

namespace {

// FlashImage picks between these two sprite images by the row's flashTimer, and DrawBody draws
// every part from the image it returns.
constexpr int BraeSpriteSlot = 93;
constexpr int BraeFlashSlot = 94;
// Set at age 0. DestroyBrae runs once the count drops below 1, but only at age MinAge or more.
constexpr int BraeHitPoints = 3300;
constexpr int BraeLockSize = 320;
// Below this age the shot boxes and the bomb test are closed, the lock-on is not taken, no lock
// point is kept and a kill is not acted on.
constexpr int MinAge = 40;
// Drawing stops at DrawEndAge, and RunFall frees the row at FreeAge, so the last four frames of
// the fall draw nothing.
constexpr int DrawEndAge = 20041;
constexpr int FreeAge = 20045;

// The dying sequence's scripted explosions, at (x + cameraX + dx, y + dy).
const ScriptedExplosion kFallExplosions[] = {
    {20026, 0, Real(-60), Real(-40), PiTimes(0.7), Real(1.8), 0},
    {20028, 2, Real(120), Real(90), PiTimes(-0.22), Real(2.0), 0},
    {20029, 1, Real(80), Real(-30), PiTimes(-0.3), Real(0.7), 1},
    {20030, 0, Real(-110), Real(60), PiTimes(0.7), Real(2.0), 0},
    {20030, 0, Real(104), Real(-99), PiTimes(-0.4), Real(0.5), 0},
    {20030, 1, Real(90), Real(50), PiTimes(0.4), Real(1.0), 1},
    {20032, 3, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 0},
    {20032, 3, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 1},
    {20033, 1, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 0},
};
// RunFall runs this table right after kFallExplosions in the same frame, from the same origin bx,
// by. Its rows are not in age order.
const ScriptedExplosion kLateFallExplosions[] = {
    {20034, 4, Real(80), Real(0), PiTimes(0.4), Real(2.0), 0},
    {20035, 3, Real(-30), Real(40), PiTimes(-0.4), Real(1.7), 0},
    {20034, 0, Real(-77), Real(-20), PiTimes(-0.64), Real(0.0), 1},
    {20033, 1, Real(-70), Real(18), PiTimes(-0.3), Real(1.3), 0},
    {20036, 3, Real(41), Real(26), PiTimes(0.16), Real(0.6), 1},
};
// The counts come from the array sizes (9 and 5), so adding a row needs no other change.
constexpr int FallCount = sizeof kFallExplosions / sizeof kFallExplosions[0];
constexpr int LateFallCount = sizeof kLateFallExplosions / sizeof kLateFallExplosions[0];

// The difficulty terms of a frame.
using Terms = DifficultyTerms;

// ---- Route ----

struct RouteStart {
  // The starting screen x. Every route starts at 750 or more, right of the 715 shot window.
  Real x;
  // When false, the row keeps the y it already has and only x, heading and speed are reset.
  bool setsY;
  Real y;
  // An angle in radians, kept near kPi for a leftward crossing.
  Real heading;
  Real speed;
};

// Indexed by enemy.pattern. Patterns 0 and 1 start the same and differ only in their age rules.
// Patterns 3 and 4 start exactly on the -131 and 691 bounds that RunBrae tests with strict
// comparisons, and RunBrae removes nothing before age 200 anyway.
const RouteStart kStarts[6] = {
    {Real(840), false, Real(0), Real(kPi.Value() - 0.51683), Real(2.5)},
    {Real(840), false, Real(0), Real(kPi.Value() - 0.51683), Real(2.5)},
    {Real(840), false, Real(0), Real(kPi.Value() - 0.5), Real(1.75)},
    {Real(750), true, Real(-131), Real(kPi.Value() - 1), Real(2.5)},
    {Real(790), true, Real(691), Real(kPi.Value() + 1), Real(2.5)},
    {Real(840), false, Real(0), Real(kPi.Value() + 0.4), Real(0.5)},
};

// The ranges of the route tables, both ends included, as open bounds.
const AgeRule kRules0[] = {{69, 90, Real(0), Real(-0.00188)}, {95, 140, Real(-0.0416), Real(0)},
                           {410, 452, Real(0.0416), Real(0)}};
// Two ranges overlap here (379–440 and 430–472), so both rules apply at ages 430 to 440. kRules3
// and kRules4 overlap the same way.
const AgeRule kRules1[] = {{69, 90, Real(0), Real(-0.00188)}, {95, 140, Real(-0.0416), Real(0)},
                           {379, 440, Real(0), Real(-0.00418)}, {430, 472, Real(0.0416), Real(0)}};
// FlyRoute passes each table's length as a literal (3, 4, 1, 3, 3), so changing a table's size
// means changing its count there too.
const AgeRule kRules2[] = {{25, 75, Real(-0.025), Real(0)}};
const AgeRule kRules3[] = {{85, 136, Real(0), Real(0.01833)}, {98, 143, Real(-0.046), Real(0)},
                           {350, 430, Real(0.03), Real(0)}};
const AgeRule kRules4[] = {{134, 191, Real(0), Real(-0.01833)}, {135, 180, Real(-0.046), Real(0)},
                           {350, 430, Real(0.03), Real(0)}};

// Patterns outside 0..5 just move along their current heading. At age 0 the route start replaces
// position, heading and speed. After that the age rules and the per-pattern turns adjust them
// every frame.
void FlyRoute(int slot, int a) {
  const int pattern = enemy.pattern[slot];
  if (pattern < 0 || pattern > 5) {
    MoveByHeading(slot);
    return;
  }
  if (a == 0) {
    const RouteStart& s = kStarts[pattern];
    enemy.x[slot] = s.x;
    if (s.setsY) enemy.y[slot] = s.y;
    enemy.heading[slot] = s.heading;
    enemy.speed[slot] = s.speed;
  }
  Real& heading = enemy.heading[slot];
  switch (pattern) {
    case 0:
      ApplyAgeRules(slot, a, kRules0, 3);
      // From age 360 the heading grows by 0.01 rad a frame until it passes kPi + 0.7, then holds.
      // Patterns 3 and 4 do the same from age 340, turning in opposite directions.
      if (a >= 360 && heading < Real(kPi.Value() + 0.7)) heading = heading + Real(0.01);
      break;
    case 1:
      ApplyAgeRules(slot, a, kRules1, 4);
      break;
    case 2:
      ApplyAgeRules(slot, a, kRules2, 1);
      break;
    case 3:
      ApplyAgeRules(slot, a, kRules3, 3);
      if (a >= 340 && heading < Real(kPi.Value() + 0.7)) heading = heading + Real(0.01);
      break;
    case 4:
      ApplyAgeRules(slot, a, kRules4, 3);
      if (a >= 340 && heading > Real(kPi.Value() - 0.5)) heading = heading - Real(0.01);
      break;
    default:
      break;
  }
  // Patterns 2 and 5 also slide 0.8 left each frame, on top of their heading motion.
  if (pattern == 2 || pattern == 5) enemy.x[slot] = enemy.x[slot] - Real(0.8);
  MoveByHeading(slot);
}

// ---- Hits and death ----

void TestHits(int slot, int a) {
  // The boxes are offsets from (x, sy) in screen space, so the world y is shifted by cameraY
  // first.
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] - cameraY;
  // A shot counts only once the craft is left of 715 and at least MinAge frames old.
  const bool window = x < Real(715) && a >= MinAge;
  TestShotBox(slot, x - Real(140), sy - Real(80), x + Real(190), sy + Real(100), window);
  TestShotBox(slot, x - Real(180), sy + Real(16), x - Real(65), sy + Real(120), window);
  TestShotBox(slot, x + Real(59), sy - Real(185), x + Real(155), sy - Real(70), window);
  // The contact boxes take no window, so touching the craft is tested from its first frame.
  TestContactBox(x - Real(126), sy - Real(56), x + Real(165), sy + Real(70), slot);
  TestContactBox(x - Real(174), sy + Real(53), x - Real(82), sy + Real(101), slot);
  TestContactBox(x + Real(89), sy - Real(149), x + Real(139), sy + Real(54), slot);
  // Bombs take the world y and open slightly earlier, from x < 740.
  TestBombs(slot, x, enemy.y[slot], x < Real(740) && a >= MinAge);
  CountDownFlash(slot);
}

// The 420 by 300 rect runs from 120 above y to 180 below it, in screen space. The point (x - 44, y
// + 22) is the lock point RunBrae keeps.
void DestroyBrae(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  DestroyRowAt(slot,
               {3, 11, {x - Real(210), y - Real(120) - cameraY, x + Real(210), y + Real(180) - cameraY}, 1650,
                x - Real(44), y + Real(22)},
               DyingAge, 1);
  const int owner = CreditedSide(slot);
  // These three blasts are placed in world x (x + cameraX) and credited to the side that
  // CreditedSide returns for the row.
  SpawnExplosionCounted(x - Real(5) + cameraX, y + Real(98), 1, 2, PiTimes(0.15), Real(2.1), owner, 0);
  SpawnExplosionCounted(x - Real(94) + cameraX, y - Real(34), 0, 1, PiTimes(-0.9), Real(2.0), owner, 0);
  SpawnExplosionCounted(x - Real(136) + cameraX, y + Real(88), 0, 1, PiTimes(-0.17), Real(1.5), owner, 0);
}

// ---- Drawing ----

void DrawSmoke(int X0, int Y0) {
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  // With framePhase3 at 2: (0.32 - 0.08) * 255 = 61.2, truncated to 61.
  drawAlpha = TruncInt((Real(0.32) - Real(0.04) * Real(framePhase3)) * Real(255));
  // c steps through 0..5, two frames ahead of playFrame. It picks a 185 by 29 cell from a 2 by 3
  // grid. For example, playFrame 5 gives c = 1, so u = 99 and v = 404.
  const int c = (playFrame + 2) % 6;
  const int u = 99 + 186 * (c / 3);
  const int v = 374 + 30 * (c % 3);
  const Real s = Real(0.91);
  // The cells are drawn at 0.91 scale, centred by subtracting half the scaled size from each
  // anchor.
  const Real halfW = Real(92.5) * s;
  const Real halfH = Real(14.5) * s;
  const Real w = Real(185) * s;
  const Real h = Real(29) * s;
  const Real x145 = Real(X0 + 145) - halfW;
  const Real y68 = Real(Y0 + 68) - halfH;
  DrawSpriteRotatedScaled(x145 - Real(252), y68 - Real(88), Real(1.6), smoke2Image, u, v, u + 185, v + 29, w, h);
  DrawSpriteRotatedScaled(Real(X0 + 163) - halfW, Real(Y0 + 53) - halfH, Real(1.44), smoke2Image, u, v, u + 185,
                          v + 29, w, h);
  DrawSpriteRotatedScaled(x145, y68, Real(1.4), smoke2Image, u, v, u + 185, v + 29, w, h);
  // The last puff is drawn 1.4 times the size of the others (259 by 40.6 before scaling).
  DrawSpriteRotatedScaled(x145 - Real(79), y68 - Real(113), Real(1.39), smoke2Image, u, v, u + 185, v + 29,
                          Real(259) * s, Real(40.6) * s);
}

void DrawBody(int slot, int X0, int Y0) {
  const KitImageHandle body =
      FlashImage(stageSpriteImages[BraeSpriteSlot], stageSpriteImages[BraeFlashSlot], enemy.flashTimer[slot]);
  const int flash = enemy.flashTimer[slot] % 2;
  // A six-frame cycle over a 4 + 2 grid of 111 by 68 cells. For example, age 13 gives p = 1, so px
  // = 111 and py = 302. Ages with p 4 and 5 use the row at 370.
  const int p = enemy.age[slot] % 6;
  const int px = 111 * (p % 4);
  const int py = 302 + 68 * (p / 4);
  DrawSpriteRectFlash(X0 - 120, Y0 - 35, body, flash, 375, 0, 399, 26);
  DrawSpriteRectFlash(X0 - 21, Y0 + 38, body, flash, 375, 27, 437, 52);
  DrawSpriteRectFlash(X0 - 129, Y0 - 37, body, flash, 375, 53, 436, 98);
  DrawSpriteRectFlash(X0 - 156, Y0 - 29, body, flash, px, py, px + 111, py + 68);
  DrawSpriteRectFlash(X0 - 38, Y0 + 21, body, flash, px, py, px + 111, py + 68);
  DrawSpriteRectFlash(X0 + 53, Y0 + 30, body, flash, 375, 53, 436, 98);
  // The main hull is drawn after the animated parts.
  DrawSpriteRectFlash(X0 - 179, Y0 - 177, body, flash, 0, 0, 375, 302);
}

void DrawLights(int X0, int Y0) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  // k runs 0..39, two frames per step, so each light shows for two frames out of every 80. The
  // second light shows 16 frames after the first.
  const int k = (playFrame % 80) / 2;
  if (k == 0) DrawSpriteRectBlended(Real(X0 + 150), Real(Y0 + 43), numbers5Image, 429, 205, 451, 227);
  if (k == 8) DrawSpriteRectBlended(Real(X0 + 129), Real(Y0 - 187), numbers5Image, 459, 205, 481, 227);
}

void DrawBrae(int slot) {
  const int X0 = TruncInt(enemy.x[slot]);
  // x and cameraY are truncated separately before subtracting.
  const int Y0 = TruncInt(enemy.y[slot]) - TruncInt(cameraY);
  DrawSmoke(X0, Y0);
  DrawBody(slot, X0, Y0);
  DrawLights(X0, Y0);
}

// ---- Fire ----

// The fan of gun g with its escorts; the aim is taken at the burst's first volley.
void FireFan(int n, int slot, int g, int t, int o, const Terms& T) {
  // Volleys fall at t = o, o + step, and so on, up to o + 32 + 8V - E. With all terms 0 the step
  // is 8, giving five volleys at t - o = 0, 8, 16, 24, 32.
  if (!(o <= t && t <= o + 32 + 8 * T.V - T.E && (t - o) % (2 * (4 - T.X)) == 0)) return;
  const Real mx = enemy.x[slot] - Real(145) + Real(118 * g);
  const Real my = enemy.y[slot] + Real(27) + Real(50 * g);
  // The aim is stored per Brae and gun at the first volley. Later volleys of the burst reuse it,
  // so the fan does not follow the player during the burst.
  if (t == o) braeFanAim[n][g] = AimAngle(slot, mx, my - cameraY);
  // Three bullets normally, seven when X is 1, one when E is 1.
  const int count = 2 * (2 * T.X - T.E) + 3;
  const Real s = Real(0.42) - Real(0.1) * Real(T.V) - Real(0.2) * Real(T.X) - Real(0.1) * Real(T.F);
  // Zero unless X is set. Then speed starts 1.2 lower and climbs by 0.065625 each frame of the
  // burst.
  const Real surge = (Real(0.065625) * Real(t - o) - Real(1.2)) * Real(T.X);
  const Real speed = Real(5.2) + Real(0.6) * Real(T.V) + Real(0.7) * Real(T.F) + surge - Real(0.3) * Real(T.N) -
                     Real(0.6) * Real(T.E);
  const Real escortSpeed = Real(4.7) + Real(0.4) * Real(T.F) + Real(0.6) * Real(T.V) + surge -
                           Real(0.3) * Real(T.N) - Real(0.6) * Real(T.E);
  const Real escortTurn = Real(0.01) + Real(0.002) * Real(T.V) - Real(0.05) * Real(T.X);
  for (int k = 0; k < count; ++k) {
    const Real A = FanAngle(braeFanAim[n][g], count, k, s);
    FireBullet(mx, my, Real(8), A, speed, T.X > 0 ? 304 : 4);
    // E removes every escort, and N keeps escorts only on even bullets of the fan.
    if (T.E != 0 || (T.N != 0 && k % 2 == 0)) continue;
    for (int j = 1; j >= -1; j -= 2) {
      const int i = FindFreeEnemyBullet();
      // When the bullet table is full, only that escort is dropped and the fan still fires.
      if (i < 0) continue;
      const Real side = A + kHalfPi;
      // j = 1, then j = -1, puts one escort on each side of the bullet, 8 + 2V away. Each escort
      // is turned away by escortTurn.
      const Real r = Real(j * (8 + 2 * T.V));
      PlaceBullet(i, mx + r * Cos(side), my + r * Sin(side), A - Real(j) * escortTurn, escortSpeed,
                  T.X > 0 ? 324 : 28);
    }
  }
}

// The twin streams of gun g; the aim is taken at the burst's first volley.
void FireStreams(int n, int slot, int g, int t, int o, const Terms& T) {
  // With all terms 0, W = 25, and the streams fire at u = 0, 5, ..., 25: six volleys starting 12
  // frames after the gun's offset o.
  const int W = 5 * (3 * (2 * T.X - T.E) - 2 * T.N + 5 + T.V);
  const int u = t - o - 12;
  if (!(o + 12 <= t && t <= o + 12 + W && u % (5 + 4 * T.X - T.F) == 0)) return;
  const Real mx = enemy.x[slot] - Real(116) + Real(182 * g);
  const Real my = enemy.y[slot] - Real(4) + Real(67 * g);
  if (t == o + 12) braeStreamAim[n][g] = AimAngle(slot, mx, my - cameraY);
  // Two streams (q = 0, 1), or six when X is 1.
  const int m = 2 + 4 * T.X;
  for (int r = 0; r < 2; ++r) {
    // sigma only enters the X-only turn term. Without X, the second pass (r = 1) fires each stream
    // 0.3 faster.
    const int sigma = 1 - 2 * r;
    const Real speed = (Real(0.4) * Real(T.F) + Real(0.6) * Real(T.V) + Real(0.3) * Real(r) - Real(u / W)) *
                           Real(1 - T.X) +
                       Real(4.4) - Real(0.9) * Real(T.X);
    for (int q = 0; q < m; ++q) {
      // The two streams open symmetrically from the aim: 0 at the first volley and ±1.2 rad at u =
      // W. This term vanishes when X is 1.
      const Real open = Real(1.2) * Real(u) / Real(W) * Real(1 - 2 * q) * Real(1 - T.X);
      const Real turn = (Real(0.178) * Real(q) + Real(0.0156667) * Real(sigma) * Real(t - o - 24) -
                         Real(0.089) * Real(4 * T.X + 1)) *
                        Real(T.X);
      const Real angle = braeStreamAim[n][g] - open - turn;
      FireBullet(mx, my, Real(8), angle, speed, T.X > 0 ? 366 : 51);
    }
  }
}

void FireGuns(int n, int slot, const Terms& T) {
  const int age = enemy.age[slot];
  // The cycle length. With all terms 0 it is 125 frames.
  const int P = 125 + 30 * T.E - 19 * T.V - 20 * T.X - 17 * T.F;
  const int phi = enemy.pattern[slot] == 4 ? 100 : 71;
  // Firing stops after three cycles from phi. With all terms 0 and phi 71, t is 0 at ages 71, 196
  // and 321, and the guns stop at 446.
  if (enemy.x[slot] < Real(380) || age >= phi + 3 * P || age < 70 || age >= DyingAge) return;
  // Adding P before the modulo keeps t non-negative for ages just below phi.
  const int t = (age + P - phi) % P;
  for (int g = 0; g < 2; ++g) {
    // Gun 1 runs the same pattern 48 frames after gun 0, or 39 frames after when X is 1.
    const int o = g * (48 - 9 * T.X);
    FireFan(n, slot, g, t, o, T);
    FireStreams(n, slot, g, t, o, T);
  }
}

// ---- Dying ----

void RunFall(int slot, int a) {
  // a is the age from the start of the frame, so the fall begins the frame after the kill.
  if (a <= DyingAge) return;
  const int age = enemy.age[slot];
  // The drop grows by 0.05 each frame, so after k frames the Brae has fallen 0.05 * k(k + 1) / 2.
  // For example, 10 frames give 2.75.
  enemy.y[slot] = enemy.y[slot] + Real(age - DyingAge) * Real(0.05);
  const Real bx = enemy.x[slot] + cameraX;
  const Real by = enemy.y[slot];
  const int owner = CreditedSide(slot);
  if (age == DyingAge + 1) PlayEnemySound(10);
  if (age < 20020 && age % 10 == 0) PlayEnemySound(15);
  if (age < 20022 && age % 8 == 0) {
    // A spread taken from sceneFrame and scoreSeed. dx falls in -150..149 and dy in -70..49.
    const int dx = ((sceneFrame % 636) * 23 + scoreSeed % 7554) % 300 - 150;
    const int dy = ((sceneFrame % 336) * 134 + scoreSeed % 3178) % 120 - 70;
    SpawnExplosionCounted(bx + Real(dx), by + Real(dy), 3, 0, PiTimes(-0.38), Real(2.8), owner, 0);
  }
  if (age < 20020 && age % 12 == 0) {
    const int v = scoreSeed % 468 + (sceneFrame % 256) * 643;
    SpawnExplosionCounted(bx + Real(v % 300 - 150), by + Real(v % 120 - 70), 2, 0, PiTimes(-0.44), Real(3.0), owner,
                          1);
  }
  RunCountedExplosions(slot, kFallExplosions, FallCount, bx, by, Real(0), 0);
  if (age == 20026) PlayEnemySound(9);
  if (age == 20033) {
    SetEffectVolume(soundEffect[16], 0);
    PlayEnemySound(16);
  }
  RunCountedExplosions(slot, kLateFallExplosions, LateFallCount, bx, by, Real(0), 0);
  // The fall ends by freeing the row. Drawing already stopped at DrawEndAge.
  if (age == FreeAge) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
}

void RunBrae(int n) {
  const int slot = BeginRow(BraeFirstRow, n);
  const int a = enemy.age[slot];
  const Terms T = SecondGenerationTerms();

  // Age 0 is the spawn frame: hit points and flash are reset, the target side is picked from n,
  // and the spawn is counted.
  if (a == 0) {
    enemy.hitPoints[slot] = BraeHitPoints;
    enemy.flashTimer[slot] = 0;
    enemy.targetPlayer[slot] = SideFromHash(n);
    enemySpawnCount += 1;
  }
  if (a >= MinAge && enemy.x[slot] > Real(0) && a < DyingAge) TakeLockOnTarget(slot, BraeLockSize);
  FlyRoute(slot, a);
  // The lock point is refreshed after FlyRoute, so it matches this frame's position.
  if (a >= MinAge) RefreshLockPoint(slot, enemy.x[slot] - Real(44), enemy.y[slot] + Real(22) - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    TestHits(slot, a);
    // The kill needs age MinAge or more. If hit points fall below 1 earlier, TestHits stops
    // running for this row and DestroyBrae is never called.
    if (enemy.hitPoints[slot] < 1 && a >= MinAge) DestroyBrae(slot);
  }

  if (enemy.age[slot] < DrawEndAge) DrawBrae(slot);
  FireGuns(n, slot, T);
  RunFall(slot, a);

  // Only a live row ages. DestroyRowAt and the fall set their own ages.
  if (enemy.alive[slot] > 0) AdvanceAge(slot);
  if (enemy.x[slot] < Real(1)) ReleaseTarget(slot);
  const bool outside = enemy.x[slot] < Real(-198) || enemy.y[slot] < Real(-131) || enemy.y[slot] > Real(691);
  // Off-screen removal waits until age 200, so routes that start on or beyond an edge are not cut
  // at once.
  if (outside && enemy.age[slot] > 200) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
  SettleFreeRow(slot);
}

}  // namespace

void UpdateBrae() { WalkRows(BraeFirstRow, BraeCount, 1, AnyAlive, RunBrae, braeActive); }
