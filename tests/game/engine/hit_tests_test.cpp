// The hit helpers that every enemy calls: shots, lock shots, body contact,
// bombs, lock-on release and the target-side switch; and a small scripted
// enemy type, written like the game's enemy types, that runs them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

constexpr int Slot = 30;

class HitTestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    autoBomb = 0;
    noDamageFlash = 0;
    ResetNewGame();
    ResetObjectTables();
    playerCount = 1;
    firstPlayer = 0;
    pilotOfSide[0] = Zozuve;
    pilotOfSide[1] = Zozuve;
    stageNumber = 1;
    for (int side = 0; side < 2; ++side) {
      player.shotPower[side] = 0;
      player.normalShotDamage[side] = 20;
      player.lockCentreShotDamage[side] = 40;
      player.lockShotDamage[side] = 40;
      player.invulnerableTimer[side] = 0;
    }
    currentSlot = Slot;
    enemy.alive[Slot] = 1;
    enemy.hitPoints[Slot] = 1000;
    SetBox(100, 100, 200, 200);
  }
  void TearDown() override { autoBomb = 0; }

  static void SetBox(int x, int y, int x2, int y2) {
    paramX = Real(x);
    paramY = Real(y);
    paramX2 = Real(x2);
    paramY2 = Real(y2);
  }
  static int PutShot(int shooter, int row, int n, double x, double y, int state = 5) {
    int i = PlayerShotIndex(shooter, row, n);
    playerShot.state[i] = state;
    playerShot.x[i] = Real(x);
    playerShot.y[i] = Real(y);
    return i;
  }
};

