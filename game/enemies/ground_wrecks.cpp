// The burning remains of destroyed ground units: small craters (entries 0 to
// 11) and large wrecks (12 and 13). They are scenery only; the stage drivers
// draw them before every enemy type, so they lie under everything else.
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/enemies/enemies.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

// Stage 4 anchors the remains to its moving ground layer inside this stretch
// of the stage frame (both ends excluded).
constexpr int SecondLayerStage = 4;
constexpr int SecondLayerFrom = 11500;
constexpr int SecondLayerTo = 13800;

// Large wrecks: from this age three more pieces, from the next the smaller look.
constexpr int PiecesAge = 9000;
constexpr int SmallerLookAge = 10000;

// Stores the entry into the first free one of first .. end - 1.
void PlaceWreck(int first, int end, Real x, Real y, int startAge) {
  for (int i = first; i < end; ++i) {
    if (groundWreck.age[i] != 0) continue;
    groundWreck.age[i] = startAge;
    groundWreck.x[i] = x;
    groundWreck.y[i] = y;
    break;
  }
  groundWrecksActive = 1;
}

void DrawCrater(int f, int x, int y) { DrawSpriteRect(x, y, grndflameImage, 56 * f, 0, 56 * f + 56, 44); }
void DrawNormalWreck(int x, int y) { DrawSpriteRect(x, y, grndflameImage, 0, 44, 161, 120); }
void DrawSmallerWreck(int x, int y) { DrawSpriteRect(x, y, grndflameImage, 161, 44, 281, 103); }
// Flame frame v (1..3); frame 0 shows no flame.
void DrawFlame(int v, int x, int y) {
  if (v > 0) DrawSpriteRect(x, y, grndflameImage, 69 * (v - 1), 120, 69 * (v - 1) + 68, 148);
}

// True when the entry lies outside the box (real values, the ground offset
// taken off; the vertical test measures against sceneryY, not cameraY).
bool Outside(int i, int dx, int dy, int left, int right, int top, int bottom) {
  const Real sx = groundWreck.x[i] - cameraX - Real(dx);
  const Real sy = groundWreck.y[i] - sceneryY - Real(dy);
  return sx < Real(left) || sx > Real(right) || sy > Real(bottom) || sy < Real(top);
}

void DrawLargeWreck(int age, int x, int y) {
  const int v = (age / 3) % 4;
  if (age >= SmallerLookAge) {
    DrawSmallerWreck(x - 60, y - 29);
    DrawFlame(v, x - 30, y - 15);
    return;
  }
  DrawNormalWreck(x - 80, y - 38);
  DrawFlame(v, x - 29, y - 16);
  if (age < PiecesAge) return;
  for (int p = 0; p < 3; ++p) {
    const int k = p / 2 + p - 2;
    DrawNormalWreck(x + 4 * p + 80 * k - 80, y + 3 * p - 34 * k - 33);
    DrawFlame(v, x + 4 * p + 80 * k - 29, y + 3 * p - 34 * k - 11);
  }
}

}  // namespace

void PlaceSmallCrater(Real x, Real y) { PlaceWreck(0, SmallCraterCount, x, y, 1); }

void PlaceLargeWreck(Real x, Real y, int startAge) {
  PlaceWreck(SmallCraterCount, GroundWreckCapacity, x, y, startAge);
}

void DrawGroundWrecks() {
  int dx = 0;
  int dy = 0;
  if (stageNumber == SecondLayerStage && SecondLayerFrom < sceneFrame && sceneFrame < SecondLayerTo) {
    dx = TruncInt(secondLayerX) - TruncInt(cameraX);
    dy = TruncInt(secondLayerY) - TruncInt(sceneryY);
  }
  liveCount = 0;
  for (int i = 0; i < GroundWreckCapacity; ++i) {
    const int age = groundWreck.age[i];
    if (age <= 0) continue;
    const int x = TruncInt(groundWreck.x[i]) - TruncInt(cameraX) - dx;
    const int y = TruncInt(groundWreck.y[i]) - TruncInt(cameraY) - TruncInt(sceneryY) - dy;
    const bool small = i < SmallCraterCount;
    if (small) {
      DrawCrater((age / 3) % 4, x - 28, y - 22);
    } else {
      DrawLargeWreck(age, x, y);
    }
    groundWreck.age[i] += 1;
    liveCount += 1;
    const bool gone = small ? Outside(i, dx, dy, -28, 668, -22, 582) : Outside(i, dx, dy, -140, 720, -90, 650);
    if (gone) groundWreck.age[i] = 0;
  }
  if (liveCount == 0) groundWrecksActive = 0;
}
