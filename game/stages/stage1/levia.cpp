// The carrier Levia: a submarine carrier that surfaces under the play field,
// fights with three target parts (the fore gun, the aft gun and the deck
// turrets in rows 2 to 4), opens its deck hatch, launches the Serpent and
// sails away to the left. One timeline, bossAuxValue, drives it all; the hull
// itself is never hit.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"
#include "game/stages/stage1/levia.h"
#include "game/stages/stage1/serpent.h"
#include "game/stages/stage1/stage1_parts.h"

namespace {

// Image slots.
constexpr int HatchSprite = 1;      // "lev1a.png"
constexpr int PartSprite = 2;       // "lev1b.png"
constexpr int PartFlashSprite = 3;  // "lev1b_.png"
constexpr int HullSprite = 4;       // "lev1c.png"
constexpr int ShadowTexture = 1;    // "Levia_shadow.png"
constexpr int SmokeTexture = 2;     // "smoke3.png"
constexpr int WaveTexture = 14;     // "Wave.png"

// Sounds.
constexpr int BroachSound = 23;
constexpr int HatchSound = 25;
constexpr int HangarSound = 28;

// The deck turrets are the third target part (k 2); PartHitPoints and DestroyPart give this row
// more hit points, a score tally and a larger blast set.
constexpr int DeckRow = LeviaTargetFirstRow + 2;
constexpr int PartLockSize = 280;
// From this timeline frame TurretFrame returns 0, so the turrets stay shut, and since DeckTurrets
// fires only at frame 4 they stop shooting.
constexpr int TurretsCloseFrame = 740;
// Each of the two vents owns its own block of setPieceEffect entries: vent v uses 30v to 30v + 29,
// so entries 0..59 in all.
constexpr int VentPuffsPerVent = 30;
constexpr int VentPuffCount = 2 * VentPuffsPerVent;

KitImageHandle Sprite(int slot) { return stageSpriteImages[slot]; }
KitImageHandle Texture(int slot) { return stageTextureImages[slot]; }

// An effect at (seVolume x factor) / 5000 of the handle's volume.
void PlayAtVolume(int slot, int factor) {
  // The product is clamped to the handle's 0..255 range; e.g. seVolume 100 with factor 12750 gives
  // 1275000 / 5000 = 255.
  const int v = std::clamp(seVolume * factor / 5000, 0, 255);
  KitSetSoundVolume(v, soundEffect[slot]);
  RestartSound(soundEffect[slot]);
}

// What one frame draws from: the timeline, the screen reference point B and
// the sunk depth of the hull.
struct Frame {
  // t is bossAuxValue after the broach jump; bx and by are leviaX and leviaY minus the camera, the
  // hull's reference point in screen space.
  int t;
  Real bx, by;
  Real h;       // sunk depth 0..56
  int hi;       // (int)h
  bool rising;  // 100 <= t < 220
  bool moving;  // leviaSpeed > 0
};

// Depth is 0 outside 100..219. From 100 it falls linearly from 56 to 11 at t 159 (-2714 / 60
// truncates to -45), then eases quadratically from 10 at t 160 to 0 at t 219.
int SunkDepth(int t) {
  int h = 0;
  if (100 <= t && t < 160) {
    h = (100 - t) * 46 / 60 + 56;
  } else if (160 <= t && t < 220) {
    h = (220 - t) * (220 - t) * 10 / 3600;
  }
  return std::clamp(h, 0, 56);
}

// ---- Splashes ----

struct SplashStart {
  // t is the timeline frame that starts the splash, entry its setPieceParticle index, timer its
  // start value, dx an offset from cameraX and y an absolute height.
  int t, entry, timer, dx, y;
};
constexpr SplashStart kSplashes[] = {
    // The approach: DrawSplashBlock(0).
    {11, 4, 1, 515, 420}, {18, 5, 1, 596, 444}, {23, 2, 1, 574, 394}, {25, 7, 1, 539, 484},
    {27, 6, 1, 469, 469}, {29, 3, 1, 490, 404}, {31, 1, 1, 581, 389}, {33, 0, 1, 615, 370},
    // Round the still ship: DrawSlowSplashRange(29, 20).
    {100, 48, 3, 446, 445}, {100, 47, 3, 523, 432}, {100, 46, 3, 600, 429}, {100, 45, 3, 677, 429},
    {100, 44, 3, 754, 423}, {105, 40, 1, 470, 402}, {110, 39, 1, 628, 419}, {115, 38, 1, 566, 398},
    {116, 29, 3, 604, 380}, {121, 30, 3, 454, 370},
    // DrawSlowSplashRange(50, 2).
    {126, 50, 1, 590, 349}, {132, 51, 1, 520, 359},
    // The surfacing: DrawSlowSplashRange(10, 16).
    {100, 14, 1, 386, 461}, {100, 15, 1, 461, 465}, {101, 16, 1, 536, 469}, {101, 17, 1, 611, 470},
    {102, 18, 1, 686, 477}, {102, 19, 1, 421, 481}, {101, 12, 1, 500, 456}, {103, 11, 1, 335, 468},
    {106, 10, 1, 284, 453}, {124, 13, 1, 552, 470}, {126, 25, 1, 637, 536}, {105, 20, 1, 580, 499},
    {110, 21, 1, 636, 499}, {115, 22, 1, 644, 505}, {120, 23, 1, 604, 505}, {125, 24, 1, 516, 503},
};

void StartTimelineSplashes(int t) {
  // Frame 11 clears every particle timer before the approach splashes start.
  if (t == 11) {
    for (int& timer : setPieceParticle.timer) timer = 0;
  }
  // At the rise frame entries 2 to 7 are cleared, ending those approach splashes while entries 0
  // and 1 run on.
  if (t == LeviaRiseFrame) {
    for (int i = 2; i <= 7; ++i) setPieceParticle.timer[i] = 0;
  }
  // Several rows may share a frame (seven start at frame 100); each overwrites its entry whatever
  // that entry was doing.
  for (const SplashStart& s : kSplashes) {
    if (s.t != t) continue;
    setPieceParticle.timer[s.entry] = s.timer;
    setPieceParticle.x[s.entry] = cameraX + Real(s.dx);
    setPieceParticle.y[s.entry] = Real(s.y);
  }
}

// The first free entry of first..last starts a wake splash; none when all are busy.
void StartWake(int first, int last, int timer, Real x, Real y) {
  // The range is inclusive, so a block of 20 entries holds at most 20 wakes at once.
  for (int i = first; i <= last; ++i) {
    if (setPieceParticle.timer[i] != 0) continue;
    setPieceParticle.timer[i] = timer;
    setPieceParticle.x[i] = x;
    setPieceParticle.y[i] = y;
    return;
  }
}

bool OnScreen(Real x, int lo) { return Real(lo) < x && x < Real(640); }

// ---- The hull ----

void DrawShadowRect(Real x, Real y, int sx, int sy, int w, int h) {
  DrawSpriteRectBlended(x, y, Texture(ShadowTexture), sx, sy, sx + w, sy + h);
}

// Before the broach the shadow fades in by 0.028 a frame (opaque from t 36) and shifts by the
// integer (40 - t) / 3, e.g. 10 px lower at t 10; from the rise frame to 160 it fades as (160 - t)
// / 60 and sinks with half the depth.
void DrawShadow(const Frame& fr) {
  drawBlendCode = Alpha;
  if (fr.t < LeviaBroachFrame) {
    SetDrawAlpha(Texture(ShadowTexture), std::min(Real(fr.t) * Real(0.028), Real(1)));
    DrawShadowRect(fr.bx - Real(109), fr.by - Real(18) + Real((40 - fr.t) / 3), 389, 239, 540, 216);
  } else if (LeviaRiseFrame <= fr.t && fr.t < 160) {
    SetDrawAlpha(Texture(ShadowTexture), Real(160 - fr.t) / Real(60));
    DrawShadowRect(fr.bx - Real(109), fr.by - Real(49) + Real(fr.hi / 2), 389, 239, 540, 216);
  }
}

// Alpha grows as the hull surfaces: (56 - h) × 2.732 is 0 at depth 56 and 153 at depth 0. s = h ×
// 0.2857 (16 at full depth) shifts strips left and starts them s rows lower. Before frame 131 only
// a 599 px lower band shows; afterward an upper band, offset h × 0.5357 left and h / 2 down, and a
// 1022 px lower band replace it.
void DrawSubmergedHull(const Frame& fr) {
  drawBlendCode = Alpha;
  drawAlpha = TruncInt((Real(56) - fr.h) * Real(2.7321428571428568));
  const int s = TruncInt(fr.h * Real(0.2857142857142857));
  const Real lowX = fr.bx - Real(s) + Real(17);
  const Real lowY = fr.by + Real(83);
  if (fr.t < 131) {
    DrawShadowRect(lowX, lowY, 1, s + 123, 599, 80 - s);
  } else {
    DrawShadowRect(Real(TruncInt(fr.bx - Real(TruncInt(fr.h * Real(0.5357142857142857))) + Real(17))),
                   Real(TruncInt(fr.by + Real(TruncInt(fr.h * Real(0.5))) - Real(39))), 1, 1, 1022, 81);
    DrawShadowRect(lowX, lowY, 1, s + 123, 1022, 113 - s);
  }
  DrawShadowRect(fr.bx - Real(s) - Real(99), fr.by + Real(83), 1, s + 492, 116, 19 - s);
  DrawShadowRect(fr.bx + Real(1039), fr.by + Real(1), 1, 239, 381, 179);
}

// An opaque piece of a sprite sheet at the screen point (x, y), (x, y, w, h) source.
void DrawPiece(int slot, Real x, Real y, int sx, int sy, int w, int h) {
  DrawSpriteRect(TruncInt(x), TruncInt(y), Sprite(slot), sx, sy, sx + w, sy + h);
}

// While rising only the left 396 px of the hull show, lowered by half the depth; below depth 12
// the height is the full 193, otherwise (56 - hi) / 2 + 107, e.g. 115 at depth 40.
void DrawBowHull(const Frame& fr) {
  if (fr.rising) {
    const int height = fr.h < Real(12) ? 193 : (56 - fr.hi) / 2 + 107;
    DrawPiece(HullSprite, fr.bx - Real(99), fr.by - Real(51) + Real(fr.hi / 2), 0, 0, 396, height);
  } else {
    DrawPiece(HullSprite, fr.bx - Real(99), fr.by - Real(51), 0, 0, 697, 193);
  }
}

// ---- Guns ----

// An enemy bullet at the screen x and world y; dropped when the pool is full.
void Shoot(Real x, Real y, Real angle, Real speed, int type) {
  // A negative index means the pool had no free bullet, so the shot is lost.
  const int i = FindFreeEnemyBullet();
  if (i >= 0) PlaceBullet(i, x, y, angle, speed, type);
}

// Fore (k 0) and aft (k 1) gun: three volleys by difficulty.
void FireGun(int k, const Frame& fr) {
  const int slot = LeviaTargetFirstRow + k;
  // A gun fires only while its row is alive with hit points, after frame 219, and while its x is
  // right of 220.
  if (!(enemy.hitPoints[slot] > 0 && enemy.alive[slot] > 0 && fr.t > 219 && enemy.x[slot] > Real(220))) return;
  // With one flag or none set, the cycle is 150 frames with no flag, 210 on normal, 120 on very
  // hard and 92 on extreme.
  const int period = 150 + 60 * normalFlag - 30 * veryHardFlag - 58 * extremeFlag;
  // The double modulo keeps q in 0..period - 1 even before frame 229, when t - 229 is negative.
  const int q = ((fr.t - 229) % period + period) % period;
  const Real gx = fr.bx + Real(k == 0 ? 157 : 323);
  const Real gy = k == 0 ? leviaY - Real(2) : leviaY + Real(138);
  // Easy and extreme skip this aimed fan: n bullets on each side of the aim, the first 0.485 rad
  // off (0.685 on normal) and each next one 0.11 further, e.g. 0.485, 0.595, 0.705, 0.815.
  if (q == 0 && easyFlag == 0 && extremeFlag == 0) {
    const Real a = AimAngle(slot, gx, gy - cameraY);
    const int n = 4 - 2 * normalFlag;
    for (int s = 1; s >= -1; s -= 2) {
      for (int i = 0; i < n; ++i) {
        const Real off = Real(0.485) + Real(0.2) * Real(normalFlag) + Real(0.11) * Real(i);
        Shoot(gx, gy, a + Real(s) * off, Real(3.2), 209);
      }
    }
  }
  // Very hard adds a faster three-way shot at the aim and at ±0.58 rad.
  if (q == 0 && veryHardFlag > 0) {
    const Real a = AimAngle(slot, gx, gy - cameraY);
    Shoot(gx, gy, a - Real(0.58), Real(3.93), 209);
    Shoot(gx, gy, a, Real(3.93), 209);
    Shoot(gx, gy, a + Real(0.58), Real(3.93), 209);
  }
  // Extreme fires five bursts, at q 0, 6, 12, 18 and 24, from three muzzles stepped 8 px across
  // and 7 px down.
  if (extremeFlag > 0 && q <= 24 && q % 6 == 0) {
    Real* aim = &leviaGunAim[2 + 3 * k];
    // Aims are taken only at q 0 and kept in leviaGunAim (2..4 for the fore gun, 5..7 for the
    // aft), so the later bursts repeat the first direction.
    if (q == 0) {
      for (int m = 0; m < 3; ++m) {
        aim[m] = AimAngle(slot, gx - Real(8) + Real(8 * m), gy - Real(7) + Real(7 * m) - cameraY);
      }
    }
    for (int j = 0; j < 5; ++j) {
      for (int m = 0; m < 3; ++m) {
        // Five spokes 0.4 rad apart run from aim - 0.762 to aim + 0.838 for muzzle 0, each next
        // muzzle turned back 0.038; speed rises 0.08 per q, and the middle muzzle's bullets are
        // 0.43 faster and of type 300.
        const Real angle = aim[m] - Real(0.8) + Real(0.038) + Real(0.4) * Real(j) - Real(0.038) * Real(m);
        const Real speed = Real(4.8) + Real(0.08) * Real(q) + Real(0.43) * Real(m % 2);
        Shoot(gx - Real(8) + Real(8 * m), gy - Real(7) + Real(7 * m), angle, speed, m == 1 ? 300 : 308);
      }
    }
  }
}

// The deck turret c's frame, 0 closed .. 4 open.
int TurretFrame(int c, int q, int t) {
  if (t >= TurretsCloseFrame) return 0;
  const int x = 10 * (veryHardFlag + extremeFlag);
  const int lo = 15 * c;
  if (lo < q && q < lo + 18) return (q - lo) / 4;
  if (lo + 18 <= q && q <= lo + 62 + x) return 4;
  if (lo + 62 + x < q && q < lo + 80 + x) return (lo + 80 + x - q) / 4;
  return 0;
}

// Turrets sit 25 px apart, and each second barrel 19 px right and 17 px down; x is in screen
// space, y in world space.
Real MuzzleX(const Frame& fr, int c, int b) { return fr.bx + Real(267) + Real(25 * c) + Real(19 * b); }
Real MuzzleY(int b) { return leviaY + Real(11) + Real(17 * b); }

void FireTurretsNormal(const Frame& fr, int c, int q) {
  // Volleys come every fifth q in a window that starts at 25c + 18, so the first is at 25c + 20;
  // the window ends at 25c + 36 with no flags and at 25c + 26 on easy.
  if (!(q % 5 == 0 && 25 * c + 18 <= q && q <= 25 * c + 36 - 10 * easyFlag - 5 * normalFlag + 5 * veryHardFlag)) return;
  const int n = c + 1 + 2 * veryHardFlag;
  const Real d = Real(0.46) + Real(0.2) * Real(normalFlag) + Real(0.4) * Real(easyFlag) - Real(0.05) * Real(veryHardFlag);
  for (int b = 0; b < 2; ++b) {
    Real& aim = leviaGunAim[b + 2 * c];
    // Each barrel takes its aim at the first volley and keeps it for the rest of the window.
    if (q == 25 * c + 20) {
      aim = AimAngle(DeckRow, fr.bx + Real(242) + Real(25 * c) + Real(29 * b),
                     leviaY + Real(6) + Real(20 * b) - cameraY);
    }
    for (int m = 0; m < n; ++m) {
      // On easy or normal u runs only 1, one bullet per spoke; otherwise u 0..2 gives three
      // bullets shifted 5, 0 and -5 px sideways and -4, 4 and -4 px along, the middle one 0.3
      // faster.
      for (int u = easyFlag + normalFlag; u <= 2 - easyFlag - normalFlag; ++u) {
        // The n spokes are 2d apart and centred on the aim; for n 3 they sit at aim - 2d, aim and
        // aim + 2d.
        const Real angle = aim - Real(n - 1) * d + Real(2 * m) * d + Real(u - 1) * Real(0.008);
        const Real side = Real(5 - 5 * u);
        const Real along = Real(u % 2 == 0 ? -4 : 4);
        const Real x = MuzzleX(fr, c, b) + side * Cos(angle + kHalfPi) + along * Cos(angle);
        const Real y = MuzzleY(b) + side * Sin(angle + kHalfPi) + along * Sin(angle);
        Shoot(x, y, angle, Real(4.2) + Real(0.3) * Real(u % 2 + veryHardFlag), 28);
      }
    }
  }
}

void FireTurretsExtreme(const Frame& fr, int c, int q) {
  // Volleys come every third q in 24c + 18..24c + 50; p counts the frames into that window and
  // bends the spokes as it grows.
  if (!(q % 3 == 0 && 24 * c + 18 <= q && q <= 24 * c + 50)) return;
  const int p = q - 24 * c - 18;
  // Both barrels' aims are taken once per cycle at q 18, from turret 0's barrel positions, and all
  // three turrets share them.
  if (q == 18) {
    for (int b = 0; b < 2; ++b) {
      leviaGunAim[b] = AimAngle(DeckRow, fr.bx + Real(242) + Real(29 * b), leviaY + Real(6) + Real(20 * b) - cameraY);
    }
  }
  // The c + 3 spokes are 0.8 rad apart and centred on the aim, each a mirrored pair (s ±1) that
  // turns 0.006 × p apart; when q % 6 == 3 a second bullet, 0.9 slower, turns only 0.0032 × p.
  const int n = c + 3;
  const int g = q % 6 == 3 ? 2 : 1;
  for (int b = 0; b < 2; ++b) {
    for (int m = 0; m < n; ++m) {
      for (int s = 1; s >= -1; s -= 2) {
        for (int j = 0; j < g; ++j) {
          const Real angle = leviaGunAim[b] + Real(0.8) * Real(m) - Real(0.4) * Real(c + 2) +
                             (Real(0.006) - Real(0.0028) * Real(j)) * Real(p) * Real(s);
          Shoot(MuzzleX(fr, c, b) + Real(7) * Cos(angle), MuzzleY(b) + Real(7) * Sin(angle), angle,
                Real(7.3) - Real(0.9) * Real(j), 324);
        }
      }
    }
  }
}

// The deck turrets: drawn while row 4 has hit points (closed and lower while
// the hull rises), run once the hull is up.
void DeckTurrets(const Frame& fr) {
  if (enemy.hitPoints[DeckRow] <= 0) return;
  // q repeats every 188 frames and is 0 at t 45, 233 and so on.
  const int q = (fr.t + 143) % 188;
  int frame[3];
  // While rising the turrets are drawn closed, unflashed and lowered by half the depth, and
  // nothing fires.
  for (int c = 0; c < 3; ++c) frame[c] = fr.rising ? 0 : TurretFrame(c, q, fr.t);
  const int flash = fr.rising ? 0 : enemy.flashTimer[DeckRow] % 2;
  const KitImageHandle image =
      fr.rising ? Sprite(PartSprite) : FlashImage(Sprite(PartSprite), Sprite(PartFlashSprite), enemy.flashTimer[DeckRow]);
  const Real drop = Real(fr.rising ? fr.hi / 2 : 0);
  auto draw = [&](Real x, Real y, int x0, int y0, int x1, int y1) {
    DrawSpriteRectFlash(TruncInt(x), TruncInt(y + drop), image, flash, x0, y0, x1, y1);
  };
  // Draw order: the base, the turret tops from c 2 down to 0, a bridge piece, then the turret
  // bodies, so lower-index turrets overlap higher ones.
  draw(fr.bx + Real(246), fr.by + Real(8), 0, 269, 118, 326);
  for (int c = 2; c >= 0; --c) {
    draw(fr.bx + Real(249) + Real(25 * c), fr.by - Real(7), 32 * frame[c], 353, 32 * frame[c] + 32, 372);
  }
  draw(fr.bx + Real(253), fr.by + Real(7), 119, 268, 211, 281);
  for (int c = 2; c >= 0; --c) {
    draw(fr.bx + Real(272) + Real(25 * c), fr.by + Real(15), 36 * frame[c], 326, 36 * frame[c] + 36, 353);
  }
  if (fr.rising) return;

  // Each new cycle switches the player the turrets aim at.
  if (q == 0) FlipEnemyTargetPlayer(DeckRow);
  for (int c = 2; c >= 0; --c) {
    if (frame[c] != 4) continue;
    if (extremeFlag > 0) {
      FireTurretsExtreme(fr, c, q);
    } else {
      FireTurretsNormal(fr, c, q);
    }
  }
}

// ---- Target parts ----

struct PartSpec {
  int dx, dy;
};
// Offsets of the fore gun, the aft gun and the deck turrets from the hull image origin (leviaX -
// 99, leviaY - 51).
constexpr PartSpec kParts[LeviaTargetCount] = {{306, 34}, {466, 171}, {406, 81}};

// 2200 for the two guns and 4500 for the deck turrets, since k / 2 is 1 only for k 2.
int PartHitPoints(int k) { return 2200 + 2300 * (k / 2); }

struct Blast {
  int kind, count;
  Real dx, dy, angle, speed;
  bool deckOnly;
};
// Rows marked deckOnly go only to the deck turrets' blast, so the guns get four explosions and the
// deck six.
const Blast kBlasts[] = {
    {2, 1, Real(-30), Real(-50), kPi, Real(0), false},
    {3, 1, Real(-55), Real(30), Real(2.0), Real(2.2), false},
    {1, 1, Real(10), Real(-30), Real(-kPi.Value() / 3), Real(1.9), true},
    {0, 0, Real(60), Real(65), PiTimes(0.4), Real(1.3), true},
    {0, 1, Real(-49), Real(-2), PiTimes(-0.7), Real(0.3), false},
    {0, 1, Real(30), Real(40), PiTimes(0.05), Real(1.8), false},
};

void SpawnParts() {
  for (int k = 0; k < LeviaTargetCount; ++k) {
    const int slot = LeviaTargetFirstRow + k;
    enemy.flashTimer[slot] = 0;
    enemy.lockOnTarget[slot] = -1;
    enemy.alive[slot] = 1;
    enemy.age[slot] = 0;
    enemy.hitPoints[slot] = PartHitPoints(k);
  }
}

// The k / 2 factor sets the guns apart from the deck: the guns pass {1, 10, ..., 700} and add
// nothing to runTally, while the deck passes {4, 16, ..., 1300} and adds 4. The box is in screen
// y.
void DestroyPart(int k, int slot, Real x, Real y) {
  const Destruction d = {3 * (k / 2) + 1, 10 + 6 * (k / 2),
                         {x - Real(100), y - Real(90) - cameraY, x + Real(100), y + Real(100) - cameraY},
                         700 + 600 * (k / 2), x, y};
  enemy.alive[slot] = 0;
  DestroyRow(slot, d, false);
  runTally += 4 * (k / 2);
  for (const Blast& b : kBlasts) {
    if (b.deckOnly && slot != DeckRow) continue;
    SpawnExplosionCounted(x + cameraX + b.dx, y + b.dy, b.kind, b.count, b.angle, b.speed, killer, 0);
  }
  // Losing the deck also adds 5 to bulletVanishTimer and starts a 32-frame heavy shake.
  if (slot == DeckRow) {
    bulletVanishTimer += 5;
    heavyShakeTimer = 32;
  }
}

void RunPart(int k, int slot) {
  // On a part's first frame it picks the player to target; the deck hashes the score seed, the
  // scene frame and the multiplier, while the guns use their row number.
  if (enemy.age[slot] == 0) {
    const int hash = slot == DeckRow
                         ? ModTrunc(scoreSeed, 49) + 4 + sceneFrame % 437 + topMultiplier
                         : slot;
    enemy.targetPlayer[slot] = SideFromHash(hash);
  }
  // x is in screen space against the truncated camera; y stays in world space and is shifted by
  // cameraY wherever screen space is needed.
  const Real x = leviaX - Real(99) + Real(kParts[k].dx) - Real(TruncInt(cameraX));
  const Real y = leviaY - Real(51) + Real(kParts[k].dy);
  enemy.x[slot] = x;
  enemy.y[slot] = y;

  // Lock-on is taken and refreshed only while the part is right of the left edge.
  if (enemy.age[slot] >= 0 && x > Real(0)) TakeLockOnTarget(slot, PartLockSize);
  if (x > Real(0)) RefreshLockPoint(slot, x, y - cameraY);

  if (enemy.hitPoints[slot] > 0) {
    // Hits count only after 16 frames of life and while the part is on screen; the aft part's box
    // reaches 16 px lower and the deck's 32 px.
    const bool window = x < Real(640) && enemy.age[slot] > 16;
    TestShotBox(slot, x - Real(80), y - Real(40) - cameraY, x + Real(90), y + Real(50) + Real(16 * k) - cameraY,
                window);
    TestBombs(slot, x, y, window);
    CountDownFlash(slot);
  }
  if (enemy.hitPoints[slot] < 1 && enemy.age[slot] > 16) DestroyPart(k, slot, x, y);

  AdvanceAge(slot);
  if (slot == DeckRow) largeEnemyPresent = 1;
  // Once the hull sails off to the left, a part gives up lock-ons at x 0 and is retired at x -90,
  // with its age reset.
  if (enemy.age[slot] > 17) {
    if (x <= Real(0)) ReleaseTarget(slot);
    if (x < Real(-90)) {
      enemy.alive[slot] = 0;
      enemy.age[slot] = 0;
    }
  }
}

void RunParts() {
  liveCount = 0;
  for (int k = 0; k < LeviaTargetCount; ++k) {
    const int slot = BeginRow(LeviaTargetFirstRow, k);
    if (enemy.alive[slot] > 0) RunPart(k, slot);
    // An inactive row's age is held at 0, and a dead deck clears largeEnemyPresent.
    if (enemy.alive[slot] == 0) {
      enemy.age[slot] = 0;
      if (slot == DeckRow) largeEnemyPresent = 0;
    }
  }
}

// The fore (k 0) or aft (k 1) part in its whole or wrecked look.
void DrawPart(int k, const Frame& fr) {
  const int slot = LeviaTargetFirstRow + k;
  // With no hit points left, w picks the wrecked rows 134 px lower in the sheet, and a wreck never
  // flashes; the fore part uses source rows 0..70 and the aft part 70..134.
  const int w = enemy.hitPoints[slot] < 1 ? 1 : 0;
  const int flash = w == 1 ? 0 : enemy.flashTimer[slot] % 2;
  const KitImageHandle image = FlashImage(Sprite(PartSprite), Sprite(PartFlashSprite), flash);
  const int top = 134 * w + 70 * k;
  const int bottom = k == 0 ? 134 * w + 70 : 134 * w + 134;
  const Real x = fr.bx + Real(k == 0 ? 131 : 297);
  const Real y = (k == 0 ? fr.by - Real(49) : fr.by + Real(97)) + Real(fr.hi / 2);
  DrawSpriteRectFlash(TruncInt(x), TruncInt(y), image, flash, 0, top, 217, bottom);
}

// ---- The launch ----

int HatchFrame(int t) {
  // Each hatch step lasts seven frames: 1100..1134 open through frames 0..4, 1135..1509 hold 5,
  // and 1510..1544 close from 5 at t 1510 to 0 at t 1544.
  if (1100 <= t && t <= 1134) return (t - 1100) / 7;
  if (1135 <= t && t <= 1509) return 5;
  if (1510 <= t && t <= 1544) return (1545 - t) / 7;
  return 0;
}

void DrawHatch(const Frame& fr) {
  // The hatch sounds just after it starts to open and just before it is shut.
  if (fr.t == 1104 || fr.t == 1540) PlayAtVolume(HatchSound, 11220);
  const int d = HatchFrame(fr.t);
  DrawPiece(HatchSprite, fr.bx + Real(803), fr.by - Real(105), 0, 100 * d, 257, 100);
  DrawPiece(HatchSprite, fr.bx + Real(1060), fr.by - Real(44), 257, 100 * d, 257, 100);
  DrawPiece(HullSprite, fr.bx + Real(1060), fr.by - Real(47), 710, 17, 12, 3);
}

Real HangarGlow(int t) {
  Real g = 0;
  // The glow fades in over 1161..1190 and holds at 1, drops 0.004 a frame from 1341 (0.6 by 1440),
  // then from 1441 follows (1500 - t) / 100 down to 0 at 1500, with negative values set to 0.
  if (t >= 1161) g = std::min(Real(t - 1160) / Real(30), Real(1));
  if (t >= 1341) g = Real(1) - Real(t - 1340) * Real(0.004);
  if (t >= 1441) {
    g = Real(1500 - t) * Real(0.01);
    if (!(g > Real(0))) g = 0;
  }
  return g;
}

void DrawHangarGlow(const Frame& fr) {
  const Real g = HangarGlow(fr.t);
  if (!(g > Real(0))) return;
  drawBlendCode = Additive;
  // The additive strength is g × (0.8 + 0.2 × framePhaseHalf4), scaled to 0..255.
  drawAlpha = TruncInt(g * (Real(0.2) * Real(framePhaseHalf4) + Real(0.8)) * Real(255));
  ApplyBlendCode();
  // Bilinear filtering is used only for this stretched draw, and nearest is set back right after
  // it.
  KitSetTextureFilter(KitFilterBilinear);
  // This direct kit call adds the shake offset itself, truncated to whole pixels.
  const Real sx = Real(TruncInt(shakeOffsetX));
  const Real sy = Real(TruncInt(shakeOffsetY));
  KitDrawImageRectStretched(TruncInt(fr.bx + Real(790) + sx), TruncInt(fr.by - Real(123) + sy),
                            TruncInt(fr.bx + Real(1348) + sx), TruncInt(fr.by + Real(72) + sy), 118, 428, 239, 83,
                            Texture(ShadowTexture), 1);
  KitSetTextureFilter(KitFilterNearest);
}

void RunLaunch(int t) {
  // At launch the attack timers 0..9, counters 0..3, the set-piece timer and the phase are reset.
  if (t == LeviaLaunchFrame) {
    for (int i = 0; i <= 9; ++i) bossAttackTimers[i] = 0;
    for (int i = 0; i <= 3; ++i) bossCounters[i] = 0;
    setPieceTimer = 0;
    bossPhase = 0;
  }
  // Frame 1450 shows the boss gauge, full at 30000.
  if (t == 1450) {
    bossGaugeTimer = 1;
    bossGauge = bossGaugeMax = 30000;
  }
  // Between launch and hand-over the Serpent's body is updated from here; at hand-over the
  // mid-boss flag is set and the core row comes alive with a fresh age and no lock-on.
  if (LeviaLaunchFrame <= t && t < LeviaHandOverFrame) UpdateSerpentBody();
  if (t == LeviaHandOverFrame) {
    midBossActive = 1;
    enemy.alive[BossCoreRow] = 1;
    enemy.age[BossCoreRow] = 0;
    enemy.lockOnTarget[BossCoreRow] = -1;
  }
}

// The two vents' smoke: puffs start every sixth frame and drift along their angles.
void StartPuff(int v, const Frame& fr) {
  // The vent's block is searched from its top entry down; with all 30 busy, no puff starts.
  int u = VentPuffsPerVent - 1;
  while (u >= 0 && setPieceEffect.timer[VentPuffsPerVent * v + u] != 0) --u;
  if (u < 0) return;
  const int e = VentPuffsPerVent * v + u;
  const int f = sceneFrame;
  const int m = topMultiplier;
  // h1 and h2 are hashes of the scene frame, topMultiplier, the entry and the vent, taken with
  // ModTrunc 100; h1's whole sum is scaled by v, so vent 0's sum is 0.
  const int h1 = ModTrunc(v * ((4 * v + 6) * (f % 3 + 9) * ((5 * u + 2) % 9) + (12 * u + 17) * (7 * u + 4) +
                               (f % 7) * ModTrunc(m, 2) + (3 * u + 6) % 2 + f % 31),
                          100);
  const int h2 = ModTrunc((f % 46) * ModTrunc(m, 24) +
                              8 * ((4 * u + 71) * (u + 3) + 2 * ((2 * u + 6) % 4) * (v + 3)) + (5 * u + 2) % 7 +
                              f % 18,
                          100);
  // x is screen-relative; y is stored in world space and the camera is taken off again when drawn.
  // Height jitter is under 3 px and angle jitter under 0.6 rad; vent 0 heads from -2.58 rad, vent
  // 1 from -0.48.
  setPieceEffect.x[e] = fr.bx + Real(892) + Real(259 * v);
  setPieceEffect.y[e] = fr.by - Real(1) + Real(50 * v) - Real(h1) * Real(0.03) + cameraY;
  setPieceEffect.angle[e] = Real(2.1) * Real(v) - Real(2.58) + Real(h2) * Real(0.006);
  setPieceEffect.timer[e] = 1;
}

void VentSmoke(const Frame& fr) {
  const int t = fr.t;
  // On the first smoke frame the hangar sound restarts and all 60 puffs are cleared.
  if (t == 1161) {
    RestartSound(soundEffect[HangarSound]);
    for (int i = 0; i < VentPuffCount; ++i) setPieceEffect.timer[i] = 0;
  }
  if (t < 1161 || t > 1464) return;
  // New puffs stop after 1414, so those already started finish their 50-frame life by 1464, the
  // last smoke frame.
  if (sceneFrame % 6 == 0 && t < 1415) {
    for (int v = 0; v < 2; ++v) StartPuff(v, fr);
  }
  for (int i = 0; i < VentPuffCount; ++i) {
    int& timer = setPieceEffect.timer[i];
    if (timer == 0) continue;
    const int v = i / VentPuffsPerVent;
    // A puff is opaque until timer 40 and fades over its last 10 frames (0.5 at 45); from 1406 all
    // puffs also fade by (1465 - t) / 60.
    Real alpha = std::min(Real(50 - timer) * Real(0.1), Real(1));
    if (t >= 1406) alpha = alpha * Real(1465 - t) / Real(60);
    drawBlendCode = Alpha;
    SetDrawAlpha(Texture(SmokeTexture), alpha);
    // Scale grows 0.6% a frame, to 1.294 at timer 49; the cell (timer - 20) / 3 walks a 5-column
    // grid of 96 px cells, so timer 49 gives cell 9, column 4, row 1.
    const Real scale = Real(1) + Real(0.006) * Real(timer);
    const int e = std::max((timer - 20) / 3, 0);
    // A puff isn't drawn in its first three frames, and below timer 22 its bottom is cut by 110 -
    // 5 × timer rows.
    if (timer > 3) {
      const int x0 = 96 * (e % 5) + 1;
      const int y0 = 96 * (e / 5) + 1;
      DrawSpriteRectStretched(setPieceEffect.x[i] - Real(48) * scale,
                              setPieceEffect.y[i] - Real(48) * scale - Real(TruncInt(cameraY)), Texture(SmokeTexture), x0,
                              y0, x0 + 96, y0 + 96 - std::max(110 - 5 * timer, 0), Real(96) * scale, Real(96) * scale);
    }
    // Vent 1's puffs move 1.5 px a frame and vent 0's 1.7.
    const Real step = Real(1.7) - Real(0.2) * Real(v);
    setPieceEffect.x[i] = setPieceEffect.x[i] + step * Cos(setPieceEffect.angle[i]);
    setPieceEffect.y[i] = setPieceEffect.y[i] + step * Sin(setPieceEffect.angle[i]);
    timer += 1;
    if (timer >= 50) timer = 0;
  }
}

// ---- Waves ----

Real WaveScale() { return std::min(Real(2.5) * leviaSpeed + Real(0.5), Real(1)); }

// Wave opacity is 5 × leviaSpeed, full from speed 0.2; WaveScale likewise grows from 0.5 at rest
// to 1 at speed 0.2.
void SetWaveAlpha() {
  drawBlendCode = Alpha;
  SetDrawAlpha(Texture(WaveTexture), std::min(Real(5) * leviaSpeed, Real(1)));
}

void DrawBowWave(const Frame& fr) {
  SetWaveAlpha();
  const Real k = WaveScale();
  // Eight animation cells, each held for two scene frames, in a 4-column grid stepped 165 × 45 px.
  const int e = (sceneFrame % 16) / 2;
  const int x0 = 165 * (e % 4);
  const int y0 = 45 * (e / 4);
  DrawSpriteRotatedScaled(fr.bx + Real(398), fr.by - Real(20), Real(-0.36), Texture(WaveTexture), x0, y0, x0 + 64,
                          y0 + 43, Real(64) * k, Real(43) * k);
}

void DrawSternWaves(const Frame& fr) {
  SetWaveAlpha();
  const Real k = WaveScale();
  auto draw = [&](Real x, Real y, int frame) {
    const int e = (frame % 16) / 2;
    const int x0 = 165 * (e % 4);
    const int y0 = 45 * (e / 4);
    DrawSpriteRectStretched(x, y, Texture(WaveTexture), x0, y0, x0 + 164, y0 + 44, Real(164) * k, Real(43) * k);
  };
  // The second stern wave runs 5 scene frames ahead, so the two don't animate in step; both rise
  // by 14k as they scale.
  draw(fr.bx + Real(64), fr.by + Real(87) - Real(14) * k, sceneFrame);
  draw(fr.bx + Real(536), fr.by + Real(125) - Real(14) * k, sceneFrame + 5);
}

// ---- One frame ----

void Draw(const Frame& fr) {
  // Later draws cover earlier ones, and some calls here also run logic (the launch, smoke, guns
  // and turrets), so moving a draw also moves that logic within the frame.
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  if (fr.t < 160) DrawShadow(fr);
  // Until the rise frame only the shadow and the approach splashes show.
  if (fr.t < LeviaRiseFrame) {
    DrawSplashBlock(0);
    return;
  }
  DrawSubmergedHull(fr);
  // At rest the still-water splashes are drawn; once moving, wakes start in setPieceParticle
  // ranges 80..99, 40..59, 100..119 and 60..79, and camera splash blocks are drawn between the
  // hull layers.
  if (!fr.moving) {
    DrawSplashBlock(0);
    DrawSlowSplashRange(50, 2);
  } else {
    if (OnScreen(fr.bx + Real(1320), -241) && fr.t % 5 == 0) {
      for (int g = 0; g < 2; ++g) {
        StartWake(80 + 10 * g, 89 + 10 * g, 42, leviaX + Real(1296) + Real(47 * g), leviaY + Real(75) + Real(38 * g));
      }
    }
    DrawCameraSplashBlock(20);
    if (OnScreen(fr.bx + Real(516), -240) && sceneFrame % 5 == 0) {
      StartWake(40, 59, 41, leviaX + Real(332), leviaY + Real(30));
    }
    DrawCameraSplashBlock(-20);
    DrawBowWave(fr);
  }
  DrawPiece(HullSprite, fr.bx + Real(799), fr.by - Real(114), 710, 0, 33, 17);
  DrawPiece(HullSprite, fr.bx + Real(1308), fr.by + Real(7), 710, 20, 73, 65);
  DrawHatch(fr);
  DrawHangarGlow(fr);
  RunLaunch(fr.t);
  VentSmoke(fr);
  // The fore gun is drawn and fires only while this on-screen check passes; the aft gun and the
  // turrets run every frame.
  if (OnScreen(fr.bx + Real(102), -241)) {
    DrawPart(0, fr);
    FireGun(0, fr);
  }
  if (!fr.moving) DrawSlowSplashRange(29, 20);
  DrawBowHull(fr);
  // Once the hull is up, a dead deck gets a patch drawn over the turret base.
  if (enemy.hitPoints[DeckRow] < 1 && !fr.rising) DrawPiece(HullSprite, fr.bx + Real(255), fr.by + Real(3), 706, 86, 77, 9);
  DrawPiece(HullSprite, fr.bx + Real(598), fr.by - Real(114), 0, 202, 783, 261);
  if (fr.moving) {
    DrawSternWaves(fr);
    if (OnScreen(fr.bx + Real(516), -240) && sceneFrame % 5 == 0) {
      StartWake(100, 119, 41, leviaX + Real(495), leviaY + Real(171));
    }
    DrawCameraSplashBlock(40);
  }
  DrawPart(1, fr);
  FireGun(1, fr);
  DeckTurrets(fr);
  if (fr.moving) {
    if (OnScreen(fr.bx + Real(1145), -240) && sceneFrame % 6 == 0) {
      StartWake(60, 79, 32, leviaX + Real(1138), leviaY + Real(150));
    }
    DrawCameraSplashBlock(0);
  }
  DrawSlowSplashRange(10, 16);
}

}  // namespace

