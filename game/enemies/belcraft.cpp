// The Belcraft: a large rotorcraft of stages 3 and 5 in rows 40 to 49, with
// a small tilted front rotor and a seven-blade main rotor drawn as rotating,
// motion-blurred quads. It flies in on one of six courses, sprays two
// mirrored rotating rings of bullets and fires aimed bursts, and drops in a
// short chain of explosions when destroyed. Below the scenery line it is
// covered: drawn only. Stage 5 (h = 1) changes its timing. x is a screen x,
// y a world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/large_craft.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"
#include "game/engine/scoring.h"

namespace {

constexpr int BelcraftSpriteSlot = 142;
constexpr int RotorTextureSlot = 19;       // rotor_tex.png
constexpr int RotorFlashTextureSlot = 22;  // rotor_tex2.png
constexpr int BelcraftHitPoints = 6800;
constexpr int BelcraftLockSize = 302;
constexpr int LockAge = 45;
// TestHits opens neither hit flag before this age. RunBelcraft also calls Destroy only from this
// age, even if hit points are already below 1.
constexpr int DamageAge = 90;
// DrawBelcraft runs only while age is below this. The wreck's explosions are keyed to ages 20001
// to 20007 in kWreckExplosions, so drawing stops a few frames after the last one is due.
constexpr int DrawEndAge = 20010;
constexpr int FreeAge = 20030;

// The wreck's explosions, at (x + cameraX + dx, y + dy).
const CountedExplosion kWreckExplosions[] = {
    {20001, 1, 0, Real(0), Real(0), PiTimes(-0.4), Real(1.0), 0},
    {20001, 0, 0, Real(-27), Real(-100), PiTimes(0.78), Real(0.4), 0},
    {20001, 1, 0, Real(-150), Real(95), PiTimes(0.7), Real(0.5), 0},
    {20002, 3, 0, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 0},
    {20002, 3, 0, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 0},
    {20002, 5, 1, Real(110), Real(0), PiTimes(0.4), Real(2.0), 0},
    {20003, 1, 0, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 0},
    {20003, 0, 0, Real(-50), Real(138), PiTimes(-0.65), Real(1.1), 0},
    {20004, 1, 0, Real(90), Real(50), PiTimes(0.4), Real(1.0), 0},
    {20004, 0, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0), 0},
    {20004, 0, 1, Real(167), Real(20), PiTimes(0.3), Real(0.7), 0},
    {20005, 3, 0, Real(-30), Real(77), PiTimes(-0.4), Real(1.7), 0},
    {20005, 3, 0, Real(41), Real(56), PiTimes(0.16), Real(0.6), 0},
    {20006, 1, 1, Real(130), Real(-50), PiTimes(0.4), Real(1.0), 0},
    {20006, 8, 0, Real(-30), Real(-88), PiTimes(-0.54), Real(2.0), 0},
    {20007, 1, 0, Real(-110), Real(68), PiTimes(-0.3), Real(1.3), 0},
    {20007, 0, 1, Real(-35), Real(108), PiTimes(0.46), Real(1.1), 0},
    {20007, 0, 0, Real(-180), Real(-65), PiTimes(-0.76), Real(1.0), 0},
};
// Derived from the array's size, so the count stays right when rows are added or removed.
constexpr int WreckExplosionCount = sizeof kWreckExplosions / sizeof kWreckExplosions[0];

// The terms of one row in one frame.
struct Terms {
  // SecondGenerationTerms fills this. FireRings and FireBursts read its N, E, V and X; F is copied
  // into h.
  DifficultyTerms d;
  int h;         // stageNumber / 5: 1 in stage 5
  int D;         // 0 for patterns 1 and 2, else 1
  bool covered;  // young or below the scenery line: drawn only
};

// ---- Course ----

