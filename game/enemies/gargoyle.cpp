// The Gargoyle: a large flying enemy of stages 3 and 4 in rows 92 to 94. Its
// pattern p reads as three numbers: d = p mod 10 (0 drops from above, 1
// rises from below, 5 and up the diagonal flight of stage 4), t = p / 10 (the
// manoeuvre) and g = p / 30 (the slow entry). It lives twice: the first life
// opens its hatches once a cycle and fires fans from two guns, then an aimed
// spread; shot off, it explodes, scores and flies on with 200 hit points and
// silent guns. The second kill makes it fall for nine frames under
// explosions. x is a screen x, y a world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/large_craft.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

// Sprite slot handed to CraftImage; DrawGargoyle cuts the body, both hatches and the four-frame
// wing pieces from this one image.
constexpr int GargoyleSpriteSlot = 136;
constexpr int ShadowTextureSlot = 36;  // lev2_tex.png, loaded in stage 4
// Hit points set on the spawn frame; EndLife swaps in SecondLifeHitPoints once the first life is
// shot off.
constexpr int FirstLifeHitPoints = 3000;
constexpr int SecondLifeHitPoints = 200;
constexpr int GargoyleLockSize = 330;
// Before this age the hit windows stay shut, no life can end and no lock is taken, even though the
// lock point is refreshed from age 20.
constexpr int ArmourAge = 30;
// DrawGargoyle fades the stage 4 shadow as 0.035 × (FreeAge − age), reaching 0 here; 4 frames
// before, alpha is 0.14 and drawAlpha 35.
constexpr int FreeAge = 20009;

// Handed to SpawnLifeEndBlasts together with the life index s (0 or 1) from EndLife.
const LifeEndOffsets kLifeEndBlasts = {{{-150, 45, -47, 63}, {-150, 0, 3, 91}}, {{50, 93, -44, 1}, {26, 0, -69, -71}}};

// The fall's explosions, at (x + cameraX + dx, y + dy), in their spawn order.
const CountedExplosion kFallExplosions[] = {
    {20007, 1, 0, Real(90), Real(50), PiTimes(0.4), Real(1.0), 0},
    {20001, 3, 0, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 1},
    {20004, 3, 0, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 0},
    {20003, 1, 0, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 1},
    {20006, 1, 0, Real(0), Real(0), PiTimes(-0.4), Real(1.0), 0},
    {20009, 3, 0, Real(-30), Real(77), PiTimes(-0.4), Real(1.7), 0},
    {20004, 0, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0), 1},
    {20007, 1, 0, Real(-130), Real(78), PiTimes(-0.3), Real(1.3), 1},
    {20005, 3, 0, Real(41), Real(56), PiTimes(0.16), Real(0.6), 1},
    {20004, 0, 1, Real(167), Real(50), PiTimes(0.3), Real(0.7), 0},
    {20007, 0, 0, Real(-140), Real(-40), PiTimes(-0.76), Real(1.0), 1},
    {20003, 0, 0, Real(-27), Real(-50), PiTimes(0.78), Real(0.4), 1},
    {20008, 8, 0, Real(-30), Real(-88), PiTimes(-0.54), Real(2.0), 1},
    {20003, 0, 0, Real(-50), Real(-10), PiTimes(-0.65), Real(1.1), 1},
};
// Derived from the array size (14 now), so entries can be added or removed without touching
// RunWreckScript's call.
constexpr int FallExplosionCount = sizeof kFallExplosions / sizeof kFallExplosions[0];

// The pattern read as its three numbers.
struct Shape {
  int digit;  // d = p mod 10
  int turn;   // t = p / 10
  int slow;   // g = p / 30
  // The sign that mirrors the vertical flights: +1 for d = 0, −1 for d = 1.
  int sgn;    // 1 - 2d
};

// Example: p = 31 gives digit 1, turn 3, slow 1, sgn −1; p = 65 gives digit 5, turn 6, slow 2.
// turn and slow overlap, since slow is turn / 3.
Shape ShapeOf(int pattern) {
  Shape s;
  s.digit = ModTrunc(pattern, 10);
  s.turn = pattern / 10;
  s.slow = pattern / 30;
  s.sgn = 1 - 2 * s.digit;
  return s;
}

// ---- Flight ----

