// Karaburan: the gauge and the core's life by phase, which part a shot meets,
// the first form's fans and cannon ring, the time-out, and the death
// sequence up to the stage clear.
#include "game/enemies/enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage1/karaburan.h"

namespace {

// Each loop test calls SetUp again at the start of every case, so the boss restarts from its entry
// with a cleared rank, loop and timers.
class KaraburanTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    dynamicRank = 0;
    secondLoop = 0;
    stageClearTimer = 0;
    setPieceTimer = 0;
    bossActive = 1;
  }
  // stageClearTimer and dynamicRank are cleared before the fixture's own teardown because these
  // tests write them directly.
  void TearDown() override {
    stageClearTimer = 0;
    dynamicRank = 0;
    EnemyFixture::TearDown();
  }
  // One frame of the boss, with the frame phases of the new stage frame.
  static void Frame() {
    // sceneFrame is advanced before the phases are updated, so UpdateKaraburan sees the phases of
    // the new frame.
    sceneFrame += 1;
    UpdateFramePhases();
    UpdateKaraburan();
  }
  // Runs until setPieceTimer is t (the frame of t not yet run).
  static void RunTo(int t) {
    while (setPieceTimer < t) Frame();
  }
  // Screen positions are the boss's world position less the camera; ShootAt aims through them.
  static Real ScreenX() { return karaburanX - cameraX; }
  static Real ScreenY() { return karaburanY - cameraY; }
  static int BulletsOfType(int type) {
    int n = 0;
    // Only entries with a non-zero state are counted, so freed bullets that keep an old type are
    // skipped.
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type);
    return n;
  }
  // A normal shot of side 0 at the offset from the boss's reference point.
  static void ShootAt(int dx, int dy) {
    // Earlier shots are cleared so that the one fired here is the only shot that can hit a part.
    ClearShots();
    NormalShot(0, (ScreenX() + Real(dx)).Value(), (ScreenY() + Real(dy)).Value());
  }
};

TEST_F(KaraburanTest, StartsAtItsEntryPointWithItsPartsHidden) {
  // The first frame places the boss at 1232,371 with its gun at pi and sets the hit points of rows
  // 11 and 13.
  cameraX = 300;
  Frame();
  EXPECT_EQ(karaburanX, Real(1232));
  EXPECT_EQ(karaburanY, Real(371));
  EXPECT_EQ(karaburanGunAngle, kPi);
  EXPECT_EQ(enemy.hitPoints[11], 8500);
  EXPECT_EQ(enemy.hitPoints[13], 12000);
  EXPECT_EQ(enemySpawnCount, 1);
  for (int row = 10; row <= 19; ++row) EXPECT_EQ(enemy.alive[row], 0) << row;
  EXPECT_EQ(bossX, karaburanX) << "the bullet behaviours read the boss centre";
  // Up to frame 970 rows 10 to 19 stay dead; the frame after it brings rows 10 to 13 alive, starts
  // the fight and sets the warning timer to 10000.
  RunTo(970);
  EXPECT_EQ(enemy.alive[10], 0);
  EXPECT_EQ(bossFightActive, 0);
  Frame();
  for (int row = 10; row <= 13; ++row) EXPECT_EQ(enemy.alive[row], 1) << row;
  EXPECT_EQ(bossFightActive, 1);
  EXPECT_EQ(warningTimer, 10000);
  // The core's lock-on target is copied into bossCoreLockTarget one frame after the parts appear.
  Frame();
  EXPECT_EQ(bossCoreLockTarget, enemy.lockOnTarget[10]);
  EXPECT_GE(bossCoreLockTarget, 0);
}

TEST_F(KaraburanTest, ExtraVersionDecidesTheGaugeAtFrame838) {
  struct Case {
    int hard, rank, players, loop;
    int64_t score;
    int gauge;
  } cases[] = {
      {1, 2, 1, 0, 3500000, 129000}, {1, 2, 1, 0, 3499999, 106000}, {1, 1, 1, 0, 9000000, 106000},
      {1, 2, 2, 0, 9000000, 106000}, {0, 9, 1, 0, 9000000, 106000}, {0, 0, 2, 1, 0, 129000},
  };
  // In the cases, 129000 needs the hard setting, rank 2, one player and a score of at least
  // 3500000 (3499999 gives 106000), or the second loop alone.
  for (const Case& c : cases) {
    SetUp();
    // A case marked hard clears normalFlag; any other case sets it.
    normalFlag = c.hard ? 0 : 1;
    dynamicRank = c.rank;
    playerCount = c.players;
    secondLoop = c.loop;
    player.score[0] = c.score;
    RunTo(838);
    EXPECT_EQ(bossGauge, 0);
    Frame();
    EXPECT_EQ(bossGauge, c.gauge) << c.rank << " " << c.score;
    EXPECT_EQ(bossGaugeMax, c.gauge);
    EXPECT_EQ(bossGaugeTimer, 1);
    // normalFlag is cleared so it does not carry into the next case or into TearDown.
    normalFlag = 0;
  }
}

