// The scenery of stage 2 that stands between the enemy layers: the hangar
// area with the buildings around it (intact, or wrecked and smoking once
// Gadget has blown it up), the buildings the second half scrolls past, and
// the hangar's roof pieces thrown out by a final explosion. The driver
// places each in its drawing order.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/stages/stage2/stage2_parts.h"
#include "kit/kit.h"

namespace {

// StageBackdropImages slots, and the StageTextureImages slot of the roof.
constexpr int HangarSheet = 26;    // "stage2_4d.png"
constexpr int TowerStorey = 24;    // "stage2_5b.png"
constexpr int TowerWall = 25;      // "stage2_5c.png"
constexpr int Roof3 = 29;          // "stage2_6c.png"
constexpr int LateSheet = 39;      // "stage2_8b.png"
constexpr int RoofTexture = 26;    // "hanger.png"

// The wrecked hangar's smoke: three small emitters of 15 clouds each, and
// one large one of 20.
constexpr int SmallSmokeCount = 15;
constexpr int LargeSmokeFirst = 45;
constexpr int LargeSmokeCount = 20;

int Cy() { return TruncInt(cameraY); }
int Sx() { return TruncInt(sceneryX); }
int Sy() { return TruncInt(sceneryY); }

bool Within(Real v, int from, int below) { return v >= Real(from) && v < Real(below); }

// A piece (srcX, srcY, w, h) of a backdrop image at (x, y).
void Piece(int slot, int x, int y, int srcX, int srcY, int w, int h) {
  DrawSpriteRect(x, y, stageBackdropImages[slot], srcX, srcY, srcX + w, srcY + h);
}

// A piece of "stage2_8b.png" shown while sceneryX lies in from..below; its
// screen position is (x - sx, y - cy - sy).
struct LatePiece {
  int from, below;
  int srcX, srcY, w, h;
  int x, y;
};
void DrawLatePieces(std::span<const LatePiece> pieces) {
  for (const LatePiece& p : pieces) {
    if (Within(sceneryX, p.from, p.below)) Piece(LateSheet, p.x - Sx(), p.y - Cy() - Sy(), p.srcX, p.srcY, p.w, p.h);
  }
}
constexpr LatePiece kHangarLatePieces[] = {
    {8478, 9508, 0, 0, 390, 168, 9118, -171},   {7379, 8061, 390, 113, 42, 41, 8019, 17},
    {7291, 7972, 432, 113, 41, 45, 7931, -2},   {7246, 7939, 390, 158, 53, 35, 7886, -6},
    {7569, 8283, 485, 113, 74, 87, 8209, -179},
};
constexpr LatePiece kSecondHalfPieces[] = {
    {7794, 8568, 371, 201, 134, 71, 8434, 141},  {7465, 8390, 0, 291, 285, 114, 8105, 45},
    {8594, 9519, 285, 291, 285, 114, 9234, -254}, {7814, 8528, 485, 113, 74, 87, 8454, -299},
};

// The smoke of the wrecked hangar: the small emitters unless effects are
// simplified, the large one always; a cloud every fourth play frame.
void SmokeWreckedHangar() {
  const int cx = TruncInt(cameraX);
  const bool puff = playFrame % 4 == 0;
  if (simplifiedEffects == 0) {
    for (int k = 0; k < 3; ++k) {
      if (puff) {
        const GroundSmokeHash h = GroundSmokeHashOf(k);
        const Real x = Real(cx + h.place % 60 - 25 * k - Sx() + 7863);
        const Real y = Real(18 * (k % 2) - Cy() - Sy() + 1610);
        const Real angle =
            Real(h.turn % 60) * Real(0.01) + Real(k - 1) * Real(0.05) - Real(1.5707963267948966) - Real(0.3);
        const Real speed = Real(h.pace % 300) * Real(0.0016) + Real(0.4) * Real(k % 2) + Real(3.7);
        SpawnSmokeCloudAt(SmallSmokeCount * k, SmallSmokeCount, 11, x, y, angle, speed);
      }
      UpdateSmokeClouds(SmallSmokeCount * k, SmallSmokeCount);
    }
  }
  if (puff) {
    const GroundSmokeHash h = GroundSmokeHashOf(3);
    const Real x = Real(cx + h.place % 100 - Sx() + 7818);
    const Real y = Real(1630 - Cy() - Sy());
    const Real angle = Real(h.turn % 60) * Real(0.01) - Real(1.8707963267948966);
    SpawnSmokeCloudAt(LargeSmokeFirst, LargeSmokeCount, 0, x, y, angle, Real(h.pace % 300) * Real(0.0018) + Real(2.7));
  }
  UpdateSmokeClouds(LargeSmokeFirst, LargeSmokeCount);
}

void DrawHangar() {
  if (sceneryX < Real(6898) || sceneryY <= Real(610 - Cy())) return;
  const KitImageHandle sheet = stageBackdropImages[HangarSheet];
  if (stageEventFlag == 0) {
    DrawSpriteRect(7665 - Sx(), 1328 - Sy() - Cy(), sheet, 0, 0, 285, 382);
    return;
  }
  Piece(HangarSheet, 7806 - Sx(), 1278 - Sy() - Cy(), 364, 0, 146, 120);
  SmokeWreckedHangar();
  Piece(HangarSheet, 7804 - Sx(), 1443 - Cy() - Sy(), 285, 0, 79, 59);
  Piece(HangarSheet, 7638 - Sx(), 1421 - Cy() - Sy(), 285, 120, 312, 276);
}

// A roof piece of "hanger.png": its source, and its screen x, y and angle at
// t (0..49) before sx, cy and sy.
struct RoofDebris {
  int srcX, srcY, w, h;
  int x, xPer50;   // x + xPer50 x t / 50
  int y, yPer50;   // y + yPer50 x t / 50
  Real spin;       // angle = spin x t
};
constexpr RoofDebris kRoofDebris[] = {
    {1, 1, 122, 126, 7689, -80, 1333, 17, Real(-0.008)},
    {135, 1, 121, 126, 7845, 50, 1338, -8, Real(0.008)},
    {112, 105, 144, 151, 7771, -39, 1428, 54, Real(-0.0106)},
};

}  // namespace

