// The Lrat: a large hovering gunship of rows 5 and 6 that sweeps in on one of
// seven curved routes, fires aimed fans from its front guns and bursts from
// its main gun, and leaves; destroyed, it sinks on screen for a few frames.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int LratSpriteSlot = 17;
constexpr int LratFlashSlot = 18;
constexpr int LratHitPoints = 1800;
// The size passed to TakeLockOnTarget.
constexpr int LratLockSize = 290;
// The lock, the shot window and destruction all wait until the age passes this value.
constexpr int LratMinAge = 15;

// Start values and the age rules of each route (brake, turn in, turn out,
// speed up, in that order).
struct LratRoute {
  Real startY, startHeading, startSpeed;
  AgeRule rules[5];
  int ruleCount;
};
constexpr Real Brake = Real(-0.093);
constexpr Real SpeedUp = Real(0.07);
// Indexed by pattern; RunLrat sends any pattern outside 0 to 6 to route 0. Routes 0 and 6 differ
// only in start y.
const LratRoute kRoutes[7] = {
    {Real(180), Real(kPi.Value() + 0.18), Real(4),
     {{20, 54, Brake, Real(-0.006)}, {270, 300, Real(0), Real(0.02)}, {255, 310, SpeedUp, Real(0)}}, 3},
    {Real(420), Real(kPi.Value() + 0.12), Real(4),
     {{26, 60, Brake, Real(-0.004)}, {250, 270, Real(0), Real(0.004)}, {235, 290, SpeedUp, Real(0)}}, 3},
    {Real(240), Real(kPi.Value() + 0.5), Real(4.558),
     {{30, 70, Brake, Real(0)}, {45, 70, Real(0), Real(-0.02)}, {270, 304, Real(0), Real(0.019)},
      {255, 310, SpeedUp, Real(0)}}, 4},
    {Real(400), Real(kPi.Value() - 0.12), Real(4),
     {{26, 60, Brake, Real(0.004)}, {250, 270, Real(0), Real(-0.004)}, {235, 290, SpeedUp, Real(0)}}, 3},
    {Real(480), Real(kPi.Value() + 0.12), Real(4),
     {{26, 60, Brake, Real(-0.004)}, {250, 270, Real(0), Real(0.004)}, {235, 290, SpeedUp, Real(0)}}, 3},
    {Real(187), Real(kPi.Value() - 0.4), Real(4),
     {{20, 54, Brake, Real(0.01212)}, {200, 230, Real(0), Real(0.011)}, {185, 240, SpeedUp, Real(0)}}, 3},
    {Real(150), Real(kPi.Value() + 0.18), Real(4),
     {{20, 54, Brake, Real(-0.006)}, {270, 300, Real(0), Real(0.02)}, {255, 310, SpeedUp, Real(0)}}, 3},
};

// The two explosions of the sinking, at (cameraX + x, y + h).
const ScriptedExplosion kSinkingExplosions[] = {
    {20002, 1, Real(20), Real(0), PiTimes(-0.3), Real(0.7), 1},
    {20004, 0, Real(75), Real(35), PiTimes(0.4), Real(0.5), 1},
};

void FireFrontFans(int slot, int p, int a) {
  if (extremeFlag > 0) return;
  // All terms 0 give shots at p 0 and 18. veryHard steps by 13 up to 26, giving 0, 13 and 26. Easy
  // caps p at 17, leaving only p=0.
  if (!(p <= 8 * veryHardFlag - easyFlag + 18 && p % (18 - 5 * veryHardFlag) == 0)) return;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // strong adds columns: with a=0 there are 2 columns, at -spread and +spread around the aim.
  const int c = a + 2;
  const Real spread = veryHardFlag > 0 ? Real(0.24) + Real(0.021) * Real(p)
                                       : Real(0.3) + Real(0.22) * Real(normalFlag + easyFlag);
  for (int v = 0; v < c; ++v) {
    const int m = c - 1 - 2 * v;
    // Only when both normal and easy are 0 does a second, slightly offset and faster shot per
    // column fire.
    for (int k = 0; k <= 1 - normalFlag - easyFlag; ++k) {
      for (int rep = 0; rep <= veryHardFlag; ++rep) {
        const Real aim = AimAngle(slot, x - Real(44), y - Real(32) - cameraY);
        const Real angle = aim - Real(c - 1) * spread + Real(k * m) * Real(0.08) / Real(c) + Real(2 * v) * spread;
        // On normal, the type is one higher before p reaches 18, since p/18 is 0 there.
        const int type = 101 + easyFlag + (1 - p / 18) * normalFlag + k;
        const Real speed = Real(3.7) + Real(0.35) * Real(k) + Real(0.4) * Real(a) + Real(0.8) * Real(rep);
        FireBullet(x - Real(40), y - Real(27), Real(4), angle, speed, type);
      }
    }
  }
}

