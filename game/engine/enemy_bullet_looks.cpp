// Enemy bullet looks: the shared drawing step (plain ball bullets, rotated
// elongated bullets and shells) and the special looks of the missiles, the
// boss rings, the satellites and the other large bullets.
#include <cstdint>
#include <initializer_list>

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

// Slots into stageTextureImages for the large special looks; each is read through StageTexture.
constexpr int kLeoTexture = 46;      // leo_tex3.png
constexpr int kCarrierTexture = 47;  // CV-117_tex.png
constexpr int kVillagoTexture = 52;  // Villago_tex.png

// Used by the cannon look, the code 56 look and the delayed bullet glow.
KitImageHandle StageTexture(int slot) { return stageTextureImages[slot]; }

// The plain looks (unrotated balls) and the rotated looks (elongated bullets
// and shells), one cell per type code: the cell's corner is (x0 + dx x
// column step, y0 + dy x row step), each step a count of the bullet's age,
// its param or the frame. Codes with a look of their own are not listed.
enum LookKind : uint8_t { kOwnLook, kPlainLook, kRotatedLook };

// Look.sheet indexes kSheetImages, so this order and the array below must stay in step.
enum Sheet : uint8_t { kBullEne, kBallS, kBallS2, kBallM, kBallL, kBullets, kBullets2, kBullets3 };
// Holds pointers to the image globals, so DrawBulletLook reads each handle as it is at draw time,
// not as it was at static initialisation.
KitImageHandle* const kSheetImages[] = {&bullEneImage,  &bullBallSImage, &bullBallS2Image, &bullBallMImage,
                                        &bullBallLImage, &bulletsImage,   &bullets2Image,   &bullets3Image};

// Age steps come first, then the two frame steps, then the param steps. StepOf relies on the param
// steps being last. kStill gives 0, because its table entry and its frameSteps entry are both 0.
enum Step : uint8_t {
  kStill,
  // Of the age s (the state).
  kSpin16,        // (s % 16) / 2: the 8-cell spin
  kSpin10,        // (s % 10) / 2
  kCycle20,       // s % 20
  kBallColumn,    // (s % 24) % 12: the 12 x 2 cells of the medium and large balls
  kBallRow,       // (s % 24) / 12
  kShellColumn,   // ((s % 12) / 2) % 3
  kShellRow,      // (s % 12) / 6
  kCycle4,        // s % 4
  kHalfCycle4,    // (s % 4) / 2
  kQuarter8,      // (s % 8) / 4
  kCycle6,        // s % 6
  kCycle5,        // s % 5
  kLargeColumn,   // (s % 15) % 8
  kLargeRow,      // (s % 15) / 8
  // Of the frame.
  kPhase8,        // framePhase8
  kHalf4,         // framePhaseHalf4
  // Of the param.
  kParamSpin16,   // (param % 16) / 2
  kParamSpin10,   // (param % 10) / 2
  kParamCycle20,  // (param - 1) % 20: code 310 counts param in its behaviour step, before the look
  kStepCount
};
// Only steps below this have rows in AgeStepTable; StepOf sends the rest to ParamStep.
constexpr int kFirstParamStep = kParamSpin16;

// Every step of the age repeats within 240 frames: they are read from a table
// by s % 240 (the steps of the frame are 0 there, and added from frameSteps).
constexpr int kAgePeriod = 240;

// 240 is a multiple of every modulus used here (16, 10, 20, 24, 12, 4, 8, 6, 5, 15), so s % 240
// gives the same step as s. For example, s 250 with kSpin16 gives (250 % 16) / 2 = 5, and age 10
// gives 5 too. Frame steps fall to the default and stay 0 in the table.
constexpr int AgeStep(int step, int s) {
  switch (step) {
    case kSpin16: return (s % 16) / 2;
    case kSpin10: return (s % 10) / 2;
    case kCycle20: return s % 20;
    case kBallColumn: return (s % 24) % 12;
    case kBallRow: return (s % 24) / 12;
    case kShellColumn: return ((s % 12) / 2) % 3;
    case kShellRow: return (s % 12) / 6;
    case kCycle4: return s % 4;
    case kHalfCycle4: return (s % 4) / 2;
    case kQuarter8: return (s % 8) / 4;
    case kCycle6: return s % 6;
    case kCycle5: return s % 5;
    case kLargeColumn: return (s % 15) % 8;
    case kLargeRow: return (s % 15) / 8;
    default: return 0;
  }
}

