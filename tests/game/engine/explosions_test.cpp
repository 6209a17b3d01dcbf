// Explosions: the camera margins, start states and lifetimes by kind, the
// counter-fire rules, by-products, and the boss death series.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

// Each test and each case calls this first, because these tests share the engine's globals with no
// fixture to reset them. The camera sits at 1000, 200 and the ship at screen point 100, 240.
void ResetPlay() {
  easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  ResetFrontEndState();
  ResetNewGame();
  ResetObjectTables();
  playerCount = 1;
  firstPlayer = 0;
  practiceRun = simpleMode = 0;
  counterFire = 0;
  simplifiedEffects = 0;
  stageNumber = 3;
  bossFightActive = bossDefeated = bossPhase = 0;
  cameraX = 1000;
  cameraY = 200;
  player.x[0] = 100;
  player.y[0] = 240;
}

// An explosion at a play-field point with the given kind.
void Explode(Real screenX, Real screenY, int kind, int owner = 0, int noByproducts = 0) {
  // SpawnExplosion takes all of its input from these param globals, so every one of them is set
  // before the call. The position becomes a world point by adding the camera.
  paramX = cameraX + screenX;
  paramY = cameraY + screenY;
  paramAngle = 0;
  paramSpeed = 0;
  paramKind = kind;
  paramOwner = owner;
  paramNoByproducts = noByproducts;
  SpawnExplosion();
}

// Counts the entries whose state is nonzero, which is how the tests tell a live explosion.
int LiveExplosions() {
  int n = 0;
  for (int i = 0; i < ExplosionCapacity; ++i) n += explosion.state[i] != 0;
  return n;
}

int LiveBullets() {
  int n = 0;
  for (int b = 0; b < EnemyBulletCapacity; ++b) n += enemyBullet.state[b] != 0;
  return n;
}

