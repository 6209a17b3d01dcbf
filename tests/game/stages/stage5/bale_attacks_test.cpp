// Bale's attacks: the first burst of the aimed fans on every difficulty, the
// sides its guns aim at, the gun fans that Easy never sees, the second
// life's curtain and the salvo's schedule by dynamicRank.
#include <vector>

#include "bale_fixture.h"

namespace {

class BaleAttackTest : public BaleTest {
 protected:
  // The light (type 50) and heavy (129, on Extreme 365) fans of the first
  // burst (c0 2..81), as volleys and bullets.
  struct Fans {
    int lightVolleys = 0, lightBullets = 0, heavyVolleys = 0, heavyBullets = 0;
  };
  static Fans FirstBurst(bool extreme) {
    Fans f;
    RunToC0(2);
    for (int m = 0; m < 80; ++m) {
      const std::vector<LoggedBullet> v = FrameVolley();
      const int light = CountBulletType(v, 50);
      const int heavy = CountBulletType(v, extreme ? 365 : 129);
      f.lightVolleys += light > 0 ? 1 : 0;
      f.lightBullets += light;
      f.heavyVolleys += heavy > 0 ? 1 : 0;
      f.heavyBullets += heavy;
    }
    return f;
  }
};

TEST_F(BaleAttackTest, FirstBurstOfTheAimedFans) {
  struct Row {
    int difficulty;
    Fans fans;
  } rows[] = {
      // light m 0, 2, .. below 10 + 2 (I - V - E - N), 2 (2 - E) a side;
      // heavy m 4, 6, .. below 14 + 2 (10 X - V - E - N + I), 3 (V + 1) a side
      {0, {4, 16, 4, 24}}, {1, {4, 32, 4, 24}},  {2, {5, 40, 5, 30}},
      {3, {5, 40, 5, 60}}, {4, {0, 0, 13, 156}},  // m 4..12 and 20..34, 6 a side
  };
  for (const Row& r : rows) {
    Begin(r.difficulty, 1);
    const Fans f = FirstBurst(r.difficulty == 4);
    EXPECT_EQ(f.lightVolleys, r.fans.lightVolleys) << r.difficulty;
    EXPECT_EQ(f.lightBullets, r.fans.lightBullets) << r.difficulty;
    EXPECT_EQ(f.heavyVolleys, r.fans.heavyVolleys) << r.difficulty;
    EXPECT_EQ(f.heavyBullets, r.fans.heavyBullets) << r.difficulty;
  }
}

// Each burst's first frame aims both guns, flipping the side between them;
// the light fan spreads symmetrically about the left gun's aim.
TEST_F(BaleAttackTest, GunsAimAtTheSidesInTurn) {
  for (int sides = 1; sides <= 2; ++sides) {
    Begin(2, sides);
    player.x[1] = Real(600);
    player.y[1] = Real(60);
    RunToC0(2);
    const int before = enemy.targetPlayer[Body];
    const std::vector<LoggedBullet> v = FrameVolley();
    const Real gx = BaleX() - Real(46);
    const Real gy = BaleY() + Real(10) + BaleBob();
    const int side0 = sides == 2 ? 1 - before : 0;
    const int side1 = sides == 2 ? before : 0;
    EXPECT_EQ(bossAimAngles[0], Atan2(player.y[side0] - gy, player.x[side0] - gx)) << sides;
    EXPECT_EQ(bossAimAngles[1], Atan2(player.y[side1] - gy, player.x[side1] - (BaleX() + Real(46)))) << sides;
    EXPECT_EQ(enemy.targetPlayer[Body], sides == 2 ? before : 0) << "flipped twice";
    double sum = 0;
    int n = 0;
    for (const LoggedBullet& b : v) {
      if (b.type != 50) continue;
      sum += b.angle;
      n += 1;
    }
    ASSERT_EQ(n, 8);
    EXPECT_NEAR(sum / n, bossAimAngles[0].Value(), 1e-5) << sides;
  }
}

TEST_F(BaleAttackTest, GunFansNeverOnEasy) {
  for (int difficulty = 0; difficulty <= 4; ++difficulty) {
    Begin(difficulty, 1);
    RunToC0(600);
    int fans = 0;
    while (bossCounters[ChargeClock] < 880) {
      fans += CountBulletType(FrameVolley(), difficulty == 4 ? 359 : 130);
    }
    EXPECT_EQ(fans > 0, difficulty != 0) << difficulty;
  }
}

// The curtain of the second life from c1 180: fans of type 26 over three
// sweeps, on Extreme only three rings from each side point at its start.
TEST_F(BaleAttackTest, CurtainOfTheSecondLife) {
  for (int difficulty : {2, 4}) {
    Begin(difficulty, 1);
    RunToT(1000);
    LoseALife();
    while (bossCounters[SecondLifeClock] < 180) Frame();
    int fans = 0;
    int rings = 0;
    int firstRings = -1;
    for (int c1 = 180; c1 < 430 - 162 * (difficulty == 4); ++c1) {
      const std::vector<LoggedBullet> v = FrameVolley();
      fans += CountBulletType(v, 26);
      const int r = CountBulletType(v, 362);
      if (r > 0 && firstRings < 0) firstRings = c1;
      rings += r;
    }
    if (difficulty == 4) {
      EXPECT_EQ(fans, 0);
      EXPECT_EQ(rings, 2 * (75 + 65 + 55));
      EXPECT_EQ(firstRings, 180);
    } else {
      EXPECT_GT(fans, 0);
      EXPECT_EQ(rings, 0);
    }
  }
}

// The salvo's launches on its clock T: from e = 1 (e = T - 15), or from
// e = 114 with dynamicRank 5 or more (e = T + 85); every launch advances
// bossAuxValue, also one whose row is still busy.
TEST_F(BaleAttackTest, SalvoScheduleByDynamicRank) {
  struct Case {
    int difficulty, rank;
    int firstT, secondT;
  } cases[] = {{2, 0, 16, 116}, {2, 2, 16, 129}, {2, 5, 29, 48}, {4, 0, 16, 96}};
  for (const Case& c : cases) {
    Begin(c.difficulty, 1);
    RunToT(1000);
    LoseALife();
    dynamicRank = c.rank;
    while (bossAttackTimers[SalvoTimer] == 0) Frame();
    std::vector<int> launches;
    while (launches.size() < 2 && bossAttackTimers[SalvoTimer] < 400) {
      const int t = bossAttackTimers[SalvoTimer];
      const int before = bossAuxValue;
      Frame();
      if (bossAuxValue != before) launches.push_back(t);
    }
    ASSERT_EQ(launches.size(), 2u) << c.rank;
    EXPECT_EQ(launches[0], c.firstT) << c.difficulty << " rank " << c.rank;
    EXPECT_EQ(launches[1], c.secondT) << c.difficulty << " rank " << c.rank;
    EXPECT_EQ(stageEventFlag, 1) << "a missile flies";
  }
}

}  // namespace
