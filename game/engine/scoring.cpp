// Kill scoring: the bullet cancel at an enemy's death with its cancel
// multiplier and the wear of Player.bulletBasePoints, the destruction popups
// of lock-shot kills, and the full-lock bonus with its banners.
#include "game/engine/scoring.h"

#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/real.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

// Scores enemy kills. CancelBulletsOnKill removes the live bullets inside the kill box, pays a
// lock-shot kill by the cancel multiplier, and turns each removed bullet into a score item. It
// then pays any pending full-lock bonus and wears down the killer's bulletBasePoints by the size
// of the cancel. The spawn functions read their inputs from the shared param globals and
// hitResult, and the Update functions draw, age and free popups and banners each frame.
// AwardFullLockBonus has to run before the kill's CancelBulletsOnKill, because the cancel clears
// fullLockBonusValue.
constexpr int PopupCellPitch = 37;
constexpr int MaxMultiplierDigits = 10;

int BoundedBulletLimit() {
  if (enemyBulletLimit < 0) return 0;
  return enemyBulletLimit < EnemyBulletCapacity ? enemyBulletLimit : EnemyBulletCapacity;
}

int BoundedScoreItemLimit() {
  if (scoreItemLimit < 0) return 0;
  return scoreItemLimit < ScoreItemsPerSide ? scoreItemLimit : ScoreItemsPerSide;
}

bool InCancelBox(int b) {
  const Real x = enemyBullet.x[b];
  // Bullets hold world y while the box is in play-field coordinates. The bounds are strict, so a
  // bullet exactly on an edge stays.
  const Real y = enemyBullet.y[b] - cameraY;
  return paramX < x && x < paramX2 && paramY < y && y < paramY2;
}

bool IsLiveBullet(int b) { return enemyBullet.state[b] >= 1 && enemyBullet.state[b] <= 999; }

// The cancel multiplier of n bullets: the least A with c x n + 1 <= (2A - 1)^2,
// c by difficulty (8 on Hard).
int CancelMultiplier(int n) {
  // Hard leaves every flag at 0, so c = 8. For n = 10, sqrt(81) = 9, and (9 + 1) / 2 minus the
  // small offset truncates to 4; n = 0 gives 0.
  const Real c = Real(4.6) * Real(normalFlag) + Real(12.5) * Real(easyFlag) + Real(8) - Real(3 * veryHardFlag);
  return TruncInt((Sqrt(c * Real(n) + Real(1)) + Real(1)) / Real(2) - Real(0.00001));
}

// The step of the multiplier's wear for a cancel of m bullets.
Real WearStep(int m) {
  const int ex = extremeFlag;
  // Bigger cancels wear harder, and the lower tiers are smaller under extremeFlag: m = 30 gives 8,
  // or 4 at extremeFlag 1.
  if (m >= 300) return Real(25);
  if (m >= 101) return Real(15);
  if (m >= 51) return Real(11 - 3 * ex);
  if (m >= 21) return Real(4 * (2 - ex));
  if (m >= 11) return Real(5) - Real(2.5) * Real(ex);
  if (m >= 6) return Real(3) - Real(1.5) * Real(ex);
  return Real(2 - ex);
}

// Digits of a non-negative number, units first; returns their count (1..10).
int SplitDigits(int value, int digits[MaxMultiplierDigits]) {
  if (value < 0) value = 0;
  int count = 0;
  do {
    digits[count++] = value % 10;
    value /= 10;
  } while (value > 0 && count < MaxMultiplierDigits);
  return count;
}

