// The Bream: stage 3's heaviest regular enemy, one large aircraft in row 7.
// It comes down from above on a scripted course with two stops and lives
// twice: the first life (8000 hit points) bursts, drops its first-life parts
// and goes straight on as a second life of 10500, whose panels change frame
// one after another. The second kill clears the bullets on screen and sends
// the wreck down through 67 frames of explosions. Its attacks are in
// bream_attacks.cpp. x is a screen x, y a world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/bream_parts.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/large_craft.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int BreamSpriteSlot = 128;
constexpr int BreamTextureSlot = 33;  // bream_tex.png: the glow
constexpr int FirstLifeHitPoints = 8000;
constexpr int SecondLifeHitPoints = 10500;
constexpr int BreamLockSize = 420;
constexpr int LockAge = 40;
constexpr int DamageAge = 58;
constexpr int FreeAge = 20067;

// The end of each life: a kind-1 blast and three kind-0 blasts (two after
// the second life).
const LifeEndOffsets kLifeEndBlasts = {{{-150, 85, -27, 63}, {-150, 0, 63, 91}}, {{50, 93, 94, 51}, {26, 0, 69, -21}}};

// The wreck's fixed series, at (x + cameraX + dx, y + dy).
const CountedExplosion kWreckExplosions[] = {
    {20046, 0, 0, Real(-60), Real(-40), PiTimes(0.7), Real(1.8), 0},
    {20048, 2, 0, Real(120), Real(90), PiTimes(-0.22), Real(2.0), 0},
    {20049, 1, 0, Real(80), Real(-40), PiTimes(-0.3), Real(0.7), 0},
    {20050, 0, 0, Real(-120), Real(80), PiTimes(0.7), Real(2.0), 0},
    {20050, 1, 0, Real(90), Real(50), PiTimes(0.4), Real(1.0), 0},
    {20052, 3, 0, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 0},
    {20052, 3, 0, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 0},
    {20053, 1, 0, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 0},
    {20053, 0, 0, Real(-35), Real(108), PiTimes(0.46), Real(1.1), 0},
    {20054, 4, 0, Real(80), Real(0), PiTimes(0.4), Real(2.0), 0},
    {20054, 0, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0), 1},
    {20054, 0, 0, Real(167), Real(20), PiTimes(0.3), Real(0.7), 0},
    {20055, 3, 0, Real(-30), Real(77), PiTimes(-0.4), Real(1.7), 0},
    {20055, 0, 0, Real(-27), Real(-100), PiTimes(0.78), Real(0.4), 0},
    {20056, 8, 0, Real(-30), Real(-88), PiTimes(-0.54), Real(2.0), 0},
    {20056, 5, 0, Real(110), Real(0), PiTimes(0.4), Real(2.0), 0},
    {20056, 1, 0, Real(-150), Real(95), PiTimes(0.7), Real(0.5), 0},
    {20057, 1, 0, Real(-110), Real(68), PiTimes(-0.3), Real(1.3), 0},
    {20057, 1, 0, Real(130), Real(-50), PiTimes(0.4), Real(1.0), 0},
    {20057, 0, 0, Real(-190), Real(10), PiTimes(0.76), Real(1.0), 0},
    {20057, 0, 0, Real(-50), Real(138), PiTimes(-0.65), Real(1.1), 0},
    {20058, 0, 0, Real(61), Real(26), PiTimes(0.16), Real(0.6), 0},
    {20058, 0, 0, Real(117), Real(-50), PiTimes(-0.1), Real(0.7), 0},
    {20059, 3, 0, Real(41), Real(56), PiTimes(0.16), Real(0.6), 1},
    {20061, 1, 0, Real(0), Real(0), PiTimes(-0.4), Real(1.0), 0},
    {20062, 3, 0, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 0},
    {20063, 0, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0), 1},
    {20063, 0, 0, Real(-50), Real(138), PiTimes(-0.65), Real(1.1), 0},
    {20064, 1, 0, Real(90), Real(50), PiTimes(0.4), Real(1.0), 0},
    {20064, 0, 1, Real(167), Real(20), PiTimes(0.3), Real(0.7), 0},
    {20065, 3, 0, Real(41), Real(56), PiTimes(0.16), Real(0.6), 1},
    {20066, 8, 0, Real(-30), Real(-88), PiTimes(-0.54), Real(2.0), 1},
    {20066, 1, 0, Real(10), Real(35), PiTimes(0.7), Real(0.5), 0},
    {20067, 0, 0, Real(-192), Real(-1), PiTimes(-0.76), Real(1.0), 1},
};
constexpr int WreckExplosionCount = sizeof kWreckExplosions / sizeof kWreckExplosions[0];

