// The extra boss's transition as a script of the timeline's steps: the
// controls locked, the radio window, the shake, Mercurius's entry, the
// camera's drift, the epilogue stopping, the ships gliding into place,
// the players taking over and Reynard leaving.
#include "game/core/shake.h"
#include "game/engine/boss_state.h"
#include "game/engine/overlays.h"
#include "tests/game/ending/ending_fixture.h"

namespace {

using TransitionTest = EndingTest;

// StartExtraBossPart leaves sceneAuxCounter at 0. The first Frame both moves sceneFrame one past
// ExtraBossFrame and makes the counter 1, so step numbers trail the hand-over by one frame. The
// lock only takes effect on the following frame.
TEST_F(TransitionTest, StartsTheFrameAfterTheEpilogueHandsOver) {
  StartExtraBossPart();
  EXPECT_EQ(sceneAuxCounter, 0);
  Frame();
  EXPECT_EQ(sceneFrame, ExtraBossFrame + 1);
  EXPECT_EQ(sceneAuxCounter, 1);
  EXPECT_EQ(controlsLocked, 0) << "step 0 locks nothing";
  Frame();
  EXPECT_EQ(controlsLocked, 1);
  EXPECT_EQ(epilogueCloseTimer, 10002) << "the window closes from the hand-over on";
}

// Each RunToStep(n) is followed by one Frame so that the effect of step n itself can be checked.
// The checks then follow the timeline in order.
TEST_F(TransitionTest, ScriptOfTheSteps) {
  StartExtraBossPart();
  RunToStep(StepRadio);
  Frame();
  EXPECT_EQ(dialogueTimer, 2) << "the radio window opened and drew its first frame";

  RunToStep(300);
  Frame();
  EXPECT_EQ(verticalShakeTimer, 1);
  RunToStep(439);
  Frame();
  EXPECT_EQ(verticalShakeTimer, 11);
  EXPECT_EQ(bossActive, 0);
  EXPECT_EQ(dialogueTimer, 0) << "the radio window ran its 270 frames";

  Frame();  // step 440
  EXPECT_EQ(bossActive, 1);
  // On its entry frame Mercurius is only switched on. Its own counter starts on the frame after.
  EXPECT_EQ(bossCounters[0], 0) << "Mercurius runs from the next frame";
  EXPECT_EQ(verticalShakeTimer, 28);
  EXPECT_EQ(cameraX, Real(0));
  Frame();
  EXPECT_EQ(bossCounters[0], 1);

  RunToStep(500);
  Frame();
  // The integer expression 60 * 11 / 100 - 1 gives 660 / 100 = 6, then 6 - 1 = 5.
  EXPECT_EQ(whiteOverlayTimer, 60 * 11 / 100 - 1) << "the haze, drawn once";

  RunToStep(StepEpilogueStops);
  EXPECT_EQ(sceneSubFrame, 0);
  Frame();
  EXPECT_EQ(sceneSubFrame, 2);
  // Both values are captured before the next frame. An unchanged close timer shows the epilogue is
  // skipped, while Reynard still moves.
  const int closeTimer = epilogueCloseTimer;
  const Real reynardY = enemy.y[ReynardRow];
  Frame();
  EXPECT_EQ(epilogueCloseTimer, closeTimer) << "the epilogue is no longer run";
  EXPECT_LT(enemy.y[ReynardRow], reynardY) << "Reynard leaves upward";

  RunToStep(StepShipsPlaced);
  EXPECT_NEAR(cameraX.Value(), 76.9, 0.1) << "the camera's drift";
  // Ship 0's position is saved before the placement step. That step copies it into SavedShipRow
  // and leaves the player where it was.
  const Real savedX = player.x[0], savedY = player.y[0];
  Frame();
  EXPECT_EQ(enemy.x[SavedShipRow], savedX);
  EXPECT_EQ(enemy.y[SavedShipRow], savedY);
  EXPECT_EQ(player.itemTally[0], Real(5000));
  EXPECT_EQ(player.hudCounterSnap[1], 1);
  EXPECT_EQ(player.x[0], savedX);

  RunToStep(660);
  Frame();
  // Since 1700 * 0.05 = 85, the expression is 0.5 * savedX + 85, which lies halfway between savedX
  // and 170. The y check is halfway between savedY and 200 in the same way.
  EXPECT_EQ(player.x[0], (Real(10) * savedX + Real(1700)) * Real(0.05));
  EXPECT_EQ(player.y[1], (Real(10) * savedY + Real(2000)) * Real(0.05));
  EXPECT_EQ(controlsLocked, 1);

  RunToStep(StepControlsFreed);
  // bossDefeated is set just before this step's frame, to show that the step clears it along with
  // the control lock.
  bossDefeated = 1;
  Frame();
  EXPECT_EQ(controlsLocked, 0);
  EXPECT_EQ(bossDefeated, 0);
  EXPECT_EQ(player.x[0], Real(ShipsPlaceX));
  EXPECT_EQ(player.y[1], Real(ShipsPlaceY));

  RunToStep(809);
  EXPECT_EQ(reynardActive, 1);
  EXPECT_EQ(sceneSubFrame, SubFrameReynardGone);
  Frame();
  EXPECT_EQ(reynardActive, 0);
  EXPECT_EQ(sceneSubFrame, SubFrameFight + 1);
  EXPECT_EQ(player.hudCounterSnap[0], 1);
}

// The flag is set after the part starts but before StepRadio, so the radio window never opens.
TEST_F(TransitionTest, NoRadioWindowWithoutDialogues) {
  StartExtraBossPart();
  noBossDialogue = 1;
  RunToStep(StepRadio + 1);
  EXPECT_EQ(dialogueTimer, 0);
}

// The ships take no input until step 710, and the play engine starts at 649.
TEST_F(TransitionTest, ShipsIgnoreTheirInputUntilTheyAreHandedOver) {
  // At step 680 the held right input must not move ship 0 over two frames. By step 720 it does.
  StartExtraBossPart();
  RunToStep(680);
  const Real x = player.x[0];
  keyboardState.rightFrames = 1;
  Frame();
  Frame();
  EXPECT_EQ(player.x[0], x);
  RunToStep(720);
  const Real placed = player.x[0];
  Frame();
  EXPECT_GT(player.x[0], placed) << "from step 710 the players steer";
}

}  // namespace
