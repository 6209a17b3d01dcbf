// The Alligator: a heavy flying gunship of stages 2 and 5 in rows 92 to 94.
// It enters from the top or bottom edge, sweeps across the field in a wide
// curve with its hull tilting as it banks, and leaves to the right; two
// turrets track the aimed side and fire fans, rows and spreads. Destroyed, it
// sinks and tips over while it burns. x is a screen x, y a world y.
#include "game/core/assets.h"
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
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

// Index into stageTextureImages for the sheet holding the hull cells, the sinking cell and the
// turret pieces; slot 66 is the flash twin that FlashImage picks while flashTimer runs.
constexpr int AlligatorTextureSlot = 27;
constexpr int AlligatorFlashSlot = 66;
// Passed to TakeLockOnTarget each frame from age MinAge until the unit starts sinking.
constexpr int AlligatorLockSize = 310;
// Below this age shots and bombs are tested with the window flag false, no lock-on is taken and a
// zero hit-point count does not destroy the unit.
constexpr int MinAge = 21;
// The age a destroyed Alligator jumps to; at or above it routes, lock-on and fire stop, Sink tilts
// and lowers the hull and only the wreck cell is drawn.
constexpr int SinkAge = SecondLifeAge;
// Used as the start age when another Alligator is still burning; RunDying's scattered explosions
// run only below it.
constexpr int StaggeredAge = SecondLifeAge + 70;
// RunDying clears alive on reaching this age, and SettleFreeRow then handles the freed row.
constexpr int FreeAge = 10081;

// The closing explosions of the dying sequence, at (x + dx + cameraX, y + dy).
const ScriptedExplosion kOpening[] = {
    {10002, 3, Real(-86), Real(-20), PiTimes(-0.67), Real(0.9), 0},
    {10004, 4, Real(-40), Real(60), PiTimes(0.85), Real(1.8), 0},
};
// Unlike kOpening and kClosing, this table is run with 1 as RunCountedExplosions' last argument.
const ScriptedExplosion kOpeningCounted[] = {
    {10001, 2, Real(56), Real(10), PiTimes(-0.15), Real(2.3), 0},
};
// Two entries share age 10075, so two explosions spawn on that frame.
const ScriptedExplosion kClosing[] = {
    {10071, 0, Real(-37), Real(54), PiTimes(0.9), Real(0), 0},
    {10072, 3, Real(86), Real(24), PiTimes(-0.6), Real(0.5), 0},
    {10073, 1, Real(25), Real(52), PiTimes(-0.41), Real(0.8), 1},
    {10074, 2, Real(0), Real(-5), PiTimes(-0.7), Real(0.7), 0},
    {10075, 4, Real(-13), Real(-30), PiTimes(-0.8), Real(0.6), 0},
    {10075, 0, Real(64), Real(13), PiTimes(-0.1), Real(0.3), 1},
    {10076, 0, Real(37), Real(106), PiTimes(0.3), Real(0.4), 0},
};
// Counts come from the array sizes, so entries can be added without touching the callers.
constexpr int OpeningCount = sizeof kOpening / sizeof kOpening[0];
constexpr int ClosingCount = sizeof kClosing / sizeof kClosing[0];

using Terms = DifficultyTerms;

// ---- Geometry ----

struct Point {
  Real x, y;
};

// The gun pivot (play-field x, world y).
Point Pivot(int n, int slot) {
  // The pivot sits 17 units from the unit's position at a fixed angle added to the tilt, so it
  // swings as the hull banks; Turret measures both guns from here.
  const Real a = alligatorTilt[n] + Real(1.396);
  return {enemy.x[slot] + Real(17) * Cos(a), enemy.y[slot] + Real(17) * Sin(a)};
}

// Turret g's point: the pivot plus its offset on the hull.
Point Turret(int n, const Point& p, int g) {
  const Real tilt = alligatorTilt[n];
  // Any g other than 0 takes the second turret's offset: 65 units at tilt + 0.9273 instead of 59.8
  // units.
  if (g == 0) {
    const Real a = tilt - Real(3.309492653589793);
    return {p.x + Real(59.8) * Cos(a), p.y + Real(59.8) * Sin(a)};
  }
  const Real a = tilt + Real(0.9273);
  return {p.x + Real(65) * Cos(a), p.y + Real(65) * Sin(a)};
}

// ---- Route ----

struct TiltRule {
  int first, last;  // both included
  Real step;
};

