// Canover: a large rotor craft of stages 4 and 5 in row 7, with two small
// rotors on its top, two large ones at its sides, a swivelling gun under its
// belly and two groups of bullet emitters low on its flanks. It lives twice:
// when its first life is shot off it explodes in places, loses its gun and
// fights on with a larger stock of hit points; when the second is shot off
// every enemy bullet vanishes and the craft falls for 68 frames under a
// string of explosions. A looping rotor sound runs from its spawn until the
// type ends. x is a screen x (the craft does not scroll with the ground), y a
// world y. Its fire control is in canover_attacks.cpp.
//
// Stage 4 runs it from two places of the frame (the driver inside one
// stretch of stage frames, the scene's layer pass outside it) so that it is
// drawn above or below the scenery; either way it runs once a frame.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/canover_parts.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/engine/scene_state.h"

namespace {

// Slots into stageSpriteImages. Each plain image is paired with its flash image, and FlashImage
// picks between them using the row's flash timer.
constexpr int BodySpriteSlot = 163;
constexpr int BodyFlashSlot = 164;
constexpr int RotorSpriteSlot = 165;
constexpr int RotorFlashSlot = 166;
constexpr int GunTextureSlot = 13;       // Thruster2.png
constexpr int GunFlashTextureSlot = 67;  // Thruster2_.png
constexpr int LightTextureSlot = 35;     // st4_light.png
constexpr int RotorSound = 52;           // rotor3.ogg
// This size is passed to TakeLockOnTarget while the craft is armoured-off and on screen.
constexpr int CanoverLockSize = 480;
// EndLife sets the age to this value when the second life ends. Every age above it belongs to
// RunFall, and Steer starts braking from here.
constexpr int FallAge = DyingAge;  // 20000: the second life is over
// RunFall frees the row at this age, 68 frames after the fall began.
constexpr int FreeAge = FallAge + 68;

// The stage term: 0 in stage 4, 1 in stage 5.
int StageTerm() { return stageNumber / 5; }
// Gives 180 in stage 4 and 60 in stage 5. Before this age the craft takes no lock-on, no hits and
// no lock-point refresh, so it flies in untouchable.
int ArmourAge() { return 180 - 120 * StageTerm(); }

// Every start, stop and volume change of the loop goes through this one handle, so UpdateCanover
// can stop it even after the row is gone.
KitSoundHandle Rotor() { return soundEffect[RotorSound]; }

// ---- Course ----

// A window of the course (ages from .. to, both included): the speed step,
// and the heading kept, set, or ramped from the window's start.
enum HeadingRule { KeepHeading, SetHeading, RampHeading };
// Steer includes both ends of a window. heading is used by SetHeading and RampHeading, rate only
// by RampHeading, and a speedStep of 0 leaves speed alone.
struct CourseRule {
  int from, to;
  Real speedStep;
  HeadingRule rule;
  Real heading, rate;
};
// The start position, heading and speed are written once at age 0. After that only the rules
// change heading and speed.
struct Course {
  Real x, y, heading, speed;
  const CourseRule* rules;
  int count;
};

// Sets the turn rate of the ramps. Over 410..529 the heading gains 119 × 0.01333 ≈ 1.59, so a ramp
// from 1.6 ends near 3.19.
constexpr Real kRamp = Real(0.013333333333333334);
// The 410..489 speed window and the 410..529 ramp overlap. Steer applies both in the same frame
// because it walks every rule.
const CourseRule kCourse0[] = {
    {290, 379, Real(-0.02), KeepHeading, 0, 0},    {410, 489, Real(0.02), KeepHeading, 0, 0},
    {410, 529, 0, RampHeading, Real(1.6), kRamp},   {600, 679, Real(-0.02), KeepHeading, 0, 0},
    {700, 779, Real(0.022), SetHeading, Real(0.1), 0}, {820, 899, Real(-0.022), KeepHeading, 0, 0},
    {930, 1049, Real(0.02), SetHeading, Real(-1.3), 0},
};
// Starts braking earlier (160) than course 0, then sets a fixed heading at 260 before the shared
// late windows.
const CourseRule kCourse1[] = {
    {160, 259, Real(-0.028), KeepHeading, 0, 0},    {260, 319, Real(0.015), SetHeading, Real(0.1), 0},
    {340, 399, Real(-0.015), KeepHeading, 0, 0},    {410, 489, Real(0.02), KeepHeading, 0, 0},
    {410, 529, 0, RampHeading, Real(1.4), kRamp},   {600, 679, Real(-0.02), KeepHeading, 0, 0},
    {700, 779, Real(0.022), SetHeading, Real(0.1), 0}, {820, 899, Real(-0.022), KeepHeading, 0, 0},
    {930, 1049, Real(0.02), SetHeading, Real(-1.3), 0},
};
// The 425..544 window here uses SetHeading, not a ramp, so the turn to 1.4 is instant.
const CourseRule kCourse2[] = {
    {160, 259, Real(-0.024), KeepHeading, 0, 0},     {260, 319, Real(0.02), SetHeading, Real(-1.6), 0},
    {345, 404, Real(-0.02), KeepHeading, 0, 0},      {425, 504, Real(0.018), KeepHeading, 0, 0},
    {425, 544, 0, SetHeading, Real(1.4), 0},         {600, 679, Real(-0.018), KeepHeading, 0, 0},
    {700, 779, Real(0.02), SetHeading, Real(-1.4), 0}, {820, 899, Real(-0.02), KeepHeading, 0, 0},
    {930, 1049, Real(0.02), SetHeading, Real(-1.0), 0},
};
// Indexed by enemy.pattern. The y values are world y's, so a course can start well off screen.
const Course kCourses[] = {
    {Real(-130), Real(137), Real(-0.2), Real(2), kCourse0, sizeof kCourse0 / sizeof kCourse0[0]},
    {Real(333), Real(610), Real(-1.448), Real(2.8), kCourse1, sizeof kCourse1 / sizeof kCourse1[0]},
    {Real(220), Real(-221), Real(0.85), Real(2.4), kCourse2, sizeof kCourse2 / sizeof kCourse2[0]},
};
// Steer rejects any pattern outside 0..CourseCount-1. Such a craft keeps whatever motion it has.
constexpr int CourseCount = sizeof kCourses / sizeof kCourses[0];

// Speed steps add up once per frame. On course 0 the speed falls from 2 by 90 × 0.02 to 0.2 at age
// 379, then rises by 80 × 0.02 to 1.8 at 489. A later matching rule overrides an earlier heading
// in the same frame.
void Steer(int slot, int age) {
  const int pattern = enemy.pattern[slot];
  if (0 <= pattern && pattern < CourseCount) {
    const Course& c = kCourses[pattern];
    if (age == 0) {
      enemy.x[slot] = c.x;
      enemy.y[slot] = c.y;
      enemy.heading[slot] = c.heading;
      enemy.speed[slot] = c.speed;
    }
    for (int k = 0; k < c.count; ++k) {
      const CourseRule& r = c.rules[k];
      if (age < r.from || age > r.to) continue;
      // Ramp rows carry a zero step, so this test keeps them from touching speed.
      if (r.speedStep != Real(0)) enemy.speed[slot] = enemy.speed[slot] + r.speedStep;
      if (r.rule == SetHeading) enemy.heading[slot] = r.heading;
      // The ramp is measured from the window's start, not accumulated, so a skipped frame cannot
      // make it drift.
      if (r.rule == RampHeading) enemy.heading[slot] = r.heading + Real(age - r.from) * r.rate;
    }
  }
  // This applies to every pattern. Once falling, the craft loses a tenth of its speed each frame.
  if (age >= FallAge) enemy.speed[slot] = enemy.speed[slot] * Real(0.9);
}

// The rotor fades in over the first 50 frames and down while it climbs away.
void SetRotorVolume(int age) {
  // Integer arithmetic: age 0 gives -20 and age 50 gives 0. This runs after Spawn's -45 in the
  // same frame, so -20 is the first level heard.
  if (age <= 50) SetEffectVolume(Rotor(), (20 * age - 1000) / 50);
  // Goes from -15 at age 1100 to (−139 × 14) / 140 − 15 = −28 at age 1239, truncated toward zero.
  if (1100 <= age && age < 1240) SetEffectVolume(Rotor(), (1100 - age) * 14 / 140 - 15);
}

// ---- Hits and lives ----

// Boxes as offsets from (x, y - cameraY): x0, y0, x1, y1.
constexpr int kShotBoxes[5][4] = {
    {-290, -31, 295, 113}, {-196, 110, 182, 163}, {-95, -109, 185, -25}, {-23, -190, 130, -100}, {-115, 129, 3, 216},
};
// These are slightly inset from the shot boxes. They are tested only after TestHits' age gate.
constexpr int kContactBoxes[5][4] = {
    {-276, -14, 291, 101}, {-164, 95, 19, 168}, {-79, -99, 174, -9}, {-9, -168, 119, -98}, {-100, 110, 4, 191},
};

// RunCanover calls this only from the armour age on and only while hit points remain. Shots are
// tested against every box. Bombs are tested at the world y, and the flash counts down after all
// tests.
void TestHits(int slot, int age) {
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] - cameraY;
  for (const auto& b : kShotBoxes) {
    TestShotBox(slot, x + Real(b[0]), sy + Real(b[1]), x + Real(b[2]), sy + Real(b[3]), true);
  }
  // Contact starts after age 230 in stage 4. In stage 5 it starts from age 1, so the craft can ram
  // at once.
  if (age > 230 - 230 * StageTerm()) {
    for (const auto& b : kContactBoxes) {
      TestContactBox(x + Real(b[0]), sy + Real(b[1]), x + Real(b[2]), sy + Real(b[3]), slot);
    }
  }
  TestBombs(slot, x, enemy.y[slot], true);
  CountDownFlash(slot);
}

