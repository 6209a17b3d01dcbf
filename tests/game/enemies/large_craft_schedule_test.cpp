// The large craft spawned into their rows at the frames of the stage-3
// timetable, flying untouched (the longest they can live): the rows they
// share by timing with the Griffon, the Lobster and the mid-boss are free
// again before those take them. And the shared-row check itself.
#include "large_craft_fixture.h"
#include "game/engine/boss_state.h"
#include "support/row_sharing.h"

namespace {

// The fixed spawns of the second timeline.
struct Entry {
  int s, row, pattern;
  int place;     // Gargoyle: screen x; Belcraft: y below cameraY
  bool ifFree;   // only while the row is free
  bool ifCraft;  // ... and rows 41 and 42 are free
};
const Entry kGargoyles[] = {{73, 92, 30, 420, false, false},  {225, 93, 1, 420, false, false},
                            {390, 94, 21, 400, false, false}, {460, 92, 20, 400, true, false},
                            {610, 93, 10, 430, true, false},  {640, 94, 11, 430, true, false},
                            {1120, 92, 0, 410, true, true},   {1220, 93, 21, 420, true, true},
                            {1350, 94, 11, 400, true, true}};
const Entry kBelcrafts[] = {{760, 40, 3, 150, false, false}, {900, 41, 4, 40, false, false},
                            {1000, 42, 4, 220, false, false}};

// The frame at which another routine takes the row in stage 3: the Griffon
// wave of s 1960 (rows 40 to 42), the Lobster of s 2030 (row 92); 0: none.
int ClaimedAt(int row) {
  if (row >= 40 && row <= 42) return 1960 + 30 * (row - 40);
  return row == 92 ? 2030 : 0;
}

class LargeCraftScheduleTest : public LargeCraftFixture {
 protected:
  void SetUp() override {
    LargeCraftFixture::SetUp();
    // Ships out of every path: no contact ends a craft early.
    for (int side = 0; side < SideCount; ++side) player.x[side] = -300;
  }
  // One frame of the second timeline: spawns the entries of frame s (all,
  // with their conditions, or only `only`).
  static void StepSecondTimeline(int s, const Entry* only) {
    sceneSubFrame = s;
    sceneFrame = playFrame = 20000 + s;
    for (const Entry& e : kGargoyles) {
      if (e.s != s || (only != nullptr && only != &e)) continue;
      if (only == nullptr && e.ifFree && enemy.alive[e.row] != 0) continue;
      if (only == nullptr && e.ifCraft && (enemy.alive[41] != 0 || enemy.alive[42] != 0)) continue;
      Spawn(e.row, 1, e.pattern, e.place, 0);
      gargoyleActive = 1;
    }
    for (const Entry& e : kBelcrafts) {
      if (e.s != s || (only != nullptr && only != &e)) continue;
      Spawn(e.row, 1, e.pattern, 0, (cameraY + Real(e.place)).Value());
      belcraftActive = 1;
    }
  }
  // A fixed-row spawn of the timetable that writes no position.
  static void Place(int row, int pattern, int* flag) {
    Spawn(row, 1, pattern, 0, 0);
    *flag = 1;
  }
};

TEST_F(LargeCraftScheduleTest, SharedRowsAreFound) {
  struct Case {
    int* flagA;
    int* flagB;
    int row;
    bool shared;
  };
  const Case cases[] = {{&belcraftActive, &griffonActive, 41, true},   {&belcraftActive, nullptr, 41, false},
                        {&gargoyleActive, &lobsterActive, 92, true},   {&gargoyleActive, &lobsterActive, 93, false},
                        {&alligatorActive, &gargoyleActive, 94, true}, {&belugaActive, &midBossActive, 13, true},
                        {&belugaActive, &bossActive, 13, true},        {&belugaActive, nullptr, 13, false}};
  for (const Case& c : cases) {
    SetUp();
    *c.flagA = 1;
    if (c.flagB != nullptr) *c.flagB = 1;
    enemy.alive[c.row] = 1;
    enemy.age[c.row] = 5;
    enemy.alive[BelugaFirstRow] = 1;  // the missile's Beluga
    EXPECT_EQ(SharedRows().empty(), !c.shared) << "row " << c.row << ": " << SharedRows();
  }
}

// All together, untouched: the rows shared with the Griffon and the Lobster
// are free when those take them, and no row runs twice in a frame.
TEST_F(LargeCraftScheduleTest, SecondTimelineFreesTheSharedRows) {
  cameraY = 40;
  sceneryY = -1479;
  for (int s = 1; s <= 2100; ++s) {
    StepSecondTimeline(s, nullptr);
    for (int row : {40, 41, 42, 92}) {
      if (s == ClaimedAt(row)) {
        EXPECT_EQ(enemy.alive[row], 0) << "row " << row;
      }
    }
    ExpectNoSharedRows("second timeline");
    if (gargoyleActive > 0) UpdateGargoyle();
    if (belcraftActive > 0) UpdateBelcraft();
  }
}

// Each spawn alone (as when the earlier ones were shot down), untouched:
// gone before the row is claimed by the other routine.
TEST_F(LargeCraftScheduleTest, EachSpawnLeavesBeforeItsRowIsClaimed) {
  std::vector<const Entry*> all;
  for (const Entry& e : kGargoyles) all.push_back(&e);
  for (const Entry& e : kBelcrafts) all.push_back(&e);
  for (const Entry* e : all) {
    SetUp();
    cameraY = 40;
    sceneryY = -1479;
    int s = 1;
    for (; s <= 4000; ++s) {
      StepSecondTimeline(s, e);
      if (s > e->s && enemy.alive[e->row] == 0) break;
      if (gargoyleActive > 0) UpdateGargoyle();
      if (belcraftActive > 0) UpdateBelcraft();
    }
    const int claim = ClaimedAt(e->row);
    EXPECT_LT(s, 4000) << "row " << e->row << " from s " << e->s;
    if (claim > 0) {
      EXPECT_LE(s, claim) << "row " << e->row << " from s " << e->s;
    }
  }
}

// The main timeline: the Belugas, the Gurnards and the Bream from their
// frames; when the mid-boss starts at 9240 no Beluga runs its missile rows.
TEST_F(LargeCraftScheduleTest, BelugasAreGoneBeforeTheMidBoss) {
  struct Entry {
    int f, row, pattern;
    int* flag;
  };
  const Entry entries[] = {{2960, 50, 0, &gurnardActive}, {3120, 51, 0, &gurnardActive}, {3280, 52, 0, &gurnardActive},
                           {3410, 9, 0, &belugaActive},   {3700, 8, 1, &belugaActive},   {3960, 50, 0, &gurnardActive},
                           {4120, 51, 0, &gurnardActive}, {4280, 52, 0, &gurnardActive}, {4780, 8, 0, &belugaActive},
                           {6980, 8, 0, &belugaActive},   {7140, 9, 3, &belugaActive},   {7300, 50, 0, &gurnardActive},
                           {7440, 51, 0, &gurnardActive}, {7580, 52, 0, &gurnardActive}, {7720, 53, 0, &gurnardActive},
                           {7900, 8, 2, &belugaActive},   {7900, 9, 1, &belugaActive},   {8310, 7, 0, &breamActive}};
  cameraY = 40;
  for (int f = 2611; f < 9240; ++f) {
    sceneFrame = playFrame = f;
    for (const Entry& e : entries) {
      if (e.f == f) Place(e.row, e.pattern, e.flag);
    }
    if (belugaActive > 0) UpdateBeluga();
    if (gurnardActive > 0) UpdateGurnard();
    if (breamActive > 0) UpdateBream();
  }
  EXPECT_EQ(enemy.alive[8] + enemy.alive[9], 0);
  midBossActive = 1;
  ExpectNoSharedRows("mid-boss start");
}

}  // namespace

