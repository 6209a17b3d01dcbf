// The seams of a frame of the extra boss's fight in the final sequence, as
// functions of the game state alone (so that a replay's playback repeats
// them): lives and bombs topped up; the first ship invulnerable for 12 frames
// at least (Villago's last phase still takes damage), except in a window of
// every 600 frames of the sequence in which its invulnerability runs out;
// Villago and the missiles shot at once every attack of Villago's phase has
// run. Called before each frame of the sequence.
#pragma once

#include "game/ending/ending_parts.h"
#include "game/ending/villago.h"
#include "game/engine/boss_state.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "tests/support/stage_run_seams.h"

// Whether the players shoot: Villago is spared in each phase until every
// attack of the phase has run (phase 0 to its clock 1000, phase 1 to 1900,
// phase 2 to 450).
inline bool ExtraBossShooting() {
  if (villagoActive == 0 || bossPhase > 2) return true;
  static constexpr int kSpareUntil[3] = {1000, 1900, 450};
  return bossCounters[3 + bossPhase] >= kSpareUntil[bossPhase];
}

inline void ExtraBossSeamFrame() {
  const int frame = sceneFrame + 1;  // the frame of the sequence about to run, from 1
  for (int s = 0; s < SideCount; ++s) {
    player.lives[s] = 2;
    player.bombs[s] = 3;
    if (frame % 600 < 520 && player.invulnerableTimer[s] < 12) player.invulnerableTimer[s] = 12;
  }
  static constexpr int kRows[] = {VillagoRow, 90, 91, 92, 93};
  if (sceneSubFrame >= SubFramePlay && ExtraBossShooting()) DamageRows(kRows);
}