// The end of a life: e = 0 the first (the craft fights on), 1 the second
// (it falls).
void EndLife(int slot) {
  // secondLifeTimer is 0 throughout the first life, so the same code serves both ends.
  const int e = secondLifeTimer[0] == 0 ? 0 : 1;
  const int s = StageTerm();
  if (e == 1) {
    // Setting the age here hands the row to RunFall. The fall starts a frame later, after
    // AdvanceAge raises the age past FallAge.
    enemy.age[slot] = FallAge;
    runTally += 3;
    bulletVanishTimer = 42;
    KitStopSound(Rotor());
  }
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  // Integer division gives w = 200 on the first life and 400 on the second. The box then spans x ±
  // w horizontally and sy − w/2 .. sy + w vertically.
  const Real w = Real(400 / (2 - e));
  DestroyRow(slot, {4 * e + 1, e == 0 ? 11 : -1, {x - w, sy - w / Real(2), x + w, sy + w}, 480 + 2120 * e, x, y},
             e == 1);
  // x is a screen x, so cameraX is added to put the explosions in world space. Their y stays a
  // world y.
  const Real ex = x + cameraX;
  const int owner = CreditedSide(slot);
  const Real re = Real(e);
  // The angle and speed widen on the second life: 0.2π at 0.4 becomes 0.15π at 1.2.
  SpawnExplosionCounted(ex - Real(111), y + Real(116 - 24 * e), 0, 1, (Real(0.2) - Real(0.05) * re) * kPi,
                        Real(0.4) + Real(0.8) * re, owner, 0);
  if (e == 0) {
    SpawnExplosionCounted(ex - Real(55), y + Real(198), 1, 1, PiTimes(0.35), Real(1.8), owner, 0);
    SpawnExplosionCounted(ex - Real(103), y + Real(80), 2, 1, PiTimes(1.1), Real(1.2), owner, 0);
  }
  SpawnExplosionCounted(ex + Real(-21 + 90 * e), y + Real(189 - 25 * e), 0, 1, PiTimes(0.6), Real(2.0), owner, 0);
  SpawnExplosionCounted(ex + Real(84 + 28 * e), y + Real(114 - 72 * e), 0, 1, PiTimes(-0.17), Real(1.5), owner, 0);
  if (e == 0) {
    // The new life gets 13800 points in stage 4 and 15100 in stage 5. Setting the timer to 1 makes
    // RunCanover drop the lock target this frame and start counting the second life.
    enemy.hitPoints[slot] = 13800 + 1300 * s;
    secondLifeTimer[0] = 1;
  }
}

