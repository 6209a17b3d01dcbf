// A whole arcade game played headless through the real main loop: the kit in
// null video on the manual clock, in an empty game folder, driven pass by
// pass with keys from the attract sequence through the title menu, the start
// screen and the pilot selection into stage 1, played through the five
// stages (with the seams that keep the ships alive and shoot the set pieces
// and bosses down) into the final sequence and on to the end of game and the
// attract sequence; then a second game, left to lose every ship in stage 1
// through the continue countdown, the game over and the end of game back to
// the attract sequence.
// Every pass checks the shared counters for wild values.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/main_loop_game.h"

namespace {

class FullGameTest : public MainLoopGameTest {
 protected:
  void SetUp() override {
    MainLoopGameTest::SetUp();
    Boot();
  }
};

TEST_F(FullGameTest, AnArcadeGameFromTheTitleToTheEndOfGame) {
  // The pilot selection: one step to the right, then confirm.
  StartArcadeGameFromTitle(1);
  ASSERT_FALSE(HasFatalFailure());
  const int livesAtStart = player.lives[firstPlayer];

  // Stage 1 with the shot held, weaving up and down, a bomb, a held lock shot
  // and a pause that is resumed. The ships enter after the launch intro
  // (stage number 1 from then on); the pause is refused until then.
  KitTestInjectKey(KitKeyZ, 1);
  const auto weave = Weave;
  ASSERT_TRUE(RunUntil(1500, [] { return gameMode != Stage1 || (stageNumber == 1 && overlayFrame == 0); }, weave));
  ASSERT_EQ(gameMode, Stage1);
  EXPECT_EQ(stageNumber, 1);
  Tap(KitKeyX);
  KitTestInjectKey(KitKeyZ, 0);
  KitTestInjectKey(KitKeyV, 1);
  Passes(90);
  KitTestInjectKey(KitKeyV, 0);
  Passes(5);
  ASSERT_EQ(gameMode, Stage1);
  Tap(KitKeySpace);
  EXPECT_EQ(gameMode, PauseMenu);
  const int playFrameInPause = playFrame;
  Passes(40);
  EXPECT_EQ(playFrame, playFrameInPause) << "the stage clock stands still under the pause menu";
  EXPECT_TRUE(TapUntilMode(KitKeyEnter, Stage1, 200, 30)) << "mode " << gameMode;
  KitTestInjectKey(KitKeyEnter, 0);

  // Play on to the end of stage 1 with the seams that keep the ships alive
  // and shoot the set pieces and the boss down: the stage clear hands over
  // to stage 2.
  KitTestInjectKey(KitKeyZ, 1);
  const bool cleared = RunUntil(
      30000, [] { return gameMode == Stage2; },
      [&weave](int n) {
        weave(n);
        KeepShipsAlive();
        DamageRows(kStage1Rows);
      });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(cleared) << "still in mode " << gameMode << " at stage frame " << sceneFrame;

  // Stage 2 from the hand-over through its mid-boss, fortress and boss: the
  // stage clear hands over to stage 3.
  const bool stage2Cleared = RunUntil(
      40000, [] { return gameMode != Stage2; },
      [&weave](int n) {
        weave(n);
        KeepShipsAlive();
        DamageRows(kStage2Rows);
      });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(stage2Cleared) << "still in stage 2 at stage frame " << sceneFrame;
  ASSERT_EQ(gameMode, Stage3);

  // Stages 3, 4 and 5 from their hand-overs through their mid-bosses and
  // bosses; stage 5's end fades into the final sequence.
  const auto seamed = [&weave](int n) {
    weave(n);
    KeepShipsAlive();
    ShootSetPieces();
  };
  for (const int stage : {Stage3, Stage4, Stage5}) {
    const bool left = RunUntil(40000, [stage] { return gameMode != stage; }, seamed);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(left) << "still in mode " << stage << " at stage frame " << sceneFrame;
    ASSERT_EQ(gameMode, stage == Stage5 ? FinalSequence : stage + 1);
  }
  KitTestInjectKey(KitKeyZ, 0);
  KitTestInjectKey(KitKeyUp, 0);
  KitTestInjectKey(KitKeyDown, 0);
  KitTestInjectKey(KitKeyRight, 0);
  EXPECT_EQ(stageEventFlag, 0) << "one player on this difficulty: no extra boss";

  // The final sequence: the epilogue, skipped with a shot press, then the
  // closing fade into the end of game and back to the attract sequence.
  Passes(120);
  EXPECT_EQ(stageNumber, 6);
  ASSERT_TRUE(TapUntilMode(KitKeyZ, EndOfGame, 6000, 60)) << "mode " << gameMode;
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, Attract, 6000, 120)) << "mode " << gameMode;

  // A second game, left to lose every ship in stage 1.
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, StartScreen, 2000, 40)) << "mode " << gameMode;
  KitTestInjectKey(KitKeyEnter, 0);
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, PilotSelect, 600, 30)) << "mode " << gameMode;
  KitTestInjectKey(KitKeyEnter, 0);
  Passes(60);
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, Stage1, 1200, 30)) << "mode " << gameMode;
  KitTestInjectKey(KitKeyEnter, 0);
  KitTestInjectKey(KitKeyZ, 1);
  const bool lost = RunUntil(20000, [] { return gameMode == ContinueCountdown; }, weave);
  KitTestInjectKey(KitKeyZ, 0);
  KitTestInjectKey(KitKeyUp, 0);
  KitTestInjectKey(KitKeyDown, 0);
  KitTestInjectKey(KitKeyRight, 0);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(lost) << "still in mode " << gameMode << " after " << passes_ << " passes, lives "
                    << player.lives[firstPlayer] << " of " << livesAtStart;
  EXPECT_EQ(player.lives[firstPlayer], 0);

  // Without a key the countdown runs out into the game over, then the end of
  // game, then the attract sequence again.
  ASSERT_TRUE(RunUntil(2000, [] { return gameMode != ContinueCountdown; })) << "mode " << gameMode;
  EXPECT_EQ(gameMode, GameOver);
  ASSERT_TRUE(RunUntil(3000, [] { return gameMode != GameOver; })) << "mode " << gameMode;
  EXPECT_EQ(gameMode, EndOfGame);
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, Attract, 6000, 120)) << "mode " << gameMode;
  Passes(120);
  EXPECT_EQ(gameMode, Attract);

  const std::set<int> expected = {Attract, StartScreen, PilotSelect,   Stage1,    Stage2,
                                  Stage3,  Stage4,      Stage5,        PauseMenu, FinalSequence,
                                  ContinueCountdown,    GameOver,      EndOfGame};
  EXPECT_EQ(modesSeen_, expected);
}

}  // namespace
