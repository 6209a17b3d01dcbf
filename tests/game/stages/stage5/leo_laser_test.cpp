// The lasers of leo's units, set up straight in a unit's laser record: the
// hit geometry (the ship's distance from the beam's line, on the beam's side
// of the nose, in the firing window), the ships it may not shoot down again,
// the sound's count, and the sparks when every particle is busy.
#include <cmath>

#include "tests/game/stages/stage5/second_area_fixture.h"

namespace {

class LeoLaserTest : public SecondAreaTest {
 protected:
  static constexpr double UnitX = 400;
  static constexpr double UnitY = 240;  // screen

  void SetUp() override {
    SecondAreaTest::SetUp();
    enemy.alive[Leo] = 1;
    enemy.age[Leo] = 500;
    bossTimeLimit = 1295;
    player.invulnerableTimer[0] = 0;
    player.deathTimer[0] = 0;
  }
  // Unit u in its cycle at phase c with the tilt (Hard: window 33, fade 35).
  static void Aim(int u, int c, double tilt) {
    enemy.age[LeoUnitFirstRow + u] = 100;
    leoUnitLaserOn[u] = 1;
    leoUnitTilt[u] = Real(tilt);
    leoLaserRecord.phase[u] = c;
    leoLaserRecord.laserCounter[u] = (33 <= c && c < 97) ? c - 32 : 0;
    leoLaserRecord.cycleLength[u] = 132;
    leoLaserRecord.fadeFrames[u] = 35;
    leoLaserRecord.x[u] = static_cast<int>(UnitX);
    leoLaserRecord.y[u] = static_cast<int>(UnitY) + TruncInt(cameraY);
  }
  // The point r along the beam from the nose of a unit with the tilt.
  static void AlongBeam(double tilt, double r, double& x, double& y) {
    const double D = tilt + 3.141592653589793;
    const double T = tilt + 1.5707963267948966;
    x = UnitX + 3 * std::cos(T) + (45 + r) * std::cos(D);
    y = UnitY + 3 * std::sin(T) + (45 + r) * std::sin(D);
  }
};

TEST_F(LeoLaserTest, TheBeamShootsDownAShipInItsWindowOnItsSideOfTheNose) {
  struct Case {
    double tilt;
    int phase;
    double along, across;  // the ship from the nose: along the beam, and off it
    bool shot;
    const char* what;
  };
  const Case cases[] = {
      {0, 60, 150, 0, true, "on the beam"},
      {0, 60, -100, 0, false, "on the line behind the unit"},
      {0, 60, 150, 7.5, true, "7.5 px off the line"},
      {0, 60, 150, 8.5, false, "8.5 px off the line"},
      {0, 35, 150, 0, false, "phase 35: the beam does not hit yet"},
      {0, 36, 150, 0, true, "phase 36"},
      {0, 96, 150, 0, true, "the window's last phase"},
      {0, 97, 150, 0, false, "fading"},
      {0.5, 60, 300, 0, true, "a tilted beam"},
      {-0.9, 60, 150, 5, true, "tilted the other way, 5 px off"},
  };
  for (const Case& c : cases) {
    SetUp();
    Aim(0, c.phase, c.tilt);
    double x, y;
    AlongBeam(c.tilt, c.along, x, y);
    const double across = c.tilt + 1.5707963267948966;
    player.x[0] = Real(x + c.across * std::cos(across));
    player.y[0] = Real(y + c.across * std::sin(across));
    UpdateLeoLaser();
    EXPECT_EQ(player.deathTimer[0] > 0, c.shot) << c.what;
  }
}

TEST_F(LeoLaserTest, AShipAlreadyDyingOrInvulnerableIsNotShotAgain) {
  double x, y;
  AlongBeam(0, 150, x, y);
  player.x[0] = Real(x);
  player.y[0] = Real(y);
  Aim(0, 60, 0);
  player.invulnerableTimer[0] = 30;
  UpdateLeoLaser();
  EXPECT_EQ(player.deathTimer[0], 0);
  EXPECT_EQ(hitResult, 1) << "found in the beam";
  player.invulnerableTimer[0] = 0;
  player.deathTimer[0] = 12;
  const int lives = player.lives[0];
  UpdateLeoLaser();
  EXPECT_EQ(player.deathTimer[0], 12);
  EXPECT_EQ(player.lives[0], lives);
  // Past leo's time limit no laser runs.
  player.deathTimer[0] = 0;
  enemy.age[Leo] = bossTimeLimit;
  UpdateLeoLaser();
  EXPECT_EQ(player.deathTimer[0], 0);
}

TEST_F(LeoLaserTest, UnitsStartingTogetherCountOnceForTheSound) {
  player.invulnerableTimer[0] = 1000000;
  Aim(0, 33, 0);
  Aim(1, 33, 0.3);
  Aim(2, 40, 0.2);  // already firing
  UpdateLeoLaser();
  // The sound plays when the count becomes 1: for the first of the two only.
  EXPECT_EQ(leoLaserStartCount, 2);
}

TEST_F(LeoLaserTest, SparksNeedAnIdleParticle) {
  player.invulnerableTimer[0] = 1000000;
  playFrame = 1000;  // the sparks of unit 0 come on even frames
  for (int j = 0; j < SetPieceCapacity; ++j) setPieceParticle.timer[j] = 5;
  Aim(0, 60, 0);
  UpdateLeoLaser();
  for (int j = 0; j < SetPieceCapacity; ++j) ASSERT_EQ(setPieceParticle.timer[j], 6) << j;
  setPieceParticle.timer[7] = 0;
  UpdateLeoLaser();
  EXPECT_EQ(setPieceParticle.timer[7], 2) << "born and moved in the frame";
  EXPECT_EQ(setPieceParticle.timer[8], 7);
  // With reduced effects no spark is made or moved.
  simplifiedEffects = 1;
  setPieceParticle.timer[7] = 0;
  UpdateLeoLaser();
  simplifiedEffects = 0;
  EXPECT_EQ(setPieceParticle.timer[7], 0);
  EXPECT_EQ(setPieceParticle.timer[8], 7);
}

}  // namespace
