// The overlay of stage 1's opening: the lens flare of the sun, the clouds
// streaming up past the camera and the two information windows. It draws and
// moves its own clouds only.
#include "game/stages/stage1/stage1_parts.h"

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "kit/kit.h"

namespace {

// Clouds use entries 18 to 42, clear of entries 0 to 9 that serpent_roe.cpp picks for its
// splashes.
constexpr int CloudFirst = 18;  // SetPieceParticleTable entries 18..42
constexpr int CloudCount = 25;
// A cloud whose y passes above this is retired by zeroing its timer.
constexpr Real CloudTopY = Real(-268);

struct FlareSprite {
  KitImageHandle* image;
  int size;  // source size (square)
  // t is the fraction of the way from the sun to the flare point (values above 1 lie beyond it),
  // and d is the drawn width and height in pixels.
  Real t;
  Real d;
};

const FlareSprite kFlare[12] = {
    {&tex011Image, 128, Real(1.1), Real(204)}, {&tex012Image, 64, Real(1.0), Real(102)},
    {&tex015Image, 32, Real(0.83), Real(44)},  {&tex013Image, 64, Real(0.73), Real(18)},
    {&tex013Image, 64, Real(0.7), Real(40)},   {&tex013Image, 64, Real(0.72), Real(96)},
    {&tex016Image, 16, Real(0.64), Real(16)},  {&tex017Image, 4, Real(0.5), Real(4)},
    {&tex013Image, 64, Real(0.4), Real(20)},   {&tex014Image, 64, Real(0.3), Real(30)},
    {&tex014Image, 64, Real(0.25), Real(20)},  {&tex014Image, 64, Real(0.28), Real(100)},
};

// The flare point lies half of (sy-240) away from (295,225) along heading h. Each sprite is
// centred at the fraction t of the way from the sun to that point, and all share alpha
// intensity*255.
void DrawLensFlare(int s) {
  const Real intensity = Stage1FlareIntensity(s);
  if (!(intensity > Real(0))) return;
  const Real sx = enemy.x[SunPropRow];
  const Real sy = enemy.y[SunPropRow];
  const Real h = enemy.heading[SunPropRow];
  const Real px = (sy - Real(240)) * Cos(h) * Real(0.5) + Real(295);
  const Real py = (sy - Real(240)) * Sin(h) * Real(0.5) + Real(225);
  KitSetTextureFilter(KitFilterBilinear);
  for (const FlareSprite& sprite : kFlare) {
    drawBlendCode = Additive;
    drawAlpha = TruncInt(intensity * Real(255));
    const Real half = sprite.d / Real(2);
    const Real x = sx + (px - sx) * sprite.t - half;
    const Real y = sy + (py - sy) * sprite.t - half;
    DrawSpriteRectStretched(x, y, *sprite.image, 0, 0, sprite.size, sprite.size, sprite.d, sprite.d);
  }
}

struct CloudShape {
  int x0, y0, x1, y1;
  Real w, h, dx;
};
const CloudShape kCloudShapes[3] = {
    {6, 242, 445, 515, Real(548.75), Real(341.25), Real(275)},
    {5, 3, 286, 212, Real(351.25), Real(261.25), Real(175)},
    {252, 516, 502, 727, Real(312.5), Real(263.75), Real(156.25)},
};

// One more entry is enabled every 4 frames: the first at frame 284, all 25 by frame 380. An entry
// respawns only before frame 404 minus about 2/3 per index step; entry 42 stops at 388. The timer
// is never counted down here: it marks the cloud live and sets its alpha. Entry 18 gets timer 85,
// giving alpha 216.
void RunClouds(int f) {
  if (f < 281) return;
  int n = (f - 280) / 4;
  if (n > CloudCount) n = CloudCount;
  KitSetTextureFilter(KitFilterBilinear);
  for (int h = CloudFirst; h < CloudFirst + n; ++h) {
    // New clouds start at y 480 and head at -0.273 turns, mostly upward and a little left. Their
    // speed rises with the frame.
    if (setPieceParticle.timer[h] == 0 && f < (2 * (18 - h)) / 3 + 404) {
      setPieceParticle.x[h] = Real((h * (27 * h + 176) + 16 * f) % 700 + 20);
      setPieceParticle.y[h] = Real(480);
      setPieceParticle.speed[h] = Real((f * f * f % 47 + 67 * h + 45 * f) % 10 + 12 + (f - 280) * 5 / 14);
      setPieceParticle.angle[h] = Real(-0.273) * Real(2) * kPi;
      setPieceParticle.timer[h] = 88 - (26 * h) % 15;
    }
    if (setPieceParticle.timer[h] == 0) continue;
    if (setPieceParticle.y[h] >= CloudTopY) {
      const CloudShape& shape = kCloudShapes[h % 3];
      drawBlendCode = Alpha;
      drawAlpha = TruncInt(Real(setPieceParticle.timer[h]) * Real(0.01) * Real(255));
      DrawSpriteRectStretched(setPieceParticle.x[h] - shape.dx, setPieceParticle.y[h], cloud2Image, shape.x0,
                              shape.y0, shape.x1, shape.y1, shape.w, shape.h);
      setPieceParticle.x[h] += Cos(setPieceParticle.angle[h]) * setPieceParticle.speed[h];
      setPieceParticle.y[h] += Sin(setPieceParticle.angle[h]) * setPieceParticle.speed[h];
    }
    if (setPieceParticle.y[h] < CloudTopY) setPieceParticle.timer[h] = 0;
  }
}

void DrawLabel(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1) {
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawSpriteRectBlended(Real(x), Real(y), image, x0, y0, x1, y1);
}

// Labels appear only while growth is 100. The second window opens 6 frames later, and its x and
// width both shift by offset, so its right edge stays at 624.
void DrawInformationWindows(int f) {
  if (f > 150 && f < 370) {
    DrawUiWindow(5, 512, 327, 112, 39, Stage1WindowGrowth(f, 162, 358));
    if (f >= 162 && f < 358) {
      const Stage1DifficultyLabel label = Stage1DifficultyLabelOf();
      DrawLabel(569 - label.width / 2, 346, uiSheetImage, label.srcX, label.srcY, label.srcX + label.width,
                label.srcY + 12);
    }
  }
  if (f > 156 && f < 376) {
    const Stage1RunLabels labels = Stage1RunLabelsOf();
    const int x = 440 + labels.offset;
    const int y = 374;
    DrawUiWindow(4, x, y, 184 - labels.offset, 56, Stage1WindowGrowth(f, 168, 364));
    if (f >= 168 && f < 364) {
      DrawLabel(x + 16, y + 17, serif2Image, 113, 465, 155, 478);
      DrawLabel(x + 16, y + 35, serif2Image, 159, 465, 201, 478);
      DrawLabel(x + 62, y + 17, serif2Image, labels.firstX, labels.firstY, labels.firstX + 108, labels.firstY + 14);
      DrawLabel(x + 62, y + 35, serif2Image, labels.secondX, labels.secondY, labels.secondX + 108,
                labels.secondY + 14);
    }
  }
}

}  // namespace