// Every rule whose inclusive range holds the age adds its step, so overlapping rules stack; at one
// call per frame the 13-frame rule {60, 72, -0.01} adds -0.13 in all.
void ApplyTiltRules(int n, int a, const TiltRule* rules, int count) {
  for (int i = 0; i < count; ++i) {
    if (rules[i].first <= a && a <= rules[i].last) alligatorTilt[n] = alligatorTilt[n] + rules[i].step;
  }
}

// Patterns 0 and 1: a mirrored sweep from the top or bottom edge.
void SweepRoute(int n, int slot, int a) {
  const int p = enemy.pattern[slot];
  // sigma is +1 for pattern 0 and -1 for pattern 1; rules multiplied by sg mirror the turn between
  // the two, while the others are the same for both.
  const int sigma = 1 - 2 * p;
  const Real sg = Real(sigma);
  // First frame only: pattern 0 starts at y -90 above the field, pattern 1 at y 650 below it, both
  // at x 335; pattern 1 also starts 0.4 faster (3.8).
  if (a == 0) {
    enemy.x[slot] = 335;
    enemy.y[slot] = Real(740 * p - 90);
    alligatorTilt[n] = Real(0.13);
    enemy.heading[slot] = Real(0.9) * sg;
    enemy.speed[slot] = Real(3.4) + Real(0.4) * Real(p);
  }
  // ApplyAgeRules applies each entry whose age range holds a; the three 159-to-210 entries
  // overlap, so during those frames several changes land together.
  const AgeRule rules[] = {
      {39, 100, Real(0) - (Real(3.0) + Real(0.4) * Real(p)) / Real(60), Real(0)},
      {159, 200, Real(0), Real(0.0275) * sg},
      {159, 210, Real(0.0308), Real(0)},
      {279, 340, Real(-0.024), Real(0)},
      {339, 400, Real(0), Real(0) - sg / Real(24)},
      {349, 390, Real(0.025), Real(0)},
      {419, 470, Real(-0.02), Real(0)},
      {489, 550, Real(0), Real(0) - Real(0.0283333) * sg},
      {489, 540, Real(0.03), Real(0)},
      {589, 650, Real(-0.025), Real(0)},
      {629, 690, Real(0), Real(0.0366667) * sg},
      {649, 690, Real(0.035), Real(0)},
  };
  ApplyAgeRules(slot, a, rules, sizeof rules / sizeof rules[0]);
  // Each entry banks by 0.13 over 13 frames; the four negative and four positive entries cancel,
  // so by age 662 the tilt is back to its start of 0.13.
  static const TiltRule kTilt[] = {{60, 72, Real(-0.01)},  {160, 172, Real(-0.01)}, {280, 292, Real(0.01)},
                                   {350, 362, Real(0.01)}, {420, 432, Real(-0.01)}, {490, 502, Real(-0.01)},
                                   {590, 602, Real(0.01)}, {650, 662, Real(0.01)}};
  ApplyTiltRules(n, a, kTilt, sizeof kTilt / sizeof kTilt[0]);
}

// Patterns 2, 3 and 4: a curve in from the top or the bottom. Returns the
// age the rest of the frame uses (pattern 2 skips 45 frames at 250).
int CurveRoute(int n, int slot, int a) {
  const int pattern = enemy.pattern[slot];
  // Pattern 2 gives q 0, d 1, s 0 (top edge, sg +1); pattern 3 gives q 1, d 0, s 1; pattern 4
  // gives q 2, d 0, s 1 (bottom edge, sg -1).
  const int q = pattern - 2;
  const int d = (4 - pattern) / 2;
  const int s = (pattern - 1) / 2;
  const Real sg = Real(1 - 2 * s);
  if (a == 0) {
    // Start x: pattern 2 at 440, pattern 3 at 540, pattern 4 at 200 - 275 + 440 = 365.
    enemy.x[slot] = Real(100 * q - 275 * (q / 2) + 440);
    enemy.y[slot] = Real(740 * s - 90);
    alligatorTilt[n] = Real(0.13);
    enemy.heading[slot] = Real(1.3) * sg;
    enemy.speed[slot] = Real(2.6);
  }
  // With d 1 (pattern 2) the first rule and first tilt rule start 24 frames later, ages 63 to 124
  // and 84 to 96.
  const AgeRule early[] = {
      {24 * d + 39, 24 * d + 100, Real(-0.035), Real(0)},
      {139, 164, Real(0.05), Real(0)},
      {159, 182, Real(0), sg * Real(0.4) / Real(22)},
  };
  ApplyAgeRules(slot, a, early, 3);
  const TiltRule earlyTilt[] = {{24 * d + 60, 24 * d + 72, Real(-0.01)}, {120, 132, Real(-0.01)}};
  ApplyTiltRules(n, a, earlyTilt, 2);
  // Writing the jump back into enemy.age makes it last: ages 251 to 294 never occur for pattern 2,
  // so its late rules, keyed from 299, arrive 45 frames after its age 250.
  if (d > 0 && a == 250) {
    a += 45;
    enemy.age[slot] = a;
  }
  const AgeRule late[] = {
      {299, 340, Real(-0.03), Real(0)},
      {399, 450, Real(0), Real(0) - Real(0.034) * sg},
      {419, 450, Real(1.4) / Real(30), Real(0)},
  };
  // The late rules read the possibly jumped age; RunAlligator takes the returned value for the
  // rest of the frame.
  ApplyAgeRules(slot, a, late, 3);
  const TiltRule lateTilt[] = {{300, 312, Real(0.01)}, {420, 432, Real(0.01)}};
  ApplyTiltRules(n, a, lateTilt, 2);
  return a;
}