// ---- Drawing ----

void DrawLights(int sx, int sy, int age) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  // The lights pulse with framePhase3, dimming by 0.07 per step.
  Real a = Real(1) - Real(0.07) * Real(framePhase3);
  // From FallAge + 11 the lights fade by 0.02 a frame on top of the pulse. They are clamped at
  // zero by about 50 frames into the fall.
  if (age >= FallAge + 11) {
    a = Real(1) - Real(0.02) * Real(age - (FallAge + 10)) - Real(0.07) * Real(framePhase3);
    if (a < Real(0)) a = Real(0);
  }
  drawAlpha = TruncInt(Real(255) * a);
  const KitImageHandle light = stageTextureImages[LightTextureSlot];
  DrawSpriteRectBlended(Real(sx - 99), Real(sy) + Real(117.5), light, 203, 208, 294, 223);
  // The raw Kit draws below do not go through the sprite helpers, so the shake offset is added by
  // hand.
  const int shakeX = TruncInt(shakeOffsetX);
  const int shakeY = TruncInt(shakeOffsetY);
  for (int k = 0; k < 2; ++k) {
    // Each raw draw needs the blend code applied first, because DrawSpriteRectBlended above may
    // have changed the state.
    ApplyBlendCode();
    KitDrawImageRectRotated(sx - 172 + 324 * k + shakeX, sy + 117 + shakeY, 419, 2, 91, 232, 1.0,
                            (-kHalfPi).Value(), light, 1, 0);
  }
  drawAlpha = 255;
  // This blinks for 2 frames out of every 70.
  if (playFrame % 70 < 2) {
    for (int k = 0; k < 2; ++k) {
      ApplyBlendCode();
      KitDrawImageRect(sx - 12 + 105 * k + shakeX, sy + k - 197 + shakeY, 459, 205, 22, 22, numbers5Image, 1, 0);
    }
  }
  const int t = playFrame % 70;
  // The two glints fade quadratically. At t = 58 both are at 255. At t = 63 the first is near
  // 255/36 ≈ 7 and the second is 0. They are shown only while bossPhase < 2.
  if (58 <= t && t <= 63 && bossPhase < 2) {
    const Real u = Real(64 - t) / Real(6);
    drawAlpha = TruncInt(u * u * Real(255));
    DrawSpriteRectBlended(Real(sx + 140), Real(sy + 36), numbers5Image, 166, 242, 459, 255);
    const Real v = Real(63 - t) * Real(0.2);
    drawAlpha = TruncInt(v * v * Real(255));
    DrawSpriteRectBlended(Real(sx + 275), Real(sy + 31), numbers5Image, 461, 230, 485, 254);
  }
}

