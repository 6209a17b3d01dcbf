// The Scorpion: a huge armoured ground vehicle of stages 2 and 5, one at a
// time in row 7. It crawls in along a fixed diagonal, stops, fights on the
// set-piece timeline with two forward guns, an aimed spread gun and a
// five-piece launcher firing rings, then backs off. Destroyed, it burns for
// about 100 frames and leaves a large wreck. x is a world x, y a world y
// plus sceneryY.
#include "game/core/assets.h"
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
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

// Drives the single Scorpion row each frame. RunScorpion starts it, moves it along a diagonal with
// age-timed speed rules, tests hits, runs the wreck timeline once it is destroyed, draws it and
// then fires its four weapons. setPieceTimer starts on the first frame the hull's screen x is
// below 740, and it times the forward guns, spread gun and extreme burst. bossAuxValue counts up
// after set-piece frame 280; it opens the launcher and gates the rings. All state lives in the
// shared enemy table and in globals such as bossAuxFlag and scorpionGunAim.
constexpr int ScorpionSpriteSlot = 98;
constexpr int ScorpionFlashSlot = 99;
constexpr int ScorpionShadowSlot = 100;
constexpr int Stage2SceneryBackdrop = 39;
constexpr int ScorpionLockSize = 500;
// From this age on the row is a wreck. RunWreck keys its sounds, explosions and the wreck
// placement to absolute ages at or above it, and movement, treads and firing stop.
constexpr int WreckAge = SecondLifeAge;
// RunWreck clears alive and scorpionActive at this age. DrawScorpion is called only below
// DrawEndAge, four ages later.
constexpr int WreckEndAge = 10098;
constexpr int DrawEndAge = 10102;

// The wreck's scripted explosions in their order of evaluation, at
// (x + dx, y - sceneryY + dy); the one entry with paramCount 1 splits them.
const ScriptedExplosion kWreckHead[] = {
    {10094, 7, Real(-87), Real(-40), PiTimes(0.7), Real(1.3), 0},
    {10096, 0, Real(115), Real(80), PiTimes(0.36), Real(1.0), 0},
    {10093, 2, Real(70), Real(-40), PiTimes(-0.3), Real(0.9), 0},
    {10092, 1, Real(-82), Real(80), PiTimes(0.7), Real(1.0), 0},
    {10091, 3, Real(-130), Real(-5), PiTimes(-0.7), Real(0.8), 1},
    {10092, 4, Real(70), Real(-80), PiTimes(0.2), Real(0.7), 0},
    {10094, 3, Real(-60), Real(90), PiTimes(0.8), Real(1.0), 0},
    {10093, 0, Real(-180), Real(-8), PiTimes(-0.9), Real(1.8), 0},
    {10097, 8, Real(90), Real(-80), PiTimes(0.4), Real(1.0), 0},
    {10090, 0, Real(87), Real(90), PiTimes(0.3), Real(0.7), 0},
    {10091, 0, Real(-5), Real(108), PiTimes(0.46), Real(1.1), 0},
    {10095, 0, Real(-60), Real(-100), PiTimes(0.67), Real(1.0), 0},
    {10093, 0, Real(-17), Real(-10), PiTimes(0.78), Real(0.4), 1},
    {10092, 1, Real(-20), Real(-54), PiTimes(-0.44), Real(2.0), 0},
    {10095, 0, Real(61), Real(96), PiTimes(0.16), Real(0.6), 0},
};
// Run between the head and tail lists, and the only table passed to RunCountedExplosions with a
// final argument of 1.
const ScriptedExplosion kWreckCounted[] = {
    {10090, 5, Real(50), Real(0), PiTimes(0.4), Real(2.0), 0},
};
const ScriptedExplosion kWreckTail[] = {
    {10091, 2, Real(-80), Real(100), PiTimes(-0.4), Real(1.1), 0},
    {10093, 0, Real(97), Real(-50), PiTimes(-0.1), Real(0.7), 1},
    {10094, 4, Real(-120), Real(38), PiTimes(0.3), Real(1.1), 0},
    {10095, 3, Real(51), Real(66), PiTimes(0.16), Real(0.6), 0},
    {10090, 6, Real(-150), Real(40), PiTimes(0.2), Real(0.7), 1},
    {10095, 6, Real(66), Real(-70), PiTimes(0.2), Real(0.7), 1},
    {10098, 6, Real(-81), Real(-87), PiTimes(0.2), Real(0.7), 1},
};
// Entry counts come from the array sizes, so rows can be added to or removed from the tables
// without touching the calls.
constexpr int WreckHeadCount = sizeof kWreckHead / sizeof kWreckHead[0];
constexpr int WreckTailCount = sizeof kWreckTail / sizeof kWreckTail[0];

