// The Archelon: a turret boat of rows 40 to 49 with one turning gun. Its
// first destruction knocks out the gun and leaves the hull with a second
// life; the second sinks it. Stage 1 keeps world x and y; the stage-4 boats
// keep a screen x and drift along the scene's slanted sea.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

// Indices into stageSpriteImages: the hull sheet (both variants' cells) and the gun sheet.
constexpr int ArchelonSpriteSlot = 25;
constexpr int CannonSpriteSlot = 27;
constexpr int ArchelonHitPoints = 100;
// Set by the first destruction together with SecondLifeAge, which the next destruction checks to
// tell the lives apart.
constexpr int SecondLifeHitPoints = 80;
constexpr int ArchelonLockSize = 240;

// The gun of each of the 24 directions (d = 0 points left, clockwise by 15
// degrees): cell width and source x, drawing offset and muzzle offset.
struct GunCell {
  // w and sx pick the source cell, gx and gy place it relative to the hull point, mx and my place
  // the muzzle within the cell.
  int w, sx, gx, gy, mx, my;
};
// Entries 0 to 11 come from the sheet's first 25-pixel row and 12 to 23 from the second, as
// DrawGun picks sy = 25 × (d / 12).
const GunCell kGunCells[24] = {
    {38, 0, -19, -31, 1, 14},   {35, 38, -16, -31, 1, 11},  {31, 73, -13, -31, 2, 8},   {24, 104, -9, -31, 1, 4},
    {19, 128, -4, -31, 2, 2},   {15, 147, -2, -31, 1, 1},   {15, 162, -2, -31, 7, 1},   {15, 177, -2, -31, 11, 1},
    {21, 192, -3, -31, 19, 1},  {23, 213, -3, -31, 21, 4},  {32, 236, -5, -31, 30, 8},  {37, 268, -6, -31, 35, 10},
    {38, 0, -7, -24, 38, 7},    {37, 38, -6, -24, 36, 13},  {32, 75, -5, -24, 31, 17},  {24, 107, -2, -24, 23, 20},
    {20, 131, -2, -24, 18, 22}, {15, 151, -2, -24, 12, 24}, {15, 166, -2, -24, 7, 24},  {15, 181, -2, -24, 2, 24},
    {19, 196, -5, -24, 2, 23},  {24, 215, -9, -24, 1, 21},  {31, 239, -14, -24, 1, 17}, {35, 270, -17, -24, 1, 14},
};

// Turns the gun toward the aim side from the screen point and returns the
// direction index.
int AimGun(int slot, Real fromX, Real fromY) {
  const Real t = AimAngle(slot, fromX, fromY);
  // The heading turns toward the aim angle by at most 0.08 per frame after WrapNear with kTwoPi
  // and kPi.
  enemy.heading[slot] = StepTowardAtMost(WrapNear(enemy.heading[slot], t, kTwoPi, kPi), t, Real(0.08));
  // Heading pi gives 24 × (4pi + 0.13) / 2pi = 48.5, truncated 48, so d 0 (left); heading 0 gives
  // d 12; the 0.13 is about half of a 15-degree step.
  const int d = (24 + TruncInt(Real(24) * (enemy.heading[slot] + kTwoPi + kPi + Real(0.13)) / kTwoPi)) % 24;
  // Covers a negative remainder from a heading far below zero.
  return d < 0 ? d + 24 : d;
}

void DrawGun(int slot, int d, int x, int y) {
  const GunCell& g = kGunCells[d];
  const int sy = 25 * (d / 12);
  // The +3 and -5 here are the same offsets FireGun adds, so bullets start at the drawn muzzle.
  DrawSpriteRectFlash(x + g.gx + 3, y + g.gy - 5, stageSpriteImages[CannonSpriteSlot], enemy.flashTimer[slot] % 2,
                      g.sx, sy, g.sx + g.w, sy + 25);
}