// The windows of the vertical flights; each end excluded.
void SteerVertical(int slot, int age, const Shape& s) {
  Real& heading = enemy.heading[slot];
  Real& speed = enemy.speed[slot];
  const Real sgn = Real(s.sgn);
  // Spawn setup: y starts at −120 for d = 0 and at 680 for d = 1, with speed 4 for g = 0 and 1.6
  // for g = 1.
  if (age == 0) {
    enemy.y[slot] = Real(800 * s.digit - 120);
    heading = Real(1.38) * sgn;
    speed = Real(4) - Real(2.4) * Real(s.slow);
  }
  // Window starts shift with d and g: p = 0 gives a = b = 80, while p = 31 gives a = 140, b = 142.
  const int a = 10 * (5 * s.slow + 8 + s.digit);
  const int b = 50 * s.slow + 80 + 12 * s.digit;
  auto within = [age](int from, int to) { return from < age && age < to; };
  if (within(a, a + 100)) speed = speed - Real(0.039);
  if (s.turn == 3 && within(60, 120)) speed = speed + Real(0.04);
  // Turns 0 and 3 flip the heading's sign to head back, then slow, then take a last bend whose
  // speed gain is 0.064 for d = 0 and 0.042 for d = 1.
  if (s.turn == 0 || s.turn == 3) {
    if (within(a + 140, a + 210)) {
      heading = Real(-1.47) * sgn;
      speed = speed + Real(0.037);
    }
    if (within(b + 230, b + 300)) speed = speed - Real(0.037);
    if (within(b + 330, b + 390)) {
      heading = Real(-1.16) * sgn;
      speed = speed + Real(0.064) - Real(0.022) * Real(s.digit);
    }
  }
  // Turn 1 keeps the entry sign and swaps the gains: 0.042 for d = 0, 0.064 for d = 1. Turns of 4
  // and up get only the first slowdown.
  if (s.turn == 1 && within(a + 120, a + 180)) {
    heading = Real(1.3) * sgn;
    speed = speed + Real(0.064) - Real(0.022) * Real(1 - s.digit);
  }
  if (s.turn == 2 && within(a + 140, a + 210)) {
    heading = Real(-1.2) * sgn;
    speed = speed + Real(0.037);
  }
}

void Fly(int slot, const Shape& s) {
  const int age = enemy.age[slot];
  if (s.digit < 5) {
    SteerVertical(slot, age, s);
  } else {
    // Diagonal flight: a fixed heading and speed from y −120, with no later windows.
    if (age == 0) {
      enemy.y[slot] = -120;
      enemy.heading[slot] = Real(0.9);
      enemy.speed[slot] = Real(2.1);
    }
    // It keeps its place while stage 4 scrolls along the sea.
    if (sceneFrame > 11300) {
      // Shifts the position by 0.9 times the difference of the unit vectors at SeaLine and
      // seaDriftAngle; when the two angles match, nothing moves.
      enemy.x[slot] = enemy.x[slot] + Real(0.9) * (Cos(SeaLine) - Cos(seaDriftAngle));
      enemy.y[slot] = enemy.y[slot] + Real(0.9) * (Sin(SeaLine) - Sin(seaDriftAngle));
    }
  }
  // After the second kill the speed decays 10% a frame: 2.1, 1.89, 1.70 and so on.
  if (age >= DyingAge) enemy.speed[slot] = enemy.speed[slot] * Real(0.9);
  // Runs after steering, so this frame's new heading and speed already move the craft.
  MoveByHeading(slot);
}

// ---- Hits and lives ----

void TestHits(int slot) {
  // Offsets from (x, y): three shot boxes and two contact boxes. Both windows open together at
  // ArmourAge.
  static constexpr int kShotBoxes[3][4] = {{-180, -66, 177, 52}, {-100, -110, 43, -60}, {-25, 35, 100, 120}};
  static constexpr int kContactBoxes[2][4] = {{-122, -80, 167, 44}, {-2, 50, 100, 83}};
  const bool window = enemy.age[slot] >= ArmourAge;
  TestCraftHits(slot, kShotBoxes, kContactBoxes, window, window);
}

