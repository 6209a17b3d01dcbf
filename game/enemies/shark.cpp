// The Shark: a large armed craft of rows 50 to 53 that crosses the screen
// from the right, slowing as it comes in, with two turning gun turrets and
// two ring emitters. The turrets fire lines of aimed shots (the second at the
// other side in a two-player game), the emitters expanding rings. Destroyed,
// it sinks for sixteen frames with a chain of explosions. x is a screen x,
// y a world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

// Drives the Sharks in the rows from SharkFirstRow. Each frame RunShark flies the route set by the
// row's pattern, tests hits, fires rings and aimed lines, turns the turrets, draws and ages the
// row. Firing is timed by two cycles, BodyPhase for the emitters and TurretPhase for the turrets,
// and FrameTerms derives their lengths from the difficulty flags. Turret angles and each volley's
// kept line angle live in sharkInstance under the instance index n. Once destroyed, a row ages
// from SecondLifeAge through RunWreck, which sinks it, plays the scripted explosions and frees the
// row. Some tutorial patterns are freed later and freeze the tutorial.
constexpr int SharkSpriteSlot = 34;
constexpr int SharkFlashSlot = 35;
constexpr int SharkHitPoints = 2400;
constexpr int SharkLockSize = 300;
// Before this age, shots and bombs are tested with the window flag off, lock-on is not taken and
// the Shark is not destroyed.
constexpr int MinAge = 30;
constexpr int WreckEndAge = 10016;
// The turrets are held within 0.28 rad of pi.
constexpr Real TurretLow = Real(kPi.Value() - 0.28);
constexpr Real TurretHigh = Real(kPi.Value() + 0.28);

// The wreck's explosions, at (x + cameraX, y).
const ScriptedExplosion kWreckExplosions[] = {
    {10001, 0, Real(-130), Real(20), PiTimes(0.9), Real(0), 0},
    {10002, 3, Real(-60), Real(-30), PiTimes(-0.6), Real(0.5), 0},
    {10002, 1, Real(35), Real(-3), PiTimes(-0.25), Real(0.3), 1},
    {10003, 0, Real(-10), Real(70), PiTimes(0.8), Real(0.5), 1},
    {10005, 2, Real(10), Real(-60), PiTimes(-0.7), Real(0.7), 0},
    {10006, 0, Real(0), Real(-90), PiTimes(-0.4), Real(0.4), 0},
    {10007, 0, Real(180), Real(-24), PiTimes(-0.4), Real(0.2), 0},
    {10007, 4, Real(120), Real(-50), PiTimes(-0.8), Real(0.6), 0},
    {10009, 0, Real(-80), Real(-10), PiTimes(-0.7), Real(0.4), 0},
    {10009, 2, Real(20), Real(20), PiTimes(-0.1), Real(0.7), 1},
};
// The count comes from the array size.
constexpr int WreckExplosionCount = sizeof kWreckExplosions / sizeof kWreckExplosions[0];

// The tutorial patterns that stay (unseen) past the end of the wreck and
// then freeze the tutorial: pattern, free age, freeze length.
struct TutorialEnd {
  int pattern, age, freezeLength;
};
const TutorialEnd kTutorialEnds[] = {{56, 10054, 100}, {66, 10032, 100}, {76, 10032, 200}, {86, 10040, 710}};

// The values of one frame of one row.
struct Terms {
  // Copies of easyFlag, normalFlag, veryHardFlag and extremeFlag, as set by FrameTerms.
  int E, N, VH, EX;
  int t;       // 1 while a tutorial runs
  int Cb, Ct;  // body and turret cycles
};

// Cb is 160 frames with no flags, 120 with veryHardFlag and 180 with extremeFlag. Ct is 130, or
// 105 with extremeFlag. t passes tutorialPlayback through when it is below 1 and caps it at 1.
Terms FrameTerms() {
  Terms t;
  t.E = easyFlag;
  t.N = normalFlag;
  t.VH = veryHardFlag;
  t.EX = extremeFlag;
  t.t = tutorialPlayback < 1 ? tutorialPlayback : 1;
  t.Cb = 20 * (8 - 2 * t.VH + t.EX);
  t.Ct = 130 - 25 * t.EX;
  return t;
}

