// Villago's bits, the laser bombers and the Extreme blast: the bits soak up
// shots and bombs without damage, blow up when the last phase begins, launch
// laser bombers at a period set by how many are left and form their
// shields; the bolts grow and speed up, are blocked only by the first
// player, shoot down their linked missile and turn into bullets at a phase
// change; the blast's charge and blast, the radii within which they clear
// enemy bullets, its contact and shot swallowing in phase 1 only, and where
// its charge glows (read back from the offscreen renderer).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/common_images.h"
#include "game/engine/enemy_bullets.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"
#include "villago_fixture.h"

namespace {

class VillagoBitsTest : public VillagoTest {
 protected:
  // Villago spawned, in phase 1 and alive, its body at (560, 240) on screen,
  // the first ship at (150, 300) and vulnerable; the first n bits present.
  void Arm(int difficulty, int bits) {
    Begin(difficulty, 1);
    VillagoOnly();
    bossPhase = 1;
    enemy.alive[Body] = 1;
    for (int& t : bossAttackTimers) t = 0;
    player.x[0] = Real(150);
    player.y[0] = Real(300);
    player.invulnerableTimer[0] = 0;
    PlaceBody(Real(560), Real(240));
    for (int i = 0; i < bits; ++i) {
      const int row = VgBitFirst + i;
      enemy.age[row] = 1;
      enemy.x[row] = enemy.x[Body];
      enemy.y[row] = enemy.y[Body];
    }
    villagoBitsActive = bits > 0 ? 1 : 0;
    ClearEnemyBulletPool();
  }
  static int Bit(int i) { return VgBitFirst + i; }
};

// Shots and bombs hit the bits and are spent, but their hit points stay; a
// hit only flashes them (never with the no-flash setting).
TEST_F(VillagoBitsTest, ShotsAndBombsAreSpentWithoutDamage) {
  for (const int noFlash : {0, 1}) {
    Arm(2, 6);
    noDamageFlash = noFlash;
    UpdateVillagoBits();  // the first frame: hit points set
    player.lockCentreShotDamage[0] = 100000000;
    for (int f = 0; f < 20; ++f) {
      NormalShot(0, enemy.x[Bit(0)].Value(), (enemy.y[Bit(0)] - cameraY).Value());
      LockShot(0, enemy.x[Bit(1)].Value(), (enemy.y[Bit(1)] - cameraY).Value());
      BlastAt(enemy.x[Bit(2)], enemy.y[Bit(2)], 400);
      UpdateVillagoBits();
      EXPECT_EQ(playerShot.state[PlayerShotIndex(0, 0, 0)], ShotHitState);
      EXPECT_EQ(playerShot.state[PlayerShotIndex(2, 0, 0)], ShotHitState);
      if (f == 0) {
        EXPECT_EQ(enemy.flashTimer[Bit(0)], noFlash == 0 ? 3 : 0) << "flashed, then counted down";
      }
    }
    ClearBlast();
    for (int i = 0; i < VgBitCount; ++i) {
      EXPECT_EQ(enemy.hitPoints[Bit(i)], 99999999) << i;
      EXPECT_GT(enemy.age[Bit(i)], 0) << i;
    }
  }
  noDamageFlash = 0;
}

// On the frame bossPhase becomes 2 every bit explodes, and again two frames
// later, when its row is freed; the bits' flag falls a frame after that.
TEST_F(VillagoBitsTest, BitsBlowUpWhenTheLastPhaseBegins) {
  Arm(2, 6);
  for (int f = 0; f < 10; ++f) UpdateVillagoBits();
  bossPhase = 2;
  const int before = LiveExplosions();
  UpdateVillagoBits();
  EXPECT_EQ(enemy.age[Bit(0)], 10001);
  EXPECT_GT(LiveExplosions(), before);
  UpdateVillagoBits();
  EXPECT_EQ(enemy.age[Bit(5)], 10002);
  UpdateVillagoBits();
  for (int i = 0; i < VgBitCount; ++i) {
    EXPECT_EQ(enemy.age[Bit(i)], 0) << i;
    EXPECT_EQ(enemy.alive[Bit(i)], 0) << i;
  }
  EXPECT_EQ(villagoBitsActive, 1);
  UpdateVillagoBits();
  EXPECT_EQ(villagoBitsActive, 0);
}

// From attack F's count 140 the bits launch laser bombers irregularly, each
// once in every period P = 44, 36, 29, 22, 15, 8 for six down to one bit;
// bit 0's first launch comes at 426 mod P. Before that bits 0, 2 and 4
// launch at the counts 60, 90 and 120.
TEST_F(VillagoBitsTest, LaunchPeriodFollowsTheBitsLeft) {
  struct Case {
    int bits, period, firstOfBitZero;
  };
  const Case kCases[] = {{6, 44, 30}, {5, 36, 30}, {4, 29, 20}, {3, 22, 8}, {2, 15, 6}, {1, 8, 2}};
  for (const Case& c : kCases) {
    Arm(2, c.bits);
    int launches = 0, first = -1;
    for (int t4 = 140; t4 < 140 + c.period; ++t4) {
      bossAttackTimers[AttackF] = t4;
      UpdateVillagoBits();
      for (int row = VgBomberFirst; row < VgBomberFirst + VgBomberCount; ++row) {
        if (enemy.age[row] == 1 && enemy.x[row] == enemy.x[Bit(0)] + Real(101) && first < 0) first = t4 - 140;
      }
      launches += TakeBombers();
    }
    EXPECT_EQ(launches, c.bits) << c.bits << " bits";
    EXPECT_EQ(first, c.firstOfBitZero) << c.bits << " bits";
  }
  Arm(2, 6);
  std::vector<int> at;
  for (int t4 = 1; t4 < 140; ++t4) {
    bossAttackTimers[AttackF] = t4;
    UpdateVillagoBits();
    if (TakeBombers() > 0) at.push_back(t4);
  }
  EXPECT_EQ(at, (std::vector<int>{60, 90, 120}));
}

// bitShieldCounter counts the frames of the current shield group (two bits
// a frame); past 40119 it is cleared. Bits of a group at 60 frames sit on
// their shield points in front of the core.
TEST_F(VillagoBitsTest, ShieldCounter) {
  struct Case {
    int before, after;
  };
  const Case kCases[] = {{10000, 10002}, {20000, 20002}, {39998, 40000}, {40118, 0}, {40120, 0}, {0, 0}};
  for (const Case& c : kCases) {
    Arm(2, 6);
    bitShieldCounter = c.before;
    UpdateVillagoBits();
    EXPECT_EQ(bitShieldCounter, c.after) << c.before;
  }
  Arm(2, 6);
  bitShieldCounter = 10060;
  UpdateVillagoBits();
  EXPECT_EQ(enemy.x[Bit(0)], enemy.x[Body] - Real(44));
  EXPECT_EQ(enemy.y[Bit(0)], enemy.y[Body] + Real(20));
  EXPECT_EQ(enemy.x[Bit(3)], enemy.x[Body] - Real(44));
  EXPECT_EQ(enemy.y[Bit(3)], enemy.y[Body] - Real(32));
  EXPECT_EQ(enemy.pattern[Bit(0)], 0) << "drawn behind the body";
}

class LaserBomberTest : public VillagoBitsTest {
 protected:
  static constexpr int Row = VgBomberFirst;
  // A bolt from (400, 240 on screen), linked to the row given.
  void Launch(int linkedRow = -1) {
    Arm(2, 0);
    ASSERT_TRUE(LaunchLaserBomber(Real(400), Real(240) + cameraY, linkedRow));
  }
};

// The bolt starts 28 long at 10.5 a frame; each frame it grows by its speed
// as it moves left, and speeds up by 0.2 up to 40; the length stops at 350;
// it is freed past x -120.
TEST_F(LaserBomberTest, GrowsAndSpeedsUp) {
  Launch();
  EXPECT_EQ(enemy.alive[Row], 260 * 1000 + 270);
  struct Step {
    int pattern;
    double speed, x;
  };
  const Step kSteps[] = {{38, 10.7, 389.5}, {48, 10.9, 378.8}, {58, 11.1, 367.9}};
  for (const Step& s : kSteps) {
    UpdateLaserBombers();
    EXPECT_EQ(enemy.pattern[Row], s.pattern);
    EXPECT_NEAR(enemy.speed[Row].Value(), s.speed, 1e-5);
    EXPECT_NEAR(enemy.x[Row].Value(), s.x, 1e-4);
  }
  // The speed stops once at 40 or more, the length at 350 before each move.
  enemy.speed[Row] = Real(39.9);
  enemy.pattern[Row] = 345;
  UpdateLaserBombers();
  EXPECT_EQ(enemy.pattern[Row], 384);
  UpdateLaserBombers();
  EXPECT_EQ(enemy.pattern[Row], 390);
  EXPECT_NEAR(enemy.speed[Row].Value(), 40.1, 1e-5);
  for (int frames = 0; enemy.age[Row] > 0 && frames < 100; ++frames) UpdateLaserBombers();
  EXPECT_LT(enemy.x[Row], Real(-120)) << "freed once past the left edge";
  EXPECT_EQ(laserBombersActive, 1);
  UpdateLaserBombers();
  EXPECT_EQ(laserBombersActive, 0);
}

// Only an invulnerable first player within sqrt(4800) of the point 165 px
// behind the reference point blocks the bolt (and only while x > 155); a
// blocked bolt is freed 23 frames later.
TEST_F(LaserBomberTest, BlockedOnlyByTheInvulnerableFirstPlayer) {
  struct Case {
    int sides;
    int invulnerable0, invulnerable1;
    double dx;  // the first ship's distance from the block point
    double launchX;
    bool blocked;
  };
  const Case kCases[] = {
      {1, 30, 0, 0, 400, true}, {1, 30, 0, 69, 400, true}, {1, 30, 0, 70, 400, false},
      {1, 0, 0, 0, 400, false}, {2, 0, 30, 0, 400, false}, {1, 30, 0, 0, 150, false},
  };
  for (const Case& c : kCases) {
    Arm(2, 0);
    playerCount = c.sides;
    ASSERT_TRUE(LaunchLaserBomber(Real(c.launchX), Real(240) + cameraY, -1));
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = Real(c.launchX - 165 + c.dx);
      player.y[s] = Real(240);
    }
    player.invulnerableTimer[0] = c.invulnerable0;
    player.invulnerableTimer[1] = c.invulnerable1;
    UpdateLaserBombers();
    const std::string what = std::to_string(c.sides) + " " + std::to_string(c.invulnerable0) + " " +
                             std::to_string(c.dx) + " " + std::to_string(c.launchX);
    EXPECT_EQ(enemy.flashTimer[Row] == 1, c.blocked) << what;
    if (!c.blocked) continue;
    int frames = 0;
    while (enemy.age[Row] > 0 && frames < 50) {
      UpdateLaserBombers();
      ++frames;
    }
    EXPECT_EQ(frames, 23) << what;
  }
}