// ---- Hits and death ----

void TestHits(int slot, int a) {
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] - cameraY;
  const bool window = a >= MinAge;
  // The three shot boxes are in screen y (camera subtracted) and take the MinAge window; the
  // contact box below is tested at every age.
  TestShotBox(slot, x - Real(113), sy - Real(79), x + Real(97), sy - Real(17), window);
  TestShotBox(slot, x - Real(101), sy - Real(31), x + Real(141), sy + Real(64), window);
  TestShotBox(slot, x - Real(28), sy + Real(46), x + Real(80), sy + Real(110), window);
  TestContactBox(x - Real(81), sy - Real(46), x + Real(92), sy + Real(85), slot);
  // Bombs are tested with the world y rather than the screen y used by the boxes.
  TestBombs(slot, x, enemy.y[slot], window);
  CountDownFlash(slot);
}

// A death while another Alligator burns its first 71 frames starts 70 frames later.
int DeathAge(int slot) {
  for (int n = 0; n < AlligatorCount; ++n) {
    const int other = AlligatorFirstRow + n;
    if (other == slot) continue;
    if (SinkAge <= enemy.age[other] && enemy.age[other] <= 10071) return StaggeredAge;
  }
  return SinkAge;
}

void DestroyAlligator(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const int age = DeathAge(slot);
  // The box is in screen y; the row is moved to the age chosen by DeathAge.
  DestroyRowAt(slot, {2, 9, {x - Real(142), y - Real(86) - cameraY, x + Real(142), y + Real(94) - cameraY}, 420, x, y},
               age, 1);
  const int owner = CreditedSide(slot);
  // Both burst explosions are credited to the side from CreditedSide and placed at play-field x
  // plus cameraX.
  SpawnExplosionCounted(x - Real(77) + cameraX, y + Real(11), 0, 2, Real(-0.4), Real(1.0), owner, 0);
  SpawnExplosionCounted(x + Real(23) + cameraX, y + Real(24), 0, 1, PiTimes(0.4), Real(2.0), owner, 0);
}

void Sink(int n, int slot) {
  const int age = enemy.age[slot];
  // Runs only on a dead unit, on each frame from SinkAge on.
  if (age < SinkAge) return;
  Real& tilt = alligatorTilt[n];
  // The tilt drops 0.0032 per frame up to age 10018; from 10019 to 10034 the drop grows from
  // 0.0008 by 0.00015 a frame, reaching 0.00305; afterwards it stays 0.0008.
  if (age <= 10018) {
    tilt = tilt - Real(0.0032);
  } else if (age <= 10034) {
    tilt = tilt - (Real(0.0008) + Real(0.00015) * Real(age - 10019));
  } else {
    tilt = tilt - Real(0.0008);
  }
  // Up to age 10019 the hull falls faster each frame by 0.105 per frame of sinking; from then on
  // it falls a fixed 2.1 per frame.
  if (age <= 10019) {
    enemy.y[slot] = enemy.y[slot] + Real(0.105) * Real(age - SinkAge);
  } else {
    enemy.y[slot] = enemy.y[slot] + Real(2.1);
  }
}

// ---- Turrets and drawing ----

