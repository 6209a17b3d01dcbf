// The Platon: a large multi-part aircraft of rows 7 and 8 with two gun
// turrets, two burners and two side emitters. It flies in on one of five
// routes, hovering, fires aimed turret volleys and wide fans, and has two
// lives: the first destruction knocks off its outer parts and it sinks a
// little and flies on harder; the second starts a 55-frame fall with a chain
// of explosions. x is a screen x, y a world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

// Index into stageSpriteImages for the body sheet; the next slot is the sheet that FlashImage
// receives along with flashTimer.
constexpr int PlatonSpriteSlot = 21;
constexpr int PlatonFlashSlot = 22;
// Size handed to TakeLockOnTarget once the row is at least LockAge old and on screen.
constexpr int PlatonLockSize = 360;
// Lock-on and the lock point both start at this age, so a freshly spawned Platon cannot be locked
// while it flies in.
constexpr int LockAge = 30;
// Before this age every shot and bomb test gets window = false, so the entry flight cannot be
// damaged.
constexpr int DamageAge = 58;
// RunFall clears alive and age at this age; the fall sounds and explosions below use ages in the
// same range.
constexpr int FallEndAge = 20055;
constexpr int TutorialThree = 9;  // startStageIndex of the third tutorial

// Start values and the age rules of each route (turns first, then the speed).
struct PlatonRoute {
  // Copied into the row only at age 0 by FlyRoute; the rules then run every frame through
  // ApplyAgeRules.
  Real x, y, heading, speed;
  // The first two rules carry ±Turn in their last field and the last two carry Brake or Boost in
  // their third, so each route curves and brakes on entry, then turns and speeds up to leave.
  AgeRule rules[4];
};
constexpr Real Turn = Real(0.0123);
constexpr Real Brake = Real(-0.05);
constexpr Real Boost = Real(0.033);
// Indexed by enemy.pattern; a pattern outside 0..4 gets no start values or rules, only
// MoveByHeading.
const PlatonRoute kRoutes[5] = {
    {Real(805), Real(665), Real(-2.16), Real(4.1),
     {{45, 131, Real(0), -Turn}, {480, 540, Real(0), -Turn}, {64, 137, Brake, Real(0)}, {480, 580, Boost, Real(0)}}},
    {Real(735), Real(-60), Real(2.16), Real(3.8),
     {{47, 129, Real(0), Turn}, {420, 480, Real(0), Turn}, {54, 121, Brake, Real(0)}, {420, 520, Boost, Real(0)}}},
    {Real(865), Real(244), Real(2.65), Real(3.8),
     {{60, 100, Real(0), Turn}, {480, 540, Real(0), -Turn}, {50, 117, Brake, Real(0)}, {480, 580, Boost, Real(0)}}},
    {Real(715), Real(-50), Real(2.16), Real(3.8),
     {{25, 107, Real(0), Turn}, {410, 470, Real(0), Turn}, {44, 111, Brake, Real(0)}, {410, 510, Boost, Real(0)}}},
    {Real(880), Real(260), Real(2.65), Real(3.8),
     {{60, 100, Real(0), Turn}, {280, 340, Real(0), -Turn}, {60, 127, Brake, Real(0)}, {280, 380, Boost, Real(0)}}},
};

// Turret offsets from the body's point.
constexpr int TurretX[2] = {11, 128};
// Turret k sits at (x + TurretX[k], y + TurretY[k] + hover); RunTurrets aims and fires from these
// points.
constexpr int TurretY[2] = {-63, 38};

// The fixed explosions of the fall, at (x + cameraX, y).
const ScriptedExplosion kFallExplosions[] = {
    {20036, 0, Real(-60), Real(-40), PiTimes(0.7), Real(1.8), 0},
    {20037, 0, Real(194), Real(53), PiTimes(0.34), Real(0.2), 0},
    {20038, 2, Real(120), Real(90), PiTimes(-0.22), Real(2.0), 0},
    {20040, 0, Real(-110), Real(60), PiTimes(0.7), Real(2.0), 0},
    {20040, 1, Real(90), Real(50), PiTimes(0.4), Real(1.0), 1},
    {20042, 3, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 0},
    {20042, 3, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 1},
    {20043, 1, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 0},
    {20043, 1, Real(-70), Real(18), PiTimes(-0.3), Real(1.3), 0},
    {20044, 1, Real(80), Real(-30), PiTimes(-0.3), Real(0.7), 1},
    {20044, 4, Real(80), Real(0), PiTimes(0.4), Real(2.0), 0},
    {20044, 0, Real(-77), Real(-20), PiTimes(-0.64), Real(0.0), 1},
    {20045, 3, Real(-30), Real(40), PiTimes(-0.4), Real(1.7), 0},
    {20046, 3, Real(41), Real(26), PiTimes(0.16), Real(0.6), 1},
};
// Element count handed to RunScriptedExplosions.
constexpr int FallExplosionCount = sizeof kFallExplosions / sizeof kFallExplosions[0];

