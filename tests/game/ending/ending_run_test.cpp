// The final sequence played headless from stage 5's hand-over to its end,
// twice, with the digests compared: without the extra boss through the
// epilogue to the end of game; with it through the transition, Mercurius's
// entry and Villago's launch, a missile cycle in Villago's second phase and
// Villago's destruction (both played here as Villago would set them, until
// Villago lands) to Mercurius's end, the stage clear and the end of game, or
// in replay playback the attract sequence. Every lock-on index stays in
// range on every frame.
#include <cstdint>
#include <vector>

#include "game/core/state_digest.h"
#include "game/ending/mercurius_parts.h"
#include "game/engine/boss_state.h"
#include "game/engine/lock_on.h"
#include "tests/game/ending/ending_fixture.h"
#include "tests/support/digest_trace.h"
#include "tests/support/stage_run_seams.h"

namespace {

// What Villago will do, reduced to what Mercurius and the driver read: its
// second phase from its spawn, the missiles loaded one by one and a cycle
// started, its destruction 900 frames after its spawn and the death clock
// counted up from then on.
constexpr int KillFrame = 900;
void PlayVillago(int& sinceSpawn) {
  if (villagoActive == 0) return;
  sinceSpawn += 1;
  if (sinceSpawn == 1) {
    bossPhase = 1;
    bossFightActive = 1;
  }
  if (sinceSpawn == 200) bossAttackTimers[MissileBayTimer] = 1;
  if (sinceSpawn >= 200 && sinceSpawn <= 260 && sinceSpawn % 20 == 0) {
    enemy.age[MissileFirstRow + (sinceSpawn - 200) / 20] = 1;
  }
  if (sinceSpawn == KillFrame) {
    bossPhase = 3;
    bossEndCounter = 1;
  } else if (bossEndCounter > 0) {
    bossEndCounter += 1;
  }
}

void CheckLockIndices(int call) {
  for (int row = 0; row <= EnemyCapacity; ++row) {
    const int t = enemy.lockOnTarget[row];
    ASSERT_TRUE(t == -1 || (t >= 0 && t < LockOnTargetCapacity)) << "row " << row << " call " << call;
  }
}

struct RunRecord {
  int calls = 0;
  int mode = 0;
  int stage = 0;
  int villagoAt = 0;  // the step at which Villago was launched
  int missilesLaunched = 0;
  bool stageClear = false;
  std::vector<uint64_t> digests;
};

class EndingRunTest : public EndingTest {
 protected:
  RunRecord Play(bool extraBoss, int sides, int playback) {
    Start(extraBoss, sides);
    replayPlayback = playback;
    RunRecord r;
    int sinceSpawn = 0;
    for (int call = 1; call <= 30000 && gameMode == FinalSequence; ++call) {
      KeepShipsAlive();
      PlayVillago(sinceSpawn);
      keyboardState.upFrames = call % 90 < 20 ? call % 90 + 1 : 0;
      keyboardState.downFrames = call % 90 >= 45 && call % 90 < 65 ? 1 : 0;
      const int villago = villagoActive;
      Frame(sceneSubFrame >= SubFramePlay && call % 40 < 30);  // fire only in the fight
      TraceDigest("ending-run");
      r.calls = call;
      if (call % 30 == 0 || gameMode != FinalSequence) r.digests.push_back(ComputeStateDigest());
      if (villago == 0 && villagoActive > 0) r.villagoAt = sceneAuxCounter - 1;
      if (mercuriusMissilesActive > 0) r.missilesLaunched = 1;
      r.stageClear = r.stageClear || stageClearTimer > 0;
      r.stage = stageNumber;
      CheckLockIndices(call);
      if (HasFatalFailure()) break;
    }
    r.mode = gameMode;
    return r;
  }

  void PlayTwiceAndCompare(bool extraBoss, int sides, int playback, int endMode) {
    const RunRecord first = Play(extraBoss, sides, playback);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(first.mode, endMode) << "after " << first.calls << " calls";
    if (extraBoss) {
      EXPECT_GT(first.calls, 2115 + 746 + KillFrame + 1200 - (WreckJumpTo - WreckJumpAt)) << "the stage clear ran";
      EXPECT_EQ(first.villagoAt, 746);
      EXPECT_TRUE(first.missilesLaunched);
      EXPECT_TRUE(first.stageClear);
    } else {
      EXPECT_EQ(first.calls, 3778);
      EXPECT_FALSE(first.stageClear);
    }
    const RunRecord second = Play(extraBoss, sides, playback);
    ASSERT_EQ(first.digests.size(), second.digests.size());
    for (size_t f = 0; f < first.digests.size(); ++f) {
      ASSERT_EQ(first.digests[f], second.digests[f]) << "the runs part by call " << 30 * (f + 1);
    }
  }
};

TEST_F(EndingRunTest, WithoutTheExtraBossTheEpilogueEndsTheGame) { PlayTwiceAndCompare(false, 2, 0, EndOfGame); }

TEST_F(EndingRunTest, TheExtraBossEndsInTheStageClearAndTheEndOfGame) {
  PlayTwiceAndCompare(true, 1, 0, EndOfGame);
  EXPECT_EQ(stageNumber, 7);
}

TEST_F(EndingRunTest, InReplayPlaybackTheExtraBossEndsInTheAttractSequence) {
  PlayTwiceAndCompare(true, 1, 1, Attract);
}

}  // namespace
