// Deaths and respawns: the items a lost ship drops, the death timeline, the
// hand-over to the continue countdown, the end of practice runs and
// playbacks, and the pause request.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

// Each test starts from a one-player Stage2 game at stage number 2, with both sides at x 300 and y
// 100 or 101, two lives, shot power 3 and one bomb. Tests call SetUp again to begin a new case
// inside the same test. TearDown clears the practice, playback and recording flags and closes the
// data file, because these globals outlive a test.
class DeathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    practiceRun = 0;
    infiniteLives = 0;
    ResetNewGame();
    ResetObjectTables();
    playerCount = 1;
    firstPlayer = 0;
    pilotOfSide[0] = pilotOfSide[1] = Zezu;
    stageNumber = 2;
    sceneFrame = 1000;
    gameMode = Stage2;
    for (int side = 0; side < 2; ++side) {
      player.x[side] = Real(300);
      player.y[side] = Real(100 + side);
      player.lives[side] = 2;
      player.shotPower[side] = 3;
      player.bombs[side] = 1;
    }
  }
  void TearDown() override {
    practiceRun = 0;
    infiniteLives = 0;
    demoPlayback = replayPlayback = tutorialPlayback = recordingReplay = 0;
    playbackExitFade = 0;
    CloseDataFile();
  }
  // ShootDownPlayer takes no argument and reads the side from currentPlayer, so the side has to be
  // set first.
  static void ShootDown(int side) {
    currentPlayer = side;
    ShootDownPlayer();
  }
  // Each UpdateDeathsAndPause call counts as one frame. In the tests a death timer advances by one
  // per call.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateDeathsAndPause();
  }
};

// With shot power 4 the lost ship drops five PowerUp items, one more than its power. They fan out
// 0.27 apart from pi - 0.405 up to pi + 0.675, centred on pi + 0.135. They appear at y 150, which
// is the ship's y of 100 plus cameraY 50.
TEST_F(DeathsTest, ShotPowerFallsOutAsItems) {
  player.shotPower[0] = 4;
  cameraY = Real(50);
  dynamicRank = 0;
  ShootDown(0);
  EXPECT_EQ(player.deathTimer[0], 1);
  EXPECT_EQ(heavyShakeTimer, 12);
  EXPECT_EQ(dynamicRank, 0);
  // The death sets the side's bullet base points to 75.
  EXPECT_DOUBLE_EQ(player.bulletBasePoints[0].Value(), 75);
  EXPECT_EQ(itemsActive, 1);
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(item.state[n], 1);
    EXPECT_EQ(item.kind[n], PowerUp);
    EXPECT_DOUBLE_EQ(item.y[n].Value(), 150);
    EXPECT_NEAR(item.angle[n].Value(), 3.141592653589793 - 0.405 + 0.27 * n, 1e-6);
  }
  EXPECT_EQ(item.state[5], 0);
  EXPECT_EQ(player.shotPower[0], 4);  // taken at the respawn

  // Power 0: one item at pi + 0.135; a full table drops what fits.
  SetUp();
  player.shotPower[0] = 0;
  dynamicRank = 3;
  // Every slot except the last is marked busy, so the only item must go into slot ItemCapacity -
  // 1.
  for (int i = 0; i < ItemCapacity - 1; ++i) item.state[i] = 9;
  ShootDown(0);
  EXPECT_EQ(dynamicRank, 2);
  EXPECT_NEAR(item.angle[ItemCapacity - 1].Value(), 3.141592653589793 + 0.135, 1e-6);

  // No items in a tutorial.
  SetUp();
  tutorialPlayback = 1;
  ShootDown(0);
  EXPECT_EQ(itemsActive, 0);
  EXPECT_EQ(item.state[0], 0);
}

// On the last life one MaxPower item drops and nothing else. For each seed, including the most
// negative int tried, its random angle stays between 108 and 147 in 256ths of a turn, which points
// backward around pi.
TEST_F(DeathsTest, LastLifeDropsOneMaxPowerBackward) {
  for (int seed : {0, 12345, -7777, -2147483647}) {
    SCOPED_TRACE(seed);
    SetUp();
    player.lives[0] = 0;
    scoreSeed = seed;
    ShootDown(0);
    EXPECT_EQ(player.deathTimer[0], 1);
    EXPECT_EQ(item.kind[0], MaxPower);
    EXPECT_EQ(item.state[1], 0);
    // This converts radians to 256 steps per turn, so pi gives 128.
    double steps = item.angle[0].Value() * 256 / 6.283185307179586;
    EXPECT_GE(steps, 108 - 1e-3);
    EXPECT_LE(steps, 147 + 1e-3);
  }
}

