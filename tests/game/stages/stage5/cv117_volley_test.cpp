// CV-117's fire: the first volley of a few weapons of each phase on every
// difficulty (bullet types and counts), the full pool's drop rule, and the
// carrier's pseudo-random values and explosion points pinned.
#include <vector>

#include "cv117_fixture.h"

namespace {

class Cv117VolleyTest : public Cv117Test {
 protected:
  // The first volley of each weapon, counted by bullet type.
  struct Log {
    int ring, spiral, battery0, twin1, twin2;        // phase 0
    int turret, turretFan, turretFans, turretLines;  // phase 1
    int battery2, followUp, ring2a, ring2b, spray;   // phase 2
    int spread, cannonFan, exFan, exRing;            // phase 3
    int cannon;                                      // phase 4
  };

  static void First(int& slot, int n) {
    if (slot == 0) slot = n;
  }

  static Log Gather(int difficulty) {
    const int EX = difficulty == 4 ? 1 : 0;
    Log log{};
    while (bossPhase == 0) {
      const std::vector<LoggedBullet> v = FrameVolley();
      First(log.ring, CountBulletType(v, 23));
      First(log.spiral, EX ? CountBulletType(v, 325) + CountBulletType(v, 318) : CountBulletType(v, 9));
      First(log.battery0, CountBulletType(v, EX ? 374 : 211));
      First(log.twin1, CountBulletType(v, EX ? 323 : 60));
      First(log.twin2, CountBulletType(v, EX ? 368 : 34));
    }
    while (bossCounters[Phase1Clock] < 830) {
      const int k = bossCounters[Phase1Clock];
      const std::vector<LoggedBullet> v = FrameVolley();
      First(log.turret, CountBulletType(v, EX ? 375 : 119));
      First(log.turretFan, CountBulletType(v, 207));
      const int lineType = CountBulletType(v, EX ? 316 : 103);
      if (k < 820) First(log.turretFans, lineType);
      if (k >= 820) First(log.turretLines, lineType);
    }
    EnterPhase(2);
    while (bossCounters[Phase2Clock] < 880) {
      const std::vector<LoggedBullet> v = FrameVolley();
      First(log.battery2, CountBulletType(v, EX ? 376 : 211));
      First(log.followUp, CountBulletType(v, EX ? 308 : 102));
      First(log.ring2a, CountBulletType(v, 209));
      First(log.ring2b, CountBulletType(v, 208));
      First(log.spray, CountBulletType(v, 373));
    }
    EnterPhase(3);
    while (bossCounters[Phase3Clock] < 300) {
      const std::vector<LoggedBullet> v = FrameVolley();
      First(log.spread, CountBulletType(v, 57));
      First(log.cannonFan, CountBulletType(v, 134));
      First(log.exFan, CountBulletType(v, 372));
      First(log.exRing, CountBulletType(v, 306));
    }
    EnterPhase(4);
    while (bossCounters[Phase4Clock] < 380) {
      const std::vector<LoggedBullet> v = FrameVolley();
      First(log.cannon, CountBulletType(v, EX ? 371 : 59));
    }
    return log;
  }
};

TEST_F(Cv117VolleyTest, FirstVolleysOfEveryDifficulty) {
  struct Row {
    int difficulty;
    Log log;
  } rows[] = {
      // phase 0: ring, spiral, battery, twin fan 1, twin fan 2; phase 1: turret
      // shot, its aimed fan, turret fans, turret lines; phase 2: battery,
      // follow-up fan, ring 0, ring 1, Extreme spray; phase 3: spreads, fan,
      // Extreme fan and ring; phase 4: a cannon's rings
      {0, {13, 15, 4, 4, 5, 1, 8, 14, 6, 6, 5, 6, 4, 0, 3, 7, 0, 0, 10}},
      {1, {13, 18, 6, 4, 8, 1, 11, 18, 3, 10, 8, 6, 4, 0, 9, 11, 0, 0, 11}},
      {2, {13, 21, 10, 4, 11, 2, 15, 22, 8, 14, 11, 6, 4, 0, 12, 15, 0, 0, 13}},
      {3, {26, 21, 10, 4, 15, 5, 21, 32, 10, 14, 26, 7, 5, 0, 15, 19, 0, 0, 20}},
      {4, {0, 120, 4, 8, 13, 1, 0, 0, 25, 1, 13, 0, 0, 5, 0, 0, 10, 85, 16}},
  };
  for (const Row& r : rows) {
    Begin(r.difficulty, 1);
    const Log got = Gather(r.difficulty);
    const Log& want = r.log;
    const int d = r.difficulty;
    EXPECT_EQ(got.ring, want.ring) << d;
    EXPECT_EQ(got.spiral, want.spiral) << d;
    EXPECT_EQ(got.battery0, want.battery0) << d;
    EXPECT_EQ(got.twin1, want.twin1) << d;
    EXPECT_EQ(got.twin2, want.twin2) << d;
    EXPECT_EQ(got.turret, want.turret) << d;
    EXPECT_EQ(got.turretFan, want.turretFan) << d;
    EXPECT_EQ(got.turretFans, want.turretFans) << d;
    EXPECT_EQ(got.turretLines, want.turretLines) << d;
    EXPECT_EQ(got.battery2, want.battery2) << d;
    EXPECT_EQ(got.followUp, want.followUp) << d;
    EXPECT_EQ(got.ring2a, want.ring2a) << d;
    EXPECT_EQ(got.ring2b, want.ring2b) << d;
    EXPECT_EQ(got.spray, want.spray) << d;
    EXPECT_EQ(got.spread, want.spread) << d;
    EXPECT_EQ(got.cannonFan, want.cannonFan) << d;
    EXPECT_EQ(got.exFan, want.exFan) << d;
    EXPECT_EQ(got.exRing, want.exRing) << d;
    EXPECT_EQ(got.cannon, want.cannon) << d;
  }
}

// A full pool drops single bullets and the volley goes on; a downward search
// stops at index 1.
TEST_F(Cv117VolleyTest, FullPoolDropsBullets) {
  RunTo(1100);
  ClearEnemyBulletPool();
  for (int i = 4; i < enemyBulletLimit; ++i) enemyBullet.state[i] = 5;
  bossAttackTimers[WeaponTimerA] = 1;  // a ring volley of 13, searching downward
  Frame();
  EXPECT_EQ(enemyBullet.state[0], 0);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(enemyBullet.state[i], 1) << i;
    EXPECT_EQ(enemyBullet.type[i], 23) << i;
  }
  for (int i = enemyBulletLimit; i < EnemyBulletCapacity; ++i) EXPECT_EQ(enemyBullet.state[i], 0) << i;
}

