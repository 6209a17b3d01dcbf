// The units of N_migrant's first two phases. The boss drops them from its
// body onto the back layer (layer 0), where they fall or ride away and
// accelerate out of the field; then they come back from the right edge on
// the front layer (layer 1): in phase 0 as a line flying left (on Extreme
// two wings crossing the field), in phase 1 as an attack run aimed at a
// side. Only front units can be shot, touched or bombed; a phase-1 unit in
// front of a firing ship dies at once. They score nothing, take no lock-on
// target and count in no statistic.
//
// A row runs while its age is above 0 and its pattern mod 10 is the layer;
// its alive is the formation index (0 included). Age 10000 is destroyed (by
// damage, or forced by the boss at its phase ends): the unit is drawn once
// more and explodes at 10001.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant.h"
#include "game/stages/stage4/nmigrant_parts.h"
#include "kit/kit.h"

namespace {

constexpr int UnitTexture = 37;  // migrant_tex.png (StageTextureImages slot)

Real& X(int r) { return enemy.x[r]; }
Real& Y(int r) { return enemy.y[r]; }
Real& Heading(int r) { return enemy.heading[r]; }
Real& Speed(int r) { return enemy.speed[r]; }

// ---- Movement ----

// Phase 0, age 120: back from the right edge on the front layer, flying
// left; on Extreme two wings (alive / 100) of lines across their paths.
void ReEnter(int r) {
  const int X0 = extremeFlag;
  const int alive = enemy.alive[r];
  Speed(r) = Real(4) - Real(0.7) * Real(X0);
  X(r) = Real(700);
  enemy.age[r] = 200;
  enemy.pattern[r] = 1;
  Y(r) = Real(65) + Real(39) * Real(alive);
  Heading(r) = kPi;
  if (X0 == 0) return;
  const int w = alive / 100;
  const int m = ModTrunc(alive, 100);
  Heading(r) = kPi - Real(1 - 2 * w) * Real(0.36);
  const Real side = Heading(r) + kHalfPi - Real(ModTrunc(m, 2)) * kPi;
  const Real f = Real(30 * (m / 2 + 5));
  X(r) = Real(320) + Real(380) * Cos(Heading(r) - kPi) + f * Cos(side);
  Y(r) = Real(280) + Real(380) * Sin(Heading(r) - kPi) + f * Sin(side);
}

// Phase 1, age 100: the attack run from the right edge, aimed at the row's
// side (on Extreme straight left), spread by a hash.
void AttackRun(int r) {
  Speed(r) = Real(7);
  enemy.pattern[r] = 1;
  X(r) = Real(700);
  Y(r) = Real(40) + Real(4.8) * Real(enemy.alive[r]);
  enemy.age[r] = 200;
  const int s = AimSide(r);
  Real A = Atan2(player.y[s] - (Y(r) - cameraY), player.x[s] - Real(700));
  if (A < Real(0)) A = A + kTwoPi;
  const int m = topMultiplier, c = bossCounters[MigrantClock], sf = sceneFrame;
  int k = WrapAdd(WrapMul(ModTrunc(m, 7), ModTrunc(c, 9)), ModTrunc(sf, 23) * ModTrunc(sf, 17));
  k = WrapAdd(k, WrapMul(ModTrunc(scoreSeed, 44), ModTrunc(m, 6)));
  k = WrapAdd(k, WrapMul(ModTrunc(sf, 5), c));
  const int h = ModTrunc(k, 40);
  Heading(r) = Real(0.0045) * Real(h) - Real(0.09) + (extremeFlag > 0 ? kPi : A);
}

void Move(int r) {
  const int P = bossPhase;
  const int a = enemy.age[r];
  Real G = P == 0 ? (a < 34 ? Real(0.6) : Real(-0.1)) : Real(0.11);
  Real T = a < 34 ? Real(0.01) : Real(0.01) + Real(0.0008) * Real(a - 34);
  if (a > 60) {
    G = Real(0);
    T = Real(0.01);
  }
  if (a >= 120) G = kPi;
  if (P == 0 && a < 34) Y(r) += Real(a * a * 11) / Real(1920);
  if (P == 0 && 34 <= a && a <= 49) Y(r) += Real((50 - a) * (50 - a)) * Real(0.012109375);
  if (a >= 34) {
    if (a < 200) Speed(r) += Real(0.6);
    if (Speed(r) > Real(9)) Speed(r) = Real(9);
  }
  if (P == 0 && a == 120) ReEnter(r);
  if (P == 1 && a == 100) AttackRun(r);
  const int now = enemy.age[r];
  if (P == 1 && now >= 200) {
    const Real s = Real(7) + Real(0.12) * Real(now - 200);
    Speed(r) = s < Real(11) ? s : Real(11);
  }
  const bool turns = P == 0 ? !(extremeFlag > 0 && now >= 120) : !((34 <= now && now <= 59) || now >= 200);
  if (turns) Heading(r) = StepToward(WrapUpThenDown(Heading(r), G), G, T);
  MoveByHeading(r);
  if (P == 1 && now < 200) {
    X(r) += Cos(enemy.heading[MigrantCoreRow]) * enemy.speed[MigrantCoreRow];
    Y(r) += Sin(enemy.heading[MigrantCoreRow]) * enemy.speed[MigrantCoreRow];
  }
}

// ---- Drawing ----

struct Cell {
  int x0, y0, w, h;
  Real scale;
};

Cell UnitCell(int r, int layer, int a) {
  const int P = bossPhase;
  Cell c = P == 0 ? Cell{372, 0, 139, 43, Real(0.7)} : Cell{2, 0, 74, 17, Real(1)};
  if (layer == 0) {
    c.y0 = P == 0 ? 1 : 382;
  } else {
    c.y0 = 46 + 373 * P;
    if (enemy.flashTimer[r] % 2 == 1 && preDrawnFlashImages == 1) c.y0 += 90 - 72 * P;
  }
  if (P == 0 && a < 30) c.y0 = 180;
  if (P == 0 && 30 <= a && a < 42) c.y0 = 45 * ((a - 30) / 2 + 5);
  return c;
}

void DrawUnitBody(int r, const Cell& c) {
  const Real w = Real(c.w) * c.scale;
  const Real h = Real(c.h) * c.scale;
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawSpriteRotatedScaledFlash(X(r) - w / Real(2), Y(r) - cameraY - h / Real(2), Heading(r),
                               stageTextureImages[UnitTexture], enemy.flashTimer[r] % 2, c.x0, c.y0, c.x0 + c.w,
                               c.y0 + c.h, w, h);
}

void DrawFlame(int r, int a) {
  if (a < 34) return;
  const int P = bossPhase;
  const int f = framePhaseHalf4;
  const int w = a < 44 ? (f + 2) * 180 / (P + 3) : (90 * f + 243) / (P + 3);
  const int h = a < 44 ? (18 * f + 60) / (P + 3) : 15 * (f + 3) / (P + 3);
  const Real e = Real(6 * (7 - P)) + Real(0.35) * Real(w);
  const Real cx = X(r) - e * Cos(Heading(r));
  const Real cy = Y(r) - cameraY - e * Sin(Heading(r)) - Real(1) - Real(1 - P);
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawSpriteQuad(cx - Real(w) / Real(2), cy - Real(h) / Real(2), Heading(r) + kPi, burner3Image, 0, 0, 0, 0, Real(w),
                 Real(h));
}

void Draw(int r, int layer, const Cell& c) {
  const int a = enemy.age[r];
  KitSetTextureFilter(KitFilterBilinear);
  if (layer == 0) DrawUnitBody(r, c);
  if (a == 34) PlayEnemySound(MigrantLaunchSound);
  if (bossPhase == 1 && a == 47) migrantHatchFlash = 1;
  DrawFlame(r, a);
  if (layer == 1) DrawUnitBody(r, c);
}

// ---- One unit ----

void RunUnit(int r, int layer) {
  currentSlot = r;
  const int P = bossPhase;
  if (enemy.age[r] == 1) {
    enemy.flashTimer[r] = 0;
    enemy.hitPoints[r] = 5000 - 4700 * P;
  }
  int a = enemy.age[r];
  const Real sy = Y(r) - cameraY;
  if (enemy.hitPoints[r] * layer > 0) {
    TestShotBox(r, X(r) - Real(85), sy - Real(60), X(r) + Real(70), sy + Real(60), a >= 25);
  }
  if (enemy.hitPoints[r] * layer > 0 && P == 1 && a >= 200) ApplyPointBlankRuleNormalFirst(r, X(r), sy);
  if (layer == 1) TouchMigrantUnit(r, Real(20));
  if (enemy.hitPoints[r] * layer > 0) TestBombs(r, X(r), Y(r), a >= 220);
  CountDownFlash(r);
  if (DestroyMigrantUnit(r, 200)) ThrowMigrantDeathRing(r);
  a = enemy.age[r];
  if (simplifiedEffects == 0 && a >= 34 + 18 * P && X(r) < Real(720) && ModTrunc(r + a, 2) < P + 1) {
    const Real boost = Real(1 + (a >= 200 ? 1 : 0));
    PuffMigrantTrail(layer, 50, r, (Real(4.9) * Real(P) - Real(1.2)) * boost * Real(0.5), Real(22));
  }
  const Cell cell = UnitCell(r, layer, a);
  Move(r);
  Draw(r, layer, cell);
  liveCount += 1;
  enemy.age[r] += 1;
  FireMigrantUnit(r);
  if (X(r) < Real(0)) {
    ReleaseTarget(r);
    if (Cos(Heading(r)) * Speed(r) >= Real(0)) {
      Speed(r) = Real(4) - Real(0.7) * Real(extremeFlag);
      Heading(r) = kPi;
    }
    if (X(r) < Real(-100)) FreeMigrantUnit(r);
  }
  if (enemy.age[r] == MigrantUnitAge + 1) ExplodeMigrantUnit(r);
}

}  // namespace