struct FallSound {
  int age, sound;
};
// RunFall plays each sound on the frame whose age equals its entry.
const FallSound kFallSounds[] = {{20001, 10}, {20010, 15}, {20020, 15}, {20036, 9}, {20043, 16}};

// The values of one frame of one row.
struct Terms {
  int E, N, VH, EX, H;  // difficulty flags; H = 1 on Hard and Very Hard
  int s5;               // 1 in stage 5
  int T;                // 1 in the third tutorial from its page 14 on
  Real h;               // hover offset
};

// Built once per frame from the age at the start of RunPlaton and shared by every step of that
// frame.
Terms FrameTerms(int age) {
  Terms t;
  t.E = easyFlag;
  t.N = normalFlag;
  t.VH = veryHardFlag;
  t.EX = extremeFlag;
  // Subtracting the other flags leaves 1 when only Very Hard is set or when no flag is set. Easy,
  // Normal and Extreme give 0.
  t.H = 1 - t.E - t.N - t.EX;
  // Integer division: stages 1 to 4 give 0 and stage 5 gives 1.
  t.s5 = stageNumber / 5;
  // A product of three 0/1 factors: stageEventFlag / 14 is 1 from page 14 on, startStageIndex / 9
  // is 1 for index 9, and tutorialPlayback is clamped to at most 1. T is 1 only when all three
  // hold.
  t.T = (stageEventFlag / 14) * (startStageIndex / 9) * (tutorialPlayback < 1 ? tutorialPlayback : 1);
  // 5.5 px bob with a 200-frame period, since 0.01·π·200 = 2π. It is added to drawing, emitters,
  // turrets and the lock point, but not to the hit boxes.
  t.h = Real(5.5) * Sin(PiTimes(0.01) * Real(age));
  return t;
}

// Emitter 0 sits 66 left of and 37 above the body point; emitter 1 sits 21 right and 39 below.
// EmitterY also adds the hover offset.
Real EmitterX(int slot, int e) { return enemy.x[slot] + Real(e == 0 ? -66 : 21); }
Real EmitterY(int slot, int e, Real h) { return enemy.y[slot] + h + Real(e == 0 ? -37 : 39); }

// secondLifeFrames is set to 1 at the first destruction and counts up every frame after that, so
// any positive value means the second life.
bool SecondLife(int n) { return platonInstance.secondLifeFrames[n] > 0; }

// The fan's direction count, spread and phase of the frame.
struct Fan {
  int c;
  Real w;
  int Q, G;
};

Fan FanTerms(const Terms& t, int age) {
  Fan f;
  // Normal in stage 1 gives 6 - 2 = 4 directions, Easy gives 3, and Very Hard in stage 5 gives 6 +
  // 2 + 2·1·1 = 10.
  f.c = 6 - 3 * t.E - 2 * t.N + 2 * t.VH + 4 * t.EX + 2 * (2 - t.VH) * t.s5;
  // Fewer directions get a wider spread: Easy gives 0.65, Normal 0.55 and Hard 0.35.
  f.w = Real(0.35) + Real(0.3) * Real(t.E) + Real(0.2) * Real(t.N) - Real(0.035) * Real(t.VH) -
        Real(0.0631) * Real(t.EX) - Real(0.075) * Real(t.s5);
  // Normal or Hard outside stage 5 gives 90. Very Hard in stage 5 gives 90 + 16 - 6 = 100.
  f.Q = 90 + 16 * t.VH - (20 - 14 * t.VH) * t.s5;
  // With Q = 90 and no Extreme, G is 0 at age 62, 152, 242 and so on, which is when RunFan fires.
  f.G = (age + 28 - 2 * t.EX) % f.Q;
  return f;
}

