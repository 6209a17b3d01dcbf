// Kill scoring, bullet cancel, destruction popups and the full-lock bonus.
#pragma once

#include <cstdint>

#include "game/core/real.h"

constexpr int DestructionPopupCapacity = 15;
constexpr int FullLockBannerCapacity = 4;

struct DestructionPopupTable {
  int age[DestructionPopupCapacity];  // 0 free, 1 on the spawn frame
  int multiplier[DestructionPopupCapacity];
  Real x[DestructionPopupCapacity];  // play-field x
  Real y[DestructionPopupCapacity];  // world y
};
extern DestructionPopupTable destructionPopup;
extern int destructionPopupsActive;

// Each position is a pair: as spawned, and clamped (x to 40..524, y to
// 60..500 and moved clear of the other banners).
struct FullLockBannerTable {
  int age[FullLockBannerCapacity];  // 0 free, 1 on the spawn frame
  int value[FullLockBannerCapacity];
  Real x[FullLockBannerCapacity][2];
  Real y[FullLockBannerCapacity][2];  // world y
};
extern FullLockBannerTable fullLockBanner;
extern int fullLockBannersActive;
// The value of the last full-lock kill, paid and cleared by the next
// CancelBulletsOnKill.
extern int fullLockBonusValue;

// Spent firepower shown by the end of game: 5,000,000 for each launched bomb
// and each player shot's damage once when the shot ends. Per game.
extern int64_t firepowerTally;

// At an enemy's death, after ReleaseLockOnTarget: cancels the bullets in the
// box paramX..paramX2, paramY..paramY2 for killer; hitResult in = the start
// count, out = the destruction multiplier; scratchInt3 = the cancel
// multiplier.
void CancelBulletsOnKill();
// The popup of a lock-shot kill at (paramX, paramY) with multiplier hitResult.
void SpawnDestructionPopup();
void UpdateDestructionPopups();
// The full-lock bonus paramCount at (paramX, paramY); scratchInt19 = the
// banner slot (4 when none was free).
void AwardFullLockBonus();
void UpdateFullLockBanners();

// Zeroes the popups and banners with their flags and fullLockBonusValue.
void ClearScoringTables();
