// The enemy bullet pool: spawning at the limit, the hits on the ships by
// difficulty, leaving the field, the vanish and clear rules and the
// per-frame counters.
#include <gtest/gtest.h>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/bullet_fixture.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

using BulletPoolTest = BulletFixture;

// Entries 0 to 279 are taken and every entry from 280 up is free, yet the spawn returns -1 and
// leaves foundIndex at 280: the search for a free entry stops at the limit, not at
// EnemyBulletCapacity.
TEST_F(BulletPoolTest, AFullLimitFiresNothingAlthoughHigherEntriesAreFree) {
  for (int i = 0; i < 280; ++i) Put(i, 0, 320, 240, 0, 0, 0, 5);
  EXPECT_EQ(SpawnEnemyBullet(3, Real(100), Real(100), Real(0), Real(2)), -1);
  EXPECT_EQ(foundIndex, 280);
  for (int i = 280; i < EnemyBulletCapacity; ++i) ASSERT_EQ(enemyBullet.state[i], 0);

  // A free entry below the limit is taken, the lowest first.
  enemyBullet.state[17] = 0;
  enemyBullet.state[9] = 0;
  // enemyBulletsActive is cleared first so that the check below shows the spawn itself sets it.
  enemyBulletsActive = 0;
  // Entries 9 and 17 are both free, and the lower one is chosen. The new bullet starts at state 1.
  EXPECT_EQ(SpawnEnemyBullet(3, Real(100), Real(100), Real(0), Real(2)), 9);
  EXPECT_EQ(foundIndex, 9);
  EXPECT_EQ(enemyBullet.state[9], 1);
  EXPECT_EQ(enemyBulletsActive, 1);
}

// A limit above the pool is cut down to EnemyBulletCapacity. With every entry taken, the spawn
// gives -1 with foundIndex at the capacity, and one update counts each entry as live.
TEST_F(BulletPoolTest, TheLimitIsClampedToThePool) {
  enemyBulletLimit = 5000;
  for (int i = 0; i < EnemyBulletCapacity; ++i) Put(i, 0, 320, 240, 0, 0, 0, 5);
  EXPECT_EQ(SpawnEnemyBullet(0, Real(1), Real(1), Real(0), Real(0)), -1);
  EXPECT_EQ(foundIndex, EnemyBulletCapacity);
  UpdateEnemyBullets();
  EXPECT_EQ(liveBulletCount, EnemyBulletCapacity);
  // A negative limit acts as zero: the update then looks at no entry, so both the live count and
  // the active flag drop to 0 even though the pool is still full.
  enemyBulletLimit = -3;
  UpdateEnemyBullets();
  EXPECT_EQ(liveBulletCount, 0);
  EXPECT_EQ(enemyBulletsActive, 0);
}

// Freeing an entry by setting its state to 0 leaves its other fields as they were. The next update
// clears chainCount of the freed entry but keeps its param.
TEST_F(BulletPoolTest, AReusedSlotKeepsItsParamAndStartsWithoutChains) {
  Put(5, 302, 320, 240, 0, 0, 77, 5);
  enemyBullet.chainCount[5] = 3;
  enemyBullet.state[5] = 0;  // freed
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.chainCount[5], 0);
  // Entries 0 to 4 are filled so that the lowest free entry the spawn finds is 5, the reused one.
  for (int i = 0; i < 5; ++i) Put(i, 0, 320, 240, 0, 0, 0, 5);
  EXPECT_EQ(SpawnEnemyBullet(CounterFire, Real(300), Real(200), Real(0), Real(1)), 5);
  // The spawn does not write param, so the 77 left by the earlier bullet is still there.
  EXPECT_EQ(enemyBullet.param[5], 77);
  EXPECT_EQ(enemyBullet.chainCount[5], 0);
}

// A case is one still bullet placed distance pixels to the right of the ship. hits means the ship
// dies and the bullet is freed in the same update.
struct RadiusCase {
  int difficulty;  // 2 Hard, 4 Extreme, 0 Easy
  int type;
  double distance;
  bool hits;
};