// A bullet 8 px out of the emitter with a state of its own.
void FireFromEmitter(int slot, int e, Real h, Real angle, Real speed, int type, int state) {
  // FireBullet returns a negative index when no bullet was placed; the state is written only for a
  // real bullet.
  const int i = FireBullet(EmitterX(slot, e), EmitterY(slot, e, h), Real(8), angle, speed, type);
  if (i >= 0) enemyBullet.state[i] = state;
}

// ---- Steps ----

void SpawnPlaton(int n, int slot, const Terms& t) {
  // Both turrets start at kPi, the same direction RunFan uses as the centre of its backward fan.
  platonInstance.turretAngle[n][0] = kPi;
  platonInstance.turretAngle[n][1] = kPi;
  enemy.flashTimer[slot] = 0;
  // Cleared so that a reused row starts in its first life.
  platonInstance.secondLifeFrames[n] = 0;
  enemy.targetPlayer[slot] = SideFromHash(n);
  // 4000 hit points, or 4500 in stage 5; the second life gets a fresh pool in DestroyPlaton.
  enemy.hitPoints[slot] = 500 * (8 + t.s5);
  enemySpawnCount += 1;
}

void FlyRoute(int slot, int age) {
  // Only patterns 0..4 have a route; any other pattern keeps the heading and speed the row already
  // has.
  const int pattern = enemy.pattern[slot];
  if (0 <= pattern && pattern <= 4) {
    const PlatonRoute& r = kRoutes[pattern];
    // Start values are written only on the first frame, so the rules build on them from then on.
    if (age == 0) {
      enemy.x[slot] = r.x;
      enemy.y[slot] = r.y;
      enemy.heading[slot] = r.heading;
      enemy.speed[slot] = r.speed;
    }
    ApplyAgeRules(slot, age, r.rules, 4);
  }
  MoveByHeading(slot);
}

// The boxes are taken around the world position and turned into screen y by subtracting cameraY;
// the hover offset is not added.
void TestHits(int n, int slot, int age) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const bool window = age >= DamageAge;
  // The fifth shot box starts 28 px lower in the second life, because DrawPlaton no longer draws
  // the upper outer part at Y - 103.
  const Real top5 = SecondLife(n) ? y - Real(74) : y - Real(102);
  TestShotBox(slot, x - Real(216), y - cameraY, x + Real(235), y + Real(60) - cameraY, window);
  TestShotBox(slot, x - Real(140), y - Real(40) - cameraY, x + Real(185), y - cameraY, window);
  TestShotBox(slot, x + Real(50), y - Real(105) - cameraY, x + Real(180), y + Real(47) - cameraY, window);
  TestShotBox(slot, x - Real(5), y - Real(62) - cameraY, x + Real(180), y + Real(47) - cameraY, window);
  TestShotBox(slot, x + Real(10), top5 - cameraY, x + Real(180), y + Real(47) - cameraY, window);
  // Four contact boxes that are smaller than the shot boxes, all tied to this slot.
  TestContactBox(x - Real(164), y - Real(8) - cameraY, x + Real(210), y + Real(52) - cameraY, slot);
  TestContactBox(x - Real(103), y - Real(41) - cameraY, x + Real(173), y + Real(6) - cameraY, slot);
  TestContactBox(x + Real(92), y - Real(81) - cameraY, x + Real(170), y - Real(30) - cameraY, slot);
  TestContactBox(x + Real(21), y - Real(60) - cameraY, x + Real(103), y - Real(30) - cameraY, slot);
  TestBombs(slot, x, y, window);
  // Runs only while hit points are positive, because RunPlaton calls TestHits only then.
  CountDownFlash(slot);
}