// Built at compile time: one row of 240 bytes for each step below kFirstParamStep. The rows for
// kPhase8 and kHalf4 are all 0.
struct AgeStepTable {
  uint8_t at[kFirstParamStep][kAgePeriod] = {};
  constexpr AgeStepTable() {
    for (int step = 0; step < kFirstParamStep; ++step) {
      for (int s = 0; s < kAgePeriod; ++s) at[step][s] = static_cast<uint8_t>(AgeStep(step, s));
    }
  }
};
constexpr AgeStepTable kAgeSteps;

// Only RefreshLookSteps writes here, and only kPhase8 and kHalf4. The other entries stay 0 from
// static initialisation, so adding them to the table value changes nothing.
int frameSteps[kStepCount];  // the steps of the frame, for this pass

// The default covers kParamCycle20: param 1 gives 0, param 20 gives 19 and param 21 gives 0 again.
int ParamStep(int step, int param) {
  switch (step) {
    case kParamSpin16: return (param % 16) / 2;
    case kParamSpin10: return (param % 10) / 2;
    default: return (param - 1) % 20;
  }
}

// The step for an age s % kAgePeriod (s is 1..999 here).
int StepOf(int step, int age, int param) {
  // Param steps ignore the age and are computed on each call instead of read from the table.
  if (step >= kFirstParamStep) [[unlikely]] return ParamStep(step, param);
  // The table gives the age part and frameSteps the frame part. For kPhase8 the table holds 0, so
  // the step is framePhase8.
  return kAgeSteps.at[step][age] + frameSteps[step];
}

// A zero-initialised Look has kind kOwnLook, so every code not given a cell in LookTable falls
// through to the switch in DrawBulletLook.
struct Look {
  // A LookKind.
  uint8_t kind;
  // A Sheet, the index into kSheetImages.
  uint8_t sheet;
  // The cell width in px.
  uint8_t w;
  // The cell height in px.
  uint8_t h;
  uint8_t column;  // a Step
  uint8_t row;     // a Step
  int8_t offset;   // rotated: pulled back along the flight by this many px
  // The first cell's corner; the column step multiplies dx and the row step multiplies dy.
  int16_t x0;
  int16_t dx;
  int16_t y0;
  int16_t dy;
};

// The narrowing casts are safe for this table: widths stay below 64 and corners below 512. The row
// defaults to kStill with dy 0, a single strip of cells.
constexpr Look Plain(Sheet sheet, int w, int h, int x0, int dx, Step column, int y0, int dy = 0, Step row = kStill) {
  return Look{kPlainLook, sheet, static_cast<uint8_t>(w), static_cast<uint8_t>(h), column, row, 0,
              static_cast<int16_t>(x0), static_cast<int16_t>(dx), static_cast<int16_t>(y0), static_cast<int16_t>(dy)};
}

// Builds the cell through Plain, then switches the kind and stores the pull-back.
constexpr Look Rotated(Sheet sheet, int w, int h, int offset, int x0, int dx, Step column, int y0, int dy = 0,
                       Step row = kStill) {
  Look look = Plain(sheet, w, h, x0, dx, column, y0, dy, row);
  look.kind = kRotatedLook;
  look.offset = static_cast<int8_t>(offset);
  return look;
}