// Fires only on extreme, at p 1, 13 and 25. It runs before FireMainGun in the frame and uses
// lratMainGunAngle as FireMainGun last set it at p=0.
void FireSideFans(int n, int slot, int p) {
  if (extremeFlag == 0 || !(0 < p && p <= 25 && p % 12 == 1)) return;
  const Real q = Real(0.2) + Real(0.008) * Real(p);
  for (int v = 0; v < 3; ++v) {
    for (int j = 0; j < 2; ++j) {
      const Real angle =
          lratMainGunAngle[n] - Real(2) * q + Real(2 * v) * q - Real(0.3) + Real(0.6) * Real(j);
      const int i = FireBullet(enemy.x[slot] - Real(40), enemy.y[slot] - Real(27), Real(4), angle, Real(6), 317);
      if (i >= 0) enemyBullet.param[i] = j == 0 ? 40 : -40;
    }
  }
}

void FireMainGun(int n, int slot, int p, int a) {
  // f is the last firing phase and g the step. With all terms 0: f=15 and g=8, so p 0 and 8.
  // veryHard alone gives f=17 and g=6, so 0, 6 and 12. Extreme gives f=9 and g=-2, so the even
  // phases 0 to 8.
  const int f = (7 * a + 2 * veryHardFlag + 15) * (1 - extremeFlag) + 9 * extremeFlag;
  const int g = (8 - std::min(a + 2 * veryHardFlag, 2 - 2 * (normalFlag + easyFlag))) * (1 - extremeFlag) -
                2 * extremeFlag;
  // The g!=0 test keeps the modulo from dividing by zero.
  if (!(p <= f && g != 0 && p % g == 0)) return;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // Aims once at the start of the burst; later shots reuse the stored angle.
  if (p == 0) lratMainGunAngle[n] = AimAngle(slot, x - Real(68), y + Real(44) - cameraY);
  const int c = 3 - 2 * easyFlag;
  Real s = Real(0.4);
  if (veryHardFlag > 0) s = Real(0.16) + Real(0.09) * Real(normalFlag) + Real(0.013) * Real(p);
  if (extremeFlag > 0) s = Real(0.05) + Real(0.025) * Real(p);
  for (int i = 0; i < c; ++i) {
    // Extreme adds a second copy of each shot with a spread 1.5 times wider and opposite tilts for
    // the odd shots.
    for (int rep = 0; rep <= extremeFlag; ++rep) {
      const int b = rep == 0 ? 1 : -1;
      const Real z = (Real(1) + Real(0.5) * Real(rep)) * s;
      const Real angle = lratMainGunAngle[n] - Real(c - 1) * z + Real(2 * i) * z +
                         Real(extremeFlag * b * (i % 2)) * Real(0.02);
      const Real speed = (Real(0.05) + Real(0.012) * Real(veryHardFlag) - Real(0.02) * Real(extremeFlag)) * Real(p) +
                         Real(0.3) * Real(extremeFlag + veryHardFlag) + Real(4.1) -
                         Real(0.7) * Real(rep * (1 - i % 2)) + Real(0.4) * Real(a);
      FireBullet(x - Real(104), y + Real(24), Real(5), angle, speed, 16 + 300 * extremeFlag);
    }
  }
}

void DrawLrat(int slot, Real h) {
  const int x = TruncInt(enemy.x[slot]);
  const int y = TruncInt(enemy.y[slot]) + TruncInt(h) - TruncInt(cameraY);
  const int flash = enemy.flashTimer[slot] % 2;
  const KitImageHandle image =
      FlashImage(stageSpriteImages[LratSpriteSlot], stageSpriteImages[LratFlashSlot], enemy.flashTimer[slot]);
  DrawSpriteRectFlash(x - 123, y - 75, image, flash, 0, 0, 255, 155);
  const int k = sceneFrame % 6;
  // A strip below the hull cycles through 6 frames, each 68 px tall, on sceneFrame.
  DrawSpriteRectFlash(x - 110, y - 17, image, flash, 0, 155 + 68 * k, 196, 223 + 68 * k);
}

void DestroyLrat(int slot, Real h) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real top = y + h - cameraY;
  enemy.age[slot] = DyingAge;
  // The age is set to DyingAge before DestroyRow, so firing stops from this frame on.
  DestroyRow(slot, {1, 11, {x - Real(170), top - Real(70), x + Real(120), top + Real(90)}, 600, x, y + h});
  const Real ex = cameraX + x;
  const Real ey = y + h;
  const int owner = CreditedSide(slot);
  SpawnExplosionAt(ex, ey, 0, PiTimes(-0.2), Real(3), owner, 0);
  SpawnExplosionAt(ex - Real(40), ey - Real(20), 2, PiTimes(-0.8), Real(1), owner, 0);
  SpawnExplosionAt(ex - Real(60), ey + Real(20), 3, kHalfPi, Real(2.4), owner, 0);
}

