// The spawn schedules' shared shape. A schedule is a table of spawn records,
// one a row it starts, walked on each frame by RunSpawnRecords; the waves
// of Sparrows, which take the first free row of their range, are a table of
// their own walked by RunSparrowWaves. What differs between stages stays in
// their tables: the frames, the rows, the values and the conditions.
#pragma once

#include <climits>
#include <span>

#include "game/core/real.h"
#include "game/engine/enemy_table.h"

// ---- Spawn records ----

// Where a value that a record writes comes from: nowhere (the field keeps
// what it holds), the record's own value, or the record's value added to
// trunc(cameraX), to trunc(cameraX) - trunc(sceneryX), to trunc(sceneryY), or
// to the truncated x or y of the second layer (ground that moves on its own).
enum class SpawnFrom : unsigned char { Unset, Value, Camera, CameraLessScenery, Scenery, SecondLayerX, SecondLayerY };
struct SpawnValue {
  SpawnFrom from = SpawnFrom::Unset;
  Real value;
};
constexpr SpawnValue Fixed(Real v) { return {SpawnFrom::Value, v}; }
constexpr SpawnValue Camera(Real v) { return {SpawnFrom::Camera, v}; }
constexpr SpawnValue CameraLessScenery(Real v) { return {SpawnFrom::CameraLessScenery, v}; }
constexpr SpawnValue Scenery(Real v) { return {SpawnFrom::Scenery, v}; }
constexpr SpawnValue OnSecondLayerX(Real v) { return {SpawnFrom::SecondLayerX, v}; }
constexpr SpawnValue OnSecondLayerY(Real v) { return {SpawnFrom::SecondLayerY, v}; }

// A value by difficulty: Hard (also Extreme, which sets none of the other
// flags), Very Hard, Normal, Easy.
struct DifficultyValues {
  int hard, veryHard, normal, easy;
};
int PickByDifficulty(const DifficultyValues& v);

// The fields of a small enemy (rows 54 to 89): its kind, its draw group (the
// call of UpdateSmallEnemies that runs it), its fire interval by difficulty
// and the age of its route's turn (KeepRouteTime: not written).
constexpr int KeepRouteTime = INT_MIN;
struct SmallEnemySpawn {
  int kind = 0;
  int group = 0;
  DifficultyValues fire = {};
  int routeTime = KeepRouteTime;
};

struct SpawnRecord;
// The type's part of a start: its own fields and its active flag.
using SpawnStart = void (*)(const SpawnRecord&);

// One start: on its frame, and when its condition holds (none: always), the
// row gets age 0, no lock-on target, alive 1, the pattern and the values the
// record gives; then the type's start runs. The row is written whatever it
// holds.
struct SpawnRecord {
  int frame;
  SpawnStart start;
  int row;
  int pattern;
  SpawnValue x = {}, y = {}, heading = {};
  SmallEnemySpawn small = {};  // small enemies only
  SpawnValue speed = {};
  bool (*when)() = nullptr;
};

// Runs the records of the frame, in their listed order.
void RunSpawnRecords(std::span<const SpawnRecord> records, int frame);

// A table in frame order whose rows lie in the EnemyTable (for a
// static_assert on the table).
constexpr bool SpawnRecordsInOrder(std::span<const SpawnRecord> records) {
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].row < 0 || records[i].row >= EnemyCapacity) return false;
    if (i > 0 && records[i].frame < records[i - 1].frame) return false;
  }
  return true;
}

// The starts of the shared types: a small enemy (its fields and the flag of
// its group), and a type that needs only its flag raised.
void StartSmallEnemy(const SpawnRecord& r);
template <int& Flag>
void RaiseFlag(const SpawnRecord&) {
  Flag = 1;
}

// ---- Sparrows ----

// One Sparrow: its heading in 256ths of a turn (kept in the real), speed,
// y, route, turn target and fire interval; x is 690 and the tier 0 (the
// Sparrow; 1 the Spitray) unless the wave gives them.
struct SparrowStart {
  int heading;
  Real speed;
  Real y;
  int route;
  int turnTarget;
  int fireInterval;
  Real x = Real(690);
  int tier = 0;
};
// A wave's values for frame f and row s = 20 + i.
using SparrowWaveValues = SparrowStart (*)(int f, int s, int i);

// One Sparrow into the first free row of 20..39 (SpawnInFreeRow) with the
// wave's values and sparrowActive raised; none free: the spawn is dropped.
void SpawnSparrow(int f, SparrowWaveValues wave);

// A wave: on the frames from..to (both included) whose remainder by
// step - rankStep x k (k the schedule's rank flag, 0 or 1) is the given one,
// and when its condition holds (none: always), its spawn: one Sparrow with
// the values (a SparrowWave), or the schedule's own spawn of one or more
// Sparrows or RoadRunners (a CraftWave, below).
template <typename Spawn>
struct Wave {
  int from, to;
  int step, rankStep, remainder;
  Spawn spawn;
  bool (*when)() = nullptr;
};
using SparrowWave = Wave<SparrowWaveValues>;
// The waves of the frame, in their listed order: each takes the next free row.
void RunSparrowWaves(std::span<const SparrowWave> waves, int f, int rankFlag);

// ---- Waves of Sparrows and RoadRunners ----

// One RoadRunner: its route (the row's pattern), the start of its fire
// counter (roadRunnerFireCounter), and the heading (radians), speed, x and y
// it starts with (Unset: not written).
struct RoadRunnerStart {
  int route;
  int clock;
  SpawnValue heading = {}, speed = {}, x = {}, y = {};
};
// A wave's values for frame f and row s = 20 + i.
using RoadRunnerWaveValues = RoadRunnerStart (*)(int f, int s, int i);
// One RoadRunner (alive 3, age 0, no lock-on target) into the first free row
// of 20..39, or the highest free one when fromTop, with the wave's values and
// roadRunnerActive raised; none free: the spawn is dropped.
void SpawnRoadRunner(int f, RoadRunnerWaveValues wave, bool fromTop);

// A wave whose spawns are the schedule's own: each spawn takes the next free
// row.
using WaveSpawn = void (*)(int f);
using CraftWave = Wave<WaveSpawn>;
// The waves of the frame, in their listed order (Sparrows and RoadRunners
// take the free rows in that order).
void RunCraftWaves(std::span<const CraftWave> waves, int f, int rankFlag);
// The spawns of a wave of one Sparrow or one RoadRunner a frame.
template <SparrowWaveValues Values>
void SparrowSpawn(int f) {
  SpawnSparrow(f, Values);
}
template <RoadRunnerWaveValues Values, bool FromTop = false>
void RoadRunnerSpawn(int f) {
  SpawnRoadRunner(f, Values, FromTop);
}
