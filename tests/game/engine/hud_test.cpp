// The head-up display's rules of play: the score cap and digits, the
// extends, the bounds and wear of bulletBasePoints, and the boss gauge's
// timeline. The kit is not started: drawing does nothing.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_table.h"
#include "game/engine/hud.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

// Each test starts from a new Hard game with one side: every difficulty, practice and tutorial
// flag off, the run and object tables reset, stage 1 on frame 1, and no boss fight. Every side
// sits at (320, 240) with 2 lives and bulletBasePoints 100, the lower bound that the wear test
// shows.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
    practiceRun = simpleMode = infiniteLives = tutorialPlayback = 0;
    ResetNewGame();
    ResetRunState();
    ResetObjectTables();
    firstPlayer = 0;
    playerCount = 1;
    stageNumber = 1;
    sceneFrame = 1;
    playFrame = 1;
    bossFightActive = 0;
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = 320;
      player.y[s] = 240;
      player.lives[s] = 2;
      player.bulletBasePoints[s] = 100;
    }
  }
};

// A score above ten nines is clamped back to 9,999,999,999, and the digits are rebuilt from the
// clamped value, so each one reads 9.
TEST_F(HudTest, ScoreIsCappedAndItsDigitsRebuilt) {
  player.score[0] = 9999999999LL + 12345;
  DrawHud();
  EXPECT_EQ(player.score[0], 9999999999LL);
  for (int p = 0; p < ScoreDigitCount; ++p) EXPECT_EQ(player.scoreDigits[0][p], 9) << p;

  player.score[0] = 1234567890;
  DrawHud();
  EXPECT_EQ(player.shownScore[0], 1234567890);
  // Digits are stored units first, so 1,234,567,890 gives 0 at position 0 and 1 at position 9.
  const int expected[10] = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  for (int p = 0; p < ScoreDigitCount; ++p) EXPECT_EQ(player.scoreDigits[0][p], expected[p]) << p;
}

// Set one at a time, easy, normal, no flag, very hard and extreme give rising pairs. With two
// difficulty flags set, the later one in that order wins. Practice together with simple mode
// overrides even extreme, while either of those two alone leaves the difficulty's pair.
TEST_F(HudTest, ExtendThresholdsFollowTheSettings) {
  struct Case {
    int easy, normal, veryHard, extreme, practice, simple;
    int64_t first, second;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0, 3000000, 8000000},       {0, 1, 0, 0, 0, 0, 5000000, 14000000},
      {0, 0, 0, 0, 0, 0, 8000000, 25000000},      {0, 0, 1, 0, 0, 0, 15000000, 40000000},
      {0, 0, 0, 1, 0, 0, 100000000, 400000000},   {1, 0, 0, 1, 0, 0, 100000000, 400000000},  // a later flag wins
      {0, 1, 1, 0, 0, 0, 15000000, 40000000},     {0, 0, 0, 1, 1, 1, 100000, 300000},
      {0, 0, 0, 0, 1, 0, 8000000, 25000000},      {0, 0, 0, 0, 0, 1, 8000000, 25000000},
  };
  for (const Case& c : cases) {
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    extremeFlag = c.extreme;
    practiceRun = c.practice;
    simpleMode = c.simple;
    const ExtendPair pair = CurrentExtendThresholds();
    EXPECT_EQ(pair.first, c.first) << c.easy << c.normal << c.veryHard << c.extreme << c.practice << c.simple;
    EXPECT_EQ(pair.second, c.second);
  }
}

