// The resets of the game state.
#include "game/core/upcalls.h"

#include <algorithm>

#include "game/core/demo_banner.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/ending/ending.h"
#include "game/enemies/enemies.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/items.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_state.h"
#include "game/frontend/continue_countdown.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/game_over.h"
#include "game/frontend/pause_menu.h"
#include "game/frontend/practice_menu.h"
#include "game/frontend/second_loop_interlude.h"
#include "game/frontend/start_select.h"
#include "game/frontend/title_state.h"
#include "game/frontend/tutorial.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage5/stage5.h"

namespace {

// shotLockout is not touched here. ResetObjectTables sets it to 1 and ResetNewGame sets it to 0.
void ClearSideInputCounters(int side) {
  SideInput& in = sideInput[side];
  in.upFrames = in.downFrames = in.leftFrames = in.rightFrames = 0;
  in.shotFrames = in.bombFrames = in.autoFireFrames = in.lockShotFrames = in.pauseFrames = 0;
}

}  // namespace

// This empties every object table and the per-side lock, input and pad state, leaving scores,
// lives and settings in place. SoftReset calls it after ResetNewGame.
void ResetObjectTables() {
  // Enemies and the boss state.
  ClearEnemyTable();  // lockOnTarget -1, all 101 entries; the hit ring
  StopCanoverRotor();  // a stage left while the rotor craft still flies
  ClearEnemyTypeFlags();
  ClearEnemyInstanceTables();  // per-instance state of the enemy types, splash tables
  ClearGroundWreckTable();
  ClearSmallEnemyTable();
  // Each stage's own tables.
  ClearStage1State();
  ClearStage2State();
  ClearStage3State();
  ClearStage4State();
  ClearStage5State();
  ClearEndingState();
  ClearBossState();  // not bossCounters
  bossFightActive = 0;

  // Bullets, shots and lock-on targets.
  ClearEnemyBulletPool();
  ClearPlayerShotTable();
  ClearLockOnTargetTable();

  // Items and scoring.
  ClearScoreItemTable();
  // Every count of every row is zeroed, whatever the table's dimensions.
  for (auto& counts : scoreItemCounts) {
    for (int& count : counts) count = 0;
  }
  ClearScoringTables();
  itemsActive = 0;

  // Effects.
  ClearEffectTables();

  // Scene state, overlay triggers, slowdown and join-in.
  ClearSceneState();
  ClearOverlayTriggers();
  ClearSlowdownAndJoinIn();
  hitSoundCooldown = 0;

  // Bombs.
  ClearBombTable();  // with bombActive and bombOwner

  // Camera and timers.
  heavyShakeTimer = heavyShakeSlowMotion = randomShakeTimer = verticalShakeTimer = 0;
  shakeOffsetX = shakeOffsetY = 0;
  overlayFrame = 0;
  sceneAuxCounter = 0;
  scoreSeed = 0;
  bossGaugeSlide = 0;

  // Players and controls, both sides.
  for (int side = 0; side < SideCount; ++side) {
    player.hitBossThisFrame[side] = 0;
    player.pickupFlash[side] = 0;
    player.fullLockTarget[side] = 0;
    player.lastCentreHitTarget[side] = 0;
    // A lock target of -1 marks an option with no target.
    for (int option = 0; option < OptionCount; ++option) {
      player.optionLockState[side][option] = 0;
      player.optionLockTarget[side][option] = -1;
    }
    ClearSideInputCounters(side);
    // Because SoftReset runs this after ResetNewGame, a soft reset leaves the shot lockout at 1.
    sideInput[side].shotLockout = 1;
    padState[side].lastButton = 0;
  }
  currentPlayer = 2;

  ClearEngineScratch();
  recordsFadeIn = 0;
  ClearStartScreenParticles();
}

