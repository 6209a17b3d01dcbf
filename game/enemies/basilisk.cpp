// The Basilisk: a heavy walking ground unit of stages 2 and 4 in rows 8 and 9.
// It steps diagonally on animated treads, fires paired fans from two guns and
// layered fans from its front, sheds its armour when its first life is spent,
// fights on with a second life and breaks up in a ring of explosions, leaving
// a large wreck. Its position is kept relative to a reference point: the
// camera and the scenery, or the second background layer for pattern 3.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

// Indices into stageSpriteImages: the body sheet, its flash twin and the shadow.
constexpr int BasiliskSpriteSlot = 103;
constexpr int BasiliskFlashSlot = 104;
constexpr int BasiliskShadowSlot = 105;
constexpr int BasiliskLockSize = 420;
// A first life of 3300 and, once the armour is shed, 4000 more in the second life.
constexpr int FirstLifePoints = 3300;
constexpr int SecondLifePoints = 4000;
// 403900 % 400 = 300, so the tread starts on frame 3.
constexpr int TreadStart = 403900;
constexpr int LayerPattern = 3;  // rides on the second background layer
// RunBreaks clears the unit at this age; Draw stops drawing from age 20010, before it.
constexpr int BreakUpEnd = DyingAge + 16;

// The armour flying off after the first destruction, keyed by the second-life
// counter, at (X0 + dx, Y0 + dy).
const ScriptedExplosion kArmourBreak[] = {
    {2, 1, Real(-69), Real(11), PiTimes(-0.4), Real(1.2), 0},
    {3, 0, Real(-180), Real(40), PiTimes(-0.8), Real(1.7), 0},
    {4, 1, Real(-119), Real(61), PiTimes(0.4), Real(0.3), 0},
    {5, 0, Real(-57), Real(100), PiTimes(-0.64), Real(0.4), 0},
};
// The closing explosions of the break-up, by age.
const ScriptedExplosion kBreakUp[] = {
    {20004, 7, Real(0), Real(21), PiTimes(-0.4), Real(1.0), 0},
    {20006, 5, Real(-60), Real(87), PiTimes(0.4), Real(1.0), 0},
    {20008, 1, Real(120), Real(20), PiTimes(-0.12), Real(0.5), 0},
    {20011, 2, Real(-138), Real(12), PiTimes(-0.67), Real(1.2), 0},
    {20013, 5, Real(8), Real(-9), PiTimes(-0.33), Real(1.0), 0},
    {20014, 1, Real(125), Real(-80), PiTimes(-0.76), Real(0.5), 0},
    {20016, 0, Real(-57), Real(-28), PiTimes(-0.8), Real(0.8), 0},
};

// What one instance's step carries from part to part within a frame.
struct Frame {
  // i indexes the basilisk arrays and slot the enemy row.
  int i, slot;
  Real rx, ry;       // reference point
  int drawSelector;  // 1 when the frame's body was drawn from the flash twin
  int fanSelector;   // the gun of the stage-4 fan fired this frame, or -1
};

// Subtracting the reference x gives the screen x; ExplosionX adds cameraX back for the explosion
// calls.
Real ScreenX(const Frame& f) { return enemy.x[f.slot] - f.rx; }
// The ground y (y - ry): the world y of the unit.
Real GroundY(const Frame& f) { return enemy.y[f.slot] - f.ry; }
Real ExplosionX(const Frame& f) { return enemy.x[f.slot] + cameraX - f.rx; }

// The counter advances 100 × speed per frame, so speed 0.5 changes frame every 2 frames, cycling 0
// to 3.
int TreadFrame(int i) { return (basiliskTreadCounter[i] % 400) / 100; }
int SecondLife(const Frame& f) { return basiliskSecondLife[f.i] > 0 ? 1 : 0; }

// The side of selector w: with two players (1 - w)(1 - t) + w t.
int SelectorSide(int slot, int w) {
  // One player: the first player's side. Two players: w 0 gives 1 - t and w 1 gives t, so the two
  // selectors aim at different players.
  if (playerCount < 2) return SideOf(firstPlayer);
  const int t = enemy.targetPlayer[slot];
  return SideOf((1 - w) * (1 - t) + w * t);
}

