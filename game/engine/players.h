// The PlayerTable: the state of both ships, one array per field indexed by
// side (0 = first player, 1 = second player).
//
// Rules for indices, kept by every user of this table:
// - The active sides are firstPlayer .. firstPlayer + playerCount - 1; every
//   per-side loop keeps its side in currentPlayer. currentPlayer is 2 after
//   the object reset, so it is checked (IsSide) before it indexes anything.
// - A side derived from a number (a hash, a parameter, scoreSeed) goes
//   through SideOf (game/core/intmath.h), never a plain remainder, so it is
//   0 or 1 even for a negative number.
// - An owner or killer outside 0..1 (a boss's own bomb has owner 2) is
//   nobody: no score, no items and no write into this table; counter-fire
//   aims at firstPlayer instead.
#pragma once

#include <cstdint>

#include "game/core/real.h"
#include "game/engine/lock_on.h"

constexpr int SideCount = 2;
constexpr int OptionCount = 4;
constexpr int ScoreDigitCount = 10;

struct PlayerTable {
  Real x[SideCount];  // ship centre, play-field pixels; 10..630 while steering
  Real y[SideCount];  // 10..470 while steering
  Real moveSpeedX[SideCount];  // pixels a frame
  Real moveSpeedY[SideCount];  // 0.857 x moveSpeedX
  int slowLevel[SideCount];  // 0..16, 0 = full speed
  int bank[SideCount];       // -12..12
  int animationFrame[SideCount];  // 0..5 engine, 6..7 charge, 8..13 full charge
  int chargePoseTimer[SideCount];
  int shotPower[SideCount];  // 0..4
  int bombs[SideCount];      // 0..6
  int lives[SideCount];      // spare lives 0..9
  int deathTimer[SideCount];  // 0 flying, 1..999 shot down (45 respawn), 1000..1024 entering
  int respawnTimer[SideCount];  // 1..19 during the respawn glide
  int respawnStartY[SideCount];  // ship y (truncated) when the respawn, a continue or a join starts
  int invulnerableTimer[SideCount];
  // The ScoreRecord of the side.
  int64_t score[SideCount];
  int64_t shownScore[SideCount];  // the score whose digits were last built
  Real bulletBasePoints[SideCount];  // 100..1000
  int killedByLockShot[SideCount];  // 1 when the side's last kill was a lock-shot kill
  int hitBossThisFrame[SideCount];
  int chainTimer[SideCount];   // chain cancels of the side
  int chainLength[SideCount];
  int normalShotDamage[SideCount];  // damage of one hit, set every frame by the controls
  int lockCentreShotDamage[SideCount];
  int lockShotDamage[SideCount];
  int normalFireTimer[SideCount];  // > 0 while the normal shot fires
  int lockShotFrames[SideCount];   // frames the lock shot has been held
  int liveNormalShots[SideCount];
  int liveLockShots[SideCount];
  int lockShotAge[SideCount];  // frames the lock shot has been alive, 0 none
  int bombLaunchHold[SideCount];  // 1 during the first 16 states of the side's own bomb
  int normalFlashTimer[SideCount];  // muzzle flashes
  int lockFlashTimer[SideCount];
  int flashFrame[SideCount];  // Zozuve's nose gun piece
  // The options (lock-on options): position, direction (0 = to the right)
  // and lock of each; optionLockTarget -1 = none, optionLockState 0 = not
  // locked, 1 when taken, + 1 a frame while it holds.
  Real optionX[SideCount][OptionCount];
  Real optionY[SideCount][OptionCount];
  Real optionAngle[SideCount][OptionCount];
  int optionLockTarget[SideCount][OptionCount];
  int optionLockState[SideCount][OptionCount];
  int lockDelay[SideCount];  // frames before any option of the side may lock again
  int fullLockTarget[SideCount];  // -2 = none
  int lastCentreHitTarget[SideCount];  // -1 = none
  int lookUpPose[SideCount];    // 0..13
  int lookBackPose[SideCount];  // 0..13
  int pilotClock[SideCount];
  int pickupFlash[SideCount];  // 1..4 pickup effect running
  // Head-up display.
  Real hudPanelY[SideCount];     // 0..70, bottom panel slid down (70 out of view)
  Real hudTopPanelY[SideCount];  // 0..90, top panel slid up (90 out of view)
  int scoreDigits[SideCount][ScoreDigitCount];  // digits of shownScore, units first
  int extendsGiven[SideCount][2];  // 1 once the first / second extend was given
  int multiplierPulse[SideCount];
  int multiplierPulseLast[SideCount];
  // Stage clear.
  int64_t stageBonus[SideCount];  // the bonus still to be paid
  int64_t bonusStep[SideCount];   // paid per tally frame
  Real glideStartX[SideCount];    // ship position at stage-clear frame 1
  Real glideStartY[SideCount];
  int clearLivesFigure[SideCount];  // lives shown by the result screen
  // Written by the scenes, bosses and tutorial; nothing reads them.
  Real itemTally[SideCount];
  int hudCounterSnap[SideCount];
};
extern PlayerTable player;

// The side being processed by a per-side loop; 2 after the object reset.
extern int currentPlayer;

// One frame of both ships: lock-on targets retired, options, shots, lock
// shots, effects and the ships drawn. After UpdatePlayerControls.
void UpdatePlayers();
