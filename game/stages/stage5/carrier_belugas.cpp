// The carrier's Belugas: small craft launched by CV-117 into EnemyTable rows
// 20 to 98 (three a hatch in 20..25, the waves in 26..98). A hatch craft
// (pattern 1 or 2) only flies off the screen; a wave craft (pattern 0) turns
// slowly toward its side, fires short fans along its heading while young,
// can be shot from age 25 and dies at once when it flies into the front of a
// firing ship from age 20. None of them scores, locks on or cancels bullets.
// x is a screen x, y a world y (the waves' y carries no camera offset). A
// craft is live while its age is above 0; alive stays 0.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"
#include "game/stages/stage5/cv117_parts.h"
#include "kit/kit.h"

namespace {

using namespace cv117_names;

constexpr int WaveTexture = 34;    // StageTextureImages: beluga_tex.png
constexpr int HatchSprite = 202;   // StageSpriteImages: CV-117_move3.png
constexpr int DestroyedAge = 10000;
constexpr int ShotAge = 25;        // hits take hit points from this age
constexpr int PointBlankAge = 20;  // the point-blank rule and the destruction from this age
constexpr int TrailFirst = 60;     // the wave craft's exhaust particles
constexpr int TrailCount = 440;    // less 230 with simplified effects
constexpr int HatchTrailCount = 30;  // particles 30 (pattern - 1) .. + 29

int SideOfCraft(int slot) { return AimSide(slot); }

Real ToSide(int slot) {
  const int side = SideOfCraft(slot);
  return Atan2(player.y[side] - (enemy.y[slot] - cameraY), player.x[side] - enemy.x[slot]);
}

void Start(int slot) {
  enemy.flashTimer[slot] = 0;
  enemy.hitPoints[slot] = 240 - 220 * extremeFlag;
  enemy.lockOnTarget[slot] = -1;
  enemy.targetPlayer[slot] = (slot % 4) / 2;
}

// The shots, the point-blank rule, contact and bombs of a wave craft.
void TestWaveCraft(int slot, int a) {
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] - cameraY;
  scratchInt5 = 0;
  TestShotBox(slot, x - R(60), sy - R(60), x + R(60), sy + R(60), a >= ShotAge);
  if (a >= PointBlankAge) ApplyPointBlankRule(slot, x, sy);
  paramX = x;
  paramY = sy;
  paramSpeed = R(20);
  hitResult = -1;
  TouchPlayers();
  if (hitResult == 1) StartFlash(slot);
  TestBombs(slot, x, enemy.y[slot], a >= ShotAge);
  CountDownFlash(slot);
}

// Destroyed: sound, and on Extreme a parting fan of 9 to 23 slow bullets.
void Destroy(int slot) {
  enemy.age[slot] = DestroyedAge;
  enemy.flashTimer[slot] = 0;
  enemy.killer[slot] = killer;
  PlayEnemySound(Expl11Sound);
  if (extremeFlag == 0) return;
  const Real x = enemy.x[slot];
  const int n = 2 * (TruncInt(x) * 6 / 640) + 9;
  const Real b = Real(0.16) - Real(0.000203125) * x;
  const Real aim = ToSide(slot);
  for (int k = 0; k < n; ++k) {
    FireUp(x, enemy.y[slot] - cameraY, R(14), aim + R(n - 1) * b - R(2 * k) * b, R(1), 367, 10500);
  }
}

void Home(int slot) {
  const Real want = ToSide(slot);
  const Real rate = Real(0.0034) + Real(0.0045) * R(extremeFlag);
  enemy.heading[slot] = StepToward(WrapUpThenDown(enemy.heading[slot], want), want, rate);
}

// Short fans along the heading while young, every 5 frames from age 4.
void Fire(int slot, int a) {
  const DifficultyTerms d = SecondGenerationTerms();
  if (d.X != 0 || bossCounters[DriveClock] < 0) return;
  if (a < 4 || (a - 4) % 5 != 0 || a >= 10 * (4 - 2 * d.E - d.N) + 25 * d.V) return;
  const int n = d.V - d.E - d.N + 2;
  const Real b = Real(0.0075) + Real(0.0022) * R(d.V);
  const Real speed =
      Real(0.014) * R(a - 4) + Real(6.8) - Real(0.4) * R(d.N) - R(d.E) + Real(0.2) * R(d.V);
  const Real h = enemy.heading[slot];
  for (int k = 0; k < n; ++k) {
    FireUp(enemy.x[slot], enemy.y[slot] - cameraY, R(14), h + R(n - 1) * b - R(2 * k) * b, speed, 52, 0);
  }
}

