// JetBlower's drawing: the state machines of its bay doors and lid, its
// racks and pod cover, the air-flow overlay, the lens flare with its double
// blink and the full-screen flash, the plumes of the final explosion, and the
// flare clock with the scene's approach phase.
#include "tests/game/stages/stage3/jetblower_fixture.h"

namespace {

// Each case sets the door timer as it stands before a frame. The -1 lid marks cases whose frame is
// not 5, where no slide is checked. The table runs from frame 4 at timer 9 to frame 5 at 10, with
// the slide falling from 0.64 to 0.01 and then 0. The high timers 10009 and 10017 give frame 5
// with the lid fully slid, then frame 1.
TEST_F(JetBlowerTest, BayDoorsOpenSlideTheLidAndClose) {
  struct Case {
    int timer;  // before the frame
    int frame;
    double lid;  // the lid's slide (frame 5 only)
  } cases[] = {
      {9, 4, -1}, {10, 5, 0.64}, {17, 5, 0.01}, {18, 5, 0}, {10009, 5, 1.0}, {10017, 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JetBlowerDoorFrame(c.timer), c.frame) << c.timer;
    if (c.lid >= 0) {
      // The slide is read at timer + 1, the value the drawing frame steps the timer to, so each
      // case matches the frame the timer starts from.
      EXPECT_NEAR(JetBlowerLidSlide(c.timer + 1).Value(), c.lid, 1e-6) << c.timer;
    }
  }
  // A zero timer is the rest state, drawn as frame 0.
  EXPECT_EQ(JetBlowerDoorFrame(0), 0);
  // The timer steps with the drawing: 10017 becomes 0; from the destruction
  // it stands still, so doors caught half open stay so.
  RunUntilAlive();
  bossAttackTimers[DoorTimer] = 10017;
  Frame();
  EXPECT_EQ(bossAttackTimers[DoorTimer], 0);
  // Phase 3 with an empty gauge and a dead nose puts the boss in its destruction. Timer 5 is a
  // door caught between open and shut.
  bossAttackTimers[DoorTimer] = 5;
  bossPhase = 3;
  bossGauge = 0;
  enemy.alive[Core] = 0;
  Frame();
  EXPECT_EQ(bossAttackTimers[DoorTimer], 5);
}

// Each pair is {rack timer, rack frame}. The frame climbs to 4 by timer 7 and holds 5 from 8
// through 27. It falls back to 1 at 35 and rests at 0 from 36 on.
TEST_F(JetBlowerTest, RacksOpenToFrameFiveAndCloseFromFrame28) {
  const int frames[][2] = {{1, 1}, {2, 2}, {7, 4}, {8, 5}, {27, 5}, {28, 4}, {35, 1}, {36, 0}, {37, 0}};
  for (const auto& f : frames) EXPECT_EQ(JetBlowerRackFrame(f[0]), f[1]) << f[0];
}

TEST_F(JetBlowerTest, PodCoverTimerOpensAndReturnsToRest) {
  RunUntilAlive();
  // The pod timer steps by one each drawn frame: 1 becomes 2, and the top value 10029 wraps to 0.
  bossAttackTimers[PodTimer] = 1;
  Frame();
  EXPECT_EQ(bossAttackTimers[PodTimer], 2);
  bossAttackTimers[PodTimer] = 10029;
  Frame();
  EXPECT_EQ(bossAttackTimers[PodTimer], 0);
}

TEST_F(JetBlowerTest, OverlayFlareAndFlashLevels) {
  struct Case {
    int t, c;
    double airFlow;
  } airFlow[] = {{40, 0, 0}, {100, 0, 0.5}, {200, 0, 1}, {200, 1, 1.3}, {200, 29, 1 - 19.0 / 30}, {200, 30, 0}};
  for (const Case& a : airFlow) {
    EXPECT_NEAR(JetBlowerAirFlowLevel(a.t, a.c).Value(), a.airFlow, 1e-6) << a.t << " " << a.c;
  }
  // 1.3 × 7.65 = 9.945, which truncates to an alpha of 9.
  EXPECT_EQ(TruncInt(JetBlowerAirFlowLevel(200, 1) * Real(7.65)), 9) << "alpha 9 at the flare clock's first frame";
  // The double blink: lit at 47 and 48, dark at 49 and 50, lit again at 51, and dark at 54 and 55.
  // The flare is full at 70 and has faded to 0.1 by 100 and 0.01 by 103.
  const double flare[][2] = {{46, 0}, {47, 1}, {48, 1}, {49, 0},    {50, 0},    {51, 1},
                             {54, 0}, {55, 0}, {70, 1}, {100, 0.1}, {103, 0.01}};
  for (const auto& f : flare) {
    EXPECT_NEAR(JetBlowerFlareLevel(static_cast<int>(f[0])).Value(), f[1], 1e-6) << f[0];
  }
  EXPECT_LE(JetBlowerFlareLevel(104).Value(), 0.0) << "gone from 104";
  // The flash climbs from 1 - 36/49 at 46 to 1 - 1/49 at 51; 36/49 and 1/49 are (6/7)² and (1/7)².
  // It is full at 52, half at 61 and gone from 70.
  const double flash[][2] = {{45, 0}, {46, 1 - 36.0 / 49}, {51, 1 - 1.0 / 49}, {52, 1}, {61, 0.5}, {70, 0}, {71, 0}};
  for (const auto& f : flash) {
    EXPECT_NEAR(JetBlowerFlashLevel(static_cast<int>(f[0])).Value(), f[1], 1e-6) << f[0];
  }
}

TEST_F(JetBlowerTest, PlumesRiseWidenAndFade) {
  struct Case {
    int plume, q;
    double level;
    int width, height;
  } cases[] = {
      {0, 0, 0, 780, 466},     {0, 1, 0.1, 776, 534},   {0, 9, 0.9, 744, 790},   {0, 10, 1, 737, 800},
      {0, 49, 1, 724, 839},    {0, 50, 1, 728, 831},    {0, 69, 0.05, 348, 546}, {0, 70, 0, 328, 511},
      {1, 54, 0.8, 722, 844},  {1, 55, 0.75, 728, 831}, {2, 46, 1, 725, 836},    {2, 47, 1, 725, 837},
      {2, 66, 0.05, 508, 754}, {3, 67, 0, 488, 735},
  };
  // The four plumes start six frames apart, and q counts frames from each plume's own start.
  const int starts[4] = {992, 998, 1004, 1010};
  for (const Case& c : cases) {
    // For plume 0 the level climbs by 0.1 a frame to 1 at q 10, and is at 0.05 by q 69 and 0 at q
    // 70. The later plumes begin to fade at other q: plume 1 is at 0.75 by q 55, and plume 2 is at
    // 0.05 by q 66.
    const JetBlowerPlumeShape s = JetBlowerPlumeAt(c.plume, starts[c.plume] + c.q);
    EXPECT_NEAR(s.level.Value(), c.level, 1e-6) << c.plume << " " << c.q;
    // A plume at level 0 is not drawn, so its size is left unchecked.
    if (c.level > 0) {
      EXPECT_EQ(s.width, c.width) << c.plume << " " << c.q;
      EXPECT_EQ(s.height, c.height) << c.plume << " " << c.q;
    }
  }
}

// Entered directly into phase 1, the flare clock stays 0 through nose age 29 and reads 1 on the
// next frame.
TEST_F(JetBlowerTest, FlareClockStartsThirtyFramesIntoPhaseOneAndRoundsTheApproachPhase) {
  EnterPhaseDirectly(1, 0);
  enemy.alive[Core] = 0;
  bossAuxReal = Real(3.4567);
  while (enemy.age[Core] < 29) Frame();
  EXPECT_EQ(bossCounters[JetBlowerFlareClock], 0);
  Frame();
  EXPECT_EQ(bossCounters[JetBlowerFlareClock], 1);
  while (bossCounters[JetBlowerFlareClock] < 19) Frame();
  // Until the clock's 20th frame the approach value is left as set.
  EXPECT_EQ(bossAuxReal, Real(3.4567));
  Frame();
  EXPECT_EQ(bossCounters[JetBlowerFlareClock], 20);
  // 3.4567 becomes 0.45: the integer part is dropped and the fraction is cut to two places. The
  // expected value is built as Real(45) × Real(0.01) so that it rounds the same way.
  EXPECT_EQ(bossAuxReal, Real(45) * Real(0.01)) << "the whole units dropped, the hundredths kept";
}

}  // namespace