// Both destructions; L = 0 at the first (a second life follows), 1 at the final.
void DestroyPlaton(int n, int slot, const Terms& t) {
  const int L = SecondLife(n) ? 1 : 0;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // Only the final destruction moves the age to DyingAge, which starts RunFall's timeline and
  // stops the fans and the lock point.
  if (L == 1) enemy.age[slot] = DyingAge;
  // The values differ by life: 1, 9 and 300 at the first destruction; 3, -1 and 1500 at the final
  // one, where the last argument is also true.
  DestroyRow(slot,
             {2 * L + 1, L == 0 ? 9 : -1,
              {x - Real(220), y - Real(140) - cameraY, x + Real(190), y + Real(130) - cameraY},
              300 + 1200 * L, x - Real(66), y + Real(27)},
             L == 1);
  const Real ex = x + cameraX;
  const int owner = CreditedSide(slot);
  // The main blast moves from (144, 27) at the first destruction to (123, -47) at the final one,
  // and gets a faster speed of 2.2.
  SpawnExplosionCounted(ex + Real(144 - 21 * L), y + Real(27 - 74 * L), 1, 2,
                        (Real(0.2) - Real(0.05) * Real(L)) * kPi, Real(1.4) + Real(0.8) * Real(L), owner, 0);
  // Only the first destruction throws this extra explosion.
  if (L == 0) SpawnExplosionCounted(ex + Real(45), y + Real(-78), 1, 1, PiTimes(-0.35), Real(2.8), owner, 0);
  SpawnExplosionCounted(ex + Real(-160), y + Real(16), 0, 1, PiTimes(-0.9), Real(2.0), owner, 0);
  SpawnExplosionCounted(ex + Real(-45 + 28 * L), y + Real(-40 + 42 * L), 0, 1, PiTimes(-0.17), Real(1.5), owner, 0);
  // Hit points are refilled to 3100, or 4060 in stage 5, and the second life begins with frames =
  // 1. Because this runs before the attacks in the same frame, RunTurrets is already skipped on
  // this frame.
  if (L == 0) {
    enemy.hitPoints[slot] = 3100 + 960 * t.s5;
    platonInstance.secondLifeFrames[n] = 1;
  }
}

void DrawBurner(int slot, int X, Real h, int dx, int dy) {
  const int age = enemy.age[slot];
  // The width cycles each frame through 1.17 × 77, 57 and 37, which is about 90, 67 and 43 px, so
  // the flame flickers.
  const Real w = Real(1.17) * Real(77 - 20 * (age % 3));
  const Real half = Real(0.5) * w;
  // Shifts the quad by the rotated half width minus the half width, so that the rotated flame
  // stays anchored as its width changes.
  const int bx = X + TruncInt(half * Cos(Real(1.43))) - TruncInt(half) + dx;
  const int by = TruncInt(enemy.y[slot]) + TruncInt(half * Sin(Real(1.43))) - TruncInt(cameraY) + TruncInt(h) + dy;
  DrawSpriteQuad(Real(bx), Real(by), Real(1.43), burner4Image, 0, 0, 0, 0, w, Real(56));
}

void DrawPlaton(int n, int slot, Real h) {
  const int X = TruncInt(enemy.x[slot]);
  const int Y = TruncInt(enemy.y[slot]) - TruncInt(cameraY) + TruncInt(h);
  // The burners are drawn first, with additive blending, so the hull covers their roots.
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawBurner(slot, X, h, 132, -37);
  DrawBurner(slot, X, h, 196, 12);

  // The parity of the flash timer chooses normal or flash drawing for every body piece.
  const int flash = enemy.flashTimer[slot] % 2;
  const KitImageHandle body =
      FlashImage(stageSpriteImages[PlatonSpriteSlot], stageSpriteImages[PlatonFlashSlot], enemy.flashTimer[slot]);
  // A 6-frame cycle steps down the sheet in 14 px rows, from 104 to 174.
  const int f = playFrame % 6;
  DrawSpriteRectFlash(X - 67, Y - 43, body, flash, 429, 104 + 14 * f, 478, 118 + 14 * f);
  DrawSpriteRectFlash(X - 211, Y - 102, body, flash, 0, 0, 378, 169);
  DrawSpriteRectFlash(X + 167, Y - 17, body, flash, 378, 85, 428, 188);
  // p = 0..3 is split into a column a and a row b, which walks a 2×2 grid of 32×7 frames.
  const int p = playFrame % 4;
  const int a = p % 2;
  const int b = p / 2;
  DrawSpriteRectFlash(X - 33, Y, body, flash, 440 + 32 * a, 41 + 7 * b, 472 + 32 * a, 48 + 7 * b);
  // The same strip as the first animated piece, but 2 frames out of phase.
  const int g = (playFrame + 2) % 6;
  DrawSpriteRectFlash(X + 20, Y + 33, body, flash, 429, 104 + 14 * g, 478, 118 + 14 * g);
  // The second life draws neither of the two outer parts nor the blinking markers.
  if (SecondLife(n)) return;
  DrawSpriteRectFlash(X + 4, Y - 103, body, flash, 429, 56, 504, 104);
  DrawSpriteRectFlash(X + 116, Y + 10, body, flash, 386, 0, 504, 40);

  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  // Blinks for 2 of every 90 frames.
  if (playFrame % 90 < 2 && enemy.age[slot] < SecondLifeAge) {
    DrawSpriteRectBlended(Real(X + 48), Real(Y - 114), numbers5Image, 489, 205, 511, 227);
    DrawSpriteRectBlended(Real(X + 197), Real(Y + 2), numbers5Image, 429, 205, 451, 227);
  }
}

