// Stage 4 played headless from each start through its waves, the mid-boss
// and the boss to the hand-over (stage 5's mode, or the pause menu after a
// boss practice): the ships kept alive, the mid-boss's sections and the
// boss shot down with the players' own shots, every index in range on every
// frame, no row run by two types at once, and two runs giving the same
// digests.
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/shell/state_digest.h"
#include "game/stages/stage4/nmigrant.h"
#include "tests/game/stages/stage4/stage4_fixture.h"
#include "tests/support/digest_trace.h"
#include "tests/support/row_sharing.h"
#include "tests/support/stage_run_seams.h"

namespace {

// The schedule, then the check that no row is claimed twice.
void ScheduleAndCheckRows() {
  RunStage4Schedule();
  ExpectNoSharedRows("after the stage-4 schedule");
}

void CheckIndices(int call) {
  for (int row = 0; row <= EnemyCapacity; ++row) {
    const int t = enemy.lockOnTarget[row];
    ASSERT_TRUE(t == -1 || (t >= 0 && t < LockOnTargetCapacity)) << "row " << row << " call " << call;
  }
  ASSERT_GE(overlayFrame, 0);
  ASSERT_TRUE(gameMode == Stage4 || gameMode == Stage5 || gameMode == PauseMenu)
      << "call " << call << " mode " << gameMode;
}

// The types whose flags the run saw raised, in this order.
const char* const kTypeNames[] = {"goat",   "weevil", "canover", "hawk",  "gargoyle", "lrat",       "basilisk",
                                  "carrier", "archelon", "sparrow", "roadrunner", "small0", "small1"};
int* const kTypeFlags[] = {&goatActive,    &weevilActive,     &canoverActive,         &hawkActive,
                           &gargoyleActive, &lratActive,       &basiliskActive,        &itemCarrierActive,
                           &archelonActive, &sparrowActive,    &roadRunnerActive,      &smallEnemiesActive[0],
                           &smallEnemiesActive[1]};
constexpr int kTypeCount = sizeof(kTypeFlags) / sizeof(kTypeFlags[0]);

// What the run saw.
struct RunRecord {
  int calls = 0;
  int valtierStart = 0;
  int valtierEnd = 0;  // sceneFrame when midBossActive fell
  int valtierDeepestPhase = 0;
  int bossStart = 0;
  int warningAt = 0;
  int joinedAt = 0;  // the first call at stage number 4
  int64_t scoreAtDefeat = -1;
  bool typeSeen[kTypeCount] = {};
  std::vector<uint64_t> digests;
};

// The rows shot down: the mid-boss's stern, midship, aft sections, its bow
// core and its hull; the boss's three sections.
constexpr int kValtierRows[] = {12, 14, 13, 10, 11};
constexpr int kMigrantRows[] = {10, 11, 12};

class Stage4RunTest : public Stage4Test {
 public:
  // Plays the start to its hand-over (leaving the mid-boss alone when
  // spareValtier is set); the digest of every 30th call and of the last.
  RunRecord Play(Stage4Start start, int sides, bool spareValtier) {
    Start(start, sides);
    seamLockShotDamage = 100;
    stage4Routines.scene = ShotDamageThenScene;
    stage4Routines.schedule = ScheduleAndCheckRows;
    RunRecord r;
    for (int call = 1; call <= 40000 && gameMode == Stage4; ++call) {
      KeepShipsAlive();
      if (bossActive > 0) {
        DamageRows(kMigrantRows);
      } else if (midBossActive > 0 && !spareValtier) {
        DamageRows(kValtierRows);
      }
      const int midBoss = midBossActive;
      RunStage4();
      TraceDigest("stage4-run");
      r.calls = call;
      if (call % 30 == 0 || gameMode != Stage4) r.digests.push_back(ComputeStateDigest());
      if (midBoss == 0 && midBossActive > 0) r.valtierStart = sceneFrame;
      if (midBoss > 0 && midBossActive == 0) r.valtierEnd = sceneFrame;
      if (midBossActive > 0 && bossPhase > r.valtierDeepestPhase) r.valtierDeepestPhase = bossPhase;
      if (r.bossStart == 0 && bossActive > 0) r.bossStart = sceneFrame;
      if (r.warningAt == 0 && warningTimer > 0) r.warningAt = sceneFrame;
      if (r.joinedAt == 0 && stageNumber == 4) r.joinedAt = sceneFrame;
      if (r.scoreAtDefeat < 0 && bossDefeated > 0) r.scoreAtDefeat = player.score[0];
      for (int t = 0; t < kTypeCount; ++t) r.typeSeen[t] = r.typeSeen[t] || *kTypeFlags[t] > 0;
      CheckIndices(call);
      if (HasFatalFailure()) break;
    }
    return r;
  }
};

// What a start must show by its end.
struct Expected {
  int endMode;
  int joinedAt;
  bool valtier;
  int valtierDeepestPhase;  // 4 when it sank, 0 when it escaped
};

void PlayTwiceAndCompare(Stage4RunTest& t, Stage4Start start, int sides, bool spareValtier, const Expected& e) {
  const RunRecord first = t.Play(start, sides, spareValtier);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(gameMode, e.endMode) << "after " << first.calls << " calls";
  EXPECT_EQ(stageClearTimer, StageClearLeave);
  EXPECT_EQ(first.joinedAt, e.joinedAt);
  EXPECT_EQ(first.warningAt, Stage4WarningFrame);
  EXPECT_EQ(first.bossStart, MigrantStartFrame);
  EXPECT_GT(first.scoreAtDefeat, 0) << "the boss was shot down";
  if (e.valtier) {
    EXPECT_EQ(first.valtierStart, Stage4ValtierFrame);
    EXPECT_EQ(first.valtierEnd, 11450);
    EXPECT_EQ(first.valtierDeepestPhase, e.valtierDeepestPhase);
    for (int i = 0; i < kTypeCount; ++i) EXPECT_TRUE(first.typeSeen[i]) << kTypeNames[i];
  }
  const RunRecord second = t.Play(start, sides, spareValtier);
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t f = 0; f < first.digests.size(); ++f) {
    ASSERT_EQ(first.digests[f], second.digests[f]) << "the runs part by call " << 30 * (f + 1);
  }
}

TEST_F(Stage4RunTest, FromStage3sHandOverTheMidBossSinksAndTheStageHandsOverToStage5) {
  PlayTwiceAndCompare(*this, Stage4Start::HandOver, 1, false, {Stage5, Stage4JoinTarget, true, 4});
}

TEST_F(Stage4RunTest, DirectStartOfTwoSidesLetsTheMidBossEscape) {
  PlayTwiceAndCompare(*this, Stage4Start::Direct, 2, true, {Stage5, Stage4JoinTarget, true, 0});
}

TEST_F(Stage4RunTest, BossPracticeEndsInThePauseMenu) {
  PlayTwiceAndCompare(*this, Stage4Start::BossPractice, 1, false,
                      {PauseMenu, Stage4BossPracticeFrame, false, 0});
}

}  // namespace
