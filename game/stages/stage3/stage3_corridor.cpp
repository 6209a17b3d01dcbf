// The boss's corridor, drawn over the scenery once the sub-frame is past
// 5000: the corridor's picture once the boss's flare clock runs, the ground
// bands rushing below, the jet streaks, the boss flying past close by, and
// its approach from afar as twelve copies that grow toward the viewer.
//
// c below is the boss's flare clock (bossCounters[JetBlowerFlareClock]): 0
// until the boss's core is 30 frames old, then counted up by the boss. The
// jet streaks keep their state in set-piece particles 0 to 39 (timer, x, y,
// angle = the streak's spread r, speed = its size); the approach advances
// bossAuxReal, the phase of the copies.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/stages/stage3/jetblower.h"
#include "game/stages/stage3/stage3_parts.h"
#include "kit/kit.h"

namespace {

// StageBackdropImages slot of the corridor, StageTextureImages slots of the
// boss's far looks and of the bands.
constexpr int CorridorPicture = 71;  // "stage3_8.png"
constexpr int BandTexture = 29;      // "XB-7A_tex3.png"
constexpr int FarBossTexture = 30;   // "XB-7A_tex.png": the boss from afar and the streak
constexpr int NearBossTexture = 31;  // "XB-7A_tex2.png": the boss flying past

constexpr int StreakCount = 40;          // set-piece particles 0..39
constexpr Real StreakTilt = Real(-0.0579);  // the streaks' direction (radians)

int Cy() { return TruncInt(cameraY); }

// The level of the bands and streaks: 0 until c 30, rising to 1 at c 80.
Real RushLevel(int c) {
  if (c < 30) return Real(0);
  if (c < 80) return Real(c - 30) * Real(0.02);
  return Real(1);
}

// The ground bands: 13 bands of XB-7A_tex3.png (top, height, screen y),
// each shown in turn stretched under the corridor, 5 at once (3 with
// simplified effects).
struct Band {
  int top, height, y;
};
constexpr Band kBands[] = {
    {0, 65, 436},    {66, 58, 385},   {125, 56, 334},  {183, 45, 295},  {229, 47, 255},
    {277, 39, 224},  {317, 32, 201},  {351, 30, 185},  {382, 27, 168},  {410, 25, 159},
    {436, 27, 146},  {464, 23, 142},  {488, 24, 136},
};

void DrawBands(int f, int c) {
  drawBlendCode = Additive;
  KitSetTextureFilter(KitFilterBilinear);
  drawAlpha = TruncInt(Real(193.8) * RushLevel(c));
  const int n = 5 - 2 * simplifiedEffects;
  if (n <= 0) return;
  for (int u = 0; u < n; ++u) {
    const int v = f + u * (26 / n);
    const int b = (v % 26) / 2;
    const int w = v % 2;
    const Band& band = kBands[b];
    const Real y = Real(band.y - Cy()) - Real(0.05) * Real(w) * Real(520 - band.top) - Real(b / 2);
    DrawSpriteRectStretched(Real(40 * w - 40), y, stageTextureImages[BandTexture], 0, band.top, 512,
                            band.top + band.height, Real(720 - 80 * w), Real(1.942) * Real(band.height));
  }
}

// A streak respawning in slot u: its spread r, its offset from the origin
// and its size, hashed from the slot, setPieceTimer and the stage frame.
void RespawnStreak(int u, int f) {
  const int t = setPieceTimer;
  const int a = ((2 * u * (u + 46) % 31 + t % 27) * 3 + 35 * u) % 100;
  const Real r = Fabs(Real(a - 10)) * Real(0.55);
  const int b = ((4 * u * (u + 21) % 64) * 3 + (t % 24) * 43 + 13 * u) % 100;
  const Real e = Real(0.000045) * Real(b * b) * (Real(55) - r);
  const Real sign = Real(u % 2 == 0 ? 1 : -1);
  setPieceParticle.x[u] = Cos(StreakTilt) * sign * e + r * Cos(Real(1.5128963267948965));
  setPieceParticle.y[u] = Sin(StreakTilt) * sign * e + Real(0.9) * r * Sin(Real(1.5128963267948965));
  setPieceParticle.speed[u] = Real(((f * (f % 39)) % 47 + 45 * (f % 7) + 17 * u) % 55);
  setPieceParticle.angle[u] = r;
}

// The jet streaks behind the boss: setPieceTimer of them (at most 40, 28
// with simplified effects), each living 20 frames and fading in and out.
void DrawStreaks(int f, int c) {
  const Real g = RushLevel(c);
  int n = StreakCount - 12 * simplifiedEffects;
  if (setPieceTimer < n) n = setPieceTimer;
  drawBlendCode = Additive;
  KitSetTextureFilter(KitFilterBilinear);
  for (int u = 0; u < n; ++u) {
    const int t = setPieceParticle.timer[u];
    if (t == 0) RespawnStreak(u, f);
    const Real r = setPieceParticle.angle[u];
    const Real fade = t < 10 ? Real(0.1) * Real(t) : Real(0.1) * Real(20 - t);
    drawAlpha = TruncInt((Real(70) - r) * fade * g / Real(70) * Real(255));
    const Real size = setPieceParticle.speed[u] + Real(80);
    const Real w = size * (Real(60) - r) * Real(0.010666666666666666);
    const Real h = size * (Real(80) - r) * Real(0.0006666666666666668);
    if (g > Real(0)) {
      const Real x = Real(TruncInt(setPieceParticle.x[u]) + 89) - w / Real(2);
      const Real y = Real(TruncInt(setPieceParticle.y[u]) + 162) - h / Real(2) - cameraY;
      DrawSpriteRotatedScaled(x, y, StreakTilt, stageTextureImages[FarBossTexture], 184, 1, 244, 4, w, h);
    }
    setPieceParticle.timer[u] = t >= 19 ? 0 : t + 1;
  }
}

// The boss flying past close by as its fight begins, fading out toward c
// 90, first under a white veil.
void DrawFlyPast(int c) {
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterBilinear);
  drawAlpha = c > 80 ? TruncInt(Real(255) * Real(0.1) * Real(90 - c)) : 255;
  const Real z = Real((90 - c) * (90 - c) * (90 - c)) * Real(7.871720116618076e-06) + Real(0.07);
  const Real cy = Real(Cy());
  const Real tilt = Real(-0.058);
  const KitImageHandle image = stageTextureImages[NearBossTexture];
  DrawSpriteRotatedScaled(Real(223) - Real(161) * z, Real(150) - Real(132) * z - cy, tilt, image, 8, 305, 491, 510,
                          Real(483) * z, Real(205) * z);
  DrawSpriteRotatedScaled(Real(224) - Real(128) * z, Real(150) - Real(70) * z - cy, tilt, image, 1, 3, 301, 243,
                          Real(300) * z, Real(240) * z);
  if (c < 50) {
    KitSetBlendMode(KitBlendAlpha, (50 - c) / 15 * 255 / 100);
    KitDrawImageStretched(0, 0, 640, 480, fadeWhiteImage, 0);
  }
}