// The turret volleys of the first life.
void RunTurrets(int n, int slot, const Terms& t) {
  // P is the volley period: 160 normally, 142 in stage 5 on Normal or Hard, and 90 on Extreme.
  const int age = enemy.age[slot];
  const int P = 160 - 70 * t.EX - 6 * t.VH - 18 * t.s5;
  // F is the phase in the period. Pattern 0 uses its own offset, so routes that arrive at
  // different times still begin their volleys after entry. For example, pattern 1 on Hard gives F
  // = (age + 260) % 160.
  const int F = enemy.pattern[slot] == 0 ? (age + 2 * P - 40 * t.EX - 76 - 15 * t.s5) % P
                                         : (age + 2 * P + 20 * (t.T - 2 * t.EX - 3) - 15 * t.s5) % P;
  // D is the length of a sub-period (28, or 40 on Normal) and R is the position inside it.
  const int D = 28 + 12 * t.N;
  const int R = F % D;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];

  // During the first frames of each early sub-period the turrets keep their angle, so a whole
  // burst goes one way. Outside those frames they turn toward the target again.
  const bool holding = 0 <= R && R <= 14 * (t.EX + 1) + 4 * t.s5 * t.H && F < 112 - 76 * t.EX &&
                       age > 48 + 40 * t.EX + 15 * t.s5;
  if (!holding) {
    for (int k = 0; k < 2; ++k) {
      // The aim point includes the hover offset and the world-to-screen shift.
      const Real a = AimAngle(slot, x + Real(TurretX[k]), y - cameraY + Real(TurretY[k]) + t.h);
      Real& turret = platonInstance.turretAngle[n][k];
      // Each frame the turret moves toward the aim with a step of 0.03454 after WrapUpThenDown,
      // rather than snapping to it.
      turret = StepToward(WrapUpThenDown(turret, a), a, Real(0.03454));
    }
  }

  // Fires every 4th frame for R up to 12, which gives 4 volleys per sub-period. The sub-period
  // count is 4 - 2N - 3E - VH: Hard gets 4 sub-periods, Very Hard 3, Normal 2 and Easy 1. The
  // tutorial adds 40 frames and Extreme moves the limit down by 76.
  if (0 <= R && R <= 12 + 16 * t.EX + 4 * t.s5 * t.H && F % 4 == 0 &&
      F < D * (4 - 2 * t.N - 3 * t.E - t.VH) + 40 * t.T - 76 * t.EX && age >= 48 + 40 * t.EX) {
    // The number of shots per turret: 1 on Hard, 3 on Very Hard, 5 on Extreme, and 6 more in the
    // tutorial.
    int shots = 1 + 2 * t.VH + 4 * t.EX + 6 * t.T;
    // In stage 5, once sceneAuxCounter is positive, Normal, Hard and Very Hard add 2 shots; Easy
    // and Extreme do not.
    if (stageNumber == 5 && sceneAuxCounter > 0) shots += 2 * (1 - t.E - t.EX);
    const Real s = stageNumber == 5
                       ? Real(0.33) - Real(0.06) * Real(t.VH) + Real(0.08) * Real(t.N) - Real(0.1) * Real(t.EX)
                       : Real(0.04) - Real(0.003) * Real(t.VH) + Real(0.268) * Real(t.EX);
    // Speed grows with R, so later volleys in a sub-period are faster. On Hard, R = 12 gives 4.4 +
    // 0.14 × 12 = 6.08.
    const Real speed = Real(4.4) + Real(0.4) * Real(t.VH) + Real(0.9) * Real(t.s5) +
                       (Real(0.14) + Real(0.07) * Real(t.VH)) * Real(R);
    for (int k = 0; k < 2; ++k) {
      const Real mx = x + Real(TurretX[k]);
      const Real my = y + Real(TurretY[k]) + t.h;
      for (int j = 0; j < shots; ++j) {
        // Shots are centred on the turret angle: with 3 shots the offsets are -s, 0 and +s.
        const Real shot = platonInstance.turretAngle[n][k] + s * Real(j - (shots - 1) / 2);
        if (t.EX == 0) {
          FireBullet(mx, my, Real(8), shot, speed, 4);
          continue;
        }
        // On Extreme every shot becomes three bullets 0.034 rad apart; the middle one is of type
        // 304 at speed 8.
        static constexpr int kTypes[3] = {324, 304, 324};
        static constexpr Real kSpeeds[3] = {Real(7.5), Real(8.0), Real(7.5)};
        for (int m = 0; m < 3; ++m) {
          FireBullet(mx, my, Real(8), shot + Real(0.034) * Real(m - 1), kSpeeds[m], kTypes[m]);
        }
      }
    }
  }

  // Once per period, the turrets switch which player they target.
  if (F == 115) FlipEnemyTargetPlayer(slot);
}