// ---- Shared with the heavy units ----

void TouchMigrantUnit(int row, Real radius) {
  paramX = X(row);
  paramY = Y(row) - cameraY;
  paramSpeed = radius;
  hitResult = -1;
  TouchPlayers();
  if (hitResult == 1) StartFlash(row);
}

void PuffMigrantTrail(int layer, int back, int row, Real speed, Real scale) {
  const Real h = Heading(row);
  paramOwner = TruncInt(X(row) - Real(back) * Cos(h) + cameraX);
  paramIntY = TruncInt(Y(row) - Real(back) * Sin(h));
  paramSpeed = speed;
  paramAngle = h;
  paramScale = scale;
  paramKind = 0;
  SpawnSmokePuff(80 * layer, 80 + 120 * layer, layer);
}

bool DestroyMigrantUnit(int row, int fromAge) {
  const int a = enemy.age[row];
  if (enemy.hitPoints[row] >= 1 || a < fromAge || a >= MigrantUnitAge) return false;
  enemy.age[row] = MigrantUnitAge;
  enemy.flashTimer[row] = 0;
  enemy.killer[row] = killer;
  PlayEnemySound(MigrantUnitDeathSound);
  return true;
}

void FreeMigrantUnit(int row) {
  enemy.alive[row] = 0;
  enemy.age[row] = 0;
}

void ExplodeMigrantUnit(int row) {
  SpawnExplosionCounted(cameraX + X(row), Y(row), 0, 0, Heading(row), Speed(row) / Real(3), CreditedSide(row), 1);
  FreeMigrantUnit(row);
  ReleaseTarget(row);
}

void WalkMigrantUnits(int layer, void (*run)(int row, int layer)) {
  liveCount = 0;
  for (int r = MigrantUnitFirstRow; r <= MigrantUnitLastRow; ++r) {
    if (enemy.age[r] > 0 && ModTrunc(enemy.pattern[r], 10) == layer) run(r, layer);
  }
  currentSlot = MigrantCoreRow;
}

void UpdateMigrantUnits(int layer) { WalkMigrantUnits(layer, RunUnit); }