GroundSmokeHash GroundSmokeHashOf(int k) {
  const int f = sceneFrame;
  const int m = topMultiplier;
  const int cx = TruncInt(cameraX);
  return {3 * (8 * k + 3) * (f % 26) + (2 * f * (f % 7)) % 37 + cx % 29 + f % 37,
          (m % 72) * (f % 31) + (f % 78) * (f % 15) + f % 24, (f % 188) * (f % 23) + (m % 35) * (f % 16) + f % 165};
}

void DrawStage2HangarArea() {
  DrawHangar();
  if (sceneFrame > 10100 && sceneryY > Real(346 - Cy())) {
    Piece(TowerWall, 7513 - Sx(), 895 - Sy() - Cy(), 0, 0, 330, 268);
  }
  if (sceneryY <= Real(992 - Cy()) && sceneFrame < 11600) {
    for (int k = 0; k < 3; ++k) {
      Piece(TowerStorey, 7731 - Sx(), 854 - 252 * k - Cy() - Sy(), 0, 414, 234, 127);
      Piece(TowerStorey, 7641 - Sx(), 895 - 252 * k - Cy() - Sy(), 234, 414, 42, 42);
    }
  }
  if (sceneryY <= Real(235)) {
    if (sceneryX < Real(8607)) Piece(TowerStorey, 7731 - Sx(), 99 - Cy() - Sy(), 0, 414, 234, 127);
    if (sceneryX < Real(9247)) {
      Piece(TowerStorey, 7951 - Sx(), 168 - Cy() - Sy(), 40, 426, 194, 115);
      Piece(TowerStorey, 8143 - Sx(), 229 - Cy() - Sy(), 40, 426, 194, 115);
    }
    if (Within(sceneryX, 7967, 9887)) {
      Piece(TowerStorey, 8860 - Sx(), 124 - Cy(), 0, 414, 234, 127);  // does not follow sceneryY
      Piece(TowerStorey, 9080 - Sx(), -132 - Cy() - Sy(), 40, 426, 120, 87);
    }
  }
  if (Within(sceneryX, 7967, 9887)) Piece(Roof3, 8737 - Sx(), -285 - Cy() - Sy(), 130, 40, 134, 146);
  DrawLatePieces(kHangarLatePieces);
}

void DrawStage2LateBuildings() { DrawLatePieces(kSecondHalfPieces); }

bool HangarDebrisFlies() {
  const int t = bossEndCounter - 1000;
  return stageEventFlag > 0 && t >= 0 && t < 50 && t % 4 < 2;
}

void UpdateHangarDebris() {
  const int t = bossEndCounter - 1000;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  for (const RoofDebris& d : kRoofDebris) {
    const int x = d.x + d.xPer50 * t / 50 - Sx();
    const int y = d.y + d.yPer50 * t / 50 - Cy() - Sy();
    DrawSpriteRotated(x, y, d.spin * Real(t), stageTextureImages[RoofTexture], d.srcX, d.srcY, d.srcX + d.w,
                      d.srcY + d.h);
  }
}
