// Rows of the EnemyTable that two routines share by timing alone: the
// Belcraft, the Griffon and the Archelon in rows 40 to 49, the Gargoyle, the
// Alligator and the Lobster around row 92, the Basilisk and the Weevil in
// rows 8 and 9, the Beluga's missiles, the rows 10 to 19 of the boss or
// mid-boss, and the stage-4 boss's units of rows 20 to 26 (its others lie
// among the boss's rows) beside the Sparrows and RoadRunners of rows 20 to
// 39, the Bustard beside the Alligator and the Bandicoot beside the Belcraft
// in stage 5. Each routine runs every live row of
// its range while its flag is raised, so the schedules must never let two of
// them hold one row in the same frame. A full-stage run calls
// ExpectNoSharedRows() once a frame, after the schedule and before the types.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/enemies.h"
#include "game/core/game_state.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/stages/stage5/stage5_parts.h"

struct RowClaim {
  const char* routine;
  int first, count;            // its rows
  bool (*runs)(int row);  // whether the routine processes the row this frame
};

namespace row_sharing {

inline bool Live(int row) { return enemy.alive[row] > 0; }
// A missile runs while its Beluga's row and its own row are alive and it has
// been launched.
inline bool MissileRuns(int row) {
  return belugaActive > 0 && Live(row - BelugaMissileFirstRow + BelugaFirstRow) && Live(row) && enemy.age[row] >= 1;
}
// The Sparrow runs alive 1 and 2, the RoadRunner alive 3 of the same rows.
inline bool SparrowRuns(int row) { return sparrowActive > 0 && (enemy.alive[row] == 1 || enemy.alive[row] == 2); }
inline bool RoadRunnerRuns(int row) { return roadRunnerActive > 0 && enemy.alive[row] == RoadRunnerKind; }
// The stage-4 boss's units run on their age (their alive is data).
inline bool MigrantUnitRuns(int row) { return stageNumber == 4 && bossActive > 0 && enemy.age[row] > 0; }

}  // namespace row_sharing

inline const RowClaim kRowClaims[] = {
    {"Belcraft", BelcraftFirstRow, BelcraftCount, [](int r) { return belcraftActive > 0 && row_sharing::Live(r); }},
    {"Griffon", GriffonFirstRow, GriffonCount, [](int r) { return griffonActive > 0 && row_sharing::Live(r); }},
    {"Archelon", ArchelonFirstRow, ArchelonCount, [](int r) { return archelonActive > 0 && row_sharing::Live(r); }},
    {"Gargoyle", GargoyleFirstRow, GargoyleCount, [](int r) { return gargoyleActive > 0 && row_sharing::Live(r); }},
    {"Alligator", AlligatorFirstRow, AlligatorCount,
     [](int r) { return alligatorActive > 0 && row_sharing::Live(r); }},
    {"Lobster", LobsterFirstRow, LobsterCount, [](int r) { return lobsterActive > 0 && row_sharing::Live(r); }},
    {"Beluga missile", BelugaMissileFirstRow, BelugaCount, row_sharing::MissileRuns},
    {"boss", 10, 10, [](int r) { return (bossActive > 0 || midBossActive > 0) && row_sharing::Live(r); }},
    {"Basilisk", BasiliskFirstRow, BasiliskCount, [](int r) { return basiliskActive > 0 && row_sharing::Live(r); }},
    {"Weevil", WeevilFirstRow, WeevilCount, [](int r) { return weevilActive > 0 && row_sharing::Live(r); }},
    {"Sparrow", SmallCraftFirstRow, SparrowCount, row_sharing::SparrowRuns},
    {"RoadRunner", SmallCraftFirstRow, RoadRunnerCount, row_sharing::RoadRunnerRuns},
    {"N_migrant unit", 20, 7, row_sharing::MigrantUnitRuns},
    {"Bustard", BustardFirstRow, BustardCount, [](int r) { return bustardActive > 0 && row_sharing::Live(r); }},
    {"Bandicoot", BandicootFirstRow, BandicootCount,
     [](int r) { return bandicootActive > 0 && row_sharing::Live(r); }},
};

// The rows two routines would process this frame, as "row: a, b; ...";
// empty when there is none.
inline std::string SharedRows() {
  std::string out;
  for (int row = 0; row < EnemyCapacity; ++row) {
    std::string names;
    int n = 0;
    for (const RowClaim& c : kRowClaims) {
      if (row < c.first || row >= c.first + c.count || !c.runs(row)) continue;
      names += (n++ > 0 ? ", " : "") + std::string(c.routine);
    }
    if (n > 1) out += std::to_string(row) + ": " + names + "; ";
  }
  return out;
}

inline void ExpectNoSharedRows(const char* where) { EXPECT_EQ(SharedRows(), "") << where; }