// Pieces are drawn before the main body at the end, so the body covers their inner edges. c
// carries the flash parity to every piece.
void Draw(int slot) {
  const int sx = TruncInt(enemy.x[slot]);
  const int sy = TruncInt(enemy.y[slot]) - TruncInt(cameraY);
  const int flashTimer = enemy.flashTimer[slot];
  const int c = flashTimer % 2;
  const KitImageHandle body =
      FlashImage(stageSpriteImages[BodySpriteSlot], stageSpriteImages[BodyFlashSlot], flashTimer);
  const KitImageHandle rotor =
      FlashImage(stageSpriteImages[RotorSpriteSlot], stageSpriteImages[RotorFlashSlot], flashTimer);
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawSpriteRectFlash(sx - 21, sy - 99, body, c, 0, 386, 31, 411);
  DrawSpriteRectFlash(sx + 116, sy - 99, body, c, 31, 386, 72, 434);
  DrawSpriteRectFlash(sx - 235, sy + 16, body, c, 128, 386, 283, 434);
  DrawSpriteRectFlash(sx + 77, sy + 15, body, c, 283, 386, 446, 435);
  // Both rotor pairs step through five frames, 52-pixel rows for the small rotors and 71-pixel
  // rows for the large ones.
  const int r = playFrame % 5;
  for (int k = 0; k < 2; ++k) DrawSpriteRectFlash(sx - 56 + 147 * k, sy - 95, rotor, c, 178, 52 * r, 248, 52 * r + 52);
  for (int k = 0; k < 2; ++k) DrawSpriteRectFlash(sx - 241 + 311 * k, sy + 11, rotor, c, 0, 71 * r, 178, 71 * r + 71);
  DrawSpriteRectFlash(sx - 85, sy + 168, body, c, 72, 386, 128, 407);
  // The gun and two hull plates vanish with the first life, since secondLifeTimer becomes nonzero
  // in EndLife.
  if (secondLifeTimer[0] == 0) {
    const Real aim = instanceAimAngle[0];
    const int g = sceneFrame % 6;
    const KitImageHandle gun =
        FlashImage(stageTextureImages[GunTextureSlot], stageTextureImages[GunFlashTextureSlot], flashTimer);
    // The gun's pivot moves on a 34 × 13 ellipse around (sx − 82, sy + 162) as the aim turns.
    DrawSpriteRotatedFlash(TruncInt(Real(34) * Cos(aim) + Real(sx) - Real(82)),
                           TruncInt(Real(13) * Sin(aim) + Real(sy) + Real(162)), aim - Real(0.116), gun, c, 90,
                           29 * g + 1, 157, 29 * g + 29);
    DrawSpriteRectFlash(sx - 141, sy + 99, body, c, 446, 386, 490, 410);
    DrawSpriteRectFlash(sx + 54, sy + 90, body, c, 490, 386, 558, 424);
  }
  DrawSpriteRectFlash(sx - 290, sy - 193, body, c, 0, 0, 581, 386);
  // The lights go last, additively, over the body.
  DrawLights(sx, sy, enemy.age[slot]);
}

