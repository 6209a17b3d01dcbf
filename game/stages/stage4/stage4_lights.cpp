// The lights, the rain and the foreground of stage 4: the two searchlight
// overlays in additive blend, the rain (drops on the SetPieceParticleTable
// with their looping sound), the front half of the foreground run that
// carries ground enemies in stage frames 11378..13777 and moves the second
// layer, and the moving row of pieces in stage frames 8200..9139.
//
// Lights fade with the frame phase p (framePhaseHalf4): an alpha a is drawn
// at trunc((a - 0.02 p) x 255). A rain drop keeps a screen x in x, a world y
// in y, its fall-speed factor in speed and the extra depth it falls before
// it is renewed in angle; its timer counts up while it falls, and a timer of
// 10000 or more hides it.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage4/stage4_parts.h"
#include "kit/kit.h"

namespace {

constexpr int LightBeamTexture = 37;  // "migrant_tex.png" (the beam band and the rain drop)
constexpr int LongBeamTexture = 38;   // "st4_light2.png"
// The searchlights stand over the opening until the camera passes this.
constexpr Real SearchlightsEnd = Real(2600);
// The moving row of pieces: its frames, and its slide down the slope.
constexpr int RowFrom = 8200;
constexpr int RowTo = 9140;
constexpr Real RowAngle = Real(0.823);
constexpr Real RowSpeed = Real(1.62);
// The rain: its first drops, its density's rise, and the hidden timer.
constexpr int RainDropsFrom = 14830;
constexpr int RainHidden = 10000;

int Cx() { return TruncInt(cameraX); }
int Cy() { return TruncInt(cameraY); }
int Sx() { return TruncInt(sceneryX); }

KitImageHandle Light() { return stageTextureImages[Stage4LightTexture]; }
KitImageHandle LongBeam() { return stageTextureImages[LongBeamTexture]; }

// drawAlpha for the alpha a at this frame's phase.
void PhaseAlpha(Real a) { drawAlpha = TruncInt((a - Real(0.02) * Real(framePhaseHalf4)) * Real(255)); }

void StartAdditive() {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
}

// The wide cone of st4_light.png in a 394 x 462 box, rotated or upright.
void Cone(int x, int y, Real angle) {
  DrawSpriteRotatedScaled(Real(x), Real(y), angle, Light(), 1, 1, 198, 233, Real(394), Real(462));
}
void StretchedCone(int x, int y) {
  DrawSpriteRectStretched(Real(x), Real(y), Light(), 1, 1, 198, 233, Real(394), Real(462));
}
void LongBeamAt(int x, int y, Real angle, int width) {
  DrawSpriteQuad(Real(x), Real(y), angle, LongBeam(), 0, 0, 0, 0, Real(width), Real(1000));
}

// ---- The moving row of pieces ----

// The row's slide at frame t of its run: along x and down the slope.
int RowSlideX(int t) { return TruncInt(Real(t) * Cos(RowAngle) * RowSpeed); }
int RowSlideY(int t) { return TruncInt(Sin(RowAngle) * Real(t) * RowSpeed); }

// ---- The rain ----

struct Drop {
  int u;        // the drop's hash
  Real speed;   // fall-speed factor
  Real fall;    // extra depth before renewal
  Real x;       // screen x
};

Drop NewDrop(int i, int f) {
  const int a = WrapMul(WrapMul((i + f + 6) % 100, 15 * i + f + 16), i + 2);
  const int b = WrapMul(WrapMul(i % 6 + f, i + 6), 73);
  const int u = WrapMul(WrapAdd(WrapAdd(i, a), b), 7) % 100;
  const int xh = WrapAdd(WrapMul(WrapMul(2 * i + 3, u + 5 * i + 4), u + 3), WrapMul(i, 541 * u + 2)) % 340;
  return {u, Real(i * (67 * u + 195) % 100) * Real(0.002) + Real(0.38), Real(i * (29 * u + 125) % 100 * 2),
          Real(2 * xh + 5)};
}

void PlaceDrop(int i, const Drop& d, Real y) {
  setPieceParticle.speed[i] = d.speed;
  setPieceParticle.angle[i] = d.fall;
  setPieceParticle.x[i] = d.x;
  setPieceParticle.y[i] = y;
}

// A drop renewed at the top. On the front layer, drops left of the edge B
// of the boss area's scenery are hidden, the more the farther left.
void RenewDrop(int i, int layer, int f) {
  const Drop d = NewDrop(i, f);
  PlaceDrop(i, d, Real(-120));
  if (layer != 1) return;
  const int b = 10351 - Sx();
  if (TruncInt(d.x) >= b) return;
  const Real gap = Real(b) - d.x;
  setPieceParticle.timer[i] = TruncInt(gap * gap * Real(i % 4 + 1) * Real(0.00002)) * RainHidden;
}

// The rain's sound: started at its first frame at a fifth of the effect
// volume, faded in over 600 frames, faded out over the stage clear's first
// 80 frames and stopped at its 80th.
void RunRainSound(int f) {
  const KitSoundHandle rain = soundEffect[Stage4RainSound];
  if (f == Stage4RainFrame) {
    SetEffectVolume(rain, -40);
    KitPlaySound(rain, KitPlayLoop, 1);
    for (int& t : setPieceParticle.timer) t = 0;
  }
  if (f >= Stage4RainFrame && f < 15330) SetEffectVolume(rain, (f - 15330) * 40 / 600);
  const int c = stageClearTimer;
  if (c > 0 && c < 80) SetEffectVolume(rain, c * -24 / 80);
  if (c == 80) KitStopSound(rain);
}

// A boss practice starts with the layer's drops spread over the screen.
void FillRainAtOnce(int first, int n, int f) {
  for (int i = first; i < first + n; ++i) {
    const Drop d = NewDrop(i, f);
    const int h = WrapAdd(WrapMul(WrapMul(d.u + 6, 3 * i + 6 + d.u), 12 * i + 13), WrapMul(i, 341 * d.u + 9)) % 305;
    setPieceParticle.timer[i] = 1;
    PlaceDrop(i, d, Real(2 * h) + cameraY);
  }
}

}  // namespace

