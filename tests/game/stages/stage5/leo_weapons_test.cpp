// leo's weapons by difficulty, fired straight from a still leo: the
// launchers' volleys (launchers, rows, bullets, speeds, volleys a period;
// Easy uses only the right launcher) and the gun pods' bursts (shots,
// bullets a shot, the type-57 shots, first and last speeds; full fans once
// every unit is gone), and the pods' aim in a two-player game.
#include <map>

#include "tests/game/stages/stage5/second_area_fixture.h"

namespace {

class LeoWeaponsTest : public SecondAreaTest {
 protected:
  static constexpr double LeoX = 533;
  static constexpr double LeoY = 300;

  // A still leo in its first appearance at its hover point, within its stay.
  void Place(int level, int sides = 1) {
    Begin(level, sides);
    enemy.alive[Leo] = 1;
    enemy.pattern[Leo] = 0;
    enemy.x[Leo] = Real(LeoX);
    enemy.y[Leo] = Real(LeoY);
    enemy.targetPlayer[Leo] = 0;
    leoGunAngle[0] = leoGunAngle[1] = Real(3.0);
    bossTimeLimit = 1295;
  }
  // The bullets of the frames t0 .. t0 + frames - 1 of one weapon.
  template <typename F>
  static std::vector<LoggedBullet> Fire(int t0, int frames, F weapon) {
    std::vector<LoggedBullet> all;
    for (int t = t0; t < t0 + frames; ++t) {
      const auto v = VolleyOf([&] { weapon(t); });
      all.insert(all.end(), v.begin(), v.end());
    }
    return all;
  }
};

TEST_F(LeoWeaponsTest, LauncherVolleysByDifficulty) {
  struct Case {
    int level;
    int period;         // hM
    int volleys;        // a period
    int bullets;        // a volley (mode 1)
    int fullBullets;    // a volley once every unit is gone
    double speed0, speed1;  // launcher 0 and launcher 1 (0: none)
  };
  const Case cases[] = {
      {0, 80, 4, 4, 4, 0, 3.43},       {1, 168, 7, 12, 12, 3.53, 3.83}, {2, 77, 6, 12, 12, 3.93, 4.23},
      {3, 72, 6, 16, 16, 4.88, 5.18},  {4, 65, 1, 45, 81, 1.83, 1.73},
  };
  for (const Case& c : cases) {
    Place(c.level);
    int volleys = 0;
    for (int t = 600; t < 600 + c.period; ++t) {
      volleys += VolleyOf([&] { FireLeoLaunchers(t, 1); }).empty() ? 0 : 1;
    }
    EXPECT_EQ(volleys, c.volleys) << c.level;
    const int t = 500 + c.period;  // a volley frame
    const auto v = VolleyOf([&] { FireLeoLaunchers(t, 1); });
    EXPECT_EQ(static_cast<int>(v.size()), c.bullets) << c.level;
    std::map<double, int> bySpeed;
    for (const LoggedBullet& s : v) {
      EXPECT_EQ(s.type, c.level == 4 ? 300 : 130);
      bySpeed[std::round(s.speed * 100) / 100] += 1;
      // Launcher 0 sits at x - 109, launcher 1 at x - 26.
      if (c.speed0 == 0) {
        EXPECT_GT(s.x, LeoX - 60) << "Easy: launcher 1 only";
      }
    }
    EXPECT_EQ(bySpeed.count(c.speed1), 1u) << c.level;
    if (c.speed0 > 0) {
      EXPECT_EQ(bySpeed.count(c.speed0), 1u) << c.level;
    }
    EXPECT_EQ(static_cast<int>(VolleyOf([&] { FireLeoLaunchers(t, 2); }).size()), c.fullBullets) << c.level;
    EXPECT_TRUE(VolleyOf([&] { FireLeoLaunchers(509 - ((509 + 11 * c.period - 500) % c.period), 1); }).empty())
        << c.level << ": none before 510";
  }
}

TEST_F(LeoWeaponsTest, GunPodBurstsByDifficulty) {
  struct Case {
    int level;
    int bullets;      // both pods, one burst each, mode 1
    int type57;       // of them
    double first, last;  // pod speeds of the first and last shot (centre bullet)
    int fullBullets;  // both pods, mode 2
  };
  const Case cases[] = {
      {0, 6, 6, 5.5, 4.7, 30},     {1, 10, 8, 6.9, 5.3, 50},  {2, 10, 10, 7.5, 5.9, 50},
      {3, 14, 14, 8.6, 6.2, 70},   {4, 240, 0, 5.5, 5.5, 330},
  };
  for (const Case& c : cases) {
    Place(c.level);
    const auto v = Fire(150, 100, [](int t) { FireLeoGunPods(t, 1); });
    EXPECT_EQ(static_cast<int>(v.size()), c.bullets) << c.level;
    EXPECT_EQ(CountBulletType(v, 57), c.type57) << c.level;
    double first = -1, last = -1;
    int lastShot = -1;
    for (const LoggedBullet& s : v) {
      if (c.level == 4 && s.type != 323) continue;
      if (s.param == 0 && first < 0) first = s.speed;
      if (s.param > lastShot) {
        lastShot = s.param;
        last = s.speed;
      }
    }
    EXPECT_NEAR(first, c.first, 1e-5) << c.level;
    EXPECT_NEAR(last, c.last, 1e-5) << c.level;
    if (c.level == 4) {
      EXPECT_EQ(CountBulletType(v, 323), 48);
      EXPECT_EQ(CountBulletType(v, 355), 96);
      EXPECT_EQ(CountBulletType(v, 305), 96);
    }
    const auto full = Fire(150, 100, [](int t) { FireLeoGunPods(t, 2); });
    EXPECT_EQ(static_cast<int>(full.size()), c.fullBullets) << c.level;
    EXPECT_TRUE(Fire(150, 100, [](int t) { FireLeoGunPods(t, 0); }).empty());
    EXPECT_TRUE(Fire(1295, 100, [](int t) { FireLeoGunPods(t, 1); }).empty()) << "the pods stop at the time limit";
  }
}

// Two players: the pods turn toward targetPlayer and the other side, but
// the bursts aim pod 0 at side 0 and pod 1 at side 1.
TEST_F(LeoWeaponsTest, TwoPlayersPodsAimAtSideZeroAndSideOne) {
  Place(2, 2);
  enemy.targetPlayer[Leo] = 1;
  player.x[0] = Real(100);
  player.y[0] = Real(100);
  player.x[1] = Real(100);
  player.y[1] = Real(400);
  Fire(145, 100, [](int t) { FireLeoGunPods(t, 1); });
  const auto toward = [](int side, double fromX, double fromY) {
    return std::atan2(player.y[side].Value() - fromY, player.x[side].Value() - fromX);
  };
  const double m0x = LeoX - 105 + 62 * std::cos(3.0), m0y = LeoY + 17 + 62 * std::sin(3.0) - 40;
  const double m1x = LeoX + 43 + 62 * std::cos(3.0), m1y = LeoY + 78 + 62 * std::sin(3.0) - 40;
  EXPECT_NEAR(leoGunAim[0].Value(), toward(0, m0x, m0y), 1e-4);
  EXPECT_NEAR(leoGunAim[1].Value(), toward(1, m1x, m1y), 1e-4);
}

}  // namespace
