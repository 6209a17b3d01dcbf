// Mercurius in the final sequence's frame: its entry and wander, the gauge
// and Villago's launch, the missile bay's release ages per difficulty and
// its early end in Villago's last phases, and its destruction after
// Villago's (set here, counted up by Villago itself) up
// to Reynard's return and the stage clear.
#include <cmath>

#include "game/ending/mercurius_parts.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/hud.h"
#include "game/engine/overlays.h"
#include "tests/game/ending/ending_fixture.h"

namespace {

class MercuriusTest : public EndingTest {
 protected:
  // The extra boss's part run to the step; Mercurius enters at 440 and
  // runs from 441 with its clock at 0.
  void RunPartTo(int step) {
    StartExtraBossPart();
    RunToStep(step);
  }

  // One frame; Villago, launched long before, counts bossEndCounter up once
  // its death has set it.
  void DeathFrame() {
    ASSERT_EQ(villagoActive, 1);
    Frame();
  }
};

TEST_F(MercuriusTest, EntersFromTheLeftSlowsAndWandersInItsBox) {
  RunPartTo(441);
  Frame();
  EXPECT_EQ(bossCounters[0], 1);
  EXPECT_EQ(MercuriusY(), Real(120) + Real(0.231));
  EXPECT_NEAR(enemy.x[MercuriusRow].Value(), -715 + 12.12 - 0.0681818, 1e-4);
  RunToStep(441 + 220);
  EXPECT_NEAR(enemy.x[MercuriusRow].Value(), 460, 10);
  EXPECT_NEAR(MercuriusY().Value(), 160, 3);
  EXPECT_NEAR(enemy.speed[MercuriusRow].Value(), 0.12, 0.01);
  RunToStep(441 + 340);
  EXPECT_NEAR(MercuriusY().Value(), 172, 3);
  // Round the box x 463..480, e 170..190, overshooting it while it turns
  // back at 0.01 rad a frame (how far depends on the hashed turn, which
  // Villago's fight moves through topMultiplier).
  for (int i = 0; i < 3000; ++i) {
    Frame();
    ASSERT_GT(enemy.x[MercuriusRow], Real(463 - 40));
    ASSERT_LT(enemy.x[MercuriusRow], Real(480 + 40));
    ASSERT_GT(MercuriusY(), Real(160));
    ASSERT_LT(MercuriusY(), Real(200));
  }
}

TEST_F(MercuriusTest, SetsTheGaugeAndLaunchesVillago) {
  RunPartTo(441 + 280);
  EXPECT_EQ(bossGaugeMax, 0);
  Frame();
  EXPECT_EQ(bossGauge, MercuriusGauge);
  EXPECT_EQ(bossGaugeMax, MercuriusGauge);
  EXPECT_GE(bossGaugeTimer, 1);
  enemy.age[VillagoRow] = 55;
  RunToStep(746);
  EXPECT_EQ(villagoActive, 0);
  Frame();
  EXPECT_EQ(villagoActive, 1) << "at step 746";
  EXPECT_EQ(bossCounters[1], 1) << "Villago's spawn frame ran in the same frame";
  EXPECT_EQ(enemy.age[VillagoRow], 1);
}

// A loaded missile climbs out of the bay and is released after T(w) - 1
// frames (its age runs from 1 to T(w)): outside Extreme T = 80, 120, 80,
// 107, on Extreme 80, 90, 88, 98.
TEST_F(MercuriusTest, ReleasesEachMissileAtItsAge) {
  struct Case {
    int extreme, w, release;
  };
  const Case cases[] = {{0, 0, 80}, {0, 1, 120}, {0, 2, 80}, {0, 3, 107},
                        {1, 0, 80}, {1, 1, 90},  {1, 2, 88}, {1, 3, 98}};
  RunPartTo(900);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extreme << " " << c.w);
    extremeFlag = c.extreme;
    const int slot = MissileFirstRow + c.w;
    enemy.age[slot] = 1;
    bossAttackTimers[MissileBayTimer] = 1;
    int frames = 0;
    while (enemy.age[slot] < 1000 && frames < 500) {
      Frame();
      ++frames;
      if (frames == 1) {
        EXPECT_LT(enemy.y[slot], MercuriusY() + mercuriusHover + Real(78 + 63 * (c.w / 2))) << "climbing out";
      }
    }
    EXPECT_EQ(frames, c.release - 1);
    EXPECT_EQ(mercuriusMissilesActive, 1);
    EXPECT_EQ(enemy.age[slot], 1001) << "launched in the same frame";
    EXPECT_EQ(bossAttackTimers[MissileBayTimer], c.w == 3 ? 1001 : c.release);
    enemy.age[slot] = 0;
    bossAttackTimers[MissileBayTimer] = 0;
  }
  extremeFlag = 0;
}

// In Villago's last phases a cycle whose first missile was never loaded
// jumps to its end phase (140) and ends at 181.
TEST_F(MercuriusTest, CycleWithNothingLoadedEndsEarlyInTheLastPhases) {
  RunPartTo(900);
  bossPhase = 2;
  bossAttackTimers[MissileBayTimer] = 1;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(bossAttackTimers[MissileBayTimer], 61);
  Frame();
  EXPECT_EQ(bossAttackTimers[MissileBayTimer], 140);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(bossAttackTimers[MissileBayTimer], 180);
  Frame();
  EXPECT_EQ(bossAttackTimers[MissileBayTimer], 0);
  bossPhase = 0;
}

