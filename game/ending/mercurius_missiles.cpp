// Mercurius's released missiles (rows 90..93 from age 1000): each drops
// from above the screen at a column of its own, can be locked on to, kills a
// ship it touches and explodes when it reaches screen line 440. While
// Villago is in its second phase (bossPhase 1) the explosion throws rings
// of bullets, on Extreme fans from below the screen. From Villago's third
// phase on a falling missile explodes at once, and one launched in the same
// frame is removed.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/ending/mercurius_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "kit/kit.h"

namespace {

// Starting health from Launch; once shots bring it to 0 or below, TestHits moves the missile
// straight to MissileExplodeAge.
constexpr int HitPoints = 100000;
constexpr int LockSize = 680;
constexpr int ExplodeSound = 16;                       // expl14.ogg
constexpr Real FallHeading = Real(1.646592653589793);  // down and a little to the left
constexpr int ExplodeLine = 440;
// 10008: the missile stays drawn through the 8 frames in which RunBursts fires, then only its
// explosions remain.
constexpr int DrawnUntil = MissileExplodeAge + 8;
constexpr int RingBullet = 25;
constexpr int FanBullet = 304;
constexpr int FanBulletSlow = 324;
// The missiles' smoke: particles 80..159, range 1 (the driver updates it).
constexpr int PuffFirst = 80;
constexpr int PuffCount = 80;
constexpr int PuffRange = 1;

// The explosion: 19 bursts over its first 8 frames, round the missile.
struct Burst {
  int frame;
  int dx, dy;
  int kind;
};
constexpr Burst kBursts[] = {
    {0, 0, 60, 0},    {0, -30, 20, 1},  {0, 30, 100, 3}, {1, 10, -20, 5},   {1, -40, 80, 0},
    {2, 40, 40, 8},   {2, -20, 120, 1}, {3, 0, 0, 3},    {3, 30, -60, 0},   {3, -30, 60, 5},
    {4, 20, 140, 1},  {4, -50, -10, 8}, {5, 50, 90, 0},  {5, -10, -100, 3}, {6, 0, 40, 5},
    {6, -40, 130, 1}, {7, 40, -30, 8},  {7, -20, 70, 0}, {7, 20, 110, 3},
};

// The falling column of missile w in the normal mode, before jitter: w 0, 1, 2, 3 give 435, 325,
// 395, 250.
int Column(int w) { return 435 - (110 + 35 * (w / 2)) * (w % 2) - 40 * (w / 2); }

void Launch(int w, int slot) {
  // On Extreme the columns are fixed: 490, 400, 310, 220 from y -130 at speed 12.
  if (extremeFlag != 0) {
    enemy.x[slot] = Real(490 - 90 * w);
    enemy.y[slot] = Real(-130);
    enemy.speed[slot] = Real(12);
  } else {
    // Offsets taken from the frame, multiplier and score counters: r shifts the column and r2 the
    // start height above the screen.
    const int r = ModTrunc(ModTrunc(playFrame, 48) + ModTrunc(topMultiplier, 21) + ModTrunc(scoreSeed, 31), 50);
    const int r2 = ModTrunc(ModTrunc(topMultiplier, 31) + ModTrunc(playFrame, 28) + ModTrunc(scoreSeed, 41), 30);
    enemy.x[slot] = Real(Column(w) + r);
    enemy.y[slot] = Real(r2 - 160);
    enemy.speed[slot] = Real(7);
  }
  enemy.hitPoints[slot] = HitPoints;
  enemy.flashTimer[slot] = 0;
  enemy.lockOnTarget[slot] = -1;
  enemy.alive[slot] = 1;
  enemy.heading[slot] = FallHeading;
}

// True while the missile's y, relative to the camera, is strictly between 0 and 480. Lock-on is
// only offered inside this band and is released outside it.
bool OnScreen(int slot) {
  const Real y = enemy.y[slot] - cameraY;
  return y > Real(0) && y < Real(480);
}

// The shot box (88 by 280) is larger than the box that kills a touching ship (37 by 170). Both are
// centred on the missile.
void TestHits(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot] - cameraY;
  TestShotBox(slot, x - Real(44), y - Real(140), x + Real(44), y + Real(140), true);
  TestContactBox(x - Real(18), y - Real(85), x + Real(19), y + Real(85), -1);
  TestBombs(slot, x, enemy.y[slot], true);
  CountDownFlash(slot);
  if (enemy.hitPoints[slot] <= 0) enemy.age[slot] = MissileExplodeAge;
}

