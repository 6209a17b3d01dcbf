// The stage-4 schedule run frame by frame on an empty screen: every row
// free with its fields marked, every flag down, the camera and the layers at
// fixed points; and the logs of the rows a frame started.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/boss_state.h"
#include "game/stages/stage4/stage4_parts.h"

// A field the schedule has not written keeps this mark.
inline constexpr double kMark = -7777;

class Stage4ScheduleTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 4;
    dynamicRank = 0;
  }
  void TearDown() override {
    dynamicRank = 0;
    EnemyFixture::TearDown();
  }

 public:
  // No enemy on screen: every row free with its fields marked, every flag
  // down, the camera and layers at fixed points.
  static void ClearScreen() {
    ResetObjectTables();
    for (int row = 0; row < EnemyCapacity; ++row) {
      enemy.age[row] = 55;
      enemy.lockOnTarget[row] = 7;
      enemy.x[row] = enemy.y[row] = enemy.heading[row] = enemy.speed[row] = Real(kMark);
    }
    for (int& t : smallEnemy.routeTime) t = -7777;
    for (int& c : roadRunnerFireCounter) c = -7777;
    cameraX = Real(1000.75);
    cameraY = Real(33.5);
    sceneryY = Real(50.25);
    secondLayerX = Real(300.5);
    secondLayerY = Real(-20.75);
  }
  // The frame's schedule, with playFrame a step ahead of the stage frame.
  static void RunAt(int frame) {
    sceneFrame = frame;
    playFrame = frame + 4321;
    RunStage4Schedule();
  }
};

inline std::string Field(Real v) {
  if (v.Value() == kMark) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v.Value());
  return text;
}

inline bool InRange(int row, int first, int count) { return row >= first && row < first + count; }

inline const char* TypeOf(int row) {
  if (InRange(row, SmallEnemyFirstRow, SmallEnemyCount)) return "small";
  if (InRange(row, SmallCraftFirstRow, SparrowCount)) return "craft";
  if (InRange(row, ArchelonFirstRow, ArchelonCount)) return "archelon";
  if (InRange(row, GargoyleFirstRow, GargoyleCount)) return "gargoyle";
  if (InRange(row, HawkFirstRow, HawkCount)) return "hawk";
  if (InRange(row, GoatFirstRow, GoatCount)) return "goat";
  if (InRange(row, ItemCarrierFirstRow, ItemCarrierCount)) return "carrier";
  if (InRange(row, LratFirstRow, LratCount)) return "lrat";
  if (InRange(row, WeevilFirstRow, WeevilCount)) return basiliskActive > 0 ? "basilisk" : "weevil";
  if (row == CanoverRow) return "canover";
  return "?";
}

// The flag the type's start raises.
inline int FlagOf(int row) {
  const std::string type = TypeOf(row);
  if (type == "small") return smallEnemiesActive[smallEnemy.drawGroup[row - SmallEnemyFirstRow]];
  if (type == "archelon") return archelonActive;
  if (type == "gargoyle") return gargoyleActive;
  if (type == "hawk") return hawkActive;
  if (type == "goat") return goatActive;
  if (type == "carrier") return itemCarrierActive;
  if (type == "lrat") return lratActive;
  if (type == "basilisk") return basiliskActive;
  if (type == "weevil") return weevilActive;
  if (type == "canover") return canoverActive;
  return 0;
}

// "frame type row alive pattern x y heading [k<kind> g<group> f<fire>
// r<stop age>] [v<speed>]" for every row outside the Sparrows' and
// RoadRunners' started in the frame.
inline void LogStarts(int frame, std::vector<std::string>& log) {
  for (int row = 0; row < EnemyCapacity; ++row) {
    if (InRange(row, SmallCraftFirstRow, SparrowCount) || row == BossCoreRow) continue;
    if (enemy.alive[row] == 0) continue;
    EXPECT_EQ(enemy.age[row], 0) << row;
    EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
    EXPECT_EQ(FlagOf(row), 1) << "the flag of row " << row << " at " << frame;
    std::string line = std::to_string(frame) + " " + TypeOf(row) + " " + std::to_string(row) + " " +
                       std::to_string(enemy.alive[row]) + " " + std::to_string(enemy.pattern[row]) + " " +
                       Field(enemy.x[row]) + " " + Field(enemy.y[row]) + " " + Field(enemy.heading[row]);
    const int n = row - SmallEnemyFirstRow;
    if (n >= 0 && n < SmallEnemyCount) {
      line += " k" + std::to_string(smallEnemy.kind[n]) + " g" + std::to_string(smallEnemy.drawGroup[n]) + " f" +
              std::to_string(smallEnemy.fireInterval[n]) + " r" + std::to_string(smallEnemy.routeTime[n]);
    }
    if (enemy.speed[row].Value() != kMark) line += " v" + Field(enemy.speed[row]);
    log.push_back(line);
  }
}

// "frame row kind route heading speed x y <Sparrow: tier fire turn |
// RoadRunner: clock>" for every row of 20..39 started in the frame.
inline void LogCraft(int frame, std::vector<std::string>& log) {
  for (int row = SmallCraftFirstRow; row < SmallCraftFirstRow + SparrowCount; ++row) {
    if (enemy.alive[row] == 0 || enemy.age[row] != 0) continue;
    EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
    const int i = row - SmallCraftFirstRow;
    const bool runner = enemy.alive[row] == RoadRunnerKind;
    EXPECT_EQ(runner ? roadRunnerActive : sparrowActive, 1) << frame;
    std::string line = std::to_string(frame) + " " + std::to_string(row) + (runner ? " R " : " S ") +
                       std::to_string(runner ? enemy.pattern[row] : sparrowRoute[i]) + " " +
                       Field(enemy.heading[row]) + " " + Field(enemy.speed[row]) + " " + Field(enemy.x[row]) + " " +
                       Field(enemy.y[row]);
    if (runner) {
      line += " c" + std::to_string(roadRunnerFireCounter[i]);
    } else {
      line += " t" + std::to_string(sparrowTier[i]) + " f" + std::to_string(sparrowFireInterval[i]) + " u" +
              std::to_string(sparrowTurnTarget[i]);
    }
    log.push_back(line);
  }
}

inline int CraftStarted() {
  int n = 0;
  for (int row = SmallCraftFirstRow; row < SmallCraftFirstRow + SparrowCount; ++row) {
    n += enemy.alive[row] != 0 && enemy.age[row] == 0 ? 1 : 0;
  }
  return n;
}
