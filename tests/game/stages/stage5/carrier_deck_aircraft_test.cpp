// The deck aircraft of the boss fight: flight 3 never repeats its variant
// class, the pairs' streaks stay in their own records and leave at their
// edges, no flight starts once the carrier is destroyed (bossPhase 5), and
// the five jets pass in their windows of the boss timeline (drawn on the
// offscreen renderer, counted by the kit).
#include <set>

#include "game/core/assets.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"
#include "game/stages/stage5/stage5_parts.h"
#include "kit/kit_test.h"
#include "tests/support/shell_support.h"

namespace {

class DeckAircraftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetObjectTables();
    ClearBossCounters();
    sceneFrame = 20000;
    playFrame = 30000;
    deckScrollX = Real(-12.5);
    deckScrollY = Real(31.25);
    cameraY = Real(40);
  }
  void TearDown() override {
    ResetObjectTables();
    ClearBossCounters();
    sceneSubFrame = 0;
  }
  // One frame of the traffic at boss timeline c.
  static void At(int c) {
    sceneSubFrame = c;
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    UpdateCarrierDeckAircraft();
  }
};

TEST_F(DeckAircraftTest, FlightThreeNeverRepeatsItsVariantClass) {
  int starts = 0;
  int last = enemy.pattern[3];
  for (int seed = -4000; seed < 4000; seed += 7) {
    scoreSeed = seed * 9973;
    topMultiplier = seed & 1023;
    enemy.age[3] = 0;
    At(1180);  // (1180 - 1070) mod 560 = 110
    if (enemy.age[3] != 2) continue;
    ++starts;
    const int pattern = enemy.pattern[3];
    ASSERT_GE(pattern, 0) << seed;
    ASSERT_LT(pattern, 40) << seed;
    EXPECT_NE(pattern / 10, last / 10) << seed;
    last = pattern;
  }
  EXPECT_GT(starts, 200);
}

// Flight 1's streaks live in records 0..7 and leave past x 670, flight 2's
// in 10..18 and leave past x -100.
TEST_F(DeckAircraftTest, ThePairsStreaksStayInTheirRecords) {
  struct Case {
    int start, row, first, last;
    bool rightward;
  };
  for (const Case& c : {Case{1491, 1, 0, 7, true}, Case{2410, 2, 10, 18, false}}) {
    std::set<int> used;
    for (int seed = 0; seed < 40 && enemy.age[c.row] == 0; ++seed) {
      scoreSeed = seed;
      At(c.start);
    }
    ASSERT_GT(enemy.age[c.row], 0) << "flight from " << c.start;
    // Flight 1 moves its streaks after its craft fire, flight 2 before: a
    // streak past the edge after a frame is one that flight 2 has just
    // fired, gone (or fired anew elsewhere) by the next.
    Real past[DeckStreakCount] = {};
    bool wasPast[DeckStreakCount] = {};
    for (int n = 0; n < 200 && enemy.age[c.row] > 0; ++n) {
      At(c.start + 1 + n);
      for (int i = 0; i < DeckStreakCount; ++i) {
        const bool live = deckStreak.timer[i] != 0;
        if (live) used.insert(i);
        if (wasPast[i] && live) {
          EXPECT_NE(deckStreak.x[i], past[i]) << i;
        }
        wasPast[i] = live && (c.rightward ? deckStreak.x[i] > Real(670) : deckStreak.x[i] < Real(-100));
        past[i] = deckStreak.x[i];
        if (c.rightward) {
          EXPECT_FALSE(wasPast[i]) << i;
        }
      }
    }
    ASSERT_FALSE(used.empty()) << c.row;
    EXPECT_GE(*used.begin(), c.first) << c.row;
    EXPECT_LE(*used.rbegin(), c.last) << c.row;
    ResetObjectTables();
    deckStreak = {};
  }
}

TEST_F(DeckAircraftTest, NoFlightStartsOnceTheCarrierIsDestroyed) {
  bossCounters[3] = 1000;  // past flight 5's threshold, the launch window open
  for (const int phase : {4, 5}) {
    ResetObjectTables();
    enemy.pattern[6] = -1;  // flight 6's play count as the carrier leaves it
    bossPhase = phase;
    bool started = false;
    for (int seed = 0; seed < 12 && !started; ++seed) {
      scoreSeed = seed * 131;
      for (int c = 1070; c < 7000 && !started; ++c) {
        At(c);
        for (const int row : {1, 2, 3, 5, 6}) started = started || enemy.age[row] > 0;
      }
    }
    EXPECT_EQ(started, phase == 4) << phase;
  }
}

// The jets on the offscreen renderer: each draws its craft and two
// contrails (three draws a frame) in the 29 frames u + 181 .. u + 209 of the
// boss timeline, jet 0 again in the carrier's phase-3 clock 191..219.
class DeckJetTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(false);
    stageSpriteImages[204] = KitCreateImage(332, 166, 1);
    stageTextureImages[46] = KitCreateImage(256, 256, 1);
    ResetObjectTables();
    ClearBossCounters();
  }
  void TearDown() override {
    stageSpriteImages[204] = stageTextureImages[46] = -1;
    sceneSubFrame = 0;
    ClearBossCounters();
    KitSessionTest::TearDown();
  }
  static int DrawsAt(int c) {
    KitTestDrawCounts counts{};
    KitTestTakeDrawCounts(&counts);
    sceneSubFrame = c;
    UpdateCarrierDeckAircraft();
    KitTestTakeDrawCounts(&counts);
    return counts.draws;
  }
};

TEST_F(DeckJetTest, JetsPassInTheirWindows) {
  const int starts[] = {220, 301, 298, 332, 325};
  for (int c = 211; c < 700; ++c) {
    int jets = 0;
    for (const int u : starts) jets += c >= u + 181 && c <= u + 209 ? 1 : 0;
    ASSERT_EQ(DrawsAt(c), 3 * jets) << c;
  }
  for (int clock = 1; clock < 300; ++clock) {
    bossCounters[4] = clock;
    const int jet0 = clock >= 191 && clock <= 219 ? 1 : 0;
    ASSERT_EQ(DrawsAt(5000), 3 * jet0) << clock;
  }
}

}  // namespace