void DrawPopup(int slot) {
  const int age = destructionPopup.age[slot];
  const Real x = destructionPopup.x[slot];
  const Real y = destructionPopup.y[slot] - Real(TruncInt(cameraY));
  int h = 50, g = 64;
  if (age < 25) {
    h = age * 50 / 25;
    g = age * 64 / 25;
  }
  Real a = 1;
  Real f = Real(1) - Real(0.1) * Real(framePhase4);
  // Fading starts at age 60, or 120 after a boss defeat. Alpha falls by 0.033 a frame to about 0
  // at 90 or 150, the age at which the slot is freed; the glow also flickers with framePhase4.
  const int fadeStart = 60 + 60 * bossDefeated;
  if (age >= fadeStart) {
    a = Real(90 + 60 * bossDefeated - age) * Real(0.033);
    f = a - Real(0.06) * Real(framePhase4);
  }
  if (a < Real(0)) a = 0;
  if (f < Real(0)) f = 0;

  int digits[MaxMultiplierDigits];
  const int count = SplitDigits(destructionPopup.multiplier[slot], digits);
  // One 37 px cell for the sign plus one per digit, centred on x.
  const int w = (count + 1) * PopupCellPitch;
  const Real left = x - Real(22) - Real(w / 2);
  const Real glowLeft = x - Real(26) - Real(w / 2);

  // The multiplication sign and its glow.
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  SetDrawAlpha(numbers3Image, a);
  DrawSpriteRectStretched(left, y - Real(h / 2), numbers3Image, 411, 1, 454, 51, Real(43), Real(h));
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  SetDrawAlpha(numbers3Image, f);
  DrawSpriteRectStretched(glowLeft, y - Real(0.4375) * Real(g), numbers3Image, 456, 1, 510, 57, Real(54),
                          Real(0.875) * Real(g));

  // The digits from the units leftwards, each with its glow.
  for (int k = 0; k < count; ++k) {
    const int v = digits[k];
    // Units take the rightmost cell and each higher digit sits one cell further left. For two
    // digits w = 111, the units sit at offset 78, the tens at 41 and the sign at 0.
    const int offset = w - PopupCellPitch * (k + 1) + 4;
    KitSetTextureFilter(KitFilterNearest);
    drawBlendCode = Alpha;
    SetDrawAlpha(numbers3Image, a);
    DrawSpriteRectStretched(left + Real(offset), y - Real(h / 2), numbers3Image, 41 * v + 1, 1, 41 * v + 41, 51,
                            Real(40), Real(h));
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Additive;
    SetDrawAlpha(numbers3Image, f);
    DrawSpriteRectStretched(glowLeft + Real(offset), y - Real(g / 2), numbers3Image, 48 * v + 1, 58, 48 * v + 48,
                            122, Real(48), Real(g));
  }
  KitSetTextureFilter(KitFilterNearest);
}

void DrawBanner(int slot) {
  const int c = fullLockBanner.age[slot];
  const int screenCamera = TruncInt(cameraY);

  // The flash, centred on the spawn point.
  if (c < 29) {
    // Two game frames per cell on a 7-column sheet of 64 x 63 cells: age 15 gives d = 14, cell 7,
    // source (30, 64).
    const int d = c - 1;
    const int x0 = ((d / 2) % 7) * 64 + 30;
    const int y0 = (d / 14) * 63 + 1;
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Additive;
    drawAlpha = 255;
    DrawSpriteRectStretched(fullLockBanner.x[slot][0] - Real(170),
                            fullLockBanner.y[slot][0] - Real(screenCamera) - Real(170), tex040Image, x0, y0,
                            x0 + 64, y0 + 63, Real(340), Real(340));
    KitSetTextureFilter(KitFilterNearest);
  }

  // Over 20 frames the text slides in from 80 px left while fading in, then drifts right by 0.5 px
  // a frame.
  Real alpha = 1;
  Real slide = Real(c - 20) * Real(0.5);
  if (c < 20) {
    alpha = Real(c) * Real(0.05);
    slide = Real(4 * c - 80);
  }
  // From age 60 the first part loses 9 px a frame (152 at 60, 8 at 76, negative from 77). The 27
  // px second part then shrinks with it, and v is at or below 0 from age 81.
  const int w = c >= 60 ? 692 - 9 * c : 152;
  const int v = w + 29 < 27 ? w + 29 : 27;
  const int r = c % 13;
  const Real x = fullLockBanner.x[slot][1];
  const Real y = fullLockBanner.y[slot][1] - Real(screenCamera);
  drawBlendCode = Alpha;
  SetDrawAlpha(fulllockImage, alpha);
  if (w > 0) {
    // The source starts at 155 - w, so the shrinking part keeps its right end.
    DrawSpriteRectBlended(Real(152 - w) + x + slide - Real(100), y + Real(30 - 7), fulllockImage, 155 - w,
                          16 * r + 4, 155, 16 * r + 19);
  }
  if (v > 0) {
    // value shifts the second part's source by 28 px per unit, and r / 10 switches its column
    // block.
    const int m = 28 * fullLockBanner.value[slot] + 144 * (r / 10) + 156;
    DrawSpriteRectBlended(Real(27 - v) + x + slide + Real(155 - 100), y + Real(30 - 9), fulllockImage, m - v,
                          21 * (r % 10) + 2, m, 21 * (r % 10) + 22);
  }
}

}  // namespace