// ---- Walking ----

void WalkRate(int slot) {
  const int t = enemy.age[slot];
  // Speed starts at 0 on the first frame; this sets it by age and pattern.
  const int p = enemy.pattern[slot];
  Real& speed = enemy.speed[slot];
  // Patterns 0 and 1 speed up to 0.6 over 50 frames and slow back to 0 over 50 frames starting at
  // age 160 + 10p.
  if (p == 0 || p == 1) {
    if (t < 50) speed = speed + Real(0.012);
    if (160 + 10 * p <= t && t < 210 + 10 * p) speed = speed - Real(0.012);
  } else if (p == 2) {
    // Pattern 2 backs to -1.0, returns to 0 at ages 230 to 279, then speeds up to 0.75 at 420 to
    // 469.
    if (t < 50) speed = speed - Real(0.02);
    if (230 <= t && t < 280) speed = speed + Real(0.02);
    if (420 <= t && t < 470) speed = speed + Real(0.015);
  } else if (p == LayerPattern) {
    speed = Real(0.5);
  }
}

// The unit moves only when its tread frame changes.
void Step(const Frame& f) {
  const int slot = f.slot;
  const int c0 = TreadFrame(f.i);
  // Because movement waits on tread frame changes, the step distance does not depend on speed,
  // only how often steps come.
  basiliskTreadCounter[f.i] += TruncInt(Real(100) * enemy.speed[slot]);
  const int c1 = TreadFrame(f.i);
  const Real s = enemy.speed[slot] < Real(0) ? Real(-1) : Real(1);
  if (c1 == c0) return;
  const int d = c0 - c1;
  // A two-frame jump moves x by 2s and y by s, the sum of one straight and one diagonal step.
  if (d == 2 || d == -2) {
    enemy.x[slot] = enemy.x[slot] - Real(2) * s;
    enemy.y[slot] = enemy.y[slot] + s;
  } else if (c0 == 0 || c0 == 2) {
    enemy.x[slot] = enemy.x[slot] - s;
  } else if (c0 == 1 || c0 == 3) {
    enemy.x[slot] = enemy.x[slot] - s;
    enemy.y[slot] = enemy.y[slot] + s;
  }
}

// ---- Hits and destruction ----

void Destroy(const Frame& f) {
  const int slot = f.slot;
  // u is 0 for the first destruction (armour) and 1 for the second.
  const int u = SecondLife(f);
  TestFullLockHanded(slot, 2 + u);
  PlayEnemySound(11 + 5 * u);
  enemy.flashTimer[slot] = 0;
  enemy.killer[slot] = killer;
  if (u == 0) {
    enemy.hitPoints[slot] = SecondLifePoints;
    ReleaseTarget(slot);
  } else {
    heavyShakeTimer += 18;
    enemy.age[slot] = DyingAge;
    ReleaseTarget(slot);
    enemyKillCount += 1;
    // The wreck is placed at truncated x - 27 and y + 58 plus the reference point's fractional
    // part, keeping it on the same sub-pixel offset as the scrolling reference.
    PlaceLargeWreck(Real(TruncInt(enemy.x[slot]) - 27) + (f.rx - Real(TruncInt(f.rx))),
                    Real(TruncInt(enemy.y[slot]) + 58) + (f.ry - Real(TruncInt(f.ry))), WreckNormalLook);
  }
  const Real sx = ScreenX(f);
  const Real sy = GroundY(f) - cameraY;
  const int count = CancelOnKill(sx - Real(260), sy - Real(150), sx + Real(157), sy + Real(164));
  basiliskSecondLife[f.i] += 1;
  // 800 points for the armour, 1300 for the second life.
  ScoreKill(800 + 500 * u, count, ScreenX(f), GroundY(f));
  const int owner = CreditedSide(slot);
  const Real X0 = ExplosionX(f);
  const Real Y0 = GroundY(f);
  SpawnExplosionCounted(X0 - Real(173), Y0 - Real(14), 0, 1, PiTimes(-0.38), Real(1.4), owner, 0);
  SpawnExplosionCounted(X0 + Real(90), Y0 + Real(60), 0, 1, PiTimes(-0.38), Real(1.0), owner, 0);
  SpawnExplosionCounted(X0 - Real(10), Y0 + Real(40), 1, 1, PiTimes(-0.38), Real(0.5), owner, 0);
  SpawnExplosionCounted(X0 - Real(53), Y0 + Real(25), 0, 1, PiTimes(0.2), Real(0), owner, 0);
}