// ---- Fall ----

// The scripted explosions of the fall, at (x + cameraX + dx, y + dy).
const ScriptedExplosion kFall[] = {
    {20048, 0, Real(-60), Real(-40), PiTimes(0.7), Real(1.8), 0},
    {20048, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0.0), 1},
    {20049, 1, Real(62), Real(9), PiTimes(-0.4), Real(1.5), 0},
    {20050, 2, Real(120), Real(110), PiTimes(-0.22), Real(2.0), 0},
    {20050, 0, Real(100), Real(121), PiTimes(0.2), Real(1.7), 0},
    {20050, 0, Real(-172), Real(43), PiTimes(0.96), Real(0.1), 0},
    {20051, 1, Real(80), Real(-40), PiTimes(-0.3), Real(0.7), 0},
    {20051, 1, Real(-59), Real(10), PiTimes(-0.49), Real(1.5), 0},
    {20052, 0, Real(-120), Real(100), PiTimes(0.7), Real(2.0), 0},
    {20052, 1, Real(90), Real(50), PiTimes(0.4), Real(1.0), 0},
    {20053, 1, Real(7), Real(135), PiTimes(0.7), Real(1.8), 0},
    {20054, 3, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 0},
    {20054, 3, Real(-50), Real(90), PiTimes(0.8), Real(1.0), 0},
    {20054, 0, Real(138), Real(132), PiTimes(0.3), Real(0.6), 0},
    {20055, 1, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 0},
    {20055, 0, Real(-35), Real(138), PiTimes(0.46), Real(1.1), 0},
    {20055, 0, Real(161), Real(-57), PiTimes(0.4), Real(1.0), 0},
    {20055, 0, Real(240), Real(101), PiTimes(0.8), Real(1.0), 0},
    {20056, 0, Real(157), Real(20), PiTimes(0.3), Real(0.7), 0},
    {20056, 0, Real(155), Real(18), PiTimes(0.2), Real(2.7), 0},
    {20057, 0, Real(-27), Real(-100), PiTimes(0.78), Real(0.4), 0},
    {20058, 0, Real(-60), Real(-66), PiTimes(0.34), Real(2.1), 0},
    {20059, 1, Real(-110), Real(78), PiTimes(-0.3), Real(1.3), 0},
    {20059, 2, Real(-170), Real(56), PiTimes(0.7), Real(0.1), 0},
    {20060, 0, Real(61), Real(26), PiTimes(0.16), Real(0.6), 0},
    {20060, 3, Real(180), Real(-40), PiTimes(0.2), Real(2.7), 0},
    {20061, 3, Real(41), Real(56), PiTimes(0.16), Real(0.6), 1},
    {20061, 0, Real(55), Real(-154), PiTimes(-0.4), Real(0.7), 0},
    {20061, 1, Real(-95), Real(120), PiTimes(0.7), Real(2.2), 0},
    {20062, 4, Real(-30), Real(-88), PiTimes(-0.54), Real(2.0), 0},
    {20062, 0, Real(117), Real(-50), PiTimes(-0.1), Real(0.7), 0},
    {20062, 1, Real(140), Real(50), PiTimes(0.24), Real(1.0), 0},
    {20063, 1, Real(-154), Real(-65), PiTimes(-0.9), Real(1.0), 0},
    {20064, 1, Real(-150), Real(115), PiTimes(0.7), Real(0.5), 0},
    {20064, 1, Real(120), Real(-106), PiTimes(-0.17), Real(2.5), 1},
    {20066, 1, Real(-90), Real(88), PiTimes(0.65), Real(1.3), 1},
    {20067, 5, Real(110), Real(0), PiTimes(0.4), Real(2.0), 0},
};

