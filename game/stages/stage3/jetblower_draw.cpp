// JetBlower's drawing pass, run from its update before the volleys of the
// frame: the air-flow overlay, then (until the final explosion) the belly
// units, the exhaust and damage smoke, the engine pods and their glows, the
// three body pieces, the nose, the bay doors, the launch racks (where the
// rack units are launched), the belly launch, the rack units, the launch
// flash, the pod cover, the nozzle glows, the wing-tip lights, the entrance
// burners, the glare, the damage smoke of the death, the lens flare and the
// full-screen flash. It advances the animation timers it draws from (doors,
// racks, belly launch, pod cover).
//
// Positions are play-field pixels: (X + a, Y + b) with X = trunc(x) and
// Y = trunc(y) - trunc(cameraY) of the nose; the draw helpers add the shake.
// A flashing piece passes the nose's flash bit and comes from the flash twin
// of JetBlower2.png when the pre-drawn flash images are used.
#include <cstdint>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/jetblower_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = JetBlowerCoreRow;

// StageSpriteImages and StageTextureImages slots.
constexpr int BodySheet = 108;    // JetBlower.png
constexpr int PartSheet = 109;    // JetBlower2.png, its flash twin in 110
constexpr int GlowTexture = 30;   // XB-7A_tex.png
constexpr int EngineFrames = 54;  // JetBlower3_0.png .. JetBlower3_7.png

// The frame's drawing context.
struct Frame {
  int x, y;              // X and Y
  int t;                 // setPieceTimer
  int d;                 // the death clock
  int sf;                // sceneFrame
  int fl;                // the nose's flash bit
  KitImageHandle parts;  // JetBlower2.png or its flash twin
  Real g, g2;            // the engine and nozzle glow levels
};

Frame MakeFrame() {
  Frame k;
  k.x = JetBlowerScreenX();
  k.y = JetBlowerScreenY();
  k.t = setPieceTimer;
  k.d = bossCounters[JetBlowerDeathClock];
  k.sf = sceneFrame;
  const int flash = enemy.flashTimer[Core];
  k.fl = flash % 2;
  k.parts = FlashImage(stageSpriteImages[PartSheet], stageSpriteImages[PartSheet + 1], flash);
  const int ph = framePhase6 / 2;
  k.g = Real(ph) * Real(0.07) + Real(0.52);
  k.g2 = Real(ph) * Real(0.05) + Real(0.9);
  if (k.t < 110) {
    const Real rise = Real(k.t * k.t) / Real(12100);
    k.g = k.g * rise;
    k.g2 = k.g2 * rise;
  }
  return k;
}

KitImageHandle Body() { return stageSpriteImages[BodySheet]; }
KitImageHandle Glow() { return stageTextureImages[GlowTexture]; }

// A piece of the body sheet, opaque with the entrance darkening.
void BodyPiece(const Frame& k, int dx, int dy, int x0, int y0, int x1, int y1) {
  DrawSpriteRectFlashDarkened(k.x + dx, k.y + dy, Body(), 0, x0, y0, x1, y1);
}

// Blends of the next blended draws: the code, the level x 255 truncated and
// the filter (bilinear for the additive glows, nearest for the racks).
void Blend(int code, Real level255) {
  drawBlendCode = code;
  drawAlpha = TruncInt(level255);
  KitSetTextureFilter(code == Additive ? KitFilterBilinear : KitFilterNearest);
}

// ---- Smoke ----

// The frame hashes h and h' of a cloud (never negative): with its moduli
// m, h = t % m0 + (t % m1)(sf % m2) + (sf % m3)(tm % m4) and
// h' = sf % n0 + (sf % n1)(t % n2) + (tm % n4)(sf % n3).
struct Cloud {
  int start, count;
  int m[5], n[5];
};
// S1..S6: the exhaust of the rear pods (S1, S2) and the front pods (S4), the
// damage smoke of the rear pods, the front pods and the hull (S3, S5, S6).
constexpr Cloud kClouds[6] = {
    {0, 10, {165, 23, 188, 16, 35}, {32, 12, 57, 45, 422}},  {70, 10, {157, 29, 173, 14, 41}, {36, 11, 61, 43, 401}},
    {20, 15, {151, 19, 167, 17, 37}, {28, 13, 53, 41, 389}}, {10, 10, {163, 31, 181, 15, 33}, {34, 9, 59, 47, 413}},
    {35, 15, {149, 17, 179, 13, 39}, {30, 14, 51, 49, 397}}, {50, 15, {159, 21, 191, 19, 43}, {26, 15, 55, 39, 409}},
};