// Bullets 0..5 of a line take their type from the table; any later bullet is type 306.
int ExtremeFanType(int k) {
  static constexpr int kTypes[6] = {301, 300, 308, 308, 307, 307};
  return k < 6 ? kTypes[k] : 306;
}

// The wide fan straight back from both emitters.
void RunFan(int n, int slot, const Terms& t, const Fan& f) {
  // Fires only on the frame where G is 0 and before dying. On Extreme it fires only in the first
  // life, since RunExtremeSecondLife takes over after that.
  if (!(f.G == 0 && enemy.age[slot] < DyingAge && (t.EX == 0 || !SecondLife(n)))) return;
  // The second life adds one bullet per direction, except on Easy.
  const int X = SecondLife(n) && t.E == 0 ? 1 : 0;
  // K is the number of bullets per direction: 1 on Hard, 2 on Very Hard, and 5 more in the
  // tutorial or on Extreme.
  const int K = 1 + t.VH + X + 5 * (t.T + t.EX);
  for (int e = 0; e < 2; ++e) {
    for (int j = 0; j < f.c; ++j) {
      // The fan is spread around kPi, the direction the turrets start in.
      const Real angle = FanAngleSpread(kPi, f.c, j, f.w);
      for (int k = 0; k < K; ++k) {
        // Each further bullet in a direction is slower, so every direction becomes a line of
        // bullets. On Hard outside stage 5 the speeds are 3.8, then 3.5 in the second life.
        const Real speed = Real(3.8) + Real(0.6) * Real(t.VH) + Real(2) * Real(t.EX) +
                           Real(0.7) * Real(1 - t.EX) * Real(t.s5) -
                           (Real(0.3) + Real(0.06) * Real(t.VH) + Real(0.05) * Real(t.EX)) * Real(k);
        // State 1 normally; on Extreme the state is 1 + 2k, which differs for each bullet of a
        // line.
        FireFromEmitter(slot, e, t.h, angle, speed, t.EX > 0 ? ExtremeFanType(k) : 104, 1 + 2 * t.EX * k);
      }
    }
  }
}

// Aims from a point 44 px left of and 32 px above the body point.
Real FanAim(int slot) { return AimAngle(slot, enemy.x[slot] - Real(44), enemy.y[slot] - Real(32) - cameraY); }

// The aimed fans of the second life (Normal, Hard, Very Hard).
void RunAimedFans(int n, int slot, const Terms& t, const Fan& f) {
  if (!SecondLife(n) || t.E != 0 || t.EX != 0 || enemy.age[slot] >= DyingAge) return;
  // Fires at one third and two thirds of the fan period. With Q = 90 that is at G = 30 and G = 60,
  // between RunFan's G = 0 shots.
  const int q = f.Q / 3;
  if (f.G != q && f.G != 2 * q) return;
  const Real a = FanAim(slot);
  // Emitter 0 fires at q and emitter 1 at 2q. In stage 5 on Hard or Very Hard, both emitters fire
  // at each of these points.
  const bool both = stageNumber == 5 && t.N == 0;
  for (int e = 0; e < 2; ++e) {
    if (!both && f.G != (e == 0 ? q : 2 * q)) continue;
    for (int j = 0; j < f.c; ++j) {
      const Real angle = FanAngleSpread(a, f.c, j, f.w);
      // Two bullets per direction, the second one 0.3 slower (0.36 on Very Hard).
      for (int k = 0; k < 2; ++k) {
        const Real speed = Real(3.9) + Real(0.6) * Real(t.VH) + Real(0.7) * Real(t.s5) -
                           (Real(0.3) + Real(0.06) * Real(t.VH)) * Real(k);
        FireFromEmitter(slot, e, t.h, angle, speed, 104, 1);
      }
    }
  }
}

