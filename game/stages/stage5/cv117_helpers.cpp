// The helpers of CV-117's files: the carrier's pseudo-random values, the
// target side, the two searches of the bullet pool, the weapon timers, the
// time-out, the drift steps and the carrier's scripted explosions.
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/engine/bombs.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/stages/stage5/cv117_parts.h"

using namespace cv117_names;

// FNV-1a over the inputs, each weighed by a small prime, then a final
// avalanche so that neighbouring frame counts give unrelated values.
uint32_t CarrierMix(std::initializer_list<int32_t> inputs) {
  // Each input is weighed by a prime picked by its position, cycling through the twelve, and the
  // position n is added too. The same value therefore adds differently at different positions, so
  // the order of the inputs changes the result.
  static constexpr uint32_t kPrimes[12] = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41};
  uint32_t h = 2166136261u;
  uint32_t n = 0;
  for (const int32_t v : inputs) {
    h ^= static_cast<uint32_t>(v) * kPrimes[n % 12] + n;
    h *= 16777619u;
    h ^= h >> 13;
    ++n;
  }
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// The full 32-bit mix taken mod 100, so the result always lies in 0..99; the same inputs in the
// same order always give the same value.
int CarrierHash(std::initializer_list<int32_t> inputs) { return static_cast<int>(CarrierMix(inputs) % 100u); }

CarrierTerms CarrierTermsNow() {
  const DifficultyTerms d = SecondGenerationTerms();
  return {d.E, d.N, d.V, d.X, bossIntensity};
}

CarrierPoint GunPoint(const CarrierOrigin& o, int g) {
  // Worked points: g 0 gives (685, 210), g 1 (698, 206), g 2 (713, 202), g 3 (726, 198); the 2 *
  // (g / 2) term adds two more pixels between the pairs.
  return {PX(o, 685 + 13 * g + 2 * (g / 2)), PY(o, 210 - 4 * g)};
}

SidePositions SidesNow() {
  return {TruncInt(player.x[0]), TruncInt(player.y[0]), TruncInt(player.x[1]), TruncInt(player.y[1])};
}

Real AimFrom(Real sx, Real sy) { return AimAngle(Core, sx, sy); }

void FlipTarget() { FlipEnemyTargetPlayer(Core); }

void SetTargetSide(int32_t value) { enemy.targetPlayer[Core] = SideOf(value); }

int FreeBulletUp() { return FindFreeEnemyBullet(); }

int FreeBulletDown(int lowest) {
  // The search starts at the smaller of the limit and the capacity, minus one, so it never indexes
  // past the pool.
  int top = enemyBulletLimit < EnemyBulletCapacity ? enemyBulletLimit : EnemyBulletCapacity;
  top -= 1;
  if (lowest < 0) lowest = 0;
  for (int i = top; i >= lowest; --i) {
    if (enemyBullet.state[i] != 0) continue;
    foundIndex = i;
    return i;
  }
  // On failure foundIndex is left one below the searched range; for example, lowest 1 leaves it at
  // 0. Callers go by the -1 return.
  foundIndex = lowest - 1;
  return -1;
}

void ShootBullet(int i, Real x, Real sy, Real angle, Real speed, int type, int param) {
  // A -1 from a full pool returns here without touching the pool, so FireUp and FireDown can pass
  // their search result straight through.
  if (i < 0 || i >= EnemyBulletCapacity) return;
  PlaceBullet(i, x, sy + cameraY, angle, speed, type);
  enemyBullet.param[i] = param;
}

int FireUp(Real x, Real sy, Real r, Real angle, Real speed, int type, int param) {
  const int i = FreeBulletUp();
  ShootBullet(i, x + r * Cos(angle), sy + r * Sin(angle), angle, speed, type, param);
  return i;
}

int FireDown(Real x, Real sy, Real r, Real angle, Real speed, int type, int param, int lowest) {
  const int i = FreeBulletDown(lowest);
  ShootBullet(i, x + r * Cos(angle), sy + r * Sin(angle), angle, speed, type, param);
  return i;
}

void AdvanceWeaponTimer(int element, int end) {
  if (element < 0 || element >= BossAttackTimerCount) return;
  int& t = bossAttackTimers[element];
  if (t <= 0) return;
  t += 1;
  // Example: with end 60 a timer at 59 becomes 60 and is reset to 0 the same call; a timer at 0
  // stays off.
  if (t >= end) t = 0;
}

void CarrierTimeOut() {
  if (bombActive > 0) {
    bossPhase += 1;
  } else {
    LaunchBossBomb();
  }
}

void DriftCarrier(Real d, Real r, bool moveX) {
  if (moveX) {
    carrierShiftX += d;
    deckScrollX += d;
  }
  // With d 1 and r 0.1, deckScrollY rises by 0.1 while carrierShiftY falls by 0.1.
  deckScrollY += r * d;
  carrierShiftY -= r * d;
}

void CarrierExplosionFor(int owner, const CarrierOrigin& o, Real a, Real b, int kind, Real angle, Real speed,
                         int noByproducts) {
  // The carrier offset becomes a world point by adding the camera on both axes.
  SpawnExplosionCounted(R(o.x) + a + cameraX, R(o.y) + b + cameraY, kind, 0, angle, speed, owner, noByproducts);
}

void CarrierExplosion(const CarrierOrigin& o, Real a, Real b, int kind, Real angle, Real speed, int noByproducts) {
  CarrierExplosionFor(enemy.killer[Core], o, a, b, kind, angle, speed, noByproducts);
}
