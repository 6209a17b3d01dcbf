// A fresh play frame for the ship tests: the object tables cleared, two
// sides at known positions, stage 1 after its launch scene.
#pragma once

#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/player_parts.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/frontend/frontend_state.h"

// Clears the object tables and puts both sides at known values.
inline void ResetPlayerFrame() {
  ResetObjectTables();
  gameMode = Stage1;
  stageNumber = 1;
  sceneFrame = 600;
  playFrame = 600;
  playerCount = 2;
  firstPlayer = 0;
  controlsLocked = 0;
  hitBoxDisplay = WhileSlow;
  for (int s = 0; s < SideCount; ++s) {
    pilotOfSide[s] = Zozuve;
    sideInput[s] = SideInput{};
    player.x[s] = 200;
    player.y[s] = 140 + 200 * s;
    player.shotPower[s] = 4;
    player.slowLevel[s] = 0;
    player.deathTimer[s] = 0;
    player.invulnerableTimer[s] = 0;
    player.normalFireTimer[s] = 0;
    player.lockShotFrames[s] = 0;
    player.lockShotAge[s] = 0;
    player.liveNormalShots[s] = 0;
    player.liveLockShots[s] = 0;
    player.bombLaunchHold[s] = 0;
    player.lockDelay[s] = 0;
    player.lastCentreHitTarget[s] = -1;
    player.pickupFlash[s] = 0;
    for (int k = 0; k < OptionCount; ++k) {
      player.optionLockState[s][k] = 0;
      player.optionLockTarget[s][k] = -1;
      player.optionAngle[s][k] = 0;
    }
    player.lookUpPose[s] = player.lookBackPose[s] = 0;
    player.bank[s] = 0;
    player.normalFlashTimer[s] = player.lockFlashTimer[s] = 0;
  }
  UpdateFramePhases();
}

inline void LeavePlayerFrame() {
  stageNumber = 0;
  sceneFrame = playFrame = 0;
  playerCount = 1;
  gameMode = Attract;
}

class PlayerFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlayerFrame(); }
  void TearDown() override { LeavePlayerFrame(); }

  // Places the options of every side round its ship.
  void PlaceAll() {
    for (int s = 0; s < SideCount; ++s) {
      currentPlayer = s;
      PlaceLaunchPoints();
    }
  }
  // A lock-on target that its enemy refreshes this frame.
  void Target(int index, double x, double y, int size) {
    lockOnTarget.inUse[index] = 1;
    lockOnTarget.seenThisFrame[index] = 1;
    lockOnTarget.x[index] = x;
    lockOnTarget.y[index] = y;
    lockOnTarget.size[index] = size;
  }
  // Every target in use is refreshed, as its living enemy does each frame.
  void RefreshTargets() {
    for (int i = 0; i < LockOnTargetCapacity; ++i) {
      if (lockOnTarget.inUse[i] > 0) lockOnTarget.seenThisFrame[i] = 1;
    }
  }
  void Frame(int frame) {
    sceneFrame = frame;
    UpdateFramePhases();
  }
};