void AimTurrets(int n, int slot, const Point& p) {
  // Sets the filter and alpha-blend state DrawAlligator relies on, so AimTurrets must run before
  // it each frame.
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  const Real target = AimAngle(slot, p.x, p.y - cameraY);
  Real& gun = alligatorGunAngle[n];
  // The gun angle is wrapped against the target with kTwoPi and kPi before StepToward limits the
  // turn to 0.026 per frame, less 0.01 for each unit of extremeFlag.
  gun = WrapNear(gun, target, kTwoPi, kPi);
  gun = StepToward(gun, target, Real(0.026) - Real(0.01) * Real(extremeFlag));
}

// The three pieces of a turret at its point t; piece 2 differs between the guns.
void DrawTurret(const Point& t, int cy, Real angle, KitImageHandle image, int flash, int lowerY0) {
  // All three pieces come from source x 956 to 1024 and are placed 34 left of the turret point, in
  // screen y; the third piece's rows start at lowerY0, 121 for turret 0 and 83 for turret 1.
  DrawSpriteRotatedFlash(TruncInt(t.x - Real(2) - Real(34)), TruncInt(t.y - Real(1) - Real(18) - Real(cy)), angle,
                         image, flash, 956, 1, 1024, 37);
  DrawSpriteRotatedFlash(TruncInt(t.x - Real(34)), TruncInt(t.y - Real(21) - Real(cy)), angle, image, flash, 956, 39,
                         1024, 81);
  DrawSpriteRotatedFlash(TruncInt(t.x + Real(2) - Real(34)), TruncInt(t.y + Real(1) - Real(18) - Real(cy)), angle,
                         image, flash, 956, lowerY0, 1024, lowerY0 + 36);
}

void DrawAlligator(int n, int slot, const Point& p) {
  const int cy = TruncInt(cameraY);
  const KitImageHandle normal = stageTextureImages[AlligatorTextureSlot];
  // While sinking, only the wreck cell is drawn, and speed is cut by 10% each frame here, so
  // MoveByHeading slows the wreck to a stop.
  if (enemy.age[slot] >= SinkAge) {
    enemy.speed[slot] = enemy.speed[slot] * Real(0.9);
    DrawSpriteRotated(TruncInt(p.x - Real(159)), TruncInt(p.y - Real(84) - Real(cy)), alligatorTilt[n], normal, 637,
                      342, 954, 511);
    return;
  }
  // The hull cycles through eight 318-by-170 cells, three per row; for example c 4 gives u 318, v
  // 170.
  const int c = playFrame % 8;
  const KitImageHandle image = FlashImage(normal, stageTextureImages[AlligatorFlashSlot], enemy.flashTimer[slot]);
  const int flash = enemy.flashTimer[slot] % 2;
  const Real gunAngle = alligatorGunAngle[n] + kPi;
  // Turret 0 is drawn before the hull and turret 1 after it, so the hull covers the first gun and
  // the second lies on top.
  DrawTurret(Turret(n, p, 0), cy, gunAngle, image, flash, 121);
  const int u = 318 * (c % 3);
  const int v = 170 * (c / 3);
  DrawSpriteRotatedFlash(TruncInt(p.x - Real(159)), TruncInt(p.y - Real(84) - Real(cy)), alligatorTilt[n], image,
                         flash, u + 1, v + 2, u + 318, v + 171);
  DrawTurret(Turret(n, p, 1), cy, gunAngle, image, flash, 83);
}

// ---- Fire ----

int VolleyParam(int t) { return 28 + (36 * t) / 50; }

// One bullet with the volley's param.
void FireTagged(Real x, Real y, Real r, Real angle, Real speed, int type, int param) {
  // A negative index means no bullet was placed, and then no param is written.
  const int i = FireBullet(x, y, r, angle, speed, type);
  if (i >= 0) enemyBullet.param[i] = param;
}

// The fans of turret g in stage 2.
void FireStage2Fan(int n, const Point& m, int t, int w, const Terms& T) {
  const Real gun = alligatorGunAngle[n];
  // With T.X 0 and T.V 0 this is one bullet; with T.X 1 it is 12 + T.V.
  const int count = 11 * T.X + T.V + 1;
  const Real s = Real(0.05) + Real(0.03) * Real(T.X);
  // t / w is the volley number within the cycle; with T.X 1 and T.V 0 volley 0 flies at 2.85 and
  // volley 1 at 4.35.
  const Real speed = Real(4.55) + Real(0.6) * Real(T.V) + (Real(1.5) * Real(t / w) - Real(1.7)) * Real(T.X);
  for (int b = 0; b < count; ++b) {
    const Real A = FanAngle(gun, count, b, s);
    // With T.X set the fan starts 40 ahead of the muzzle along the gun with radius 8 and type 325;
    // otherwise it starts at the muzzle with radius 48 and type 36.
    if (T.X > 0) {
      FireTagged(m.x + Real(40) * Cos(gun), m.y + Real(40) * Sin(gun), Real(8), A, speed, 325, VolleyParam(t));
    } else {
      FireTagged(m.x, m.y, Real(48), A, speed, 36, VolleyParam(t));
    }
  }
}

