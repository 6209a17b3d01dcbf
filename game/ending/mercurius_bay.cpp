// Mercurius's missile bay: a cycle that Villago starts (its counter at 1).
// Each missile that Villago loads (age 1) is placed in the bay, climbs out
// of it upward, carried along with Mercurius at first, and is released to
// the falling missiles when its climb is over; the last one ends the cycle.
// Once Villago is in its last phases a cycle that has nothing loaded ends
// early.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/settings.h"
#include "game/ending/mercurius_parts.h"
#include "game/engine/effects.h"
#include "kit/kit.h"

namespace {

constexpr Real ClimbHeading = Real(-1.464);  // nearly straight up
constexpr Real ClimbStartSpeed = Real(2);
constexpr Real ClimbTopSpeed = Real(20);
constexpr int SmokeFromAge = 39;
constexpr int FlashFrames = 26;

// Cells of Mercurius_mssl.png, to be checked against the image sheet: the
// carried missile's ten animation frames side by side (nose up) and the
// bay glow.
struct Cell {
  int x, y, w, h;
};
constexpr Cell kCarriedMissileFrame = {0, 0, 48, 160};  // frame n at x + n w
constexpr Cell kBayGlowCell = {480, 0, 96, 96};
constexpr int CarriedMissileFrames = 10;

KitImageHandle Sheet() { return stageSpriteImages[CarriedMissileSprite]; }

// The age at which missile w leaves its climb: 80, 120, 80, 107 (on
// Extreme 80, 90, 88, 98).
int ReleaseAge(int w) {
  if (extremeFlag != 0) return 80 + 10 * w - 12 * (w / 2);
  return 80 + 40 * ((w + 2) % 4 / 3) + 27 * (w / 3);
}

// A glow over the bay, fading in and out over the span.
void DrawBayGlow(int c, int from, int to, Real size) {
  int edge = c - from < to - c ? c - from : to - c;
  if (edge > 20) edge = 20;
  drawAlpha = edge * 255 / 20;
  const Real x = MercuriusX() - Real(126) - size / Real(2);
  const Real y = HullScreenY(Real(110)) - size / Real(2);
  DrawSpriteRectStretched(x, y, Sheet(), kBayGlowCell.x, kBayGlowCell.y, kBayGlowCell.x + kBayGlowCell.w,
                          kBayGlowCell.y + kBayGlowCell.h, size * Real(2), size);
}

void DrawBayGlows(int c) {
  const int firstAge = enemy.age[MissileFirstRow];
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  if (c > 18 && c < 180 && firstAge < 75) DrawBayGlow(c, 18, 180, Real(140));
  if (c > 60 && c < 140 && firstAge > 0) DrawBayGlow(c, 60, 140, Real(90));
}

void PlaceInBay(int w, int slot) {
  enemy.x[slot] = MercuriusX() - Real(166) + Real((15 * (w / 2) + 85) * (w % 2) - 21 * (w / 2));
  enemy.y[slot] = MercuriusY() + mercuriusHover + Real(78 + 63 * (w / 2));
  enemy.heading[slot] = ClimbHeading;
  enemy.speed[slot] = ClimbStartSpeed;
  enemy.pattern[slot] = 0;
}

// The climb's smoke trail (not once the puff would start far above the
// screen) and its exhaust flame.
void DrawClimbExhaust(int slot, int age) {
  const Real c = Cos(enemy.heading[slot]), s = Sin(enemy.heading[slot]);
  const Real px = enemy.x[slot] - Real(73) * c;
  const Real py = enemy.y[slot] - Real(73) * s;
  if (age % (2 + (simplifiedEffects != 0 ? 1 : 0)) == 0 && py - cameraY > Real(-30)) {
    paramOwner = TruncInt(px + cameraX);
    paramIntY = TruncInt(py);
    paramAngle = enemy.heading[slot];
    paramSpeed = Real(1.2);
    paramScale = Real(27);
    paramKind = 0;
    SpawnSmokePuff(BayPuffFirst, BayPuffCount, BayPuffRange);
  }
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  const Real w = Real(60 + 12 * (age % 2));
  const Real h = Real(22);
  const Real cx = enemy.x[slot] - Real(88) * c;
  const Real cy = enemy.y[slot] - Real(88) * s - Real(TruncInt(sceneryY)) - Real(TruncInt(cameraY));
  DrawSpriteQuad(cx - w / Real(2), cy - h / Real(2), enemy.heading[slot] + kPi, burner3Image, 0, 0, 0, 0, w, h);
}

void DrawCarriedMissile(int w, int slot, int age) {
  int n = age - (43 + 8 * (w / 2));
  if (n < 0) n = 0;
  if (n > CarriedMissileFrames - 1) n = CarriedMissileFrames - 1;
  const Cell& f = kCarriedMissileFrame;
  const int x0 = f.x + n * f.w;
  const int x = TruncInt(enemy.x[slot]) - f.w / 2;
  const int y = TruncInt(enemy.y[slot]) - TruncInt(sceneryY) - TruncInt(cameraY) - f.h / 2;
  const Real turn = enemy.heading[slot] + kHalfPi;
  drawBlendCode = Alpha;
  drawAlpha = 255;
  KitSetTextureFilter(KitFilterBilinear);
  DrawSpriteRotated(x, y, turn, Sheet(), x0, f.y, x0 + f.w, f.y + f.h);
  if (age < FlashFrames) {
    drawBlendCode = Additive;
    drawAlpha = (FlashFrames - age) * 255 / FlashFrames;
    DrawSpriteRotated(x, y, turn, Sheet(), x0, f.y, x0 + f.w, f.y + f.h);
  }
}

// One frame of a loaded missile w; the release of the last one ends the
// cycle's climbing part.
void CarryMissile(int w, int& cycle) {
  const int slot = MissileFirstRow + w;
  int& age = enemy.age[slot];
  if (age == 1) PlaceInBay(w, slot);
  const Real heading = enemy.heading[slot];
  Real& speed = enemy.speed[slot];
  enemy.x[slot] += Cos(heading) * speed;
  enemy.y[slot] += Sin(heading) * speed;
  enemy.pattern[slot] += TruncInt(Fabs(Sin(heading) * speed));
  const Real carrierStep = Cos(enemy.heading[MercuriusRow]) * enemy.speed[MercuriusRow];
  if (age < 35) {
    enemy.x[slot] += carrierStep;
  } else if (age <= 64) {
    enemy.x[slot] += Real(55 - age) / Real(30) * carrierStep;
  }
  if (speed < ClimbTopSpeed) speed += Real(0.1);
  if (age >= SmokeFromAge) DrawClimbExhaust(slot, age);
  DrawCarriedMissile(w, slot, age);
  age += 1;
  if (age == ReleaseAge(w)) {
    age = MissileReleaseAge;
    mercuriusMissilesActive = 1;
    if (w == MissileCount - 1) cycle = BayCycleEnd;
  }
}

bool NoMissileLoaded() {
  for (int w = 0; w < MissileCount; ++w) {
    if (enemy.age[MissileFirstRow + w] != 0) return false;
  }
  return true;
}

}  // namespace

void RunMissileBay() {
  int& c = bossAttackTimers[MissileBayTimer];
  DrawBayGlows(c);
  if (puffRangeActive[BayPuffRange] > 0 && c < 1060) UpdateSmokePuffs(BayPuffFirst, BayPuffCount, BayPuffRange);
  if (c < BayCycleEnd) {
    for (int w = MissileCount - 1; w >= 0; --w) {
      const int age = enemy.age[MissileFirstRow + w];
      if (age > 0 && age < MissileReleaseAge) CarryMissile(w, c);
    }
  }
  c += 1;
  if (c >= BayCycleReset) c = 0;
  if (bossPhase >= 2) {
    if (c > 61 && c < 140 && enemy.age[MissileFirstRow] == 0) c = 140;
    if (c > 180 && NoMissileLoaded()) c = 0;
  }
}
