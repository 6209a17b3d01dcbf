// Camelo: the start and the entrance on the cables, the guards of the
// sections and the arms' shields, the tower's fall, the core's gauge, damage
// window and kill with its rank and item, the time limit with and without a
// bomb in the air, the hand-over to the scene and the end.
#include <climits>
#include <cstdint>

#include "game/core/shake.h"
#include "game/engine/enemy_bullets.h"
#include "game/stages/stage3/camelo.h"
#include "tests/game/stages/stage3/camelo_fixture.h"

namespace {

class CameloFightTest : public CameloTest {
 protected:
  // Into the fight, then the tower's fall with everything else gone and the
  // destruction points given; returns with the core phase's counter at c1.
  void FellTower(int points) {
    RunToFight();
    RemoveAllBut({Tower});
    bossPhase = points;
    enemy.hitPoints[Tower] = 10;
    ShootRow(Tower, 60, 40);
    Frame();
    ClearShots();
  }
  void RunToCorePhase(int c1) {
    while (bossCounters[1] < c1) Frame();
  }
  // A normal shot into the core's box.
  void ShootCore() {
    ClearShots();
    NormalShot(0, (enemy.x[Core] + Real(100)).Value(), (enemy.y[Core] - cameraY).Value());
  }
};

TEST_F(CameloTest, StartsOnItsCablesLandsAndBeginsTheFightAt9580) {
  Frame();
  ASSERT_EQ(sceneFrame, CameloStartFrame);
  EXPECT_EQ(midBossActive, 1);
  EXPECT_EQ(setPieceTimer, 1);
  EXPECT_EQ(enemySpawnCount, 1 + 4) << "Camelo and its four carriers";
  EXPECT_EQ(enemy.x[Core], Real(-850) + Real(8)) << "from x -850 at speed 8";
  EXPECT_EQ(enemy.y[Core], Real(200));
  const int lives[] = {22000, 4000, 4000, 5900, 5900, 4500, 10000, 14000, 4300, 4300};
  for (int row = 10; row <= 19; ++row) EXPECT_EQ(enemy.hitPoints[row], lives[row - 10]) << row;
  for (int row = 70; row <= 79; ++row) {
    EXPECT_EQ(enemy.hitPoints[row], 1560) << row;
    EXPECT_LE(enemy.age[row], 0) << row;
    EXPECT_GE(enemy.age[row], -169) << row;
    EXPECT_EQ(enemy.targetPlayer[row], row % 2) << row;
  }
  EXPECT_EQ(enemy.hitPoints[80], 2100);
  EXPECT_EQ(enemy.hitPoints[81], 2100);
  EXPECT_EQ(enemy.hitPoints[Cannon], 1700);
  EXPECT_EQ(enemy.age[80], -1);
  EXPECT_EQ(enemy.age[81], -96);
  for (int row = 11; row <= 82; ++row) {
    if (row > 19 && row < 70) continue;
    EXPECT_EQ(enemy.alive[row], 1) << row;
  }
  EXPECT_EQ(enemy.alive[Core], 0);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(bossAimAngles[k], kPi) << k;

  // The entrance: nothing takes a lock-on target or fires.
  Real slowest = Real(8);
  while (sceneFrame < FightFrame - 1) {
    const int turretAge = enemy.age[75];
    Frame();
    if (sceneFrame < 9475) slowest = enemy.speed[Core];
    EXPECT_EQ(enemy.age[Core], sceneFrame >= 9480 ? 1 : 0) << sceneFrame;
    EXPECT_EQ(enemy.age[75], turretAge) << "the start delays wait for the fight";
    for (int row = 10; row <= 82; ++row) ASSERT_EQ(enemy.lockOnTarget[row], -1) << row << " at " << sceneFrame;
    ASSERT_EQ(LiveBullets(), 0) << sceneFrame;
  }
  EXPECT_NEAR(slowest.Value(), 0.0, 1e-3) << "stopped by 9474";
  EXPECT_EQ(enemy.alive[Core], 0);
  Frame();
  EXPECT_EQ(enemy.alive[Core], 1) << "the fight begins at 9580";
  EXPECT_EQ(bossCounters[2], 2) << "the arms' counter: 1, advanced at the frame's end";
  EXPECT_GT(enemy.x[Core], Real(700)) << "parked at the right edge";
  RunToFrame(9601);
  EXPECT_NEAR(enemy.speed[Core].Value(), 0.5, 0.01) << "the creep's speed from 9600 on";
}

TEST_F(CameloTest, SmallTurretDelaysShortenOnExtreme) {
  for (int32_t seed : {0, 12345, -999, INT_MIN}) {
    SetUp();
    SetLevel(4);
    scoreSeed = seed;
    Frame();
    for (int row = 70; row <= 79; ++row) {
      EXPECT_LE(enemy.age[row], 99) << seed << " row " << row;
      EXPECT_GE(enemy.age[row], -99) << seed << " row " << row;
    }
  }
}

// The cannon's side is fixed at the start from the score seed, always an
// active side; with one player every aimed weapon follows firstPlayer.
TEST_F(CameloTest, TargetSideStaysAnActiveSideForEveryScoreSeed) {
  struct Case {
    int players, first;
    int32_t seed;
  } cases[] = {{2, 0, 0}, {2, 0, 1}, {2, 0, -1}, {2, 0, INT_MIN}, {2, 0, INT_MAX}, {1, 1, -7}, {1, 0, 3}};
  for (const Case& c : cases) {
    SetUp();
    playerCount = c.players;
    firstPlayer = c.first;
    scoreSeed = c.seed;
    Frame();
    const int side = enemy.targetPlayer[Core];
    if (c.players == 1) {
      EXPECT_EQ(side, c.first) << c.seed;
    } else {
      EXPECT_TRUE(side == 0 || side == 1) << c.seed;
    }
  }
}

// The arms shield the turrets behind them; each deck, the centre deck and the
// tower wait for the pieces in front of them.
TEST_F(CameloTest, GuardsAndShieldsHoldUntilThePiecesInFrontAreGone) {
  struct Case {
    const char* what;
    int row;
    int guard;  // the piece that keeps the row from harm
    int dx, dy;  // the shot from the row's point
  } cases[] = {
      {"turret 70 behind the left arm", 70, LeftArm, 0, 0},
      {"turret 73 behind the right arm", 73, RightArm, 0, 0},
      {"turret 80 behind the right arm", 80, RightArm, 0, 0},
      {"front deck behind the lower deck", FrontDeck, LowerDeck, 200, 50},
      {"lower deck behind pod 0", LowerDeck, Pod0, 200, 120},
      {"rear deck behind turret 71", RearDeck, 71, 300, 120},
      {"centre deck behind the rear deck", CentreDeck, RearDeck, 300, 200},
      {"tower behind turret 81", Tower, 81, 60, 40},
  };
  for (const Case& c : cases) {
    SetUp();
    RunToFight();
    RemoveAllBut({c.row, c.guard});
    Frame();
    const int hp = enemy.hitPoints[c.row];
    ShootRow(c.row, c.dx, c.dy);
    Frame();
    EXPECT_EQ(enemy.hitPoints[c.row], hp) << c.what;
    EXPECT_EQ(enemy.lockOnTarget[c.row], -1) << c.what;
    Remove(c.guard);
    ShootRow(c.row, c.dx, c.dy);
    Frame();
    EXPECT_EQ(enemy.hitPoints[c.row], hp - 20) << c.what;
    EXPECT_NE(enemy.lockOnTarget[c.row], -1) << c.what << ": lockable once open";
  }
}

// Each kill scores, adds its destruction points and moves the steering box
// 12 pixels left per point.
TEST_F(CameloTest, KillsScoreAndAddDestructionPoints) {
  struct Case {
    int row;
    int points;
    int64_t score;
    int dx, dy;
  } cases[] = {
      {LeftArm, 1, 610, 0, 0},  {RearDeck, 2, 680, 300, 120}, {LowerDeck, 2, 680, 300, 120},
      {FrontDeck, 1, 680, 200, 50}, {CentreDeck, 4, 950, 300, 200}, {70, 1, 200, 0, 0},
      {80, 1, 350, 0, 0},       {Pod1, 1, 360, 48, 28},
  };
  for (const Case& c : cases) {
    SetUp();
    RunToFight();
    RemoveAllBut({c.row});
    if (c.row == Pod1) {
      bossPhase = 22;  // pod 1 comes out after 21 points
      bossAttackTimers[2] = 99;
    }
    const int before = bossPhase;
    Frame();
    enemy.hitPoints[c.row] = 10;
    ShootRow(c.row, c.dx, c.dy);
    Frame();
    ClearShots();
    EXPECT_EQ(bossPhase - before, c.points) << c.row;
    EXPECT_EQ(player.score[0], c.score) << c.row;
    EXPECT_EQ(enemy.killer[c.row], 0) << c.row;
    EXPECT_GE(enemy.age[c.row], Wrecked) << c.row;
    EXPECT_EQ(enemy.lockOnTarget[c.row], -1) << c.row;
    // Its destruction series ends with the row free.
    for (int f = 0; f < 15; ++f) Frame();
    EXPECT_EQ(enemy.alive[c.row], 0) << c.row;
  }
}

TEST_F(CameloTest, CannonTakesDamageOnlyOnThePlayField) {
  RunToFight();
  RemoveAllBut({Cannon});
  Frame();
  ASSERT_GT(enemy.x[Cannon], Real(660));
  ShootRow(Cannon);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Cannon], 1700) << "x 660 and more: no lock, no damage";
  EXPECT_EQ(enemy.lockOnTarget[Cannon], -1);
  bossPhase = 25;  // the box far to the left
  while (enemy.x[Cannon] >= Real(640)) Frame();
  ShootRow(Cannon);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Cannon], 1700 - 20);
  EXPECT_NE(enemy.lockOnTarget[Cannon], -1);
}

