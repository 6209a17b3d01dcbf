// Valtier: the start and the sections' timeline, the target sides, the
// midship section's two lives, the bow core's floor and the hull phase, the
// damage accounting of shots and bombs on one shared life, the ends of the
// sections and of the hull with the destruction sequence, the sinking, and
// the time limit with the escape and the switch-off.
#include <cstdint>

#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/scoring.h"
#include "valtier_fixture.h"

namespace {

// RunToFrame(StartFrame) stops after stage frame 6409, so the next Frame runs 6410. In that frame
// the fixture calls StartValtier and then UpdateValtier, which is why the timeline already reads
// 1.
TEST_F(ValtierTest, StartsAndBringsItsSectionsAliveOnTheTimeline) {
  RunToFrame(StartFrame);
  Frame();
  EXPECT_EQ(midBossActive, 1);
  EXPECT_EQ(setPieceTimer, 1);
  EXPECT_EQ(enemySpawnCount, 1);
  EXPECT_EQ(bossTimeLimit, 10810);
  // Indexed by row - Bow. The entry at Hull - Bow is never read, because the loop lists the four
  // sections only; the hull's 182000 is checked when the hull phase begins.
  const int hp[5] = {45000, 0, 31500, 24600, 10000};
  for (int row : {Bow, Stern, Aft, Midship}) EXPECT_EQ(enemy.hitPoints[row], hp[row - Bow]) << row;
  // The expected bow position is the start point relative to the camera. It adds one frame of the
  // ship's 2.1 step along SeaLine and takes off the camera's 0.9 step at scroll angle 0, which
  // ScrollAngleAt returns up to 6908.
  const Real x0 = Real(4388) - cameraX;
  EXPECT_EQ(enemy.x[Bow], x0 + (Cos(SeaLine) * Real(2.1) - Cos(Real(0)) * Real(0.9)));
  EXPECT_EQ(enemy.y[Bow], Real(-807) + (Sin(SeaLine) * Real(2.1) - Sin(Real(0)) * Real(0.9)));
  EXPECT_EQ(enemy.x[Stern + 5], enemy.x[Bow] - Real(301)) << "lock-on points follow the ship";

  // Each checkpoint is checked after its timeline value t has run. The pairs 269/270, 399/400,
  // 891/892 and 1299/1300 bracket each change: the gauge at 270, the bow and midship at 400, the
  // stern at 892 and the aft at 1300.
  struct Checkpoint {
    int t, gauge, gaugeTimer;
    int alive[5];  // rows 10 to 14
  } checkpoints[] = {
      {269, 0, 0, {0, 0, 0, 0, 0}},          {270, 182000, 1, {0, 0, 0, 0, 0}},
      {399, 182000, 1, {0, 0, 0, 0, 0}},     {400, 182000, 1, {1, 0, 0, 0, 1}},
      {700, 182000, 1, {1, 0, 0, 0, 1}},     {891, 182000, 1, {1, 0, 0, 0, 1}},     {892, 182000, 1, {1, 0, 1, 0, 1}},
      {1299, 182000, 1, {1, 0, 1, 0, 1}},    {1300, 182000, 1, {1, 0, 1, 1, 1}},
  };
  // RunToT only moves forward, so the checkpoints must stay in ascending t.
  for (const Checkpoint& c : checkpoints) {
    RunToT(c.t);
    Frame();
    EXPECT_EQ(bossGauge, c.gauge) << c.t;
    EXPECT_EQ(bossGaugeMax, c.gauge) << c.t;
    EXPECT_EQ(bossGaugeTimer, c.gaugeTimer) << c.t;
    for (int row = Bow; row <= Midship; ++row) EXPECT_EQ(enemy.alive[row], c.alive[row - Bow]) << c.t << " row " << row;
    // At 400 the bow's point is registered with size 380 and becomes the core lock target. The
    // midship section is alive, but its point row (Midship + 5) is not yet alive or locked; by 700
    // it is on the screen with size 180.
    if (c.t == 400) {
      const int t = enemy.lockOnTarget[Bow];
      ASSERT_TRUE(IsLockOnTarget(t)) << "the bow's point is on the screen";
      EXPECT_EQ(lockOnTarget.size[t], 380);
      EXPECT_EQ(bossCoreLockTarget, t);
      EXPECT_EQ(enemy.lockOnTarget[Midship], -1) << "its point is still above the screen";
      EXPECT_EQ(enemy.alive[Midship + 5], 0);
    }
    if (c.t == 700) {
      ASSERT_TRUE(IsLockOnTarget(enemy.lockOnTarget[Midship])) << "its point came down into the screen";
      EXPECT_EQ(lockOnTarget.size[enemy.lockOnTarget[Midship]], 180);
    }
  }
}

// Every expected side is 0 or 1, including for the negative sums in the case notes.
TEST_F(ValtierTest, TargetSidesAndBulletVariantComeFromTheSeedWithoutAThirdSide) {
  // playFrame is 6410 at the start: 6410 mod 7 = 5, mod 8 = 2, mod 17 = 1.
  struct Case {
    int seed;
    int bow, hull, stern, aft, variant;
  } cases[] = {
      // bow: 5 + seed mod 14; hull: seed mod 65 + 2; stern: 1 + seed mod 44;
      // aft: seed mod 32 + 2; variant: seed mod 38 + 100 (topMultiplier).
      {0, 1, 0, 1, 0, 0},
      {-8, 1, 0, 1, 0, 0},     // -3, -6, -7, -6, 92: a remainder -1 is side 1
      {-7, 0, 1, 0, 1, 1},     // -2, -5, -6, -5, 93
      {-125, 0, 0, 0, 1, 1},   // -8, -58, -36, -27, 89
  };
  // Begin resets each case. The seed is set before frame 6410 because the sides and the variant
  // are chosen in the start frame.
  for (const Case& c : cases) {
    Begin(2, 1);
    scoreSeed = c.seed;
    RunToFrame(StartFrame);
    Frame();
    EXPECT_EQ(enemy.targetPlayer[Bow], c.bow) << c.seed;
    // The midship section always takes the side opposite the bow.
    EXPECT_EQ(enemy.targetPlayer[Midship], 1 - c.bow) << c.seed;
    EXPECT_EQ(enemy.targetPlayer[Hull], c.hull) << c.seed;
    EXPECT_EQ(enemy.targetPlayer[Stern], c.stern) << c.seed;
    EXPECT_EQ(enemy.targetPlayer[Aft], c.aft) << c.seed;
    EXPECT_EQ(bossAuxFlag, c.variant) << c.seed;
  }
}

// With no kill, the section is refilled from 5000 to 12000 at 1650 and its life stays 0. With one
// kill it comes back at 12000 with life 2, and its cannon then fires no type-118 fans left of x +
// 160 during 1860..2000.
TEST_F(ValtierTest, MidshipSectionIsRefilledOrComesBackOnceAt1650) {
  struct Case {
    int killsBefore1650;
    int hpAt1650, aliveAt1650, lifeAt1650;
    int secondLifeCannon;  // fans of the midship cannon in t 1860..2000
  } cases[] = {{0, 12000, 1, 0, 1}, {1, 12000, 1, 2, 0}};
  for (const Case& c : cases) {
    Begin(2, 1);
    RunToT(1000);
    // Set to 5000 so that a refill to 12000 is visible.
    enemy.hitPoints[Midship] = 5000;
    if (c.killsBefore1650 > 0) {
      // A shot deals 20, so 20 hit points make the next frame's hit a kill.
      enemy.hitPoints[Midship] = 20;
      ShootAt(-50, -100);
      Frame();
      ClearShots();
      EXPECT_EQ(midshipLife, 1);
      EXPECT_EQ(enemy.alive[Midship], 0);
    }
    RunToT(1650);
    Frame();
    EXPECT_EQ(enemy.hitPoints[Midship], c.hpAt1650) << c.killsBefore1650;
    EXPECT_EQ(enemy.alive[Midship], c.aliveAt1650) << c.killsBefore1650;
    EXPECT_EQ(midshipLife, c.lifeAt1650) << c.killsBefore1650;
    RunToT(1860);
    int fans = 0;
    while (setPieceTimer < 2000) {
      for (const Shot& s : FrameVolley()) fans += (s.type == 118 && s.x < ValtierX().Value() + 160) ? 1 : 0;
    }
    EXPECT_EQ(fans > 0, c.secondLifeCannon == 1) << c.killsBefore1650;
  }
  // Destroyed in its second life, it stays destroyed.
  enemy.hitPoints[Midship] = 20;
  ShootAt(-50, -100);
  Frame();
  ClearShots();
  EXPECT_EQ(midshipLife, 3);
  RunToT(2100);
  EXPECT_EQ(enemy.alive[Midship], 0);
}

// RunToT(2199) followed by Frame runs t 2199. There, 40010 - 20 = 39990 is raised back to 40000,
// yet the gauge drops by the full 20. The following frame runs 2200 and leaves 39980.
TEST_F(ValtierTest, BowCoreHoldsAt40000Until2200ThenItsEndBeginsTheHullPhase) {
  RunToT(2199);
  enemy.hitPoints[Bow] = 40010;
  const int gauge = bossGauge;
  ShootAt(200, 300);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Bow], 40000) << "raised back before 2200";
  EXPECT_EQ(bossGauge, gauge - 20) << "the gauge takes the full damage";
  ShootAt(200, 300);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Bow], 39980) << "from 2200 the core can fall";
  // Both timers are set to 7 so that the bow's end can be seen clearing them.
  bossAttackTimers[BowSpareTimerA] = bossAttackTimers[BowSpareTimerB] = 7;
  enemy.hitPoints[Bow] = 20;
  ShootAt(200, 300);
  Frame();
  ClearShots();
  EXPECT_EQ(enemy.alive[Bow], 0);
  EXPECT_EQ(bossAttackTimers[BowSpareTimerA], 0);
  EXPECT_EQ(bossAttackTimers[BowSpareTimerB], 0);
  // The kill frame ran 2201. On the next frame the timeline is set to 2460 and that value runs, so
  // it reads 2461 with only the hull alive.
  EXPECT_EQ(setPieceTimer, 2202);
  bossAttackTimers[MidshipHatchTimer] = 5;
  Frame();
  EXPECT_EQ(setPieceTimer, 2461) << "the timeline jumped to 2460";
  EXPECT_EQ(enemy.alive[Hull], 1);
  for (int row : {Stern, Aft, Midship}) EXPECT_EQ(enemy.alive[row], 0) << row;
  // With the hatch opened to 5, the expected 10012 is 10016 - 5 plus the frame's own tick.
  EXPECT_EQ(bossAttackTimers[MidshipHatchTimer], 10016 - 5 + 1) << "closing from the same opening";
}

