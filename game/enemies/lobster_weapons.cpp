// The Lobster's weapons: in its first life a gun on each side of the hull, a
// turret on top and two small bow guns; in its second life the two deck
// hatches. Every cycle runs from the row's age or from the instance's
// secondLifeFrames, so two tanks spawned apart fire out of step.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/lobster_parts.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/scene_state.h"

namespace {

// Index into stageTextureImages shared by all three barrels; DrawLobsterBarrel reads a different
// source rectangle of this one image for the top turret than for the side guns.
constexpr int BarrelTextureSlot = 18;  // "hl_tex.png"

// A turning weapon: its aiming pivot and muzzle base (offsets from the
// truncated row position; x on screen, y in the world), the barrel's reach,
// the turn step and the clamp of its angle.
struct TurningWeapon {
  int pivotDx, pivotDy;
  int muzzleDx, muzzleDy;
  Real reach;
  Real step;
  Real low, high;
};
// Indexed by LobsterFarGun, LobsterNearGun and LobsterTopTurret. The two side guns share reach 48,
// turn step 0.018 and the clamp pi-0.1 to pi+1.17. The top turret turns a third as fast and stays
// within 0.28 of pi.
const TurningWeapon kWeapons[LobsterWeaponCount] = {
    {-46, 92, -42, 92, Real(48), Real(0.018), Real(kPi.Value() - 0.1), Real(kPi.Value() + 1.17)},
    {5, 153, 9, 153, Real(48), Real(0.018), Real(kPi.Value() - 0.1), Real(kPi.Value() + 1.17)},
    {155, 22, 155, 22, Real(72), Real(0.006), Real(kPi.Value() - 0.28), Real(kPi.Value() + 0.28)},
};

// A point of the row: screen x, world y.
struct Muzzle {
  Real x, y;
};

// A point at truncated-row offsets.
Muzzle RowPoint(int slot, int dx, int dy) {
  // Only the row position is truncated, and the camera is subtracted unrounded. For example,
  // x=300.7, dx=-46 and cameraX=10.5 give 254-10.5=243.5. y is never shifted by the camera, so it
  // stays a world y.
  return {Real(TruncInt(enemy.x[slot]) + dx) - cameraX, Real(TruncInt(enemy.y[slot]) + dy)};
}

// The muzzle of a turning weapon: its base plus the barrel along its angle.
Muzzle WeaponMuzzle(int n, int slot, int weapon) {
  const TurningWeapon& w = kWeapons[weapon];
  const Muzzle base = RowPoint(slot, w.muzzleDx, w.muzzleDy);
  const Real t = lobsterInstance.turretAngle[n][weapon];
  // At angle pi the muzzle lies a full reach left of its base: 48 px for a side gun, 72 for the
  // turret.
  return {base.x + w.reach * Cos(t), base.y + w.reach * Sin(t)};
}

// The small bow guns 0 and 1.
Muzzle SmallGunMuzzle(int slot, int gun) { return gun == 0 ? RowPoint(slot, 24, 58) : RowPoint(slot, 52, 88); }

// The deck hatches 0 and 1 (the row's own x, the camera truncated).
Muzzle HatchMuzzle(int slot, int hatch) {
  // Unlike RowPoint, the row's x keeps its fraction here and only the camera is truncated.
  const Real left = Real(TruncInt(cameraX));
  if (hatch == 0) return {enemy.x[slot] + Real(182) - left, enemy.y[slot] - Real(17)};
  return {enemy.x[slot] + Real(252) - left, enemy.y[slot] + Real(46)};
}

// The angle from the muzzle to the ship of the side.
Real AimFrom(int side, Muzzle m) { return AngleToSide(side, m.x, m.y - cameraY); }

// Moves the muzzle's world y to screen y and tests the ship against the squared distance d2.
bool ShipNear(Muzzle m, Real d2) { return ShipWithin(m.x, m.y - cameraY, d2); }

void TurnWeapon(int n, int slot, int weapon, bool open) {
  const TurningWeapon& w = kWeapons[weapon];
  // In a two-player game the near gun tracks the other side's ship while the far gun and the
  // turret track the aimed side, so the two side guns can point at different ships.
  const int side = weapon == LobsterNearGun ? OtherSide(slot) : AimSide(slot);
  Real a = AimFrom(side, RowPoint(slot, w.pivotDx, w.pivotDy));
  // Lifts a negative angle into the range around pi that the clamp expects; for example, -3.0
  // becomes about 3.28, inside 3.04 to 4.31.
  if (a < Real(0)) a = a + kTwoPi;
  Real& t = lobsterInstance.turretAngle[n][weapon];
  // While the window is open the barrel holds its angle, but the clamp still runs every frame.
  if (!open) t = StepToward(t, a, w.step);
  t = std::clamp(t, w.low, w.high);
}

// The side guns: one volley from each gun.
void FireGuns(int n, int slot, const LobsterTerms& k, const LobsterPhases& ph) {
  // A gun volley needs a non-easy frame, an open window, a gun phase that is a multiple of 8, and
  // the row more than 250 px right of the camera.
  if (k.easy > 0 || !ph.gunOpen || ph.gun % 8 != 0 || !(enemy.x[slot] - cameraX > Real(250))) return;
  const Muzzle far = WeaponMuzzle(n, slot, LobsterFarGun);
  const Muzzle nearGun = WeaponMuzzle(n, slot, LobsterNearGun);
  // When veryHard and extreme are both 0, either ship being close cancels the volley. d2=15000 is
  // about 122 px; with normal it is 24000, about 155 px.
  if (k.veryHard == 0 && k.extreme == 0) {
    const Real d2 = Real(15000 + 9000 * k.normal);
    if (ShipNear(far, d2) || ShipNear(nearGun, d2)) return;
  }
  // With veryHard alone each gun fires 2 shots; with extreme alone it fires 5.
  const int count = 1 + k.veryHard + 4 * k.extreme;
  // With veryHard the spread widens through the window; at phase 16 it is 0.024.
  const Real s = k.veryHard > 0 ? Real(0.0015) * Real(ph.gun) : Real(0.36);
  const Real speed = Real(4.5) + Real(0.4) * Real(k.veryHard) + Real(0.7) * Real(k.extreme) + Real(0.2) * Real(k.s3);
  const int type = k.extreme > 0 ? 325 : 29;
  for (int weapon = LobsterFarGun; weapon <= LobsterNearGun; ++weapon) {
    const Muzzle m = weapon == LobsterFarGun ? far : nearGun;
    const Real t = lobsterInstance.turretAngle[n][weapon];
    for (int j = 0; j < count; ++j) FireBullet(m.x, m.y, Real(7), FanAngle(t, count, j, s), speed, type);
  }
}

void FireTurretFan(int n, int slot, const LobsterTerms& k, const LobsterPhases& ph) {
  const int g = ph.turret;
  // g runs 20, 50, 80 and so on up to the limit. With all terms 0 the limit is 60, so two volleys
  // fire (q 0 and 1). With extreme alone the limit is 20, so only g=20 fires.
  if (!ph.turretOpen || g < 20 || g > 60 + 10 * k.veryHard - 40 * k.extreme || (g - 20) % 30 != 0) return;
  if (!(enemy.x[slot] - cameraX > Real(190))) return;
  const int q = (g - 20) / 30;
  // With all terms 0 there are 13 shots; veryHard alone gives 21, easy alone 5, normal alone 9.
  int count = 13 + 8 * (k.veryHard - k.easy) - 4 * k.normal;
  Real s = Real(0.14) - Real(0.07) * Real(q) - Real(0.02) * Real(k.veryHard) + Real(0.09) * Real(k.normal) +
           Real(0.14) * Real(k.easy);
  if (k.extreme > 0) {
    // Extreme replaces both the count and the spread, whatever the other terms give.
    count = 100;
    s = Real(0.022);
  }
  const Muzzle m = WeaponMuzzle(n, slot, LobsterTopTurret);
  const Real t = lobsterInstance.turretAngle[n][LobsterTopTurret];
  for (int j = 0; j < count; ++j) {
    // Odd shots are 0.5 slower and use type 101 instead of 102, so the fan alternates.
    Real speed = Real(4.2) - Real(0.5) * Real(j % 2) + Real(0.03) * Real(k.veryHard) * Real(g - 20) +
                 Real(0.1) * Real(k.s3) + Real(0.4) * Real(k.veryHard);
    int type = 102 - j % 2;
    if (k.extreme > 0) {
      speed = Real(3.0);
      // The types rise from the fan's ends toward its middle: j=0 gives 306, j=40 gives 308, j=59
      // gives 308 and j=99 gives 306.
      type = j < 50 ? 306 + j / 20 : 306 + (99 - j) / 20;
    }
    FireBullet(m.x, m.y, Real(8), FanAngle(t, count, j, s), speed, type);
  }
}

void FireSmallGuns(int slot, const LobsterTerms& k) {
  if (k.easy > 0 || k.extreme > 0) return;
  // With all terms 0, g<52 in steps of 13 gives shots at 0, 13, 26 and 39. (g%26)/13 then picks
  // guns 0, 1, 0, 1.
  const int g = (enemy.age[slot] + 79) % 135;
  if (!(0 <= g && g < 52 - 26 * k.normal - 16 * k.s3 && g % (13 - 5 * k.s3) == 0)) return;
  if (!(enemy.x[slot] - cameraX > Real(200))) return;
  const Muzzle m = SmallGunMuzzle(slot, (g % 26) / 13);
  const Real a = AimFrom(OtherSide(slot), m);
  // All terms 0 give 2 shots, veryHard alone 3, normal alone 1.
  const int count = 2 + k.veryHard - k.normal;
  for (int j = 0; j < count; ++j) {
    const int i = FireBullet(m.x, m.y, Real(12), FanAngle(a, count, j, Real(0.02)),
                             Real(1.4) + Real(0.3) * Real(k.veryHard), 25);
    // param is set only when FireBullet returns an index of 0 or above.
    if (i >= 0) enemyBullet.param[i] = 19 + k.veryHard + k.s3;
  }
}

void FireExtremeBursts(int n, int slot, const LobsterTerms& k) {
  if (k.extreme == 0) return;
  const int age = enemy.age[slot];
  const int g = (age + 175) % 145;
  // From age 115, g hits 0, 10, 20, 30 and 40, giving r 0 to 4. r=2 fires from the top turret, r 0
  // and 3 from small gun 0, and r 1 and 4 from small gun 1.
  if (age < 115 || g % 10 != 0 || g < 0 || g > 40 || !(enemy.x[slot] - cameraX > Real(220))) return;
  const int r = g / 10;
  const Muzzle m = r == 2 ? WeaponMuzzle(n, slot, LobsterTopTurret) : SmallGunMuzzle(slot, r % 3 == 0 ? 0 : 1);
  for (int p = 0; p < 3; ++p) {
    // Three groups, at offsets -0.4, 0 and +0.4: the middle group aims at the other side, the
    // outer two at the aimed side. Each group has two wings of three shots, each shot 0.7 slower
    // than the one before.
    const Real a = AimFrom(p == 1 ? OtherSide(slot) : AimSide(slot), m);
    for (int e = 1; e >= -1; e -= 2) {
      for (int j = 0; j < 3; ++j) {
        const Real angle = a - Real(0.4) + Real(0.4) * Real(p) + Real(0.16) * Real(e) * Real(j);
        FireBullet(m.x, m.y, Real(6), angle, Real(4.1) - Real(0.7) * Real(j), 310 - j % 2);
      }
    }
  }
}

// One hatch: a ring, then the aimed shots from the hatch itself.
void FireHatch(int slot, int hatch, int s, const LobsterTerms& k) {
  const Muzzle m = HatchMuzzle(slot, hatch);
  // All terms 0 give 8 ring shots, easy alone 6, normal alone 7. Stage 3 on Hard without late3
  // (s3=1, k3=0) gives 8+3+4=15.
  const int ring = 8 - 2 * k.easy - k.normal + 4 * k.extreme + 3 * k.s3 + 4 * k.s3 * (1 + k.veryHard - k.k3);
  // The ring's starting angle grows with secondLifeFrames, so the rings rotate; at s=100 the
  // offset is 1.8 rad.
  const Real turn = (Real(0.018) + Real(0.007) * Real(k.extreme)) * Real(s);
  const Real ringSpeed =
      Real(4.3) + Real(0.5) * Real(k.veryHard) + Real(0.8) * Real(k.s3) + Real(1.1) * Real(k.extreme);
  const int ringType = k.extreme > 0 ? 310 : 6 + 16 * k.s3;
  for (int j = 0; j < ring; ++j) {
    const Real angle = turn + kTwoPi * Real(j) / Real(ring);
    FireBullet(m.x, m.y, Real(14), angle, ringSpeed, ringType);
  }
  const int target = enemy.targetPlayer[slot];
  const int side = hatch == 0 ? OtherSide(slot) : AimSide(slot);
  const int param = hatch == 0 ? 1 - target : target;
  // Extreme alone gives 1-2=-1, so the loop fires no aimed shots.
  const int aimed = 1 + k.veryHard - 2 * k.extreme + k.s3;
  for (int j = 0; j < aimed; ++j) {
    const Real speed = Real(1.9) + Real(0.4) * Real((1 - k.veryHard) * k.s3 + k.veryHard) + Real(0.5) * Real(j);
    const int i = FireBullet(m.x, m.y, Real(0), AimFrom(side, m), speed, 24);
    if (i >= 0) enemyBullet.param[i] = param;
  }
}

void FireHatches(int n, int slot, const LobsterTerms& k) {
  const int s = lobsterInstance.secondLifeFrames[n];
  // Never below 20; with all terms 0 it is 50.
  const int wait = std::max(50 - 30 * (k.extreme + k.veryHard + k.s3), 20);
  if (s < wait) return;
  // r cycles through 56 frames (72 with k3). The first 28 belong to hatch 0 and the rest to hatch
  // 1. With extreme both tests pass, so both hatches fire on every firing frame.
  const int r = (s - wait) % (56 + 16 * k.k3);
  // Example with all terms 0: wait 50 and interval 14, so s=50 gives r=0 and hatch 0 fires; r=14
  // fires hatch 0 again, then r=28 and r=42 fire hatch 1.
  const int interval = k.extreme > 0 ? 6 : 14 + 15 * k.easy + 10 * k.normal + 8 * k.k3 - k.s3;
  const bool inRange = enemy.x[slot] - cameraX > Real(50) && s < 10000 && r % interval == 0;
  if (!inRange) return;
  if (r < 28 * (1 + k.extreme)) FireHatch(slot, 0, s, k);
  if (r >= 28 * (1 - k.extreme)) FireHatch(slot, 1, s, k);
}

}  // namespace

