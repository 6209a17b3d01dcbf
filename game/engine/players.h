// The PlayerTable: the state of both ships, one array per field indexed by
// side (0 = first player, 1 = second player).
#pragma once

#include <cstdint>

#include "game/core/real.h"

constexpr int SideCount = 2;
constexpr int OptionCount = 4;

struct PlayerTable {
  Real x[SideCount];  // ship centre, play-field pixels
  Real y[SideCount];
  Real moveSpeedX[SideCount];  // pixels a frame
  Real moveSpeedY[SideCount];
  int slowLevel[SideCount];  // 0..16, 0 = full speed
  int bank[SideCount];       // -12..12
  int animationFrame[SideCount];
  int chargePoseTimer[SideCount];
  int shotPower[SideCount];  // 0..4
  int bombs[SideCount];      // 0..6
  int lives[SideCount];      // 0..9
  int deathTimer[SideCount];  // 0 flying, 1..999 shot down, 1000..1024 entering
  int respawnTimer[SideCount];
  int respawnStartY[SideCount];
  int invulnerableTimer[SideCount];
  int64_t score[SideCount];
  int64_t shownScore[SideCount];
  Real bulletBasePoints[SideCount];
  int killedByLockShot[SideCount];
  int hitBossThisFrame[SideCount];
  int chainTimer[SideCount];
  int chainLength[SideCount];
  int normalShotDamage[SideCount];
  int lockCentreShotDamage[SideCount];
  int lockShotDamage[SideCount];
  int normalFireTimer[SideCount];
  int lockShotFrames[SideCount];
  int liveNormalShots[SideCount];
  int liveLockShots[SideCount];
  int lockShotAge[SideCount];
  int bombLaunchHold[SideCount];
  int normalFlashTimer[SideCount];
  int lockFlashTimer[SideCount];
  int flashFrame[SideCount];
  Real optionX[SideCount][OptionCount];
  Real optionY[SideCount][OptionCount];
  Real optionAngle[SideCount][OptionCount];
  int optionLockTarget[SideCount][OptionCount];
  int optionLockState[SideCount][OptionCount];
  int lockDelay[SideCount];
  int fullLockTarget[SideCount];
  int lastCentreHitTarget[SideCount];
  int lookUpPose[SideCount];
  int lookBackPose[SideCount];
  int pilotClock[SideCount];
  int pickupFlash[SideCount];
};
extern PlayerTable player;

// The side being processed by a per-side loop; 2 after the object reset.
extern int currentPlayer;

// Places the options of the side in currentPlayer round its ship.
void PlaceLaunchPoints();