// ShootDown sets the death timer to 1, so 25 frames bring it to 26. At 26 the respawn timer starts
// at 1 and keeps the integer part of y, so 333.7 becomes 333. At timer 45 the ship respawns.
TEST_F(DeathsTest, DeathTimelineAndRespawn) {
  playerCount = 2;
  pilotOfSide[1] = Zuro;
  player.y[1] = Real(333.7);
  ShootDown(1);
  shotPuff.state[5] = 3;
  Frames(25);  // death timer 26
  EXPECT_EQ(player.respawnTimer[1], 1);
  EXPECT_EQ(player.respawnStartY[1], 333);
  Frames(18);  // 44
  EXPECT_EQ(player.deathTimer[1], 44);
  EXPECT_EQ(player.lives[1], 2);
  sideInput[1].shotFrames = 9;
  // The respawn costs a life, from 2 to 1. It sets bombs to 3, power to 0 and 150 frames of
  // invulnerability, and places the side at (80, 340). It also drops the held shot frames and
  // starts a 120-frame bullet vanish.
  Frames(1);  // 45: the respawn
  EXPECT_EQ(player.deathTimer[1], 0);
  EXPECT_EQ(player.lives[1], 1);
  EXPECT_EQ(player.bombs[1], 3);
  EXPECT_EQ(player.shotPower[1], 0);
  EXPECT_EQ(player.invulnerableTimer[1], 150);
  EXPECT_DOUBLE_EQ(player.x[1].Value(), 80);
  EXPECT_DOUBLE_EQ(player.y[1].Value(), 340);
  EXPECT_EQ(sideInput[1].shotFrames, 0);
  EXPECT_EQ(bulletVanishTimer, 120);
  EXPECT_EQ(shotPuff.state[5], 0);  // Zuro's respawn frees the puffs
  // The respawn timer started at 1 on timer 26 and reaches 20 on timer 45, so it is cleared on the
  // same frame as the respawn.
  EXPECT_EQ(player.respawnTimer[1], 0);  // reached 20 this frame
  EXPECT_EQ(playerCount, 2);
  EXPECT_EQ(gameMode, Stage2);

  // Practice: infinite lives keep 1, bombs from the practice setting.
  SetUp();
  // With infinite lives in practice the life count stays at 1, and the bombs come from
  // practiceBombs rather than the usual 3.
  practiceRun = 1;
  infiniteLives = 1;
  practiceBombs = 5;
  player.lives[0] = 1;
  ShootDown(0);
  Frames(44);
  EXPECT_EQ(player.lives[0], 1);
  EXPECT_EQ(player.bombs[0], 5);

  // The entry fly-in of a continue or join ends at 1025.
  SetUp();
  // A timer at 1023 steps to 1024 and then ends at 0 rather than reaching 1025.
  player.deathTimer[0] = 1023;
  Frames(1);
  EXPECT_EQ(player.deathTimer[0], 1024);
  Frames(1);
  EXPECT_EQ(player.deathTimer[0], 0);
}

// ShootDown leaves the timer at 1, so 60 frames reach timer 61 and the mode is still Stage2. The
// 61st frame, at timer 62, starts the continue countdown.
TEST_F(DeathsTest, LastLifeHandsOver) {
  // One player: the continue countdown at death timer 62; the recording ends.
  player.lives[0] = 0;
  recordingReplay = 1;
  // A real temporary file gives the hand-over something to close, and afterwards dataFile is
  // expected to be null.
  dataFile = std::tmpfile();
  frontEndFrame = 77;
  continueFrame = 5;
  ShootDown(0);
  Frames(60);
  EXPECT_EQ(gameMode, Stage2);
  Frames(1);
  EXPECT_EQ(player.deathTimer[0], 62);
  EXPECT_EQ(gameMode, ContinueCountdown);
  EXPECT_EQ(frontEndFrame, 0);
  EXPECT_EQ(continueFrame, 0);
  EXPECT_EQ(recordingReplay, 0);
  EXPECT_EQ(dataFile, nullptr);

  // Two players: the other side plays on alone.
  SetUp();
  // When side 0 loses its last life in a two-player game, side 1 becomes the only player. The test
  // expects currentPlayer to be left at 2.
  playerCount = 2;
  player.lives[0] = 0;
  ShootDown(0);
  Frames(61);
  EXPECT_EQ(playerCount, 1);
  EXPECT_EQ(firstPlayer, 1);
  EXPECT_EQ(gameMode, Stage2);
  EXPECT_EQ(currentPlayer, 2);

  // A practice run ends in the pause menu with both scores cleared.
  SetUp();
  // A practice run does not continue: it goes to the pause menu, marks the boss defeated, clears
  // the score and resets the overlay.
  practiceRun = 1;
  player.lives[0] = 0;
  player.score[0] = 5000;
  overlayFrame = 30;
  ShootDown(0);
  Frames(61);
  EXPECT_EQ(gameMode, PauseMenu);
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(overlayFrame, 0);

  // A playback ends with the exit fade once no side is left.
  SetUp();
  // The exit fade is set on the death frame and counted once on the same frame, which gives 2, and
  // the overlay is set to 240. Seventy frames later the mode is still Stage2.
  replayPlayback = 1;
  player.lives[0] = 0;
  ShootDown(0);
  Frames(1);
  EXPECT_EQ(playbackExitFade, 2);  // set, then counted by the fade
  EXPECT_EQ(overlayFrame, 240);
  Frames(70);
  EXPECT_EQ(gameMode, Stage2);
}

