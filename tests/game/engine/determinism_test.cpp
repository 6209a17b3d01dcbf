// Determinism: a scripted two-player run of the test stage driver is
// recorded through the controls into the replay stream, saved, and played
// back after the resets; the state digests of the two runs agree frame by
// frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/core/input.h"
#include "game/engine/replay.h"
#include "game/shell/state_digest.h"
#include "tests/support/data_dir_fixture.h"
#include "tests/support/test_stage_driver.h"

#include "tests/support/digest_trace.h"

namespace {

using namespace test_stage;

constexpr int RunFrames = 1500;

// The scripted pads of both sides for the frame sceneFrame: moving in turns,
// shot bursts, long holds that charge the lock shot, the lock-shot button,
// auto-fire and a few bombs.
void PressScriptedPads() {
  padCount = 2;
  for (int s = 0; s < SideCount; ++s) {
    PadState& pad = padState[s];
    pad = PadState{};
    const int f = sceneFrame + 37 * s;
    const int heading = (f / 45) % 9;  // 0 still, 1..8 the eight directions
    const bool up = heading == 1 || heading == 5 || heading == 6;
    const bool down = heading == 2 || heading == 7 || heading == 8;
    const bool left = heading == 3 || heading == 5 || heading == 7;
    const bool right = heading == 4 || heading == 6 || heading == 8;
    pad.upFrames = up;
    pad.downFrames = down;
    pad.leftFrames = left;
    pad.rightFrames = right;
    const int cycle = f % 160;
    pad.actionFrames[ShotAction] = (cycle < 12 || (cycle >= 40 && cycle < 90)) ? 1 : 0;  // taps and a charge
    pad.actionFrames[LockShotAction] = (cycle >= 110 && cycle < 140) ? 1 : 0;
    pad.actionFrames[AutoFireAction] = (cycle >= 140 && cycle < 150) ? 1 : 0;
    pad.actionFrames[BombAction] = (f % 400 == 250 || f % 400 == 251) ? 1 : 0;
  }
}

// The pads are read only by UpdatePlayerControls: they are released at once
// so that the playback, which reads the stream instead, sees the same state.
void ReleasePads() {
  for (PadState& pad : padState) pad = PadState{};
}

// The digest with the recording and playback bookkeeping set aside (the one
// state in which the two runs differ by design).
uint64_t PlayDigest() {
  const int recording = recordingReplay, playback = replayPlayback, lines = recordedFrameCount;
  recordingReplay = replayPlayback = recordedFrameCount = 0;
  const uint64_t digest = ComputeStateDigest();
  recordingReplay = recording;
  replayPlayback = playback;
  recordedFrameCount = lines;
  return digest;
}

void StartTwoPlayerRun() {
  ResetFrontEndState();
  StartTestStage(2, Extreme);
  sideInputDevice[0] = Pad1;
  sideInputDevice[1] = Pad2;
  padCount = 2;
  ReleasePads();
  for (SideInput& in : sideInput) in = SideInput{};
  controlsLocked = 0;
  recordedFrameCount = 0;
}

// What a run exercised.
struct Exercised {
  int bombFrames = 0;
  int lockShotFrames = 0;
  int lockedOptions = 0;
};
Exercised exercised;

// Runs up to RunFrames frames (fewer when the driver hands over) and
// returns the digest of each.
std::vector<uint64_t> RunAndDigest() {
  exercised = Exercised{};
  std::vector<uint64_t> digests;
  for (int f = 0; f < RunFrames; ++f) {
    const bool more = RunTestStageFrame();
    digests.push_back(PlayDigest());
    TraceDigest("determinism", digests.back());
    exercised.bombFrames += bombActive > 0;
    for (int s = 0; s < SideCount; ++s) {
      exercised.lockShotFrames += player.lockShotFrames[s] > 0;
      for (int k = 0; k < OptionCount; ++k) exercised.lockedOptions += IsLockOnTarget(player.optionLockTarget[s][k]);
    }
    if (!more || gameMode != Stage1) break;
  }
  return digests;
}

class DeterminismTest : public DataDirTest {
 protected:
  void TearDown() override {
    ResetFrontEndState();
    script = Script{};
    DataDirTest::TearDown();
  }
};

TEST_F(DeterminismTest, PlaybackOfARecordedTwoPlayerRunRepeatsEveryFrame) {
  // Recording.
  StartTwoPlayerRun();
  ASSERT_TRUE(OpenReplayRecording());
  recordingReplay = 1;
  WriteReplayHeader();
  script.beforeControls = PressScriptedPads;
  script.afterControls = ReleasePads;
  const std::vector<uint64_t> recorded = RunAndDigest();
  const Script seen = script;
  const int lines = recordedFrameCount;
  const int64_t score = player.score[0];
  CloseDataFile();
  recordingReplay = 0;

  // The run did what it is meant to exercise.
  ASSERT_GE(recorded.size(), 1000u);
  EXPECT_EQ(lines, 2 * static_cast<int>(recorded.size()));
  EXPECT_TRUE(seen.enemyDone);
  EXPECT_GT(seen.bossDeathFrames, 0);
  EXPECT_GT(score, 0);
  EXPECT_GT(exercised.bombFrames, 0);
  EXPECT_GT(exercised.lockShotFrames, 0);
  EXPECT_GT(exercised.lockedOptions, 0);

  ASSERT_EQ(SaveReplayFromRecording(0, score, 1, lines), 0);

  // Playback after the resets.
  StartTwoPlayerRun();
  char path[32];
  MakeReplayPath(0, path, sizeof path);
  ASSERT_TRUE(OpenReplayPlayback(path));
  ReadReplayHeader();
  replayPlayback = 1;
  const std::vector<uint64_t> played = RunAndDigest();

  ASSERT_EQ(played.size(), recorded.size());
  for (size_t f = 0; f < recorded.size(); ++f) {
    ASSERT_EQ(played[f], recorded[f]) << "the runs part at frame " << f + 1;
  }
}

}  // namespace
