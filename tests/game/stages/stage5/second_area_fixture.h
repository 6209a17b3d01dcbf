// Stage 5's second area headless, without its driver, scene or schedule:
// the fixture plays the scene's share (the second timeline e and the camera
// path on it, with the camera's y at 40), starts M958, the Bandicoot groups
// and leo on their schedule rows as the schedule writes them, and runs the
// set pieces in the driver's order with the engine's systems behind them.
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
#include "game/stages/stage5/leo.h"
#include "game/stages/stage5/leo_parts.h"
#include "game/stages/stage5/stage5_parts.h"
#include "support/bullet_log.h"
#include "support/stage_run_seams.h"

class SecondAreaTest : public EnemyFixture {
 protected:
  static constexpr int Leo = LeoRow;
  static constexpr int M958Row = 2;
  static constexpr int FirstUnit = LeoUnitFirstRow;

  void SetUp() override { Begin(2, 1); }
  void TearDown() override {
    sceneAuxCounter = 0;
    dynamicRank = 0;
    ClearBossCounters();
    EnemyFixture::TearDown();
  }

  // A fresh second area at timeline e (the view already moved to x 100000),
  // difficulty 0 Easy .. 4 Extreme, one or two sides; ships in far corners,
  // unhurt.
  void Begin(int difficulty, int sides, int e = 1000) {
    EnemyFixture::SetUp();
    SetLevel(difficulty);
    playerCount = sides;
    firstPlayer = 0;
    stageNumber = 5;
    gameMode = Stage5;
    sceneFrame = playFrame = 12000;
    sceneAuxCounter = e;
    scrollX = sceneryX = cameraX = Real(100000);
    scrollY = sceneryY = Real(0);
    cameraY = Real(40);
    ClearBossCounters();
  }

  // The camera path of the scene on the second timeline e: speed and
  // heading (a later rule overrides an earlier one).
  static void MoveCamera(int e) {
    Real v = Real(0.9);
    Real h = kHalfPi;
    if (1 <= e && e < 696) v = Real(1.5);
    if (696 <= e && e < 800) v = Real(1.5) - Real(0.012980769230769231) * Real(e - 696);
    if (e >= 800) v = Real(0.15);
    if (810 <= e && e < 890) h = kHalfPi - Real(0.009576704084936207) * Real(e - 810);
    if (e >= 890) h = Real(0.80466);
    if (810 <= e && e < 930) v = Real(0.15) + Real(0.00625) * Real(e - 810);
    if (e >= 930) v = Real(0.9);
    if (3800 <= e && e < 4000) v = Real(0.9) + Real(0.0515) * Real(e - 3800);
    if (e >= 4000) v = Real(10.2);
    if (3800 <= e && e < 3840) h = Real(0.80466) - Real(0.0038665) * Real(e - 3800);
    if (e >= 3840) h = Real(0.65);
    if (5500 <= e && e < 5600) v = Real(10.2) + Real(0.038) * Real(e - 5500);
    if (e >= 5600) v = Real(14.0);
    if (6000 <= e && e < 6190) v = Real(0.05) + Real(0.07342105263157894) * Real(6190 - e);
    if (6174 <= e && e < 6254) v = Real(0.05) + Real(0.0085859375) * Real((e - 6174) * (e - 6174));
    if (e >= 6254) v = Real(55.0);
    if (e >= 6174) h = -kHalfPi;
    sceneryX = scrollX = scrollX + Cos(h) * v;
    sceneryY = scrollY = scrollY + Sin(h) * v;
    cameraX = scrollX;
  }

