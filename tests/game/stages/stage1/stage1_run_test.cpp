// Stage 1 played headless: for thousands of frames from its first frame with
// every index in range, and from each start through its set pieces and
// bosses to its hand-over, two runs giving the same digests.
#include <cstdint>
#include <vector>

#include "game/engine/enemy_bullets.h"
#include "game/engine/overlays.h"
#include "game/engine/stage_clear.h"
#include "game/shell/state_digest.h"
#include "tests/game/stages/stage1/stage1_fixture.h"
#include "tests/support/digest_trace.h"
#include "tests/support/stage_run_seams.h"

namespace {

void CheckIndices(int call) {
  for (int row = 0; row < EnemyCapacity; ++row) {
    const int t = enemy.lockOnTarget[row];
    ASSERT_TRUE(t == -1 || (t >= 0 && t < 40)) << "row " << row << " call " << call;
  }
  ASSERT_GE(overlayFrame, 0);
  ASSERT_TRUE(gameMode == Stage1 || gameMode == Stage2 || gameMode == PauseMenu)
      << "call " << call << " mode " << gameMode;
}

// The sea tiles passed before the boss's fight.
void CheckRanges(int call) {
  CheckIndices(call);
  ASSERT_GE(sceneryX, Real(0));
  ASSERT_LE(sceneryX, Real(20));
  ASSERT_TRUE(gameMode == Stage1 || gameMode == Stage2) << "call " << call << " mode " << gameMode;
}

TEST_F(Stage1Test, RunsFromFrameZeroForThousandsOfFrames) {
  int warningAt = 0;
  for (int call = 1; call <= 7200 && gameMode == Stage1; ++call) {
    KeepShipsAlive();
    RunStage1();
    TraceDigest("stage1-run");
    CheckRanges(call);
    if (warningAt == 0 && warningTimer > 0) warningAt = sceneFrame;
  }
  EXPECT_EQ(sceneFrame, 7200 - 273);
  EXPECT_EQ(warningAt, 6440);
  EXPECT_EQ(stageNumber, 1);
  EXPECT_GT(scrollX, Real(4000));
}

TEST_F(Stage1Test, TwoPlayerDirectStartRunsThroughTheStage) {
  Start(2, Zezu);
  skipLaunchIntro = 1;
  for (int call = 1; call <= 6000 && gameMode == Stage1; ++call) {
    KeepShipsAlive();
    RunStage1();
    TraceDigest("stage1-run");
    CheckRanges(call);
  }
  EXPECT_EQ(sceneFrame, 520 + 5999);
}

// The rows shot down: the carrier's three parts, the mid-boss, the boss's
// core, armour and turret.
constexpr int kTargetRows[] = {2, 3, 4, 10, 11, 12, 13};

struct RunStart {
  const char* what;
  int sides;
  int skipIntro;
  int bossPracticeRun;
  int endMode;  // the mode after the hand-over
};

class Stage1RunTest : public Stage1Test {
 protected:
  void Begin(const RunStart& s) {
    Start(s.sides, Zozuve);
    skipLaunchIntro = s.skipIntro;
    practiceRun = bossPractice = s.bossPracticeRun;
  }
  // Plays the start to its hand-over; returns the digest of every 30th frame
  // and of the last (a digest costs more than a frame). scoreAtDefeat is the
  // first side's score on the frame the boss falls.
  std::vector<uint64_t> Play(const RunStart& s, int64_t& scoreAtDefeat) {
    Begin(s);
    std::vector<uint64_t> digests;
    scoreAtDefeat = -1;
    for (int call = 1; call <= 20000 && gameMode == Stage1; ++call) {
      KeepShipsAlive();
      DamageRows(kTargetRows);
      RunStage1();
      if (call % 30 == 0 || gameMode != Stage1) digests.push_back(ComputeStateDigest());
      if (scoreAtDefeat < 0 && bossDefeated > 0) scoreAtDefeat = player.score[0];
      CheckIndices(call);
      if (HasFatalFailure()) break;
    }
    return digests;
  }
};

TEST_F(Stage1RunTest, PlaysThroughItsBossesToTheHandOverTheSameWayTwice) {
  const RunStart starts[] = {
      {"arcade, one side", 1, 0, 0, Stage2},
      {"direct start, two sides", 2, 1, 0, Stage2},
      {"boss practice", 1, 0, 1, PauseMenu},
  };
  for (const RunStart& s : starts) {
    int64_t firstScore = 0, secondScore = 0;
    const std::vector<uint64_t> first = Play(s, firstScore);
    ASSERT_FALSE(HasFatalFailure()) << s.what;
    EXPECT_EQ(gameMode, s.endMode) << s.what;
    EXPECT_EQ(stageClearTimer, StageClearLeave) << s.what;
    // Shot down, not timed out: its kills have scored before the boss fell.
    EXPECT_GT(firstScore, 0) << s.what;
    const std::vector<uint64_t> second = Play(s, secondScore);
    ASSERT_EQ(first.size(), second.size()) << s.what;
    for (size_t f = 0; f < first.size(); ++f) {
      ASSERT_EQ(first[f], second[f]) << s.what << ": the runs part by frame " << 30 * (f + 1);
    }
  }
}

}  // namespace
