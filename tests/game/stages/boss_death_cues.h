// The cues that every stage boss's death sequence shares (the common death
// cues of the enemy steps), checked frame by frame on the boss's own frames.
#pragma once

#include <gtest/gtest.h>

#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_types.h"
#include "game/engine/overlays.h"
#include "game/engine/stage_clear.h"

// From a death already begun, one frame() after another: the dialogue window
// from death frame 95, the screen burst at 251 + delay, the final
// explosion's counter from 271 + delay (992, advanced in the same call;
// explosions 0 to 49 freed, the last ten kept; the white overlay), the final
// blast at counter 1000 (the tally, the overlay and the flash), and the
// stage clear at 375 + delay. deathClock is the boss's death counter.
inline void ExpectBossDeathCues(void (*frame)(), int deathClock, int delay) {
  struct Mark {
    int c;
    int dialogue, burst, phase, endCounter, clear;
  } marks[] = {
      {94, 0, 0, 3, 0, 0},
      {95, 1, 0, 3, 0, 0},
      {250 + delay, 1, 0, 3, 0, 0},
      {251 + delay, 1, 20, 3, 0, 0},
      {270 + delay, 1, -1, 3, 0, 0},
      {271 + delay, 0, -1, 4, 993, 0},
      {279 + delay, 0, -1, 4, 1001, 0},
      {374 + delay, 0, -1, 4, 1096, 0},
      {375 + delay, 0, -1, 4, 1097, 1},
  };
  for (const Mark& m : marks) {
    while (bossCounters[deathClock] < m.c) frame();
    const int step = m.c - delay;
    if (step == 271) {
      explosion.state[3] = 7;
      explosion.state[55] = 7;
    }
    if (step == 279) {
      runTally = 0;
      whiteOverlayTimer = 0;
    }
    frame();
    EXPECT_EQ(dialogueTimer, m.dialogue) << m.c;
    if (m.burst >= 0) {
      EXPECT_EQ(screenBurstTimer, m.burst) << m.c;
    }
    EXPECT_EQ(bossPhase, m.phase) << m.c;
    EXPECT_EQ(bossEndCounter, m.endCounter) << m.c << ": 992 at 271 + delay, advanced in the same call";
    EXPECT_EQ(stageClearTimer, m.clear) << m.c;
    if (step == 271) {
      EXPECT_EQ(explosion.state[3], 0) << "entries 0 to 49 freed";
      EXPECT_NE(explosion.state[55], 0) << "the last ten stay";
      EXPECT_EQ(whiteOverlayTimer, 80);
    }
    if (step == 279) {
      EXPECT_EQ(runTally, 1) << "the final blast at 1000";
      EXPECT_EQ(whiteOverlayTimer, 67);
      EXPECT_EQ(whiteFlashTimer, 20);
    }
  }
}
