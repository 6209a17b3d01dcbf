// The lives of the large craft as one table: hit points, scores, full-lock
// bonuses, cancel boxes, the counters, the popup and the end of the wreck.
// The camera stands 400 below the world's top, so the screen boxes and the
// world points of the bombs and popups differ.
#include "large_craft_fixture.h"

namespace {

constexpr double CameraY = 400;
constexpr double WorldY = 640;  // screen y 240
constexpr double ScreenY = WorldY - CameraY;

struct Life {
  int hitPoints;
  int lockBase, plainBase;
  int bonus;   // full-lock bonus value (0: none)
  int box[4];  // cancel box around (x, screen y): left, top, right, bottom
};

struct Craft {
  const char* name;
  void (*update)();
  int* flag;
  int row, pattern, killAge;
  double x;
  int lives;
  Life life[2];
  int kills, tally;  // statistics of the final kill
  int freeAge;       // the wreck's row is freed at this age
};

const Craft kCrafts[] = {
    {"Beluga", UpdateBeluga, &belugaActive, 8, 0, 100, 400, 1, {{4500, 880, 880, 3, {-200, -100, 200, 130}}}, 1, 2,
     20030},
    {"Bream", UpdateBream, &breamActive, 7, 0, 100, 400, 2,
     {{8000, 400, 400, 1, {-150, -130, 150, 130}}, {10500, 2300, 2300, 4, {-300, -260, 300, 260}}}, 1, 4, 20067},
    {"Gurnard", UpdateGurnard, &gurnardActive, 50, 0, 100, 400, 1, {{2800, 970, 970, 2, {-180, -190, 180, 170}}}, 1,
     1, 20009},
    {"Belcraft", UpdateBelcraft, &belcraftActive, 40, 3, 100, 400, 1, {{6800, 2250, 970, 4, {-150, -150, 110, 150}}},
     3, 1, 20030},
    {"Gargoyle", UpdateGargoyle, &gargoyleActive, 92, 0, 50, 400, 2,
     {{3000, 910, 910, 2, {-190, -120, 190, 130}}, {200, 260, 260, 0, {10, 80, -10, -70}}}, 1, 2, 20009},
};

class LargeCraftLivesTest : public LargeCraftFixture {
 protected:
  enum KillBy { FullLock, ByNormalShot, LockWithBullet };

  // Brings the craft to the start of its life `life` at the kill age, held
  // at (x, world y 640).
  void Prepare(const Craft& c, int life) {
    SetUp();
    cameraY = Real(CameraY);
    *c.flag = 1;
    RunTo(c.update, c.row, c.pattern, c.killAge, true, c.x, WorldY);
    if (life == 1) {
      enemy.hitPoints[c.row] = 10;
      NormalShot(0, c.x, ScreenY);
      // The kill frame, then one more: the Bream takes its target again.
      for (int k = 0; k < 2; ++k) {
        c.update();
        ClearShots();
        enemy.x[c.row] = Real(c.x);
        enemy.y[c.row] = Real(WorldY);
        enemy.speed[c.row] = 0;
      }
    }
    player.score[0] = 0;
    enemyKillCount = runTally = 0;
    ClearEnemyBulletPool();
  }