void CancelBulletsOnKill() {
  const bool isSide = IsSide(killer);
  // Payment and cancel-multiplier items happen only when k is 1. With no valid killer, the bullets
  // in the box are still removed but nobody is paid.
  const int k = isSide ? player.killedByLockShot[killer] : 0;
  const int limit = BoundedBulletLimit();
  // Starts from the incoming hitResult and gains one per bullet cancelled by a lock-shot kill. It
  // becomes the destruction multiplier and drives the wear below.
  int count = hitResult;

  // A simple practice run cancels nothing and sets the multiplier to 0, but the wear still runs on
  // the incoming count.
  if (practiceRun > 0 && simpleMode > 0) {
    scratchInt3 = 0;
  } else {
    // The cancel multiplier of the bullets in the box.
    int n = 0;
    for (int b = 0; b < limit; ++b) {
      if (IsLiveBullet(b) && InCancelBox(b)) ++n;
    }
    const int a = CancelMultiplier(n);
    scratchInt3 = a;
    paramSpeed = Real(a);

    // Each bullet is deleted and turns into points and an item.
    const int itemLimit = BoundedScoreItemLimit();
    // itemLimit means no item. spawnedSlot ends as the slot used for the last cancelled bullet.
    // The loops leave scratchInt0 and scratchInt1 at their final values.
    spawnedSlot = itemLimit;
    for (scratchInt0 = 0; scratchInt0 < limit; ++scratchInt0) {
      const int b = scratchInt0;
      if (!IsLiveBullet(b) || !InCancelBox(b)) continue;
      enemyBullet.state[b] = 0;
      if (!isSide) continue;  // nobody to pay
      // A plain kill leaves a rising item worth 1, or 0.5 under extremeFlag. A lock-shot kill pays
      // a x bulletBasePoints per bullet (half for types ending in 99), and its item shows a.
      Real value = extremeFlag > 0 ? Real(0.5) : Real(1);
      if (k == 1) {
        const int d = enemyBullet.type[b] % 100 == 99 ? 2 : 1;
        player.score[killer] = AddToScore(player.score[killer], Real(a) * player.bulletBasePoints[killer] / Real(d));
        ++count;
        value = Real(a);
      }
      for (scratchInt1 = 0; scratchInt1 < itemLimit; ++scratchInt1) {
        if (scoreItem.state[ScoreItemIndex(scratchInt1, killer)] == 0) break;
      }
      spawnedSlot = scratchInt1;
      // With no free slot the bullet is still removed and paid; only the item is skipped.
      if (scratchInt1 >= itemLimit) continue;
      const int i = ScoreItemIndex(scratchInt1, killer);
      scoreItem.x[i] = enemyBullet.x[b];
      // k = 1 gives state 10001, a world-y cancel item that keeps half the bullet's speed on its
      // heading. k = 0 gives state 1, a play-field-y item 40 px lower that rises straight up.
      scoreItem.state[i] = 10000 * k + 1;
      scoreItem.value[i] = value;
      if (k == 1) {
        scoreItem.y[i] = enemyBullet.y[b];
        scoreItem.speed[i] = enemyBullet.speed[b] / Real(2);
        scoreItem.angle[i] = enemyBullet.angle[b];
      } else {
        scoreItem.y[i] = enemyBullet.y[b] + Real(40) - cameraY;
        scoreItem.speed[i] = 0;
        scoreItem.angle[i] = -kPi / Real(2);
      }
      scoreItemsActive = 1;
    }
    hitResult = count;

    // The pending full-lock bonus is paid with the cancel multiplier.
    if (isSide && k == 1 && fullLockBonusValue > 0) {
      // Paid before the wear below lowers bulletBasePoints.
      player.score[killer] = AddToScore(
          player.score[killer], Real(fullLockBonusValue) * player.bulletBasePoints[killer] * Real(a));
    }
  }

  // The multiplier wears down with the size of the cancel.
  if (isSide) {
    const int m = count;
    const int b = (bossFightActive + bossDefeated > 0 && bossPhase > 0) ? 1 : 0;
    Real& points = player.bulletBasePoints[killer];
    if (m > 1) {
      const int weight = extremeFlag + 2 * easyFlag + normalFlag + 1;
      // The points keep (100 - weight x (1 + b / 2) x step) percent. On Hard, with no boss and m =
      // 30, that is 92 percent, so 500 becomes 460. A factor at or below zero drops the points to
      // the 100 floor.
      points = (Real(100) - Real(weight) * (Real(0.5) * Real(b) + Real(1)) * WearStep(m)) * points * Real(0.01);
    }
    points -= Real(k);
    if (points < Real(100)) points = 100;
  }
  // Cleared even when it was not paid, for example after a kill that is not a lock shot or in a
  // simple practice run.
  fullLockBonusValue = 0;
}