TEST_F(CameloFightTest, TowerFallWrecksEveryPieceLeftAndSetsThePhaseToAtLeastTen) {
  struct Case {
    int before, after;
  } cases[] = {{0, 10}, {5, 10}, {12, 10}, {20, 18}, {26, 24}};
  for (const Case& c : cases) {
    SetUp();
    RunToFight();
    Remove(81);
    Frame();
    const int64_t score = player.score[0];
    bossPhase = c.before;
    enemy.hitPoints[Tower] = 10;
    ShootRow(Tower, 60, 40);
    Frame();
    ClearShots();
    EXPECT_EQ(bossPhase, c.after) << c.before;
    EXPECT_EQ(bossCounters[1], 2) << "1 at the fall, advanced at the frame's end";
    EXPECT_EQ(player.score[0] - score, 530) << "the tower alone scores";
    EXPECT_EQ(heavyShakeTimer, 12);
    for (int row = 11; row <= 82; ++row) {
      if (row > 19 && row < 70) continue;
      EXPECT_EQ(enemy.hitPoints[row], row == Tower ? -10 : 0) << row;
      EXPECT_GE(enemy.age[row], Wrecked) << row;
      EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
    }
    for (int f = 0; f < 20; ++f) Frame();
    EXPECT_EQ(bossPhase, c.after) << "wrecks give no points";
    EXPECT_EQ(player.score[0] - score, 530) << "and no score";
    for (int row = 11; row <= 82; ++row) {
      if (row > 19 && row < 70) continue;
      EXPECT_EQ(enemy.alive[row], 0) << row << ": its series has ended";
    }
  }
}

