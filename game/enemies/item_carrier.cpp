// The item carrier: the large hovering aircraft of rows 0 and 1 that crosses
// the screen, fires fans from two turning guns and drops power-up items
// (row 0 one per player, row 1 a bomb item) when destroyed.
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

// Set at spawn, and rewritten every frame on the tutorial target while stageEventFlag is below 5,
// so no damage it takes before then sticks.
constexpr int CarrierHitPoints = 1700;
constexpr int CarrierLockSize = 250;
// Lock-on, the lock point, the damage window and destruction all wait until this age.
constexpr int CarrierMinAge = 16;
constexpr int TutorialTarget = 90;   // slow, no hover, no aim, no fire, indestructible before page 5
constexpr int TutorialCarrier = 91;  // accelerates for a while
// The most the shared gun angle turns in one frame; within this margin of the aim the guns hold
// still instead of jittering.
constexpr Real GunTurn = Real(0.02454);

// The two explosions of the wreck phase, at (cameraX + x, y + h).
const ScriptedExplosion kWreckExplosions[] = {
    {10003, 0, Real(36), Real(20), kHalfPi, Real(0), 0},
    {10004, 2, Real(-40), Real(-20), PiTimes(-0.4), Real(2.0), 0},
};

// n is playerCount items for row 0 and one for row 1, so with two players row 0 drops two
// power-ups. Nothing drops on an odd tutorialPlayback, and an item that finds no free slot is
// skipped, not queued.
void DropItems(int r, int slot) {
  if (tutorialPlayback % 2 != 0) return;
  const int n = r + (1 - r) * playerCount;
  const int s2 = playerCount == 2 ? TruncInt(player.y[1]) : 0;
  for (int k = 0; k < n; ++k) {
    const int u = 67 * k;
    int i = 0;
    while (i < ItemCapacity && item.state[i] != 0) ++i;
    if (i == ItemCapacity) continue;
    item.x[i] = enemy.x[slot];
    item.y[i] = enemy.y[slot];
    item.state[i] = 1;
    item.speed[i] = Real(2.2);
    item.kind[i] = (r == 0 && extremeFlag > 0) ? MaxPower : (r == 0 ? PowerUp : BombItem);
    // For a non-negative sum this yields 108..147, so each item leaves at 2π·108/256 to
    // 2π·147/256; k and the slot i spread the items of one drop apart, and s2 is player 2's y, 0
    // with one player.
    const int hash = ((sceneFrame % 28 * 51 + s2 % 249 + 126) * k + i * (u + sceneFrame % 318) * 137 +
                      scoreSeed % 678 * 63) % 40 + 108;
    item.angle[i] = kTwoPi * Real(hash) / Real(256);
    itemsActive = 1;
  }
}

void AimGuns(int r, int slot, Real h, int cycle) {
  const int p = enemy.age[slot] % cycle;
  // Aiming pauses mid-cycle: with no difficulty flags (cycle 90) the guns track for p 0..24 and
  // 39..89 and hold for 25..38, while FireGuns shoots from p 24. The tutorial target never aims.
  if (!(p <= 24 || p >= 6 * veryHardFlag + 18 * extremeFlag + 39) || enemy.pattern[slot] >= TutorialTarget) return;
  // Aims from the gun pivot (x − 5, y + h + 50), the point FireGuns measures its muzzle from.
  Real t = AimAngle(slot, enemy.x[slot] - Real(5), enemy.y[slot] + h + Real(50) - cameraY);
  if (t < Real(0)) t = t + kTwoPi;
  Real gun = itemCarrierGunAngle[r];
  if (t + GunTurn < gun) {
    gun = gun - GunTurn;
  } else if (t - GunTurn > gun) {
    gun = gun + GunTurn;
  }
  // The clamp to π/2..3π/2 keeps cos ≤ 0, so the guns never point right of vertical.
  if (gun < kHalfPi) gun = kHalfPi;
  if (gun > PiTimes(1.5)) gun = PiTimes(1.5);
  itemCarrierGunAngle[r] = gun;
}