void TestHits(const Frame& f) {
  const int slot = f.slot;
  const int age = enemy.age[slot];
  const int life = basiliskSecondLife[f.i];
  const Real sx = ScreenX(f);
  const Real sy = GroundY(f) - cameraY;
  // Shots are blocked right of screen x 680, before age 20 and for second-life counter values 1 to
  // 34 after the armour breaks.
  const bool shield = sx >= Real(680) || age < 20 || (0 < life && life < 35);
  static const int kBoxes[7][4] = {{-253, 41, -47, 115},  {-181, 16, -64, 155}, {-205, 14, 102, 41},
                                   {-158, -30, 115, 18},  {-125, -62, 75, 65},  {-99, -110, 54, 90},
                                   {5, -145, 75, 69}};
  for (const auto& b : kBoxes) {
    TestShotBox(slot, sx + Real(b[0]), sy + Real(b[1]), sx + Real(b[2]), sy + Real(b[3]), !shield);
  }
  // Bombs use their own window: left of screen x 700 and from age 20, without the second-life
  // shield.
  TestBombs(slot, sx, GroundY(f), sx < Real(700) && age >= 20);
  CountDownFlash(slot);
  if (enemy.hitPoints[slot] < 1 && age >= 20) Destroy(f);
}

// ---- Drawing ----

void Draw(Frame& f) {
  const int slot = f.slot;
  if (enemy.age[slot] >= 20010) return;
  const int x0 = TruncInt(enemy.x[slot]) - TruncInt(f.rx);
  const int y0 = TruncInt(enemy.y[slot]) - TruncInt(cameraY) - TruncInt(f.ry);
  const int flashTimer = enemy.flashTimer[slot];
  const KitImageHandle image =
      FlashImage(stageSpriteImages[BasiliskSpriteSlot], stageSpriteImages[BasiliskFlashSlot], flashTimer);
  // FrontFans falls back to this value for its side choice, so Draw must run before Attack.
  f.drawSelector = (preDrawnFlashImages > 0 && flashTimer % 2 != 0) ? 1 : 0;
  const int flash = flashTimer % 2;
  // Tread frame c picks a 324-by-153 cell: column c / 2, row c % 2; c 3 gives tx 324, ty 153.
  const int c = TreadFrame(f.i);
  // The shadow is drawn first so the treads and body cover it.
  DrawSpriteRect(x0 - 236, y0 - 30, stageSpriteImages[BasiliskShadowSlot], 0, 0, 393, 185);
  const int tx = 324 * (c / 2);
  const int ty = 153 * (c % 2);
  DrawSpriteRectFlash(x0 - 216, y0 - 5, image, flash, 350 + tx, ty, 673 + tx, ty + 153);
  DrawSpriteRectFlash(x0 - 214, y0 + 3, image, flash, 350 + tx, 307, 668 + tx, 441);
  DrawSpriteRectFlash(x0 - 238, y0 - 129, image, flash, 0, 0, 349, 271);
  // The armour pieces show until the second-life counter reaches 9, then a small piece replaces
  // them.
  if (basiliskSecondLife[f.i] < 9) {
    DrawSpriteRectFlash(x0 - 124, y0 + 4, image, flash, 108, 271, 224, 320);
    DrawSpriteRectFlash(x0 - 146, y0 - 21, image, flash, 0, 271, 108, 336);
  } else {
    DrawSpriteRectFlash(x0 - 60, y0 - 6, image, flash, 225, 272, 248, 292);
  }
  // k runs 0 to 19 over 40 frames; j ramps 1 to 5 for k 1 to 5 and back 5 to 1 for k 6 to 10, and
  // no light is drawn otherwise.
  const int k = (playFrame % 40) / 2;
  int j = 0;
  if (1 <= k && k <= 5) j = k;
  if (6 <= k && k <= 10) j = 11 - k;
  if (j > 0) DrawSpriteRectFlash(x0 + 40, y0 - 121, image, flash, 95 + 14 * j, 321, 109 + 14 * j, 335);
  // Twenty 44-by-23 cells, five per row; k 7 gives source x 88, y 359.
  DrawSpriteRectFlash(x0 + 29, y0 - 138, image, flash, 44 * (k % 5), 336 + 23 * (k / 5), 44 * (k % 5) + 44,
                      359 + 23 * (k / 5));
}

