// Gadget: the arrival and the first hittable age, the two forms on one
// gauge, the pods, the time limit and the escape, the wreck with the scene's
// jump and the hangar explosion, the volleys of every difficulty, and whole
// fights with the engine behind.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "game/stages/stage2/gadget_fixture.h"

namespace {

class GadgetTest : public Stage2PieceTest {
 protected:
  // Kills the first form with one normal shot (the gauge set to leave it 20).
  static void KillFirstForm() {
    // The one gauge holds both forms, and the second form's life is 27000, so a gauge 20 above
    // that lets a single normal shot worth 20 end the first form exactly.
    bossGauge = 27000 + 20;
    // The offset (-50, 0) from the core is the point every test here uses to hit the core itself
    // rather than a pod.
    ShootCore(-50, 0);
    Frame();
    ClearShots();
  }
  // Runs the second form to its 121st frame (vulnerable again) and kills it.
  static void KillSecondForm() {
    while (bossCounters[1] <= 120) Frame();
    // With 20 left, the one shot empties the gauge and ends the second form.
    bossGauge = 20;
    ShootCore(-50, 0);
    Frame();
    ClearShots();
  }
};

TEST_F(GadgetTest, ArrivesHiddenAndBecomesHittableAtAge165) {
  SpawnGadget();
  EXPECT_EQ(midBossActive, 1);
  Frame();
  EXPECT_EQ(enemySpawnCount, 1);
  EXPECT_EQ(enemy.hitPoints[Front], 3000);
  EXPECT_EQ(enemy.hitPoints[Rear], 3000);
  EXPECT_EQ(bossTimeLimit, 4300);
  // One frame has already run, so the core has moved from -325 by 8 along heading 0.3521: 8 × cos
  // 0.3521 ≈ 7.51, giving x ≈ -317.49.
  EXPECT_EQ(enemy.x[Core], Real(-325) + Real(8) * Cos(Real(0.3521)));
  for (int row = 10; row <= 19; ++row) EXPECT_EQ(enemy.alive[row], 0) << row;
  EXPECT_EQ(largeEnemyPresent, 1) << "set at the end of every frame";

  // The gauge appears at age 38; the craft turns back and opens to hits at 165.
  struct Checkpoint {
    // Each checkpoint gives an age and the gauge, gauge timer and alive flag expected after that
    // age's frame has run.
    int age, gauge, gaugeTimer, alive;
  } checkpoints[] = {{37, 0, 0, 0}, {38, 75000, 1, 0}, {164, 75000, 1, 0}, {165, 75000, 1, 1}};
  for (const Checkpoint& c : checkpoints) {
    // RunToAge stops before the frame at that age, so the next Frame runs exactly that age.
    RunToAge(c.age);
    Frame();
    EXPECT_EQ(bossGauge, c.gauge) << c.age;
    EXPECT_EQ(bossGaugeMax, c.gauge) << c.age;
    EXPECT_EQ(bossGaugeTimer, c.gaugeTimer) << c.age;
    for (int row = 10; row <= 12; ++row) EXPECT_EQ(enemy.alive[row], c.alive) << c.age << " row " << row;
  }
  // 3.4937 is π + 0.3521, the arrival heading reversed: the craft has turned back.
  EXPECT_NEAR(enemy.heading[Core].Value(), 3.493692653589793, 0.031);
  Frame();
  // Lock-on sizes: the core 1000, each pod 350.
  const int sizes[3] = {1000, 350, 350};
  for (int row = 10; row <= 12; ++row) {
    const int t = enemy.lockOnTarget[row];
    ASSERT_TRUE(IsLockOnTarget(t)) << row;
    EXPECT_EQ(lockOnTarget.size[t], sizes[row - 10]) << row;
  }
}

// The age is read before the frame, so firstHit is the age at which the shot first lowers the
// gauge by one normal shot's 20.
TEST_F(GadgetTest, FirstShotThatCountsIsAtAge165) {
  SpawnGadget();
  RunToAge(150);
  int firstHit = -1;
  // The bound at age 200 ends the loop if no shot ever counts.
  while (firstHit < 0 && enemy.age[Core] < 200) {
    const int age = enemy.age[Core];
    ShootCore(-50, 0);
    Frame();
    if (bossGauge == 75000 - 20) firstHit = age;
  }
  EXPECT_EQ(firstHit, 165);
}

TEST_F(GadgetTest, BothFormsLiveOnOneGaugeAndScoreAtTheirEnds) {
  SpawnGadget();
  RunToAge(170);
  KillFirstForm();
  EXPECT_EQ(bossPhase, 1);
  // 800 for ending the first form plus 10 for the frame's hit.
  EXPECT_EQ(player.score[0], 800 + 10) << "the kill and the frame's hit score";
  EXPECT_EQ(bossGauge, 27000) << "the second form's life";
  EXPECT_EQ(bossGaugeMax, 75000);
  EXPECT_EQ(enemy.alive[Core], 0) << "the transformation";
  // Ending the first form does not count as a kill; only the second form's end raises
  // enemyKillCount.
  EXPECT_EQ(enemyKillCount, 0);
  while (bossCounters[1] < 120) {
    Frame();
    EXPECT_EQ(enemy.alive[Core], 0) << bossCounters[1];
  }
  Frame();
  EXPECT_EQ(enemy.alive[Core], 1) << "vulnerable again at frame 120";
  EXPECT_EQ(enemy.alive[Front], 1) << "a pod with hit points returns";
  Frame();
  EXPECT_EQ(enemy.hitPoints[Core], 27000);
  KillSecondForm();
  EXPECT_EQ(bossPhase, 2);
  // The earlier 810, then 1000 for the second form's end and 10 for the hit.
  EXPECT_EQ(player.score[0], 810 + 1000 + 10);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(runTally, 3);
  EXPECT_EQ(bossGaugeTimer, 10000000) << "the gauge fades out";
  EXPECT_EQ(enemy.alive[Core], 0);
}

TEST_F(GadgetTest, FormChangeWaitsForTheBossInvulnerabilityToEnd) {
  SpawnGadget();
  RunToAge(170);
  // With the boss invulnerable the gauge still drops and the core's hit points reach 0, but the
  // phase is held until the flag clears.
  bossInvulnerable = 1;
  KillFirstForm();
  EXPECT_EQ(bossPhase, 0);
  EXPECT_EQ(enemy.hitPoints[Core], 0);
  EXPECT_EQ(bossGauge, 27000);
  Frame();
  EXPECT_EQ(bossPhase, 0);
  bossInvulnerable = 0;
  Frame();
  EXPECT_EQ(bossPhase, 1);
}

TEST_F(GadgetTest, PodsScoreTheirKillerAndKnockTheCraftAway) {
  // The front pod to a normal shot, the rear pod to a lock shot that
  // cancels one bullet (multiplier 2, the bullet pays 100).
  SpawnGadget();
  RunToAge(170);
  enemy.hitPoints[Front] = 10;
  // The front pod sits at (+100, -100) from the core and moves with the craft's bob, so withBob is
  // needed to land the shot on it.
  ShootCore(100, -100, true);
  Frame();
  ClearShots();
  // A downed pod's age jumps to 10001 and it stays alive through its recoil, which ends at age
  // 10150 (see the loop below).
  EXPECT_EQ(enemy.age[Front], 10001);
  EXPECT_EQ(enemy.alive[Front], 1) << "alive until its recoil ends";
  EXPECT_EQ(enemy.lockOnTarget[Front], -1);
  EXPECT_EQ(enemy.killer[Front], 0);
  EXPECT_EQ(player.score[0], 550 + 10);
  // The pod's fall sets the core heading to π - 0.69, along which the recoil then moves it.
  EXPECT_NEAR(enemy.heading[Core].Value(), 3.141592653589793 - 0.69, 1e-6) << "knocked along A";
  const Real x = enemy.x[Core];
  Frame();
  EXPECT_NE(enemy.x[Core], x) << "the recoil pushes";
  while (enemy.age[Front] < 10150) Frame();
  EXPECT_EQ(enemy.alive[Front], 0);

  enemy.hitPoints[Rear] = 10;
  ClearEnemyBulletPool();
  // The enemy bullet the lock shot cancels; with it the lock multiplier is 2, so the pod pays 550
  // × 2 and the bullet 100.
  Bullet((enemy.x[Core] - Real(300)).Value(), (enemy.y[Core] + Real(30) + gadgetBob).Value());
  ClearShots();
  LockShot(0, (enemy.x[Core] - Real(250)).Value(), (enemy.y[Core] + Real(20) + gadgetBob - cameraY).Value());
  const int64_t before = player.score[0];
  Frame();
  ClearShots();
  EXPECT_EQ(enemy.age[Rear], 10001);
  // 550 × 2 for the rear pod, 100 for the cancelled bullet, 10 for the hit: 1210.
  EXPECT_EQ(player.score[0] - before, 550 * 2 + 100 + 10);
  EXPECT_EQ(destructionPopup.multiplier[0], 2);
}

TEST_F(GadgetTest, PodDownedByABombIsCreditedToTheBombsOwner) {
  playerCount = 2;
  SpawnGadget();
  RunToAge(170);
  enemy.hitPoints[Front] = 50;
  // A stale killer must not be credited; the pod's killer has to come from bombOwner.
  killer = 0;  // a stale killer from an earlier hit
  bombOwner = 1;
  // A live blast of radius 100 centred (119, -113) from the core: about 23 from the front pod at
  // (100, -100), but √(119² + 113²) ≈ 164 from the core.
  bomb.state[0] = 150;
  bomb.blastRadius[0] = 100;
  bomb.x[0] = enemy.x[Core] + Real(119);
  bomb.y[0] = enemy.y[Core] - Real(113) + gadgetBob;
  Frame();
  EXPECT_EQ(enemy.age[Front], 10001);
  EXPECT_EQ(enemy.killer[Front], 1);
  EXPECT_EQ(player.score[1], 550);
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(bossGauge, 75000) << "the core was out of the blast";
}

TEST_F(GadgetTest, TimeLimitStopsEverythingAndTheCraftClimbsAway) {
  SpawnGadget();
  RunToAge(170);
  // 4299 is the last age before the time limit of 4300 set on arrival.
  enemy.age[Core] = 4299;
  ShootCore(-50, 0);
  Frame();
  EXPECT_EQ(bossGauge, 75000 - 20) << "age 4299 still counts";
  // Nonzero attack timers, so the check below shows they are frozen rather than run on at the time
  // limit.
  bossAttackTimers[3] = 50;
  bossAttackTimers[4] = 100;
  bossAttackTimers[5] = 50;
  ShootCore(-50, 0);
  // FrameVolley empties the pool first, so an empty list means the frame at age 4300 fired
  // nothing.
  const std::vector<Shot> v = FrameVolley();
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(bossAttackTimers[3], 50);
  EXPECT_EQ(bossAttackTimers[4], 100);
  EXPECT_EQ(bossAttackTimers[5], 50);
  EXPECT_EQ(bossGauge, 75000 - 20) << "no hit test at 4300";
  EXPECT_EQ(sceneAuxCounter, 1);
  EXPECT_EQ(bossGaugeTimer, 10000000);
  for (int row = 10; row <= 12; ++row) {
    EXPECT_EQ(enemy.alive[row], 0) << row;
    EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
  }
  // The time limit also frees every lock-on slot, not only the pods' and the core's.
  for (int t = 0; t < LockOnTargetCapacity; ++t) EXPECT_EQ(lockOnTarget.inUse[t], 0) << t;
  int frames = 0;
  // The cap of 1000 frames bounds the climb if the craft never leaves.
  while (midBossActive > 0 && frames < 1000) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(midBossActive, 0);
  EXPECT_EQ(largeEnemyPresent, 0);
  EXPECT_GT(enemy.x[Core], Real(1200));
  EXPECT_GT(enemy.hitPoints[Core], 0) << "the scene takes this for an escape";
}

TEST_F(GadgetTest, EscapeWaitsOutTheTransformation) {
  SpawnGadget();
  RunToAge(170);
  // At 4250 the time limit of 4300 falls about 50 frames into the 120-frame transformation, so the
  // escape must wait for it.
  enemy.age[Core] = 4250;
  KillFirstForm();
  ASSERT_EQ(bossPhase, 1);
  while (bossCounters[1] <= 120) {
    Frame();
    // bossCounters[3] is the escape's counter; it must stay 0 for the whole transformation.
    EXPECT_EQ(bossCounters[3], 0) << "c1 " << bossCounters[1];
  }
  EXPECT_EQ(sceneAuxCounter, 0);
  Frame();
  EXPECT_EQ(bossCounters[3], 2) << "begun and advanced in the frame after c1 = 120";
  EXPECT_EQ(sceneAuxCounter, 1);
  EXPECT_EQ(enemy.alive[Core], 0);
  while (midBossActive > 0) Frame();
  EXPECT_EQ(largeEnemyPresent, 0);
}

TEST_F(GadgetTest, WreckRaisesTheRankByDifficultyAndScore) {
  struct Case {
    int difficulty;
    int64_t otherScore;  // side 1 does not play; side 0 scores about 1,800 here
    int rankUp;
  } cases[] = {
      {2, 0, 1}, {2, 7000000, 2}, {2, 6990000, 1}, {1, 7000000, 0}, {0, 9000000, 0}, {4, 7000000, 2}, {3, 0, 1},
  };
  for (const Case& c : cases) {
    // Each case restarts from the fixture's starting state before choosing its difficulty.
    SetUp();
    SetLevel(c.difficulty);
    dynamicRank = 3;
    SpawnGadget();
    RunToAge(170);
    KillFirstForm();
    player.score[1] = c.otherScore;
    KillSecondForm();
    EXPECT_EQ(dynamicRank, 3 + c.rankUp) << c.difficulty << " " << c.otherScore;
    EXPECT_EQ(bulletVanishTimer, 999) << "set by the wreck's first frame";
  }
}

TEST_F(GadgetTest, WreckCrashesAfterTheScenesJumpAndBlowsTheHangarUp) {
  SpawnGadget();
  RunToAge(170);
  KillFirstForm();
  KillSecondForm();
  // bossCounters[2] counts the wreck's frames and is 1 after the kill frame.
  ASSERT_EQ(bossCounters[2], 1);
  while (bossCounters[2] < 16) {
    EXPECT_EQ(sceneAuxCounter, 0);
    Frame();
  }
  Frame();
  EXPECT_EQ(sceneAuxCounter, 1) << "the drift begins at wreck frame 16";
  while (bossCounters[2] < 300) Frame();
  bossCounters[2] = 1000;  // the scene: the scenery has reached the hangar
  enemy.hitPoints[Front] = 500;
  // For the 100 frames after the jump the craft has not crashed and a flying pod keeps its hit
  // points.
  for (int f = 0; f < 100; ++f) Frame();
  EXPECT_GT(enemy.speed[Core], Real(-0.5));
  EXPECT_EQ(enemy.hitPoints[Front], 500);
  Frame();
  EXPECT_EQ(enemy.speed[Core], Real(-0.5)) << "the crash, 100 frames after the jump";
  EXPECT_EQ(enemy.heading[Core], Real(0.355));
  EXPECT_EQ(enemy.hitPoints[Front], 0) << "the crash downs a pod still flying";
  EXPECT_EQ(enemy.age[Front], 10001);
  // The slide runs until wreck frame 1264, and bossEndCounter stays 0 until then.
  while (bossCounters[2] < 1264) {
    EXPECT_EQ(bossEndCounter, 0);
    Frame();
  }
  EXPECT_EQ(debrisSuppressed, 1);
  EXPECT_EQ(bossEndCounter, 1000) << "999 at the slide's end, advanced in the same frame";
  EXPECT_EQ(stageEventFlag, 0);
  EXPECT_EQ(midBossActive, 1);
  Frame();
  EXPECT_EQ(stageEventFlag, 1) << "the hangar is destroyed";
  EXPECT_EQ(bossEndCounter, 1001);
  EXPECT_EQ(whiteOverlayTimer, 55);
  // last keeps the counter's value before the frame that ends the boss, when the counter is
  // cleared.
  int last = 0;
  while (midBossActive > 0) {
    last = bossEndCounter;
    Frame();
  }
  EXPECT_EQ(last, 1039) << "outside code sees the counter up to 1039";
  EXPECT_EQ(bossEndCounter, 0);
  EXPECT_EQ(largeEnemyPresent, 0);
  EXPECT_EQ(stageEventFlag, 1);
  EXPECT_LT(enemy.hitPoints[Core], 1) << "the scene takes this for a destruction";
}

TEST_F(GadgetTest, BossSideStaysASideForEveryScoreSeed) {
  struct Case {
    int32_t seed;
    int multiplier;
    int side;
  } cases[] = {
      {0, 100, 0}, {15, 0, 1}, {5, 0, 0}, {-15, 0, 1}, {std::numeric_limits<int32_t>::min(), 1000, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    scoreSeed = c.seed;
    topMultiplier = c.multiplier;
    SpawnGadget();
    Frame();
    if (c.side >= 0) {
      EXPECT_EQ(bossAuxFlag, c.side) << c.seed;
    }
    EXPECT_TRUE(bossAuxFlag == 0 || bossAuxFlag == 1) << c.seed;
    RunToAge(170);
    KillFirstForm();
    while (bossCounters[1] <= 155) Frame();
    EXPECT_TRUE(bossAuxFlag == 0 || bossAuxFlag == 1) << c.seed << " at the second form's hash";
  }
}

// Per difficulty, for scoreSeed 0 and topMultiplier 100 from stage frame
// 3330: the bullets of the first form's first cycle by volley, and the first
// volley of each second-form family.
TEST_F(GadgetTest, VolleysByDifficulty) {
  struct Case {
    int difficulty;
    int ring, gun0, gun1, burst, gunFan, fan, firstFan;
    int spiral, secondRing, twin;
  } cases[] = {
      {0, 33, 21, 40, 0, 24, 44, 4, 3, 7, 0},           {1, 56, 45, 40, 296, 32, 77, 5, 4, 11, 2},
      {2, 96, 78, 80, 296, 40, 116, 8, 5, 15, 2},       {3, 240, 204, 192, 396, 120, 180, 9, 5, 18, 2},
      {4, 448, 336, 480, 396, 64, 456, 12, 11, 0, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    SetLevel(c.difficulty);
    // x is 1 only on difficulty 4 and v only on difficulty 3, so each volley type is picked as
    // base + offset × x, e.g. the fan is 37, or 334 on Extreme.
    const int x = c.difficulty == 4 ? 1 : 0;
    const int v = c.difficulty == 3 ? 1 : 0;
    const int intensity = v + x;  // the first cycle
    SpawnGadget();
    std::map<int, int> total;
    int firstFan = 0;
    std::vector<Shot> fan;
    // bossCycleCount stays 0 through the first form's first cycle, so this counts exactly that
    // cycle.
    while (bossCycleCount == 0) {
      const std::vector<Shot> v = FrameVolley();
      for (const Shot& s : v) total[s.type] += 1;
      const int n = CountType(v, 37 + 297 * x);
      if (firstFan == 0 && n > 0) {
        firstFan = n;
        fan = v;
      }
      if (x == 1) {
        // The Extreme rings stand still 30 px from their centres.
        const double cx = enemy.x[Core].Value(), cy = enemy.y[Core].Value() + gadgetBob.Value();
        for (const Shot& s : v) {
          if (s.type != 335) continue;
          EXPECT_EQ(s.speed, 0.0);
          const double d0 = std::hypot(s.x - (cx - 39), s.y - (cy - 77));
          const double d1 = std::hypot(s.x - (cx - 125), s.y - (cy - 50));
          EXPECT_NEAR(std::min(d0, d1), 30.0, 0.01);
        }
      }
    }
    const int d = c.difficulty;
    EXPECT_EQ(total[209 + 126 * x], c.ring) << d;
    EXPECT_EQ(total[34 + 272 * x], c.gun0) << d;
    // Below Extreme the second gun's count is split over types 123 and 103.
    EXPECT_EQ(x ? total[316] : total[123] + total[103], c.gun1) << d;
    EXPECT_EQ(total[36 + 289 * x], c.burst) << d;
    EXPECT_EQ(total[3 + 300 * x], c.gunFan) << d;
    EXPECT_EQ(total[37 + 297 * x], c.fan) << d;
    EXPECT_EQ(firstFan, c.firstFan) << d;
    // The first fan volley (c5 = 0): centred on 0.351, spacing 2 sp5, bent
    // by 0.3 on Extreme (bossSide 0).
    const double sp5 = x ? 0.047 : 0.1 - 0.01 * intensity - 0.01 * v - (firstFan - 8) * (0.06 - 0.02 * v) / 3;
    int i = 0;
    for (const Shot& s : fan) {
      if (s.type != 37 + 297 * x) continue;
      // Bullet i of n sits at 0.351 - (n - 1)·sp5 + 2i·sp5, so the fan is symmetric about 0.351,
      // shifted by 0.3 on Extreme.
      EXPECT_NEAR(s.angle, 0.350970793 - (firstFan - 1) * sp5 + 2 * i * sp5 + 0.3 * x, 1e-5) << d << " bullet " << i;
      EXPECT_EQ(s.param, 201);
      ++i;
    }

    // The second form.
    ClearEnemyBulletPool();
    KillFirstForm();
    int spiral = -1;
    int secondRing = 0;
    int twin = 0;
    while (bossCounters[1] < 300) {
      const int c1 = bossCounters[1];
      const std::vector<Shot> v = FrameVolley();
      // The spiral is counted only on the frame at c1 = 155 and the twin volley at c1 = 195, while
      // the ring is taken from the first frame that fires type 34.
      if (c1 == 155) spiral = CountType(v, 35 + 269 * x);
      if (secondRing == 0) secondRing = CountType(v, 34);
      if (c1 == 195) twin = CountType(v, 215 + 121 * x);
    }
    EXPECT_EQ(spiral, c.spiral) << d;
    EXPECT_EQ(secondRing, c.secondRing) << d;
    EXPECT_EQ(twin, c.twin) << d;
  }
}

// Whole fights with the engine behind, on every difficulty: the craft is
// worn down (the gauge lowered every frame, the pods shot off) and crashes
// after the scene's jump; on Extreme it also escapes. Run under the
// sanitizer build, this keeps every index in range.
TEST_F(GadgetTest, WholeFightsEndOnEveryDifficulty) {
  for (int d = 0; d < 5; ++d) {
    for (int escape : {0, 1}) {
      // Only Extreme gets an escape run.
      if (escape == 1 && d != 4) continue;
      SetUp();
      SetLevel(d);
      SpawnGadget();
      int frames = 0;
      while (midBossActive > 0 && frames < 12000) {
        // The gauge is worn down by 120 a frame while the core lives; escape runs never lower it,
        // so those runs end by the time limit.
        if (escape == 0 && enemy.alive[Core] > 0 && bossGauge > 0) bossGauge -= 120;
        ClearShots();
        // At age 300 the front pod is given 1 hit point and shot, so every fight also downs a pod.
        if (escape == 0 && enemy.age[Core] == 300) {
          enemy.hitPoints[Front] = 1;
          ShootCore(100, -100, true);
        }
        // Jumping the wreck counter from 200 to 1000 stands in for the scene's jump, as in the
        // crash test above.
        if (bossCounters[2] == 200) bossCounters[2] = 1000;
        // Ships that cannot be hit let the fight run its whole length.
        for (int side = 0; side < SideCount; ++side) player.invulnerableTimer[side] = 1000000;
        FullFrame();
        ++frames;
      }
      EXPECT_EQ(midBossActive, 0) << d << " " << escape;
      // stageEventFlag becomes 1 only when the wreck blows the hangar up, so escapes leave it 0.
      EXPECT_EQ(stageEventFlag, escape ? 0 : 1) << d;
      EXPECT_EQ(largeEnemyPresent, 0) << d;
    }
  }
}

}  // namespace