void Draw(int slot, int a) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real h = enemy.heading[slot];
  // The engine flame.
  drawBlendCode = Additive;
  drawAlpha = 255;
  KitSetTextureFilter(KitFilterBilinear);
  const int e = (a % 4) / 2;
  const Real l = R(20 * e + 54);
  const Real w = R(3 * e + 10);
  const Real reach = Real(0.35) * l + R(39);
  DrawSpriteQuad(x - reach * Cos(h) - l / R(2), y - reach * Sin(h) - w / R(2) - cameraY - R(1), h + kPi, burner3Image,
                 0, 0, 0, 0, l, w);
  // The body.
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterNearest);
  const int bx = TruncInt(x - R(37));
  const int by = TruncInt(y - Real(8.5) - cameraY);
  const int flash = enemy.flashTimer[slot];
  if (enemy.pattern[slot] == 0) {
    const int r = FlashImage(1, 19, flash);
    DrawSpriteRotatedFlash(bx, by, h, stageTextureImages[WaveTexture], flash, 1, r, 75, r + 17);
  } else {
    DrawSpriteRotatedFlash(bx, by, h, stageSpriteImages[HatchSprite], flash, 381, 591, 455, 608);
  }
}

void Trail(int slot, int a) {
  if (a % 2 != slot % 2) return;
  const Real h = enemy.heading[slot];
  paramOwner = TruncInt(enemy.x[slot] - R(37) * Cos(h) + cameraX);
  paramIntY = TruncInt(enemy.y[slot] - R(37) * Sin(h));
  paramAngle = h;
  paramSpeed = Real(2.9);
  paramScale = R(20);
  paramKind = 0;
  const int pattern = enemy.pattern[slot];
  if (pattern == 0) {
    SpawnSmokePuff(TrailFirst, TrailCount - 230 * simplifiedEffects, 0);
  } else {
    SpawnSmokePuff(HatchTrailCount * (pattern - 1), HatchTrailCount, 0);
  }
}

bool LeftTheField(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const int right = 830 - 90 * ((enemy.pattern[slot] + 1) / 2);
  return y < R(-40) || y > R(600) || x < R(-70) || x > R(right);
}

void RunCraft(int slot) {
  const int a = enemy.age[slot];
  if (a == 1) Start(slot);
  const bool wave = enemy.pattern[slot] == 0;
  if (wave && enemy.hitPoints[slot] > 0) {
    TestWaveCraft(slot, a);
    if (enemy.hitPoints[slot] < 1 && PointBlankAge <= a && a < DestroyedAge) Destroy(slot);
    // A craft destroyed just now still turns and fires on this frame.
    Home(slot);
    Fire(slot, a);
  }
  MoveByHeading(slot);
  Draw(slot, a);
  Trail(slot, a);
  enemy.age[slot] += 1;
  if (LeftTheField(slot)) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
  if (enemy.age[slot] < DestroyedAge) return;
  const Real speed = enemy.speed[slot] * Real(0.5);
  SpawnExplosionCounted(enemy.x[slot] + cameraX, enemy.y[slot], 0, 0, enemy.heading[slot], speed, CreditedSide(slot),
                        1);
  enemy.alive[slot] = 0;
  enemy.age[slot] = 0;
}

}  // namespace

void UpdateCarrierBelugas(int first, int end) {
  if (first < HatchFirstRow) first = HatchFirstRow;
  if (end > CarrierBelugaEndRow) end = CarrierBelugaEndRow;
  for (int slot = first; slot < end; ++slot) {
    currentSlot = slot;
    if (enemy.age[slot] > 0) RunCraft(slot);
  }
  int live = 0;
  for (int slot = HatchFirstRow; slot < CarrierBelugaEndRow; ++slot) live += enemy.age[slot] > 0 ? 1 : 0;
  liveCount = live;
  if (live == 0) stageEventFlag = 0;
}
