// Frames of Camelo without the stage-3 driver: the frame counters and
// phases, the schedule's start of the mid-boss (the four carriers and
// StartCamelo at its frame), then the carriers and Camelo in the driver's
// order, optionally with the engine's effects, items, bombs and bullets
// behind them.
#pragma once

#include <vector>

#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_frame.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/camelo.h"
#include "tests/support/stage_run_seams.h"

class CameloTest : public EnemyFixture {
 protected:
  static constexpr int Core = 10;
  static constexpr int LeftArm = 11;
  static constexpr int RightArm = 12;
  static constexpr int RearDeck = 13;
  static constexpr int LowerDeck = 14;
  static constexpr int FrontDeck = 15;
  static constexpr int CentreDeck = 16;
  static constexpr int Tower = 17;
  static constexpr int Pod0 = 18;
  static constexpr int Pod1 = 19;
  static constexpr int Cannon = 82;
  static constexpr int FightFrame = 9580;
  static constexpr int Wrecked = 80000;

  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 3;
    dynamicRank = 0;
    bossInvulnerable = 0;
    sceneFrame = playFrame = CameloStartFrame - 1;
    cameraX = Real(7000);
    cameraY = sceneryX = sceneryY = Real(0);
    ClearBossCounters();
    PlaceRun();
  }
  void TearDown() override {
    dynamicRank = 0;
    bossInvulnerable = 0;
    ClearBossCounters();
    EnemyFixture::TearDown();
  }

  // The schedule's rows at the start frame: the carriers, then Camelo.
  static void StartRows() {
    for (int i = 0; i < 4; ++i) Spawn(MarlinFirstRow + i, 1, 10 + i, 0, 0);
    marlinActive = 1;
    StartCamelo();
  }

  // One frame in the driver's order.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    if (sceneFrame == CameloStartFrame) StartRows();
    if (marlinActive > 0) UpdateMarlin(0, 2);
    if (midBossActive > 0) UpdateCamelo();
    if (marlinActive > 0) UpdateMarlin(2, 4);
  }
  // The same with the shared values recomputed first (as the schedule does)
  // and the engine's effects, items, bombs, players and bullets behind.
  static void FullFrame() {
    ComputeSharedFrameValues();
    Frame();
    RunEngineAfterEnemies();
  }
  // Frames until the stage frame is f (that frame not yet run).
  static void RunToFrame(int f) {
    while (sceneFrame < f - 1 && (midBossActive > 0 || sceneFrame < CameloStartFrame)) Frame();
  }
  // From the start to the first frame of the fight (the core's row active).
  static void RunToFight() { RunToFrame(FightFrame + 1); }

  // The ship of a side out of every turret's reach and aim-neutral.
  static void ParkShip(int side, double x, double y) {
    player.x[side] = Real(x);
    player.y[side] = Real(y);
  }

  // A normal shot of side 0 at the row's point plus an offset (screen y).
  static void ShootRow(int row, int dx = 0, int dy = 0) {
    ClearShots();
    NormalShot(0, (enemy.x[row] + Real(dx)).Value(), (enemy.y[row] + Real(dy) - cameraY).Value());
  }
  // Removes a piece as if destroyed long ago (its guard opens).
  static void Remove(int row) {
    enemy.alive[row] = 0;
    enemy.age[row] = Wrecked + 100;
    enemy.hitPoints[row] = 0;
  }
  // Takes off both arms, the turrets they shield no longer shielded.
  static void RemoveArms() {
    Remove(LeftArm);
    Remove(RightArm);
  }
  // Every piece but the listed ones removed.
  static void RemoveAllBut(std::vector<int> keep) {
    auto kept = [&](int row) {
      for (const int k : keep) {
        if (k == row) return true;
      }
      return false;
    };
    for (int row = 11; row <= 19; ++row) {
      if (!kept(row)) Remove(row);
    }
    for (int row = 70; row <= 82; ++row) {
      if (!kept(row)) Remove(row);
    }
  }

  // The bullets spawned by one frame, in pool order (the pool is emptied first).
  static std::vector<Shot> FrameVolley() {
    ClearEnemyBulletPool();
    Frame();
    return LiveBulletList();
  }
};
