// Score items: base-point items by the distance and the shot, their flight
// to the ring and payment; cancel-multiplier items, their classes, life and
// the chain cancel of the Extreme rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

// Puts one player on side 0 at ship point (100, 240), with the camera at (2000, 100) and 500 base
// points, on stage 3 outside any boss fight. extreme sets extremeFlag, and the other three
// difficulty flags are cleared.
void ResetPlay(int extreme = 0) {
  easyFlag = normalFlag = veryHardFlag = 0;
  extremeFlag = extreme;
  ResetFrontEndState();
  ResetNewGame();
  ResetObjectTables();
  playerCount = 1;
  firstPlayer = 0;
  practiceRun = simpleMode = 0;
  stageNumber = 3;
  bossFightActive = bossDefeated = bossPhase = 0;
  cameraX = 2000;
  cameraY = 100;
  player.x[0] = 100;
  player.y[0] = 240;
  player.hudPanelY[0] = 0;
  player.bulletBasePoints[0] = 500;
}

// An explosion of side 0 in entry 0 at a play-field offset from the ship.
void ExplodeAt(Real dx, Real dy, int owner = 0) {
  // The world position is camera plus ship plus offset, so dx and dy are the explosion's distance
  // from the ship on the play field.
  explosion.x[0] = cameraX + player.x[0] + dx;
  explosion.y[0] = cameraY + player.y[0] + dy;
  explosion.owner[0] = owner;
  explosion.state[0] = 1;
  // Reset so that spawning starts from entry 0.
  spawnedSlot = 0;
  SpawnBasePointItems();
}

// Value of the single base-point item of side 0, 0 when none.
double SpawnedValue() {
  // Walks side 0's ScoreItemsPerSide slots through ScoreItemIndex and fails the test if more than
  // one of them holds an item.
  double value = 0;
  int count = 0;
  for (int k = 0; k < ScoreItemsPerSide; ++k) {
    const int i = ScoreItemIndex(k, 0);
    if (scoreItem.state[i] != 0) {
      value = scoreItem.value[i].Value();
      ++count;
    }
  }
  EXPECT_LE(count, 1);
  return value;
}