void SpawnDestructionPopup() {
  int slot = 0;
  while (slot < DestructionPopupCapacity && destructionPopup.age[slot] != 0) ++slot;
  spawnedSlot = slot;
  if (slot >= DestructionPopupCapacity) return;
  // Only x above 500 and y below 120 are limited here; the first update clamps both further.
  destructionPopup.x[slot] = paramX > Real(500) ? Real(500) : paramX;
  destructionPopup.y[slot] = paramY < Real(120) ? Real(120) : paramY;
  destructionPopup.multiplier[slot] = hitResult;
  destructionPopup.age[slot] = 1;
  destructionPopupsActive = 1;
}

void UpdateDestructionPopups() {
  int inUse = 0;
  for (int slot = 0; slot < DestructionPopupCapacity; ++slot) {
    if (destructionPopup.age[slot] <= 0) continue;
    ++inUse;
    // The clamp runs only on the spawn frame, so the drift afterwards can leave the box.
    if (destructionPopup.age[slot] == 1) {
      Real& x = destructionPopup.x[slot];
      Real& y = destructionPopup.y[slot];
      if (x < Real(30)) x = 30;
      if (x > Real(540)) x = 540;
      if (y < Real(100)) y = 100;
      if (y > Real(500)) y = 500;
    }
    DrawPopup(slot);
    // The popup drifts up and right, and is freed at age 90, or 150 after a boss defeat.
    destructionPopup.x[slot] += Real(0.35);
    destructionPopup.y[slot] -= Real(0.7);
    destructionPopup.age[slot] += 1;
    if (destructionPopup.age[slot] >= 90 + 60 * bossDefeated) destructionPopup.age[slot] = 0;
  }
  if (inUse == 0) destructionPopupsActive = 0;
}

void AwardFullLockBonus() {
  // A simple practice run sets nothing: scratchInt19 and fullLockBonusValue keep their old values.
  if (practiceRun > 0 && simpleMode > 0) return;
  int slot = 0;
  while (slot < FullLockBannerCapacity && fullLockBanner.age[slot] != 0) ++slot;
  scratchInt19 = slot;
  if (slot < FullLockBannerCapacity) {
    // Index 0 keeps the spawn point for the flash; index 1 is clamped and pushed clear for the
    // text.
    fullLockBanner.x[slot][0] = fullLockBanner.x[slot][1] = paramX;
    fullLockBanner.y[slot][0] = fullLockBanner.y[slot][1] = paramY;
    fullLockBanner.value[slot] = paramCount;
    fullLockBanner.age[slot] = 1;
    fullLockBannersActive = 1;
    Real& x = fullLockBanner.x[slot][1];
    Real& y = fullLockBanner.y[slot][1];
    if (x < Real(40)) x = 40;
    if (x > Real(524)) x = 524;
    if (y < Real(60)) y = 60;
    if (y > Real(500)) y = 500;
    // Clear of the banners already showing, compared in slot order.
    for (int other = 0; other < FullLockBannerCapacity; ++other) {
      if (other == slot || fullLockBanner.age[other] == 0) continue;
      const Real dy = y - fullLockBanner.y[other][1];
      // Each banner within 10 px vertically pushes the new banner 20 px down. After a push only
      // later slots are checked, so the banner can still overlap an earlier one.
      if (dy * dy < Real(100)) y += Real(20);
    }
  }
  // Set even when no banner slot was free, so the bonus is still paid.
  fullLockBonusValue = paramCount;
}

void UpdateFullLockBanners() {
  int inUse = 0;
  for (int slot = 0; slot < FullLockBannerCapacity; ++slot) {
    if (fullLockBanner.age[slot] <= 0) continue;
    ++inUse;
    DrawBanner(slot);
    const int c = fullLockBanner.age[slot];
    // Repeats DrawBanner's width rule. The slot is freed after age 81, so the banner shows for 80
    // frames.
    const int w = c >= 60 ? 692 - 9 * c : 152;
    const int v = w + 29 < 27 ? w + 29 : 27;
    fullLockBanner.age[slot] = c + 1;
    if (v <= 0) fullLockBanner.age[slot] = 0;
  }
  if (inUse == 0) fullLockBannersActive = 0;
}
