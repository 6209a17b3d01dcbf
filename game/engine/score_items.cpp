// The score items: base-point items that rise and fly to their side's
// multiplier ring, and cancel-multiplier items that show the multiplier a
// lock-shot cancel paid and, under the Extreme rules, chain-cancel the
// bullets around them into chain revenge bullets.
#include "game/engine/score_items.h"

#include <climits>

#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/real.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

// Runs the score items, which share one table where slot k of side s sits at 2k + s. Explosions
// and absorbed revenge bullets start base-point items at state 1, and chain cancels start
// cancel-multiplier items at state 10001. Each frame, UpdateScoreItems sends every live slot to
// RunBasePointItem or RunCancelItem by its state, then moves it by its angle and speed. Base-point
// items rise, home on their side's ring and pay when they reach it. Cancel-multiplier items count
// their multiplier up and, under extremeRules, chain-cancel nearby bullets on their second frame,
// and each such bullet spawns another cancel item and a revenge bullet.
constexpr int TutorialThreeStart = 9;  // startStageIndex of the third tutorial

int BoundedItemLimit() {
  if (scoreItemLimit < 0) return 0;
  return scoreItemLimit < ScoreItemsPerSide ? scoreItemLimit : ScoreItemsPerSide;
}

int BoundedBulletLimit() {
  if (enemyBulletLimit < 0) return 0;
  return enemyBulletLimit < EnemyBulletCapacity ? enemyBulletLimit : EnemyBulletCapacity;
}

// Only counts a valid side and a class from 0 to 9; anything else is dropped rather than clamped.
void CountItem(int side, int itemClass) {
  if (!IsSide(side) || itemClass < 0 || itemClass >= ScoreItemClassCount) return;
  scoreItemCounts[side][itemClass] += 1;
}

// The first free slot of the side, or -1.
int FreeItem(int side) {
  const int limit = BoundedItemLimit();
  for (int k = 0; k < limit; ++k) {
    // Returns the table index 2k + side, not k.
    if (scoreItem.state[ScoreItemIndex(k, side)] == 0) return ScoreItemIndex(k, side);
  }
  return -1;
}


