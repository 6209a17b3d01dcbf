// Bale started as the stage-5 schedule starts it (StartBale at stage frame
// 7070), headless, without the stage driver: the ship runs alone (Frame) or
// with the engine's systems of a stage frame behind it (StageFrame).
#pragma once

#include <vector>

#include "game/core/state_digest.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage5/bale.h"
#include "game/stages/stage5/bale_parts.h"
#include "support/bullet_log.h"
#include "support/stage_run_seams.h"

class BaleTest : public EnemyFixture {
 protected:
  static constexpr int Body = BaleBodyRow;
  static constexpr int StartFrame = 7070;

  void SetUp() override { Begin(2, 1); }
  void TearDown() override {
    midBossActive = 0;
    dynamicRank = 0;
    EnemyFixture::TearDown();
  }

  // A fresh run at the frame before Bale's start: difficulty 0 Easy ..
  // 4 Extreme, one or two sides; ships in far corners, unhurt.
  void Begin(int difficulty, int sides) {
    EnemyFixture::SetUp();
    SetLevel(difficulty);
    playerCount = sides;
    firstPlayer = 0;
    stageNumber = 5;
    dynamicRank = 0;
    sceneFrame = playFrame = StartFrame - 1;
    cameraX = Real(100000);
    cameraY = Real(12);
    for (int side = 0; side < SideCount; ++side) player.lives[side] = 2;
  }

  // The counters and the schedule's start, then Bale while it runs.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    if (sceneFrame == StartFrame) StartBale();
    if (midBossActive > 0) UpdateBale();
  }
  // Frames until Bale's next frame runs its clock value t (t 0: the frame
  // that starts it).
  static void RunToT(int t) {
    while (sceneFrame < StartFrame - 1) Frame();
    while (midBossActive > 0 ? BaleAge() < t : (t > 0 && sceneFrame < StartFrame)) Frame();
  }
  // Frames until the clock c0 of the next frame is c.
  static void RunToC0(int c) {
    RunToT(441);
    while (bossCounters[ChargeClock] != c && midBossActive > 0) Frame();
  }

  // A normal shot of side 0 on Bale's core (its hit box holds it).
  static void ShootCore() {
    ClearShots();
    NormalShot(0, BaleX().Value(), (BaleY() - cameraY).Value());
  }
  // Bale's life down to 1 hit point, then one shot: the life is lost.
  static void LoseALife() {
    bossGauge = bossPhase == BaleFirstLife ? BaleSecondLifeGauge + 1 : 1;
    ShootCore();
    Frame();
    ClearShots();
  }

  // The bullets spawned by one frame, in pool order (the pool emptied first).
  static std::vector<LoggedBullet> FrameVolley() {
    ClearEnemyBulletPool();
    Frame();
    return LiveBulletLog();
  }

  // One frame of a stage with Bale as its only enemy: the seams, the shared
  // values, Bale, then the engine's systems in the driver's order.
  static void StageFrame(const std::vector<int>& damaged) {
    BeginSeamedFrame(damaged);
    Frame();
    RunEngineAfterEnemies();
  }
};