// A volley along the gun line from the hull at (x, y). Each variant sums the
// bullet's x in its own order (the stage-1 boat subtracts the camera last;
// the stage-4 boat keeps a screen x); y is world y + my + (gy - 5) + 8 sin.
void FireGun(int d, Real x, Real y, Real speed, bool stage4) {
  const GunCell& g = kGunCells[d];
  // One bullet, or four with extremeFlag 1, in a fan about the line.
  const int count = 1 + 3 * extremeFlag;
  // The bullets follow the gun's direction cell rather than the exact heading: d 0 gives pi, to
  // the left, as AimGun maps it.
  const Real line = Real(d + 12) * kTwoPi / Real(24);
  for (int k = 0; k < count; ++k) {
    const Real angle = FanAngleHalved(line, count, k, Real(0.023));
    const Real lead = Real(8) * Cos(angle);
    // The -11 in the stage-4 branch matches DrawGun's x - 11 for that boat.
    const Real bx = stage4 ? x - Real(11) + Real(g.gx + 3) + Real(g.mx) + lead
                           : x + Real(g.mx) + Real(g.gx + 3) + lead - Real(TruncInt(cameraX));
    const Real by = y + Real(g.my) + Real(g.gy - 5) + Real(8) * Sin(angle);
    // A bullet that finds no free entry is dropped without retrying.
    const int i = FindFreeEnemyBullet();
    if (i >= 0) PlaceBullet(i, bx, by, angle, speed, 103 + 200 * extremeFlag);
  }
}

void StartSplash(int n, int slot) {
  // A splash starts only on every fifth age before DyingAge, in the first idle slot at 40; with
  // all slots busy none starts.
  if (enemy.age[slot] % 5 != 0 || enemy.age[slot] >= DyingAge) return;
  for (int& step : archelonSplash[n]) {
    if (step == 0) {
      step = 40;
      return;
    }
  }
}

void DrawHull(int slot, int x, int y, int x0, int y0, int x1, int y1) {
  // Each boat draws its hull in two halves with DrawArchelonSplashes between them, so splashes
  // cover the first half and lie under the second.
  DrawSpriteRectFlash(x, y, stageSpriteImages[ArchelonSpriteSlot], enemy.flashTimer[slot] % 2, x0, y0, x1, y1);
}

// Frees one explosion entry so that the boat's explosion finds a place; an
// entry past the table frees nothing.
void FreeExplosionEntry(int entry) {
  // Entry indices outside 0 to ExplosionCapacity - 1 are ignored.
  if (entry >= 0 && entry < ExplosionCapacity) explosion.state[entry] = 0;
}

// The destruction of either variant. box: the cancel box (screen); (ex, ey):
// the explosion point (world); popupX: the popup's screen x.
void DestroyArchelon(int n, int slot, const Real box[4], Real ex, Real ey, Real popupX, bool stage4) {
  // The first destruction sets age SecondLifeAge, so this test tells the second from the first.
  const bool second = enemy.age[slot] >= SecondLifeAge;
  const int e = second ? 1 : 0;
  TestFullLock(slot, 1);
  enemy.killer[slot] = killer;
  if (second) {
    enemy.age[slot] = DyingAge;
    // Stops sound 13 before playing 15 for the sinking.
    KitStopSound(soundEffect[13]);
    PlayEnemySound(15);
  } else {
    PlayEnemySound(13);
  }
  ReleaseTarget(slot);
  enemy.flashTimer[slot] = 0;
  int count = 1;
  if (second) {
    enemyKillCount += 1;
    // Only the second destruction cancels bullets through CancelOnKill; the first stores the box
    // in hitResult and the param globals and scores with count 1.
    count = CancelOnKill(box[0], box[1], box[2], box[3]);
  } else {
    hitResult = 1;
    paramX = box[0];
    paramY = box[1];
    paramX2 = box[2];
    paramY2 = box[3];
  }
  // First destruction: 200 and 100 at 10 above the boat; second: 100 and 300 at 30 below it.
  ScoreKillSplit((2 - e) * 100, 100 + 200 * e, count, popupX, enemy.y[slot] - Real(10) + Real(40 * e));
  // In stage 4 from bossPhase 3, entry 60 - 2n (first life) or 59 - 2n (second) is freed before
  // spawning, e.g. 60 and 59 for boat 0.
  const bool late = stage4 && bossPhase >= 3;
  if (second) {
    if (late) FreeExplosionEntry(59 - 2 * n);
    SpawnExplosionAt(ex, ey + Real(4), 0, PiTimes(-0.07), Real(2.4), CreditedSide(slot), 0);
  } else {
    if (late) FreeExplosionEntry(60 - 2 * n);
    SpawnExplosionAt(ex, ey, 2, PiTimes(-0.42), Real(1.4), CreditedSide(slot), 0);
    enemy.hitPoints[slot] = SecondLifeHitPoints;
    // Age SecondLifeAge also stops the gun from drawing, aiming and firing.
    enemy.age[slot] = SecondLifeAge;
  }
}

