// Whole-stage benchmark: every stage in the table below played headless from
// its start (a direct start of the stage, as a run begun at it; null video,
// manual clock, the kit started, no data) with
// scripted input: two ships on Hard weave up and down and fire, short presses
// and long holds, kept alive by the run's seams (infinite lives, the
// invulnerability renewed before every frame). Every call of the stage's
// driver is timed until the stage hands over to the next mode (or a cap of
// frames). Prints one line per stage: the frames played, how the stage ended,
// the time a frame and the frames a second over the whole stage, and a digest
// of the game state sampled along the way (equal between two builds that
// change no game state).
//
// Usage: stage_bench [stage number]   (default: every stage of the table)
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_kit.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/players.h"
#include "game/shell/state_digest.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage5/stage5.h"
#include "kit/kit.h"
#include "tests/support/stage_run_seams.h"
#include "tests/support/test_stage_driver.h"

namespace {

// The stages: one line each, in play order.
struct StageRun {
  int number;
  int mode;       // the GameMode of the stage
  void (*run)();  // its driver: one frame a call
};
const StageRun kStages[] = {
    {1, Stage1, RunStage1},
    {2, Stage2, RunStage2},
    {3, Stage3, RunStage3},
    {4, Stage4, RunStage4},
    {5, Stage5, RunStage5},
};

constexpr int kFrameCap = 40000;  // stage 3 hands over after about 31,000
constexpr int kDigestEvery = 64;

// An arcade run of two sides on Hard begun at the stage, at the driver's
// first call (no data: nothing is loaded on the way). The start selection of
// stage n is n - 1 (0, the first stage, begins with the launch).
void StartRun(const StageRun& stage) {
  // As a fresh program holds them, whatever stage ran before: the boss
  // counters (cleared by the front end's reset, not by a run's start) and
  // the pickup trails (cleared by no reset).
  ClearBossCounters();
  pickupTrail = PickupTrailTable{};
  test_stage::StartTestStage(2, 2);
  infiniteLives = 1;
  loadAllAtStartup = 1;
  gameMode = stage.mode;
  stageNumber = stage.number - 1;
  startStageIndex = stage.number - 1;
  padCount = 2;
  sideInputDevice[0] = Pad1;
  sideInputDevice[1] = Pad2;
}

// Before every frame: the ships stay alive and the pads play the script.
void ScriptFrame(int frame) {
  KeepShipsAlive();
  for (int s = 0; s < SideCount; ++s) {
    PadState& pad = padState[s];
    pad = PadState{};
    const int cycle = (frame + 40 * s) % 80;
    pad.actionFrames[ShotAction] = cycle < 60 ? cycle + 1 : 0;
    const int leg = (frame / 45 + s) % 4;
    pad.upFrames = leg == 0 ? 1 : 0;
    pad.downFrames = leg == 2 ? 1 : 0;
    pad.rightFrames = (frame / 90) % 3 == 0 ? 1 : 0;
    pad.leftFrames = (frame / 90) % 3 == 2 ? 1 : 0;
  }
}

void Fold(uint64_t& h, uint64_t v) { h = (h ^ v) * 1099511628211ull; }

void RunStage(const StageRun& stage) {
  StartRun(stage);
  double seconds = 0;
  uint64_t digest = 14695981039346656037ull;
  int frames = 0;
  while (frames < kFrameCap && gameMode == stage.mode) {
    ScriptFrame(frames);
    const auto t0 = std::chrono::steady_clock::now();
    stage.run();
    const auto t1 = std::chrono::steady_clock::now();
    seconds += std::chrono::duration<double>(t1 - t0).count();
    ++frames;
    if (frames % kDigestEvery == 0) Fold(digest, ComputeStateDigest());
  }
  Fold(digest, ComputeStateDigest());
  const char* end = gameMode == stage.mode ? "frame cap" : "handed over";
  std::printf("stage %d: %d frames (%s), %.1f us a frame, %.0f frames a second, digest %016" PRIx64 "\n",
              stage.number, frames, end, seconds * 1e6 / frames, frames / seconds, digest);
}

}  // namespace

int main(int argc, char** argv) {
  const int only = argc > 1 ? std::atoi(argv[1]) : 0;
  if (!StartBenchKit()) return 1;
  for (const StageRun& stage : kStages) {
    if (only == 0 || only == stage.number) RunStage(stage);
  }
  KitEnd();
  return 0;
}
