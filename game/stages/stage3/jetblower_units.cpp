// JetBlower's units: small jets launched from the racks under its wings
// (group 0, rows 11 to 15) and from its belly (group 1, rows 16 to 19). A
// unit unfolds (mode 0) or keeps its first look (mode 1), accelerates away
// along its heading while the boss's own motion fades out of it over 24
// frames, trails smoke, and can be shot down: from age 16 by shots, from age
// 8 by bombs (earlier blasts only flash it). Shot down it bursts without
// byproducts, gives no score and cancels nothing; once the boss's nose is no
// longer alive every unit bursts on the next call. Units fire nothing of
// their own here (the boss's volleys fire from them), touch no ship and hold
// no lock-on target.
//
// A unit row: age (0 free, 1 on launch, 10000 shot down this frame),
// hitPoints, flashTimer, pattern = 10 x variant + mode, x (play field), y
// (world), heading, speed. The alive fields of rows 11 and 12 are the groups'
// flags; each group's smoke uses particles 100 x group .. + 99 under puff
// range index group.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/jetblower_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = JetBlowerCoreRow;
constexpr int UnitLife = 400;
constexpr int UnitSheet = 109;  // JetBlower2.png, its flash twin in 110
constexpr int PuffsPerGroup = 100;

// A look of the unfolding: the sprite cell, the exhaust angle and width
// scale, and the nudge applied on the step's first frame.
struct UnitLook {
  int cx, cy, cw, ch;
  Real exhaustAngle;
  Real exhaustScale;
  int nudgeX, nudgeY;
};

// Per variant: the launch look (mode 1 keeps it), then the four steps of
// mode 0 from ages 12, 17, 22 and 27.
const UnitLook kUnitLooks[2][5] = {
    {{508, 178, 22, 33, 1.107, 1.0, 0, 0},
     {626, 178, 18, 18, 0.7854, 0.8, -2, -7},
     {626, 196, 17, 17, -0.5404, 0.55, -1, -5},
     {663, 202, 13, 17, -1.39, 0.8, -1, -2},
     {663, 178, 15, 24, -1.7275926535897932, 1.0, -2, -4}},
    {{508, 212, 39, 32, 0.6747, 1.0, 0, 0},
     {573, 278, 37, 17, 0.25877, 1.0, 0, -6},
     {563, 245, 35, 15, -0.21536, 1.0, 0, -7},
     {508, 278, 32, 24, -0.60375, 1.0, -1, -4},
     {508, 245, 27, 32, -0.9, 1.0, -4, -6}},
};
constexpr int kStepAges[5] = {0, 12, 17, 22, 27};

// The unit's look this frame, or null for a pattern that names none.
const UnitLook* LookOf(int slot) {
  const int mode = enemy.pattern[slot] % 10;
  const int variant = enemy.pattern[slot] / 10;
  if (mode < 0 || mode > 1 || variant < 0 || variant > 1) return nullptr;
  int step = 0;
  if (mode == 0) {
    for (int k = 1; k < 5; ++k) step = enemy.age[slot] >= kStepAges[k] ? k : step;
  }
  const UnitLook* look = &kUnitLooks[variant][step];
  if (step > 0 && enemy.age[slot] == kStepAges[step]) {
    enemy.x[slot] += Real(look->nudgeX);
    enemy.y[slot] += Real(look->nudgeY);
  }
  return look;
}

void TakeUnitHits(int slot) {
  const int age = enemy.age[slot];
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] - cameraY;
  if (age >= 16) TestShotBox(slot, x - Real(50), sy - Real(50), x + Real(50), sy + Real(55), true);
  TestBombs(slot, x, enemy.y[slot], age >= 8);
  CountDownFlash(slot);
  if (enemy.hitPoints[slot] < 1 && age >= 8) {
    enemy.age[slot] = SecondLifeAge;
    PlayEnemySound(JetBlowerUnitDownSound);
    enemy.flashTimer[slot] = 0;
  }
}

// Its own speed grows to 6.6 by age 24 while the boss's motion fades out.
void MoveUnit(int slot) {
  const int age = enemy.age[slot];
  Real& speed = enemy.speed[slot];
  speed = age < 24 ? Real(0.5) + Real(age * age) * Real(0.010590277777777777) : Real(6.6);
  MoveByHeading(slot);
  if (age >= 24) return;
  const Real hb = enemy.heading[Core];
  const Real vb = enemy.speed[Core];
  enemy.x[slot] += Cos(hb) * Real(24 - age) * vb / Real(24);
  enemy.y[slot] += Sin(hb) * Real(24 - age) * vb / Real(24);
}