// The 401 entries start as kOwnLook and are filled only by Set.
struct LookTable {
  Look look[BulletTypeCount] = {};
  // Each listed code gets a copy of the cell. Because kLooks is constexpr, a code outside 0..400
  // here stops compilation instead of writing past the array.
  constexpr void Set(std::initializer_list<int> codes, Look cell) {
    for (int code : codes) look[code] = cell;
  }
  constexpr LookTable() {
    // Small ball bullets.
    Set({0}, Plain(kBullEne, 13, 13, 0, 13, kPhase8, 0));
    // Frame-driven columns: with framePhase8 3, code 1 reads x0 = 0 + 14 x 3 = 42, y0 13, that is
    // the cell 42..56 x 13..28.
    Set({1}, Plain(kBullEne, 14, 15, 0, 14, kPhase8, 13));
    Set({2}, Plain(kBullEne, 22, 22, 0, 22, kPhase8, 28));
    Set({200}, Plain(kBullEne, 14, 14, 0, 14, kPhase8, 51));
    Set({201}, Plain(kBullEne, 16, 16, 0, 16, kPhase8, 65));
    Set({202}, Plain(kBullEne, 26, 26, 0, 26, kPhase8, 81));
    Set({20}, Plain(kBullEne, 17, 17, 0, 17, kSpin16, 341));
    Set({21}, Plain(kBullEne, 21, 21, 0, 21, kSpin16, 320));
    Set({19, 22, 34}, Plain(kBullEne, 27, 27, 0, 27, kSpin16, 293));
    Set({100}, Plain(kBullEne, 17, 17, 0, 17, kSpin16, 211));
    Set({101}, Plain(kBullEne, 21, 21, 0, 21, kSpin16, 190));
    Set({102, 120, 128}, Plain(kBullEne, 27, 27, 0, 27, kSpin16, 163));
    // These spin by param rather than by age.
    Set({302, 306}, Plain(kBullEne, 17, 17, 0, 17, kParamSpin16, 276));
    Set({307, 346, 350, 353}, Plain(kBullEne, 21, 21, 0, 21, kSpin16, 255));
    Set({308, 352, 365, 382}, Plain(kBullEne, 27, 27, 0, 27, kSpin16, 228));
    Set({6}, Plain(kBallS, 18, 18, 0, 18, kSpin10, 36));
    Set({106, 107}, Plain(kBallS, 18, 18, 95, 18, kSpin10, 36));
    Set({207}, Plain(kBallS, 17, 17, 95, 17, kSpin10, 19));
    Set({208}, Plain(kBallS, 19, 19, 95, 19, kSpin10, 0));
    Set({314}, Plain(kBallS, 18, 18, 0, 18, kParamSpin10, 54));
    Set({7}, Plain(kBallS2, 17, 17, 0, 17, kCycle20, 19));
    Set({8, 39}, Plain(kBallS2, 19, 19, 0, 19, kCycle20, 0));
    Set({309, 347}, Plain(kBallS2, 17, 17, 0, 17, kCycle20, 55));
    // The cell follows param: param 21 gives column 0, so x0 is 0.
    Set({310}, Plain(kBallS2, 19, 19, 0, 19, kParamCycle20, 36));
    Set({317, 327, 337}, Plain(kBallS2, 19, 19, 0, 19, kCycle20, 36));
    // Medium balls cycle 12 columns x 2 rows over 24 frames. At s 30, s % 24 is 6, giving column
    // 6, row 0 and corner (204, 0). At s 40, s % 24 is 16, giving column 4, row 1 and corner (136,
    // 34).
    Set({9, 18, 24, 31, 40, 60, 62}, Plain(kBallM, 34, 34, 0, 34, kBallColumn, 0, 34, kBallRow));
    Set({125, 136, 138, 209, 212, 215}, Plain(kBallM, 34, 34, 0, 34, kBallColumn, 68, 34, kBallRow));
    Set({300, 320, 330, 331, 336, 340, 351, 374, 379},
        Plain(kBallM, 34, 34, 0, 34, kBallColumn, 136, 34, kBallRow));
    Set({10, 38, 44, 65}, Plain(kBallL, 39, 39, 0, 39, kBallColumn, 0, 39, kBallRow));
    Set({124, 210, 213}, Plain(kBallL, 39, 39, 0, 39, kBallColumn, 78, 39, kBallRow));
    Set({301, 339, 342, 358}, Plain(kBallL, 39, 39, 0, 39, kBallColumn, 156, 39, kBallRow));

    // Elongated bullets.
    Set({3, 11, 47}, Rotated(kBullets, 21, 11, 0, 2, 25, kHalf4, 2));
    Set({103, 111, 123}, Rotated(kBullets, 21, 11, 0, 2, 25, kHalf4, 17));
    Set({303, 360, 364}, Rotated(kBullets, 21, 11, 0, 52, 25, kHalf4, 2));
    // At s 9, the column is ((9 % 12) / 2) % 3 = 1 and the row is (9 % 12) / 6 = 1, giving corner
    // (37, 218). The sprite is pulled back 4 px.
    Set({4, 23, 25, 30, 32, 35, 45}, Rotated(kBullets, 34, 23, 4, 2, 35, kShellColumn, 194, 24, kShellRow));
    Set({104, 126, 134}, Rotated(kBullets, 34, 23, 4, 2, 35, kShellColumn, 242, 24, kShellRow));
    Set({304, 321, 322, 341, 363}, Rotated(kBullets, 34, 23, 4, 2, 35, kShellColumn, 290, 24, kShellRow));
    Set({5}, Rotated(kBullets, 33, 24, 4, 2, 34, kHalf4, 74));
    Set({16, 53}, Rotated(kBullets, 24, 13, 1, 2, 27, kCycle4, 99));
    Set({116}, Rotated(kBullets, 24, 13, 1, 2, 27, kCycle4, 355));
    Set({316, 345}, Rotated(kBullets, 24, 13, 1, 2, 27, kCycle4, 339));
    Set({50, 51, 52, 66}, Rotated(kBullets, 22, 14, 2, 2, 26, kHalfCycle4, 403));
    Set({129, 130}, Rotated(kBullets, 22, 14, 2, 54, 26, kHalfCycle4, 403));
    Set({356, 366, 367}, Rotated(kBullets, 22, 14, 2, 2, 26, kHalfCycle4, 420));
    Set({29, 36, 41, 54, 58, 63, 64}, Rotated(kBullets, 28, 13, 3, 2, 31, kHalf4, 371));
    Set({119, 211}, Rotated(kBullets, 28, 13, 3, 64, 31, kHalf4, 371));
    Set({318, 325, 335, 338, 348, 357}, Rotated(kBullets, 28, 13, 3, 2, 31, kHalf4, 387));
    Set({121}, Rotated(kBullets, 28, 7, 0, 2, 31, kQuarter8, 78));
    Set({305}, Rotated(kBullets, 28, 7, 0, 2, 31, kQuarter8, 88));
    Set({400}, Rotated(kBullets, 30, 9, 0, 2, 33, kQuarter8, 65));

    // Shells.
    Set({26, 27, 42, 43, 46}, Rotated(kBullets2, 42, 33, 4, 2, 0, kStill, 2, 34, kCycle6));
    // dx is 0, so the column stays at x0 45 and only the row cycles, six cells of 34 px.
    Set({117, 122, 137, 214}, Rotated(kBullets2, 42, 33, 4, 45, 0, kStill, 2, 34, kCycle6));
    Set({319, 323, 326, 328, 332, 333, 354, 373, 375}, Rotated(kBullets2, 42, 33, 4, 88, 0, kStill, 2, 34, kCycle6));
    Set({28, 33, 48}, Rotated(kBullets2, 27, 17, 0, 136, 0, kStill, 2, 18, kCycle5));
    Set({118, 131}, Rotated(kBullets2, 27, 17, 0, 136, 0, kStill, 94, 18, kCycle5));
    Set({324, 329, 355}, Rotated(kBullets2, 27, 17, 0, 167, 0, kStill, 2, 18, kCycle5));
    // Large shells use 15 frames over 8 + 7 cells. At s 12 the column is 4 and the row 1, giving
    // corner (256, 44).
    Set({49, 57}, Rotated(kBullets3, 63, 39, 11, 0, 64, kLargeColumn, 2, 42, kLargeRow));
    Set({127}, Rotated(kBullets3, 63, 39, 11, 0, 64, kLargeColumn, 87, 42, kLargeRow));
    Set({349, 359, 372}, Rotated(kBullets3, 63, 39, 11, 0, 64, kLargeColumn, 172, 42, kLargeRow));
  }
};
// Computed at compile time; DrawBulletLook only reads it.
constexpr LookTable kLooks;