class BulletRadiusTest : public BulletFixture, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(BulletRadiusTest, HitsInsideTheRadiusOfTheDifficulty) {
  const RadiusCase& c = GetParam();
  SetDifficulty(c.difficulty);
  cameraY = Real(1000.75);  // the hit test takes its integer part
  player.lives[0] = 2;
  // A still bullet to the right of the ship, at the given distance (param
  // -1 names no enemy row, so the satellite dot stays where it is put).
  Put(0, c.type, 200 + c.distance, 300 + 1000, 0, 0, -1, 151);
  // The bullet starts at state 151, which is past the state-100 wait of type 383, so that type is
  // judged like the others.
  UpdateEnemyBullets();
  // A hit sets deathTimer to 1 and frees the bullet. A miss leaves both as they were.
  EXPECT_EQ(player.deathTimer[0] == 1, c.hits);
  EXPECT_EQ(enemyBullet.state[0] == 0, c.hits);
}

// Each radius is bracketed by a hitting and a missing distance: for type 0 the edge lies between
// 3.9 and 4.0 on Hard and between 2.9 and 3.0 on Extreme, and for type 49 on Hard between 6.7 and
// 6.8.
INSTANTIATE_TEST_SUITE_P(
    Radii, BulletRadiusTest,
    ::testing::Values(RadiusCase{2, 0, 3.9, true}, RadiusCase{2, 0, 4.0, false}, RadiusCase{0, 3, 3.9, true},
                      RadiusCase{4, 0, 2.9, true}, RadiusCase{4, 0, 3.0, false},
                      // The large shells.
                      RadiusCase{2, 49, 6.7, true}, RadiusCase{2, 49, 6.8, false}, RadiusCase{4, 372, 4.1, true},
                      RadiusCase{4, 372, 4.2, false},
                      // The laser of type 56 off Extreme; 369 on Extreme; 378 always.
                      RadiusCase{2, 56, 14.9, true}, RadiusCase{4, 56, 14.9, false}, RadiusCase{4, 369, 14.1, true},
                      RadiusCase{2, 369, 14.1, false}, RadiusCase{2, 378, 14.1, true},
                      // The delayed bullet cannot hit before its state 100.
                      RadiusCase{2, 383, 1.0, true}));

// The bullet sits on the ship at state 60 and does no harm; it only steps to 61.
TEST_F(BulletPoolTest, TheDelayedBulletPassesBeforeItsStateHundred) {
  Put(0, 383, 200, 300, 0, 0, 0, 60);
  UpdateEnemyBullets();
  EXPECT_EQ(player.deathTimer[0], 0);
  EXPECT_EQ(enemyBullet.state[0], 61);
}

// autoBomb is 0, yet a chain revenge hit still spends a bomb: bombs go from 2 to 1, the bomb
// starts, and the ship gets 100 frames of invulnerability instead of dying.
TEST_F(BulletPoolTest, AChainRevengeBulletHitsFromStateThirtyThreeAndBombsTheShip) {
  autoBomb = 0;
  player.bombs[0] = 2;
  // The bullet sits on the ship. At state 32 it does not hit; one update later, at state 33, it
  // does.
  Put(0, ChainRevenge, 200, 300, 0, 0, 0, 31);  // state 32 after the frame
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 32);
  EXPECT_EQ(player.deathTimer[0], 0);
  UpdateEnemyBullets();  // state 33: a hit
  EXPECT_EQ(enemyBullet.state[0], 0);
  EXPECT_EQ(player.bombs[0], 1);
  EXPECT_EQ(bombActive, 1);
  EXPECT_EQ(player.invulnerableTimer[0], 100);
  EXPECT_EQ(player.deathTimer[0], 0);  // the bomb saved the ship

  // An ordinary bullet with auto-bomb off kills.
  ResetBullets();
  // The invulnerability and the running bomb from the first hit are cleared, so the second hit is
  // judged on a plain ship with one life.
  player.invulnerableTimer[0] = 0;
  bombActive = 0;
  player.lives[0] = 1;
  Put(0, 0, 200, 300, 0, 0, 0, 5);
  UpdateEnemyBullets();
  EXPECT_EQ(player.deathTimer[0], 1);
  // The ordinary hit spends no bomb, so the count stays at 1.
  EXPECT_EQ(player.bombs[0], 1);
}

