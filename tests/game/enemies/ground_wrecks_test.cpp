// The ground wrecks: placement into the first free entry of a range, the
// strict bounds that free them, the stage-4 anchoring to the second layer,
// the flag, and the looks of a large wreck by its age (read back from the
// offscreen renderer).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/core/common_images.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/upcalls.h"
#include "game/enemies/enemies.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"
#include "tests/support/shell_support.h"

namespace {

class GroundWrecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetObjectTables();
    stageNumber = 3;
    sceneFrame = 1000;
  }
  void TearDown() override {
    stageNumber = 0;
    sceneFrame = 0;
    ResetObjectTables();
  }
};

TEST_F(GroundWrecksTest, PlacementTakesTheFirstFreeEntryOfItsRange) {
  for (int i = 0; i < 13; ++i) PlaceSmallCrater(Real(100 + i), 50);
  for (int i = 0; i < SmallCraterCount; ++i) {
    EXPECT_EQ(groundWreck.age[i], 1);
    EXPECT_EQ(groundWreck.x[i], Real(100 + i));
  }
  EXPECT_EQ(groundWreck.age[12], 0) << "a crater never takes a large entry";
  EXPECT_EQ(groundWrecksActive, 1);
  PlaceLargeWreck(300, 60, WreckPiecesLook);
  PlaceLargeWreck(310, 60, WreckSmallerLook);
  PlaceLargeWreck(320, 60, WreckNormalLook);  // both taken: not placed, nothing replaced
  EXPECT_EQ(groundWreck.age[12], 9001);
  EXPECT_EQ(groundWreck.age[13], 10001);
  EXPECT_EQ(groundWreck.x[13], Real(310));
  groundWreck.age[3] = 0;
  PlaceSmallCrater(7, 8);
  EXPECT_EQ(groundWreck.x[3], Real(7));
  EXPECT_EQ(groundWreck.age[3], 1);
}

// The bounds are strict and use real values; the vertical test measures
// against sceneryY and ignores cameraY.
TEST_F(GroundWrecksTest, BoundsFreeEntriesStrictly) {
  struct Case {
    int entry;
    double x, y;
    bool stays;
  } cases[] = {
      {0, -28, 100, true},  {0, -28.5, 100, false}, {0, 668, 100, true},   {0, 668.5, 100, false},
      {0, 300, -22, true},  {0, 300, -22.5, false}, {0, 300, 582, true},   {0, 300, 582.5, false},
      {12, -140, 100, true}, {12, -140.5, 100, false}, {12, 720, 100, true}, {12, 720.5, 100, false},
      {12, 300, -90, true}, {12, 300, -90.5, false}, {12, 300, 650, true}, {12, 300, 650.5, false},
  };
  for (const Case& c : cases) {
    SetUp();
    cameraX = Real(1000);
    cameraY = Real(5000);  // far away: ignored by the vertical test
    sceneryY = Real(200);
    groundWreck.age[c.entry] = 1;
    groundWreck.x[c.entry] = Real(1000 + c.x);
    groundWreck.y[c.entry] = Real(200 + c.y);
    groundWrecksActive = 1;
    DrawGroundWrecks();
    EXPECT_EQ(groundWreck.age[c.entry], c.stays ? 2 : 0) << c.entry << " " << c.x << " " << c.y;
    EXPECT_EQ(liveCount, 1) << "a freed entry still counts in its frame";
    EXPECT_EQ(groundWrecksActive, 1);
    DrawGroundWrecks();
    EXPECT_EQ(groundWrecksActive, c.stays ? 1 : 0);
  }
}

