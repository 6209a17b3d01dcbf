// Kill scoring: the bullet cancel with its multiplier, payments, items and
// wear; destruction popups; the full-lock bonus and its banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

// Hard is the value that leaves all four flags clear, because ResetPlay maps each of the other
// values to exactly one flag.
enum Difficulty { Easy, Normal, Hard, VeryHard, Extreme };

// The difficulty flags are set before the resets run. The setup after them then puts one player on
// side 0 at stage 3, with no boss fight and the camera at y 100. Because PlaceBullet adds cameraY,
// play-field y 200 becomes world y 300.
void ResetPlay(Difficulty difficulty) {
  easyFlag = difficulty == Easy;
  normalFlag = difficulty == Normal;
  veryHardFlag = difficulty == VeryHard;
  extremeFlag = difficulty == Extreme;
  ResetFrontEndState();
  ResetNewGame();
  ResetObjectTables();
  playerCount = 1;
  firstPlayer = 0;
  practiceRun = simpleMode = 0;
  stageNumber = 3;
  bossFightActive = bossDefeated = bossPhase = 0;
  cameraX = 0;
  cameraY = 100;
  killer = 0;
}

// A live bullet at (x, play-field y) of the given type; returns its index.
int PlaceBullet(int index, Real x, Real screenY, int type = 10) {
  // State 5 marks the bullet live. The lock-kill item test expects this speed of 3 halved to 1.5
  // and this angle of 0.5 copied.
  enemyBullet.state[index] = 5;
  enemyBullet.type[index] = type;
  enemyBullet.x[index] = x;
  enemyBullet.y[index] = screenY + cameraY;
  enemyBullet.speed[index] = 3;
  enemyBullet.angle[index] = Real(0.5);
  return index;
}

// The cancel box 100 < x < 300, 100 < y < 300 (play field).
void SetCancelBox() {
  // The bounds are strict: a bullet exactly on x 100 or y 300 stays, as
  // TheBoxIsStrictAndOnlyLiveBulletsCount checks.
  paramX = 100;
  paramY = 100;
  paramX2 = 300;
  paramY2 = 300;
}

int LiveBullets() {
  int n = 0;
  // Any nonzero state counts, so a bullet left in BulletVanishState is still counted as left.
  for (int b = 0; b < EnemyBulletCapacity; ++b) n += enemyBullet.state[b] != 0;
  return n;
}

// This returns the slot indices of side's live items, taken in slot order through ScoreItemIndex.
std::vector<int> ItemsOfSide(int side) {
  std::vector<int> items;
  for (int k = 0; k < ScoreItemsPerSide; ++k) {
    if (scoreItem.state[ScoreItemIndex(k, side)] != 0) items.push_back(ScoreItemIndex(k, side));
  }
  return items;
}

// A negative expected score, multiplier or itemValue skips that check. This is how the 301-bullet
// row tests only the count, the wear and the item total.
struct CancelCase {
  std::string name;
  Difficulty difficulty;
  int lockShotKill;
  int bullets;       // live bullets placed inside the box
  int revengeType;   // 1: the bullets are chain revenge bullets
  int practiceSimple;
  int bossPhaseOn;
  double basePoints;
  int pendingBonus;
  // Expected.
  int64_t score;
  int count;
  int multiplier;
  double basePointsAfter;
  int items;
  double itemValue;
  int bulletsLeft;
};

