// Stage 5 played headless from each start through both areas, the mid-boss,
// leo and the carrier to the stage end (the final sequence, or the pause
// menu after a boss practice): the ships kept alive, the mid-boss, leo and
// the carrier shot down with the players' own shots, every index in range
// on every frame, no row run by two types at once, and two runs giving the
// same digests.
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/lock_on.h"
#include "game/shell/state_digest.h"
#include "game/stages/stage5/leo.h"
#include "tests/game/stages/stage5/stage5_fixture.h"
#include "tests/support/digest_trace.h"
#include "tests/support/row_sharing.h"
#include "tests/support/stage_run_seams.h"

namespace {

// The lock-centre shot's damage of both sides while a boss, the mid-boss or
// leo runs, set after the controls have set the pilots' own and before the
// scene runs the carrier; then the scene.
int seamDamage = 0;
void DamageThenScene() {
  if (bossActive > 0 || midBossActive > 0 || leoActive > 0) {
    for (int s = 0; s < SideCount; ++s) player.lockCentreShotDamage[s] = seamDamage;
  }
  RunStage5Scene();
}
void ScheduleAndCheckRows() {
  RunStage5Schedule();
  ExpectNoSharedRows("after the stage-5 schedule");
}

// What the run saw.
struct RunRecord {
  int calls = 0;
  int joinedAt = 0;        // the first call at stage number 5
  int baleStart = 0;       // sceneFrame when midBossActive rose
  int secondStart = 0;     // sceneFrame when the second timeline started
  int leoStart = 0;        // sceneAuxCounter when leo first rose
  int approachAt = 0;      // calls when the approach began
  int warningAux = 0;      // sceneAuxCounter when the WARNING started
  int carrierSubFrame = 0;  // sceneSubFrame when the carrier rose
  bool deckFlights = false;
  int64_t scoreAtDefeat = -1;
  std::vector<uint64_t> digests;
};

constexpr int kBaleRows[] = {10, 11, 12};
constexpr int kLeoRows[] = {2};
constexpr int kCarrierRows[] = {10};

class Stage5RunTest : public Stage5Test {
 public:
  RunRecord Play(Stage5Start start, int sides, int difficulty) {
    Start(start, sides, difficulty);
    seamDamage = 200;
    stage5Routines.scene = DamageThenScene;
    stage5Routines.schedule = ScheduleAndCheckRows;
    RunRecord r;
    for (int call = 1; call <= 60000 && gameMode == Stage5; ++call) {
      KeepShipsAlive();
      for (int s = 0; s < SideCount; ++s) player.invulnerableTimer[s] = 1000000;
      if (bossActive > 0) {
        DamageRows(kCarrierRows);
      } else if (midBossActive > 0) {
        DamageRows(kBaleRows);
      } else if (leoActive > 0) {
        DamageRows(kLeoRows);
      }
      const int midBoss = midBossActive;
      const int aux = sceneAuxCounter;
      const int leo = leoActive;
      const int boss = bossActive;
      RunStage5();
      TraceDigest("stage5-run");
      r.calls = call;
      if (call % 30 == 0 || gameMode != Stage5) r.digests.push_back(ComputeStateDigest());
      if (r.joinedAt == 0 && stageNumber == 5) r.joinedAt = sceneFrame;
      if (midBoss == 0 && midBossActive > 0 && r.baleStart == 0) r.baleStart = sceneFrame;
      if (aux == 0 && sceneAuxCounter > 0 && r.secondStart == 0) r.secondStart = sceneFrame;
      if (leo == 0 && leoActive > 0 && r.leoStart == 0) r.leoStart = sceneAuxCounter;
      if (r.approachAt == 0 && sceneAuxCounter > Stage5ApproachAux) r.approachAt = call;
      if (r.warningAux == 0 && sceneSubFrame > 0) r.warningAux = sceneAuxCounter - 1;
      if (boss == 0 && bossActive > 0 && r.carrierSubFrame == 0) r.carrierSubFrame = sceneSubFrame - 1;
      for (const int row : {1, 2, 3}) r.deckFlights = r.deckFlights || (bossActive > 0 && enemy.age[row] > 0);
      if (r.scoreAtDefeat < 0 && bossDefeated > 0) r.scoreAtDefeat = player.score[0];
      const int wild = RowWithWildLockOnTarget();
      EXPECT_EQ(wild, -1) << "call " << call;
      EXPECT_TRUE(gameMode == Stage5 || gameMode == FinalSequence || gameMode == PauseMenu) << gameMode;
      if (HasFailure()) break;
    }
    return r;
  }
};

struct Case {
  Stage5Start start;
  int sides, difficulty;
  int endMode, stageEvent;  // -1: no choice made
};

TEST_F(Stage5RunTest, EachStartPlaysToItsEndTwiceAlike) {
  const Case cases[] = {
      {Stage5Start::HandOver, 1, 2, FinalSequence, 0},
      {Stage5Start::Direct, 1, 4, FinalSequence, 1},  // the extra boss follows
      {Stage5Start::Direct, 2, 1, FinalSequence, 0},
      {Stage5Start::BossPractice, 1, 3, PauseMenu, -1},
  };
  for (const Case& c : cases) {
    const RunRecord first = Play(c.start, c.sides, c.difficulty);
    ASSERT_FALSE(HasFailure());
    const std::string what = std::to_string(static_cast<int>(c.start)) + " " + std::to_string(c.sides) + " " +
                             std::to_string(c.difficulty);
    EXPECT_EQ(gameMode, c.endMode) << what << " after " << first.calls << " calls";
    if (c.stageEvent >= 0) {
      EXPECT_EQ(stageEventFlag, c.stageEvent) << what;
    }
    EXPECT_GT(first.scoreAtDefeat, 0) << what;
    EXPECT_EQ(first.carrierSubFrame, Cv117FirstSubFrame) << what;
    EXPECT_TRUE(first.deckFlights) << what;
    if (c.start != Stage5Start::BossPractice) {
      EXPECT_EQ(first.joinedAt, Stage5JoinTarget) << what;
      EXPECT_EQ(first.baleStart, BaleStartFrame) << what;
      EXPECT_GT(first.secondStart, BaleStartFrame) << what;
      EXPECT_EQ(first.leoStart, 6186) << what;
      EXPECT_EQ(first.warningAux, Stage5WarningAux) << what;
    } else {
      EXPECT_EQ(first.warningAux, Stage5WarningAux) << what;
    }
    const RunRecord second = Play(c.start, c.sides, c.difficulty);
    ASSERT_EQ(first.digests.size(), second.digests.size()) << what;
    for (size_t f = 0; f < first.digests.size(); ++f) {
      ASSERT_EQ(first.digests[f], second.digests[f]) << what << " parts by call " << 30 * (f + 1);
    }
  }
}

}  // namespace
