// The launch cinematic of stage 1: the sky with the sun, the birds and the
// narration, the cloud deck with the carrier aircraft climbing out of it, its
// bay doors, the craft dropping out and flying to the players' positions, and
// the sky effects after the launch. Its props are spare EnemyTable rows
// (x, y, heading and speed only; never alive).
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/players.h"
#include "game/stages/stage1/stage1_parts.h"
#include "kit/kit.h"

namespace {

constexpr int CarrierSprite = 19;   // "DeltaEagle.png": 706 x 352 and its lower part
constexpr int BayDoorSprite = 5;    // "DeltaEagle3.png"
constexpr int BackdropSprite = 6;   // "stage1_5_3.png"
constexpr int BirdTexture = 3;      // "bird.png"
constexpr int EngineSound = 18;     // "engine5.ogg"
constexpr int LaunchSound = 46;     // "engine12.ogg"
constexpr int FlockFirst = 50;      // SetPieceParticleTable entries of the flock
constexpr int FlockCount = 16;
constexpr int CraftArrivalFrame = 420;

// Craft k's bay in the carrier (offset from its top-left corner).
constexpr int BayX[CraftPropCount] = {300, 390, 345};
constexpr int BayY[CraftPropCount] = {170, 170, 150};

// A cell of a sheet: source rectangle (x, y, width, height); cell n of a row
// of cells lies stepX x n further right, set m of a column stepY x m lower.
struct SheetCell {
  int x, y, w, h, stepX, stepY;
};

// The sprite cells of the launch that the sequence's rules leave to the
// images. They are guessed from the sheets' sizes and are to be checked
// against the image sheets when these are at hand.
struct LaunchCells {
  SheetCell burnerGlow;     // "Sel_frame2.png"
  SheetCell burnerFlame;    // "cloud2.png"
  SheetCell exhaustPuff;    // "burner5.png"
  SheetCell cloudPuff;      // "cloud2.png": the rising clouds and the contrail puffs
  SheetCell sun;            // "sun.png"
  SheetCell bird;           // "bird.png": the wing beats
  SheetCell narration;      // "serif.png": line i of three
  SheetCell bayDoor;        // "DeltaEagle3.png": the doors' cells
  SheetCell hatch;          // "DeltaEagle3.png": frames of each of three sets
  SheetCell thirdCraftBay;  // "DeltaEagle3.png": the third craft in its bay
  SheetCell craft;          // "nida.png", "zezu3.png", "vaduredi2.png"
};
constexpr LaunchCells kUncheckedLaunchCells = {
    {0, 0, 128, 128, 0, 0},  {0, 0, 64, 128, 0, 0},   {0, 0, 32, 32, 0, 0},   {5, 3, 281, 209, 0, 0},
    {0, 0, 128, 128, 0, 0},  {0, 0, 64, 64, 64, 0},   {0, 0, 174, 20, 0, 20}, {0, 0, 140, 60, 140, 0},
    {0, 60, 36, 68, 36, 68}, {0, 264, 40, 40, 40, 0}, {0, 0, 64, 32, 0, 0},
};

// Draws cell n, set m of c, stretched to w x h at (x, y).
void DrawCellStretched(Real x, Real y, KitImageHandle image, const SheetCell& c, int n, int m, Real w, Real h) {
  const int x0 = c.x + c.stepX * n;
  const int y0 = c.y + c.stepY * m;
  DrawSpriteRectStretched(x, y, image, x0, y0, x0 + c.w, y0 + c.h, w, h);
}
void DrawCell(int x, int y, KitImageHandle image, const SheetCell& c, int n, int m) {
  const int x0 = c.x + c.stepX * n;
  const int y0 = c.y + c.stepY * m;
  DrawSpriteRect(x, y, image, x0, y0, x0 + c.w, y0 + c.h);
}
void DrawCellBlended(Real x, Real y, KitImageHandle image, const SheetCell& c, int n, int m) {
  const int x0 = c.x + c.stepX * n;
  const int y0 = c.y + c.stepY * m;
  DrawSpriteRectBlended(x, y, image, x0, y0, x0 + c.w, y0 + c.h);
}

int ZuroFlag() { return bossCounters[3]; }

Real CarrierScreenX() {
  return enemy.x[CarrierPropRow] + Real(1.6) * Sin(Real(0.04) * Real(playFrame));
}
Real CarrierScreenY() { return enemy.y[CloudDeckPropRow] + enemy.y[CarrierPropRow] + Real(560); }

int ReleaseFrame(int craft) { return craft == 2 ? 228 + 55 : 249; }

// ---- the opening views ----

void DrawBackdrop() {
  KitImageHandle image = stageSpriteImages[BackdropSprite];
  for (int i = 0; i < 8; ++i) {
    const int x = 320 * (i % 2);
    const int y = 120 * (i / 2);
    DrawSpriteRect(x, y, image, x, y, x + 320, y + 120);
  }
}

void MoveCloudDeck(int f) {
  Real& speed = enemy.speed[CloudDeckPropRow];
  if (f == 52) speed = Real(11.3);
  if (f > 102 && f < 163) speed -= Real(0.155);
  if (f > 142 && f < 163) speed -= Real(0.1);
  if (f >= 163) speed = Real(-0.36);
  const Real h = enemy.heading[CloudDeckPropRow];
  enemy.x[CloudDeckPropRow] += Cos(h) * speed;
  enemy.y[CloudDeckPropRow] += Sin(h) * speed;
  if (f > 250 && f < 280) enemy.y[CloudDeckPropRow] -= Real(f - 250) * Real(0.0233333);
  if (f >= 281) enemy.y[CloudDeckPropRow] -= Real(0.7);
}

void MoveCarrier(int f) {
  Real& x = enemy.x[CarrierPropRow];
  Real& y = enemy.y[CarrierPropRow];
  if (f > 100 && f < 131) x -= Real(0.3);
  if (f > 130 && f < 181) x -= Real(181 - f) * Real(0.006);
  if (f > 100 && f < 161) y -= Real(2.7);
  if (f >= 161) {
    const Real climb = Real(241 - f) * Real(0.03375);
    y -= climb > Real(1) ? climb : Real(1);
  }
  if (f >= 240 + 22 * ZuroFlag()) y -= Real(f - 240 - 22 * ZuroFlag()) * Real(0.07);
}

void PlayEngineSound(int f) {
  KitSoundHandle handle = soundEffect[EngineSound];
  if (f == 40) {
    SetEffectVolume(handle, -25);
    KitStopSound(handle);
    KitPlaySound(handle, KitPlayBackground, 1);
  }
  if (f > 40 && f <= 90) SetEffectVolume(handle, (24 * f - 2160) / 50 - 1);
}

void DrawCloudDeck(int f, int s) {
  const Real y = enemy.y[CloudDeckPropRow];
  DrawSpriteRect(0, TruncInt(y), stage1_5_4Image, 0, 0, 640, 967);
  if (y >= Real(200)) return;
  Real a = Real(1);
  if (f < 180) {
    a = Real(f - 120) / Real(60);
    if (a < Real(0.24)) a = Real(0.24);
  }
  const int cell = (32 * s % 758) / 23;
  KitImageHandle image = cell < 16 ? flow1Image : flow2Image;
  const int c = cell % 16;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(Real(89.25) * a);
  DrawSpriteRectStretched(Real(0), y + Real(380), image, (c % 4) * 170, (c / 4) * 85, (c % 4) * 170 + 170,
                          (c / 4) * 85 + 85, Real(640), Real(615));
}

void DrawCarrier() {
  const Real x = CarrierScreenX();
  const Real y = CarrierScreenY();
  if (y <= Real(-700) || y >= Real(520)) return;
  const int exhaustCount = simplifiedEffects != 0 ? 30 : 50;
  const Real pulse = Real(0.976) + Real(0.012) * Real(playFrame % 3);
  KitSetTextureFilter(KitFilterBilinear);
  // Burner glows and flames under the hull.
  drawBlendCode = Additive;
  drawAlpha = 229;
  for (int side = 0; side < 2; ++side) {
    const Real bx = x + Real(250 + 200 * side);
    const Real by = y + Real(300);
    DrawCellStretched(bx - Real(64) * pulse, by - Real(64) * pulse, selFrame2Image, kUncheckedLaunchCells.burnerGlow, 0,
                      0, Real(128) * pulse, Real(128) * pulse);
    const SheetCell& flame = kUncheckedLaunchCells.burnerFlame;
    DrawSpriteRotatedScaled(bx - Real(24), by, Real(0.4508), cloud2Image, flame.x, flame.y, flame.x + flame.w,
                            flame.y + flame.h, Real(48), Real(96));
    // Three streams of exhaust particles.
    drawAlpha = 60;
    for (int stream = 0; stream < 3; ++stream) {
      for (int p = 0; p < exhaustCount; p += 5) {
        const int age = (playFrame + p * 7 + stream * 11) % exhaustCount;
        const Real px = bx + Real(stream * 8 - 8) - Real(age) * Real(0.6);
        const Real py = by + Real(age * 6);
        DrawCellStretched(px, py, burner5Image, kUncheckedLaunchCells.exhaustPuff, 0, 0, Real(16 + age),
                          Real(16 + age));
      }
    }
    drawAlpha = 229;
  }
  DrawSpriteRect(TruncInt(x), TruncInt(y), stageSpriteImages[CarrierSprite], 0, 0, 706, 352);
  DrawSpriteRect(TruncInt(x), TruncInt(y) + 352, stageSpriteImages[CarrierSprite], 0, 352, 706, 452);
}

// The sun's size on sub-frame s: the flare between 30 and 40, then back.
Real SunSize(int s) {
  if (s > 30 && s < 40) return Real(5 * s + 10);
  if (s > 39 && s < 50) return Real(205 - (s - 39) * 9 / 2);
  return Real(160);
}

void DrawSun(int s) {
  const Real y = enemy.y[SunPropRow];
  if (y <= Real(-80)) return;
  const Real size = SunSize(s);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  const SheetCell& sun = kUncheckedLaunchCells.sun;
  DrawSpriteRotatedScaled(enemy.x[SunPropRow] - size / Real(2), y - size / Real(2), (Real(240) - y) * Real(-0.001),
                          sunImage, sun.x, sun.y, sun.x + sun.w, sun.y + sun.h, size, size);
}

void MoveSun(int s) {
  if (s < 30) enemy.speed[SunPropRow] += Real(0.26667);
  if (s > 30 && s < 40) whiteFlashTimer = s - 30;
  const Real h = enemy.heading[SunPropRow];
  enemy.x[SunPropRow] += Cos(h) * enemy.speed[SunPropRow];
  enemy.y[SunPropRow] += Sin(h) * enemy.speed[SunPropRow];
}

void DrawBird(Real x, Real y, Real size, int frame) {
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawCellStretched(x, y, stageTextureImages[BirdTexture], kUncheckedLaunchCells.bird, frame % 4, 0, size, size);
}

void RunBirds(int s) {
  // Three large birds close to the camera.
  static constexpr int kFrom[3] = {10, 15, 22};
  static constexpr int kTo[3] = {23, 23, 35};
  for (int b = 0; b < 3; ++b) {
    if (s < kFrom[b] || s > kTo[b]) continue;
    const int t = s - kFrom[b];
    DrawBird(Real(640 - 60 * t - 90 * b), Real(300 - 25 * t + 40 * b), Real(220 - 40 * b), s + b);
  }
  // The flock round row 12.
  if (s < 21 || s > 499) {
    if (s == 500) {
      for (int i = 0; i < FlockCount; ++i) setPieceParticle.timer[FlockFirst + i] = 0;
    }
    return;
  }
  Real& speed = enemy.speed[FlockPropRow];
  speed = s < 140 ? Real(0.14) * Real(140 - s) : Real(0.3718);
  const Real h = enemy.heading[FlockPropRow];
  enemy.x[FlockPropRow] += Cos(h) * speed;
  enemy.y[FlockPropRow] += Sin(h) * speed;
  const int count = (s - 21) / 2 + 1 < FlockCount ? (s - 21) / 2 + 1 : FlockCount;
  for (int i = 0; i < count; ++i) {
    const int e = FlockFirst + i;
    if (setPieceParticle.timer[e] == 0) {
      setPieceParticle.angle[e] = Real(0.39) * Real(i);
      setPieceParticle.x[e] = Real(0);
      setPieceParticle.y[e] = Real(0);
    }
    setPieceParticle.timer[e] += 1;
    setPieceParticle.angle[e] += Real(0.02);
    const Real radius = Real(30 + 9 * i);
    setPieceParticle.x[e] = enemy.x[FlockPropRow] + radius * Cos(setPieceParticle.angle[e]);
    setPieceParticle.y[e] = enemy.y[FlockPropRow] - Real(1000) + radius * Real(0.4) * Sin(setPieceParticle.angle[e]);
    DrawBird(setPieceParticle.x[e], setPieceParticle.y[e], Real(24), setPieceParticle.timer[e] / 3 + i);
  }
}

void DrawNarration(int s) {
  KitSetTextureFilter(KitFilterBilinear);
  for (int i = 0; i < 3; ++i) {
    const int from = 70 + 105 * i;
    const int to = 175 + 105 * i + (i == 2 ? 5 : 0);
    if (s <= from || s >= to) continue;
    Real a = Real(from - s + 110) * Real(0.025);
    if (a > Real(1)) a = Real(1);
    drawBlendCode = Alpha;
    drawAlpha = TruncInt(a * Real(255));
    DrawCellBlended(Real(233), Real(229), serifImage, kUncheckedLaunchCells.narration, 0, i);
    if (s - from <= 23) {
      drawBlendCode = Additive;
      drawAlpha = TruncInt(Real(93 + 105 * i - s) * Real(11.087));
      DrawCellBlended(Real(233), Real(229), serifImage, kUncheckedLaunchCells.narration, 0, i);
    }
  }
}

// ---- the launch ----

// Draws the bay doors and the hatches of the carrier at frame f.
void DrawBayDoors(int f) {
  const Real x = CarrierScreenX();
  const Real y = CarrierScreenY();
  if (y <= Real(-700) || y >= Real(520)) return;
  KitImageHandle image = stageSpriteImages[BayDoorSprite];
  // The doors: 2, 12 (four cells of 4), 4, 7, 7, 5 and 5 frames from f 217.
  static constexpr int kSteps[] = {2, 4, 4, 4, 4, 7, 7, 5, 5};
  int cell = -1;
  if (f >= 217) {
    int start = 217;
    cell = 0;
    for (int step : kSteps) {
      if (f < start + step) break;
      start += step;
      ++cell;
    }
  }
  if (cell >= 0) DrawCell(TruncInt(x) + 280, TruncInt(y) + 150, image, kUncheckedLaunchCells.bayDoor, cell, 0);
  // The hatches in 4-frame steps, changing set at 226 and 242 (242 and 258).
  const int shift = 16 * ZuroFlag();
  const int set = f < 226 + shift ? 0 : (f < 242 + shift ? 1 : 2);
  const int frame = (f / 4) % 4;
  DrawCell(TruncInt(x) + 330, TruncInt(y) + 120, image, kUncheckedLaunchCells.hatch, frame, set);
  // The third craft in its bay.
  if (f >= 249 && f < 283) {
    const int c = f < 273 ? (f - 249) / 4 % 4 : 4 + (f - 273) / 5;
    DrawCell(TruncInt(x) + BayX[2], TruncInt(y) + BayY[2], image, kUncheckedLaunchCells.thirdCraftBay, c, 0);
  }
}

KitImageHandle CraftImage(int craft) {
  if (craft == 0) return nidaImage;
  if (craft == 1) return zezu3Image;
  return vaduredi2Image;
}

void FlyCraft(int f) {
  for (int k = 0; k < CraftPropCount; ++k) {
    const int row = CraftPropFirstRow + k;
    if (f < ReleaseFrame(k)) {
      enemy.x[row] = CarrierScreenX() + Real(BayX[k]);
      enemy.y[row] = CarrierScreenY() + Real(BayY[k]);
      continue;
    }
    Real tx;
    Real ty;
    Stage1CraftTarget(k, &tx, &ty);
    if (f >= CraftArrivalFrame) {
      enemy.x[row] = tx;
      enemy.y[row] = ty;
    } else {
      const Real left = Real(CraftArrivalFrame + 1 - f);
      enemy.x[row] += (tx - enemy.x[row]) / left;
      enemy.y[row] += (ty - enemy.y[row]) / left;
    }
    // Nozzle sparks while the craft flies.
    if (f < CraftArrivalFrame + 40) {
      paramX = enemy.x[row] - Real(20);
      paramY = enemy.y[row];
      paramAngle = kPi;
      paramKind = 10 + k;
      SpawnGlowSpark();
    }
    drawBlendCode = Alpha;
    drawAlpha = 255;
    DrawCellBlended(enemy.x[row] - Real(32), enemy.y[row] - Real(16), CraftImage(k), kUncheckedLaunchCells.craft, 0, 0);
  }
  // The chosen craft carry their sides' ships.
  for (int s = firstPlayer; s < firstPlayer + playerCount && s < SideCount; ++s) {
    if (s < 0) continue;
    const int pilot = pilotOfSide[s];
    if (pilot < 0 || pilot >= CraftPropCount) continue;
    player.x[s] = enemy.x[CraftPropFirstRow + pilot];
    player.y[s] = enemy.y[CraftPropFirstRow + pilot];
  }
}

// Clouds rising past the camera for 290 < f < 430.
void DrawRisingClouds(int f) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  for (int i = 0; i < 18; ++i) {
    const int start = 291 + 3 * i;
    if (f < start || start >= 2 * (198 - i)) continue;
    const int age = f - start;
    const Real y = Real(520) - Real(age * (14 + i % 5));
    if (y < Real(-300)) continue;
    drawAlpha = 120;
    DrawCellStretched(Real((i * 137) % 600 - 60), y, cloud2Image, kUncheckedLaunchCells.cloudPuff, 0, 0, Real(281),
                      Real(209));
  }
}

