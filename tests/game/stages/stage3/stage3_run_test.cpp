// Stage 3 played headless from each start through the ground target, the
// mid-boss, the run, the descent and the boss to the hand-over (stage 4's
// mode, or the pause menu after a boss practice): the ships kept alive, the
// ground target, the mid-boss's pieces and the boss's nose shot down with
// the players' own shots, every index in range on every frame, no row run
// by two types at once, and two runs giving the same digests.
#include <cstdint>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/shell/state_digest.h"
#include "tests/game/stages/stage3/stage3_fixture.h"
#include "tests/support/digest_trace.h"
#include "tests/support/row_sharing.h"
#include "tests/support/set_piece_targets.h"
#include "tests/support/stage_run_seams.h"

namespace {

// The schedule, then the check that no row is claimed twice.
void ScheduleAndCheckRows() {
  RunStage3Schedule();
  ExpectNoSharedRows("after the stage-3 schedule");
}

void CheckIndices(int call) {
  ASSERT_EQ(RowWithWildLockOnTarget(), -1) << "call " << call;
  ASSERT_GE(overlayFrame, 0);
  ASSERT_GE(sceneSubFrame, 0);
  ASSERT_GE(sceneAuxCounter, 0);
  ASSERT_TRUE(gameMode == Stage3 || gameMode == Stage4 || gameMode == PauseMenu)
      << "call " << call << " mode " << gameMode;
}

// What the run saw.
struct RunRecord {
  int calls = 0;
  bool groundTargetDown = false;  // its wreck stood
  int groundTargetGone = 0;       // sceneFrame when it left
  int cameloStart = 0;
  int cameloEnd = 0;      // sceneFrame when the run began
  int brakeFrame = 0;     // sceneFrame when the run's counter reached 10000
  int descentFrame = 0;   // sceneFrame when the sub-frames began
  int warningAt = 0;      // sub-frame
  int bossStart = 0;      // sub-frame
  int64_t scoreAtDefeat = -1;
  std::vector<uint64_t> digests;
};

// The ground target; the boss's nose.
constexpr int kGroundTarget[] = {Stage3GroundTargetRow};
constexpr int kNose[] = {10};

void ShootTheStagesTargets() {
  if (midBossActive > 0) {
    ShootCamelo();
  } else if (bossActive > 0) {
    DamageRows(kNose);
  } else if (stageEventFlag > 0) {
    DamageRows(kGroundTarget);
  }
}

class Stage3RunTest : public Stage3Test {
 public:
  // Plays the start to its hand-over; the digest of every 30th call and of
  // the last.
  RunRecord Play(Stage3Start start, int sides) {
    Start(start, sides);
    stage3Routines.schedule = ScheduleAndCheckRows;
    RunRecord r;
    for (int call = 1; call <= 40000 && gameMode == Stage3; ++call) {
      KeepShipsAlive();
      ShootTheStagesTargets();
      const int aux = sceneAuxCounter;
      const int sub = sceneSubFrame;
      const int flag = stageEventFlag;
      RunStage3();
      TraceDigest("stage3-run");
      r.calls = call;
      if (call % 30 == 0 || gameMode != Stage3) r.digests.push_back(ComputeStateDigest());
      r.groundTargetDown = r.groundTargetDown || (stageEventFlag > 0 && enemy.age[Stage3GroundTargetRow] > 10000);
      if (flag > 0 && stageEventFlag == 0 && r.groundTargetGone == 0 && r.cameloStart == 0) r.groundTargetGone = sceneFrame;
      if (r.cameloStart == 0 && midBossActive > 0) r.cameloStart = sceneFrame;
      if (aux == 0 && sceneAuxCounter > 0 && r.cameloEnd == 0) r.cameloEnd = sceneFrame;
      if (aux < Stage3BrakeAux && sceneAuxCounter >= Stage3BrakeAux && r.brakeFrame == 0) r.brakeFrame = sceneFrame;
      if (sub == 0 && sceneSubFrame > 0 && r.descentFrame == 0) r.descentFrame = sceneFrame;
      if (r.warningAt == 0 && warningTimer > 0) r.warningAt = sceneSubFrame;
      if (r.bossStart == 0 && bossActive > 0) r.bossStart = sceneSubFrame;
      if (r.scoreAtDefeat < 0 && bossDefeated > 0) r.scoreAtDefeat = player.score[0];
      CheckIndices(call);
      if (HasFatalFailure()) break;
    }
    return r;
  }
};

void PlayTwiceAndCompare(Stage3RunTest& t, Stage3Start start, int sides, int endMode) {
  const RunRecord first = t.Play(start, sides);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(gameMode, endMode) << "after " << first.calls << " calls";
  EXPECT_EQ(stageClearTimer, StageClearLeave);
  EXPECT_EQ(first.warningAt, Stage3WarningSubFrame);
  EXPECT_EQ(first.bossStart, Stage3BossSubFrame);
  EXPECT_GT(first.scoreAtDefeat, 0) << "the boss was shot down, not timed out";
  if (start != Stage3Start::BossPractice) {
    EXPECT_TRUE(first.groundTargetDown);
    EXPECT_GT(first.groundTargetGone, Stage3GroundTargetFrame);
    EXPECT_EQ(first.cameloStart, CameloStartFrame);
    EXPECT_GT(first.cameloEnd, CameloStartFrame);
    EXPECT_GT(first.brakeFrame, first.cameloEnd);
    EXPECT_EQ(first.descentFrame, first.brakeFrame + 300 - 1) << "10000 .. 10299, then the descent";
  }
  const RunRecord second = t.Play(start, sides);
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t f = 0; f < first.digests.size(); ++f) {
    ASSERT_EQ(first.digests[f], second.digests[f]) << "the runs part by call " << 30 * (f + 1);
  }
}

TEST_F(Stage3RunTest, FromStage2sHandOverToStage4) {
  PlayTwiceAndCompare(*this, Stage3Start::HandOver, 1, Stage4);
}

TEST_F(Stage3RunTest, DirectStartOfTwoSidesToStage4) {
  PlayTwiceAndCompare(*this, Stage3Start::Direct, 2, Stage4);
}

TEST_F(Stage3RunTest, BossPracticeEndsInThePauseMenu) {
  PlayTwiceAndCompare(*this, Stage3Start::BossPractice, 1, PauseMenu);
}

}  // namespace