void Draw(int slot, int age) {
  const Real x = enemy.x[slot], y = enemy.y[slot];
  const Real c = Cos(enemy.heading[slot]), s = Sin(enemy.heading[slot]);
  // A smoke puff every second frame, or every third with simplifiedEffects, starting 110 units
  // behind the nose along the heading.
  if (age % (2 + (simplifiedEffects != 0 ? 1 : 0)) == 0) {
    paramOwner = TruncInt(x - Real(110) * c + cameraX);
    paramIntY = TruncInt(y - Real(110) * s);
    paramAngle = enemy.heading[slot];
    paramSpeed = Real(1.5);
    paramScale = Real(27);
    paramKind = 0;
    SpawnSmokePuff(PuffFirst, PuffCount, PuffRange);
  }
  const int top = TruncInt(sceneryY) + TruncInt(cameraY);
  const int h = framePhaseHalf4;
  const Real w = Real(121 + 54 * h);
  const Real ht = Real(33 + 7 * h);
  // Keeps the flame behind the tail as it widens. For example, with framePhaseHalf4 at 0, w is 121
  // and the flame centre is 171.35 behind.
  const Real behind = Real(129) + Real(0.35) * w;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawSpriteQuad(x - behind * c - w / Real(2), y - behind * s - Real(top) - ht / Real(2), enemy.heading[slot] + kPi,
                 burner3Image, 0, 0, 0, 0, w, ht);
  const int flash = enemy.flashTimer[slot] % 2;
  const int image = FlashImage(stageSpriteImages[FallingMissileSprite], stageSpriteImages[FallingMissileFlashSprite],
                               enemy.flashTimer[slot]);
  DrawSpriteRectFlash(TruncInt(x) - 107, TruncInt(y) - 129 - top, image, flash, 0, 0, 229, 259);
}

// Called once, at MissileExplodeAge. The missile keeps moving at a quarter of its speed through
// the explosion, and the white overlay adds up if several missiles explode together.
void StartExplosion(int slot) {
  enemy.alive[slot] = 0;
  ReleaseLockOnTarget(slot);
  enemy.flashTimer[slot] = 0;
  RestartSound(soundEffect[ExplodeSound]);
  enemy.speed[slot] *= Real(0.25);
  heavyShakeTimer = 22;
  whiteOverlayTimer += 25;
}

void RunBursts(int slot, int frame) {
  for (const Burst& b : kBursts) {
    if (b.frame != frame) continue;
    SpawnExplosionAt(enemy.x[slot] + Real(b.dx) + cameraX, enemy.y[slot] + Real(b.dy), b.kind, Real(0), Real(0.4),
                     enemy.killer[slot], 1);
  }
}

// Outside Extreme: one ring of 11 bullets on every even frame of the
// explosion, two from its 16th to its 26th, spinning apart.
void ThrowRings(int w, int slot, int e) {
  // Even missiles spin their rings one way, odd ones the other.
  const int s = w % 2 == 0 ? 1 : -1;
  const int rings = e >= 16 && e <= 26 ? 2 : 1;
  for (int i = 0; i < rings; ++i) {
    const int g = 1 - i;
    // Example at e 22, with two rings. Ring 0 has q 2, radius 71.6, speed 6.2 and last argument 2.
    // Ring 1 has q 0, radius 49.6, speed 5.7 and last argument 1.
    const int q = g * (e / 11);
    const Real r = Real(e) * (Real(2.8) - Real(i)) + Real(10);
    const Real n = Real(s * (10 * i + e + q)) * Real(0.013);
    for (int k = 0; k < 11; ++k) {
      // The ring's 11 bullets are evenly spaced, turned by a fraction of a turn set by the row, so
      // each missile's ring sits at its own angle.
      const Real a0 = (Real(17 * (MissileFirstRow + w)) / Real(41) + Real(k) / Real(11)) * kTwoPi;
      const Real place = Real(i + 2) * n + a0;
      const Real speed = Real(0.15) * Real(e) + Real(4.9) - Real(q) - Real(2.5) * Real(i);
      FireBulletParam(enemy.x[slot] + r * Cos(place), enemy.y[slot] + r * Sin(place), Real(0), a0 + n - Real(s), speed,
                      RingBullet, 4 - 3 * i - q);
    }
  }
}

