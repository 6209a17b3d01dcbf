// Two pieces that Bale runs while it draws itself: its swivelling burner
// nacelles with their flames, and the missiles it drops into rows 18 to 39.
//
// A missile sits in its bay for 18 frames (x and y offsets from Bale's point,
// drawn with the bay), then flies on its own screen position: it keeps
// Bale's sideways drift for a few frames, falls with growing speed, sheds
// fire puffs (the set-piece particles) and explodes when it reaches the sea
// at the bottom of the screen, throwing a fan of bullets and a line of fire
// along the water. Only bombs damage it; a bombed one explodes where it is,
// throws nothing and burns the shorter the earlier it was hit. Missiles give
// no points. Row fields: age (1..18 in the bay, 19..999 falling, 1000 on
// exploding), pattern (the bay while flying; the length of the fire line
// once exploding), speed (the sideways drift), alive (1 when a bomb or Bale
// set it off: no bullets then), killer (credited with its explosions).
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage5/bale_parts.h"

void ClearBaleMissileFlames() {
  for (int& t : setPieceParticle.timer) t = 0;
}

namespace {

using namespace bale_names;

constexpr int MissileHitPoints = 1200;
constexpr int ExplodingAge = 1000;
constexpr int WaterFireLine = 70;  // the fire line's length after a water hit
constexpr int PuffLife = 200;

KitImageHandle Texture() { return stageTextureImages[BaleTexture]; }

// ---- Burners ----

void DrawNacelle(bool left, int i, int dx, int dy, int level) {
  const int flash = enemy.flashTimer[Body] % 2 != 0 ? 1 : 0;
  const int v = preDrawnFlashImages > 0 && flash != 0 ? 72 : 0;
  const Real lean = Real(0.03) + Real(0.025) * R(level);
  const Real a = left ? burnerTilt - lean : burnerTilt + lean;
  const Real u = left ? Real(1) - Real(2.05) * R(i) : Real(2.05) * R(i) - Real(1);
  const Real up = a + kHalfPi;
  const int px = TruncInt(Real(48.5) * Cos(up) + Real(19) * Cos(up + u)) + TruncInt(BaleX()) + (left ? -dx : dx);
  const int py = dy + TruncInt(BaleY()) + TruncInt(Real(48.5) * Sin(up) + Real(19) * Sin(up + u)) + TruncInt(BaleBob());
  drawBlendCode = Alpha;
  drawAlpha = 255;
  const int x0 = (left ? 2 : 38) + v;
  const Real turn = Real(0.1) - Real(0.2) * R(i);
  DrawSpriteRotatedFlash(px - 17, py - 13, left ? a + turn : a - turn, Texture(), flash, x0, 82, x0 + 34, 108);
  // The flame.
  drawBlendCode = Additive;
  drawAlpha = TruncInt(Real(255) * burnerAlpha);
  const Real w = burnerAlpha * (Real(0.15) * R(framePhase3) + Real(0.7)) * Real(240);
  const Real h = (Real(0.6) * burnerAlpha + Real(0.4)) * Real(54);
  const Real g = left ? a + Real(1.6707963267948966) - Real(0.2) * R(i) : a + kHalfPi - turn;
  const Real reach = Real(0.3187250996015936) * w + Real(8);
  DrawSpriteQuad(R(px) - w / Real(2) + reach * Cos(g) - Real(1), R(py) - h / Real(2) + reach * Sin(g), g, burner2Image,
                 0, 0, 0, 0, w, h);
}

// ---- A missile ----

KitImageHandle MissileSheet(int row) {
  return stageSpriteImages[FlashImage(BaleSheet3, BaleSheet3 + 1, enemy.flashTimer[row])];
}

void MissilePiece(int row, int x, int y, int x0, int y0, int x1, int y1) {
  DrawSpriteRectFlash(x, y, MissileSheet(row), enemy.flashTimer[row] % 2 != 0 ? 1 : 0, x0, y0, x1, y1);
}

void BombHits(int row) {
  int& age = enemy.age[row];
  if (enemy.hitPoints[row] > 0 && age > 27) {
    TestBombs(row, enemy.x[row], enemy.y[row], age >= 40);
    currentSlot = Body;
  }
  CountDownFlash(row);
  if (enemy.hitPoints[row] < 1 && age < ExplodingAge) {
    enemy.killer[row] = killer;
    enemy.flashTimer[row] = 0;
    const int burn = (age - 28) / 5;
    enemy.pattern[row] = burn > 0 ? burn : 0;
    age = ExplodingAge;
    enemy.alive[row] = 1;
  }
}

// The missile leaves its bay: from its offsets to its own screen point,
// with Bale's sideways drift.
void ReleaseFromBay(int row) {
  const int p = enemy.pattern[row];
  enemy.x[row] = R(TruncInt(BaleX())) + enemy.x[row] + Real(11);
  enemy.y[row] = R(TruncInt(BaleY())) + enemy.y[row] + R(34 - p / 2) + R(TruncInt(BaleBob()));
  enemy.speed[row] = bossDriftX;
}

void InBay(int row) {
  const int age = enemy.age[row];
  const int k = 18 - age;
  const int p = enemy.pattern[row];
  const int x = TruncInt(BaleX()) + TruncInt(enemy.x[row]);
  const int y = TruncInt(BaleY()) + TruncInt(enemy.y[row]) + TruncInt(BaleBob());
  if (p < 3) {
    MissilePiece(row, x, y, 23 * k, 53 * p + 45, 23 * k + 23, 53 * p - p / 2 + 98);
  } else {
    MissilePiece(row, x, y - 3 * k, 0, 151, 23, 203);
  }
  if (age == 18) ReleaseFromBay(row);
}

void DropFlames(int row, int age) {
  Real m = Real(0.21) - Real(0.003) * R(age - 60);
  if (m < Real(0)) m = Real(0);
  const Real angles[2] = {kHalfPi + m, kHalfPi - m};
  const int offsets[2] = {-30, 30};
  for (int n = 0; n < 2; ++n) {
    const int i = FindFirstFree(setPieceParticle.timer, SetPieceCapacity);
    if (i < 0) return;
    setPieceParticle.timer[i] = 1;
    setPieceParticle.x[i] = enemy.x[row] + R(offsets[n]);
    setPieceParticle.y[i] = enemy.y[row];
    setPieceParticle.angle[i] = angles[n];
    setPieceParticle.speed[i] = Real(4.7);
  }
}

void DrawGlow(int px, int py, int phase, bool turned) {
  const int r = (phase % 6) / 3;
  const int c = phase % 3;
  const int x0 = 186 * r + 99;
  const int y0 = 30 * c + 374;
  if (turned) {
    DrawSpriteRotatedScaled(R(px), R(py), kPi, smoke2Image, x0, y0, x0 + 185, y0 + 29, Real(160.95), Real(25.23));
  } else {
    DrawSpriteRectStretched(R(px), R(py), smoke2Image, x0, y0, x0 + 185, y0 + 29, Real(160.95), Real(25.23));
  }
}

// The missile once its fins are folded: its body, the tail and from age 61
// its glows and fire puffs.
void DrawFlying(int row, int age) {
  const int x = TruncInt(enemy.x[row]);
  const int y = TruncInt(enemy.y[row]);
  int o = 0;
  if (age >= 50) o = 2 * age - 98 < 16 ? 2 * age - 98 : 16;
  const bool glows = age >= 61;
  if (glows) {
    drawBlendCode = Additive;
    drawAlpha = TruncInt((Real(0.29) - Real(0.03) * R(framePhase3)) * Real(255));
    DrawGlow(x - 72, y + 8, playFrame, false);
  }
  MissilePiece(row, x - 8, y + o - 12, 47, 203, 64, 234);
  if (glows) {
    DrawGlow(x - 87, y + 8, playFrame + 2, true);
    if (age % 30 == 7 && simplifiedEffects == 0) DropFlames(row, age);
  }
  MissilePiece(row, x - 8, y + o - 12, 81, 203, 98, 234);
  MissilePiece(row, x - 23, y - 16, 0, 203, 47, 234);
  MissilePiece(row, x - 8, y + o + 11, 64, 203, 81, 211);
}

void Fall(int row) {
  const int age = enemy.age[row];
  Real& y = enemy.y[row];
  if (age < 28) y += R(28 - age) * Real(0.31111111111111106) + Real(0.2);
  if (age == 28) RestartBaleSound(BaleDropSound, -4);
  if (age < 35) {
    enemy.speed[row] *= Real(0.89);
    enemy.x[row] += enemy.speed[row];
  }
  if (age >= 28) {
    drawBlendCode = Additive;
    drawAlpha = 170;
    const int w = 28 - 5 * (age % 3);
    DrawSpriteRectStretched(R(TruncInt(enemy.x[row]) - w / 2), R(TruncInt(y)) - Real(15) - Real(0.65) * R(w), Texture(),
                            147, 83, 190, 125, R(w), Real(1.3) * R(w));
    y += R(age - 28) * Real(0.074) + Real(0.2);
  }
  int fin = 8;
  if (age >= 28) fin = age < 42 ? (42 - age) / 2 : 0;
  if (fin > 0) {
    MissilePiece(row, TruncInt(enemy.x[row]) - 23, TruncInt(y) - 26, 47 * fin, 0, 47 * fin + 47, 45);
  } else {
    DrawFlying(row, age);
  }
}

// ---- The explosion ----

constexpr ScriptedExplosion kBlasts[6] = {
    {1000, 0, Real(0), Real(0), -kHalfPi, Real(0), 1},
    {1001, 0, Real(-80), Real(20), Real(2.827433388230814), Real(0), 1},
    {1002, 3, Real(-60), Real(-30), Real(-1.8849555921538759), Real(0.5), 1},
    {1003, 0, Real(-10), Real(70), Real(2.5132741228718345), Real(0.5), 1},
    {1005, 2, Real(10), Real(-60), Real(-2.199114857512855), Real(0.7), 1},
    {1007, 4, Real(0), Real(-50), Real(-2.5132741228718345), Real(0.6), 1},
};

void Blast(int row, Real x, Real y, int kind) {
  SpawnExplosionCounted(x, y, kind, 0, -kHalfPi, Real(1), CreditedSide(row), 1);
}

// The splash bullets of a missile that reached the water.
void Splash(int row, const DifficultyTerms& d) {
  const int phase = bossPhase;
  const int first = 2 * (d.V - 2 * d.N) - (phase + 5) * d.X - 5 * d.E + 7;
  const Real x = enemy.x[row];
  const Real y = enemy.y[row] + cameraY;
  int limit = enemyBulletLimit < EnemyBulletCapacity ? enemyBulletLimit : EnemyBulletCapacity;
  for (int l = 0; l <= (1 - phase) * d.V; ++l) {
    const int count = first - 4 * l;
    const Real w = Real(0.2) * R(l) + Real(0.6) * R(d.X) + Real(0.028) - Real(0.004) * R(d.V);
    for (int j = 0; j < count; ++j) {
      const Real angle = R(2 * j) * w - (R(count - 1) * w + kHalfPi);
      if (d.X == 0) {
        if (d.V != 0 && l == 1 && j == 2) continue;
        const Real off = Fabs(Real(0.5) * R(count - 1) - R(j));
        const Real speed = Real(2.3) - Real(0.06) * off - Real(0.36) * R(l);
        FireBulletParam(x, y, Real(2), angle, speed, l == 0 ? 104 : 4, 0);
        continue;
      }
      // From the top of the pool down, among its last 99 entries.
      for (int i = limit - 1; i >= 0 && i >= limit - 99; --i) {
        if (enemyBullet.state[i] != 0) continue;
        PlaceBullet(i, x + Real(11) * Cos(angle), y + Real(11) * Sin(angle), angle,
                    Real(1.1) + Real(0.5) * R(count - 1), 361);
        enemyBullet.param[i] = count - 1;
        break;
      }
    }
  }
}

// The bullets of the fire line, in pulses along the water.
void FireLineBullets(int row, const DifficultyTerms& d) {
  const int age = enemy.age[row];
  const int period = 6 * (2 - d.E - d.V) - 4 * d.N;
  if (((age - 1002) / period) % (d.N + 1 + 2 * d.E) != 0) return;
  for (int s = 1; s >= -1; s -= 2) {
    const Real px = enemy.x[row] - R(12 * s * (age - 998 - 2 * d.V));
    if (!(Real(-20) < px && px < Real(660))) continue;
    const Real a = (Real(0.0018) * R(d.V) + Real(0.0225)) * R(((age - 1002) % period) * s) - kHalfPi;
    FireBulletParam(px, enemy.y[row] + cameraY, Real(2), a, Real(3.8) + Real(0.5) * R(d.V), 119, 0);
  }
}

void Explode(int row) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int age = enemy.age[row];
  const int burn = enemy.pattern[row];
  const Real ex = enemy.x[row] + cameraX;
  const Real ey = enemy.y[row] + cameraY;
  RunCountedExplosionsAt(age, row, kBlasts, 6, ex, ey, Real(0), 0);
  if (age == ExplodingAge) {
    heavyShakeTimer = 6;
    if (d.X != 0) PlayEnemySound(BaleSplashSound);
  }
  if (1001 < age && age < burn + 1003 && sceneFrame % 6 == 0 && d.X == 0) {
    RestartBaleSound(BaleSplashSound, -5);
    const Real reach = R(12 * (age - 1000));
    Blast(row, ex + reach, ey, 3);
    Blast(row, ex - reach, ey, 3);
  }
  if (age == ExplodingAge && enemy.alive[row] == 0) Splash(row, d);
  if (burn > 69 && 1001 < age && age < burn + 1002 && age % 2 == 0 && d.X == 0) FireLineBullets(row, d);
}

