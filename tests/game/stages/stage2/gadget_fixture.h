// Frames of the stage-2 fortress and of Gadget without the stage driver: the
// frame counters and phases, then the two routines in the driver's order,
// optionally with the engine's explosions and bullets behind them. The rows
// are started as the schedule's rows start them.
#pragma once

#include <vector>

#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage2/fortress.h"
#include "game/stages/stage2/gadget.h"

class Stage2PieceTest : public EnemyFixture {
 protected:
  static constexpr int Core = 10;
  static constexpr int Front = 11;
  static constexpr int Rear = 12;
  static constexpr int FortressRow = 19;

  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 2;
    dynamicRank = 0;
    bossInvulnerable = 0;
    sceneFrame = playFrame = 3329;
    cameraX = Real(4000);
    cameraY = sceneryX = sceneryY = Real(0);
    PlaceRun();
  }
  void TearDown() override {
    dynamicRank = 0;
    bossInvulnerable = 0;
    EnemyFixture::TearDown();
  }

  // The schedule's row at frame 3330.
  static void SpawnGadget() { StartGadget(); }
  // The schedule's fortress row (pattern 0 at 11840, 1 at 13250).
  static void SpawnFortress(int pattern) {
    enemy.alive[FortressRow] = 1;
    enemy.age[FortressRow] = 0;
    enemy.lockOnTarget[FortressRow] = -1;
    enemy.pattern[FortressRow] = pattern;
    enemy.x[FortressRow] = Real(TruncInt(cameraX) + 640);
    enemy.y[FortressRow] = Real(TruncInt(sceneryY) + (pattern == 0 ? 289 : -4));
    stage2FortressActive = 1;
    smallEnemiesActive[1] = 1;
  }

  // One frame: the counters and phases, then the fortress and Gadget as the
  // driver gates them.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    if (stage2FortressActive > 0) UpdateStage2Fortress();
    if (midBossActive > 0) UpdateGadget();
  }
  // The same with the engine's explosions, effects and bullets behind.
  static void FullFrame() {
    Frame();
    if (explosionsActive > 0) UpdateExplosions();
    if (debrisActive > 0) UpdateDebris();
    if (sparksActive > 0) UpdateSparks();
    ClearEnemyBullets();
    if (enemyBulletsActive > 0) UpdateEnemyBullets();
  }
  // Frames until the core's age is `age` (that frame not yet run).
  static void RunToAge(int age) {
    while (enemy.age[Core] < age && midBossActive > 0) Frame();
  }

  // A normal shot of side 0 at the offset from the core (screen y; withBob
  // adds the craft's bob, as the pods' boxes do).
  static void ShootCore(int dx, int dy, bool withBob = false) {
    ClearShots();
    const Real y = enemy.y[Core] + Real(dy) - cameraY + (withBob ? gadgetBob : Real(0));
    NormalShot(0, (enemy.x[Core] + Real(dx)).Value(), y.Value());
  }

  // The bullets spawned by one frame, in pool order (the pool is emptied first).
  static std::vector<Shot> FrameVolley() {
    ClearEnemyBulletPool();
    Frame();
    return LiveBulletList();
  }
  static int CountType(const std::vector<Shot>& v, int type) {
    int n = 0;
    for (const Shot& s : v) n += s.type == type ? 1 : 0;
    return n;
  }
};