void Fly(int slot) {
  const int age = enemy.age[slot];
  const int p = enemy.pattern[slot];
  Real& heading = enemy.heading[slot];
  Real& speed = enemy.speed[slot];
  // Start values are set only on the first frame. Patterns 3 and 4 set no y, so y keeps whatever
  // the row already holds; patterns outside 0 to 5 set nothing.
  if (age == 0) {
    switch (p) {
      case 0:
        enemy.x[slot] = 750;
        enemy.y[slot] = cameraY + Real(260);
        heading = Real(3.0408);
        speed = Real(0.2);
        break;
      case 1:
      case 5: {
        // Pattern 1 gives q = 0: y = cameraY - 250 and speed 1.1. Pattern 5 gives q = 1: y =
        // cameraY - 185 and speed 0.7.
        const int q = (p - 1) / 4;
        enemy.x[slot] = 626;
        enemy.y[slot] = Real(q * 65 - 250) + cameraY;
        heading = Real(1.5708);
        speed = Real(1.1) - Real(0.4) * Real(q);
        break;
      }
      case 2:
        // extremeFlag moves the start 50 px to the right.
        enemy.x[slot] = Real(45 + 50 * extremeFlag);
        enemy.y[slot] = cameraY + Real(742);
        heading = Real(-1.5708);
        speed = Real(1.1);
        break;
      case 3:
      case 4:
        enemy.x[slot] = 1010;
        heading = Real(2.97);
        speed = Real(2.4);
        break;
      default:
        break;
    }
  }
  // The age ranges of the course, both ends included.
  const Real brake = Real(-0.009333333333333332);
  // Patterns 1 and 2 have no rules, so they keep their start heading and speed throughout.
  if (p == 0) {
    const AgeRule rules[] = {{370, 570, Real(0.0045), Real(-0.00735)}};
    ApplyAgeRules(slot, age, rules, 1);
  } else if (p == 5) {
    const AgeRule rules[] = {{50, 190, Real(0.002857142857142857), Real(0)}};
    ApplyAgeRules(slot, age, rules, 1);
  } else if (p == 3) {
    // The two ranges overlap in ages 242 to 262, where both rules apply in the same frame.
    const AgeRule rules[] = {{112, 262, brake, Real(0)}, {242, 342, Real(0), Real(-0.014)}};
    ApplyAgeRules(slot, age, rules, 2);
  } else if (p == 4) {
    // The two ranges overlap in ages 230 to 250.
    const AgeRule rules[] = {{100, 250, brake, Real(0)}, {230, 330, Real(0), Real(0.01742)}};
    ApplyAgeRules(slot, age, rules, 2);
    // This window is keyed to the scene clock, not the age. Its 73 frames add 73 × 0.0124 = 0.9052
    // to the speed in all.
    if (1477 <= sceneSubFrame && sceneSubFrame <= 1549) speed = speed + Real(0.0124);
  }
  // Called after the rules, so this frame's heading and speed changes already move the craft.
  MoveByHeading(slot);
}

// ---- Hits and destruction ----

bool LockPointOnScreen(int slot) {
  // The lock point sits 57 px below y. Both taking and releasing the lock test this same screen
  // range, -30 to 510 inclusive.
  const Real ly = enemy.y[slot] + Real(57) - cameraY;
  return Real(-30) <= ly && ly <= Real(510);
}

void TestHits(int slot) {
  // There are three boxes per table, and TestCraftHits takes them as offsets from the craft.
  static constexpr int kShotBoxes[3][4] = {{-175, -55, 130, 145}, {-35, -185, 75, -45}, {-133, 125, -5, 200}};
  static constexpr int kContactBoxes[3][4] = {{-142, -34, 104, 132}, {-5, -123, 60, -30}, {-102, 119, 1, 159}};
  const Real x = enemy.x[slot];
  const bool armoured = enemy.age[slot] < DamageAge;
  // The first flag needs x < 700 and the second needs x < 800. Both are false while the craft is
  // younger than DamageAge.
  TestCraftHits(slot, kShotBoxes, kContactBoxes, x < Real(700) && !armoured, x < Real(800) && !armoured);
}

