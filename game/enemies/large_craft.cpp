// What the large craft of stage 3 share.
#include "game/enemies/large_craft.h"

#include "game/core/assets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/scene_state.h"

namespace {

// The blast of a destruction, at (x + cameraX + dx, y + dy).
struct DeathBlast {
  int kind;
  Real dx, dy;
  Real angle;
  Real speed;
};

// Spawned all at once by SpawnCraftDeathBlasts, in table order.
const DeathBlast kCraftDeathBlasts[] = {
    {1, Real(-140), Real(-10), PiTimes(0.2), Real(0.4)},
    {0, Real(-10), Real(113), PiTimes(-0.48), Real(1.8)},
    {0, Real(-27), Real(94), PiTimes(0.6), Real(2.0)},
    {0, Real(-10), Real(-111), PiTimes(0.48), Real(1.5)},
};

// The row holds a screen x, so cameraX is added to place the blast in world x; y is already a
// world y.
void SpawnBlast(int slot, Real dx, Real dy, int kind, Real angle, Real speed) {
  SpawnExplosionCounted(enemy.x[slot] + cameraX + dx, enemy.y[slot] + dy, kind, 1, angle, speed, CreditedSide(slot),
                        0);
}

}  // namespace

void SpawnLifeEndBlasts(int slot, int life, const LifeEndOffsets& o) {
  // Any life other than 0 uses the second offset row. A first life spawns four blasts and a later
  // one three, since index 1 of the second row is never read; the first blast also turns to 0.15π
  // at 1.2 instead of 0.2π at 0.4.
  const int L = life == 0 ? 0 : 1;
  SpawnBlast(slot, Real(o.dx[L][0]), Real(o.dy[L][0]), 1, L == 0 ? PiTimes(0.2) : PiTimes(0.15),
             L == 0 ? Real(0.4) : Real(1.2));
  if (L == 0) SpawnBlast(slot, Real(o.dx[0][1]), Real(o.dy[0][1]), 0, PiTimes(0.35), Real(1.8));
  SpawnBlast(slot, Real(o.dx[L][2]), Real(o.dy[L][2]), 0, PiTimes(0.6), Real(2.0));
  SpawnBlast(slot, Real(o.dx[L][3]), Real(o.dy[L][3]), 0, PiTimes(-0.17), Real(1.5));
}

void SpawnCraftDeathBlasts(int slot) {
  for (const DeathBlast& b : kCraftDeathBlasts) SpawnBlast(slot, b.dx, b.dy, b.kind, b.angle, b.speed);
}

void TestCraftHits(int slot, const int (*shotBoxes)[4], int shotCount, const int (*contactBoxes)[4],
                   int contactCount, bool shotWindow, bool bombWindow) {
  const Real x = enemy.x[slot];
  // Only y is moved into screen space here; x is already a screen x, and the bombs get the world
  // y.
  const Real sy = enemy.y[slot] - cameraY;
  for (int i = 0; i < shotCount; ++i) {
    const int* b = shotBoxes[i];
    TestShotBox(slot, x + Real(b[0]), sy + Real(b[1]), x + Real(b[2]), sy + Real(b[3]), shotWindow);
  }
  for (int i = 0; i < contactCount; ++i) {
    const int* b = contactBoxes[i];
    TestContactBox(x + Real(b[0]), sy + Real(b[1]), x + Real(b[2]), sy + Real(b[3]), slot);
  }
  TestBombs(slot, x, enemy.y[slot], bombWindow);
  CountDownFlash(slot);
}

void SinkWreck(int slot) {
  const int age = enemy.age[slot];
  // The sink speed grows by 0.033 a frame: 30 frames past DyingAge the wreck sinks 0.99 px a
  // frame.
  if (age > DyingAge) enemy.y[slot] = enemy.y[slot] + Real(age - DyingAge) * Real(0.033);
}

int ScreenLeft(int slot) { return TruncInt(enemy.x[slot]); }

int ScreenTop(int slot) { return TruncInt(enemy.y[slot]) - TruncInt(cameraY); }

void RunWreckScript(int slot, const CountedExplosion* script, int count, int freeAge, int freeSound) {
  RunCountedScript(slot, script, count, enemy.x[slot] + cameraX, enemy.y[slot]);
  // The script runs before the free check, so a blast keyed at freeAge still fires on the freeing
  // frame.
  if (enemy.age[slot] != freeAge) return;
  PlayEnemySound(freeSound);
  enemy.alive[slot] = 0;
  enemy.age[slot] = 0;
}

KitImageHandle CraftImage(int slot, int spriteSlot) {
  // Both the slot and its flash twin must lie inside the table, or -1 is returned.
  if (spriteSlot < 0 || spriteSlot + 1 >= StageSpriteSlotCount) return -1;
  return FlashImage(stageSpriteImages[spriteSlot], stageSpriteImages[spriteSlot + 1], enemy.flashTimer[slot]);
}
