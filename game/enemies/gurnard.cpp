// The Gurnard: a large stage-3 craft in rows 50 to 53 that crosses the play
// field from top to bottom on a slanted straight course, firing two
// batteries of three guns to its left and an aimed fan, and sinks for nine
// frames in a chain of explosions when destroyed. x is a screen x, y a
// world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/large_craft.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int GurnardSpriteSlot = 134;
constexpr int BelugaTextureSlot = 34;  // beluga_tex.png: the glows
constexpr int GurnardHitPoints = 2800;
constexpr int GurnardLockSize = 350;
constexpr int LockAge = 45;
// Shots and contacts count from this age; hit points below 1 before it do not destroy the craft.
constexpr int DamageAge = 90;
// Also the age of the last wreck explosion; RunWreckScript stops the wreck there.
constexpr int FreeAge = 20009;

// The wreck's explosions, at (x + cameraX + dx, y + dy).
const CountedExplosion kWreckExplosions[] = {
    {20001, 3, 0, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 1},
    {20003, 1, 0, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 1},
    {20003, 0, 0, Real(-27), Real(-50), PiTimes(0.78), Real(0.4), 1},
    {20003, 0, 0, Real(-50), Real(-10), PiTimes(-0.65), Real(1.1), 1},
    {20004, 3, 0, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 0},
    {20004, 0, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0), 1},
    {20004, 0, 1, Real(167), Real(20), PiTimes(0.3), Real(0.7), 0},
    {20005, 3, 0, Real(41), Real(56), PiTimes(0.16), Real(0.6), 1},
    {20006, 1, 0, Real(0), Real(0), PiTimes(-0.4), Real(1.0), 0},
    {20007, 1, 0, Real(90), Real(50), PiTimes(0.4), Real(1.0), 0},
    {20007, 1, 0, Real(-130), Real(68), PiTimes(-0.3), Real(1.3), 1},
    {20007, 0, 0, Real(-140), Real(-40), PiTimes(-0.76), Real(1.0), 1},
    {20008, 8, 0, Real(-30), Real(-88), PiTimes(-0.54), Real(2.0), 1},
    {20009, 3, 0, Real(-30), Real(77), PiTimes(-0.4), Real(1.7), 0},
};
// Counted from the array size, so rows can be added to the table alone.
constexpr int WreckExplosionCount = sizeof kWreckExplosions / sizeof kWreckExplosions[0];

bool OnScreen(int slot) {
  const Real sy = enemy.y[slot] - cameraY;
  // Only a vertical, camera-relative test, bounds included.
  return Real(0) <= sy && sy <= Real(480);
}

void Fly(int slot) {
  const int p = enemy.pattern[slot];
  // Only patterns 0 and 1 are placed here, both at x 652 with speed 1.8: pattern 0 at y -170 with
  // heading 1.88, and pattern 1 at y 660 with the mirrored heading -1.88.
  if (enemy.age[slot] == 0 && (p == 0 || p == 1)) {
    const int sign = 1 - 2 * p;
    enemy.x[slot] = 652;
    enemy.y[slot] = Real(p == 0 ? -170 : 660);
    enemy.heading[slot] = Real(1.88) * Real(sign);
    enemy.speed[slot] = Real(1.8);
  }
  // A pattern-0 push over scene frames 9341..9379 of (9380 - frame) * 0.08, falling from 3.12 to
  // 0.08 per frame, 62.4 in all.
  if (p == 0 && 9341 <= sceneFrame && sceneFrame <= 9379) {
    enemy.y[slot] = enemy.y[slot] + Real(9380 - sceneFrame) * Real(0.08);
  }
  MoveByHeading(slot);
}

void TestHits(int slot) {
  static constexpr int kShotBoxes[3][4] = {{-173, -39, 167, 40}, {-195, -125, -85, 96}, {-75, -175, 51, 180}};
  static constexpr int kContactBoxes[3][4] = {{-170, -39, 167, 40}, {-167, -118, -101, 89}, {-50, -135, 27, 145}};
  // One window serves both the shot tests and the contact tests.
  const bool window = enemy.age[slot] >= DamageAge;
  TestCraftHits(slot, kShotBoxes, kContactBoxes, window, window);
}

void Destroy(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  // The death box is 360 wide, running from 190 above to 170 below the craft on screen.
  DestroyRowAt(slot, {2, 9, {x - Real(180), sy - Real(190), x + Real(180), sy + Real(170)}, 970, x, y}, DyingAge, 1);
  SpawnCraftDeathBlasts(slot);
}

void DrawGurnard(int slot) {
  const int X = ScreenLeft(slot);
  const int Y = ScreenTop(slot);
  drawBlendCode = Additive;
  drawAlpha = 255;
  KitSetTextureFilter(KitFilterBilinear);
  // s / 2 comes off each corner, so the stretched glow stays centred on its point.
  const Real s = Real(66 - 14 * framePhaseHalf4);
  const Real half = s / Real(2);
  const KitImageHandle glow = stageTextureImages[BelugaTextureSlot];
  DrawSpriteRectStretched(Real(X - 40) - half, Real(Y + 46) - half, glow, 105, 25, 140, 59, s, s);
  DrawSpriteRectStretched(Real(X - 41) - half, Real(Y - 10) - half, glow, 105, 25, 140, 59, s, s);

  // The body is drawn after the glows, so it covers them.
  const KitImageHandle body = CraftImage(slot, GurnardSpriteSlot);
  DrawSpriteRectFlash(X - 163, Y - 170, body, enemy.flashTimer[slot] % 2, 0, 0, 326, 341);

  // The two lights show on only 2 frames of every 80.
  if (ModTrunc(playFrame, 80) >= 2) return;
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawSpriteRectBlended(Real(X + 9), Real(Y - 180), numbers5Image, 429, 205, 451, 227);
  DrawSpriteRectBlended(Real(X + 9), Real(Y + 158), numbers5Image, 489, 205, 511, 227);
}

