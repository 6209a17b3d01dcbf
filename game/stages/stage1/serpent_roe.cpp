// The Serpent's roe: pods dropped in pairs in the first attack cycle. Each
// falls tumbling into the sea, splashes in, floats rocking and drifting to
// the left and fires upward now and then. Rows 20 to 39; a roe keeps a
// screen x in the air and a world x once in the water.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_table.h"
#include "game/stages/stage1/serpent.h"

namespace {

constexpr int RoeHitPoints = 100;
constexpr int RoeLockSize = 400;
constexpr int RoeScore = 100;
constexpr int RoeSound = 14;
constexpr int RoeTextureSlot = 12;  // serpentroe.png
constexpr int WaterAge = 500;       // the age set at the splash into the water
constexpr int DamageAge = 504;      // damage counts from the age after this
// Base y of the sea surface, before each roe's own entry in roeWaterLevel is added.
constexpr int WaterLine = 390;

KitImageHandle RoeImage() { return stageTextureImages[RoeTextureSlot]; }

// Roe n settles at 390 plus roeWaterLevel[n], so the two roes of a pair can float at different
// heights.
Real WaterLineOf(int n) { return Real(WaterLine + roeWaterLevel[n]); }

// DestroyRow is given a 60 by 60 box around the screen position. Then alive and age are zeroed, so
// a row used again starts at age 0 and RunRoe repeats its first-frame set-up.
void Destroy(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sx = x - cameraX;
  const Real sy = y - cameraY;
  DestroyRow(slot, {1, RoeSound, {sx - Real(30), sy - Real(30), sx + Real(30), sy + Real(30)}, RoeScore, sx, y},
             false);
  enemy.alive[slot] = 0;
  enemy.age[slot] = 0;
  SpawnExplosionCounted(x, y, 2, 0, PiTimes(-0.1), Real(1.4), CreditedSide(slot), 0);
}

// In the water, at every age divisible by 14 (504, 518, 532 and so on), this claims the first idle
// timer of roeSplash[n] and sets it to 50. If every timer is busy, no ripple starts that frame.
void StartRipple(int n, int age) {
  if (!(age % 14 == 0 && age >= WaterAge)) return;
  for (int& timer : roeSplash[n]) {
    if (timer != 0) continue;
    timer = 50;
    return;
  }
}

// The fall: tumbling, faster each frame, until the water line is reached.
void Fall(int n, int slot) {
  // The fall speed is a/14 in integer steps plus 0.13, capped at 5. At age 0 it is 0.13, at age 28
  // it is 2.13, and from age 70 on it stays at 5. The speed field here only scales the sideways
  // drift.
  const int a = enemy.age[slot];
  enemy.heading[slot] += Real(0.012);
  const Real v = std::min(Real(a / 14) + Real(0.13), Real(5));
  enemy.y[slot] += v;
  enemy.x[slot] += v * enemy.speed[slot] * Real(0.2);
  const Real line = WaterLineOf(n);
  // On landing, y is clamped to the line and the sideways speed is halved. x turns from a screen x
  // into a world x. Age jumps to WaterAge, so RunRoe calls Fall no more.
  if (!(enemy.y[slot] > line)) return;
  enemy.y[slot] = line;
  enemy.speed[slot] = enemy.speed[slot] * Real(0.5);
  enemy.x[slot] += cameraX;
  enemy.age[slot] = WaterAge;
  // Picks one of setPieceParticle entries 0 to 9 for the splash. For n=7 it is 5*1+2=7; for n=12
  // it is 0+2=2.
  const int e = 5 * ((n % 10) % 2) + n % 5;
  setPieceParticle.timer[e] = 1;
  setPieceParticle.x[e] = enemy.x[slot] - Real(8);
  setPieceParticle.y[e] = line + Real(40);
}

// The bobbing offset of the drawn roe.
Real Bob(int a) {
  // For ages 500 to 559 the sine's frequency rises with t while its amplitude shrinks from 3.5 at
  // the splash towards 1.5. After that it swings steadily with amplitude 1.2.
  if (a < WaterAge) return Real(0);
  const Real t = Real(a - WaterAge);
  if (a < 560) return (Real(560 - a) / Real(30) + Real(1.5)) * Sin((Real(0.001) * t + Real(0.1)) * t);
  return Real(1.2) * Sin(Real(0.12) * t);
}

// Heading ramps from 0 to 0.195 over ages 500 to 539 and falls from 0.2 to 0.01 over 540 to 559.
// It then rocks on a 160-frame triangle between 0.12 and -0.12. At age 560, n=40 and m=40, giving
// 0.
void Rock(int slot, int a) {
  if (WaterAge <= a && a < 540) enemy.heading[slot] = Real(0.005) * Real(a - WaterAge);
  if (540 <= a && a < 560) enemy.heading[slot] = Real(0.01) * Real(560 - a);
  if (a >= 560) {
    const int n = (a - 520) % 160;
    const int m = n > 79 ? 160 - n : n;
    enemy.heading[slot] = Real(0.12) - Real(0.003) * Real(m);
  }
}

// From age 520 to 730 the speed drops by 0.08 a frame to a floor of -(16-n)/14; for n=2 that floor
// is -1. From age 731 to 789 it only lowers further while above -0.6. Any positive speed is
// clamped to 0, so x never increases here.
void Drift(int n, int slot, int a) {
  if (a < 520) return;
  Real& speed = enemy.speed[slot];
  if (a <= 730) {
    const Real floor = -Real(16 - n) / Real(14);
    speed -= Real(0.08);
    if (speed < floor) speed = floor;
  }
  if (731 <= a && a <= 789 && speed > Real(-0.6)) speed -= Real(0.01);
  if (speed > Real(0)) speed = Real(0);
  enemy.x[slot] += speed;
}

void Draw(int n, int slot, Real bob) {
  const int a = enemy.age[slot];
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  int px = TruncInt(x - Real(20));
  const int py = TruncInt(y - Real(13) + bob - Real(TruncInt(cameraY)));
  int sx = 2;
  int sy = 3;
  if (a < WaterAge) {
    const Real d = WaterLineOf(n) - y;
    SetDrawAlpha(RoeImage(), std::max(Real(1) - Real(0.01) * d, Real(0)));
    const Real w = Real(0.115) * d + Real(24);
    const Real h = Real(0.06) * d + Real(10);
    DrawSpriteRectStretched(x + Real(0.5) * d - Real(0.5) * w - Real(5),
                            y + d - Real(0.5) * h - Real(TruncInt(cameraY)), RoeImage(), 42, 33, 79, 50, w, h);
  } else {
    px = TruncInt(x - Real(20) - Real(TruncInt(cameraX)));
    // Frame choice: x 42 until age 540, x 82 for ages 540 to 547, then row y 33.
    if (a < 540) {
      sx = 42;
    } else if (a < 548) {
      sx = 82;
    } else {
      sy = 33;
    }
  }
  drawAlpha = 255;
  DrawSpriteRotatedFlash(px, py, enemy.heading[slot], RoeImage(), enemy.flashTimer[slot] % 2, sx, sy, sx + 39,
                         sy + 26);
  // The overlay stays fully opaque up to age 20, is at 0.5 at age 30 and is nearly clear at age
  // 39.
  if (a < 40) {
    SetDrawAlpha(RoeImage(), std::min(Real(0.05) * Real(40 - a), Real(1)));
    DrawSpriteRotated(px, py, enemy.heading[slot], RoeImage(), 86, 35, 125, 61);
  }
}

// Upward shots from the water, away from the ships and right of the firing line.
void Fire(int slot) {
  // The shot interval is 76 frames with no mode flag set and 156 with normalFlag alone. Shots come
  // at ages 550, 550+period and so on, only past a minimum screen x and with no ship within range.
  // With veryHardFlag at 1 three shots spread at 45° around straight up; otherwise one goes
  // straight up.
  if (easyFlag > 0) return;
  const int a = enemy.age[slot];
  const int period = 76 + 80 * normalFlag - 32 * veryHardFlag - 68 * extremeFlag;
  if (!(a >= 550 && (a - 550) % period == 0)) return;
  const Real sx = enemy.x[slot] - cameraX;
  if (!(sx > Real(190 + 100 * normalFlag - 30 * (veryHardFlag + extremeFlag)))) return;
  if (ShipWithin(sx, enemy.y[slot] - cameraY, Real(36000))) return;
  const Real mx = enemy.x[slot] - Real(1) - Real(TruncInt(cameraX));
  const Real my = enemy.y[slot] - Real(9);
  for (int k = 0; k <= 2 * veryHardFlag; ++k) {
    const Real angle = -kHalfPi - Real(veryHardFlag) * kPi / Real(4) + Real(k) * kPi / Real(4);
    FireBullet(mx, my, Real(8), angle, Real(3.1) + Real(1.2) * Real(extremeFlag), extremeFlag > 0 ? 316 : 16);
  }
}

void RunRoe(int n) {
  const int slot = currentSlot;
  if (enemy.age[slot] == 0) {
    enemy.hitPoints[slot] = RoeHitPoints;
    enemy.flashTimer[slot] = 0;
    for (int& timer : roeSplash[n]) timer = 0;
    enemy.targetPlayer[slot] = SideFromHash(n);
  }
  if (enemy.age[slot] >= WaterAge) {
    TakeLockOnTarget(slot, RoeLockSize);
    RefreshLockPoint(slot, enemy.x[slot] - Real(1) - cameraX, enemy.y[slot] + Real(6) - cameraY);
  }
  if (enemy.hitPoints[slot] > 0) {
    const Real sx = enemy.x[slot] - cameraX;
    const Real sy = enemy.y[slot] - cameraY;
    // Hits are tested from the first frame, but the window flag and the kill check at 177 both
    // need an age above 504.
    const bool window = enemy.age[slot] > DamageAge;
    TestShotBox(slot, sx - Real(50), sy - Real(50), sx + Real(50), sy + Real(50), window);
    TestBombs(slot, sx, enemy.y[slot], window);
    CountDownFlash(slot);
  }
  if (enemy.hitPoints[slot] < 1 && enemy.age[slot] > DamageAge) {
    Destroy(slot);
    return;
  }
  StartRipple(n, enemy.age[slot]);
  DrawRoeSplashes(n, slot);
  if (enemy.age[slot] < WaterAge) Fall(n, slot);
  // Age is read after Fall, because Fall may have set it to WaterAge. On the landing frame
  // Bob(500) is 0 and rocking starts at heading 0.
  const int a = enemy.age[slot];
  const Real bob = Bob(a);
  Rock(slot, a);
  Drift(n, slot, a);
  Draw(n, slot, bob);
  Fire(slot);
  AdvanceAge(slot);
  // Only roes in the water are dropped off the left edge; in the air x is a screen x.
  if (enemy.age[slot] > WaterAge && enemy.x[slot] - cameraX < Real(-34)) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

void UpdateSerpentRoe() {
  int walkFlag = 1;
  WalkRows(RoeFirstRow, RoeCount, 1, AnyAlive, RunRoe, walkFlag);
  DrawSplashBlock(0);
  // Clearing dronesActive closes this type's gate in the stage-1 call table. That happens only
  // once no roe is live and bossAttackTimers[1] is 0 or above 210.
  const int launch = bossAttackTimers[1];
  if (liveCount == 0 && (launch == 0 || launch > 210)) dronesActive = 0;
}
