// Reynard steered by the controls in the final sequence (stage 6 on): the
// velocity's caps straight and diagonal, no outward push past its bounds,
// the damping without input and the drift back home when nobody steers.
#include <cmath>

#include "tests/game/ending/ending_fixture.h"

namespace {

// Start(false) is called without the extra boss. Stage 6 enables Reynard's steering, and (465,
// 230) is the home point the drift tests aim for.
class ReynardSteeringTest : public EndingTest {
 protected:
  void SetUp() override {
    Start(false);
    stageNumber = 6;
    Place(Real(465), Real(230));
  }
  // Reynard's velocity is kept in the x and y of ReynardVelocityRow. Age is reset to 0 so that the
  // ReynardReturnAge flight does not take over.
  static void Place(Real x, Real y, Real vx = Real(0), Real vy = Real(0)) {
    enemy.x[ReynardRow] = x;
    enemy.y[ReynardRow] = y;
    enemy.x[ReynardVelocityRow] = vx;
    enemy.y[ReynardVelocityRow] = vy;
    enemy.age[ReynardRow] = 0;
  }
  static void Hold(bool up, bool down, bool left, bool right) {
    keyboardState.upFrames = up ? 1 : 0;
    keyboardState.downFrames = down ? 1 : 0;
    keyboardState.leftFrames = left ? 1 : 0;
    keyboardState.rightFrames = right ? 1 : 0;
  }
  static Real Vx() { return enemy.x[ReynardVelocityRow]; }
  static Real Vy() { return enemy.y[ReynardVelocityRow]; }
};

// After 40 calls each velocity must lie between its cap and one step past it. Every cap is 30
// steps, for example 0.54 / 0.018 = 30. The diagonal caps are the straight ones times 0.7072, so
// 0.54 * 0.7072 = 0.381888.
TEST_F(ReynardSteeringTest, VelocityIsCappedStraightAndDiagonally) {
  struct Case {
    const char* what;
    bool up, down, left, right;
    double capX, stepX, capY, stepY;
  };
  const Case cases[] = {
      {"right", false, false, false, true, 0.54, 0.018, 0, 0},
      {"down", false, true, false, false, 0, 0, 0.46278, 0.015426},
      {"up and left", true, false, true, false, -0.381888, 0.0127296, -0.327278016, 0.0109092672},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp is called again for each case so that it starts from rest at home.
    SetUp();
    Hold(c.up, c.down, c.left, c.right);
    for (int i = 0; i < 40; ++i) UpdatePlayerControls();
    // Absolute values let the negative up-and-left velocities be compared with the same bounds.
    EXPECT_GE(std::abs(Vx().Value()), std::abs(c.capX) - 1e-6);
    EXPECT_LE(std::abs(Vx().Value()), std::abs(c.capX) + c.stepX);
    EXPECT_GE(std::abs(Vy().Value()), std::abs(c.capY) - 1e-6);
    EXPECT_LE(std::abs(Vy().Value()), std::abs(c.capY) + c.stepY);
  }
}

// Each case pushes outward from past a bound: x above 500, y below 200, or x below 435. The only
// effect is the 0.95 damping.
TEST_F(ReynardSteeringTest, NoOutwardPushPastItsBounds) {
  Place(Real(501), Real(230), Real(0.2));
  Hold(false, false, false, true);
  UpdatePlayerControls();
  EXPECT_EQ(Vx(), Real(0.2) * Real(0.95)) << "past x 500 pushing right only damps";
  Place(Real(465), Real(199), Real(0), Real(-0.2));
  Hold(true, false, false, false);
  UpdatePlayerControls();
  EXPECT_EQ(Vy(), Real(-0.2) * Real(0.95)) << "above y 200 pushing up only damps";
  Place(Real(434), Real(230), Real(0.1));
  Hold(false, false, true, false);
  UpdatePlayerControls();
  EXPECT_EQ(Vx(), Real(0.1) * Real(0.95)) << "left of 435 pushing left only damps";
}

TEST_F(ReynardSteeringTest, DampsAndDriftsHomeWhenNobodySteers) {
  Place(Real(400), Real(230), Real(0.5));
  Hold(false, false, false, false);
  UpdatePlayerControls();
  // The position first moves by the old velocity, 400 + 0.5, and only then is the velocity damped
  // to 0.475.
  EXPECT_EQ(enemy.x[ReynardRow], Real(400.5));
  EXPECT_EQ(Vx(), Real(0.5) * Real(0.95)) << "too fast to drift";
  Place(Real(400), Real(230), Real(0.05));
  UpdatePlayerControls();
  // At 0.05 the velocity is slow enough to drift: 0.0475 + 0.01 = 0.0575, toward x 465.
  EXPECT_EQ(Vx(), Real(0.05) * Real(0.95) + Real(0.01) * Real(1)) << "drifting toward x 465";
  Place(Real(466), Real(231));
  UpdatePlayerControls();
  EXPECT_EQ(Vx(), Real(0)) << "within 2 pixels of home";
}

TEST_F(ReynardSteeringTest, LockedControlsOrTheExtraBossStopTheSteering) {
  controlsLocked = 1;
  Hold(false, false, false, true);
  // With the controls locked, the held right input is ignored and both axes only damp, 0.3 * 0.95
  // = 0.285.
  Place(Real(465), Real(230), Real(0.3), Real(0.3));
  UpdatePlayerControls();
  EXPECT_EQ(Vx(), Real(0.3) * Real(0.95));
  EXPECT_EQ(Vy(), Real(0.3) * Real(0.95));
  controlsLocked = 0;
  sceneAuxCounter = 1000;
  Place(Real(465), Real(230));
  UpdatePlayerControls();
  EXPECT_EQ(Vx(), Real(0)) << "no steering from step 1000";
  sceneAuxCounter = 0;
  Place(Real(465), Real(230), Real(0.3));
  // At ReynardReturnAge the velocity of 0.3 no longer moves x.
  enemy.age[ReynardRow] = ReynardReturnAge;
  UpdatePlayerControls();
  EXPECT_EQ(enemy.x[ReynardRow], Real(465)) << "no glide once it flies back";
}

}  // namespace