void RunLrat(int n) {
  const int slot = BeginRow(LratFirstRow, n);
  const int a = enemy.age[slot];
  // A bob of ±8 px; 57*n shifts the phase so instances bob out of step. The period is about 167
  // frames.
  const Real h = Real(8) * Sin(Real(playFrame + 57 * n) * Real(0.03769911184307752));
  scratchReal13 = h;
  // Any pattern outside 0 to 6 falls back to route 0.
  const int route = enemy.pattern[slot] >= 0 && enemy.pattern[slot] <= 6 ? enemy.pattern[slot] : 0;
  const LratRoute& r = kRoutes[route];

  if (a == 0) {
    enemy.hitPoints[slot] = LratHitPoints;
    enemy.flashTimer[slot] = 0;
    enemy.targetPlayer[slot] = SideFromHash(n);
    enemySpawnCount += 1;
  }
  if (a > LratMinAge && enemy.x[slot] > Real(0)) TakeLockOnTarget(slot, LratLockSize);
  // Runs after the lock test, which cannot pass at age 0 anyway.
  if (a == 0) {
    enemy.x[slot] = 760;
    enemy.y[slot] = r.startY;
    enemy.heading[slot] = r.startHeading;
    enemy.speed[slot] = r.startSpeed;
  }
  ApplyAgeRules(slot, a, r.rules, r.ruleCount);
  MoveByHeading(slot);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // The lock point is refreshed after the move, so it follows this frame's position plus the bob.
  if (a > LratMinAge && x > Real(0)) RefreshLockPoint(slot, x - Real(28), y + h + Real(2) - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    // Shots count only once x<660 and the age passes 15; the contact boxes are tested regardless.
    const bool window = x < Real(660) && a > LratMinAge;
    const Real top = y + h - cameraY;
    TestShotBox(slot, x - Real(110), top - Real(50), x + Real(100), top + Real(70), window);
    TestContactBox(x - Real(85), top - Real(10), x + Real(76), top + Real(76), slot);
    TestContactBox(x - Real(50), top - Real(40), x + Real(76), top - Real(10), slot);
    TestBombs(slot, x, y, window);
    CountDownFlash(slot);
    if (enemy.hitPoints[slot] < 1 && a >= LratMinAge + 1) DestroyLrat(slot, h);
  }

  DrawLrat(slot, h);

  if (enemy.age[slot] < DyingAge) {
    // strong is stageNumber/4 on Hard and above and 0 on normal or easy; for example, stage 5 on
    // Hard gives 1.
    const int strong = (stageNumber / 4) * (1 - normalFlag - easyFlag);
    // Hard with strong 0 gives a 120-frame cycle, strong 1 gives 100, and normal or easy gives
    // 240. p is 0 at age 20 and every cycle after it; a non-positive cycle pins p at 1.
    const int cycle = ((normalFlag + easyFlag) * 6 - strong + 6) * 20;
    const int p = cycle > 0 ? (cycle + enemy.age[slot] - 20) % cycle : 1;
    FireFrontFans(slot, p, strong);
    FireSideFans(n, slot, p);
    FireMainGun(n, slot, p, strong);
    // The flip comes after the guns, so the main gun's p=0 aim is taken at the old target.
    if (p == 0) FlipEnemyTargetPlayer(slot);
  }

  enemy.age[slot] += 1;
  liveCount += 1;
  if (enemy.x[slot] <= Real(0)) ReleaseTarget(slot);
  // The row is dropped once it leaves past x -132 or outside y -80 to 635.
  if (enemy.x[slot] < Real(-132) || enemy.y[slot] < Real(-80) || enemy.y[slot] > Real(635)) DropRow(slot);
  if (enemy.alive[slot] > 0 && enemy.age[slot] > DyingAge) {
    // The sinking explosions go to the frame's killer, not the row's.
    RunScriptedExplosionsFor(killer, enemy.age[slot], kSinkingExplosions, 2, cameraX + enemy.x[slot],
                             enemy.y[slot] + h);
  }
  // After destruction the row coasts, losing 2% of its speed each frame.
  if (enemy.alive[slot] > 0 && enemy.age[slot] >= DyingAge) enemy.speed[slot] = enemy.speed[slot] * Real(0.98);
  // The row is freed 8 frames after DyingAge.
  if (enemy.age[slot] > DyingAge + 7) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
  SettleFreeRow(slot);
}

}  // namespace

void UpdateLrat() { WalkRows(LratFirstRow, LratCount, 1, AnyAlive, RunLrat, lratActive); }