// Body phase 0 falls at age 36. For example, with Cb 160, age 57 gives body phase 21, the first
// firing phase. With no flags, turret phase 0 falls at age 30. Both sums stay nonnegative, so %
// gives phases from 0 to the cycle length minus 1.
int BodyPhase(const Terms& t, int age) { return (age + t.Cb - 36) % t.Cb; }
int TurretPhase(const Terms& t, int age) { return (age + t.Ct + 15 * t.EX - 30 - 8 * t.VH) % t.Ct; }

// Start values of the route patterns; false for a pattern that flies straight.
struct SharkRoute {
  Real y, heading, turn;
};
// Pattern 7 and every pattern ending in 6 start at a height of 50 * (4 * last digit - 20 -
// tutorial). That gives 200 for pattern 6 outside a tutorial and 150 inside one, and 400 or 350
// for pattern 7.
bool RouteOf(int pattern, int tutorial, SharkRoute& r) {
  const Real down = Real(kPi.Value() + 0.204);
  const Real up = Real(kPi.Value() - 0.204);
  const Real shallow = Real(kPi.Value() - 0.102);
  switch (pattern) {
    case 0: r = {Real(190), down, Real(-0.006)}; return true;
    case 1: r = {Real(400), up, Real(0.006)}; return true;
    case 2: r = {Real(260), down, Real(-0.006)}; return true;
    case 3: r = {Real(330), up, Real(0.006)}; return true;
    case 4:
    // Patterns 4 and 5 start at 260 and 298.
    case 5: r = {Real(38 * pattern + 108), shallow, Real(0.003)}; return true;
    default: break;
  }
  if (pattern == 7 || pattern % 10 == 6) {
    r = {Real(50 * (4 * (pattern % 10) - 20 - tutorial)), shallow, Real(0.003)};
    return true;
  }
  return false;
}

// Route patterns start at screen x 830 with speed 4. From age 29 the speed drops 0.054 a frame,
// reaching about 1.8 by age 70; the brake ends at 67 late in stage 1 under dynamic rank. From age
// 30 to 65 the heading turns toward about pi. For example, pi + 0.204 - 0.006 * 35 ends within
// 0.01 of pi.
void FlyRoute(int slot, int age, const Terms& t) {
  SharkRoute r;
  if (RouteOf(enemy.pattern[slot], t.t, r)) {
    if (age == 0) {
      enemy.x[slot] = 830;
      enemy.speed[slot] = Real(4.0);
      enemy.y[slot] = r.y;
      enemy.heading[slot] = r.heading;
    }
    const int brakeEnd = (stageNumber == 1 && dynamicRank > 0 && sceneFrame > 4600) ? 67 : 70;
    const AgeRule rules[2] = {{29, brakeEnd, Real(-0.054), Real(0)}, {30, 65, Real(0), r.turn}};
    ApplyAgeRules(slot, age, rules, 2);
    // Near the left edge it speeds up again by 0.04 a frame, up to 2.8.
    if (enemy.x[slot] < Real(140) && enemy.speed[slot] < Real(2.8)) enemy.speed[slot] = enemy.speed[slot] + Real(0.04);
  }
  // Other patterns skip the setup and the rules, and move only by their existing heading and
  // speed.
  MoveByHeading(slot);
}

// Two shot boxes and two contact boxes, with y converted to screen y. Before MinAge the shot and
// bomb tests get the window flag false.
void TestHits(int slot, int age) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const bool window = age >= MinAge;
  TestShotBox(slot, x - Real(204), y - Real(10) - cameraY, x + Real(140), y + Real(82) - cameraY, window);
  TestShotBox(slot, x - Real(160), y - Real(115) - cameraY, x + Real(210), y + Real(35) - cameraY, window);
  TestContactBox(x - Real(166), y - Real(10) - cameraY, x + Real(128), y + Real(66) - cameraY, slot);
  TestContactBox(x - Real(125), y - Real(70) - cameraY, x + Real(210), y + Real(40) - cameraY, slot);
  TestBombs(slot, x, y, window);
  CountDownFlash(slot);
}