// On Extreme: every third frame, two fans of 9 directions from below the
// screen, aimed above the missile.
void ThrowFans(int w, int slot, int n) {
  // n is e + 1, so the fans fire at e 2, 5, …, 26. Spread runs from about -26 at n 3 to about 44
  // at n 27, so the two origins cross over.
  const Real spread = Real(100 * n) / Real(34) - Real(35);
  const Real originY = cameraY + Real(500);
  const Real aimX = enemy.x[slot];
  const Real aimY = enemy.y[slot] - Real(180) - Real(105 * n) / Real(34) + Real(25 * w);
  const Real origins[2] = {enemy.x[slot] + spread, enemy.x[slot] - spread};
  for (const Real originX : origins) {
    const Real aim = Atan2(aimY - originY, aimX - originX);
    for (int l = 0; l < 9; ++l) {
      const int j = 2 * l - 8;
      const Real angle = aim - Real(0.17) * Real(j);
      // Outer directions slow down as n grows. At l 8 and n 27 the speed drops from 4.8 to about
      // 3.67.
      const Real speed = Real(4.8) - Real(l * l * n) * Real(0.00065359477124183);
      FireBulletParam(originX, originY, Real(9), angle, speed, FanBullet, 0);
      FireBulletParam(originX, originY, Real(9), angle, speed * Real(0.84), FanBulletSlow, 0);
    }
  }
}

void ThrowBullets(int w, int slot, int age) {
  const int e = age - MissileExplodeAge;
  if (extremeFlag == 0) {
    if (e >= 2 && e <= 32 && e % 2 == 0) ThrowRings(w, slot, e);
    return;
  }
  const int n = age - 9999;
  if (e >= 2 && e <= 26 && n % 3 == 0) ThrowFans(w, slot, n);
}

// One missile of the frame.
void RunMissile(int w) {
  const int slot = MissileFirstRow + w;
  int& age = enemy.age[slot];
  // Launch runs only on the first frame after the bay's handover, when the age is exactly
  // MissileReleaseAge.
  if (age == MissileReleaseAge) Launch(w, slot);
  MoveByHeading(slot);
  enemy.pattern[slot] += TruncInt(Fabs(Sin(enemy.heading[slot]) * enemy.speed[slot]));
  if (OnScreen(slot) && enemy.alive[slot] > 0) {
    TakeLockOnTarget(slot, LockSize);
    RefreshLockPoint(slot, enemy.x[slot], enemy.y[slot] - cameraY);
  }
  // Hits are tested only while the missile is falling and has health left.
  if (enemy.hitPoints[slot] > 0 && age < MissileExplodeAge) TestHits(slot);
  if (age <= DrawnUntil) Draw(slot, age);
  if (age == MissileExplodeAge) StartExplosion(slot);
  if (age >= MissileExplodeAge && age < MissileExplodeAge + 8) RunBursts(slot, age - MissileExplodeAge);
  if (bossPhase == 1) ThrowBullets(w, slot, age);
  if (!OnScreen(slot)) ReleaseLockOnTarget(slot);
  age += 1;
  // Every missile that runs counts, exploding ones included. The driver clears
  // mercuriusMissilesActive only once none is left.
  liveCount += 1;
  const bool falling = age > MissileReleaseAge && age < MissileExplodeAge;
  if (falling && enemy.y[slot] - cameraY > Real(ExplodeLine)) age = MissileExplodeAge;
  if (bossPhase >= 2 && age > MissileReleaseAge && age < MissileExplodeAge) {
    // The age has already been counted up. A missile at 1001 was launched in this frame and is
    // removed; any later one explodes.
    age = age < MissileReleaseAge + 2 ? MissileFreeAge : MissileExplodeAge;
  }
  // After 36 frames of explosion the row returns to age 0. The bay counts age 0 as not loaded, so
  // the row is ready to be loaded again.
  if (age == MissileFreeAge) {
    enemy.alive[slot] = 0;
    age = 0;
  }
}

}  // namespace

void UpdateMercuriusMissiles() {
  liveCount = 0;
  for (int w = 0; w < MissileCount; ++w) {
    currentSlot = MissileFirstRow + w;
    instanceIndex = w;
    // Rows below MissileReleaseAge are still carried by the bay and are left to RunMissileBay.
    if (enemy.age[currentSlot] >= MissileReleaseAge) RunMissile(w);
  }
  if (liveCount == 0) mercuriusMissilesActive = 0;
}
