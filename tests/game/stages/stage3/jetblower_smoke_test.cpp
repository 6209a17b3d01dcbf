// The end smoke of JetBlower's wreck: the emitter's block of puffs (one new
// puff a frame as the count grows, a running puff never restarted, the two
// kinds), and the driver's gate and count.
#include <cmath>

#include "game/core/draw.h"
#include "tests/game/stages/stage3/jetblower_fixture.h"

namespace {

// Counts the puffs still running (timer above 0) in the entries [first, end).
int Running(int first, int end) {
  int n = 0;
  for (int i = first; i < end; ++i) n += setPieceParticle.timer[i] > 0 ? 1 : 0;
  return n;
}

TEST_F(JetBlowerTest, ACountOfZeroOrLessTouchesNoEntry) {
  // The blend starts as Alpha so that the check below shows the emitter switches it even when it
  // starts no puff.
  drawBlendCode = Alpha;
  EmitJetBlowerSmoke(40, 0, 0, Real(300), Real(300));
  EmitJetBlowerSmoke(40, -5, 0, Real(300), Real(300));
  EXPECT_EQ(Running(0, SetPieceCapacity), 0);
  EXPECT_EQ(drawBlendCode, Additive) << "the blend is set all the same";
  // Only 10 puffs run from entry 110, so the emitter clips its block at the table's end, ten
  // entries after 110.
  EmitJetBlowerSmoke(110, 50, 0, Real(300), Real(300));
  EXPECT_EQ(Running(0, SetPieceCapacity), 10) << "the range ends with the table";
}

TEST_F(JetBlowerTest, AGrowingCountStartsOnePuffAFrameAndNeverRestartsOne) {
  // The count grows by one each call while the emit point moves (10, 5). Exactly n puffs must run,
  // all packed from entry 40 and none after.
  for (int n = 1; n <= 30; ++n) {
    const Real x0 = setPieceParticle.x[40];
    const Real y0 = setPieceParticle.y[40];
    sceneFrame += 1;
    EmitJetBlowerSmoke(40, n, 0, Real(100 + 10 * n), Real(300 + 5 * n));
    EXPECT_EQ(Running(40, 40 + n), n);
    EXPECT_EQ(Running(40 + n, SetPieceCapacity), 0);
    // The first puff's timer reads n + 1 after n calls, so each call ages it instead of resetting
    // it.
    EXPECT_EQ(setPieceParticle.timer[40], n + 1) << "the first puff ages on";
    if (n > 1) {
      const Real dx = setPieceParticle.x[40] - x0;
      const Real dy = setPieceParticle.y[40] - y0;
      // Entry 40 must be moved only by its own step from the last frame, under the 15 limit. A
      // restart would place it at the new emit point, which lies ever further from its start.
      EXPECT_LT(std::hypot(dx.Value(), dy.Value()), 15.0) << "moved by its own step, not restarted at the new point";
    }
  }
}

TEST_F(JetBlowerTest, KindOnePuffsAreDimmerAndTenTimesSlower) {
  sceneFrame = 600;  // framePhase6 = 0
  UpdateFramePhases();
  struct Result {
    Real step;
    int alpha;
  } results[2];
  for (int kind = 0; kind < 2; ++kind) {
    // All timers are cleared so that the first emit starts a new puff in entry 40 for each kind.
    for (int& t : setPieceParticle.timer) t = 0;
    EmitJetBlowerSmoke(40, 1, kind, Real(300), Real(300));
    setPieceParticle.timer[40] = 20;  // full level
    const Real x0 = setPieceParticle.x[40];
    const Real y0 = setPieceParticle.y[40];
    // The second emit only steps the running puff, so the displacement is one step and drawAlpha
    // is the alpha this emit left.
    EmitJetBlowerSmoke(40, 1, kind, Real(300), Real(300));
    const Real dx = setPieceParticle.x[40] - x0;
    const Real dy = setPieceParticle.y[40] - y0;
    results[kind] = {Real(std::hypot(dx.Value(), dy.Value())), drawAlpha};
  }
  EXPECT_EQ(results[0].alpha, 255);
  // 255 × 0.35 = 89.25, which truncates to 89.
  EXPECT_EQ(results[1].alpha, 89) << "x 0.35";
  EXPECT_NEAR(results[0].step.Value() / results[1].step.Value(), 10.0, 0.01);
}

// Each case clears the table, so the count comes from one emit alone. End counter 993 gives 28
// puffs and each step of the counter adds one. The count is capped at 70 from 1035 on, since 1035
// - 993 = 42 = 70 - 28.
TEST_F(JetBlowerTest, TheDriversEndSmokeGrowsByOneAFrameToSeventy) {
  bossDefeated = 1;
  bossCounters[JetBlowerDeathClock] = 312;
  struct Case {
    int endCounter;
    int running;
  } cases[] = {{993, 28}, {994, 29}, {1034, 69}, {1035, 70}, {1100, 70}};
  for (const Case& c : cases) {
    for (int& t : setPieceParticle.timer) t = 0;
    bossEndCounter = c.endCounter;
    ASSERT_EQ(JetBlowerEndSmokeGate(), 1);
    EmitJetBlowerEndSmoke();
    EXPECT_EQ(Running(40, 40 + c.running), c.running) << c.endCounter;
    // The puffs must fill entries 40 up to 40 + running and nothing outside that block.
    EXPECT_EQ(Running(0, 40) + Running(40 + c.running, SetPieceCapacity), 0) << c.endCounter;
  }
  // The gate: the boss destroyed, its final explosion running, its death
  // clock below 440 and no stage clear yet.
  stageClearTimer = 1;
  // Each step below closes one condition of the gate while the others stay open. A running stage
  // clear, a death clock of 440, an end counter of 0 and a boss not destroyed each shut it.
  EXPECT_EQ(JetBlowerEndSmokeGate(), 0);
  stageClearTimer = 0;
  bossCounters[JetBlowerDeathClock] = 440;
  EXPECT_EQ(JetBlowerEndSmokeGate(), 0);
  bossCounters[JetBlowerDeathClock] = 439;
  bossEndCounter = 0;
  EXPECT_EQ(JetBlowerEndSmokeGate(), 0);
  bossEndCounter = 993;
  bossDefeated = 0;
  EXPECT_EQ(JetBlowerEndSmokeGate(), 0);
}

}  // namespace