// The flash of the last big blast, right after its second explosion.
constexpr int FinalBlastAge = FallAge + 48;

// Runs after AdvanceAge, so the first frame that gets past the return is FallAge + 1.
void RunFall(int slot) {
  const int age = enemy.age[slot];
  if (age <= FallAge) return;
  // The drop grows one step a frame. After n frames the craft has fallen 0.03 × n(n+1)/2, about 70
  // world units by FreeAge.
  enemy.y[slot] = enemy.y[slot] + Real(0.03) * Real(age - FallAge);
  if (age == FallAge + 1) PlayEnemySound(10);
  // Plays at FallAge + 6, 12, 18, 24 and 30, five times.
  if (age >= FallAge + 6 && age <= FallAge + 30 && (age - FallAge) % 6 == 0) PlayEnemySound(14);
  const Real bx = enemy.x[slot] + cameraX;
  const Real by = enemy.y[slot];
  const int owner = CreditedSide(slot);
  if (age < FallAge + 50 && age % 7 == 0) {
    // The offsets come from sceneFrame and scoreSeed. With non-negative terms, dx lies in
    // −150..229 and dy in −70..109.
    const int dx = ((sceneFrame % 636) * 23 + ModTrunc(scoreSeed, 7554)) % 380 - 150;
    const int dy = ((sceneFrame % 336) * 134 + ModTrunc(scoreSeed, 3178)) % 180 - 70;
    SpawnExplosionCounted(bx + Real(dx), by + Real(dy), 3, 0, PiTimes(-0.38), Real(2.8), owner, 0);
  }
  if (age < FallAge + 49 && age % 10 == 0) {
    // One value q feeds both offsets, so the x and y of these blasts move together.
    const int q = (sceneFrame % 256) * 643 + ModTrunc(scoreSeed, 468);
    SpawnExplosionCounted(bx + Real(q % 380 - 150), by + Real(q % 180 - 70), 2, 0, PiTimes(-0.44), Real(3.0), owner,
                          1);
  }
  int spawned = 0;
  for (const ScriptedExplosion& e : kFall) {
    if (e.age != age) continue;
    SpawnExplosionCounted(bx + e.dx, by + e.dy, e.kind, 0, e.angle, e.speed, owner, e.noByproducts);
    // Only explosions of this frame are counted. The flash fires once, on the second kFall entry
    // at FinalBlastAge.
    if (++spawned == 2 && age == FinalBlastAge) {
      heavyShakeTimer = 25;
      whiteOverlayTimer = 14;
      whiteFlashTimer = 12;
      PlayEnemySound(16);
    }
  }
  // Resetting the age to 0 makes the next use of the row run Spawn again.
  if (age == FreeAge) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
}

