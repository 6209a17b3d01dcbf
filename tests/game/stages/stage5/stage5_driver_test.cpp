// The stage-5 driver's end of the arcade stages: the white fade of 120
// frames over the held stage clear with the stage-clear music fading, then
// the choice between the second-loop interlude, the final sequence with or
// without the extra boss and, in replay playback, the attract sequence; in
// practice the pause menu at 10048 without a fade.
#include <cstdint>

#include "game/core/assets.h"
#include "game/engine/scene_state.h"
#include "tests/game/stages/stage5/stage5_kit_fixture.h"
#include "tests/support/driver_calls.h"

namespace {

using driver_calls::kClearOnly;
using driver_calls::Nothing;

constexpr int FadeRow = 1;  // the fade's counter is row 1's age

struct EndCase {
  const char* what;
  int sides, difficulty, continues, loop, replay, practice, first;
  int64_t score;
  int loadAll;
  int mode, stageEvent, loopAfter;
};

class Stage5EndTest : public Stage5KitTest {
 protected:
  // The stage clear at 10018 (its tally skipped), the run as the case
  // gives it, the clear music playing.
  void At(const EndCase& c) {
    Begin(Stage5Start::Direct, c.sides, c.difficulty);
    stage5Routines = {Nothing, Nothing, kClearOnly};
    stageNumber = 5;
    stageClearTimer = StageClearHold - 2;
    continuesUsed = c.continues;
    secondLoop = c.loop;
    replayPlayback = c.replay;
    practiceRun = c.practice;
    firstPlayer = c.first;
    player.score[c.first] = c.score;
    player.score[1 - c.first] = 1000;
    loadAllAtStartup = c.loadAll;
    loadedContentId = 0;
    stageEventFlag = 7;
    enemy.age[FadeRow] = 500;
    KitPlaySound(music.handle[Stage5ClearMusicSlot], KitPlayLoop, 1);
  }
};

TEST_F(Stage5EndTest, FadesThenChoosesTheNextScene) {
  constexpr int64_t Qualifies = 65000001;
  constexpr int F = FinalSequence;
  const EndCase cases[] = {
      {"one player, Hard, no continue", 1, 2, 0, 0, 0, 0, 0, Qualifies, 1, SecondLoopInterlude, 0, 1},
      {"score 65,000,000", 1, 2, 0, 0, 0, 0, 0, 65000000, 1, F, 0, 0},
      {"a continue", 1, 2, 1, 0, 0, 0, 0, Qualifies, 1, F, 0, 0},
      {"two players", 2, 2, 0, 0, 0, 0, 0, Qualifies, 1, F, 0, 0},
      {"Normal", 1, 1, 0, 0, 0, 0, 0, Qualifies, 1, F, 0, 0},
      {"Very Hard", 1, 3, 0, 0, 0, 0, 0, Qualifies, 1, F, 0, 0},
      {"Extreme", 1, 4, 0, 0, 0, 0, 0, Qualifies, 1, F, 1, 0},
      {"Extreme, two players", 2, 4, 0, 0, 0, 0, 0, Qualifies, 1, F, 0, 0},
      {"the second loop", 1, 2, 0, 1, 0, 0, 0, Qualifies, 1, F, 1, 1},
      {"the second loop, two players", 2, 2, 0, 1, 0, 0, 0, Qualifies, 1, F, 0, 1},
      {"the first player on side 1", 1, 2, 0, 0, 0, 0, 1, Qualifies, 1, SecondLoopInterlude, 0, 1},
      {"a negative 64-bit score", 1, 2, 0, 0, 0, 0, 0, -Qualifies, 1, F, 0, 0},
      {"playback, qualifying", 1, 2, 0, 0, 1, 0, 0, Qualifies, 1, SecondLoopInterlude, 0, 1},
      {"playback, Extreme", 1, 4, 0, 0, 1, 0, 0, Qualifies, 1, F, 1, 0},
      {"playback, no extra boss", 1, 1, 0, 0, 1, 0, 0, Qualifies, 0, Attract, 0, 0},
      {"loaded on the way", 1, 4, 0, 0, 0, 0, 0, 5, 0, F, 1, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    At(c);
    RunStage5();
    EXPECT_EQ(stageClearTimer, StageClearHold - 1);
    EXPECT_EQ(enemy.age[FadeRow], 0);
    int calls = 1;
    while (gameMode == Stage5 && calls < 400) {
      RunStage5();
      ++calls;
      if (calls == 2) {
        EXPECT_NEAR(Gain(music.handle[Stage5ClearMusicSlot]), GainOf(VolumeAt(0)), 1e-6);
      }
      if (calls == 120) {
        EXPECT_EQ(enemy.age[FadeRow], 119);
        EXPECT_NEAR(Gain(music.handle[Stage5ClearMusicSlot]), GainOf(VolumeAt(-27)), 1e-6);
      }
    }
    EXPECT_EQ(calls, 121) << "the fade's 120th frame leaves";
    EXPECT_EQ(gameMode, c.mode);
    EXPECT_EQ(stageEventFlag, c.stageEvent);
    EXPECT_EQ(secondLoop, c.loopAfter);
    if (c.mode != Attract) {
      EXPECT_EQ(sceneFrame, 0);  // the soft reset sets its own
    }
    EXPECT_EQ(stageClearTimer, 0);
    EXPECT_FALSE(Playing(music.handle[Stage5ClearMusicSlot]));
    EXPECT_EQ(loadedContentId, c.loadAll == 0 && c.mode == F ? 95 + c.stageEvent : 0);
    if (c.mode == SecondLoopInterlude) {
      EXPECT_EQ(frontEndFrame, 0);
    }
  }
}

TEST_F(Stage5EndTest, PracticeOpensThePauseMenuAt10048WithoutAFade) {
  At({"practice", 1, 2, 0, 0, 0, 1, 0, 65000001, 1, PauseMenu, 7, 0});
  int calls = 0;
  while (gameMode == Stage5 && calls < 400) {
    RunStage5();
    ++calls;
  }
  EXPECT_EQ(calls, StageClearLeave - (StageClearHold - 2));
  EXPECT_EQ(gameMode, PauseMenu);
  EXPECT_EQ(enemy.age[FadeRow], 500) << "no fade counter in practice";
  EXPECT_EQ(overlayFrame, 0);
  EXPECT_EQ(secondLoop, 0);
}

}  // namespace