// ---- Fire ----

struct Muzzle {
  Real x, y;  // play-field x, world y
};

// Converts the world y to screen y for the aim.
Real AimFrom(int side, const Muzzle& o) { return AngleToSide(side, o.x, o.y - cameraY); }

// A gun fan: both senses of n bullets from gun w's muzzle.
void GunFan(const Frame& f, int w, Real step, int n, Real speed, const DifficultyTerms& T) {
  // Gun w's muzzle: w 0 at x - 143, y - 8; w 1 at x - 102, y + 14, both relative to the reference
  // point.
  const Muzzle o{enemy.x[f.slot] - Real(143) + Real(41 * w) - f.rx, enemy.y[f.slot] - Real(8) + Real(22 * w) - f.ry};
  const Real a = AimFrom(SelectorSide(f.slot, w), o);
  // No fan from a muzzle at or left of screen x 300.
  if (!(o.x > Real(300))) return;
  const int gap = 100 * T.V - T.N + 3;
  // Both senses start at m 0, so each fan fires two bullets on the aim line itself.
  for (int g = 1; g >= -1; g -= 2) {
    for (int m = 0; m < n; ++m) {
      // With T.V and T.N 0, gap is 3 and bullets from m 3 on get an extra 0.4 offset.
      const Real d = a + Real(g) * (Real(m) * step + Real(0.4) * Real(m / gap));
      FireBullet(o.x, o.y, Real(9), d, speed, 16);
    }
  }
}

void FrontFans(const Frame& f, int layers, int G, const DifficultyTerms& T) {
  const int slot = f.slot;
  const int t = enemy.targetPlayer[slot];
  // The stage-4 gun fan of this frame sets the side choice; otherwise the draw selector does.
  const int w = f.fanSelector >= 0 ? f.fanSelector : f.drawSelector;
  int sides[2] = {SideOf(firstPlayer), SideOf(firstPlayer)};
  if (playerCount >= 2) {
    // Two players: w 1 gives sides 1 and t, w 0 gives 1 - t and 0.
    sides[0] = SideOf((w - 1) * t + 1);
    sides[1] = SideOf((w - 1) * t + 1 - (1 - t));
  }
  // With all terms and G 0 and one layer, this is 4 bullets spread 0.27 apart at speed 5.0.
  const int n = 3 + layers + 2 * T.V - T.N - T.E;
  const Real s = Real(0.27) - Real(0.15) * Real(T.V) + Real(layers - 1) * (Real(0.1) + Real(0.02) * Real(T.V)) +
                 Real(0.18) * Real(T.E) + Real(0.09) * Real(T.N);
  for (int g = 0; g < 2; ++g) {
    const Muzzle o{enemy.x[slot] - Real(57) + Real(41 * g) - f.rx, enemy.y[slot] - Real(85) + Real(22 * g) - f.ry};
    const Real a = AimFrom(sides[g], o);
    if (!(o.x > Real(300))) continue;
    for (int r = 0; r < layers; ++r) {
      // Each further layer is 0.3 × (T.V + 1) slower, so layers spread out in depth.
      const Real speed = Real(5.0) + Real(0.25) * Real(T.V) - Real(0.3) * Real(T.V + 1) * Real(r) +
                         Real(0.1) * Real(G) - Real(0.5) * Real(T.N);
      for (int m = 0; m < n; ++m) FireBullet(o.x, o.y, Real(9), FanAngle(a, n, m, s), speed, 9);
    }
  }
}