TEST(CancelBulletsOnKill, PaysCountsAndWearsByTheKind) {
  // Trace of the first row: hitResult starts at 1 and gains one per cancelled bullet, so 6 bullets
  // give 7. On Hard the least k with k(k + 1) / 2 >= 6 is 3, which is the expected multiplier.
  const std::vector<CancelCase> cases = {
      {"lock kill, 6 bullets", Hard, 1, 6, 0, 0, 0, 500, 0, 9000, 7, 3, 484, 6, 3, 0},
      {"normal kill, 6 bullets", Hard, 0, 6, 0, 0, 0, 500, 0, 0, 1, 3, 500, 6, 1, 0},
      {"normal kill on Extreme", Extreme, 0, 6, 0, 0, 0, 500, 0, 0, 1, 3, 500, 6, 0.5, 0},
      {"revenge bullet pays half", Hard, 1, 1, 1, 0, 0, 500, 0, 250, 2, 1, 489, 1, 1, 0},
      {"no bullet, pending bonus", Hard, 1, 0, 0, 0, 0, 150, 4, 0, 1, 0, 149, 0, 0, 0},
      {"no bullet keeps the floor", Hard, 1, 0, 0, 0, 0, 100, 0, 0, 1, 0, 100, 0, 0, 0},
      {"full-lock payment", Hard, 1, 1, 0, 0, 0, 200, 2, 600, 2, 1, 195, 1, 1, 0},
      {"simple practice", Hard, 1, 6, 0, 1, 0, 500, 3, 0, 1, 0, 499, 0, 0, 6},
      {"301 bullets, Easy boss phase", Easy, 1, 301, 0, 0, 1, 1000, 0, -1, 302, -1, 100, 301, -1, 0},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlay(c.difficulty);
    // Both limits are raised to 400, above the 301 bullets of the largest case.
    enemyBulletLimit = 400;
    scoreItemLimit = 400;
    SetCancelBox();
    // Bullets go 150 per line starting at x 110 and y 150. Even bullet 300 lands at (110, 152),
    // and the farthest x is 259, so every bullet is inside the box.
    for (int b = 0; b < c.bullets; ++b) PlaceBullet(b, Real(110 + b % 150), Real(150 + b / 150), c.revengeType ? 199 : 10);
    player.killedByLockShot[0] = c.lockShotKill;
    player.bulletBasePoints[0] = c.basePoints;
    practiceRun = simpleMode = c.practiceSimple;
    if (c.bossPhaseOn) bossFightActive = bossPhase = 1;
    fullLockBonusValue = c.pendingBonus;
    // hitResult goes in as 1 and comes out as the kill's count.
    hitResult = 1;

    CancelBulletsOnKill();

    if (c.score >= 0) {
      EXPECT_EQ(player.score[0], c.score);
    }
    EXPECT_EQ(hitResult, c.count);
    if (c.multiplier >= 0) {
      EXPECT_EQ(scratchInt3, c.multiplier);
    }
    EXPECT_EQ(player.bulletBasePoints[0].Value(), c.basePointsAfter);
    // Every row expects the pending full-lock bonus to be consumed, including the rows that pay
    // nothing.
    EXPECT_EQ(fullLockBonusValue, 0);
    EXPECT_EQ(LiveBullets(), c.bulletsLeft);
    const std::vector<int> items = ItemsOfSide(0);
    ASSERT_EQ(static_cast<int>(items.size()), c.items);
    // Only side 0 plays, so side 1 must receive no items.
    EXPECT_TRUE(ItemsOfSide(1).empty());
    if (c.itemValue >= 0) {
      for (int i : items) EXPECT_EQ(scoreItem.value[i].Value(), c.itemValue);
    }
  }
}

TEST(CancelBulletsOnKill, ItemsStartWhereTheBulletsWere) {
  ResetPlay(Hard);
  SetCancelBox();
  // Play-field y 200 with cameraY 100 puts the bullet at world y 300.
  PlaceBullet(0, 150, 200);
  player.killedByLockShot[0] = 0;
  hitResult = 1;
  CancelBulletsOnKill();
  // A base-point item: play-field y 40 below the bullet, rising.
  EXPECT_EQ(scoreItem.state[0], 1);
  EXPECT_EQ(scoreItem.x[0].Value(), 150);
  EXPECT_EQ(scoreItem.y[0].Value(), 240);
  EXPECT_EQ(scoreItem.speed[0].Value(), 0);
  EXPECT_EQ(scoreItemsActive, 1);

  ResetPlay(Hard);
  SetCancelBox();
  PlaceBullet(0, 150, 200);
  // The only change from the first half is the lock-shot kill, which switches the item to the
  // state-10001 kind.
  player.killedByLockShot[0] = 1;
  hitResult = 1;
  CancelBulletsOnKill();
  // A cancel-multiplier item: the bullet's world y, half its speed, its angle.
  EXPECT_EQ(scoreItem.state[0], 10001);
  EXPECT_EQ(scoreItem.y[0].Value(), 300);
  EXPECT_EQ(scoreItem.speed[0].Value(), 1.5);
  EXPECT_EQ(scoreItem.angle[0], Real(0.5));
}

