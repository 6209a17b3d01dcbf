// Camelo's volleys by difficulty, each weapon alone on the vehicle (every
// other piece removed, the carriers gone): the bullets of one full cycle of
// the arms, the tower, the cannon, the core, a small and a large turret and a
// side pod, and the pods' window, thresholds and cycle.
#include <map>

#include "tests/game/stages/stage3/camelo_fixture.h"

namespace {

constexpr const char* kLevels[] = {"Easy", "Normal", "Hard", "Very Hard", "Extreme"};

class CameloVolleyTest : public CameloTest {
 protected:
  // Into the fight on the difficulty with only the kept pieces left and the
  // carriers gone, the destruction points given.
  void Isolate(int level, std::vector<int> keep, int points) {
    SetUp();
    SetLevel(level);
    RunToFrame(FightFrame);
    for (int row = MarlinFirstRow; row < MarlinFirstRow + MarlinCount; ++row) enemy.alive[row] = 0;
    marlinActive = 0;
    RemoveAllBut(keep);
    bossPhase = points;
  }
  // The bullets of the next n frames, by type.
  static std::map<int, int> Count(int n) {
    std::map<int, int> byType;
    for (int f = 0; f < n; ++f) {
      for (const Shot& s : FrameVolley()) byType[s.type] += 1;
    }
    return byType;
  }
  static int Total(const std::map<int, int>& byType) {
    int n = 0;
    for (const auto& [type, count] : byType) n += count;
    return n;
  }
};

// Every 170 frames a leftward fan from each arm: 1 volley on Easy, 3 on
// Normal, 5 on Hard and Very Hard, 17 on Extreme, of 3 bullets (13 on
// Extreme), the later volleys faster but on Extreme.
TEST_F(CameloVolleyTest, ArmFansByDifficulty) {
  struct Case {
    int bullets, type;
    double lastSpeed;
  } cases[] = {{3, 16, 3.7}, {9, 16, 4.7}, {15, 16, 5.7}, {15, 16, 5.7}, {221, 316, 3.7}};
  for (int d = 0; d < 5; ++d) {
    Isolate(d, {LeftArm}, 0);
    std::map<int, int> byType;
    double lastSpeed = 0;
    for (int f = 0; f < 170; ++f) {
      for (const Shot& s : FrameVolley()) {
        byType[s.type] += 1;
        lastSpeed = s.speed;
      }
    }
    EXPECT_EQ(Total(byType), cases[d].bullets) << kLevels[d];
    EXPECT_EQ(byType[cases[d].type], cases[d].bullets) << kLevels[d];
    EXPECT_NEAR(lastSpeed, cases[d].lastSpeed, 1e-5) << kLevels[d];
  }
}

// The tower from 9 points on: per cycle (220 frames on Easy, else 160), its
// emitter rows and bullets; the middle row fires wider once every turret,
// the cannon and both pods are gone (g = 1).
TEST_F(CameloVolleyTest, TowerVolleysByDifficulty) {
  struct Case {
    int period, withPieces, alone, type;
  } cases[] = {{220, 8, 16, 4}, {160, 16, 16, 4}, {160, 56, 84, 4}, {160, 80, 120, 4}, {160, 198, 198, 316}};
  for (int d = 0; d < 5; ++d) {
    const Case& c = cases[d];
    Isolate(d, {Tower, Pod1}, 9);  // pod 1 stays in below 19 points
    const std::map<int, int> withPieces = Count(c.period);
    EXPECT_EQ(Total(withPieces), c.withPieces) << kLevels[d];
    Isolate(d, {Tower}, 9);
    const std::map<int, int> alone = Count(c.period);
    EXPECT_EQ(Total(alone), c.alone) << kLevels[d];
    EXPECT_EQ(alone.count(c.type), 1u) << kLevels[d];
  }
  // Below 9 points it keeps quiet.
  Isolate(2, {Tower}, 8);
  EXPECT_EQ(Total(Count(160)), 0);
}

// The cannon from 15 points on: per cycle (210 frames on Easy, else 165) two
// muzzles fire both ways 1, 1, 2, 4 or 9 bullets at 2, 3, 3, 3 or 8 volleys.
TEST_F(CameloVolleyTest, CannonVolleysByDifficulty) {
  const int period[] = {210, 165, 165, 165, 165};
  const int bullets[] = {8, 12, 24, 48, 288};
  const int type[] = {117, 117, 117, 117, 316};
  for (int d = 0; d < 5; ++d) {
    Isolate(d, {Cannon}, 15);
    const std::map<int, int> v = Count(period[d]);
    EXPECT_EQ(Total(v), bullets[d]) << kLevels[d];
    EXPECT_EQ(v.count(type[d]), 1u) << kLevels[d];
    const Real a = bossAimAngles[0];
    EXPECT_GE(a, Real(kPi.Value() - 0.3)) << kLevels[d];
    EXPECT_LE(a, Real(kPi.Value() + 0.3)) << kLevels[d];
  }
  Isolate(2, {Cannon}, 14);
  EXPECT_EQ(Total(Count(165)), 0) << "silent below 15 points";
}

// The core from core-phase frame 131: per cycle of its streams (48, 44, 40,
// 36 frames) bursts of two bullets from 4 emitters (Easy) or 8: 3 bursts on
// Easy and Normal, 5 on Hard, 6 on Very Hard, with faster extras at the last
// burst on Hard and Very Hard; on Extreme a spiral every 6 frames.
TEST_F(CameloVolleyTest, CoreVolleysByDifficulty) {
  struct Case {
    int period, bullets;
  } cases[] = {{48, 24}, {44, 48}, {40, 96}, {36, 128}, {36, 240}};
  for (int d = 0; d < 5; ++d) {
    Isolate(d, {}, 24);
    bossCounters[1] = 131;
    bossGauge = 22000;
    const std::map<int, int> v = Count(cases[d].period);
    EXPECT_EQ(Total(v), cases[d].bullets) << kLevels[d];
    if (d == 4) {
      EXPECT_EQ(v.count(366), 1u);
      EXPECT_EQ(largeEnemyPresent, 1) << "the dense fire counts as heavy on Extreme";
    } else {
      EXPECT_EQ(v.at(26), v.at(117)) << kLevels[d];
      EXPECT_EQ(v.count(22), d >= 2 ? 1u : 0u) << kLevels[d];
      EXPECT_EQ(largeEnemyPresent, 0) << kLevels[d];
    }
  }
  // Quiet up to frame 130.
  Isolate(2, {}, 24);
  bossCounters[1] = 100;
  bossGauge = 22000;
  EXPECT_EQ(Total(Count(31)), 0);
}

// A small turret (row 75) per cycle (180 frames, 260 on Normal, 20 on
// Extreme): its volleys and bullets at 0 and at 12 destruction points.
TEST_F(CameloVolleyTest, SmallTurretVolleysByDifficulty) {
  struct Case {
    int period, atZero, atTwelve;
  } cases[] = {{180, 0, 0}, {260, 2, 4}, {180, 4, 25}, {180, 4, 25}, {20, 1, 13}};
  for (int d = 0; d < 5; ++d) {
    const Case& c = cases[d];
    Isolate(d, {75}, 0);
    for (int f = 0; f < 200; ++f) Frame();  // past the start delay
    EXPECT_EQ(Total(Count(c.period)), c.atZero) << kLevels[d];
    Isolate(d, {75}, 12);
    for (int f = 0; f < 200; ++f) Frame();
    const std::map<int, int> v = Count(c.period);
    EXPECT_EQ(Total(v), c.atTwelve) << kLevels[d];
    EXPECT_EQ(v.count(d == 4 ? 306 : 116), c.atTwelve > 0 ? 1u : 0u) << kLevels[d];
  }
  // A ship next to the turret silences it.
  Isolate(2, {75}, 0);
  for (int f = 0; f < 200; ++f) Frame();
  int near = 0;
  for (int f = 0; f < 180; ++f) {
    ParkShip(0, enemy.x[75].Value() + 30, (enemy.y[75] - cameraY).Value() + 30);
    near += static_cast<int>(FrameVolley().size());
  }
  EXPECT_EQ(near, 0);
}

// A large turret (row 80) per cycle (210 frames, 110 on Extreme): volleys
// every q frames in the first 60, one bullet more on alternate volleys.
TEST_F(CameloVolleyTest, LargeTurretVolleysByDifficulty) {
  const int period[] = {210, 210, 210, 210, 110};
  const int bullets[] = {7, 10, 18, 32, 90};
  for (int d = 0; d < 5; ++d) {
    Isolate(d, {80}, 0);
    for (int f = 0; f < 200; ++f) Frame();
    const std::map<int, int> v = Count(period[d]);
    EXPECT_EQ(Total(v), bullets[d]) << kLevels[d];
    EXPECT_EQ(v.count(d == 4 ? 306 : 34), 1u) << kLevels[d];
  }
}

// With two players a large turret changes its side once a cycle.
TEST_F(CameloVolleyTest, LargeTurretsAlternateTheirSideWithTwoPlayers) {
  playerCount = 2;
  Isolate(2, {80}, 0);
  playerCount = 2;
  int changes = 0;
  for (int f = 0; f < 420; ++f) {
    const int side = enemy.targetPlayer[80];
    Frame();
    changes += enemy.targetPlayer[80] != side ? 1 : 0;
  }
  EXPECT_EQ(changes, 2);
}

// A side pod's spray over one cycle (500 frames on Easy, else 400): one
// barrel on Easy and Normal, two from Hard on, 1 + Very Hard bullets a barrel
// (4 on Extreme).
TEST_F(CameloVolleyTest, PodSprayByDifficulty) {
  const int period[] = {500, 400, 400, 400, 400};
  const int bullets[] = {26, 39, 106, 212, 424};
  for (int d = 0; d < 5; ++d) {
    Isolate(d, {Pod0}, 8);
    const std::map<int, int> v = Count(period[d]);
    EXPECT_EQ(Total(v), bullets[d]) << kLevels[d];
    EXPECT_EQ(v.count(d == 4 ? 307 : 34), 1u) << kLevels[d];
  }
}

// A pod takes hits only while it is out: cycle frames 41 to 294.
TEST_F(CameloVolleyTest, PodIsHittableOnlyWhileOut) {
  struct Case {
    int c;
    bool hit;
  } cases[] = {{40, false}, {41, true}, {200, true}, {294, true}, {295, false}, {0, false}};
  for (const Case& k : cases) {
    Isolate(2, {Pod0}, 8);
    bossAttackTimers[1] = k.c - 1 + (k.c == 0 ? 400 : 0);
    ShootRow(Pod0, 48, 28);
    Frame();
    EXPECT_EQ(enemy.hitPoints[Pod0], k.hit ? 4300 - 20 : 4300) << k.c;
    EXPECT_EQ(enemy.lockOnTarget[Pod0] != -1, k.hit && k.c != 294) << k.c << ": released at 294";
  }
}

// A pod's cycle runs only above its threshold of destruction points: 7 for
// pod 0 (4 on Very Hard), 21 for pod 1 (19 on Very Hard).
TEST_F(CameloVolleyTest, PodThresholds) {
  struct Case {
    int level, side, points;
    bool runs;
  } cases[] = {
      {2, 0, 7, false}, {2, 0, 8, true},   {3, 0, 4, false}, {3, 0, 5, true},   {0, 0, 7, false},
      {2, 1, 21, false}, {2, 1, 22, true}, {3, 1, 19, false}, {3, 1, 20, true}, {4, 1, 22, true},
  };
  for (const Case& c : cases) {
    Isolate(c.level, {Pod0, Pod1}, c.points);
    Frame();
    EXPECT_EQ(bossAttackTimers[1 + c.side], c.runs ? 1 : 0) << kLevels[c.level] << " side " << c.side << " at "
                                                             << c.points;
  }
}

}  // namespace