using Terms = DifficultyTerms;

// Screen position: x less the camera, and y less both cameraY and sceneryY, since y carries
// sceneryY.
Real ScreenX(int slot) { return enemy.x[slot] - cameraX; }
Real ScreenY(int slot) { return enemy.y[slot] - cameraY - sceneryY; }
// Integer draw position. Each term is truncated on its own, so the sprite moves in whole pixels
// with the truncated camera, as GunMuzzle and DrawScenery also do.
int DrawX(int slot) { return TruncInt(enemy.x[slot]) - TruncInt(cameraX); }
int DrawY(int slot) { return TruncInt(enemy.y[slot]) - TruncInt(cameraY) - TruncInt(sceneryY); }

// Runs at age 0 only. The target side comes from a hash of playFrame and scoreSeed. bossAuxFlag is
// the parity of a mix of the target's y, camera x and sceneFrame, and FireForwardGuns uses it to
// choose the sweep direction. Hit points are 21000 on stage 2 and 19000 on stage 5, since
// stageNumber / 5 is 0 or 1. The set-piece timer, launcher counter and tread counter all restart
// at zero.
void StartScorpion(int slot) {
  enemy.targetPlayer[slot] = SideFromHash(playFrame % 21 + scoreSeed % 36);
  const int side = SideOf(enemy.targetPlayer[slot]);
  bossAuxFlag = (TruncInt(player.y[side]) + TruncInt(cameraX) % 48 + sceneFrame % 38) % 2;
  enemy.hitPoints[slot] = 21000 - 2000 * (stageNumber / 5);
  enemySpawnCount += 1;
  setPieceTimer = 0;
  bossAuxValue = 0;
  scorpionTreadCounter = 0;
  enemy.flashTimer[slot] = 0;
}

// Patterns 0 and 1: in at 0.8, stop, back up at 0.4, stop again.
void SetSpeed(int slot, int a) {
  // Other patterns keep whatever speed they already have. T is the age where the first rule
  // starts: 220 for pattern 0 and 140 for pattern 1.
  const int p = enemy.pattern[slot];
  if (p != 0 && p != 1) return;
  const int T = 220 - 80 * p;
  if (a == 0) enemy.speed[slot] = Real(0.8);
  // Each rule adds its step on every frame of its age range. A step of -0.016 over about 51 frames
  // takes 0.8 to about 0. A step of -0.01 over about 41 frames then gives about -0.4, which moves
  // the hull backward along the same diagonal. The final +0.01 range brings it back to about 0.
  // For pattern 0 the ranges start at 219, 389 and 639; for pattern 1 they start at 139, 239 and
  // 419.
  const AgeRule rules[3] = {{T - 1, T + 50, Real(-0.016), Real(0)},
                            {T + 169 - 70 * p, T + 210 - 70 * p, Real(-0.01), Real(0)},
                            {T + 419 - 140 * p, T + 460 - 140 * p, Real(0.01), Real(0)}};
  ApplyAgeRules(slot, a, rules, 3);
  // Once the hull is more than 50 px past the left edge, it speeds back up toward 0.8 by 0.016 a
  // frame. It then keeps crossing until RunScorpion drops it at -240.
  if (ScreenX(slot) < Real(-50) && enemy.speed[slot] < Real(0.8)) enemy.speed[slot] = enemy.speed[slot] + Real(0.016);
}