  // A row as the schedule starts it: age 0, no lock-on target, alive 1, the
  // pattern and the position; then the flag.
  static void StartRow(int row, int pattern, Real x, Real y, int& flag) {
    enemy.age[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 1;
    enemy.pattern[row] = pattern;
    enemy.x[row] = x;
    enemy.y[row] = y;
    flag = 1;
  }
  static Real CamX(Real dx) { return Real(TruncInt(cameraX)) + dx; }
  static Real SceneryY(Real dy) { return Real(TruncInt(sceneryY)) + dy; }

  // The schedule's rows of M958, the Bandicoot groups and leo at e.
  static void Schedule(int e) {
    if (e == 1140 || e == 2440) {
      const int x = e == 1140 ? 101804 : 102604;
      StartRow(M958Row, 0, Real(x - TruncInt(sceneryX) + TruncInt(cameraX)), Real(e == 1140 ? 1320 : 2092), m958Active);
    }
    if (e == 3805) {
      for (int k = 0; k < 7; ++k) {
        StartRow(43 + k, k, CamX(Real(745 - 179 * k)), SceneryY(Real(88 * k - 219)), bandicootActive);
      }
    }
    const Real c = Cos(Real(-0.46)), s = Sin(Real(-0.46));
    for (int k = 0; k < 3; ++k) {
      if (e == 4135 + 8 * k)
        StartRow(42 - k, 10, CamX(Real(1014 - 147 * k)), SceneryY(Real(200 + 70 * k)), bandicootActive);
      if (e == 4260 + 8 * k)
        StartRow(45 + k, 11, CamX(Real(360 - 108 * k)), SceneryY(Real(620 + 84 * k)), bandicootActive);
      if (e == 5665 + 8 * k)
        StartRow(42 - k, 12, CamX(Real(1022 - 154 * k)), SceneryY(Real(180 + 70 * k)), bandicootActive);
      if (e == 5756 + 8 * k)
        StartRow(47 + k, 13, CamX(Real(360 - 108 * k)), SceneryY(Real(605 + 84 * k)), bandicootActive);
      const Real d = Real(95 * (k % 2) + 425 * k);
      if (e == (k == 1 ? 4690 : 4670)) {
        StartRow(42 + k, 16 + k, CamX(Real(130) + d * c), SceneryY(Real(820) + d * s), bandicootActive);
      }
      if (e == (k == 1 ? 5570 : 5550)) {
        StartRow(44 + k, 20 + k, CamX(Real(210) + d * c), SceneryY(Real(810) + d * s), bandicootActive);
      }
    }
    for (int k = 0; k < 2; ++k) {
      if (e == 4490)
        StartRow(40 + k, 14 + k, CamX(Real(200) + Real(780 * k) * c), SceneryY(Real(820) + Real(780 * k) * s),
                 bandicootActive);
      if (e == 4580)
        StartRow(45 + k, 14 + k, CamX(Real(80) + Real(980 * k) * c), SceneryY(Real(820) + Real(980 * k) * s),
                 bandicootActive);
    }
    if (e == 6186) StartRow(Leo, 0, enemy.x[Leo], enemy.y[Leo], leoActive);
  }

  // One frame in the stage's order: counters and phases; the scene's camera,
  // Bandicoots and timeline; the schedule; the wrecks, M958 and leo; the
  // engine's effects, objects and players; the lasers, bullets and markers.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    if (sceneAuxCounter > 0 && sceneAuxCounter < 100000) MoveCamera(sceneAuxCounter);
    RunBandicootOnDeck();
    sceneAuxCounter += 1;
    ComputeSharedFrameValues();
    Schedule(sceneAuxCounter);
    if (groundWrecksActive > 0) DrawGroundWrecks();
    if (m958Active > 0) UpdateM958();
    if (leoActive > 0) UpdateLeo();
    if (explosionsActive > 0) UpdateExplosions();
    if (debrisActive > 0) UpdateDebris();
    if (sparksActive > 0) UpdateSparks();
    StepWhiteOverlay();
    RunEngineObjects();
    UpdatePlayers();
    StepWhiteFlash();
    if (leoActive > 0 && extremeFlag == 0) UpdateLeoLaser();
    if (enemyBulletsActive > 0) UpdateEnemyBullets();
    if (leoActive > 0) DrawLeoLockMarkers();
  }

  // ---- Set pieces alone ----

  // leo as the schedule starts it, in the appearance (0 or 1).
  static void StartLeo(int pattern) { StartRow(Leo, pattern, Real(0), Real(0), leoActive); }
  // A frame of leo alone in the driver's order (no engine behind it), and
  // frames until its clock is t (the frame with that clock not yet run).
  static void LeoFrame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    ComputeSharedFrameValues();
    if (leoActive > 0) UpdateLeo();
    if (leoActive > 0 && extremeFlag == 0) UpdateLeoLaser();
    if (leoActive > 0) DrawLeoLockMarkers();
  }
  static void RunLeoTo(int t) {
    for (int i = 0; i < 30000 && leoActive > 0 && enemy.age[Leo] != t; ++i) LeoFrame();
  }
  // A lock centre shot of side 0 with the damage on the point (screen).
  static void LockShootAt(double x, double y, int damage) {
    ClearShots();
    player.lockCentreShotDamage[0] = damage;
    player.liveLockShots[0] = 1;  // kept by the frame's shared values
    LockShot(0, x, y);
  }
  // The same on the row's lock-on point.
  static void LockShootRow(int row, int damage) {
    const int t = enemy.lockOnTarget[row];
    ASSERT_TRUE(IsLockOnTarget(t)) << row;
    LockShootAt(lockOnTarget.x[t].Value(), lockOnTarget.y[t].Value(), damage);
  }
  // The live units (age 1 or more).
  static int LiveUnits() {
    int n = 0;
    for (int u = 0; u < LeoUnitCount; ++u) n += enemy.age[FirstUnit + u] >= 1 ? 1 : 0;
    return n;
  }
  // The live bullets of a frame's volley (the pool emptied before).
  template <typename F>
  static std::vector<LoggedBullet> VolleyOf(F frame) {
    ClearEnemyBulletPool();
    frame();
    return LiveBulletLog();
  }
};
