// The ground target of stage 3 in row 19: its hit points and lock-on point,
// damage only in the upper screen, its destruction and blasts, the killer
// (nobody while a bomb runs), the wreck's items by distance and difficulty,
// and its leaving at the bottom of the screen.
#include <gtest/gtest.h>

#include "game/core/run_state.h"
#include "game/engine/bombs.h"
#include "game/engine/effects.h"
#include "game/engine/score_items.h"
#include "game/enemies/enemy_fixture.h"
#include "game/stages/stage3/stage3_parts.h"

namespace {

constexpr int Row = Stage3GroundTargetRow;

class Stage3GroundTargetTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 3;
    cameraX = sceneryX = Real(5500);
    cameraY = Real(40);
    Place(Real(-900));  // screen point (377, 461)
  }
  // The scene's start of the target at the scenery's height.
  static void Place(Real sy) {
    sceneryY = sy;
    enemy.x[Row] = Real(5877);
    enemy.y[Row] = Real(-399);
    enemy.alive[Row] = 1;
    enemy.age[Row] = 0;
    enemy.lockOnTarget[Row] = -1;
    stageEventFlag = 1;
  }
  static Real ScreenX() { return enemy.x[Row] - cameraX; }
  static Real ScreenY() { return enemy.y[Row] - cameraY - sceneryY; }
  static void Frame() { UpdateStage3GroundTarget(); }
  // A normal shot of side 0 at the target's body with the damage.
  static void Shoot(int damage) {
    ClearShots();
    player.normalShotDamage[0] = damage;
    NormalShot(0, ScreenX().Value(), ScreenY().Value());
  }
  static int ItemsOf(int side) {
    int n = 0;
    for (int k = 0; k < ScoreItemsPerSide; ++k) n += scoreItem.state[ScoreItemIndex(k, side)] != 0 ? 1 : 0;
    return n;
  }
};

TEST_F(Stage3GroundTargetTest, FirstFrameSetsItUpAndTakesALockOnTarget) {
  Frame();
  EXPECT_EQ(enemy.hitPoints[Row], 1000);
  EXPECT_EQ(enemy.alive[Row], 1);
  EXPECT_EQ(enemy.age[Row], 1);
  const int t = enemy.lockOnTarget[Row];
  ASSERT_TRUE(IsLockOnTarget(t));
  EXPECT_EQ(lockOnTarget.size[t], 80);
  EXPECT_EQ(lockOnTarget.x[t], Real(5877 - 30) - Real(5500));
  EXPECT_EQ(lockOnTarget.y[t], Real(-399 - 10) - Real(40) - Real(-900));
  EXPECT_EQ(liveCount, 1);
}

// Low on the screen (screen y 530 and below) a hit flashes but does no
// damage, no target is taken and a held one is released.
TEST_F(Stage3GroundTargetTest, DamageOnlyInTheUpperScreen) {
  struct Case {
    Real sceneryY;  // screen y = -439 - sceneryY
    int hitPoints;  // after a 300 hit
    bool locked;
  };
  const Case cases[] = {{Real(-900), 700, true}, {Real(-968), 700, true}, {Real(-969), 1000, false}, {Real(-1100), 1000, false}};
  for (const Case& c : cases) {
    SetUp();
    Place(c.sceneryY);
    Frame();
    Shoot(300);
    Frame();
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints) << c.sceneryY.Value();
    EXPECT_EQ(enemy.flashTimer[Row], 3) << "the flash shows either way";
    EXPECT_EQ(IsLockOnTarget(enemy.lockOnTarget[Row]), c.locked) << c.sceneryY.Value();
  }
  // A target that scrolls low lets go of its target.
  SetUp();
  Frame();
  ASSERT_TRUE(IsLockOnTarget(enemy.lockOnTarget[Row]));
  const int t = enemy.lockOnTarget[Row];
  sceneryY = Real(-1000);
  Frame();
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(lockOnTarget.inUse[t], 0);
}

// Destroyed, it blows up in four steps (three blasts at once, then 4, 6 and
// 9 frames later), credited to the side that shot it, and its wreck stands
// from the sixth frame.
TEST_F(Stage3GroundTargetTest, DestructionAndBlasts) {
  Frame();
  Shoot(1000);
  Frame();
  ClearShots();
  EXPECT_EQ(enemy.age[Row], 10001);
  EXPECT_EQ(enemy.killer[Row], 0);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(enemy.flashTimer[Row], 0);
  EXPECT_EQ(LiveExplosions(), 3);
  for (int e = 0; e < ExplosionCapacity; ++e) {
    if (explosion.state[e] == 0) continue;
    EXPECT_EQ(explosion.owner[e], 0);
    EXPECT_EQ(explosion.noByproducts[e], 1);
  }
  EXPECT_EQ(explosion.x[0], Real(5877));
  EXPECT_EQ(explosion.y[0], Real(-399) - Real(-900));
  const int blasts[] = {3, 3, 3, 4, 4, 5, 5, 5, 6};  // after ages 10001 .. 10009
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(enemy.alive[Row], i <= 5 ? 1 : 0) << 10001 + i;
    Frame();
    EXPECT_EQ(LiveExplosions(), blasts[i]) << 10001 + i;
  }
  EXPECT_EQ(enemy.hitPoints[Row], 0);
  Shoot(1000);
  Frame();
  EXPECT_EQ(LiveExplosions(), 6) << "destroyed once";
}