// Plain: unrotated, centred by the rounded-up half size.
void DrawPlain(int i, KitImageHandle image, int w, int h, int x0, int y0) {
  // (w + 1) / 2 rounds up: for w 13 the sprite starts 7 px left of x. The integer camera camYi
  // keeps the top on whole pixels.
  const int left = SafeTrunc(enemyBullet.x[i] - Real((w + 1) / 2));
  const int top = SafeTrunc(enemyBullet.y[i] - bulletFrame.camYi - Real((h + 1) / 2));
  AddBulletSprite(left, top, image, x0, y0, x0 + w, y0 + h);
}

// Rotated by `turn`, pulled back along the flight by `offset`.
void DrawTurned(int i, KitImageHandle image, int w, int h, int x0, int y0, Real turn, int offset) {
  // Same centring as DrawPlain, but kept as a Real until the pull-back has been applied.
  Real left = enemyBullet.x[i] - Real((w + 1) / 2);
  Real top = enemyBullet.y[i] - Real((h + 1) / 2) - bulletFrame.camYi;
  // The pull-back always follows the flight angle from the trig cache, even when `turn` differs
  // (codes 17, 37 and 334).
  if (offset != 0) {
    Real c;
    Real s;
    BulletTrig(i, c, s);
    left = left - c * Real(offset);
    top = top - s * Real(offset);
  }
  // The source starts one row above y0 and runs to y0 + h.
  AddBulletSpriteRotated(SafeTrunc(left), SafeTrunc(top), turn, image, x0, y0 - 1, x0 + w, y0 + h);
}

