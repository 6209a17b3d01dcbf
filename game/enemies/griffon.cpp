// The Griffon: a heavy aircraft of stages 2 and 3 in rows 40 to 49. It flies
// in from the right on one of eight flight patterns, fires aimed pairs from
// two guns and, from Normal up, an aimed fan, and explodes in the air. x is a
// screen x, y a world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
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

// FlashImage chooses between this slot and the flash slot by the flash timer.
constexpr int GriffonSpriteSlot = 96;
constexpr int GriffonFlashSlot = 97;
constexpr int GriffonLockSize = 300;
// From this age the craft no longer fires or draws; only its dying explosions run.
constexpr int DeathAge = SecondLifeAge;

// The difficulty terms and the stage term h (0 on Easy and Normal).
struct Terms {
  int E, N, V, X, h;
};

// h = (stage − 1) / 2 only when E and N are both 0: stage 2 gives 0, stage 3 gives 1.
Terms GriffonTerms() {
  const DifficultyTerms d = SecondGenerationTerms();
  const int h = (d.E != 0 || d.N != 0) ? 0 : (stageNumber - 1) / 2;
  return {d.E, d.N, d.V, d.X, h};
}

// The closing explosions, at (x + dx + cameraX, y + dy).
const ScriptedExplosion kDying[] = {
    {10001, 0, Real(76), Real(-30), PiTimes(-0.3), Real(2.3), 0},
    {10002, 3, Real(36), Real(20), kHalfPi, Real(0), 0},
    {10004, 2, Real(-40), Real(-20), PiTimes(-0.4), Real(2.0), 0},
};
// Derived from the array size, so the explosion script tracks its entries.
constexpr int DyingCount = sizeof kDying / sizeof kDying[0];
// Matches the last explosion's age; RunGriffon frees the row on reaching it.
constexpr int FreeAge = 10004;

// ---- Flight ----

void LevelOut(int slot) {
  // Nudges the heading 0.001 per frame toward kPi and snaps inside the ±0.001 band: from 3.13 it
  // takes 11 frames to reach 3.141 and then snaps.
  Real& heading = enemy.heading[slot];
  const Real low = Real(3.1405926535897932);
  const Real high = Real(3.142592653589793);
  if (heading < low) heading = heading + Real(0.001);
  if (heading > high) heading = heading - Real(0.001);
  if (low <= heading && heading <= high) heading = kPi;
}

// The pattern picks the start speed and a list of age windows with two per-frame amounts for
// ApplyAgeRules; sg mirrors the pairs 0/1, 2/3 and 5/6 (+1, then −1).
void Fly(int slot, int t, const Terms& T) {
  const int pattern = enemy.pattern[slot];
  // On h = 1 every pattern enters 0.3 faster.
  const Real lift = Real(0.3) * Real(T.h);
  if (pattern == 0 || pattern == 1) {
    const Real sg = Real(1 - 2 * pattern);
    if (t == 0) enemy.speed[slot] = Real(2.8) + lift;
    const AgeRule rules[] = {{59, 90, Real(-0.05), Real(0)}, {59, 110, Real(0), Real(0.012) * sg}};
    ApplyAgeRules(slot, t, rules, 2);
    // Patterns 0, 1 and 7 level out toward kPi from age 110.
    if (t >= 110) LevelOut(slot);
  } else if (pattern == 2 || pattern == 3) {
    const Real sg = Real(1 - 2 * (pattern - 2));
    if (t == 0) enemy.speed[slot] = Real(2.5) + lift;
    const AgeRule rules[] = {{59, 90, Real(0), Real(0) - Real(0.02666666666666667) * sg},
                             {99, 130, Real(0), Real(0.01) * sg},
                             {139, 180, Real(0), Real(0) - Real(0.017499999999999998) * sg},
                             {139, 170, Real(-0.04), Real(0)}};
    ApplyAgeRules(slot, t, rules, 4);
  } else if (pattern == 4) {
    if (t == 0) enemy.speed[slot] = Real(2.8) + lift;
    const AgeRule rules[] = {{59, 90, Real(-0.05), Real(0)}, {59, 110, Real(0), Real(-0.012)}};
    ApplyAgeRules(slot, t, rules, 2);
  } else if (pattern == 5 || pattern == 6) {
    const Real sg = Real(1 - 2 * (pattern - 5));
    if (t == 0) enemy.speed[slot] = Real(1.9) + lift;
    const AgeRule rules[] = {{209, 290, Real(0), Real(0) - Real(0.0125) * sg}, {259, 290, Real(-0.02), Real(0)}};
    ApplyAgeRules(slot, t, rules, 2);
  } else if (pattern == 7) {
    if (t == 0) enemy.speed[slot] = Real(3.5) + lift;
    const AgeRule rules[] = {{59, 90, Real(-0.05), Real(0)}, {59, 110, Real(0), Real(0.006)}};
    ApplyAgeRules(slot, t, rules, 2);
    if (t >= 110) LevelOut(slot);
  }
  // Slow craft near the left edge gain 0.018 per frame until they reach 2.5, so none lingers
  // there.
  if (enemy.x[slot] < Real(100) && enemy.speed[slot] < Real(2.5)) enemy.speed[slot] = enemy.speed[slot] + Real(0.018);
}

