// CV-117 run as the stage-5 scene runs it, headless, without the stage
// driver: the fixture plays the scene's share of the boss timeline (the
// carrier view of the approach, the vertical camera, the origin it passes)
// and calls UpdateCV117 from sceneSubFrame 301 on, alone or with the engine's
// systems of a stage frame behind it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/state_digest.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/overlays.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"
#include "game/stages/stage5/cv117.h"
#include "game/stages/stage5/cv117_parts.h"
#include "support/bullet_log.h"
#include "support/stage_run_seams.h"

class Cv117Test : public EnemyFixture {
 protected:
  static constexpr int Core = Cv117CoreRow;
  static constexpr int Bridge = Cv117BridgeRow;
  static constexpr int FirstCall = 301;  // sceneSubFrame of the carrier's first call
  static constexpr int FightFrame = 1050;

  void SetUp() override { Begin(2, 1); }
  void TearDown() override {
    stageClearTimer = 0;
    bossActive = 0;
    bossDefeated = 0;
    bossFightActive = 0;
    sceneSubFrame = 0;
    dynamicRank = 0;
    EnemyFixture::TearDown();
  }

  // A fresh run before the carrier's approach: difficulty 0 Easy .. 4
  // Extreme, one or two sides; ships in far corners, unhurt, their lock
  // centre shots strong enough that injected damage ends a phase quickly.
  void Begin(int difficulty, int sides) {
    EnemyFixture::SetUp();
    SetLevel(difficulty);
    playerCount = sides;
    firstPlayer = 0;
    stageNumber = 5;
    stageClearTimer = 0;
    ClearBossCounters();
    sceneFrame = 18000;
    playFrame = 40000;
    sceneSubFrame = 1;
    cameraX = Real(121441);
    cameraY = Real(40);
    for (int side = 0; side < SideCount; ++side) {
      player.lockCentreShotDamage[side] = 300;
      player.lives[side] = 2;
    }
  }

  // The scene's carrier view on its boss timeline c: the scripted approach
  // (without the wander that follows it) and the vertical camera.
  static void SceneShare(int c) {
    if (c == 211) {
      deckScrollY = Real(24);
      deckScrollX = carrierShiftX = carrierShiftY = Real(0);
    }
    if (211 <= c && c <= 269) deckScrollY += Real(0.1);
    if (270 <= c && c <= 369) deckScrollY += Real(0.1) - Real(0.008) * Real(c - 270);
    if (371 <= c && c <= 619) {
      deckScrollY -= Real(0.7);
      carrierShiftY += Real(0.7);
    }
    if (441 <= c && c <= 559) {
      deckScrollX -= Real(0.007916666666666666) * Real(c - 440);
      carrierShiftX -= Real(0.007916666666666666) * Real(c - 440);
    }
    if (c >= 301 && c < 700) carrierShiftY += Real(0.7);
    if (c == 799) {
      deckScrollX = Real(TruncInt(deckScrollX));
      deckScrollY = Real(TruncInt(deckScrollY));
      carrierShiftX = Real(TruncInt(carrierShiftX));
      carrierShiftY = Real(TruncInt(carrierShiftY));
    }
    cameraY = Real(40);
    if (c >= 1190) cameraY = player.y[firstPlayer] * Real(0.20833333333333331) - Real(10);
  }

  static int OriginX() { return -170 - TruncInt(carrierShiftX); }
  static int OriginY() { return 560 - TruncInt(carrierShiftY) - TruncInt(cameraY); }

  // One frame of the carrier alone (the counters, the scene's share, the
  // carrier), then the boss timeline moves on.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    SceneShare(sceneSubFrame);
    if (sceneSubFrame > 300) UpdateCV117(OriginX(), OriginY());
    sceneSubFrame += 1;
  }
  // Frames until the next frame runs the boss timeline value c.
  static void RunTo(int c) {
    while (sceneSubFrame < c) Frame();
  }

  // One frame of a stage with the carrier as its only enemy: the seams, the
  // shared values, the carrier, then the engine's systems in the driver's
  // order (the stage clear among them).
  static void StageFrame(const std::vector<int>& damaged) {
    KeepShipsAlive();
    for (int s = 0; s < SideCount; ++s) player.invulnerableTimer[s] = 1000000;
    DamageRows(damaged);
    ComputeSharedFrameValues();
    Frame();
    if (explosionsActive > 0) UpdateExplosions();
    if (debrisActive > 0) UpdateDebris();
    if (sparksActive > 0) UpdateSparks();
    if (stageClearTimer > 0) UpdateStageClear();
    if (whiteOverlayTimer > 0) whiteOverlayTimer -= 1;
    RunEngineObjects();
    UpdatePlayers();
    if (whiteFlashTimer > 0) whiteFlashTimer -= 1;
    if (enemyBulletsActive > 0) UpdateEnemyBullets();
    DrawHud();
  }

  // The bullets spawned by one frame of the carrier, in pool order.
  static std::vector<LoggedBullet> FrameVolley() {
    ClearEnemyBulletPool();
    Frame();
    return LiveBulletLog();
  }

  // A blast of side 0's bomb at the screen point, large enough for the
  // carrier's targets.
  static void BlastAt(Real x, Real y) {
    bombOwner = 0;
    bomb.state[0] = 150;
    bomb.blastRadius[0] = 400;
    bomb.x[0] = x;
    bomb.y[0] = y;
  }
  static void ClearBlast() { bomb.state[0] = 0; }

  // Puts the carrier at the first frame of phase p (1..4), as a kill or a
  // time-out would: the next frame runs the phase's clock value 0.
  static void EnterPhase(int p) {
    bossPhase = p;
    for (int i = Phase1Clock; i <= Phase4Clock; ++i) bossCounters[i] = 0;
  }
};