// The Extreme turret shot's parameter takes f^2 mod 21 with the game's
// 32-bit wrap once the frame count passes 46341.
TEST_F(Cv117VolleyTest, ExtremeTurretParameterWrapsWithTheFrameCount) {
  Begin(4, 1);
  RunTo(1100);
  bossPhase = 1;
  bossCounters[Phase1Clock] = 100;
  bossAttackTimers[WeaponTimerA] = 1;
  scoreSeed = -37;
  playFrame = 46349;  // 46350 in the frame: 46350^2 wraps to -2146644796
  const std::vector<LoggedBullet> v = FrameVolley();
  ASSERT_EQ(CountBulletType(v, 375), 1);
  EXPECT_EQ(v[0].param, 1000 * (-13 / 2 - 16) + 1);
}

// The carrier's pseudo-random values and the explosion points of its
// scripts are pure functions of the counters: pinned.
TEST_F(Cv117VolleyTest, HashesAndExplosionPointsArePinned) {
  EXPECT_EQ(CarrierHash({0}), 78);
  EXPECT_EQ(CarrierHash({1, 2, 3}), 37);
  EXPECT_EQ(CarrierHash({-5, 46341, 2147483647}), 2);
  EXPECT_EQ(CarrierMix({123456, 250, 20000}), 430152374u);
  scoreSeed = 123456;
  topMultiplier = 250;
  sceneFrame = 20000;
  bossCounters[Phase0Clock] = 1829;
  enemy.killer[Core] = 0;
  cameraX = cameraY = Real(0);
  const CarrierOrigin o{0, 0};
  struct Step {
    void (*run)(const CarrierOrigin&, int);
    int k;
    double x, y;
  } steps[] = {{RunBridgeDestruction, 4, 463, 318},  // scattered within (250..549, 140..339)
               {RunBridgeDestruction, 163, 392, 233},  // a cascade entry about (340, 210)
               {RunHullDestruction, 7, 658, 309},      // scattered within (505..984, -22..377)
               {RunDeckDestruction, 5, 624, 423}};     // a cascade entry about (634, 403)
  for (const Step& s : steps) {
    ClearEffectTables();
    s.run(o, s.k);
    EXPECT_EQ(explosion.x[0].Value(), s.x) << s.k;
    EXPECT_EQ(explosion.y[0].Value(), s.y) << s.k;
  }
}

}  // namespace