// The boss's approach: twelve copies one unit apart along bossAuxReal, each
// growing from nothing toward the viewer; they fade in one by one from
// sub-frame 5308 on, and until c 20 they wrap round.
void DrawApproach(int s, int c) {
  drawBlendCode = Additive;
  KitSetTextureFilter(KitFilterBilinear);
  int first = (5312 - s) / 4;
  if (first < 0) first = 0;
  if (s > 5314) {
    const Real step = Real(s - 5314) * Real(0.0018);
    bossAuxReal += step < Real(0.18) ? step : Real(0.18);
  }
  const int base = TruncInt(Real(100) * bossAuxReal);
  const KitImageHandle image = stageTextureImages[FarBossTexture];
  const Real cy = Real(Cy());
  for (int u = first; u <= 11; ++u) {
    int d = base + 100 * u;
    if (c < 20) d %= 1200;
    Real e = Real(0.01) * Real(d);
    if (e > Real(12)) e = Real(12);
    const Real left = Real(12) - e;
    const Real z = left * left * left * left * Real(4.8225308641975306e-05);
    Real alpha = z > Real(0.05) ? Real(1) : Real(20) * z;
    if (s < 5314 - 4 * u) alpha = Real(s + 4 * u - 5308) / Real(6);
    drawAlpha = TruncInt(Real(255) * alpha);
    DrawSpriteRectStretched(Real(237) + Real(415) * z, Real(144) - Real(54.56) * z - cy, image, 290, 2, 511, 186,
                            Real(221) * z, Real(184) * z);
    DrawSpriteRectStretched(Real(204) - Real(375) * z, Real(149) + Real(24.92) * z - cy, image, 157, 59, 287, 206,
                            Real(130) * z, Real(147) * z);
  }
}

}  // namespace

void DrawStage3BossBackdrop() {
  const int f = sceneFrame;
  const int s = sceneSubFrame;
  const int c = bossCounters[JetBlowerFlareClock];
  if (c > 0) DrawSpriteRect(0, -Cy(), stageBackdropImages[CorridorPicture], 0, 0, 640, 560);
  if (c > 30) DrawBands(f, c);
  DrawStreaks(f, c);
  if (c >= 1 && c <= 89) DrawFlyPast(c);
  if (s > Stage3BossMusicSubFrame && c < 100) DrawApproach(s, c);
}
