// The spawn schedules' shared shape. A schedule is a table of spawn records,
// one a row it starts, walked on each frame by RunSpawnRecords; the waves
// of Sparrows and RoadRunners, which take a free row of their range, are
// tables of their own walked by RunSparrowWaves and RunRoadRunnerWaves. A
// stage with several timelines keeps one table per timeline and walks each
// on its own clock. What differs between stages stays in their tables: the
// frames, the rows, the values and the conditions.
#pragma once

#include <climits>
#include <span>

#include "game/core/real.h"
#include "game/engine/enemy_table.h"

// ---- Spawn records ----

// Where a value that a record writes comes from: nowhere (the field keeps
// what it holds), the record's own value, or the record's value added to
// trunc(cameraX), to trunc(cameraX) - trunc(sceneryX), to trunc(sceneryY), to
// trunc(cameraY), or to the truncated x or y of the second layer (ground that
// moves on its own).
enum class SpawnFrom : unsigned char { Unset, Value, Camera, CameraLessScenery, Scenery, CameraTop, SecondLayerX, SecondLayerY };
struct SpawnValue {
  SpawnFrom from = SpawnFrom::Unset;
  Real value;
};
constexpr SpawnValue Fixed(Real v) { return {SpawnFrom::Value, v}; }
constexpr SpawnValue Camera(Real v) { return {SpawnFrom::Camera, v}; }
constexpr SpawnValue CameraLessScenery(Real v) { return {SpawnFrom::CameraLessScenery, v}; }
constexpr SpawnValue Scenery(Real v) { return {SpawnFrom::Scenery, v}; }
constexpr SpawnValue CameraTop(Real v) { return {SpawnFrom::CameraTop, v}; }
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

// ---- Waves ----

// Whether a wave fires: its clock lies in from..to (both included) and the
// step clock's remainder by step - rankStep x k (k the schedule's rank flag,
// 0 or 1) is the given one. Most waves step on their own clock; some step on
// the stage frame while their range is on another timeline.
struct WaveFrames {
  int from, to;
  int step, rankStep, remainder;
};
bool WaveFires(const WaveFrames& w, int clock, int stepClock, int rankFlag);

// ---- Sparrows ----

// One Sparrow: its heading in 256ths of a turn (kept in the real), speed,
// y, route, turn target and fire interval; x is 690 unless the wave gives
// it, the tier 0 (the Sparrow's look) unless it gives 1 (the Spitray's).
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
// and when its condition holds (none: always), one Sparrow.
struct SparrowWave {
  WaveFrames frames;
  SparrowWaveValues values;
  bool (*when)() = nullptr;
};
// The waves of the frame, in their listed order: each takes the next free row.
void RunSparrowWaves(std::span<const SparrowWave> waves, int f, int rankFlag);

// ---- RoadRunners ----

// One RoadRunner: its route (the row's pattern), its fire counter, the
// fields the wave writes (Unset: kept) and its route timer (KeepRouteTime:
// kept).
struct RoadRunnerStart {
  int route;
  int fireCounter;
  SpawnValue heading = {}, speed = {}, x = {}, y = {};
  int routeTimer = KeepRouteTime;
};
// A wave's values for its clock and row s = 20 + i.
using RoadRunnerWaveValues = RoadRunnerStart (*)(int clock, int s, int i);
// One RoadRunner (alive 3, age 0, no lock-on target) into the lowest free
// row of 20..39 (SpawnInFreeRow), or with downward the highest
// (SpawnInTopFreeRow); roadRunnerActive raised. None free: the spawn is
// dropped.
void SpawnRoadRunner(int clock, RoadRunnerWaveValues wave, bool downward);
// A wave: on the frames of its timing, when its condition holds, one
// RoadRunner.
struct RoadRunnerWave {
  WaveFrames frames;
  RoadRunnerWaveValues values;
  bool downward = false;
  bool (*when)() = nullptr;
};
// The waves of the frame, in their listed order, the range tested on clock
// and the step on stepClock.
void RunRoadRunnerWaves(std::span<const RoadRunnerWave> waves, int clock, int stepClock, int rankFlag);

// ---- Mixed waves of Sparrows and RoadRunners ----

// A wave whose spawn is the schedule's own (one or more Sparrows or
// RoadRunners, each taking the next free row), on the frames of its timing
// (range and step on the stage frame) when its condition holds.
using WaveSpawn = void (*)(int f);
struct CraftWave {
  WaveFrames frames;
  WaveSpawn spawn;
  bool (*when)() = nullptr;
};
// The waves of the frame, in their listed order.
void RunCraftWaves(std::span<const CraftWave> waves, int f, int rankFlag);
// The same for waves whose range is on a clock of their own (a second
// timeline) while their step is tested on stepClock; each spawn is given the
// clock.
void RunCraftWaves(std::span<const CraftWave> waves, int clock, int stepClock, int rankFlag);
// The spawns of a wave of one Sparrow or one RoadRunner a frame.
template <SparrowWaveValues Values>
void SparrowSpawn(int f) {
  SpawnSparrow(f, Values);
}
template <RoadRunnerWaveValues Values, bool Downward = false>
void RoadRunnerSpawn(int f) {
  SpawnRoadRunner(f, Values, Downward);
}
