// Temporary stand-ins for play-engine operations that are not written yet.
// Replaced when the play engine lands.
#include "game/engine/bombs.h"
#include "game/engine/players.h"
#include "game/frontend/frontend_state.h"

// Replaced when the play engine lands: the options are not placed yet.
void PlaceLaunchPoints() {}

// Replaced when the play engine lands (the bombs): the launch itself is
// complete, the flight is not.
void LaunchBomb(int side) {
  if (side < 0 || side > 1) return;
  player.bombs[side] -= 1;
  bombActive = 1;
  bombOwner = side;
  int pilot = pilotOfSide[side];
  if (pilot < 0) pilot = 0;
  if (pilot > 2) pilot = 2;
  for (int b = 0; b < BombCount - pilot; ++b) bomb.state[b] = 1;
}
