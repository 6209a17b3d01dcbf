// The stage-2 fortress: where shots and bombs reach it, its score, the frame
// of its destruction with the explosion chain, its smoke and its leaving.
#include <vector>

#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/player_shots.h"
#include "game/stages/stage2/gadget_fixture.h"

namespace {

class FortressTest : public Stage2PieceTest {
 protected:
  // SpawnFortress(0) places the fortress in FortressRow. Tests that loop over cases call SetUp
  // again to restore this state.
  void SetUp() override {
    Stage2PieceTest::SetUp();
    sceneFrame = playFrame = 11839;
    cameraX = Real(10000);
    SpawnFortress(0);
    Frame();  // its first frame: 3800 hit points
  }
  void TearDown() override {
    simplifiedEffects = 0;
    Stage2PieceTest::TearDown();
  }
  // Moves the camera so that the fortress stands at screen x sx.
  static void PlaceAt(int sx) { cameraX = enemy.x[FortressRow] - Real(sx); }
  static Real ScreenX() { return enemy.x[FortressRow] - cameraX; }
  // A normal shot of side 0 inside the hit box (screen y 319..549).
  static void Shoot() {
    ClearShots();
    // A shot 100 right of the fortress's screen x at screen y 400 lies inside the hit box.
    NormalShot(0, (ScreenX() + Real(100)).Value(), 400);
  }
  // A bomb blast of side 0 at the bomb point (screen x, world y - sceneryY).
  static void Bomb() {
    bombOwner = 0;
    // State 150 with radius 100 makes the bomb an active blast for this frame.
    bomb.state[0] = 150;
    bomb.blastRadius[0] = 100;
    bomb.x[0] = ScreenX();
    bomb.y[0] = enemy.y[FortressRow] - sceneryY;
  }
  static void KillAt(int sx) {
    PlaceAt(sx);
    // Ten hit points fall to one shot, which deals 20 at 539. ClearShots afterwards keeps the
    // spent shot from acting on later frames.
    enemy.hitPoints[FortressRow] = 10;
    Shoot();
    Frame();
    ClearShots();
  }
};

TEST_F(FortressTest, ShotsReachItInside540AndBombsInside560) {
  struct Case {
    int sx;
    bool bomb;
    int damage;
  } cases[] = {{545, false, 0}, {539, false, 20}, {565, true, 0}, {555, true, 90}};
  for (const Case& c : cases) {
    SetUp();
    PlaceAt(c.sx);
    if (c.bomb) {
      Bomb();
    } else {
      Shoot();
    }
    Frame();
    EXPECT_EQ(enemy.hitPoints[FortressRow], 3800 - c.damage) << c.sx;
    if (!c.bomb) {
      EXPECT_EQ(playerShot.state[PlayerShotIndex(0, 0, 0)], ShotHitState) << "the shot is spent either way";
    }
    // The bomb state is cleared so the blast does not carry into the next case.
    bomb.state[0] = 0;
  }
}

TEST_F(FortressTest, CannotFallBeyond560) {
  killer = 0;
  // With zero hit points the fortress survives at 565, but at 555 it falls. Its age then lands in
  // the 10000 range that the explosion chain counts from.
  enemy.hitPoints[FortressRow] = 0;
  PlaceAt(565);
  Frame();
  EXPECT_EQ(enemy.alive[FortressRow], 1);
  EXPECT_EQ(enemy.lockOnTarget[FortressRow], -1) << "no lock-on beyond 560";
  PlaceAt(555);
  Frame();
  EXPECT_EQ(enemy.alive[FortressRow], 0);
  EXPECT_EQ(enemy.age[FortressRow], 10001);
  EXPECT_EQ(player.score[0], 2300);
}

TEST_F(FortressTest, TakesALockOnTargetInside560) {
  PlaceAt(555);
  Frame();
  const int t = enemy.lockOnTarget[FortressRow];
  ASSERT_TRUE(IsLockOnTarget(t));
  // The lock-on box has size 380 and sits 114 right and 140 down of the screen position used here.
  EXPECT_EQ(lockOnTarget.size[t], 380);
  EXPECT_EQ(lockOnTarget.x[t], Real(555 + 114));
  EXPECT_EQ(lockOnTarget.y[t], Real(289 + 140));
}

TEST_F(FortressTest, KillPays2300MultipliedAfterALockShotKill) {
  struct Case {
    bool lockShot;
    bool bulletInBox;
    int score;
    int popup;  // the popup's multiplier, 0 none
  } cases[] = {{false, true, 2300, 0}, {true, false, 2300, 0}, {true, true, 2300 * 2 + 100, 2}};
  for (const Case& c : cases) {
    SetUp();
    PlaceAt(300);
    enemy.hitPoints[FortressRow] = 10;
    if (c.bulletInBox) Bullet(400, 400);
    ClearShots();
    if (c.lockShot) {
      LockShot(0, 400, 400);
    } else {
      NormalShot(0, 400, 400);
    }
    Frame();
    EXPECT_EQ(enemy.alive[FortressRow], 0);
    EXPECT_EQ(player.score[0], c.score) << c.lockShot << c.bulletInBox;
    EXPECT_EQ(destructionPopup.age[0] > 0 ? destructionPopup.multiplier[0] : 0, c.popup);
    EXPECT_EQ(enemyKillCount, 1);
    // The spawn count is 1 because SpawnFortress in SetUp counts as the only spawn.
    EXPECT_EQ(enemySpawnCount, 1);
  }
}

TEST_F(FortressTest, DestructionClearsTheSmokeAndSetsOffItsChainInTableOrder) {
  // Smoke entries at the table's ends and middle must all be cleared by the kill.
  for (int i : {0, 30, 50, 79}) smokeCloud.age[i] = 5;
  KillAt(300);
  for (int i = 0; i < SmokeCloudCapacity; ++i) EXPECT_EQ(smokeCloud.age[i], 0) << i;
  EXPECT_EQ(heavyShakeTimer, 16);
  EXPECT_EQ(whiteFlashTimer, 8);
  EXPECT_EQ(bulletVanishTimer, 3);
  // The chain's kinds by age 10000 .. 10008, each age in its table order.
  const std::vector<std::vector<int>> kinds = {{0, 5, 6}, {3, 0, 2}, {1, 4, 8}, {2, 1, 0, 0}, {0, 3, 4},
                                               {0, 0, 3, 6}, {7}, {1}, {6}};
  int slot = 0;
  // Each Frame advances the age by one. The kinds started at that age must take the next explosion
  // slots in table order, leaving the following slot empty.
  for (size_t a = 0; a < kinds.size(); ++a) {
    if (a > 0) Frame();
    for (int kind : kinds[a]) {
      EXPECT_NE(explosion.state[slot], 0) << "age " << 10000 + a;
      EXPECT_EQ(explosion.kind[slot], kind) << "age " << 10000 + a << " slot " << slot;
      ++slot;
    }
    EXPECT_EQ(explosion.state[slot], 0) << "nothing more at age " << 10000 + a;
  }
  // The first one: 167 right and 20 down of the centre (x + 108, y + 130).
  EXPECT_EQ(explosion.x[0], enemy.x[FortressRow] + Real(108) + Real(167));
  EXPECT_EQ(explosion.y[0], enemy.y[FortressRow] + Real(130) + Real(20));
  EXPECT_EQ(explosion.owner[0], 0);
}

TEST_F(FortressTest, WreckSmokesButNotOnExtremeWithSimplifiedEffects) {
  struct Case {
    int extreme, simplified;
    bool smokes;
  } cases[] = {{0, 0, true}, {1, 0, true}, {0, 1, true}, {1, 1, false}};
  for (const Case& c : cases) {
    SetUp();
    extremeFlag = c.extreme;
    simplifiedEffects = c.simplified;
    KillAt(300);
    int large = 0, small = 0;
    for (int f = 0; f < 60; ++f) {
      Frame();
      // Through age 10020 no smoke may exist. Later, large clouds occupy entries 45..59 and small
      // ones of kind 11 occupy entries 0..44.
      if (enemy.age[FortressRow] <= 10020) {
        for (int i = 0; i < 60; ++i) EXPECT_EQ(smokeCloud.age[i], 0) << "no smoke before age 10020";
      }
    }
    for (int i = 45; i < 60; ++i) large += smokeCloud.age[i] > 0 ? 1 : 0;
    for (int i = 0; i < 45; ++i) small += smokeCloud.age[i] > 0 && smokeCloud.kind[i] == 11 ? 1 : 0;
    // Smoke is dropped only when Extreme and simplified effects are both set.
    EXPECT_EQ(large > 0, c.smokes) << c.extreme << c.simplified;
    EXPECT_EQ(small > 0, c.smokes) << c.extreme << c.simplified;
    extremeFlag = 0;
  }
}

TEST_F(FortressTest, LeavesOnTheLeftFreeingItsRowAndFlag) {
  for (bool destroyed : {false, true}) {
    SetUp();
    PlaceAt(500);
    Frame();
    ASSERT_TRUE(IsLockOnTarget(enemy.lockOnTarget[FortressRow]));
    const int t = enemy.lockOnTarget[FortressRow];
    if (destroyed) KillAt(300);
    // At screen x -230 the fortress is kept. At -231 its row, flag and lock-on target are all
    // released, while the score from a kill stays.
    PlaceAt(-230);
    Frame();
    EXPECT_EQ(stage2FortressActive, 1) << "still on the screen at -230";
    PlaceAt(-231);
    Frame();
    EXPECT_EQ(stage2FortressActive, 0) << destroyed;
    EXPECT_EQ(enemy.alive[FortressRow], 0);
    EXPECT_EQ(enemy.age[FortressRow], 0);
    EXPECT_EQ(enemy.lockOnTarget[FortressRow], -1);
    EXPECT_EQ(lockOnTarget.inUse[t], 0);
    EXPECT_EQ(player.score[0], destroyed ? 2300 : 0);
  }
}

TEST_F(FortressTest, SecondFortressReusesTheRow) {
  KillAt(300);
  sceneryY = Real(-40);
  SpawnFortress(1);
  Frame();
  EXPECT_EQ(enemy.alive[FortressRow], 1);
  EXPECT_EQ(enemy.hitPoints[FortressRow], 3800);
  // The second fortress's y follows sceneryY: at -40 it starts at -44.
  EXPECT_EQ(enemy.y[FortressRow], Real(-44));
  EXPECT_EQ(enemySpawnCount, 2);
}

}  // namespace
