// The resets of the game state.
#include "game/core/resets.h"

#include "game/core/controls.h"
#include "game/core/demo_banner.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/replay.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/engine/bombs.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/engine_scratch.h"
#include "game/engine/hud.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"
#include "game/stages/stage1/stage_state.h"

namespace {

void ClearEngineScratch() {
  // Every shared scratch and parameter value of the engine is set to zero, so nothing from earlier
  // calls carries over. The Real fields take 0 through the integer constructor.
  scratchInt0 = scratchInt1 = scratchInt2 = scratchInt3 = scratchInt4 = scratchInt5 = 0;
  hitResult = paramCounterIndex = currentSlot = spawnedSlot = scratchInt10 = instanceIndex = 0;
  paramCount = scratchInt13 = paramNoByproducts = paramOwner = paramKind = scratchInt17 = 0;
  paramIntY = scratchInt19 = scratchInt20 = damageOut = hitSector = 0;
  paramSpeed = paramRadius = paramAngle = paramScale = 0;
  paramX = paramY = paramX2 = paramY2 = 0;
  scratchReal8 = scratchReal9 = paramCentreX = paramCentreY = 0;
  scratchReal12 = scratchReal13 = scratchReal14 = scratchReal15 = 0;
}

// Clears only the hold counters; each caller sets shotLockout itself.
void ClearSideInputCounters(int side) {
  SideInput& in = sideInput[side];
  in.upFrames = in.downFrames = in.leftFrames = in.rightFrames = 0;
  in.shotFrames = in.bombFrames = in.autoFireFrames = in.lockShotFrames = in.pauseFrames = 0;
}

}  // namespace

void ResetObjectTables() {
  // Enemies and the boss state.
  enemy = EnemyTable{};
  // Value-initialisation left 0 here, so every entry is set to -1. The loop covers indices 0
  // through EnemySlotCount inclusive.
  for (int slot = 0; slot <= EnemySlotCount; ++slot) enemy.lockOnTarget[slot] = -1;
  bossDefeated = 0;
  bossInvulnerable = 0;
  setPieceTimer = 0;
  bossFightActive = 0;

  // Bombs.
  bomb = BombTable{};
  bombActive = 0;
  bombOwner = 0;

  // Camera and timers.
  heavyShakeTimer = heavyShakeSlowMotion = randomShakeTimer = verticalShakeTimer = 0;
  shakeOffsetX = shakeOffsetY = 0;
  overlayFrame = 0;
  scoreSeed = 0;
  // With the slide at 0, DrawFpsDisplay's offset (the slide minus 5, floored at 0) is 0.
  bossGaugeSlide = 0;

  // Players and controls, both sides.
  for (int side = 0; side < SideCount; ++side) {
    player.hitBossThisFrame[side] = 0;
    player.pickupFlash[side] = 0;
    player.fullLockTarget[side] = 0;
    player.lastCentreHitTarget[side] = 0;
    for (int option = 0; option < OptionCount; ++option) {
      player.optionLockState[side][option] = 0;
      // -1 as for the enemy lock-on targets, not the 0 the other lock fields take.
      player.optionLockTarget[side][option] = -1;
    }
    ClearSideInputCounters(side);
    // The object reset leaves shots locked out; ResetNewGame sets 0 instead.
    sideInput[side].shotLockout = 1;
    padState[side].lastButton = 0;
  }
  // 2 lies outside the sides 0 and 1.
  currentPlayer = 2;

  ClearEngineScratch();
}

void ResetRunState() {
  // With flags of 0 or 1: 280 normally, 370 on very hard alone, 1200 on extreme alone.
  enemyBulletLimit = 280 + 90 * veryHardFlag + 920 * extremeFlag;
  scoreItemLimit = enemyBulletLimit;
  if (extremeFlag > 0) secondLoop = 0;
  for (int side = 0; side < SideCount; ++side) {
    player.lockDelay[side] = 0;
    player.lockShotFrames[side] = 0;
    player.liveLockShots[side] = 0;
    player.normalFireTimer[side] = 0;
    player.liveNormalShots[side] = 0;
    player.chargePoseTimer[side] = 0;
    player.x[side] = 0;
    player.y[side] = 0;
    player.killedByLockShot[side] = 0;
    player.deathTimer[side] = 0;
    player.respawnTimer[side] = 0;
    player.slowLevel[side] = 0;
    PadState& pad = padState[side];
    // The pad hold counters restart from 0 for the new run.
    pad.upFrames = pad.downFrames = pad.rightFrames = pad.leftFrames = 0;
    for (int action = 0; action < ControlActionCount; ++action) pad.actionFrames[action] = 0;
    pad.lastButton = 0;
  }
  bombActive = 0;
  stageClearTimer = 0;
  scoreSeed = 0;
  topMultiplier = 0;
  controlsLocked = 0;
  // ResetNewGame calls this last, so this 1 overrides the 0 it sets earlier.
  for (int side = 0; side < SideCount; ++side) player.invulnerableTimer[side] = 1;
  // The rules flag is taken from extremeFlag once, at the start of each run.
  extremeRules = extremeFlag;
}

void ResetNewGame() {
  for (int side = 0; side < SideCount; ++side) {
    ClearSideInputCounters(side);
    sideInput[side].shotLockout = 0;
    player.lives[side] = 0;
    player.bombs[side] = 0;
    player.invulnerableTimer[side] = 0;
    player.animationFrame[side] = 0;
    // 0 normally, or 4 when one of veryHardFlag and extremeFlag is 1.
    player.shotPower[side] = 4 * (veryHardFlag + extremeFlag);
    // The larger of the two sides' values gives topMultiplier its integer part.
    player.bulletBasePoints[side] = 100.0;
  }
  sceneFrame = 1;
  recordedFrameCount = 0;
  playFrame = 0;
  frontEndFrame = 0;
  continuesUsed = 0;
  for (int side = 0; side < SideCount; ++side) {
    player.score[side] = 0;
    player.shownScore[side] = 0;
  }
  for (int& digit : digitBuffer) digit = 0;
  playbackExitFade = 0;
  demoBannerFrame = 0;
  quitRequested = 0;
  replaySaveSlot = -1;
  // Must stay last: it sets the run limits and overrides invulnerableTimer, scoreSeed and
  // topMultiplier.
  ResetRunState();
}

void ResetFrontEndState() {
  replayAbortPrompt = 0;
  startStageIndex = 0;
  skipLaunchIntro = 0;
  startFirstPlayer = 0;
  startPlayerCount = 0;
  flipCounter = 0;
  // Every keyboard hold counter returns to 0 (released).
  keyboardState = KeyboardState{};
  demoBannerFrame = 0;
  stageNumber = 0;
  secondLoop = 0;
  // The data file is closed before the replay list it was read into is emptied.
  CloseDataFile();
  replayList = ReplayList{};
  replayFileCount = 0;
  tutorialPlayback = 0;
  practiceRun = 0;
  recordingReplay = 0;
  replayPlayback = 0;
  demoPlayback = 0;
}