// Life is 0 until EndLife sets the timer, and RunBream sets the timer back to 0 at age 0.
int Life() { return breamSecondLifeTimer[0] != 0 ? 1 : 0; }

// ---- Course ----

void Fly(int slot) {
  const int age = enemy.age[slot];
  const int p = enemy.pattern[slot];
  Real& heading = enemy.heading[slot];
  Real& speed = enemy.speed[slot];
  if (age == 0) {
    // Pattern 0 starts at x 365, pattern 1 at 395, both 166 above the world top.
    enemy.x[slot] = Real(365 + 30 * p);
    enemy.y[slot] = -166;
    heading = Real(1.3);
    speed = Real(2.3);
  }
  auto within = [age](int from, int to) { return from <= age && age <= to; };
  // 100 frames of -0.023 take the start speed of 2.3 down to about 0: the first stop.
  if (within(170, 269)) speed = speed - Real(0.023);
  if (within(270, 349)) {
    // -1.7415926... is 1.4 - pi, the reverse of heading 1.4. Speed rises to 1.2 over 80 frames,
    // holds, and ages 450–529 bring it back to about 0: the second stop.
    heading = Real(-1.7415926535897932);
    speed = speed + Real(0.015);
  }
  if (within(450, 529)) speed = speed - Real(0.015);
  if (p == 0) {
    if (within(535, 614)) {
      heading = Real(1.4);
      speed = speed + Real(0.015);
    }
    if (within(715, 794)) speed = speed - Real(0.015);
    // Pattern 0 then leaves at heading -1.0, reaching speed 3.52 over 160 frames. Patterns other
    // than 0 and 1 stay stopped after age 529.
    if (within(800, 959)) {
      heading = Real(-1.0);
      speed = speed + Real(0.022);
    }
  } else if (p == 1 && within(535, 699)) {
    heading = Real(1.1);
    speed = speed + Real(0.018);
  }
  // Once dying, speed shrinks by 10% a frame, so the wreck coasts to a halt.
  if (age >= DyingAge) speed = speed * Real(0.9);
  MoveByHeading(slot);
}

// ---- Hits and lives ----

void TestHits(int slot) {
  static constexpr int kShotBoxes[4][4] = {
      {-258, -31, 255, 83}, {-127, -37, 81, 125}, {-107, -135, -29, -14}, {-35, -91, 102, 80}};
  static constexpr int kContactBoxes[5][4] = {
      {-233, -18, 169, 50}, {-110, 36, 43, 85}, {-73, -109, -52, 33}, {-53, -60, 75, 74}, {165, 17, 241, 72}};
  // The same age gate goes to TestCraftHits twice. The box tables are offsets from the craft.
  const bool window = enemy.age[slot] >= DamageAge;
  TestCraftHits(slot, kShotBoxes, kContactBoxes, window, window);
}

// The end of the life L: the first bursts into the second, the second is
// the final kill.
void EndLife(int slot) {
  // L is read before anything changes, so the first call always ends life 0.
  const int L = Life();
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  if (L == 1) {
    enemyKillCount += 1;
    runTally += 4;
    enemy.age[slot] = DyingAge;
    bulletVanishTimer = 42;
  }
  // Life 0 gives a 300 by 260 box (w 150, h 130). Life 1 doubles it to 600 by 520.
  const Real w = Real(300 / (2 - L));
  const Real h = Real(260 / (2 - L));
  DestroyRow(slot, {3 * L + 1, L == 0 ? 11 : -1, {x - w, sy - h, x + w, sy + h}, 400 + 1900 * L, x, y}, false);
  SpawnLifeEndBlasts(slot, L, kLifeEndBlasts);
  if (L == 0) {
    // The second life's hit points and the timer are set after DestroyRow, so the craft flies on
    // at once with Life() now 1.
    enemy.hitPoints[slot] = SecondLifeHitPoints;
    breamSecondLifeTimer[0] = 1;
  }
}

// ---- Drawing ----