// Setting the age to SecondLifeAge hands the row to RunWreck. The explosions add cameraX, since
// the Shark's x is a screen x.
void DestroyShark(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  enemy.age[slot] = SecondLifeAge;
  DestroyRow(slot, {2, 9, {x - Real(206), y - Real(102) - cameraY, x + Real(204), y + Real(93) - cameraY}, 640,
                    x - Real(21), y - Real(22)});
  const Real ex = x + cameraX;
  const int owner = CreditedSide(slot);
  SpawnExplosionCounted(ex + Real(50), y + Real(20), 0, 2, PiTimes(0.5), Real(1.0), owner, 0);
  SpawnExplosionCounted(ex + Real(-129), y + Real(32), 2, 1, PiTimes(-0.7), Real(0.4), owner, 0);
  SpawnExplosionCounted(ex + Real(60), y + Real(65), 1, 1, PiTimes(0.4), Real(1.3), owner, 0);
  SpawnExplosionCounted(ex + Real(-60), y + Real(60), 1, 1, PiTimes(0.88), Real(0.3), owner, 0);
}

// A bullet with the ring param.
void FireRingBullet(Real x, Real y, Real r, Real angle, Real speed, int type) {
  const int i = FireBullet(x, y, r, angle, speed, type);
  if (i >= 0) enemyBullet.param[i] = 350;
}

Real EmitterX(int slot, int e) { return enemy.x[slot] + Real(e == 0 ? -71 : -25); }
Real EmitterY(int slot, int e) { return enemy.y[slot] + Real(e == 0 ? -31 : 25); }

void FireRings(int slot, const Terms& t) {
  const int age = enemy.age[slot];
  // Fires only while easyFlag and extremeFlag are both clear and the Shark is whole.
  if (t.E != 0 || t.EX != 0 || age >= SecondLifeAge) return;
  const int B = BodyPhase(t, age);
  // Bursts fall on body phases 21 to 77, or up to 44 with normalFlag. They come every 6 frames, or
  // every 3 with veryHardFlag, and only during the first 2 + VH - N body cycles. With no flags
  // that means phases 24, 30, ..., 72: nine bursts per cycle, each of 3 bullets per emitter, over
  // ages below 320.
  if (!(21 <= B && B < 78 - 33 * t.N && B % (3 * (2 - t.VH)) == 0 && age < (2 + t.VH - t.N) * t.Cb)) return;
  const int count = t.VH + 3;
  for (int e = 0; e < 2; ++e) {
    for (int j = 0; j < count; ++j) {
      // Each phase step turns the burst by 0.186 rad, or 0.226 with veryHardFlag, so successive
      // bursts spiral.
      const Real angle = kTwoPi * Real(j) / Real(count) + (Real(0.186) + Real(0.04) * Real(t.VH)) * Real(B);
      FireRingBullet(EmitterX(slot, e), EmitterY(slot, e), Real(11), angle, Real(8.6) + Real(t.VH), 211);
    }
  }
}

void FireExtremeRings(int slot, const Terms& t) {
  const int age = enemy.age[slot];
  // Fires only with extremeFlag, and only during the first 2 - t body cycles. Every 5 phases from
  // 21, emitter 0 fires on phases 21 to 68 and emitter 1 on phases 69 to 116.
  if (t.EX == 0 || age >= SecondLifeAge || age >= (2 - t.t) * t.Cb) return;
  const int B = BodyPhase(t, age);
  if ((B - 21) % 5 != 0) return;
  for (int e = 0; e < 2; ++e) {
    const bool on = e == 0 ? (21 <= B && B < 69) : (69 <= B && B < 117);
    if (!on) continue;
    for (int k = 0; k < 16; ++k) {
      // Each ring of 16 shifts by half a gap every 20 phases and turns 0.1 rad every 40. Emitter
      // 1's bullets are faster, 6.4 against 5.
      const Real angle = (Real(k) + Real(0.5) * Real(((B - 21) % 40) / 20)) * kTwoPi / Real(16) +
                         Real(0.1) * Real((B - 21) / 40);
      FireRingBullet(EmitterX(slot, e), EmitterY(slot, e), Real(9), angle, Real(5) + Real(1.4) * Real(e), 318);
    }
  }
}