// ---- Frame ----

void Spawn(int slot) {
  // The gun starts pointing straight along kHalfPi until fire control turns it.
  instanceAimAngle[0] = kHalfPi;
  enemy.flashTimer[slot] = 0;
  secondLifeTimer[0] = 0;
  // The target side is hashed from the first player, the score seed and the frame.
  enemy.targetPlayer[slot] = SideFromHash(firstPlayer + ModTrunc(scoreSeed, 21) + sceneFrame % 3);
  enemy.hitPoints[slot] = 11600 + 1200 * StageTerm();
  enemySpawnCount += 1;
  // The volume is set before the loop starts, so the first frame is not played at full level.
  SetEffectVolume(Rotor(), -45);
  KitPlaySound(Rotor(), KitPlayLoop, 1);
  // Clears the pod aims so nothing carries over from a previous craft.
  for (Real& a : canoverPodAim) a = 0;
}

// Runs once a frame whichever place of stage 4 calls it. The order of steps matters: hits before
// fire control, Draw between fire control and firing, then the age is raised before the fall.
void RunCanover(int slot) {
  const int armour = ArmourAge();
  if (enemy.age[slot] == 0) Spawn(slot);
  // startAge is captured before AdvanceAge. Every step up to the age change sees this frame's age.
  const int startAge = enemy.age[slot];
  // The bounds y ≥ −50 and x ≥ 50 match the release test below, so the lock-on is taken and given
  // up at the same edges.
  if (startAge >= armour && startAge < FallAge && enemy.y[slot] >= Real(-50) && enemy.x[slot] >= Real(50)) {
    TakeLockOnTarget(slot, CanoverLockSize);
  }
  Steer(slot, startAge);
  SetRotorVolume(startAge);
  MoveByHeading(slot);
  if (startAge >= armour && startAge < FallAge) {
    RefreshLockPoint(slot, enemy.x[slot] - Real(51), enemy.y[slot] + Real(115) - cameraY);
  }
  // After the second life ends the hit points stay below 1, so no further hits are tested during
  // the fall.
  if (enemy.hitPoints[slot] > 0 && startAge >= armour) {
    TestHits(slot, startAge);
    if (enemy.hitPoints[slot] < 1) EndLife(slot);
  }
  // The window is computed before drawing so the gun is drawn with this frame's aim, and the
  // bullet families fire after it.
  const CanoverWindow window = RunCanoverFireControl(slot);
  Draw(slot);
  FireCanoverFamilies(slot, window);

  AdvanceAge(slot);
  largeEnemyPresent = extremeFlag;
  // The timer equals 1 only in the frame EndLife started the second life, because the next line
  // raises it to 2. The lock is therefore dropped once.
  if (secondLifeTimer[0] == 1) enemy.lockOnTarget[slot] = -1;
  if (secondLifeTimer[0] > 0) secondLifeTimer[0] += 1;
  RunFall(slot);
  const int age = enemy.age[slot];
  // Past age 60 and before the fall, climbing above y = −280 frees the row with no explosion.
  if (60 < age && age < FallAge) {
    if (enemy.y[slot] < Real(-280)) {
      enemy.alive[slot] = 0;
      enemy.age[slot] = 0;
    }
    if (enemy.y[slot] < Real(-50) || enemy.x[slot] < Real(50)) {
      ReleaseTarget(slot);
      enemy.lockOnTarget[slot] = -1;
    }
  }
  SettleFreeRow(slot);
}

}  // namespace

// Only the single row CanoverRow is run. If it did not count itself live this frame, the flags are
// cleared and the rotor loop is stopped.
void UpdateCanover() {
  liveCount = 0;
  currentSlot = CanoverRow;
  instanceIndex = 0;
  if (enemy.alive[CanoverRow] > 0) RunCanover(CanoverRow);
  if (liveCount != 0) return;
  canoverActive = 0;
  largeEnemyPresent = 0;
  StopCanoverRotor();
}

// Public so the stage can silence the loop when the type ends.
void StopCanoverRotor() { KitStopSound(Rotor()); }