// The distant aircraft with its contrails, 520 < f < 1360.
void DrawDistantAircraft(int f) {
  const int d = 1360 - f;
  const Real scale = Real(0.0037) * Real(118 + (118 * d * d) / 705600);
  const Real x = Real(400) - Real(f - 520) * Real(0.05);
  const Real y = Real(-20) - cameraY * Real(0.05);
  KitSetTextureFilter(KitFilterBilinear);
  // The trail: two streams of 60 puffs, one started every second frame.
  drawBlendCode = Alpha;
  drawAlpha = 40;
  for (int j = 0; j < 60; ++j) {
    const int age = 2 * j + (f & 1);
    if (age > f - 520) break;
    for (int stream = 0; stream < 2; ++stream) {
      const Real px = x + Real(age) * Real(0.9) * scale + Real(stream * 14) * scale;
      const Real py = y + Real(20 + stream * 4) * scale + Real(age) * Real(0.02);
      const Real size = Real(8 + age / 4);
      DrawCellStretched(px, py, cloud2Image, kUncheckedLaunchCells.cloudPuff, 0, 0, size, size);
    }
  }
  drawAlpha = 255;
  DrawSpriteRectStretched(x, y, tex002Image, 0, 0, 64, 31, Real(64) * scale, Real(31) * scale);
  drawAlpha = TruncInt(Real(f - 520) * Real(0.306));
  DrawSpriteRectStretched(x, y, tex002Image, 64, 0, 128, 31, Real(64) * scale, Real(31) * scale);
}

}  // namespace

