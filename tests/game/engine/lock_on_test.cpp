// The options: their launch points, the choice of a lock-on target, the
// full lock and the dropping of locks.
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace {

using LockOnTest = PlayerFrameTest;

TEST_F(LockOnTest, LaunchPointsFollowPilotAndSlowLevel) {
  // Offsets of each option from the ship (200, 240).
  struct Case {
    int pilot, slow, option, dx, dy;
  } cases[] = {
      {Zozuve, 0, 0, 26, -34},  {Zozuve, 0, 1, 26, 32},  {Zozuve, 0, 2, -24, -58},   {Zozuve, 0, 3, -24, 56},
      {Zozuve, 16, 0, -3, -58}, {Zozuve, 16, 1, -3, 58}, {Zozuve, 16, 2, -16, -100}, {Zozuve, 16, 3, -16, 100},
      {Zozuve, 2, 0, 26, -34},  {Zozuve, 8, 0, 16, -43}, {Zozuve, 8, 3, -22, 71},    {Zozuve, 9, 1, 12, 44},
      {Zuro, 0, 0, -20, -60},   {Zuro, 0, 1, -20, 47},   {Zuro, 16, 0, 7, -80},      {Zuro, 16, 1, 7, 77},
      {Zuro, 8, 0, -11, -67},   {Zuro, 8, 1, -11, 58},
  };
  for (const Case &c : cases) {
    SetUp();
    pilotOfSide[1] = c.pilot;
    player.x[1] = 200;
    player.y[1] = 240;
    player.slowLevel[1] = c.slow;
    currentPlayer = 1;
    PlaceLaunchPoints();
    EXPECT_EQ(player.optionX[1][c.option].Value(), 200.0 + c.dx)
        << "pilot " << c.pilot << " slow " << c.slow << " option " << c.option;
    EXPECT_EQ(player.optionY[1][c.option].Value(), 240.0 + c.dy)
        << "pilot " << c.pilot << " slow " << c.slow << " option " << c.option;
  }
}

TEST_F(LockOnTest, ZezuAndAMissingSideAreLeftAlone) {
  pilotOfSide[0] = Zezu;
  player.optionX[0][0] = 123;
  currentPlayer = 0;
  PlaceLaunchPoints();
  EXPECT_EQ(player.optionX[0][0].Value(), 123.0);
  currentPlayer = 2;  // the value after the object reset
  PlaceLaunchPoints();
  currentPlayer = -1;
  PlaceLaunchPoints();
}

// Runs one players' frame with the lock shot alive and held.
void LockFrame(int side) {
  player.lockShotFrames[side] += 1;
  player.liveLockShots[side] = 1;
  UpdatePlayers();
}

TEST_F(LockOnTest, TheNearestEligibleTargetWinsAndTiesGoToTheLowerIndex) {
  struct TargetAt {
    int index;
    double dx, dy;  // from the reference point of option 0
    int size;
  };
  struct Case {
    const char *name;
    int pilot;
    TargetAt targets[2];
    int lastCentreHit;
    int expected;
  } cases[] = {
      {"tie", Zozuve, {{7, 60, 80, 400}, {3, 80, -60, 400}}, -1, 3},
      {"tie zuro", Zuro, {{12, 0, 100, 400}, {30, 100, 0, 400}}, -1, 12},
      {"tie zezu", Zezu, {{9, 0, 50, 400}, {2, 0, -50, 400}}, -1, 2},
      {"nearer", Zozuve, {{1, 150, 0, 400}, {20, 100, 0, 400}}, -1, 20},
      {"out of range", Zozuve, {{5, 1500, 300, 80}, {6, 1400, 300, 80}}, -1, -1},
      {"last centre hit level", Zozuve, {{1, 40, 0, 400}, {5, 300, 30, 400}}, 5, 5},
  };
  for (const Case &c : cases) {
    SetUp();
    playerCount = 1;
    pilotOfSide[0] = c.pilot;
    player.x[0] = 100;
    player.y[0] = 240;
    PlaceAll();
    double refX = player.optionX[0][0].Value(), refY = player.optionY[0][0].Value();
    if (c.pilot == Zezu) {
      refX = 100 + 60 + 80;
      refY = 240;
    }
    for (const TargetAt &t : c.targets) Target(t.index, refX + t.dx, refY + t.dy, t.size);
    // The 30 in "last centre hit level" lies within the band of 50 pixels.
    if (c.lastCentreHit >= 0) lockOnTarget.y[c.lastCentreHit] = 240 + 30;
    player.lastCentreHitTarget[0] = c.lastCentreHit;
    player.lockShotAge[0] = 10;
    player.lockShotFrames[0] = 10;
    LockFrame(0);
    EXPECT_EQ(player.optionLockTarget[0][0], c.expected) << c.name;
    if (c.expected < 0) {
      EXPECT_EQ(player.optionLockState[0][0], 0) << c.name;
      EXPECT_EQ(player.lockDelay[0], 0) << c.name;
    } else {
      EXPECT_EQ(player.optionLockState[0][0], 2) << c.name;  // 1 when taken, + 1 while held
      EXPECT_GE(player.lockDelay[0], 5) << c.name;
    }
  }
}

TEST_F(LockOnTest, TheLockDelayComesFromTheLastTargetInUseOfTheScan) {
  // Zozuve at (100, 240): a near target (delay below the minimum, 5) is
  // locked; a far, small one out of range still sets the delay when it comes
  // later in the scan: (sqrt(380² + 160²) - 180) / 45 + 5 = 10.16 -> 10.
  struct Case {
    int nearIndex, farIndex, delay;
  } cases[] = {{3, 7, 10}, {7, 3, 5}};
  for (const Case &c : cases) {
    SetUp();
    playerCount = 1;
    player.x[0] = 100;
    player.y[0] = 240;
    PlaceAll();
    Target(c.nearIndex, 186, 286, 400);
    Target(c.farIndex, 480, 400, 80);
    player.lockShotAge[0] = 10;
    player.lockShotFrames[0] = 10;
    LockFrame(0);
    EXPECT_EQ(player.optionLockTarget[0][0], c.nearIndex);
    EXPECT_EQ(player.lockDelay[0], c.delay) << "near " << c.nearIndex;
  }
}

TEST_F(LockOnTest, FullLocksFormAndAllLocksDropOnTheFirstFrameAtAgeZero) {
  struct Case {
    int pilot;
    int targets[4];  // lock target of options 0..3 (only the used ones count)
    int full;
  } cases[] = {
      {Zozuve, {6, 6, 9, 9}, 6}, {Zozuve, {6, 9, 6, 6}, -2}, {Zezu, {6, 6, 6, 0}, 6},
      {Zezu, {6, 6, 9, 0}, -2},  {Zuro, {11, 11, 0, 0}, 11},
  };
  for (const Case &c : cases) {
    SetUp();
    playerCount = 1;
    pilotOfSide[0] = c.pilot;
    PlaceAll();
    Target(6, 450, 150, 300);
    Target(9, 500, 200, 300);
    Target(11, 520, 180, 300);
    for (int k = 0; k < 4; ++k) {
      player.optionLockTarget[0][k] = c.targets[k];
      player.optionLockState[0][k] = 5;
    }
    player.lockDelay[0] = 30;  // no new lock in this test
    // The lock shot is released and nothing of it flies any more.
    player.lockShotFrames[0] = 0;
    player.liveLockShots[0] = 1;
    player.lockShotAge[0] = 12;
    UpdatePlayers();
    EXPECT_EQ(player.fullLockTarget[0], c.full) << "pilot " << c.pilot;
    EXPECT_EQ(player.lockShotAge[0], 0);
    // The locks were held through the frame whose shot update found nothing.
    EXPECT_EQ(player.optionLockTarget[0][0], c.targets[0]);
    EXPECT_EQ(player.optionLockState[0][0], 6);
    // The next frame starts at age 0: every lock drops though the targets live.
    RefreshTargets();
    UpdatePlayers();
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(player.optionLockTarget[0][k], -1) << "pilot " << c.pilot << " option " << k;
      if (k < 4 - c.pilot) {
        EXPECT_EQ(player.optionLockState[0][k], 0) << "pilot " << c.pilot << " option " << k;
      }
    }
    EXPECT_EQ(player.fullLockTarget[0], -2);
  }
}