// A bolt linked to a falling missile makes it explode (age 10000) when the
// left end of its head comes within 30 px of the missile's x.
TEST_F(LaserBomberTest, LinkedMissileExplodesWithin30Pixels) {
  struct Case {
    int link, missileAge;
    double missileX;  // the head's left end is at 270
    int ageAfter;
  };
  const Case kCases[] = {
      {90, 1500, 299, 10000}, {90, 1500, 241, 10000},  {90, 1500, 300.5, 1500},
      {90, 999, 270, 999},    {90, 10005, 270, 10005}, {-1, 1500, 270, 1500},
  };
  for (const Case& c : kCases) {
    Launch(c.link);
    enemy.age[MissileFirstRow] = c.missileAge;
    enemy.x[MissileFirstRow] = Real(c.missileX);
    UpdateLaserBombers();
    EXPECT_EQ(enemy.age[MissileFirstRow], c.ageAfter) << c.link << " " << c.missileAge << " " << c.missileX;
  }
}

// At a phase change every flying bolt becomes five bullets of type 316,
// which the change's cancel takes at once (and counts); a blocked bolt
// stays.
TEST_F(LaserBomberTest, FlyingBoltsBecomeBulletsAtAPhaseChange) {
  Arm(2, 0);
  bossPhase = 0;
  PastEntry();
  ASSERT_TRUE(LaunchLaserBomber(Real(400), Real(200), -1));
  ASSERT_TRUE(LaunchLaserBomber(Real(500), Real(220), -1));
  enemy.flashTimer[Row + 1] = 3;  // blocked
  ClearEnemyBulletPool();
  player.bulletBasePoints[0] = 0;
  bossGauge = 105000 + 15;
  DamageRows(std::vector<int>{Body});
  const int64_t before = player.score[0];
  VillagoOnly();
  ASSERT_EQ(bossPhase, 1);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_GT(enemy.age[Row + 1], 0);
  EXPECT_EQ(player.score[0] - before, 1300 * (1 + 5) + 10);
}

