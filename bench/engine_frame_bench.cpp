// Play-engine frame benchmark: the test stage driver's frame order (the
// driver of the engine tests) through a heavy frame, headless (null video,
// manual clock, kit started): both ships firing, the boss fight under way,
// a full Extreme pool of 1,200 enemy bullets, all 60 explosions and the
// whole particle table (debris, the scene's smoke puffs and the burst's
// shards, with the burst running). Between frames, outside the timing, the
// pools are filled again so every frame carries the full load. Prints the
// frames per second of the whole frame on one core, whether the goal of
// 5,000 frames a second is met, and the state digest at the end (equal
// between two builds that change no game state).
//
// Usage: engine_frame_bench [frames]   (default 3000)
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_kit.h"
#include "game/core/input.h"
#include "game/core/state_digest.h"
#include "kit/kit.h"
#include "tests/game/engine/test_stage_driver.h"

namespace {

using namespace test_stage;

constexpr double GoalFramesPerSecond = 5000;

// A mix of bullet codes: balls and shells, speed curves, homing missiles,
// emitters.
const int kMix[] = {0,   1,   2,   100, 101, 302, 3,   4,   29,  316, 324, 305, 11,  23,  24,  30,
                    41,  52,  54,  55,  66,  126, 134, 136, 215, 347, 350, 358, 365, 49,  372, 199,
                    399, 44,  62,  65,  331, 375, 379, 310, 366, 367, 323, 304, 345, 346, 360, 353};
constexpr int kMixCount = sizeof(kMix) / sizeof(kMix[0]);

// Both ships fire: short presses (normal shot) and long holds (lock shot).
void HoldShots() {
  padCount = 2;
  for (int s = 0; s < SideCount; ++s) {
    padState[s] = PadState{};
    const int cycle = (sceneFrame + 40 * s) % 80;
    padState[s].actionFrames[ShotAction] = cycle < 60 ? 1 : 0;
    padState[s].upFrames = (sceneFrame / 30 + s) % 4 == 0;
    padState[s].downFrames = (sceneFrame / 30 + s) % 4 == 2;
  }
}

void RefillBullets(int frame) {
  for (int i = 0; i < EnemyBulletCapacity; ++i) {
    if (enemyBullet.state[i] != 0) continue;
    const int k = (i * 7 + frame) % kMixCount;
    enemyBullet.type[i] = kMix[k];
    enemyBullet.x[i] = Real(40 + (i * 37 + frame * 3) % 560);
    enemyBullet.y[i] = cameraY + Real(30 + (i * 53 + frame) % 420);
    enemyBullet.angle[i] = Real((i * 13) % 628) * Real(0.01);
    enemyBullet.speed[i] = Real(0.5) + Real(i % 5) * Real(0.4);
    enemyBullet.param[i] = (i * 11) % 60;
    enemyBullet.state[i] = 1 + (i * 31 + frame) % 120;
  }
  enemyBulletsActive = 1;
}

void RefillExplosions(int frame) {
  for (int i = 0; i < ExplosionCapacity; ++i) {
    if (explosion.state[i] != 0) continue;
    explosion.state[i] = 1 + (i * 7 + frame) % 30;
    explosion.x[i] = cameraX + Real(60 + (i * 97 + frame) % 520);
    explosion.y[i] = cameraY + Real(40 + (i * 61) % 400);
    explosion.angle[i] = Real(i % 7);
    explosion.speed[i] = Real(i % 3) * Real(0.5);
    explosion.kind[i] = i % 7;
    explosion.noByproducts[i] = 1;
    explosion.owner[i] = i % 2;
  }
  explosionsActive = 1;
}

void RefillParticles(int frame) {
  for (int i = 0; i < DebrisSlotCount; ++i) {
    if (particle.state[i] >= 10000) continue;
    particle.state[i] = 10000 + (i + frame) % 20;
    particle.kindLife[i] = 1000 * (i % 2) + 40 + i % 30;
    particle.x[i] = cameraX + Real(40 + (i * 53 + frame) % 560);
    particle.y[i] = cameraY + Real(40 + (i * 29) % 400);
    particle.angle[i] = Real(i % 628) * Real(0.01);
    particle.speed[i] = Real(1) + Real(i % 4);
    particle.spin[i] = Real(0);
    particle.spinSpeed[i] = Real(0.1);
    particle.scale[i] = Real(1);
  }
  debrisActive = 1;
  for (int i = PuffFirst; i < PuffFirst + PuffCount; ++i) {
    if (particle.state[i] >= 1 && particle.state[i] <= 9999) continue;
    particle.state[i] = 1 + (i + frame) % 30;
    particle.kindLife[i] = i % 3;
    particle.x[i] = cameraX + Real(20 + (i * 41 + frame) % 600);
    particle.y[i] = cameraY + Real(20 + (i * 17) % 440);
    particle.angle[i] = Real(i % 628) * Real(0.01);
    particle.speed[i] = Real(0.5);
    particle.spin[i] = Real(0);
    particle.spinSpeed[i] = Real(0.05);
    particle.scale[i] = Real(1);
  }
  puffRangeActive[PuffRange] = 1;
  // The burst's shards: the burst restarts whenever it ends.
  if (screenBurstTimer <= 0) screenBurstTimer = 20;
}

// Keeps the fight going and the ships flying.
void KeepTheFight() {
  enemy.hitPoints[BossRow] = BossLife;
  for (int s = 0; s < SideCount; ++s) {
    player.deathTimer[s] = 0;
    player.lives[s] = 9;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 3000;
  if (!StartBenchKit()) return 1;
  StartTestStage(2, Extreme);
  sideInputDevice[0] = Pad1;
  sideInputDevice[1] = Pad2;
  script.beforeControls = HoldShots;

  // Up to the boss fight, untimed.
  while (sceneFrame < BossEntryFrame + 10) {
    KeepTheFight();
    RunTestStageFrame();
  }

  double seconds = 0;
  long long bullets = 0, explosions = 0, particles = 0;
  for (int f = 0; f < frames; ++f) {
    KeepTheFight();
    RefillBullets(f);
    RefillExplosions(f);
    RefillParticles(f);
    for (int i = 0; i < ExplosionCapacity; ++i) explosions += explosion.state[i] != 0;
    for (int i = 0; i < ParticleCapacity; ++i) particles += particle.state[i] != 0;
    const auto t0 = std::chrono::steady_clock::now();
    const bool more = RunTestStageFrame();
    const auto t1 = std::chrono::steady_clock::now();
    seconds += std::chrono::duration<double>(t1 - t0).count();
    bullets += liveBulletCount;
    if (!more || gameMode != Stage1) {
      std::fprintf(stderr, "the driver left the stage at frame %d\n", f);
      break;
    }
  }
  const uint64_t digest = ComputeStateDigest();
  KitEnd();
  const double fps = frames / seconds;
  std::printf("engine frame: %d frames; a frame on average %.0f live bullets after the update, %.0f explosions, "
              "%.0f particles before it; %.1f us a frame, %.0f frames a second\n",
              frames, static_cast<double>(bullets) / frames, static_cast<double>(explosions) / frames,
              static_cast<double>(particles) / frames, seconds * 1e6 / frames, fps);
  std::printf("goal %.0f frames a second: %s\n", GoalFramesPerSecond, fps >= GoalFramesPerSecond ? "met" : "not met");
  std::printf("state digest %016" PRIx64 "\n", digest);
  return 0;
}
