// The game-over presentation: 460 frames of glow, rising title, comets, a
// flash with a smoke burst over the game-over picture, then the end of game.
#pragma once

#include "game/core/real.h"

constexpr int GameOverCometCount = 3;

struct GameOverScene {
  Real titleX;       // centre x of the title
  Real titleY;       // base line y of the title
  Real titleHalfWidth;
  Real titleScale;
  // Comet 0 rises and falls; comets 1 and 2 fly apart in a V.
  Real cometX[GameOverCometCount];
  Real cometY[GameOverCometCount];
  Real cometHeading[GameOverCometCount];  // radians
  Real cometTrail[GameOverCometCount];
  Real cometScale[GameOverCometCount];
  Real cometSpin[GameOverCometCount];
  int cometAge[GameOverCometCount];
};
extern GameOverScene gameOverScene;
