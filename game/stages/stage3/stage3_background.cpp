// The scenery of stage 3, the backmost picture of every frame, in drawing
// order: the far layer of hills with its animated strip, the middle strips,
// a glow at the arrival, the low clouds of the hand-over flight, the ground
// tiles of the long flight, the far ground of the climb, the lower ground
// (sunk while the ground drops away), the loop of the ground while the
// mid-boss fights, the ground of the run, and the shaft and the corridor
// under a dark base.
//
// A ground tile is an opaque piece of a backdrop image at the scenery's
// position (x - sceneryX, y - cameraY - sceneryY, truncated), drawn while
// sceneryX lies in the tile's range (lower bound included, upper excluded,
// tested on the real value) and its extra condition holds. The tiles of one
// step are one table, drawn in its order.
#include <climits>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/shake.h"
#include "game/stages/stage3/jetblower.h"
#include "game/stages/stage3/stage3_parts.h"
#include "kit/kit.h"

namespace {

// StageBackdropImages slots of the stage-3 images.
constexpr int FarHills = 46;       // "stage3_2.png"
constexpr int FarRidge = 48;       // "stage3_2b.png"
constexpr int MiddleStrips = 49;   // "stage3_1d.png": strips, clouds and a ledge
constexpr int Ground3a = 50;       // "stage3_3a.png" .. "stage3_3f.png" in 50..55
constexpr int Ground3g = 56;       // "stage3_3g.png"
constexpr int FarGround = 57;      // "stage3_3p.png" (also the ground target's sheet)
constexpr int Ground4a = 58;       // "stage3_4a.png"
constexpr int Ground4b = 59;       // "stage3_4b.png"
constexpr int Ground5a = 60;       // "stage3_5a.png"
constexpr int Ground5b = 61;       // "stage3_5b.png"
constexpr int Ground3h = 62;       // "stage3_3h.png"
constexpr int Ground5c = 63;       // "stage3_5c.png"
constexpr int ShaftWall = 64;      // "stage3_6.png"
constexpr int Ground5d = 65;       // "stage3_5d.png"
constexpr int Ground5e = 66;       // "stage3_5e.png"
constexpr int Shaft7a = 67;        // "stage3_7a.png" .. "stage3_7c.png" in 67..69
constexpr int Shaft7d = 70;        // "stage3_7d.png"
constexpr int Rubble = 73;         // "stage3_9b.png"
constexpr int Ground4c = 74;       // "stage3_4c.png": intact, damaged and far cells
// StageTextureImages slot of the glow.
constexpr int GlowTexture = 28;    // "tex042.png"

// While the mid-boss fights, the ground past this x repeats from 1722 back.
constexpr Real LoopEndX = Real(8110);
constexpr Real LoopLength = Real(1722);

constexpr int NoBound = INT_MAX;  // a range without an upper bound
constexpr int NoFloor = INT_MIN;  // a range without a lower bound

int Sx() { return TruncInt(sceneryX); }
int Sy() { return TruncInt(sceneryY); }
int Cy() { return TruncInt(cameraY); }
int Tx() { return TruncInt(thirdLayerX); }
int Ty() { return TruncInt(thirdLayerY); }

bool Within(Real v, int from, int below) { return v >= Real(from) && v < Real(below); }

// A piece (srcX, srcY, w, h) of a backdrop image at the screen point (x, y);
// the draw helper adds the shake.
void Piece(int slot, int x, int y, int srcX, int srcY, int w, int h) {
  DrawSpriteRect(x, y, stageBackdropImages[slot], srcX, srcY, srcX + w, srcY + h);
}

// ---- Ground tiles ----

// Whether a tile's y follows the dropping ground (the lower ground and the
// run's ledge).
enum Lift : unsigned char { Level, Sunk };

struct GroundTile {
  int slot;
  int from, below;  // the range of sceneryX
  int x, y;         // at the scenery's (x, y)
  int srcX, srcY, w, h;
  Lift lift = Level;
  bool (*also)() = nullptr;
};

// The ground's drop over the speed-up (frames 9341 to 9479), and its sink
// in whole pixels for the lower ground (up to 55, then 2).
int GroundDrop(int f) {
  if (f > 9340 && f < 9380) return 1600 - (9380 - f) * (9380 - f);
  if (f >= 9380 && f <= 9460) return 1600;
  if (f > 9460 && f < 9480) return 1541 * (9480 - f) / 20 + 59;
  return f >= 9480 ? 59 : 0;
}
int Sink() { return TruncInt(Real(0.034375) * Real(GroundDrop(sceneFrame))); }

void DrawTiles(std::span<const GroundTile> tiles) {
  const int sink = Sink();
  for (const GroundTile& t : tiles) {
    if (!Within(sceneryX, t.from, t.below)) continue;
    if (t.also != nullptr && !t.also()) continue;
    const int y = t.y - Cy() - Sy() + (t.lift == Sunk ? sink : 0);
    Piece(t.slot, t.x - Sx(), y, t.srcX, t.srcY, t.w, t.h);
  }
}

// From stage frame 9601 the first tile of the damaged ground shows its
// damage, and rubble lies on it and on the tile after it.
bool Intact() { return sceneFrame <= 9600; }
bool Damaged() { return sceneFrame > 9600; }
bool HighEnough() { return sceneryY >= Real(2417); }
bool AboveShaft() { return sceneryY < Real(-661); }

// The ground of the long flight.
constexpr GroundTile kFlightTiles[] = {
    {Ground3a + 0, 834, 2142, 1474, -921, 0, 0, 668, 560},
    {Ground3a + 1, 1502, 2782, 2142, -921, 0, 0, 640, 560},
    {Ground3a + 2, 2142, 3422, 2782, -921, 0, 0, 640, 560},
    {Ground3a + 3, 2782, 4062, 3422, -921, 0, 0, 640, 560},
    {Ground3a + 4, 3422, 4702, 4062, -921, 0, 0, 640, 560},
    {Ground3a + 5, 4062, 5177, 4702, -921, 0, 0, 475, 560},
};

// The lower ground, sunk with the drop: the damaged stretch (each tile of
// stage3_4c with its rubble), the ledge and the far end.
constexpr GroundTile kLowerTiles[] = {
    {Ground3g, 4537, 5777, 5177, -1310, 0, 0, 600, 949, Sunk},
    {Ground3h, 5137, 6393, 5777, -1372, 0, 0, 616, 1011, Sunk},
    {Ground4c, 5753, 6967, 6393, -1533, 0, 0, 574, 624, Sunk, Intact},
    {Ground4c, 5753, 6967, 6393, -1533, 574, 0, 574, 624, Sunk, Damaged},
    {Rubble, 5753, 6967, 6393, -1016, 249, 419, 201, 107, Sunk, Damaged},
    {Ground4c, 6327, 7541, 6967, -1533, 574, 0, 574, 624, Sunk},
    {Rubble, 6327, 7541, 6967, -1016, 249, 419, 201, 107, Sunk, Damaged},
    {Ground4c, 6901, 8115, 7541, -1533, 574, 0, 574, 624, Sunk},
    {Rubble, 6901, 8115, 7541, -1016, 249, 419, 201, 107, Sunk},
    {Ground4c, 7475, 8689, 8115, -1533, 574, 0, 574, 624, Sunk},
    {Rubble, 7475, 8689, 8115, -1016, 249, 419, 201, 107, Sunk},
    {Ground4c, 8049, 9263, 8689, -1533, 574, 0, 574, 624, Sunk},
    {Rubble, 8049, 9263, 8689, -1016, 249, 419, 201, 107, Sunk},
    {Ground4c, 8623, 9837, 9263, -1533, 1148, 0, 574, 624, Sunk},
    {Ground4a, 9197, 10411, 9837, -1259, 0, 0, 574, 350, Sunk},
    {Ground4a, 9771, 10985, 10411, -1259, 0, 0, 574, 350, Sunk},
    {Ground4b, 9178, 10378, 9818, -1275, 0, 0, 560, 167, Sunk},
    {Ground4b, 9738, 10937, 10378, -1275, 0, 167, 559, 167, Sunk},
};

// The ground of the run: the ledge's edge, the plain (with a rock on its
// later tiles) and the rim of the shaft.
constexpr GroundTile kRunTiles[] = {
    {Ground4a, 10345, 11559, 10985, -1259, 0, 0, 574, 44, Sunk},
    {Ground4a, 10919, 12133, 11559, -1259, 0, 0, 574, 44, Sunk},
    {Ground4a, 11493, 12707, 12133, -1259, 0, 0, 574, 44, Sunk},
    {Ground4a, 12067, 13281, 12707, -1259, 0, 0, 574, 44, Sunk},
    {Ground5a, 10288, 11559, 10928, -1479, 0, 0, 631, 560},
    {Ground5b, 10919, 12133, 11559, -1479, 0, 0, 574, 560},
    {Ground5b, 11493, 12707, 12133, -1479, 0, 0, 574, 560},
    {Ground5b, 12067, 13281, 12707, -1479, 0, 0, 574, 560},
    {Ground5b, 12641, 13855, 13281, -1479, 0, 0, 574, 560},
    {MiddleStrips, 12641, 13855, 13454, -1329, 226, 243, 206, 139},
    {Ground5b, 13215, 14429, 13855, -1479, 0, 0, 574, 560},
    {MiddleStrips, 13215, 14429, 14028, -1329, 226, 243, 206, 139},
    {Ground5b, 13789, 15003, 14429, -1479, 0, 0, 574, 560},
    {MiddleStrips, 13789, 15003, 14602, -1329, 226, 243, 206, 139},
    {Ground5b, 14363, 15577, 15003, -1479, 0, 0, 574, 560},
    {MiddleStrips, 14363, 15577, 15176, -1329, 226, 243, 206, 139},
    {Ground5b, 14937, 16151, 15577, -1479, 0, 0, 574, 560},
    {MiddleStrips, 14937, 16151, 15750, -1329, 226, 243, 206, 139},
    {Ground5e, 16134, 17064, 16774, -1132, 0, 0, 290, 258},
};

// The shaft and the corridor (the shaft's wall is drawn by its own loop
// between the corridor and the rim).
constexpr GroundTile kCorridorTiles[] = {
    {Shaft7a + 0, NoFloor, 18256, 17616, 3399, 0, 0, 640, 718, Level, HighEnough},
    {Shaft7a + 1, 17616, 18896, 18256, 3455, 0, 0, 640, 662},
    {Shaft7a + 2, 18256, 19446, 18896, 3556, 0, 0, 550, 561},
    {Shaft7d, 18806, 19954, 19446, 3556, 0, 0, 508, 561},
};
constexpr GroundTile kRimTiles[] = {
    {Ground5c, 15451, 16731, 16091, -1479, 0, 0, 640, 560},
    {Ground5d, 16091, NoBound, 16731, -1479, 0, 0, 640, 560, Level, AboveShaft},
    {Ground5e, 16731, NoBound, 17371, -1479, 290, 0, 360, 258, Level, AboveShaft},
};

// ---- The far layers ----

// The far hills with the animated strip below them (25 cells of 259 x 54
// in two columns), and the far ridge, until the climb.
void DrawFarLayer() {
  const int lift = TruncInt(Real(0.2) * cameraY);
  const int n = (playFrame % 150) / 6;
  for (int i = 1; i <= 5; ++i) {
    if (!Within(thirdLayerX, 259 * i - 640, 259 * i + 259)) continue;
    const KitImageHandle hills = stageBackdropImages[FarHills];
    DrawSpriteRect(259 * i - Tx(), -30 - lift - Ty(), hills, 260, 648, 519, 756);
    const int cx = 260 * (n / 13), cy = 54 * (n % 13);
    DrawSpriteRect(259 * i - Tx(), 78 - lift - Ty(), hills, cx, cy, cx + 259, cy + 54);
  }
  const Real u = sceneryX / Real(3);
  for (int j = 1; j <= 3; ++j) {
    if (!Within(u, 517 * j - 1290, 517 * j - 133)) continue;
    Piece(FarRidge, 517 * j - 650 - TruncInt(u), 109 - lift - Ty(), 0, 0, 517, 296);
  }
}

void DrawMiddleStrips(int f) {
  if (f < 4460) {
    const int x = TruncInt(sceneryX * Real(0.7692307692307692));
    const int y = 270 - TruncInt(cameraY * Real(0.8333333333333334));
    for (int i = 7; i <= 11; ++i) Piece(MiddleStrips, 226 * i - x - 1355, y, 0, 235, 226, 147);
  }
  if (f < 4300) {
    const int x = TruncInt(sceneryX * Real(0.9090909090909091));
    for (int j = 4; j <= 6; ++j) Piece(MiddleStrips, 453 * j - x - 1380, 324 - Cy(), 0, 382, 453, 156 + Cy());
  }
}

// The faint glow that swells from frame 501 and fades (cut off when the
// join moves the stage frame on), additive over the whole screen.
Real GlowLevel(int f) {
  if (f > 500 && f <= 520) return Real(1) - Real((520 - f) * (520 - f)) * Real(0.0025);
  if (f > 520 && f <= 600) return Real(600 - f) * Real(0.0125);
  return Real(0);
}
void DrawGlow(int f) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  const Real g = GlowLevel(f);
  if (g > Real(0)) {
    drawAlpha = TruncInt(Real(15.3) * g);
    ApplyBlendCode();
    const int x = TruncInt(shakeOffsetX), y = TruncInt(shakeOffsetY);
    KitDrawImageRectStretched(x - 1, y - 1, x + 639, y + 479, 0, 0, 64, 64, stageTextureImages[GlowTexture], 1);
  }
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
}