// The shared rotated step: the turn is the flight angle itself.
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
  // DrawRevengeBullet calls this first, so its shell draws with these settings whatever an earlier
  // look left.
  SetBulletFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
}

// A w x h box centred on (cx, cy) on screen, turned by `turn`.
void DrawCentred(Real cx, Real cy, Real turn, KitImageHandle image, int x0, int y0, int x1, int y1, Real w, Real h) {
  // Centres by subtracting half the drawn size. w and h are the output size, independent of the
  // source box x0..x1, y0..y1.
  AddBulletSpriteRotatedScaled(cx - w / Real(2), cy - h / Real(2), turn, image, x0, y0, x1, y1, w, h);
}

// The real camera, not the integer one, so the special looks move smoothly on screen.
Real ScreenY(int i) { return enemyBullet.y[i] - bulletFrame.camY; }

// The smoke plume behind a missile.
void DrawMissileSmoke(int i, int s) {
  // With simplified effects, missiles get no smoke at all.
  if (simplifiedEffects > 0) return;
  // The frame cycles six cells of 2 columns x 3 rows, offset by the entry index so that
  // neighbouring missiles differ. For example, k 4 gives column 1, row 1 and the source 285..470 x
  // 404..433.
  const int k = (playFrame + i) % 6;
  const int col = k / 3;
  const int row = k % 3;
  // The scale grows 0.07 per frame of age, caps at 1 from s 15 and is then multiplied by 0.45, so
  // the full plume is about 83 x 13 px.
  const Real g = MinReal(Real(0.07) * Real(s), Real(1)) * Real(0.45);
  Real c;
  Real sn;
  BulletTrig(i, c, sn);
  // The plume is centred 12 px behind the bullet, along its flight.
  const Real cx = enemyBullet.x[i] - c * Real(12);
  const Real cy = ScreenY(i) - sn * Real(12);
  // The alpha rises 0.06 per frame, caps at s 17, and is then multiplied by 0.26.
  BeginGlow(MinReal(Real(0.06) * Real(s), Real(1)) * Real(0.26));
  // Turned by angle + pi so the plume points backward.
  DrawCentred(cx, cy, enemyBullet.angle[i] + kPi, smoke2Image, 99 + 186 * col, 374 + 30 * row, 284 + 186 * col,
              403 + 30 * row, Real(185) * g, Real(29) * g);
  EndGlow();
}

