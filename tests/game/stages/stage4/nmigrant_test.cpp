// N_migrant's body: the entry, the gauge and its sections, the phase
// changes with their score, full-lock bonus and cancel boxes, the flights to
// the posts, the own-bomb time-outs, the destruction to the end of the boss,
// and the two calls of its unit families.
#include <cmath>

#include "game/core/audio.h"
#include "game/engine/effects.h"
#include "game/engine/scoring.h"
#include "tests/game/stages/stage4/nmigrant_fixture.h"
#include "tests/support/looped_effect.h"

namespace {

TEST_F(MigrantTest, StartsFromTheLeftWithItsStateReset) {
  bossCounters[4] = 7;
  bossAttackTimers[3] = 9;
  enemy.age[20] = 55;
  RunToTimer(0);
  Frame();
  EXPECT_NEAR(enemy.x[Core].Value(), -767 + 2.1, 1e-4);
  EXPECT_NEAR(enemy.y[Core].Value(), -25.5 + 0.47, 1e-4);
  EXPECT_EQ(enemy.alive[Core], 0);
  EXPECT_EQ(bossCounters[4], 0);
  EXPECT_EQ(bossAttackTimers[3], 0);
  EXPECT_EQ(enemy.age[20], 0);
  EXPECT_EQ(enemySpawnCount, 1);
  for (const Real a : bossAimAngles) EXPECT_EQ(a, kPi);
  EXPECT_EQ(bossAuxFlag, 0) << "(topMultiplier 100 + scoreSeed 0) mod 2";
}

TEST_F(MigrantTest, EntryTimeline) {
  // Checked after the frame on which setPieceTimer reads t.
  struct Step {
    int t;
    int warning, gaugeTimer, gauge, clock, alive, fight;
  };
  const Step kSteps[] = {
      {309, 200, 0, 0, 0, 0, 0},        {310, 10000, 0, 0, 0, 0, 0},        {562, 10000, 0, 0, 0, 0, 0},
      {563, 10000, 1, 229000, 2, 0, 0}, {692, 10000, 1, 229000, 131, 0, 0}, {693, 10000, 1, 229000, 132, 1, 1},
  };
  warningTimer = 200;
  for (const Step& s : kSteps) {
    RunToTimer(s.t);
    Frame();
    EXPECT_EQ(warningTimer, s.warning) << s.t;
    EXPECT_EQ(bossGaugeTimer, s.gaugeTimer) << s.t;
    EXPECT_EQ(bossGauge, s.gauge) << s.t;
    EXPECT_EQ(bossGaugeMax, s.gauge) << s.t;
    EXPECT_EQ(bossCounters[MigrantClock], s.clock) << s.t;
    EXPECT_EQ(enemy.alive[Core], s.alive) << s.t;
    EXPECT_EQ(bossFightActive, s.fight) << s.t;
  }
}

TEST_F(MigrantTest, SinksUntil710AndBrakesFrom631) {
  RunToTimer(631);
  const Real speed = enemy.speed[Core];
  EXPECT_NEAR(speed.Value(), 2.1, 1e-6) << "full speed until 630";
  Frame();
  EXPECT_NEAR(enemy.speed[Core].Value(), 2.08, 1e-6);
  RunToTimer(690);
  const Real y0 = enemy.y[Core];
  Frame();
  EXPECT_NEAR((enemy.y[Core] - y0).Value(), 20 * 0.47 / 120, 1e-5) << "(710 - t) x 0.47 / 120 at t 690";
  RunToTimer(1000);
  EXPECT_NEAR(enemy.speed[Core].Value(), 0.2, 0.021) << "braked to 0.2";
}

// Each section's hit points are the part of the gauge above the later
// sections' shares; damage past zero does not carry into the next phase.
TEST_F(MigrantTest, EachSectionHasItsShareOfTheGauge) {
  const struct { int gauge, hitPoints; } kPhases[] = {{229000, 111000}, {118000, 76000}, {42000, 42000}};
  for (int p = 0; p < 3; ++p) {
    RunToHittable();
    Frame();
    EXPECT_EQ(bossPhase, p);
    EXPECT_EQ(bossGauge, kPhases[p].gauge) << p;
    EXPECT_EQ(enemy.hitPoints[Core], kPhases[p].hitPoints) << p;
    ShootWeakPoint(1000);
    Frame();
    EXPECT_EQ(bossGauge, kPhases[p].gauge - 1000) << p;
    KillSection();
    EXPECT_EQ(bossPhase, p + 1);
  }
}

TEST_F(MigrantTest, ASectionSpentWhileTheOwnBombRunsWaitsForItsBlast) {
  RunToHittable();
  bossInvulnerable = 1;
  ShootWeakPoint(200000);
  Frame();
  EXPECT_EQ(bossPhase, 0);
  EXPECT_LE(enemy.hitPoints[Core], 0);
  bossInvulnerable = 0;
  const int gauge = bossGauge;
  ShootWeakPoint(10);
  Frame();
  EXPECT_EQ(bossPhase, 0) << "no hit test without hit points";
  EXPECT_EQ(bossGauge, gauge);
}

// The kill of each section: its score (plus the frame's hit score of 10),
// the full-lock bonus for the first two, and the cancel box.
TEST_F(MigrantTest, SectionKillsScoreAndCancelInTheirBoxes) {
  struct Kill {
    int base;
    bool bonus;
    int x0, y0, x1, y1;  // cancel box from (x, screen y), or the field for the last
  };
  const Kill kKills[] = {
      {1100, true, -440, -230, 379, 452}, {1300, true, -240, -80, 693, 614}, {1300, false, 0, 0, 0, 0}};
  for (int p = 0; p < 3; ++p) {
    RunToHittable();
    const Kill& k = kKills[p];
    const double x = enemy.x[Core].Value();
    const double sy = (enemy.y[Core] - cameraY).Value();
    const double left = p < 2 ? x + k.x0 : -100;
    const double top = p < 2 ? sy + k.y0 : -100;
    const double cy = cameraY.Value();
    ClearEnemyBulletPool();
    const int in = Bullet(left + 3, top + 3 + cy);
    const int out = Bullet(left - 3, top + 3 + cy);
    const int t = enemy.lockOnTarget[Core];
    ASSERT_GE(t, 0) << p;
    player.fullLockTarget[0] = player.lastCentreHitTarget[0] = t;
    const int64_t before = player.score[0];
    const int banners = fullLockBannersActive;
    ShootWeakPoint(1000000);
    Frame();
    ClearShots();
    EXPECT_EQ(bossPhase, p + 1);
    EXPECT_EQ(player.score[0] - before, k.base + 10) << p;
    EXPECT_EQ(enemyBullet.state[in], 0) << p << ": inside the cancel box";
    EXPECT_NE(enemyBullet.state[out], 0) << p << ": outside it";
    EXPECT_EQ(fullLockBannersActive > banners, k.bonus) << p;
    EXPECT_EQ(enemy.lockOnTarget[Core], -1) << p << ": the section's target freed";
    fullLockBannersActive = 0;
    player.fullLockTarget[0] = -2;
  }
}

TEST_F(MigrantTest, ALockShotKillMultipliesByTheCancelledBullets) {
  RunToHittable();
  ClearEnemyBulletPool();
  const double cy = cameraY.Value();
  Bullet(enemy.x[Core].Value() - 100, 200 + cy);
  Bullet(enemy.x[Core].Value() - 120, 200 + cy);
  const int64_t before = player.score[0];
  LockShootWeakPoint(1000000);
  Frame();
  EXPECT_EQ(bossPhase, 1);
  EXPECT_GE(player.score[0] - before, 1100 * 3) << "the base times 1 + 2 cancelled bullets";
  EXPECT_GT(destructionPopupsActive, 0);
}

// While the craft flies to its next post it cannot be hit and its flashes
// hold; at the post (within 50 and 89 pixels) it can be hit again and its
// phase clock jumps to 1000.
TEST_F(MigrantTest, FliesToEachPostUnhittable) {
  const struct { double px, py, radius; } kPosts[] = {{380, 200, 50}, {-70, 150, 89.5}};
  for (int p = 1; p <= 2; ++p) {
    KillSection();
    Frame();
    ASSERT_EQ(bossPhase, p);
    EXPECT_EQ(enemy.alive[Core], 0);
    enemy.flashTimer[MigrantMiddleRow] = 3;
    const int gauge = bossGauge;
    ShootWeakPoint(500);
    Frame();
    EXPECT_EQ(bossGauge, gauge);
    EXPECT_EQ(enemy.flashTimer[MigrantMiddleRow], 3);
    ClearShots();
    while (enemy.alive[Core] == 0) Frame();
    EXPECT_EQ(bossCounters[p], MigrantAtPost + 1);
    const double dx = enemy.x[Core].Value() - kPosts[p - 1].px;
    const double dy = enemy.y[Core].Value() - kPosts[p - 1].py;
    EXPECT_LE(std::sqrt(dx * dx + dy * dy), kPosts[p - 1].radius + 2) << p;
  }
}

// The own bomb at each phase's time-out: launched when no bomb runs (the
// blast then ends the phase without score); with a bomb of a player running
// the phase ends at once.
TEST_F(MigrantTest, TimeOutsLaunchTheOwnBombOrEndThePhaseAtOnce) {
  struct TimeOut {
    int level, phase, clock, cycles;
    bool fires;
  };
  const TimeOut kTimeOuts[] = {
      {2, 0, 2100, 2, true}, {2, 0, 2100, 1, false}, {4, 0, 2100, 2, true}, {2, 1, 2610, 2, true},
      {4, 1, 2010, 2, true}, {2, 1, 2610, 1, false}, {2, 2, 3669, 0, true}, {0, 2, 3669, 0, true},
  };
  for (const TimeOut& o : kTimeOuts) {
    for (const bool playerBomb : {false, true}) {
      Begin(o.level, 1);
      AtPost(o.phase);
      bossCounters[o.phase] = o.clock;
      bossCycleCount = o.cycles;
      bombActive = playerBomb ? 1 : 0;
      bombOwner = 0;
      const int64_t score = player.score[0];
      Frame();
      const bool ownBomb = bombActive > 0 && bombOwner == 2 && bossInvulnerable == 1;
      const int phaseAfter = o.fires && playerBomb ? o.phase + 1 : o.phase;
      EXPECT_EQ(bossPhase, phaseAfter) << o.phase << " " << o.clock << " " << playerBomb;
      EXPECT_EQ(ownBomb, o.fires && !playerBomb) << o.phase << " " << o.clock << " " << playerBomb;
      if (!ownBomb) continue;
      for (int i = 0; i < 200 && bossPhase == o.phase; ++i) FullFrame();
      EXPECT_EQ(bossPhase, o.phase + 1) << "the blast ends the phase";
      EXPECT_EQ(player.score[0], score);
      bombActive = 0;
      ClearBombTable();
    }
  }
}

TEST_F(MigrantTest, ExtremeNeverStartsThePhase1RingAttack) {
  Begin(4, 1);
  AtPost(1);
  bossCounters[MigrantPhase1Clock] = 999;
  for (int i = 0; i < 1500 && bossPhase == 1; ++i) {
    Frame();
    ASSERT_EQ(bossAttackTimers[MigrantSpiralTimer], 0) << bossCounters[MigrantPhase1Clock];
  }
}

// The destruction after the main hull, by the frame d of its clock.
TEST_F(MigrantTest, DestructionLeadsIntoTheStageClear) {
  AtPost(2);
  PutUnit(MigrantUnitFirstRow, 0, 0, 600, 300, 150);
  const int runs = runTally;
  RunToHittable();
  const int vanish = bulletVanishTimer;
  ShootWeakPoint(1000000);
  Frame();  // the kill, and in its phase step the destruction's first frame
  ClearShots();
  ASSERT_EQ(bossPhase, 3);
  EXPECT_EQ(bossCounters[MigrantDeathClock], 1);
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(bossGaugeTimer, 10000000);
  EXPECT_EQ(bossGauge, 0);
  EXPECT_EQ(bulletVanishTimer, vanish + 50);
  EXPECT_DOUBLE_EQ(enemy.heading[Core].Value(), 1.1);
  EXPECT_EQ(enemy.age[MigrantUnitFirstRow], MigrantUnitAge) << "the unit is destroyed by the boss";
  Frame();
  EXPECT_EQ(enemy.age[MigrantUnitFirstRow], 0) << "and explodes on its next call";
  struct Cue {
    int d;
    int dialogue, burst, endCounter, overlay, flash, phase, stageClear;
  };
  const Cue kCues[] = {
      {94, 0, 0, 0, 0, 0, 3, 0},        {95, 1, 0, 0, 0, 0, 3, 0},        {251, 1, 20, 0, 0, 0, 3, 0},
      {270, 1, 20, 0, 0, 0, 3, 0},      {271, 0, 20, 993, 80, 0, 4, 0},   {279, 0, 20, 1001, 67, 20, 4, 0},
      {374, 0, 20, 1096, 67, 20, 4, 0}, {375, 0, 20, 1097, 67, 20, 4, 1},
  };
  for (const Cue& c : kCues) {
    while (bossCounters[MigrantDeathClock] < c.d) Frame();
    Frame();
    EXPECT_EQ(dialogueTimer, c.dialogue) << c.d;
    EXPECT_EQ(screenBurstTimer, c.burst) << c.d;
    EXPECT_EQ(bossEndCounter, c.endCounter) << c.d;
    EXPECT_EQ(whiteOverlayTimer, c.overlay) << c.d;
    EXPECT_EQ(whiteFlashTimer, c.flash) << c.d;
    EXPECT_EQ(bossPhase, c.phase) << c.d;
    EXPECT_EQ(stageClearTimer, c.stageClear) << c.d;
  }
  EXPECT_EQ(runTally, runs + 1);
  // The stage clear counts on (the driver's UpdateStageClear); the boss ends
  // itself in the frame it reads 60.
  while (stageClearTimer < 60) {
    Frame();
    ASSERT_EQ(bossActive, 1);
    stageClearTimer += 1;
  }
  Frame();
  EXPECT_EQ(bossActive, 0);
}

// The unit families run twice a frame from the drawing, layer 0 before layer
// 1, until bossEndCounter reaches 5.
TEST_F(MigrantTest, UnitFamiliesRunOnBothLayersUntilTheWreckExplodes) {
  AtPost(0);
  PutUnit(13, 0, 0, 400, 300, 50);   // back layer
  PutUnit(14, 0, 1, 400, 200, 250);  // front layer
  PutUnit(15, 2, 0, 400, 300, 120);  // re-enters in the layer-0 call
  Frame();
  EXPECT_EQ(enemy.age[13], 51);
  EXPECT_EQ(enemy.age[14], 251);
  EXPECT_EQ(enemy.age[15], 202) << "moved to the front by the layer-0 call, run again by the layer-1 call";
  bossEndCounter = 4;
  Frame();
  EXPECT_EQ(enemy.age[13], 52);
  bossEndCounter = 5;
  Frame();
  EXPECT_EQ(enemy.age[13], 52);
  EXPECT_EQ(enemy.age[14], 252);
}

// The rotor loop on the kit's loopback device: its volume ramps up over the
// first 240 frames, fades from destruction frame 181 and stops at 281.
class MigrantRotorTest : public MigrantTest {
 protected:
  static constexpr int Rotor = MigrantRotorSound;
  void SetUp() override {
    MigrantTest::SetUp();
    rotor_.Start(Rotor, "rotor2.ogg");
  }
  void TearDown() override {
    rotor_.Stop();
    MigrantTest::TearDown();
  }
  double LoopGain() const { return rotor_.LoopGain(); }
  // The gain the effect volume level gives.
  double GainOf(int level) const {
    SetEffectVolume(soundEffect[Rotor], level);
    return rotor_.LoopGain();
  }
  LoopedEffect rotor_;
};

TEST_F(MigrantRotorTest, RampsUpAndFadesOut) {
  const struct { int t, level; } kRamp[] = {{0, -36}, {100, -24}, {200, -10}, {239, -5}, {240, -5}};
  for (const auto& r : kRamp) {
    RunToTimer(r.t);
    Frame();
    const double gain = LoopGain();
    ASSERT_GE(gain, 0) << r.t;
    EXPECT_DOUBLE_EQ(gain, GainOf(r.level)) << r.t;
  }
  bossPhase = 3;
  bossCounters[MigrantDeathClock] = 250;
  Frame();
  EXPECT_DOUBLE_EQ(LoopGain(), GainOf((30 * (180 - 250)) / 101));
  while (bossCounters[MigrantDeathClock] <= 281) Frame();
  EXPECT_LT(LoopGain(), 0) << "stopped at 281";
}

}  // namespace
