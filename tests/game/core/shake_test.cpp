// Screen shake: offsets at chosen frames, decay, timers and the slow-motion
// requests of the heavy shake.
#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/shake.h"
#include "game/engine/stage_state.h"

namespace {

class ShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heavyShakeTimer = heavyShakeSlowMotion = randomShakeTimer = verticalShakeTimer = 0;
    shakeOffsetX = shakeOffsetY = 0;
    bossDefeated = 0;
    stageNumber = 1;
    requestedFps = 60;
  }
  void At(int frame, int seed, int multiplier) {
    sceneFrame = frame;
    scoreSeed = seed;
    topMultiplier = multiplier;
  }
};

// Expected values computed apart from the game's code, with the hashes wrapped
// at 32 bits and every real operation rounded to single precision.
TEST_F(ShakeTest, HeavyShakeOffsetsAtChosenFrames) {
  At(100, 12345, 300);
  heavyShakeTimer = 12;
  UpdateHeavyShake();
  EXPECT_DOUBLE_EQ(shakeOffsetX.Value(), 6.698367595672607);
  EXPECT_DOUBLE_EQ(shakeOffsetY.Value(), -3.5041067600250244);
  EXPECT_EQ(heavyShakeTimer, 11);
  EXPECT_EQ(requestedFps, 60);  // no slow motion: no request

  // The odd frame after decays both offsets by 6/7.
  At(101, 12345, 300);
  UpdateHeavyShake();
  EXPECT_DOUBLE_EQ(shakeOffsetX.Value(), 5.741457939147949);
  EXPECT_EQ(heavyShakeTimer, 10);

  // A negative score seed gives negative remainders; slow motion takes 5 off
  // the amplitude while the boss stands.
  SetUp();
  At(58, -987654, 7);
  heavyShakeTimer = 40;
  heavyShakeSlowMotion = 1;
  UpdateHeavyShake();
  EXPECT_DOUBLE_EQ(shakeOffsetX.Value(), 9.387789726257324);
  EXPECT_DOUBLE_EQ(shakeOffsetY.Value(), 1.20819091796875);
}

TEST_F(ShakeTest, RandomShakeWithAWrappingHash) {
  // With a multiplier near 1000 the y hash leaves the 32-bit range
  // (2,644,492,712 before the wrap, -1,650,474,584 after).
  At(130, 123456789, 999);
  randomShakeTimer = 45;
  UpdateRandomShake();
  EXPECT_EQ(shakeOffsetX.Value(), -7.0);
  EXPECT_EQ(shakeOffsetY.Value(), -66.0);
  EXPECT_EQ(randomShakeTimer, 44);

  At(131, 123456789, 999);
  UpdateRandomShake();
  EXPECT_DOUBLE_EQ(shakeOffsetX.Value(), (Real(-7.0) * Real(0.8571428571428571)).Value());

  // The last frame leaves the offsets at 0.
  randomShakeTimer = 1;
  At(132, 123456789, 999);
  UpdateRandomShake();
  EXPECT_EQ(randomShakeTimer, 0);
  EXPECT_EQ(shakeOffsetX.Value(), 0.0);
  EXPECT_EQ(shakeOffsetY.Value(), 0.0);
}

TEST_F(ShakeTest, VerticalShakeFollowsTheFourFrameCycle) {
  // c is 3, 4, -3, -4 for sceneFrame mod 4 = 0..3; y = c x T / 22.
  const int expected[4] = {6, 8, -6, -8};
  for (int b = 0; b < 4; ++b) {
    SetUp();
    shakeOffsetX = 5;
    At(40 + b, 0, 0);
    verticalShakeTimer = 45;
    UpdateVerticalShake();
    EXPECT_EQ(shakeOffsetX.Value(), 0.0);
    EXPECT_EQ(shakeOffsetY.Value(), expected[b]) << "b " << b;
    EXPECT_EQ(verticalShakeTimer, 44);
  }
}

TEST_F(ShakeTest, HeavySlowMotionRequestsTheRatesOfItsPhases) {
  // Stage 3, 40 frames: T' 39..29 ask 22 fps, 28..17 ask 38, the rest 54, and
  // the last frame restores 60 and ends the slow motion.
  stageNumber = 3;
  heavyShakeTimer = 40;
  heavyShakeSlowMotion = 2;
  for (int left = 39; left >= 0; --left) {
    At(1000 + left, 77, 3);
    UpdateHeavyShake();
    ASSERT_EQ(heavyShakeTimer, left);
    const int want = left == 0 ? 60 : left > 28 ? 22 : left >= 17 ? 38 : 54;
    EXPECT_EQ(requestedFps, want) << "T' " << left;
  }
  EXPECT_EQ(heavyShakeSlowMotion, 0);
  EXPECT_EQ(shakeOffsetX.Value(), 0.0);
  EXPECT_EQ(shakeOffsetY.Value(), 0.0);

  // In the final sequence the rates are one lower per step (n = 1).
  SetUp();
  stageNumber = 6;
  heavyShakeTimer = 40;
  heavyShakeSlowMotion = 1;
  UpdateHeavyShake();
  EXPECT_EQ(requestedFps, 21);
}

TEST_F(ShakeTest, OneFrameHeavyShakeComputesThenZeroes) {
  At(10, 5, 5);
  heavyShakeTimer = 1;
  UpdateHeavyShake();
  EXPECT_EQ(heavyShakeTimer, 0);
  EXPECT_EQ(shakeOffsetX.Value(), 0.0);
  EXPECT_EQ(shakeOffsetY.Value(), 0.0);
}

TEST_F(ShakeTest, HeavyShakeStaysWithinItsAmplitudeAndRepeats) {
  // Timer 12: A = 22, H = 11; x within -11 x 0.66 - 11 x 0.34 .. 11 x 0.66 +
  // 10 x 0.34 while its hash stays positive. The y hash wraps for large
  // multipliers, and a negative remainder reaches further down.
  for (int frame = 0; frame < 2000; frame += 2) {
    At(frame, frame * 7919, frame % 1500);
    heavyShakeTimer = 12;
    UpdateHeavyShake();
    const double x = shakeOffsetX.Value(), y = shakeOffsetY.Value();
    ASSERT_GE(x, -11.0 - 1e-5);
    ASSERT_LE(x, 11 * 0.66 + 10 * 0.34 + 1e-5);
    ASSERT_GE(y, -11 * 0.66 - 32 * 0.34 - 1e-5);
    ASSERT_LE(y, 11 * 0.66 + 10 * 0.34 + 1e-5);
    heavyShakeTimer = 12;
    UpdateHeavyShake();
    EXPECT_EQ(shakeOffsetX.Value(), x);  // the same inputs give the same offsets
    EXPECT_EQ(shakeOffsetY.Value(), y);
  }
}

}  // namespace
