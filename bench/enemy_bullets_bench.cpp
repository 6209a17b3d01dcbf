// Enemy bullet benchmark: a full Extreme pool (1,200 bullets of mixed codes:
// straight balls and shells, speed curves, homing missiles, emitters, chain
// revenge bullets) with two ships, headless (null video: drawing costs
// nothing; sound is rendered only when asked, so no mixing thread runs).
// Between frames, outside the timing, every freed entry is filled again so
// the pool stays full. Prints the frames per second of UpdateEnemyBullets
// alone on one core.
//
// Usage: enemy_bullets_bench [frames]   (default 3000)
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_kit.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "kit/kit.h"

namespace {

// The mix: what a late stage on Extreme throws at the ships.
const int kMix[] = {0,   1,   2,   100, 101, 302, 3,   4,   29,  316, 324, 305, 11,  23,  24,  30,
                    41,  52,  54,  55,  66,  126, 134, 136, 215, 347, 350, 358, 365, 49,  372, 199,
                    399, 44,  62,  65,  331, 375, 379, 310, 366, 367, 323, 304, 345, 346, 360, 353};
constexpr int kMixCount = sizeof(kMix) / sizeof(kMix[0]);

void Refill(int frame) {
  for (int i = 0; i < EnemyBulletCapacity; ++i) {
    if (enemyBullet.state[i] != 0) continue;
    const int k = (i * 7 + frame) % kMixCount;
    enemyBullet.type[i] = kMix[k];
    enemyBullet.x[i] = Real(40 + (i * 37 + frame * 3) % 560);
    enemyBullet.y[i] = cameraY + Real(30 + (i * 53 + frame) % 420);
    enemyBullet.angle[i] = Real(((i * 13) % 628) * 0.01);
    enemyBullet.speed[i] = Real(0.5 + (i % 5) * 0.4);
    enemyBullet.param[i] = (i * 11) % 60;
    enemyBullet.state[i] = 1 + (i * 31 + frame) % 120;
  }
  enemyBulletsActive = 1;
}

// A digest of the pool and the update's outputs, so that a faster build can
// be checked against a slower one (the same frames give the same digest).
uint64_t PoolDigest() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    for (int b = 0; b < 8; ++b) {
      h ^= (v >> (8 * b)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  auto real = [&mix](Real r) { mix(std::bit_cast<uint64_t>(r.Value())); };
  for (int i = 0; i < EnemyBulletCapacity; ++i) {
    mix(static_cast<uint32_t>(enemyBullet.state[i]));
    mix(static_cast<uint32_t>(enemyBullet.type[i]));
    mix(static_cast<uint32_t>(enemyBullet.param[i]));
    real(enemyBullet.x[i]);
    real(enemyBullet.y[i]);
    real(enemyBullet.angle[i]);
    real(enemyBullet.speed[i]);
  }
  mix(static_cast<uint32_t>(liveBulletCount));
  mix(static_cast<uint32_t>(revengeBulletCount));
  mix(static_cast<uint32_t>(escapedBulletCount));
  mix(static_cast<uint32_t>(foundIndex));
  real(paramSpeed);
  for (int side = 0; side < SideCount; ++side) mix(static_cast<uint32_t>(player.lives[side]));
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
  if (!StartBenchKit()) return 1;
  easyFlag = normalFlag = veryHardFlag = 0;
  extremeFlag = 1;
  ResetNewGame();
  ResetRunState();
  ResetObjectTables();
  gameMode = Stage3;
  stageNumber = 3;
  playerCount = 2;
  firstPlayer = 0;
  cameraY = Real(120);
  for (int side = 0; side < SideCount; ++side) {
    player.x[side] = Real(150);
    player.y[side] = Real(160 + 160 * side);
    player.lives[side] = 9;
  }
  enemy.alive[10] = 1;
  enemy.x[10] = Real(500);
  enemy.y[10] = Real(300);

  double seconds = 0;
  long long bullets = 0;
  for (int f = 0; f < frames; ++f) {
    sceneFrame = 1000 + f;
    playFrame = 1000 + f;
    UpdateFramePhases();
    for (int side = 0; side < SideCount; ++side) player.deathTimer[side] = 0;
    Refill(f);
    const auto t0 = std::chrono::steady_clock::now();
    UpdateEnemyBullets();
    const auto t1 = std::chrono::steady_clock::now();
    seconds += std::chrono::duration<double>(t1 - t0).count();
    bullets += liveBulletCount;
  }
  const uint64_t digest = PoolDigest();
  KitEnd();
  const double fps = frames / seconds;
  std::printf("UpdateEnemyBullets: %d frames, %.0f bullets a frame, %.1f us a frame, %.0f frames a second\n", frames,
              static_cast<double>(bullets) / frames, seconds * 1e6 / frames, fps);
  std::printf("goal 20000 frames a second: %s\n", fps >= 20000 ? "met" : "not met");
  std::printf("pool digest %016llx\n", static_cast<unsigned long long>(digest));
  return 0;
}