  void Kill(const Craft& c, KillBy how) {
    enemy.hitPoints[c.row] = 10;
    if (how == ByNormalShot) {
      NormalShot(0, c.x, ScreenY);
    } else {
      player.fullLockTarget[0] = how == FullLock ? enemy.lockOnTarget[c.row] : -2;
      LockShot(0, c.x, ScreenY);
    }
    c.update();
    ClearShots();
  }
};

// Hit points at the start of each life; a full-lock lock-shot kill pays the
// lock base once (nothing cancelled) and the bonus; the final kill counts
// its kills and tally and starts the wreck, freed at the script's end.
TEST_F(LargeCraftLivesTest, FullLockKillAndWreck) {
  for (const Craft& c : kCrafts) {
    for (int L = 0; L < c.lives; ++L) {
      Prepare(c, L);
      const bool last = L == c.lives - 1;
      SCOPED_TRACE(std::string(c.name) + " life " + std::to_string(L));
      EXPECT_EQ(enemy.hitPoints[c.row], c.life[L].hitPoints);
      ASSERT_GE(enemy.lockOnTarget[c.row], 0);
      Kill(c, FullLock);
      EXPECT_EQ(player.score[0], c.life[L].lockBase);
      EXPECT_EQ(fullLockBannersActive, c.life[L].bonus > 0 ? 1 : 0);
      if (c.life[L].bonus > 0) {
        EXPECT_EQ(fullLockBanner.value[0], c.life[L].bonus);
      }
      EXPECT_EQ(destructionPopupsActive, 0);
      EXPECT_EQ(enemyKillCount, last ? c.kills : 0);
      EXPECT_EQ(runTally, last ? c.tally : 0);
      if (!last) {
        EXPECT_EQ(enemy.hitPoints[c.row], c.life[L + 1].hitPoints);
        EXPECT_EQ(enemy.age[c.row], c.killAge + 1 + 2 * L);
        continue;
      }
      EXPECT_EQ(enemy.age[c.row], DyingAge + 1);
      EXPECT_GT(LiveExplosions(), 0);
      int lastAge = 0;
      while (enemy.alive[c.row] > 0 && enemy.age[c.row] < 20200) {
        lastAge = enemy.age[c.row];
        c.update();
      }
      EXPECT_EQ(lastAge + 1, c.freeAge);
      EXPECT_EQ(enemy.age[c.row], 0);
      c.update();
      EXPECT_EQ(*c.flag, 0);
      EXPECT_EQ(enemyKillCount, c.kills);
    }
  }
}

// A normal-shot kill scores the plain base and cancels the bullets strictly
// inside its screen box (empty for the Gargoyle's second life).
TEST_F(LargeCraftLivesTest, CancelBoxesAreScreenBoxes) {
  for (const Craft& c : kCrafts) {
    for (int L = 0; L < c.lives; ++L) {
      Prepare(c, L);
      SCOPED_TRACE(std::string(c.name) + " life " + std::to_string(L));
      const int* b = c.life[L].box;
      const bool empty = b[0] > b[2];
      int inside[4], outside[4];
      for (int k = 0; k < 4; ++k) {
        const double bx = c.x + (k % 2 == 0 ? b[0] : b[2]);
        const double by = ScreenY + (k < 2 ? b[1] : b[3]) + CameraY;
        const int in = k % 2 == 0 ? 2 : -2;
        const int down = k < 2 ? 2 : -2;
        inside[k] = Bullet(bx + in, by + down);
        outside[k] = Bullet(bx - in, by - down);
      }
      Kill(c, ByNormalShot);
      EXPECT_EQ(player.score[0], c.life[L].plainBase);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(enemyBullet.state[inside[k]] == 0, !empty) << "corner " << k;
        EXPECT_NE(enemyBullet.state[outside[k]], 0) << "corner " << k;
      }
    }
  }
}

// A lock-shot kill that cancels one bullet shows the multiplier 2 at the
// craft's screen x and world y; a bomb blast at the world point hits.
TEST_F(LargeCraftLivesTest, PopupAndBombTakeTheWorldY) {
  for (const Craft& c : kCrafts) {
    Prepare(c, 0);
    SCOPED_TRACE(c.name);
    Bullet(c.x, WorldY);
    Kill(c, LockWithBullet);
    EXPECT_EQ(destructionPopupsActive, 1);
    EXPECT_EQ(destructionPopup.multiplier[0], 2);
    EXPECT_EQ(destructionPopup.x[0].Value(), c.x);
    EXPECT_EQ(destructionPopup.y[0].Value(), WorldY);

    for (double by : {ScreenY, WorldY}) {
      Prepare(c, 0);
      bomb.state[0] = 150;
      bomb.blastRadius[0] = 380;
      bomb.x[0] = Real(c.x);
      bomb.y[0] = Real(by);
      bombOwner = 0;
      const int before = enemy.hitPoints[c.row];
      c.update();
      EXPECT_EQ(before - enemy.hitPoints[c.row], by == WorldY ? 90 : 0) << "bomb at y " << by;
      bomb.state[0] = 0;
    }
  }
}

}  // namespace
