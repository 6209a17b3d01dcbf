// Gartenzauber's drones: glowing craft launched in pairs from the boss's
// bays during its second phase (rows 20 to 29, drone d = row - 20).
//
// A drone swings out (ages 7..19), homes on its target side within clamped
// directions while it slows down (20..79), flies straight, and from age 180
// speeds up to 3 until it leaves the field. Below Extreme it fires a burst
// every 500 frames, aimed once at its target side, each shot faster than the
// one before; on Extreme it sprays a spiral on every even age from 60 to 298.
// It absorbs hits in its first 16 frames, gives no points and dies at once,
// silently, whenever the boss's core is not alive.
//
// Headings are in 256ths of a turn: the flight direction is
// (128 - heading) x 2 pi / 256, so 128 points right, 64 down, 192 up, 0 left.
// The drones are updated from the boss's drawing pass, so they stop with it.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage2/gartenzauber_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = GartenzauberCoreRow;
constexpr int FirstRow = GartenzauberDroneFirstRow;
constexpr int DroneLife = 600;
constexpr int DroneLockSize = 240;
constexpr int GlowTexture = 20;  // boss2_tex.png
constexpr int DiscTexture = 21;  // boss2_tex2.png

// A direction in 256ths as a radian angle, and back from the direction to
// the ship of the side.
Real TurnAngle(int heading) { return Real(128 - heading) * kTwoPi / Real(256); }

int DirectionToSide(int side, Real x, Real y) {
  const Real a = Atan2(player.y[side] - (y + Real(18) - cameraY), player.x[side] - x);
  int t = 128 - TruncInt(a / kTwoPi * Real(256));
  if (t < 0) t += 256;
  return t;
}

int ParticleStart(int d) { return (2 - simplifiedEffects) * 20 * d; }

int Heading(int row) { return TruncInt(enemy.heading[row]); }

void Steer(int row, int d, int age) {
  if (7 <= age && age <= 19) {
    const int target = gartenzauberDrone.launchTurnTarget[d];
    const int a = target >= 128 ? 186 : 70;
    enemy.heading[row] = Real((target * (age - 7) + (20 - age) * a) / 13);
  }
  if (20 <= age && age <= 79) {
    int t = DirectionToSide(AimSide(row), enemy.x[row], enemy.y[row]);
    if (128 <= t && t <= 206) t = 206;
    if (50 <= t && t <= 127) t = 50;
    int D = t + gartenzauberDrone.launchTurnOffset[d];
    if (128 <= D && D <= 171) D = 171;
    if (85 <= D && D <= 127) D = 85;
    int h = Heading(row);
    h = WrapNear(h, D, 256, 128);
    h = StepToward(h, D, 3);
    enemy.heading[row] = Real(h);
  }
}

void Accelerate(int row, int age) {
  Real& speed = enemy.speed[row];
  if (4 <= age && age <= 16) speed = speed * Real(5) / Real(6) + Real(0.4);
  if (23 <= age && age <= 79) speed -= Real(0.02);
  if (age >= 180 && speed < Real(3)) speed += Real(0.02);
}

void TestDrone(int row) {
  const int age = enemy.age[row];
  const bool damaged = age > 16;
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  const Real sy = y - cameraY;
  TestShotBox(row, x - Real(50), sy - Real(50), x + Real(50), sy + Real(50), damaged);
  TestContactBox(x - Real(20), sy - Real(20), x + Real(20), sy + Real(20), row);
  TestBombs(row, x, y, damaged);
  CountDownFlash(row);
  if (enemy.alive[Core] <= 0) {
    enemy.hitPoints[row] = 0;
    enemy.age[row] = 20;
  }
  if (enemy.hitPoints[row] >= 1 || enemy.age[row] <= 16) return;
  enemy.alive[row] = 0;
  ReleaseTarget(row);
  enemy.flashTimer[row] = 0;
  if (enemy.alive[Core] > 0) PlayEnemySound(GartenzauberDroneSound);
  SpawnExplosionCounted(cameraX + x, y, 3, 0, TurnAngle(Heading(row)), enemy.speed[row] * Real(2) / Real(3), killer, 0);
}

void TrailSmoke(int row, int d) {
  const int S = simplifiedEffects;
  const int age = enemy.age[row];
  if (minimalEffects != 0 || age < 2 || enemy.x[row] <= Real(20) || age % (S + 1) != 0) return;
  paramOwner = TruncInt(cameraX + enemy.x[row]);
  paramIntY = TruncInt(enemy.y[row]);
  paramSpeed = Real(8) - Real(2.5) * Real(S);
  paramAngle = Real(3.5595926535897933);
  paramScale = Real(26);
  SpawnSmokePuff(ParticleStart(d), 40 - 20 * S, 0);
}

