// Villago's weapons, each attack run alone from its counter's start: its
// lifetime, its bullets by type, its laser bombers and flight commands, per
// difficulty as one table; which searches may take bullet slot 0; attack H's
// hatches and missile chase; the Extreme cage's restart and the fans on the
// phase-2 clock.
#include <map>
#include <string>

#include "game/core/shake.h"
#include "game/engine/enemy_bullets.h"
#include "villago_fixture.h"

namespace {

class VillagoAttackTest : public VillagoTest {
 protected:
  // Villago spawned (the spawn frame switches the difficulty) and put in the
  // phase with every attack off, its body at (560, 240) on screen in the
  // flight pose, the first ship at (150, 300).
  void Arm(int difficulty, int phase) {
    Begin(difficulty, 1);
    VillagoOnly();
    bossPhase = phase;
    for (int& t : bossAttackTimers) t = 0;
    player.x[0] = Real(150);
    player.y[0] = Real(300);
    player.invulnerableTimer[0] = 0;
    PlaceBody(Real(560), Real(240));
    ClearEnemyBulletPool();
  }

  static void RunPhaseAttacks() {
    if (bossPhase == 0) RunPhase0Attacks();
    if (bossPhase == 1) RunPhase1Attacks();
    if (bossPhase == 2) RunPhase2Attack();
  }

  struct Outcome {
    int lifetime = -1;  // the frame at whose end the counter was back at 0
    std::map<int, int> bullets;
    int bombers = 0;
    int commands = 0;
  };