void DrawCarrier(int r, int slot, Real h) {
  const int x = TruncInt(enemy.x[slot]);
  const int y = TruncInt(enemy.y[slot]) - TruncInt(cameraY) + TruncInt(h);
  const int flash = enemy.flashTimer[slot] % 2;
  const int f = playFrame % 8;
  // Each of four poses shows for two frames: f/2 = 0..3 gives (c, q) = (0,0), (1,0), (2,0), (0,1).
  // For row 1 at f = 6, sx = (0 + 2)·199 = 398 and sy = 268 − 134 = 134.
  const int c = (f / 2) % 3;
  const int q = (f / 2) / 3;
  const int sx = (c + 2 * q * r) * 199;
  const int sy = 268 * r + (134 - 268 * r) * q;
  const KitImageHandle body = FlashImage(icarryImage, icarryFlashImage, enemy.flashTimer[slot]);
  DrawSpriteRectFlash(x - 99, y - 67, body, flash, sx, sy, sx + 199, sy + 134);
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  // With preDrawnFlashImages set, an odd flash frame reads the gun rows 32 px lower.
  const int fy = 32 * flash * preDrawnFlashImages;
  const Real gun = itemCarrierGunAngle[r];
  DrawSpriteRotatedFlash(x - 26, y + 42, gun, iccanImage, flash, 64 * r + 15, fy + 2, 64 * r + 50, fy + 15);
  DrawSpriteRotatedFlash(x - 24, y + 45, gun, iccanImage, flash, 64 * r + 15, fy + 18, 64 * r + 50, fy + 31);
  DrawSpriteRectFlash(x - 12, y + 43, body, flash, 200, 17 * r + 135, 226, 17 * r + 151);
}

void FireGuns(int r, int slot, Real h, int cycle) {
  const int age = enemy.age[slot];
  const int p = age % cycle;
  // With no flags this opens p 24..41, which with age % 6 gives exactly three volleys per cycle;
  // easy or normal close it one frame sooner. A destroyed carrier or the tutorial target never
  // fires.
  if (!(24 <= p && p < 6 * veryHardFlag + 18 * extremeFlag + 42 - easyFlag - normalFlag)) return;
  if (age % 6 != 0 || age >= SecondLifeAge || enemy.pattern[slot] >= TutorialTarget) return;
  // Bullets per volley: 3, or 1 on easy, 7 on extreme; the spread narrows to 0.27 on extreme and
  // widens to 0.95 on normal.
  const int count = 4 * extremeFlag - 2 * easyFlag + 3;
  const Real spread = Real(0.83) - Real(0.56) * Real(extremeFlag) + Real(0.12) * Real(normalFlag);
  const Real barrel = Real(21 + 3 * extremeFlag);
  const Real offset = Real(3 + 2 * extremeFlag);
  const Real gun = itemCarrierGunAngle[r];
  const int type = extremeFlag > 0 ? 366 : (r == 0 ? 106 : 6);
  const Real speed = Real(4.7) + Real(0.4) * Real(veryHardFlag) + Real(0.5) * Real(extremeFlag);
  const Real muzzleX = enemy.x[slot] - Real(5) + barrel * Cos(gun);
  const Real muzzleY = enemy.y[slot] + h + Real(50) + barrel * Sin(gun);
  for (int k = 0; k < count; ++k) {
    FireBullet(muzzleX, muzzleY, offset, FanAngleHalved(gun, count, k, spread), speed, type);
  }
}

void DestroyCarrier(int r, int slot, Real h) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real top = y + h - cameraY;
  // Setting age to SecondLifeAge stops drawing and firing from this frame and leads into
  // RunCarrier's wreck branch once the age passes it.
  enemy.age[slot] = SecondLifeAge;
  DestroyRow(slot, {1, 11, {x - Real(130), top - Real(70), x + Real(120), top + Real(90)}, 1000, x, y + h});
  const int owner = CreditedSide(slot);
  SpawnExplosionAt(cameraX + x - Real(15), y + h, 0, PiTimes(-0.9), Real(2.5), owner, 0);
  SpawnExplosionAt(cameraX + x + Real(20), y + h - Real(19), 1, PiTimes(-0.3), Real(1.0), owner, 0);
  DropItems(r, slot);
}

