// JetBlower's units: the launch into the first free rows, their life and
// damage windows, the burst without score, the burst of every unit once the
// nose is gone, and the bands they stay in.
#include "tests/game/stages/stage3/jetblower_fixture.h"

namespace {

// Offsets from the nose, {x, y}, of the two units of a launch.
constexpr int kRackOffsets[2][2] = {{-144, 30}, {30, -54}};
constexpr int kBellyOffsets[2][2] = {{-40, 73}, {60, 13}};

class JetBlowerUnitTest : public JetBlowerTest {
 protected:
  // Every unit test starts with the nose alive.
  void SetUp() override {
    JetBlowerTest::SetUp();
    RunUntilAlive();
  }
  // A unit of group 0 in row 11 at the play-field point, flying right.
  static void PlaceUnit(int age, Real x, Real screenY) {
    enemy.age[11] = age;
    enemy.pattern[11] = 0;
    enemy.hitPoints[11] = 400;
    enemy.flashTimer[11] = 0;
    enemy.x[11] = x;
    enemy.y[11] = screenY + cameraY;
    enemy.heading[11] = Real(0);
    enemy.alive[11] = 1;
  }
  static void UpdateGroup0() { UpdateJetBlowerUnits(JetBlowerUnitFirstRow, JetBlowerGroup1FirstRow, 0); }
};

TEST_F(JetBlowerUnitTest, LaunchesFillTheFirstFreeRowsAndSkipWithoutOne) {
  // Row 11 is taken, so the launch must skip to rows 12 and 13. Row 11's alive value serves as the
  // group's flag.
  enemy.age[11] = 5;
  LaunchJetBlowerUnits(0, kRackOffsets);
  EXPECT_EQ(enemy.alive[11], 1) << "the group's flag";
  // The two units get headings -1.86 and -1.52, patterns 0 and 10, and target sides 0 and 1.
  const Real headings[2] = {Real(-1.86), Real(-1.52)};
  for (int i = 0; i < 2; ++i) {
    const int row = 12 + i;
    EXPECT_EQ(enemy.age[row], 1) << row;
    EXPECT_EQ(enemy.pattern[row], 10 * i);
    EXPECT_EQ(enemy.targetPlayer[row], i);
    EXPECT_EQ(enemy.heading[row], headings[i]);
    EXPECT_EQ(enemy.x[row], NoseX() + Real(kRackOffsets[i][0]));
    EXPECT_EQ(enemy.y[row], enemy.y[Core] + Real(kRackOffsets[i][1]));
  }
  // With every belly row from 16 to 19 taken, the launch must do nothing. Freeing row 18 lets the
  // first unit of the pair land there.
  for (int row = 16; row < 20; ++row) enemy.age[row] = 3;
  LaunchJetBlowerUnits(1, kBellyOffsets);
  EXPECT_EQ(enemy.alive[12], 0) << "no free belly row: nothing launched";
  for (int row = 16; row < 20; ++row) EXPECT_EQ(enemy.age[row], 3);
  enemy.age[18] = 0;
  LaunchJetBlowerUnits(1, kBellyOffsets);
  EXPECT_EQ(enemy.pattern[18], 1) << "the first unit of the pair, mode 1";
  EXPECT_EQ(enemy.alive[12], 1);
}

TEST_F(JetBlowerUnitTest, ShotsHurtFromAge16AndBombsFromAge8) {
  // Shots: a normal shot on the unit every frame from launch.
  PlaceUnit(1, Real(300), Real(240));
  int firstShotAge = -1;
  // The unit is shot every frame; the age is read before the update, so the first damage is
  // reported at the age it had.
  for (int i = 0; i < 20 && firstShotAge < 0; ++i) {
    const int age = enemy.age[11];
    ClearShots();
    NormalShot(0, enemy.x[11].Value(), (enemy.y[11] - cameraY).Value());
    player.normalShotDamage[0] = 20;
    UpdateGroup0();
    if (enemy.hitPoints[11] < 400) firstShotAge = age;
  }
  EXPECT_EQ(firstShotAge, 16);
  // Bombs: a blast over the unit; before age 8 it only flashes.
  ClearShots();
  PlaceUnit(1, Real(300), Real(240));
  bombOwner = 0;
  bomb.state[0] = 150;
  bomb.blastRadius[0] = 100;
  int firstBombAge = -1;
  bool flashed = false;
  // The blast follows the unit. Before age 8 it only sets the flash timer, and from age 8 it takes
  // hit points.
  for (int i = 0; i < 10 && firstBombAge < 0; ++i) {
    const int age = enemy.age[11];
    bomb.x[0] = enemy.x[11];
    bomb.y[0] = enemy.y[11];
    UpdateGroup0();
    if (enemy.hitPoints[11] < 400) firstBombAge = age;
    if (age > 1 && age < 8) flashed = flashed || enemy.flashTimer[11] > 0;
  }
  EXPECT_EQ(firstBombAge, 8);
  EXPECT_TRUE(flashed);
}

TEST_F(JetBlowerUnitTest, ShotDownItBurstsWithoutScoreItemsOrCancel) {
  // A unit with 10 hit points is shot for 20, with an enemy bullet 20 to its right that must
  // survive.
  PlaceUnit(30, Real(300), Real(240));
  enemy.hitPoints[11] = 10;
  ClearEnemyBulletPool();
  Bullet(320, enemy.y[11].Value());
  for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 0;
  NormalShot(0, 300, 240);
  player.normalShotDamage[0] = 20;
  player.score[0] = 0;
  UpdateGroup0();
  // The unit bursts in one explosion, kind 3, with noByproducts set and owner 0. It pays no score,
  // adds no kill and cancels no bullet.
  EXPECT_EQ(enemy.age[11], 0) << "freed on the same call";
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(enemyKillCount, 0);
  EXPECT_EQ(LiveBullets(), 1) << "no cancel";
  ASSERT_EQ(LiveExplosions(), 1);
  EXPECT_EQ(explosion.noByproducts[0], 1);
  EXPECT_EQ(explosion.owner[0], 0) << "credited to the side that shot it";
  EXPECT_EQ(explosion.kind[0], 3);
}

TEST_F(JetBlowerUnitTest, EveryUnitBurstsOnceTheNoseIsGone) {
  // Two launches 20 updates apart put four units in flight across rows 12 to 15.
  LaunchJetBlowerUnits(0, kRackOffsets);
  for (int i = 0; i < 20; ++i) UpdateGroup0();
  LaunchJetBlowerUnits(0, kRackOffsets);
  for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 0;
  enemy.alive[Core] = 0;
  // With the nose dead one update frees every unit row and bursts all four units without score.
  // The group flag in row 11 stays up until an update finds no unit.
  UpdateGroup0();
  for (int row = 11; row < 16; ++row) EXPECT_EQ(enemy.age[row], 0) << row;
  EXPECT_EQ(LiveExplosions(), 4);
  EXPECT_EQ(player.score[0], 0);
  UpdateGroup0();
  EXPECT_EQ(enemy.alive[11], 0) << "the flag falls after a call with no unit";
}

TEST_F(JetBlowerUnitTest, UnitsStayInsideTheirBandAndLeaveWithoutEffect) {
  // At age 30 a unit flying level keeps its y: kept inside -100..660 while
  // the boss is in phase 0, inside -20..580 later.
  struct Case {
    int phase;
    double y;
    bool kept;
  } cases[] = {{0, -100, true}, {0, -100.5, false}, {0, 660, true}, {0, 660.5, false},
               {1, -20, true},  {1, -20.5, false},  {1, 580, true}, {1, 580.5, false}};
  for (const Case& c : cases) {
    bossPhase = c.phase;
    PlaceUnit(30, Real(300), Real(0));
    enemy.y[11] = Real(c.y);
    for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 0;
    UpdateGroup0();
    // The band's edges are inclusive. A unit past them is freed without an explosion.
    EXPECT_EQ(enemy.age[11] > 0, c.kept) << c.phase << " " << c.y;
    EXPECT_EQ(LiveExplosions(), 0);
  }
}

TEST_F(JetBlowerUnitTest, TheRacksLaunchAtFrameNineAndCloseAt38) {
  // At rack timer 8 the frame steps it to 9 with no launch. A frame starting from 9 launches, and
  // the group's update in the same frame ages the units to 2 at full hit points. Timer 37 wraps to
  // 0.
  bossAttackTimers[RackTimer] = 8;
  Frame();
  EXPECT_EQ(bossAttackTimers[RackTimer], 9);
  EXPECT_EQ(enemy.age[11], 0) << "still resting on the racks";
  Frame();
  EXPECT_EQ(enemy.age[11], 2) << "launched, then its first frame over the body";
  EXPECT_EQ(enemy.age[12], 2);
  EXPECT_EQ(enemy.hitPoints[11], 400);
  bossAttackTimers[RackTimer] = 37;
  Frame();
  EXPECT_EQ(bossAttackTimers[RackTimer], 0);
  // Belly timer 9 launches after the belly update, so the units start at age 1. The second unit
  // gets pattern 11, and timer 33 wraps to 0.
  bossAttackTimers[BellyTimer] = 9;
  Frame();
  EXPECT_EQ(enemy.age[16], 1) << "launched after the belly group's update of the frame (under the body)";
  EXPECT_EQ(enemy.pattern[17], 11);
  bossAttackTimers[BellyTimer] = 33;
  Frame();
  EXPECT_EQ(bossAttackTimers[BellyTimer], 0);
}

}  // namespace