// Three shot boxes around the screen position cover the hull. Bombs are tested in a different
// frame: play-field x, and y less sceneryY only. Called only while the Scorpion is engaged and has
// hit points.
void TestHits(int slot) {
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  TestShotBox(slot, sx - Real(202), sy - Real(40), sx - Real(17), sy + Real(145), true);
  TestShotBox(slot, sx - Real(123), sy - Real(140), sx + Real(167), sy - Real(35), true);
  TestShotBox(slot, sx - Real(19), sy - Real(40), sx + Real(145), sy + Real(81), true);
  TestBombs(slot, enemy.x[slot] - cameraX, enemy.y[slot] - sceneryY, true);
  CountDownFlash(slot);
}

// Turns the row into a wreck. DestroyRowAt gets a blast box of 520 by 340 px around the screen
// position, the value 3000, the play-field position and WreckAge. alive and largeEnemyPresent are
// cleared at once. RunScorpion still calls RunWreck without checking alive, so the wreck timeline
// keeps playing.
void DestroyScorpion(int slot) {
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  const Real x = enemy.x[slot];
  const Real gy = enemy.y[slot] - sceneryY;
  DestroyRowAt(slot,
               {4, -1, {sx - Real(260), sy - Real(170), sx + Real(260), sy + Real(170)}, 3000, x - cameraX, gy},
               WreckAge, 3);
  enemy.alive[slot] = 0;
  largeEnemyPresent = 0;
  const int owner = CreditedSide(slot);
  // Five first-frame explosions at fixed offsets from the hull, credited to the side CreditedSide
  // returns.
  SpawnExplosionCounted(x - Real(137), gy + Real(29), 2, 1, Real(kPi.Value() + 0.22), Real(0), owner, 0);
  SpawnExplosionCounted(x - Real(59), gy + Real(90), 3, 1, Real(2.4), Real(1.2), owner, 0);
  SpawnExplosionCounted(x + Real(0), gy - Real(30), 1, 1, Real(-kPi.Value() / 3), Real(1.9), owner, 0);
  SpawnExplosionCounted(x + Real(66), gy + Real(109), 0, 1, Real(-kPi.Value() / 3), Real(1.8), owner, 0);
  SpawnExplosionCounted(x + Real(100), gy + Real(20), 0, 1, Real(0.1), Real(0.3), owner, 0);
}

void RunWreck(int slot) {
  const int age = enemy.age[slot];
  if (age < WreckAge) return;
  const Real bx = enemy.x[slot];
  const Real by = enemy.y[slot] - sceneryY;
  const int owner = CreditedSide(slot);
  if (age == WreckAge) {
    // Runs only on the first wreck frame, so the 90 frames are added once per kill.
    bulletVanishTimer += 90;
    PlayEnemySound(9);
  }
  switch (age) {
    // Sound 14 plays at irregular ages within the first 54 wreck frames. Ages 10024 and 10042 play
    // sounds 13 and 10 instead.
    case 10000: case 10006: case 10012: case 10018: case 10030: case 10036: case 10048: case 10054:
      PlayEnemySound(14);
      break;
    case 10024:
    case 10042:
      PlayEnemySound(13);
      PlayEnemySound(10);
      break;
    default:
      break;
  }
  if (age < 10066 && age % 10 == 0) PlayEnemySound(15);
  // Every fourth frame until age 10080 there is a burst at a scattered offset, with dx from -170
  // to 169 and dy from -100 to 159. For example, with sceneFrame 100 and scoreSeed 0, dx is 2300 %
  // 340 - 170 = 90 and dy is 13400 % 260 - 100 = 40.
  if (age < 10080 && age % 4 == 0) {
    const int dx = ((sceneFrame % 636) * 23 + scoreSeed % 7554) % 340 - 170;
    const int dy = ((sceneFrame % 336) * 134 + scoreSeed % 3178) % 260 - 100;
    SpawnExplosionCounted(bx + Real(dx), by + Real(dy), 3, 0, PiTimes(-0.38), Real(2.8), owner, 1);
  }
  // Every 14th frame until 10066 a second kind of explosion fires. A single value v feeds both
  // offsets, giving dx from -170 to 169 and dy from -120 to 99.
  if (age < 10066 && age % 14 == 0) {
    const int v = (sceneFrame % 256) * 643 + scoreSeed % 468;
    SpawnExplosionCounted(bx + Real(v % 340 - 170), by + Real(v % 220 - 120), 0, 0, PiTimes(-0.44), Real(3.0), owner,
                          0);
  }
  // The final blast brings heavy shake, slow motion and a large wreck left in the scenery. The
  // wreck's x keeps the camera's fractional part on top of the truncated hull x. Its y gets
  // sceneryY added back.
  if (age == 10090) {
    PlayEnemySound(16);
    heavyShakeTimer = 27;
    heavyShakeSlowMotion = 1;
    PlaceLargeWreck(Real(TruncInt(enemy.x[slot]) + 20) + (cameraX - Real(TruncInt(cameraX))),
                    Real(TruncInt(enemy.y[slot] - sceneryY) + 40) + sceneryY, WreckNormalLook);
  }
  // All three tables run on every wreck frame, and each entry fires at its own age.
  RunCountedExplosions(slot, kWreckHead, WreckHeadCount, bx, by, Real(0), 0);
  RunCountedExplosions(slot, kWreckCounted, 1, bx, by, Real(0), 1);
  RunCountedExplosions(slot, kWreckTail, WreckTailCount, bx, by, Real(0), 0);
  // Apart from here, scorpionActive is cleared only when RunScorpion removes a hull that has left
  // the screen.
  if (age == WreckEndAge) {
    enemy.alive[slot] = 0;
    scorpionActive = 0;
  }
}