int HashOf(const Frame& k, const int m[5]) {
  const int tm = topMultiplier < 0 ? 0 : topMultiplier;
  return k.t % m[0] + (k.t % m[1]) * (k.sf % m[2]) + (k.sf % m[3]) * (tm % m[4]);
}

int Hash2Of(const Frame& k, const int n[5]) {
  const int tm = topMultiplier < 0 ? 0 : topMultiplier;
  return k.sf % n[0] + (k.sf % n[1]) * (k.t % n[2]) + (tm % n[4]) * (k.sf % n[3]);
}

void PuffCloud(int s, int kind, int dx, int dy, Real angle, Real speed) {
  paramX = enemy.x[Core] + cameraX + Real(dx);
  paramY = enemy.y[Core] + Real(dy);
  paramKind = kind;
  paramAngle = angle;
  paramSpeed = speed;
  SpawnSmokeCloud(kClouds[s].start, kClouds[s].count);
}

void SpawnSmoke(const Frame& k) {
  const int S = simplifiedEffects;
  const int f1 = k.d >= 80 ? 1 : 0;
  const int f2 = k.d >= 160 ? 1 : 0;
  const bool rear = k.sf % (2 + S * f1) == 0;
  const bool front = k.sf % (2 + S * f2) == 0;
  const bool damage = k.sf % (2 + S) == 0;
  auto h = [&](int s) { return HashOf(k, kClouds[s].m); };
  auto h2 = [&](int s) { return Hash2Of(k, kClouds[s].n); };
  if (rear) {
    PuffCloud(0, 5 + 2 * f1, -206, 168 - 18 * f1, Real(h(0) % 62) * Real(0.1),
              Real(h2(0) % 450) * Real(0.01) + Real(12.1) - Real(3 * f1));
    PuffCloud(1, 5 + 2 * f1, -144, 114 - 18 * f1, Real(h(1) % 62) * Real(0.1),
              Real(h2(1) % 450) * Real(0.01) + Real(12.1) - Real(3 * f1));
  }
  if (rear && damage && f1 == 1) {
    PuffCloud(2, 12, -227, 125, Real(-2.14) - Real(h(2) % 80) * Real(0.003),
              Real(h2(2) % 250) * Real(0.001) + Real(6.2));
  }
  if (front) {
    PuffCloud(3, 6 + 2 * f2, 192 + 10 * f2, -33, Real(h(3) % 62) * Real(0.1),
              Real(h2(3) % 480) * Real(0.01) + Real(13.5) - Real(3 * f2));
  }
  if (front && damage && f2 == 1) {
    PuffCloud(4, 12, 160, -62, Real(h(4) % 80) * Real(0.003) - Real(2.5), Real(h2(4) % 250) * Real(0.001) + Real(6.4));
  }
  if (damage && k.d >= 240) {
    PuffCloud(5, 12, -25, 20, Real(-2.14) - Real(h(5) % 80) * Real(0.003), Real(h2(5) % 250) * Real(0.001) + Real(6.2));
  }
}

// ---- Engines ----

void EnginePods(const Frame& k) {
  for (int i = 0; i < 2; ++i) {
    DrawSpriteRectFlashDarkened(k.x - 228 + 74 * i, k.y + 201 - 48 * i, stageSpriteImages[PartSheet], 0, 410, 85, 463,
                                132);
    DrawSpriteRectFlashDarkened(k.x + 120 + 88 * i, k.y + 13 - 29 * i, stageSpriteImages[PartSheet], 0, 410, 133, 458,
                                181);
  }
}