void SpawnBoat(int n, int slot, Real fromX, Real fromY) {
  enemy.hitPoints[slot] = ArchelonHitPoints;
  enemy.flashTimer[slot] = 0;
  for (int& step : archelonSplash[n]) step = 0;
  enemy.targetPlayer[slot] = SideFromHash(n);
  // The gun starts pointing at the target instead of turning toward it from zero.
  enemy.heading[slot] = AimAngle(slot, fromX, fromY);
  enemySpawnCount += 1;
}

void RunStage1Boat(int n) {
  const int slot = BeginRow(ArchelonFirstRow, n);
  if (enemy.age[slot] == 0) {
    // First frame: the world x is set 698 right of the camera; y comes from the spawner.
    enemy.x[slot] = cameraX + Real(698);
    SpawnBoat(n, slot, enemy.x[slot] + Real(11) - cameraX, enemy.y[slot] - Real(22) - cameraY);
    // On Extreme the fire interval is 28; otherwise the pattern's value is used, and 0 means the
    // boat never fires.
    if (extremeFlag > 0) enemy.pattern[slot] = 28;
  }
  if (enemy.age[slot] >= 20) TakeLockOnTarget(slot, ArchelonLockSize);
  enemy.x[slot] = enemy.x[slot] - Real(0.5);
  // The boat drifts left 0.5 per frame, 0.6 while sceneFrame is below 1700.
  if (sceneFrame < 1700) enemy.x[slot] = enemy.x[slot] - Real(0.1);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sx = x - cameraX;
  const Real sy = y - cameraY;
  if (enemy.age[slot] >= 20) RefreshLockPoint(slot, sx, sy);

  if (enemy.hitPoints[slot] > 0) {
    // Shots and bombs count only left of screen x 620, and destruction needs the same window.
    const bool window = sx < Real(620);
    TestShotBox(slot, sx - Real(80), sy - Real(44), sx + Real(80), sy + Real(40), window);
    TestBombs(slot, sx, y, window);
    CountDownFlash(slot);
    if (enemy.hitPoints[slot] < 1 && window) {
      const Real box[4] = {sx - Real(90), sy - Real(60), sx + Real(90), sy + Real(45)};
      DestroyArchelon(n, slot, box, x, y, sx, false);
    }
  }

  StartSplash(n, slot);
  if (enemy.age[slot] < DyingAge) {
    // The hull uses truncated camera values, matching DrawGun's truncated placement.
    const int hx = TruncInt(x - Real(56) - Real(TruncInt(cameraX)));
    const int hy = TruncInt(y - Real(43) - Real(TruncInt(cameraY)));
    DrawHull(slot, hx, hy, 0, 0, 107, 73);
    DrawArchelonSplashes();
    DrawHull(slot, hx, hy, 107, 0, 214, 73);
  }
  if (enemy.age[slot] < SecondLifeAge) {
    const int d = AimGun(slot, x + Real(11) - cameraX, y - Real(22) - cameraY);
    DrawGun(slot, d, TruncInt(x) - TruncInt(cameraX), TruncInt(y) - TruncInt(cameraY));
    const int age = enemy.age[slot];
    const int interval = enemy.pattern[slot];
    // With only normalFlag set the boat fires right of screen x 320, with no difficulty flag set
    // right of 240; extremeFlag moves it 20 left and veryHardFlag 50 left.
    const int leftBound = ((easyFlag + normalFlag) * 4 + 12 - extremeFlag) * 20 - 50 * veryHardFlag;
    // Volleys also wait until age 21, or age 5 on very hard, and pause while ShipWithin(sx, sy,
    // 20000) holds.
    if (interval > 0 && age % interval == 0 && sx > Real(leftBound) && age > 20 - 16 * veryHardFlag &&
        !ShipWithin(sx, sy, Real(20000))) {
      FireGun(d, x, y, Real(4.2) + Real(0.3) * Real(veryHardFlag) + Real(0.2) * Real(extremeFlag), false);
    }
  }

  AgeRow(slot);
  const int age = enemy.age[slot];
  // Past age 60 a boat not yet dying is dropped once it is 140 left of the screen.
  if (age > 60 && age < DyingAge && enemy.x[slot] - cameraX < Real(-140)) DropRow(slot);
  SettleFreeRow(slot);
}