void UpdateLevia() {
  int t = bossAuxValue;
  // At t 0 the hull is placed 390 px right of the camera, and the parts get 100 hit points so
  // DrawPart and DeckTurrets show them intact until SpawnParts sets the real values.
  if (t == 0) {
    leviaX = cameraX + Real(390);
    leviaY = Real(337);
    leviaSpeed = 0;
    for (int k = 0; k < LeviaTargetCount; ++k) enemy.hitPoints[LeviaTargetFirstRow + k] = 100;
  }
  // The broach plays its sound, starts a 16-frame shake and jumps the timeline straight to
  // LeviaRiseFrame.
  if (t == LeviaBroachFrame) {
    PlayAtVolume(BroachSound, 12750);
    heavyShakeTimer = 16;
    t = LeviaRiseFrame;
    bossAuxValue = t;
  }
  StartTimelineSplashes(t);

  Frame fr;
  fr.t = t;
  fr.bx = leviaX - cameraX;
  fr.by = leviaY - cameraY;
  fr.hi = SunkDepth(t);
  fr.h = Real(fr.hi);
  fr.rising = LeviaRiseFrame <= t && t < LeviaArmFrame;
  // fr.moving uses the speed from before this frame's leaving step.
  fr.moving = leviaSpeed > Real(0);

  // SpawnParts runs once, on the arm frame; RunParts runs every frame after that, before Draw
  // reads the hit points.
  if (t == LeviaArmFrame) SpawnParts();
  if (t >= LeviaArmFrame) RunParts();

  Draw(fr);

  // Leaving.
  if (620 <= t && t <= 720) leviaSpeed = Real(t - 620) * Real(0.005);
  // The speed set over 620..720 climbs 0.005 a frame to 0.5 and then stays there; the hull moves
  // left by it each frame.
  bossAuxValue = t + 1;
  leviaX = leviaX - leviaSpeed;
  // About 1450 px past the left edge the event ends: stageEventFlag is cleared and the timeline
  // returns to 0.
  if (leviaX - Real(TruncInt(cameraX)) <= Real(-1450)) {
    stageEventFlag = 0;
    bossAuxValue = 0;
  }
}
