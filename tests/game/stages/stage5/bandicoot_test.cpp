// Bandicoot alone: held at a screen point (its own motion undone each frame)
// to read its launcher's volleys and rings per opening by difficulty, its
// silence near the left edge, its guard age, its wreck and score, the
// scene's window of the second timeline and its only way out (upward).
#include "tests/game/stages/stage5/second_area_fixture.h"

namespace {

class BandicootTest : public SecondAreaTest {
 protected:
  static constexpr int Row = 40;

  static void Spawn(int row, int pattern) { StartRow(row, pattern, Real(0), Real(0), bandicootActive); }
  // The row put back at the screen point before its frame.
  static void Hold(int row, int sx, int sy) {
    enemy.x[row] = cameraX + Real(sx);
    enemy.y[row] = sceneryY + cameraY + Real(sy);
  }
  static void Frame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    if (bandicootActive > 0) UpdateBandicoot();
  }
  // The volleys of the first launcher opening and ring of a pattern-10
  // Bandicoot (first fire at age 40) held at the screen point: the count of
  // volley frames, the bullets of the first volley and the ring's bullets.
  struct Opening {
    int volleys = 0;
    int firstVolley = -1;
    int volleyBullets = 0;
    int ringBullets = 0;
  };
  static Opening FirstOpening(int sx, int frames) {
    Spawn(Row, 10);
    Opening o;
    for (int age = 0; age < frames; ++age) {
      Hold(Row, sx, 240);
      const auto v = VolleyOf(Frame);
      const int volley = CountBulletType(v, 7) + CountBulletType(v, 316);
      if (volley > 0) {
        if (o.volleys == 0) {
          o.firstVolley = age;
          o.volleyBullets = volley;
        }
        o.volleys += 1;
      }
      o.ringBullets += CountBulletType(v, 131);
    }
    return o;
  }
};

TEST_F(BandicootTest, VolleysAndRingOfAnOpeningByDifficulty) {
  struct Case {
    int level;
    int halfCycle;  // frames of one opening
    int volleys, ringBullets;
  };
  const Case cases[] = {{0, 180, 1, 0}, {1, 180, 2, 11}, {2, 100, 3, 22}, {3, 90, 5, 38}};
  for (const Case& c : cases) {
    Begin(c.level, 1, 3000);
    const Opening o = FirstOpening(400, 40 + c.halfCycle);
    EXPECT_EQ(o.volleys, c.volleys) << c.level;
    EXPECT_EQ(o.firstVolley, 56) << c.level << ": 16 frames after the first-fire age";
    EXPECT_EQ(o.volleyBullets, 8) << c.level << ": four points, two speeds";
    EXPECT_EQ(o.ringBullets, c.ringBullets) << c.level;
  }
  // Extreme: once open the launcher stays open and fires turning fans every
  // 4 frames; no ring.
  Begin(4, 1, 3000);
  const Opening o = FirstOpening(400, 100);
  EXPECT_EQ(o.firstVolley, 56);
  EXPECT_EQ(o.volleys, 11);
  EXPECT_EQ(o.volleyBullets, 20);
  EXPECT_EQ(o.ringBullets, 0);
}

TEST_F(BandicootTest, NothingIsFiredNearTheLeftEdge) {
  Begin(2, 1, 3000);
  // Held at x 100, it ends each frame's move short of x 160.
  const Opening o = FirstOpening(100, 140);
  EXPECT_EQ(o.volleys, 0);
  EXPECT_EQ(o.ringBullets, 0);
}

TEST_F(BandicootTest, HittableOnlyFromItsGuardAge) {
  struct Case {
    int pattern, guardAge;
  };
  for (const Case c : {Case{0, 105}, Case{10, 15}}) {
    Begin(2, 1, 3000);
    Spawn(Row, c.pattern);
    for (int age = 0; age < c.guardAge - 1; ++age) {
      Hold(Row, 400, 240);
      Frame();
    }
    EXPECT_EQ(enemy.lockOnTarget[Row], -1) << c.pattern;
    // A shot well inside the body box after the frame's move.
    Hold(Row, 400, 240);
    NormalShot(0, 420, 260);
    player.normalShotDamage[0] = 100;
    Frame();
    EXPECT_EQ(enemy.hitPoints[Row], 1660) << c.pattern << ": age " << c.guardAge - 1;
    Hold(Row, 400, 240);
    NormalShot(0, 420, 260);
    Frame();
    ClearShots();
    EXPECT_EQ(enemy.hitPoints[Row], 1560) << c.pattern << ": age " << c.guardAge;
    EXPECT_TRUE(IsLockOnTarget(enemy.lockOnTarget[Row])) << c.pattern;
  }
}

TEST_F(BandicootTest, DestroyedItScoresAndLeavesAWreckWhenAnEntryIsFree) {
  Begin(2, 1, 3000);
  Spawn(Row, 10);
  Spawn(Row + 1, 10);
  for (int age = 0; age < 20; ++age) {
    Hold(Row, 300, 240);
    Hold(Row + 1, 500, 240);
    Frame();
  }
  LockShootRow(Row, 5000);
  Frame();
  ClearShots();
  EXPECT_EQ(enemy.age[Row], 10001);
  EXPECT_EQ(player.score[0], 950);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(runTally, 1);
  EXPECT_EQ(groundWreck.age[12], WreckSmallerLook);
  EXPECT_EQ(groundWreck.x[12].Value(), TruncInt(enemy.x[Row]) + 8);
  EXPECT_EQ(groundWrecksActive, 1);
  // Both large entries taken: no wreck.
  groundWreck.age[13] = 5;
  LockShootRow(Row + 1, 5000);
  Frame();
  ClearShots();
  EXPECT_EQ(enemy.age[Row + 1], 10001);
  EXPECT_EQ(groundWreck.age[12], WreckSmallerLook);
  EXPECT_EQ(groundWreck.age[13], 5);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(enemy.alive[Row], 0) << "burnt out at 10011";
  EXPECT_EQ(bandicootActive, 0);
}

// Its weapons read the age at the start of the frame: shot down on its first
// volley frame (age 56 on Hard), it still fires that volley.
TEST_F(BandicootTest, ShotDownOnAVolleyFrameItStillFires) {
  Begin(2, 1, 3000);
  Spawn(Row, 10);
  for (int age = 0; age < 56; ++age) {
    Hold(Row, 400, 240);
    Frame();
  }
  Hold(Row, 400, 240);
  LockShootRow(Row, 5000);
  const auto v = VolleyOf(Frame);
  ClearShots();
  EXPECT_EQ(enemy.age[Row], 10001);
  EXPECT_EQ(CountBulletType(v, 7), 8);
}

TEST_F(BandicootTest, TheSceneRunsItOnlyInsideItsWindow) {
  for (const int e : {2600, 2601, 6034, 6035}) {
    Begin(2, 1, e);
    Spawn(Row, 10);
    RunBandicootOnDeck();
    const bool inside = 2600 < e && e < 6035;
    EXPECT_EQ(enemy.age[Row], inside ? 1 : 0) << e;
  }
}

TEST_F(BandicootTest, ItLeavesOnlyUpward) {
  Begin(2, 1, 3000);
  Spawn(Row, 17);
  Frame();
  enemy.age[Row] = 300;
  // Far off the left edge: no left-edge test frees it.
  Hold(Row, -600, 300);
  Frame();
  EXPECT_EQ(enemy.alive[Row], 1);
  // Above the top: freed.
  enemy.y[Row] = sceneryY - Real(200);
  Frame();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(enemyKillCount, 0);
}

}  // namespace