// At 3039 the bow still runs; at 3040 the hull takes over with the 182000 of the gauge, and the
// bow keeps its untouched 45000.
TEST_F(ValtierTest, HullPhaseBeginsAt3040WithTheBowSwitchedOff) {
  RunToT(3039);
  Frame();
  EXPECT_EQ(enemy.alive[Hull], 0);
  EXPECT_EQ(enemy.alive[Bow], 1);
  Frame();
  EXPECT_EQ(enemy.alive[Hull], 1);
  EXPECT_EQ(enemy.alive[Bow], 0);
  EXPECT_EQ(enemy.hitPoints[Bow], 45000) << "switched off with its hit points";
  EXPECT_EQ(enemy.hitPoints[Hull], 182000);
}

// A shot on a section costs the section and the shared life; a bomb at a
// section's point costs the section only, and bombs at the points of rows
// 10 to 12 cost the shared life once; the hull's boxes by the bow and the
// stern take double damage.
TEST_F(ValtierTest, DamageAccounting) {
  enum Hit { Shot, Blast };
  struct Case {
    const char* what;
    int t;
    Hit hit;
    // For a Blast this field holds the row whose point the bomb is centred on.
    int dx, dy;  // shot offset (screen), or the point row of the blast
    int radius;
    // The Hull - Bow entry measures bossGauge, not the hull's hit points. Worked example: a bomb
    // at the stern point takes 90 from the stern and 90 from the gauge.
    int sections[5];  // loss of rows 10 .. 14 (row 11: the gauge)
  } cases[] = {
      {"shot on the stern", 1400, Shot, -380, -300, 0, {0, 20, 20, 0, 0}},
      {"shot on the aft", 1400, Shot, -150, -130, 0, {0, 20, 0, 20, 0}},
      {"shot on the bow", 1400, Shot, 200, 300, 0, {20, 20, 0, 0, 0}},
      {"bomb at the aft point", 1400, Blast, Aft, 0, 40, {0, 0, 0, 90, 0}},
      {"bomb at the midship point", 1400, Blast, Midship, 0, 40, {0, 0, 0, 0, 90}},
      {"bomb at the stern point", 1400, Blast, Stern, 0, 40, {0, 90, 90, 0, 0}},
      {"bomb at the bow point", 1400, Blast, Bow, 0, 40, {90, 90, 0, 0, 0}},
      {"bomb at the hull point", 1400, Blast, Hull, 0, 40, {0, 90, 0, 0, 0}},
      {"bomb over the whole ship", 1400, Blast, Hull, 0, 2000, {90, 90, 90, 90, 90}},
      {"hull box by the stern", 3100, Shot, -380, -300, 0, {0, 40, 0, 0, 0}},
      {"hull box midships", 3100, Shot, -200, -100, 0, {0, 20, 0, 0, 0}},
      {"hull box by the bow", 3100, Shot, 200, 300, 0, {0, 40, 0, 0, 0}},
  };
  // RunToT returns at once when the timeline has already passed t. The cases sharing a t therefore
  // run on successive frames of one ship, and the before/after difference keeps each case's loss
  // apart.
  for (const Case& c : cases) {
    RunToT(c.t);
    int before[5];
    for (int row = Bow; row <= Midship; ++row) before[row - Bow] = enemy.hitPoints[row];
    before[Hull - Bow] = bossGauge;
    if (c.hit == Shot) {
      ShootAt(c.dx, c.dy);
    } else {
      // dx is passed as a row, so the blast lands on that section's point.
      BlastAt(ValtierPointX(c.dx), ValtierPointY(c.dx), c.radius);
    }
    Frame();
    // Clearing here keeps this case's shot or blast from hitting again in the next case's frame.
    ClearShots();
    ClearBlast();
    int after[5];
    for (int row = Bow; row <= Midship; ++row) after[row - Bow] = enemy.hitPoints[row];
    after[Hull - Bow] = bossGauge;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(before[i] - after[i], c.sections[i]) << c.what << " row " << Bow + i;
  }
}

