// The looks, guns and fire of the four classes of small enemy: a body drawn
// by heading (animated by the distance travelled) or without direction, a
// gun turning toward the aimed side in 24 steps, and each class's shots.
// A wreck draws its body only.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/small_enemy_parts.h"
#include "game/engine/enemy_table.h"
#include "game/engine/scene_state.h"

namespace {

// SheetImage pairs each sheet with the next one, so the Astral draws from sheets 8 and 9, the
// second Astral look from 10 and 11, and the Jacaranda from 123/124 and 125/126.
constexpr int AstralSheet = 8;
constexpr int AstralSecondSheet = 10;  // kind 32
constexpr int JacarandaGunSheet = 123;
constexpr int JacarandaBodySheet = 125;
constexpr int EnemyRowTwo = 2;  // its x and age fade the look of pattern 36

// Squared radii of the near-side rule.
constexpr int VehicleNearSide = 30000;
// Squared, like VehicleNearSide, because ShipNear hands the value to ShipWithin as given; the
// Astral and the Jacaranda use this one.
constexpr int EmplacementNearSide = 26400;

int E() { return easyFlag; }
int N() { return normalFlag; }
int VH() { return veryHardFlag; }
int EX() { return extremeFlag; }

// The body's direction: the heading to the nearest sixteenth of a turn
// (0 right, 4 down, 8 left, 12 up).
int BodyDirection(Real heading) {
  // Worked example: heading 0 gives (2π + 0.1963) / 2π × −16 = −16.4998, truncated to −16, and (16
  // + 16) % 16 = 0. Heading −π/2 gives −12.4998, then −12, and 28 % 16 = 12, which is up.
  const int d = (16 - TruncInt((kTwoPi + heading + Real(0.1963)) / kTwoPi * Real(-16))) % 16;
  // The remainder is negative for headings more than a turn below zero, so it is brought back into
  // 0 to 15.
  return d < 0 ? d + 16 : d;
}

// The 24th of a turn of the gun angle plus pi (0 left, 6 up, 12 right, 18 down).
int SmallEnemyDirection24(Real gunAngle) {
  // Worked example: gun angle 0 gives (3π + 0.1309) / 2π × −24 = −36.5, truncated to −36, and 60 %
  // 24 = 12. FireLine inverts this, since (12 + 12) × 2π / 24 is a full turn, which points the
  // same way as 0.
  const int k = (24 - TruncInt((kTwoPi + gunAngle + Real(3.271592653589793)) / kTwoPi * Real(-24))) % 24;
  return k < 0 ? k + 24 : k;
}

// The line of fire of gun step k.
Real FireLine(int k) { return Real(k + 12) * kTwoPi * Real(0.041666666666666664); }

// Turns the gun toward the aim side seen from the gun point (gx, gy) of the
// unit; on the spawn frame the gun starts on the aim.
void AimGun(int n, int slot, int age, int gx, int gy, Real ox, Real oy) {
  // The gun point is relative to the unit and converted to screen y with the origin (ox, oy), so
  // the aim is taken from where the gun is drawn.
  const Real a = AimAngle(slot, enemy.x[slot] + Real(gx) - ox, enemy.y[slot] + Real(gy) - cameraY - oy);
  Real& g = smallEnemy.gunAngle[n];
  // Setting g to a first means the step on the spawn frame starts from the aim, not from a stale
  // angle left by the row's previous unit.
  if (age == 0) g = a;
  g = StepToward(WrapUpThenDown(g, a), a, Real(0.08));
}

// The near-side rule: a ship of an active side closer than the radius.
bool ShipNear(int slot, Real ox, Real oy, int radius2) {
  // The unit's screen position is used, so the test follows the same origin as the drawing.
  return ShipWithin(enemy.x[slot] - ox, enemy.y[slot] - cameraY - oy, Real(radius2));
}

// One bullet: the pool is always searched; the bullet is written and starts
// only when its start lies inside the band of screen y and extra holds.
void StartBullet(Real bx, Real by, Real angle, Real speed, int type, Real bandTop, Real bandBottom, bool extra) {
  // With no free bullet the shot is dropped silently; the fire timers do not retry it on the next
  // frame.
  const int i = FindFreeEnemyBullet();
  if (i < 0) return;
  WriteBullet(i, bx, by, angle, speed, type);
  const Real sy = by - cameraY;
  // Both band limits are strict, so a start exactly on 18 or 462 is written but not launched.
  if (bandTop < sy && sy < bandBottom && extra) LaunchBullet(i);
}

// The start of a gun-line bullet from the muzzle offset (mx, my) of the unit.
Real MuzzleX(int slot, Real angle, int mx, Real ox) {
  // The bullet starts 8 pixels out along its line from the muzzle, and the origin is truncated to
  // match the integer draw position of the gun cell.
  return Real(8) * Cos(angle) + enemy.x[slot] + Real(mx) - Real(TruncInt(ox));
}
Real MuzzleY(int slot, Real angle, int my, Real oy) {
  return Real(8) * Sin(angle) + enemy.y[slot] + Real(my) - Real(TruncInt(oy));
}

// Each term is truncated on its own, as the draw calls use integer pixels.
int GroundY(int slot) { return TruncInt(enemy.y[slot]) - TruncInt(cameraY) - TruncInt(sceneryY); }
int GroundX(int slot) { return TruncInt(enemy.x[slot]) - TruncInt(cameraX); }

void RaiseFireInterval(int n) {
  // Called before the Rabbit, Reindeer and Astral draw, so ModTrunc never sees an interval below 5
  // unless a difficulty override below writes a smaller one later in the same frame.
  if (smallEnemy.fireInterval[n] < 5) smallEnemy.fireInterval[n] = 5;
}

// ---- Rabbit ----

struct BodyCell {
  // Size, source corner and anchor; the anchor is subtracted from the unit's position so the
  // unit's point lands inside the cell.
  int w, h, sx, sy, ax, ay;
};
// By body direction; 1 and 3 are drawn as 2 and 4; direction 2 animates
// across (sx + 84 f) instead of down.
const BodyCell kRabbitBody[16] = {
    {93, 53, 80, 64, 40, 20}, {84, 65, 321, 382, 35, 26}, {84, 65, 321, 382, 35, 26}, {74, 59, 168, 0, 35, 24},
    {74, 59, 168, 0, 35, 24}, {67, 60, 550, 0, 29, 24},   {71, 62, 479, 0, 28, 23},   {81, 60, 87, 0, 38, 24},
    {87, 53, 0, 0, 43, 20},   {75, 55, 324, 0, 43, 21},   {82, 58, 242, 0, 43, 22},   {80, 63, 399, 0, 41, 23},
    {80, 62, 0, 64, 36, 25},  {87, 53, 0, 0, 43, 20},     {87, 53, 0, 0, 43, 20},     {87, 53, 0, 0, 43, 20},
};

struct GunCell {
  // dx, dy place the cell relative to the unit; mx, my are the muzzle inside the cell, added to
  // dx, dy for the bullet start.
  int w, h, sx, sy, dx, dy, mx, my;
};
// Indexed by the 24-step gun direction; the first 12 cells sit on source row 0 and the rest on row
// 25, and RunRabbit adds 50 for the folded look.
const GunCell kRabbitGun[24] = {
    {38, 25, 0, 0, -23, -38, 1, 14},    {35, 25, 38, 0, -20, -38, 1, 11},   {31, 25, 73, 0, -17, -38, 2, 8},
    {24, 25, 104, 0, -13, -38, 1, 4},   {19, 25, 128, 0, -8, -38, 2, 2},    {15, 25, 147, 0, -6, -38, 1, 1},
    {15, 25, 162, 0, -6, -38, 7, 1},    {15, 25, 177, 0, -6, -38, 11, 1},   {21, 25, 192, 0, -7, -38, 19, 1},
    {23, 25, 213, 0, -7, -38, 21, 4},   {32, 25, 236, 0, -9, -38, 30, 8},   {37, 25, 268, 0, -13, -38, 35, 10},
    {38, 25, 0, 25, -11, -31, 38, 7},   {37, 25, 38, 25, -10, -31, 36, 13}, {32, 25, 75, 25, -9, -31, 31, 17},
    {24, 25, 107, 25, -6, -31, 23, 20}, {20, 25, 131, 25, -6, -31, 18, 22}, {15, 25, 151, 25, -6, -31, 12, 24},
    {15, 25, 166, 25, -6, -31, 7, 24},  {15, 25, 181, 25, -6, -31, 2, 24},  {19, 25, 196, 25, -9, -31, 2, 23},
    {24, 25, 215, 25, -13, -31, 1, 21}, {31, 25, 239, 25, -18, -31, 1, 17}, {35, 25, 270, 25, -21, -31, 1, 14},
};

// Kind 20 unfolds between its look of kind 10 and that of kind 0.
constexpr int UnfoldingLook = -1;

void DrawRabbitBody(int n, int slot, int age) {
  const int kind = smallEnemy.kind[n];
  // The odometer grows by speed × 100 each frame, so at speed 2 the frame f flips about every
  // second frame, and a stopped unit keeps its frame.
  const int f = smallEnemy.odometer[n] / 360 % 2;
  const int d = BodyDirection(enemy.heading[slot]);
  BodyCell c = kRabbitBody[d];
  // The second animation frame lies 127 pixels below the first.
  int offset = 127 * f;
  // Directions 1 and 2 share one cell, and their two frames sit side by side at 321 and 405.
  const bool across = d == 1 || d == 2;
  if (across) {
    c.sx = 321 + 84 * f;
    offset = 0;
  }
  // The age at which kind 20 starts to unfold; pattern 14 starts 21 frames later.
  const int t = enemy.pattern[slot] == 14 ? 232 : 211;
  int look = kind;
  // Kind 20 shows look 10 before t, unfolds for t to t + 19, and shows kind 0 from t + 20 on.
  if (kind == 20) look = age < t ? 10 : (age < t + 20 ? UnfoldingLook : 0);
  if (look == 10) {
    // Look 10 moves only the cells on source row 0 to row 254; cells on rows 64 and 382 keep their
    // place.
    if (c.sy == 0) c.sy = 254;
    if (!across) offset = 64 * f;
  } else if (look == UnfoldingLook) {  // five frames of four
    // (age − t) / 4 runs 0 to 4 over the 20 unfolding frames, giving source x 215, 296, 377, 458
    // and 539.
    c = {81, 60, 215 + 81 * ((age - t) / 4), 64, 38, 24};
    offset = 0;
  } else if (look == 30) {
    c = {74, 59, 74 * f, 382, 35, 24};
    offset = 0;
  } else if (look == 40) {
    c = {86, 53, 148 + 87 * f, 382, 43, 20};
    offset = 0;
  }
  // An odd flash timer draws the flash form of the cell.
  DrawSpriteRectFlash(TruncInt(enemy.x[slot]) - c.ax - TruncInt(cameraX), GroundY(slot) - c.ay, rabbitImage,
                      enemy.flashTimer[slot] % 2, c.sx, c.sy + offset, c.sx + c.w, c.sy + offset + c.h);
}

void RunRabbit(int n, int slot, int age, bool hidden) {
  RaiseFireInterval(n);
  DrawRabbitBody(n, slot, age);
  // A wreck keeps its body but has no gun and never fires.
  if (smallEnemy.wrecked[n] != 0) return;

  AimGun(n, slot, age, 2, -16, cameraX, sceneryY);
  const int k = SmallEnemyDirection24(smallEnemy.gunAngle[n]);
  const GunCell& g = kRabbitGun[k];
  const int kind = smallEnemy.kind[n];
  const int p = enemy.pattern[slot];
  const int t = p == 14 ? 232 : 211;
  // The gun switches to its unfolded row at t + 10, ten frames before the body finishes unfolding.
  const int lift = (kind == 10 || (kind == 20 && age < t + 10)) ? 50 : 0;
  DrawSpriteRectFlash(TruncInt(enemy.x[slot]) + g.dx - TruncInt(cameraX), GroundY(slot) + g.dy, canon4Image,
                      enemy.flashTimer[slot] % 2, g.sx, g.sy + lift, g.sx + g.w, g.sy + lift + 25);

  int& interval = smallEnemy.fireInterval[n];
  // Rewritten every frame on Extreme, for example 23 on stage 1 and 17 on stage 3.
  if (EX() > 0) interval = 26 - 3 * stageNumber;
  // A shot needs the age on the interval, the unit right of screen x 260 (230 on Extreme), an age
  // past the start delay, and at least 1000 frames into the scene.
  const bool due = ModTrunc(age, interval) == 0 && enemy.x[slot] - cameraX > Real(260 - 30 * EX()) &&
                   age > 20 - 16 * (VH() + EX()) && sceneFrame >= 1000;
  // Patterns 13 and 14 hold fire for their first 80 and 114 frames; patterns 15, 24 and 34 hold
  // fire while hidden.
  const bool held = (p == 13 && age < 80) || (p == 14 && age < 114) || ((p == 15 || p == 24 || p == 34) && hidden);
  if (!due || held || ShipNear(slot, cameraX, sceneryY, VehicleNearSide)) return;
  const Real angle = FireLine(k);
  // Worked example: stage 1 without Very Hard or Extreme gives 4; stage 3 on Very Hard gives 4 +
  // 0.4 + 0.5 = 4.9.
  const Real speed = Real(4) + Real(0.2) * Real(stageNumber - 1) + Real(0.21) * Real(EX()) + Real(0.5) * Real(VH());
  // Pattern 17 launches from a wider band, −20 to 480, than the usual 18 to 462.
  const bool wide = p == 17;
  StartBullet(MuzzleX(slot, angle, g.dx + g.mx, cameraX), MuzzleY(slot, angle, g.dy + g.my, sceneryY), angle, speed,
              103 + 200 * EX(), Real(wide ? -20 : 18), Real(wide ? 480 : 462), true);
}

// ---- Reindeer ----

struct TrackedCell {
  int w, h, sx, sy, ax, ay;
  // The strip is drawn at (px, py) inside the cell, from the same source x as the body.
  int sw, sh, px, py;  // the track strip and its place inside the cell
};
// Used for directions 0 to 3, 8 and 13 to 15.
const TrackedCell kWideHull = {103, 51, 0, 0, 52, 17, 68, 11, 23, 34};
const TrackedCell kReindeerBody[16] = {
    kWideHull,
    kWideHull,
    kWideHull,
    kWideHull,
    {74, 59, 168, 0, 35, 24, 68, 11, 23, 34},
    {67, 60, 550, 0, 29, 24, 68, 11, 23, 34},
    {71, 62, 479, 0, 28, 23, 68, 11, 23, 34},
    {97, 67, 103, 0, 46, 24, 51, 24, 33, 35},
    kWideHull,
    {103, 64, 200, 0, 57, 26, 86, 25, 6, 30},
    {103, 64, 200, 0, 56, 26, 86, 25, 6, 30},
    {80, 63, 399, 0, 41, 23, 68, 11, 23, 34},
    {80, 62, 0, 64, 36, 25, 68, 11, 23, 34},
    kWideHull,
    kWideHull,
    kWideHull,
};
// The source x of look variants 1, 2 and 3, in every direction.
const int kReindeerVariantX[3] = {303, 406, 503};

// Gun cells; the source y follows from k (see ReindeerGunY).
const GunCell kReindeerGun[24] = {
    {91, 30, 0, 0, -57, -27, 0, 16},    {81, 35, 0, 0, -51, -31, 2, 11},    {67, 36, 91, 0, -40, -31, 2, 10},
    {44, 40, 81, 0, -22, -32, 2, 14},   {38, 37, 158, 0, -16, -32, 8, 17},  {37, 37, 125, 0, -15, -32, 12, 19},
    {36, 37, 196, 0, -15, -32, 18, 19}, {37, 37, 162, 0, -16, -32, 25, 19}, {38, 37, 232, 0, -18, -32, 30, 17},
    {44, 40, 199, 0, -18, -32, 41, 14}, {67, 36, 270, 0, -20, -29, 63, 10}, {81, 35, 243, 0, -25, -31, 79, 11},
    {91, 30, 0, 0, -26, -27, 90, 17},   {82, 38, 0, 0, -25, -31, 80, 35},   {71, 44, 91, 0, -20, -29, 69, 41},
    {49, 51, 82, 0, -18, -32, 46, 46},  {38, 50, 162, 0, -17, -32, 33, 47}, {37, 51, 131, 0, -16, -32, 27, 48},
    {36, 51, 200, 0, -15, -32, 18, 48}, {37, 51, 168, 0, -15, -32, 10, 48}, {38, 50, 236, 0, -17, -32, 5, 47},
    {49, 51, 205, 0, -27, -32, 3, 46},  {71, 44, 274, 0, -44, -31, 2, 41},  {82, 38, 254, 0, -52, -31, 2, 35},
};

int ReindeerGunY(int k, int kind) {
  // Even and odd steps alternate between two source rows, and the second half turn uses rows 77
  // and 128; for example k = 5 gives 37 and k = 14 gives 77.
  const int base = k < 12 ? (k % 2 == 0 ? 0 : 37) : (k % 2 == 0 ? 77 : 128);
  // Kinds 11, 21 and 31 take the second set 179 lower, the same offset the faded look adds.
  return base + ((kind == 11 || kind == 21 || kind == 31) ? 179 : 0);
}

// The fade of pattern 36 near enemy row 2: -1 none, else 0 < q <= 1.
Real ReindeerFade(int slot) {
  if (enemy.pattern[slot] != 36) return Real(-1);
  const int a2 = enemy.age[EnemyRowTwo];
  const Real x2 = enemy.x[EnemyRowTwo];
  const Real x = enemy.x[slot];
  // The fade applies only while row 2 has an age from 1 to 20106 and the unit lies between x2 −
  // 242 and x2 + 405.
  if (!(0 < a2 && a2 < 20107 && x2 - Real(242) < x && x < x2 + Real(405))) return Real(-1);
  // Worked example: at x = x2 + 81, q = 32.4, clamped to 1; at x = x2 + 400, q = (324 − 319) × 0.1
  // = 0.5; at the left edge q is 0.1.
  const Real q = (Real(324) - Fabs(x2 + Real(81) - x)) * Real(0.1);
  return q > Real(1) ? Real(1) : q;
}

// The blend of the faded look: nearest filter, alpha q.
void BeginFade(Real q) {
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  // q in (0, 1] maps to an alpha of 0 to 255, truncated.
  drawAlpha = TruncInt(q * Real(255));
}
void EndFade() { drawAlpha = 255; }

// Draws the body and the track strip at (x, y), from source x sx.
void DrawReindeerHull(const TrackedCell& c, int sx, int wreck, int f, int x, int y, int flash, bool blended) {
  // The wreck's body lies one cell height below the intact one.
  const int bodyTop = c.sy + c.h * wreck;
  // The strips start below both body rows, and f picks one of their three frames.
  const int stripTop = c.sy + 2 * c.h + f * c.sh;
  if (blended) {
    DrawSpriteRectBlendedFlash(Real(x), Real(y), reindeerImage, flash, sx, bodyTop, sx + c.w, bodyTop + c.h);
    DrawSpriteRectBlendedFlash(Real(x + c.px), Real(y + c.py), reindeerImage, flash, sx, stripTop, sx + c.sw,
                               stripTop + c.sh);
    return;
  }
  DrawSpriteRectFlash(x, y, reindeerImage, flash, sx, bodyTop, sx + c.w, bodyTop + c.h);
  DrawSpriteRectFlash(x + c.px, y + c.py, reindeerImage, flash, sx, stripTop, sx + c.sw, stripTop + c.sh);
}

// The volley of a Reindeer: n shots g frames apart, by stage and difficulty.
void ReindeerVolley(int& count, int& gap) {
  // On Easy or Normal the volley ignores the stage: Normal fires 3 shots and Easy 2, 12 frames
  // apart.
  if (E() + N() > 0) {
    count = 3 - E();
    gap = 12;
  } else if (stageNumber <= 1) {
    count = 3 + EX();
    gap = 12 - 3 * EX() - 2 * VH();
  } else if (stageNumber == 2) {
    count = 3 + VH() + 2 * EX();
    gap = 12 - 4 * EX() - 3 * VH();
  } else if (stageNumber <= 4) {
    // For example, stage 3 on Very Hard fires 5 shots 7 frames apart.
    count = 4 + VH() + 2 * EX();
    gap = 9 - 3 * EX() - 2 * VH();
  } else {
    count = 5 + VH() + 2 * EX();
    gap = 7 - 2 * VH() - 2 * EX();
  }
}

void RunReindeer(int n, int slot, int age) {
  RaiseFireInterval(n);
  const int kind = smallEnemy.kind[n];
  const int flash = enemy.flashTimer[slot] % 2;
  const Real ox = smallEnemyViewX, oy = smallEnemyViewY;
  // Three strip frames, each lasting 167 odometer units.
  const int f = smallEnemy.odometer[n] / 167 % 3;
  const TrackedCell& c = kReindeerBody[BodyDirection(enemy.heading[slot])];
  const int variant = kind / 10;
  // Variants 1 to 3 take one source x for every direction; any other kind / 10 takes the
  // direction's own x.
  const int sx = (variant >= 1 && variant <= 3) ? kReindeerVariantX[variant - 1] : c.sx;
  const int wreck = smallEnemy.wrecked[n] != 0 ? 1 : 0;
  const int ix = TruncInt(enemy.x[slot]);
  const int iy = TruncInt(enemy.y[slot]) - TruncInt(cameraY);
  const Real q = ReindeerFade(slot);
  // Since q is −1 when there is no fade, the plain look is drawn then. Below 1 both looks are
  // drawn, and at 1 only the faded one.
  const bool plain = q < Real(1);
  const bool faded = q > Real(0);
  if (plain) DrawReindeerHull(c, sx, wreck, f, ix - c.ax - TruncInt(ox), iy - c.ay - TruncInt(oy), flash, false);
  if (faded) {
    BeginFade(q);
    // The faded look comes from 503 to the right on the sheet and is placed by cameraX and
    // sceneryY instead of the small-enemy view origin.
    DrawReindeerHull(c, sx + 503, wreck, f, ix - c.ax - TruncInt(cameraX), iy - c.ay - TruncInt(sceneryY), flash, true);
    EndFade();
  }
  if (wreck != 0) return;

  AimGun(n, slot, age, 2, -16, ox, oy);
  const int k = SmallEnemyDirection24(smallEnemy.gunAngle[n]);
  const GunCell& g = kReindeerGun[k];
  const int gy = ReindeerGunY(k, kind);
  if (plain) {
    // The gun is drawn in each look the hull took, so it fades with it.
    DrawSpriteRectFlash(ix + g.dx - TruncInt(ox), iy + g.dy - TruncInt(oy), canon5Image, flash, g.sx, gy, g.sx + g.w,
                        gy + g.h);
  }
  if (faded) {
    BeginFade(q);
    DrawSpriteRectBlendedFlash(Real(ix + g.dx - TruncInt(cameraX)), Real(iy + g.dy - TruncInt(sceneryY)), canon5Image,
                               flash, g.sx, gy + 179, g.sx + g.w, gy + 179 + g.h);
    EndFade();
  }

  int& interval = smallEnemy.fireInterval[n];
  // On Very Hard or Extreme the interval is rewritten each frame: 56, or 46 with Extreme.
  if (VH() + EX() > 0) interval = 56 - 10 * EX();
  // Worked example: interval 56 on Very Hard gives phase (20 + age) mod 56, so the volley begins
  // at age 36, 92, 148 and so on.
  const int phase = ModTrunc(interval - 16 * (VH() + EX()) - 20 + age, interval);
  int count = 0, gap = 1;
  ReindeerVolley(count, gap);
  const Real x = enemy.x[slot];
  const Real screenY = enemy.y[slot] - oy - cameraY;
  // Shots fall on phases 0, gap, …, gap × (count − 1) of each interval, while the unit lies
  // between screen y 20 and 470.
  bool due = 0 <= phase && phase < gap * count && ModTrunc(phase, gap) == 0 && x - ox > Real(260 - 30 * EX()) &&
             age >= 20 - 16 * (VH() + EX()) && Real(20) < screenY && screenY < Real(470) && sceneFrame >= 1000;
  // Pattern 18 fires only from age 110 to 460; after 530 RunSmallEnemy moves it off the left of
  // the camera.
  if (enemy.pattern[slot] == 18 && !(110 <= age && age <= 460)) due = false;
  if (!due || ShipNear(slot, ox, oy, VehicleNearSide)) return;
  const Real angle = FireLine(k);
  // On Easy and Normal the stage term vanishes, so for example Normal fires at 4.4 on any stage.
  const Real speed = Real((1 - N() - E()) * (stageNumber - 1) + EX()) * Real(0.2) + Real(0.5) * Real(VH()) + Real(4.4);
  const Real bx = MuzzleX(slot, angle, g.dx + g.mx, ox);
  // The bullet launches only while its start is left of screen x 620.
  StartBullet(bx, MuzzleY(slot, angle, g.dy + g.my, oy), angle, speed, 116 + 200 * EX(), Real(18), Real(462),
              bx < Real(620));
}

// ---- Astral ----

const GunCell kAstralGun[24] = {
    {90, 29, 0, 52, -64, -30, 6, 13},     {83, 33, 118, 182, -58, -35, 2, 4},   {73, 44, 90, 52, -53, -45, 5, 5},
    {59, 56, 0, 182, -38, -56, 3, 2},     {46, 62, 163, 52, -23, -62, 3, 3},    {41, 64, 284, 182, -21, -64, 8, 2},
    {45, 64, 209, 52, -24, -65, 22, 2},   {41, 64, 325, 182, -23, -64, 32, 2},  {46, 62, 254, 52, -24, -62, 42, 3},
    {59, 56, 59, 182, -24, -56, 56, 2},   {73, 44, 300, 52, -23, -45, 67, 6},   {83, 33, 201, 182, -29, -35, 80, 4},
    {88, 29, 0, 116, -30, -30, 84, 13},   {85, 31, 132, 246, -34, -31, 84, 26}, {79, 43, 88, 116, -32, -32, 77, 38},
    {66, 54, 0, 246, -30, -31, 65, 46},   {52, 59, 167, 116, -28, -32, 49, 55}, {48, 64, 302, 246, -27, -33, 38, 61},
    {45, 65, 219, 116, -24, -33, 22, 62}, {48, 64, 350, 246, -25, -33, 9, 61},  {52, 59, 264, 116, -28, -32, 4, 55},
    {66, 54, 66, 246, -39, -31, 1, 46},   {79, 43, 316, 116, -51, -32, 2, 37},  {85, 31, 217, 246, -57, -31, 1, 26},
};

KitImageHandle SheetImage(int sheet, int slot) {
  // The flash timer picks between the sheet and the one after it, so sheet + 1 must exist.
  return FlashImage(stageSpriteImages[sheet], stageSpriteImages[sheet + 1], enemy.flashTimer[slot]);
}

void RunAstral(int n, int slot, int age, bool hidden) {
  RaiseFireInterval(n);
  const int kind = smallEnemy.kind[n];
  const int flash = enemy.flashTimer[slot] % 2;
  const bool second = kind == 32;
  const KitImageHandle image = SheetImage(second ? AstralSecondSheet : AstralSheet, slot);
  // Kinds 2, 12 and 22 take body x 0, 98 and 196; kind 32 uses its own sheet at x 0.
  const int bodyX = second ? 0 : 98 * (kind / 10);
  DrawSpriteRectFlash(GroundX(slot) - 45, GroundY(slot) - 15, image, flash, bodyX, 0, bodyX + 98, 52);

  if (smallEnemy.wrecked[n] == 0) {
    AimGun(n, slot, age, -2, -14, cameraX, sceneryY);
    const int k = SmallEnemyDirection24(smallEnemy.gunAngle[n]);
    const GunCell& g = kAstralGun[k];
    DrawSpriteRectFlash(TruncInt(enemy.x[slot]) + g.dx - TruncInt(cameraX), GroundY(slot) + g.dy, image, flash, g.sx,
                        g.sy, g.sx + g.w, g.sy + g.h);
    int& interval = smallEnemy.fireInterval[n];
    // Worked example: on Extreme, stage 1 gives 36 and stage 4 gives 24.
    if (EX() > 0) interval = (10 - stageNumber) * 4;
    const bool due = ModTrunc(age, interval) == 0 && enemy.x[slot] - cameraX > Real(260 - 30 * EX()) &&
                     age > 20 - 16 * (VH() + EX());
    // On stages 1 and 2 nothing fires before scene frame 1050, and pattern 16 holds fire while
    // hidden.
    const bool held = (stageNumber <= 2 && sceneFrame < 1050) || (enemy.pattern[slot] == 16 && hidden);
    if (due && !held && !ShipNear(slot, cameraX, sceneryY, EmplacementNearSide)) {
      const Real angle = FireLine(k);
      // One shot, or three on Extreme, all on the same line and each 0.2 slower than the last, so
      // they travel in a row.
      for (int j = 0; j <= 2 * EX(); ++j) {
        const Real speed = Real(4.5) + Real(0.5) * Real(VH()) + Real(0.2) * Real(EX()) +
                           Real(0.2) * Real(stageNumber - 1) - Real(0.2) * Real(j);
        StartBullet(MuzzleX(slot, angle, g.dx + g.mx, cameraX), MuzzleY(slot, angle, g.dy + g.my, sceneryY), angle,
                    speed, 119 + 206 * EX(), Real(18), Real(462), true);
      }
    }
  }
  // Counts the wreck's frames; RunSmallEnemy keeps the wreck out of reach of shots until this
  // reaches cls × 4 + 8.
  if (smallEnemy.wrecked[n] != 0) smallEnemy.routeTime[n] += 1;
}

// ---- Jacaranda ----

// The two muzzles of gun cell c, points of the cell's 112 x 100 frame.
struct MuzzlePair {
  // The first and second muzzle points, in the gun cell's own pixels.
  int x1, y1, x2, y2;
};
const MuzzlePair kJacarandaMuzzles[24] = {
    {1, 41, 21, 65},   {3, 55, 24, 78},   {3, 65, 31, 84},   {9, 77, 48, 90},    {18, 85, 62, 91},
    {25, 92, 69, 94},  {34, 93, 78, 93},  {43, 94, 87, 92},  {50, 92, 94, 85},   {64, 90, 103, 77},
    {78, 84, 107, 65}, {89, 79, 110, 55}, {91, 65, 112, 41}, {88, 50, 110, 26},  {75, 34, 105, 19},
    {61, 19, 96, 8},   {49, 10, 88, 4},   {42, 6, 83, 5},    {34, 8, 78, 8},     {27, 5, 68, 6},
    {23, 4, 62, 9},    {15, 7, 50, 18},   {5, 18, 35, 33},   {2, 25, 24, 49},
};

int JacarandaInterval() {
  // Worked example: stage 1 without a difficulty flag gives 140, and stage 5 on Very Hard gives
  // −30 − 40 + 140 = 70. Results below 40 are raised to 40.
  int interval = 30 * (N() - stageNumber / 5 + E()) - 40 * VH() + 140;
  if (interval < 40) interval = 40;
  // This comes after the floor of 40, so stage 3 before frame 6000 uses 100, or 70 on Very Hard.
  if (stageNumber == 3 && sceneFrame < 6000) interval = 100 - 30 * VH();
  // Normal doubles the interval and Easy triples it; for example, Normal on stage 1 gives 170 × 2
  // = 340.
  if (E() + N() > 0) interval *= N() + 2 * E() + 1;
  return interval;
}

// The muzzle (1 or 2, 3 beyond the second on Extreme) whose shot is due at
// the phase, or 0.
int JacarandaMuzzleDue(int slot, int phase) {
  const Real sx = enemy.x[slot] - cameraX;
  const bool inX = Real(290 - 30 * EX()) < sx && sx < Real(675);
  // On Extreme, phases 0, 50 and 100 pick muzzles 1, 2 and 3, and further multiples of 50 pick
  // higher numbers still.
  if (EX() > 0) return (phase % 50 == 0 && inX) ? phase / 50 + 1 : 0;
  const Real sy = enemy.y[slot] - sceneryY - cameraY;
  const int b = 30 + 9999 * E();
  int h = 0;
  // Muzzle 1 fires on phases 0, 5 and 10 without a difficulty flag, on 0 and 5 on Normal, and on 0
  // only on Easy, and only between screen y 25 and 460.
  if (phase < 5 * (VH() - N() - E() + 3) && phase % 5 == 0 && inX && Real(25) < sy && sy < Real(460)) h = 1;
  // Muzzle 2 starts at phase 30. On Easy, b is 10029, which no Easy interval reaches (at most
  // 510), so muzzle 2 never fires there.
  if (b <= phase && phase < b + 5 * (3 - N() - E()) && (phase - b) % 5 == 0 && inX) h = 2;
  return h;
}

void JacarandaVolley(int slot, int c, int h, int phase) {
  const MuzzlePair& m = kJacarandaMuzzles[c];
  // h = 1 picks the first point and h = 2 the second; h = 3 steps the same distance again beyond
  // the second.
  const int px = m.x1 + (h - 1) * (m.x2 - m.x1);
  const int py = m.y1 + (h - 1) * (m.y2 - m.y1);
  // One group of one shot, or five groups of three on Extreme, which makes 15 bullets.
  const int groups = 4 * EX() + 1;
  const int late = (stageNumber == 3 && sceneSubFrame > 0) ? 1 : 0;
  const int b = 30 + 9999 * E();
  // Because c = (24 − k) % 24, this equals the line of gun step k in the other classes.
  const Real line = Real(12 - c) * kTwoPi * Real(0.041666666666666664);
  for (int j = 0; j < groups; ++j) {
    for (int k = 0; k <= 2 * EX(); ++k) {
      // On Extreme the groups are spaced 0.04 apart around the line (−0.08 to +0.08) and the three
      // shots of a group are 0.38 apart.
      const Real angle =
          line + Real(EX()) * (Real(0.04) * Real(j) + Real(0.38) * Real(k - 1) - Real(0.02) * Real(groups - 1));
      // The unit minus (56, 60) is the corner of the gun cell as drawn, so the muzzle points from
      // the table land on the drawn barrels.
      const Real bx = Real(8) * Cos(angle) + enemy.x[slot] - Real(56) + Real(px) - Real(TruncInt(cameraX));
      const Real by = Real(8) * Sin(angle) + enemy.y[slot] - Real(60) + Real(py) - Real(TruncInt(sceneryY));
      Real speed = Real(4.8) + Real(0.4) * Real(VH()) - Real(1.5) * Real(EX()) - Real(0.15) * Real(1 - EX()) -
                   Real(0.5) * Real(EX()) * Real(1 - k % 2) + Real(0.2) * Real(stageNumber - 3) + Real(0.1) * Real(late) -
                   Real(0.3) * Real(N()) - Real(0.6) * Real(E());
      // Without Extreme the later shots of a burst are faster.
      if (EX() == 0) speed = speed * (Real(1) + Real(phase - b * (h - 1)) / Real(60));
      StartBullet(bx, by, angle, speed, 3 + 322 * EX(), Real(18), Real(462), true);
    }
  }
}

void RunJacaranda(int n, int slot, int age) {
  const int kind = smallEnemy.kind[n];
  const int flash = enemy.flashTimer[slot] % 2;
  const int wreck = smallEnemy.wrecked[n] != 0 ? 1 : 0;
  const int v = kind / 10;
  DrawSpriteRectFlash(GroundX(slot) - 48, GroundY(slot) - 13, SheetImage(JacarandaBodySheet, slot), flash, 105 * wreck,
                      65 * v, 105 * wreck + 105, 65 * v + 65);

  if (wreck == 0) {
    AimGun(n, slot, age, 0, -9, cameraX, sceneryY);
    const int k = SmallEnemyDirection24(smallEnemy.gunAngle[n]);
    // For example k = 5 gives cell 19, and k = 0 gives cell 0.
    const int c = (24 - k) % 24;  // the sheet runs the other way round
    // Cells are 112 wide, five to a row; row 0 is 80 tall and drawn 20 lower, while later rows are
    // 100 tall starting 20 above 100 × row. For example, c = 7 is x 224 to 336, y 80 to 180.
    const int col = c % 5, row = c / 5;
    const int top = row == 0 ? 0 : 100 * row - 20;
    DrawSpriteRectFlash(GroundX(slot) - 56, GroundY(slot) - 60 + (row == 0 ? 20 : 0),
                        SheetImage(JacarandaGunSheet, slot), flash, 112 * col, top, 112 * col + 112, 100 * row + 80);
    int& interval = smallEnemy.fireInterval[n];
    // Recomputed every frame, as this class does not call RaiseFireInterval.
    interval = JacarandaInterval();
    const int phase = ModTrunc(age, interval);
    const int h = JacarandaMuzzleDue(slot, phase);
    // The near-side rule cancels the whole burst step, not single bullets.
    if (h > 0 && !ShipNear(slot, cameraX, sceneryY, EmplacementNearSide)) JacarandaVolley(slot, c, h, phase);
  }
  if (wreck != 0) smallEnemy.routeTime[n] += 1;
}

}  // namespace

void DrawAndFireSmallEnemy(int n, int slot, int age, bool hidden) {
  // Called from RunSmallEnemy each frame after the destruction test, so a unit wrecked on this
  // frame already draws as a wreck and does not fire.
  switch (SmallEnemyClass(smallEnemy.kind[n])) {
    case RabbitClass:
      // Only the Rabbit and the Astral pass on hidden, which they use to hold fire.
      RunRabbit(n, slot, age, hidden);
      break;
    case ReindeerClass:
      RunReindeer(n, slot, age);
      break;
    case AstralClass:
      RunAstral(n, slot, age, hidden);
      break;
    case JacarandaClass:
      RunJacaranda(n, slot, age);
      break;
    default:
      break;  // an unknown class has no look and no gun
  }
}