void DrawLights(int X, int Y) {
  drawBlendCode = Additive;
  // k repeats every 70 frames.
  const int k = ModTrunc(playFrame, 70);
  if (58 <= k && k <= 63) {
    // The streak fades quadratically. k = 58 gives alpha 255, and k = 61 gives 0.25 * 255,
    // truncated to 63. The light beside it goes from 255 at k = 58 to 0 at k = 63.
    const Real streak = Real(64 - k) / Real(6);
    drawAlpha = TruncInt(streak * streak * Real(255));
    DrawSpriteRectBlended(Real(X - 386), Real(Y + 27), numbers5Image, 166, 228, 459, 241);
    const Real light = Real(63 - k) * Real(0.2);
    drawAlpha = TruncInt(light * light * Real(255));
    DrawSpriteRectBlended(Real(X - 251), Real(Y + 22), numbers5Image, 487, 230, 511, 254);
  }
  if (k == 10 || k == 11) {
    drawAlpha = 255;
    DrawSpriteRectBlended(Real(X + 7), Real(Y + 51), numbers5Image, 429, 205, 451, 227);
  }
}

void DrawBream(int slot) {
  const int X = ScreenLeft(slot);
  const int Y = ScreenTop(slot);
  const int age = enemy.age[slot];
  const int f = enemy.flashTimer[slot] % 2;
  const KitImageHandle body = CraftImage(slot, BreamSpriteSlot);
  const int timer = breamSecondLifeTimer[0];

  DrawSpriteRectFlash(X - 37, Y - 69, body, f, 523, 151, 569, 197);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Each panel starts changing once the timer passes T, stepping one frame per tick up to
      // frame 4. For example, r = 0, c = 0 has T = 41 (15 with extremeFlag 1), so timer 43 shows
      // frame 2. Higher c sits further left and changes earlier, and each row waits 3 more ticks.
      const int T = 41 - 5 * c - 26 * extremeFlag + 3 * r;
      int frame = 0;
      if (timer > T) frame = timer - T < 4 ? timer - T : 4;
      DrawSpriteRectFlash(X + 9 - 9 * c + r + r / 2, Y - 76 + 9 * r, body, f, 570, 151 + 15 * frame, 584,
                          166 + 15 * frame);
    }
  }
  DrawSpriteRectFlash(X - 261, Y - 146, body, f, 0, 0, 522, 279);

  drawBlendCode = Additive;
  KitSetTextureFilter(KitFilterBilinear);
  const int g = framePhaseHalf4;
  drawAlpha = 255;
  if (age >= DyingAge) {
    // For example, 10 frames into death with g = 0, fade = 0.72 and alpha = 183. Fade is clamped
    // at 0 so alpha never goes negative.
    Real fade = Real(1) - Real(0.028) * Real(age - DyingAge) - Real(0.12) * Real(g);
    if (fade < Real(0)) fade = 0;
    drawAlpha = TruncInt(Real(255) * fade);
  }
  // framePhaseHalf4 picks a 77-pixel band of the glow texture, stretched to double size.
  DrawSpriteRectStretched(Real(X - 258), Real(Y + 2), stageTextureImages[BreamTextureSlot], 0, 77 * g, 250,
                          77 * g + 77, Real(500), Real(154));
  DrawLights(X, Y);

  // The remaining parts belong only to the first life and vanish once the timer starts.
  if (timer != 0) return;
  const int p = ModTrunc(playFrame, 6);
  const int q = ModTrunc(WrapAdd(playFrame, 2), 6);
  DrawSpriteRectFlash(X - 5, Y + 27, body, f, 523, 25 * p, 563, 25 * p + 25);
  DrawSpriteRectFlash(X + 66, Y + 24, body, f, 563, 25 * q, 609, 25 * q + 25);
  DrawSpriteRectFlash(X + 61, Y + 22, body, f, 523, 198, 545, 219);
}

// ---- Wreck ----

