// The heavy units of N_migrant's last phase on the rows of its units: pairs
// (kind 0, pattern 0) that climb away from the boss on the back layer and
// sweep back across the field from the right (on Extreme diagonally), and
// divers (kind 1, pattern 10) that cross the field from top to bottom or
// bottom to top (on Extreme from the lower right). Both fire on the front
// layer. A back-layer heavy unit can be bombed but not shot or touched.
// They score nothing, take no lock-on target and have no death ring.
//
// The first frame jumps the age to 54; the attack run sets 200 and moves
// the unit to the front layer (pattern + 1).
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant.h"
#include "game/stages/stage4/nmigrant_parts.h"
#include "kit/kit.h"

namespace {

constexpr int UnitTexture = 37;  // migrant_tex.png (StageTextureImages slot)
constexpr int FirstAge = 54;
constexpr int DiverEndAge = 290;

// Each accessor returns a reference into the shared enemy tables, so movement and drawing write
// the row's state in place.
Real& X(int r) { return enemy.x[r]; }
Real& Y(int r) { return enemy.y[r]; }
Real& Heading(int r) { return enemy.heading[r]; }
Real& Speed(int r) { return enemy.speed[r]; }
// Pairs (patterns 0 and 1) give 0 and divers (10 and 11) give 1, so the pattern + 1 of the attack
// run keeps the kind.
int Kind(int r) { return enemy.pattern[r] / 10; }

// ---- Movement ----

void AttackRun(int r) {
  // Jumps the unit to its entry point and sets age 200, which ends the climb's acceleration and
  // turning in Move and opens the fire windows. For a pair off Extreme with V 0, alive 0 enters at
  // y 195 and alive 1 at 10 x 32 + 195 = 515, both heading pi.
  const int X0 = extremeFlag, V = veryHardFlag;
  const int alive = enemy.alive[r];
  Speed(r) = Real(12);
  enemy.pattern[r] += 1;
  X(r) = Real(750);
  Y(r) = Real(10 * (V + 2 * (16 - V) * alive) + 195);
  enemy.age[r] = 200;
  Heading(r) = kPi;
  if (X0 > 0) {
    X(r) = Real(20 + 600 * alive);
    Y(r) = Real(660 * alive - 50);
    Heading(r) = kHalfPi - kPi * Real(alive);
  }
  if (Kind(r) != 1) return;
  if (X0 > 0) {
    X(r) = Real(750);
    Y(r) = Real(540);
    Speed(r) = Real(9.5);
    Heading(r) = kPi;
    return;
  }
  // g is 0 for alive 0 or 1 and 1 for alive 2 or 3: a diver starts at y -140 heading 1.53, or at y
  // 700 heading -1.53.
  const int g = ModTrunc(alive, 4) / 2;
  Speed(r) = Real(10.5);
  X(r) = Real(440 + alive / 3);
  Y(r) = Real(840 * g - 140);
  Heading(r) = Real(1.53) * Real(1 - 2 * g);
}

void Move(int r) {
  const int k = Kind(r);
  const int alive = enemy.alive[r];
  // Pairs alternate by alive parity; place is always 0 for divers.
  const int place = ModTrunc(alive, 2) * (1 - k);
  // The 12 set by AttackRun is still used on its frame, because the cap to 11 runs before it, and
  // is clamped on the next frame.
  if (enemy.age[r] < 200) Speed(r) += Real(0.4);
  if (Speed(r) > Real(11)) Speed(r) = Real(11);
  // The age of the attack run. A pair with alive 1 gets 170 - 22 = 148 off Extreme and 108 on it;
  // a diver gets 190 off Extreme and 150 on it.
  const int R = 170 + 20 * k - 22 * place + extremeFlag * ((39 - 39 * alive) * (1 - k) - 40);
  if (enemy.age[r] == R) AttackRun(r);
  const int a = enemy.age[r];
  // During the climb the heading drops 0.006 each frame from age 90 (pairs with place 0), 98
  // (place 1) or 102 (divers).
  if (90 + 12 * k + 8 * place <= a && a < 200) Heading(r) -= Real(0.006);
  MoveByHeading(r);
}

// ---- Drawing ----

struct Cell {
  int x0, y0;
};

// From age 80 to 91 the launch animation steps every two frames: u = (a - 78) / 2, so age 86 gives
// u 4 and cell (235, 1).
Cell HeavyCell(int r, int layer, int a) {
  if (a < 80) return {103, 1};
  if (a < 92) {
    const int u = (a - 78) / 2;
    return {103 + 132 * (u / 4), 1 + 40 * (u % 4)};
  }
  if (layer == 0) return {235, 121};
  if (enemy.flashTimer[r] % 2 == 1 && preDrawnFlashImages == 1) return {235, 162};
  return {103, 162};
}

void Draw(int r, int layer, const Cell& c) {
  const int a = enemy.age[r];
  const Real h = Heading(r);
  KitSetTextureFilter(KitFilterBilinear);
  if (a >= 65) {
    const int f = framePhaseHalf4;
    const Real w = Real(121 + 45 * f);
    const Real ht = Real(22 + 7 * f);
    // The burner sits e pixels behind the unit along its heading and 2 pixels to one side, the
    // side flipping with the layer.
    const Real e = Real(60) + Real(0.35) * w;
    const Real s = h - Real(1 - 2 * layer) * kHalfPi;
    const Real cx = X(r) - e * Cos(h) + Real(2) * Cos(s);
    const Real cy = Y(r) - cameraY - e * Sin(h) + Real(2) * Sin(s);
    drawBlendCode = Additive;
    drawAlpha = 255;
    DrawSpriteQuad(cx - w / Real(2), cy - ht / Real(2), h + kPi, burner3Image, 0, 0, 0, 0, w, ht);
  }
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawSpriteRotatedScaledFlash(X(r) - Real(65.5), Y(r) - cameraY - Real(20), h, stageTextureImages[UnitTexture],
                               enemy.flashTimer[r] % 2, c.x0, c.y0, c.x0 + 131, c.y0 + 40, Real(131), Real(40));
  if (a < 80) {
    // The launch overlay fades out by age 80. At age 54 the fade is 26 x 3 / 55 = 1.42, capped at
    // 0.72, giving alpha 183; at age 70 it is 0.545, giving alpha 139.
    const Real fade = Real(80 - a) * Real(3) / Real(55);
    drawAlpha = TruncInt(Real(255) * (fade < Real(0.72) ? fade : Real(0.72)));
    DrawSpriteRotated(TruncInt(X(r) - Real(65.5)), TruncInt(Y(r) - Real(20) - cameraY), h,
                      stageTextureImages[UnitTexture], 103, 203, 234, 243);
    drawAlpha = 255;
  }
}

// ---- Fire ----

void PairFire(int r, int a) {
  const int E = easyFlag, N = normalFlag, V = veryHardFlag, X0 = extremeFlag;
  const Real x = X(r), y = Y(r);
  // Fires at ages 200 to 299 while on the field, every 2 + E + N + 2 x X0 frames.
  if (200 <= a && a < 300 && x > Real(0) && a % (2 + E + N + 2 * X0) == 0) {
    const int n = 3 + 5 * X0 - 2 * E - N;
    const Real M = Atan2(Real(280) - (y - cameraY), Real(320) - x);
    const Real mirror = Real(1 - 2 * enemy.alive[r]);
    const Real base = kPi + Real(0.3) * Real(V) + Real(0.74) * Real(E + N) + Real(1.3) * Real(1 - E - N) -
                      Real(a - 200) * (Real(0.03) - Real(0.01) * Real(N) - Real(0.02) * Real(E));
    for (int i = 0; i < n; ++i) {
      // Off Extreme the n bullets sit evenly around 3 - N directions (Normal: two bullets 180
      // degrees apart), mirrored by alive, and base turns with age. On Extreme they fan from the
      // aim at (320, 280) in 0.1 steps.
      const Real angle =
          X0 > 0 ? M - Real(0.29) - Real(0.1) * Real(i) : mirror * (kTwoPi * Real(i) / Real(3 - N) + base);
      const Real speed = Real(5.3) + Real(0.5) * Real(V) + Real(X0) * (Real(0.3) - Real(0.4) * Real(i));
      FireBullet(x, y, Real(14), angle, speed, 4 + 319 * X0);
    }
  }
  if (X0 == 0 || a < 202 || a >= 248) return;
  const int alive = enemy.alive[r];
  for (int i = 0; i < 2; ++i) {
    const Real angle =
        Atan2(Real(250 + 60 * alive) - (y - cameraY), Real(280 + 80 * alive) - x) - Real(0.092) * Real(i);
    FireBullet(x, y, Real(14), angle, Real(2.3) + Real(0.022) * Real(a - 200) - Real(0.03) * Real(a % 2), 306);
  }
}

void DiverFire(int r, int a) {
  const int E = easyFlag, N = normalFlag, V = veryHardFlag, X0 = extremeFlag;
  // The window runs from 213 + 9E to 253 + 3(V - 6N - 7E): Easy gets ages 222 to 231. Extreme has
  // no practical end and fires every second frame.
  if (a < 213 + 9 * E || a >= 253 + 3 * (V - 6 * N - 7 * E) + 10000 * X0 || a % (3 - X0) != 0) return;
  const Real x = X(r), y = Y(r);
  const int n = 1 + V + 3 * X0;
  const int s = SideFromHash(enemy.alive[r]);
  const Real A = Atan2(player.y[s] - (y - cameraY), player.x[s] - x);
  const Real d = Real(0.012) - Real(0.003) * Real(V);
  const int t5 = bossAttackTimers[MigrantHeavyTimer];
  // The heavy timer adds 0.002 speed per frame, capped at 1 from timer 500.
  const Real boost = Real(0.002) * Real(t5) < Real(1) ? Real(0.002) * Real(t5) : Real(1);
  const Real speed = X0 > 0 ? Real(1.5)
                            : Real(5.2) - Real(0.6) * Real(N) - Real(E) + Real(0.1) * Real(V) +
                                  Real(a - 213) * (Real(0.07) + Real(0.01) * Real(V)) + boost;
  for (int i = 0; i < n; ++i) {
    const Real angle = X0 > 0 ? kTwoPi * Real(i) / Real(n) + Real(0.12) * Real(sceneFrame) : FanAngle(A, n, i, d);
    FireBullet(x, y, Real(14), angle, speed, 36 + 319 * X0);
  }
}

// ---- One heavy unit ----

void RunHeavyUnit(int r, int layer) {
  currentSlot = r;
  // An age of 1 marks a new unit; moving it to 54 skips the early ages at once.
  if (enemy.age[r] == 1) {
    enemy.flashTimer[r] = 0;
    Speed(r) = Real(3.5);
    enemy.hitPoints[r] = 6000;
    enemy.age[r] = FirstAge;
    PlayEnemySound(MigrantLaunchSound);
  }
  const int a = enemy.age[r];
  if (layer == 1) {
    const Real sy = Y(r) - cameraY;
    TestShotBox(r, X(r) - Real(60), sy - Real(60), X(r) + Real(60), sy + Real(60), a >= 25);
    TouchMigrantUnit(r, Real(40));
  }
  // Bombs hit from age 80, and on both layers; shots and touch only on the front layer.
  TestBombs(r, X(r), Y(r), a >= 80);
  CountDownFlash(r);
  DestroyMigrantUnit(r, 100);
  if (simplifiedEffects == 0 && enemy.age[r] > 78 && X(r) < Real(800))
    PuffMigrantTrail(layer, 73, r, Real(1.7), Real(27));
  // The cell uses the age before Move, so the frame of an attack run still draws the climb's cell.
  const Cell cell = HeavyCell(r, layer, enemy.age[r]);
  Move(r);
  Draw(r, layer, cell);
  enemy.age[r] += 1;
  liveCount += 1;
  // The age is already advanced here, so the fire windows see the next frame's age.
  if (Kind(r) == 0) PairFire(r, enemy.age[r]);
  if (Kind(r) == 1) DiverFire(r, enemy.age[r]);
  if (X(r) < Real(0)) ReleaseTarget(r);
  // Explosion takes precedence; otherwise a unit that leaves the field, or a diver at DiverEndAge,
  // is freed.
  if (enemy.age[r] == MigrantUnitAge + 1) {
    ExplodeMigrantUnit(r);
  } else if (X(r) < Real(-120) || Y(r) < Real(-150) || Y(r) > Real(710) ||
             (Kind(r) == 1 && enemy.age[r] == DiverEndAge)) {
    FreeMigrantUnit(r);
  }
}

}  // namespace

// Runs each unit row on the layer through RunHeavyUnit.
void UpdateMigrantHeavyUnits(int layer) { WalkMigrantUnits(layer, RunHeavyUnit); }