// A kill while a bomb runs credits nobody: the blasts are nobody's and the
// wreck pays nothing.
TEST_F(Stage3GroundTargetTest, KillDuringABombCreditsNobody) {
  Frame();
  bombActive = 1;
  Shoot(1000);
  Frame();
  ClearShots();
  bombActive = 0;
  EXPECT_EQ(enemy.killer[Row], 2);
  for (int i = 0; i < 20; ++i) {
    playFrame += 1;
    Frame();
  }
  EXPECT_EQ(explosion.owner[0], 0) << "the first blasts go to the side the hit reported";
  EXPECT_EQ(explosion.owner[3], 2) << "the later ones are nobody's";
  EXPECT_EQ(ItemsOf(0) + ItemsOf(1), 0);
}

// The wreck pays the killer one item every few play frames, worth 3, 2 or
// 1 by the ship's distance from the anchor (x - 50, y + 10).
TEST_F(Stage3GroundTargetTest, WreckItemsByDistanceAndDifficulty) {
  struct Case {
    int difficulty;  // 0 Easy .. 4 Extreme
    Real dx;         // the ship's distance to the right of the anchor
    int period;
    int value;  // 0: none
  };
  const Case cases[] = {
      {2, Real(100), 7, 3},  {2, Real(173), 7, 3},  {2, Real(174), 7, 2}, {2, Real(219), 7, 2},
      {2, Real(221), 7, 1},  {2, Real(249), 7, 1},  {2, Real(251), 7, 0}, {0, Real(100), 7, 3},
      {3, Real(100), 6, 3},  {4, Real(100), 5, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    SetLevel(c.difficulty);
    Frame();
    Shoot(1000);
    Frame();
    ClearShots();
    for (int i = 0; i < 6; ++i) Frame();  // the wreck stands
    ClearScoreItemTable();
    const Real ax = enemy.x[Row] - Real(50) - cameraX;
    const Real ay = enemy.y[Row] + Real(10) - cameraY - sceneryY;
    player.x[0] = ax + c.dx;
    player.y[0] = ay;
    int paid = 0, last = -100, gap = 0;
    for (int n = 0; n < 40; ++n) {
      const int before = ItemsOf(0);
      playFrame += 1;
      Frame();
      if (ItemsOf(0) > before) {
        if (paid > 0) gap = playFrame - last;
        last = playFrame;
        ++paid;
        const int k = ScoreItemIndex(before, 0);
        EXPECT_EQ(scoreItem.value[k], Real(c.value));
        EXPECT_EQ(scoreItem.x[k], ax);
        EXPECT_EQ(scoreItem.y[k], ay);
        EXPECT_EQ(scoreItem.state[k], 1);
      }
    }
    SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.dx.Value());
    if (c.value == 0) {
      EXPECT_EQ(paid, 0);
    } else {
      EXPECT_GE(paid, 5);
      EXPECT_EQ(gap, c.period);
    }
    EXPECT_EQ(ItemsOf(1), 0) << "only the killer's side";
  }
  // No items in a practice run with simple mode.
  SetUp();
  Frame();
  Shoot(1000);
  Frame();
  for (int i = 0; i < 6; ++i) Frame();
  practiceRun = simpleMode = 1;
  player.x[0] = enemy.x[Row] - Real(50) - cameraX;
  player.y[0] = enemy.y[Row] + Real(10) - cameraY - sceneryY;
  for (int n = 0; n < 20; ++n) {
    playFrame += 1;
    Frame();
  }
  practiceRun = simpleMode = 0;
  EXPECT_EQ(ItemsOf(0), 0);
}

// Past screen y 700 the row is freed and stageEventFlag cleared, intact or
// wrecked, without a blast.
TEST_F(Stage3GroundTargetTest, LeavesAtTheBottomOfTheScreen) {
  for (const bool wrecked : {false, true}) {
    SetUp();
    Frame();
    if (wrecked) {
      Shoot(1000);
      for (int i = 0; i < 12; ++i) Frame();
      ClearShots();
    }
    const int blasts = LiveExplosions();
    sceneryY = Real(-900 - 239);  // screen y 700: still there
    Frame();
    EXPECT_EQ(stageEventFlag, 1) << wrecked;
    sceneryY = Real(-900 - 240);
    Frame();
    EXPECT_EQ(stageEventFlag, 0) << wrecked;
    EXPECT_EQ(enemy.alive[Row], 0);
    EXPECT_EQ(enemy.age[Row], 0);
    EXPECT_EQ(enemy.flashTimer[Row], 0);
    EXPECT_EQ(enemy.lockOnTarget[Row], -1);
    EXPECT_EQ(liveCount, 0);
    EXPECT_EQ(LiveExplosions(), blasts) << "no blast on leaving";
  }
}

}  // namespace