// The two batteries of three guns, firing to the left.
void FireBatteries(int slot, const DifficultyTerms& t) {
  const int age = enemy.age[slot];
  // Firing starts at age 80, or at 40 when X is set.
  if (age < 80 - 40 * t.X || age >= DyingAge) return;
  int N = 82 - 10 * t.V;
  // E or N lengthens the cycle by half: 82 becomes 3 * 82 / 2 = 123.
  if (t.E + t.N > 0) N = (t.E + t.N + 2) * N / 2;
  const int F = (age + 56) % N;
  const int half = N / 2;
  // P is 0 in the first half of the cycle and 1 in the second.
  const int P = F / half;
  const int L = F % half;
  // Shots come at the start of each half. With all terms 0 they fall at L = 0, 6, 12, 18, four per
  // half; with X set, every 4 frames while L < 54.
  if (!(L < 6 * (5 * t.X - 2 * t.E - t.N + 4) - 5 * t.V && L % (6 - t.V - 2 * t.X) == 0)) return;
  const bool allGuns = t.V + t.X > 0;
  for (int b = 0; b < 2; ++b) {
    const Real baseX = enemy.x[slot] - Real(61 + 2 * b);
    const Real baseY = enemy.y[slot] + Real(57 - 123 * b);
    const int stepY = b == 0 ? 36 : -34;
    const int m = 1 - 2 * b;
    for (int c = 0; c < 3; ++c) {
      // Without V or X the halves alternate between guns 0 and 2 and gun 1 alone.
      if (!allGuns && c % 2 != P) continue;
      // Aimed leftward from kPi. With all terms 0, each gun index adds a tilt of 0.2 radian, and m
      // turns the tilt the opposite way for the second battery.
      const Real angle = kPi -
                         Real(m) * (Real(c) * (Real(0.15) * Real(t.V * P) + Real(0.2) - Real(0.12) * Real(t.X)) +
                                    Real(0.1) * Real(t.V * P)) -
                         Real(0.2) * Real(t.X);
      FireBullet(baseX + Real(12 * c), baseY + Real(stepY * c), Real(5), angle, Real(4.9) - Real(t.X),
                 t.X > 0 ? 324 : 4);
    }
  }
}

// The aimed fan, never on Easy.
void FireFan(int slot, const DifficultyTerms& t) {
  const int age = enemy.age[slot];
  // Fires when age % period is 10. The period is 40 with all terms 0 and 80 with X or N set.
  if (t.E != 0 || age >= DyingAge || age % (40 * (t.X + t.N + 1)) != 10) return;
  // 6 bullets with all terms 0, 34 with X set.
  const int n = 6 + 28 * t.X + 2 * t.V - t.N;
  const Real w = Real(0.11) - Real(0.02) * Real(t.V) - Real(0.06) * Real(t.X) + Real(0.04) * Real(t.N);
  const Real mx = enemy.x[slot] + Real(19);
  const Real my = enemy.y[slot] - Real(14);
  const Real aim = AimAngle(slot, mx, my - cameraY);
  const Real speed = Real(4) + Real(0.3) * Real(t.V) - Real(t.X);
  for (int k = 0; k < n; ++k) FireBullet(mx, my, Real(8), FanAngle(aim, n, k, w), speed, t.X > 0 ? 308 : 102);
}

void RunGurnard(int n) {
  const int slot = BeginRow(GurnardFirstRow, n);
  const DifficultyTerms t = SecondGenerationTerms();
  if (enemy.age[slot] == 0) {
    enemy.hitPoints[slot] = GurnardHitPoints;
    enemy.flashTimer[slot] = 0;
    enemy.targetPlayer[slot] = SideFromHash(n);
    enemySpawnCount += 1;
  }
  if (enemy.age[slot] >= LockAge && enemy.hitPoints[slot] > 0 && enemy.x[slot] > Real(0) && OnScreen(slot)) {
    TakeLockOnTarget(slot, GurnardLockSize);
  }
  // Lock-on is offered before the move, and its point is refreshed after it.
  Fly(slot);
  if (enemy.age[slot] >= LockAge && enemy.age[slot] < DyingAge) {
    RefreshLockPoint(slot, enemy.x[slot] - Real(7), enemy.y[slot] - Real(7) - cameraY);
  }
  if (enemy.hitPoints[slot] >= 1) {
    TestHits(slot);
    if (enemy.hitPoints[slot] < 1 && enemy.age[slot] >= DamageAge) Destroy(slot);
  }
  DrawGurnard(slot);
  FireBatteries(slot, t);
  FireFan(slot, t);

  // The ages tested below are those after the advance.
  AdvanceAge(slot);
  const int age = enemy.age[slot];
  if (age > DyingAge) {
    SinkWreck(slot);
    // Sinks and plays the explosion table until FreeAge.
    RunWreckScript(slot, kWreckExplosions, WreckExplosionCount, FreeAge, 10);
  }
  if (61 <= age && age < DyingAge) {
    // Leaving -180..730 frees the row at once, with no wreck.
    if (enemy.y[slot] < Real(-180) || enemy.y[slot] > Real(730)) {
      enemy.alive[slot] = 0;
      enemy.age[slot] = 0;
    }
    if (!OnScreen(slot)) {
      // Off screen vertically, the lock target is given up.
      ReleaseTarget(slot);
      enemy.lockOnTarget[slot] = -1;
    }
  }
  SettleFreeRow(slot);
}

}  // namespace

void UpdateGurnard() { WalkRows(GurnardFirstRow, GurnardCount, 1, AnyAlive, RunGurnard, gurnardActive); }