void EngineGlows(const Frame& k) {
  if (k.g <= Real(0)) return;
  for (int i = 0; i < 2 && k.d < 80; ++i) {
    const int px = k.x - 205 + 74 * i;
    const int py = k.y + 213 - 48 * i;
    Blend(Additive, k.g * Real(255));
    DrawSpriteRectStretched(Real(px - 19), Real(py - 19), stageTextureImages[EngineFrames + (k.sf + 1 + 4 * i) % 8], 0,
                            0, 156, 156, Real(38), Real(38));
    DrawSpriteRectStretched(Real(px - 4), Real(py - 4), Glow(), 256, 258, 294, 296, Real(9), Real(9));
  }
  for (int i = 0; i < 2 && k.d < 160; ++i) {
    const Real px = Real(k.x + 138 + 88 * i) + Real(TruncInt(shakeOffsetX));
    const Real py = Real(k.y + 27 - 29 * i) + Real(TruncInt(shakeOffsetY));
    Blend(Additive, k.g * Real(255));
    ApplyBlendCode();
    KitDrawImageQuad((px - Real(15)).Value(), (py - Real(10)).Value(), (px + Real(15)).Value(), (py - Real(25)).Value(),
                     (px + Real(15)).Value(), (py + Real(10)).Value(), (px - Real(15)).Value(), (py + Real(25)).Value(),
                     stageTextureImages[EngineFrames + (k.sf + 3 * i) % 8], 0);
    DrawSpriteRectStretched(Real(k.x + 132 + 88 * i), Real(k.y + 24 - 29 * i), Glow(), 256, 258, 294, 296, Real(7),
                            Real(9));
  }
}

void NozzleGlows(const Frame& k) {
  if (k.g2 <= Real(0)) return;
  Blend(Additive, k.g2 * Real(255));
  for (int i = 0; i < 2; ++i) {
    if (k.d < 80) DrawSpriteRectBlended(Real(k.x - 210 + 74 * i), Real(k.y + 207 - 48 * i), Glow(), 297, 258, 309, 266);
    if (k.d < 160) DrawSpriteRectBlended(Real(k.x + 131 + 88 * i), Real(k.y + 22 - 29 * i), Glow(), 297, 258, 309, 266);
  }
}

// ---- Body, nose and doors ----

void BodyAndNose(const Frame& k) {
  BodyPiece(k, -620, -108, 0, 0, 500, 572);
  BodyPiece(k, -120, -336, 500, 0, 1000, 538);
  BodyPiece(k, 380, -196, 1000, 0, 1350, 193);
  if (enemy.age[Core] < 10) DrawSpriteRectFlashDarkened(k.x - 99, k.y + 43, k.parts, k.fl, 508, 0, 755, 177);
}

void BayDoors(const Frame& k) {
  int& t8 = bossAttackTimers[DoorTimer];
  const int f = JetBlowerDoorFrame(t8);
  if (t8 > 0 && bossPhase < 3) {
    t8 += 1;
    if (t8 == 10018) t8 = 0;
  }
  if (f <= 0) return;
  const int m = (f - 1) % 4;
  const int n = (f - 1) / 4;
  BodyPiece(k, -90, -76, 1001 + 83 * m, 194 + 74 * n, 1084 + 83 * m, 268 + 74 * n);
  if (f != 5) return;
  const Real s = JetBlowerLidSlide(t8);
  BodyPiece(k, -77 + TruncInt(Real(8) * s), -65 + TruncInt(Real(39) * s), 1169, 268, 1206,
            289 + TruncInt(Real(39) * (Real(1) - s)));
  BodyPiece(k, -90, -76, 1085, 268, 1168, 342);
}

// ---- Racks and launches ----