// Crossing both thresholds in one DrawHud marks both extends as given but adds a single life. The
// second call finds nothing left to award.
TEST_F(HudTest, ExtendsGiveOneLifePerFrameAndStopAtNine) {
  // Hard: 8,000,000 and 25,000,000. Both crossed at once: one life.
  player.score[0] = 30000000;
  DrawHud();
  EXPECT_EQ(player.lives[0], 3);
  EXPECT_EQ(player.extendsGiven[0][0], 1);
  EXPECT_EQ(player.extendsGiven[0][1], 1);
  DrawHud();
  EXPECT_EQ(player.lives[0], 3);

  // At 9 lives the extend is spent and the lives stay 9.
  SetUp();
  // An extend reached at 9 lives is marked given and lost. The second threshold, not crossed,
  // stays open.
  player.lives[0] = 9;
  player.score[0] = 8000000;
  DrawHud();
  EXPECT_EQ(player.lives[0], 9);
  EXPECT_EQ(player.extendsGiven[0][0], 1);
  EXPECT_EQ(player.extendsGiven[0][1], 0);

  // Just below the threshold: nothing.
  SetUp();
  player.score[0] = 7999999;
  DrawHud();
  EXPECT_EQ(player.lives[0], 2);
  EXPECT_EQ(player.extendsGiven[0][0], 0);
}

// With no lives left and the death timer running, the extend is spent without a life, and clearing
// the timer afterwards does not pay it back.
TEST_F(HudTest, ExtendDuringTheLastDeathIsLostForGood) {
  player.lives[0] = 0;
  player.deathTimer[0] = 5;
  player.score[0] = 8000000;
  DrawHud();
  EXPECT_EQ(player.lives[0], 0);
  EXPECT_EQ(player.extendsGiven[0][0], 1);
  player.deathTimer[0] = 0;
  DrawHud();
  EXPECT_EQ(player.lives[0], 0);
}

// With playerCount 1, side 1's score is left over the cap. At 2 it is clamped, its 0 lives become
// 1, and currentPlayer is left on 1, the last side handled.
TEST_F(HudTest, OnlyActiveSidesAreHandled) {
  player.score[1] = 9999999999LL + 1;
  player.lives[1] = 0;
  DrawHud();
  EXPECT_EQ(player.score[1], 9999999999LL + 1);
  playerCount = 2;
  DrawHud();
  EXPECT_EQ(player.score[1], 9999999999LL);
  EXPECT_EQ(player.lives[1], 1);  // both thresholds crossed: one extend
  EXPECT_EQ(currentPlayer, 1);
}

TEST_F(HudTest, BulletBasePointsBoundsAndWear) {
  struct Case {
    Real start;
    int fight;
    int frame;
    Real expected;
  };
  const Case cases[] = {
      {Real(99.5), 0, 1, Real(100)},   {Real(1000.5), 0, 1, Real(1000)}, {Real(500), 0, 30, Real(500)},
      {Real(500), 1, 30, Real(499)},   {Real(500), 1, 31, Real(500)},    {Real(100.5), 1, 60, Real(100)},
      {Real(100), 1, 0, Real(100)},
  };
  for (const Case& c : cases) {
    player.bulletBasePoints[0] = c.start;
    bossFightActive = c.fight;
    sceneFrame = c.frame;
    DrawHud();
    EXPECT_EQ(player.bulletBasePoints[0], c.expected) << c.start.Value() << " " << c.fight << " " << c.frame;
  }
  // Simple practice: no multiplier, so neither bounds nor wear.
  practiceRun = simpleMode = 1;
  player.bulletBasePoints[0] = Real(50);
  DrawHud();
  EXPECT_EQ(player.bulletBasePoints[0], Real(50));
}

// A ship at (100, 40) sits under the top panel, so after 40 frames that panel has slid to 90 while
// the side panel rests at 0. In tutorial playback one frame takes the top panel from 90 to 87.5. A
// side that is out sends the top panel to 90 and the side panel to 70, even with the boss
// defeated.
TEST_F(HudTest, PanelsSlideAwayForShipsAndOutSides) {
  player.x[0] = 100;
  player.y[0] = 40;
  for (int i = 0; i < 40; ++i) DrawHud();
  EXPECT_EQ(player.hudTopPanelY[0], Real(90));
  EXPECT_EQ(player.hudPanelY[0], Real(0));
  tutorialPlayback = 1;  // a tutorial never slides a panel away for a ship
  DrawHud();
  EXPECT_EQ(player.hudTopPanelY[0], Real(87.5));
  tutorialPlayback = 0;
  player.lives[0] = 0;
  player.deathTimer[0] = 10;
  player.x[0] = 320;
  player.y[0] = 240;
  bossDefeated = 1;  // the out side wins over the boss-defeated rule
  for (int i = 0; i < 40; ++i) DrawHud();
  EXPECT_EQ(player.hudTopPanelY[0], Real(90));
  EXPECT_EQ(player.hudPanelY[0], Real(70));
}

