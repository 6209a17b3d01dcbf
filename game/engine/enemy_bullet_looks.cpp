// Enemy bullet looks: the shared drawing step (plain ball bullets, rotated
// elongated bullets and shells) and the special looks of the missiles, the
// boss rings, the satellites and the other large bullets.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullet_internal.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_clear.h"

namespace {

constexpr int kLeoTexture = 46;      // leo_tex3.png
constexpr int kCarrierTexture = 47;  // CV-117_tex.png
constexpr int kVillagoTexture = 52;  // Villago_tex.png

KitImageHandle StageTexture(int slot) { return stageTextureImages[slot]; }

// Plain: unrotated, centred by the rounded-up half size.
void DrawPlain(int i, KitImageHandle image, int w, int h, int x0, int y0) {
  const int left = SafeTrunc(enemyBullet.x[i] - Real((w + 1) / 2));
  const int top = SafeTrunc(enemyBullet.y[i] - bulletFrame.camYi - Real((h + 1) / 2));
  AddBulletSprite(left, top, image, x0, y0, x0 + w, y0 + h);
}

// Rotated by `turn`, pulled back along the flight by `offset`.
void DrawTurned(int i, KitImageHandle image, int w, int h, int x0, int y0, Real turn, int offset) {
  Real left = enemyBullet.x[i] - Real((w + 1) / 2);
  Real top = enemyBullet.y[i] - Real((h + 1) / 2) - bulletFrame.camYi;
  if (offset != 0) {
    Real c;
    Real s;
    BulletTrig(i, c, s);
    left = left - c * Real(offset);
    top = top - s * Real(offset);
  }
  AddBulletSpriteRotated(SafeTrunc(left), SafeTrunc(top), turn, image, x0, y0 - 1, x0 + w, y0 + h);
}

void DrawRotatedCell(int i, KitImageHandle image, int w, int h, int x0, int y0, int offset) {
  DrawTurned(i, image, w, h, x0, y0, enemyBullet.angle[i], offset);
}

// Linear filter and additive blend at the given alpha.
void BeginGlow(Real alpha) {
  SetBulletFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  SetDrawAlpha(-1, alpha);
}

// The shared step's settings again, after a special layer.
void EndGlow() {
  SetBulletFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
}

// A w x h box centred on (cx, cy) on screen, turned by `turn`.
void DrawCentred(Real cx, Real cy, Real turn, KitImageHandle image, int x0, int y0, int x1, int y1, Real w, Real h) {
  AddBulletSpriteRotatedScaled(cx - w / Real(2), cy - h / Real(2), turn, image, x0, y0, x1, y1, w, h);
}

Real ScreenY(int i) { return enemyBullet.y[i] - bulletFrame.camY; }

// Animation cells of the ball bullets by state: the 8-cell spin and the
// 12 x 2 cells of the medium and large balls.
int Spin16(int s) { return (s % 16) / 2; }
int BallColumn(int s) { return (s % 24) % 12; }
int BallRow(int s) { return (s % 24) / 12; }

// The smoke plume behind a missile.
void DrawMissileSmoke(int i, int s) {
  if (simplifiedEffects > 0) return;
  const int k = (playFrame + i) % 6;
  const int col = k / 3;
  const int row = k % 3;
  const Real g = MinReal(Real(0.07) * Real(s), Real(1)) * Real(0.45);
  Real c;
  Real sn;
  BulletTrig(i, c, sn);
  const Real cx = enemyBullet.x[i] - c * Real(12);
  const Real cy = ScreenY(i) - sn * Real(12);
  BeginGlow(MinReal(Real(0.06) * Real(s), Real(1)) * Real(0.26));
  DrawCentred(cx, cy, enemyBullet.angle[i] + kPi, smoke2Image, 99 + 186 * col, 374 + 30 * row, 284 + 186 * col,
              403 + 30 * row, Real(185) * g, Real(29) * g);
  EndGlow();
}

// The boss ring family (343, 344, 361, 371, 381).
void DrawRingLook(int i, int s) {
  const int code = enemyBullet.type[i];
  const int B = bossPhase + 4;
  const int t2 = bossAttackTimers[2];
  const Real fade = t2 > 1500 ? Real(25 - (t2 - 1500)) * Real(0.04) : Real(1);
  const Real a = -Real(enemyBullet.param[i]) * kTwoPi / Real(18000);
  const Real r = a - Real(0.1) * Real(playFrame);
  const int odd = playFrame % 2;
  int side1 = code == 371 ? 76 : 64 * B / 5;
  int side2 = code == 371 ? 138 : (45 * odd + 110) * B / 5;
  if (code != 371 && i % 2 == 1 && t2 >= 750) {
    const Real shrink = MaxReal(Real(1) - Real(0.003) * Real(t2 - 750), Real(0.85));
    side1 = SafeTrunc(Real(side1) * shrink);
    side2 = SafeTrunc(Real(side2) * shrink);
  }
  const Real cx = enemyBullet.x[i];
  const Real cy = ScreenY(i);
  const int h4 = framePhaseHalf4;
  BeginGlow(fade);
  DrawCentred(cx, cy, a, bomber2Image, 448, 96 + 65 * h4, 512, 160 + 65 * h4, Real(side1), Real(side1));
  BeginGlow((Real(0.6) + Real(0.4) * Real(odd)) * fade);
  const Real turn = r - kPi / Real(12);
  DrawCentred(cx, cy, turn, bomberImage, 256, 383, 384, 511, Real(side2), Real(side2));
  if (s < 40) {
    const int side3 = (odd * 80 + 110) * (40 - s) * B / 5 / 40;
    BeginGlow(Real(0.6));
    DrawCentred(cx, cy, turn, bomberImage, 383, 383, 511, 511, Real(side3), Real(side3));
  }
  if (t2 == 1525) enemyBullet.state[i] = 1018;
}

// The satellite family (369, 376, 377, 378).
void DrawSatelliteLook(int i, int s) {
  const int code = enemyBullet.type[i];
  int n = 120;
  if (code == 369 && bossFightActive <= 0) {
    if (s >= 90 && s < 106) n = SafeTrunc((Real(0.25) * Real(framePhase3) + Real(1.8)) * Real(120));
    if (s >= 106) n = (120 - s) * 200 / 14;
  }
  if (code == 376) n = 102;
  if (code == 377) n = 114;
  if (code == 378) n = 2 * (20 - s > 0 ? 20 - s : 0) + 60;
  const Real cx = enemyBullet.x[i];
  const Real cy = ScreenY(i);
  const int h4 = framePhaseHalf4;
  const Real inner = Real(0.8) * Real(n);
  BeginGlow(Real(1));
  DrawCentred(cx, cy, -Real(enemyBullet.param[i]) * kTwoPi / Real(18000), bomber2Image, 448, 96 + 65 * h4, 512,
              160 + 65 * h4, inner, inner);
  if (code != 378) {
    const Real outer = Real(1.2) * Real(n);
    BeginGlow(Real(0.8));
    DrawCentred(cx, cy, -Real(0.12) * Real(sceneFrame), bomberImage, 256, 383, 384, 511, outer, outer);
  }
  if (s == 120 && bossFightActive <= 0) enemyBullet.state[i] = 1018;
}

void DrawCannonLook(int i, int s) {
  const Real z = s < 20 ? Real((s + 5) * 94) / Real(25) : Real(94);
  const int h4 = framePhaseHalf4;
  const KitImageHandle image = StageTexture(kCarrierTexture);
  const Real cx = enemyBullet.x[i];
  const Real cy = ScreenY(i);
  BeginGlow(Real(1));
  const Real size = Real(0.8) * z;
  DrawCentred(cx, cy, enemyBullet.angle[i], image, 133 + 66 * h4, 65, 198 + 66 * h4, 130, size, size);
  const Real back = Real(0.65) * ((Real(94) + z) / Real(2));
  AddBulletSpriteRotatedScaled(cx - back, cy - back,
                          -Real(0.12) * Real(sceneFrame) * Real(1 - 2 * enemyBullet.param[i]), image, 1, 62, 64,
                          125, Real(122.2), Real(122.2));
}

}  // namespace

