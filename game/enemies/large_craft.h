// What the large craft of stage 3 (Beluga, Bream, Gurnard, Belcraft and
// Gargoyle) share: their blasts at the end of a life and the sinking of
// their wrecks. Each holds x as a screen x and y as a world y.
#pragma once

#include "game/core/real.h"

// The four blasts at the end of a life of the Beluga, the Bream and the
// Gargoyle, owned by the row's killer, each with one base-point item: a
// kind-1 blast, then three kind-0 blasts, the first of which only ends a
// first life. Offsets from the row's point, by life (0 first, 1 second).
struct LifeEndOffsets {
  int dx[2][4];
  int dy[2][4];
};
void SpawnLifeEndBlasts(int slot, int life, const LifeEndOffsets& offsets);

// The four blasts of the Gurnard's and the Belcraft's destruction.
void SpawnCraftDeathBlasts(int slot);

// A wreck sinks: y + 0.033 (age - 20000) a frame once its age is above 20000.
void SinkWreck(int slot);

// The row's point on screen for drawing: trunc(x) and trunc(y) - trunc(cameraY).
int ScreenLeft(int slot);
int ScreenTop(int slot);