TEST_F(KaraburanTest, CoreLifeFollowsTheGaugeByPhase) {
  struct Case {
    int phase, aux, gauge, hp;
  } cases[] = {{0, 0, 106000, 26000}, {0, 1, 129000, 26000}, {1, 0, 80000, 80000},
               {1, 1, 103000, 74000}, {2, 1, 29000, 29000}};
  // The expected life is the gauge less what the later forms hold: 106000 - 80000 and 129000 -
  // 103000 both give 26000, and 103000 - 29000 gives 74000.
  for (const Case& c : cases) {
    SetUp();
    RunTo(972);
    bossPhase = c.phase;
    bossAuxValue = c.aux;
    bossGauge = c.gauge;
    bossCounters[1] = bossCounters[2] = 300;  // well inside the phases
    enemy.alive[10] = 1;
    // The frame recomputes the core's hit points from the gauge and leaves the gauge unchanged.
    Frame();
    EXPECT_EQ(enemy.hitPoints[10], c.hp) << c.phase << " " << c.aux;
    EXPECT_EQ(bossGauge, c.gauge);
  }
}

TEST_F(KaraburanTest, EachShotMeetsTheFirstPartTestedOnItsPath) {
  // Offsets from the reference point: the lower armour is tested first, the
  // upper armour last (after the core, so the core takes what both cover).
  struct Case {
    int dx, dy, row;
  } cases[] = {{100, 50, 12}, {100, 0, 10}, {500, 40, 10}, {-250, 0, 11}};
  // A shot at 100,50 meets the lower armour, at 100,0 or 500,40 the core, and at -250,0 the upper
  // armour; each hit costs 20.
  for (const Case& c : cases) {
    SetUp();
    RunTo(972);
    // The core's life is read from bossGauge, not from its hit-point row.
    const int core = bossGauge;
    const int upper = enemy.hitPoints[11];
    const int lower = enemy.hitPoints[12];
    ShootAt(c.dx, c.dy);
    Frame();
    EXPECT_EQ(bossGauge, core - (c.row == 10 ? 20 : 0)) << c.dx << "," << c.dy;
    EXPECT_EQ(enemy.hitPoints[11], upper - (c.row == 11 ? 20 : 0)) << c.dx << "," << c.dy;
    EXPECT_EQ(enemy.hitPoints[12], lower - (c.row == 12 ? 20 : 0)) << c.dx << "," << c.dy;
    EXPECT_EQ(enemy.flashTimer[c.row], 3) << "4, less the bomb step's count";
  }
}

TEST_F(KaraburanTest, LowerArmourWaitsForTheBossBombWhileTheUpperDiesAtOnce) {
  // killer 0 credits side 0. While bossInvulnerable is set, the lower armour stays alive at 0 hit
  // points and only the upper armour's 700 is scored; once it is cleared, the lower armour dies
  // and the score reaches 1400.
  RunTo(972);
  killer = 0;
  bossInvulnerable = 1;
  enemy.hitPoints[11] = 0;
  enemy.hitPoints[12] = 0;
  Frame();
  EXPECT_EQ(enemy.alive[11], 0);
  EXPECT_EQ(enemy.alive[12], 1);
  EXPECT_EQ(player.score[0], 700);
  bossInvulnerable = 0;
  killer = 0;
  Frame();
  EXPECT_EQ(enemy.alive[12], 0);
  EXPECT_EQ(player.score[0], 1400);
}