// The destruction counts three kills and one stage-clear tally.
void Destroy(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  // Called before ReleaseTarget drops this row's target.
  TestFullLock(slot, 4);
  ReleaseTarget(slot);
  PlayEnemySound(9);
  enemy.flashTimer[slot] = 0;
  enemyKillCount += 3;
  runTally += 1;
  enemy.killer[slot] = killer;
  // From here on, RunBelcraft switches to the wreck branch once AdvanceAge moves the age above
  // DyingAge.
  enemy.age[slot] = DyingAge;
  // The cancel box is in screen coordinates: x - 150 to x + 110 across, and ±150 around the screen
  // y. The count it returns goes to ScoreKillSplit.
  const int count = CancelOnKill(x - Real(150), sy - Real(150), x + Real(110), sy + Real(150));
  ScoreKillSplit(2250, 970, count, x, y);
  SpawnCraftDeathBlasts(slot);
}

// ---- Drawing ----

// A rotor: each blade is drawn as a quad, once per trail copy j from
// simplifiedEffects to copies - 1, each copy a step further back and fainter.
struct Rotor {
  // Blades are spaced 2π / blades apart.
  int blades;
  int copies;
  Real spin;             // a frame
  Real trail;            // the step between copies
  Real trailSimplified;  // added to it with simplifiedEffects
  Real hub, tip, halfWidth;
  Real squash;  // of the blade's local y
  Real tilt;    // of the rotor disc
  // Copy j draws at alpha trunc(alphaStep × j + alphaBase). For the front rotor, copy 0 draws at
  // 30 and copy 3 at 160.
  Real alphaStep, alphaBase;
  int raise;  // the tip corners are raised by this (screen pixels)
};

// Four blades and four copies, tilted by -1.858 rad, with no tip raise.
const Rotor kFrontRotor = {4,        4,          Real(0.31),   Real(0.034), Real(0.01),  Real(4), Real(90),
                           Real(12), Real(0.23), Real(-1.858), Real(43.35), Real(30.6), 0};
// Seven blades and five copies, untilted, with the tip corners raised 19 px.
const Rotor kMainRotor = {7,        5,          Real(0.15), Real(0.018), Real(0.006), Real(25), Real(300),
                          Real(20), Real(0.27), Real(0),    Real(38.25), Real(30.6), 19};

void DrawRotor(int slot, const Rotor& r, Real cx, Real cy) {
  const int flashCell = enemy.flashTimer[slot] % 2;
  const KitImageHandle image = FlashImage(stageTextureImages[RotorTextureSlot],
                                          stageTextureImages[RotorFlashTextureSlot], enemy.flashTimer[slot]);
  // The flash overlay is drawn only on odd flashTimer values, and only when noDamageFlash and
  // preDrawnFlashImages are both 0.
  const bool flash = flashCell == 1 && noDamageFlash == 0 && preDrawnFlashImages == 0;
  // The shake is truncated to whole pixels, as in DrawBeacon.
  const Real shakeX = Real(TruncInt(shakeOffsetX));
  const Real shakeY = Real(TruncInt(shakeOffsetY));
  const Real ct = Cos(r.tilt);
  const Real st = Sin(r.tilt);
  // For example, the main rotor with simplifiedEffects = 1 gets 0.018 + 0.006 = 0.024.
  const Real trailStep = r.trailSimplified * Real(simplifiedEffects) + r.trail;
  for (int b = 0; b < r.blades; ++b) {
    // Starting at simplifiedEffects skips the first copies. With simplifiedEffects = 1 the main
    // rotor draws copies 1 to 4.
    for (int j = simplifiedEffects; j < r.copies; ++j) {
      // The blend is set again on every copy, because the flash pass below switches to additive
      // blending.
      drawBlendCode = Alpha;
      drawAlpha = TruncInt(r.alphaStep * Real(j) + r.alphaBase);
      ApplyBlendCode();
      // For example, for the main rotor at age 10, blade 1, copy 2: 2π/7 - 1.5 - 0.036 rad.
      const Real a = Real(b) * kTwoPi / Real(r.blades) - Real(enemy.age[slot]) * r.spin - Real(j) * trailStep;
      Real corner[4][2];
      // Corners 0 and 3 lie at the hub radius and 1 and 2 at the tip. Corners 0 and 1 are offset
      // to the a - π/2 side and 2 and 3 to the a + π/2 side, so the four run in order around the
      // blade.
      for (int k = 0; k < 4; ++k) {
        const Real radius = (k == 0 || k == 3) ? r.hub : r.tip;
        const Real side = k < 2 ? a - kHalfPi : a + kHalfPi;
        const Real u = radius * Cos(a) + r.halfWidth * Cos(side);
        // The squash scales the local y before the tilt rotation, which flattens the circle of
        // blades into an ellipse.
        const Real v = (radius * Sin(a) + r.halfWidth * Sin(side)) * r.squash;
        // The point is rotated by the tilt, then moved to (cx, cy - cameraY) on screen.
        const Real sx = ct * u - st * v + cx;
        Real sy = st * u + ct * v + cy - cameraY;
        if (k == 1 || k == 2) sy = sy - Real(r.raise);
        corner[k][0] = sx + shakeX;
        corner[k][1] = sy + shakeY;
      }
      auto quad = [&] {
        KitDrawImageQuad(corner[0][0].Value(), corner[0][1].Value(), corner[1][0].Value(), corner[1][1].Value(),
                         corner[2][0].Value(), corner[2][1].Value(), corner[3][0].Value(), corner[3][1].Value(),
                         image, 1);
      };
      // When flashing, the quad is drawn tinted 55, 255, 55 and then drawn again additively at
      // 190, 255, 190.
      if (flash) KitSetDrawBrightness(55, 255, 55);
      quad();
      if (!flash) continue;
      // The integer division gives 80/5 = 16 for copy 0, rising to 80/1 = 80 for copy 4.
      KitSetBlendMode(KitBlendAdd, 80 / (5 - j));
      KitSetDrawBrightness(190, 255, 190);
      quad();
      // The brightness is reset so that later draws are not tinted.
      KitSetDrawBrightness(255, 255, 255);
    }
  }
}