// At state 30 the squared distance to the ship decides: 3600 dissolves the bullet into state 1001
// and 6400 lets it keep flying. The cut lies between the two.
TEST_F(BulletPoolTest, AChainRevengeBulletNearAShipAtStateThirtyDissolves) {
  Put(0, ChainRevenge, 200 + 60, 300, 0, 0, 0, 29);  // d = 3600 at state 30
  Put(1, ChainRevenge, 200 + 80, 300, 0, 0, 0, 29);  // d = 6400
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 1001);
  EXPECT_EQ(enemyBullet.state[1], 30);
  EXPECT_EQ(player.deathTimer[0], 0);
}

TEST_F(BulletPoolTest, AnInvulnerableShipDissolvesNearBulletsAndDeletesTouchingOnes) {
  player.invulnerableTimer[0] = 50;
  Put(0, 0, 200 + 2, 300, 0, 0, 0, 5);    // touching: deleted, no death
  Put(1, 0, 200 + 63, 300, 0, 0, 0, 5);   // within 64 px: vanishes
  Put(2, 0, 200 + 64, 300, 0, 0, 0, 5);   // 64 px: stays
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 0);
  // Dissolving sets state 1000. The bullet 64 px away is untouched and only steps from 5 to 6.
  EXPECT_EQ(enemyBullet.state[1], 1000);
  EXPECT_EQ(enemyBullet.state[2], 6);
  EXPECT_EQ(player.deathTimer[0], 0);
}

// screenY is measured from cameraY. state is the state before the update, and deleted means the
// bullet is freed during it.
struct MarginCase {
  int type;
  int extreme;
  double x;
  double screenY;
  bool deleted;
  int state = 5;  // before the frame
};

class BulletMarginTest : public BulletFixture, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(BulletMarginTest, LeavesTheFieldBeyondItsMargins) {
  const MarginCase& c = GetParam();
  SetDifficulty(c.extreme ? 4 : 2);
  cameraY = Real(200);
  player.x[0] = Real(320);
  player.y[0] = Real(240);
  // The world y is screenY plus cameraY, which is 200 here.
  Put(0, c.type, c.x, c.screenY + 200, 0, 0, 0, c.state);
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0] == 0, c.deleted) << c.type << " at " << c.x << ", " << c.screenY;
  // Only a bullet freed for leaving the field counts as escaped. CounterFire bullets and any type
  // whose last two digits are 99 are freed without being counted.
  EXPECT_EQ(escapedBulletCount, c.deleted && c.type != CounterFire && c.type % 100 != 99 ? 1 : 0);
}

// Type 0 keeps x from -19 to 679 and screen y from -19 to 499; one pixel further out on any side
// deletes it.
INSTANTIATE_TEST_SUITE_P(
    Margins, BulletMarginTest,
    ::testing::Values(MarginCase{0, 0, -20, 240, true}, MarginCase{0, 0, -19, 240, false},
                      MarginCase{0, 0, 680, 240, true}, MarginCase{0, 0, 679, 240, false},
                      MarginCase{0, 0, 320, 500, true}, MarginCase{0, 0, 320, 499, false},
                      MarginCase{0, 0, 320, -20, true}, MarginCase{0, 0, 320, -19, false},
                      MarginCase{CounterFire, 0, -20, 240, true},
                      // Large shells: 12 px more; chain revenge bullets: 6 px left, 50 right.
                      MarginCase{49, 0, -31, 240, false}, MarginCase{49, 0, -32, 240, true},
                      MarginCase{ChainRevenge, 0, -25, 240, false}, MarginCase{ChainRevenge, 0, 729, 240, false},
                      MarginCase{ChainRevenge, 0, 730, 240, true},
                      // Falling bullets may rise high; the wide right margin of 37 off Extreme.
                      MarginCase{18, 0, 320, -1019, false}, MarginCase{18, 0, 320, -1020, true},
                      MarginCase{37, 0, 5000, 240, false}, MarginCase{37, 1, 5000, 240, true},
                      // World bounds of 383: world y -19 and 579 (cameraY 200).
                      MarginCase{383, 0, 320, -219, false}, MarginCase{383, 0, 320, -220, true},
                      MarginCase{383, 0, 320, 379, false}, MarginCase{383, 0, 320, 380, true},
                      // Kept whatever the position.
                      MarginCase{32, 0, -500, 240, false}, MarginCase{32, 1, -500, 240, true},
                      MarginCase{41, 0, -500, 240, false},
                      // ... only while young: the shells of the list below state 50.
                      MarginCase{33, 0, -500, 240, false, 48}, MarginCase{33, 0, -500, 240, true, 49},
                      MarginCase{329, 1, 900, 240, false, 48}, MarginCase{329, 1, 900, 240, true, 49},
                      MarginCase{329, 0, 900, 240, true, 10}, MarginCase{214, 0, 320, 900, true, 49}));