void DrawStage4Searchlights() {
  StartAdditive();
  if (cameraX >= SearchlightsEnd) return;
  drawAlpha = 255;
  DrawSpriteRectBlended(Real(2275 - Cx()), Real(-37 - Cy()), Light(), 199, 1, 384, 172);
  PhaseAlpha(Real(0.8));
  DrawSpriteRotatedScaled(Real(2232 - Cx()), Real(-37 - Cy()), Real(-0.442), Light(), 0, 0, 199, 234, Real(394),
                          Real(462));
  PhaseAlpha(Real(0.6));
  LongBeamAt(2178 - Cx(), -604 - Cy(), Real(2.441592653589793), 100);
}

void DrawStage4SearchlightBeams() {
  StartAdditive();
  const int f = sceneFrame;
  if (cameraX < SearchlightsEnd) {
    if (f < 1400) {
      const Real a = Real(1400 - f) * Real(0.0004);
      drawAlpha = TruncInt((a < Real(0.16) ? a : Real(0.16)) * Real(255));
      const int band = TruncInt(Real(5.2) * thirdLayerX);
      for (int k = 0; k < 9; ++k) {
        DrawSpriteRectStretched(Real(799 * k - band), Real(-Cy()), stageTextureImages[LightBeamTexture], 86, 371,
                                286, 511, Real(801), Real(560));
      }
    }
    drawAlpha = 255;
    DrawSpriteRectStretched(Real(1857 - Cx()), Real(62 - Cy()), Light(), 199, 1, 384, 172, Real(220), Real(160));
    PhaseAlpha(Real(0.8));
    Cone(293 - Cx(), -64 - Cy(), Real(0.258));
    PhaseAlpha(Real(0.7));
    Cone(679 - Cx(), 38 - Cy(), Real(0.41));
    PhaseAlpha(Real(1.0));
    StretchedCone(1353 - Cx(), -60 - Cy());
    PhaseAlpha(Real(0.8));
    StretchedCone(1768 - Cx(), 112 - Cy());
    PhaseAlpha(Real(0.7));
    LongBeamAt(-98 - Cx(), -418 - Cy(), Real(1.9635926535897932), 110);
    PhaseAlpha(Real(0.6));
    LongBeamAt(1930 - Cx(), -441 - Cy(), Real(2.441592653589793), 100);
  }
  if (sceneryX > Real(9282) && sceneryX < Real(10982)) {
    PhaseAlpha(Real(0.8));
    StretchedCone(10069 - Sx(), -110 - Cy());
    drawAlpha = 255;
    if (f % 60 < 2) {
      for (int k = 0; k < 2; ++k) {
        DrawSpriteRectBlended(Real(10691 + 188 * k - Sx()), Real(272 + 177 * k - Cy()), Light(), 203, 178, 231, 206);
      }
    }
  }
}