// The low clouds of the hand-over flight: three banks, twice the scenery's pace.
void DrawLowClouds() {
  const int u = TruncInt(Real(2) * sceneryX);
  for (int q = 0; q <= 2; ++q) {
    const int h = (q - 2) / 2;
    const int y = 184 * q - 120 * h - Cy();
    for (int k = 0; k <= 4; ++k) Piece(MiddleStrips, 220 * q + 453 * k + 500 * h - u - 1940, y - 100, 0, 382, 453, 295);
    Piece(MiddleStrips, 220 * q + 500 * h - u + 325, y - 40, 0, 0, 348, 235);
  }
}

// The far ground seen over the climb, eight tiles along the far layer.
void DrawFarGround(int f) {
  if (f <= 8870 || !(sceneryX < Real(13224))) return;
  const int y = -Cy() - Sy() + TruncInt(Real(0.0175) * Real(GroundDrop(f))) - 1506;
  for (int k = 0; k <= 7; ++k) {
    if (Within(thirdLayerX, 536 * k + 1260, 536 * k + 2436)) Piece(FarGround, 536 * k + 1900 - Tx(), y, 0, 168, 536, 362);
  }
}

// The dark base of the corridor: once the scenery is deep in it and before
// the boss's picture covers the screen, everything drawn so far is cleared
// and a faint white laid over the black.
void DrawDarkBase() {
  if (!(sceneryX >= Real(18500)) || bossCounters[JetBlowerFlareClock] != 0) return;
  KitClearDrawTarget(nullptr);
  KitSetBlendMode(KitBlendAlpha, 12);
  KitDrawImageStretched(0, 0, 640, 480, fadeWhiteImage, 0);
}

// The shaft's wall: ten storeys down the shaft, each while sceneryY passes it.
void DrawShaftWall() {
  if (!(sceneryX >= Real(16424))) return;
  for (int m = 0; m <= 9; ++m) {
    if (Within(sceneryY, 462 * m - 1741, 462 * m - 709)) {
      Piece(ShaftWall, 17064 - Sx(), 462 * m - 1221 - Cy() - Sy(), 0, 0, 1270, 551);
    }
  }
}

}  // namespace

void DrawStage3Scenery() {
  const int f = sceneFrame;
  if (f < 3820) DrawFarLayer();
  DrawMiddleStrips(f);
  DrawGlow(f);
  if (f < 1000) DrawLowClouds();
  DrawTiles(kFlightTiles);
  DrawFarGround(f);
  DrawTiles(kLowerTiles);
  if (sceneryX > LoopEndX && sceneAuxCounter == 0) sceneryX -= LoopLength;
  DrawTiles(kRunTiles);
  DrawDarkBase();
  DrawTiles(kCorridorTiles);
  DrawShaftWall();
  DrawTiles(kRimTiles);
}
