// The final sequence's backdrop: what a stage's schedule and scene do for a
// stage. It computes the shared values of the frame, keeps the ships beside
// Reynard while the epilogue is shown, follows the ships with the camera's
// height and draws the sky: one picture and a few cloud streaks that cycle
// through thirteen looks, two frames a look, as if the clouds rushed past.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/ending/ending_parts.h"
#include "game/engine/players.h"
#include "game/engine/stage_frame.h"
#include "kit/kit.h"

namespace {

constexpr int SkyBackdrop = 108;  // stage6.png
constexpr int CloudTexture = 29;  // XB-7A_tex3.png, 512 pixels wide
constexpr int BackdropMaxX = 80;

// The thirteen looks of a cloud streak: the strip of the texture (top,
// height) and its depth.
struct StreakLook {
  int top, height, depth;
};
constexpr StreakLook kStreakLooks[] = {
    {0, 65, 436},   {66, 58, 385},  {125, 56, 334}, {183, 45, 295}, {229, 47, 255}, {277, 39, 224}, {317, 32, 201},
    {351, 30, 185}, {382, 27, 168}, {410, 25, 159}, {436, 27, 146}, {464, 23, 142}, {488, 24, 136},
};
constexpr int StreakCycle = 26;

// While the epilogue is shown both ships sit beside Reynard, placed by the
// first player's pilot.
void KeepShipsWithReynard() {
  const int p = pilotOfSide[SideOf(firstPlayer)];
  const int pilot = p >= Zozuve && p <= Zuro ? p : Zozuve;
  const int h = pilot / 2;
  const Real x = enemy.x[ReynardRow] - Real(35 - 3 * pilot + 15 * h) - Real(4.75) * cameraX;
  const Real y = enemy.y[ReynardRow] - Real(30 + 6 * h);
  for (int side = 0; side < SideCount; ++side) {
    player.x[side] = x;
    player.y[side] = y;
  }
}

void DrawSky() {
  int u = TruncInt(cameraX * Real(1.05));
  if (u > BackdropMaxX) u = BackdropMaxX;
  const int v = TruncInt(sceneryY) + TruncInt(cameraY);
  DrawSpriteRect(0, 0, stageBackdropImages[SkyBackdrop], u, v, u + 640, v + 480);
}

// Streak i of n at this frame: its look, and on odd frames a narrower base,
// shifted right and raised.
void DrawCloudStreak(int i, int n) {
  const int f = sceneFrame + i * (StreakCycle / n);
  const int e = ModTrunc(f, StreakCycle) / 2;
  const int l = ModTrunc(f, 2) != 0 ? 1 : 0;
  const StreakLook& look = kStreakLooks[e >= 0 ? e : -e];
  const Real width = (Real(12 - e) / Real(60) + Real(1)) * Real(720 - 80 * l);
  const Real height = Real(1.7478) * Real(look.height);
  const Real x = Real(40 * l + (30 * e - 360) / 12 - TruncInt(cameraX) - 40);
  const Real y = Real(439) - Real(436 - look.depth) * Real(0.65) - Real(TruncInt(cameraY)) -
                 Real(TruncInt(sceneryY - Real(20))) - Real((520 - look.top) * l) * Real(0.05) - Real(e / 2);
  DrawSpriteRotatedScaled(x, y, Real(0.04), stageTextureImages[CloudTexture], 0, look.top, 512, look.top + look.height,
                          width, height);
}

void DrawCloudStreaks() {
  KitSetDrawBrightness(10, 100, 255);
  drawBlendCode = Additive;
  drawAlpha = 255;
  KitSetTextureFilter(KitFilterBilinear);
  const int n = 5 - 2 * (simplifiedEffects != 0 ? 1 : 0);
  for (int i = 0; i < n; ++i) DrawCloudStreak(i, n);
  KitSetDrawBrightness(255, 255, 255);
}

}  // namespace

void UpdateFinalBackdrop() {
  ComputeSharedFrameValues();
  if (sceneSubFrame == 0) KeepShipsWithReynard();
  Real share = Real(0);
  if (PlayersCameraShare(&share)) cameraY = share + scrollY;
  DrawSky();
  DrawCloudStreaks();
}