// ---- Drawing ----

// The opening of launcher piece j (piece 4 opens first, piece 0 last).
int LauncherOpening(int j) {
  // Piece j starts opening once bossAuxValue passes 32 - 8j, so piece 4 opens first and piece 0
  // last. Each piece reaches the full 9 px at 62 - 8j. For example, with j = 0 and bossAuxValue
  // 47, the opening is 15 * 9 / 30 = 4.
  if (bossAuxValue <= 32 - 8 * j) return 0;
  if (bossAuxValue < 62 - 8 * j) return ((bossAuxValue - 32 + 8 * j) * 9) / 30;
  return 9;
}

// Draws one sprite part, kRect[part], for each of the five launcher pieces; part must be 0 to 4.
// Each piece sits 19 px further left and 9 px further down along the row. The opening s pushes the
// part outward along its own sign pair kSx, kSy, so the parts of an opening piece move apart.
void DrawLauncherRow(int X0, int Y0, KitImageHandle body, int flash, int part) {
  static constexpr int kRect[5][4] = {
      {379, 331, 392, 338}, {339, 332, 365, 358}, {337, 270, 369, 300}, {378, 303, 414, 331}, {377, 270, 413, 300}};
  static constexpr int kDx[5] = {-77, -88, -89, -78, -79};
  static constexpr int kDy[5] = {-28, -61, -64, -45, -62};
  static constexpr int kSx[5] = {1, -1, -1, 1, 1};
  static constexpr int kSy[5] = {1, -1, -1, 1, -1};
  const int* r = kRect[part];
  for (int j = 0; j < 5; ++j) {
    const int s = LauncherOpening(j);
    DrawSpriteRectFlash(X0 - 19 * j + kDx[part] + kSx[part] * s, Y0 + 9 * j + kDy[part] + kSy[part] * s, body, flash,
                        r[0], r[1], r[2], r[3]);
  }
}

// On stage 2 only, redraws two strips of the stage backdrop while sceneryX is within their ranges.
// Because it is called last from DrawScorpion, those pieces of scenery cover the hull. Both strips
// take the shake offset and the camera and scenery y. They are drawn with nearest filtering, no
// blending and full brightness.
void DrawScenery() {
  if (stageNumber != 2) return;
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  const KitImageHandle image = stageBackdropImages[Stage2SceneryBackdrop];
  const int sx = TruncInt(shakeOffsetX);
  const int sy = TruncInt(shakeOffsetY);
  const int top = -TruncInt(cameraY) - TruncInt(sceneryY);
  if (sceneryX < Real(7840)) KitDrawImageRect(7776 - TruncInt(sceneryX) + sx, -149 + top + sy, 559, 0, 64, 160, image, 1, 0);
  if (Real(8433) <= sceneryX && sceneryX < Real(9147)) {
    KitDrawImageRect(9073 - TruncInt(sceneryX) + sx, 143 + top + sy, 485, 113, 74, 87, image, 1, 0);
  }
}

