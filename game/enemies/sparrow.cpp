// The Sparrow (alive 1) and its stronger look the Spitray (tier 1): small
// rotor craft of rows 20 to 39 that enter, aim at their side, turn away and
// fire aimed shots. Headings are in 256ths of a turn (128 = right, 0 = left).
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

// Spitray images in the stage sprite table: its sheet and its flash variant.
constexpr int SpitraySpriteSlot = 132;
constexpr int SpitrayFlashSlot = 133;
// Large enough that the age % interval test in FireSparrow passes only at multiples of 2000000.
constexpr int StoppedInterval = 2000000;

// One route: the slow-down window, the aim window, the release age, the turn
// rate, the speed-up age and the fire interval's halving and stop ages
// (0: none). Bounds: each rule states whether its ends are inclusive.
struct SparrowRoute {
  int slowFrom, slowTo;      // slowFrom < a < slowTo (or <= when slowFromInclusive)
  bool slowFromInclusive;
  Real slowFactor, slowAdd;  // s = factor x s + add
  int aimFrom, aimTo;        // aimFrom < a < aimTo (or <=)
  bool aimFromInclusive;
  // FlyRoute passes this flag as both the wrap and the mirror argument of AimTarget.
  bool aimWrap;              // the 232 wrap and the mirror of the aim target
  int release;               // release age (0 none)
  bool releaseAimOnly;       // the release only copies the aim heading
  Real turnRate;             // 0: no turn
  int speedUpAfter;          // a > speedUpAfter: speed up (0 none)
  Real speedUpStep, speedUpLimit;
  int halveAt, stopAt;       // 0 none
};

// Route 1 steers its heading directly and is handled apart.
const SparrowRoute kRoutes[7] = {
    {40, 90, true, Real(0.9), Real(0.15), 40, 100, true, true, 100, false, Real(2), 133, Real(0.11), Real(7), 134, 220},
    {0, 0, false, Real(1), Real(0), 0, 0, false, false, 0, false, Real(0), 0, Real(0), Real(0), 0, 0},
    {37, 70, false, Real(0.9), Real(0.15), 37, 80, false, true, 80, false, Real(2), 113, Real(0.11), Real(7), 114, 200},
    {32, 78, false, Real(0.9), Real(0.15), 32, 80, false, true, 80, false, Real(2), 113, Real(0.11), Real(7), 114, 200},
    {40, 60, true, Real(0.86), Real(0.17), 40, 70, true, false, 70, true, Real(0), 83, Real(0.11), Real(7), 0, 90},
    {40, 90, true, Real(0.9), Real(0.1), 40, 200, true, true, 200, false, Real(2), 233, Real(0.11), Real(7), 234, 320},
    {59, 158, false, Real(0.98), Real(0), 19, 230, false, true, 200, false, Real(1.5), 233, Real(0.07), Real(5.7), 0, 0},
};

// The upper end is always exclusive; only the lower end can be inclusive.
bool InWindow(int a, int from, int to, bool fromInclusive) {
  return (fromInclusive ? a >= from : a > from) && a < to;
}

// The heading (256ths) that points at the aim side from the craft.
int AimTarget(int slot, bool wrap, bool mirror) {
  // Aims from 18 below the craft's origin, in screen space.
  const Real angle = AimAngle(slot, enemy.x[slot], enemy.y[slot] + Real(18) - cameraY);
  // Converts radians to 256ths with 128 at angle 0: angle 0 gives 128 (right), angle pi gives 0
  // (left), and angles past pi give negative values until the next line wraps them.
  int t = 128 - TruncInt(Real(256) * angle / kTwoPi);
  if (t < 0) t += 256;
  // Wrap moves 233 to 255 down to -23 to -1, so targets just past left are treated as near 0.
  if (wrap && t > 232) t -= 256;
  // Mirror reflects 152 to 232 into 104 to 24.
  if (mirror && 152 <= t && t <= 232) t = 256 - t;
  return t;
}

void TurnAimHeading(int n, int t) {
  // The stored aim heading is brought near t by WrapNear over a 256 range before stepping by 3
  // toward t.
  const int h = WrapNear(sparrowAimHeading[n], t, 256, 128);
  sparrowAimHeading[n] = StepToward(h, t, 3);
}

// Route 1: the heading itself follows the clamped aim target.
void SteerRouteOne(int n, int slot) {
  int t = AimTarget(slot, true, false);
  // These two lines leave no target strictly between 164 and 220: 192 to 220 goes to 220, and 164
  // to 191 goes to 164.
  if (192 <= t && t <= 220) t = 220;
  if (164 <= t && t <= 191) t = 164;
  Real h = WrapNear(enemy.heading[slot], Real(t), Real(256), Real(128));
  // Moves 0.5 per frame and stops within 1 of the target, so the heading settles without
  // oscillating.
  if (Real(t - 1) > h) {
    h = h + Real(0.5);
  } else if (Real(t + 1) < h) {
    h = h - Real(0.5);
  }
  enemy.heading[slot] = h;
  sparrowAimHeading[n] = TruncInt(h);
}

