// The stage-2 ground fortress in row 19. It stands still in the scenery:
// its x is a world x, its y lies in the scenery's frame (screen y = y -
// cameraY - sceneryY), and its sprite is placed from the scenery, not from
// the row. Shots reach it only once it is inside screen x 540 (bombs 560),
// so it can only fall well inside the screen. Destroyed, it pays 2300, sets
// off a scripted chain of explosions with a burst of sound, shake and white,
// and smokes until it scrolls out on the left, where the row is freed.
#include "game/stages/stage2/fortress.h"

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "kit/kit.h"

namespace {

constexpr int Row = Stage2FortressRow;

constexpr int FortressSprite = 70;        // stage2_8a.png: intact at x 0, destroyed at x 176 (flash image 71)
constexpr int ForegroundBackdrop = 39;    // stage2_8b.png
constexpr int BlastSound = 32;            // expl19.ogg
constexpr int CrashSound = 16;            // expl14.ogg

constexpr int Life = 3800;
constexpr int LockSize = 380;
constexpr int Score = 2300;
constexpr int ShotReach = 540;  // screen x below which shots do damage
constexpr int BombReach = 560;  // screen x below which bombs do damage and it may fall
constexpr int LeaveX = -230;
constexpr int WreckAge = SecondLifeAge;

// The destruction's explosions by age, around (x + 108, y + 130 - sceneryY)
// in world coordinates; several may fire in one frame, in table order.
struct ChainExplosion {
  int age;
  int dx, dy;
  int kind;
  int count;  // paramCount
  int noByproducts;
  Real angle;
  Real speed;
};
constexpr ChainExplosion kChain[] = {
    {10000, 167, 20, 0, 1, 0, Real(0.9424777960769379), Real(0.7)},
    {10000, 90, 0, 5, 1, 0, Real(1.2566370614359172), Real(2.0)},
    {10000, -10, 40, 6, 0, 1, Real(0.6283185307179586), Real(0.7)},
    {10001, -50, -5, 3, 1, 0, Real(-2.199114857512855), Real(0.8)},
    {10001, -5, 68, 0, 1, 0, Real(1.4451326206513049), Real(1.1)},
    {10001, -40, 110, 2, 0, 0, Real(-1.2566370614359172), Real(1.1)},
    {10002, -102, 80, 1, 1, 0, Real(2.199114857512855), Real(1.0)},
    {10002, 60, -40, 4, 0, 0, Real(0.6283185307179586), Real(0.7)},
    {10002, -30, -88, 8, 0, 0, Real(-1.6964600329384885), Real(2.0)},
    {10003, 70, -40, 2, 1, 0, Real(-0.9424777960769379), Real(0.9)},
    {10003, 50, 8, 1, 0, 0, Real(-0.09424777960769379), Real(1.1)},
    {10003, -17, -10, 0, 0, 0, Real(2.4504422698000385), Real(0.4)},
    {10003, 97, -50, 0, 0, 1, Real(-0.3141592653589793), Real(0.7)},
    {10004, -157, -40, 0, 0, 0, Real(2.199114857512855), Real(1.3)},
    {10004, -60, 90, 3, 0, 0, Real(2.5132741228718345), Real(1.0)},
    {10004, -40, 38, 4, 0, 0, Real(0.9424777960769379), Real(1.1)},
    {10005, -60, -110, 0, 0, 1, Real(2.1048670779051615), Real(1.0)},
    {10005, 61, 26, 0, 0, 0, Real(0.5026548245743669), Real(0.6)},
    {10005, 51, 66, 3, 0, 0, Real(0.5026548245743669), Real(0.6)},
    {10005, 66, -40, 6, 0, 1, Real(0.6283185307179586), Real(0.7)},
    {10006, 145, 80, 7, 1, 0, Real(1.1309733552923256), Real(1.0)},
    {10007, 130, -50, 1, 1, 1, Real(1.2566370614359172), Real(1.0)},
    {10008, -81, -87, 6, 0, 1, Real(0.6283185307179586), Real(0.7)},
};

Real ScreenX() { return enemy.x[Row] - cameraX; }
Real ScreenY() { return enemy.y[Row] - cameraY - sceneryY; }

void TestHits() {
  const Real sx = ScreenX();
  const Real y0 = ScreenY();
  if (enemy.hitPoints[Row] <= 0) return;
  TestShotBox(Row, sx + Real(10), y0 + Real(30), sx + Real(230), y0 + Real(260), sx < Real(ShotReach));
  hitResult = 0;
  if (enemy.hitPoints[Row] > 0 && sx < Real(BombReach)) TestBombs(Row, sx, enemy.y[Row] - sceneryY, true);
  CountDownFlash(Row);
}

void Destroy() {
  const Real sx = ScreenX();
  const Real y0 = ScreenY();
  TestFullLock(Row, 5);
  ReleaseLockOnTarget(Row);
  enemy.lockOnTarget[Row] = -1;
  enemy.flashTimer[Row] = 0;
  enemy.alive[Row] = 0;
  enemy.age[Row] = WreckAge;
  enemy.killer[Row] = killer;
  const int count = CancelOnKill(sx - Real(10), y0 - Real(20), sx + Real(250), y0 + Real(290));
  enemyKillCount += 1;
  ScoreKill(Score, count, sx + Real(114), enemy.y[Row] - sceneryY + Real(140));
}

// The frame of the destruction: sound, the smoke of the whole table cleared
// (the hangar's too), bullets cleared, shake and a white flash.
void BlowUp() {
  SetEffectVolume(soundEffect[BlastSound], -10);
  RestartSound(soundEffect[BlastSound]);
  RestartSound(soundEffect[CrashSound]);
  for (int i = 0; i < SmokeCloudCapacity; ++i) smokeCloud.age[i] = 0;
  bulletVanishTimer += 3;
  heavyShakeTimer = 16;
  whiteFlashTimer = 8;
}

void RunChain(int age) {
  const Real cx = enemy.x[Row] + Real(108);
  const Real cy = enemy.y[Row] + Real(130) - sceneryY;
  for (const ChainExplosion& e : kChain) {
    if (e.age != age) continue;
    SpawnExplosionCounted(cx + Real(e.dx), cy + Real(e.dy), e.kind, e.count, e.angle, e.speed, CreditedSide(Row),
                          e.noByproducts);
  }
}

// The blast's sound fades from -10 to -49 over 60 frames, then stops.
void FadeBlastSound(int age) {
  if (10080 <= age && age <= 10139) SetEffectVolume(soundEffect[BlastSound], 40 * (10080 - age) / 60 - 10);
  if (age == 10140) {
    KitStopSound(soundEffect[BlastSound]);
    SetEffectVolume(soundEffect[BlastSound], 0);
  }
}

void DrawFortress() {
  const int alive = enemy.alive[Row];
  const int flash = enemy.flashTimer[Row] % 2 * alive;
  const int image = FlashImage(FortressSprite, FortressSprite + 1, flash);
  const int x = 8113 + 1127 * enemy.pattern[Row] - TruncInt(sceneryX);
  const int y = TruncInt(enemy.y[Row]) - TruncInt(sceneryY) - TruncInt(cameraY) + 48;
  DrawSpriteRectFlash(x, y, stageSpriteImages[image], flash, 176 - 176 * alive, 0, (2 - alive) * 176, 268);
}

// The wreck smokes from a large emitter (from age 10020) and three small
// ones (from 10030); not on Extreme with simplified effects.
void Smoke(int age) {
  if (simplifiedEffects * extremeFlag != 0) return;
  const Real x = enemy.x[Row];
  if (age >= 10020) {
    if (playFrame % 7 == 0) {
      const GroundSmokeHash h = GroundSmokeHashOf(3);
      SpawnSmokeCloudAt(45, 15, 0, Real(h.place % 12) + x + Real(130), enemy.y[Row] + Real(170) - sceneryY,
                        Real(-0.7995574287564275) - Real(0.01) * Real(h.turn % 60),
                        Real(0.0016) * Real(h.pace % 300) + Real(1.9));
    }
    UpdateSmokeClouds(45, 15);
  }
  if (age < 10030) return;
  for (int k = 0; k < 3; ++k) {
    if (playFrame % (enemy.pattern[Row] + 4) == k) {
      const GroundSmokeHash h = GroundSmokeHashOf(k);
      SpawnSmokeCloudAt(15 * k, 15, 11, Real(h.place % 12) + x + Real(128 - 18 * k),
                        Real(18 * (k % 2)) + enemy.y[Row] + Real(193) - sceneryY,
                        Real(0.05) * Real(k - 1) - Real(0.7995574287564275) - Real(0.01) * Real(h.turn % 60),
                        Real(0.0016) * Real(h.pace % 300) + Real(0.4) * Real(k % 2) + Real(3.7));
    }
    UpdateSmokeClouds(15 * k, 15);
  }
}

// The piece of the scenery that stands in front of the fortress.
void DrawForeground() {
  const int sx = TruncInt(sceneryX);
  const int sy = TruncInt(sceneryY);
  const int cy = TruncInt(cameraY);
  const KitImageHandle image = stageBackdropImages[ForegroundBackdrop];
  if (enemy.pattern[Row] == 0) {
    DrawSpriteRect(8010 - sx, 112 - sy - cy, image, 0, 168, 371, 291);
  } else {
    DrawSpriteRect(9140 - sx, -175 - sy - cy, image, 391, 0, 533, 113);
  }
}

void Leave() {
  enemy.alive[Row] = 0;
  enemy.age[Row] = 0;
  enemy.flashTimer[Row] = 0;
  FreeTarget(Row);
  liveCount = 0;
  stage2FortressActive = 0;
}

}  // namespace

void UpdateStage2Fortress() {
  currentSlot = Row;
  liveCount = 0;
  const Real sx = ScreenX();
  if (enemy.age[Row] == 0) {
    enemy.hitPoints[Row] = Life;
    enemy.flashTimer[Row] = 0;
    enemySpawnCount += 1;
  }
  if (enemy.alive[Row] > 0 && sx < Real(BombReach)) TakeLockOnTarget(Row, LockSize);
  RefreshLockPoint(Row, sx + Real(114), ScreenY() + Real(140));
  TestHits();
  if (enemy.alive[Row] > 0 && enemy.hitPoints[Row] < 1 && sx < Real(BombReach)) Destroy();
  const int age = enemy.age[Row];
  if (age == WreckAge) BlowUp();
  RunChain(age);
  FadeBlastSound(age);
  DrawFortress();
  Smoke(age);
  DrawForeground();
  enemy.age[Row] += 1;
  liveCount += 1;
  if (sx < Real(LeaveX)) Leave();
}