void Ring(const Frame& f, const DifficultyTerms& T) {
  const int slot = f.slot;
  const int life = basiliskSecondLife[f.i];
  const int age = enemy.age[slot];
  const Muzzle o{enemy.x[slot] - Real(46) - f.rx, enemy.y[slot] - Real(1) - f.ry};
  const int n = 11 + 3 * T.V - 2 * (T.N + T.X + T.E);
  // The ring needs the muzzle right of screen x 300, or 200 when T.X is 1.
  if (!(o.x > Real(100 * (3 - T.X)))) return;
  const Real speed = Real(4.3) + Real(0.3) * Real(T.V) - Real(0.5) * Real(T.X);
  const int type = 21 + 303 * T.X;
  if (T.X > 0) {
    const Real a = AimFrom(SelectorSide(slot, (life / 8) % 2), o);
    // J in 0 to 99 shifts the aimed arc by up to 0.15 so repeated arcs differ.
    const int J = ((age % 7) * (playFrame % 27) + life % 29 + age % 68 + sceneFrame % 25) % 100;
    for (int m = 0; m < n; ++m) {
      const Real d = Real(0.152) * Real(m) + a - Real(0.076) + Real(0.00152) * Real(J) - Real(0.076) * Real(n - 1);
      FireBullet(o.x, o.y, Real(9), d, speed, type);
    }
    return;
  }
  for (int m = 0; m < n; ++m) {
    // Evenly spaced ring turned by under half a spacing; with n 11 the spacing is 0.571.
    const Real d = kTwoPi * Real(m) / Real(n) + Real(sceneFrame % 38) * kPi / Real(38 * n);
    FireBullet(o.x, o.y, Real(9), d, speed, type);
  }
}

void ExtremeSpreads(const Frame& f) {
  const int slot = f.slot;
  const int age = enemy.age[slot];
  const int life = basiliskSecondLife[f.i];
  int mode = 0, q = 0, w = 0;
  // First life: sweeps begin at age 50 (q 0) and fire every third frame up to q 78 in the first
  // two 104-frame cycles (w 0 and 1), from gun w.
  if (life == 0) {
    q = (age + 54) % 104;
    w = (age - 50) / 104;
    if (age >= 50 && w < 2 && q % 3 == 0 && q < 80) mode = 1;
  } else if (20 <= life && life <= 119 && (life - 20) % 3 == 0) {
    mode = 2;
    w = 0;
    q = life - 20;
  }
  if (mode == 0) return;
  Real v = Real(4.5) + Real(0.05) * Real(q);
  if (v > Real(10.5)) v = Real(10.5);
  // The spread closes as q grows; first life, w 0: q 78 gives 1.4 - 1.24 × 78 / 90 = 0.325.
  const Real o = Real(1.4) - Real(1.24) * Real(q) / Real(20 * mode - 8 * w + 70);
  for (int g = 0; g < mode; ++g) {
    Muzzle m0{enemy.x[slot] - Real(143) + Real(41 * w) - f.rx, enemy.y[slot] - Real(8) + Real(22 * w) - f.ry};
    if (mode == 2) {
      m0 = {enemy.x[slot] - Real(57) + Real(41 * g) - f.rx, enemy.y[slot] - Real(85) + Real(22 * g) - f.ry};
    }
    // The aim is fixed on the sweep's first frame and reused for the rest of it.
    if (q == 0) {
      int side = SelectorSide(slot, w);
      if (playerCount >= 2 && g == 1) side = SideOf(1 - side);
      basiliskSpreadAngle[g] = AimFrom(side, m0);
    }
    const Real A = basiliskSpreadAngle[g];
    for (int sigma = 1; sigma >= -1; sigma -= 2) {
      const Real sg = Real(sigma);
      for (int k = 0; k < 6; ++k) {
        const Real d = A + sg * (o + Real(0.012) * Real(k));
        // Each bullet starts 7k out along the perpendicular e, and speed falls 8.5% per k.
        const Real e = d + sg * (kHalfPi + Real(0.08) * Real(k));
        const int b = FindFreeEnemyBullet();
        if (b < 0) continue;
        PlaceBullet(b, m0.x + Real(9) * Cos(A) + Real(7 * k) * Cos(e), m0.y + Real(9) * Sin(A) + Real(7 * k) * Sin(e),
                    d, (Real(1) - Real(0.085) * Real(k)) * v, 366);
      }
    }
    // At q 57 of the first life an 11-bullet fan spaced 0.09 covers A - 0.45 to A + 0.45.
    if (life == 0 && q == 57) {
      for (int m = 0; m < 11; ++m) {
        FireBullet(m0.x, m0.y, Real(9), A - Real(0.44999999999999996) + Real(0.09) * Real(m), Real(4.1), 300);
      }
    }
  }
}

