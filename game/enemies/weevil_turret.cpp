// The Weevil's turret, drawing and attacks: the turret turns toward the
// aimed player between its bursts, the body is assembled from the Weevil and
// Weecat sheets with the walking bob, and three families fire: the turret's
// twin-barrel bursts (both forms), the wide fan from the front (Weevil only)
// and the double elliptic ring (Weecat only). Instance 0 is covered by a
// piece of the scenery in one stretch of stage 4.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/weevil_parts.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"
#include "game/core/run_state.h"

namespace {

constexpr int WeevilSpriteSlot = 167;
constexpr int WeevilFlashSlot = 168;
constexpr int WeecatSpriteSlot = 169;
constexpr int WeecatFlashSlot = 170;
constexpr int ShadowSpriteSlot = 171;
constexpr int BarrelTextureSlot = 13;       // Thruster2.png
constexpr int BarrelFlashTextureSlot = 67;  // Thruster2_.png
constexpr int CoverBackdropSlot = 84;       // stage4_3b.png
constexpr int CoverFrom = 4770;             // the cover's stage frames, both ends excluded
constexpr int CoverTo = 7000;
constexpr int FinalForm = 10000;
// The turret angle is held within pi - 0.1 to pi + 0.3 radians and turns at most 0.005 a frame
// toward its aim.
constexpr Real TurretLow = Real(kPi.Value() - 0.1);
constexpr Real TurretHigh = Real(kPi.Value() + 0.3);
constexpr Real TurretStep = Real(0.005);

// True for instance 0 on the stage frames strictly between CoverFrom and CoverTo; it switches the
// shadow's drawing and draws the cover piece.
bool Covered(int i) { return i == 0 && CoverFrom < sceneFrame && sceneFrame < CoverTo; }

// The frame's terms: S0 Easy, S1 Normal, S2 Very Hard, S3 Extreme; d the
// form (1 Weecat), L the turret cycle.
struct Terms {
  int S0, S1, S2, S3;
  int Q, d, L;
};

Terms FrameTerms(int i) {
  const DifficultyTerms t = SecondGenerationTerms();
  const int Q = weevilFormTimer[i];
  const int d = Q > 0 ? 1 : 0;
  // L is the turret cycle, halved in the Weecat form: Easy gives 360 (Weecat 180), Normal 280
  // (140), and any other difficulty 160 (80).
  return {t.E, t.N, t.V, t.X, Q, d, (200 * t.E + 120 * t.N + 160) / (d + 1)};
}

// ---- Turret ----

void SetBurstAndTrack(WeevilFrame& f, const Terms& T) {
  const int slot = f.slot;
  // T0 is 120 for patterns 0 to 2 and 160 for 3 to 5; it is the age at which the Weevil's cycle
  // starts.
  const int T0 = 40 * (enemy.pattern[slot] / 3 + 3);
  // The Weevil's phase counts from age T0, and adding 2L, at least 320, keeps the sum
  // non-negative. The Weecat's phase counts from form timer 20, so its cycle starts 20 frames
  // after the transformation.
  f.phase = T.d == 0 ? ModTrunc(f.age + 2 * T.L - T0, T.L) : ModTrunc(T.Q + T.L - 20, T.L);
  const int G = 100 * T.S0 + 60 * T.S1 + 50;
  int B = 0;
  // The Weevil holds the burst flag for the first 200E + 120N + 100 phases of each cycle once its
  // age reaches T0, e.g. 300 of 360 on Easy. The Weecat holds it for the first 50.
  if (T.d == 0 && f.age >= T0 && f.phase < 200 * T.S0 + 120 * T.S1 + 100) B = 1;
  if (T.Q >= 20 && f.phase < 50) B = 1;
  // On Easy and Normal the Weevil's window is cut into two short stretches per G. On Easy (G 150)
  // only phases 0..19 and 75..94 of each 150 keep the flag.
  if ((T.S0 != 0 || T.S1 != 0) && T.d == 0) {
    for (int j = 0; j < 2; ++j) {
      const int r = f.phase % G;
      if ((G / 2) * j + 20 <= r && r < (G / 2) * (j + 1)) B = 0;
    }
  }
  f.burst = B;
  // While the flag is set the turret holds still; otherwise it tracks the aimed player.
  if (B != 0) return;
  Real a = AimAngle(slot, enemy.x[slot] + Real(72) - cameraX, enemy.y[slot] - Real(30) - cameraY - sceneryY);
  // The aim is moved into 0..2pi so it compares with a turret angle near pi.
  if (a < Real(0)) a = a + kTwoPi;
  Real& turret = weevilTurretAngle[f.i];
  // Within one step of the aim the turret does not move.
  if (a + TurretStep < turret) turret = turret - TurretStep;
  if (a - TurretStep > turret) turret = turret + TurretStep;
  if (turret < TurretLow) turret = TurretLow;
  if (turret > TurretHigh) turret = TurretHigh;
}

// ---- Drawing ----

void DrawShadow(const WeevilFrame& f, int sx, int yS, int Q) {
  const KitImageHandle shadow = stageSpriteImages[ShadowSpriteSlot];
  const int shakeX = TruncInt(shakeOffsetX);
  const int shakeY = TruncInt(shakeOffsetY);
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  // Inside the cover stretch the shadow is drawn 346 pixels wide through DrawSpriteRect. Elsewhere
  // all 446 pixels are drawn with the shake offset added here.
  if (Covered(f.i)) {
    DrawSpriteRect(sx - 196, yS + 52, shadow, 0, 0, 346, 121);
  } else {
    KitDrawImageRect(sx - 196 + shakeX, yS + 52 + shakeY, 0, 0, 446, 121, shadow, 1, 0);
  }
  // The extra shadow piece is drawn only in the Weevil form (Q 0).
  if (Q == 0) KitDrawImageRect(sx - 225 + shakeX, yS + 72 + shakeY, 446, 0, 76, 50, shadow, 1, 0);
}

// The body in its fourteen parts, then the turret's two barrels.
void DrawBody(const WeevilFrame& f, int sx, int Q) {
  const int slot = f.slot;
  const Real y = enemy.y[slot];
  const int base = TruncInt(sceneryY) + TruncInt(cameraY);
  const int yA = TruncInt(y + Real(f.bobA)) - base;
  const int yB = TruncInt(y + Real(f.bobB)) - base;
  const int y0 = TruncInt(y) - base;
  const int flashTimer = enemy.flashTimer[slot];
  const int e = flashTimer % 2;
  const KitImageHandle wv =
      FlashImage(stageSpriteImages[WeevilSpriteSlot], stageSpriteImages[WeevilFlashSlot], flashTimer);
  const KitImageHandle wc =
      FlashImage(stageSpriteImages[WeecatSpriteSlot], stageSpriteImages[WeecatFlashSlot], flashTimer);
  // c, the walk counter modulo 10, picks the leg frame from a 4-column grid of 152 x 102 cells and
  // a 5-column grid of 94 x 41 cells.
  const int c = ModTrunc(weevilWalkCounter[f.i], 10);
  int h = 0;
  // h steps from 1 to 4 once Q passes 54: Q 55 gives 1, Q 58 gives 2, Q 62 gives 3, and from Q 66
  // it stays 4.
  if (Q > 54) h = (Q - 54) / 4 + 1 < 4 ? (Q - 54) / 4 + 1 : 4;
  // From form timer 5 the Weecat's parts replace the Weevil's.
  const bool changed = Q >= 5;

  DrawSpriteRectFlash(sx + 140, yA + 58 + framePhase6 / 3, wc, e, 484, 45, 525, 59);
  DrawSpriteRectFlash(sx - 103, yA - 68, wv, e, 0, 0, 293, 190);
  DrawSpriteRectFlash(sx + 21, y0 + 31, wc, e, 152 * (c % 4), 82 + 102 * (c / 4), 152 * (c % 4) + 152,
                      184 + 102 * (c / 4));
  DrawSpriteRectFlash(sx - 197, yB + 32, wc, e, 525, 45, 530, 49);
  const int lx = 94 * (c % 5);
  const int ly = 41 * (c / 5);
  DrawSpriteRectFlash(sx - 197, y0 + 30, wc, e, lx, ly, lx + 94, ly + 41);
  if (changed) {
    for (int j = 0; j < 2; ++j) {
      DrawSpriteRectFlash(sx - 197 + 52 * j, yB + 8, wv, e, 448, 168 + 45 * j, 500, 213 + 45 * j);
    }
  } else {
    DrawSpriteRectFlash(sx - 197, yB + 8, wc, e, 470, 0, 574, 45);
  }
  const int hx = 293 + 69 * (h % 3);
  const int hy = 96 + 68 * (h / 3);
  DrawSpriteRectFlash(sx - 127, yA - 47, wv, e, hx, hy, hx + 69, hy + 68);
  if (changed) {
    DrawSpriteRectFlash(sx - 199, yB - 3, wc, e, 427, 287, 608, 382);
  } else {
    DrawSpriteRectFlash(sx - 225, yA - 4, wv, e, 293, 0, 500, 96);
  }
  DrawSpriteRectFlash(sx - 54, yA + 12, wv, e, 0, 190, 171, 289);
  DrawSpriteRectFlash(sx - 60, yA + 25, wv, e, 171 + 54 * h, 232, 225 + 54 * h, 311);
  DrawSpriteRectFlash(sx - 148, yB + 92, wc, e, 470, 45, 484, 59);
  DrawSpriteRectFlash(sx - 58, yB + 98, wc, e, 470, 59, 481, 78);
  DrawSpriteRectFlash(sx - 147, y0 + 92, wc, e, lx, ly, lx + 94, ly + 41);
  DrawSpriteRectFlash(sx - 145, yB + 70, wc, e, 304, changed ? 331 : 286, 407, changed ? 376 : 331);
}

void DrawBarrels(const WeevilFrame& f, int sx) {
  const int slot = f.slot;
  const int yA = TruncInt(enemy.y[slot] + Real(f.bobA)) - TruncInt(sceneryY) - TruncInt(cameraY);
  const int flashTimer = enemy.flashTimer[slot];
  const int e = flashTimer % 2;
  const KitImageHandle barrel =
      FlashImage(stageTextureImages[BarrelTextureSlot], stageTextureImages[BarrelFlashTextureSlot], flashTimer);
  const KitImageHandle wc =
      FlashImage(stageSpriteImages[WeecatSpriteSlot], stageSpriteImages[WeecatFlashSlot], flashTimer);
  for (int k = 0; k < 2; ++k) {
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Alpha;
    drawAlpha = 255;
    // Each barrel is drawn rotated by the turret angle and is followed by a piece from the Weecat
    // sheet; the second barrel sits 14 pixels right and down.
    DrawSpriteRotatedFlash(sx + 14 * k - 37, yA + 14 * k - 55, weevilTurretAngle[f.i], barrel, e, 1, 177, 202, 199);
    DrawSpriteRectFlash(sx + 51 + 11 * k, yA - 50 + 13 * k, wc, e, 574, 23 * k, 605, 23 * k + 23);
  }
}

// ---- Attacks ----

void FireBursts(const WeevilFrame& f, const Terms& T) {
  const int slot = f.slot;
  // Bursts need the flag that SetBurstAndTrack sets, so DrawWeevil must run first. The unit must
  // also be more than 340 pixels from the screen's left edge.
  if (f.burst == 0 || !(enemy.x[slot] - cameraX > Real(340))) return;
  // The period equals G for the Weevil and 50 for the Weecat; the two barrels take its two halves.
  const int period = (100 * T.S0 + 60 * T.S1) * (1 - T.d) + 50;
  const int r = f.phase % period;
  const Real t = weevilTurretAngle[f.i];
  // n is the number of bullets per volley: 1, 2 on Very Hard, 9 on Extreme. u is their spread.
  const int n = 8 * T.S3 + T.S2 + 1;
  const Real u = Real(0.1) * Real(T.S3) + Real(0.002);
  const Real speed = Real(5) + Real(0.5) * Real(T.S2) - Real(0.2) * Real(T.S1) - Real(0.5) * Real(T.S0);
  for (int k = 0; k < 2; ++k) {
    const int first = (period / 2) * k;
    // A barrel fires every 5 phases from the start of its half: 4 volleys at most, 3 on Easy or
    // Normal.
    if (!(first <= r && r < first + 5 * (4 - T.S0 - T.S1) && r % 5 == 0)) continue;
    const Real mx = enemy.x[slot] + Real(63 + 14 * k) - cameraX + Real(97) * Cos(t);
    const Real my = enemy.y[slot] - Real(44) + Real(14 * k) - sceneryY + Real(97) * Sin(t);
    // The aim is taken on a burst's first volley and kept for its later ones.
    if (r == first) weevilBarrelAim[f.i][k] = AimAngle(slot, mx, my - cameraY);
    for (int j = 0; j < n; ++j) {
      const Real a = FanAngle(weevilBarrelAim[f.i][k], n, j, u);
      // b lies at right angles to a, on alternate sides as j goes up, so on Very Hard the bullets
      // sit 3 pixels to either side of the line.
      const Real b = a + Real(1 - 2 * j) * kHalfPi;
      const int i = FindFreeEnemyBullet();
      // With no free bullet slot that bullet is dropped and the loop goes on.
      if (i < 0) continue;
      PlaceBullet(i, mx + Real(7) * Cos(a) + Real(3 * T.S2) * Cos(b), my + Real(7) * Sin(a) + Real(3 * T.S2) * Sin(b),
                  a, speed, 116 + 200 * T.S3);
      enemyBullet.param[i] = 0;
    }
  }
}

void FireFan(const WeevilFrame& f, const Terms& T) {
  const int slot = f.slot;
  const int f2 = (f.age + 150) % 250;
  const int q = 10 + 2 * (T.S1 + 4 * T.S0);
  // The fan fires only in the Weevil form, from age 100, on every q-th frame of a window in each
  // 250-frame cycle. On Hard, q 10 and a window of 120 give 12 fans, at f2 0 to 110.
  if (!(T.Q == 0 && f.age >= 100 && f2 < 120 - 12 * T.S1 - 18 * T.S0 + 130 * T.S3 && f2 % q == 0 &&
        enemy.x[slot] - cameraX > Real(360))) {
    return;
  }
  // The count alternates between fans: 9 and 10 on Hard, 13 and 14 on Very Hard, 2 and 3 on Easy.
  // Extreme fixes 5 directions 0.2 pi apart.
  int c2 = (f2 % (2 * q)) / q + 9 - 7 * T.S0 - 5 * T.S1 + 4 * T.S2;
  Real v = Real(0.22) + Real(0.22) * Real(T.S0) + Real(0.12) * Real(T.S1) - Real(0.05) * Real(T.S2);
  if (T.S3 != 0) {
    c2 = 5;
    v = PiTimes(0.2);
  }
  const Real ox = enemy.x[slot] - Real(158) - cameraX;
  const Real oy = enemy.y[slot] + Real(14) - sceneryY;
  // Only Extreme spins the fan, and the two instances spin opposite ways.
  const Real spin = Real(0.016) * Real(sceneFrame) * Real(T.S3) * Real(1 - 2 * f.i);
  for (int j = 0; j < c2; ++j) {
    // The directions are centred on pi and lie 2v apart.
    const Real angle = kPi - Real(c2 - 1) * v + Real(2 * j) * v + spin;
    for (int i = 0; i <= 8 * T.S3; ++i) {
      // Outside Extreme there is one bullet per direction, slower later in the window. Extreme
      // fires 9 per direction, their speeds 0.52 apart.
      const Real speed = Real(4.9) + Real(0.5) * Real(T.S2) - Real(1 - T.S3) * Real(f2) * Real(0.016) / Real(3) +
                         Real(T.S3) * (Real(0.52) * Real(i) - Real(1.1));
      FireBulletParam(ox, oy, Real(7), angle, speed, 22 + 282 * T.S3, 0);
    }
  }
}

void FireRings(const WeevilFrame& f, const Terms& T) {
  const int slot = f.slot;
  // P is the ring cycle: 26 frames on Extreme. Elsewhere it is 10000, so f3 never wraps between
  // form timers 70 and 10000.
  const int P = 10000 - 9974 * T.S3;
  const int f3 = (T.Q - 70 + 4 * P) % P;
  const int I = 21 + 7 * T.S1 + 11 * T.S0 - 2 * T.S2 - 18 * T.S3;
  if (!(T.Q >= 70 && T.Q < FinalForm && f3 % I == 0 && f3 < P - 5 * T.S3 && enemy.x[slot] - cameraX > Real(350))) {
    return;
  }
  // c3 bullets per ring: 15 on Hard, 17 Very Hard, 7 Normal, 5 Easy, 9 Extreme.
  const int c3 = 15 + 2 * (T.S2 - 4 * T.S1 - 5 * T.S0 - 3 * T.S3);
  // The rings turn with the stage frame; on Extreme each completed cycle adds 5 frames' worth of
  // turn.
  const Real turn = Real(sceneFrame + 5 * T.S3 * ((T.Q - 70) / P)) *
                    (Real(0.044) + Real(0.005) * Real(T.S2) - Real(0.0363) * Real(T.S3) + Real(0.0011) * Real(T.S0) +
                     Real(0.0012) * Real(T.S1));
  const int tx = TruncInt(enemy.x[slot]);
  const int ty = TruncInt(enemy.y[slot]);
  const int centres[2][2] = {{tx - 34, ty + 57}, {tx - 83, ty - 1}};
  for (const auto& c : centres) {
    const Real cx = Real(c[0]) - cameraX;
    const Real cy = Real(c[1]) - sceneryY;
    for (int j = 0; j < c3; ++j) {
      // Points on an ellipse 8.3 wide and 15 high. Each bullet's angle, tilted by 0.36, and its
      // speed follow its point's radius, so the ring stretches vertically.
      const Real theta = kTwoPi * Real(j) / Real(c3) + turn;
      const Real ex = Real(8.3) * Cos(theta);
      const Real ey = Real(15) * Sin(theta);
      const Real rho = Sqrt(ex * ex + ey * ey);
      const Real angle = Atan2(ey, ex) + Real(0.36);
      const Real speed = rho * (Real(0.4) + Real(0.1) * Real(T.S2) - Real(0.1) * Real(T.S3)) - Real(0.1) * Real(T.S1) -
                         Real(0.2) * Real(T.S0) + Real(0.09) * Real(T.S3) * Real(f3);
      FireBulletParam(cx, cy, Real(0.8) * rho, angle, speed, 48 + 276 * T.S3, 0);
    }
  }
}

void DrawCover() {
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  // The cover piece sits at world (3701, 211) and is drawn last, so it lies over the body.
  KitDrawImageRect(3701 - TruncInt(cameraX) + TruncInt(shakeOffsetX), 211 - TruncInt(cameraY) + TruncInt(shakeOffsetY),
                   331, 859, 348, 185, stageBackdropImages[CoverBackdropSlot], 1, 0);
}

}  // namespace

void DrawWeevil(WeevilFrame& f) {
  const Terms T = FrameTerms(f.i);
  const int sx = TruncInt(enemy.x[f.slot]) - TruncInt(cameraX);
  // The shadow moves against the body's bob.
  const int yS = TruncInt(enemy.y[f.slot] - Real(f.bobA)) - TruncInt(sceneryY) - TruncInt(cameraY);
  DrawShadow(f, sx, yS, T.Q);
  DrawBody(f, sx, T.Q);
  // The burst flag and phase are set after the body and before the barrels, which draw the turret
  // angle this call may change.
  SetBurstAndTrack(f, T);
  DrawBarrels(f, sx);
}

void FireWeevil(const WeevilFrame& f) {
  // Instance 0 holds all fire while the row at GoatFirstRow is alive and older than 200 frames.
  const bool held = f.i == 0 && enemy.alive[GoatFirstRow] > 0 && enemy.age[GoatFirstRow] > 200;
  if (!held) {
    const Terms T = FrameTerms(f.i);
    FireBursts(f, T);
    FireFan(f, T);
    FireRings(f, T);
  }
  // The cover is drawn even while fire is held.
  if (Covered(f.i)) DrawCover();
}