void RunMissile(int row) {
  if (enemy.age[row] == 1) {
    enemy.flashTimer[row] = 0;
    enemy.hitPoints[row] = MissileHitPoints;
    enemy.alive[row] = 0;
  }
  BombHits(row);
  const int age = enemy.age[row];
  if (age < 19) {
    InBay(row);
  } else if (age < ExplodingAge) {
    Fall(row);
  } else {
    Explode(row);
  }
  enemy.age[row] += 1;
  liveCount += 1;
  if (enemy.age[row] < ExplodingAge && enemy.y[row] > Real(480)) {
    enemy.age[row] = ExplodingAge;
    enemy.pattern[row] = WaterFireLine;
    enemy.flashTimer[row] = 0;
    enemy.hitPoints[row] = 0;
  }
  if (enemy.age[row] >= enemy.pattern[row] + ExplodingAge) {
    enemy.alive[row] = 0;
    enemy.age[row] = 0;
  }
}

void RunFlames() {
  if (simplifiedEffects != 0) return;
  SetPieceParticleTable& p = setPieceParticle;
  drawBlendCode = Additive;
  for (int i = 0; i < SetPieceCapacity; ++i) {
    const int t = p.timer[i];
    if (t <= 0) continue;
    Real alpha = Real(0.009) * R(t);
    if (alpha > Real(0.6)) alpha = Real(0.6);
    if (t > 120) alpha = Real(0.0075) * R(PuffLife - t);
    drawAlpha = TruncInt(alpha * Real(255));
    Real w = Real(80) + Real(0.5555555555555556) * R(t);
    if (w > Real(180)) w = Real(180);
    DrawSpriteRotatedScaled(p.x[i] - w / Real(2), p.y[i] - Real(0.89) * w / Real(2), i % 2 != 0 ? kPi : Real(0),
                            Texture(), 1, 111, 92, 192, w, Real(0.8901098901098902) * w);
    p.timer[i] = t + 1;
    p.x[i] += p.speed[i] * Cos(p.angle[i]);
    p.y[i] += p.speed[i] * Sin(p.angle[i]);
    if (p.timer[i] >= PuffLife || p.y[i] > Real(500)) p.timer[i] = 0;
  }
}

}  // namespace

void DrawBaleBurners(int dx, int dy, int level) {
  KitSetTextureFilter(KitFilterBilinear);
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 2; ++i) DrawNacelle(side == 0, i, dx, dy, level);
  }
}

void UpdateBaleMissiles() {
  liveCount = 0;
  for (int row = BaleMissileFirstRow; row <= BaleMissileLastRow; ++row) {
    if (enemy.age[row] > 0) RunMissile(row);
  }
  RunFlames();
  if (liveCount == 0) {
    stageEventFlag = 0;
    ClearBaleMissileFlames();
  }
}

// A missile still in its bay is first placed at its screen point, so that it
// explodes at the bay rather than at its offsets.
void DetonateBaleMissiles() {
  for (int row = BaleMissileFirstRow; row <= BaleMissileLastRow; ++row) {
    if (enemy.age[row] <= 0) continue;
    if (enemy.age[row] <= 18) ReleaseFromBay(row);
    enemy.pattern[row] = 0;
    if (enemy.age[row] < ExplodingAge) {
      enemy.age[row] = ExplodingAge;
      enemy.alive[row] = 1;
    }
  }
}
