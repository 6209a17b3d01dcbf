// The backdrop of stage 2, in drawing order: the city of the first half,
// the slope, the far city of the second half (over which the boss's launch
// plays), and the tower the stage climbs with the front of the hangar.
// Every piece is an opaque draw of a stage backdrop image at an integer
// screen position plus the screen shake; the camera and scenery positions
// are truncated where they are used.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage2/stage2_parts.h"

namespace {

// StageBackdropImages slots of the stage-2 images.
constexpr int CityTileA = 14;      // "stage2_1a.png"; "stage2_1b.png" in the next slot
constexpr int CityEdge = 16;       // "stage2_2a.png"
constexpr int CityRamp = 17;       // "stage2_2b.png"
constexpr int SlopeTop = 18;       // "stage2_2c.png"
constexpr int SlopeTile = 19;      // "stage2_3.png"
constexpr int TowerFoot = 20;      // "stage2_4a.png"
constexpr int TowerBase = 21;      // "stage2_4b.png"
constexpr int TowerBaseEnd = 22;   // "stage2_4c.png"
constexpr int HangarFront = 23;    // "stage2_5a.png"
constexpr int TowerStorey = 24;    // "stage2_5b.png"
constexpr int TowerTop = 27;       // "stage2_6a.png"
constexpr int Roof1 = 28;          // "stage2_6b.png" .. "stage2_6f.png" in 28..32
constexpr int FarBlock = 33;       // "stage2_7a.png"
constexpr int FarBlockAlt = 34;    // "stage2_7b.png"
constexpr int FarTower = 35;       // "stage2_7c.png"
constexpr int Column = 36;         // "stage2_4e.png"
constexpr int FarBlockLow = 37;    // "stage2_7e.png"
constexpr int FarLights = 38;      // "stage2_7f.png"
constexpr int Shutter = 40;        // "stage2_6g.png"
constexpr int HangarLeft = 41;     // "stage2_7g.png"
constexpr int HangarRight = 42;    // "stage2_7h.png"
constexpr int FarLeft = 43;        // "stage2_7d.png"

int Cx() { return TruncInt(cameraX); }
int Cy() { return TruncInt(cameraY); }
int Sx() { return TruncInt(sceneryX); }
int Sy() { return TruncInt(sceneryY); }
int Tx() { return TruncInt(thirdLayerX); }
int Ty() { return TruncInt(thirdLayerY); }

// The source rectangle (srcX, srcY, w, h) of the backdrop slot at (x, y).
void Piece(int slot, int x, int y, int srcX, int srcY, int w, int h) {
  DrawSpriteRect(x, y, stageBackdropImages[slot], srcX, srcY, srcX + w, srcY + h);
}

bool Within(Real v, int from, int below) { return v >= Real(from) && v < Real(below); }

// The far building blocks repeat every 259 pixels of 0.88 x thirdLayerX,
// each with its window lights animated over it.
void DrawFarBlocks() {
  if (thirdLayerY > Real(205)) return;
  const Real t = thirdLayerX * Real(0.88);
  const int n = (playFrame % 150) / 6;
  for (int k = 0; k < 8; ++k) {
    if (!Within(t, 259 * k - 640, 259 * k + 259)) continue;
    Piece(FarBlock, 259 * k - TruncInt(t), -89, 0, Ty(), 259, 108 - Ty());
    Piece(FarLights, 259 * k - TruncInt(t), 19 - Ty(), (n / 13) * 260, (n % 13) * 54, 259, 54);
  }
}

void DrawFarTowers(int f) {
  if (thirdLayerY > Real(618)) return;
  for (int k = 0; k < 6; ++k) {
    if (!Within(thirdLayerX, 517 * k - 640, 517 * k + 517)) continue;
    if (f < Stage2OtherBuildingsFrame) {
      Piece(FarTower, 517 * k - Tx(), 50 - Ty(), 0, 0, f < 11200 ? 61 : 517, 568);
    } else {
      Piece(FarBlockLow, 517 * k - Tx(), 368 - Ty(), 0, 452, 517, 250);
    }
  }
}

void DrawFarGrid(int f) {
  const int slot = f < Stage2OtherBuildingsFrame ? FarBlockLow : FarBlockAlt;
  for (int l = 0; l < 4; ++l) {
    if (!Within(thirdLayerX, 517 * l, 517 * l + 1157)) continue;
    for (int m = 0; m < 3; ++m) {
      if (!Within(thirdLayerY, 452 * m + 138, 452 * m + 1070)) continue;
      Piece(slot, 517 * l + 640 - Tx(), 452 * m + 618 - Ty(), 0, 0, 517, 452);
    }
  }
}

// A14: the column at the far layer's left edge, 16 pieces stacked along a
// curve, rising with the scenery until it has climbed to -321.
void DrawColumn() {
  const int q = Sy() < -321 ? -321 : Sy();
  const int third = TruncInt(cameraY / Real(3));
  for (int h = 0; h < 16; ++h) {
    const int i = 15 - h;
    const int x = -Tx() + (-h % 5);
    const int e = i < 4 ? 4 * (4 - i) : 0;
    const int lift = TruncInt((Real(h + 1) * Real(0.04588235294117647) + Real(0.22)) * Real(q));
    const int y = (h - 9) * (h - 9) * 130 / 81 - lift - third - e + 176;
    Piece(Column, x, y, (i % 8) * 50, 71 + 70 * (i / 8), 50, 70);
  }
}

// The roofs of the top storey, each while the scenery passes it.
struct RoofPiece {
  int from, below;  // range of sceneryX
  int x;            // screen x + sceneryX
  int width;
};
constexpr RoofPiece kRoofs[] = {
    {7327, 9247, 7967, 640}, {7967, 9887, 8607, 640}, {8607, 10527, 9247, 640},
    {9247, 10387, 9887, 500}, {9747, 10696, 10387, 309},
};

}  // namespace