// Turret 0 aims at the row's aim side and turret 1 at the other side.
int TurretSide(int slot, int k) { return k == 0 ? AimSide(slot) : OtherSide(slot); }

void TurnTurrets(int n, int slot, const Terms& t) {
  // The turrets hold still on turret phases 0 to 39, where FireLines fires, and otherwise turn up
  // to 0.016 rad a frame.
  if (TurretPhase(t, enemy.age[slot]) < 40) return;
  static constexpr int kFromX[2] = {-62, -10};
  static constexpr int kFromY[2] = {8, 48};
  for (int k = 0; k < 2; ++k) {
    Real a = AngleToSide(TurretSide(slot, k), enemy.x[slot] + Real(kFromX[k]),
                         enemy.y[slot] + Real(kFromY[k]) - cameraY);
    // Negative angles are lifted by 2 pi, so a target just past pi is compared with the turret
    // angle without a 2 pi jump. The clamp that follows keeps the turret within its arc.
    if (a < Real(0)) a = a + kTwoPi;
    Real& turret = sharkInstance.turretAngle[n][k];
    turret = StepToward(turret, a, Real(0.016));
    if (turret < TurretLow) turret = TurretLow;
    if (turret > TurretHigh) turret = TurretHigh;
  }
}

// The muzzle of turret k: 90 px from its pivot along its barrel.
Real MuzzleX(int n, int slot, int k) {
  return enemy.x[slot] + Real(k == 0 ? -56 : -16) + Real(90) * Cos(sharkInstance.turretAngle[n][k]);
}
Real MuzzleY(int n, int slot, int k) {
  return enemy.y[slot] + Real(k == 0 ? 11 : 47) + Real(90) * Sin(sharkInstance.turretAngle[n][k]);
}

void FireLines(int n, int slot, const Terms& t) {
  // With no flags, volleys fall on turret phases 0, 6, ..., 30, six in all, while age is below 2
  // Ct.
  const int age = enemy.age[slot];
  const int U = TurretPhase(t, age);
  if (!(U < 35 + 6 * (t.EX - 2 * t.E - t.N + t.VH) && U % (6 - t.EX - t.VH) == 0 &&
        age < (2 + t.VH - t.E + (1 - t.t) * t.EX) * t.Ct)) {
    return;
  }
  // count is 3 when neither easyFlag nor normalFlag is set, and 1 when exactly one of them is.
  const int count = 3 - 2 * (t.E + t.N);
  const int q = U / (6 - 2 * t.EX - t.VH);
  const Real s = Real(0.03) + Real(0.018) * Real(t.VH);
  for (int k = 0; k < 2; ++k) {
    const Real mx = MuzzleX(n, slot, k);
    const Real my = MuzzleY(n, slot, k);
    // The line angle is taken only at phase 0 and kept for the whole cycle. Later volleys
    // therefore continue straight lines, even though the muzzle moves with the row.
    if (U == 0) sharkInstance.fireAngle[n][k] = AngleToSide(TurretSide(slot, k), mx, my - cameraY);
    for (int j = 0; j < count; ++j) {
      // With three shots, the first volley (q 0) fires only the middle shot, and the volley at q =
      // 5 + 5 EX + 2 VH drops it, so the lines taper at both ends. With no flags that last volley
      // is the sixth, q 5.
      if (count == 3 && q == 0 && j != 1) continue;
      if (count == 3 && q == 5 + 5 * t.EX + 2 * t.VH && j == 1) continue;
      const Real angle = sharkInstance.fireAngle[n][k] - Real(0.5) * s * Real(count - 1) + Real(j) * s;
      const Real speed =
          Real(5) + Real(0.3) * Real(t.VH) + Real(t.EX) * (Real(0.5) + Real(0.38) * Real(j % 2));
      FireBullet(mx, my, Real(5), angle, speed, t.EX > 0 ? 316 : 3);
    }
  }
}