void DrawBelcraft(int slot) {
  const int X = ScreenLeft(slot);
  const int Y = ScreenTop(slot);
  const int age = enemy.age[slot];
  const int f = enemy.flashTimer[slot] % 2;
  const KitImageHandle body = CraftImage(slot, BelcraftSpriteSlot);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // Bilinear filtering covers the body parts and both rotors drawn below.
  KitSetTextureFilter(KitFilterBilinear);
  DrawSpriteRectFlash(X - 7, Y - 150, body, f, 137, 363, 153, 383);
  DrawRotor(slot, kFrontRotor, x + Real(1), y - Real(140));
  // The main body is drawn after the front rotor, so it covers the rotor's hub.
  DrawSpriteRectFlash(X - 178, Y - 170, body, f, 0, 0, 357, 363);
  // e cycles 0 to 5 and picks one 46-px-wide cell.
  const int e = age % 6;
  DrawSpriteRectFlash(X - 42, Y - 39, body, f, 46 * e, 387, 46 * e + 46, 404);
  for (int j = 0; j < 2; ++j) {
    // There are two copies 142 px apart, and framePhase6 picks a 21-px-wide cell.
    DrawSpriteRectFlash(X - 128 + 142 * j, Y + 77, body, f, 162 + 21 * framePhase6, 363, 183 + 21 * framePhase6, 387);
  }
  DrawSpriteRectFlash(X - 113, Y + 75, body, f, 153, 363, 162, 383);
  // These lights blink only before DyingAge, for 2 frames in every 80. The third light runs 64
  // frames out of step with the other two.
  if (age < DyingAge) {
    drawBlendCode = Additive;
    drawAlpha = 255;
    if (ModTrunc(playFrame, 80) < 2) {
      DrawSpriteRectBlended(Real(X + 80), Real(Y - 31), numbers5Image, 429, 205, 451, 227);
      DrawSpriteRectBlended(Real(X - 160), Real(Y - 28), numbers5Image, 429, 205, 451, 227);
    }
    if (ModTrunc(WrapAdd(playFrame, 64), 80) < 2) {
      DrawSpriteRectBlended(Real(X + 16), Real(Y - 179), numbers5Image, 429, 205, 451, 227);
    }
  }
  // Drawn after the body and lights, so the main rotor covers them; the last sprite below covers
  // the rotor in turn.
  DrawRotor(slot, kMainRotor, x - Real(20), y - Real(47));
  const int g = framePhase4 / 2;
  DrawSpriteRectFlash(X - 53, Y - 57, body, f, 68 * g, 363, 68 * g + 68, 383);
}