TEST_F(CameloFightTest, CoreShowsItsGaugeAtTwoAndTakesDamageFrom125) {
  FellTower(26);
  EXPECT_EQ(bossGaugeTimer, 0);
  Frame();
  EXPECT_EQ(bossGaugeTimer, 1) << "at core-phase frame 2";
  EXPECT_EQ(bossGauge, 22000);
  EXPECT_EQ(bossGaugeMax, 22000);
  RunToCorePhase(10);
  Frame();
  EXPECT_EQ(enemy.lockOnTarget[Core], -1) << "not lockable at 10";
  Frame();
  EXPECT_NE(enemy.lockOnTarget[Core], -1) << "lockable from 11";
  EXPECT_EQ(bossCoreLockTarget, enemy.lockOnTarget[Core]);
  int firstShotDamage = 0;
  while (firstShotDamage == 0 && bossCounters[1] < 200) {
    const int c1 = bossCounters[1];
    const int gauge = bossGauge;
    ShootCore();
    Frame();
    if (bossGauge < gauge) firstShotDamage = c1;
  }
  EXPECT_EQ(firstShotDamage, 125);
  EXPECT_GT(player.score[0], 530) << "hits score 10 a frame";
}

TEST_F(CameloFightTest, BombsDamageTheCoreFrom131) {
  FellTower(26);
  ClearShots();
  bombOwner = 0;
  bomb.blastRadius[0] = 100;
  int firstBombDamage = 0;
  while (firstBombDamage == 0 && bossCounters[1] < 200) {
    const int c1 = bossCounters[1];
    const int gauge = bossGauge;
    bomb.state[0] = 150;
    bomb.x[0] = enemy.x[Core];
    bomb.y[0] = enemy.y[Core];
    Frame();
    if (bossGauge < gauge) firstBombDamage = c1;
  }
  bomb.state[0] = 0;
  EXPECT_EQ(firstBombDamage, 131);
}