void Attack(Frame& f) {
  const int slot = f.slot;
  const DifficultyTerms T = SecondGenerationTerms();
  // G is 0 in stage 2 and 1 in stage 4.
  const int G = stageNumber / 4;
  const int age = enemy.age[slot];
  const int life = basiliskSecondLife[f.i];
  // With T.E and T.V 0: L 134, H 67, Q 33; gun fans at phase 0 (gun 1) and 67 (gun 0), stage-4
  // fans at 33 and 100.
  const int L = 134 + 20 * T.E - 18 * T.V;
  const int p = (age + L - 50) % L;
  const int H = L / 2;
  const int Q = L / 4;
  // Pattern 2 starts attacking at age 110, others at 50.
  const int A = enemy.pattern[slot] == 2 ? 110 : 50;
  // Gun fans need the first life, no Extreme and raw x above 360.
  const bool guns = age >= A && enemy.x[slot] > Real(360) && life == 0 && T.X == 0;
  if (guns && p % H == 0) {
    GunFan(f, 1 - p / H, Real(0.07) + Real(0.06) * Real(T.V), 3 * T.V + 2 * (2 - T.E) - T.N,
           Real(3.8) + Real(0.1) * Real(T.V), T);
  }
  if (guns && p % H == Q && stageNumber == 4) {
    // Records the gun so FrontFans, firing at the same phase, aims with it.
    f.fanSelector = 1 - p / H;
    GunFan(f, 1 - p / H, Real(0.08) + Real(0.05) * Real(T.V), 3 * T.V - 2 * T.E - T.N + 5,
           Real(4.0) + Real(0.1) * Real(T.V), T);
  }
  if (T.E == 0 && T.X == 0) {
    int layers = 0;
    if (life == 0 && p % H == Q) layers = 1;
    const int mv = T.V > G ? T.V : G;
    // In the second life fans of mv + 1 layers fire every 5(3T.N + 9 - T.V) counter frames once
    // the counter passes 20(2 - mv).
    if (life > 0 && life % (5 * (3 * T.N + 9 - T.V)) == 0 && life > 20 * (2 - mv)) layers = mv + 1;
    if (layers > 0 && age >= A && age < DyingAge) FrontFans(f, layers, G, T);
  }
  int K = 32 + 7 * T.E + 5 * (T.N - 2 * (T.V + 2 * T.X));
  // The ring interval is kept at 7 or more.
  if (K < 7) K = 7;
  if (life > 14 && life % K == 0 && age < DyingAge) Ring(f, T);
  if (T.X > 0 && age < DyingAge) ExtremeSpreads(f);
}

// ---- Armour break and break-up ----