void SinkBream(int slot) {
  const int age = enemy.age[slot];
  if (age <= DyingAge) return;
  // Explosions are placed in world x (x + cameraX).
  SinkWreck(slot);
  if (age == DyingAge + 1) PlayEnemySound(10);
  if (age >= 20006 && age <= 20030 && (age - 20006) % 6 == 0) PlayEnemySound(14);
  if (age == 20046) PlayEnemySound(9);
  if (age == 20053) {
    PlayEnemySound(16);
    heavyShakeTimer = 30;
    whiteOverlayTimer = 30;
  }
  const Real bx = enemy.x[slot] + cameraX;
  const Real by = enemy.y[slot];
  const int owner = CreditedSide(slot);
  if (age >= 20008 && age <= 20040 && age % 8 == 0) {
    // A spread from sceneFrame and scoreSeed: dx in -150..149 and dy in -70..49, every 8 frames.
    const int dx = ModTrunc(23 * ModTrunc(sceneFrame, 636) + ModTrunc(scoreSeed, 7554), 300) - 150;
    const int dy = ModTrunc(134 * ModTrunc(sceneFrame, 336) + ModTrunc(scoreSeed, 3178), 120) - 70;
    SpawnExplosionCounted(bx + Real(dx), by + Real(dy), 3, 0, PiTimes(-0.38), Real(2.8), owner, 0);
  }
  if (age >= 20004 && age <= 20036 && (age - 20004) % 12 == 0) {
    const int v = 643 * ModTrunc(sceneFrame, 256) + ModTrunc(scoreSeed, 468);
    SpawnExplosionCounted(bx + Real(ModTrunc(v, 300) - 150), by + Real(ModTrunc(v, 120) - 70), 2, 0,
                          PiTimes(-0.44), Real(3.0), owner, 1);
  }
  // The script table runs from 20046 to 20067, and FreeAge matches its last entry.
  RunWreckScript(slot, kWreckExplosions, WreckExplosionCount, FreeAge, -1);
}

void RunBream(int n) {
  const int slot = BeginRow(BreamRow, n);
  if (enemy.age[slot] == 0) {
    // The aim angle and the second-life timer are reset at spawn, so every Bream starts in its
    // first life.
    breamAimAngle[0] = kPi;
    enemy.hitPoints[slot] = FirstLifeHitPoints;
    enemy.flashTimer[slot] = 0;
    breamSecondLifeTimer[0] = 0;
    enemy.targetPlayer[slot] = SideFromHash(n);
    enemySpawnCount += 1;
  }
  // Lock-on needs age LockAge or more, hit points left and x below 650, the same line past which
  // the target is released.
  if (enemy.age[slot] >= LockAge && enemy.hitPoints[slot] > 0 && enemy.x[slot] < Real(650)) {
    TakeLockOnTarget(slot, BreamLockSize);
  }
  Fly(slot);
  if (enemy.age[slot] >= LockAge && enemy.age[slot] < DyingAge) {
    const bool second = Life() == 1;
    // The lock point moves with the life: (+27, +34) in the first life and (+30, -10) in the
    // second.
    RefreshLockPoint(slot, enemy.x[slot] + Real(second ? 30 : 27),
                     enemy.y[slot] + Real(second ? -10 : 34) - cameraY);
  }
  if (enemy.hitPoints[slot] >= 1) {
    TestHits(slot);
    if (enemy.hitPoints[slot] < 1 && enemy.age[slot] >= LockAge) EndLife(slot);
  }

  DrawBream(slot);
  FireBreamAttacks(slot);

  AdvanceAge(slot);
  // This frame's largeEnemyPresent follows extremeFlag. UpdateBream clears it when no row is live.
  largeEnemyPresent = extremeFlag;
  int& timer = breamSecondLifeTimer[0];
  // EndLife sets the timer to 1 earlier in the same frame, so the lock-on target is cleared on the
  // frame the second life begins. From then on the timer counts frames of the second life for
  // DrawBream's panels.
  if (timer == 1) enemy.lockOnTarget[slot] = -1;
  if (timer > 0) timer += 1;
  SinkBream(slot);
  const int age = enemy.age[slot];
  // The bounds are checked only from age 61 until death, so the start above the screen (y -166) is
  // not removed.
  if (61 <= age && age < DyingAge) {
    if (enemy.y[slot] < Real(-170) || enemy.y[slot] > Real(710)) {
      enemy.alive[slot] = 0;
      enemy.age[slot] = 0;
    }
    if (enemy.x[slot] >= Real(650)) {
      ReleaseTarget(slot);
      enemy.lockOnTarget[slot] = -1;
    }
  }
  SettleFreeRow(slot);
}

}  // namespace

void UpdateBream() {
  WalkRows(BreamRow, BreamCount, 1, AnyAlive, RunBream, breamActive);
  // Clears the flag once the walk leaves liveCount at 0.
  if (liveCount == 0) largeEnemyPresent = 0;
}