TEST_F(KaraburanTest, CoreKillInTheFirstFormEntersTheSecondInTheSameFrame) {
  RunTo(972);
  // 80020 is the full second-form gauge plus the 20 that one shot removes, so this single hit ends
  // the first form.
  bossGauge = 80000 + 20;  // 20 hit points of core life left
  ShootAt(500, 40);
  Frame();
  EXPECT_EQ(bossPhase, 1);
  EXPECT_EQ(bossCounters[1], 1) << "the entry ran";
  EXPECT_EQ(bossGauge, 80000) << "overkill is lost";
  EXPECT_EQ(enemy.alive[10], 0);
  EXPECT_EQ(enemy.alive[11], 0) << "armour removed without score";
  EXPECT_EQ(enemy.alive[13], 0);
  EXPECT_EQ(enemy.alive[14], 1) << "the turret still shown mounted";
  EXPECT_EQ(player.score[0], 1000 + 10) << "the kill and the frame's hit score";
  EXPECT_EQ(enemyKillCount, 0);
}

TEST_F(KaraburanTest, FirstFormTimeOutDropsTheBossBombOrSkipsToTheSecondForm) {
  for (int bombRunning : {0, 1}) {
    SetUp();
    RunTo(972);
    // A cycle count of 3 puts the boss in its fourth pass, and counter 889 makes the next frame
    // the time-out at 890.
    bossCycleCount = 3;
    bossCounters[0] = 889;
    bombActive = bombRunning;
    Frame();
    // With no bomb running, the boss drops its own bomb, owned by 2, and stays in phase 0; with a
    // bomb running, it skips to phase 1 with a full gauge.
    if (bombRunning == 0) {
      EXPECT_EQ(bossPhase, 0);
      EXPECT_EQ(bossInvulnerable, 1);
      EXPECT_EQ(bombOwner, 2);
      EXPECT_EQ(bomb.state[0], 1);
    } else {
      EXPECT_EQ(bossPhase, 1);
      EXPECT_EQ(bossGauge, 80000) << "the full second-form gauge";
      EXPECT_EQ(bombOwner, 0);
    }
  }
}

TEST_F(KaraburanTest, FrontGunFansByDifficulty) {
  struct Case {
    int easy, normal, veryHard;
    std::vector<int> fanFrames;
    int bullets;
  } cases[] = {
      {0, 0, 0, {1, 51, 90, 120, 140}, 35},
      {1, 0, 0, {1, 57, 102, 138}, 12},
      {0, 1, 0, {1, 51, 90, 120, 140}, 25},
      {0, 0, 1, {1, 51, 90, 120, 140}, 65},
  };
  for (const Case& c : cases) {
    SetUp();
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    // The run reset comes after the flags so that the run's values follow this case's difficulty.
    ResetRunState();
    // t0 counts frames from 31 frames after the fight starts at 970.
    RunTo(970 + 31);
    std::vector<int> seen;
    for (int t0 = 1; t0 < 170; ++t0) {
      const int before = BulletsOfType(210);
      Frame();
      // A frame is recorded whenever the number of live type-210 bullets rises during it.
      if (BulletsOfType(210) > before) seen.push_back(t0);
    }
    EXPECT_EQ(seen, c.fanFrames) << c.easy << c.normal << c.veryHard;
    EXPECT_EQ(BulletsOfType(210), c.bullets);
    EXPECT_EQ(bossAttackTimers[0], 0) << "the gun frees itself at 170";
  }
  // The flags are cleared so TearDown resets at the default difficulty.
  easyFlag = normalFlag = veryHardFlag = 0;
}

TEST_F(KaraburanTest, CannonRingAtSideGunFrame60) {
  // This leaves the side-gun timer at 59, so the next frame is its frame 60.
  RunTo(970 + 520 + 58);
  EXPECT_EQ(bossAttackTimers[2], 59);
  // The pool is emptied so that only this frame's ring of 16 bullets is counted.
  ClearEnemyBulletPool();
  Frame();
  EXPECT_EQ(BulletsOfType(212), 16);
  EXPECT_EQ(bossAttackTimers[8], 1000) << "the recoil";
  EXPECT_EQ(bossAttackTimers[7], 32);
  for (int i = 0; i < EnemyBulletCapacity; ++i) {
    if (enemyBullet.state[i] != 0 && enemyBullet.type[i] == 212) {
      // The expected speed is computed in Real, so it matches the boss's own arithmetic exactly.
      EXPECT_EQ(enemyBullet.speed[i], Real(17) * Real(3.4) / Real(25));
    }
  }
}