// In a boss fight a bullet past the left edge is still freed, but escapedBulletCount stays 0.
TEST_F(BulletPoolTest, NothingEscapesDuringABossFight) {
  bossFightActive = 1;
  Put(0, 0, -20, 240, 0, 0, 0, 5);
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 0);
  EXPECT_EQ(escapedBulletCount, 0);
}

// Vanishing runs up the states from 1000. A bullet at 1016 steps to 1017 and lives on, while one
// already at 1017 is freed.
TEST_F(BulletPoolTest, VanishingBulletsAreFreedAtTheirEndUnlessTheBossIsDefeated) {
  Put(0, 0, 320, 240, 0, 0, 0, 1016);
  Put(1, 0, 320, 240, 0, 0, 0, 1017);
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 1017);
  EXPECT_EQ(enemyBullet.state[1], 0);

  // Once bossDefeated is set, state 1017 no longer ends the bullet. After three updates both
  // bullets are at 1020 and both still count as live.
  bossDefeated = 1;
  Put(1, 0, 320, 240, 0, 0, 0, 1017);
  for (int n = 0; n < 3; ++n) UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 1020);
  EXPECT_EQ(enemyBullet.state[1], 1020);
  EXPECT_EQ(liveBulletCount, 2);
}

TEST_F(BulletPoolTest, VanishingSatellitesStayWhileTheirEnemyLives) {
  enemy.age[40] = 5;
  // The param ties this satellite to enemy row 40, the row whose age the test sets. It passes 1017
  // while that row's age is nonzero.
  Put(0, 378, 320, 240, 0, 0, 7040, 1017);
  UpdateEnemyBullets();
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 1019);
  // With the enemy's age back at 0, the next update frees the satellite, which is already past its
  // end state.
  enemy.age[40] = 0;
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 0);
}

// One clear with the vanish timer set sends states 1 and 999 to 1000 and leaves 1005, which is
// already vanishing, alone. It also sets the timer back to 0, so a second clear changes nothing.
TEST_F(BulletPoolTest, AVanishRequestDissolvesEveryLiveBulletOnce) {
  Put(0, 0, 320, 240, 0, 0, 0, 1);
  Put(1, 3, 320, 240, 0, 0, 0, 999);
  Put(2, 3, 320, 240, 0, 0, 0, 1005);
  bulletVanishTimer = 1;
  ClearEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 1000);
  EXPECT_EQ(enemyBullet.state[1], 1000);
  EXPECT_EQ(enemyBullet.state[2], 1005);
  EXPECT_EQ(bulletVanishTimer, 0);
  Put(3, 0, 320, 240, 0, 0, 0, 10);
  ClearEnemyBullets();
  EXPECT_EQ(enemyBullet.state[3], 10);
}