void DrawUnit(int slot, const UnitLook& k) {
  const int age = enemy.age[slot];
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const int p = framePhaseHalf4;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  Real w = Real(10 * p + 34);
  Real h = Real(3 * p + 10);
  if (age < 7) {
    w = Real(15 * (p + 3));
    h = Real(4 * (p + 3));
  }
  w = w * k.exhaustScale;
  const Real r = Sqrt(Real(k.cw * k.cw + k.ch * k.ch));
  const Real d = r / Real(2) - Real(13) + w / Real(2);
  const Real a = k.exhaustAngle;
  DrawSpriteQuad(x - Cos(a) * d - w / Real(2), y - Sin(a) * d - h / Real(2) - cameraY, a + kPi, burner3Image, 0, 0, 0,
                 0, w, h);
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterNearest);
  const int flash = enemy.flashTimer[slot];
  const KitImageHandle image = FlashImage(stageSpriteImages[UnitSheet], stageSpriteImages[UnitSheet + 1], flash);
  const int bx = TruncInt(x) - k.cw / 2;
  const int by = TruncInt(y) - k.ch / 2 - TruncInt(cameraY);
  DrawSpriteRectFlash(bx, by, image, flash % 2, k.cx, k.cy, k.cx + k.cw, k.cy + k.ch);
  if (enemy.pattern[slot] % 10 != 0 || age < 9) return;
  Real fadeIn = Real(age - 9) / Real(9);
  if (fadeIn > Real(1)) fadeIn = Real(1);
  drawAlpha = TruncInt(Real(255) * fadeIn);
  DrawSpriteRectBlendedFlash(Real(bx), Real(by), image, flash % 2, k.cx + k.cw, k.cy, k.cx + 2 * k.cw, k.cy + k.ch);
}

void TrailSmoke(int slot, int key, const UnitLook* k) {
  const Real a = k != nullptr ? k->exhaustAngle : Real(0);
  const Real r = k != nullptr ? Sqrt(Real(k->cw * k->cw + k->ch * k->ch)) : Real(0);
  paramOwner = TruncInt(enemy.x[slot] - Cos(a) * r * Real(0.4) + cameraX);
  paramIntY = TruncInt(enemy.y[slot] - Sin(a) * r * Real(0.4));
  paramSpeed = Real(1);
  paramScale = Real(16);
  paramAngle = Real(enemy.pattern[slot] < 10 ? 1.107 : 0.6747);
  paramKind = enemy.pattern[slot] % 10;
  SpawnSmokePuff(PuffsPerGroup * key, PuffsPerGroup, key);
}

void UpdateUnit(int slot, int key) {
  int& age = enemy.age[slot];
  if (age <= 0) return;
  if (age == 1) {
    enemy.flashTimer[slot] = 0;
    enemy.hitPoints[slot] = UnitLife;
  }
  if (enemy.hitPoints[slot] < 1) return;
  TakeUnitHits(slot);
  const UnitLook* look = LookOf(slot);
  MoveUnit(slot);
  if (look != nullptr) DrawUnit(slot, *look);
  age += 1;
  liveCount += 1;
  TrailSmoke(slot, key, look);
  const int margin = bossPhase == 0 ? 100 : 20;
  if (enemy.y[slot] < Real(-margin) || enemy.y[slot] > Real(560 + margin)) age = 0;  // gone, without any effect
  if (0 < age && age < SecondLifeAge + 1 && enemy.alive[Core] == 0) age = SecondLifeAge + 1;
  if (age == SecondLifeAge + 1) {
    SpawnExplosionCounted(enemy.x[slot] + cameraX, enemy.y[slot], 3, 0, enemy.heading[slot],
                          enemy.speed[slot] * Real(2) / Real(3), killer, 1);
    age = 0;
  }
}

}  // namespace

void UpdateJetBlowerUnits(int first, int last, int key) {
  key = key != 0 ? 1 : 0;
  if (first < 0) first = 0;
  if (last > EnemyCapacity) last = EnemyCapacity;
  if (simplifiedEffects == 0 || bossPhase != 2) UpdateSmokePuffs(PuffsPerGroup * key, PuffsPerGroup, key);
  liveCount = 0;
  for (int slot = first; slot < last; ++slot) UpdateUnit(slot, key);
  currentSlot = Core;
  if (liveCount == 0) enemy.alive[JetBlowerUnitFirstRow + key] = 0;
}

void RunJetBlowerUnitGroup(int group) {
  if (enemy.alive[JetBlowerUnitFirstRow + group] <= 0 && puffRangeActive[group] <= 0) return;
  if (group == 0) {
    UpdateJetBlowerUnits(JetBlowerUnitFirstRow, JetBlowerGroup1FirstRow, 0);
  } else {
    UpdateJetBlowerUnits(JetBlowerGroup1FirstRow, JetBlowerUnitEndRow, 1);
  }
  currentSlot = Core;
}

void LaunchJetBlowerUnits(int group, const int offsets[2][2]) {
  const int first = group == 0 ? JetBlowerUnitFirstRow : JetBlowerGroup1FirstRow;
  const int end = group == 0 ? JetBlowerGroup1FirstRow : JetBlowerUnitEndRow;
  const Real kHeadings[2][2] = {{Real(-1.86), Real(-1.52)}, {Real(1.44), Real(1.25)}};
  for (int i = 0; i < 2; ++i) {
    int row = first;
    while (row < end && enemy.age[row] != 0) ++row;
    if (row >= end) continue;
    enemy.x[row] = enemy.x[Core] + Real(offsets[i][0]);
    enemy.y[row] = enemy.y[Core] + Real(offsets[i][1]);
    enemy.age[row] = 1;
    enemy.pattern[row] = 10 * i + group;
    enemy.targetPlayer[row] = i;
    enemy.heading[row] = kHeadings[group][i];
    enemy.alive[JetBlowerUnitFirstRow + group] = 1;
  }
}
