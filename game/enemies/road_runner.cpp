// The RoadRunner: a small jet of rows 20 to 39 (alive 3, beside the Sparrow)
// that darts across the screen in loops, sweeps and homing runs, trails an
// exhaust flame and fires short aimed bursts. On Extreme most routes burst
// into a ring of bullets when destroyed.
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
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"

namespace {

// Index into stageSpriteImages for the 5-column sheet of 108×93 frames.
constexpr int RoadRunnerSpriteSlot = 127;
// Start speed of the loop and straight routes, written at age 0.
constexpr Real LoopSpeed = Real(8.9);

// Wide routes stay damageable until x = 840 instead of x = 640.
bool IsWide(int route) { return (route >= 5 && route <= 8) || route == 20; }

// The exhaust flame of each of the 16 directions: offset and angle.
struct Flame {
  int fx, fy;
  Real fa;
};
// One entry per 22.5° direction, chosen by the frame index q computed in DrawRoadRunner.
const Flame kFlames[16] = {
    {-35, -7, Real(0)},
    {-28, -19, Real(0.43)},
    {-19, -25, Real(0.78)},
    {-9, -34, Real(1.166)},
    {-3, -37, kHalfPi},
    {8, -35, Real(kHalfPi.Value() + 0.405)},
    {17, -24, Real(kPi.Value() - 0.78)},
    {26, -19, Real(kPi.Value() - 0.43)},
    {34, -6, kPi},
    {32, 5, Real(kPi.Value() + 0.35)},
    {23, 17, Real(kPi.Value() + 0.78)},
    {9, 32, Real(kPi.Value() + 1.2)},
    {-2, 35, PiTimes(1.5)},
    {-13, 31, Real(kTwoPi.Value() - 1.2)},
    {-27, 17, Real(kTwoPi.Value() - 0.78)},
    {-36, 4, Real(kTwoPi.Value() - 0.35)},
};

// The sweeps of routes 5 to 8; returns the lateral term.
int Sweep(int n, int slot, int route) {
  // The per-row route timer counts frames from the start of the sweep.
  int& t = roadRunnerRouteTimer[n];
  Real& speed = enemy.speed[slot];
  const int r = slot;
  const int c5 = stageNumber / 5;
  const Real lean = Real(n % 4) * Real(0.002) + Real(0.005);
  int term;
  Real rate;
  // While x ≥ 620 in the first 180 frames, speed is multiplied by 0.8 every frame, so the craft
  // brakes hard near the right edge.
  if (enemy.x[slot] >= Real(620) && t < 180) speed = speed * Real(0.8);
  if (route <= 6) {
    if (120 < t && t < 180) speed = speed * Real(0.95);
    if (199 < t && t < 300) speed = speed - lean;
    // For routes 5 and 6 the term is 100 until t = 99, falls to 3 at t = 129, stays at 2..5 until
    // t = 199, rises from 0 at t = 200 to 137 at t = 249, then stays at 140.
    if (t <= 99) {
      term = 100;
    } else if (t <= 129) {
      term = (1300 - 10 * t) / 3;
    } else if (t <= 199) {
      term = r % 4 + 2;
    } else if (t <= 249) {
      term = (14 * t - 2800) / 5;
    } else {
      term = 140;
    }
    rate = Real((n + 2) % 3) * Real(0.001) + Real(0.006) * Real(c5) + Real(0.014);
  } else {
    if (120 < t && t < 180) speed = speed * Real(0.96);
    if (199 < t && t < 280) speed = speed + lean;
    if (t < 100) {
      // For routes 7 and 8 the term starts at 100..140 and falls to a small value by t = 129. It
      // then goes from 0 at t = 240 to -126 at t = 279 and stays at -130, so these routes reverse
      // their sideways movement.
      term = (r % 5) * 10 + 100;
    } else if (t <= 129) {
      term = ((r % 5) + 10) * (130 - t) / 3;
    } else if (t <= 239) {
      term = ((n + 2) % 3) * 2 + 3;
    } else if (t <= 279) {
      term = (3120 - 13 * t) / 4;
    } else {
      term = -130;
    }
    rate = Real((n + 2) % 3) * Real(0.001) + Real(0.014);
  }
  t += 1;
  const Real shift = rate * Real(term);
  // Routes 5 and 7 move down by the shift and routes 6 and 8 move up.
  enemy.y[slot] = (route == 5 || route == 7) ? enemy.y[slot] + shift : enemy.y[slot] - shift;
  // Past sceneAuxCounter 10080, x is pushed further right each frame, by 0.02 for each count above
  // 10080.
  if (sceneAuxCounter > 10080) enemy.x[slot] = enemy.x[slot] + Real(sceneAuxCounter - 10080) * Real(0.02);
  return term;
}

// The drift of route 20; returns the lateral term.
int Drift(int n, int slot, int a) {
  int& t = roadRunnerRouteTimer[n];
  Real& speed = enemy.speed[slot];
  const int r = slot;
  if (a == 0) {
    // At age 0 the timer is seeded from the scene counters and the slot. For non-negative counters
    // the result lies in 25..74, so rows start the drift at different points.
    t = (((sceneFrame % 230) * ((sceneFrame % 64) * 23 + 62) + (sceneFrame % 236) * (sceneAuxCounter % 88) * r * 5) %
         100) / 2 + 25;
  }
  if (70 < t && t < 110) speed = speed * Real(0.975);
  if (209 < t && t < 290) speed = speed + (Real(n % 4) * Real(0.002) + Real(0.005));
  // f lies in 121..180. The term stays at 100 until t reaches f, then falls by 5 per frame down to
  // a floor of -300. With f = 150, t = 170 gives 0.
  const int f = 180 - (r * (n + 2) * 6) % 60;
  const int term = t < f ? 100 : std::max((f - t) * 400 / 80 + 100, -300);
  t += 1;
  const int hh = (n + 2) % 3;
  const Real v = (Real(0.0018) * Real(hh) + Real(0.009)) * Real(term);
  // k is an odd number from 3 to 9; together with side it gives each row its own constant sideways
  // drift.
  const int k = ((n * (n + 1) + 2) % 4) * 2 + 3;
  const Real side = Real(0.002) * Real(hh) + Real(0.1);
  // Each displacement is summed before it is added to the position.
  enemy.x[slot] = enemy.x[slot] + (Fabs(Cos(Real(0.9)) * v) + side * Cos(Real(1.3)) * Real(k));
  enemy.y[slot] = enemy.y[slot] + (side * Sin(Real(1.3)) * Real(k) + Sin(Real(0.9)) * v);
  // Past sceneAuxCounter 5959, speed grows by 0.09 every frame.
  if (sceneAuxCounter > 5959) speed = speed + Real(0.09);
  return term;
}

// The route step; returns the lateral term of the wide routes (0 for the others).
int FlyRoute(int n, int slot, int a) {
  const int route = enemy.pattern[slot];
  Real& heading = enemy.heading[slot];
  switch (route) {
    case 0:
    case 11: {
      // Routes 0 and 11 home in: the heading is wrapped next to the aim angle and then stepped
      // toward it by 0.013 per frame.
      const Real t = AimAngle(slot, enemy.x[slot], enemy.y[slot] - cameraY);
      heading = StepToward(WrapNear(heading, t, kTwoPi, kPi), t, Real(0.013));
      return 0;
    }
    case 1:
    case 2:
      if (a == 0) {
        // Loops enter from above (-40) or below (600). A turn of 0.02 per frame closes a full
        // circle in about 314 frames.
        enemy.y[slot] = route == 1 ? -40 : 600;
        heading = route == 1 ? Real(0.5) : Real(kPi.Value() + 0.6);
        enemy.speed[slot] = LoopSpeed;
      }
      heading = heading + Real(0.02);
      return 0;
    case 9:
    case 10:
      if (a == 0) {
        enemy.y[slot] = route == 9 ? -40 : 600;
        heading = route == 9 ? Real(kPi.Value() - 0.4) : Real(kPi.Value() + 0.4);
        enemy.speed[slot] = LoopSpeed;
      }
      // Route 9 turns by -0.018 and route 10 by +0.018 per frame, so the two loop in opposite
      // senses.
      heading = route == 9 ? heading - Real(0.018) : heading + Real(0.018);
      return 0;
    case 12:
    case 13:
      if (a == 0) {
        // Routes 12 and 13 fly straight at a heading of ±0.93.
        heading = route == 12 ? Real(0.93) : Real(-0.93);
        enemy.speed[slot] = LoopSpeed;
      }
      return 0;
    case 5:
    case 6:
    case 7:
    case 8:
      return Sweep(n, slot, route);
    case 20:
      return Drift(n, slot, a);
    default:
      return 0;
  }
}

void DrawRoadRunner(int slot, int route, int term) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // Rounds the heading to the nearest of 16 directions. 0.1963 is half a step, and adding 20π
  // keeps the sum positive for most headings. For example, heading 0 gives 160.5, so q = 0, and
  // π/2 gives 164.5, so q = 4.
  int q = TruncInt(Real(16) * (enemy.heading[slot] + PiTimes(20) + Real(0.1963)) / kTwoPi) % 16;
  // Covers headings that are still below -20π.
  if (q < 0) q += 16;
  Flame flame = kFlames[q];
  // Route 4 uses frame 16; the sweeps use lean frames 17..20 by the signed term (more than 12 or
  // 22 either way); route 20 uses frames 2 and 21..23 as its term falls.
  if (route == 4) {
    q = 16;
    flame.fx = 9;
    flame.fy = 30;
  } else if (route >= 5 && route <= 8) {
    const int sign = (route == 5 || route == 7) ? 1 : -1;
    const int lean = sign * term;
    if (lean > 12) q = 17;
    if (lean > 22) q = 18;
    if (lean < -12) q = 19;
    if (lean < -22) q = 20;
  } else if (route == 20) {
    flame = {-19, -25, Real(0.78)};
    q = 2;
    if (term <= 40) q = 21;
    if (term <= 5) q = 22;
    if (term < -29) q = 23;
  }
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  // The flame is 78 px long when framePhaseHalf4 is 0 and 48 px when it is 1.
  const int h = 78 - 30 * framePhaseHalf4;
  auto drawFlame = [&] {
    drawAlpha = 255;
    DrawSpriteRotatedScaled(x + Real(flame.fx) - Real(5), y + Real(flame.fy) - Real(h / 2) - Real(TruncInt(cameraY)),
                            flame.fa - kHalfPi, tex041Image, 258, 2, 272, 80, Real(14), Real(h));
  };
  // For frames 11..13 and 16 the flame is drawn over the body; for all others it is drawn under
  // it.
  const bool flameAfter = (11 <= q && q <= 13) || q == 16;
  if (!flameAfter) drawFlame();
  const int flash = enemy.flashTimer[slot] % 2;
  // Frame q sits in column q % 5 and row q / 5; q = 17 is at (216, 279).
  const int sx = 108 * (q % 5), sy = 93 * (q / 5);
  DrawSpriteRectFlash(TruncInt(x - Real(52)), TruncInt(y - Real(46) - Real(TruncInt(cameraY))),
                      stageSpriteImages[RoadRunnerSpriteSlot], flash, sx, sy, sx + 108, sy + 93);
  if (flameAfter) drawFlame();
}