void ResetRunState() {
  // When both flags are 0 the limit is 280. With veryHardFlag alone at 1 it is 370, and with
  // extremeFlag alone at 1 it is 1200. The clamp keeps it within EnemyBulletCapacity.
  enemyBulletLimit = std::clamp(280 + 90 * veryHardFlag + 920 * extremeFlag, 0, EnemyBulletCapacity);
  // The score-item limit never exceeds the bullet limit or ScoreItemCapacity.
  scoreItemLimit = std::min(enemyBulletLimit, ScoreItemCapacity);
  // An extreme run never starts in the second loop.
  if (extremeFlag > 0) secondLoop = 0;
  for (int side = 0; side < SideCount; ++side) {
    player.lockDelay[side] = 0;
    player.lockShotFrames[side] = 0;
    player.liveLockShots[side] = 0;
    player.normalFireTimer[side] = 0;
    player.liveNormalShots[side] = 0;
    player.chargePoseTimer[side] = 0;
    player.hudPanelY[side] = 0;
    for (int option = 0; option < OptionCount; ++option) {
      player.optionX[side][option] = 0;  // the lock-shot launch points
      player.optionY[side][option] = 0;
    }
    player.x[side] = 0;
    player.y[side] = 0;
    player.killedByLockShot[side] = 0;
    player.deathTimer[side] = 0;
    player.respawnTimer[side] = 0;
    player.slowLevel[side] = 0;
    PadState& pad = padState[side];
    pad.upFrames = pad.downFrames = pad.rightFrames = pad.leftFrames = 0;
    for (int action = 0; action < ControlActionCount; ++action) pad.actionFrames[action] = 0;
    pad.lastButton = 0;
  }
  ClearHitSparkTable();
  ClearItemTable();
  bombActive = 0;
  dialogueTimer = 0;  // the radio window
  stageClearTimer = 0;
  warningTimer = 0;
  bossIntensity = bossCycleCount = bossHitScoring = 0;
  scoreSeed = 0;
  topMultiplier = 0;
  dynamicRank = 0;
  escapedBulletCount = 0;
  ClearFramePhases();
  controlsLocked = 0;
  // ResetNewGame zeroes this timer and then calls this function last, so every run starts with the
  // timer at 1.
  for (int side = 0; side < SideCount; ++side) player.invulnerableTimer[side] = 1;
  // extremeRules keeps the flag as it was when the run began.
  extremeRules = extremeFlag;
}

// This clears the player table, results, scores, continues and replay bookkeeping, then calls
// ResetRunState, whose values override any set earlier here.
void ResetNewGame() {
  // A new game starts from the same player, gauge and result-screen state
  // whatever ran before it, so that a replay repeats its game exactly.
  player = PlayerTable{};
  // The pickup trail of an earlier game: its flash was stopped by the object
  // reset and every pickup restarts it, so nothing of it shows again.
  pickupTrail = PickupTrailTable{};
  bossGaugeOpacity = 0;
  ClearStageClearResult();
  for (int side = 0; side < SideCount; ++side) {
    ClearSideInputCounters(side);
    sideInput[side].shotLockout = 0;
    player.lives[side] = 0;
    player.bombs[side] = 0;
    player.invulnerableTimer[side] = 0;
    player.animationFrame[side] = 0;
    // A normal game starts at power 0. When one of the two flags is 1 and the other 0, the game
    // starts at power 4.
    player.shotPower[side] = 4 * (veryHardFlag + extremeFlag);
    player.bulletBasePoints[side] = 100.0;
  }
  sceneFrame = 1;
  recordedFrameCount = 0;
  replayLinesEnded = 0;
  playFrame = 0;
  frontEndFrame = 0;
  tutorialPointer = TutorialPointerRequest{};
  tutorialDiagram = 0;
  continueFrame = 0;
  continuesUsed = 0;
  firstContinueStageCode = 0;
  endStageCode = 0;
  endingClass = 0;
  continueCount = 0;
  continueDigitScale = 0;
  gameOverScene = GameOverScene{};
  bestGameScore[0] = bestGameScore[1] = 0;
  for (int side = 0; side < SideCount; ++side) {
    player.score[side] = 0;
    player.shownScore[side] = 0;
    player.extendsGiven[side][0] = player.extendsGiven[side][1] = 0;
  }
  ClearStageClearGame();
  ClearEnemyStatistics();
  firepowerTally = 0;
  for (int& digit : digitBuffer) digit = 0;
  playbackExitFade = 0;
  demoBannerFrame = 0;
  quitRequested = 0;
  // -1 means no replay save slot has been chosen.
  replaySaveSlot = -1;
  ResetRunState();
}

// This returns menus, the replay list and the playback and practice modes to their starting
// values, and closes the data file.
void ResetFrontEndState() {
  menuAnimFrame = 0;
  replayAbortPrompt = 0;
  startStageIndex = 0;
  skipLaunchIntro = 0;
  startFirstPlayer = 0;
  startPlayerCount = 0;
  flipCounter = 0;
  keyboardState = KeyboardState{};
  demoBannerFrame = 0;
  stageNumber = 0;
  secondLoop = 0;
  CloseDataFile();
  replayList = ReplayList{};
  replayFileCount = 0;
  tutorialPlayback = 0;
  practiceRun = 0;
  recordingReplay = 0;
  replayPlayback = 0;
  demoPlayback = 0;
  titleMenuCursor = TitleArcade;
  for (int& glow : menuRowGlow) glow = 0;
  ClearReplayListState();  // the list's cursor and dialog
  practiceSelection = 0;
  ClearPauseMenuState();
  interludePage = 0;
  ClearNameSparks();
  // Boss counters are cleared here because ClearBossState leaves them.
  ClearBossCounters();
}
