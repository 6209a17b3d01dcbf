// What the large craft of stage 3 (Beluga, Bream, Gurnard, Belcraft and
// Gargoyle) share: their blasts at the end of a life and the sinking of
// their wrecks. Each holds x as a screen x and y as a world y.
#pragma once

#include "game/core/real.h"
#include "game/enemies/enemy_steps.h"
#include "kit/kit.h"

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

// The hit step: the shot boxes in order (lock shots, then normal shots; the
// damage counts inside shotWindow), the contact boxes (a contact flashes),
// the bombs at (x, world y) (the damage counts inside bombWindow), then the
// flash counts down. Boxes are offsets left, top, right, bottom from the
// row's screen point (x, y - cameraY).
void TestCraftHits(int slot, const int (*shotBoxes)[4], int shotCount, const int (*contactBoxes)[4],
                   int contactCount, bool shotWindow, bool bombWindow);
template <int S, int C>
void TestCraftHits(int slot, const int (&shotBoxes)[S][4], const int (&contactBoxes)[C][4], bool shotWindow,
                   bool bombWindow) {
  TestCraftHits(slot, shotBoxes, S, contactBoxes, C, shotWindow, bombWindow);
}

// A wreck sinks: y + 0.033 (age - 20000) a frame once its age is above 20000.
void SinkWreck(int slot);
// The wreck's script at the row's point (x + cameraX, y); at the free age
// the sound (-1: none) and the row freed.
void RunWreckScript(int slot, const CountedExplosion* script, int count, int freeAge, int freeSound);

// The body image of a craft: the sprite slot, or the pre-drawn flash twin in
// the next slot on a flash frame.
KitImageHandle CraftImage(int slot, int spriteSlot);

// The row's point on screen for drawing: trunc(x) and trunc(y) - trunc(cameraY).
int ScreenLeft(int slot);
int ScreenTop(int slot);
