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
#include "bench/heavy_frame.h"
#include "game/shell/state_digest.h"
#include "kit/kit.h"

namespace {

using namespace heavy_frame;

constexpr double GoalFramesPerSecond = 5000;

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 3000;
  if (!StartBenchKit()) return 1;
  StartHeavyFight();  // untimed

  double seconds = 0;
  long long bullets = 0, explosions = 0, particles = 0;
  for (int f = 0; f < frames; ++f) {
    FillHeavyFrame(f);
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