// The margins of a normal shot's box test depend on pilot, power and row.
TEST_F(HitTestsTest, NormalShotBoxMargins) {
  struct Case {
    int pilot, power, row;
    double x, y;
    bool hit;
  };
  const Case cases[] = {
      // Zozuve at power 4: half-width 13 plus the 12 of the left margin; row 0 reaches 46 up and down.
      {Zozuve, 4, 0, 75.5, 150, true},
      {Zozuve, 4, 0, 75.0, 150, false},
      {Zozuve, 4, 0, 212.5, 150, true},
      {Zozuve, 4, 0, 213.0, 150, false},
      {Zozuve, 4, 0, 150, 54.5, true},
      {Zozuve, 4, 0, 150, 54.0, false},
      {Zozuve, 4, 0, 150, 245.5, true},
      {Zozuve, 4, 0, 150, 246.0, false},
      // Another pilot at power 0, rows 1..4: the centre must lie 4 px inside vertically.
      {Zezu, 0, 2, 150, 104.0, false},
      {Zezu, 0, 2, 150, 104.5, true},
      {Zezu, 0, 2, 150, 196.0, false},
      {Zezu, 0, 2, 150, 195.5, true},
      {Zuro, 0, 3, 88.0, 150, false},
      {Zuro, 0, 3, 88.5, 150, true},
      {Zuro, 0, 3, 200.0, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pilot " << c.pilot << " power " << c.power << " at " << c.x << "," << c.y);
    SetUp();
    pilotOfSide[0] = c.pilot;
    player.shotPower[0] = c.power;
    int i = PutShot(0, c.row, 0, c.x, c.y);
    HitByNormalShots();
    EXPECT_EQ(hitResult, c.hit ? 1 : 0);
    EXPECT_EQ(damageOut, c.hit ? 20 : 0);
    EXPECT_EQ(playerShot.state[i], c.hit ? ShotHitState : 5);
  }
}

TEST_F(HitTestsTest, KillCreditStopsTheRowAndLaterSidesWinTies) {
  enemy.hitPoints[Slot] = 30;
  killer = -5;
  player.killedByLockShot[0] = 1;
  int a = PutShot(0, 0, 0, 150, 150);
  int b = PutShot(0, 0, 1, 150, 150);
  int c = PutShot(0, 0, 2, 150, 150);
  int d = PutShot(0, 1, 0, 150, 150);
  HitByNormalShots();
  EXPECT_EQ(hitResult, 1);
  EXPECT_EQ(damageOut, 60);  // two in row 0, then one in row 1
  EXPECT_EQ(killer, 0);
  EXPECT_EQ(player.killedByLockShot[0], 0);
  EXPECT_EQ(playerShot.state[a], ShotHitState);
  EXPECT_EQ(playerShot.state[b], ShotHitState);
  EXPECT_EQ(playerShot.state[c], 5);  // not tested after the kill
  EXPECT_EQ(playerShot.state[d], ShotHitState);

  // One shot does not kill: no killer.
  SetUp();
  enemy.hitPoints[Slot] = 30;
  killer = -5;
  PutShot(0, 0, 0, 150, 150);
  HitByNormalShots();
  EXPECT_EQ(damageOut, 20);
  EXPECT_EQ(killer, -5);

  // Two players: the later side that completes the sum is the killer.
  SetUp();
  playerCount = 2;
  enemy.hitPoints[Slot] = 30;
  PutShot(0, 0, 0, 150, 150);
  PutShot(1, 0, 0, 150, 150);
  HitByNormalShots();
  EXPECT_EQ(damageOut, 40);
  EXPECT_EQ(killer, 1);

  // A side whose ship is down still hits; a shot in state 200 does not.
  SetUp();
  player.deathTimer[0] = 10;
  PutShot(0, 0, 0, 150, 150);
  PutShot(0, 0, 1, 150, 150, ShotHitState);
  HitByNormalShots();
  EXPECT_EQ(damageOut, 20);
}

TEST_F(HitTestsTest, LockShotDamages) {
  struct Case {
    int pilot, row, state, d0;
    int optionLock, enemyTarget, bossFight, stage, midBoss;
    int damage, stateAfter;
  };
  const Case cases[] = {
      // Centre shot: young-shot bonus, laser at an eighth that keeps flying.
      {Zozuve, 0, 2, 40, -1, -1, 0, 1, 0, 44, ShotHitState},
      {Zozuve, 0, 2, 10, -1, -1, 0, 1, 0, 11, ShotHitState},
      {Zozuve, 0, 50, 40, -1, -1, 0, 1, 0, 40, ShotHitState},
      {Zozuve, 0, 197, 40, -1, -1, 0, 1, 0, 40, 197},
      {Zuro, 0, 203, 40, -1, -1, 0, 1, 0, 5, 203},
      // Option shots: 3/4 unless locked on this enemy or a boss fight runs.
      {Zozuve, 1, 50, 40, 5, 7, 0, 1, 0, 30, ShotHitState},
      {Zozuve, 1, 50, 40, 7, 7, 0, 1, 0, 40, ShotHitState},
      {Zozuve, 1, 50, 40, -1, -1, 0, 1, 0, 40, ShotHitState},
      {Zozuve, 1, 50, 40, 5, 7, 1, 1, 0, 40, ShotHitState},
      {Zozuve, 1, 50, 40, 5, 7, 0, 4, 1, 40, ShotHitState},
      {Zozuve, 1, 50, 40, 5, 7, 0, 3, 1, 30, ShotHitState},
      {Zozuve, 4, 2, 40, 5, 7, 0, 1, 0, 34, ShotHitState},  // 23 x 40 / 20 = 46, then 3/4
      // Zezu's option shots pass through while younger than 8.
      {Zezu, 1, 7, 40, -1, -1, 0, 1, 0, 0, 7},
      {Zezu, 1, 8, 40, -1, -1, 0, 1, 0, 46, ShotHitState},
      // Zuro tests rows 0..2 only.
      {Zuro, 3, 50, 40, -1, -1, 0, 1, 0, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pilot " << c.pilot << " row " << c.row << " state " << c.state);
    SetUp();
    pilotOfSide[0] = c.pilot;
    player.lockCentreShotDamage[0] = c.d0;
    player.lockShotDamage[0] = c.d0;
    if (c.row > 0) player.optionLockTarget[0][c.row - 1] = c.optionLock;
    enemy.lockOnTarget[Slot] = c.enemyTarget;
    bossFightActive = c.bossFight;
    stageNumber = c.stage;
    midBossActive = c.midBoss;
    int i = PutShot(2, c.row, 0, 150, 150, c.state);
    HitByLockShots();
    EXPECT_EQ(damageOut, c.damage);
    EXPECT_EQ(hitResult, c.damage > 0 ? 1 : 0);
    EXPECT_EQ(playerShot.state[i], c.stateAfter);
  }
}

TEST_F(HitTestsTest, CentreShotMarksItsTargetAndSparks) {
  enemy.lockOnTarget[Slot] = 9;
  player.lastCentreHitTarget[0] = -1;
  enemy.hitPoints[Slot] = 10;
  PutShot(2, 0, 0, 150, 150, 20);
  HitByLockShots();
  EXPECT_EQ(player.lastCentreHitTarget[0], 9);
  EXPECT_EQ(killer, 0);
  EXPECT_EQ(player.killedByLockShot[0], 1);
  EXPECT_EQ(hitSpark.state[0], 1);  // Zozuve's first spark slot
  // The lock box: 9 + 2sp left, 5 + 3sp above and below (power 0).
  SetUp();
  PutShot(2, 0, 0, 91.5, 150, 20);
  PutShot(2, 1, 0, 150, 95.5, 20);
  PutShot(2, 2, 0, 91.0, 150, 20);
  HitByLockShots();
  EXPECT_EQ(damageOut, 80);
}

// The shot tests for a hazard that is no enemy row use up the shots in the
// box and report the damage, but name no killer, mark no lock-on target and
// count no boss hit, whatever currentSlot holds.
TEST_F(HitTestsTest, ShotTestsForNoRowSwallowShotsWithoutCredit) {
  for (const int slot : {-1, Slot, 150}) {
    SetUp();
    currentSlot = slot;
    enemy.hitPoints[Slot] = 1;  // a row that one hit would destroy
    enemy.lockOnTarget[Slot] = 9;
    killer = 7;
    bossHitScoring = 1;
    player.hitBossThisFrame[0] = 0;
    player.lastCentreHitTarget[0] = -1;
    player.killedByLockShot[0] = 5;
    const int normal = PutShot(0, 0, 0, 150, 150);
    const int centre = PutShot(2, 0, 0, 150, 150, 20);
    const int outside = PutShot(2, 0, 1, 400, 150, 20);
    HitByNormalShotsNoRow();
    EXPECT_EQ(hitResult, 1) << slot;
    EXPECT_EQ(damageOut, 20) << slot;
    HitByLockShotsNoRow();
    EXPECT_EQ(hitResult, 1) << slot;
    EXPECT_EQ(damageOut, 40) << slot;
    EXPECT_EQ(playerShot.state[normal], ShotHitState) << slot;
    EXPECT_EQ(playerShot.state[centre], ShotHitState) << slot;
    EXPECT_EQ(playerShot.state[outside], 20) << slot;
    EXPECT_EQ(killer, 7) << slot;
    EXPECT_EQ(player.killedByLockShot[0], 5) << slot;
    EXPECT_EQ(player.lastCentreHitTarget[0], -1) << slot;
    EXPECT_EQ(player.hitBossThisFrame[0], 0) << slot;
    EXPECT_EQ(enemy.hitPoints[Slot], 1) << slot;
  }
  bossHitScoring = 0;
  currentSlot = Slot;
}

// The hit spark of a centre-shot hit: the slot, its hashed angle, distance
// and speed. Shot (3, 38) at sceneFrame 70, playFrame 30, scoreSeed 1000:
// angle steps (n + 6 + 98 + 133 + 62 + 30) mod 100 - 50, distance 40, speed
// 1.1 (plus 2 x power + 8.1 for Zozuve, added as one term).
TEST_F(HitTestsTest, CentreShotHitSpark) {
  struct Case {
    int pilot, taken, slot;
    double angle, speed;
  };
  const Case cases[] = {
      {Zozuve, 2, 2, -0.38 * 0.4, 11.200000762939453},  // 1.1 + 10.1 in single precision
      {Zuro, 2, 2, -0.38, 1.100000023841858},
      {Zuro, 30, 30, 0.18, 1.100000023841858},  // Zuro uses 40 slots
      {Zozuve, 30, -1, 0, 0},                   // Zozuve only 30
      {Zezu, 0, -1, 0, 0},                      // no sparks for Zezu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pilot << " " << c.taken);
    SetUp();
    pilotOfSide[0] = c.pilot;
    player.shotPower[0] = 1;
    sceneFrame = 70;
    playFrame = 30;
    scoreSeed = 1000;
    cameraY = Real(100);
    for (int n = 0; n < HitSparksPerSide; ++n) hitSpark.state[n] = n < c.taken ? 7 : 0;
    SetBox(-10, 28, 16, 48);
    PutShot(2, 0, 0, 3, 38, 20);
    HitByLockShots();
    EXPECT_EQ(hitResult, 1);
    if (c.slot < 0) {
      for (int n = c.taken; n < HitSparksPerSide; ++n) EXPECT_EQ(hitSpark.state[n], 0);
      continue;
    }
    int e = c.slot;
    EXPECT_EQ(hitSpark.state[e], 1);
    EXPECT_EQ(hitSpark.state[e + 1], 0);
    EXPECT_DOUBLE_EQ(paramSpeed.Value(), 40);
    double a = c.slot == 30 ? 0.18 : -0.38;
    EXPECT_NEAR(hitSpark.x[e].Value(), 3 + std::cos(a) * 40, 1e-4);
    EXPECT_NEAR(hitSpark.y[e].Value(), 38 + std::sin(a) * 40 + 100, 1e-4);
    EXPECT_NEAR(hitSpark.angle[e].Value(), c.angle, 1e-6);
    EXPECT_DOUBLE_EQ(hitSpark.speed[e].Value(), c.speed);
  }
  cameraY = Real(0);
}

TEST_F(HitTestsTest, CircleHelpersSetTheHitRing) {
  paramX = Real(300);
  paramY = Real(200);
  paramRadius = Real(50);
  PutShot(0, 0, 0, 340, 200);  // straight to the right: sector 0
  HitByNormalShotsCircle();
  EXPECT_EQ(damageOut, 20);
  EXPECT_EQ(hitSector, 0);
  EXPECT_EQ(hitRing[19], 70);  // the sector before 0 wraps to 19
  EXPECT_EQ(hitRing[0], 70);
  EXPECT_EQ(hitRing[1], 70);
  EXPECT_EQ(hitRing[2], 0);

  SetUp();
  paramX = Real(300);
  paramY = Real(200);
  paramRadius = Real(50);
  PutShot(2, 0, 0, 300, 240, 20);  // straight down on screen: a quarter turn
  PutShot(2, 1, 0, 300, 260, 20);  // outside the circle
  HitByLockShotsCircle();
  EXPECT_EQ(hitResult, 1);
  EXPECT_EQ(hitSector, 5);
  EXPECT_EQ(hitRing[4], 70);
  EXPECT_EQ(hitRing[6], 70);
}

TEST_F(HitTestsTest, TouchPlayersBoxAndCircle) {
  struct Case {
    double x, y;
    bool touched;
  };
  const Case cases[] = {
      {100, 150, false}, {100.5, 150, true}, {200, 150, false}, {150, 100, false}, {150, 199.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    SetUp();
    player.lives[0] = 2;
    player.x[0] = Real(c.x);
    player.y[0] = Real(c.y);
    hitResult = 0;
    TouchPlayers();
    EXPECT_EQ(hitResult, c.touched ? 1 : 0);
    EXPECT_EQ(player.deathTimer[0], c.touched ? 1 : 0);
    EXPECT_EQ(currentPlayer, 1);
  }
  // Circle: radius in paramSpeed.
  SetUp();
  player.x[0] = Real(130);
  player.y[0] = Real(100);
  paramX = Real(100);
  paramY = Real(100);
  paramSpeed = Real(30);
  hitResult = -1;
  TouchPlayers();
  EXPECT_EQ(hitResult, 0);
  player.x[0] = Real(129.5);
  hitResult = -1;
  TouchPlayers();
  EXPECT_EQ(hitResult, 1);
  EXPECT_EQ(player.deathTimer[0], 1);
  // An invulnerable ship is touched but spared; a dead one is not touched.
  SetUp();
  player.x[0] = Real(150);
  player.y[0] = Real(150);
  player.invulnerableTimer[0] = 5;
  TouchPlayers();
  EXPECT_EQ(hitResult, 1);
  EXPECT_EQ(player.deathTimer[0], 0);
  player.deathTimer[0] = 30;
  hitResult = 0;
  TouchPlayers();
  EXPECT_EQ(hitResult, 0);
}

TEST_F(HitTestsTest, AutoBombInsteadOfDeath) {
  autoBomb = 1;
  pilotOfSide[0] = Zezu;
  player.bombs[0] = 2;
  player.x[0] = Real(150);
  player.y[0] = Real(150);
  TouchPlayers();
  EXPECT_EQ(hitResult, 1);
  EXPECT_EQ(player.deathTimer[0], 0);
  EXPECT_EQ(player.bombs[0], 1);
  EXPECT_EQ(player.invulnerableTimer[0], 100);
  EXPECT_EQ(bombActive, 1);
  EXPECT_EQ(bombOwner, 0);
  EXPECT_EQ(bomb.state[0], 1);
  EXPECT_EQ(bomb.state[2], 1);
  EXPECT_EQ(bomb.state[3], 0);

  // A bomb already running: the ship is shot down.
  SetUp();
  autoBomb = 1;
  player.bombs[0] = 2;
  player.x[0] = Real(150);
  player.y[0] = Real(150);
  bombActive = 1;
  TouchPlayers();
  EXPECT_EQ(player.deathTimer[0], 1);
  EXPECT_EQ(player.bombs[0], 2);
}

TEST_F(HitTestsTest, HitByBombs) {
  enemy.hitPoints[Slot] = 500;
  bombOwner = 1;
  paramX = Real(300);
  paramY = Real(200);
  // Two blasts covering the enemy deal one blast's damage.
  for (int b = 0; b < 2; ++b) {
    bomb.state[b] = 120;
    bomb.x[b] = Real(310 + 10 * b);
    bomb.y[b] = Real(200);
    bomb.blastRadius[b] = 380;
  }
  damageOut = 0;
  hitResult = 0;
  HitByBombs();
  EXPECT_EQ(hitResult, 1);
  EXPECT_EQ(damageOut, 90);
  EXPECT_EQ(scratchInt10, 4);

  // While a boss's bomb runs: a hit with no damage.
  bossInvulnerable = 1;
  damageOut = 0;
  hitResult = 0;
  HitByBombs();
  EXPECT_EQ(hitResult, 1);
  EXPECT_EQ(damageOut, 0);
  bossInvulnerable = 0;

  // Blast reach: squared distance below r x r x 5 / 8; states 191..200 no longer hit.
  SetUp();
  bomb.state[0] = 150;
  bomb.blastRadius[0] = 380;  // 380 x 380 x 5 / 8 = 90250
  bomb.x[0] = Real(300.0 + 300.4);  // 300.4^2 = 90240.16
  bomb.y[0] = Real(200);
  paramX = Real(300);
  paramY = Real(200);
  damageOut = 0;
  hitResult = 0;
  HitByBombs();
  EXPECT_EQ(damageOut, 90);
  bomb.state[0] = 191;
  damageOut = 0;
  hitResult = 0;
  HitByBombs();
  EXPECT_EQ(hitResult, 0);

  // Flying bombs hit small enemies only.
  SetUp();
  bomb.state[0] = 10;
  bomb.x[0] = Real(350);
  bomb.y[0] = Real(200);
  paramX = Real(300);
  paramY = Real(200);
  hitResult = 0;
  HitByBombs();
  EXPECT_EQ(damageOut, 90);  // no target: small
  enemy.lockOnTarget[Slot] = 3;
  lockOnTarget.inUse[3] = 1;
  lockOnTarget.size[3] = 260;
  damageOut = 0;
  hitResult = 0;
  HitByBombs();
  EXPECT_EQ(hitResult, 0);
  lockOnTarget.size[3] = 259;
  HitByBombs();
  EXPECT_EQ(hitResult, 1);
}

TEST_F(HitTestsTest, BombKillCreditAndTheBossBomb) {
  // The damage starts from the previous helper's value: a survivor whose
  // hit points do not exceed it names the bomb's owner.
  enemy.hitPoints[Slot] = 50;
  bombOwner = 1;
  player.killedByLockShot[1] = 1;
  damageOut = 50;
  killer = 0;
  HitByBombs();
  EXPECT_EQ(damageOut, 50);
  EXPECT_EQ(killer, 1);
  EXPECT_EQ(player.killedByLockShot[1], 0);

  // A boss's own bomb (owner 2) credits nobody and writes no player field.
  SetUp();
  enemy.hitPoints[Slot] = 60;
  bombOwner = 2;
  bomb.state[0] = 120;
  bomb.blastRadius[0] = 780;
  bomb.x[0] = Real(300);
  bomb.y[0] = Real(200);
  paramX = Real(300);
  paramY = Real(200);
  player.killedByLockShot[0] = 1;
  player.killedByLockShot[1] = 1;
  damageOut = 0;
  HitByBombs();
  EXPECT_EQ(damageOut, 90);
  EXPECT_EQ(killer, 2);
  EXPECT_EQ(player.killedByLockShot[0], 1);
  EXPECT_EQ(player.killedByLockShot[1], 1);
}

TEST_F(HitTestsTest, ReleaseLockOnTarget) {
  playerCount = 2;
  pilotOfSide[1] = Zezu;
  enemy.lockOnTarget[Slot] = 5;
  lockOnTarget.inUse[5] = 1;
  player.optionLockTarget[1][2] = 5;
  player.optionLockState[1][2] = 7;
  player.optionLockTarget[1][1] = 4;
  player.optionLockState[1][1] = 3;
  ReleaseLockOnTarget(Slot);
  EXPECT_EQ(lockOnTarget.inUse[5], 0);
  EXPECT_EQ(player.optionLockTarget[1][2], -1);
  EXPECT_EQ(player.optionLockState[1][2], 0);
  EXPECT_EQ(player.optionLockTarget[1][1], 4);
  EXPECT_EQ(enemy.lockOnTarget[Slot], -1);
  EXPECT_EQ(currentPlayer, 2);
  // A target already freed: the slot keeps its number.
  enemy.lockOnTarget[Slot] = 6;
  ReleaseLockOnTarget(Slot);
  EXPECT_EQ(enemy.lockOnTarget[Slot], 6);
  // The boss core's entry (index 100) may hold anything: checked before use.
  bossCoreLockTarget = 57;
  ReleaseLockOnTarget(BossCoreLockTargetIndex);
  EXPECT_EQ(bossCoreLockTarget, 57);
  ReleaseLockOnTarget(-1);
  ReleaseLockOnTarget(101);
}

TEST_F(HitTestsTest, FlipEnemyTargetPlayer) {
  enemy.targetPlayer[Slot] = 0;
  FlipEnemyTargetPlayer(Slot);
  EXPECT_EQ(enemy.targetPlayer[Slot], 0);
  playerCount = 2;
  FlipEnemyTargetPlayer(Slot);
  EXPECT_EQ(enemy.targetPlayer[Slot], 1);
  FlipEnemyTargetPlayer(Slot);
  EXPECT_EQ(enemy.targetPlayer[Slot], 0);
}

// The boss hit score: a normal shot of side 1 hits while the boss scores
// hits; the side that hit gains 10 through the score rule, the side that did
// not keeps a score above 2^24 exactly (an addition of 0 at single precision
// would round it). The flags live until a frame with framePhaseHalf4 0.
TEST_F(HitTestsTest, BossHitScorePaysOnlyTheSidesThatHit) {
  constexpr int64_t Large = 123456789;  // odd, above 2^24: not a single-precision value
  playerCount = 2;
  player.score[0] = player.score[1] = Large;
  framePhaseHalf4 = 0;
  BeginBossHitScoring();
  PutShot(1, 0, 0, 150, 150);
  HitByNormalShots();
  EXPECT_EQ(player.hitBossThisFrame[0], 0);
  EXPECT_EQ(player.hitBossThisFrame[1], 1);
  EndBossHitScoring();
  EXPECT_EQ(bossHitScoring, 0);
  EXPECT_EQ(player.score[0], Large) << "no hit: the score is left as it stands";
  const int64_t paid = AddToScore(Large, Real(10));
  EXPECT_EQ(player.score[1], paid);
  EXPECT_NE(paid, Large + 10) << "the pay goes through the score rule";

  // The next frame (framePhaseHalf4 1): no new hit, the flag still pays.
  framePhaseHalf4 = 1;
  BeginBossHitScoring();
  EndBossHitScoring();
  EXPECT_EQ(player.score[1], AddToScore(paid, Real(10)));
  // A clearing frame ends it.
  framePhaseHalf4 = 0;
  BeginBossHitScoring();
  EndBossHitScoring();
  EXPECT_EQ(player.hitBossThisFrame[1], 0);
  EXPECT_EQ(player.score[1], AddToScore(paid, Real(10)));
  EXPECT_EQ(player.score[0], Large);

  // Only the active sides: side 1 alone plays; a stale flag of side 0 is
  // neither paid nor cleared.
  firstPlayer = 1;
  playerCount = 1;
  player.hitBossThisFrame[0] = player.hitBossThisFrame[1] = 1;
  EndBossHitScoring();
  EXPECT_EQ(player.score[0], Large);
  ClearBossHitFlags();
  EXPECT_EQ(player.hitBossThisFrame[0], 1);
  EXPECT_EQ(player.hitBossThisFrame[1], 0);
}

// A scripted enemy type in rows 60 and 61, with the frame of every enemy
// type: spawn, lock-on, hit tests in their order, death, ageing.
constexpr int TestEnemyFirstRow = 60;
constexpr int TestEnemyRows = 2;
constexpr int TestEnemyHitPoints = 300;
int testEnemyActive = 0;
int testEnemyDeaths = 0;
int testEnemyLastKiller = -9;
int testEnemyLastByLock = -9;

void UpdateTestEnemy() {
  liveCount = 0;
  for (instanceIndex = 0; instanceIndex < TestEnemyRows; ++instanceIndex) {
    currentSlot = TestEnemyFirstRow + instanceIndex;
    int row = currentSlot;
    if (enemy.alive[row] <= 0) continue;
    if (enemy.age[row] == 0) {
      enemy.hitPoints[row] = TestEnemyHitPoints;
      enemy.flashTimer[row] = 0;
      enemy.targetPlayer[row] = instanceIndex % playerCount + firstPlayer;
    }
    if (enemy.age[row] < DyingAge && enemy.lockOnTarget[row] == -1 && enemy.hitPoints[row] > 0) {
      for (int t = 0; t < LockOnTargetCapacity; ++t) {
        if (lockOnTarget.inUse[t] != 0) continue;
        lockOnTarget.inUse[t] = 1;
        lockOnTarget.size[t] = 240;
        enemy.lockOnTarget[row] = t;
        break;
      }
    }
    Real sx = enemy.x[row];
    Real sy = enemy.y[row] - cameraY;
    if (IsLockOnTarget(enemy.lockOnTarget[row])) {
      int t = enemy.lockOnTarget[row];
      lockOnTarget.seenThisFrame[t] = 1;
      lockOnTarget.x[t] = sx;
      lockOnTarget.y[t] = sy;
    }
    if (enemy.age[row] < DyingAge && enemy.hitPoints[row] > 0) {
      auto box = [&](int half) {
        paramX = sx - Real(half);
        paramY = sy - Real(half);
        paramX2 = sx + Real(half);
        paramY2 = sy + Real(half);
      };
      auto damage = [&] {
        if (hitResult != 1) return;
        if (sx < Real(620)) enemy.hitPoints[row] -= damageOut;
        if (enemy.flashTimer[row] == 100 * noDamageFlash) enemy.flashTimer[row] = 4;
      };
      box(20);
      hitResult = 0;
      if (lockShotsAlive > 0) HitByLockShots();
      damage();
      hitResult = 0;
      if (normalShotsAlive > 0 && enemy.hitPoints[row] > 0) HitByNormalShots();
      damage();
      box(10);
      hitResult = 0;
      TouchPlayers();
      hitResult = 0;
      paramX = sx;
      paramY = enemy.y[row];
      if (enemy.hitPoints[row] > 0) HitByBombs();
      damage();
      if (enemy.flashTimer[row] > 0) enemy.flashTimer[row] -= 1;
      if (enemy.hitPoints[row] < 1) {
        ReleaseLockOnTarget(row);
        enemy.killer[row] = killer;
        testEnemyDeaths += 1;
        testEnemyLastKiller = killer;
        testEnemyLastByLock = IsSide(killer) ? player.killedByLockShot[killer] : -1;
        enemy.age[row] = DyingAge;
      }
    }
    if (enemy.alive[row] > 0) {
      enemy.age[row] += 1;
      liveCount += 1;
    }
    if (enemy.age[row] == DyingAge + 1) enemy.alive[row] = 0;
  }
  if (liveCount == 0) testEnemyActive = 0;
}

class ScriptedEnemyTest : public HitTestsTest {
 protected:
  void SetUp() override {
    HitTestsTest::SetUp();
    playerCount = 2;
    testEnemyDeaths = 0;
    testEnemyLastKiller = testEnemyLastByLock = -9;
    Spawn(0, 300, 200);
  }
  static void Spawn(int instance, int x, int y) {
    int row = TestEnemyFirstRow + instance;
    enemy.alive[row] = 1;
    enemy.age[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.x[row] = Real(x);
    enemy.y[row] = Real(y);
    testEnemyActive = 1;
  }
  static void Frame() {
    normalShotsAlive = lockShotsAlive = 1;
    if (testEnemyActive > 0) UpdateTestEnemy();
  }
};

TEST_F(ScriptedEnemyTest, ShotsLockShotsAndBombsWithExactDamageAndCredit) {
  constexpr int Row = TestEnemyFirstRow;
  Frame();  // spawn frame: hit points and a lock-on target
  EXPECT_EQ(enemy.hitPoints[Row], TestEnemyHitPoints);
  int target = enemy.lockOnTarget[Row];
  ASSERT_EQ(target, 0);

  // Side 0's option locked on it: full damage 40; a normal shot of side 1: 20.
  player.optionLockTarget[0][0] = target;
  PutShot(2, 1, 0, 300, 200, 30);
  PutShot(1, 0, 0, 300, 200, 30);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Row], TestEnemyHitPoints - 60);
  EXPECT_EQ(enemy.flashTimer[Row], 3);

  // Side 1's bomb blast: 90.
  bombOwner = 1;
  bomb.state[0] = 150;
  bomb.blastRadius[0] = 380;
  bomb.x[0] = Real(320);
  bomb.y[0] = Real(200);
  Frame();
  EXPECT_EQ(enemy.hitPoints[Row], TestEnemyHitPoints - 150);
  bomb.state[0] = 0;

  // Side 0's centre lock shot finishes it: lock-shot kill of side 0.
  player.lockCentreShotDamage[0] = 150;
  PutShot(2, 0, 0, 300, 200, 50);
  Frame();
  EXPECT_EQ(testEnemyDeaths, 1);
  EXPECT_EQ(testEnemyLastKiller, 0);
  EXPECT_EQ(testEnemyLastByLock, 1);
  EXPECT_EQ(enemy.killer[Row], 0);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(lockOnTarget.inUse[target], 0);
  EXPECT_EQ(player.optionLockTarget[0][0], -1);
  // Age 20001 frees the row in the same frame; the row still counts as alive.
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(testEnemyActive, 1);
  Frame();
  EXPECT_EQ(testEnemyActive, 0);
}

TEST_F(ScriptedEnemyTest, BombKillAndBodyContact) {
  Frame();
  enemy.hitPoints[TestEnemyFirstRow] = 80;
  bombOwner = 1;
  bomb.state[1] = 20;  // a flying bomb on a small enemy
  bomb.x[1] = Real(310);
  bomb.y[1] = Real(200);
  player.killedByLockShot[1] = 1;
  Frame();
  EXPECT_EQ(testEnemyDeaths, 1);
  EXPECT_EQ(testEnemyLastKiller, 1);
  EXPECT_EQ(testEnemyLastByLock, 0);

  // Ramming: a ship inside the body box is shot down.
  SetUp();
  player.lives[1] = 1;
  player.x[1] = Real(305);
  player.y[1] = Real(195);
  Frame();
  EXPECT_EQ(player.deathTimer[1], 1);
  EXPECT_EQ(player.deathTimer[0], 0);
  EXPECT_EQ(enemy.hitPoints[TestEnemyFirstRow], TestEnemyHitPoints);
}

}  // namespace