// The end of a life: the first keeps its target and flies on; the second
// cancels nothing (its box is empty) and falls.
void EndLife(int n, int slot) {
  // s is 0 while the first life ends and 1 for the second; the score, cancel box, sounds and
  // blasts all key on it.
  const int s = gargoyleSecondLife[n] != 0 ? 1 : 0;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  if (s == 0) {
    PlayEnemySound(11);
    TestFullLock(slot, 2);
  } else {
    PlayEnemySound(9);
    enemyKillCount += 1;
    // Setting DyingAge starts the fall: Fly begins to brake, and after AdvanceAge RunGargoyle sees
    // the age past DyingAge and runs the wreck script.
    enemy.age[slot] = DyingAge;
    ReleaseTarget(slot);
    runTally += 2;
  }
  enemy.flashTimer[slot] = 0;
  enemy.killer[slot] = killer;
  // The first life's cancel box is 380 by 250; with shrink 200 its left edge becomes x + 10 and
  // its right edge x − 10.
  const int shrink = 200 * s;
  const int count = CancelOnKill(x - Real(190 - shrink), sy - Real(120 - shrink), x + Real(190 - shrink),
                                 sy + Real(130 - shrink));
  // Scores 910 for the first life and 260 for the second.
  ScoreKill(910 - 650 * s, count, x, y);
  SpawnLifeEndBlasts(slot, s, kLifeEndBlasts);
  // Runs after the blasts so they still see s = 0; the refill lets RunGargoyle test hits again
  // from the next frame.
  if (s == 0) {
    enemy.hitPoints[slot] = SecondLifeHitPoints;
    gargoyleSecondLife[n] = 1;
  }
}

// ---- Fire ----

// The fans of the two guns at phase f.
void FireFans(int n, int slot, int f, int cycle, const Shape& s, const DifficultyTerms& t) {
  // With every term 0, count is 4, so gun 0 fires 4 bullets and gun 1 fires 5; on E = 1 they fire
  // 2 and 3.
  const int count = 2 * (2 - t.E) - t.N + t.X;
  // Bullet j sits at aim + (2j − (n − 1))w, so n = 4 and w = 0.3 give −0.9, −0.3, 0.3 and 0.9.
  const Real w = Real(0.3) + Real(0.15) * Real(t.E) + Real(0.1) * Real(t.N) - Real(0.04) * Real(t.V);
  const int pattern = enemy.pattern[slot];
  for (int k = 0; k < 2; ++k) {
    const Real gx = enemy.x[slot] + Real(26 + 61 * k);
    const Real gy = enemy.y[slot] + Real(96 - 17 * k);
    Real& aim = gargoyleAimAngle[n][k];
    // The aim is fixed on the cycle's first volley at phase 12 and then kept in gargoyleAimAngle.
    // Cycle 0 is tilted 0.6 × sgn off kPi, later cycles fire at kPi, and patterns above 4 aim at
    // the target.
    if (f == 12) {
      aim = cycle == 0 ? kPi - Real(0.6) * Real(s.sgn) : kPi;
      if (pattern > 4) aim = AimAngle(slot, gx, gy - cameraY);
    }
    // On X, patterns below 4 re-aim every volley against their own heading and speed.
    if (t.X > 0 && pattern < 4) aim = kPi - Real(0.1) * enemy.speed[slot] * enemy.heading[slot];
    // Off X, speed falls 0.05 per frame after phase 12: stage 3, V = 0, k = 0 and f = 24 give 4.5.
    // On X it follows a sawtooth of 0.07 × ((f − 12) mod 20) − 1.8 instead.
    Real speed = Real(5.1) + Real(0.3) * Real(k) + Real(0.2) * Real(stageNumber - 3) + Real(0.4) * Real(t.V) -
                 Real(0.05) * Real((1 - t.X) * (f - 12)) + Real(t.X) * (Real(0.07) * Real((f - 12) % 20) - Real(1.8));
    if (stageNumber == 4 && s.digit < 5) speed = speed + Real(0.1);
    const int bullets = count + k;
    for (int j = 0; j < bullets; ++j) {
      FireBullet(gx, gy, Real(8), aim + Real(2 * j - (bullets - 1)) * w, speed, 103 + 200 * t.X);
    }
  }
}