class VillagoBlastTest : public VillagoBitsTest {
 protected:
  void SetUp() override {
    VillagoBitsTest::SetUp();
    Arm(4, 6);
  }
  static Real BlastX() { return enemy.x[VgBlastPoint]; }
  static Real BlastY() { return enemy.y[VgBlastPoint]; }
  // A live bullet at the distance to the right of the blast point.
  static int BulletAt(double distance) {
    const int b = Bullet(BlastX().Value() + distance, BlastY().Value());
    enemyBulletsActive = 1;
    return b;
  }
};

// The charge runs 39 frames from the point in front of the first ship (no
// further right than the muzzle), the blast 100 frames drifting 1.3 px left
// a frame, then the counter is off.
TEST_F(VillagoBlastTest, ChargeThenBlast) {
  int& a10 = bossAttackTimers[VillagoBlastTimer];
  a10 = 1;
  int charge = 0, blast = 0;
  for (int f = 0; f < 200 && a10 > 0; ++f) {
    if (a10 < 100) ++charge;
    RunBlastCharge();
    if (f == 0) {
      EXPECT_EQ(BlastX(), Real(150 + 120));
      EXPECT_EQ(BlastY(), enemy.y[Body] - Real(2));
    }
    if (a10 >= 100) {
      ++blast;
      RunVillagoBlast();
    }
  }
  EXPECT_EQ(charge, 39);
  EXPECT_EQ(blast, 100);
  EXPECT_EQ(a10, 0);
  EXPECT_NEAR(BlastX().Value(), 270 - 130, 1e-3);
  // Far to the right the muzzle is the limit.
  player.x[0] = Real(500);
  a10 = 1;
  RunBlastCharge();
  EXPECT_EQ(BlastX(), enemy.x[Body] - Real(135));
}