void DrawRevengeBullet(int i, int s) {
  const int row = enemyBullet.type[i] / 100;
  const int left = SafeTrunc(enemyBullet.x[i] - Real(14));
  const int top = SafeTrunc(enemyBullet.y[i] - Real(14) - bulletFrame.camYi);
  int column = -1;
  if (s < 24) column = 13 - s / 3;
  if (s >= 24 && s < 36) column = 5 - (s - 24) / 2;
  if (column >= 0) AddBulletSprite(left, top, bulbreakImage, column * 28, row * 28, column * 28 + 28, row * 28 + 28);
  if (s < 30) return;
  const int code = enemyBullet.type[i];
  const int base = code == 99 ? 194 : (code == 399 ? 290 : 242);
  const int x0 = 35 * (((s % 12) / 2) % 3) + 2;
  const int y0 = base + 24 * ((s % 12) / 6);
  const int w = s < 40 ? (s - 30) / 3 + 27 : 31;
  const int h = s < 40 ? s - 3 : 18;
  Real c;
  Real sn;
  BulletTrig(i, c, sn);
  const Real bx = enemyBullet.x[i] - Real((w + 1) / 2) - c * Real(3);
  const Real by = enemyBullet.y[i] - Real((h + 1) / 2) - bulletFrame.camYi - sn * Real(3);
  EndGlow();
  AddBulletSpriteRotatedScaled(bx, by, enemyBullet.angle[i], bulletsImage, x0, y0 - 1, x0 + 34, y0 + 23, Real(w), Real(h));
  if (s < 32) {
    drawBlendCode = Additive;
    SetDrawAlpha(-1, Real(s - 22) * Real(0.1));
    AddBulletSpriteRotatedScaled(bx, by, enemyBullet.angle[i], bulletsImage, x0, y0 - 1, x0 + 34, y0 + 23, Real(w),
                            Real(h));
  }
}