LobsterPhases UpdateLobsterPhases(int slot, const LobsterTerms& k) {
  const int age = enemy.age[slot];
  // With all terms 0 the cycle is 104 frames; normal alone gives 184, s3 alone 94.
  const int cycle = 104 + 80 * k.normal - 10 * k.s3;
  LobsterPhases ph;
  // The gun phase is 0 at age 20 and every cycle after it. With all terms 0 the window covers
  // phases 0 to 29; with normal it covers 0 to 13.
  ph.gun = ModTrunc(age + cycle - 20, cycle);
  ph.gunOpen = 0 <= ph.gun && ph.gun < 30 + 8 * (k.veryHard + 2 * k.extreme - 2 * k.normal);
  // The turret phase is 0 at age 90, 235 and so on, and stays open for phases 0 to 60.
  ph.turret = ModTrunc(age + 55, 145);
  ph.turretOpen = 0 <= ph.turret && ph.turret <= 60 + 30 * k.veryHard - 20 * k.extreme;
  // Flips the target at turret phase 40, which is age 130 plus multiples of 145.
  if (ph.turret == 40) FlipEnemyTargetPlayer(slot);
  return ph;
}

void DrawLobsterBarrel(int n, int slot, int weapon, int x, int y, const LobsterPhases& ph) {
  if (weapon < 0 || weapon >= LobsterWeaponCount) return;
  TurnWeapon(n, slot, weapon, weapon == LobsterTopTurret ? ph.turretOpen : ph.gunOpen);
  const int flashTimer = enemy.flashTimer[slot];
  // An odd flash timer with preDrawnFlashImages set moves the source rectangle down 32 px to the
  // flash frame.
  const int f = (flashTimer % 2 != 0 && preDrawnFlashImages > 0) ? 32 : 0;
  // Bilinear filtering covers only the rotated barrel; it is set back to nearest at the end.
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  const KitImageHandle image = stageTextureImages[BarrelTextureSlot];
  const Real t = lobsterInstance.turretAngle[n][weapon];
  if (weapon == LobsterTopTurret) {
    DrawSpriteRotatedFlash(x, y, t, image, flashTimer % 2, 0, 14 + f, 126, 27 + f);
  } else {
    DrawSpriteRotatedFlash(x, y, t, image, flashTimer % 2, 16, 2 + f, 125, 12 + f);
  }
  KitSetTextureFilter(KitFilterNearest);
}

void FireLobsterWeapons(int n, int slot, const LobsterTerms& k, const LobsterPhases& ph) {
  // The first-life weapons fire only while secondLifeFrames is 0. FireHatches is called every
  // frame and gates itself through its wait.
  if (lobsterInstance.secondLifeFrames[n] == 0) {
    FireGuns(n, slot, k, ph);
    FireTurretFan(n, slot, k, ph);
    FireSmallGuns(slot, k);
    FireExtremeBursts(n, slot, k);
  }
  FireHatches(n, slot, k);
}