// The shock ring of the charge clears the bullets within 0.4 D of the point,
// D = (a10 - 5) x 800 / 30; the explosion those within 0.3 d, d = 700 down
// to 612 with the frame phase and shrinking over the last 19 frames.
TEST_F(VillagoBlastTest, ClearingRadii) {
  struct Case {
    int a10, phase;  // phase: sceneFrame % 6
    double distance;
    bool vanishes;
  };
  const Case kCases[] = {
      {20, 0, 159, true},  {20, 0, 161, false},  {6, 0, 10, true},    {6, 0, 11, false},
      {5, 0, 0, false},    {35, 0, 0, false},    {150, 0, 209, true}, {150, 0, 211, false},
      {150, 5, 183, true}, {150, 5, 184, false}, {190, 0, 104, true}, {190, 0, 106, false},
  };
  for (const Case& c : kCases) {
    enemy.x[VgBlastPoint] = Real(300);
    enemy.y[VgBlastPoint] = Real(260);
    ClearEnemyBulletPool();
    const int b = BulletAt(c.distance);
    sceneFrame = 6000 + c.phase;
    bossAttackTimers[VillagoBlastTimer] = c.a10;
    if (c.a10 < 100) {
      RunBlastCharge();
    } else {
      RunVillagoBlast();
    }
    EXPECT_EQ(enemyBullet.state[b] == 1000, c.vanishes) << c.a10 << " " << c.phase << " " << c.distance;
  }
}

