// Camelo's twelve gun turrets: ten small ones in rows 70 to 79 and two large
// ones in rows 80 and 81, placed on their decks by the drawing pass just
// before each group is run. A turret turns toward its side, holds still
// while it fires, can be locked on and shot down on its own (one destruction
// point each), and some sit behind the arms, which shield them from hits but
// not from turning and firing.
//
// The barrel's direction picks one of 24 sprite frames; a small turret fires
// from the muzzle of its frame, a large one from a ring round its mount.
#include "game/core/engine_scratch.h"
#include "game/core/run_state.h"
#include "game/engine/effects.h"
#include "game/stages/stage3/camelo_parts.h"

namespace {

constexpr int TurretLockSize = 260;

// A small turret's frame in camelo.png: size, source x, the top-left from the
// turret's point and the muzzle from the top-left.
struct SmallFrame {
  int width, height, srcX, dx, dy, mx, my;
};
constexpr SmallFrame kSmallFrames[24] = {
    {53, 26, 0, -29, -19, 4, 17},    {49, 24, 54, -28, -18, 5, 10},   {46, 24, 104, -26, -18, 5, 5},
    {41, 25, 151, -23, -19, 6, 3},   {36, 27, 194, -18, -20, 6, 2},   {30, 27, 230, -16, -19, 7, 2},
    {29, 26, 260, -14, -19, 14, 2},  {30, 26, 289, -15, -19, 23, 2},  {36, 26, 319, -17, -20, 31, 2},
    {40, 25, 357, -16, -19, 36, 3},  {46, 24, 399, -19, -18, 42, 6},  {50, 23, 446, -19, -18, 46, 9},
    {53, 26, 0, -21, -20, 50, 18},   {51, 25, 53, -19, -19, 47, 20},  {46, 26, 104, -18, -18, 42, 23},
    {39, 30, 150, -17, -20, 35, 28}, {37, 31, 190, -16, -20, 32, 29}, {30, 32, 228, -15, -21, 24, 29},
    {29, 32, 258, -14, -21, 15, 30}, {30, 32, 287, -15, -21, 6, 29},  {37, 32, 318, -20, -21, 5, 29},
    {40, 29, 355, -22, -19, 5, 26},  {46, 25, 395, -25, -18, 5, 22},  {51, 24, 441, -28, -18, 4, 19},
};

bool IsLarge(int row) { return row >= LargeTurretRow; }

// Rows 70 to 72 sit behind the left arm; 73, 74, 80 and 81 behind either arm.
bool Shielded(int row) {
  const bool left = enemy.alive[LeftArmRow] > 0;
  const bool right = enemy.alive[RightArmRow] > 0;
  if (row <= 72) return left;
  if (row <= 74 || IsLarge(row)) return left || right;
  return false;
}

// The frame of the barrel direction: 0 points left.
int FrameOf(Real h) {
  const int f = (24 + TruncInt(Real(24) * (h + PiTimes(3) + Real(0.13)) / kTwoPi)) % 24;
  return f < 0 ? f + 24 : f;
}
Real FrameAngle(int f) { return Real(f + 12) * kTwoPi / Real(24); }

// The turret's fire phase and cycle position; it does not turn while firing.
struct Phase {
  bool firing;
  int c;
};

Phase FirePhase(int row, const DifficultyTerms& T) {
  const int age = enemy.age[row];
  const int I = bossIntensity;
  if (IsLarge(row)) {
    const int P = 210 - 100 * T.X;
    const int c = (age + P) % P;
    return {age >= 0 && c >= 0 && c < 60, c};
  }
  const int P = 180 + 80 * (T.N - 2 * T.X);
  const int c = (age + 180) % P;
  if (T.X > 0) return {c == 0, c};  // also during the start delay
  return {age >= 0 && c >= 0 && T.E == 0 && c < 5 * (I / 2 + 2 * (2 - T.N)), c};
}

void KillTurret(int row) {
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  const bool large = IsLarge(row);
  KillCameloPiece(row, {large ? DeckDownSound : TurretDownSound, 1, large ? 350 : 200, 1,
                        {x - Real(60), y - Real(60) - cameraY, x + Real(60), y + Real(60) - cameraY}, x, y});
}

// Lock-on and hits of a turret that is not shielded.
void TestTurret(int row) {
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  if (CameloFighting() && x < Real(620) && CameloIntact(row)) TakeLockOnTarget(row, TurretLockSize);
  if (IsLarge(row)) {
    RefreshLockPoint(row, x + Real(6), y - Real(8) - cameraY);
  } else {
    RefreshLockPoint(row, x, y - cameraY);
  }
  if (!CameloFighting() || enemy.hitPoints[row] <= 0) return;
  const bool window = x < Real(640);
  TestShotBox(row, x - Real(40), y - Real(40) - cameraY, x + Real(40), y + Real(40) - cameraY, window);
  TestBombs(row, x, y, window);
  if (enemy.hitPoints[row] < 1) KillTurret(row);
}

void DrawTurret(int row, int f) {
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  if (!IsLarge(row)) {
    const SmallFrame& s = kSmallFrames[f];
    const int srcY = f < 12 ? 327 : 356;
    DrawCameloPiece(CameloSprite, row, x + Real(s.dx), y + Real(s.dy), s.srcX, srcY, s.srcX + s.width,
                    srcY + s.height);
    return;
  }
  const int g = (24 - f) % 24;
  const int srcX = (g % 5) * 112;
  if (g < 5) {
    DrawCameloPiece(Camelo5Sprite, row, x - Real(50), y - Real(44), srcX, 0, srcX + 112, 80);
  } else {
    const int top = 100 * (g / 5) - 20;
    DrawCameloPiece(Camelo5Sprite, row, x - Real(50), y - Real(64), srcX, top, srcX + 112, top + 100);
  }
}

void FireSmall(int row, int f, const Phase& phase, const DifficultyTerms& T) {
  if (!phase.firing || phase.c % 5 != 0) return;
  const int I = bossIntensity;
  const int p = bossPhase;
  const int n = (2 - T.E - T.N) * (1 - T.X) * I + 1 + T.X * p;
  const Real w = Real(0.23) - (Real(0.018) * Real(T.V) + Real(0.028)) * Real(I) - Real(0.004) * Real(T.X * p);
  const Real speed =
      Real(4.3) + Real(0.8) * Real(T.V) + (Real(0.06) * Real(T.V) + Real(0.2)) * Real(I) - Real(1.8) * Real(T.X);
  const SmallFrame& s = kSmallFrames[f];
  const Real mx = enemy.x[row] + Real(s.dx + s.mx);
  const Real my = enemy.y[row] + Real(s.dy + s.my);
  for (int i = 0; i < n; ++i) {
    FireCameloBullet(116 + 190 * T.X, mx, my, Real(8), FanAngle(FrameAngle(f), n, i, w), speed);
  }
}

void FireLarge(int row, int f, const Phase& phase, const DifficultyTerms& T) {
  const int I = bossIntensity;
  const int q = 3 * (4 * T.E - T.V) + 8 * T.N - I + 17;
  if (!phase.firing || phase.c % q != 0) return;
  const int alt = (phase.c / q) % 2;
  const int n = 2 * (9 * T.X - T.E + T.V + I) + 4 - T.N + alt;
  const Real w = Real(0.1) * Real(T.E) + Real(0.06) * Real(T.N) + Real(0.22) - Real(0.01) * Real(alt) -
                 Real(1 - T.X) * (Real(0.012) * Real(T.V) + Real(0.015)) * Real(I) - Real(0.17) * Real(T.X);
  const Real speed =
      Real(3.9) + Real(0.6) * Real(T.V) + (Real(0.06) * Real(T.V) + Real(0.16)) * Real(I) - Real(1.2) * Real(T.X);
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  for (int i = 0; i < n; ++i) {
    const Real angle = FanAngle(FrameAngle(f), n, i, w);
    const Real ox = x + Real(6) + Real(45) * Cos(angle);
    const Real oy = y - Real(14) + Real(40) * Sin(angle);
    FireCameloBullet(34 + 272 * T.X, ox, oy, Real(0), angle, speed);
  }
}

void RunTurret(int row) {
  const DifficultyTerms T = SecondGenerationTerms();
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  if (!Shielded(row)) TestTurret(row);
  CountDownFlash(row);
  if (enemy.age[row] == CameloWreckAge) {
    SpawnExplosionCounted(cameraX + x, y, 0, 1, PiTimes(-0.12), Real(3.0), killer, 0);
    enemy.alive[row] = 0;
  }
  const Real aim = CameloLanded() ? AimAngle(row, x, y - cameraY) : kPi;
  const int cap = 2 - 2 * T.E - T.N;
  bossIntensity = bossPhase / (6 - T.V) < cap ? bossPhase / (6 - T.V) : cap;
  const Phase phase = FirePhase(row, T);
  Real& h = enemy.heading[row];
  h = WrapUpThenDown(h, aim);
  if (!phase.firing) h = StepToward(h, aim, Real(0.08));
  const int f = FrameOf(h);
  DrawTurret(row, f);
  // Nobody within squared distance 4000, and the fight running.
  const bool clear = !ShipWithin(x, y - cameraY, Real(4000)) && CameloFighting();
  const bool ready = clear && enemy.alive[row] > 0 && x < Real(640);
  if (IsLarge(row)) {
    if (phase.c == 65 && playerCount == 2) FlipEnemyTargetPlayer(row);
    if (ready) FireLarge(row, f, phase, T);
  } else if (ready) {
    FireSmall(row, f, phase, T);
  }
  if (CameloFighting()) enemy.age[row] += 1;
}

}  // namespace

void UpdateCameloTurrets(int first, int count) {
  const Real x = paramX;
  const Real y = paramY;
  for (int row = first; row < first + count; ++row) {
    if (row < SmallTurretRow || row >= CannonRow) continue;
    if (enemy.alive[row] > 0) RunTurret(row);
  }
  currentSlot = CameloCoreRow;
  paramX = x;
  paramY = y;
}