// The aimed spread from the body's centre, not on Easy.
void FireSpread(int slot, const DifficultyTerms& t) {
  const Real gx = enemy.x[slot] + Real(23);
  const Real gy = enemy.y[slot] - Real(1);
  const Real a = AimAngle(slot, gx, gy - cameraY);
  // With every term 0: c = 3 groups of m = 2 bullets at a − 0.36, a and a + 0.36, each pair ±0.1.
  // On X: c = 33, u = 0.04 and no pair offset.
  const int c = 3 + 2 * (15 * t.X - t.N);
  const int m = 2 + t.V - t.X;
  const Real u = Real(0.36) - Real(0.32) * Real(t.X) + Real(0.11) * Real(t.N);
  for (int q = 0; q < c; ++q) {
    for (int i = 0; i < m; ++i) {
      const Real angle = a + Real(2 * q - (c - 1)) * u +
                         Real(1 - t.X) * (Real(0.2) * Real(i) - Real(0.1) * Real(m - 1));
      FireBullet(gx, gy, Real(8), angle, Real(4.8) - Real(t.X), 102 + 206 * t.X);
    }
  }
}

// The firing cycle of the first life; returns the hatch cell to draw.
int FireCycle(int n, int slot, const Shape& s) {
  const DifficultyTerms t = SecondGenerationTerms();
  const int age = enemy.age[slot];
  // First fire age: 30 for p = 0, 100 for p = 31, and 160 for p = 65, which takes 100 off for d ≥
  // 5.
  const int A = 30 * (s.digit + 1) + 40 * s.slow - 100 * (s.digit / 5);
  // The second life never fires and draws the hatches closed.
  if (gargoyleSecondLife[n] != 0 || age < A) return 0;
  // The cycle length is 150 frames, or 180 on E.
  const int T = 30 * (t.E + 5);
  const int phase = (age - A) % T;
  const int cycle = (age - A) / T;
  const int open = 36 + 46 * t.X;
  const int close = 48 + 46 * t.X;
  int hatch = 0;
  // Hatch cells 0 to 2 over phases 0 to 11, then fully open (3) until open; closing runs (close −
  // phase) / 4, e.g. 3 at phase 36 and 0 at phase 47.
  if (phase < 12) {
    hatch = phase / 4;
  } else if (phase < open) {
    hatch = 3;
  } else if (phase < close) {
    hatch = (close - phase) / 4;
  }
  // Switches the aimed player at the start of each cycle.
  if (phase == 0) FlipEnemyTargetPlayer(slot);
  // With every term 0, the limit is 27, so fans fire at phases 12, 15, 18, 21 and 24 (five
  // volleys); on X they come every 2 frames.
  if (12 <= phase && phase < 3 * (9 + t.V - 2 * t.E - t.N) + 41 * t.X && phase % (3 - t.X) == 0) {
    FireFans(n, slot, phase, cycle, s, t);
  }
  // Spread at phases 80, 90, 100 and 110 by default; N = 1 steps by 13 to 80, 93, 106 and 119, and
  // X starts at 100.
  if (t.E == 0 && 80 + 20 * t.X <= phase && phase < 120 && (phase - 80) % (10 + 3 * t.N) == 0) FireSpread(slot, t);
  return hatch;
}

// ---- Drawing ----

void DrawGargoyle(int n, int slot, int hatch, const Shape& s) {
  const int sx = ScreenLeft(slot);
  const int sy = ScreenTop(slot);
  const int age = enemy.age[slot];
  // Flash-timer parity picks the flash look for every piece.
  const int e = enemy.flashTimer[slot] % 2;
  if (s.digit == 5) {
    // Shadow alpha climbs 0.00875 per frame to its cap of 0.35 at age 40.
    Real a = Real(0.00875) * Real(age);
    if (a > Real(0.35)) a = Real(0.35);
    if (age >= DyingAge) a = Real(0.035) * Real(FreeAge - age);
    drawAlpha = TruncInt(Real(255) * a);
    drawBlendCode = Alpha;
    KitSetTextureFilter(KitFilterNearest);
    const KitImageHandle shadow = stageTextureImages[ShadowTextureSlot];
    DrawSpriteRectBlended(Real(sx - 220), Real(sy + 120), shadow, 650, 3, 830, 136);
    DrawSpriteRectBlended(Real(sx - 40), Real(sy + 120), shadow, 650, 138, 830, 318);
  }
  const KitImageHandle body = CraftImage(slot, GargoyleSpriteSlot);
  DrawSpriteRectFlash(sx - 188, sy - 117, body, e, 0, 0, 376, 235);
  if (gargoyleSecondLife[n] == 0) {
    // Hatch cell h sits 37 × h pixels down the strip; only the first life shows hatches.
    DrawSpriteRectFlash(sx + 6, sy + 65, body, e, 376, 37 * hatch, 402, 37 * hatch + 37);
    DrawSpriteRectFlash(sx + 72, sy + 52, body, e, 402, 37 * hatch, 424, 37 * hatch + 37);
  }
  // r cycles 0 to 4: wing frames 0 to 2 sit at u = 424, v = 0, 79 and 158, and frames 3 and 4 at
  // (0, 235) and (188, 235).
  const int r = ModTrunc(playFrame, 5);
  const int u = r <= 2 ? 424 : 188 * (r - 3);
  const int v = r <= 2 ? 79 * r : 235;
  for (int k = 0; k < 2; ++k) {
    DrawSpriteRectFlash(sx - 211 + 257 * k, sy - 23 * (k + 4), body, e, u, v, u + 188, v + 79);
  }
  // The two lights show only when playFrame mod 70 is 38 or 39, 2 frames of every 70.
  if (ModTrunc(playFrame, 70) / 2 != 19) return;
  drawAlpha = 255;
  drawBlendCode = Additive;
  KitSetTextureFilter(KitFilterBilinear);
  ApplyBlendCode();
  const int shakeX = TruncInt(shakeOffsetX);
  const int shakeY = TruncInt(shakeOffsetY);
  KitDrawImageRect(sx + 176 + shakeX, sy - 18 + shakeY, 429, 205, 22, 22, numbers5Image, 1, 0);
  KitDrawImageRect(sx - 198 + shakeX, sy + 15 + shakeY, 489, 205, 22, 22, numbers5Image, 1, 0);
}

