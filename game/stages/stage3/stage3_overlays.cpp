// The scenery of stage 3 that stands between the enemy layers: overlay A
// (drawn after the Lobsters: the cliffs and the bunker of the first ground
// stretch, and the Lobster's garage while a Lobster runs before the mid-boss
// is done) and overlay B (drawn after the second group of small enemies: two
// small pieces of the cliffs). Each piece is an opaque draw at the scenery's
// position (X - sceneryX, Y - cameraY - sceneryY, truncated) while sceneryX
// lies in its window (lower bound included, upper excluded).
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/engine/enemy_types.h"
#include "game/stages/stage3/stage3_parts.h"

namespace {

// StageBackdropImages slots of the two sheets.
constexpr int CliffSheet = 72;   // "stage3_9.png"
constexpr int RubbleSheet = 73;  // "stage3_9b.png"

// A piece: its window on sceneryX, its sheet, its source corners and its
// anchor on the scenery.
struct OverlayPiece {
  int from, below;
  int slot;
  int x0, y0, x1, y1;
  int x, y;
};

constexpr OverlayPiece kOverlayA[] = {
    {864, 2782, CliffSheet, 0, 0, 496, 319, 1656, -831},
    {864, 2782, CliffSheet, 0, 320, 466, 616, 2152, -585},
    {2156, 2957, RubbleSheet, 248, 285, 409, 418, 2796, -664},
    {1496, 2637, RubbleSheet, 0, 543, 501, 947, 2136, -921},
    {2301, 3241, RubbleSheet, 0, 0, 248, 285, 2941, -921},
};
// The Lobster's garage, drawn after the pieces above while a Lobster runs
// and the mid-boss is not yet done, whatever the scenery's position.
constexpr OverlayPiece kGarage = {0, 0, RubbleSheet, 0, 285, 248, 543, 3653, -619};
constexpr OverlayPiece kOverlayALast = {3422, 4702, RubbleSheet, 248, 0, 468, 285, 4085, -867};

constexpr OverlayPiece kOverlayB[] = {
    {2142, 3422, CliffSheet, 468, 321, 479, 335, 3102, -706},
    {2142, 3422, CliffSheet, 468, 336, 510, 367, 3366, -787},
};

void DrawPiece(const OverlayPiece& p) {
  const int x = p.x - TruncInt(sceneryX);
  const int y = p.y - TruncInt(cameraY) - TruncInt(sceneryY);
  DrawSpriteRect(x, y, stageBackdropImages[p.slot], p.x0, p.y0, p.x1, p.y1);
}

void DrawInWindow(const OverlayPiece& p) {
  if (sceneryX >= Real(p.from) && sceneryX < Real(p.below)) DrawPiece(p);
}

}  // namespace

void DrawStage3OverlayA() {
  for (const OverlayPiece& p : kOverlayA) DrawInWindow(p);
  if (lobsterActive > 0 && sceneAuxCounter == 0) DrawPiece(kGarage);
  DrawInWindow(kOverlayALast);
}

void DrawStage3OverlayB() {
  for (const OverlayPiece& p : kOverlayB) DrawInWindow(p);
}