void UpdateStage4Rain(int layer) {
  const int f = sceneFrame;
  const int s = simplifiedEffects != 0 ? 1 : 0;
  const int side = layer == 1 ? 1 : 0;
  const int first = 20 * side;
  StartAdditive();
  const int fromStart = (f - RainDropsFrom) / (8 + 6 * s);
  const int most = (40 - 20 * s) / (2 - side);
  const int n = fromStart < most ? fromStart : most;
  if (side == 0) RunRainSound(f);
  int density = 40;
  if (f < Stage4BossPracticeFrame) {
    const int rising = (f - 15330) * (2 - s) * 10 / 368 + 20 + 10 * s;
    density = rising > 20 + 10 * s ? rising : 20 + 10 * s;
  }
  if (f == Stage4BossPracticeFrame && bossPractice > 0) {
    if (side == 0) {
      SetEffectVolume(soundEffect[Stage4RainSound], 0);
      KitPlaySound(soundEffect[Stage4RainSound], KitPlayLoop, 1);
    }
    FillRainAtOnce(first, n, f);
  }
  const int cy = Cy();
  const int fade = stageClearTimer < 80 ? 80 - stageClearTimer : 0;
  const KitImageHandle drop = stageTextureImages[LightBeamTexture];
  for (int i = first; i < first + density * n / 40; ++i) {
    int& timer = setPieceParticle.timer[i];
    if (timer == 0) RenewDrop(i, side, f);
    drawAlpha = TruncInt((Real(0.32) + Real(0.05) * Real(i % 4)) * Real(fade) * Real(3.1875));
    if (timer < RainHidden) {
      ApplyBlendCode();
      KitDrawImageRect(TruncInt(setPieceParticle.x[i]) + TruncInt(shakeOffsetX),
                       TruncInt(setPieceParticle.y[i]) - cy + TruncInt(shakeOffsetY), 7, 137, 13, 130, drop, 1, 0);
    }
    timer += 1;
    setPieceParticle.x[i] -= Real(13) * setPieceParticle.speed[i];
    setPieceParticle.y[i] += Real(130) * setPieceParticle.speed[i];
    if (Real(TruncInt(setPieceParticle.angle[i]) + 480) <= setPieceParticle.y[i] - cameraY) timer = 0;
  }
}

void DrawStage4ForegroundRun() {
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  const int f = sceneFrame;
  const KitImageHandle run = stageBackdropImages[Stage4RunImage];
  if (f >= Stage4RunFrom && f < Stage4RunTo) {
    const int sx = TruncInt(secondLayerX);
    const int sy = TruncInt(secondLayerY);
    for (int e = 0; e < 8; ++e) {
      const int x = 250 * e - sx;
      const int y = -125 * e - sy - Cy();
      if (simplifiedEffects == 0) {
        drawAlpha = 102;
        ApplyBlendCode();
        const KitImageHandle lights = stageTextureImages[Stage4RunLightTexture];
        KitDrawImageRect(x - 107 + TruncInt(shakeOffsetX), y - 518 + TruncInt(shakeOffsetY), 1, 466, 154, 231, lights,
                         1, 0);
        KitDrawImageRect(x + 47 + TruncInt(shakeOffsetX), y - 563 + TruncInt(shakeOffsetY), 1, 698, 154, 230, lights, 1,
                         0);
      }
      DrawSpriteRect(x, y - 466, run, 250, 0, 500, 466);
    }
    secondLayerX += Cos(Real(-0.98982));
    secondLayerY -= Real(1);
  }
  if (f >= RowFrom && f < RowTo) {
    const int t = f - RowFrom;
    for (int n = 0; n < 9; ++n) {
      DrawSpriteRect(322 + 120 * n - RowSlideX(t), 906 - 60 * n - RowSlideY(t) - Cy(),
                     stageBackdropImages[Stage4DiagonalImage], 379, 0, 499, 141);
    }
  }
}

void DrawStage4PieceRow() {
  if (cameraX >= Real(-291) && cameraX < Real(1284)) {
    DrawSpriteRect(349 - Cx(), 246 - Cy(), stageBackdropImages[Stage4PieceImage], 260, 844, 555, 868);
  }
  const int f = sceneFrame;
  if (f < RowFrom || f >= RowTo) return;
  const int t = f - RowFrom;
  for (int n = 0; n < 9; ++n) {
    DrawSpriteRect(200 + 120 * n - RowSlideX(t), 900 - 60 * n - RowSlideY(t) - Cy(),
                   stageBackdropImages[Stage4DiagonalImage], 259, 0, 379, 175);
  }
}
