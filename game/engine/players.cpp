// One frame of the ships: the lock-on targets retired, then for each active
// side its options, sparks, look poses, shots, entry glide, options drawn and
// pickup flash, then for each active side its ship.
#include "game/engine/players.h"

#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/lock_on.h"
#include "game/engine/player_parts.h"
#include "game/engine/player_shots.h"
#include "game/engine/stage_clear.h"
#include "game/core/run_state.h"

namespace {

constexpr int LaunchFrame = 520;  // stage 1's ships take over from its launch scene
constexpr int CoreSlot = 10;      // the core of the boss or mid-boss

// Steps one pose toward 13 while its request holds, back toward 0 otherwise,
// forcing the pilot's clock into the head-turn range.
void StepPose(int side, int &pose, bool raised, int shift) {
  if (raised) {
    if (pose < 13) {
      player.pilotClock[side] = pose - shift + 83;
      pose += 1;
    }
  } else if (pose > 0) {
    player.pilotClock[side] = 101 - shift - pose;
    pose -= 1;
  }
}

// The sides of a per-side loop: firstPlayer .. firstPlayer + playerCount - 1,
// bounded to the two sides.
void SideRange(int &first, int &end) {
  first = firstPlayer < 0 ? 0 : firstPlayer;
  const int64_t last = static_cast<int64_t>(firstPlayer) + playerCount;
  end = last > SideCount ? SideCount : static_cast<int>(last);
}

}  // namespace

void UpdateLookPoses(int side) {
  const Real shipX = player.x[side];
  const Real shipY = player.y[side];
  bool upAllowed = breamActive + canoverActive > 0;
  if (stageNumber == 5 && midBossActive > 0 && bossCounters[0] + bossCounters[1] > 0 && bossPhase < 2 &&
      enemy.y[CoreSlot] + Real(50) < shipY && player.lockShotFrames[side] > 0) {
    upAllowed = true;
    lookUpRequest[side] = 1;
  }
  if (stageNumber == 4 && bossFightActive > 0 && bossCounters[2] >= 1000) upAllowed = true;
  bool backAllowed = belcraftActive > 0;
  if (stageNumber == 3 && bossFightActive > 0 && enemy.x[CoreSlot] < shipX - Real(200)) backAllowed = true;
  const int shift = PilotOf(side) == Zezu ? 80 : 0;
  StepPose(side, player.lookUpPose[side], lookUpRequest[side] > 0 && upAllowed, shift);
  StepPose(side, player.lookBackPose[side], lookBackRequest[side] > 0 && backAllowed, shift);
}

void UpdatePlayers() {
  // 1. Targets that their enemy did not refresh are freed.
  for (int i = 0; i < LockOnTargetCapacity; ++i) {
    if (lockOnTarget.seenThisFrame[i] == 0 && lockOnTarget.inUse[i] > 0) lockOnTarget.inUse[i] = 0;
    lockOnTarget.seenThisFrame[i] = 0;
  }
  // 2. Glow sparks.
  if (glowSparksActive > 0) UpdateGlowSparks();
  int first = 0, end = 0;
  SideRange(first, end);
  // 3. First pass: options, sparks, poses, shots, glide, options drawn.
  for (int s = first; s < end; ++s) {
    currentPlayer = s;
    if (player.lockShotFrames[s] < 2) player.lookUpPose[s] = player.lookBackPose[s] = 0;
    lookUpRequest[s] = lookBackRequest[s] = 0;
    if (gameMode == Stage1 && sceneFrame == LaunchFrame) PlaceLaunchPoints();
    UpdateOptionLocks(s);
    UpdateCentreShotSparks(s);
    UpdateLookPoses(s);
    currentPlayer = s;
    if (player.liveNormalShots[s] > 0) UpdateNormalShots();
    currentPlayer = s;
    if (player.liveLockShots[s] > 0) UpdateLockShots();
    currentPlayer = s;
    const int death = player.deathTimer[s];
    if (death >= 1000 && death < 1025) player.x[s] = DivTrunc((death - 1025) * 180, 25) + 80;
    if (death == 0 || death >= 1000) DrawOptions(s);
    if (player.pickupFlash[s] > 0) DrawPickupFlash();
  }
  // 4. Second pass: the ships.
  for (int s = first; s < end; ++s) {
    currentPlayer = s;
    DrawShipPass(s);
  }
}