void FireBurst(int n, int slot, int route) {
  const int r = slot;
  const int c5 = stageNumber / 5;
  // g is the firing interval. On Hard in stage 1 it is 5 × 8 = 40, with a floor of 13.
  int g = 5 * (9 - veryHardFlag - 2 * extremeFlag - stageNumber);
  if (g < 13) g = 13;
  // In stage 3, once sceneSubFrame is positive, the interval is 60 (30 on Extreme).
  if (stageNumber == 3 && sceneSubFrame > 0) g = 60 - 30 * extremeFlag;
  // Normal adds 60 frames and Easy adds 100.
  if (easyFlag + normalFlag > 0) g += 40 * easyFlag + 60;
  int count = 1;
  const Real spread = Real(0.28) - Real(0.2) * Real(extremeFlag);
  // Off Easy and Normal, route 11 fires a fan of 3 (5 on Extreme), 8 frames slower, or 6 frames
  // faster on Extreme.
  if (route == 11 && easyFlag + normalFlag == 0) {
    count = 3 + 2 * extremeFlag;
    g += 8 - 14 * extremeFlag;
  }
  // The sweeps use their own interval: 150 on Easy, 120 on Normal, 90 on Hard and 60 on Very Hard.
  if (route >= 5 && route <= 8) g = (2 * easyFlag + normalFlag - veryHardFlag + 3) * 30;
  if (g <= 0) return;
  // Fires when the fire counter matches r² modulo g, so rows fire at staggered frames, each once
  // every g frames.
  if ((r * r) % g != roadRunnerFireCounter[n] % g) return;
  // Holds fire in the first frames (the delay shrinks on Extreme and Very Hard) and once x is 220
  // or less.
  if (!(enemy.age[slot] > 10 - 8 * extremeFlag - 10 * veryHardFlag && enemy.x[slot] > Real(220))) return;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // Very Hard fires the burst twice, and the second copy is 0.6 faster.
  for (int rep = 0; rep <= veryHardFlag; ++rep) {
    for (int k = 0; k < count; ++k) {
      const Real angle = FanAngle(AimAngle(slot, x, y - cameraY), count, k, spread);
      const Real speed = Real(0.6) * Real(veryHardFlag + rep) + Real(c5) + Real(0.2) * Real(extremeFlag) + Real(4.9) -
                         Real(0.4) * Real(normalFlag) - Real(0.8) * Real(easyFlag);
      FireBullet(x, y, Real(22), angle, speed, 103 + 200 * extremeFlag);
    }
  }
}

