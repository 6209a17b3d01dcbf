// Gartenzauber started as the stage-2 scene starts it (bossActive 1,
// setPieceTimer 0 at stage frame 15940), headless, with frames of the boss
// alone or of the boss with the engine systems of a stage frame.
#pragma once

#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/deaths.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/overlays.h"
#include "game/engine/score_items.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage2/gartenzauber.h"
#include "game/stages/stage2/gartenzauber_parts.h"

class GartenzauberTest : public EnemyFixture {
 protected:
  static constexpr int Core = GartenzauberCoreRow;

  void SetUp() override { Start(2, 1); }

  // A fresh fight on the difficulty (0 Easy .. 4 Extreme) for one or two sides.
  void Start(int difficulty, int sides) {
    EnemyFixture::SetUp();
    StartBossFight(difficulty, sides, 2, Stage2, 15940, Real(10400), Real(40));
    bossActive = 1;
    setPieceTimer = 0;
  }

  // One frame of the boss alone.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    UpdateGartenzauber();
  }
  static void RunToClock(int c) {
    for (int i = 0; i < 5000 && bossCounters[ClockCounter] < c; ++i) Frame();
  }

  static Real CoreX() { return enemy.x[Core]; }
  static Real CoreScreenY() { return enemy.y[Core] - cameraY; }
  // A normal shot of side 0 inside the core's hull box, with the damage.
  static void ShootCore(int damage) {
    ClearShots();
    player.normalShotDamage[0] = damage;
    NormalShot(0, (CoreX() + Real(50)).Value(), (CoreScreenY() - Real(5)).Value());
  }
  static void ShootCoreWithLockShot(int damage) {
    ClearShots();
    player.lockCentreShotDamage[0] = damage;
    player.lockShotDamage[0] = damage;
    LockShot(0, (CoreX() + Real(50)).Value(), (CoreScreenY() - Real(5)).Value());
  }

  // Puts the boss into a phase as its kill would, the core alive and the
  // phase clock well inside the phase.
  static void EnterPhaseDirectly(int phase, int clock) {
    RunToClock(140);
    bossPhase = phase;
    bossCounters[phase] = clock;
    bossGauge = phase == 1 ? GartenzauberPhase1Share : GartenzauberPhase2Share;
    enemy.alive[Core] = 1;
    for (int& t : bossAttackTimers) t = 0;
  }

  // Kills the phase in progress with one shot, once its core can be hit.
  static void KillWhenHittable() {
    for (int i = 0; i < 3000 && enemy.alive[Core] <= 0; ++i) Frame();
    ShootCore(100000);
    Frame();
    ClearShots();
  }
  // Shoots the core every frame with 1 point of damage until the gauge
  // drops; returns the phase clock at the start of that frame.
  static int FirstHittableClock(int phase) {
    for (int i = 0; i < 3000; ++i) {
      const int clock = bossCounters[phase];
      const int gauge = bossGauge;
      ShootCore(1);
      Frame();
      if (bossGauge < gauge) return clock;
    }
    return -1;
  }

  static int CountBullets(const std::map<int, int>& log, std::initializer_list<int> types) {
    int n = 0;
    for (int t : types) {
      auto it = log.find(t);
      n += it == log.end() ? 0 : it->second;
    }
    return n;
  }
};