// Builds the hull from rectangles of one sprite sheet, which FlashImage swaps for the flash sheet
// while flashTimer runs. Later draws cover earlier ones, which is why the launcher parts are
// interleaved with the hull pieces.
void DrawScorpion(int slot) {
  const int X0 = DrawX(slot);
  const int Y0 = DrawY(slot);
  const int age = enemy.age[slot];
  const Real speed = enemy.speed[slot];
  // b lifts some pieces by 1 px on three frames of every six. This happens only while the speed's
  // magnitude is above about 0.32 (speed squared over 0.1) and the hull is not a wreck.
  const int b = (speed * speed > Real(0.1) && age < WreckAge && age % 6 < 3) ? -1 : 0;
  // The tread frame goes 0 to 2, one step per 10 tread counts. At speed 0.8 the counter grows by 4
  // a frame, so the frame changes every two or three frames.
  const int f = (scorpionTreadCounter % 30) / 10;
  const KitImageHandle body = FlashImage(stageSpriteImages[ScorpionSpriteSlot], stageSpriteImages[ScorpionFlashSlot],
                                         enemy.flashTimer[slot]);
  const int flash = enemy.flashTimer[slot] % 2;
  DrawSpriteRectFlash(X0 - 110, Y0 - 8 + b, body, flash, 401, 216, 459, 240);
  DrawSpriteRectFlash(X0 - 95, Y0 - 8, body, flash, 40 * f, 400, 40 * f + 40, 444);
  DrawSpriteRectFlash(X0 - 172, Y0 + 28 + b, body, flash, 365, 0, 467, 95);
  DrawSpriteRectFlash(X0 - 182, Y0 - 144, body, flash, 0, 0, 365, 216);
  DrawSpriteRectFlash(X0 - 24, Y0 + 21, body, flash, 40 * f, 400, 40 * f + 40, 444);
  DrawSpriteRectFlash(X0 - 22, Y0 - 3, body, flash, 120, 400, 163, 432);
  DrawSpriteRectFlash(X0 + 100, Y0 + 3, body, flash, 163 + 64 * f, 400, 227 + 64 * f, 454);
  DrawSpriteRectFlash(X0 - 148, Y0 - 40 + b, body, flash, 0, 216, 310, 400);
  DrawLauncherRow(X0, Y0, body, flash, 0);
  DrawLauncherRow(X0, Y0, body, flash, 1);
  DrawSpriteRectFlash(X0 - 161, Y0 - 66, body, flash, 365, 95, 491, 189);
  DrawLauncherRow(X0, Y0, body, flash, 2);
  DrawLauncherRow(X0, Y0, body, flash, 3);
  DrawLauncherRow(X0, Y0, body, flash, 4);
  DrawSpriteRectFlash(X0 - 181, Y0 - 26, body, flash, 310, 216, 355, 270);
  DrawScenery();
}

// ---- Fire ----

// The forward gun's stage at the set-piece time (0: none).
int GunStage(const Terms& T) {
  // Later tests override earlier ones. With every term 0, stage 1 covers frames below 178, stage 2
  // covers 190 to 219 and stage 3 covers 238 to 279. The gaps 178 to 189 and 220 to 237 give 0.
  // Stage 1 also needs T.E to be 0.
  const int s = setPieceTimer;
  int k = 0;
  if (s < 178 - 6 * T.N && T.E == 0) k = 1;
  if (190 <= s && s < 20 * (11 - T.E) + 6 * (T.F - 2 * T.N)) k = 2;
  if (238 <= s && s < 28 * (10 - T.E) + 12 * T.F - 18 * T.N) k = 3;
  return k;
}

