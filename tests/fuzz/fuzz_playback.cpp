// Fuzz target: a saved replay played through the main loop, started as the
// records screen starts it (its play question confirmed) and run for a few
// seconds of play. Checked against a plain reference: the run state the
// header sets is within its ranges, the game stays in a mode of its own,
// and a second playback of the same file after the soft reset gives the
// same state digests at every tenth pass (nothing of one run leaks into the
// next, and nothing but the file steers the run).
//
// Seeds: replays of one and two players on each difficulty, steering,
// shooting and bombing, short and damaged ones.
#include <string>

#include "fuzz_support.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/title_parts.h"
#include "game/frontend/title_state.h"
#include "game/shell/main_loop.h"
#include "game/shell/state_digest.h"
#include "tests/support/replay_start.h"

namespace {

using namespace fuzz_support;

// Passes of one playback (4 seconds of play), a digest every tenth.
constexpr int kPasses = 240;
constexpr int kDigestEvery = 10;

std::vector<uint64_t> Play() {
  StartReplayFromRecords(0);
  FUZZ_CHECK(gameMode == Stage1 && replayPlayback == 1, "playback did not start: mode %d", gameMode);
  FUZZ_CHECK(playerCount >= 1 && playerCount <= 2 && firstPlayer >= 0 && firstPlayer + playerCount <= 2,
             "sides %d from %d", playerCount, firstPlayer);
  for (int s = 0; s < 2; ++s)
    FUZZ_CHECK(pilotOfSide[s] >= 0 && pilotOfSide[s] <= 2 && player.shotPower[s] >= 0 && player.shotPower[s] <= 4 &&
                   player.bombs[s] >= 0 && player.bombs[s] <= 6,
               "side %d: pilot %d, power %d, bombs %d", s, pilotOfSide[s], player.shotPower[s], player.bombs[s]);
  FUZZ_CHECK(easyFlag + normalFlag + veryHardFlag + extremeFlag <= 1 && secondLoop >= 0 && secondLoop <= 1,
             "difficulty flags %d %d %d %d, loop %d", easyFlag, normalFlag, veryHardFlag, extremeFlag, secondLoop);
  std::vector<uint64_t> digests;
  for (int pass = 1; pass <= kPasses; ++pass) {
    KitPumpMessages();
    RunMainPass();
    FUZZ_CHECK(gameMode >= 0 && gameMode < GameModeCount, "mode %d at pass %d", gameMode, pass);
    if (pass % kDigestEvery == 0) digests.push_back(ComputeStateDigest());
  }
  return digests;
}

void MakeSeeds(const fs::path& dir) {
  // One frame line a frame: directions, then buttons.
  auto frames = [](int n, int seed) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      const int d = (i / 20 + seed) % 16, b = (i / 7 + seed) % 3 == 0 ? 1 : ((i % 90 == 60) ? 4 : 9);
      s += std::to_string(d) + " " + std::to_string(b) + "\n";
    }
    return s;
  };
  const std::string seeds[] = {
      "1000 1 480\n1 0 0 0 4 0 3 0 0 0 0 0 0 0 0 0\n202402 91530\n" + frames(480, 0),
      "1000 1 480\n2 0 1 2 2 3 2 1 1 0 1 0 0 0 0 0\n202402 91530\n" + frames(480, 5),
      "1000 1 480\n1 1 2 2 0 4 6 6 0 0 0 0 0 1 1 0\n202402 91530\n" + frames(480, 11),
      "1000 1 480\n2 0 0 1 4 4 3 3 1 0 0 0 1 0 0 0\n202402 91530\n" + frames(480, 3),
      "1000 1 3\n1 0 0 0 4 0 3 0 0 0 0 1 0 0 0 0\n202402 91530\n15 15\n-1 -1\n99999999999 x\n",
      "9 9 9\n9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9\n",
      "",
  };
  WriteTextSeeds(dir, seeds);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WriteSeeds(argc, argv, MakeSeeds);
  UseGameFolder("data/replay");
  // The boot as the program's entry performs it, without a window.
  ReadConfigFile();
  ReadKeyConfig1();
  ReadKeyConfig2();
  StartKit(true);
  BootGame();
  // A first playback loads stage 1's assets (drawing the loading window),
  // which later ones find loaded: the runs compared start alike.
  WriteFile(GameFolder() / "data" / "replay" / "rep00.dat", nullptr, 0);
  Play();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFile(GameFolder() / "data" / "replay" / "rep00.dat", data, size);
  const std::vector<uint64_t> first = Play();
  const std::vector<uint64_t> second = Play();
  for (size_t i = 0; i < first.size(); ++i)
    FUZZ_CHECK(first[i] == second[i], "the second playback parts from the first by pass %zu",
               (i + 1) * kDigestEvery);
  SoftReset();
  gameMode = Attract;
  return 0;
}