void FireExtremeLines(int n, int slot, const Terms& t) {
  const int U = TurretPhase(t, enemy.age[slot]);
  if (t.EX == 0 || !(5 <= U && U <= 30 && U % 5 == 0 && enemy.age[slot] < (3 - t.t) * t.Ct)) return;
  // The two mirrored groups open out: v is 0.12 at phase 5 and 0.92 at phase 30.
  const Real v = Real(0.032) * Real(U) - Real(0.04);
  for (int k = 0; k < 2; ++k) {
    const Real mx = MuzzleX(n, slot, k);
    const Real my = MuzzleY(n, slot, k);
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 3; ++b) {
        const Real angle = sharkInstance.fireAngle[n][k] + Real(2 * a - 1) * v - Real(0.14) + Real(0.14) * Real(b);
        FireBullet(mx, my, Real(5), angle, Real(4.55) + Real(0.4) * Real((a + b) % 2), 303);
      }
    }
  }
}

// Draws the hull from rectangles of one sheet, animated by sceneFrame. Each turret sprite sits 43
// px out from its draw pivot along the turret angle, rotated by that angle minus pi.
void DrawShark(int n, int slot) {
  const int X = TruncInt(enemy.x[slot]);
  const int Y = TruncInt(enemy.y[slot]) - TruncInt(cameraY);
  const int f8 = (sceneFrame % 8) / 4;
  const int f4 = sceneFrame % 4;
  const int f6 = (sceneFrame % 6) / 3;
  const int f3 = sceneFrame % 3;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  const int flash = enemy.flashTimer[slot] % 2;
  const KitImageHandle body =
      FlashImage(stageSpriteImages[SharkSpriteSlot], stageSpriteImages[SharkFlashSlot], enemy.flashTimer[slot]);
  const int bx0 = 499 + 108 * f6;
  const int by0 = 446 + 20 * f3;
  const Real* turret = sharkInstance.turretAngle[n];
  DrawSpriteRotatedFlash(X - 109 + TruncInt(Real(43) * Cos(turret[0])), Y + 2 + TruncInt(Real(43) * Sin(turret[0])),
                         turret[0] - kPi, body, flash, bx0, by0, bx0 + 106, by0 + 19);
  DrawSpriteRectFlash(X - 174, Y - 10, body, flash, 0, 444, 386, 520);
  DrawSpriteRectFlash(X + 194, Y - 96, body, flash, 387, 444, 431, 520);
  DrawSpriteRectFlash(X + 194, Y - 20, body, flash, 431, 444, 453, 454);
  DrawSpriteRectFlash(X - 187, Y - 121, body, flash, 381 * f8, 111 * f4, 381 * f8 + 381, 111 * f4 + 111);
  DrawSpriteRectFlash(X + 162, Y - 10, body, flash, 432 + 11 * f4, 496, 443 + 11 * f4, 509);
  DrawSpriteRotatedFlash(X - 69 + TruncInt(Real(43) * Cos(turret[1])), Y + 38 + TruncInt(Real(43) * Sin(turret[1])),
                         turret[1] - kPi, body, flash, bx0, by0, bx0 + 106, by0 + 19);
  DrawSpriteRectFlash(X - 41, Y + 27, body, flash, 432, 459, 497, 495);

  // The additive blend and bilinear filter set here stay in effect after the function returns,
  // including for a wreck.
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  if (enemy.age[slot] >= SecondLifeAge) return;
  // Two body lights blink on for 2 frames in every 80, and a third light on frames 21 and 22.
  const int blink = playFrame % 80;
  if (blink < 2) {
    DrawSpriteRectBlended(Real(X - 75), Real(Y - 102), numbers5Image, 489, 205, 511, 227);
    DrawSpriteRectBlended(Real(X + 21), Real(Y + 19), numbers5Image, 429, 205, 451, 227);
  }
  if (20 < blink && blink < 23) DrawSpriteRectBlended(Real(X + 221), Real(Y - 105), numbers5Image, 459, 205, 481, 227);
}