// The muzzle of forward gun g at stage k (play-field x, world y).
void GunMuzzle(int slot, int g, int k, Real& mx, Real& my) {
  // Each stage shifts the muzzles: gun 0 moves by +25 in x and +2.5 in y, and gun 1 by -6 in x and
  // -12 in y. At stage 1, gun 0 sits at bx + 152, yb - 25 and gun 1 at bx + 77, yb - 52.
  const Real bx = enemy.x[slot] - Real(182) - Real(TruncInt(cameraX));
  const int yb = TruncInt(enemy.y[slot]) - TruncInt(sceneryY);
  if (g == 0) {
    mx = bx + Real(152) + Real(25 * (k - 1));
    my = Real(yb - 25) + Real(2.5) * Real(k - 1);
  } else {
    mx = bx + Real(65) + Real(6 * (3 - k));
    my = Real(yb - 40 - 12 * k);
  }
}

void FireForwardGuns(int slot, const Terms& T) {
  const int s = setPieceTimer;
  // Fires only on set-piece frames 160 to 291, only while T.X is 0, and only while the hull is
  // whole.
  if (T.X != 0 || s < 160 || s >= 292 || enemy.age[slot] >= WreckAge) return;
  const int k = GunStage(T);
  const Real step = Real(0.24) - Real(0.08) * Real(T.F) + Real(0.12) * Real(T.E) + Real(0.06) * Real(T.N);
  const Real bx = enemy.x[slot] - Real(182) - Real(TruncInt(cameraX));
  const int yb = TruncInt(enemy.y[slot]) - TruncInt(sceneryY);
  const int side = AimSide(slot);
  // A volley comes every 6 frames counted from 160, and only while a stage is set.
  const bool volley = (s - 160) % 6 == 0 && k > 0;
  // The sweep direction flips with each stage's parity and with bossAuxFlag, so two spawns can
  // sweep opposite ways.
  const int mirror = (1 - 2 * (k % 2)) * (1 - 2 * bossAuxFlag);
  const Real drift = Real(mirror) * (Real(0.01) + Real(0.005) * Real(1 - T.E - T.N) * Real(T.F));
  for (int g = 0; g < 2; ++g) {
    Real mx, my;
    GunMuzzle(slot, g, k, mx, my);
    // At the start of each stage both guns re-aim. They aim not at the player but at the midpoint
    // between the player and a hull point (bx + 97, yb - 8). Subtracting cameraY turns the
    // muzzle's world y into screen y.
    if (s == 160 || s == 190 || s == 238) {
      const Real midY = (Real(yb - 8) - cameraY + player.y[side]) / Real(2);
      const Real midX = (bx + Real(97) + player.x[side]) / Real(2);
      scorpionGunAim[g] = Atan2(midY - (my - cameraY), midX - mx);
    }
    if (!volley) continue;
    scorpionGunAim[g] = scorpionGunAim[g] + drift;
    // Gun 1 gets twice as many extra bullets from T.F as gun 0. With every term 0, each volley is
    // 4 bullets 0.24 rad apart at speed 4.8, and the aim creeps 0.01 rad per volley.
    const int n = 4 + T.F * (g + 1);
    const Real speed = Real(4.8) + Real(0.8) * Real(T.V) + (Real(1) - Real(1.1) * Real(g)) * Real(T.F);
    for (int m = 0; m < n; ++m) FireBullet(mx, my, Real(9), FanAngle(scorpionGunAim[g], n, m, step), speed, 35);
  }
}