// The boss ring family (343, 344, 361, 371, 381).
void DrawRingLook(int i, int s) {
  const int code = enemyBullet.type[i];
  // The size scale is B / 5. With bossPhase 1, B is 5 and side1 is 64; with bossPhase 0, side1 is
  // 256 / 5 = 51.
  const int B = bossPhase + 4;
  const int t2 = bossAttackTimers[2];
  // The fade runs out over 25 timer ticks after 1500: t2 1510 gives 15 x 0.04 = 0.6, and t2 1525
  // gives 0.
  const Real fade = t2 > 1500 ? Real(25 - (t2 - 1500)) * Real(0.04) : Real(1);
  // param is an angle in 1/18000 turns, negated: param 4500 gives -pi/2.
  const Real a = -Real(enemyBullet.param[i]) * kTwoPi / Real(18000);
  // The second layer also spins 0.1 rad per frame.
  const Real r = a - Real(0.1) * Real(playFrame);
  const int odd = playFrame % 2;
  int side1 = code == 371 ? 76 : 64 * B / 5;
  // Alternate frames flicker between 110 and 155 times B / 5.
  int side2 = code == 371 ? 138 : (45 * odd + 110) * B / 5;
  // Odd entries of the non-371 codes shrink from t2 750 by 0.003 per tick. The floor of 0.85 is
  // reached at t2 800.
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
  // During the first 40 frames a third layer shrinks to nothing. At s 20 with odd 0 and B 5, it is
  // 110 x 20 / 40 = 55 px.
  if (s < 40) {
    const int side3 = (odd * 80 + 110) * (40 - s) * B / 5 / 40;
    BeginGlow(Real(0.6));
    DrawCentred(cx, cy, turn, bomberImage, 383, 383, 511, 511, Real(side3), Real(side3));
  }
  // At the tick where the fade reaches 0, the state is set to 1018.
  if (t2 == 1525) enemyBullet.state[i] = 1018;
}

// The satellite family (369, 376, 377, 378).
void DrawSatelliteLook(int i, int s) {
  const int code = enemyBullet.type[i];
  // 120 is the base size; the inner layer is 0.8 n and the outer 1.2 n.
  int n = 120;
  if (code == 369 && bossFightActive <= 0) {
    // Code 369 outside a boss fight pulses during s 90..105: framePhase3 0 gives 216.
    if (s >= 90 && s < 106) n = SafeTrunc((Real(0.25) * Real(framePhase3) + Real(1.8)) * Real(120));
    // Then it shrinks linearly: s 106 gives 200, s 113 gives 100 and s 120 gives 0.
    if (s >= 106) n = (120 - s) * 200 / 14;
  }
  if (code == 376) n = 102;
  if (code == 377) n = 114;
  // Code 378 shrinks from 100 at s 0 to 60 at s 20 and stays there.
  if (code == 378) n = 2 * (20 - s > 0 ? 20 - s : 0) + 60;
  const Real cx = enemyBullet.x[i];
  const Real cy = ScreenY(i);
  const int h4 = framePhaseHalf4;
  const Real inner = Real(0.8) * Real(n);
  BeginGlow(Real(1));
  DrawCentred(cx, cy, -Real(enemyBullet.param[i]) * kTwoPi / Real(18000), bomber2Image, 448, 96 + 65 * h4, 512,
              160 + 65 * h4, inner, inner);
  // Code 378 has only the inner layer.
  if (code != 378) {
    const Real outer = Real(1.2) * Real(n);
    BeginGlow(Real(0.8));
    DrawCentred(cx, cy, -Real(0.12) * Real(sceneFrame), bomberImage, 256, 383, 384, 511, outer, outer);
  }
  // Outside a boss fight, any of the four codes gets state 1018 at age 120, the age at which 369's
  // size reaches 0.
  if (s == 120 && bossFightActive <= 0) enemyBullet.state[i] = 1018;
}

void DrawCannonLook(int i, int s) {
  // z grows from 470 / 25 = 18.8 at s 0 to 94 from s 20.
  const Real z = s < 20 ? Real((s + 5) * 94) / Real(25) : Real(94);
  const int h4 = framePhaseHalf4;
  const KitImageHandle image = StageTexture(kCarrierTexture);
  const Real cx = enemyBullet.x[i];
  const Real cy = ScreenY(i);
  BeginGlow(Real(1));
  const Real size = Real(0.8) * z;
  DrawCentred(cx, cy, enemyBullet.angle[i], image, 133 + 66 * h4, 65, 198 + 66 * h4, 130, size, size);
  // At full growth, back is 0.65 x 94 = 61.1, half of 122.2, so the outer ring is centred on the
  // bullet. Before that it sits off centre.
  const Real back = Real(0.65) * ((Real(94) + z) / Real(2));
  // param 0 and 1 pick opposite spin directions, since the factor is 1 - 2 x param.
  AddBulletSpriteRotatedScaled(cx - back, cy - back,
                               -Real(0.12) * Real(sceneFrame) * Real(1 - 2 * enemyBullet.param[i]), image, 1, 62,
                               64, 125, Real(122.2), Real(122.2));
}

}  // namespace