// In phase 1 the blast shoots down a vulnerable ship inside it and swallows
// the shots inside, crediting nobody; in phase 2 it does neither.
TEST_F(VillagoBlastTest, HurtsOnlyInPhaseOne) {
  struct Case {
    int phase, invulnerable;
    bool shotDown, swallowed;
  };
  const Case kCases[] = {{1, 0, true, true}, {1, 30, false, true}, {2, 0, false, false}};
  for (const Case& c : kCases) {
    Arm(4, 6);
    bossPhase = c.phase;
    enemy.x[VgBlastPoint] = Real(300);
    enemy.y[VgBlastPoint] = Real(260) + cameraY;
    player.x[0] = Real(300);
    player.y[0] = Real(260);
    player.invulnerableTimer[0] = c.invulnerable;
    player.deathTimer[0] = 0;
    NormalShot(0, 320, 250);
    killer = 2;
    const int64_t score = player.score[0];
    bossAttackTimers[VillagoBlastTimer] = 150;
    RunVillagoBlast();
    const std::string what = std::to_string(c.phase) + " " + std::to_string(c.invulnerable);
    EXPECT_EQ(player.deathTimer[0] != 0, c.shotDown) << what;
    EXPECT_EQ(playerShot.state[PlayerShotIndex(0, 0, 0)] == ShotHitState, c.swallowed) << what;
    EXPECT_EQ(killer, 2) << what;
    EXPECT_EQ(player.score[0], score) << what;
    ClearShots();
  }
}

// The charge glows at the muzzle and at bits 72 and 73 (not 71): drawn
// with a white flash image onto black, the bits placed apart.
TEST_F(VillagoBlastTest, ChargeGlowsAtTheMuzzleAndTwoBits) {
  char folder[] = "/tmp/skarnel-glow-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::filesystem::path root = folder;
  std::filesystem::create_directory(root / "data");
  KitTestSetBaseDir(folder);
  KitTestSetNullVideo(0);
  KitTestUseManualClock(1);
  KitSetWindowed(1);
  ASSERT_EQ(KitStart(), 0);
  ASSERT_TRUE(media_writers::WriteRgbPng(root / "data/bomber2.png", 768, 512, [](int, int) { return 0xFFFFFFu; }));
  bomber2Image = KitLoadImage("data/bomber2.png", 0);
  ASSERT_GT(bomber2Image, 0);
  // Bits 71, 72 and 73 a column each, their glows centred 100 px from the top.
  const int columns[] = {100, 250, 400};
  for (int i = 0; i < 3; ++i) {
    enemy.x[Bit(1 + i)] = Real(columns[i] + 28);
    enemy.y[Bit(1 + i)] = Real(100 - 3) + cameraY;
  }
  KitSetDrawTarget(KitBackBuffer);
  KitClearDrawTarget(nullptr);
  bossAttackTimers[VillagoBlastTimer] = 4;
  RunBlastCharge();
  const auto lit = [](int x, int y) { return (KitTestGetPixel(x, y) & 0xFFFFFFu) != 0; };
  EXPECT_FALSE(lit(columns[0], 100)) << "bit 71";
  EXPECT_TRUE(lit(columns[1], 100)) << "bit 72";
  EXPECT_TRUE(lit(columns[2], 100)) << "bit 73";
  EXPECT_TRUE(lit(TruncInt(enemy.x[Body] - Real(135)), TruncInt(enemy.y[Body] - Real(2) - cameraY))) << "muzzle";
  KitDeleteHandle(bomber2Image, 0);
  bomber2Image = -1;
  KitEnd();
  KitTestUseManualClock(0);
  KitTestSetBaseDir(nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