// Each case shoots a section down at 20 hit points as a full lock and checks its score, its
// cancelled point, its explosions and its one script run at age 20001.
TEST_F(ValtierTest, SectionEndsScoreCancelAndExplode) {
  struct Case {
    int row, t, dx, dy, score;
  } cases[] = {
      {Midship, 1000, -50, -100, 760},
      {Stern, 1400, -380, -300, 1350},
      {Aft, 1400, -150, -130, 1200},
      {Bow, 2300, 200, 300, 1400},
  };
  for (const Case& c : cases) {
    RunToT(c.t);
    // Emptying the explosions first means a live one must come from this kill.
    for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 0;
    const int64_t before = player.score[0];
    enemy.hitPoints[c.row] = 20;
    // A nonzero hatch timer lets the midship end be seen sending it closing, shown as 10001.
    bossAttackTimers[MidshipHatchTimer] = 30;
    ASSERT_TRUE(IsLockOnTarget(enemy.lockOnTarget[c.row])) << c.row;
    // Pointing both lock fields at the section's point makes the kill count as a full lock, shown
    // by banner value 3.
    player.fullLockTarget[0] = player.lastCentreHitTarget[0] = enemy.lockOnTarget[c.row];
    fullLockBanner.age[0] = 0;
    ShootAt(c.dx, c.dy);
    Frame();
    ClearShots();
    EXPECT_EQ(fullLockBanner.age[0], 1) << c.row << ": the full-lock bonus";
    EXPECT_EQ(fullLockBanner.value[0], 3) << c.row;
    // Subtracting 10 per hitBossThisFrame leaves only the kill's score.
    EXPECT_EQ(player.score[0] - before - 10 * player.hitBossThisFrame[0], c.score) << c.row;
    EXPECT_EQ(enemy.alive[c.row], 0) << c.row;
    EXPECT_EQ(enemy.killer[c.row], 0) << c.row;
    EXPECT_EQ(enemy.lockOnTarget[c.row], -1) << c.row;
    EXPECT_EQ(enemy.age[c.row], 20001) << "its script ran once already";
    EXPECT_GT(LiveExplosions(), 0) << c.row;
    if (c.row == Midship) {
      EXPECT_EQ(midshipLife, 1);
      EXPECT_EQ(bossAttackTimers[MidshipHatchTimer], 10001) << "sent closing, then drawn";
    }
    // Drawn as a wreck only once its script has ended (age 20007); the
    // midship section keeps its hit points (its drawing follows its lives).
    const int hp = enemy.hitPoints[c.row];
    // The hit points hold until the age passes 20007. After that the wrecks read -15000, while the
    // midship section keeps its own.
    while (enemy.age[c.row] <= 20007) {
      EXPECT_EQ(enemy.hitPoints[c.row], hp) << c.row << " age " << enemy.age[c.row];
      Frame();
    }
    EXPECT_EQ(enemy.hitPoints[c.row], c.row == Midship ? hp : -15000) << c.row;
    EXPECT_EQ(ValtierWrecked(c.row), c.row != Midship) << c.row;
  }
}