  // The attack's counter set to 1, then its phase's attacks run for the
  // frames, the body held in place; attack H's counter is moved on as
  // Mercurius does.
  static Outcome RunAttack(int timer, int frames) {
    Outcome o;
    bossAttackTimers[timer] = 1;
    for (int f = 1; f <= frames; ++f) {
      if (timer == AttackH && f > 1) bossAttackTimers[AttackH] += 1;
      PlaceBody(Real(560), Real(240));
      RunPhaseAttacks();
      TakeBullets(o.bullets);
      o.bombers += TakeBombers();
      if (enemy.age[VgSegment] == 0) {
        ++o.commands;
        enemy.age[VgSegment] = NoSegmentAfterSpawn;
      }
      if (o.lifetime < 0 && bossAttackTimers[timer] == 0) o.lifetime = f;
    }
    return o;
  }
};

TEST_F(VillagoAttackTest, LifetimesVolleysBombersAndCommands) {
  struct Case {
    int difficulty, phase, timer, frames;
    int lifetime;
    std::map<int, int> bullets;
    int bombers, commands;
  };
  const Case kCases[] = {
      // Attack A: 3 bursts of 15 in its first period, 4 in every later one;
      // ten fans of nine every 32 frames from 50. Extreme: widening rows
      // every third frame and rings of 30.
      {2, 0, AttackA, 400, 369, {{102, 465}, {51, 900}}, 0, 0},
      {4, 0, AttackA, 400, 369, {{366, 1387}, {382, 1260}}, 0, 0},
      // Attack B: fans of 3 a side on 14 frames of every 55, of 4 a side in
      // the late part; bombers at 40, 95, 150, 205 (Extreme 40, 86, ...,
      // 270); a command every period.
      {2, 0, AttackB, 500, 435, {{55, 680}}, 4, 5},
      {4, 0, AttackB, 500, 435, {}, 6, 7},
      // Attack J: walls of eleven in three windows (Extreme: two streams of
      // one bullet on every fourth frame).
      {2, 0, AttackJ, 500, 489, {{29, 132}, {64, 803}, {63, 1518}}, 0, 0},
      {4, 0, AttackJ, 500, 489, {{379, 244}}, 0, 0},
      // Attack D until the timeline stops it (its counter 630): 15 aimed
      // shots and the sweep of 12 walls of 15; Extreme six fans of 29.
      {2, 1, AttackD, 630, -1, {{65, 15}, {26, 180}}, 0, 7},
      {4, 1, AttackD, 630, -1, {{366, 174}}, 0, 7},
      // Attack E until the cycle ends: two volleys of ten every 60 frames;
      // Extreme the three kinds of fans every 57 frames.
      {2, 1, AttackE, 680, -1, {{136, 220}}, 0, 11},
      {4, 1, AttackE, 548, -1, {{325, 271}}, 0, 9},
      // Attack G: the tracking streams and 25 aimed bursts of five; Extreme
      // 40 salvos of bombers from frame 107.
      {2, 1, AttackG, 600, 529, {{117, 584}, {104, 125}}, 0, 0},
      {4, 1, AttackG, 600, 529, {}, 72, 1},
      // Attack I never stops: the spiral of five every 6 frames, the pair 2
      // frames later.
      {2, 2, AttackI, 600, -1, {{209, 500}, {62, 200}}, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " phase " << c.phase << " timer " << c.timer);
    Arm(c.difficulty, c.phase);
    const Outcome o = RunAttack(c.timer, c.frames);
    EXPECT_EQ(o.lifetime, c.lifetime);
    EXPECT_EQ(o.bullets, c.bullets);
    EXPECT_EQ(o.bombers, c.bombers);
    EXPECT_EQ(o.commands, c.commands);
  }
  // Attack D starts the blast at its count 540 on Extreme only.
  for (const int d : {2, 4}) {
    Arm(d, 1);
    RunAttack(AttackD, 540);
    EXPECT_EQ(bossAttackTimers[VillagoBlastTimer], d == 4 ? 1 : 0) << d;
  }
}

// Searches from the top toward slot 0: attack J's walls may take slot 0, its
// Extreme streams and attack I's pair never do; upward searches start there.
TEST_F(VillagoAttackTest, WhichSearchesTakeSlotZero) {
  struct Case {
    int difficulty, phase, timer, counter;
    bool takesSlotZero;
  };
  const Case kCases[] = {
      {2, 0, AttackJ, 32, true},  // a wall (downward to 0)
      {4, 0, AttackJ, 2, false},  // the two streams
      {2, 2, AttackI, 2, false},  // the swinging pair
      {2, 2, AttackI, 6, true},   // the spiral (upward)
  };
  for (const Case& c : kCases) {
    Arm(c.difficulty, c.phase);
    for (int i = 1; i < enemyBulletLimit; ++i) enemyBullet.state[i] = 5;
    bossAttackTimers[c.timer] = c.counter;
    RunPhaseAttacks();
    EXPECT_EQ(enemyBullet.state[0] != 0, c.takesSlotZero) << c.difficulty << " timer " << c.timer;
  }
}

// Attack H opens hatch n (missile row 89 + n) at its counter 60, 90, 180,
// 204 (Extreme 60, 80, 112, 132).
TEST_F(VillagoAttackTest, HatchesOpenOnTheirFrames) {
  struct Case {
    int difficulty;
    int frames[4];
  };
  const Case kCases[] = {{2, {60, 90, 180, 204}}, {4, {60, 80, 112, 132}}};
  for (const Case& c : kCases) {
    Arm(c.difficulty, 1);
    bossAttackTimers[AttackH] = 1;
    int opened = 0;
    for (int a5 = 1; a5 <= 250; ++a5, ++bossAttackTimers[AttackH]) {
      RunPhaseAttacks();
      if (missilesOpened == opened) continue;
      ASSERT_LT(opened, 4);
      EXPECT_EQ(a5, c.frames[opened]) << c.difficulty;
      EXPECT_EQ(enemy.age[MissileFirstRow + opened], 1) << c.difficulty;
      opened = missilesOpened;
    }
    EXPECT_EQ(opened, 4) << c.difficulty;
  }
}

// Without Extreme, a falling missile at age 1025 draws the body toward it
// and calls up the next shield; at 1055 the shield's two bits and the body
// fire laser bombers linked to it.
TEST_F(VillagoAttackTest, LaserBombersChaseTheMissiles) {
  Arm(2, 1);
  bossAttackTimers[AttackH] = 400;
  for (int row = VgBitFirst; row < VgBitFirst + VgBitCount; ++row) {
    enemy.age[row] = 5;
    enemy.x[row] = Real(500 + row);
    enemy.y[row] = Real(200);
  }
  enemy.age[MissileFirstRow] = 1025;
  RunPhaseAttacks();
  EXPECT_EQ(enemy.targetPlayer[VgSegment], 3);
  EXPECT_EQ(bitShieldCounter, 10000);
  enemy.age[MissileFirstRow] = 1055;
  RunPhaseAttacks();
  int linked = 0;
  for (int row = VgBomberFirst; row < VgBomberFirst + VgBomberCount; ++row) {
    if (enemy.age[row] != 1) continue;
    EXPECT_EQ(enemy.lockOnTarget[row], MissileFirstRow);
    ++linked;
  }
  EXPECT_EQ(linked, 3) << "bits 70 and 73 and the body";
  EXPECT_EQ(enemy.x[VgBomberFirst], Real(500 + 70 + 101));
  EXPECT_EQ(enemy.x[VgBomberFirst + 1], Real(500 + 73 + 101));
}

// Extreme's phase 2: the cage is drawn only while the first player is not
// invulnerable, and restarts when the invulnerability would end (a timer of
// 1 ends a frame early); the large fans follow the phase clock regardless.
TEST_F(VillagoAttackTest, ExtremeCageRestartsAndClockFans) {
  struct Case {
    int invulnerable, counter, clock;
    int counterAfter, invulnerableAfter;
    int cage, fans60, fans130, shake;
  };
  const Case kCases[] = {
      {1, 30, 0, 2, 0, 55, 0, 0, 0},    // restarted: 18 line starts and the arc of 37
      {5, 30, 200, 31, 5, 0, 5, 0, 0},  // invulnerable: no cage, the fan of five
      {5, 30, 240, 31, 5, 0, 4, 0, 0},  {5, 30, 400, 31, 5, 0, 0, 3, 17},
      {5, 30, 441, 31, 5, 0, 0, 2, 10}, {5, 30, 482, 31, 5, 0, 0, 5, 10},
  };
  for (const Case& c : kCases) {
    Arm(4, 2);
    player.invulnerableTimer[0] = c.invulnerable;
    bulletSuppressTimer = bulletVanishTimer = 9;
    verticalShakeTimer = 0;
    bossAttackTimers[AttackI] = c.counter;
    bossCounters[Phase2Clock] = c.clock;
    RunPhaseAttacks();
    std::map<int, int> log;
    TakeBullets(log);
    const std::string what = std::to_string(c.invulnerable) + " " + std::to_string(c.clock);
    EXPECT_EQ(bossAttackTimers[AttackI], c.counterAfter) << what;
    EXPECT_EQ(player.invulnerableTimer[0], c.invulnerableAfter) << what;
    EXPECT_EQ(log[383], c.cage) << what;
    EXPECT_EQ(log[384], c.fans60) << what;
    EXPECT_EQ(log[385], c.fans130) << what;
    EXPECT_EQ(verticalShakeTimer, c.shake) << what;
    if (c.invulnerable == 1) {
      EXPECT_EQ(bulletSuppressTimer + bulletVanishTimer, 0) << what;
    }
  }
}

}  // namespace
