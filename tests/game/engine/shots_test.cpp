// Normal shots and lock shots: the table layout, the launch gates, the slots
// a row may use, and the lock shot's age.
#include <gtest/gtest.h>

#include <vector>

#include "player_fixture.h"

namespace {

using ShotTest = PlayerFrameTest;

// Indices whose state is above 0.
std::vector<int> LiveShots() {
  std::vector<int> live;
  for (int i = 0; i < PlayerShotCapacity; ++i) {
    if (playerShot.state[i] > 0) live.push_back(i);
  }
  return live;
}

TEST_F(ShotTest, NormalShotsUseTheirSidesRowsAndLaunchOnEveryThirdFrame) {
  struct Case {
    int side, pilot;
  } cases[] = {{0, Zozuve}, {1, Zozuve}, {0, Zezu}, {1, Zuro}};
  for (const Case &c : cases) {
    SetUp();
    pilotOfSide[c.side] = c.pilot;
    PlaceAll();
    player.x[c.side] = 20;
    player.normalFireTimer[c.side] = 1000;
    player.liveNormalShots[c.side] = 1;
    std::vector<int> launchFrames;
    for (int f = 601; f <= 610; ++f) {
      Frame(f);
      std::vector<int> before = LiveShots();
      currentPlayer = c.side;
      UpdateNormalShots();
      // A launch shows as a shot in state 2 after the call.
      std::vector<int> launched;
      for (int i = 0; i < PlayerShotCapacity; ++i) {
        if (playerShot.state[i] == 2) launched.push_back(i);
      }
      if (!launched.empty()) {
        launchFrames.push_back(f);
        ASSERT_EQ(launched.size(), 5u) << "pilot " << c.pilot;
        for (int r = 0; r < 5; ++r) {
          // The first launch of a row takes slot 0, the next slot 1 ...
          const int n = static_cast<int>(launchFrames.size()) - 1;
          EXPECT_EQ(launched[r], (5 * c.side + r) * 6 + n) << "pilot " << c.pilot << " row " << r;
          EXPECT_EQ(PlayerShotIndex(c.side, r, n), (5 * c.side + r) * 6 + n);
        }
      }
    }
    EXPECT_EQ(launchFrames, (std::vector<int>{603, 606, 609})) << "pilot " << c.pilot;
    EXPECT_EQ(player.normalFlashTimer[c.side], 4);
  }
}

TEST_F(ShotTest, RowsUseTheFirstSlotsByShotPower) {
  // normal: min(6, 3 + p) for every pilot; lock: min(5, 2 + p) for Zozuve,
  // min(6, 3 + p) for the others (centre row 0 here).
  struct Case {
    bool lock;
    int pilot, power, usable;
  } cases[] = {
      {false, Zozuve, 0, 3}, {false, Zezu, 1, 4},  {false, Zuro, 2, 5},  {false, Zozuve, 3, 6}, {false, Zezu, 4, 6},
      {true, Zozuve, 0, 2},  {true, Zozuve, 3, 5}, {true, Zozuve, 4, 5}, {true, Zezu, 0, 3},    {true, Zezu, 4, 6},
  };
  for (const Case &c : cases) {
    for (int busy : {c.usable - 1, c.usable}) {
      SetUp();
      pilotOfSide[0] = c.pilot;
      player.shotPower[0] = c.power;
      PlaceAll();
      const int shooter = c.lock ? 2 : 0;
      for (int n = 0; n < busy; ++n) {
        const int i = PlayerShotIndex(shooter, 0, n);
        playerShot.state[i] = 50;
        playerShot.x[i] = 300;
        playerShot.y[i] = 100;
      }
      currentPlayer = 0;
      Frame(603);
      if (c.lock) {
        player.lockShotFrames[0] = 1;
        player.liveLockShots[0] = 1;
        player.lockShotAge[0] = 0;  // the call makes it 1: 1 mod 3 = 1 fires
        UpdateLockShots();
      } else {
        player.normalFireTimer[0] = 10;
        player.liveNormalShots[0] = 1;
        UpdateNormalShots();
      }
      int launched = -1;
      for (int n = 0; n < 6; ++n) {
        if (playerShot.state[PlayerShotIndex(shooter, 0, n)] == 2) launched = n;
      }
      const int expected = busy < c.usable ? busy : -1;
      EXPECT_EQ(launched, expected) << (c.lock ? "lock" : "normal") << " pilot " << c.pilot << " power " << c.power
                                    << " busy " << busy;
    }
  }
}

TEST_F(ShotTest, LaunchedShotsStartFromTheirRowsPointAtTheRowsSpeed) {
  // A launched shot is placed and moved one step in the same call, so the
  // position after the call is the launch point plus one step of the row's
  // speed along the angle. Ship at (200, 240) unless given; options placed
  // at full speed and pointing straight ahead; sceneFrame 603 (sweep 1).
  struct Case {
    const char *name;
    bool lock;
    int pilot, row, power;
    double shipX;
    double x, y, speed, angle;
    bool exact;  // the position compared bit for bit
  } cases[] = {
      {"zozuve nose", false, Zozuve, 0, 2, 200, 330, 237, 34, 0, true},
      {"zozuve option", false, Zozuve, 1, 2, 200, 226 + 14 + 29.6, 206, 29.6, 0, false},
      {"zezu nose", false, Zezu, 0, 2, 200, 333, 238, 30, 0, true},
      {"zezu row 1", false, Zezu, 1, 2, 200, 315.556169, 216.817211, 28.6, -0.0553705705195201, false},
      {"zezu row 4", false, Zezu, 4, 2, 200, 289.991238, 279.563491, 27.2, 0.1239751000922872, false},
      {"zuro nose", false, Zuro, 0, 2, 200, 321, 235, 36, 0, true},
      {"zuro row 1", false, Zuro, 1, 2, 200, 235.599226, 181.778802, 31.6, -0.007, false},
      {"zuro row 2", false, Zuro, 2, 2, 200, 235.599226, 287.221198, 31.6, 0.007, false},
      {"zuro row 3", false, Zuro, 3, 2, 200, 276, 214, 36, 0, true},
      {"zuro row 4", false, Zuro, 4, 2, 200, 276, 256, 36, 0, true},
      // x + 92 + 2q is summed from the left: (x + 92) is rounded before 2q.
      {"zozuve nose, sum order", false, Zozuve, 0, 0, 28.00002098083496, 156.00003051757812, 237, 28, 0, true},
      {"zozuve centre", true, Zozuve, 0, 2, 200, 358, 236, 50, 0, true},
      {"zozuve centre, sum order", true, Zozuve, 0, 4, 16.00002098083496, 188.00003051757812, 236, 60, 0, true},
      {"zozuve option lock", true, Zozuve, 1, 2, 200, 262, 206, 32, 0, true},
      {"zezu centre", true, Zezu, 0, 2, 200, 301, 237, 32, 0, true},
      {"zuro laser", true, Zuro, 0, 2, 200, 284, 240, 44, 0, true},
      {"zuro option lock", true, Zuro, 1, 2, 200, 214, 180, 32, 0, true},
  };
  for (const Case &c : cases) {
    SetUp();
    pilotOfSide[0] = c.pilot;
    player.shotPower[0] = c.power;
    player.x[0] = c.shipX;
    player.y[0] = 240;
    PlaceAll();
    Frame(603);
    currentPlayer = 0;
    if (c.lock) {
      player.lockShotFrames[0] = 5;
      player.liveLockShots[0] = 1;
      player.lockShotAge[0] = c.pilot == Zuro && c.row == 0 ? 3 : 0;  // the laser fires at age 4
      Target(4, 500, 150, 300);
      player.optionLockState[0][0] = 3;
      player.optionLockTarget[0][0] = 4;
      UpdateLockShots();
    } else {
      player.normalFireTimer[0] = 10;
      player.liveNormalShots[0] = 1;
      UpdateNormalShots();
    }
    const int h = c.lock ? 2 : 0;
    const int i = PlayerShotIndex(h, c.row, 0);
    ASSERT_EQ(playerShot.state[i], 2) << c.name;
    EXPECT_NEAR(shotRow.speed[5 * h + c.row].Value(), c.speed, 1e-5) << c.name;
    EXPECT_NEAR(playerShot.angle[i].Value(), c.angle, 1e-6) << c.name;
    if (c.exact) {
      EXPECT_EQ(playerShot.x[i].Value(), c.x) << c.name;
      EXPECT_EQ(playerShot.y[i].Value(), c.y) << c.name;
    } else {
      EXPECT_NEAR(playerShot.x[i].Value(), c.x, 1e-3) << c.name;
      EXPECT_NEAR(playerShot.y[i].Value(), c.y, 1e-3) << c.name;
    }
  }
}

TEST_F(ShotTest, NoLaunchWhileTheBombHoldsTheGuns) {
  PlaceAll();
  player.normalFireTimer[0] = 10;
  player.liveNormalShots[0] = 1;
  player.bombLaunchHold[0] = 1;
  Frame(603);
  currentPlayer = 0;
  UpdateNormalShots();
  EXPECT_TRUE(LiveShots().empty());
  EXPECT_EQ(player.liveNormalShots[0], 0);
  EXPECT_EQ(player.normalFlashTimer[0], 0);
}

TEST_F(ShotTest, ANewLockShotPressFiresAtAgeOne) {
  // age before the call -> the rows that launch (centre row 0, option row 1).
  struct Case {
    int pilot, ageBefore;
    bool optionLocked, centre, option;
  } cases[] = {
      {Zozuve, 0, false, true, false},                                   // Zozuve's option rows need a lock
      {Zozuve, 0, true, true, true},   {Zozuve, 1, true, false, false},  // age 2: 2 mod 3 = 2
      {Zezu, 0, false, true, true},                                      // Zezu's option shots always fly
      {Zuro, 0, false, false, true},                                     // unlocked Zuro options: age mod 4 = 1
      {Zuro, 3, false, true, false},                                     // the laser: age mod 6 = 4
      {Zuro, 6, true, false, true},  // age 7: locked option 7 mod 3 = 1; laser 7 mod 6 = 1
  };
  for (const Case &c : cases) {
    SetUp();
    pilotOfSide[0] = c.pilot;
    PlaceAll();
    if (c.optionLocked) {
      Target(4, 500, 150, 300);
      player.optionLockState[0][0] = 3;
      player.optionLockTarget[0][0] = 4;
    }
    player.lockShotFrames[0] = 1;
    player.liveLockShots[0] = 1;
    player.lockShotAge[0] = c.ageBefore;
    currentPlayer = 0;
    UpdateLockShots();
    const bool centre = playerShot.state[PlayerShotIndex(2, 0, 0)] == 2;
    const bool option = playerShot.state[PlayerShotIndex(2, 1, 0)] == 2;
    // Nothing launched and nothing flying: the age returns to 0 at once.
    EXPECT_EQ(player.lockShotAge[0], c.centre || c.option ? c.ageBefore + 1 : 0);
    EXPECT_EQ(centre, c.centre) << "pilot " << c.pilot << " age " << c.ageBefore;
    EXPECT_EQ(option, c.option) << "pilot " << c.pilot << " age " << c.ageBefore;
  }
}

TEST_F(ShotTest, TheLockShotAgeReturnsToZeroWhenNothingIsLeft) {
  PlaceAll();
  player.lockShotFrames[0] = 0;  // released
  player.liveLockShots[0] = 1;
  player.lockShotAge[0] = 30;
  currentPlayer = 0;
  UpdateLockShots();
  EXPECT_EQ(player.lockShotAge[0], 0);
  EXPECT_EQ(player.liveLockShots[0], 0);
}

TEST_F(ShotTest, ACentreShotLeavingClearsTheLastCentreHit) {
  struct Case {
    int row;
    int lastAfter;
  } cases[] = {{0, -1}, {1, 7}};
  for (const Case &c : cases) {
    SetUp();
    PlaceAll();
    player.liveLockShots[0] = 1;
    player.lockShotAge[0] = 10;
    player.lastCentreHitTarget[0] = 7;
    const int i = PlayerShotIndex(2, c.row, 0);
    playerShot.state[i] = 20;
    playerShot.x[i] = 895;
    playerShot.y[i] = 100;
    shotRow.speed[PlayerShotIndex(2, c.row, 0) / 6] = 40;
    currentPlayer = 0;
    UpdateLockShots();
    EXPECT_EQ(playerShot.state[i], 0) << "row " << c.row;
    EXPECT_EQ(player.lastCentreHitTarget[0], c.lastAfter) << "row " << c.row;
  }
}

TEST_F(ShotTest, AHitShotFlashesForFourFramesAndPlaysTheHitSoundOnce) {
  PlaceAll();
  player.liveNormalShots[0] = 1;
  for (int n = 0; n < 2; ++n) {
    const int i = PlayerShotIndex(0, 2, n);
    playerShot.state[i] = ShotHitState;
    playerShot.x[i] = 300;
    playerShot.y[i] = 200;
  }
  hitSoundCooldown = 0;
  int frames = 0;
  currentPlayer = 0;
  while (player.liveNormalShots[0] > 0 && frames < 10) {
    Frame(604 + frames);
    currentPlayer = 0;
    UpdateNormalShots();
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(hitSoundCooldown, 4);
    }
  }
  // States 200..203 are drawn, the shot is freed on reaching 204; the fifth
  // call finds nothing left.
  EXPECT_EQ(frames, 5);
  EXPECT_TRUE(LiveShots().empty());
}

}  // namespace