// One bullet sits 50 to the right of the stern point. The expected 2800 is the stern's 1350 at the
// popup's multiplier 2, plus 100 with that bullet.
TEST_F(ValtierTest, LockShotEndCountsTheCancelledBullets) {
  RunToT(1400);
  const int64_t before = player.score[0];
  enemy.hitPoints[Stern] = 20;
  ClearEnemyBulletPool();
  Bullet(ValtierPointX(Stern).Value() + 50, ValtierPointY(Stern).Value());
  ClearShots();
  LockShot(0, (ValtierX() - Real(380)).Value(), (ValtierY() - cameraY - Real(300)).Value());
  Frame();
  ClearShots();
  EXPECT_EQ(player.score[0] - before - 10 * player.hitBossThisFrame[0], 1350 * 2 + 100);
  EXPECT_EQ(destructionPopup.multiplier[0], 2);
}

// Only these three cases are covered: one player with 4 lives raises the rank by 1, with 5 lives
// by 2, and two players with 5 lives by 1.
TEST_F(ValtierTest, HullEndCancelsTheScreenAndRaisesTheRank) {
  struct Case {
    int players, lives, rise;
  } cases[] = {{1, 4, 1}, {1, 5, 2}, {2, 5, 1}};
  for (const Case& c : cases) {
    Begin(2, c.players);
    player.lives[0] = c.lives;
    RunToT(3100);
    // With a gauge of 20, one 20-damage shot ends the hull in this frame.
    bossGauge = 20;
    const int64_t before = player.score[0];
    ClearEnemyBulletPool();
    // A bullet far from the ship shows that the cancel covers the whole screen.
    const int far = Bullet(600, 400);
    player.fullLockTarget[0] = player.lastCentreHitTarget[0] = enemy.lockOnTarget[Hull];
    ShootAt(-200, -100);
    Frame();
    ClearShots();
    EXPECT_EQ(bossPhase, 3) << c.players << " " << c.lives;
    EXPECT_EQ(fullLockBanner.value[0], 5) << "the full-lock bonus";
    EXPECT_EQ(player.score[0] - before - 10 * player.hitBossThisFrame[0], 2800);
    EXPECT_EQ(enemyBullet.state[far], 0) << "every bullet on the screen is cancelled";
    EXPECT_EQ(dynamicRank, c.rise) << c.players << " " << c.lives;
    EXPECT_EQ(bossGaugeTimer, 10000000);
    EXPECT_EQ(bossGauge, 0);
    EXPECT_EQ(largeEnemyPresent, 0);
    EXPECT_EQ(bossCounters[ValtierDestructionCounter], 1) << "the sequence began in the same frame";
    for (int row = Bow; row <= Midship; ++row) {
      EXPECT_EQ(enemy.alive[row], 0) << row;
      EXPECT_EQ(enemy.killer[row], 0) << row;
      EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
    }
  }
}