// Frees the row. A positive freezeLength also starts the tutorial freeze with the timer at 1.
void FreeWreck(int slot, int freezeLength) {
  enemy.alive[slot] = 0;
  enemy.age[slot] = 0;
  if (freezeLength > 0) {
    tutorialFreezeTimer = 1;
    tutorialFreezeLength = freezeLength;
  }
}

void RunWreck(int slot) {
  const int age = enemy.age[slot];
  if (age <= SecondLifeAge) return;
  // The sinking speeds up: each frame moves the wreck by 0.09 px for every frame since
  // destruction, so by the 16th frame it moves 1.44 px a frame.
  enemy.y[slot] = enemy.y[slot] + Real(0.09) * Real(age - SecondLifeAge);
  RunScriptedExplosions(slot, kWreckExplosions, WreckExplosionCount, enemy.x[slot] + cameraX, enemy.y[slot]);
  if (age == 10009) PlayEnemySound(11);
  const int pattern = enemy.pattern[slot];
  // A tutorial pattern listed in kTutorialEnds returns here, so only its own age frees it and the
  // WreckEndAge check below never runs for it.
  for (const TutorialEnd& end : kTutorialEnds) {
    if (pattern != end.pattern) continue;
    if (age == end.age) FreeWreck(slot, end.freezeLength);
    return;
  }
  // Pattern 96 ends with a 70-frame tutorial freeze; any other pattern just frees the row.
  if (age == WreckEndAge) FreeWreck(slot, pattern == 96 ? 70 : 0);
}

// n is the instance index within the Shark rows. It also sets the target side and picks the
// sharkInstance entry.
void RunShark(int n) {
  const int slot = BeginRow(SharkFirstRow, n);
  const int startAge = enemy.age[slot];
  const Terms t = FrameTerms();

  if (startAge == 0) {
    sharkInstance.turretAngle[n][0] = kPi;
    sharkInstance.turretAngle[n][1] = kPi;
    enemy.targetPlayer[slot] = SideOf(n);
    enemy.hitPoints[slot] = SharkHitPoints;
    enemy.flashTimer[slot] = 0;
    enemySpawnCount += 1;
  }
  if (startAge >= MinAge && enemy.x[slot] >= Real(-10) && enemy.hitPoints[slot] > 0) {
    TakeLockOnTarget(slot, SharkLockSize);
  }
  FlyRoute(slot, startAge, t);
  if (startAge >= MinAge) RefreshLockPoint(slot, enemy.x[slot] - Real(18), enemy.y[slot] + Real(8) - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    TestHits(slot, startAge);
    if (enemy.hitPoints[slot] <= 0 && enemy.age[slot] >= MinAge) DestroyShark(slot);
  }

  FireRings(slot, t);
  FireExtremeRings(slot, t);
  TurnTurrets(n, slot, t);
  // FireLines runs after TurnTurrets, so its muzzles follow this frame's turret angles.
  if (enemy.age[slot] < WreckEndAge) DrawShark(n, slot);
  FireLines(n, slot, t);
  FireExtremeLines(n, slot, t);

  // RunWreck runs after AdvanceAge, so it sees the age already advanced this frame.
  AdvanceAge(slot);
  RunWreck(slot);
  // Both thresholds are screen x: lock-on is released past -10 and the row is dropped past -240.
  if (enemy.x[slot] < Real(-10)) ReleaseTarget(slot);
  if (enemy.x[slot] < Real(-240)) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

// WalkRows runs RunShark for the Shark rows, passing each row's instance index.
void UpdateShark() { WalkRows(SharkFirstRow, SharkCount, 1, AnyAlive, RunShark, sharkActive); }