void DrawDelayedBulletGlow(int i) {
  const int state = enemyBullet.state[i];
  const int param = enemyBullet.param[i];
  if (state >= 18 && state <= 23) {
    const int column = 2 - (state - 18) / 2;
    const int row = enemyBullet.type[i] / 100;
    AddBulletSprite(SafeTrunc(enemyBullet.x[i] - Real(14)), SafeTrunc(enemyBullet.y[i] - Real(14) - bulletFrame.camYi),
                   bulbreakImage, column * 28, row * 28, column * 28 + 28, row * 28 + 28);
  }
  if (state < 8 * param + 18) {
    int g = 15 * state < 80 ? 15 * state : 80;
    if (state > 8 * param + 13) g = (8 * param - state) * 15 + 275;
    const int side = SafeTrunc(Real(framePhase3 + 4) * Real(g) * Real(0.1175));
    BeginGlow(Real(1));
    DrawCentred(enemyBullet.x[i], ScreenY(i), Real(0.11666) * Real(state), StageTexture(kVillagoTexture), 201, 1,
                266, 65, Real(side), Real(side));
    EndGlow();
  }
}

void DrawBulletLook(int i) {
  const int code = enemyBullet.type[i];
  const int s = enemyBullet.state[i];
  const int fp8 = framePhase8;
  const int h4 = framePhaseHalf4;
  switch (code) {
    // Small ball bullets.
    case 0: DrawPlain(i, bullEneImage, 13, 13, 13 * fp8, 0); return;
    case 1: DrawPlain(i, bullEneImage, 14, 15, 14 * fp8, 13); return;
    case 2: DrawPlain(i, bullEneImage, 22, 22, 22 * fp8, 28); return;
    case 200: DrawPlain(i, bullEneImage, 14, 14, 14 * fp8, 51); return;
    case 201: DrawPlain(i, bullEneImage, 16, 16, 16 * fp8, 65); return;
    case 202: DrawPlain(i, bullEneImage, 26, 26, 26 * fp8, 81); return;
    case 20: DrawPlain(i, bullEneImage, 17, 17, 17 * Spin16(s), 341); return;
    case 21: DrawPlain(i, bullEneImage, 21, 21, 21 * Spin16(s), 320); return;
    case 19: case 22: case 34: DrawPlain(i, bullEneImage, 27, 27, 27 * Spin16(s), 293); return;
    case 100: DrawPlain(i, bullEneImage, 17, 17, 17 * Spin16(s), 211); return;
    case 101: DrawPlain(i, bullEneImage, 21, 21, 21 * Spin16(s), 190); return;
    case 102: case 120: case 128: DrawPlain(i, bullEneImage, 27, 27, 27 * Spin16(s), 163); return;
    case 302: case 306:
      DrawPlain(i, bullEneImage, 17, 17, 17 * ((enemyBullet.param[i] % 16) / 2), 276);
      return;
    case 307: case 346: case 350: case 353: DrawPlain(i, bullEneImage, 21, 21, 21 * Spin16(s), 255); return;
    case 308: case 352: case 365: case 382: DrawPlain(i, bullEneImage, 27, 27, 27 * Spin16(s), 228); return;
    case 6: DrawPlain(i, bullBallSImage, 18, 18, 18 * ((s % 10) / 2), 36); return;
    case 106: case 107: DrawPlain(i, bullBallSImage, 18, 18, 18 * ((s % 10) / 2) + 95, 36); return;
    case 207: DrawPlain(i, bullBallSImage, 17, 17, 95 + 17 * ((s % 10) / 2), 19); return;
    case 208: DrawPlain(i, bullBallSImage, 19, 19, 95 + 19 * ((s % 10) / 2), 0); return;
    case 314: DrawPlain(i, bullBallSImage, 18, 18, 18 * ((enemyBullet.param[i] % 10) / 2), 54); return;
    case 7: DrawPlain(i, bullBallS2Image, 17, 17, 17 * (s % 20), 19); return;
    case 8: case 39: DrawPlain(i, bullBallS2Image, 19, 19, 19 * (s % 20), 0); return;
    case 309: case 347: DrawPlain(i, bullBallS2Image, 17, 17, 17 * (s % 20), 55); return;
    case 310: {
      int& param = enemyBullet.param[i];
      DrawPlain(i, bullBallS2Image, 19, 19, 19 * (param % 20), 36);
      param += 1;
      return;
    }
    case 317: case 327: case 337: DrawPlain(i, bullBallS2Image, 19, 19, 19 * (s % 20), 36); return;
    case 9: case 18: case 24: case 31: case 40: case 60: case 62:
      DrawPlain(i, bullBallMImage, 34, 34, 34 * BallColumn(s), 34 * BallRow(s));
      return;
    case 125: case 136: case 138: case 209: case 212: case 215:
      DrawPlain(i, bullBallMImage, 34, 34, 34 * BallColumn(s), 34 * BallRow(s) + 68);
      return;
    case 300: case 320: case 330: case 331: case 336: case 340: case 351: case 374: case 379:
      DrawPlain(i, bullBallMImage, 34, 34, 34 * BallColumn(s), 34 * BallRow(s) + 136);
      return;
    case 10: case 38: case 44: case 65:
      DrawPlain(i, bullBallLImage, 39, 39, 39 * BallColumn(s), 39 * BallRow(s));
      return;
    case 124: case 210: case 213:
      DrawPlain(i, bullBallLImage, 39, 39, 39 * BallColumn(s), 39 * BallRow(s) + 78);
      return;
    case 301: case 339: case 342: case 358:
      DrawPlain(i, bullBallLImage, 39, 39, 39 * BallColumn(s), 39 * BallRow(s) + 156);
      return;

    // Elongated bullets.
    case 3: case 11: case 47: DrawRotatedCell(i, bulletsImage, 21, 11, 2 + 25 * h4, 2, 0); return;
    case 103: case 111: case 123: DrawRotatedCell(i, bulletsImage, 21, 11, 2 + 25 * h4, 17, 0); return;
    case 303: case 360: case 364: DrawRotatedCell(i, bulletsImage, 21, 11, 52 + 25 * h4, 2, 0); return;
    case 4: case 23: case 25: case 30: case 32: case 35: case 45:
    case 104: case 126: case 134:
    case 304: case 321: case 322: case 341: case 363: {
      const int base = code < 100 ? 194 : (code < 300 ? 242 : 290);
      DrawRotatedCell(i, bulletsImage, 34, 23, 2 + 35 * (((s % 12) / 2) % 3), base + 24 * ((s % 12) / 6), 4);
      return;
    }
    case 5: DrawRotatedCell(i, bulletsImage, 33, 24, 2 + 34 * h4, 74, 4); return;
    case 16: case 53: DrawRotatedCell(i, bulletsImage, 24, 13, 2 + 27 * (s % 4), 99, 1); return;
    case 116: DrawRotatedCell(i, bulletsImage, 24, 13, 2 + 27 * (s % 4), 355, 1); return;
    case 316: case 345: DrawRotatedCell(i, bulletsImage, 24, 13, 2 + 27 * (s % 4), 339, 1); return;
    case 17: DrawTurned(i, bulletsImage, 16, 16, 1 + 18 * ((s % 8) / 2), 175, Real(0.5) * Real(s), 0); return;
    case 50: case 51: case 52: case 66: DrawRotatedCell(i, bulletsImage, 22, 14, 2 + 26 * ((s % 4) / 2), 403, 2); return;
    case 129: case 130: DrawRotatedCell(i, bulletsImage, 22, 14, 54 + 26 * ((s % 4) / 2), 403, 2); return;
    case 356: case 366: case 367: DrawRotatedCell(i, bulletsImage, 22, 14, 2 + 26 * ((s % 4) / 2), 420, 2); return;
    case 362: {
      const int x0 = 2 + 26 * ((s % 4) / 2);
      Real c;
      Real sn;
      BulletTrig(i, c, sn);
      const Real back = Real(0.8) * enemyBullet.speed[i] + Real(2);
      BeginGlow(Real(0.7));
      AddBulletSpriteRotated(SafeTrunc(enemyBullet.x[i] - Real(11) - c * back),
                        SafeTrunc(enemyBullet.y[i] - Real(7) - bulletFrame.camYi - sn * back), enemyBullet.angle[i],
                        bulletsImage, x0, 419, x0 + 22, 434);
      EndGlow();
      DrawRotatedCell(i, bulletsImage, 22, 14, x0, 420, 2);
      return;
    }
    case 29: case 36: case 41: case 54: case 58: case 63: case 64:
      DrawRotatedCell(i, bulletsImage, 28, 13, 2 + 31 * h4, 371, 3);
      return;
    case 119: case 211: DrawRotatedCell(i, bulletsImage, 28, 13, 64 + 31 * h4, 371, 3); return;
    case 318: case 325: case 335: case 338: case 348: case 357:
      DrawRotatedCell(i, bulletsImage, 28, 13, 2 + 31 * h4, 387, 3);
      return;
    case 121: DrawRotatedCell(i, bulletsImage, 28, 7, 2 + 31 * ((s % 8) / 4), 78, 0); return;
    case 305: DrawRotatedCell(i, bulletsImage, 28, 7, 2 + 31 * ((s % 8) / 4), 88, 0); return;
    case 400: DrawRotatedCell(i, bulletsImage, 30, 9, 2 + 33 * ((s % 8) / 4), 65, 0); return;
    case 55: case 67: case 68: case 132: case 133: case 135: case 368: case 380:
      DrawMissileSmoke(i, s);
      DrawRotatedCell(i, bulletsImage, 36, 22, 2 + 40 * ((s % 4) / 2), 437 + 25 * (code / 100 - code / 300), 1);
      return;

    // Shells.
    case 26: case 27: case 42: case 43: case 46:
      DrawRotatedCell(i, bullets2Image, 42, 33, 2, 2 + 34 * (s % 6), 4);
      return;
    case 117: case 122: case 137: case 214:
      DrawRotatedCell(i, bullets2Image, 42, 33, 45, 2 + 34 * (s % 6), 4);
      return;
    case 319: case 323: case 326: case 328: case 332: case 333: case 354: case 373: case 375:
      DrawRotatedCell(i, bullets2Image, 42, 33, 88, 2 + 34 * (s % 6), 4);
      return;
    case 37: case 334:
      DrawTurned(i, bullets2Image, 42, 33, code == 37 ? 2 : 88, 2 + 34 * (s % 6),
                 Real(enemyBullet.param[i]) * kTwoPi / Real(3600), 4);
      return;
    case 28: case 33: case 48: DrawRotatedCell(i, bullets2Image, 27, 17, 136, 2 + 18 * (s % 5), 0); return;
    case 118: case 131: DrawRotatedCell(i, bullets2Image, 27, 17, 136, 94 + 18 * (s % 5), 0); return;
    case 324: case 329: case 355: DrawRotatedCell(i, bullets2Image, 27, 17, 167, 2 + 18 * (s % 5), 0); return;
    case 383:
      DrawDelayedBulletGlow(i);
      if (s >= 100) DrawRotatedCell(i, bullets2Image, 27, 17, 167, 2 + 18 * (s % 5), 0);
      return;
    case 49: case 57: case 127: case 349: case 359: case 372: {
      const int base = (code == 127) ? 87 : (code >= 300 ? 172 : 2);
      DrawRotatedCell(i, bullets3Image, 63, 39, 64 * ((s % 15) % 8), base + 42 * ((s % 15) / 8), 11);
      return;
    }

    // Special looks.
    case 56: {
      const Real alpha = MinReal(Real(s) / Real(8), Real(1));
      BeginGlow(alpha);
      DrawCentred(enemyBullet.x[i], ScreenY(i), enemyBullet.angle[i], StageTexture(kLeoTexture), 1, 1, 131, 36,
                  Real(130), Real(35));
      return;
    }
    case 59:
      RunLookStepEmitter(i);
      if (enemyBullet.state[i] != s) return;
      DrawCannonLook(i, s);
      return;
    case 343: case 344: case 361: case 371: case 381: DrawRingLook(i, s); return;
    case 369: case 376: case 377: case 378: DrawSatelliteLook(i, s); return;
    case 384: case 385: RunLookStepEmitter(i); return;
    default:
      if (code % 100 == 99) DrawRevengeBullet(i, s);
      return;
  }
}
