// A whole one-player arcade game played headless through the real main loop,
// on Extreme and on Easy as set in the settings file before the boot: from
// the attract sequence through the title menu, the start screen and the pilot
// selection, the five stages and the final sequence (on Extreme with the
// extra boss, on Easy through the epilogue alone: the extra boss follows only
// one player on Extreme or in the second loop) to the end of game, whose
// replay prompt saves the game's own recording, and back to the attract
// sequence. Then the saved replay started as the records screen starts it and
// played to its end, which goes back to the attract sequence. The seams keep
// the ships alive and shoot the set pieces and bosses down, as functions of
// the game state alone, so they act alike in the playback. Every pass checks
// the shared counters, every frame of the final sequence the lock-on
// indexes, and the state digests of the recording and of the playback agree
// frame by frame from the first stage frame to the playback's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/run_state.h"
#include "game/core/settings_file.h"
#include "game/engine/replay.h"
#include "game/shell/state_digest.h"
#include "tests/support/digest_trace.h"
#include "tests/support/extra_boss_seams.h"
#include "tests/support/main_loop_game.h"
#include "tests/support/play_digest.h"
#include "tests/support/replay_start.h"

namespace {

constexpr int kEasy = 0;
constexpr int kExtreme = 4;

// The seams of the pass about to run, by what runs.
void SeamPass() {
  if (gameMode == FinalSequence) {
    if (stageEventFlag > 0) ExtraBossSeamFrame();
    return;
  }
  if (gameMode < Stage1 || gameMode > Stage5) return;
  KeepShipsAlive();
  if (gameMode == Stage1) {
    DamageRows(kStage1Rows);
  } else if (gameMode == Stage2) {
    DamageRows(kStage2Rows);
  } else {
    ShootSetPieces();
  }
}

// The keys of pass n of the recording: in the stages the shot held while
// weaving; in the extra boss's fight the shot held (released now and then)
// while Villago may be shot at; in the epilogue a shot press now and then,
// which skips it.
void PressKeys(int n) {
  if (gameMode == FinalSequence) {
    const bool fight = stageEventFlag > 0 && sceneSubFrame >= SubFramePlay;
    bool shot = fight && ExtraBossShooting() && n % 40 < 30;
    if (stageEventFlag == 0) shot = n % 60 < 3;
    KitTestInjectKey(KitKeyZ, shot ? 1 : 0);
    Weave(n);
    return;
  }
  KitTestInjectKey(KitKeyZ, 1);
  Weave(n);
}

struct PlayedRun {
  std::vector<uint64_t> digests;  // after each pass from the first stage frame
  std::vector<int> modes;         // the mode after each of those passes
};

class WholeGameReplayTest : public MainLoopGameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MainLoopGameTest::SetUp();
    // The settings file as the options screen leaves it.
    const int difficulty = GetParam();
    easyFlag = difficulty == kEasy ? 1 : 0;
    extremeFlag = difficulty == kExtreme ? 1 : 0;
    normalFlag = veryHardFlag = 0;
    createReplays = 1;
    modeUnlocks[UnlockExtreme] = 1;  // Extreme unlocked by an earlier game
    ASSERT_TRUE(WriteConfigFile());
    easyFlag = extremeFlag = createReplays = modeUnlocks[UnlockExtreme] = 0;
    Boot();
  }

  // One pass with its seams, recorded; false once a check failed.
  bool SeamedPass(PlayedRun& run) {
    SeamPass();
    Pass();
    if (HasFatalFailure()) return false;
    run.digests.push_back(PlayDigest());
    run.modes.push_back(gameMode);
    TraceDigest(GetParam() == kExtreme ? "whole-extreme" : "whole-easy", ComputeStateDigest());
    if (gameMode == FinalSequence && RowWithWildLockOnTarget() != -1) {
      ADD_FAILURE() << "row " << RowWithWildLockOnTarget() << " holds a wild lock-on target at pass " << passes_;
      return false;
    }
    return true;
  }

  // The recorded game from its first stage frame to the end of game.
  PlayedRun Record() {
    PlayedRun run;
    for (int n = 0; n < 200000 && gameMode != EndOfGame; ++n) {
      PressKeys(n);
      if (!SeamedPass(run)) break;
    }
    ReleaseKeys();
    return run;
  }

  // The saved replay 0 started from the records screen and played to its
  // end, back in the attract sequence.
  PlayedRun PlayBack() {
    StartReplayFromRecords(0);
    PlayedRun run;
    EXPECT_EQ(gameMode, Stage1);
    EXPECT_EQ(replayPlayback, 1);
    for (int n = 0; n < 200000 && gameMode != Attract; ++n) {
      if (!SeamedPass(run)) break;
    }
    return run;
  }
};

TEST_P(WholeGameReplayTest, RecordedGamePlaysBackFrameByFrame) {
  const bool extreme = GetParam() == kExtreme;
  StartArcadeGameFromTitle(0);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(CurrentDifficulty(), extreme ? Extreme : Easy);
  ASSERT_EQ(recordingReplay, 1) << "a one-player game records itself";

  const PlayedRun recorded = Record();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(gameMode, EndOfGame) << "after " << recorded.digests.size() << " frames";
  EXPECT_EQ(stageNumber, extreme ? 7 : 6);
  EXPECT_EQ(stageEventFlag, extreme ? 1 : 0);

  // The end of game: Enter through the name entry, the ranking board and the
  // replay prompt (its first choice saves), back to the attract sequence.
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, Attract, 6000, 120)) << "mode " << gameMode;
  ScanReplayDirectory();
  ASSERT_EQ(replayFileCount, 1) << "the end of game saved the recording";

  const PlayedRun played = PlayBack();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(gameMode, Attract);
  // The playback ends where the recording reached the end of game, or on
  // Easy where it entered the final sequence (a playback without the extra
  // boss stops at stage 5's end); its last frame goes to the attract
  // sequence.
  const size_t n = played.digests.size();
  ASSERT_GE(recorded.digests.size(), n);
  ASSERT_GT(n, 1u);
  EXPECT_EQ(recorded.modes[n - 1], extreme ? EndOfGame : FinalSequence);
  for (size_t f = 0; f + 1 < n; ++f) {
    if (played.digests[f] != recorded.digests[f]) {
      ADD_FAILURE() << "the runs part at frame " << f + 1 << " (mode " << recorded.modes[f] << ")";
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, WholeGameReplayTest, ::testing::Values(kExtreme, kEasy),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == kExtreme ? std::string("Extreme") : std::string("Easy");
                         });

}  // namespace