void FlyRoute(int n, int slot, int a) {
  const int route = sparrowRoute[n];
  // Routes outside 0 to 6 get no speed or heading changes here.
  if (route < 0 || route > 6) return;
  if (route == 1) {
    SteerRouteOne(n, slot);
    return;
  }
  const SparrowRoute& r = kRoutes[route];
  Real& s = enemy.speed[slot];
  if (InWindow(a, r.slowFrom, r.slowTo, r.slowFromInclusive)) s = r.slowFactor * s + r.slowAdd;
  if (InWindow(a, r.aimFrom, r.aimTo, r.aimFromInclusive)) TurnAimHeading(n, AimTarget(slot, r.aimWrap, r.aimWrap));
  if (a == r.release) {
    enemy.heading[slot] = sparrowAimHeading[n];
    // Adding 2560 keeps the modulo non-negative down to -2560; for example an aim of -10 gives
    // 246, which is above 192, so the heading becomes 0 (left).
    if (!r.releaseAimOnly && (sparrowAimHeading[n] + 2560) % 256 > 192) enemy.heading[slot] = 0;
  }
  // Turns only upward toward sparrowTurnTarget, by turnRate per frame after release, and the
  // sprite's aim heading follows.
  if (r.turnRate > Real(0) && a > r.release && Real(sparrowTurnTarget[n]) > enemy.heading[slot]) {
    enemy.heading[slot] = enemy.heading[slot] + r.turnRate;
    sparrowAimHeading[n] = TruncInt(enemy.heading[slot]);
  }
  // Adds a full step while below the limit, so speed can pass the limit by less than one step (for
  // example 0.11 over a limit of 7).
  if (a > r.speedUpAfter && s < r.speedUpLimit) s = s + r.speedUpStep;
  if (a == r.halveAt) sparrowFireInterval[n] /= 2;
  // Firing stops at this age except on extreme.
  if (a == r.stopAt && extremeFlag == 0) sparrowFireInterval[n] = StoppedInterval;
  if (route == 6 && stageNumber == 3 && 10000 <= sceneAuxCounter && sceneAuxCounter <= 10299) {
    // Shifts the craft left by 15.69 when the counter is at 10000, shrinking by 0.0523 per count
    // to 0.0523 at 10299.
    enemy.x[slot] = enemy.x[slot] - Real(10300 - sceneAuxCounter) * Real(0.0523);
  }
}

// 256ths to radians: heading 128 gives 0 (right), 0 gives pi (left), and 64 gives pi / 2.
Real FlightAngle(int slot) { return (Real(128) - enemy.heading[slot]) * kTwoPi / Real(256); }

int SpriteFrame(int n) {
  const int h = (sparrowAimHeading[n] + 2560) % 256;
  const bool narrow = sparrowRoute[n] == 1 || sparrowRoute[n] == 4;
  const int rightEnd = narrow ? 247 : 234;
  if (h < 8 || h > rightEnd) return 1;
  // Maps 8 to 151 onto frames 2 to 10 in blocks of 16; for example 8 to 23 gives 2 and 136 to 151
  // gives 10. The routine uses frames 0 to 10, which matches the 11 entries of the two tables
  // below.
  if (h <= 151) return (h - 8) / 16 + 2;
  if (h <= (narrow ? 159 : 189)) return 10;
  return 0;
}

const int kSparrowDx[11] = {-2, -6, 1, 5, 1, 0, -1, -5, -1, 6, 2};
const int kRotorOffsets[11][6] = {
    {24, 61, 49, 35, 84, 59}, {39, 70, 36, 40, 90, 51}, {53, 74, 31, 45, 90, 42}, {70, 72, 29, 52, 80, 32},
    {82, 69, 31, 58, 75, 30}, {91, 67, 33, 67, 62, 30}, {91, 58, 40, 69, 48, 30}, {93, 52, 52, 72, 42, 32},
    {91, 45, 69, 74, 32, 42}, {86, 40, 83, 70, 32, 51}, {72, 35, 98, 61, 37, 59},
};