// The Extreme attacks of the second life.
void RunExtremeSecondLife(int n, int slot, const Terms& t, const Fan& f) {
  if (t.EX == 0 || !SecondLife(n) || enemy.age[slot] >= DyingAge) return;
  const int frames = platonInstance.secondLifeFrames[n];
  // u runs through a 90-frame cycle from the first destruction. frames = 24 gives u = 8, so the
  // bursts come at frames 24, 32, 40, 48 and 56, and again 90 frames later.
  const int u = (frames + 74) % 90;
  if (u == 8 || u == 16 || u == 24 || u == 32 || u == 40) {
    Real& turret = platonInstance.turretAngle[n][0];
    // The turret angle is aimed only at the first burst, so all five bursts of a cycle share one
    // direction.
    if (u == 8) turret = AimAngle(slot, enemy.x[slot] - Real(13), enemy.y[slot] - cameraY);
    const Real v = Real(0.06) - Real(0.011) * Real(t.s5);
    const int count = 7 + 2 * t.s5 + 6 * t.T;
    for (int e = 0; e < 2; ++e) {
      const int sign = e == 0 ? 1 : -1;
      for (int j = 0; j < count; ++j) {
        // Directions are 4v apart, starting from turret - 0.24·(count - 1)/2, and the two emitters
        // are moved by -v and +v. With count 7 and v = 0.06, emitter 0 starts at turret - 0.78.
        const Real angle =
            turret - Real(0.24) * Real((count - 1) / 2) + Real(4) * v * Real(j) - Real(sign) * v;
        static constexpr int kSpeeds[3] = {7, 6, 5};
        // Each direction gets three bullets at speeds 7, 6 and 5.
        for (int speed : kSpeeds) FireFromEmitter(slot, e, t.h, angle, Real(speed), 304, 1);
      }
    }
  }
  // u = 75 already happens at frames = 1, on the frame of the first destruction. The frames ≥ 76
  // test holds both fans back until u = 60 at frames 76.
  if ((u == 60 || u == 75) && frames >= 76) {
    // The fan at u = 60 has its own count and spread; the fan at u = 75 reuses the count and
    // spread from FanTerms.
    const int count = u == 60 ? 7 + 4 * t.s5 + 6 * t.T : f.c;
    const Real spread = u == 60 ? Real(0.385) - Real(0.085) * Real(t.s5) : f.w;
    const Real a = FanAim(slot);
    for (int e = 0; e < 2; ++e) {
      for (int j = 0; j < count; ++j) {
        const Real angle = FanAngleSpread(a, count, j, spread);
        for (int k = 0; k < 7; ++k) {
          // Seven bullets per direction, each 0.35 slower than the one before; the state falls
          // from 21 in steps of 2.
          FireFromEmitter(slot, e, t.h, angle, Real(6.4) - Real(0.35) * Real(k), ExtremeFanType(k), 21 - 2 * k);
        }
      }
    }
  }
}

void RunFall(int slot) {
  const int age = enemy.age[slot];
  // Does nothing before the final destruction has set the age to DyingAge.
  if (age <= DyingAge) return;
  // The sinking speeds up: 10 frames into the fall the row drops 0.5 px per frame.
  enemy.y[slot] = enemy.y[slot] + Real(0.05) * Real(age - DyingAge);
  const Real bx = enemy.x[slot] + cameraX;
  const Real by = enemy.y[slot];
  const int owner = CreditedSide(slot);
  if (age == 20008 || age == 20016 || age == 20024) {
    // Offsets come from sceneFrame and scoreSeed. dx stays in -150..149 and dy in -70..49, so the
    // random blasts fall on and around the hull.
    const int dx = -150 + (23 * (sceneFrame % 636) + scoreSeed % 7554) % 300;
    const int dy = -70 + (134 * (sceneFrame % 336) + scoreSeed % 3178) % 120;
    SpawnExplosionAt(bx + Real(dx), by + Real(dy), 3, PiTimes(-0.38), Real(2.8), owner, 0);
  }
  if (age == 20004 || age == 20016 || age == 20028) {
    // A single value V drives both offsets of this explosion.
    const int V = 643 * (sceneFrame % 256) + scoreSeed % 468;
    SpawnExplosionAt(bx + Real(-150 + V % 300), by + Real(-70 + V % 120), 2, PiTimes(-0.44), Real(3.0), owner, 1);
  }
  // The fixed explosions are placed relative to the current fall position, so they sink together
  // with the hull.
  RunScriptedExplosions(slot, kFallExplosions, FallExplosionCount, bx, by);
  for (const FallSound& s : kFallSounds) {
    if (s.age == age) PlayEnemySound(s.sound);
  }
  // The row is cleared only when the scripted fall ends, not at the destruction itself.
  if (age == FallEndAge) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
}