void RackPieces(const Frame& k, int r) {
  const int u = 5 - r;
  if (r > 1) {
    Blend(Alpha, Real(r - 1) * Real(63.75));
    DrawSpriteRectBlended(Real(k.x - 139), Real(k.y + 14), Body(), 1286, 478, 1313, 509);
  }
  DrawSpriteRect(k.x - 156 + 4 * u / 5, k.y + 12 + 8 * u / 5, Body(), 1207, 268, 1236, 304);
  DrawSpriteRect(k.x + 5, k.y - 67 + 8 * u / 5, Body(), 1237, 268, 1291, 302);
  if (bossAttackTimers[RackTimer] < 9) {
    const int sy[2] = {178, 212};
    const int w[2] = {22, 39};
    const int h[2] = {33, 32};
    const int ox[2] = {4 * u / 5 - 144, 30};
    const int oy[2] = {8 * u / 5 + 30, 8 * u / 5 - 54};
    for (int i = 0; i < 2; ++i) {
      const int px = k.x + ox[i] - w[i] / 2;
      const int py = k.y + oy[i] - h[i] / 2;
      DrawSpriteRect(px, py, stageSpriteImages[PartSheet], 508, sy[i], 508 + w[i], sy[i] + h[i]);
      Blend(Alpha, Real(u) * Real(30.6));
      DrawSpriteRectBlended(Real(px), Real(py), stageSpriteImages[PartSheet], 508 + 2 * w[i], sy[i], 508 + 3 * w[i],
                            sy[i] + h[i]);
    }
  }
  Blend(Alpha, Real(u) * Real(30.6));
  DrawSpriteRectBlended(Real(k.x - 161), Real(k.y + 5), Body(), 1215, 459, 1253, 497);
  Blend(Alpha, Real(u) * Real(20.4));
  DrawSpriteRectBlended(Real(k.x - 3), Real(k.y - 73), Body(), 1215, 498, 1280, 536);
  DrawSpriteRect(k.x - 165, k.y + 15, Body(), 1286, 396, 1331, 477);
  DrawSpriteRect(k.x - 6, k.y - 69, Body(), 1144, 459, 1214, 543);
  DrawSpriteRect(k.x - 177, k.y - 8, Body(), 1001 + 55 * r, 343, 1056 + 55 * r, 395);
  DrawSpriteRect(k.x - 5, k.y - 95, Body(), 1001 + 71 * (r % 4), 396 + 62 * (r / 4), 1072 + 71 * (r % 4),
                 458 + 62 * (r / 4));
}

// The racks at rest, or a launch sequence: the rack frame r opens to 5,
// launches the pair at T9 = 9 and closes from T9 = 28; T9 runs to 37.
void LaunchRacks(const Frame& k) {
  int& t9 = bossAttackTimers[RackTimer];
  if (t9 < 1) {
    BodyPiece(k, -177, -8, 1001, 343, 1056, 395);
    BodyPiece(k, -5, -95, 1001, 396, 1072, 458);
    return;
  }
  RackPieces(k, JetBlowerRackFrame(t9));
  if (t9 == 9) {
    static const int kOffsets[2][2] = {{-144, 30}, {30, -54}};
    LaunchJetBlowerUnits(0, kOffsets);
  }
  t9 += 1;
  if (t9 == 38) t9 = 0;
  if (t9 == 9) PlayEnemySound(JetBlowerLaunchSound);
}

void BellyLaunch() {
  int& t10 = bossAttackTimers[BellyTimer];
  if (t10 <= 0) return;
  if (t10 == 9) {
    static const int kOffsets[2][2] = {{-40, 73}, {60, 13}};
    LaunchJetBlowerUnits(1, kOffsets);
  }
  t10 += 1;
  if (t10 == 34) t10 = 0;
  if (t10 == 9) PlayEnemySound(JetBlowerLaunchSound);
}

void LaunchFlash(const Frame& k) {
  const int t9 = bossAttackTimers[RackTimer];
  if (t9 < 9 || t9 > 16) return;
  Blend(Additive, (Real(1) - Real(t9 - 9) * Real(0.125)) * Real(255));
  DrawSpriteRectBlended(Real(k.x - 176), Real(k.y - 6), Body(), 1293, 270, 1347, 329);
  DrawSpriteRectBlended(Real(k.x - 21), Real(k.y - 87), Body(), 1003, 523, 1075, 571);
}

// ---- Pod cover ----

void PodCover(const Frame& k) {
  int& t6 = bossAttackTimers[PodTimer];
  int q = 0;
  if (1 <= t6 && t6 <= 29) q = t6;
  if (30 <= t6 && t6 <= 9999) q = 30;
  if (10000 <= t6 && t6 <= 10029) q = 10030 - t6;
  const int s0 = 2 * q / 30, s1 = 12 * q / 30, s2 = 12 * q / 30, s3 = 13 * q / 30;
  if (t6 > 0) {
    t6 += 1;
    if (t6 == 10030) t6 = 0;
  }
  DrawSpriteRectFlashDarkened(k.x + 6 + s0, k.y + 94 + s1, k.parts, k.fl, 409, 0, 508, 84);
  DrawSpriteRectFlashDarkened(k.x + 46 + s2, k.y + 129 + s3, k.parts, k.fl, 410, 182, 454, 210);
  const int open = s2 - 7 > 0 ? s2 - 7 : 0;
  Blend(Alpha, (Real(0.6) - Real(open) * Real(0.12)) * Real(255));
  DrawSpriteRectBlendedFlash(Real(k.x + 46 + s2), Real(k.y + 129 + s3), k.parts, k.fl, 410, 210, 454, 238);
  DrawSpriteRectFlashDarkened(k.x - 242, k.y - 143, k.parts, k.fl, 0, 0, 409, 320);
}