// The core's kill: 1150, five kills, and the rank: + 2 with a OneUp item when
// every piece fell before the tower (24 points after it) and no bomb was seen
// in the fight, else + 1.
TEST_F(CameloFightTest, CoreKillRaisesTheRankAndDropsAnItemForACleanFight) {
  struct Case {
    int points;
    int bombSeen;
    int rankUp;
    int items;
  } cases[] = {{24, 0, 2, 1}, {23, 0, 1, 0}, {24, 1, 1, 0}, {26, 0, 2, 1}};
  for (const Case& c : cases) {
    SetUp();
    dynamicRank = 3;
    FellTower(26);
    RunToCorePhase(140);
    bossPhase = c.points;
    bossAttackTimers[10] = c.bombSeen;
    bossGauge = 10;
    const int64_t score = player.score[0];
    ShootCore();
    Frame();
    EXPECT_EQ(dynamicRank, 3 + c.rankUp) << c.points << " " << c.bombSeen;
    EXPECT_EQ(ItemsOfKind(OneUp), c.items) << c.points << " " << c.bombSeen;
    EXPECT_EQ(enemyKillCount, 5);
    EXPECT_EQ(player.score[0] - score, 1150 + 10);
    EXPECT_EQ(enemy.alive[Core], 0) << "destruction tick 1 in the kill's frame";
    EXPECT_EQ(bossCounters[5], 2);
    EXPECT_EQ(bossGauge, 0);
    EXPECT_EQ(enemy.lockOnTarget[Core], -1);
  }
}

TEST_F(CameloTest, ABombInTheFightCancelsTheCleanFightBonus) {
  RunToFight();
  Frame();
  EXPECT_EQ(bossAttackTimers[10], 0);
  bombActive = 1;
  Frame();
  bombActive = 0;
  EXPECT_EQ(bossAttackTimers[10], 1);
}

// The whole vehicle flashes with the core; other types' rows are left alone.
TEST_F(CameloFightTest, TheVehicleFlashesWithTheCoreOnly) {
  FellTower(26);
  RunToCorePhase(20);
  enemy.flashTimer[30] = 3;  // a Sparrow's row
  ShootCore();
  Frame();
  EXPECT_EQ(enemy.flashTimer[Core], 3);
  EXPECT_EQ(enemy.flashTimer[15], 3);
  EXPECT_EQ(enemy.flashTimer[75], 3);
  EXPECT_EQ(enemy.flashTimer[30], 3) << "untouched";
  EXPECT_EQ(enemy.flashTimer[95], 0) << "the carriers untouched";
}