void RunStage4Boat(int n) {
  const int slot = BeginRow(ArchelonFirstRow, n);
  // Visibility is 0 up to world x 4710, 1 up to 4740 and 2 beyond; lock-on and hits need 1 or
  // more, firing needs 2.
  const Real world = cameraX + enemy.x[slot];
  const int visibility = world > Real(4740) ? 2 : (world > Real(4710) ? 1 : 0);
  if (enemy.age[slot] == 0) SpawnBoat(n, slot, enemy.x[slot] - Real(5), enemy.y[slot] - Real(19) - cameraY);
  {
    const Real x = enemy.x[slot];
    if (visibility > 0 && enemy.age[slot] >= 20 && Real(0) <= x && x <= Real(655) && enemy.y[slot] <= Real(540)) {
      TakeLockOnTarget(slot, ArchelonLockSize);
    }
  }
  const int route = enemy.pattern[slot];
  // Speed rises 0.016 a frame in these scene-frame windows: 99 frames (+1.584) for routes 2 and 3,
  // 54 frames (+0.864) for route 4.
  const bool push = ((route == 2 || route == 3) && 6828 < sceneFrame && sceneFrame < 6928) ||
                    (route == 4 && 6898 < sceneFrame && sceneFrame < 6953);
  if (push) enemy.speed[slot] = enemy.speed[slot] + Real(0.016);
  const Real s = enemy.speed[slot];
  // Speed moves the boat along SeaLine while it drifts back 0.9 per frame along seaDriftAngle.
  enemy.x[slot] = enemy.x[slot] + (s * Cos(SeaLine) - Real(0.9) * Cos(seaDriftAngle));
  enemy.y[slot] = enemy.y[slot] + (s * Sin(SeaLine) - Real(0.9) * Sin(seaDriftAngle));
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  if (visibility > 0 && enemy.age[slot] >= 20) RefreshLockPoint(slot, x, sy);

  if (visibility > 0 && enemy.hitPoints[slot] > 0) {
    const bool window = x < Real(640);
    TestShotBox(slot, x - Real(80), y - Real(60) - cameraY, x + Real(80), y + Real(60) - cameraY, window);
    TestBombs(slot, x, y, window);
    CountDownFlash(slot);
    if (enemy.hitPoints[slot] < 1 && window) {
      const Real box[4] = {x - Real(90), y - Real(55) - cameraY, x + Real(90), y + Real(50) - cameraY};
      // The explosion takes a world x (cameraX + x), while the popup takes the screen x.
      DestroyArchelon(n, slot, box, cameraX + x, y, x, true);
    }
  }

  StartSplash(n, slot);
  if (enemy.age[slot] < DyingAge) {
    const int hx = TruncInt(x - Real(37));
    const int hy = TruncInt(y - Real(51) - Real(TruncInt(cameraY)));
    DrawHull(slot, hx, hy, 0, 73, 74, 163);
    DrawArchelonSplashes();
    DrawHull(slot, hx, hy, 74, 73, 148, 163);
  }
  if (enemy.age[slot] < SecondLifeAge) {
    const int d = AimGun(slot, x - Real(5), y - Real(19) - cameraY);
    DrawGun(slot, d, TruncInt(x) - 11, TruncInt(y) - TruncInt(cameraY));
    const int age = enemy.age[slot];
    // Fires every 80 frames, or 40 on very hard, only between screen x 240 (less 20 on Extreme, 50
    // on very hard) and 655.
    const int interval = 80 - 40 * veryHardFlag;
    const bool inRange = Real(240 - 20 * extremeFlag - 50 * veryHardFlag) < x && x < Real(655);
    if (age % interval == 0 && inRange && age > 20 - 16 * veryHardFlag && visibility == 2 &&
        !ShipWithin(x, sy, Real(20000))) {
      FireGun(d, x, y, Real(4.3) + Real(0.3) * Real(veryHardFlag) + Real(0.2) * Real(extremeFlag), true);
    }
  }

  AgeRow(slot);
  const int age = enemy.age[slot];
  if (age > 60 && age < DyingAge) {
    const Real nx = enemy.x[slot], ny = enemy.y[slot];
    // Outside the lock area the target is released; farther out the row is dropped.
    if (nx < Real(0) || nx > Real(655) || ny > Real(540)) ReleaseTarget(slot);
    if (nx < Real(-100) || nx > Real(740) || ny > Real(630)) DropRow(slot);
  }
  SettleFreeRow(slot);
}

}  // namespace

// Both updates walk the same rows with archelonActive; only the per-row step differs between
// stages.
void UpdateArchelon() { WalkRows(ArchelonFirstRow, ArchelonCount, 1, AnyAlive, RunStage1Boat, archelonActive); }

void UpdateArchelonStage4() { WalkRows(ArchelonFirstRow, ArchelonCount, 1, AnyAlive, RunStage4Boat, archelonActive); }
