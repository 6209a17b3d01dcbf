// Villago's body as it is drawn: the pose that picks a cell of the sprite
// sheet and places the sprite origin (bossOriginX, bossOriginY) from which
// every bullet of the body starts, the two engine flames, the entry's glow
// sparks, the overlays that lean with the bank, the blinking sensor, the
// extras of the phase-2 stance and the core light.
//
// The origin offsets of the poses are gameplay (the bullets start there);
// the cells, drawing offsets, flame anchors and sensor points that come from
// the pictures are gathered in one table, kSheet.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/settings.h"
#include "game/ending/villago_parts.h"
#include "game/engine/effects.h"
#include "kit/kit.h"

namespace {

using namespace villago_names;

constexpr int VillagoSheet = 217;     // StageSpriteImages: "Villago.png"
constexpr int VillagoOverlays = 223;  // StageSpriteImages: "Villago2.png"
constexpr int VillagoGlows = 52;      // StageTextureImages: "Villago_tex.png"

// A flame anchor: the point (offset from the body) and the direction.
struct FlameAnchor {
  int x, y;
  Real angle;
};

// A pose: the origin offset (dx, dy: the origin is the body's position minus
// it), the body cell (x, y, width, height, moved down by rowStep for each
// engine phase), the cell's offset from the body, the flame set (0 the low
// anchors, 1 the anchors 9 px higher), the sensor variant (-1 none) and the
// sensor's offset.
struct PoseLook {
  int pose;
  int dx, dy;
  int cellX, cellY, cellW, cellH, rowStep;
  int drawX, drawY;
  int flames;
  int sensor;
  int sensorX, sensorY;
};

// A cell of a picture: its top-left corner and size.
struct Cell {
  int x, y, w, h;
};

// What Villago's drawing takes from its pictures, to be checked against the
// image sheets: the poses of Villago.png (only the origin offsets dx, dy are
// the fight's; of the cells only those of the flight (0), the entry (10..12)
// and the attack stance (20, 40) are known, and no drawing offset, flame
// anchor or sensor point is), the flame anchors of the two sets (the second
// 9 px higher), the sensor's cell columns for its three variants (row 474,
// four states 10 px apart), the lamp, glow and light bar of the phase-2
// stance, the core light and the muzzle spark of pose 22.
struct SheetCells {
  PoseLook poses[27];
  FlameAnchor flames[2][2];
  int sensorColumns[3];
  int sensorRow;
  Cell lamp;         // Villago.png
  Cell stanceGlow;   // Villago_tex.png
  Cell lightBar;     // numbers5.png, 293 x 13
  Cell coreLight;    // Villago_tex.png
  Cell muzzleSpark;  // Villago_tex.png
};
constexpr SheetCells kSheet = {
    {
        {0, 135, 2, 0, 0, 171, 78, 79, -136, -44, 0, 0, -20, -12},
        {1, 130, 25, 172, 0, 150, 90, 0, -131, -60, 0, 1, -18, -30},
        {10, 46, 43, 604, 0, 148, 93, 94, -46, -43, 0, -1, 0, 0},
        {11, 46, 43, 753, 0, 148, 93, 94, -46, -43, 0, -1, 0, 0},
        {12, 46, 43, 902, 0, 148, 93, 94, -46, -43, 0, -1, 0, 0},
        {13, 46, 43, 604, 564, 148, 93, 0, -46, -43, 0, -1, 0, 0},
        {14, 55, 57, 753, 564, 148, 100, 0, -55, -57, 0, -1, 0, 0},
        {15, 103, 60, 902, 564, 150, 100, 0, -103, -60, 0, 2, -60, -30},
        {16, 123, 57, 172, 91, 165, 96, 0, -123, -57, 0, 2, -80, -30},
        {20, 97, 6, 372, 0, 102, 66, 67, -59, -39, 1, 1, -30, -16},
        {21, 128, 43, 322, 402, 150, 88, 0, -128, -43, 0, 1, -60, -20},
        {22, 114, 44, 172, 402, 150, 88, 0, -114, -44, 0, 1, -50, -20},
        {23, 100, 42, 22, 402, 150, 88, 0, -100, -42, 0, 1, -40, -20},
        {30, 137, 44, 172, 188, 160, 100, 0, -137, -44, 0, 0, -26, -14},
        {31, 137, 44, 172, 289, 160, 100, 0, -137, -44, 0, 0, -26, -14},
        {35, 135, 39, 338, 188, 150, 95, 0, -135, -39, 0, 1, -20, -26},
        {36, 135, 46, 338, 289, 150, 95, 0, -135, -46, 0, 1, -20, -28},
        {40, 97, 6, 372, 0, 102, 66, 67, -59, -39, 1, 1, -30, -16},
        {41, 128, 43, 472, 402, 150, 88, 0, -128, -43, 0, 1, -60, -20},
        {42, 100, 76, 622, 402, 120, 110, 0, -100, -76, 1, 1, -48, -40},
        {43, 68, 96, 742, 402, 100, 120, 0, -68, -96, 1, 1, -36, -52},
        {50, 136, 45, 488, 188, 160, 100, 0, -136, -45, 0, -1, 0, 0},
        {80, 36, 45, 0, 507, 120, 90, 0, -36, -45, 0, -1, 0, 0},
        {81, 38, 40, 122, 507, 120, 85, 0, -38, -40, 0, -1, 0, 0},
        {93, 33, 30, 244, 507, 118, 80, 0, -33, -30, 0, -1, 0, 0},
        {94, 33, 30, 244, 507, 118, 80, 0, -33, -30, 0, -1, 0, 0},
        {95, 33, 38, 492, 507, 118, 88, 0, -33, -38, 0, -1, 0, 0},
    },
    {{{-118, 14, Real(1.62)}, {-96, 22, Real(1.85)}}, {{-118, 5, Real(1.62)}, {-96, 13, Real(1.85)}}},
    {0, 40, 80},
    474,
    {120, 474, 7, 7},
    {201, 1, 65, 64},
    {0, 232, 293, 13},
    {0, 92, 128, 8},
    {64, 0, 14, 14},
};

const PoseLook& LookOf(int pose) {
  // The falling poses 81..87 share one look, the wreck poses 95..97 another.
  if (pose >= 81 && pose <= 87) pose = 81;
  if (pose >= 95 && pose <= 97) pose = 95;
  for (const PoseLook& look : kSheet.poses) {
    if (look.pose == pose) return look;
  }
  return kSheet.poses[0];
}

int EnginePhase() { return ((playFrame + 8) % 24) / 4; }

int ScreenX() { return TruncInt(X()); }
int ScreenY() { return TruncInt(Y()) - TruncInt(cameraY); }

// ---- Flames and the entry's sparks ----

// The flames' size: a three-step flicker, enlarged during the entry.
void FlameSize(Real* length, Real* width) {
  const int t = bossCounters[VillagoClock];
  Real l = R(62 - 14 * (sceneFrame % 3));
  Real w = R(18);
  if (t >= 20 && t < 27) {
    l = l * (R(1) + Real(0.1142857) * R(t - 20));
    w = w * (R(1) + Real(0.1) * R(t - 20));
  }
  if (t < 100) {
    Real lf = R(1) + Real(0.04) * R(100 - t);
    Real wf = R(1) + Real(0.035) * R(100 - t);
    l = l * (lf < Real(1.8) ? lf : Real(1.8));
    w = w * (wf < Real(1.7) ? wf : Real(1.7));
  }
  *length = l;
  *width = w;
}

void DrawFlames(const PoseLook& look) {
  Real length, width;
  FlameSize(&length, &width);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  for (const FlameAnchor& a : kSheet.flames[look.flames]) {
    const Real cx = R(ScreenX() + a.x) + Cos(a.angle) * length / R(2);
    const Real cy = R(ScreenY() + a.y) + Sin(a.angle) * length / R(2);
    DrawSpriteQuad(cx - length / R(2), cy - width / R(2), a.angle, burner4Image, 0, 0, 0, 0, length, width);
  }
}

// During the entry the engines throw glow sparks (spawned as the engine's
// glow sparks of kind 1, a little faster), and Villago runs the glow sparks
// once more a frame.
void RunEntrySparks(const PoseLook& look) {
  const int t = bossCounters[VillagoClock];
  if (t >= 24 && t < 90 && sceneFrame % 2 == 0) {
    const FlameAnchor* a = kSheet.flames[look.flames];
    int free = 0;
    while (free < GlowSparkCapacity && glowSpark.state[free] != 0) ++free;
    paramX = R(ScreenX()) + R(a[0].x + a[1].x) / R(2);
    paramY = R(ScreenY()) + R(a[0].y + a[1].y) / R(2);
    paramAngle = (a[0].angle + a[1].angle) / R(2);
    paramKind = 1;
    SpawnGlowSpark();
    if (free < GlowSparkCapacity && glowSpark.state[free] == 1) glowSpark.speed[free] += R(1);
  }
  if (t < 120) UpdateGlowSparks();
}

// ---- Overlays ----

// The bank steps toward the drive's side by step beyond the threshold, else
// 10 toward 0, held within the limit.
void StepBank(Real drive, Real threshold, int step, int limit) {
  int& bank = bossAuxValue;
  if (drive > threshold) {
    bank -= step;
  } else if (drive < -threshold) {
    bank += step;
  } else if (bank > 10) {
    bank -= 10;
  } else if (bank < -10) {
    bank += 10;
  } else {
    bank = 0;
  }
  if (bank > limit) bank = limit;
  if (bank < -limit) bank = -limit;
}

void DrawOverlayCell(int image, int x, int y, int x0, int y0, int w, int h) {
  DrawSpriteRect(x, y, image, x0, y0, x0 + w, y0 + h);
}

void DrawFlightOverlay(const PoseLook& look, int e) {
  int column = 0;
  if (villagoThrust == 0) {
    StepBank(villagoDriftX, Real(0.8), 10, 60);
    const int b = bossAuxValue / 30;
    constexpr int kColumns[5] = {7, 8, 0, 5, 6};  // b = -2..2
    column = kColumns[b + 2];
  } else {
    StepBank(villagoDriftX, R(2), 15, 120);
    int b = bossAuxValue / 30;
    b = b < -4 ? -4 : (b > 4 ? 4 : b);
    column = b + 4;
  }
  DrawOverlayCell(stageSpriteImages[VillagoOverlays], ScreenX() + look.drawX + 105, ScreenY() + look.drawY, 67 * column,
                  47 * e, 66, 46);
}

void DrawStanceOverlay(const PoseLook& look) {
  int b = 0;
  if (bossAttackTimers[AttackI] > 0) {
    StepBank(Cos(Heading()) * Speed(), Real(0.1), 10, 30);
    b = bossAuxValue / 30;
  }
  DrawOverlayCell(stageSpriteImages[VillagoOverlays], ScreenX() + look.drawX + 103, ScreenY() + look.drawY,
                  39 * (b + 2), 282, 38, 43);
}

void DrawAttackOverlay(const PoseLook& look) {
  StepBank(villagoDriftX, Real(0.8), 10, 60);
  const int b = bossAuxValue / 30;
  DrawOverlayCell(stageSpriteImages[VillagoOverlays], ScreenX() + look.drawX + 33, ScreenY() + look.drawY, 247 + 26 * b,
                  282, 25, 37);
}

void DrawMuzzleGlow(const PoseLook& look, int pose, int e) {
  constexpr int kRight[2][3] = {{99, 85, 72}, {99, 71, 40}};
  const int set = pose >= 41 ? 1 : 0;
  const int k = pose - (set == 1 ? 41 : 21);
  drawBlendCode = Additive;
  drawAlpha = 255;
  KitSetTextureFilter(KitFilterNearest);
  DrawSpriteRectBlended(R(ScreenX() + look.drawX + kRight[set][k]), R(ScreenY() + look.drawY + 20),
                        stageSpriteImages[VillagoSheet], 475, 151 + 38 * e, 521, 188 + 38 * e);
}

void DrawOverlays(const PoseLook& look, int pose, int e) {
  if (pose == 0) DrawFlightOverlay(look, e);
  if (pose == 1) DrawStanceOverlay(look);
  if (pose == 20 || pose == 40) DrawAttackOverlay(look);
  if ((pose >= 21 && pose <= 23) || (pose >= 41 && pose <= 43)) DrawMuzzleGlow(look, pose, e);
  if (pose == 22) {
    // A small spark at the muzzle.
    drawBlendCode = Additive;
    drawAlpha = 200;
    DrawSpriteRectBlended(R(ScreenX() + look.drawX + 80), R(ScreenY() + look.drawY + 30),
                          stageTextureImages[VillagoGlows], kSheet.muzzleSpark.x, kSheet.muzzleSpark.y,
                          kSheet.muzzleSpark.x + kSheet.muzzleSpark.w, kSheet.muzzleSpark.y + kSheet.muzzleSpark.h);
  }
}

// ---- Sensor and the phase-2 stance ----

// The sensor state 0 (open) .. 3 (shut): a blink every 260 frames, a second
// one on every seventh cycle; in the phase-2 stance it opens as the phase
// begins.
int SensorState(int pose) {
  if (pose == 1) {
    int s = (142 - bossCounters[Phase2Clock]) / 3;
    return s < 0 ? 0 : (s > 3 ? 3 : s);
  }
  const int f = sceneFrame % 260;
  if (f >= 83 && f <= 84) return 1;
  if (f >= 85 && f <= 93) return 3;
  if (f >= 94 && f <= 95) return 2;
  if (f >= 96 && f <= 97) return 1;
  if ((sceneFrame / 260) % 7 == 6) {
    if (f >= 97 && f <= 98) return 1;
    if (f >= 99 && f <= 100) return 2;
    if (f >= 101 && f <= 106) return 3;
    if (f >= 107 && f <= 108) return 2;
    if (f >= 109 && f <= 110) return 1;
  }
  return 0;
}

void DrawSensor(const PoseLook& look, int pose) {
  if (look.sensor < 0 || look.sensor > 2) return;
  const int x0 = kSheet.sensorColumns[look.sensor] + 10 * SensorState(pose);
  const int y0 = kSheet.sensorRow;
  DrawSpriteRect(ScreenX() + look.sensorX, ScreenY() + look.sensorY, stageSpriteImages[VillagoSheet], x0, y0, x0 + 9,
                 y0 + 13);
}

// From phase-2 clock 140: a lamp beside the sensor, a glow and, until 170, a
// thin light bar that widens while it narrows.
void DrawStanceExtras(const PoseLook& look) {
  const int c = bossCounters[Phase2Clock];
  if (bossPhase != 2 || c < 140) return;
  const int x = ScreenX() + look.sensorX;
  const int y = ScreenY() + look.sensorY;
  const Cell& lamp = kSheet.lamp;
  DrawSpriteRect(x - 8, y + 2, stageSpriteImages[VillagoSheet], lamp.x, lamp.y, lamp.x + lamp.w, lamp.y + lamp.h);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 120 + 40 * (sceneFrame % 3);
  const Cell& glow = kSheet.stanceGlow;
  DrawSpriteRectStretched(R(x - 24), R(y - 20), stageTextureImages[VillagoGlows], glow.x, glow.y, glow.x + glow.w,
                          glow.y + glow.h, R(56), R(56));
  if (c < 170) {
    const int k = c - 140;
    const Real w = R(293) * (Real(0.8) + Real(0.04) * R(k));
    const Real h = R(13) * (R(1) - R(k) / R(30));
    drawAlpha = 255 - 8 * k;
    const Cell& bar = kSheet.lightBar;
    DrawSpriteRectStretched(R(x) - w / R(2), R(y + 6) - h / R(2), numbers5Image, bar.x, bar.y, bar.x + bar.w,
                            bar.y + bar.h, w, h);
  }
}

void DrawCoreLight() {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 60 + 10 * (sceneFrame % 3);
  const Cell& light = kSheet.coreLight;
  DrawSpriteRectStretched(R(ScreenX() - 120), R(ScreenY() + 30), stageTextureImages[VillagoGlows], light.x, light.y,
                          light.x + light.w, light.y + light.h, R(150), R(8));
}

}  // namespace

void DrawVillagoBody() {
  const int pose = villagoPose;
  const PoseLook& look = LookOf(pose);
  OriginX() = X() - R(look.dx);
  OriginY() = Y() - R(look.dy);
  const int e = EnginePhase();
  const int cellY = look.cellY + look.rowStep * e;
  DrawSpriteRect(ScreenX() + look.drawX, ScreenY() + look.drawY, stageSpriteImages[VillagoSheet], look.cellX, cellY,
                 look.cellX + look.cellW, cellY + look.cellH);
  if (bossEndCounter == 0) DrawFlames(look);
  if (bossCounters[VillagoClock] < 120) RunEntrySparks(look);
  DrawOverlays(look, pose, e);
  DrawSensor(look, pose);
  if (pose == 1) DrawStanceExtras(look);
  if (pose == 0 || pose == 1) DrawCoreLight();
}