// ---- Hits and death ----

void TestHits(int slot, int t) {
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] - cameraY;
  // Shots count only from age 17 and left of x 670; bombs reach out to x 700.
  const bool window = t >= 17 && x < Real(670);
  TestShotBox(slot, x - Real(100), sy - Real(60), x + Real(103), sy + Real(70), window);
  TestShotBox(slot, x - Real(5), sy - Real(90), x + Real(58), sy - Real(48), window);
  TestContactBox(x - Real(68), sy - Real(45), x + Real(73), sy + Real(52), slot);
  TestBombs(slot, x, enemy.y[slot], t >= 17 && x < Real(700));
  CountDownFlash(slot);
}

void DestroyGriffon(int slot, const Terms& T) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  // Scores 450, or 550 on h = 1; the cancel box is 180 by 95 around the craft.
  DestroyRowAt(slot, {1, 11, {x - Real(90), sy - Real(40), x + Real(90), sy + Real(55)}, 450 + 100 * T.h, x, y},
               DeathAge, 0);
  const int owner = CreditedSide(slot);
  // Explosions take world x, so cameraX is added to the screen x.
  SpawnExplosionCounted(x - Real(70) + cameraX, y, 0, 1, Real(-0.4), Real(1.0), owner, 0);
  SpawnExplosionCounted(x + Real(23) + cameraX, y + Real(44), 0, 1, PiTimes(0.4), Real(2.0), owner, 0);
}

// ---- Drawing ----

void DrawGriffon(int slot, const Terms& T) {
  const int age = enemy.age[slot];
  const int tx = TruncInt(enemy.x[slot]);
  const int ty = TruncInt(enemy.y[slot]);
  const int cy = TruncInt(cameraY);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  // The burner width cycles 77, 63, 49 with age mod 3; each quad is placed by its half width along
  // its angle.
  const Real w = Real(77 - 14 * (age % 3));
  const Real half = w / Real(2);
  for (int j = 0; j < 2; ++j) {
    const Real theta = j == 0 ? Real(0.7) : Real(2.441592653589793);
    const Real qx = Real(tx - 79 * j + 44) - half + half * Cos(theta);
    const Real qy = Real(ty - 9 * j - cy + 3) + half * Sin(theta);
    DrawSpriteQuad(qx, qy, theta, burner5Image, 0, 0, 0, 0, w, Real(25));
  }
  // Stage 2 uses the sheet's top row and stage 3 the row 158 pixels down.
  const int g = stageNumber / 3;
  const KitImageHandle body =
      FlashImage(stageSpriteImages[GriffonSpriteSlot], stageSpriteImages[GriffonFlashSlot], enemy.flashTimer[slot]);
  DrawSpriteRectFlash(tx - 108, ty + 4 * T.h - cy - 93, body, enemy.flashTimer[slot] % 2, 0, 158 * g, 226,
                      156 * g + 158);
}

// ---- Fire ----

int FireInterval(const Terms& T) {
  // Later rules override earlier ones: stage 2 before sceneFrame 10000 (off X) gives 90 − 3V,
  // stages 4 and up give 50 − 28X − 4V, and E or N forces 115 − 15E (100 on E, 115 on N).
  int interval = 83 - 3 * T.V - 40 * T.X;
  if (stageNumber == 2 && sceneFrame < 10000 && T.X == 0) interval = 3 * (30 - T.V);
  if (stageNumber >= 4) interval = 50 - 4 * (7 * T.X + T.V);
  if (T.E != 0 || T.N != 0) interval = 115 - 15 * T.E;
  return interval;
}

// Two guns, the second at (dx, dy) from the first at (gx, gy); each fires
// count bullets k aimed at the aimed side, r pixels out, at base + kStep x k -
// tail + lift.
struct GunPair {
  Real gx, gy, dx, dy;
  int count;
  Real r, base;
};