namespace {

// Patterns outside the timetables, a negative score seed and two players on
// every difficulty, shot at all the time: each craft ends (shot down to the
// end of its wreck, or out of its band) without leaving its rows or the
// tables (run under the sanitizer build).
TEST_F(LargeCraftScheduleTest, OddPatternsRunTheirWholeLife) {
  struct Craft {
    void (*update)();
    int* flag;
    int row;
  };
  const Craft crafts[] = {{UpdateBeluga, &belugaActive, 8},     {UpdateBream, &breamActive, 7},
                          {UpdateGurnard, &gurnardActive, 51},  {UpdateBelcraft, &belcraftActive, 49},
                          {UpdateGargoyle, &gargoyleActive, 94}};
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    for (const Craft& c : crafts) {
      for (int pattern : {-13, 6, 47, 99}) {
        SetUp();
        SetDifficulty(difficulty == 0, difficulty == 1, difficulty == 3, difficulty == 4);
        playerCount = 2;
        scoreSeed = -12345;
        stageNumber = 3 + difficulty % 3;
        Spawn(c.row, 1, pattern, 300, 200);
        *c.flag = 1;
        for (int k = 0; k < 1500 && *c.flag > 0; ++k) {
          c.update();
          if (k == 200) enemy.hitPoints[c.row] = 1;  // a kill by the next hit
          NormalShot(k % 2, enemy.x[c.row].Value(), (enemy.y[c.row] - cameraY).Value());
        }
        ClearShots();
        EXPECT_EQ(*c.flag, 0) << "row " << c.row << " pattern " << pattern << " difficulty " << difficulty;
      }
    }
  }
}

}  // namespace