// Intensity is zero in the listed gaps and rises by 0.033 a frame below 30. It falls by 0.02 a
// frame after 78, reaching 0 at 128; beyond that it goes negative, and DrawLensFlare skips
// non-positive values.
Real Stage1FlareIntensity(int s) {
  if ((s >= 20 && s <= 24) || (s >= 34 && s <= 36) || (s >= 42 && s <= 44) || (s >= 70 && s <= 72) ||
      (s >= 78 && s <= 80)) {
    return Real(0);
  }
  if (s < 30) return Real(0.033) * Real(s);
  if (s > 78) return Real(1) - Real(0.02) * Real(s - 78);
  return Real(1);
}

// Before openEnd the growth is 100 - r²*85/144 in integer steps: with r=11 it is 29. From
// closeStart it first reads 107, then shrinks by 85/12 a frame. With closeStart 358, frame 369
// gives 30.
int Stage1WindowGrowth(int f, int openEnd, int closeStart) {
  if (f < openEnd) {
    const int r = openEnd - f;
    return 100 - ((r * r * 85) / 12) / 12;
  }
  if (f >= closeStart) return 100 + ((closeStart + 1 - f) * 85) / 12;
  return 100;
}

// The first nonzero flag in the order easy, normal, very hard, extreme decides the label; with
// none set the last entry is used.
Stage1DifficultyLabel Stage1DifficultyLabelOf() {
  if (easyFlag != 0) return {44, 346, 2};
  if (normalFlag != 0) return {63, 394, 2};
  if (veryHardFlag != 0) return {85, 254, 18};
  if (extremeFlag != 0) return {74, 343, 18};
  return {44, 461, 2};
}

// Each later test overwrites the earlier ones, so the last set flag wins, and simpleMode overrides
// every mode flag.
Stage1RunLabels Stage1RunLabelsOf() {
  Stage1RunLabels labels = {2, 448, 2, 465, 12};
  if (easyFlag != 0) labels = {2, 380, 2, 448, 16};
  if (normalFlag != 0) labels = {2, 414, 2, 431, 12};
  if (veryHardFlag != 0) labels = {2, 397, 113, 380, 12};
  if (extremeFlag != 0) labels = {113, 397, 113, 414, 0};
  if (simpleMode != 0) labels = {113, 431, 113, 448, 35};
  return labels;
}

// The flare follows sceneSubFrame while the clouds and windows follow sceneFrame. The windows are
// skipped when secondLoop is set.
void DrawStage1Intro() {
  DrawLensFlare(sceneSubFrame);
  RunClouds(sceneFrame);
  if (secondLoop == 0) DrawInformationWindows(sceneFrame);
}