void DrawRevengeBullet(int i, int s) {
  // Codes 99, 199, 299 and 399 use rows 0 to 3 of the 28-px break cells.
  const int row = enemyBullet.type[i] / 100;
  const int left = SafeTrunc(enemyBullet.x[i] - Real(14));
  const int top = SafeTrunc(enemyBullet.y[i] - Real(14) - bulletFrame.camYi);
  int column = -1;
  // The break cell counts down from column 13 at s 0 to column 6 at s 23, one step every 3 frames.
  if (s < 24) column = 13 - s / 3;
  // It then goes from column 5 to column 0 at s 35, one step every 2 frames. From s 36 on, no
  // break cell is drawn.
  if (s >= 24 && s < 36) column = 5 - (s - 24) / 2;
  if (column >= 0) AddBulletSprite(left, top, bulbreakImage, column * 28, row * 28, column * 28 + 28, row * 28 + 28);
  // The shell appears from s 30, so it overlaps the last break cells during s 30..35.
  if (s < 30) return;
  const int code = enemyBullet.type[i];
  // 99 uses the shell rows of code 4, 399 those of 304, and 199 and 299 those of 104.
  const int base = code == 99 ? 194 : (code == 399 ? 290 : 242);
  // The same column and row formulas as kShellColumn and kShellRow.
  const int x0 = 35 * (((s % 12) / 2) % 3) + 2;
  const int y0 = base + 24 * ((s % 12) / 6);
  // w grows from 27 at s 30 to 30 at s 39 and is 31 after that. h runs from 27 to 36 over the same
  // frames and is 18 from s 40.
  const int w = s < 40 ? (s - 30) / 3 + 27 : 31;
  const int h = s < 40 ? s - 3 : 18;
  Real c;
  Real sn;
  BulletTrig(i, c, sn);
  // Centred by the rounded-up half size and pulled back 3 px along the flight.
  const Real bx = enemyBullet.x[i] - Real((w + 1) / 2) - c * Real(3);
  const Real by = enemyBullet.y[i] - Real((h + 1) / 2) - bulletFrame.camYi - sn * Real(3);
  EndGlow();
  AddBulletSpriteRotatedScaled(bx, by, enemyBullet.angle[i], bulletsImage, x0, y0 - 1, x0 + 34, y0 + 23, Real(w),
                               Real(h));
  // For s 30 and 31, an additive copy is drawn on top at alpha 0.8, then 0.9.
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
  // States 18..23 show break cells 2, 1 and 0, two states each.
  if (state >= 18 && state <= 23) {
    const int column = 2 - (state - 18) / 2;
    const int row = enemyBullet.type[i] / 100;
    AddBulletSprite(SafeTrunc(enemyBullet.x[i] - Real(14)), SafeTrunc(enemyBullet.y[i] - Real(14) - bulletFrame.camYi),
                    bulbreakImage, column * 28, row * 28, column * 28 + 28, row * 28 + 28);
  }
  // The glow lasts until state 8 x param + 18.
  if (state < 8 * param + 18) {
    // It ramps up 15 per state and caps at 80 from state 6.
    int g = 15 * state < 80 ? 15 * state : 80;
    // In the last four states it falls. With param 1 (end 26), states 22..25 give 65, 50, 35 and
    // 20.
    if (state > 8 * param + 13) g = (8 * param - state) * 15 + 275;
    // With g 80 and framePhase3 0, the side is 4 x 80 x 0.1175 = 37.6, truncated to 37.
    const int side = SafeTrunc(Real(framePhase3 + 4) * Real(g) * Real(0.1175));
    BeginGlow(Real(1));
    // The glow turns 0.11666 rad per state.
    DrawCentred(enemyBullet.x[i], ScreenY(i), Real(0.11666) * Real(state), StageTexture(kVillagoTexture), 201, 1,
                266, 65, Real(side), Real(side));
    EndGlow();
  }
}

// Until this runs in a pass, the frame-driven looks use the previous values, or 0 before the first
// call.
void RefreshLookSteps() {
  frameSteps[kPhase8] = framePhase8;
  frameSteps[kHalf4] = framePhaseHalf4;
}