// The rows and the closing fan of turret g in stage 5 below Extreme.
void FireStage5Rows(int n, const Point& m, int t, const Terms& T) {
  const Real gun = alligatorGunAngle[n];
  const Real base = Real(5.6) + Real(0.1) * Real(T.V) - Real(0.7) * Real(T.N) - Real(1.4) * Real(T.E);
  // Before t 40 each call fires a row of bullets along the gun angle, each 1 faster than the last;
  // with all terms 0 that is three bullets at 5.6, 6.6 and 7.6.
  if (t < 40) {
    const int rows = 3 + T.V - T.N - 2 * T.E;
    for (int r = 0; r < rows; ++r) {
      const Real speed = Real(5.6) + Real(r) + Real(0.1) * Real(T.V) - Real(0.7) * Real(T.N) - Real(1.4) * Real(T.E);
      FireTagged(m.x, m.y, Real(48), gun, speed, 26, VolleyParam(t));
    }
    return;
  }
  // A fan follows only at t 40; with all terms 0 it has 9 bullets, spread 1.4 × 0.058 = 0.0812, at
  // 5.6 × 0.8 = 4.48.
  if (t != 40) return;
  const int count = 9 + 4 * T.V - 4 * T.E - 2 * T.N;
  const Real s =
      Real(1.4) * (Real(0.058) + Real(0.02) * Real(T.N) + Real(0.04) * Real(T.E) - Real(0.01) * Real(T.V));
  const Real speed =
      base * (Real(0.8) + Real(0.05) * Real(T.V) - Real(0.05) * Real(T.N) - Real(0.1) * Real(T.E));
  for (int b = 0; b < count; ++b) FireTagged(m.x, m.y, Real(48), FanAngle(gun, count, b, s), speed, 119, VolleyParam(t));
}

// The Extreme fans of turret g in stage 5.
void FireStage5Extreme(int n, const Point& m, int t) {
  const Real gun = alligatorGunAngle[n];
  // The three fans at t 0, 22 and 44 fly at 3.64, 5.44 and 7.24.
  const Real speed = Real(3.64) + Real(1.8) * Real(t / 22);
  for (int b = 0; b < 12; ++b) {
    FireTagged(m.x + Real(40) * Cos(gun), m.y + Real(40) * Sin(gun), Real(8), FanAngle(gun, 12, b, Real(0.058)), speed,
               325, VolleyParam(t));
  }
}

void Fire(int n, int slot, const Point& p, const Terms& T) {
  const int age = enemy.age[slot];
  if (age >= SinkAge) return;
  // L is the fire cycle in frames; with every term 0 it is 104.
  const int L = 104 + 30 * (T.X + 2 * T.N) + 100 * T.E;
  const Point muzzle[2] = {Turret(n, p, 0), Turret(n, p, 1)};
  if (stageNumber < 5) {
    // Adding 2L keeps the remainder non-negative for ages below 60; the phase t counts from age
    // 60.
    const int t = (age + 2 * L - 60) % L;
    const int w = 10 + 12 * T.X;
    // Volleys fall every w frames from t 0; with T.X, T.E and T.V all 0 that is four volleys at t
    // 0, 10, 20 and 30, and with T.X 1 two volleys at 0 and 22.
    if (age >= 60 && t % w == 0 && t < (2 * (2 - T.X) - T.E + T.V) * w) {
      // When T.E or T.N is set, the turrets take turns by whole cycles (0 on even cycles, 1 on
      // odd); otherwise only is -1 and both fire.
      const int only = (T.E + T.N > 0) ? ((age + 2 * L - 60) % (2 * L)) / L : -1;
      for (int g = 0; g < 2; ++g) {
        if (only < 0 || only == g) FireStage2Fan(n, muzzle[g], t, w, T);
      }
    }
  } else {
    const int t = (age + 2 * L - 80) % L;
    // Stage 5 below Extreme: calls at t multiples of 10, starting at 10(T.N + 2T.E) and ending at
    // 40, give rows before 40 and the fan at 40; with T.E 1 the rows start at 20.
    if (T.X == 0 && age >= 80 && t % 10 == 0 && 10 * (T.N + 2 * T.E) <= t && t < 50) {
      for (int g = 0; g < 2; ++g) FireStage5Rows(n, muzzle[g], t, T);
    }
    if (T.X != 0 && age >= 80 && (t == 0 || t == 22 || t == 44)) {
      for (int g = 0; g < 2; ++g) FireStage5Extreme(n, muzzle[g], t);
    }
  }
  // With two players the target switches once per cycle, at phase 60 counted from age 80, in
  // either stage.
  if (playerCount >= 2 && (age + 2 * L - 80) % L == 60) enemy.targetPlayer[slot] = 1 - enemy.targetPlayer[slot];
}