void FireSpreadGun(int slot, const Terms& T) {
  const int s = setPieceTimer;
  if (T.E != 0 || T.X != 0 || enemy.age[slot] >= WreckAge) return;
  // Fires on three set-piece frames: 140, 170 + 30 T.N and 218 + 10000 T.N.
  if (s != 140 && s != 170 + 30 * T.N && s != 218 + 10000 * T.N) return;
  Real step = Real(0.16) - Real(0.03) * Real(T.V) - (Real(0.03) - Real(0.02) * Real(T.V)) * Real(T.F) +
              Real(0.1) * Real(T.N);
  // The gap between fan directions is floored at 0.02 rad.
  if (step < Real(0.02)) step = Real(0.02);
  // Fan size depends on the terms. With every term 0 it is 5 directions. With only T.V set it is
  // 9, and each direction is fired twice at speeds 0.6 apart. With only T.N set it is 4.
  const int m = 4 * ((2 - T.V) * (1 - T.N) * T.F + T.V) - T.N;
  const int n = m + 5;
  // The spread gun fires from a point 105 px above the hull's reference y.
  const Real mx = enemy.x[slot] - Real(1) - Real(TruncInt(cameraX));
  const Real my = Real(TruncInt(enemy.y[slot]) - TruncInt(sceneryY) - 105);
  const Real aim = AimAngle(slot, mx, my - cameraY);
  for (int j = 0; j < n; ++j) {
    for (int r = 0; r <= T.V; ++r) {
      const Real speed = Real(4.0) + Real(0.55) * Real(T.V) + Real(0.6) * Real(r) +
                         (Real(0.8) - Real(0.2) * Real(T.V)) * Real(T.F);
      FireBullet(mx, my, Real(8), FanAngle(aim, n, j, step), speed, 102);
    }
  }
}

void FireExtremeBurst(int slot, const Terms& T) {
  const int s = setPieceTimer;
  // Fires only when T.X is set, at set-piece frames 160 and 190. d is 0 at the first burst and 1
  // at the second. Each gun fires one bullet from each of its three stage muzzles. The two guns
  // are mirrored about 2.68384 rad, spreading 0.5 rad per muzzle and a further 0.25 rad on the
  // second burst. The bullets get param 27, then 3.
  if (T.X == 0 || enemy.age[slot] >= WreckAge || (s != 160 && s != 190)) return;
  const int d = s / 180;
  for (int g = 0; g < 2; ++g) {
    for (int q = 0; q < 3; ++q) {
      Real mx, my;
      GunMuzzle(slot, g, q + 1, mx, my);
      const Real angle = Real(2.68384) - Real(1 - 2 * g) * (Real(0.5) * Real(q) + Real(0.25) * Real(d));
      const int i = FireBullet(mx, my, Real(9), angle, Real(5.4), 339);
      if (i >= 0) enemyBullet.param[i] = 27 - 24 * d;
    }
  }
}

void FireRings(int slot, const Terms& T) {
  // Starts once bossAuxValue reaches 60, by which point every launcher piece but piece 0 is fully
  // open. Stops once the hull's screen x is 250 or less.
  if (bossAuxValue < 60 || !(ScreenX(slot) > Real(250)) || enemy.age[slot] >= WreckAge) return;
  // c runs a 225-frame cycle, and rings fire while c is below 190, every w frames. With every term
  // 0, n is 32 and w is 18, giving eleven rings per cycle at c = 0, 18, ..., 180.
  const int c = (bossAuxValue - 60) % 225;
  const int n = (18 - 8 * T.V) * (1 - T.E) * T.F + 12 * T.V - 14 * T.E - 10 * T.N + 32 + 38 * T.X;
  const int w = 2 * (9 - 4 * T.X - T.V) - (4 - T.V) * T.F + 5 * (T.N + 2 * T.E);
  if (!(0 <= c && c < 190 && c % w == 0)) return;
  // Over the 190 firing frames the ring centre slides +92 px in x and -41 in y, along the launcher
  // row.
  const Real cx = enemy.x[slot] - Real(149) + Real((92 * c) / 190) - Real(TruncInt(cameraX));
  const Real cy = enemy.y[slot] - Real(4) - Real((41 * c) / 190) - Real(TruncInt(sceneryY));
  const Real speed = Real(3.4) + Real(0.7) * Real(T.F + T.V) + Real(0.5) * Real(T.X) - Real(0.2) * Real(T.N) -
                     Real(0.4) * Real(T.E);
  // Every other ring turns by half a bullet gap, so the bullets of successive rings interleave.
  const Real turn = Real((c / w) % 2) * kPi / Real(n);
  for (int j = 0; j < n; ++j) {
    const Real angle = turn + Real(j) * kTwoPi / Real(n);
    const int i = FindFreeEnemyBullet();
    if (i >= 0) {
      // Bullets start on an ellipse of 23 by 31 px around the centre.
      PlaceBullet(i, cx + Real(23) * Cos(angle), cy + Real(31) * Sin(angle), angle, speed, T.X > 0 ? 325 : 29);
    }
  }
}

