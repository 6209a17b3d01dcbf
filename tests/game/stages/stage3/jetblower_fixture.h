// JetBlower started as the stage-3 scene starts it (StartJetBlower at the
// corridor's boss frame), headless, with frames of the boss alone or of the
// boss with the engine systems in the stage driver's order.
#pragma once

#include "game/core/state_digest.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage3/jetblower.h"
#include "game/stages/stage3/jetblower_parts.h"
#include "tests/support/stage_run_seams.h"

class JetBlowerTest : public EnemyFixture {
 protected:
  static constexpr int Core = JetBlowerCoreRow;

  void SetUp() override { Start(2, 1); }

  // A fresh fight on the difficulty (0 Easy .. 4 Extreme) for one or two sides.
  void Start(int difficulty, int sides) {
    EnemyFixture::SetUp();
    StartBossFight(difficulty, sides, 3, Stage3, 20000, Real(100000), Real(40));
    bossAuxReal = Real(0.5);
    StartJetBlower();
  }

  // One frame of the boss alone.
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    UpdateJetBlower();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  static Real NoseX() { return enemy.x[Core]; }
  static Real NoseScreenY() { return enemy.y[Core] - cameraY; }
  // A normal shot of side 0 inside the nose's first shot box, with the damage.
  static void ShootNose(int damage) {
    ClearShots();
    player.normalShotDamage[0] = damage;
    NormalShot(0, (NoseX() + Real(25)).Value(), (NoseScreenY() + Real(65)).Value());
  }
  static void ShootNoseWithLockShot(int damage) {
    ClearShots();
    player.lockCentreShotDamage[0] = damage;
    player.lockShotDamage[0] = damage;
    LockShot(0, (NoseX() + Real(25)).Value(), (NoseScreenY() + Real(65)).Value());
  }
  // Frames until the nose is alive (at most n).
  static void RunUntilAlive(int n = 3000) {
    for (int i = 0; i < n && enemy.alive[Core] <= 0; ++i) Frame();
  }
  // Kills the phase in progress with one shot once the nose can be hit.
  static void KillWhenHittable() {
    RunUntilAlive();
    ShootNose(500000);
    Frame();
    ClearShots();
  }

  // Puts the boss into a phase as if it had arrived there, the nose alive and
  // every timer idle: phase 0 as the entrance leaves it, phase 1 at the phase
  // clock a (the nose's age), phase 2 at its clock b.
  static void EnterPhaseDirectly(int phase, int clock) {
    RunUntilAlive();
    bossPhase = phase;
    if (phase == 1) enemy.age[Core] = clock;
    if (phase == 2) bossCounters[Phase2Clock] = clock;
    if (phase > 0) bossGauge = phase == 1 ? JetBlowerPhase1Share : JetBlowerPhase2Share;
    enemy.alive[Core] = 1;
    for (int& t : bossAttackTimers) t = 0;
  }
};
