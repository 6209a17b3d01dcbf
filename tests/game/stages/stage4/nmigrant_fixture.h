// Frames of N_migrant without the stage-4 driver: the frame counters and
// phases, the schedule's start of the boss at its frame, then the boss (with
// its units), optionally with the engine's effects, stage clear, items,
// bombs, players and bullets behind it in the driver's order.
#pragma once

#include <map>
#include <vector>

#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant.h"
#include "game/stages/stage4/nmigrant_parts.h"
#include "tests/support/stage_run_seams.h"

class MigrantTest : public EnemyFixture {
 protected:
  static constexpr int Core = MigrantCoreRow;
  static constexpr int FightFrame = 693;  // setPieceTimer of the first hittable frame

  void SetUp() override {
    EnemyFixture::SetUp();
    Begin(2, 1);
  }
  void TearDown() override {
    bossActive = 0;
    stageClearTimer = 0;
    bossInvulnerable = 0;
    dynamicRank = 0;
    ClearBossCounters();
    EnemyFixture::TearDown();
  }

  // A fresh stage-4 frame before the boss's start, on the difficulty
  // (0 Easy .. 4 Extreme) with one or two sides.
  void Begin(int level, int sides) {
    EnemyFixture::SetUp();
    SetLevel(level);
    playerCount = sides;
    firstPlayer = 0;
    stageNumber = 4;
    gameMode = Stage4;
    dynamicRank = 0;
    bossInvulnerable = 0;
    stageClearTimer = 0;
    sceneFrame = playFrame = MigrantStartFrame - 1;
    cameraX = Real(10500);
    cameraY = Real(40);
    ClearBossCounters();
  }

  // One frame of the boss alone.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    if (sceneFrame == MigrantStartFrame) StartMigrant();
    if (bossActive > 0) UpdateMigrant();
  }
  // The same with the shared values first and the engine behind.
  static void FullFrame() {
    ComputeSharedFrameValues();
    Frame();
    RunEngineAfterEnemies();
  }
  // Frames until setPieceTimer is t (the frame with that value not yet run;
  // the boss's first frame is the schedule's start frame).
  static void RunToTimer(int t) {
    if (t == 0) return;
    while (bossActive == 0 || setPieceTimer < t) Frame();
  }

  // The weak point's screen position (where the lock-on target sits).
  static double WeakX() { return bossBombX.Value(); }
  static double WeakY() { return bossBombY.Value(); }
  // A normal shot of side 0 on the weak point with the damage.
  static void ShootWeakPoint(int damage) {
    ClearShots();
    player.normalShotDamage[0] = damage;
    NormalShot(0, WeakX(), WeakY());
  }
  static void LockShootWeakPoint(int damage) {
    ClearShots();
    player.lockCentreShotDamage[0] = damage;
    LockShot(0, WeakX(), WeakY());
  }

  // Runs until the section of the current phase can be hit and holds its
  // lock-on target (taken on the frame after the arrival at a post).
  static void RunToHittable() {
    for (int i = 0; i < 3000 && (bossActive == 0 || enemy.alive[Core] <= 0 || enemy.lockOnTarget[Core] < 0); ++i) {
      Frame();
    }
  }
  // Kills the current section with one normal shot once it can be hit (the
  // phase change happens in that frame).
  static void KillSection() {
    RunToHittable();
    ShootWeakPoint(1000000);
    Frame();
    ClearShots();
  }
  // The fight in the phase, at its post, with every attack timer off, its
  // clock at a value where its timeline starts nothing, no unit and no
  // explosion (the boss frames alone never age them).
  static void AtPost(int phase) {
    RunToHittable();
    for (int p = 0; p < phase; ++p) KillSection();
    RunToHittable();
    for (int& t : bossAttackTimers) t = 0;
    bossCounters[MigrantClock] = 300;
    if (phase > 0) bossCounters[phase] = 1100;
    for (int r = MigrantUnitFirstRow; r <= MigrantUnitLastRow; ++r) enemy.age[r] = 0;
    for (int& e : explosion.state) e = 0;
  }

  // The bullets one frame spawns, counted by type (the pool emptied first).
  static std::map<int, int> FrameVolley() {
    ClearEnemyBulletPool();
    Frame();
    std::map<int, int> log;
    for (const Shot& s : LiveBulletList()) log[s.type] += 1;
    return log;
  }
  static int CountOf(const std::map<int, int>& log, int type) {
    auto it = log.find(type);
    return it == log.end() ? 0 : it->second;
  }

  // A unit as the boss starts one, in the row, already at the age (with the
  // hit points of a phase-0 unit).
  static void PutUnit(int row, int alive, int pattern, double x, double y, int age) {
    enemy.age[row] = age;
    enemy.hitPoints[row] = 5000;
    enemy.alive[row] = alive;
    enemy.pattern[row] = pattern;
    enemy.lockOnTarget[row] = -1;
    enemy.heading[row] = Real(0);
    enemy.speed[row] = Real(0);
    enemy.x[row] = Real(x);
    enemy.y[row] = Real(y);
  }
};