void DrawSparrow(int n, int slot, int f) {
  const int x = TruncInt(enemy.x[slot]);
  const int y = TruncInt(enemy.y[slot]) - TruncInt(cameraY);
  const int flash = enemy.flashTimer[slot] % 2;
  if (sparrowTier[n] == 0) {
    // The Sparrow sheet holds 102 x 84 cells in 6 columns; its rotor strip cycles through 8 rows
    // of 47 by age.
    const int bx = 102 * (f % 6), by = 84 * (f / 6);
    DrawSpriteRectFlash(x + kSparrowDx[f] - 51, y - 20, sparrowImage, flash, bx, by, bx + 102, by + 84);
    const int ry = 47 * (enemy.age[slot] % 8);
    DrawSpriteRectFlash(x - 49, y - 18, rotor6_2Image, flash, 0, ry, 97, ry + 47);
    return;
  }
  const KitImageHandle image = FlashImage(stageSpriteImages[SpitraySpriteSlot], stageSpriteImages[SpitrayFlashSlot],
                                          enemy.flashTimer[slot]);
  // The Spitray uses 123 x 89 cells in 4 columns, and its rotor blades animate with playFrame % 4
  // rather than age.
  const int k = playFrame % 4, g = f % 4, w = f / 4;
  DrawSpriteRectFlash(x - 61, y - 24, image, flash, 123 * g, 89 * w, 123 * g + 123, 89 * w + 89);
  const int* o = kRotorOffsets[f];
  DrawSpriteRectFlash(x + o[0] - 76, y + o[1] - 31, image, flash, 370 + 30 * k, 446, 400 + 30 * k, 460);
  DrawSpriteRectFlash(x + o[2] - 76, y + o[3] - 31, image, flash, 460 - 30 * k, 461, 490 - 30 * k, 475);
  DrawSpriteRectFlash(x + o[4] - 76, y + o[5] - 31, image, flash, 370 + 30 * k, 446, 400 + 30 * k, 460);
  // An overlay drawn from the cell three rows (267) below the body cell.
  DrawSpriteRectFlash(x - 61, y - 24, image, flash, 123 * g, 89 * w + 267, 123 * g + 123, 89 * w + 356);
}

void FireSparrow(int n, int slot) {
  const int age = enemy.age[slot];
  // Route 1 offsets its firing phase by its turn target.
  const int phase = sparrowRoute[n] == 1 ? age + sparrowTurnTarget[n] : age;
  // RunSparrow raises the interval to at least 5 before this call, so the modulo never divides by
  // zero.
  if (phase % sparrowFireInterval[n] != 0) return;
  // The age threshold is 10 normally, 2 on extreme and 0 on very hard, and the craft must be past
  // x 220.
  if (!(age > 10 - 8 * extremeFlag - 10 * veryHardFlag && enemy.x[slot] > Real(220))) return;
  const Real x = enemy.x[slot];
  const Real muzzleY = enemy.y[slot] + Real(18);
  // extremeFlag 1 fires a second shot, 0.2 faster. Stage 1 normal gives speed 4.6; stage 3 very
  // hard gives 0.84 + 0.4 + 4.6 = 5.84.
  for (int k = 0; k <= extremeFlag; ++k) {
    const Real angle = AimAngle(slot, x, muzzleY - cameraY);
    const Real speed = (Real(0.12) * Real(stageNumber - 1) + Real(0.6)) * Real(veryHardFlag) +
                       Real(0.2) * Real(stageNumber - 1 + k) + Real(4.6);
    FireBullet(x, muzzleY, Real(22), angle, speed, 103 + 200 * extremeFlag);
  }
}

void FireSpitray(int n, int slot, int f) {
  const int age = enemy.age[slot];
  const int r = slot;
  // An offset of 0 to 88 from n and the row, added to the age so rows fire out of step.
  const int h = (2 * ((n + 6) * (n + 2) + 4 * r + 24)) % 90 + age;
  const int lean = normalFlag + 2 * easyFlag;
  // For example, on stage 2 the interval is 185 on normal (lean 1) and 245 on easy (lean 2).
  const int m = stageNumber == 5 ? (lean * 6 - veryHardFlag + 9) * 10 : (lean * 4 - veryHardFlag) * 15 + 125;
  if (m == 0 || h % m != 0 || age <= 30 - 20 * (veryHardFlag + extremeFlag)) return;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot] + Real(30);
  const Real a0 = AimAngle(slot, x, y - cameraY);
  const Real stageTerm = Real(0.25) * Real(stageNumber - 3);
  // The difficulty terms, added one by one to what comes before them.
  auto withDifficulty = [](Real v) {
    return v + Real(5.1) - Real(0.55) * Real(normalFlag) - Real(1.1) * Real(easyFlag) + Real(0.5) * Real(veryHardFlag);
  };
  auto fire = [&](Real angle, Real speed, int type) {
    const int i = FindFreeEnemyBullet();
    // A shot is dropped when no bullet slot is free; the muzzle lies 42 out in x and 20 in y along
    // the angle.
    if (i >= 0) PlaceBullet(i, x + Real(42) * Cos(angle), y + Real(20) * Sin(angle), angle, speed, type);
  };
  if (extremeFlag == 0) {
    // j 0 fires two shots at a0 itself. For example normal runs j 0 to 1, giving 4 shots, each
    // pair 0.25 slower and 0.014 wider.
    for (int j = 0; j <= 2 + veryHardFlag - 2 * easyFlag - normalFlag; ++j) {
      const Real speed = withDifficulty(stageTerm + Real(0.3) * Real(f / 4)) - Real(0.25) * Real(j);
      fire(a0 - Real(0.014) * Real(j), speed, 130);
      fire(a0 + Real(0.014) * Real(j), speed, 130);
    }
    return;
  }
  // Four rows of 4, 3, 2 and 1 shots (10 in all, doubled on very hard), each row 0.25 faster than
  // the one before.
  for (int v = 0; v < 4; ++v) {
    const int count = 4 - v;
    for (int u = 0; u < count; ++u) {
      for (int b = 0; b <= veryHardFlag; ++b) {
        const Real speed = withDifficulty((Real(0.25) * Real(v) - Real(1)) + stageTerm + Real(0.3) * Real(b));
        fire(FanAngle(a0, count, u, Real(0.016)), speed, 303);
      }
    }
  }
}