void DrawBulletLook(int i) {
  const int code = enemyBullet.type[i];
  const int s = enemyBullet.state[i];
  // Codes outside 0..400 skip the table, and the switch's default only draws codes ending in 99.
  if (code >= 0 && code < BulletTypeCount) {
    const Look& look = kLooks.look[code];
    if (look.kind != kOwnLook) {
      const KitImageHandle image = *kSheetImages[look.sheet];
      const int param = enemyBullet.param[i];
      // Reducing by kAgePeriod keeps the table index in range and leaves the step unchanged.
      const int age = s % kAgePeriod;
      const int x0 = look.x0 + look.dx * StepOf(look.column, age, param);
      const int y0 = look.y0 + look.dy * StepOf(look.row, age, param);
      if (look.kind == kPlainLook) {
        DrawPlain(i, image, look.w, look.h, x0, y0);
      } else {
        DrawRotatedCell(i, image, look.w, look.h, x0, y0, look.offset);
      }
      return;
    }
  }
  // Codes with their own look are drawn here; an unlisted code draws nothing.
  switch (code) {
    // Spins 0.5 rad per frame of age, independent of its flight, over four cells 18 px apart.
    case 17: DrawTurned(i, bulletsImage, 16, 16, 1 + 18 * ((s % 8) / 2), 175, Real(0.5) * Real(s), 0); return;
    case 362: {
      const int x0 = 2 + 26 * ((s % 4) / 2);
      Real c;
      Real sn;
      BulletTrig(i, c, sn);
      // The glow trails further at speed: speed 5 puts it 6 px back.
      const Real back = Real(0.8) * enemyBullet.speed[i] + Real(2);
      BeginGlow(Real(0.7));
      AddBulletSpriteRotated(SafeTrunc(enemyBullet.x[i] - Real(11) - c * back),
                             SafeTrunc(enemyBullet.y[i] - Real(7) - bulletFrame.camYi - sn * back),
                             enemyBullet.angle[i], bulletsImage, x0, 419, x0 + 22, 434);
      EndGlow();
      DrawRotatedCell(i, bulletsImage, 22, 14, x0, 420, 2);
      return;
    }
    case 55: case 67: case 68: case 132: case 133: case 135: case 368: case 380:
      DrawMissileSmoke(i, s);
      // The row is 437 + 25 x (code / 100 - code / 300). Codes 55, 67 and 68 use 437, codes 132,
      // 133 and 135 use 462, and codes 368 and 380 use 487 (3 - 1 = 2).
      DrawRotatedCell(i, bulletsImage, 36, 22, 2 + 40 * ((s % 4) / 2), 437 + 25 * (code / 100 - code / 300), 1);
      return;
    case 37: case 334:
      // The turn comes from param in 1/3600 turns: param 900 gives pi/2. The pull-back still
      // follows the flight angle.
      DrawTurned(i, bullets2Image, 42, 33, code == 37 ? 2 : 88, 2 + 34 * (s % 6),
                 Real(enemyBullet.param[i]) * kTwoPi / Real(3600), 4);
      return;
    case 383:
      DrawDelayedBulletGlow(i);
      // The bullet body appears only from state 100; before that there is only the glow.
      if (s >= 100) DrawRotatedCell(i, bullets2Image, 27, 17, 167, 2 + 18 * (s % 5), 0);
      return;
    case 56: {
      // Fades in over 8 frames.
      const Real alpha = MinReal(Real(s) / Real(8), Real(1));
      BeginGlow(alpha);
      DrawCentred(enemyBullet.x[i], ScreenY(i), enemyBullet.angle[i], StageTexture(kLeoTexture), 1, 1, 131, 36,
                  Real(130), Real(35));
      return;
    }
    case 59:
      RunLookStepEmitter(i);
      // If the emitter step changed the state, the cannon is not drawn this frame.
      if (enemyBullet.state[i] != s) return;
      DrawCannonLook(i, s);
      return;
    case 343: case 344: case 361: case 371: case 381: DrawRingLook(i, s); return;
    case 369: case 376: case 377: case 378: DrawSatelliteLook(i, s); return;
    // These codes only act; nothing is drawn for them here.
    case 384: case 385: RunLookStepEmitter(i); return;
    default:
      if (code % 100 == 99) DrawRevengeBullet(i, s);
      return;
  }
}
