// The stage-5 enemy types on their own, headless: the enemy fixture in stage
// 5 with the camera away from 0, the type's routine run once a frame while
// its flag is up, shots placed on its rows.
#pragma once

#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage5/stage5_parts.h"
#include "support/bullet_log.h"

class Stage5TypeTest : public EnemyFixture {
 protected:
  void SetUp() override { Begin(2); }

  // A fresh run: difficulty 0 Easy .. 4 Extreme, one side.
  void Begin(int difficulty) {
    EnemyFixture::SetUp();
    SetLevel(difficulty);
    stageNumber = 5;
    dynamicRank = 0;
    cameraX = Real(90000);
    cameraY = Real(8);
  }

  // The counters, then the routine while its flag is above 0.
  static void FrameOf(void (*update)(), const int& flag) {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    if (flag > 0) update();
  }
  // A normal shot of side 0 at the play-field x and world y.
  static void ShootAt(Real x, Real y) {
    ClearShots();
    NormalShot(0, x.Value(), (y - cameraY).Value());
  }
};