TEST_F(MercuriusTest, BreaksApartAfterVillagosDestruction) {
  RunPartTo(1400);
  bossFightActive = 1;
  bossDefeated = 0;
  bossPhase = 3;
  enemy.alive[VillagoRow] = 1;
  bossEndCounter = 1;
  DeathFrame();
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_GE(bossGaugeTimer, 10000000) << "the gauge fades out";
  EXPECT_EQ(enemy.alive[VillagoRow], 0);
  EXPECT_EQ(whiteOverlayTimer, 199) << "blinking";

  Real lastX = enemy.x[MercuriusRow];
  while (bossEndCounter < 210) {
    DeathFrame();
    lastX = enemy.x[MercuriusRow];
  }
  DeathFrame();  // 210
  EXPECT_EQ(enemy.speed[MercuriusRow], Real(0));
  const Real stopped = enemy.x[MercuriusRow];
  EXPECT_NE(stopped, lastX) << "moving until it stops dead";
  while (bossEndCounter < 249) DeathFrame();
  DeathFrame();  // 249
  EXPECT_EQ(bossEndCounter, 993);
  EXPECT_EQ(bossPhase, 10);
  EXPECT_EQ(enemy.x[MercuriusRow], stopped);

  while (bossEndCounter < 1000) DeathFrame();
  EXPECT_EQ(stageNumber, 6);
  DeathFrame();
  EXPECT_EQ(stageNumber, 7);
  EXPECT_EQ(whiteFlashTimer, 19);

  while (bossEndCounter < 1070) DeathFrame();
  EXPECT_EQ(reynardActive, 0);
  DeathFrame();
  EXPECT_EQ(reynardActive, 1);
  EXPECT_EQ(enemy.age[ReynardRow], ReynardReturnAge + 1);

  while (bossEndCounter < 1200) DeathFrame();
  EXPECT_EQ(stageClearTimer, 0);
  DeathFrame();
  EXPECT_GE(stageClearTimer, StageClearStart) << "the stage clear runs from here";
}

// The glass shards of the wreck take the free debris entries of the particle
// table beside the explosions' debris (the burst clears the entries first),
// ten a frame over ten frames, and the debris update fades and frees them.
TEST_F(MercuriusTest, GlassShardsShareTheDebrisEntries) {
  RunPartTo(1400);
  bossPhase = 3;
  bossEndCounter = 200;
  while (bossEndCounter < 210) DeathFrame();
  particle.state[0] = 10005;  // a fragment of an explosion, cleared by the burst
  particle.kindLife[0] = 40;
  DeathFrame();  // 210
  EXPECT_NE(particle.state[0], 10006);
  const auto glass = [] {
    int n = 0;
    for (int i = 0; i < DebrisSlotCount; ++i) {
      n += particle.state[i] >= 10000 && particle.kindLife[i] / 1000 == DebrisGlassLook ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(glass(), 10);
  // A fragment thrown now keeps its entry; the next shards pass it by.
  const int taken = 10;
  ASSERT_EQ(particle.state[taken], 0);
  particle.state[taken] = 10000;
  particle.kindLife[taken] = 60;
  while (bossEndCounter < 220) DeathFrame();
  EXPECT_EQ(glass(), 100);
  EXPECT_EQ(particle.kindLife[taken] / 1000, 0);
  EXPECT_EQ(debrisActive, 1);
  // The debris update alone from here (the wreck's next burst comes at 1000).
  particle.state[taken] = 0;
  for (int f = 0; f < 90 && debrisActive > 0; ++f) UpdateDebris();
  EXPECT_EQ(glass(), 0) << "each shard lives 40 to 89 frames";
  EXPECT_EQ(debrisActive, 0);
}

// Reynard flies back in from the top right, brakes while it levels out and
// then hovers where it stopped.
TEST_F(MercuriusTest, ReynardReturnsAndHovers) {
  RunPartTo(1000);
  reynardActive = 1;
  enemy.age[ReynardRow] = ReynardReturnAge;
  Frame();
  EXPECT_NEAR(enemy.x[ReynardRow].Value(), 700 + 1.8 * std::cos(1.36), 1e-4);
  EXPECT_NEAR(enemy.y[ReynardRow].Value(), -100 + 1.8 * std::sin(1.36), 1e-4);
  while (enemy.age[ReynardRow] < ReynardReturnAge + 260) Frame();
  EXPECT_NEAR(enemy.speed[ReynardRow].Value(), 0, 1e-4);
  EXPECT_NEAR(enemy.heading[ReynardRow].Value(), 0, 1e-4);
  const Real x = enemy.x[ReynardRow], y = enemy.y[ReynardRow];
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_NEAR(enemy.x[ReynardRow].Value(), x.Value(), 0.01);
  EXPECT_NEAR(enemy.y[ReynardRow].Value(), y.Value(), 0.01);
}

}  // namespace