TEST_F(LockOnTest, ATargetNotRefreshedIsFreedAndItsLocksDrop) {
  playerCount = 1;
  PlaceAll();
  Target(4, 450, 150, 300);
  player.optionLockTarget[0][0] = 4;
  player.optionLockState[0][0] = 3;
  player.lockShotAge[0] = 12;
  player.lockShotFrames[0] = 12;
  player.liveLockShots[0] = 1;
  player.lockDelay[0] = 30;
  lockOnTarget.seenThisFrame[4] = 0;  // its enemy is gone
  UpdatePlayers();
  EXPECT_EQ(lockOnTarget.inUse[4], 0);
  EXPECT_EQ(player.optionLockTarget[0][0], -1);
  EXPECT_EQ(player.lockDelay[0], 0);
  EXPECT_EQ(lockOnTarget.seenThisFrame[4], 0);
}

TEST_F(LockOnTest, LockNumbersOutsideTheTableAreDropped) {
  playerCount = 1;
  PlaceAll();
  for (int bad : {40, 1000, -5}) {
    player.optionLockTarget[0][1] = bad;
    player.optionLockState[0][1] = 3;
    player.lockShotAge[0] = 12;
    player.lockShotFrames[0] = 12;
    player.liveLockShots[0] = 1;
    player.lockDelay[0] = 30;
    UpdatePlayers();
    EXPECT_EQ(player.optionLockTarget[0][1], -1) << bad;
    EXPECT_EQ(player.optionLockState[0][1], 0) << bad;
  }
}

TEST_F(LockOnTest, OptionsTurnTowardTheirAimAndSnapToStraightAhead) {
  struct Case {
    int pilot, slow;
    double start;
    double after;  // the angle after one frame, unlocked
  } cases[] = {
      {Zuro, 0, 0.5, 0.38},      // turns 0.12 toward 0
      {Zuro, 0, 0.1, 0.0},       // within 8 degrees of an aim of 0: snaps
      {Zozuve, 16, -0.05, 0.0},  // aim 0 at the lowest speed: snaps
      {Zozuve, 0, 0.0, -0.14},   // full speed: within 0.12 of its aim it takes the aim
      {Zozuve, 1, 0.0, -0.12},   // slowed: 0.12 a frame toward -0.14
  };
  for (const Case &c : cases) {
    SetUp();
    playerCount = 1;
    pilotOfSide[0] = c.pilot;
    player.slowLevel[0] = c.slow;
    PlaceAll();
    player.optionAngle[0][0] = c.start;
    UpdatePlayers();
    EXPECT_NEAR(player.optionAngle[0][0].Value(), c.after, 1e-6) << "pilot " << c.pilot << " start " << c.start;
  }
}

}  // namespace