int Stage1ZuroVariant() {
  return playerCount == 1 && firstPlayer >= 0 && firstPlayer < SideCount && pilotOfSide[firstPlayer] == Zuro ? 1 : 0;
}

void Stage1CraftTarget(int craft, Real* x, Real* y) {
  const int flag = ZuroFlag();
  const int second = firstPlayer == 0 ? 1 : 0;
  const bool firstSide = firstPlayer >= 0 && firstPlayer < SideCount && pilotOfSide[firstPlayer] == craft;
  const bool otherSide = playerCount == 2 && pilotOfSide[second] == craft;
  if (otherSide) {
    *x = Real(130);
    *y = Real(340 - 200 * firstPlayer);
  } else if (firstSide) {
    *x = Real(130);
    *y = Real(140 + 200 * firstPlayer);
  } else if (craft == 0) {
    *x = Real(390);
    *y = Real(450 * flag);
  } else if (craft == 1) {
    *x = Real(-50);
    *y = Real(100 + 400 * flag);
  } else {
    *x = Real(280);
    *y = Real(-450);
  }
}

void RunStage1OpeningViews() {
  const int f = sceneFrame;
  const int s = sceneSubFrame;
  if (enemy.y[CloudDeckPropRow] > Real(0) && f < 370) DrawBackdrop();
  if (f > 1 && f < 370) {
    MoveCloudDeck(f);
    PlayEngineSound(f);
    DrawCloudDeck(f, s);
    MoveCarrier(f);
    DrawCarrier();
  }
  if (s < 505) {
    const bool sunLate = s == 17 || s == 20 || s == 21;
    if (s < 275) MoveSun(s);
    if (!sunLate) DrawSun(s);
    RunBirds(s);
    if (sunLate) DrawSun(s);
    DrawNarration(s);
  }
}

void RunStage1Launch() {
  const int f = sceneFrame;
  if (f > 110 && f < 520) {
    DrawBayDoors(f);
    FlyCraft(f);
    if (f == 401) {
      KitStopSound(soundEffect[LaunchSound]);
      KitPlaySound(soundEffect[LaunchSound], KitPlayBackground, 1);
    }
    if (f == 413) heavyShakeTimer = 10;
  }
  if (f > 290 && f < 430) DrawRisingClouds(f);
  if (f > 520 && f < 1360) DrawDistantAircraft(f);
}