// Each gun aims separately; its k-th bullet is kStep faster than the one before.
void FireGunPair(int slot, const GunPair& p, Real kStep, Real tail, Real lift, int type) {
  for (int g = 0; g < 2; ++g) {
    const Real mx = p.gx + p.dx * Real(g);
    const Real my = p.gy + p.dy * Real(g);
    for (int k = 0; k < p.count; ++k) {
      const Real angle = AimAngle(slot, mx, my - cameraY);
      FireBullet(mx, my, p.r, angle, p.base + kStep * Real(k) - tail + lift, type);
    }
  }
}

void Fire(int slot, int t, const Terms& T) {
  // A dead or dying craft fires nothing.
  if (t >= DeathAge) return;
  const int interval = FireInterval(T);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  const bool inView = Real(-80) < sy && sy < Real(480);
  const int type = 118 + 206 * T.X;
  const Real kStep = Real(0.08) + Real(0.03) * Real(T.V);
  const Real tail = Real(0.2) * Real(T.X);
  const Real lift = Real(0.3) * Real(T.h);
  // Pairs fire every interval frames while x is above 340, or above 290 from stage 4, and the
  // craft is in view.
  if (t > 5 && t % interval == 0 && x > Real(340 - 50 * (stageNumber / 4)) && inView) {
    FireGunPair(slot,
                {x - Real(79), y + Real(37), Real(65), Real(13), 2 - T.E, Real(8), Real(3.9) + Real(0.35) * Real(T.V)},
                kStep, tail, lift, type);
  }
  // The fan fires half an interval later, never on E, and only right of x 300 (250 from stage 4).
  if (T.E == 0 && t > 25 && t % interval == interval / 2 && x > Real(50 * (6 - stageNumber / 4)) && inView) {
    const Real ox = x - Real(60) + Real(21 * T.h);
    const Real oy = y + Real(40) + Real(7 * T.h);
    const Real aim = AimAngle(slot, ox, oy - cameraY);
    // With every term 0, 2 bullets; V, X and h each widen the fan.
    const int count = 2 + T.V + 2 * T.X + T.h;
    const Real step = Real(0.08) - Real(0.01) * Real(T.V) - Real(0.03) * Real(T.h);
    const Real speed = Real(4.3) + Real(0.35) * Real(T.V) - tail + Real(0.2) * Real(T.h);
    for (int m = 0; m < count; ++m) FireBullet(ox, oy, Real(8), FanAngle(aim, count, m, step), speed, 101 + 206 * T.X);
    // On h = 1 a second gun pair fires two bullets each with the fan.
    if (T.h > 0) {
      FireGunPair(slot,
                  {x - Real(72), y + Real(14), Real(145), Real(15), 2, Real(2), Real(4.4) + Real(0.45) * Real(T.V)},
                  kStep, tail, lift, type);
    }
  }
}

void RunGriffon(int n) {
  const int slot = BeginRow(GriffonFirstRow, n);
  const int t = enemy.age[slot];
  const Terms T = GriffonTerms();

  // Spawn: 1000 hit points, 1140 on h = 1.
  if (t == 0) {
    enemy.hitPoints[slot] = 1000 + 140 * T.h;
    enemySpawnCount += 1;
    enemy.targetPlayer[slot] = SideFromHash(scoreSeed % 39 + topMultiplier + n);
  }
  // A lock is taken only after age 16, left of x 700 and before death.
  if (t > 16 && enemy.x[slot] < Real(700) && t < DeathAge) TakeLockOnTarget(slot, GriffonLockSize);
  Fly(slot, t, T);
  MoveByHeading(slot);
  if (t > 16 && enemy.x[slot] < Real(700)) RefreshLockPoint(slot, enemy.x[slot], enemy.y[slot] - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    TestHits(slot, t);
    // The kill needs age 17 or more, matching the hit window.
    if (t > 16 && enemy.hitPoints[slot] < 1) DestroyGriffon(slot, T);
  }
  // Drawing stops at DeathAge while the explosions go on.
  if (enemy.age[slot] < DeathAge) DrawGriffon(slot, T);
  Fire(slot, t, T);
  RunCountedExplosions(slot, kDying, DyingCount, enemy.x[slot], enemy.y[slot], cameraX, 0);
  // Freed with its age reset, so the row respawns cleanly.
  if (enemy.age[slot] == FreeAge) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }

  AdvanceAge(slot);
  // The row is dropped once the craft passes x −117.
  if (enemy.x[slot] < Real(-117)) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

void UpdateGriffon() { WalkRows(GriffonFirstRow, GriffonCount, 1, AnyAlive, RunGriffon, griffonActive); }