void DrawStage2City() {
  const int t = stageClearTimer;
  if (t == 0 || t >= StageClearReset) {
    for (int k = 0; k < 8; ++k) {
      if (!Within(cameraX, 429 * k - 640, 429 * k + 429)) continue;
      Piece(CityTileA + k % 2, 429 * k - Cx(), 0, 0, Cy(), 429, 480);
    }
  }
  if (Within(cameraX, 2792, 4072)) Piece(CityEdge, 3432 - Cx(), -Sy(), 0, Cy(), 640, 480);
  if (Within(cameraX, 3432, 4118)) Piece(CityRamp, 4072 - Cx(), -Sy(), 0, Cy(), 46, 492);
  if (Within(cameraX, 3478, 4738)) Piece(SlopeTop, 4118 - Cx(), -Sy(), 0, Cy(), 620, 718);
}

void DrawStage2Slope() {
  if (cameraX < Real(4098) || sceneryX >= Real(6598)) return;
  for (int k = 0; k < 3; ++k) {
    if (Within(sceneryX, 620 * k + 4098, 620 * k + 5358)) {
      Piece(SlopeTile, 620 * k + 4738 - Sx(), 227 * k - Sy() - 32, 0, Cy(), 620, 977);
    }
  }
}

bool DrawStage2FarCity() {
  const int f = sceneFrame;
  if (f < Stage2ClimbFrame || (f >= 12780 && f <= Stage2FarLayerRestartFrame)) return false;
  DrawFarBlocks();
  DrawFarTowers(f);
  DrawFarGrid(f);
  if (f > 11000 && thirdLayerX < Real(420)) Piece(FarLeft, -Tx(), 99 - Ty(), 0, 0, 420, 161);
  if (f <= Stage2FarLayerRestartFrame || thirdLayerY >= Real(618)) return false;
  Piece(HangarLeft, 355 - Tx(), 176 - Ty(), 0, 0, 453, 442);
  Piece(HangarRight, 808 - Tx(), 176 - Ty(), 0, 0, 453, 442);
  return true;
}

void DrawStage2Tower() {
  const int f = sceneFrame;
  if (Within(sceneryX, 5958, 7218) && sceneryY > Real(89)) {
    Piece(TowerFoot, 6598 - Sx(), 649 - Sy(), 0, Cy(), 621, 1077);
  }
  if (Within(sceneryX, 6579, 7838) && sceneryY > Real(316)) {
    Piece(TowerBase, 7219 - Sx(), 876 - Sy() - Cy(), 0, 0, 620, Cy() + 850);
  }
  if (Within(sceneryX, 7198, 7950) && sceneryY > Real(489)) {
    Piece(TowerBaseEnd, 7838 - Sx(), 1049 - Sy() - Cy(), 0, 0, 112, Cy() + 680);
  }
  if (f > 11000 && thirdLayerX < Real(75)) DrawColumn();
  if (f > Stage2ClimbFrame && sceneryY > Real(-318) && sceneryX < Real(7372)) {
    Piece(Column, 7301 - Sx(), 242 - Cy() - Sy(), 0, 0, 71, 634);
  }
  if (sceneryX >= Real(6681) && sceneryY > Real(346 - Cy())) {
    Piece(HangarFront, 7328 - Sx(), 866 - Sy() - Cy(), 0, 0, 633, 312);
  }
  if (sceneryY <= Real(992 - Cy())) {
    for (int k = 0; k < 3; ++k) {
      if (sceneryY > Real(98 - 252 * k - Cy()) && sceneryY <= Real(992 - 252 * k - Cy())) {
        Piece(TowerStorey, 7327 - Sx(), 618 - 252 * k - Sy() - Cy(), 0, 0, 633, 414);
      }
    }
  }
  if (sceneryY > Real(235)) return;
  if (sceneryX < Real(8607)) Piece(TowerTop, 7327 - Sx(), -325 - Cy() - Sy(), 0, 0, 640, 560);
  for (int k = 0; k < 5; ++k) {
    const RoofPiece& r = kRoofs[k];
    if (Within(sceneryX, r.from, r.below)) Piece(Roof1 + k, r.x - Sx(), 0, 0, Cy(), r.width, 480);
  }
  if (Within(sceneryX, 10056, 11250)) {
    Piece(Shutter, 10696 - Sx(), 129 - TruncInt(secondLayerX) - Cy() - Sy(), 0, 0, 554, 361);
  }
}