// The number of digits of n (1..10) and the digits, highest first.
int DigitsHighFirst(int n, int digits[10]) {
  // Digits are gathered units first, then reversed, so 305 gives count 3 and {3, 0, 5}. A negative
  // number shows as 0.
  if (n < 0) n = 0;
  int low[10];
  int count = 0;
  do {
    low[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 10);
  for (int k = 0; k < count; ++k) digits[k] = low[count - 1 - k];
  return count;
}

// A digit's source cell in numbers5Image: x, width, and an advance that RunCancelItem scales to 54
// or 75 percent.
struct DigitCell {
  int x0, w, a;
};
constexpr DigitCell MultiplierDigitCells[10] = {
    {153, 25, 26}, {179, 19, 18}, {200, 26, 26}, {227, 25, 26}, {254, 24, 26},
    {279, 25, 26}, {305, 25, 26}, {332, 22, 26}, {356, 24, 26}, {382, 25, 26},
};

// Chain cancels of the cancel-multiplier item i of side s (its second frame).
void ChainCancel(int s, int i) {
  const int limit = BoundedBulletLimit();
  // A squared distance: 2000 (about 45 px) under extremeFlag, otherwise 7000 (about 84 px).
  const Real reach = extremeFlag > 0 ? Real(2000) : Real(7000);
  for (int b = 0; b < limit; ++b) {
    const int state = enemyBullet.state[b];
    if (state <= 0) continue;
    // Bullets whose type ends in 99 are never chained, and neither are vanishing bullets that
    // already carry a chain count.
    if (enemyBullet.type[b] % 100 == 99) continue;
    if (state >= BulletVanishState && enemyBullet.chainCount[b] > 0) continue;
    const Real dx = enemyBullet.x[b] - scoreItem.x[i];
    const Real dy = enemyBullet.y[b] - scoreItem.y[i];
    if (!(dx * dx + dy * dy < reach)) continue;

    const int p = player.chainLength[s];
    // a grows with the chain length p. p = 0 gives trunc(2 - 0.00001) = 1; p = 2 gives sqrt(25) =
    // 5, so trunc(3 - 0.00001) = 2; p = 5 gives 3.
    const int a = TruncInt((Sqrt(Real(8) * Real(p) + Real(9)) + Real(1)) / Real(2) - Real(0.00001));
    // Wraps to 1 instead of overflowing, so the divisor below stays positive.
    enemyBullet.chainCount[b] = enemyBullet.chainCount[b] == INT_MAX ? 1 : enemyBullet.chainCount[b] + 1;
    const int chains = enemyBullet.chainCount[b] > 0 ? enemyBullet.chainCount[b] : 1;
    // Pays half of a x bulletBasePoints, divided again by the number of times this bullet has been
    // chained.
    player.score[s] = AddToScore(player.score[s],
                                 Real(a) * player.bulletBasePoints[s] * Real(0.5) / Real(chains));
    if (bossFightActive == 0) {
      player.bulletBasePoints[s] -= Real(0.05);
      if (player.bulletBasePoints[s] < Real(100)) player.bulletBasePoints[s] = 100;
    }
    // A new cancel-multiplier item at the bullet.
    const int n = FreeItem(s);
    if (n >= 0) {
      scoreItem.x[n] = enemyBullet.x[b];
      scoreItem.y[n] = enemyBullet.y[b];
      scoreItem.speed[n] = enemyBullet.speed[b] / Real(2);
      scoreItem.angle[n] = enemyBullet.angle[b];
      scoreItem.value[n] = Real(a);
      scoreItem.state[n] = 10001;
      scoreItemsActive = 1;
    }
    // The bullet comes back from the right edge.
    enemyBullet.type[b] = ChainRevenge;
    enemyBullet.param[b] = s;
    enemyBullet.speed[b] = Real(0.6);
    enemyBullet.angle[b] = kPi;
    // The revenge position comes from p. Rows alternate above and below y 280 in 18.07 px steps,
    // and every 31 chains the column moves 34 px left, wrapping after 18 columns. p = 0 lands at
    // (640, 280), p = 1 at y 261.93 and p = 2 at y 298.07.
    enemyBullet.x[b] = Real(640 - ((p / 31) % 18) * 34);
    enemyBullet.y[b] = Real(WrapMul((p % 31 + 1) / 2, 1 - 2 * (p % 2))) * Real(18.07) + Real(280);
    // State 0 removes the bullet instead of sending it back. That happens during or after a boss
    // fight, and in the third tutorial's playback before stageEventFlag reaches 11.
    int newState = bossFightActive > 0 ? 0 : 1;
    if (bossDefeated > 0) newState = 0;
    if (tutorialPlayback % 2 != 0 && startStageIndex == TutorialThreeStart && stageEventFlag < 11) newState = 0;
    enemyBullet.state[b] = newState;
    player.chainTimer[s] = 5;
    // Later bullets in this same loop read the lengthened chain.
    player.chainLength[s] = WrapAdd(p, 1);
    chainCancelActive = 1;
  }
}

// One frame of the cancel-multiplier item i of side s: counted on its first
// frame, chain cancels on its second, its multiplier drawn, aged and freed.
void RunCancelItem(int s, int i) {
  const int ex = extremeFlag;
  // On the spawn frame, value and speed are raised to at least 1. The class is 1 + (value - 1) / 5
  // minus extremeFlag, capped at 4: value 12 gives class 3, or 2 under extremeFlag 1.
  if (scoreItem.state[i] == 10001) {
    if (scoreItem.value[i] < Real(1)) scoreItem.value[i] = 1;
    if (scoreItem.speed[i] < Real(1)) scoreItem.speed[i] = 1;
    int itemClass = 1 + TruncInt((scoreItem.value[i] - Real(1)) / Real(5)) - ex;
    if (itemClass > 4) itemClass = 4;
    CountItem(s, itemClass);
  }
  if (scoreItem.state[i] == 10002 && extremeRules > 0) ChainCancel(s, i);

  // The multiplier counts up to its value and fades.
  const int age = scoreItem.state[i] - 10000;
  const Real value = scoreItem.value[i];
  int n = age;
  // From value 15 upward the count climbs faster: value 30 at age 4 shows 30 x 3 / 15 + 1 = 7 and
  // reaches 30 at age 16. Smaller values count up one per frame.
  if (!(value < Real(15))) n = TruncInt(value * Real(age - 1) / Real(15) + Real(1));
  const int top = TruncInt(value);
  if (n > top) n = top;
  // Each unit of h adds 10 frames of life: a boss fight adds 1, a boss defeat 2, and extremeFlag
  // subtracts. With h = 0 the item is opaque until age 45, at alpha 0.5 at age 55 and at 0 at age
  // 65.
  const int h = bossFightActive + 2 * bossDefeated - ex;
  Real alpha = 1;
  if (age > 45 + 10 * h) alpha = Real(10 * h + 65 - age) * Real(0.05);
  // Cancel-multiplier items hold world y, so the truncated camera y moves them to the screen.
  const int screenY = TruncInt(cameraY);
  const Real x = scoreItem.x[i];
  const Real y = scoreItem.y[i];
  drawBlendCode = Alpha;
  SetDrawAlpha(numbers5Image, alpha);
  if (value < Real(5)) {
    const int r = (framePhase4 / 2) * 21 + 128 * s;
    DrawSpriteRectBlended(x - Real(15), y - Real(10) - Real(screenY), numbers5Image, 31 * n - 22, r + 74,
                          31 * n + 7, r + 94);
  } else {
    int digits[10];
    const int count = DigitsHighFirst(n, digits);
    const int w = 20 * count + 14;
    const int b = 128 * s + 21 * (framePhase4 / 2);
    const int c = 128 * s + 34 * (framePhase4 / 2);
    const int shakeX = TruncInt(shakeOffsetX);
    const int shakeY = TruncInt(shakeOffsetY);
    const Real left = x - Real(TruncInt(Real(w) / Real(2)));
    ApplyBlendCode();
    KitDrawImageRect(TruncInt(left) + shakeX, TruncInt(y - Real(10) - Real(screenY)) + shakeY, 132, b + 1, 18,
                     20, numbers5Image, 1, 0);
    // A 26 px cell advances 14 px for n below 5, otherwise 19 px.
    const int q = n < 5 ? 54 : 75;
    int p = 0;
    for (int k = 0; k < count; ++k) {
      const DigitCell& cell = MultiplierDigitCells[digits[k]];
      KitDrawImageRect(TruncInt(left + Real(p + 14)) + shakeX, TruncInt(y - Real(16) - Real(screenY)) + shakeY,
                       cell.x0, c + 1, cell.w, 32, numbers5Image, 1, 0);
      p += (cell.a * q) / 100;
    }
  }

  scoreItem.state[i] += 1;
  // Freed once the age passes 10h + 65, which is the age where alpha has reached 0.
  if (scoreItem.state[i] - 10000 > 10 * h + 65) scoreItem.state[i] = 0;
}

// Absorbs the chain revenge bullets near the base-point item i of side s.
void AbsorbRevengeBullets(int s, int i) {
  const int limit = BoundedBulletLimit();
  // Squared reach. This is only called with extremeFlag above 0, so at extremeFlag 1 it is 2500, a
  // 50 px radius.
  const Real reach = Real(4500 - 2000 * extremeFlag);
  for (int b = 0; b < limit; ++b) {
    if (enemyBullet.state[b] <= 0 || enemyBullet.type[b] % 100 != 99) continue;
    const Real dx = enemyBullet.x[b] - scoreItem.x[i];
    // The bullet holds world y and the base-point item holds play-field y, so cameraY is
    // subtracted only from the bullet.
    const Real dy = enemyBullet.y[b] - cameraY - scoreItem.y[i];
    if (!(dx * dx + dy * dy < reach)) continue;
    enemyBullet.state[b] = 0;
    // Each absorbed bullet becomes a 0.5 item 40 px lower, and that item absorbs its own
    // neighbours on its second frame. A cluster of revenge bullets is therefore collected one ring
    // at a time.
    SpawnRisingItem(s, enemyBullet.x[b], enemyBullet.y[b] + Real(40) - cameraY, Real(0.5));
  }
}

// One frame of base-point item i of side s: it is counted at age 1, rises through age 19, then
// homes on the ring and pays on arrival.
void RunBasePointItem(int s, int i) {
  const int ex = extremeFlag;
  const int age = scoreItem.state[i];
  // Values 0.5, 1, 2 and 3 count as classes 5, 6, 7 and 8.
  if (age == 1) CountItem(s, 5 + TruncInt(scoreItem.value[i]));
  if (age <= 19) {
    // The rise slows with age: age 1 moves 441 / 36 + 1 = 13 px and age 19 moves 1 px. Speed is 0
    // here, so only this step moves the item.
    const int rise = (22 - age) * (22 - age) / 36 + 1;
    scoreItem.y[i] -= Real(rise);
  } else {
    // The angle is recomputed every frame toward (584s + 28, hudPanelY + 456), so the item follows
    // the panel if it moves.
    scoreItem.angle[i] = Atan2(player.hudPanelY[s] + Real(456) - scoreItem.y[i], Real(584 * s + 28) - scoreItem.x[i]);
    scoreItem.speed[i] = 10;
  }
  // Only 0.5 items absorb, only once, and before the range check below.
  if (ex > 0 && age == 2 && scoreItem.value[i] == Real(0.5)) AbsorbRevengeBullets(s, i);
  const Real value = scoreItem.value[i];
  // Values above 3 are freed undrawn, and so are values below 1 unless extremeFlag is at least 1,
  // which lowers the floor to 0.5.
  if (value > Real(3) || value < Real(1) - Real(0.5) * Real(ex)) {
    scoreItem.state[i] = 0;
    return;
  }

  // The star, turning, with its glow.
  const int z = TruncInt((Real(60) * value + Real(76)) * Real(0.20703125));
  const int y0 = 114 * s + 57 * (framePhase4 / 2) + 5;
  // One full turn every 460 frames, in opposite directions for the two sides.
  const Real turn = Real(age) * Real(1 - 2 * s) * Real(2) * kPi / Real(460);
  const Real left = scoreItem.x[i] - Real(z) / Real(2);
  const Real top = scoreItem.y[i] - Real(z) / Real(2);
  KitSetTextureFilter(simplifiedEffects > 0 ? KitFilterNearest : KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawSpriteRotatedScaled(left, top, turn, bullpImage, 11, y0, 64, y0 + 53, Real(z), Real(z));
  if (simplifiedEffects == 0) {
    // The glow is 0.5 at age 1 and falls to 0.36 by age 15, where it stays.
    Real glow = Real(15 - age) * Real(0.01) + Real(0.36);
    if (glow < Real(0.36)) glow = Real(0.36);
    if (glow > Real(1)) glow = 1;
    drawBlendCode = Additive;
    SetDrawAlpha(bullpImage, glow);
    DrawSpriteRotatedScaled(left, top, turn, bullpImage, 139, y0, 192, y0 + 53, Real(z), Real(z));
  }
  KitSetTextureFilter(KitFilterNearest);

  // The age advances before the collection test, and the test still reads the old age.
  scoreItem.state[i] = age + 1;
  if (age >= 20) {
    const Real x = scoreItem.x[i];
    const Real y = scoreItem.y[i];
    const Real ring = player.hudPanelY[s];
    // Collected inside a 25 by 45 px box at the ring: bulletBasePoints gains the value up to 1000,
    // and the score gains value x 100.
    if (Real(584 * s + 16) < x && x < Real(584 * s + 41) && ring + Real(445) < y && y < ring + Real(490)) {
      scoreItem.state[i] = 0;
      player.multiplierPulse[s] = 23;
      player.bulletBasePoints[s] += value;
      if (player.bulletBasePoints[s] > Real(1000)) player.bulletBasePoints[s] = 1000;
      RestartSound(soundEffect[21]);
      player.score[s] = AddToScore(player.score[s], value * Real(100));
    }
  }
}

}  // namespace

// Returns -1 for an invalid or full side. Speed starts at 0 and angle at -pi/2; RunBasePointItem
// does the rising by moving y directly.
int SpawnRisingItem(int side, Real x, Real y, Real value) {
  if (!IsSide(side)) return -1;
  const int i = FreeItem(side);
  if (i < 0) return -1;
  scoreItem.x[i] = x;
  scoreItem.y[i] = y;
  scoreItem.value[i] = value;
  scoreItem.state[i] = 1;
  scoreItem.speed[i] = 0;
  scoreItem.angle[i] = -kPi / Real(2);
  scoreItemsActive = 1;
  return i;
}

void SpawnBasePointItems() {
  const int e = spawnedSlot;
  if (e < 0 || e >= ExplosionCapacity) return;
  const int o = explosion.owner[e];
  if (!IsSide(o)) return;
  // Spawns nothing unless the owner is firing a lock shot or a normal shot, and nothing at slow
  // levels 5 to 10.
  if (player.lockShotFrames[o] + player.normalFireTimer[o] <= 0) return;
  if (player.slowLevel[o] >= 5 && player.slowLevel[o] <= 10) return;

  Real f3 = 1;
  Real f2 = Real(1.96);
  // During a lock shot, k = lockShotAge - 30, clamped to 0..40, takes f3 from 2.25 down to 0.25
  // and f2 from 1 down to 0.25.
  if (player.lockShotFrames[o] > 0) {
    int k = player.lockShotAge[o] - 30;
    if (k < 0) k = 0;
    if (k > 40) k = 40;
    f3 = Real(2.25) - Real(0.05) * Real(k);
    f2 = Real(1) - Real(0.01875) * Real(k);
  }
  // The explosion is in world coordinates and the player in play-field coordinates, hence the
  // truncated camera.
  const Real dx = explosion.x[e] - Real(TruncInt(cameraX)) - player.x[o];
  const Real dy = explosion.y[e] - Real(TruncInt(cameraY)) - player.y[o];
  const Real d2 = dx * dx + dy * dy;
  // The value depends on squared distance to the owner. With no lock shot it is 3 within 200 px
  // and 2 within about 485 px. Early in a lock shot it is 3 within 300 px and 2 within about 346
  // px. From lockShotAge 70 it is 3 within 100 px and 2 within about 173 px.
  Real value = 1;
  if (d2 < Real(120000) * f2) value = 2;
  if (d2 < Real(40000) * f3) value = 3;

  const int i = FreeItem(o);
  if (i < 0) return;
  const int k = i / 2;
  const int f = sceneFrame, t = topMultiplier, sd = scoreSeed;
  // No random generator is involved: the same frame, topMultiplier, scoreSeed and slot number k (i
  // = 2k + side) always give the same scatter.
  const int hx = ModTrunc(
      WrapAdd(WrapAdd(WrapAdd(WrapMul(ModTrunc(WrapMul(4, f), 77), 7), WrapMul(9, t)),
                      WrapMul(WrapAdd(WrapAdd(WrapMul(ModTrunc(f, 14), 571), WrapMul(52, t)), WrapMul(51, k)), 4)),
              WrapMul(ModTrunc(sd, 35), 12)),
      120);
  const int hy = ModTrunc(
      WrapAdd(WrapAdd(WrapAdd(WrapMul(ModTrunc(sd, 51), 61), WrapMul(28, t)), WrapMul(ModTrunc(WrapMul(36, f), 38), 3)),
              WrapMul(WrapAdd(WrapAdd(WrapMul(ModTrunc(f, 17), 16), WrapMul(17, t)), WrapMul(12, k)), 55)),
      120);
  SpawnRisingItem(o, explosion.x[e] - cameraX - Real(60) + Real(hx), explosion.y[e] - cameraY - Real(30) + Real(hy),
                  value);
}

void UpdateScoreItems() {
  const int limit = BoundedItemLimit();
  int inUse = 0;
  for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
    if (!IsSide(s)) continue;
    for (int k = 0; k < limit; ++k) {
      const int i = ScoreItemIndex(k, s);
      const int state = scoreItem.state[i];
      if (state <= 0) continue;
      ++inUse;
      if (state > 10000) {
        RunCancelItem(s, i);
      } else if (state <= 9999) {
        RunBasePointItem(s, i);
      }
      scoreItem.x[i] += Cos(scoreItem.angle[i]) * scoreItem.speed[i];
      scoreItem.y[i] += Sin(scoreItem.angle[i]) * scoreItem.speed[i];
    }
  }
  // inUse counts items that were live at the start of the frame, so the flag drops on the frame
  // after the last item is freed.
  if (inUse == 0) scoreItemsActive = 0;
}