TEST_F(KaraburanTest, DeathSequenceRunsToTheStageClear) {
  RunTo(972);
  // Phase 1 is entered past its entry frame with part 13 gone and only 20 gauge left, so the next
  // hit starts the death sequence.
  bossPhase = 1;
  bossCounters[1] = 300;
  enemy.alive[13] = 0;
  bossGauge = 20;  // the last 20 hit points, no extra version
  ShootAt(500, 40);
  Frame();  // the kill: death-sequence frame 0
  EXPECT_EQ(bossPhase, 3);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(player.score[0], 1000 + 10) << "the kill and the frame's hit score";
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(bossGauge, 0);
  EXPECT_EQ(bossGaugeTimer, 10000000);
  EXPECT_EQ(bossCounters[5], 1);
  // Shots are cleared so that no further hit lands during the sequence.
  ClearShots();
  while (bossCounters[5] < 271) Frame();
  // Entries 3 and 55 are marked to show which explosions frame 271 frees and which it keeps.
  explosion.state[3] = 7;
  explosion.state[55] = 7;
  Frame();  // g = 271
  EXPECT_EQ(bossPhase, 4);
  EXPECT_EQ(bossEndCounter, 993) << "992, advanced once in the same frame";
  EXPECT_EQ(explosion.state[3], 0);
  EXPECT_NE(explosion.state[55], 0);
  while (bossEndCounter < 1017) Frame();
  // debrisSuppressed is 1 while bossEndCounter reaches 1017 and clears on the frame after.
  EXPECT_EQ(debrisSuppressed, 1);
  Frame();
  EXPECT_EQ(debrisSuppressed, 0);
  while (bossCounters[5] < 375) Frame();
  EXPECT_EQ(stageClearTimer, 0);
  Frame();
  EXPECT_EQ(stageClearTimer, 1);
  EXPECT_EQ(bossActive, 1);
  // Once stageClearTimer reaches 60, the next frame clears bossActive.
  stageClearTimer = 60;
  Frame();
  EXPECT_EQ(bossActive, 0);
}

TEST_F(KaraburanTest, TimeOutsCarryTheExtraVersionThroughEveryForm) {
  // A bomb always running: each time-out advances the form instead.
  for (int flags : {0, 1, 2}) {
    SetUp();
    veryHardFlag = flags == 1;
    extremeFlag = flags == 2;
    // extremeFlag is written again and secondLoop set after the run reset, so this case's values
    // stand whatever the reset did to them.
    ResetRunState();
    secondLoop = 1;
    extremeFlag = flags == 2;
    int frames = 0;
    int secondFormAt = 0;
    int thirdFormAt = 0;
    // The 20000-frame cap ends the loop if the boss never leaves its forms.
    while (bossPhase < 3 && frames < 20000) {
      // bombActive is forced on every frame, so each time-out advances the form instead of
      // dropping the boss's bomb.
      bombActive = 1;
      Frame();
      ClearEnemyBulletPool();
      ++frames;
      if (bossPhase == 1 && secondFormAt == 0) secondFormAt = setPieceTimer;
      if (bossPhase == 2 && thirdFormAt == 0) thirdFormAt = setPieceTimer;
    }
    // Phase 0 from frame 970: its first pass wraps at cycle frame 920, the
    // later ones run 30..919, and the time-out is frame 890 of the fourth.
    // Phase 1: frame 3100 of its second pass (after the wrap to 1779).
    // Phase 2: frames 21 to 89 skipped, the attack from 210 to 1370.
    // (Each form is seen one frame later, setPieceTimer having advanced.)
    EXPECT_EQ(secondFormAt, 970 + 919 + 2 * 890 + (890 - 30) + 1) << flags;
    // Worked through: 970 + 919 + 1780 + 860 + 1 = 4530 for the second form, 4530 + 3129 + 1321 =
    // 8980 for the third, and 8980 + 21 + 120 + 1369 = 10490 at the end, the same for all three
    // flag sets.
    EXPECT_EQ(thirdFormAt, secondFormAt + 3129 + (3100 - 1779)) << flags;
    EXPECT_EQ(setPieceTimer, thirdFormAt + 21 + (210 - 90) + 1369) << flags;
    EXPECT_EQ(bossPhase, 3);
    EXPECT_EQ(bossGauge, 0);
  }
  // The difficulty flags and the loop are cleared so the fixture's teardown does not run with
  // them.
  veryHardFlag = extremeFlag = 0;
  secondLoop = 0;
}

}  // namespace
