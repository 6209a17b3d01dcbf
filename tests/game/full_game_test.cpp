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

#include <functional>
#include <set>
#include <string>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/main_loop.h"
#include "game/core/settings.h"
#include "game/engine/players.h"
#include "game/enemies/enemies.h"
#include "game/stages/stage5/leo.h"
#include "game/frontend/frontend_state.h"
#include "tests/support/shell_support.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/digest_trace.h"
#include "tests/support/set_piece_targets.h"
#include "tests/support/stage_run_seams.h"

namespace {

// The rows of the set pieces and bosses of stages 3 to 5 that the seam
// shoots down, by what runs.
constexpr int kStage3Target[] = {19};
constexpr int kValtierRows[] = {12, 14, 13, 10, 11};
constexpr int kBossRows[] = {10, 11, 12};  // N_migrant, Bale, and the cores of JetBlower and CV-117
constexpr int kLeoRows[] = {2};

void ShootSetPieces() {
  if (gameMode == Stage3 && midBossActive > 0) {
    ShootCamelo();
  } else if (gameMode == Stage4 && midBossActive > 0) {
    DamageRows(kValtierRows);
  } else if (bossActive > 0 || midBossActive > 0) {
    DamageRows(kBossRows);
  } else if (gameMode == Stage3 && stageEventFlag > 0) {
    DamageRows(kStage3Target);
  } else if (gameMode == Stage5 && leoActive > 0) {
    DamageRows(kLeoRows);
  }
}

class FullGameTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    KitTestSetFlipHook(nullptr);
    // The boot as the program's entry performs it.
    ReadConfigFile();
    ReadKeyConfig1();
    ReadKeyConfig2();
    StartKit(true);
    BootGame();
  }
  void TearDown() override {
    quitRequested = 0;
    KitSessionTest::TearDown();
  }

  // One pass of the main loop, then the checks of the shared state.
  void Pass() {
    ASSERT_EQ(KitPumpMessages(), 0) << "the kit ended at pass " << passes_;
    RunMainPass();
    ++passes_;
    TraceDigest("full-game");
    modesSeen_.insert(gameMode);
    ASSERT_GE(gameMode, 0) << passes_;
    ASSERT_LT(gameMode, GameModeCount) << passes_;
    ASSERT_GE(stageNumber, 0) << passes_;
    ASSERT_LE(stageNumber, 7) << passes_;
    ASSERT_GE(sceneFrame, 0) << passes_;
    for (int side = 0; side < SideCount; ++side) {
      ASSERT_GE(player.lives[side], 0) << passes_;
      ASSERT_LE(player.lives[side], 9) << passes_;
      ASSERT_GE(player.bombs[side], 0) << passes_;
      ASSERT_LE(player.bombs[side], 6) << passes_;
      ASSERT_GE(player.shotPower[side], 0) << passes_;
      ASSERT_LE(player.shotPower[side], 4) << passes_;
    }
  }
  // Passes until done() holds (checked after each pass) or `limit` passes;
  // returns whether done() held.
  bool RunUntil(int limit, const std::function<bool()>& done, const std::function<void(int)>& each = nullptr) {
    for (int n = 0; n < limit; ++n) {
      if (each) each(n);
      Pass();
      if (HasFatalFailure()) return false;
      if (done()) return true;
    }
    return false;
  }
  void Passes(int n) {
    for (int i = 0; i < n && !HasFatalFailure(); ++i) Pass();
  }
  // A key pressed for three passes, then released.
  void Tap(int key) {
    KitTestInjectKey(key, 1);
    Passes(3);
    KitTestInjectKey(key, 0);
    Passes(1);
  }
  // Taps `key` every `every` passes until mode `target` is reached.
  bool TapUntilMode(int key, int target, int limit, int every) {
    return RunUntil(
        limit, [target] { return gameMode == target; },
        [key, every](int n) {
          if (n % every == 0) KitTestInjectKey(key, 1);
          if (n % every == 3) KitTestInjectKey(key, 0);
        });
  }

  int passes_ = 0;
  std::set<int> modesSeen_;
};

TEST_F(FullGameTest, AnArcadeGameFromTheTitleToTheEndOfGame) {
  // The attract sequence shows the title menu on top; the arcade row is the
  // first one and Enter chooses it.
  Passes(60);
  ASSERT_EQ(gameMode, Attract);
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, StartScreen, 600, 40)) << "mode " << gameMode;
  KitTestInjectKey(KitKeyEnter, 0);
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, PilotSelect, 600, 30)) << "mode " << gameMode;
  KitTestInjectKey(KitKeyEnter, 0);
  // The pilot selection: one step to the right, then confirm; the game
  // starts once the confirmation has faded out.
  Passes(60);
  Tap(KitKeyRight);
  ASSERT_TRUE(TapUntilMode(KitKeyEnter, Stage1, 1200, 30)) << "mode " << gameMode;
  KitTestInjectKey(KitKeyEnter, 0);
  const int livesAtStart = player.lives[firstPlayer];

  // Stage 1 with the shot held, weaving up and down, a bomb, a held lock shot
  // and a pause that is resumed. The ships enter after the launch intro
  // (stage number 1 from then on); the pause is refused until then.
  KitTestInjectKey(KitKeyZ, 1);
  const auto weave = [](int n) {
    const int phase = n % 120;
    if (phase == 0) KitTestInjectKey(KitKeyUp, 1);
    if (phase == 50) KitTestInjectKey(KitKeyUp, 0);
    if (phase == 60) KitTestInjectKey(KitKeyDown, 1);
    if (phase == 110) KitTestInjectKey(KitKeyDown, 0);
    if (n % 400 == 200) KitTestInjectKey(KitKeyRight, 1);
    if (n % 400 == 260) KitTestInjectKey(KitKeyRight, 0);
  };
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
  static constexpr int kStage1Rows[] = {2, 3, 4, 10, 11, 12, 13};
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
  static constexpr int kStage2Rows[] = {10, 11, 12, 19};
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