// The suppress timer deletes only the state-1 bullet and keeps the one at state 2. Each clear
// lowers the timer by one, here from 2 to 1.
TEST_F(BulletPoolTest, TheSuppressRequestDeletesOnlyNewBullets) {
  Put(0, 0, 320, 240, 0, 0, 0, 1);
  Put(1, 0, 320, 240, 0, 0, 0, 2);
  bulletSuppressTimer = 2;
  ClearEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 0);
  EXPECT_EQ(enemyBullet.state[1], 2);
  EXPECT_EQ(bulletSuppressTimer, 1);
}

// While enemy rows 10 and 20 are alive, the five core types keep state 10 and only type 0
// dissolves.
TEST_F(BulletPoolTest, ABossCoreSparesItsOwnBulletsFromTheClear) {
  const int types[] = {343, 344, 376, 384, 385, 0};
  for (int k = 0; k < 6; ++k) Put(k, types[k], 320, 240, 0, 0, 0, 10);
  enemy.alive[10] = 1;
  enemy.alive[20] = 1;
  bulletVanishTimer = 1;
  ClearEnemyBullets();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(enemyBullet.state[k], 10) << types[k];
  EXPECT_EQ(enemyBullet.state[5], 1000);

  // With row 10 dead, types 343 and 376 dissolve but 384 stays, so 384 depends on row 20 instead.
  enemy.alive[10] = 0;
  bulletVanishTimer = 1;
  ClearEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 1000);
  EXPECT_EQ(enemyBullet.state[2], 1000);
  EXPECT_EQ(enemyBullet.state[3], 10);  // slot 20 still lives
}

// Five bullets are counted live, among them the vanishing one and the one at x -100, which is
// counted before it is freed in the same update. ChainRevenge and type 399 make up the two revenge
// bullets.
TEST_F(BulletPoolTest, CountsLiveAndRevengeBulletsEveryFrame) {
  Put(0, 0, 320, 240, 0, 0, 0, 5);
  Put(3, 0, 320, 240, 0, 0, 0, 1003);  // vanishing counts as live
  Put(7, ChainRevenge, 320, 240, 0, 0, 0, 10);
  Put(9, 399, 320, 240, 0, 0, 0, 40);
  Put(11, 0, -100, 240, 0, 0, 0, 5);  // seen, then leaves
  chainCancelActive = 1;
  player.chainLength[0] = player.chainLength[1] = 4;
  UpdateEnemyBullets();
  EXPECT_EQ(liveBulletCount, 5);
  EXPECT_EQ(revengeBulletCount, 2);
  EXPECT_EQ(liveCount, 1);  // the young revenge bullet keeps the chain
  EXPECT_EQ(chainCancelActive, 1);
  EXPECT_EQ(enemyBulletsActive, 1);

  // Setting state 30 leaves no young revenge bullet, so the next update clears chainCancelActive
  // and zeroes both ships' chain lengths. Both bullets still count as revenge bullets.
  enemyBullet.state[7] = 30;  // no young revenge bullet left
  UpdateEnemyBullets();
  EXPECT_EQ(revengeBulletCount, 2);
  EXPECT_EQ(chainCancelActive, 0);
  EXPECT_EQ(player.chainLength[0], 0);
  EXPECT_EQ(player.chainLength[1], 0);

  // With the pool reset, one update drops every counter and the active flag to 0.
  ResetBullets();
  UpdateEnemyBullets();
  EXPECT_EQ(liveBulletCount, 0);
  EXPECT_EQ(revengeBulletCount, 0);
  EXPECT_EQ(enemyBulletsActive, 0);
}

TEST_F(BulletPoolTest, TheOrbitingTypesHoldStillWhileTheyOpen) {
  // 213 has no behaviour of its own, 320 with a negative param holds to 36.
  Put(0, 320, 320, 240, 1.5707963267948966, 5, -4, 31);  // its flight is held below 36
  // Type 320 with param -4 at state 31 points straight down at speed 5, yet its y stays at 240 for
  // the frame.
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.y[0], Real(240));
  // For contrast, a type 0 bullet at angle 0 and speed 5 moves the full 5 px in one update, from x
  // 320 to 325.
  Put(1, 0, 320, 240, 0, 5, 0, 31);
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.x[1], Real(325));
}

}  // namespace