// The pause opens only when exactly one side has pauseFrames 1. It stays shut when both sides
// press, when the button is held for 2 frames, or when an overlay is running. The same holds if
// controls are locked, the boss is defeated, a demo is playing back, or the stage number is 0.
TEST_F(DeathsTest, PauseOpensOnExactlyOnePress) {
  struct Case {
    int pause0, pause1, overlay, locked, defeated, demo, stage;
    bool pauses;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0, 2, true},  {0, 1, 0, 0, 0, 0, 2, true},  {1, 1, 0, 0, 0, 0, 2, false},
      {2, 0, 0, 0, 0, 0, 2, false}, {1, 0, 3, 0, 0, 0, 2, false}, {1, 0, 0, 1, 0, 0, 2, false},
      {1, 0, 0, 0, 1, 0, 2, false}, {1, 0, 0, 0, 0, 1, 2, false}, {1, 0, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pause0 << " " << c.pause1 << " " << c.overlay << " " << c.locked << " "
                                    << c.defeated << " " << c.demo << " " << c.stage);
    SetUp();
    sideInput[0].pauseFrames = c.pause0;
    sideInput[1].pauseFrames = c.pause1;
    overlayFrame = c.overlay;
    controlsLocked = c.locked;
    bossDefeated = c.defeated;
    demoPlayback = c.demo;
    stageNumber = c.stage;
    Frames(1);
    EXPECT_EQ(gameMode, c.pauses ? PauseMenu : Stage2);
    // SetUp does not reset these globals, so each case clears them before the next one.
    demoPlayback = 0;
    controlsLocked = 0;
    playbackExitFade = 0;
  }
}

// During a tutorial any action of the first side's device skips to the pause
// menu once 40 frames have passed and no lockout runs.
TEST_F(DeathsTest, TutorialSkip) {
  // The first side's device decides which input counts. The Z key or space counts for the
  // keyboard, and shot or bomb counts for a pad. A sceneFrame of 41 or 99999 allows the skip,
  // while 40 and 100000 do not.
  struct Case {
    int device, z, space, padShot, padBomb, overlay, frame, tutorial;
    bool pauses;
  };
  const Case cases[] = {
      {Keyboard, 1, 0, 0, 0, 0, 41, 1, true},   {Keyboard, 0, 5, 0, 0, 0, 99999, 1, true},
      {Keyboard, 0, 0, 1, 0, 0, 41, 1, false},  // another device's button
      {Pad2, 0, 0, 1, 0, 0, 41, 1, true},       {Pad2, 0, 0, 0, 3, 0, 41, 1, true},
      {Pad2, 1, 0, 0, 0, 0, 41, 1, false},      {Keyboard, 1, 0, 0, 0, 0, 40, 1, false},
      {Keyboard, 1, 0, 0, 0, 0, 100000, 1, false}, {Keyboard, 1, 0, 0, 0, 2, 41, 1, false},
      {Keyboard, 1, 0, 0, 0, 0, 41, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device << " " << c.z << c.space << c.padShot << c.padBomb << " "
                                    << c.overlay << " " << c.frame << " " << c.tutorial);
    SetUp();
    gameMode = Tutorial;
    tutorialPlayback = c.tutorial;
    practiceRun = 1;
    sideInputDevice[0] = c.device;
    keyboardState = KeyboardState{};
    keyboardState.zFrames = c.z;
    keyboardState.spaceFrames = c.space;
    padState[Pad2] = PadState{};
    padState[Pad2].actionFrames[ShotAction] = c.padShot;
    padState[Pad2].actionFrames[BombAction] = c.padBomb;
    overlayFrame = c.overlay;
    sceneFrame = c.frame;
    Frames(1);
    EXPECT_EQ(gameMode, c.pauses ? PauseMenu : Tutorial);
    EXPECT_EQ(overlayFrame, c.pauses ? 0 : c.overlay);
  }
  // Keyboard and pad state are shared globals, so they are cleared to keep later tests from seeing
  // presses left over from here.
  keyboardState = KeyboardState{};
  padState[Pad2] = PadState{};
}

}  // namespace
