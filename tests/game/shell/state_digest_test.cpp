// The state digest: stable while nothing changes, moved by a change in any
// table, whatever field or entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/shake.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/items.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"
#include "game/shell/state_digest.h"

namespace {

// Two calls with no write between them must agree, so the digest depends only on the current state
// and one call changes nothing that the next one reads.
TEST(StateDigestTest, StableWithoutChanges) {
  uint64_t first = ComputeStateDigest();
  EXPECT_EQ(first, ComputeStateDigest());
}

// Fields of several tables, among them the first and last entries of the
// large ones and the fields that follow padding.
TEST(StateDigestTest, IntFieldChangesMoveTheDigest) {
  // The name is only printed on a failure; the pointer decides which field is changed.
  struct Case {
    const char* name;
    int* field;
  };
  // The large tables are sampled at index Capacity - 1 as well as at 0, so a digest that stopped
  // short of the end of a table would miss a case.
  const Case cases[] = {
      {"gameMode", &gameMode},
      {"sideInput[1].pauseFrames", &sideInput[1].pauseFrames},
      {"pilotOfSide[1]", &pilotOfSide[1]},
      {"player.hudCounterSnap[1]", &player.hudCounterSnap[1]},
      {"player.optionLockState[1][3]", &player.optionLockState[1][3]},
      {"enemy.lockOnTarget[100]", &enemy.lockOnTarget[BossCoreLockTargetIndex]},
      {"enemy.pattern[0]", &enemy.pattern[0]},
      {"enemyBullet.chainCount[1199]", &enemyBullet.chainCount[EnemyBulletCapacity - 1]},
      {"playerShot.state[119]", &playerShot.state[PlayerShotCapacity - 1]},
      {"lockOnTarget.size[39]", &lockOnTarget.size[LockOnTargetCapacity - 1]},
      {"scoreItemCounts[1][9]", &scoreItemCounts[1][ScoreItemClassCount - 1]},
      {"pickupTrail.colour[119]", &pickupTrail.colour[PickupTrailCapacity - 1]},
      {"hitRing[19]", &hitRing[HitRingSectorCount - 1]},
      {"bossCounters[6]", &bossEndCounter},
      {"bombRing.state[31]", &bombRing.state[BombRingCapacity - 1]},
      {"clearStatRow.timer[1][9]", &clearStatRow.timer[1][ClearStatRowCount - 1]},
      {"stageClearTimer", &stageClearTimer},
  };
  // A single base digest serves every case, because each case puts its field back and checks that
  // the digest returns to base before the next case runs.
  const uint64_t base = ComputeStateDigest();
  for (const Case& c : cases) {
    int saved = *c.field;
    *c.field = saved + 1;
    // Adding 1 must move the digest; restoring the value must bring it back, which shows the
    // digest is a function of the values alone, not of past writes.
    EXPECT_NE(base, ComputeStateDigest()) << c.name;
    *c.field = saved;
    EXPECT_EQ(base, ComputeStateDigest()) << c.name;
  }
}

TEST(StateDigestTest, RealAndScoreFieldChangesMoveTheDigest) {
  struct Case {
    const char* name;
    Real* field;
  };
  const Case cases[] = {
      {"shakeOffsetY", &shakeOffsetY},
      {"player.itemTally[1]", &player.itemTally[1]},
      {"enemy.x[0]", &enemy.x[0]},
      {"enemy.speed[99]", &enemy.speed[EnemyCapacity - 1]},
      {"scoreItem.value[2399]", &scoreItem.value[ScoreItemCapacity - 1]},
      {"particle.scale[499]", &particle.scale[ParticleCapacity - 1]},
      {"bossAimPointY[7]", &bossAimPointY[BossAimCount - 1]},
      {"setPieceEffect.speed[119]", &setPieceEffect.speed[SetPieceCapacity - 1]},
      {"clearBanner.x[0]", &clearBanner.x[0]},
      {"cameraY", &cameraY},
      {"bombDebris.spin[19]", &bombDebris.spin[BombDebrisCapacity - 1]},
  };
  const uint64_t base = ComputeStateDigest();
  for (const Case& c : cases) {
    Real saved = *c.field;
    *c.field = saved + Real(0.5);
    EXPECT_NE(base, ComputeStateDigest()) << c.name;
    *c.field = saved;
    EXPECT_EQ(base, ComputeStateDigest()) << c.name;
  }

  int64_t savedScore = player.score[1];
  // Adding 2^40 (1099511627776) leaves the low 32 bits of the score as they were, so only a digest
  // that reads all 64 bits sees the change.
  player.score[1] = savedScore + (int64_t{1} << 40);  // only the high half changes
  EXPECT_NE(base, ComputeStateDigest());
  player.score[1] = savedScore;
  EXPECT_EQ(base, ComputeStateDigest());
}

// Swapping two equal-sized values between tables must not cancel out.
TEST(StateDigestTest, OrderOfValuesCounts) {
  const uint64_t base = ComputeStateDigest();
  int savedA = enemy.age[3];
  int savedB = enemy.age[4];
  // Adding 5 to one entry and taking 5 from its neighbour keeps their sum, so a digest that only
  // adds the values together would not move.
  enemy.age[3] = savedA + 5;
  enemy.age[4] = savedB - 5;
  EXPECT_NE(base, ComputeStateDigest());
  // The two ages are restored so that later tests start from the state they found.
  enemy.age[3] = savedA;
  enemy.age[4] = savedB;
}

// This is the same 0x35 fill that the resets test uses; sizeof table covers a whole array as well
// as a struct.
template <typename T>
void Scramble(T& table) {
  std::memset(static_cast<void*>(&table), 0x35, sizeof table);
}

// The order is new game, front end, then object tables, the same as the ResetsTest TearDown.
void RunBootResets() {
  ResetNewGame();
  ResetFrontEndState();
  ResetObjectTables();
}

// The resets leave the same state whatever ran before: every table and
// variable that play writes is cleared by one of them.
TEST(StateDigestTest, ResetsReturnToOneState) {
  // The reference digest is taken after one run of the resets, so state left by earlier tests does
  // not enter it.
  RunBootResets();
  const uint64_t clean = ComputeStateDigest();

  // Only these player fields are filled; the rest of player is left as it is.
  Scramble(player.stageBonus);
  Scramble(player.glideStartX);
  Scramble(player.hudPanelY);
  Scramble(player.optionX);
  Scramble(enemy);
  Scramble(lockOnTarget);
  Scramble(playerShot);
  Scramble(shotRow);
  Scramble(item);
  Scramble(bomb);
  Scramble(bombTrailPuff);
  Scramble(bombRing);
  Scramble(bombDebris);
  Scramble(enemyBullet);
  Scramble(scoreItem);
  Scramble(scoreItemCounts);
  Scramble(destructionPopup);
  Scramble(fullLockBanner);
  Scramble(explosion);
  Scramble(particle);
  Scramble(spark);
  Scramble(smokeCloud);
  Scramble(shotPuff);
  Scramble(glowSpark);
  Scramble(hitSpark);
  Scramble(hitRing);
  Scramble(setPieceParticle);
  Scramble(setPieceEffect);
  Scramble(clearStatRow);
  Scramble(bossAttackTimers);
  Scramble(bossCounters);
  Scramble(bossAimPointX);
  Scramble(puffRangeActive);
  Scramble(joinPromptTimer);
  Scramble(smallEnemiesActive);
  // The scalars get 3, the Real ones 2.5 and firepowerTally a large count, each a value the resets
  // must overwrite.
  bossPhase = bossGauge = bossGaugeTimer = bossAuxFlag = midBossActive = bossIntensity = 3;
  bossX = bossTargetHeading = bossAuxReal = cameraX = sceneryY = 2.5;
  sceneStopped = largeEnemyPresent = dynamicRank = stageEventFlag = tutorialFreezeTimer = 3;
  warningTimer = dialogueTimer = screenBurstTimer = glowRequested = whiteFlashTimer = 3;
  explosionsActive = debrisSuppressed = itemsActive = enemyBulletsActive = liveBulletCount = 3;
  escapedBulletCount = chainCancelActive = fullLockBonusValue = slowdownLoad = 3;
  framePhase40 = framePhaseHalf4 = hitSoundCooldown = 3;
  sparrowActive = m958Active = enemySpawnCount = enemyKillCount = runTally = 3;
  firepowerTally = 5000000;
  killer = foundIndex = liveCount = 3;

  RunBootResets();
  // An equal digest means the resets cleared every table and variable scrambled above, so whatever
  // ran before leaves no trace.
  EXPECT_EQ(clean, ComputeStateDigest());
  // The lock-on slots go back to -1, not 0, matching what the resets test expects for every enemy
  // slot.
  EXPECT_EQ(-1, bossCoreLockTarget);
  EXPECT_EQ(-1, enemy.lockOnTarget[0]);
}

}  // namespace
