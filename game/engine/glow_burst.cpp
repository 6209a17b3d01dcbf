// The requested glow of the stage-1 boss and the 20-frame screen burst that
// ends each boss dialogue.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/overlays.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int GlowTextureSlot = 8;  // "Eshotl2.png" of stage 1
// Shards occupy particle slots 450 through 499; these two constants bound every loop and index in
// the burst.
constexpr int ShardFirst = 450;
constexpr int ShardCount = 50;

int Mod(int a, int b) { return ModTrunc(a, b); }

// Slot i (450..499) of the particle table, set up for the burst frame b.
void SetUpShard(int i, int b) {
  // Called with the slot number itself (450..499), not 0..49, so the slot enters the integer
  // mixes. c is b - 2, so the first burst frame (b 19) uses c 17. The truncating remainders keep a
  // under 100 and sp and d under 500 in magnitude.
  const int c = b - 2;
  const int a = Mod(WrapAdd(WrapMul(WrapAdd(WrapMul(WrapMul(3 * i + 4, i + 1), 463), 284 * c), i), 789 * c), 100);
  const int sp = Mod(WrapAdd(WrapMul(WrapAdd(WrapMul(i + 3, c), 2), c), WrapMul(1141, WrapMul(i, i))), 500);
  const int d = Mod(WrapAdd(WrapMul(WrapAdd(WrapAdd(WrapMul(5 * b + 76, i + 1), 18 * i), 108), i), 42 * c), 500);
  const int slot = i;
  // a counts hundredths of a full turn: a = 25 gives an angle of pi/2.
  particle.angle[slot] = Real(a) * Real(2) * kPi / Real(100);
  // Example: sp 100 at b 19 gives 0.6 + 0.05 + 0.5 = 1.15. Shards set up later in the burst get
  // less of the (20 - b) term.
  particle.speed[slot] = Real(sp) * Real(0.006) + Real(20 - b) * Real(0.05) + Real(0.5);
  // x is the distance from the screen centre, starting at 20 plus a tenth of d, which is 20 to
  // 69.9 for non-negative d.
  particle.x[slot] = Real(d) * Real(0.1) + Real(20);
}

}  // namespace

// Draws only when glowRequested is 1, centred on the requested point, with cameraY subtracted from
// y. It always restores the nearest filter and alpha blending and clears the request, so each
// request lasts a single call.
void DrawRequestedGlow() {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  if (glowRequested == 1) {
    drawAlpha = 255;
    DrawSpriteRectStretched(Real(glowRequestX - glowRequestWidth / 2),
                            Real(glowRequestY - glowRequestHeight / 2 - TruncInt(cameraY)),
                            stageTextureImages[GlowTextureSlot], 0, 0, 128, 128, Real(glowRequestWidth),
                            Real(glowRequestHeight));
  }
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  glowRequested = 0;
}

void DrawScreenBurst() {
  if (screenBurstTimer <= 0) return;
  // Counts down before use, so a timer of 20 yields b from 19 down to 0 over 20 calls and then
  // stops.
  screenBurstTimer -= 1;
  const int b = screenBurstTimer;
  const int s = simplifiedEffects != 0 ? 1 : 0;
  drawBlendCode = Additive;

  // 1. Shards.
  if (b == 19) {
    // State 1 marks a shard as needing set-up. All 50 shards are marked on the first frame, but
    // only the first n are drawn.
    for (int i = 0; i < ShardCount; ++i) particle.state[ShardFirst + i] = 1;
  }
  // The shard count grows with elapsed frames. At b 15 with full effects it is 4 * 5 = 20, and it
  // is capped at 50 (30 when simplified).
  int n = (4 - s) * (20 - b);
  if (n > 50 - 20 * s) n = 50 - 20 * s;
  if (n > ShardCount) n = ShardCount;
  for (int i = 0; i < n; ++i) {
    const int slot = ShardFirst + i;
    if (particle.state[slot] <= 0) continue;
    // Set-up happens on a shard's first drawn frame and again after it passes 400 and is reset to
    // 1 below, which respawns it near the centre.
    if (particle.state[slot] == 1) SetUpShard(slot, b);
    const Real d = particle.x[slot];
    // Farther shards are brighter. d 100 gives 0.2025, or alpha 51; from about d 371 the cap 0.48
    // (alpha 122) holds.
    Real strength = Real(0.001025) * d + Real(0.1);
    if (strength > Real(0.48)) strength = Real(0.48);
    drawAlpha = TruncInt(strength * Real(255));
    const Real h = Real(0.08) * d + Real(9);
    const Real w = (Real(0.255) * d + Real(108)) * h * Real(0.05);
    const Real angle = particle.angle[slot];
    const Real cx = Real(320) + d * Cos(angle);
    const Real cy = Real(240) + d * Sin(angle);
    DrawSpriteRotatedScaled(cx - w / Real(2), cy - h / Real(2), angle, serif2Image, 1, 349, 280, 376, w, h);
    // The shard moves by the old speed. The speed then grows using the already incremented state,
    // so the shards accelerate.
    particle.x[slot] = d + Real(4.1) * particle.speed[slot];
    particle.state[slot] += 1;
    particle.speed[slot] += Real(0.2) * Real(particle.state[slot]) + Real(0.45);
    if (particle.x[slot] > Real(400)) particle.state[slot] = 1;
  }

  // 2. Flash.
  if (b < 16) {
    // The flash peak depends on the stage. At b 0 on stage 1, the alpha is 16 * 255 * 0.2 / 88,
    // which truncates to 9.
    Real r = Real(0.2);
    if (stageNumber == 3) r = Real(1.0);
    if (stageNumber == 4) r = Real(0.8);
    if (stageNumber == 5) r = Real(0.56);
    DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, TruncInt(Real(16 - b) * Real(255) * r / Real(88)));
    if (s == 0) {
      KitCaptureScreen(0, 0, 640, 480, screenCaptureImage, 0);
      // With full effects, the captured screen is redrawn over itself with an alpha that rises
      // from 15 to 255 at b 0.
      drawAlpha = TruncInt(Real(16 - b) * Real(15.9375));
      ApplyBlendCode();
      KitDrawImageRect(TruncInt(shakeOffsetX), TruncInt(shakeOffsetY), 0, 0, 640, 480, screenCaptureImage, 1, 0);
    }
  }

  // 3. Band.
  if (b <= 9) {
    // The band widens 28 px per frame from the centre. At b 0, e is 252 and the band spans x
    // 68..572.
    const int e = (9 - b) * 28;
    const int l = 320 - e;
    const int q = 320 + e;
    KitSetBlendMode(KitBlendNone, 0);
    KitDrawImageStretched(l, 0, q, 480, fadeWhiteImage, 0);
    // The soft edges widen from 40 px at b 9 to 80 px at b 0.
    const int g = (9 - b) * 40 / 9 + 40;
    drawAlpha = 255;
    DrawSpriteRectStretched(Real(l - g), Real(0), tex001Image, 178, 1, 256, 63, Real(g), Real(480));
    DrawSpriteRectStretched(Real(q), Real(0), tex001Image, 178, 65, 256, 127, Real(g), Real(480));
  }
  drawBlendCode = Alpha;
}