void RunGargoyle(int n) {
  const int slot = BeginRow(GargoyleFirstRow, n);
  const Shape s = ShapeOf(enemy.pattern[slot]);
  const int age = enemy.age[slot];
  // Spawn frame: gargoyleSecondLife is cleared here, since EndLife and FireCycle read it per row.
  if (age == 0) {
    enemy.hitPoints[slot] = FirstLifeHitPoints;
    enemy.flashTimer[slot] = 0;
    gargoyleSecondLife[n] = 0;
    enemy.targetPlayer[slot] = SideFromHash(n);
    enemySpawnCount += 1;
  }
  const Real screenY = enemy.y[slot] - cameraY;
  // A lock is taken only after the armour age, before the fall, and while on screen with x below
  // 680.
  if (age >= ArmourAge && age < DyingAge && Real(0) <= screenY && screenY <= Real(480) &&
      enemy.x[slot] < Real(680)) {
    TakeLockOnTarget(slot, GargoyleLockSize);
  }
  Fly(slot, s);
  if (age >= 20 && age < DyingAge) {
    RefreshLockPoint(slot, enemy.x[slot] + Real(16), enemy.y[slot] + Real(11) - cameraY);
  }
  // Once the second life is spent, hit points stay below 1, so no more hits are tested.
  if (enemy.hitPoints[slot] > 0) {
    TestHits(slot);
    if (enemy.hitPoints[slot] < 1 && age >= ArmourAge) EndLife(n, slot);
  }
  // Runs after the hit test, so a first-life kill this frame already silences the guns.
  const int hatch = FireCycle(n, slot, s);
  DrawGargoyle(n, slot, hatch, s);

  AdvanceAge(slot);
  const int now = enemy.age[slot];
  // Checked after AdvanceAge, so the wreck starts the frame after the one that set DyingAge.
  if (now > DyingAge) {
    SinkWreck(slot);
    RunWreckScript(slot, kFallExplosions, FallExplosionCount, FreeAge, 10);
  }
  // From age 61 until the fall, leaving y −130 to 690 frees the row and resets its age; leaving
  // the screen releases the target.
  if (60 < now && now < DyingAge) {
    if (enemy.y[slot] < Real(-130) || enemy.y[slot] > Real(690)) {
      enemy.alive[slot] = 0;
      enemy.age[slot] = 0;
    }
    const Real sy = enemy.y[slot] - cameraY;
    if (enemy.x[slot] >= Real(680) || sy < Real(0) || sy > Real(480)) ReleaseTarget(slot);
  }
  SettleFreeRow(slot);
}

}  // namespace

// Runs RunGargoyle through WalkRows for each Gargoyle row, handing gargoyleActive to the walk.
void UpdateGargoyle() { WalkRows(GargoyleFirstRow, GargoyleCount, 1, AnyAlive, RunGargoyle, gargoyleActive); }