// Until the destruction counter reaches 320, the end counter stays 0, the bow keeps speed 1.1 and
// the vanish timer is held at 20.
TEST_F(ValtierTest, DestructionBreaksTheShipAndItSinks) {
  RunToT(3100);
  bossGauge = 20;
  ShootAt(-200, -100);
  Frame();
  ClearShots();
  while (bossCounters[ValtierDestructionCounter] < 320) {
    Frame();
    EXPECT_EQ(bossEndCounter, 0);
    EXPECT_EQ(enemy.speed[Bow], Real(1.1));
    EXPECT_EQ(bulletVanishTimer, 20);
  }
  // Every slot is filled with 7 so that the break-up frame's clearing of exactly the first 50
  // slots can be seen.
  for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 7;
  Frame();
  EXPECT_EQ(bossEndCounter, 993) << "992, counted in the same frame";
  EXPECT_EQ(bossPhase, 4);
  EXPECT_EQ(whiteOverlayTimer, 80);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(explosion.state[i], 0) << i;
  for (int i = 50; i < ExplosionCapacity; ++i) EXPECT_EQ(explosion.state[i], 7) << i;

  const int tally = runTally;
  while (bossEndCounter < 1000) Frame();
  // The frame after the end counter reaches 1000 adds one to runTally and runs the bow's and
  // stern's scripts again from age 20000.
  Frame();
  EXPECT_EQ(runTally, tally + 1);
  EXPECT_EQ(enemy.age[Bow], 20000) << "the bow's and stern's scripts run once more";
  EXPECT_EQ(enemy.age[Stern], 20000);
  EXPECT_EQ(heavyShakeSlowMotion, 2);
  EXPECT_EQ(sternDriftX, Real(0));
  Frame();
  EXPECT_EQ(enemy.age[Bow], 20001);
  while (bossEndCounter < 1400) Frame();
  EXPECT_GT(enemy.speed[Bow], Real(0));
  Frame();
  EXPECT_EQ(enemy.speed[Bow], Real(0)) << "the wreck stops at 1400";
  EXPECT_GT(bowDriftY, sternDriftY) << "the halves drift apart";
  // This leaves 11449 run; the wreck is switched off on the next frame, and the rank raised by the
  // kill remains.
  RunToFrame(11450);
  EXPECT_EQ(midBossActive, 1) << "the wreck stays to stage frame 11449";
  Frame();
  EXPECT_EQ(midBossActive, 0);
  EXPECT_EQ(dynamicRank, 1);
}