// The two edge bullets and the vanishing one are left as they are. Only bullet 3 is cancelled, so
// the count is 1 + 1 = 2, the multiplier is 1 and the score equals the 300 base points.
TEST(CancelBulletsOnKill, TheBoxIsStrictAndOnlyLiveBulletsCount) {
  ResetPlay(Hard);
  SetCancelBox();
  PlaceBullet(0, 100, 200);  // on the left edge
  PlaceBullet(1, 200, 300);  // on the bottom edge
  PlaceBullet(2, 200, 200);
  enemyBullet.state[2] = BulletVanishState;  // vanishing
  PlaceBullet(3, 299, 101);                  // inside
  player.killedByLockShot[0] = 1;
  player.bulletBasePoints[0] = 300;
  hitResult = 1;
  CancelBulletsOnKill();
  EXPECT_EQ(scratchInt3, 1);
  EXPECT_EQ(hitResult, 2);
  EXPECT_EQ(player.score[0], 300);
  EXPECT_EQ(enemyBullet.state[0], 5);
  EXPECT_EQ(enemyBullet.state[1], 5);
  EXPECT_EQ(enemyBullet.state[2], BulletVanishState);
  EXPECT_EQ(enemyBullet.state[3], 0);
}

// With killer 2, the bullet is still removed and the pending bonus still cleared. However,
// hitResult stays 1, and no item or score goes to either side.
TEST(CancelBulletsOnKill, NobodyAsKillerCancelsWithoutPaying) {
  ResetPlay(Hard);
  SetCancelBox();
  PlaceBullet(0, 150, 150);
  killer = 2;
  hitResult = 1;
  fullLockBonusValue = 2;
  CancelBulletsOnKill();
  EXPECT_EQ(enemyBullet.state[0], 0);
  EXPECT_EQ(hitResult, 1);
  EXPECT_TRUE(ItemsOfSide(0).empty());
  EXPECT_TRUE(ItemsOfSide(1).empty());
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(fullLockBonusValue, 0);
}

// The cancel multiplier A(n) by difficulty: on Hard the least k with
// k(k + 1) / 2 >= n.
TEST(CancelBulletsOnKill, MultiplierByDifficulty) {
  struct Row {
    Difficulty difficulty;
    std::vector<int> multipliers;  // for n = 0, 1, 2, ...
  };
  const std::vector<Row> rows = {
      {Hard, {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5}},
      {Extreme, {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5}},
      {VeryHard, {0, 1, 2, 2, 2, 3, 3}},
      {Normal, {0, 2, 3, 3, 4}},
      {Easy, {0, 2, 3, 4, 5}},
  };
  for (const Row& row : rows) {
    for (int n = 0; n < static_cast<int>(row.multipliers.size()); ++n) {
      SCOPED_TRACE(::testing::Message() << "difficulty " << row.difficulty << ", n " << n);
      ResetPlay(row.difficulty);
      SetCancelBox();
      // Up to 11 bullets are placed, from x 150 to 160 at y 150, all inside the box.
      for (int b = 0; b < n; ++b) PlaceBullet(b, Real(150 + b), 150);
      hitResult = 1;
      CancelBulletsOnKill();
      EXPECT_EQ(scratchInt3, row.multipliers[n]);
    }
  }
}

// x 600 is clamped to 500 and y 50 to 120. The popup keeps hitResult as its multiplier.
TEST(DestructionPopups, ClampedAndLiveFor90Frames) {
  ResetPlay(Hard);
  paramX = 600;
  paramY = 50;
  hitResult = 7;
  SpawnDestructionPopup();
  EXPECT_EQ(spawnedSlot, 0);
  EXPECT_EQ(destructionPopup.x[0].Value(), 500);
  EXPECT_EQ(destructionPopup.y[0].Value(), 120);
  EXPECT_EQ(destructionPopup.multiplier[0], 7);
  EXPECT_EQ(destructionPopupsActive, 1);
  // 88 updates reach age 89, so a popup starts at age 1 and drifts 0.35 in x each frame.
  for (int frame = 1; frame < 89; ++frame) UpdateDestructionPopups();
  EXPECT_EQ(destructionPopup.age[0], 89);
  EXPECT_NEAR(destructionPopup.x[0].Value(), 500 + 88 * 0.35, 0.01);
  // The 89th update frees the slot but leaves the active count at 1. The count only drops on the
  // update after that.
  UpdateDestructionPopups();
  EXPECT_EQ(destructionPopup.age[0], 0);
  EXPECT_EQ(destructionPopupsActive, 1);
  UpdateDestructionPopups();
  EXPECT_EQ(destructionPopupsActive, 0);
}