// ---- Lights ----

void WingTipLights(const Frame& k) {
  const int j = k.t % 70;
  if (58 <= j && j <= 63) {
    const Real streak = Real(64 - j) / Real(6);
    Blend(Additive, streak * streak * Real(255));
    DrawSpriteRectBlended(Real(k.x + 563), Real(k.y - 202), numbers5Image, 166, 242, 459, 255);
    DrawSpriteRectBlended(Real(k.x - 765), Real(k.y + 447), numbers5Image, 166, 228, 459, 241);
    const Real lamp = Real(63 - j) * Real(0.2);
    Blend(Additive, lamp * lamp * Real(255));
    DrawSpriteRectBlended(Real(k.x + 698), Real(k.y - 207), numbers5Image, 461, 230, 485, 254);
    DrawSpriteRectBlended(Real(k.x - 630), Real(k.y + 442), numbers5Image, 487, 230, 511, 254);
  }
  if (j == 4 || j == 5) {
    Blend(Additive, Real(255));
    for (int i = 0; i < 2; ++i) {
      DrawSpriteRectBlended(Real(k.x - 492 + 741 * i), Real(k.y + 42 - 383 * i), numbers5Image, 429, 205, 451, 227);
    }
  }
  if (j == 58 || j == 59) {
    Blend(Additive, Real(255));
    for (int i = 0; i < 2; ++i) {
      DrawSpriteRectBlended(Real(k.x - 401 + 588 * i), Real(k.y + 76 - 293 * i), Glow(), 155, 30, 183, 58);
    }
  }
}

void BurnersAndGlare(const Frame& k) {
  if (100 <= k.t && k.t <= 129) {
    Blend(Additive, Real(130 - k.t) * Real(8.5));
    for (int i = 0; i < 2; ++i) {
      DrawSpriteRotatedScaled(Real(k.x + 130 * i - 193), Real(k.y - 22 - 64 * i), Real(-0.468), Glow(), 1, 134, 122,
                              256, Real(360), Real(360));
    }
  }
  Real a = Real(1) - Real(framePhase3) * Real(0.07);
  if (k.d > 160) a = Real(1) - Real(k.d - 160) * Real(0.008) - Real(framePhase3) * Real(0.07);
  if (k.t < 100 || a <= Real(0)) return;
  Blend(Additive, a * Real(255));
  DrawSpriteRectBlended(Real(k.x - 80), Real(k.y + 47), Glow(), 0, 256, 253, 408);
}

}  // namespace

int JetBlowerDoorFrame(int t8) {
  if (1 <= t8 && t8 <= 9) return (t8 - 1) / 2;
  if (10 <= t8 && t8 <= 10009) return 5;
  if (10010 <= t8 && t8 <= 10017) return 4 - (t8 - 10010) / 2;
  return 0;
}

Real JetBlowerLidSlide(int t8) {
  if (t8 <= 18) return Real((19 - t8) * (19 - t8)) * Real(0.01);
  if (t8 <= 9999) return Real(0);
  return Real(t8 - 10000) * Real(0.1);
}

int JetBlowerRackFrame(int t9) {
  if (t9 >= 28) return 4 - (t9 - 28) / 2 > 0 ? 4 - (t9 - 28) / 2 : 0;
  return t9 / 2 + 1 < 5 ? t9 / 2 + 1 : 5;
}

void DrawJetBlower() {
  DrawJetBlowerAirFlow();
  if (bossEndCounter != 0) return;
  const Frame k = MakeFrame();
  RunJetBlowerUnitGroup(1);
  SpawnSmoke(k);
  UpdateSmokeClouds(0, 20);
  UpdateSmokeClouds(70, 10);
  EnginePods(k);
  EngineGlows(k);
  BodyAndNose(k);
  BayDoors(k);
  LaunchRacks(k);
  BellyLaunch();
  RunJetBlowerUnitGroup(0);
  LaunchFlash(k);
  PodCover(k);
  NozzleGlows(k);
  WingTipLights(k);
  BurnersAndGlare(k);
  if (bossPhase > 2) UpdateSmokeClouds(20, 50);
  DrawJetBlowerFlare();
}
