// One frame in the order of a stage driver with a boss as its only family,
// for the whole-fight tests of the stage bosses before (or beside) their
// stage's driver. No GoogleTest here.
#pragma once

#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"

// What the test and the stage put into the frame: the seam run before the
// frame (the ships kept alive, the hits of the test), the boss's update (run
// while bossActive > 0), and the driver's own step between the effects and
// the stage clear (null: none).
struct BossFightFrame {
  void (*seam)();
  void (*boss)();
  void (*beforeStageClear)();
};

// The seam; the counters and frame phases; the shared values; the boss; the
// effects; the driver's own step; the stage clear; the white overlay; the
// engine objects; the players; the white flash; the banner, bullets, head-up
// display, dialogue, slowdown, burst and deaths, each under its gate.
inline void RunBossFightFrame(const BossFightFrame& f) {
  if (f.seam != nullptr) f.seam();
  sceneFrame += 1;
  playFrame += 1;
  UpdateFramePhases();
  ComputeSharedFrameValues();
  if (bossActive > 0) f.boss();
  if (explosionsActive > 0) UpdateExplosions();
  if (debrisActive > 0) UpdateDebris();
  if (sparksActive > 0) UpdateSparks();
  if (f.beforeStageClear != nullptr) f.beforeStageClear();
  if (stageClearTimer > 0) UpdateStageClear();
  StepWhiteOverlay();
  RunEngineObjects();
  UpdatePlayers();
  StepWhiteFlash();
  if (warningTimer > 0) DrawWarningBanner();
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
  DrawHud();
  if (dialogueTimer > 0) DrawBossDialogue();
  UpdateSlowdownAndJoinIn();
  if (screenBurstTimer > 0) DrawScreenBurst();
  UpdateDeathsAndPause();
}
