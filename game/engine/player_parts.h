// The pieces of one players' frame that UpdatePlayers runs for a side, and
// the small helpers they share. Every function takes the side already
// validated (0 or 1) and leaves currentPlayer as it found it unless noted.
#pragma once

#include "game/core/real.h"
#include "game/core/run_state.h"

// The pilot of a side, bounded to Zozuve..Zuro.
inline int PilotOf(int side) {
  int pilot = pilotOfSide[side];
  if (pilot < Zozuve) return Zozuve;
  if (pilot > Zuro) return Zuro;
  return pilot;
}

// Options a pilot uses: Zozuve 4, Zezu 3, Zuro 2.
inline int OptionsUsed(int pilot) { return 4 - pilot; }

// The option step: lock delay, target pick, hold, aim, turn and full lock.
// Raises the side's look requests and draws the lock-on sights.
void UpdateOptionLocks(int side);
// Draws the options of a Zozuve or Zuro side (nothing for Zezu).
void DrawOptions(int side);

// The pilot's centre-shot hit sparks (Zozuve, Zuro) or Zezu's aura puffs.
void UpdateCentreShotSparks(int side);

// The look poses of the pilot from this frame's look requests.
void UpdateLookPoses(int side);

// The second pass for a side: explosion, or shield, ship, shield and hit box.
void DrawShipPass(int side);

// The kit's texture filters, set before the pieces that name them.
void UseBilinear();
void UseNearest();

// Blend and opacity for the blended draw helpers.
void SetBlend(int blendCode, int alpha);