// The value falls with distance and depends on the shot. A normal shot gives 3 at 150 and 199 px,
// 2 at 300 and 484 px, and 1 at 500 px. A lock shot 70 frames old gives 3 at 99 px, 2 at 110 and
// 172 px, and 1 at 180 px, while a fresh lock shot still gives 3 at 290 px. slowLevel 5 blocks the
// item, but 11 does not.
TEST(BasePointItems, ValueByDistanceAndShot) {
  struct Case {
    std::string name;
    int normalFire;
    int lockFrames;
    int lockAge;
    int slowLevel;
    int distance;
    double value;  // 0: no item
  };
  const std::vector<Case> cases = {
      {"normal shot, 150 px", 1, 0, 0, 0, 150, 3},
      {"normal shot, 199 px", 1, 0, 0, 0, 199, 3},
      {"normal shot, 300 px", 1, 0, 0, 0, 300, 2},
      {"normal shot, 484 px", 1, 0, 0, 0, 484, 2},
      {"normal shot, 500 px", 1, 0, 0, 0, 500, 1},
      {"not shooting", 0, 0, 0, 0, 150, 0},
      {"slowed to 5", 1, 0, 0, 5, 150, 0},
      {"slowed to 11", 1, 0, 0, 11, 150, 3},
      {"fresh lock shot, 290 px", 0, 1, 10, 0, 290, 3},
      {"lock shot after 70 frames, 99 px", 0, 70, 70, 0, 99, 3},
      {"lock shot after 70 frames, 110 px", 0, 70, 70, 0, 110, 2},
      {"lock shot after 70 frames, 172 px", 0, 70, 70, 0, 172, 2},
      {"lock shot after 70 frames, 180 px", 0, 70, 70, 0, 180, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlay();
    player.normalFireTimer[0] = c.normalFire;
    player.lockShotFrames[0] = c.lockFrames;
    player.lockShotAge[0] = c.lockAge;
    player.slowLevel[0] = c.slowLevel;
    ExplodeAt(Real(c.distance), 0);
    EXPECT_EQ(SpawnedValue(), c.value);
    if (c.value > 0) {
      // Spread over 120 x 120 around the explosion's play-field point.
      const Real x = scoreItem.x[0], y = scoreItem.y[0];
      EXPECT_GE(x.Value(), 100 + c.distance - 60);
      EXPECT_LT(x.Value(), 100 + c.distance + 60);
      EXPECT_GE(y.Value(), 240 - 30);
      EXPECT_LT(y.Value(), 240 + 90);
      // A new item starts at state 1.
      EXPECT_EQ(scoreItem.state[0], 1);
      EXPECT_EQ(scoreItemsActive, 1);
    }
  }
}

TEST(BasePointItems, NobodyOwnsNoItem) {
  ResetPlay();
  player.normalFireTimer[0] = player.normalFireTimer[1] = 1;
  // Owner 2 is neither side, so no item spawns even though both sides are firing.
  ExplodeAt(50, 0, 2);
  EXPECT_EQ(SpawnedValue(), 0);
  for (int i = 0; i < ScoreItemCapacity; ++i) ASSERT_EQ(scoreItem.state[i], 0);
}

TEST(BasePointItems, ValueThreeReachesTheRing) {
  ResetPlay();
  player.normalFireTimer[0] = 1;
  ExplodeAt(120, -100);
  ASSERT_EQ(SpawnedValue(), 3);
  player.score[0] = 1000;
  int frames = 0;
  // The 300-frame cap keeps an item that never arrives from hanging the test.
  while (scoreItem.state[0] != 0 && frames < 300) {
    UpdateScoreItems();
    ++frames;
  }
  EXPECT_LT(frames, 300);
  EXPECT_GT(frames, 20);
  // Value 3 pays 3 base points (500 to 503) and 300 score, 100 per point of value. Its count is
  // kept at index 5 + 3.
  EXPECT_EQ(player.bulletBasePoints[0].Value(), 503);
  EXPECT_EQ(player.score[0], 1300);
  EXPECT_EQ(player.multiplierPulse[0], 23);
  EXPECT_EQ(scoreItemCounts[0][5 + 3], 1);
  // scoreItemsActive drops to 0 only on the update after the last item is gone.
  UpdateScoreItems();
  EXPECT_EQ(scoreItemsActive, 0);
}

TEST(BasePointItems, RingPaymentCapsTheMultiplier) {
  ResetPlay();
  player.bulletBasePoints[0] = 999;
  const int i = ScoreItemIndex(0, 0);
  // State 30 at (28, 460) is a flying item that is paid on this very update.
  scoreItem.state[i] = 30;
  scoreItem.value[i] = 2;
  scoreItem.x[i] = 28;
  scoreItem.y[i] = 460;
  scoreItemsActive = 1;
  UpdateScoreItems();
  EXPECT_EQ(scoreItem.state[i], 0);
  // 999 + 2 would be 1001, but base points stop at 1000; the score still gains the full 200.
  EXPECT_EQ(player.bulletBasePoints[0].Value(), 1000);
  EXPECT_EQ(player.score[0], 200);
}

TEST(BasePointItems, OutOfRangeValuesAreDropped) {
  ResetPlay();
  const std::vector<double> values = {0.5, 3.5, 0.25};
  for (int k = 0; k < 3; ++k) {
    // Values 0.5, 3.5 and 0.25 are not payable and are removed on the next update.
    scoreItem.state[ScoreItemIndex(k, 0)] = 5;
    scoreItem.value[ScoreItemIndex(k, 0)] = values[k];
  }
  UpdateScoreItems();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(scoreItem.state[ScoreItemIndex(k, 0)], 0) << values[k];

  ResetPlay(1);  // on Extreme a half item stays
  scoreItem.state[0] = 5;
  scoreItem.value[0] = 0.5;
  UpdateScoreItems();
  // On Extreme the half item survives, and its state, an age, rises from 5 to 6.
  EXPECT_EQ(scoreItem.state[0], 6);
}

// A cancel-multiplier item of side 0 at a world point.
int PlaceCancelItem(int k, Real x, Real worldY, Real value) {
  const int i = ScoreItemIndex(k, 0);
  // State 10001 marks a cancel-multiplier item at age 1. Speed and angle start at 0, and the first
  // update sets them.
  scoreItem.state[i] = 10001;
  scoreItem.x[i] = x;
  scoreItem.y[i] = worldY;
  scoreItem.value[i] = value;
  scoreItem.speed[i] = 0;
  scoreItem.angle[i] = 0;
  scoreItemsActive = 1;
  return i;
}

TEST(CancelMultiplierItems, ClassesAndLife) {
  struct Case {
    int extreme;
    double value;
    int itemClass;
  };
  // Without Extreme, values 3, 12 and 40 fall into classes 1, 3 and 4. On Extreme, 3 and 0.2 both
  // fall into class 0, and 0.2 is raised to at least 1.
  for (const Case& c : std::vector<Case>{{0, 3, 1}, {0, 12, 3}, {0, 40, 4}, {1, 3, 0}, {1, 0.2, 0}}) {
    SCOPED_TRACE(::testing::Message() << "extreme " << c.extreme << ", value " << c.value);
    ResetPlay(c.extreme);
    const int i = PlaceCancelItem(0, 300, 300, c.value);
    UpdateScoreItems();
    EXPECT_EQ(scoreItemCounts[0][c.itemClass], 1);
    EXPECT_GE(scoreItem.value[i].Value(), 1);
    EXPECT_GE(scoreItem.speed[i].Value(), 1);  // the minimum speed of 1
    // Life is 65 frames, or 55 on Extreme. After life - 1 updates the state reads 10000 + life
    // (for example 10065), and the next update removes the item.
    const int life = 65 - 10 * c.extreme;
    for (int frame = 2; frame < life; ++frame) UpdateScoreItems();
    EXPECT_EQ(scoreItem.state[i], 10000 + life) << "alive at its last age";
    UpdateScoreItems();
    EXPECT_EQ(scoreItem.state[i], 0);
  }
}

TEST(CancelMultiplierItems, ChainCancelUnderTheExtremeRules) {
  ResetPlay(1);
  extremeRules = 1;
  enemyBulletLimit = 1200;
  scoreItemLimit = 1200;
  const int i = PlaceCancelItem(0, 300, 300, 2);
  // Near (within sqrt 2000 of the item, which moves 1 px on its first
  // frame), just out of reach, and a revenge bullet.
  enemyBullet.state[0] = 40;
  enemyBullet.type[0] = 12;
  enemyBullet.x[0] = 330;
  enemyBullet.y[0] = 320;
  enemyBullet.speed[0] = 4;
  enemyBullet.state[1] = 40;
  enemyBullet.type[1] = 12;
  enemyBullet.x[1] = 350;
  enemyBullet.y[1] = 320;
  enemyBullet.state[2] = 40;
  enemyBullet.type[2] = 199;
  enemyBullet.x[2] = 300;
  enemyBullet.y[2] = 300;
  enemyBullet.chainCount[2] = 1;

  UpdateScoreItems();  // first frame: no chain cancel yet
  EXPECT_EQ(enemyBullet.type[0], 12);
  UpdateScoreItems();  // second frame
  EXPECT_EQ(scoreItem.state[i], 10003);
  EXPECT_EQ(enemyBullet.type[0], ChainRevenge);
  EXPECT_EQ(enemyBullet.state[0], 1);
  EXPECT_EQ(enemyBullet.param[0], 0);
  EXPECT_EQ(enemyBullet.chainCount[0], 1);
  EXPECT_EQ(enemyBullet.x[0].Value(), 640);
  EXPECT_EQ(enemyBullet.y[0].Value(), 280);
  EXPECT_EQ(enemyBullet.speed[0], Real(0.6));
  EXPECT_EQ(enemyBullet.type[1], 12);   // 44.7 px reach on Extreme
  EXPECT_EQ(enemyBullet.state[2], 40);  // revenge bullets are spared
  // A' = 1 for the first link: 1 x 500 x 0.5.
  EXPECT_EQ(player.score[0], 250);
  // The link also takes 0.05 from the base points.
  EXPECT_EQ(player.bulletBasePoints[0], Real(500) - Real(0.05));
  EXPECT_EQ(player.chainLength[0], 1);
  EXPECT_EQ(player.chainTimer[0], 5);
  EXPECT_EQ(chainCancelActive, 1);
  // A new cancel item of value A' at the bullet with half its speed; its
  // slot comes later in the walk, so it has run its first frame already.
  const int n = ScoreItemIndex(1, 0);
  EXPECT_EQ(scoreItem.state[n], 10002);
  EXPECT_EQ(scoreItem.value[n].Value(), 1);
  EXPECT_EQ(scoreItem.x[n].Value(), 332);
  EXPECT_EQ(scoreItem.y[n].Value(), 320);
  EXPECT_EQ(scoreItem.speed[n].Value(), 2);
}

// In a boss fight, the bullet in reach is deleted instead of being turned into a revenge bullet,
// and the base points stay at 500.
TEST(CancelMultiplierItems, ChainCancelInABossFightDeletes) {
  ResetPlay(1);
  extremeRules = 1;
  bossFightActive = 1;
  player.chainLength[0] = 7;  // A' = 4 for the eighth link
  PlaceCancelItem(0, 300, 300, 2);
  enemyBullet.state[0] = 40;
  enemyBullet.type[0] = 12;
  enemyBullet.x[0] = 300;
  enemyBullet.y[0] = 310;
  UpdateScoreItems();
  UpdateScoreItems();
  EXPECT_EQ(enemyBullet.state[0], 0);
  EXPECT_EQ(player.bulletBasePoints[0].Value(), 500);
  // The eighth link has A' = 4: 4 x 500 x 0.5 = 1000.
  EXPECT_EQ(player.score[0], 1000);
  EXPECT_EQ(player.chainLength[0], 8);
}

// extremeFlag is on but extremeRules is off, so a bullet 10 px from the item survives and nothing
// is scored.
TEST(CancelMultiplierItems, NoChainCancelWithoutTheExtremeRules) {
  ResetPlay(1);
  extremeRules = 0;
  PlaceCancelItem(0, 300, 300, 2);
  enemyBullet.state[0] = 40;
  enemyBullet.type[0] = 12;
  enemyBullet.x[0] = 300;
  enemyBullet.y[0] = 310;
  UpdateScoreItems();
  UpdateScoreItems();
  EXPECT_EQ(enemyBullet.type[0], 12);
  EXPECT_EQ(player.score[0], 0);
}

}  // namespace