TEST(DestructionPopups, LongerOnceTheBossIsDefeatedAndBoundedTable) {
  ResetPlay(Hard);
  bossDefeated = 1;
  paramX = 200;
  paramY = 200;
  hitResult = 1234567890;  // ten digits
  // With the boss defeated the popup lives longer: 148 updates reach age 149, and the next update
  // frees it.
  SpawnDestructionPopup();
  for (int frame = 1; frame < 149; ++frame) UpdateDestructionPopups();
  EXPECT_EQ(destructionPopup.age[0], 149);
  UpdateDestructionPopups();
  EXPECT_EQ(destructionPopup.age[0], 0);

  // These calls fill every slot. Once no slot is free, spawnedSlot reports
  // DestructionPopupCapacity, one past the last index.
  for (int n = 0; n < DestructionPopupCapacity; ++n) SpawnDestructionPopup();
  EXPECT_EQ(spawnedSlot, DestructionPopupCapacity - 1);
  SpawnDestructionPopup();
  EXPECT_EQ(spawnedSlot, DestructionPopupCapacity);
}

void AwardAt(Real x, Real y, int value) {
  paramX = x;
  paramY = y;
  paramCount = value;
  AwardFullLockBonus();
}

// After three awards, scratchInt19 holds the last banner's slot, 2. fullLockBonusValue holds the
// value of the latest award.
TEST(FullLockBonus, BannersStackAndClamp) {
  ResetPlay(Hard);
  AwardAt(200, 120, 1);
  AwardAt(250, 100, 2);
  AwardAt(300, 100, 3);  // moves once, clear of slot 1, onto slot 0's height
  EXPECT_EQ(scratchInt19, 2);
  EXPECT_EQ(fullLockBanner.y[2][1].Value(), 120);
  EXPECT_EQ(fullLockBanner.y[2][0].Value(), 100);
  EXPECT_EQ(fullLockBonusValue, 3);

  ResetPlay(Hard);
  AwardAt(200, 300, 1);
  AwardAt(220, 300, 1);
  // Two banners spawned at the same y: the second is pushed 20 lower.
  EXPECT_EQ(fullLockBanner.y[1][1].Value(), 320);

  ResetPlay(Hard);
  AwardAt(10, 600, 2);
  // Element 1, the text, is clamped into x >= 40 and y <= 500, while element 0 keeps the raw spawn
  // point.
  EXPECT_EQ(fullLockBanner.x[0][1].Value(), 40);
  EXPECT_EQ(fullLockBanner.y[0][1].Value(), 500);
  EXPECT_EQ(fullLockBanner.x[0][0].Value(), 10);  // the flash stays on the spawn point
  EXPECT_EQ(fullLockBanner.y[0][0].Value(), 600);
  EXPECT_EQ(fullLockBanner.value[0], 2);
}

// Four banners fill the table. The fifth award finds no slot, so scratchInt19 stays at
// FullLockBannerCapacity, but its value is still stored.
TEST(FullLockBonus, FifthKillGetsNoBannerButItsValue) {
  ResetPlay(Hard);
  for (int n = 0; n < 4; ++n) AwardAt(Real(100 + 50 * n), Real(100 + 50 * n), 1);
  AwardAt(300, 300, 3);
  EXPECT_EQ(scratchInt19, FullLockBannerCapacity);
  EXPECT_EQ(fullLockBonusValue, 3);
}

TEST(FullLockBonus, SimplePracticeShowsAndPaysNothing) {
  ResetPlay(Hard);
  practiceRun = simpleMode = 1;
  AwardAt(300, 300, 3);
  EXPECT_EQ(fullLockBanner.age[0], 0);
  EXPECT_EQ(fullLockBannersActive, 0);
  EXPECT_EQ(fullLockBonusValue, 0);
}

TEST(FullLockBonus, BannerLives81Frames) {
  ResetPlay(Hard);
  AwardAt(300, 300, 2);
  // The spawn sets age 1 and 80 updates reach 81. The 81st update frees the slot, and the
  // following update drops the active count.
  for (int frame = 1; frame <= 80; ++frame) UpdateFullLockBanners();
  EXPECT_EQ(fullLockBanner.age[0], 81);
  UpdateFullLockBanners();
  EXPECT_EQ(fullLockBanner.age[0], 0);
  EXPECT_EQ(fullLockBannersActive, 1);
  UpdateFullLockBanners();
  EXPECT_EQ(fullLockBannersActive, 0);
}

}  // namespace
