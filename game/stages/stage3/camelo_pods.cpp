// Camelo's two side pods: pod 0 (row 18) in the lower deck and pod 1 (row 19)
// in the front deck. Once the fight has passed a pod's threshold of
// destruction points it swings out of its hatch, sprays two turns of a
// rotating stream, swings back in and waits, on a cycle of 400 frames (500 on
// Easy). It can be hit only while it is out; its destruction scores, adds a
// destruction point and opens the way to its deck.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/stages/stage3/camelo_parts.h"

namespace {

// ---- The cycle ----

// The pod's reach out of its hatch.
int Reach(int c) {
  if (20 < c && c < 60) return c - 20;
  if (60 <= c && c <= 264) return 40;
  if (264 < c && c < 305) return 305 - c;
  return 0;
}

// The gun's lift.
int Lift(int c) {
  if (30 <= c && c < 75) return ((5 * c - 150) * 8) / 45;
  if (75 <= c && c < 250) return 40;
  if (250 <= c && c < 295) return ((295 - c) * 40) / 45;
  return 0;
}

// The fade in and out.
Real Opacity(int c) {
  if (c < 20) return Real(0.05) * Real(c);
  if (c > 305) return Real(0.05) * Real(325 - c);
  return Real(1);
}

// The gun's angle: a full turn every 80 frames of the spray, decreasing.
Real GunAngle(int c) {
  if (80 < c && c <= 240) return kTwoPi - Real((c - 80) % 80) * kTwoPi / Real(80);
  return Real(0);
}

int ScreenY(Real y) { return TruncInt(y) - TruncInt(cameraY); }

// ---- Hits ----

void KillPod(int row) {
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  KillCameloPiece(row, {ArmDownSound, 1, 360, 1, {x - Real(20), y - Real(20) - cameraY, x + Real(120), y + Real(180) - cameraY},
                        x + Real(43), y + Real(23)});
}

void TestPod(int row, int c) {
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  // Only while it is out.
  if (enemy.hitPoints[row] <= 0 || !CameloFighting() || c <= 40 || c >= 295) return;
  if (CameloIntact(row)) TakeLockOnTarget(row, CameloLockSize);
  RefreshLockPoint(row, x + Real(48), y + Real(28) - cameraY);
  TestShotBox(row, x - Real(15), y - Real(15) - cameraY, x + Real(110), y + Real(70) - cameraY, true);
  TestBombs(row, x, y, true);
  CountDownFlash(row);
  if (enemy.hitPoints[row] < 1) KillPod(row);
}

// ---- Out of its hatch ----

void DrawPod(int side, int c, Vibration v) {
  const int row = SidePodRow + side;
  const int deck = LowerDeckRow + side;
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  const Real G = bossAimAngles[PodGunAngle + side];
  const int e = Reach(c);
  const int l = Lift(c);
  const Real a = Opacity(c);
  const int flash = enemy.flashTimer[row] % 2;
  int g = 2;
  if (PiTimes(0.25) < G && G < PiTimes(1.75)) g = 1;
  if (PiTimes(0.75) < G && G < PiTimes(1.25)) g = 0;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  if (a == Real(1)) {
    DrawCameloPiece(Camelo4Sprite, deck, x + Real(v.vx - 1), y + Real(v.vy), 325, 142, 410, 185);
    drawAlpha = TruncInt((Real(0.65) - Real(0.35) * Real(enemy.flashTimer[row])) * Real(255));
    DrawSpriteRotated(TruncInt(x) + e / 20 + v.vx, ScreenY(y) + e / 4 + v.vy, G, stageTextureImages[CameloTexture],
                      0, 120, 85, 163);
    if (l > 0) {
      DrawSpriteRotatedFlash(TruncInt(x + Real(9) + Real(l) * Cos(G)) + e / 10 + v.vx,
                             ScreenY(y - Real(1) + Real(l) * Sin(G)) + e / 10 + v.vy, G, CameloTextureImage(row),
                             flash, 74 * g + 2, 2, 74 * g + 74, 47);
    }
  }
  drawAlpha = TruncInt(a * Real(255));
  DrawSpriteRotatedFlash(TruncInt(x) + e / 10 + v.vx - (2 - side), ScreenY(y) + e / 10 + v.vy, G,
                         CameloTextureImage(row), flash, 86 * side, 75, 85 * side + 86, 118);
}

// Two full turns of a stream from one barrel (two from Hard on; four
// bullets a barrel on Extreme).
void Spray(int side, int c, const DifficultyTerms& T) {
  const int q = T.N + 3 * (T.E + 1);
  if (c <= 80 || c >= 240 || c % q != 0) return;
  const int row = SidePodRow + side;
  const Real G = bossAimAngles[PodGunAngle + side];
  const int lastU = (T.E > 0 || T.N > 0) ? 1 : -1;
  for (int u = 1; u >= lastU; u -= 2) {
    const Real barrel = G + Real(u) * kHalfPi;
    const Real ox = enemy.x[row] + Real(47) + Real(75) * Cos(G) + Real(14) * Cos(barrel);
    const Real oy = enemy.y[row] + Real(29) + Real(75) * Sin(G) + Real(14) * Sin(barrel);
    for (int m = 0; m <= T.V; ++m) {
      for (int i = 0; i <= 3 * T.X; ++i) {
        const Real angle = G + Real(0.1) * Real(u) + Real(i - (3 * T.X) / 2) * Real(0.24);
        const Real speed = Real(4.2) + Real(0.6) * Real(side) + Real(0.5) * Real(m) + Real(0.7) * Real(T.V) - Real(T.X);
        FireCameloBullet(34 + 273 * T.X, ox, oy, Real(3), angle, speed);
      }
    }
  }
}

}  // namespace

void UpdateCameloSidePod(int side) {
  side = side == 1 ? 1 : 0;
  const int row = SidePodRow + side;
  const int deck = LowerDeckRow + side;
  const DifficultyTerms T = SecondGenerationTerms();
  const int threshold = side == 0 ? 7 - 3 * T.V : 21 - 2 * T.V;
  int& counter = bossAttackTimers[PodCycleTimer + side];
  if (bossPhase > threshold) counter += 1;
  const int c = counter % (100 * (T.E + 4));
  if (enemy.alive[row] > 0) {
    TestPod(row, c);
    if (c == 294) {  // swinging back in
      ReleaseLockOnTarget(row);
      enemy.lockOnTarget[row] = -1;
      enemy.flashTimer[row] = 0;
    }
    enemy.age[row] += 1;
    RunCameloSeries(row);
  }
  // The front deck carries pod 1 (odd vibration), the lower deck pod 0.
  const Vibration v = CameloVibration(side == 1);
  if (1 <= c && c <= 324 && CameloIntact(row)) {
    bossAimAngles[PodGunAngle + side] = GunAngle(c);
    DrawPod(side, c, v);
    Spray(side, c, T);
  }
  if (!CameloIntact(row) && enemy.alive[deck] > 0) {
    DrawCameloPiece(Camelo4Sprite, deck, enemy.x[row] + Real(v.vx), enemy.y[row] + Real(v.vy), 325, 142, 408, 185);
  }
  currentSlot = CameloCoreRow;
}
