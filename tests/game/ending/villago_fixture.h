// Villago run headless before the final sequence's driver exists: the
// fixture plays what the driver and Mercurius do around it (a Mercurius that
// hovers in place, carries and releases its missiles on Villago's request,
// lets them fall and explode, and breaks apart on Villago's death clock) and
// calls Villago, its blast and the laser bombers in the driver's order, with
// the engine's systems of a play frame around them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/state_digest.h"
#include "game/enemies/enemy_fixture.h"
#include "game/ending/villago.h"
#include "game/ending/villago_parts.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/deaths.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/overlays.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"
#include "support/bullet_log.h"
#include "support/stage_run_seams.h"

class VillagoTest : public EnemyFixture {
 protected:
  static constexpr int Body = VillagoRow;
  static constexpr Real MercuriusX = Real(470);
  static constexpr Real MercuriusY = Real(172);

  void SetUp() override { Begin(2, 1); }
  void TearDown() override {
    stageClearTimer = 0;
    bossActive = bossDefeated = bossFightActive = 0;
    sceneSubFrame = 0;
    villagoActive = 0;
    EnemyFixture::TearDown();
  }

  // The moment Mercurius launches Villago: difficulty 0 Easy .. 4 Extreme,
  // one or two sides; the final sequence's stage, the play engine running,
  // the gauge set, Mercurius in its wander box; the ships parked far from
  // the body, their lock centre shots strong enough that a fight ends soon.
  void Begin(int difficulty, int sides) {
    EnemyFixture::SetUp();
    SetLevel(difficulty);
    playerCount = sides;
    firstPlayer = 0;
    stageNumber = 6;
    stageClearTimer = 0;
    ClearBossCounters();
    sceneFrame = 10746;
    playFrame = 40000;
    sceneSubFrame = 10000;
    cameraX = Real(9.5);
    cameraY = Real(30);
    sceneryY = Real(20);
    bossActive = 1;
    bossDefeated = 0;
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = 165000;
    enemy.x[MercuriusRow] = MercuriusX;
    enemy.y[MercuriusRow] = MercuriusY;
    villagoActive = 1;
    enemy.age[Body] = 0;
    for (int side = 0; side < SideCount; ++side) {
      player.lockCentreShotDamage[side] = 300;
      player.lives[side] = 2;
    }
  }

  // ---- Mercurius, as far as Villago meets it ----

  // The age at which carried missile w leaves its climb.
  static int ReleaseAge(int w) {
    if (extremeFlag != 0) return 80 + 10 * w - 12 * (w / 2);
    return 80 + 40 * ((w + 2) % 4 / 3) + 27 * (w / 3);
  }

  // Its hover, its missile bay (the counter Villago's attack H starts) and
  // the scripted points of its destruction on Villago's death clock.
  static void MercuriusFrame() {
    scratchReal13 = Real(2) * Sin(Real(sceneFrame) * Real(0.075) + Real(0.45));
    int& c = bossAttackTimers[AttackH];
    if (c > 0) {
      if (c < 1000) {
        for (int w = MissileCount - 1; w >= 0; --w) {
          int& age = enemy.age[MissileFirstRow + w];
          if (age <= 0 || age >= 1000) continue;
          age += 1;
          if (age == ReleaseAge(w)) {
            age = 1000;
            mercuriusMissilesActive = 1;
            if (w == MissileCount - 1) c = 1000;
          }
        }
      }
      c += 1;
      if (c >= 1100) c = 0;
    }
    const int v = bossEndCounter;
    if (v == 1) {
      bossDefeated = 1;
      bossFightActive = 0;
      bossGaugeTimer = 10000000;
      enemy.alive[Body] = 0;
    }
    if (v == 249) {
      bossEndCounter = 992;
      bossPhase = 10;
    }
    if (v == 1000) stageNumber = 7;
    if (v == 1200) stageClearTimer = 1;
  }