// One frame of the Scorpion, where the order of steps matters. Movement comes before the hit test.
// RunWreck follows DestroyScorpion, so the wreck starts on the same frame. Drawing comes before
// the weapons fire.
void RunScorpion() {
  const int slot = ScorpionRow;
  liveCount = 0;
  BeginRow(slot, 0);
  const int a = enemy.age[slot];
  const Terms T = SecondGenerationTerms();

  if (a == 0) StartScorpion(slot);
  // Only patterns 0 and 1 ever engage. The set-piece timer starts at 68 for pattern 0 and at 86
  // for pattern 1, so pattern 1 reaches each weapon 18 frames sooner after engaging.
  const bool engaged = enemy.pattern[slot] < 2 && ScreenX(slot) < Real(740);
  if (engaged && setPieceTimer == 0) setPieceTimer = enemy.pattern[slot] == 0 ? 68 : 86;
  if (enemy.hitPoints[slot] > 0 && engaged && ScreenX(slot) > Real(0) && ScreenY(slot) > Real(0)) {
    TakeLockOnTarget(slot, ScorpionLockSize);
  }
  SetSpeed(slot, a);
  if (enemy.pattern[slot] == 1) {
    DrawSpriteRect(DrawX(slot) - 173, DrawY(slot) - 71, stageSpriteImages[ScorpionShadowSlot], 0, 0, 401, 220);
  }
  if (enemy.age[slot] < WreckAge) {
    // Moves along the fixed diagonal: -0.873 in x and +0.47142 in y per unit of speed. A negative
    // speed moves it back up the same line.
    enemy.x[slot] = enemy.x[slot] - Real(0.873) * enemy.speed[slot];
    enemy.y[slot] = enemy.y[slot] + Real(0.47142) * enemy.speed[slot];
  }
  if (bossAuxValue >= 60) largeEnemyPresent = extremeFlag;
  RefreshLockPoint(slot, ScreenX(slot) - Real(35), ScreenY(slot) - Real(8));

  if (enemy.hitPoints[slot] > 0 && engaged) {
    TestHits(slot);
    if (enemy.hitPoints[slot] < 1) DestroyScorpion(slot);
  }
  RunWreck(slot);

  if (enemy.age[slot] < WreckAge) {
    scorpionTreadCounter = TruncInt(Real(scorpionTreadCounter) + Real(6) * enemy.speed[slot]);
  }
  // bossAuxValue counts only on set-piece frames 281 to 9999, after the forward guns have
  // finished.
  if (280 < setPieceTimer && setPieceTimer < 10000) bossAuxValue += 1;
  if (enemy.age[slot] < DrawEndAge) DrawScorpion(slot);
  FireForwardGuns(slot, T);
  FireSpreadGun(slot, T);
  FireExtremeBurst(slot, T);
  FireRings(slot, T);

  enemy.age[slot] += 1;
  // setPieceTimer advances only once engagement has made it nonzero.
  if (setPieceTimer > 0) setPieceTimer += 1;
  // A wreck is never removed by the off-screen tests below; RunWreck ends it.
  if (enemy.age[slot] >= WreckAge) return;
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  // Lock-on is released as soon as the hull's screen point reaches the top or left edge.
  if (sx <= Real(0) || sy <= Real(0)) {
    ReleaseTarget(slot);
    enemy.lockOnTarget[slot] = -1;
  }
  // Far off screen the row is reset completely, age included, so a later spawn in this row runs
  // StartScorpion again.
  if (sx < Real(-240) || sy < Real(-240)) {
    liveCount = 0;
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
    largeEnemyPresent = 0;
    scorpionActive = 0;
    enemy.flashTimer[slot] = 0;
  }
}

}  // namespace

void UpdateScorpion() { RunScorpion(); }