void RunBreaks(const Frame& f) {
  const int slot = f.slot;
  const Real X0 = ExplosionX(f);
  const Real Y0 = GroundY(f);
  const int owner = CreditedSide(slot);
  const int life = basiliskSecondLife[f.i];
  for (const ScriptedExplosion& e : kArmourBreak) {
    if (e.age != life) continue;
    SpawnExplosionCounted(X0 + e.dx, Y0 + e.dy, e.kind, 0, e.angle, e.speed, owner, 0);
    // Sound 9 plays with the life-3 armour piece.
    if (life == 3) PlayEnemySound(9);
  }
  const int age = enemy.age[slot];
  // Nine explosions, one per frame, circle a point offset (-42, +7); the horizontal radius grows
  // from 120 to 184 so the first and last do not overlap.
  if (DyingAge <= age && age <= DyingAge + 8) {
    const int j = age - DyingAge;
    const Real theta = kTwoPi * Real(j) / Real(8);
    const Real a = theta - PiTimes(0.44);
    SpawnExplosionCounted(X0 - Real(200) + Real(8 * j + 120) * Cos(a) + Real(158),
                          Y0 - Real(70) + Real(130) * Sin(a) + Real(77), 0, 1, theta + PiTimes(0.44), Real(0.7),
                          owner, 0);
  }
  for (const ScriptedExplosion& e : kBreakUp) {
    if (e.age == age) SpawnExplosionCounted(X0 + e.dx, Y0 + e.dy, e.kind, 0, e.angle, e.speed, owner, 0);
  }
  // Clearing alive here also skips the age step and off-screen checks below for this frame.
  if (age == BreakUpEnd) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
}

void RunBasilisk(int i) {
  const int slot = BeginRow(BasiliskFirstRow, i);
  if (enemy.age[slot] == 0) {
    enemy.hitPoints[slot] = FirstLifePoints;
    enemy.flashTimer[slot] = 0;
    basiliskSecondLife[i] = 0;
    basiliskTreadCounter[i] = TreadStart;
    // First frame: target from a hash of the frame, score seed and instance; speed 0 so WalkRate
    // builds it.
    enemy.targetPlayer[slot] = SideFromHash(playFrame % 35 + scoreSeed % 365 + i);
    enemySpawnCount += 1;
    enemy.speed[slot] = 0;
  }
  WalkRate(slot);
  // The reference is cameraX and sceneryY, or the second layer's position for pattern 3.
  Frame f{i, slot, cameraX, sceneryY, 0, -1};
  if (enemy.pattern[slot] == LayerPattern) {
    f.rx = secondLayerX;
    f.ry = secondLayerY;
  }
  if (enemy.age[slot] >= 55 && Real(0) <= ScreenX(f) && ScreenX(f) < Real(868) && GroundY(f) <= Real(560) &&
      enemy.hitPoints[slot] > 0) {
    TakeLockOnTarget(slot, BasiliskLockSize);
  }
  // WalkRate must run first so Step uses this frame's speed.
  Step(f);
  if (enemy.age[slot] >= 55) {
    const int u = SecondLife(f);
    // The lock point moves from (-101, +42) to (-46, +3) once the armour is gone.
    RefreshLockPoint(slot, enemy.x[slot] - Real(101) + Real(55 * u) - f.rx,
                     enemy.y[slot] + Real(42) - Real(39 * u) - f.ry - cameraY);
  }
  if (enemy.hitPoints[slot] > 0) TestHits(f);
  Draw(f);
  Attack(f);
  // Draw, Attack and RunBreaks run whether or not the unit was hit this frame.
  RunBreaks(f);

  if (enemy.alive[slot] > 0) {
    AdvanceAge(slot);
    largeEnemyPresent = 1;
    // Destroy sets the counter to 1; it rises each frame after, keying the armour break, shield
    // and second-life fire.
    if (basiliskSecondLife[i] > 0) basiliskSecondLife[i] += 1;
    const Real sx = ScreenX(f);
    const Real gy = GroundY(f);
    if (sx < Real(0) || gy > Real(560)) ReleaseTarget(slot);
    // After age 200 a unit 170 left of the screen or below ground y 690 is removed.
    if (enemy.age[slot] > 200 && (sx < Real(-170) || gy > Real(690))) {
      enemy.alive[slot] = 0;
      enemy.age[slot] = 0;
    }
  }
  // Clears the large-enemy flag and the age once the row is no longer alive.
  if (enemy.alive[slot] == 0) {
    largeEnemyPresent = 0;
    enemy.age[slot] = 0;
  }
}

}  // namespace

// Steps each Basilisk row through RunBasilisk, with basiliskActive passed along.
void UpdateBasilisk() { WalkRows(BasiliskFirstRow, BasiliskCount, 1, AnyAlive, RunBasilisk, basiliskActive); }