// ---- Fire ----

// Two guns spraying mirrored rotating rings.
void FireRings(int slot, const Terms& t) {
  const DifficultyTerms& d = t.d;
  const int age = enemy.age[slot];
  // With all difficulty terms 0, h = 0 and D = 1, m = -1 + 9 = 8; with D = 0, m = 9. With X = 1
  // and the rest 0, m = -5 + 9 = 4.
  const int m = 2 * d.N + 4 * d.E - (d.V + 4 * t.h + 1) * t.D * (1 - d.X) - 5 * d.X + t.h + 9;
  // Rings fire only on ages that are multiples of m, and only before DyingAge.
  if (age % m != 0 || age >= DyingAge) return;
  const Real step = Real(0.021) + Real(0.01) * Real(t.D + d.E + d.N) - Real(0.012) * Real(d.X);
  // Bullets per ring direction: 3 with all terms 0, and 7 with X = 1.
  const int n = 4 * d.X - d.E - d.N + 3;
  // With X = 1, half of (age mod 5m) × step is taken off, so the ring's turn falls back within
  // each 5m-frame span.
  const Real turn = Real(age) * step - Real((age % (5 * m)) * d.X) * step / Real(2);
  for (int g = 0; g < 2; ++g) {
    // The guns sit at x - 121 and x + 21, both 94 px below y.
    const Real gx = enemy.x[slot] - Real(121 - 142 * g);
    const Real gy = enemy.y[slot] + Real(94);
    // v is +1 for gun 0 and -1 for gun 1, which mirrors the rings.
    const int v = 1 - 2 * g;
    for (int i = 0; i < n; ++i) {
      const Real angle = Real(v) * (turn + Real(i) * kTwoPi / Real(n));
      // Each direction gets V + 1 bullets, with speeds 0.3 × V apart.
      for (int k = 0; k <= d.V; ++k) {
        const Real speed = Real(t.D) * (Real(0.25) * Real(d.V) + Real(0.9)) + Real(0.3) * Real(k * d.V) + Real(3.8) -
                           Real(0.9) * Real(d.X);
        FireBullet(gx, gy, Real(8), angle, speed, d.X > 0 ? 366 : 119);
      }
    }
  }
}

// Aimed bursts, never on Easy; on Extreme a wedge of parallel bullets.
void FireBursts(int slot, const Terms& t) {
  const DifficultyTerms& d = t.d;
  const int age = enemy.age[slot];
  // P is the cycle length: 130 when D = 0, or 100. K is the first firing age: 130, or 200 when h =
  // 1.
  const int P = 130 - 30 * t.D;
  const int K = 70 * t.h + 130;
  const int q = 10 * d.X + 8;
  // u is the frame within the P-frame cycle counted from K. For example, with D = 1, h = 0 and age
  // 146: (300 + 146 - 130) mod 100 = 16, which is burst 2 when q = 8.
  const int u = ModTrunc(3 * P + age - K, P);
  if (d.E != 0 || age < K || age >= DyingAge || u % q != 0) return;
  // With h = 0, D = 1, X = 0 and V = N = 0, the limit is 1 + 3 = 4, so bursts fall at u = 0, 8, 16
  // and 24.
  if (u / q >= (t.h + 1) * t.D * (1 - d.X) + d.V - 2 * d.N + 3) return;
  const Real mx = enemy.x[slot] - Real(52);
  const Real my = enemy.y[slot] + Real(26);
  const Real a = AimAngle(slot, mx, my - cameraY);
  // Each burst has 7 bullets, or 11 with X = 1.
  const int c = 7 + 4 * d.X;
  const Real speed = Real(0.3) * Real(t.h * t.D) + Real(0.4) * Real(d.V) + Real(5) - Real(1.15) * Real(d.X);
  for (int i = 0; i < c; ++i) {
    if (d.X == 0) {
      // The fan is spaced 0.26 rad and centred on the aim. With 7 bullets it spans a - 0.78 to a +
      // 0.78.
      FireBullet(mx, my, Real(8), a - Real(c - 1) * Real(0.13) + Real(0.26) * Real(i), speed, 102);
      continue;
    }
    // r runs 0, 1, 1, 2, 2, … and the bullets alternate sides 8r px from the aim line. Each sits
    // 2(6 - r) px ahead, so the centre bullet leads and the outer ones trail, forming a wedge.
    const int r = (i + 1) / 2;
    const Real side = i % 2 == 0 ? a + kHalfPi : a - kHalfPi;
    const Real px = mx + Real(2 * (6 - r)) * Cos(a) + Real(8 * r) * Cos(side);
    const Real py = my + Real(2 * (6 - r)) * Sin(a) + Real(8 * r) * Sin(side);
    FireBullet(px, py, Real(0), a, speed, 305);
  }
}