  // The released missiles: each falls from above the screen at its column
  // and explodes in the lower part of the screen (or on a bomber's hit).
  static void MissilesFrame() {
    int live = 0;
    for (int w = 0; w < MissileCount; ++w) {
      const int row = MissileFirstRow + w;
      int& age = enemy.age[row];
      if (age < 1000) continue;
      if (age == 1000) {
        enemy.x[row] = Real(460 - 90 * w);
        enemy.y[row] = cameraY - Real(160);
      }
      if (bossPhase >= 2 && age >= 1002 && age < 10000) age = 10000;
      if (age < 10000) enemy.y[row] += Real(7);
      age += 1;
      ++live;
      if (age < 10000 && enemy.y[row] - cameraY > Real(440)) age = 10000;
      if (age >= 10036) age = 0;
    }
    if (live == 0) mercuriusMissilesActive = 0;
  }

  // ---- Frames ----

  // The seam: lives topped up, the ships invulnerable only as far as
  // Villago still takes damage in its last phase.
  static void KeepShips() {
    for (int s = 0; s < SideCount; ++s) {
      player.lives[s] = 2;
      player.invulnerableTimer[s] = 12;
    }
  }

  // One frame in the order of the final sequence's driver, from the counters
  // to the deaths; damaged: the rows shot at (a lock centre shot on their
  // target point).
  static void Frame(const std::vector<int>& damaged) {
    KeepShips();
    DamageRows(damaged);
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    ComputeSharedFrameValues();
    if (bossActive > 0) MercuriusFrame();
    if (mercuriusMissilesActive > 0) MissilesFrame();
    const bool wreckOnTop = bossPhase >= 3 && bossEndCounter >= WreckFallsAt;
    if (villagoActive > 0 && !wreckOnTop) UpdateVillago();
    if (villagoActive > 0 && bossAttackTimers[VillagoBlastTimer] >= 100) RunVillagoBlast();
    if (explosionsActive > 0) UpdateExplosions();
    if (debrisActive > 0) UpdateDebris();
    if (sparksActive > 0) UpdateSparks();
    if (villagoActive > 0 && bossPhase >= 3 && bossEndCounter >= WreckFallsAt) UpdateVillago();
    RunEngineObjects();
    UpdatePlayers();
    if (stageClearTimer > 0) UpdateStageClear();
    if (sceneSubFrame > 0) sceneSubFrame += 1;
    StepWhiteOverlay();
    if (sceneSubFrame > 21) {
      if (enemyBulletsActive > 0) UpdateEnemyBullets();
      if (laserBombersActive > 0) UpdateLaserBombers();
      DrawHud();
      UpdateSlowdownAndJoinIn();
      UpdateDeathsAndPause();
    }
    StepWhiteFlash();
    if (screenBurstTimer > 0) DrawScreenBurst();
  }
  static void Frames(int n, const std::vector<int>& damaged = {}) {
    for (int i = 0; i < n; ++i) Frame(damaged);
  }

  // Villago alone for a frame (its call of the driver, nothing else).
  static void VillagoOnly() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    ComputeSharedFrameValues();
    UpdateVillago();
  }

  // Runs to the frame on which the clock (bossCounters[i]) will read c when
  // Villago's sequencer runs, with Villago alone.
  static void RunClockTo(int i, int c) {
    while (bossCounters[i] < c) VillagoOnly();
  }

  // Puts Villago at the first frame of phase p (1 or 2) as a kill would, its
  // body where it is.
  static void EnterPhase(int p) {
    bossPhase = p;
    bossGauge = p == 1 ? 105000 : 35000;
    enemy.alive[Body] = 0;
    enemy.age[Body] = 0;
  }

  // The bullets spawned by one frame of Villago alone, in pool order.
  static std::vector<LoggedBullet> FrameVolley() {
    ClearEnemyBulletPool();
    VillagoOnly();
    return LiveBulletLog();
  }
};
