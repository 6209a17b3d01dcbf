// The screen-wide effects of JetBlower's fight: the air-flow overlay that
// streams past while the boss closes in and fades once phase 1 begins, the
// lens flare with its double blink and the full-screen flash that the flare
// clock drives, and the four fire plumes of the final explosion.
//
// The overlay and the flare are fixed to the screen, not to the boss; the
// plumes stand on points of the wreck (play-field x, world y).
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/jetblower_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = JetBlowerCoreRow;
constexpr int FlashTexture = 28;  // tex042.png
constexpr int PlumeTexture = 31;  // XB-7A_tex2.png

void Additively(Real level255) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(level255);
}

// The twelve sprites of the flare along the line from A to B.
struct FlareSprite {
  KitImageHandle* image;
  int side;  // the source square
  Real k;
  int size;
};

// The plume p (0..3): its start, the end of its full level, its last level
// frame, the frame its width starts to shrink, the height's peak and its
// drawn shape.
struct Plume {
  int e0, fullTo, zeroAt, shrinkFrom;
  int shrinkBase, peak;
  Real widthScale, heightScale, angle;
};
const Plume kPlumes[4] = {
    {992, 49, 70, 50, 1728, 52, 1, 1.8, -0.06},
    {998, 49, 70, 55, 1828, 57, 1, 1.6, -0.2},
    {1004, 46, 67, 55, 1828, 57, 0.7, 0.71, -0.06},
    {1010, 46, 67, 55, 1828, 57, 0.6, 0.68, -0.06},
};

void DrawPlume(int p, int e) {
  const Plume& pl = kPlumes[p];
  const int q = e - pl.e0;
  const JetBlowerPlumeShape shape = JetBlowerPlumeAt(p, e);
  if (shape.level <= Real(0)) return;
  const int w = shape.width;
  const int hc = shape.height;
  const Real level = shape.level;
  const Real x = enemy.x[Core];
  const Real y = enemy.y[Core];
  Real k = Real(1);
  Real cx = x + Real(16 - q), cy = y + Real(318 - q);
  Real shiftX = Real(0), shiftY = Real(0);
  if (p == 1) {
    cx = x - Real(26 + q);
    cy = y + Real(348 - q);
  }
  if (p >= 2) {
    const int far = p == 2 ? 1112 - e : 1115 - e;
    k = p == 2 ? Real(far * far) * Real(0.00002) + Real(0.8) : Real(far * far) * Real(0.00004) + Real(0.6);
    cx = (x - Real(210)) * k + Real(190);
    cy = (y - Real(24)) * k + Real(184);
    shiftX = Real(-20);
    shiftY = Real(10);
  }
  const Real wd = pl.widthScale * k * Real(w);
  const Real hd = pl.heightScale * k * Real(hc);
  Additively(level * Real(255));
  DrawSpriteRotatedScaled(cx + Sin(pl.angle) * hd * Real(0.455) - wd / Real(2) + shiftX,
                          cy - Cos(pl.angle) * hd * Real(0.455) - hd / Real(2) - Real(TruncInt(cameraY)) + shiftY,
                          pl.angle, stageTextureImages[PlumeTexture], 323, 2, 496, 225, wd, hd);
}

}  // namespace

void DrawJetBlowerAirFlow() {
  const int t = setPieceTimer;
  const Real a = JetBlowerAirFlowLevel(t, bossCounters[JetBlowerFlareClock]);
  if (a <= Real(0)) return;
  Additively(a * Real(7.65));
  const int n = 32 - t % 33;
  const int column = n % 3;
  int row = n / 3;
  KitImageHandle image = flow1Image;
  if (row >= 6) {
    image = flow2Image;
    row -= 6;
  }
  DrawSpriteRotatedScaled(Real(-235.0), Real(196) - cameraY, Real(-0.1), image, 170 * column + 1, 85 * row + 1,
                          169 * column + 170, 84 * row + 85, Real(890), Real(520));
}

Real JetBlowerAirFlowLevel(int t, int c) {
  if (c >= 30) return Real(0);
  if (0 < c) return Real(1) - Real(c - 10) / Real(30);
  if (t <= 40) return Real(0);
  if (t < 160) return Real(t - 40) / Real(120);
  return Real(1);
}

// The flare's level at clock c: on from 47 with two blinks, fading from 71.
Real JetBlowerFlareLevel(int c) {
  if (c <= 46 || c == 49 || c == 50 || c == 54 || c == 55) return Real(0);
  if (c > 70) return Real(1) - Real(c - 70) * Real(0.03);
  return Real(1);
}

// The flash's level at clock c: a swell over 46..51, then a fade to 70.
Real JetBlowerFlashLevel(int c) {
  if (46 <= c && c <= 51) return Real(1) - Real((c - 52) * (c - 52)) / Real(49);
  if (52 <= c && c <= 70) return Real(70 - c) / Real(18);
  return Real(0);
}

JetBlowerPlumeShape JetBlowerPlumeAt(int p, int e) {
  const Plume& pl = kPlumes[p < 0 ? 0 : (p > 3 ? 3 : p)];
  const int q = e - pl.e0;
  JetBlowerPlumeShape s = {Real(0), 740 - q / 3, q + 790};
  if (1 <= q && q <= 9) s.level = Real(0.1) * Real(q);
  if (10 <= q && q <= pl.fullTo) s.level = Real(1);
  if (q > pl.fullTo) s.level = Real(pl.zeroAt - q) * Real(0.05);
  if (q <= 9) {
    s.width = 4 * (195 - q);
    s.height = 790 - 4 * (9 - q) * (9 - q);
  } else if (q >= pl.shrinkFrom) {
    s.width = pl.shrinkBase - 20 * q;
    s.height = 835 - (q - pl.peak) * (q - pl.peak);
  }
  return s;
}

void DrawJetBlowerFlare() {
  const int c = bossCounters[JetBlowerFlareClock];
  const Real l = JetBlowerFlareLevel(c);
  if (l > Real(0)) {
    static const FlareSprite kSprites[12] = {
        {&tex011Image, 128, 1.1, 204}, {&tex012Image, 64, 1.0, 102}, {&tex015Image, 32, 0.83, 44},
        {&tex013Image, 64, 0.73, 18},  {&tex013Image, 64, 0.7, 40},  {&tex013Image, 64, 0.72, 96},
        {&tex016Image, 16, 0.64, 16},  {&tex017Image, 4, 0.5, 4},    {&tex013Image, 64, 0.4, 20},
        {&tex014Image, 64, 0.3, 30},   {&tex014Image, 64, 0.25, 20}, {&tex014Image, 64, 0.28, 100},
    };
    const Real ax = Real(82);
    const Real ay = Real(127) - cameraY;
    const Real bx = Real(428);
    const Real by = Real(334) - Real(0.5) * cameraY;
    Additively(l * Real(255));
    for (const FlareSprite& s : kSprites) {
      const Real half = Real(s.size) / Real(2);
      DrawSpriteRectStretched(ax + (bx - ax) * s.k - half, ay + (by - ay) * s.k - half, *s.image, 0, 0, s.side, s.side,
                              Real(s.size), Real(s.size));
    }
  }
  const Real w = JetBlowerFlashLevel(c);
  if (w <= Real(0)) return;
  Additively(w * Real(51));
  DrawSpriteRectStretched(Real(-1), Real(-1), stageTextureImages[FlashTexture], 0, 0, 64, 64, Real(640), Real(480));
}

void DrawJetBlowerPlumes() {
  for (int p = 0; p < 4; ++p) DrawPlume(p, bossEndCounter);
}
