// leo's drawing: the two pairs of blinking navigation lights, the gun pods
// with their spinning barrels, the body, the rotor hub, the main rotor (four
// blades as textured quads on a squashed, tilted disc with a motion trail)
// and the tail rotor. The whole body flashes green when hit.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/stages/stage5/leo_parts.h"
#include "kit/kit.h"

namespace {

int LeoX() { return TruncInt(enemy.x[LeoRow]); }
int LeoY() { return TruncInt(enemy.y[LeoRow]) - TruncInt(cameraY); }

// A pair of lights, blinking for 6 frames in 80: a strip of st5_light.png
// (source y) and a dot (source x), each at its offset from leo's point.
struct LightPair {
  int stripSrcY, stripDx, stripDy;
  int dotSrcX, dotDx, dotDy;
};
constexpr LightPair kUnderLights = {179, -336, 2, 28, -201, -3};
constexpr LightPair kTopLights = {1, -44, 138, 2, 91, 133};

void DrawLights(const LightPair& l) {
  const int s = sceneFrame % 80;
  if (s >= 6) return;
  const KitImageHandle image = stageTextureImages[LeoLightTexture];
  const int x = LeoX() + TruncInt(shakeOffsetX);
  const int y = LeoY() + TruncInt(shakeOffsetY);
  const Real strip = Real(6 - s) / Real(6);
  const Real dot = Real(0.2) * Real(5 - s);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(strip * strip * Real(255));
  ApplyBlendCode();
  KitDrawImageRect(x + l.stripDx, y + l.stripDy, 2, l.stripSrcY, 294, 14, image, 1, 0);
  drawAlpha = TruncInt(dot * dot * Real(255));
  ApplyBlendCode();
  KitDrawImageRect(x + l.dotDx, y + l.dotDy, l.dotSrcX, 16, 24, 24, image, 1, 0);
  drawBlendCode = Alpha;
}

// A gun pod: its cell's top-left at (pivot - offset) + reach along its angle.
void DrawPod(int i, int dx, int dy, Real reach, Real turn, int x0, int y0, int x1, int y1) {
  const Real a = leoGunAngle[i];
  const int flash = enemy.flashTimer[LeoRow];
  const KitImageHandle image =
      FlashImage(stageTextureImages[LeoPartsTexture], stageTextureImages[LeoPartsFlashTexture], flash);
  DrawSpriteRotatedFlash(TruncInt(enemy.x[LeoRow] + Real(dx) + reach * Cos(a)),
                         TruncInt(enemy.y[LeoRow] + Real(dy) + reach * Sin(a)) - TruncInt(cameraY), a - turn, image,
                         flash % 2, x0, y0, x1, y1);
}

void DrawPods() {
  const int n = leoGunSpin / 100 % 6;
  const int c = n % 3, r = n / 3;
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawPod(0, -134, 4, Real(30.41), Real(2.89), 61 * c + 1, 29 * r + 77, 61 * c + 59, 29 * r + 103);
  DrawPod(1, 7, 61, Real(34.93), Real(2.911), 75 * c + 1, 38 * r + 1, 75 * c + 73, 38 * r + 36);
  const int flash = enemy.flashTimer[LeoRow];
  DrawSpriteRotatedFlash(
      LeoX() + 16, LeoY() + 64, (leoGunAngle[1] - Real(2.911)) * Real(0.9),
      FlashImage(stageTextureImages[LeoPartsTexture], stageTextureImages[LeoPartsFlashTexture], flash), flash % 2, 184,
      77, 223, 97);
}

// The quad of blade angle A in trail layer j (the screen points, shake added).
void DrawBlade(Real A, int j, KitImageHandle image) {
  const Real tilt = Real(-0.169);
  const Real x0 =
      enemy.x[LeoRow] - Real(40) - Real(27) * (Cos(A - Real(0.672)) - Cos(A)) + Real(TruncInt(shakeOffsetX));
  const Real y0 = enemy.y[LeoRow] - Real(80) - cameraY - Real(6.48) * (Sin(A - Real(0.672)) - Sin(A)) + Real(j) +
                  Real(TruncInt(shakeOffsetY));
  Real qx[4], qy[4];
  for (int l = 0; l < 4; ++l) {
    const Real along = (l == 0 || l == 3) ? Real(-27) : Real(265);
    const Real side = l <= 1 ? A - kHalfPi : A + kHalfPi;
    const Real X = along * Cos(A) + Real(86.5) * Cos(side);
    const Real Y = (along * Sin(A) + Real(86.5) * Sin(side)) * Real(0.24);
    qx[l] = X * Cos(tilt) - Y * Sin(tilt) + x0;
    qy[l] = X * Sin(tilt) + Y * Cos(tilt) + y0;
  }
  KitDrawImageQuad(qx[0].Value(), qy[0].Value(), qx[1].Value(), qy[1].Value(), qx[2].Value(), qy[2].Value(),
                   qx[3].Value(), qy[3].Value(), image, 1);
}

void DrawRotor(int t) {
  const int timer = enemy.flashTimer[LeoRow];
  const KitImageHandle image =
      FlashImage(stageTextureImages[LeoRotorTexture], stageTextureImages[LeoRotorFlashTexture], timer);
  const bool flash = timer % 2 == 1 && noDamageFlash == 0 && preDrawnFlashImages == 0;
  const int layers = simplifiedEffects != 0 ? 1 : 2;
  KitSetTextureFilter(KitFilterBilinear);
  for (int b = 0; b < 4; ++b) {
    for (int j = 0; j <= 2; j += 2) {
      for (int k = 0; k < layers; ++k) {
        const Real A = Real(k + j / 2) * Real(0.066) - Real(0.23) * Real(t) + Real(b) * kHalfPi;
        drawBlendCode = Alpha;
        drawAlpha = TruncInt(Real(0.97) / Real(j + 2 * k + 1) * Real(255));
        ApplyBlendCode();
        if (!flash) {
          DrawBlade(A, j, image);
          continue;
        }
        KitSetDrawBrightness(55, 255, 55);
        DrawBlade(A, j, image);
        KitSetBlendMode(KitBlendAdd, 100);
        KitSetDrawBrightness(190, 255, 190);
        DrawBlade(A, j, image);
        KitSetDrawBrightness(255, 255, 255);
      }
    }
  }
}

}  // namespace

void DrawLeoUnderLights() { DrawLights(kUnderLights); }

void DrawLeoBody(int t) {
  const int flash = enemy.flashTimer[LeoRow];
  const KitImageHandle body =
      FlashImage(stageSpriteImages[LeoBodySprite], stageSpriteImages[LeoBodyFlashSprite], flash);
  const int x = LeoX();
  const int y = LeoY();
  DrawPods();
  DrawSpriteRectFlash(x - 245, y - 171, body, flash % 2, 0, 46, 505, 365);
  const int hub = sceneFrame % 7;
  DrawSpriteRectFlash(x - 69, y - 88, body, flash % 2, 62 * hub, 0, 62 * hub + 62, 46);
  DrawRotor(t);
  const int g = 23 * ((sceneFrame % 4) / 2);
  DrawSpriteRectFlash(x - 76, y - 97, body, flash % 2, 434, g, 505, g + 23);
  DrawLights(kTopLights);
}
