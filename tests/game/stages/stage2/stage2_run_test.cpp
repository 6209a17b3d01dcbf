// Stage 2 played headless from each start through its mid-boss, fortress
// and boss to the hand-over (stage 3's mode, or the pause menu after a boss
// practice): the ships kept alive, the set pieces and bosses shot down with
// the players' own shots, every index in range on every frame, no row run
// by two types at once, and two runs giving the same digests.
#include <cstdint>
#include <vector>

#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/shell/state_digest.h"
#include "tests/game/stages/stage2/stage2_fixture.h"
#include "tests/support/digest_trace.h"
#include "tests/support/row_sharing.h"
#include "tests/support/stage_run_seams.h"

namespace {

// The schedule, then the check that no row is claimed twice.
void ScheduleAndCheckRows() {
  RunStage2Schedule();
  ExpectNoSharedRows("after the stage-2 schedule");
}

void CheckIndices(int call) {
  ASSERT_EQ(RowWithWildLockOnTarget(), -1) << "call " << call;
  ASSERT_GE(overlayFrame, 0);
  ASSERT_GE(sceneSubFrame, 0);
  ASSERT_TRUE(gameMode == Stage2 || gameMode == Stage3 || gameMode == PauseMenu)
      << "call " << call << " mode " << gameMode;
}

// What the run saw.
struct RunRecord {
  int calls = 0;
  int gadgetEnd = 0;       // sceneFrame when the mid-boss's fight ended
  int slopeEnd = 0;        // sceneFrame when the sub-frames began
  bool hangarDestroyed = false;
  bool escapeBasilisk = false;
  bool fortressFought = false;
  int bossStart = 0;
  int warningAt = 0;
  int64_t scoreAtDefeat = -1;
  std::vector<uint64_t> digests;
};

// The rows shot down: Gadget's core and pods (or the boss's core and pods)
// and the fortress.
constexpr int kTargetRows[] = {10, 11, 12, 19};
// Gadget left alone: it flies off when its time runs out.
constexpr int kFortressRow[] = {Stage2FortressRow};

class Stage2RunTest : public Stage2Test {
 public:
  // Plays the start to its hand-over (shooting nothing of Gadget when
  // spareGadget is set); the digest of every 30th call and of the last.
  RunRecord Play(Stage2Start start, int sides, bool spareGadget) {
    Start(start, sides);
    stage2Routines.schedule = ScheduleAndCheckRows;
    RunRecord r;
    for (int call = 1; call <= 40000 && gameMode == Stage2; ++call) {
      KeepShipsAlive();
      if (spareGadget && sceneFrame < Stage2ClimbFrame) {
        DamageRows(kFortressRow);
      } else {
        DamageRows(kTargetRows);
      }
      const int aux = sceneAuxCounter;
      const int sub = sceneSubFrame;
      RunStage2();
      TraceDigest("stage2-run");
      r.calls = call;
      if (call % 30 == 0 || gameMode != Stage2) r.digests.push_back(ComputeStateDigest());
      if (aux == 0 && sceneAuxCounter > 0 && r.gadgetEnd == 0) r.gadgetEnd = sceneFrame;
      if (sub == 0 && sceneSubFrame > 0 && r.slopeEnd == 0) r.slopeEnd = sceneFrame;
      r.hangarDestroyed = r.hangarDestroyed || stageEventFlag > 0;
      r.escapeBasilisk = r.escapeBasilisk || (basiliskActive > 0 && enemy.pattern[8] == 2 && sceneSubFrame > 0 &&
                                              sceneFrame < Stage2ClimbFrame);
      r.fortressFought = r.fortressFought || stage2FortressActive > 0;
      if (r.bossStart == 0 && bossActive > 0) r.bossStart = sceneFrame;
      if (r.warningAt == 0 && warningTimer > 0) r.warningAt = sceneFrame;
      if (r.scoreAtDefeat < 0 && bossDefeated > 0) r.scoreAtDefeat = player.score[0];
      CheckIndices(call);
      if (HasFatalFailure()) break;
    }
    return r;
  }
};

// What a start must show by its end.
struct Expected {
  int endMode;
  bool hangarDestroyed, escapeBasilisk, fortress;
};

void PlayTwiceAndCompare(Stage2RunTest& t, Stage2Start start, int sides, bool spareGadget, const Expected& e) {
  const RunRecord first = t.Play(start, sides, spareGadget);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(gameMode, e.endMode) << "after " << first.calls << " calls";
  EXPECT_EQ(stageClearTimer, StageClearLeave);
  EXPECT_EQ(first.warningAt, Stage2WarningFrame);
  EXPECT_EQ(first.bossStart, Stage2BossFrame);
  EXPECT_GT(first.scoreAtDefeat, 0) << "the boss was shot down, not timed out";
  EXPECT_EQ(first.hangarDestroyed, e.hangarDestroyed);
  EXPECT_EQ(first.escapeBasilisk, e.escapeBasilisk);
  EXPECT_EQ(first.fortressFought, e.fortress);
  if (start != Stage2Start::BossPractice) {
    EXPECT_GT(first.gadgetEnd, Stage2GadgetFrame);
    EXPECT_GE(first.slopeEnd, first.gadgetEnd);
  }
  const RunRecord second = t.Play(start, sides, spareGadget);
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t f = 0; f < first.digests.size(); ++f) {
    ASSERT_EQ(first.digests[f], second.digests[f]) << "the runs part by call " << 30 * (f + 1);
  }
}

TEST_F(Stage2RunTest, FromStage1sHandOverTheMidBossIsShotDownAndTheHangarBlownUp) {
  PlayTwiceAndCompare(*this, Stage2Start::HandOver, 1, false, {Stage3, true, false, true});
}

TEST_F(Stage2RunTest, DirectStartOfTwoSidesLetsTheMidBossEscape) {
  PlayTwiceAndCompare(*this, Stage2Start::Direct, 2, true, {Stage3, false, true, true});
}

TEST_F(Stage2RunTest, BossPracticeEndsInThePauseMenu) {
  PlayTwiceAndCompare(*this, Stage2Start::BossPractice, 1, false, {PauseMenu, false, false, false});
}

}  // namespace