void DrawDrone(int row) {
  const int flash = enemy.flashTimer[row] % 2;
  const Real x = enemy.x[row];
  const Real sy = enemy.y[row] - cameraY;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  const int h = framePhaseHalf4;
  const Real u = Real(18 * h + 57);
  DrawSpriteRotatedScaledFlash(x - u / Real(2), sy - u / Real(2), Real(0), stageTextureImages[GlowTexture], flash, 448,
                               65 * h, 512, 65 * h + 64, u, u);
  const int w = playFrame % 2;
  const Real B = Real(65 * w + 90);
  const Real r = -(Real(playFrame) * Real(0.02)) - Real(0.2617993877991494);
  DrawSpriteRotatedScaledFlash(x - B / Real(2), sy - B / Real(2), r, stageTextureImages[DiscTexture], flash, 1, 64, 128,
                               191, B, B);
  drawAlpha = 153;
  const int m = 40 - enemy.age[row] > 10 ? 40 - enemy.age[row] : 10;
  const int F = (80 * w + 180) * m / 20;
  const int A = (20 * w + 45) * m / 20;
  DrawSpriteRotatedScaledFlash(x - Real(A), sy - Real(A), r, stageTextureImages[DiscTexture], flash, 128, 64, 255, 191,
                               Real(F), Real(F));
}

void FireDrone(int row, int d) {
  const DifficultyTerms k = SecondGenerationTerms();
  const int I = bossIntensity;
  const int age = enemy.age[row];
  const int L = age - 10 * d - 15;
  const int phase = ModTrunc(L, 500);
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  if (phase == 18) gartenzauberDrone.aimDirection[d] = DirectionToSide(AimSide(row), x, y);
  bool fires = age % 2 == 0 && 60 <= age && age <= 298;
  if (k.X == 0) {
    fires = L > 0 && 18 <= phase && phase < 6 * (I + k.V - 2 * k.N - 2 * k.E + 7) && phase % 6 == 0;
  }
  const Real sy = y - cameraY;
  if (!fires || x <= Real(200) || sy <= Real(-30) || sy >= Real(510)) return;
  Real angle = TurnAngle(gartenzauberDrone.aimDirection[d]);
  if (k.X > 0) angle = Real(1 - 2 * (d % 2)) * Real(age) * Real(0.021) + Real(0.77) * Real(d);
  const Real speed = (Real(0.01) * Real(k.V) + Real(0.09)) * Real(phase - 18) * Real(1 - k.X) + Real(0.2) * Real(I) +
                     Real(0.6) * Real(k.V) + Real(4.1) - Real(2.3) * Real(k.X);
  FireBullet(x, y, Real(22), angle, speed, 400 - 84 * k.X);
}

void RunDrone(int d) {
  const int row = FirstRow + d;
  if (enemy.age[row] == 0) {
    enemy.hitPoints[row] = DroneLife;
    enemy.targetPlayer[row] = SideFromHash(WrapAdd(d, topMultiplier));
    const int start = ParticleStart(d);
    for (int i = start; i < start + (2 - simplifiedEffects) * 20 && i < ParticleCapacity; ++i) particle.state[i] = 0;
  }
  const int age = enemy.age[row];
  if (age >= 20) TakeLockOnTarget(row, DroneLockSize);
  Accelerate(row, age);
  Steer(row, d, age);
  const Real a = TurnAngle(Heading(row));
  enemy.x[row] += Cos(a) * enemy.speed[row];
  enemy.y[row] += Sin(a) * enemy.speed[row];
  if (age >= 20) RefreshLockPoint(row, enemy.x[row], enemy.y[row] - cameraY);
  if (enemy.hitPoints[row] > 0) TestDrone(row);
  TrailSmoke(row, d);
  DrawDrone(row);
  FireDrone(row, d);

  AdvanceAge(row);
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  const bool outside = x < Real(-50) || x > Real(710) || y < Real(-150) || y > Real(710);
  if (enemy.age[row] > 17 && outside) DropRow(row);
  SettleFreeRow(row);
}

}  // namespace

void UpdateGartenzauberDrones() { WalkRows(FirstRow, GartenzauberDroneCount, 1, AnyAlive, RunDrone, dronesActive); }

void LaunchGartenzauberDrone(int k, int t0) {
  int d = 0;
  while (d < GartenzauberDroneCount && enemy.alive[FirstRow + d] != 0) ++d;
  if (d >= GartenzauberDroneCount) return;
  const int row = FirstRow + d;
  const Real x = enemy.x[Core];
  const Real y = enemy.y[Core];
  const int h = WrapAdd(TruncInt(x), (d + 3) * (k + 3) + 3 * t0 - 3 * k + 1);
  const int u = ModTrunc(h, 40) + 46;
  dronesActive = 1;
  enemy.age[row] = 0;
  enemy.lockOnTarget[row] = -1;
  gartenzauberDrone.launchTurnTarget[d] = k == 0 ? 256 - u : u;
  gartenzauberDrone.launchTurnOffset[d] = TruncInt((Real(t0 - 24) * Real(1.5) - Real(12)) * Real(2 * k - 1));
  gartenzauberDrone.aimDirection[d] = 0;
  enemy.speed[row] = Real(9.2) - Real(0.12) * Real(t0 - 24);
  enemy.heading[row] = Real(k == 0 ? 186 : 70);
  enemy.x[row] = x + Real(107 + 5 * k);
  enemy.y[row] = y - Real(75) + Real(122 * k);
  enemy.alive[row] = 1;
}