// The Extreme death ring; a bullet that would start above screen y 4 or
// below 476 is not released (its search still runs).
void FireDeathRing(int slot) {
  // One ring, or two in stage 5 or on Very Hard.
  const int rings = std::min(stageNumber / 5 + veryHardFlag + 1, 2);
  for (int k = 0; k < 20; ++k) {
    for (int j = 0; j < rings; ++j) {
      // 20 bullets 18° apart, starting from kPi. The inner ring sits 15 px from the centre instead
      // of 22 and is 0.1 slower.
      const Real angle = kPi + kTwoPi * Real(k) / Real(20);
      const Real r = Real(22 - 7 * j);
      const Real bx = enemy.x[slot] + r * Cos(angle);
      const Real by = enemy.y[slot] + r * Sin(angle);
      const int i = FindFreeEnemyBullet();
      const Real screenY = by - cameraY;
      if (i < 0 || screenY < Real(4) || screenY > Real(476)) continue;
      PlaceBullet(i, bx, by, angle, Real(2.7) - Real(0.1) * Real(j), 306);
      enemyBullet.param[i] = 45 + 5 * veryHardFlag;
    }
  }
}

void DestroyRoadRunner(int slot, int route) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // Cleared before DestroyRow, so the row does not count as alive during the rest of this frame.
  enemy.alive[slot] = 0;
  DestroyRow(slot, {1, 15, {x - Real(22), y - Real(22) - cameraY, x + Real(22), y + Real(22) - cameraY}, 180, x, y});
  const bool sweep = route == 5 || route == 6;
  // The explosions of sweep routes 5 and 6 fly at heading 0 with speed 11. Other routes keep the
  // craft's heading at 0.8 of its speed.
  SpawnExplosionAt(cameraX + x, y, 3, sweep ? Real(0) : enemy.heading[slot],
                   sweep ? Real(11) : Real(0.8) * enemy.speed[slot], CreditedSide(slot), 0);
  const bool ring = route == 0 || (route >= 5 && route <= 8) || route == 11 || route == 20;
  if (extremeFlag > 0 && ring) FireDeathRing(slot);
}