// In stage 4 strictly between frames 11500 and 13800 the remains move with
// the second layer: the bounds take off dx = (int)secondLayerX - (int)cameraX.
TEST_F(GroundWrecksTest, Stage4AnchorsToTheSecondLayerInsideItsStretch) {
  struct Case {
    int stage, frame;
    bool anchored;
  } cases[] = {{4, 11500, false}, {4, 11501, true}, {4, 13799, true}, {4, 13800, false}, {3, 12000, false}};
  for (const Case& c : cases) {
    SetUp();
    stageNumber = c.stage;
    sceneFrame = c.frame;
    cameraX = Real(1000.7);
    secondLayerX = Real(900.2);  // dx = 900 - 1000 = -100
    secondLayerY = Real(0);
    PlaceSmallCrater(Real(1600), 100);  // x - cameraX = 599.3: 699.3 when anchored
    DrawGroundWrecks();
    EXPECT_EQ(groundWreck.age[0], c.anchored ? 0 : 2) << c.stage << " " << c.frame;
  }
}

// The looks on screen: an image whose cells carry distinct colours.
class GroundWreckPixelTest : public KitSessionTest {
 protected:
  static constexpr uint32_t Crater = 0xC8C800, Normal = 0x00C800, Smaller = 0x0000C8, Flame = 0xC800C8;

  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(false);
    ASSERT_TRUE(media_writers::WriteRgbPng(HostPath("data/grndflame.png"), 300, 150, CellColour));
    grndflameImage = KitLoadImage("data/grndflame.png", 0);
    ASSERT_GT(grndflameImage, 0);
    ResetObjectTables();
    stageNumber = 3;
    sceneFrame = 1000;
  }
  void TearDown() override {
    KitDeleteHandle(grndflameImage, 0);
    grndflameImage = -1;
    ResetObjectTables();
    stageNumber = 0;
    sceneFrame = 0;
    KitSessionTest::TearDown();
  }
  static uint32_t CellColour(int x, int y) {
    if (y < 44) return Crater;
    if (y < 120) return x < 161 ? Normal : Smaller;
    return Flame;
  }
  // Draws one frame with a large wreck of the age at the screen anchor (400, 200).
  static void DrawLargeWreckAged(int age) {
    KitSetDrawTarget(KitBackBuffer);
    KitClearDrawTarget(nullptr);
    groundWreck.age[12] = age;
    groundWreck.x[12] = 400;
    groundWreck.y[12] = 200;
    DrawGroundWrecks();
  }
  static uint32_t Pixel(int x, int y) { return KitTestGetPixel(x, y) & 0xFFFFFFu; }
};

TEST_F(GroundWreckPixelTest, LargeWreckLookFollowsItsAge) {
  struct Case {
    int age;
    uint32_t piece, body, flame;  // (170, 300) inside piece 0; (350, 180); (380, 190)
  } cases[] = {
      {1, 0, Normal, Normal},          // normal look, flame frame 0
      {3, 0, Normal, Flame},           // flame frame 1 at (X - 29, Y - 16)
      {8999, 0, Normal, Flame},        // (8999 / 3) mod 4 = 3
      {9001, Normal, Normal, Normal},  // three more pieces; (9001 / 3) mod 4 = 0
      {9999, Normal, Normal, Flame},
      {10000, 0, Smaller, Flame},      // the smaller look at (X - 60, Y - 29), flame at (X - 30, Y - 15)
      {10008, 0, Smaller, Smaller},    // (10008 / 3) mod 4 = 0: no flame
  };
  for (const Case& c : cases) {
    DrawLargeWreckAged(c.age);
    EXPECT_EQ(Pixel(170, 300), c.piece) << c.age;
    EXPECT_EQ(Pixel(350, 180), c.body) << c.age;
    EXPECT_EQ(Pixel(380, 190), c.flame) << c.age;
  }
}

TEST_F(GroundWreckPixelTest, CratersCycleWithoutGap) {
  for (int age : {1, 3, 6, 9, 12}) {
    KitSetDrawTarget(KitBackBuffer);
    KitClearDrawTarget(nullptr);
    groundWreck.age[0] = age;
    groundWreck.x[0] = 300;
    groundWreck.y[0] = 200;
    DrawGroundWrecks();
    EXPECT_EQ(Pixel(300, 200), Crater) << age;  // the cell at (X - 28, Y - 22), 56 x 44
  }
}

}  // namespace