// The gauge timer goes up by one on each DrawHud while it is positive. The frame's slide is 0 at T
// = 1, 15 at T = 31 and 30 at T = 60, and it stays at 30 while the bar fills and shows the life.
TEST_F(HudTest, GaugeSlidesInFillsAndHides) {
  bossGaugeMax = 100000;
  bossGauge = 100000;
  bossGaugeTimer = 1;
  DrawHud();
  EXPECT_EQ(bossGaugeSlide, Real(0));
  EXPECT_EQ(bossGaugeOpacity, Real(1));
  EXPECT_EQ(bossGaugeTimer, 2);
  while (bossGaugeTimer < 31) DrawHud();
  DrawHud();  // T = 31
  EXPECT_EQ(bossGaugeSlide, Real(15));
  while (bossGaugeTimer < 60) DrawHud();
  DrawHud();  // T = 60
  EXPECT_EQ(bossGaugeSlide, Real(30));
  while (bossGaugeTimer < 200) DrawHud();  // fill 66..124, then the life
  EXPECT_EQ(bossGaugeSlide, Real(30));

  // Destroyed: the frame slides out over 60 frames and hides at 10,000,070.
  bossGauge = 0;
  // Once the gauge is empty and the timer is moved to 10,000,000, 60 calls slide the frame back to
  // 0 and nine more bring the timer to 10,000,069. The next call sets it to 0, after which it no
  // longer counts.
  bossGaugeTimer = 10000000;
  for (int i = 0; i < 60; ++i) DrawHud();
  EXPECT_EQ(bossGaugeSlide, Real(0));
  EXPECT_EQ(bossGaugeTimer, 10000060);
  for (int i = 0; i < 9; ++i) DrawHud();
  EXPECT_EQ(bossGaugeTimer, 10000069);
  DrawHud();
  EXPECT_EQ(bossGaugeTimer, 0);
  DrawHud();
  EXPECT_EQ(bossGaugeTimer, 0);
}

// A ship at (51, 99) lies under the gauge. It is ignored through T = 130; after that the opacity
// drops each frame to a floor of 0.4 within 100 frames. It rises again once y = 100 takes the ship
// out from under the gauge.
TEST_F(HudTest, GaugeDimsUnderAShipOnlyAfterFrame130) {
  bossGaugeMax = bossGauge = 50000;
  player.x[0] = 51;
  player.y[0] = 99;
  bossGaugeTimer = 1;
  while (bossGaugeTimer <= 130) DrawHud();
  EXPECT_EQ(bossGaugeOpacity, Real(1));
  DrawHud();
  EXPECT_LT(bossGaugeOpacity, Real(1));
  for (int i = 0; i < 100; ++i) DrawHud();
  EXPECT_EQ(bossGaugeOpacity, Real(0.4));
  player.y[0] = 100;  // no longer under it
  DrawHud();
  EXPECT_GT(bossGaugeOpacity, Real(0.4));
}

TEST_F(HudTest, GaugeSurvivesOddMaxima) {
  // No bar without a positive maximum; huge values stay in 64-bit arithmetic.
  const int maxima[] = {0, -5, 1, INT_MAX};
  const int gauges[] = {5, INT_MAX, INT_MAX, INT_MAX};
  stageNumber = 1;
  enemy.alive[10] = 1;
  enemy.hitPoints[10] = 8000;
  // Each of the four cases restarts from timer 300 with the frame fully slid in, and the call must
  // still advance the timer to 301.
  for (int k = 0; k < 4; ++k) {
    bossGaugeMax = maxima[k];
    bossGauge = gauges[k];
    bossGaugeTimer = 300;
    bossGaugeSlide = 30;
    DrawHud();
    EXPECT_EQ(bossGaugeTimer, 301);
  }
}

}  // namespace