// ---- Dying ----

void RunDying(int slot) {
  const int age = enemy.age[slot];
  if (age < SinkAge) return;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  RunCountedExplosions(slot, kOpeningCounted, 1, x, y, cameraX, 1);
  RunCountedExplosions(slot, kOpening, OpeningCount, x, y, cameraX, 0);
  // Every 8 frames until StaggeredAge an explosion spawns at an offset built from sceneFrame and
  // the truncated y, dx in -126 to 173 and dy in -40 to 139.
  if (age < StaggeredAge && age % 8 == 0) {
    const int ty = TruncInt(y);
    const int dx = ((sceneFrame % 35) * 23 + (ty % 56) * 6) % 300 - 126;
    const int dy = ((sceneFrame % 32) * 134 + (ty % 38) * 3) % 180 - 40;
    SpawnExplosionCounted(x + Real(dx) + cameraX, y + Real(dy), 3, 0, PiTimes(-0.48), Real(0.9), CreditedSide(slot), 0);
  }
  // Sound 14 repeats every 10 frames from 10010 to 10070; sound 11 marks age 10071, the first
  // kClosing entry.
  if (10010 <= age && age <= 10074 && age % 10 == 0) PlayEnemySound(14);
  if (age == 10071) PlayEnemySound(11);
  RunCountedExplosions(slot, kClosing, ClosingCount, x, y, cameraX, 0);
  if (age == FreeAge) enemy.alive[slot] = 0;
}

void RunAlligator(int n) {
  const int slot = BeginRow(AlligatorFirstRow, n);
  int a = enemy.age[slot];
  const Terms T = SecondGenerationTerms();

  if (a == 0) {
    // First frame only: target from a hash of the score seed, multiplier and instance, 3100 + 300
    // T.F hit points, and the gun starting at pi + 0.1.
    enemy.targetPlayer[slot] = SideFromHash(scoreSeed % 23 + topMultiplier % 46 + n);
    enemy.hitPoints[slot] = 3100 + 300 * T.F;
    enemySpawnCount += 1;
    alligatorGunAngle[n] = Real(kPi.Value() + 0.1);
  }
  if (a >= MinAge && a < SinkAge) TakeLockOnTarget(slot, AlligatorLockSize);
  if (a < SinkAge) {
    const int p = enemy.pattern[slot];
    if (p == 0 || p == 1) SweepRoute(n, slot, a);
    // CurveRoute may jump the age; a then carries the jumped value into the hit tests below.
    if (2 <= p && p <= 4) a = CurveRoute(n, slot, a);
  }
  // Movement continues after death, with speed cut each frame in DrawAlligator.
  MoveByHeading(slot);
  // The lock point is 35 below the position, in screen y.
  if (a >= MinAge && a < SinkAge) RefreshLockPoint(slot, enemy.x[slot], enemy.y[slot] + Real(35) - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    TestHits(slot, a);
    // A zero count before MinAge leaves the unit alive and untouchable until then.
    if (a >= MinAge && enemy.hitPoints[slot] < 1) DestroyAlligator(slot);
  }
  // Sink must precede Pivot so the turrets follow this frame's tilt; aiming precedes drawing for
  // its draw state, and drawing precedes Fire as in this order.
  Sink(n, slot);
  const Point p = Pivot(n, slot);
  AimTurrets(n, slot, p);
  DrawAlligator(n, slot, p);
  Fire(n, slot, p, T);
  RunDying(slot);

  AdvanceAge(slot);
  // The row is dropped once x passes 790, off the right edge.
  if (enemy.x[slot] > Real(790)) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

// Steps each Alligator row through RunAlligator, with alligatorActive passed along.
void UpdateAlligator() { WalkRows(AlligatorFirstRow, AlligatorCount, 1, AnyAlive, RunAlligator, alligatorActive); }