void RunRoadRunner(int n) {
  const int slot = BeginRow(SmallCraftFirstRow, n);
  const int a = enemy.age[slot];
  const int route = enemy.pattern[slot];
  const bool wide = IsWide(route);

  if (a == 0) {
    // 80 hit points, set only on the first frame.
    enemy.hitPoints[slot] = 80;
    enemy.flashTimer[slot] = 0;
    enemy.targetPlayer[slot] = SideFromHash(n);
    enemySpawnCount += 1;
  }
  {
    const Real x = enemy.x[slot], y = enemy.y[slot];
    // Lockable after age 4 while strictly inside the 640×560 screen and alive.
    if (a > 4 && Real(0) < x && x < Real(640) && Real(0) < y && y < Real(560) && enemy.hitPoints[slot] > 0) {
      TakeLockOnTarget(slot, 240);
    }
  }
  // The route step runs before MoveByHeading, so a new heading or speed applies on the same frame.
  // The returned term chooses the lean frame in DrawRoadRunner.
  const int term = FlyRoute(n, slot, a);
  MoveByHeading(slot);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  if (a > 4) RefreshLockPoint(slot, x, y - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    // Damage needs y > -10, an age above 4, and x below 640 (840 for wide routes).
    const bool window = y > Real(-10) && x < Real(640 + 200 * (wide ? 1 : 0)) && a > 4;
    TestShotBox(slot, x - Real(70), y - Real(50) - cameraY, x + Real(100), y + Real(86) - cameraY, window);
    TestContactBox(x - Real(25), y - Real(25) - cameraY, x + Real(25), y + Real(25) - cameraY, -1);
    TestBombs(slot, x, y, window);
    if (a > 4) ApplyPointBlankRule(slot, x, y - cameraY);
    CountDownFlash(slot);
    // Destruction needs an age of at least 5, so damage taken earlier stays until then.
    if (enemy.hitPoints[slot] < 1 && a >= 5) DestroyRoadRunner(slot, route);
  }

  DrawRoadRunner(slot, route, term);
  FireBurst(n, slot, route);

  enemy.age[slot] += 1;
  roadRunnerFireCounter[n] += 1;
  liveCount += 1;
  // From age 41 on, leaving the screen releases the target. Going more than 50 px beyond it, or 60
  // px past the right edge, removes the row.
  if (enemy.age[slot] >= 41) {
    if (x <= Real(0) || x >= Real(640) || y <= Real(0) || y >= Real(560)) ReleaseTarget(slot);
    if (x < Real(-50) || x > Real(700) || y < Real(-50) || y > Real(600)) DropRow(slot);
  }
  SettleFreeRow(slot);
}

}  // namespace

void UpdateRoadRunner() {
  WalkRows(SmallCraftFirstRow, RoadRunnerCount, RoadRunnerKind, RoadRunnerKind, RunRoadRunner, roadRunnerActive);
}
