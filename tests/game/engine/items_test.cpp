// The power-up items: pickups by kind, the side that collects, bounces, the
// collected animation and the end of the table's activity.
#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"

namespace {

class ItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetNewGame();
    ResetObjectTables();
    playerCount = 1;
    firstPlayer = 0;
    cameraY = Real(100);
    for (int side = 0; side < 2; ++side) {
      player.x[side] = Real(300);
      player.y[side] = Real(240);
    }
  }
  // An item at rest over (x, screen y).
  static void Put(int i, int kind, double x, double screenY, int state = 10) {
    item.state[i] = state;
    item.kind[i] = kind;
    item.x[i] = Real(x);
    item.y[i] = Real(screenY) + cameraY;
    item.speed[i] = Real(0);
    item.angle[i] = Real(0);
    itemsActive = 1;
  }
};

TEST_F(ItemsTest, PickupsByKind) {
  struct Case {
    int kind, power, bombs, lives;
    int kindAfter, powerAfter, bombsAfter, livesAfter, score, flash;
  };
  const Case cases[] = {
      {PowerUp, 2, 1, 1, PowerUp, 3, 1, 1, 0, 1},
      {PowerUp, 4, 1, 1, Bonus1000, 4, 1, 1, 1000, 0},
      {BombItem, 2, 5, 1, BombItem, 2, 6, 1, 0, 2},
      {BombItem, 2, 6, 1, Bonus10000, 2, 6, 1, 10000, 0},
      {MaxPower, 1, 1, 1, MaxPower, 4, 1, 1, 0, 3},
      {MaxPower, 4, 1, 1, Bonus1000, 4, 1, 1, 1000, 0},
      {OneUp, 2, 1, 3, OneUp, 2, 1, 4, 0, 4},
      {OneUp, 2, 1, 9, OneUp, 2, 1, 9, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " power " << c.power << " bombs " << c.bombs);
    SetUp();
    player.shotPower[0] = c.power;
    player.bombs[0] = c.bombs;
    player.lives[0] = c.lives;
    player.score[0] = 500;
    // A trail still running on both sides: the pickup restarts side 0's.
    pickupTrail.timer[0] = pickupTrail.timer[PickupTrailsPerSide] = 50;
    Put(0, c.kind, 330, 250);
    UpdateItems();
    EXPECT_EQ(pickupTrail.timer[0], 0);
    EXPECT_EQ(pickupTrail.timer[PickupTrailsPerSide], 50);
    EXPECT_EQ(item.state[0], 5001);
    EXPECT_EQ(item.kind[0], c.kindAfter);
    EXPECT_EQ(player.shotPower[0], c.powerAfter);
    EXPECT_EQ(player.bombs[0], c.bombsAfter);
    EXPECT_EQ(player.lives[0], c.livesAfter);
    EXPECT_EQ(player.score[0], 500 + c.score);
    EXPECT_EQ(player.pickupFlash[0], c.flash);
    EXPECT_NEAR(item.x[0].Value(), 330 + 32 + 0.6, 1e-4);  // drifts right
  }
}

TEST_F(ItemsTest, WhichSideCollects) {
  // Over both ships: the lower side takes it.
  playerCount = 2;
  Put(0, BombItem, 300, 240);
  UpdateItems();
  EXPECT_EQ(player.bombs[0], 1);
  EXPECT_EQ(player.bombs[1], 0);

  // A dead side cannot collect; the other side can.
  SetUp();
  playerCount = 2;
  player.deathTimer[0] = 5;
  Put(0, BombItem, 300, 240);
  UpdateItems();
  EXPECT_EQ(player.bombs[0], 0);
  EXPECT_EQ(player.bombs[1], 1);

  // The only side dead: the item flies on.
  SetUp();
  player.deathTimer[0] = 5;
  Put(0, BombItem, 300, 240);
  UpdateItems();
  EXPECT_EQ(item.state[0], 11);
  // Within 60 pixels only.
  SetUp();
  Put(0, BombItem, 360, 240);
  UpdateItems();
  EXPECT_EQ(item.state[0], 11);
  // Near the right edge the collected look is pulled back to 580.
  SetUp();
  player.x[0] = Real(600);
  Put(0, BombItem, 610, 240);
  UpdateItems();
  EXPECT_NEAR(item.x[0].Value(), 580 + 32 + 0.6, 1e-4);
}

TEST_F(ItemsTest, BouncesOnlyTowardTheEdge) {
  player.x[0] = Real(-500);  // out of reach
  // Moving down at the top edge: left alone.
  Put(0, PowerUp, 300, 10);
  item.angle[0] = Real(1.0);
  item.speed[0] = Real(1);
  UpdateItems();
  EXPECT_DOUBLE_EQ(item.angle[0].Value(), 1.0);
  EXPECT_GT(item.y[0].Value() - 100, 10);
  // Moving up at the top edge: put back on the edge and reflected.
  Put(1, PowerUp, 300, 10);
  item.angle[1] = Real(-1.0);
  item.speed[1] = Real(1);
  UpdateItems();
  EXPECT_GT(Sin(item.angle[1]).Value(), 0);
  EXPECT_DOUBLE_EQ(item.speed[1].Value(), Real(2.1).Value());
  EXPECT_GT(item.y[1].Value() - 100, 16);
  // A side bounce turns it back across.
  Put(2, MaxPower, 10, 240);
  item.angle[2] = Real(3.0);
  UpdateItems();
  EXPECT_GT(Cos(item.angle[2]).Value(), 0);
  // Extra lives never bounce; nothing bounces once the boss is defeated.
  Put(3, OneUp, 10, 240);
  Put(4, PowerUp, 10, 240);
  bossDefeated = 1;
  UpdateItems();
  EXPECT_LT(item.x[3].Value(), 10);
  EXPECT_DOUBLE_EQ(item.x[4].Value(), 10);
}

TEST_F(ItemsTest, CollectedItemEndsAndTheTableGoesQuiet) {
  Put(0, PowerUp, 300, 240, 5103);
  item.speed[0] = Real(0.6);
  UpdateItems();
  EXPECT_EQ(item.state[0], 5104);
  UpdateItems();
  EXPECT_EQ(item.state[0], 0);
  EXPECT_EQ(itemsActive, 1);
  UpdateItems();
  EXPECT_EQ(itemsActive, 0);
  // Leaving the field frees an item.
  Put(1, PowerUp, 300, 549.5);
  item.speed[1] = Real(1);
  item.angle[1] = Real(1.5707963267948966);
  player.x[0] = Real(-500);
  bossDefeated = 1;
  UpdateItems();
  EXPECT_EQ(item.state[1], 0);
}

}  // namespace