// At setPieceTimer 5400: with no bomb in the air Camelo drops its own; with
// one, it is destroyed from the next frame on, without score or rank.
TEST_F(CameloTest, TimeLimitDropsItsOwnBomb) {
  RunToFight();
  setPieceTimer = 5399;
  Frame();
  EXPECT_EQ(bombActive, 1);
  EXPECT_EQ(bombOwner, 2);
  EXPECT_EQ(bossInvulnerable, 1);
  EXPECT_EQ(bomb.state[0], 1);
  EXPECT_EQ(bossCounters[5], 0);
  EXPECT_EQ(enemy.alive[Core], 1) << "the fight goes on under the bomb";
  Frame();
  EXPECT_EQ(enemy.alive[Core], 1);
  // The bomb's blast (the engine's boss bomb) ends the fight in stage 3,
  // with a destruction point and no kill score.
  const int64_t score = player.score[0];
  const int points = bossPhase;
  int frames = 0;
  while (bossCounters[5] == 0 && frames < 100) {
    FullFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(bossPhase, points + 1);
  FullFrame();
  EXPECT_EQ(enemy.alive[Core], 0);
  EXPECT_EQ(player.score[0], score);
  EXPECT_EQ(dynamicRank, 0);
}

TEST_F(CameloTest, TimeLimitWithABombInTheAirStartsTheDestruction) {
  RunToFight();
  const int64_t score = player.score[0];
  setPieceTimer = 5399;
  bombActive = 1;
  bombOwner = 0;
  Frame();
  EXPECT_EQ(bossCounters[5], 1) << "tick 1 runs on the next frame";
  EXPECT_EQ(enemy.alive[Core], 1);
  EXPECT_EQ(bossInvulnerable, 0);
  bombActive = 0;
  Frame();
  EXPECT_EQ(enemy.alive[Core], 0);
  EXPECT_EQ(bossCounters[5], 2);
  EXPECT_EQ(player.score[0], score) << "no kill score";
  EXPECT_EQ(dynamicRank, 0);
  EXPECT_EQ(enemyKillCount, 0);
  EXPECT_EQ(enemy.speed[Core], Real(0.8)) << "the wreck drifts left";
  EXPECT_EQ(enemy.heading[Core], kPi);
  for (int row = 11; row <= 82; ++row) {
    if (row > 19 && row < 70) continue;
    EXPECT_GE(enemy.age[row], Wrecked) << row;
  }
}

// From the destruction's first tick: the scene's hand-over at tick 20, the
// final explosions from tick 214 (bossEndCounter 997) and the end at 1040.
TEST_F(CameloTest, DestructionHandsOverAtTick20AndEndsAt1040) {
  RunToFight();
  setPieceTimer = 5399;
  bombActive = 1;
  Frame();
  bombActive = 0;
  int tick20Aux = -1, lastEnd = 0, frames = 0;
  int endAt214 = -1;
  while (midBossActive > 0 && frames < 400) {
    const int t = bossCounters[5];
    EXPECT_EQ(sceneAuxCounter, t > 20 ? 1 : 0) << t;
    lastEnd = bossEndCounter;
    Frame();
    ++frames;
    if (t == 20) tick20Aux = sceneAuxCounter;
    if (t == 214) endAt214 = bossEndCounter;
    EXPECT_EQ(bulletVanishTimer, 40);
  }
  EXPECT_EQ(tick20Aux, 1);
  EXPECT_EQ(endAt214, 998) << "997, advanced at the frame's end";
  EXPECT_EQ(lastEnd, 1039);
  EXPECT_EQ(frames, 256) << "997 at tick 214, 1040 at the end of tick 256";
  EXPECT_EQ(midBossActive, 0);
  EXPECT_EQ(bossEndCounter, 0);
  EXPECT_EQ(largeEnemyPresent, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bossCounters[i], 0) << i;
  EXPECT_EQ(runTally, 5);
}

}  // namespace