void RequestTutorialFreeze(int n, int slot) {
  // Only runs during playback of the third tutorial.
  if (!(tutorialPlayback > 0 && startStageIndex == TutorialThree)) return;
  const bool fallStarts = enemy.age[slot] == DyingAge + 1;
  // DestroyPlaton sets frames to 1 and RunPlaton then adds 1 before this call, so a value of 2
  // marks the frame of the first destruction.
  const bool firstDestruction = platonInstance.secondLifeFrames[n] == 2;
  const int page = stageEventFlag;
  // Pages 8 and 9 pause at either destruction; page 14 pauses only when the fall starts.
  if (((page == 8 || page == 9) && (firstDestruction || fallStarts)) || (page == 14 && fallStarts)) {
    tutorialFreezeTimer = 1;
    tutorialFreezeLength = 24;
  }
}

void RunPlaton(int n) {
  const int slot = BeginRow(PlatonFirstRow, n);
  const int startAge = enemy.age[slot];
  // All terms come from the age at the start of the frame, so the hover offset and the difficulty
  // values do not change within the frame.
  const Terms t = FrameTerms(startAge);

  if (startAge == 0) SpawnPlaton(n, slot, t);
  // Lockable only when the row is old enough, has x > 0 and 0 < y < 560, and is still alive.
  if (startAge >= LockAge && enemy.x[slot] > Real(0) && Real(0) < enemy.y[slot] && enemy.y[slot] < Real(560) &&
      enemy.hitPoints[slot] > 0) {
    TakeLockOnTarget(slot, PlatonLockSize);
  }
  FlyRoute(slot, startAge);
  if (startAge >= LockAge && startAge < DyingAge) {
    RefreshLockPoint(slot, enemy.x[slot] - Real(50), enemy.y[slot] + t.h + Real(9) - cameraY);
  }

  // Destruction is handled right after the hit tests, so the attacks later in this frame already
  // belong to the new life, or stop when the fall starts.
  if (enemy.hitPoints[slot] > 0) {
    TestHits(n, slot, startAge);
    if (enemy.hitPoints[slot] <= 0) DestroyPlaton(n, slot, t);
  }

  DrawPlaton(n, slot, t.h);
  if (!SecondLife(n)) RunTurrets(n, slot, t);
  // If the final destruction just happened, this age is already DyingAge, which stops every fan
  // below.
  const Fan f = FanTerms(t, enemy.age[slot]);
  RunFan(n, slot, t, f);
  RunAimedFans(n, slot, t, f);
  RunExtremeSecondLife(n, slot, t, f);
  // In the second life, the target player switches at each fan period.
  if (SecondLife(n) && f.G == 0) FlipEnemyTargetPlayer(slot);

  AdvanceAge(slot);
  // Set on every frame that a Platon runs; UpdatePlaton clears it when no row was live.
  largeEnemyPresent = 1;
  int& frames = platonInstance.secondLifeFrames[n];
  // The second life sinks over frames 1 to 19 by 0.15 × (20 - frames). That is 2.85 px down to
  // 0.15 px per frame, 28.5 px in total.
  if (1 <= frames && frames < 20) enemy.y[slot] = enemy.y[slot] + Real(0.15) * Real(20 - frames);
  if (frames > 0) frames += 1;

  RunFall(slot);
  const int age = enemy.age[slot];
  // Bounds are checked only between age 60 and DyingAge, so the entry from off screen and the fall
  // are never dropped.
  if (60 < age && age < DyingAge) {
    const Real x = enemy.x[slot];
    const Real y = enemy.y[slot];
    // Leaving the lock area releases the target; going beyond the wider margins removes the row.
    if (x <= Real(0) || y <= Real(0) || y >= Real(560)) ReleaseTarget(slot);
    if (x < Real(-235) || y < Real(-135) || y > Real(664)) DropRow(slot);
  }
  SettleFreeRow(slot);
  RequestTutorialFreeze(n, slot);
}

}  // namespace

void UpdatePlaton() {
  WalkRows(PlatonFirstRow, PlatonCount, 1, AnyAlive, RunPlaton, platonActive);
  // Clears the large-enemy flag when the walk found no live row.
  if (liveCount == 0) largeEnemyPresent = 0;
}
