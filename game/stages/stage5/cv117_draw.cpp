// CV-117's drawing and deck animations, over the hull the scene has drawn:
// the small aircraft that take off from the deck, the two catapult launches
// with their sounds and shakes, the forward launcher raising a Beluga in
// phase 3, fire and smoke, the hatches, the body with its phase-dependent
// superstructure, the flames of the sinking ship, the deck details and the
// moving parts driven by bossAttackTimers [2] to [7], the deck conveyor and
// the bridge's glow with its lens flare before the fight. Nothing here can
// be hit or hurt the players.
//
// Positions are offsets from the origin O. Parts of the core are drawn with
// row 10's flash (the bridge's with row 11's), with the "_" twin image when
// pre-drawn flash images are used. The moving parts' timers count up here
// (the hatch timer in the launches, the cannon schedule with the cannons).
#include <iterator>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage5/cv117_parts.h"
#include "kit/kit.h"

namespace {

using namespace cv117_names;

// StageSpriteImages slots (a "_" twin in the next slot where noted).
constexpr int BodySprite = 195;     // CV-117.png
constexpr int MoveSprite = 196;     // CV-117_move.png
constexpr int Move2Sprite = 197;    // CV-117_move2.png (+ twin)
constexpr int CannonSprite = 199;   // CV-117_cannon.png (+ twin)
constexpr int Plane3Sprite = 201;   // CV-117_plane3.png
constexpr int Move3Sprite = 202;    // CV-117_move3.png (+ twin)
constexpr int Plane2Sprite = 205;   // CV-117_plane2.png
constexpr int Move4Sprite = 206;    // CV-117_move4.png (+ twin)
constexpr int Plane4Sprite = 208;   // CV-117_plane4.png
constexpr int Plane5Sprite = 209;   // CV-117_plane5.png
constexpr int BelugaSprite = 130;   // beluga.png (+ twin)
constexpr int BaleSprite = 177;     // Bale.png (+ twin)
// StageTextureImages slots.
constexpr int SmokeTexture = 41;    // smoke4.png
constexpr int FlameTexture = 46;    // leo_tex3.png
constexpr int LightTexture = 47;    // CV-117_tex.png
// StageBackdropImages slot of the deck backdrop.
constexpr int DeckBackdrop = 101;   // stage5_6a.png

// Every deck run moves along this angle through Cos and Sin; because it is negative, moving
// forward along it lowers the screen y as x grows.
constexpr Real DeckHeading = Real(-0.17);  // the deck's length, toward the bow

// The cells of the carrier's pieces that the pictures decide, as corners
// x0, y0, x1, y1 of their sheet. To be checked against the image sheets.
struct Cell {
  // SheetOf picks the image table by comparing slot with DeckBackdrop and the three texture slots,
  // so any other value is read as a StageSpriteImages slot.
  int slot;
  // Width is x1 - x0 and height y1 - y0; for example, CatapultPlane0Cell gives 126 x 62, which
  // DrawCatapultCraft scales.
  int x0, y0, x1, y1;
};
// These values index kCv117Cells, so the order here must match the order of that table's entries.
enum CellId : int {
  SmallPlaneCell,  // plane4: the rolling craft
  TinyPlaneCell,   // plane5: the craft taking off
  CraftGlowCell,
  ExhaustCell,
  CatapultPlane0Cell,
  CatapultPlane1Cell,
  SteamCell,
  LauncherBelugaCell,
  LauncherArmCell,
  HatchDoorCell,
  HatchLightCell,
  HatchCoverCell,
  BackdropDetailCell,
  BridgeTopCell,
  Super4LowCell,   // phase-4 superstructure, CV-117_move2.png
  Super4HighCell,  // phase-4 superstructure, CV-117_move4.png
  FlameColumnCell,
  CraneCell,
  AntennaCell,
  ShadowCell,
  DeckLightCell,
  AftPartCell,     // frame 0 of four, 64 px apart
  LauncherLidCell,
  TurretCell,      // direction 0; 12 frames a row, 86 x 55 each
  BarrelCell,
  BarrelShadowCell,
  MuzzleGlowCell,
  RadarMastCell,
  RadarDishCell,   // frame 0 of eight, 24 px apart
  DeckCoverCell,   // step 0 of six, 40 px apart
  SideGunCoverCell,
  ConveyorLightCell,
  BridgeGlowCell,
  CellCount,
};
// The entries follow CellId order, three per line; for example, the eighth entry,
// LauncherBelugaCell, is the 349 x 174 region of beluga.png starting at row 232.
constexpr Cell kCv117Cells[CellCount] = {
    {Plane4Sprite, 0, 0, 64, 32},     {Plane5Sprite, 0, 0, 40, 22},    {LightTexture, 433, 0, 465, 32},
    {LightTexture, 68, 98, 94, 105},  {Plane2Sprite, 0, 0, 126, 62},   {Plane3Sprite, 0, 0, 118, 58},
    {SmokeTexture, 0, 0, 64, 64},     {BelugaSprite, 0, 232, 349, 406}, {Move2Sprite, 0, 305, 120, 345},
    {Move3Sprite, 381, 376, 501, 416}, {LightTexture, 465, 0, 481, 16}, {Move3Sprite, 381, 416, 461, 448},
    {DeckBackdrop, 560, 300, 620, 360}, {MoveSprite, 180, 308, 300, 365}, {Move2Sprite, 0, 0, 330, 190},
    {Move4Sprite, 0, 0, 351, 300},    {FlameTexture, 249, 0, 255, 256}, {MoveSprite, 300, 308, 352, 380},
    {MoveSprite, 440, 37, 452, 90},   {LightTexture, 0, 22, 120, 62},  {LightTexture, 286, 0, 318, 32},
    {BaleSprite, 0, 480, 64, 544},    {Move3Sprite, 381, 448, 451, 478}, {CannonSprite, 0, 0, 86, 55},
    {Move3Sprite, 0, 725, 150, 761}, {Move3Sprite, 150, 725, 300, 761}, {LightTexture, 318, 0, 350, 32},
    {Move2Sprite, 131, 193, 155, 269}, {Move2Sprite, 0, 345, 24, 369}, {Move3Sprite, 0, 760, 40, 790},
    {Move2Sprite, 268, 281, 318, 311}, {LightTexture, 350, 0, 358, 8}, {LightTexture, 133, 22, 453, 63},
};

struct Placed {
  int x, y;
};

// Gives 0 or 1 from the parity of the row's flash timer, so a running timer alternates the flash
// image every frame.
int FlashOf(int row) { return enemy.flashTimer[row] % 2; }
// The row whose flash the body shows: the bridge in phase 1, else the core.
int BodyRow() { return bossPhase == 1 ? Bridge : Core; }

// A cell's sheet, with the "_" twin while the row flashes (when it has one).
KitImageHandle SheetOf(const Cell& c, int flash, bool twin) {
  if (c.slot == DeckBackdrop) return stageBackdropImages[c.slot];
  if (c.slot == SmokeTexture || c.slot == FlameTexture || c.slot == LightTexture) return stageTextureImages[c.slot];
  // Only sprite slots can have a twin: FlashImage picks between slot and slot + 1 by the flash
  // value, and texture or backdrop cells ignore twin.
  return stageSpriteImages[twin ? FlashImage(c.slot, c.slot + 1, flash) : c.slot];
}

// An opaque piece at (a, b) from the origin, shifted in its sheet by (sx, sy).
void Piece(const CarrierOrigin& o, CellId id, int a, int b, int flash = 0, bool twin = false, int sx = 0, int sy = 0) {
  const Cell& c = kCv117Cells[id];
  // The source rectangle is shifted by (sx, sy) without changing its size, which is how frame
  // strips are stepped; for example, AftPartCell with sx = 128 shows frame 2.
  DrawSpriteRectFlash(o.x + a, o.y + b, SheetOf(c, flash, twin), flash, c.x0 + sx, c.y0 + sy, c.x1 + sx, c.y1 + sy);
}

// A blended piece centred at the screen point (x, y), w x h, rotated.
void Centred(CellId id, Real x, Real y, Real w, Real h, Real angle) {
  const Cell& c = kCv117Cells[id];
  // Converts the centre to a top-left corner; a 32 x 32 glow centred at (100, 50) is drawn from
  // (84, 34).
  DrawSpriteRotatedScaled(x - w / R(2), y - h / R(2), angle, SheetOf(c, 0, false), c.x0, c.y0, c.x1, c.y1, w, h);
}

// Sets the global blend mode, alpha and filter that every later draw call uses until the next
// change, so each drawing step sets its own before it draws.
void Blend(int code, int alpha, int filter) {
  drawBlendCode = code;
  // Alpha is clamped to 0..255, so computed fades that go slightly past either end still draw
  // correctly.
  drawAlpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
  KitSetTextureFilter(filter);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// ---- 1. Small aircraft taking off ----

// A small craft at step a of its take-off from the deck point (x, y): it
// rolls along the deck, then climbs; glow and two flickering flames.
void DrawClimbingCraft(const CarrierOrigin& o, int x, int y, int a) {
  // Distance grows with the square of the step; at a = 80 the craft has rolled 0.004 * 6400 + 48 =
  // 73.6 px.
  const Real dist = Real(0.004) * R(a * a) + Real(0.6) * R(a);
  // The climb starts only after step 80 and is quadratic too; at a = 100 it is 0.012 * 400 = 4.8
  // px.
  const Real climb = a > 80 ? Real(0.012) * R((a - 80) * (a - 80)) : R(0);
  const Real px = PX(o, x) + dist * Cos(DeckHeading);
  const Real py = PY(o, y) + dist * Sin(DeckHeading) - climb;
  // Once the craft is above y = -60 nothing more is drawn for it.
  if (py < R(-60)) return;
  // The nose tilts up by 0.004 radians per step after 80, for example by -0.2 at a = 130.
  const Real pitch = a > 80 ? -Real(0.004) * R(a - 80) : R(0);
  // Each step of framePhase4 dims the glow by 16% of its 140 alpha.
  const Real flicker = R(1) - Real(0.16) * R(framePhase4);
  Blend(Additive, TruncInt(R(140) * flicker), KitFilterBilinear);
  Centred(CraftGlowCell, px, py, R(32), R(32), R(0));
  for (int e = 0; e < 2; ++e) {
    // The two flames sit 22 px behind the craft along its heading, at -2 and +2 px vertically.
    Centred(ExhaustCell, px - R(22) * Cos(DeckHeading + pitch), py - R(22) * Sin(DeckHeading + pitch) + R(4 * e - 2),
            R(18), R(5), DeckHeading + pitch);
  }
  // Restores opaque drawing so the craft is drawn over its own glow and flames.
  Blend(Alpha, 255, KitFilterBilinear);
  Centred(TinyPlaneCell, px, py, R(40), R(22), DeckHeading + pitch);
}

struct TakeOff {
  // Each entry is a window of sceneSubFrame and a deck point; the step passed on is c - start, so
  // the first craft is at step 99 when c is 1000.
  int start, end, x, y;
};
constexpr TakeOff kTakeOffs[8] = {{901, 1099, 329, 73},  {906, 1099, 409, 92},  {911, 1099, 290, 116},
                                  {1026, 1239, 580, 50}, {1034, 1239, 641, 42}, {1039, 1259, 430, 55},
                                  {1049, 1259, 478, 34}, {1059, 1259, 468, 65}};

void DrawRollingCraft(const CarrierOrigin& o, int m) {
  // m runs from 871 to 1049 here, so a runs from 1 to 179.
  const int a = m - 870;
  const Real dist = Real(0.0043) * R(a * a) + Real(0.9) * R(a);
  Real lift = R(0);
  if (m >= 895) {
    const Real ramp = Real(0.000018) * R((m - 864) * (m - 864));
    // The quadratic ramp reaches 0.09 near m = 935, where (m - 864)^2 is about 5000. After that,
    // lift grows linearly so the curve has no jump, reaching about 0.193 at m = 1049.
    lift = ramp < Real(0.09) ? ramp : Real(0.09) + Real(0.0009) * R(m - 935);
  }
  const Real px = PX(o, 107) + dist * Cos(DeckHeading);
  // Half of the lift times the distance raises the craft, and DeckHeading - lift tilts its nose
  // up.
  const Real py = PY(o, 351) + dist * Sin(DeckHeading) - dist * lift * Real(0.5);
  Blend(Alpha, 255, KitFilterBilinear);
  Centred(SmallPlaneCell, px, py, R(64), R(32), DeckHeading - lift);
}

void DrawTakeOffs(const CarrierOrigin& o) {
  const int c = sceneSubFrame;
  // Because m repeats every 1420 subframes, the rolling craft comes back each cycle until phase 3.
  // The kTakeOffs windows use c directly, so they play only once.
  const int m = ModTrunc(c, 1420);
  if (bossPhase < 3 && 871 <= m && m <= 1049) DrawRollingCraft(o, m);
  for (const TakeOff& t : kTakeOffs) {
    if (t.start <= c && c <= t.end) DrawClimbingCraft(o, t.x, t.y, c - t.start);
  }
  // When the phase-2 clock reads 59, a taxiing craft starts: its age is set to 1 and its x offset
  // is a value below 110 made from the scene frame and scoreSeed.
  if (bossPhase == 2 && bossCounters[Phase2Clock] == 59) {
    enemy.age[Cv117TaxiRow] = 1;
    enemy.x[Cv117TaxiRow] = R(ModTrunc((ModTrunc(c, 6) + 12) * (ModTrunc(c, 3) + 5) + ModTrunc(scoreSeed, 37), 110));
  }
  // The taxi state lives in enemy row Cv117TaxiRow. Its age goes up by one each time this runs and
  // stops at 300.
  int& age = enemy.age[Cv117TaxiRow];
  if (1 <= age && age <= 299) {
    // The stored offset divided by 4 adds 0 to 27 px to the base x of 380.
    const int x = 380 + TruncInt(enemy.x[Cv117TaxiRow]) / 4;
    if (age <= 150) {
      Blend(Alpha, 255, KitFilterBilinear);
      // For ages 1 to 150 the craft taxis at 0.3 px per age, or 45 px in all. The climb then
      // starts at x + 45, so the two parts join.
      Centred(TinyPlaneCell, PX(o, x) + Real(0.3) * R(age), PY(o, 88), R(40), R(22), DeckHeading);
    } else {
      DrawClimbingCraft(o, x + 45, 88, age - 150);
    }
    age += 1;
  }
}

// ---- 2. Catapult launches ----

void DrawCatapultCraft(const CarrierOrigin& o, int i, int n) {
  const int d = n - 871;
  // Launches after subframe 919 cover 798/60 = 13.3 px per step, while the first window covers
  // 660/60 = 11 px per step.
  const int reach = sceneSubFrame > 919 ? 798 : 660;
  const Real dist = R(d * reach) / R(60);
  // The craft grows as it leaves; at d = 48 craft 0 is scaled by 0.95 + 0.000125 * 2304 = 1.238
  // and craft 1 by about 1.06.
  const Real scale = i == 0 ? Real(0.95) + Real(0.000125) * R(d * d) : Real(0.9) + Real(0.0000694) * R(d * d);
  const Real px = PX(o, i == 0 ? 340 : 576) + dist * Cos(DeckHeading);
  const Real py = PY(o, 112) + dist * Sin(DeckHeading);
  const Cell& plane = kCv117Cells[i == 0 ? CatapultPlane0Cell : CatapultPlane1Cell];
  const Real w = R(plane.x1 - plane.x0) * scale;
  const Real h = R(plane.y1 - plane.y0) * scale;
  // The exhaust fades by 3 per step from 200 and holds at 80 from d = 40 on.
  Blend(Additive, 200 - 3 * (d < 40 ? d : 40), KitFilterBilinear);
  Centred(ExhaustCell, px - w * Real(0.55) * Cos(DeckHeading), py - w * Real(0.55) * Sin(DeckHeading), w * Real(0.4),
          h * Real(0.2), DeckHeading);
  // Steam fades from 150 to 6 by d = 48. Its two puffs stay at the catapult, rising d px and
  // growing 3 px per step.
  Blend(Alpha, 150 - 3 * (d < 50 ? d : 50), KitFilterBilinear);
  for (int p = 0; p < 2; ++p) {
    const Real size = R(30 + 3 * d + 10 * p);
    Centred(SteamCell, PX(o, (i == 0 ? 340 : 576) + 20 * p), PY(o, 112 - d - 8 * p), size, size, R(d) * Real(0.05));
  }
  Blend(Alpha, 255, KitFilterBilinear);
  Centred(i == 0 ? CatapultPlane0Cell : CatapultPlane1Cell, px, py, w, h, DeckHeading);
}

void DrawCatapults(const CarrierOrigin& o) {
  const int c = sceneSubFrame;
  for (int i = 0; i < 2; ++i) {
    if (launchCycleStopped[i] != 0) continue;
    // The two catapults run on periods of 1350 and 1390 with different offsets, so their launches
    // drift apart over time.
    const int period = 1350 + 40 * i;
    const int v = c + 1350 + 17 * i;
    int n = ModTrunc(v, period);
    // The third pass of v through the period (v / period == 2) is moved 240 steps ahead. For
    // catapult 0 at c = 1350, v = 2700 gives n = 240 instead of 0.
    if (v / period == 2) n += 240;
    // After phase 3 a catapult that has not yet reached step 800 stops for good through
    // launchCycleStopped; a launch already past 800 finishes.
    if (bossPhase > 3 && n < 800) {
      launchCycleStopped[i] = 1;
      continue;
    }
    // The sound starts at -24 when n reaches 800, then rises during 801 to 899. Catapult 0 ends at
    // 0 and catapult 1 at -12; for example, n = 801 gives 99 * -24 / 100 = -23 for catapult 0.
    const KitSoundHandle sound = soundEffect[CatapultSound + i];
    if (n == 800) {
      SetEffectVolume(sound, -24);
      PlayEnemySound(CatapultSound + i);
    }
    if (801 <= n && n <= 899) SetEffectVolume(sound, (900 - n) * (i - 2) * 12 / 100 - 12 * i);
    // This window is on the scene clock, not on n. At c = 872, catapult 0 has v = 2222 and n =
    // 872, so its first launch starts with the stronger shake of 32.
    if (872 <= c && c <= 893) {
      verticalShakeTimer = 32;
    } else if (i == 0 && 878 <= n && n <= 891) {
      verticalShakeTimer = 13;
    }
    // The craft is drawn for n 872 to 919, so d passes 1 to 48 to DrawCatapultCraft.
    if (872 <= n && n <= 919) DrawCatapultCraft(o, i, n);
  }
}

// ---- 3. The forward launcher (phase 3) ----

void DrawForwardLauncher(const CarrierOrigin& o) {
  const int k = bossCounters[Phase3Clock];
  if (bossPhase != 3 || k < 96 || k > 125) return;
  // Sliding distance along the 0.22 radian line: 660 px at k = 96, 0 at k = 120, and -137.5 at k =
  // 125.
  const Real along = Real(27.5) * R(120 - k);
  const Real x = PX(o, 668) - along * Cos(Real(0.22));
  const Real y = PY(o, 3) - along * Sin(Real(0.22));
  Blend(Alpha, 255, KitFilterNearest);
  const Cell& arm = kCv117Cells[LauncherArmCell];
  // The arm is scaled to 120 x 40 and drawn 100 px behind the Beluga's point.
  DrawSpriteRotatedScaled(x - R(100), y + R(10), Real(0.22), SheetOf(arm, 0, false), arm.x0, arm.y0, arm.x1, arm.y1,
                          R(120), R(40));
  Blend(Additive, 255, KitFilterBilinear);
  // The burner points the opposite way to the launch angle, pi + 0.22.
  DrawSpriteQuad(x - R(150), y - R(12), kPi + Real(0.22), burner3Image, 0, 0, 0, 0, R(64), R(20));
  const int f = FlashOf(Core);
  const Cell& b = kCv117Cells[LauncherBelugaCell];
  DrawSpriteRotatedFlash(TruncInt(x) - 174, TruncInt(y) - 87, Real(0.22), SheetOf(b, f, true), f, b.x0, b.y0, b.x1,
                         b.y1);
  // The smoke parameters are in world coordinates, so the camera offset is added to the screen
  // position.
  paramOwner = TruncInt(x - R(160) + cameraX);
  paramIntY = TruncInt(y + cameraY);
  paramAngle = kPi + Real(0.22);
  paramSpeed = R(3);
  paramScale = R(40);
  paramKind = 0;
  // Puffs use range 400 with 60 slots, and are both spawned and updated each frame while the
  // launcher is shown.
  SpawnSmokePuff(400, 60, 0);
  UpdateSmokePuffs(400, 60, 0);
}

// ---- 4. Fire and smoke ----

// The ramp r of the phase-3 smoke's angle: up over 201..222, back by 260.
Real SmokeRamp(int k) {
  // Example: at k = 211 the ramp is 11/22 = 0.5.
  if (201 <= k && k <= 222) return R(k - 200) / R(22);
  if (223 <= k && k <= 238) return R(1);
  if (239 <= k && k <= 260) return R(260 - k) / R(22);
  return R(0);
}

void SpawnCarrierSmoke(const CarrierOrigin& o, int start, int x, int y, int kind, Real angle0, Real turn,
                       Real speed0, Real accel) {
  const int c = sceneSubFrame;
  // The three hashes mix the scene frame, scoreSeed and topMultiplier in different orders, so the
  // same frame gives different x jitter, angle and speed.
  const int h = CarrierHash({c, scoreSeed, topMultiplier, 1});
  const int h1 = CarrierHash({topMultiplier, c, scoreSeed, 2});
  // h2 lies in 0..299, so the speed adds at most 299 times accel.
  const int h2 = static_cast<int>(CarrierMix({scoreSeed, topMultiplier, c, 3}) % 300u);
  // World coordinates again: the hash jitters x by 0.04 * h, and the camera is added to both axes.
  paramX = PX(o, x) + Real(0.04) * R(h) + cameraX;
  paramY = PY(o, y) + cameraY;
  paramKind = kind;
  paramAngle = angle0 - turn * R(h1);
  paramSpeed = speed0 + accel * R(h2);
  SpawnSmokeCloud(start, 15);
}

void DrawFireAndSmoke(const CarrierOrigin& o) {
  const int k = bossCounters[Phase3Clock];
  const int c = sceneSubFrame;
  const bool alive = bossEndCounter == 0;
  // The funnel puffs every sixth subframe, when c mod 6 is 3. At k = 211 the angle is 0.5 - 1.2508
  // = -0.7508.
  if (bossPhase >= 3 && alive && 126 <= k && k <= 469 && ModTrunc(c, 6) == 3) {
    SpawnCarrierSmoke(o, 0, 690, 105, 0, SmokeRamp(k) - Real(1.2508), Real(0.0064), Real(3.3), Real(0.0013));
  }
  // Updates run 30 counts past the last spawn at 469, so the last clouds can finish.
  if (bossPhase >= 3 && alive && 126 <= k && k <= 499) UpdateSmokeClouds(0, 15);
  // Sinking smoke uses cloud slots from 60 on, apart from the funnel's slots from 0 on. It is
  // updated once bossEndCounter passes 125.
  if (bossEndCounter >= 1000 && ModTrunc(c, 6) == 0) {
    SpawnCarrierSmoke(o, 60, 630, 140, 9, Real(-1.0708), Real(0.01), Real(3.8), Real(0.0011));
  }
  if (bossEndCounter > 125) UpdateSmokeClouds(60, 15);
}

// ---- 5. The hatches ----

// The second hatch's cover slides in 8-pixel steps while the hatches open
// (timer 1..20) and close (10011..10031).
int HatchCoverSlide(int t) {
  // Opening goes 8, 8, 8, 8, 16, ... up to 40 by t = 17. For example, t = 5 gives 8 * (8 / 4) =
  // 16.
  if (1 <= t && t <= 20) return 8 * ((t + 3) / 4);
  // Closing mirrors it: t = 10011 gives 8 * (23 / 4) = 40, and t = 10031 gives 8 * (3 / 4) = 0.
  if (10011 <= t && t <= 10031) return 8 * ((10034 - t) / 4);
  if (20 < t && t < 10011) return 40;
  return 0;
}

void DrawHatches(const CarrierOrigin& o) {
  const int t = bossAttackTimers[HatchTimer];
  const int f = FlashOf(Core);
  for (int k = 0; k < 2; ++k) {
    const int open = HatchOpening(t, k);
    const int x = 676 - 95 * k;
    // Each door half moves out by 30% of the opening; an opening of 100 gives 30 px on each side.
    const int gap = open * 30 / 100;
    Piece(o, HatchDoorCell, x - 60 - gap, 0, f, true);
    Piece(o, HatchDoorCell, x + gap, 0, f, true, 0, 0);
    // The light starts after 42 counts in phases 0 and 1, and after 47 from phase 2 on.
    const int lead = 42 + (5 * (bossPhase / 2) < 5 ? 5 * (bossPhase / 2) : 5);
    // When the hatch is fully open, the light is on for 3 of every 7 counts after the lead.
    if (open >= 100 && t >= lead && (t - lead) % 7 < 3) {
      Blend(Additive, 255, KitFilterBilinear);
      Centred(HatchLightCell, PX(o, x), PY(o, 4), R(16), R(16), R(0));
    }
    // Hatch k updates its own 30 puff slots, starting at 30 * k.
    if (puffRangeActive[0] + stageEventFlag > 0) UpdateSmokePuffs(30 * k, 30, 0);
  }
  Piece(o, HatchCoverCell, 650 - HatchCoverSlide(t), 0, f, true);
  // The waves' exhaust, while the drive clock runs.
  if (bossCounters[DriveClock] > 0 && puffRangeActive[0] + stageEventFlag > 0) {
    // The exhaust range starts at slot 60 and covers 440 slots, or 210 when simplifiedEffects is
    // 1.
    UpdateSmokePuffs(60, 440 - 230 * simplifiedEffects, 0);
  }
}

// ---- 6. The body ----

void DrawBody(const CarrierOrigin& o) {
  const int L = bossTimeLimit;
  // The hull and its first two Move pieces flash with the bridge in phase 1. The superstructure
  // always flashes with the core.
  const int row = BodyRow();
  const int f = FlashOf(row);
  Blend(Alpha, 114, KitFilterNearest);
  // The shadow is drawn first at alpha 114. Only the alpha is then reset, and the blend mode stays
  // Alpha.
  DrawSpriteRectBlended(PX(o, 93), PY(o, 457), stageSpriteImages[MoveSprite], 1, 58, 189, 105);
  drawAlpha = 255;
  Piece(o, BackdropDetailCell, 904, 295);
  DrawSpriteRectFlash(o.x + 52, o.y, stageSpriteImages[BodySprite], f, 0, 0, 898, 561);
  // The bridge top is no longer drawn once the ship is sinking, from bossEndCounter 1000.
  if (bossEndCounter < 1000) Piece(o, BridgeTopCell, 300, 120, FlashOf(Bridge));
  DrawSpriteRectFlash(o.x + 342, o.y + 21, stageSpriteImages[MoveSprite], f, 0, 308, 179, 365);
  DrawSpriteRectFlash(o.x, o.y + 65, stageSpriteImages[MoveSprite], f, 378, 37, 430, 48);
  const int fc = FlashOf(Core);
  if (bossPhase < 3 || (bossPhase == 3 && bossCounters[Phase3Clock] < 20)) {
    DrawSpriteRectFlash(o.x + 469, o.y, stageSpriteImages[FlashImage(Move3Sprite, Move3Sprite + 1, fc)], fc, 0, 0, 481,
                        284);
  }
  // Late means phase 5 or later, or phase 4 once its clock reaches bossTimeLimit + 20. The phase-4
  // superstructure then replaces the four earlier pieces, and the function returns before them.
  const bool late = bossPhase > 4 || (bossPhase == 4 && bossCounters[Phase4Clock] >= L + 20);
  if (late) {
    Piece(o, Super4LowCell, 469, 2, fc, true);
    Piece(o, Super4HighCell, 599, 0, fc, true);
    return;
  }
  const KitImageHandle super = stageSpriteImages[FlashImage(Move2Sprite, Move2Sprite + 1, fc)];
  DrawSpriteRectFlash(o.x + 683, o.y + 196, super, fc, 0, 193, 131, 269);
  DrawSpriteRectFlash(o.x + 782, o.y + 186, super, fc, 317, 153, 353, 185);
  DrawSpriteRectFlash(o.x + 743, o.y + 186, super, fc, 256, 153, 317, 185);
  DrawSpriteRectFlash(o.x + 712, o.y + 177, super, fc, 169, 281, 268, 304);
}

// ---- 7. The burning ship ----

void DrawSinkingFires(const CarrierOrigin& o) {
  const int e = bossEndCounter;
  if (e < 1000) return;
  const int c = sceneSubFrame;
  Blend(Additive, 200, KitFilterBilinear);
  for (int j = 0; j < 6; ++j) {
    const int x = 180 + 120 * j;
    const int y = 150 + 24 * j;
    // Each column flickers at its own rate, with a value in 0..6.
    const int flicker = ModTrunc(c * (j + 3), 7);
    // The flames grow by up to 60 px over the first 60 frames of sinking. For example,
    // bossEndCounter 1030 with flicker 3 gives 90 + 36 + 30 = 156.
    const Real height = R(90 + 12 * flicker + (e - 1000 < 60 ? e - 1000 : 60));
    Centred(FlameColumnCell, PX(o, x), PY(o, y) - height / R(2), R(14), height, R(0));
    // A smaller flame at half the height stands 60 px right and 30 px down.
    Centred(FlameColumnCell, PX(o, x + 60), PY(o, y + 30) - height / R(4), R(10), height / R(2), R(0));
    // Each column smokes every 12 frames, staggered by 2j. Columns 4 and 5 reuse the cloud slots
    // of columns 0 and 1.
    if (ModTrunc(c + 2 * j, 12) == 0) {
      paramX = PX(o, x) + cameraX;
      paramY = PY(o, y) - height + cameraY;
      paramKind = 0;
      paramAngle = Real(-1.2) - Real(0.05) * R(j);
      paramSpeed = R(3);
      SpawnSmokeCloud(15 * (j % 4), 15);
    }
  }
  // One update covers slots 0 to 59, which includes the 15-slot blocks starting at 0, 15, 30 and
  // 45.
  UpdateSmokeClouds(0, 60);
}

// ---- 8. Deck details ----

void DrawDeckDetails(const CarrierOrigin& o) {
  const int f = FlashOf(Core);
  Piece(o, CraneCell, 130, 402, f);
  Piece(o, AntennaCell, 566, 150, f);
  Blend(Multiply, 255, KitFilterBilinear);
  const Cell& s = kCv117Cells[ShadowCell];
  // Multiply blending darkens the deck under the shadow, whose 120 x 40 cell is stretched to 99 x
  // 118.
  DrawSpriteRectStretched(PX(o, 616), PY(o, 228), SheetOf(s, 0, false), s.x0, s.y0, s.x1, s.y1, R(99), R(118));
  Blend(Additive, 120 + 20 * framePhase6 - 15 * framePhaseHalf4, KitFilterBilinear);
  Centred(DeckLightCell, PX(o, 693), PY(o, 115), R(32), R(32), R(0));
}

// ---- 9. Moving parts ----

// + 1 a frame while above 0; back to 0 after end.
void CountPart(int element, int end) {
  int& t = bossAttackTimers[element];
  if (t <= 0) return;
  t = t >= end ? 0 : t + 1;
}

void DrawAftPart(const CarrierOrigin& o) {
  const int t = bossAttackTimers[AftPartTimer];
  if (t <= 0) return;
  // Opening steps every 4 counts: t 1..4 shows frame 0 and t 13 on shows frame 3. Closing from
  // 10000 steps back to 0 by 10012.
  const int frame = t < 10000 ? Clamp((t - 1) / 4, 0, 3) : 3 - Clamp((t - 10000) / 4, 0, 3);
  Piece(o, AftPartCell, 613, 397, FlashOf(Core), true, 64 * frame, 0);
  CountPart(AftPartTimer, 10015);
}

void DrawLauncherLid(const CarrierOrigin& o) {
  const int t = bossAttackTimers[LauncherLidTimer];
  const bool shown = bossPhase < 2 || (bossPhase == 2 && bossCounters[Phase2Clock] <= 178);
  if (shown) {
    int lift = 0;
    // The lid rises 14 px over 13 counts; t = 7 gives 98 / 13 = 7.
    if (1 <= t && t <= 13) lift = 14 * t / 13;
    if (13 < t && t < 10001) lift = 14;
    // Lowering: t = 10001 gives 14 - 14/13 = 13, and t = 10013 gives 0.
    if (t >= 10001) lift = Clamp(14 - 14 * (t - 10000) / 13, 0, 14);
    Piece(o, LauncherLidCell, 560, 30 - lift, FlashOf(Core), true);
  }
  // The timer keeps counting even after the lid is hidden.
  CountPart(LauncherLidTimer, 10015);
}

void DrawTurret(const CarrierOrigin& o) {
  // The turret is drawn only before phase 3, and in phase 2 only until its clock reaches 178.
  if (bossPhase > 2 || (bossPhase == 2 && bossCounters[Phase2Clock] >= 178)) return;
  TurnCarrierTurret(o);
  const int frame = TurretFrame();
  const Cell& c = kCv117Cells[TurretCell];
  const int w = c.x1 - c.x0;
  const int h = c.y1 - c.y0;
  // The sheet holds 12 frames per row. Frame 14, for example, is column 2 of row 1, so the shift
  // is (172, 55).
  Piece(o, TurretCell, TurretFrameLeft(frame), 130, FlashOf(BodyRow()), true, w * (frame % 12), h * (frame / 12));
}

void DrawCannons(const CarrierOrigin& o) {
  const int a = bossAttackTimers[CannonSchedule];
  if (a <= 0) return;
  // Barrels slide 53 px over a = 46..99 and rise over a = 70..114. They are raised by half the
  // lift, at most 22 px.
  const int slide = Clamp(a - 46, 0, 53);
  const int lift = Clamp(a - 70, 0, 44);
  // Recoil offsets come from enemy row Cv117RecoilRow and move the shadows, barrels and glows
  // together.
  const int rx = TruncInt(enemy.x[Cv117RecoilRow]);
  const int ry = TruncInt(enemy.y[Cv117RecoilRow]);
  const int f = FlashOf(Core);
  Blend(Subtractive, 90, KitFilterBilinear);
  const Cell& sh = kCv117Cells[BarrelShadowCell];
  for (int c = 0; c < 2; ++c) {
    DrawSpriteRectBlended(PX(o, 760 + slide + rx), PY(o, 110 + 24 * c + ry), SheetOf(sh, 0, false), sh.x0, sh.y0, sh.x1,
                          sh.y1);
  }
  for (int c = 0; c < 2; ++c) Piece(o, BarrelCell, 720 + slide + rx, 70 + 24 * c - lift / 2 + ry, f, true);
  if (75 <= a && a <= 145) {
    // The glow rises 7 per count from a = 75 to a peak of 245 at a = 110, then falls back to 0 at
    // a = 145.
    const int glow = a < 110 ? (a - 75) * 7 : (145 - a) * 7;
    Blend(Additive, glow, KitFilterBilinear);
    for (int c = 0; c < 2; ++c) Centred(MuzzleGlowCell, PX(o, 849 + rx), PY(o, 87 + 24 * c + ry), R(40), R(40), R(0));
  }
}

void DrawRadar(const CarrierOrigin& o) {
  const int t = bossAttackTimers[RadarTimer];
  if (t <= 0) return;
  // In phase 3 the dish speeds up from 1 at t = 43 to a cap of 30 by t = 101.
  if (bossPhase == 3 && t >= 43) carrierAnimCounterA += Clamp((t - 42) / 2 + 1, 0, 30);
  if (bossPhase == 4) {
    const int k = bossCounters[Phase4Clock];
    // In phase 4 the speed falls from 30 at clock 0 to 0 at clock 225; at clock 150 it adds 10.
    if (225 - k > 0) carrierAnimCounterA += (225 - k) * 30 / 225;
  }
  // The mast and dish rise 22 px over t = 21..42.
  const int rise = Clamp(t - 20, 0, 22);
  const int f = FlashOf(Core);
  Piece(o, RadarMastCell, 700, 60 - rise, f, true);
  // Every 100 counts of carrierAnimCounterA moves the dish one of eight frames. A negative
  // remainder is wrapped to 0..7 before the 24-px shift.
  const int frame = ModTrunc(carrierAnimCounterA / 100, 8);
  Piece(o, RadarDishCell, 694, 52 - rise, f, true, 24 * (frame < 0 ? frame + 8 : frame), 0);
  // With this end value the timer counts on while positive, and reaching it clears the timer
  // instead of letting it pass.
  CountPart(RadarTimer, 0x7fffffff);
}

void DrawDeckCovers(const CarrierOrigin& o) {
  const int t = bossAttackTimers[DeckCoverTimer];
  const bool shown = bossPhase < 3 || (bossPhase == 3 && bossCounters[Phase3Clock] <= 18);
  if (shown) {
    for (int i = 0; i < 4; ++i) {
      int step = 0;
      // Each of the four covers starts 6 counts after the one before it and moves one step every 2
      // counts. Cover 3 starts moving at t = 19 and is fully open at t = 29.
      if (1 <= t && t < 10000) step = Clamp((t - 1 - 6 * i) / 2, 0, 5);
      // Closing mirrors this from 10000. The last cover closes at 10028, just before the end value
      // of 10030 clears the timer.
      if (t >= 10000) step = 5 - Clamp((t - 10000 - 6 * i) / 2, 0, 5);
      Piece(o, DeckCoverCell, 520 + 60 * i, 90, FlashOf(Core), true, 40 * step, 0);
    }
  }
  CountPart(DeckCoverTimer, 10030);
}

void DrawSideGunCover(const CarrierOrigin& o) {
  int& t = bossAttackTimers[SideGunCoverTimer];
  if (t <= 0) return;
  // The cover moves down 4 px per step, 20 px at most.
  int step = t < 10000 ? Clamp((t - 1) / 2, 0, 5) : 5 - Clamp((t - 10000) / 2, 0, 5);
  Piece(o, SideGunCoverCell, 282, 414 + 4 * step, FlashOf(Bridge), true);
  // The cover counts only in phase 1; in other phases it keeps its current step.
  if (bossPhase == 1) CountPart(SideGunCoverTimer, 10011);
}

// ---- 10. Conveyor and 11. the bridge's glow ----

void DrawConveyor(const CarrierOrigin& o) {
  const int c = sceneSubFrame;
  // From subframe 921 the conveyor speeds up by one every 10 frames, up to 25; at c = 1000 it adds
  // 9. It stops once bossEndCounter reaches 992.
  if (c >= 921 && bossEndCounter < 992) carrierAnimCounterB += Clamp((c - 920) / 10 + 1, 0, 25);
  const int B = carrierAnimCounterB;
  const KitImageHandle sheet = stageSpriteImages[FlashImage(Move2Sprite, Move2Sprite + 1, FlashOf(Core))];
  const int f = FlashOf(Core);
  for (int j = 0; j < 3; ++j) {
    // The three lanes are 367 counts apart in a cycle of 1100.
    const int P = ModTrunc(B + 367 * j, 1100);
    for (int q = 0; q < 5; ++q) {
      int h = 4 * (80 * j - 10 * q - P) / 1100 - 4 * q;
      // In each cycle an item moves down 22 px, the distance to the next item, so the belt loops
      // without a jump.
      int v = 22 * q + 22 * P / 1100;
      if (v > 110) {
        v -= 132;
        h += 24;
      }
      DrawSpriteRectFlash(o.x + 333 + 86 * j + h, o.y + 421 - j + v, sheet, f, 175, 149, 256, 184);
    }
  }
  Blend(Additive, 200, KitFilterBilinear);
  for (int row = 0; row < 2; ++row) {
    const int P = ModTrunc(B, 550);
    for (int n = 0; n < 8; ++n) {
      // The lights form a band: light n is lit when its place in the 55-step pattern is below 6.
      // The second row is 7 steps further on in the pattern.
      if (ModTrunc(P / 10 + 3 * n + 7 * row, 55) >= 6) continue;
      Centred(ConveyorLightCell, PX(o, 117 + 16 * n), PY(o, 404 + 30 * row), R(8), R(8), R(0));
    }
  }
}

bool FlareShown(int c) {
  // The flare shows from 471 to 759, except for three short gaps that make it flicker.
  if (c < 471 || c > 759) return false;
  return !((481 <= c && c <= 483) || (487 <= c && c <= 489) || (522 <= c && c <= 525));
}

void DrawBridgeGlow(const CarrierOrigin& o) {
  const int c = sceneSubFrame;
  if (c < 421 || c > 759) return;
  // The glow fades in over 421..540 and out over 541..759. For example, c = 480 gives 0.5, or
  // alpha 127.
  const Real a = c <= 540 ? R(c - 420) / R(120) : R(760 - c) / R(220);
  Blend(Additive, TruncInt(R(255) * a), KitFilterBilinear);
  const Cell& g = kCv117Cells[BridgeGlowCell];
  DrawSpriteRectStretched(PX(o, 230), PY(o, 100), SheetOf(g, 0, false), g.x0, g.y0, g.x1, g.y1, R(320), R(82));
  if (!FlareShown(c)) return;
  // The flare chain points at 0.7 radians and turns by 0.002 each frame.
  const Real dir = Real(0.7) + Real(0.002) * R(c - 420);
  for (int j = 0; j < 11; ++j) {
    const Real d = R(36 * j);
    // The elements are 36 px apart and their sizes vary as 16 + (37j mod 48). For example, j = 1
    // gives 53 and j = 2 gives 42.
    const Real size = R(16 + (j * 37) % 48);
    // The alpha falls along the chain, from full at j = 0 to 1/11 of it at j = 10. This is set
    // directly, without clamping, because a stays within 0..1.
    drawAlpha = TruncInt(R(255) * a * R(11 - j) / R(11));
    DrawSpriteQuad(PX(o, 581) + d * Cos(dir) - size / R(2), PY(o, 5) + d * Sin(dir) - size / R(2), R(0),
                   j % 2 == 0 ? burner8Image : burner4Image, 0, 0, 0, 0, size, size);
  }
}

}  // namespace

void DrawCv117(const CarrierOrigin& o) {
  // Later calls draw over earlier ones. Several of these calls also advance timers and counters
  // (taxi age, part timers, dish and conveyor counters), so this should run once per frame.
  DrawTakeOffs(o);
  DrawCatapults(o);
  DrawForwardLauncher(o);
  DrawFireAndSmoke(o);
  DrawHatches(o);
  DrawBody(o);
  DrawSinkingFires(o);
  DrawDeckDetails(o);
  DrawAftPart(o);
  DrawLauncherLid(o);
  DrawTurret(o);
  DrawCannons(o);
  DrawRadar(o);
  DrawDeckCovers(o);
  DrawSideGunCover(o);
  DrawConveyor(o);
  DrawBridgeGlow(o);
  // Resets the shared filter, blend mode and alpha, so drawing that follows does not inherit the
  // last settings used here.
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
}
