// Villago on its own, headless: the moment Mercurius launches it (the final
// sequence's stage, the play engine running, the 165000 gauge set, Mercurius
// hovering at a fixed point), then Villago's frames alone (its driver call
// and nothing else), or single steps of its files (flight, hit ring, attacks,
// bits, laser bombers, blast) called directly. The whole final sequence with
// the real driver is played by the ending run tests.
#pragma once

#include <map>
#include <vector>

#include "game/ending/villago.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_frame.h"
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
  // one or two sides; the ships parked far from the body, their lock centre
  // shots strong (330 a hit).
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

  // Runs Villago alone through its entry: the next frame can hit it.
  static void PastEntry() {
    while (bossCounters[VillagoClock] <= 125) VillagoOnly();
  }

  // Puts Villago at the first frame of phase p (1 or 2) as a kill would, its
  // body where it is.
  static void EnterPhase(int p) {
    bossPhase = p;
    bossGauge = p == 1 ? 105000 : 35000;
    enemy.alive[Body] = 0;
    enemy.age[Body] = 0;
  }

  // The body placed at the play-field point (its world y adds the camera),
  // with the sprite origin of the flight pose.
  static void PlaceBody(Real x, Real screenY) {
    enemy.x[Body] = x;
    enemy.y[Body] = screenY + cameraY;
    bossAuxRealA = x - Real(135);
    bossAuxRealB = enemy.y[Body] - Real(2);
  }

  // Counts the live bullets by type into the log, then empties the pool.
  static void TakeBullets(std::map<int, int>& log) { LogBullets(log); }

  // The laser bombers launched since the last call (rows at age 1), which
  // are then freed.
  static int TakeBombers() {
    int n = 0;
    for (int row = VgBomberFirst; row < VgBomberFirst + VgBomberCount; ++row) {
      if (enemy.age[row] == 1) ++n;
      enemy.age[row] = 0;
    }
    return n;
  }
};