// A spawn is accepted for screen x from -150 to 790 and screen y from -130 to 610. Each bound is
// checked with a point one pixel past it.
TEST(SpawnExplosion, RejectedOutsideTheCameraMargins) {
  struct Case {
    int x, y;
    bool made;
  };
  const std::vector<Case> cases = {
      {-150, 200, true}, {-151, 200, false}, {790, 200, true},  {791, 200, false},
      {300, -130, true}, {300, -131, false}, {300, 610, true},  {300, 611, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    ResetPlay();
    Explode(c.x, c.y, 0);
    EXPECT_EQ(LiveExplosions(), c.made ? 1 : 0);
    // spawnedSlot is 0 even for a rejected point, so the free entry is found before the position
    // is judged.
    EXPECT_EQ(spawnedSlot, 0);  // a free entry either way
    EXPECT_EQ(debrisActive, c.made ? 1 : 0);
  }
}

// With every entry busy, spawnedSlot ends at ExplosionCapacity, no explosion is made and the
// sparks flag stays 0.
TEST(SpawnExplosion, FullTableDropsIt) {
  ResetPlay();
  for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 7;
  Explode(300, 200, 0);
  EXPECT_EQ(spawnedSlot, ExplosionCapacity);
  EXPECT_EQ(sparksActive, 0);
}

// Start state and the number of frames until the entry is freed, per kind.
TEST(UpdateExplosions, StatesAndLifetimesByKind) {
  struct Case {
    int kind;
    int startState;
    int lifetime;
  };
  const std::vector<Case> cases = {
      {0, 3, 29}, {1, 3, 59}, {2, 6, 26}, {3, 5, 27},  {4, 4, 16}, {5, 1, 47},
      {6, 1, 6},  {7, 6, 26}, {8, 6, 56}, {12, 1, 31}, {-3, 1, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
    ResetPlay();
    Explode(300, 200, c.kind);
    ASSERT_EQ(explosion.state[0], c.startState);
    int frames = 0;
    // The cap of 200 frames stops the loop if an entry were never freed.
    while (explosion.state[0] != 0 && frames < 200) {
      UpdateExplosions();
      ++frames;
    }
    EXPECT_EQ(frames, c.lifetime);
    // explosionsActive is still 1 on the update that frees the last entry, and it drops to 0 only
    // on the update after.
    EXPECT_EQ(explosionsActive, 1);
    UpdateExplosions();
    EXPECT_EQ(explosionsActive, 0);
  }
}

TEST(UpdateExplosions, DriftAlongTheAngle) {
  ResetPlay();
  paramX = cameraX + 300;
  paramY = cameraY + 200;
  paramAngle = 0;
  paramSpeed = 2;
  paramKind = 2;  // starts in the animation
  paramOwner = 0;
  paramNoByproducts = 1;
  SpawnExplosion();
  UpdateExplosions();
  UpdateExplosions();
  // Speed 2 at angle 0 moves the explosion 2 px in x each update: two updates take it from 1300 to
  // 1304 while y stays at 400.
  EXPECT_EQ(explosion.x[0].Value(), 1304);
  EXPECT_EQ(explosion.y[0].Value(), 400);
}

// A case expects a score item only when the owner's normalFireTimer is set, by-products are
// allowed, no bomb is running and simple practice is off. On stage 2, a frame of 15880 or a
// nonzero end counter blocks the item as well; a frame of 15911 does not.
TEST(SpawnExplosion, ByproductsNeedAShootingOwnerAndNoBomb) {
  struct Case {
    std::string name;
    int noByproducts;
    int bomb;
    int simplePractice;
    int stage;
    int frame;
    int endCounter;
    bool item;
  };
  const std::vector<Case> cases = {
      {"plain", 0, 0, 0, 3, 100, 0, true},
      {"no by-products", 1, 0, 0, 3, 100, 0, false},
      {"bomb running", 0, 1, 0, 3, 100, 0, false},
      {"simple practice", 0, 0, 1, 3, 100, 0, false},
      {"stage 2, frame 15880", 0, 0, 0, 2, 15880, 0, false},
      {"stage 2, frame 15911", 0, 0, 0, 2, 15911, 0, true},
      {"stage 2, mid-boss destruction", 0, 0, 0, 2, 100, 5, false},
      {"stage 3 ignores the end counter", 0, 0, 0, 3, 100, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlay();
    player.normalFireTimer[0] = 1;
    bombActive = c.bomb;
    practiceRun = simpleMode = c.simplePractice;
    stageNumber = c.stage;
    sceneFrame = c.frame;
    bossEndCounter = c.endCounter;
    Explode(200, 240, 0, 0, c.noByproducts);
    EXPECT_EQ(scoreItemsActive, c.item ? 1 : 0);
  }
  // bossEndCounter is set back to 0 after the loop, so the tests that follow start without it.
  bossEndCounter = 0;
}

// Kind 0 in entry 0 gives counter-fire chances at states 7, 14 and 21.
int CounterFireBulletsOfOneExplosion(Real screenX, Real screenY) {
  // Forty updates carry the explosion past all three chances, and the bullets in the pool
  // afterwards are what it fired.
  Explode(screenX, screenY, 0);
  for (int frame = 0; frame < 40; ++frame) UpdateExplosions();
  return LiveBullets();
}

TEST(UpdateExplosions, CounterFireRules) {
  struct Case {
    std::string name;
    int option;
    int bossFight;
    int extreme;
    Real shipX;
    Real x, y;
    bool fires;
  };
  // The start point lies within 40 px in x and 45 px in y of the explosion.
  const std::vector<Case> cases = {
      {"far from the ship", 1, 0, 0, 100, 500, 240, true},
      {"on Extreme", 1, 0, 1, 100, 500, 240, true},
      {"option off", 0, 0, 0, 100, 500, 240, false},
      {"boss fight", 1, 1, 0, 100, 500, 240, false},
      {"near the ship", 1, 0, 0, 520, 500, 240, false},
      {"left edge", 1, 0, 0, 600, 200, 240, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlay();
    counterFire = c.option;
    bossFightActive = c.bossFight;
    extremeFlag = c.extreme;
    player.x[0] = c.shipX;
    // The bullet limit is set so that a counter-fire bullet has room to spawn.
    enemyBulletLimit = 280;
    const int fired = CounterFireBulletsOfOneExplosion(c.x, c.y);
    if (!c.fires) {
      EXPECT_EQ(fired, 0);
      continue;
    }
    EXPECT_GE(fired, 1);
    // On Extreme the fired bullet is CounterFireExtreme instead of CounterFire.
    EXPECT_EQ(enemyBullet.type[0], c.extreme ? CounterFireExtreme : CounterFire);
    EXPECT_GT(enemyBullet.x[0].Value(), 250);
    EXPECT_EQ(enemyBulletsActive, 1);
  }
}

TEST(UpdateExplosions, CounterFireChanceOnlyForSomeEntries) {
  ResetPlay();
  counterFire = 1;
  explosion.state[2] = 7;  // entries 0 and 1 busy elsewhere: this one is entry 2
  explosion.kind[2] = 4;
  explosion.state[0] = explosion.state[1] = 30;
  explosion.kind[0] = explosion.kind[1] = 4;
  Explode(500, 240, 0);
  // Entries 0 to 2 are busy, so the new explosion lands in entry 3. There it fires nothing,
  // although the same explosion fires in entry 0 in the far-from-the-ship case of the test above.
  ASSERT_EQ(spawnedSlot, 3);
  for (int frame = 0; frame < 40; ++frame) UpdateExplosions();
  EXPECT_EQ(LiveBullets(), 0);
}

TEST(RunBossDeathExplosions, SeriesTiming) {
  struct Case {
    int counter;
    int explosions;
  };
  // Nothing is made before counter 998 or from 1030 on. Between those, the number made depends on
  // the counter, for example seven at 1008 and none at 1020.
  const std::vector<Case> cases = {{997, 0}, {998, 1}, {1000, 2}, {1008, 7}, {1013, 4},
                                   {1020, 0}, {1029, 1}, {1030, 0}, {1100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "counter " << c.counter);
    ResetPlay();
    bossCounters[3] = c.counter;
    paramCounterIndex = 3;
    currentSlot = 10;
    enemy.killer[10] = 1;
    paramCentreX = cameraX + 320;
    paramCentreY = cameraY + 240;
    RunBossDeathExplosions();
    EXPECT_EQ(LiveExplosions(), c.explosions);
    // At counter 1000 both explosions are of kind 6, offset by 145, -20 and by -113 from the
    // centre. Their owner is 1, the enemy.killer value of currentSlot.
    if (c.counter == 1000) {
      EXPECT_EQ(explosion.kind[0], 6);
      EXPECT_EQ(explosion.x[0].Value(), cameraX.Value() + 320 + 145);
      EXPECT_EQ(explosion.y[0].Value(), cameraY.Value() + 240 - 20);
      EXPECT_EQ(explosion.kind[1], 6);
      EXPECT_EQ(explosion.x[1].Value(), cameraX.Value() + 320 - 113);
      EXPECT_EQ(explosion.noByproducts[0], 0);
      EXPECT_EQ(explosion.owner[0], 1);
    }
  }
  // The boss counters are cleared after the loop, so later tests do not inherit them.
  ClearBossCounters();
}

TEST(RunBossDeathExplosions, FlashDarkensOneFrameInTwo) {
  struct Case {
    int defeated;
    int stage;
    int counter;
    int alpha;
  };
  // Without a defeat the alpha falls from 140 at counter 1000 to 0 at 1025. With a defeat it lasts
  // until 1041 on stage 1 and until 1051 on stage 5.
  const std::vector<Case> cases = {
      {0, 1, 1000, 140}, {0, 1, 1001, 88}, {0, 1, 1024, 5},  {0, 1, 1025, 0},
      {1, 1, 1040, 5},   {1, 1, 1041, 0},  {1, 5, 1050, 4},  {1, 5, 1051, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "defeated " << c.defeated << ", stage " << c.stage << ", counter "
                                      << c.counter);
    ResetPlay();
    bossDefeated = c.defeated;
    stageNumber = c.stage;
    bossCounters[0] = c.counter;
    paramCounterIndex = 0;
    currentSlot = 10;
    paramCentreX = cameraX + 320;
    paramCentreY = cameraY + 240;
    RunBossDeathExplosions();
    EXPECT_EQ(drawAlpha, c.alpha);
    // The blend code is Additive in every case, including those where the alpha is 0.
    EXPECT_EQ(drawBlendCode, Additive);
  }
  ClearBossCounters();
}

TEST(DrawBossBurst, StartsTwoPiecesAFrameForEightFrames) {
  ResetPlay();
  scratchReal8 = 320;
  scratchReal9 = 240;
  scratchInt0 = 300;
  scratchInt1 = 200;
  // scratchInt3 is the burst's frame number. Pieces 100 to 115 each start with a timer of 10000
  // plus 12 minus their start frame: for example, piece 105 starts on frame 2 and reads 10010
  // after the twelve calls.
  for (int e = 0; e < 12; ++e) {
    scratchInt3 = e;
    DrawBossBurst();
  }
  for (int j = 100; j < 116; ++j) {
    const int started = (j - 100) / 2;  // the frame that started it
    EXPECT_EQ(setPieceEffect.timer[j], 10000 + 12 - started) << j;
  }
  // Only eight frames start pieces, two each, so pieces 116 to 119 never start.
  for (int j = 116; j < 120; ++j) EXPECT_EQ(setPieceEffect.timer[j], 0);
  // Frame 0 clears the earlier pieces, so piece 105 goes back to 0 and piece 100 restarts at
  // 10001.
  scratchInt3 = 0;  // a new burst clears the store
  DrawBossBurst();
  EXPECT_EQ(setPieceEffect.timer[105], 0);
  EXPECT_EQ(setPieceEffect.timer[100], 10001);
}

}  // namespace