// At 10809 a shot still costs 20. From 10810 neither shots nor a bomb covering the whole ship
// reach the gauge, every point is released and the hull's clock is parked at 10000.
TEST_F(ValtierTest, AtTheTimeLimitTheShipStopsTakingHitsAndSteamsOff) {
  RunToFrame(10809);
  const int gauge = bossGauge;
  ShootAt(-200, -100);
  Frame();
  EXPECT_EQ(bossGauge, gauge - 20) << "stage frame 10809 still counts";
  EXPECT_TRUE(IsLockOnTarget(enemy.lockOnTarget[Hull]));
  ShootAt(-200, -100);
  Frame();
  EXPECT_EQ(sceneFrame, 10810);
  EXPECT_EQ(bossGauge, gauge - 20) << "no hit test from 10810";
  EXPECT_EQ(bossGaugeTimer, 10000000);
  for (int row = Bow; row <= Midship; ++row) EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
  EXPECT_EQ(bossAttackTimers[HullAttackClock], 10000) << "the hull's fire ends";
  BlastAt(ValtierPointX(Hull), ValtierPointY(Hull), 2000);
  Frame();
  ClearBlast();
  ClearShots();
  EXPECT_EQ(bossGauge, gauge - 20) << "nor a bomb";
  for (int row = Bow; row <= Midship; ++row) EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
  RunToFrame(11450);
  EXPECT_EQ(midBossActive, 1);
  Frame();
  EXPECT_EQ(midBossActive, 0);
  EXPECT_EQ(largeEnemyPresent, 0);
  // The ship was never destroyed, so the end counter and the phase stay 0 and the rank is not
  // raised.
  EXPECT_EQ(bossEndCounter, 0) << "the schedule's late spawns after a kill do not come";
  EXPECT_EQ(dynamicRank, 0);
  EXPECT_EQ(bossPhase, 0);
}

}  // namespace
