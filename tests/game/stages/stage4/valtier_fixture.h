// Valtier started as the stage-4 schedule starts it (StartValtier at stage
// frame 6410), headless, without the stage driver: the scene's share (the
// scroll direction and the camera) is played by the fixture, then the ship
// runs alone as the scene's layer pass gates it. Its whole fights run in
// the stage-4 driver (valtier_fight_test.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/state_digest.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/engine/stage_frame.h"
#include "game/stages/stage4/valtier.h"
#include "game/stages/stage4/valtier_parts.h"
#include "support/bullet_log.h"
#include "support/stage_run_seams.h"

class ValtierTest : public EnemyFixture {
 protected:
  static constexpr int Bow = ValtierBowRow;
  static constexpr int Hull = ValtierHullRow;
  static constexpr int Stern = ValtierSternRow;
  static constexpr int Aft = ValtierAftRow;
  static constexpr int Midship = ValtierMidshipRow;
  static constexpr int StartFrame = 6410;

  void SetUp() override { Begin(2, 1); }
  void TearDown() override {
    midBossActive = 0;
    seaDriftAngle = Real(0);
    dynamicRank = 0;
    EnemyFixture::TearDown();
  }

  // A fresh run at the frame before the ship's start: difficulty 0 Easy ..
  // 4 Extreme, one or two sides. Ships in far corners, unhurt.
  void Begin(int difficulty, int sides) {
    EnemyFixture::SetUp();
    SetDifficulty(difficulty == 0, difficulty == 1, difficulty == 3, difficulty == 4);
    playerCount = sides;
    firstPlayer = 0;
    stageNumber = 4;
    dynamicRank = 0;
    sceneFrame = playFrame = StartFrame - 1;
    cameraX = Real(4482);
    cameraY = Real(40);
    seaDriftAngle = Real(0);
    scoreSeed = 0;
    topMultiplier = 100;
    for (int side = 0; side < SideCount; ++side) {
      player.invulnerableTimer[side] = 1000000;
      player.lives[side] = 2;
    }
  }

  // The scene's scroll direction at stage frame f.
  static Real ScrollAngleAt(int f) {
    if (f <= 6908) return Real(0);
    if (f <= 6937) return Real(f - 6908) * Real(0.02743333333333333);
    if (f <= 10778) return Real(0.823);
    if (f <= 10837) return Real(10778 - f) * Real(0.030213666666666666) + Real(0.823);
    return Real(-0.98982);
  }

  // The counters, the scene's scroll and the schedule's start, then the ship
  // as the layer pass gates it.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    seaDriftAngle = ScrollAngleAt(sceneFrame);
    cameraX += Cos(seaDriftAngle) * Real(0.9);
    if (sceneFrame == StartFrame) StartValtier();
    if (ValtierRunning() > 0) UpdateValtier();
  }
  // Frames (from the start) until the next frame runs the ship's timeline
  // value t.
  static void RunToT(int t) {
    while (sceneFrame < StartFrame) Frame();
    while (setPieceTimer < t && ValtierRunning() > 0) Frame();
  }
  // Frames until the stage frame is f (that frame not yet run).
  static void RunToFrame(int f) {
    while (sceneFrame < f - 1) Frame();
  }

  // A normal shot of side 0 at the offset from the ship's point (screen y).
  static void ShootAt(int dx, int dy) {
    ClearShots();
    NormalShot(0, (ValtierX() + Real(dx)).Value(), (ValtierY() - cameraY + Real(dy)).Value());
  }

  // The bullets spawned by one frame, in pool order (the pool emptied first).
  using Shot = LoggedBullet;
  static std::vector<Shot> FrameVolley() {
    ClearEnemyBulletPool();
    Frame();
    return LiveBulletLog();
  }
  static int CountType(const std::vector<Shot>& v, int type) { return CountBulletType(v, type); }

  // One frame of a stage with the ship as its only enemy: the seams, the
  // shared values, the ship, then the engine's systems in the driver's order.
  static void StageFrame(const std::vector<int>& damaged) {
    BeginSeamedFrame(damaged);
    Frame();
    RunEngineAfterEnemies();
  }
};