void RunCarrier(int r) {
  const int slot = BeginRow(ItemCarrierFirstRow, r);
  const int a = enemy.age[slot];
  // Vertical bob within ±4 px, published in scratchReal13 and zeroed with it for the tutorial
  // target.
  Real h = Real(4) * Sin(Real(a) * Real(0.02454369260617026));
  scratchReal13 = h;

  if (a == 0) {
    // Enters at x 739; stage 2 before sceneFrame 10000 starts faster, 1.21 against 1.05.
    enemy.speed[slot] = (stageNumber == 2 && sceneFrame < 10000) ? Real(1.21) : Real(1.05);
    enemy.x[slot] = 739;
    enemySpawnCount += 1;
    itemCarrierGunAngle[r] = kPi;
    enemy.hitPoints[slot] = CarrierHitPoints;
    enemy.flashTimer[slot] = 0;
    enemy.targetPlayer[slot] = SideFromHash(topMultiplier);
  }
  if (a >= CarrierMinAge && enemy.hitPoints[slot] > 0) TakeLockOnTarget(slot, CarrierLockSize);

  // Speed rules, then the step.
  Real& speed = enemy.speed[slot];
  if (enemy.x[slot] < Real(240) && speed < Real(2.05)) speed = speed + Real(0.0125);
  // Caps the acceleration left of x 240 at 2.05 once past age 70.
  if (a > 70 && !(speed < Real(2.05))) speed = Real(2.05);
  // Late in stage 5 the carrier speeds up further, toward 5.05, below x 440.
  if (enemy.x[slot] < Real(440) && speed < Real(5.05) && stageNumber == 5 && sceneAuxCounter > 6000) {
    speed = speed + Real(0.0125);
  }
  if (enemy.pattern[slot] == TutorialCarrier && 150 <= a && a < 300) speed = speed + Real(0.015);
  Real step = speed;
  if (enemy.pattern[slot] == TutorialTarget) {
    step = speed * Real(0.06);
    h = 0;
    scratchReal13 = h;
    if (stageEventFlag < 5) enemy.hitPoints[slot] = CarrierHitPoints;
  }
  // Entry boost: age 0 adds 3.5 px, age 30 adds 2.0, fading to nothing at 70.
  if (a < 70) step = step + Real(70 - a) * Real(0.05);
  enemy.x[slot] = enemy.x[slot] - step;
  if (enemy.pattern[slot] == 1) enemy.y[slot] = enemy.y[slot] + Real(0.4);

  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  if (a >= CarrierMinAge) RefreshLockPoint(slot, x - Real(7), y + h + Real(8) - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    // Damage counts only once the carrier is left of x 660 and old enough.
    const bool window = x < Real(660) && a >= CarrierMinAge;
    const Real top = y + h - cameraY;
    TestShotBox(slot, x - Real(110), top - Real(40), x + Real(110), top + Real(86), window);
    TestShotBox(slot, x + Real(40), top - Real(70), x + Real(110), top + Real(86), window);
    TestContactBox(x - Real(80), top - Real(10), x + Real(76), top + Real(76), slot);
    TestContactBox(x - Real(50), top - Real(40), x + Real(76), top - Real(10), slot);
    TestBombs(slot, x, y, window);
    CountDownFlash(slot);
    if (enemy.hitPoints[slot] < 1 && a >= CarrierMinAge) DestroyCarrier(r, slot, h);
  }

  // Volley cycle length: 90 frames with no flags, 160 on easy or normal, 78 on very hard or
  // extreme.
  const int cycle = (easyFlag + normalFlag) * 70 - (veryHardFlag + extremeFlag) * 12 + 90;
  AimGuns(r, slot, h, cycle);
  if (enemy.age[slot] < SecondLifeAge) DrawCarrier(r, slot, h);
  FireGuns(r, slot, h, cycle);

  AgeRow(slot);
  if (enemy.age[slot] > SecondLifeAge) {
    // The wreck's explosions go to the frame's killer, not the row's.
    RunScriptedExplosionsFor(killer, enemy.age[slot], kWreckExplosions, 2, cameraX + enemy.x[slot], enemy.y[slot] + h);
    // Frees the row on the frame of the last scripted wreck explosion, which has already fired
    // above.
    if (enemy.age[slot] == 10004) {
      enemy.alive[slot] = 0;
      enemy.age[slot] = 0;
    }
  }
  // Row 0 is dropped left of −99, row 1 left of −159.
  if (enemy.x[slot] < Real(-99 - 60 * r)) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

void UpdateItemCarrier() { WalkRows(ItemCarrierFirstRow, ItemCarrierCount, 1, AnyAlive, RunCarrier, itemCarrierActive); }
