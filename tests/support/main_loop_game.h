// A game played headless through the real main loop: the kit in null video on
// the manual clock, in an empty game folder, driven pass by pass with
// injected keys. Every pass checks the shared counters for wild values.
// Also the seam that shoots the set pieces and bosses of stages 3 to 5 down.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/settings.h"
#include "game/engine/players.h"
#include "game/shell/main_loop.h"
#include "game/stages/stage5/leo.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/digest_trace.h"
#include "tests/support/set_piece_targets.h"
#include "tests/support/shell_support.h"
#include "tests/support/stage_run_seams.h"

// The rows that the seam shoots down in stages 1 and 2.
inline constexpr int kStage1Rows[] = {2, 3, 4, 10, 11, 12, 13};
inline constexpr int kStage2Rows[] = {10, 11, 12, 19};

// The rows of the set pieces and bosses of stages 3 to 5 that the seam
// shoots down, by what runs.
inline void ShootSetPieces() {
  static constexpr int kStage3Target[] = {19};
  static constexpr int kValtierRows[] = {12, 14, 13, 10, 11};
  static constexpr int kBossRows[] = {10, 11, 12};  // N_migrant, Bale, and the cores of JetBlower and CV-117
  static constexpr int kLeoRows[] = {2};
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

// The keys of pass n of a stage: weaving up and down, and now and then a
// step to the right.
inline void Weave(int n) {
  const int phase = n % 120;
  if (phase == 0) KitTestInjectKey(KitKeyUp, 1);
  if (phase == 50) KitTestInjectKey(KitKeyUp, 0);
  if (phase == 60) KitTestInjectKey(KitKeyDown, 1);
  if (phase == 110) KitTestInjectKey(KitKeyDown, 0);
  if (n % 400 == 200) KitTestInjectKey(KitKeyRight, 1);
  if (n % 400 == 260) KitTestInjectKey(KitKeyRight, 0);
}

class MainLoopGameTest : public KitSessionTest {
 protected:
  // The boot as the program's entry performs it, with the settings file of
  // the game folder.
  void Boot() {
    KitTestSetFlipHook(nullptr);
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
  // From the attract sequence through the title menu (its arcade row, the
  // first one, chosen with Enter), the start screen and the pilot selection
  // (`pilotSteps` steps to the right, then confirmed) to the first pass of
  // stage 1.
  void StartArcadeGameFromTitle(int pilotSteps) {
    Passes(60);
    ASSERT_EQ(gameMode, Attract);
    ASSERT_TRUE(TapUntilMode(KitKeyEnter, StartScreen, 600, 40)) << "mode " << gameMode;
    KitTestInjectKey(KitKeyEnter, 0);
    ASSERT_TRUE(TapUntilMode(KitKeyEnter, PilotSelect, 600, 30)) << "mode " << gameMode;
    KitTestInjectKey(KitKeyEnter, 0);
    // The game starts once the confirmation has faded out.
    Passes(60);
    for (int i = 0; i < pilotSteps; ++i) Tap(KitKeyRight);
    ASSERT_TRUE(TapUntilMode(KitKeyEnter, Stage1, 1200, 30)) << "mode " << gameMode;
    KitTestInjectKey(KitKeyEnter, 0);
  }
  // Every direction and the shot released.
  static void ReleaseKeys() {
    for (const int key : {KitKeyZ, KitKeyX, KitKeyUp, KitKeyDown, KitKeyRight, KitKeyLeft}) KitTestInjectKey(key, 0);
  }

  int passes_ = 0;
  std::set<int> modesSeen_;
};