void RunSparrow(int n) {
  const int slot = BeginRow(SmallCraftFirstRow, n);
  const int a = enemy.age[slot];
  const int tier = sparrowTier[n] == 0 ? 0 : 1;

  if (a == 0) {
    // Chosen once, on spawn, from the score and multiplier.
    enemy.targetPlayer[slot] = SideFromHash(n + scoreSeed % 34 + topMultiplier % 21);
    enemy.hitPoints[slot] = 80 + 360 * tier;
    sparrowAimHeading[n] = TruncInt(enemy.heading[slot]);
    enemySpawnCount += 1;
    // Integer division truncates: stage 1 gives 24 and stage 3 gives (-6)/2 + 24 = 21.
    if (extremeFlag > 0) sparrowFireInterval[n] = (3 - 3 * stageNumber) / 2 + 24;
  }
  // Lock-on and its lock point start at age 20.
  if (a >= 20) TakeLockOnTarget(slot, 240);
  FlyRoute(n, slot, a);
  const Real angle = FlightAngle(slot);
  const Real s = enemy.speed[slot];
  // Moves after FlyRoute, so this frame's heading and speed changes already apply.
  enemy.x[slot] = enemy.x[slot] + s * Cos(angle);
  enemy.y[slot] = enemy.y[slot] + s * Sin(angle);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  if (a > 19) RefreshLockPoint(slot, x, y + Real(27) - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    // Shots and bombs count only once the craft is left of x 640 and older than 16.
    const bool window = x < Real(640) && a > 16;
    TestShotBox(slot, x - Real(70), y - Real(50) - cameraY, x + Real(100), y + Real(86) - cameraY, window);
    const Real q = Real(20 * tier);
    TestContactBox(x - Real(25) - q, y - Real(10) - q - cameraY, x + Real(25) + q, y + Real(35) + q - cameraY, slot);
    TestBombs(slot, x, y, window);
    if (tier == 0 && a > 16) ApplyPointBlankRule(slot, x, y - cameraY);
    CountDownFlash(slot);
    // A craft cannot be destroyed before age 17 even if its hit points are gone.
    if (enemy.hitPoints[slot] < 1 && a >= 17) {
      enemy.alive[slot] = 0;
      const Real half = Real(22 + 15 * tier);
      const Real cy = y + Real(27) - cameraY;
      DestroyRow(slot, {1, tier == 0 ? 15 : 9, {x - half, cy - half, x + half, cy + half}, 200 + 130 * tier, x,
                        y + Real(27)});
      SpawnExplosionAt(cameraX + x, y + Real(15), 3 - 3 * tier, angle, Real(2) * s / Real(3), CreditedSide(slot), 0);
    }
  }

  const int f = SpriteFrame(n);
  // Raises the interval to at least 5 before FireSparrow uses it as a divisor.
  if (sparrowFireInterval[n] < 5) sparrowFireInterval[n] = 5;
  // Applied once, at age 1: normal doubles the interval and easy quadruples it.
  if (a == 1 && easyFlag + normalFlag > 0) sparrowFireInterval[n] *= normalFlag + 3 * easyFlag + 1;
  DrawSparrow(n, slot, f);
  if (tier == 0) {
    FireSparrow(n, slot);
  } else {
    FireSpitray(n, slot, f);
  }

  // The age advances after firing, so FireSparrow and FireSpitray saw the age from the start of
  // the frame.
  enemy.age[slot] += 1;
  liveCount += 1;
  // Removed only after age 80, when outside -50 to 700 in x or -50 to 600 in y.
  if (enemy.age[slot] > 80 && (x < Real(-50) || x > Real(700) || y < Real(-50) || y > Real(600))) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

void UpdateSparrow() { WalkRows(SmallCraftFirstRow, SparrowCount, SparrowKind, SparrowKindAlt, RunSparrow, sparrowActive); }