void RunBelcraft(int n) {
  const int slot = BeginRow(BelcraftFirstRow, n);
  Terms t;
  t.d = SecondGenerationTerms();
  // h is taken from F.
  t.h = t.d.F;
  const int p = enemy.pattern[slot];
  t.D = (p == 1 || p == 2) ? 0 : 1;
  // The craft is covered while younger than 10 frames, or while y is below 950 - trunc(sceneryY) -
  // cameraY.
  t.covered = enemy.age[slot] < 10 || enemy.y[slot] < Real(950 - TruncInt(sceneryY)) - cameraY;

  if (enemy.age[slot] == 0) {
    enemy.hitPoints[slot] = BelcraftHitPoints;
    enemy.flashTimer[slot] = 0;
    // The target player is picked from scoreSeed mod 10 plus the slot number.
    enemy.targetPlayer[slot] = SideFromHash(ModTrunc(scoreSeed, 10) + slot);
    enemySpawnCount += 1;
  }
  // A lock needs the craft uncovered, at least LockAge old, with hit points left, at x ≤ 700 and
  // with its lock point on screen.
  if (!t.covered && enemy.age[slot] >= LockAge && enemy.hitPoints[slot] > 0 && enemy.x[slot] <= Real(700) &&
      LockPointOnScreen(slot)) {
    TakeLockOnTarget(slot, BelcraftLockSize);
  }
  // Fly runs before RefreshLockPoint, so the lock point follows this frame's new position.
  Fly(slot);
  if (!t.covered && enemy.age[slot] >= LockAge && enemy.age[slot] < DyingAge) {
    RefreshLockPoint(slot, enemy.x[slot] - Real(31), enemy.y[slot] + Real(57) - cameraY);
  }
  if (!t.covered && enemy.hitPoints[slot] > 0) {
    TestHits(slot);
    if (enemy.hitPoints[slot] < 1 && enemy.age[slot] >= DamageAge) Destroy(slot);
  }
  // The craft is drawn even when covered; only hits, locks and fire are skipped.
  if (enemy.age[slot] < DrawEndAge) DrawBelcraft(slot);
  if (!t.covered) {
    FireRings(slot, t);
    FireBursts(slot, t);
  }

  // The wreck and leaving checks below read the age after it has advanced.
  AdvanceAge(slot);
  const int age = enemy.age[slot];
  if (age > DyingAge) {
    SinkWreck(slot);
    // The sound and the heavy shake happen only on the first frame past DyingAge.
    if (age == DyingAge + 1) {
      PlayEnemySound(16);
      heavyShakeTimer = 12;
    }
    RunWreckScript(slot, kWreckExplosions, WreckExplosionCount, FreeAge, -1);
  }
  if (61 <= age && age < DyingAge) {
    // Leaving above -250 or below 742 frees the row. The age is reset to 0 so the row's next use
    // starts from its spawn frame.
    if (enemy.y[slot] < Real(-250) || enemy.y[slot] > Real(742)) {
      enemy.alive[slot] = 0;
      enemy.age[slot] = 0;
    }
    // These mirror the lock conditions: the target is dropped when the lock point leaves the
    // screen or x passes 700.
    if (!LockPointOnScreen(slot) || enemy.x[slot] > Real(700)) {
      ReleaseTarget(slot);
      enemy.lockOnTarget[slot] = -1;
    }
  }
  SettleFreeRow(slot);
}

}  // namespace

void UpdateBelcraft() { WalkRows(BelcraftFirstRow, BelcraftCount, 1, AnyAlive, RunBelcraft, belcraftActive); }
