// The spawn schedules' shared shape: the record walker, the starts of the
// shared types and the Sparrow and RoadRunner waves.
#include "game/enemies/spawn_records.h"

#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

// Turns a record's value into a field by adding the offset to the truncated base: with cameraX
// 123.7 and value 40, a Camera x becomes 163. Unset leaves the field as it is, so a record or a
// RoadRunner start can write only some fields.
void Write(Real& field, const SpawnValue& v) {
  switch (v.from) {
    case SpawnFrom::Value: field = v.value; break;
    case SpawnFrom::Camera: field = Real(TruncInt(cameraX)) + v.value; break;
    case SpawnFrom::CameraLessScenery: field = Real(TruncInt(cameraX) - TruncInt(sceneryX)) + v.value; break;
    case SpawnFrom::Scenery: field = Real(TruncInt(sceneryY)) + v.value; break;
    case SpawnFrom::CameraTop: field = Real(TruncInt(cameraY)) + v.value; break;
    case SpawnFrom::SecondLayerX: field = Real(TruncInt(secondLayerX)) + v.value; break;
    case SpawnFrom::SecondLayerY: field = Real(TruncInt(secondLayerY)) + v.value; break;
    case SpawnFrom::Unset: break;
  }
}

void Start(const SpawnRecord& r) {
  const int row = r.row;
  // A row outside the EnemyTable is skipped whole, including the type's start.
  if (row < 0 || row >= EnemyCapacity) return;
  enemy.age[row] = 0;
  enemy.lockOnTarget[row] = -1;
  enemy.alive[row] = 1;
  enemy.pattern[row] = r.pattern;
  Write(enemy.x[row], r.x);
  Write(enemy.y[row], r.y);
  Write(enemy.heading[row], r.heading);
  Write(enemy.speed[row], r.speed);
  // The type's start runs after the shared fields are written, so it can read the record and set
  // its own arrays on top.
  if (r.start != nullptr) r.start(r);
}

}  // namespace

// The flags are tested in this order and the first one set wins; with none set, as on Hard and
// Extreme, the hard value is returned.
int PickByDifficulty(const DifficultyValues& v) {
  if (easyFlag > 0) return v.easy;
  if (normalFlag > 0) return v.normal;
  if (veryHardFlag > 0) return v.veryHard;
  return v.hard;
}

void RunSpawnRecords(std::span<const SpawnRecord> records, int frame) {
  for (const SpawnRecord& r : records) {
    // The table is in frame order, so the first later record ends the walk. Records of earlier
    // frames are passed over on each call, and every record of this frame runs, in listed order,
    // when its condition allows.
    if (r.frame > frame) break;
    if (r.frame == frame && (r.when == nullptr || r.when())) Start(r);
  }
}

void StartSmallEnemy(const SpawnRecord& r) {
  // n indexes the small-enemy arrays. A row outside their range writes nothing here, though Start
  // has already written the row itself.
  const int n = r.row - SmallEnemyFirstRow;
  if (n < 0 || n >= SmallEnemyCount) return;
  // Any group other than 1 is drawn in group 0.
  const int group = r.small.group == 1 ? 1 : 0;
  smallEnemy.kind[n] = r.small.kind;
  smallEnemy.drawGroup[n] = group;
  smallEnemy.fireInterval[n] = PickByDifficulty(r.small.fire);
  if (r.small.routeTime != KeepRouteTime) smallEnemy.routeTime[n] = r.small.routeTime;
  smallEnemiesActive[group] = 1;
}

void SpawnSparrow(int f, SparrowWaveValues wave) {
  const int i = SpawnInFreeRow(SmallCraftFirstRow, SparrowCount);
  // i is the index within the range, and is negative when every row is taken.
  if (i < 0) return;
  const int row = SmallCraftFirstRow + i;
  const SparrowStart s = wave(f, row, i);
  enemy.x[row] = s.x;
  enemy.y[row] = s.y;
  enemy.heading[row] = Real(s.heading);
  enemy.speed[row] = s.speed;
  sparrowTier[i] = s.tier;
  sparrowRoute[i] = s.route;
  sparrowTurnTarget[i] = s.turnTarget;
  sparrowFireInterval[i] = s.fireInterval;
  sparrowActive = 1;
}

bool WaveFires(const WaveFrames& w, int clock, int stepClock, int rankFlag) {
  if (clock < w.from || clock > w.to) return false;
  // Example: step 30, rankStep 10 and rank flag 1 give a period of 20, so the wave fires on step
  // clocks whose remainder by 20 is w.remainder. A period of zero or less never fires.
  const int period = w.step - w.rankStep * rankFlag;
  return period > 0 && ModTrunc(stepClock, period) == w.remainder;
}

void RunSparrowWaves(std::span<const SparrowWave> waves, int f, int rankFlag) {
  for (const SparrowWave& w : waves) {
    // Sparrow waves test both the range and the step on the stage frame.
    if (!WaveFires(w.frames, f, f, rankFlag)) continue;
    if (w.when == nullptr || w.when()) SpawnSparrow(f, w.values);
  }
}

void SpawnRoadRunner(int clock, RoadRunnerWaveValues wave, bool downward) {
  const int i = downward ? SpawnInTopFreeRow(SmallCraftFirstRow, RoadRunnerCount)
                        : SpawnInFreeRow(SmallCraftFirstRow, RoadRunnerCount);
  if (i < 0) return;
  const int row = SmallCraftFirstRow + i;
  const RoadRunnerStart r = wave(clock, row, i);
  // alive takes RoadRunnerKind rather than 1, and only the fields the wave sets are written; the
  // rest keep what the row held.
  enemy.alive[row] = RoadRunnerKind;
  enemy.pattern[row] = r.route;
  Write(enemy.heading[row], r.heading);
  Write(enemy.speed[row], r.speed);
  Write(enemy.x[row], r.x);
  Write(enemy.y[row], r.y);
  roadRunnerFireCounter[i] = r.fireCounter;
  if (r.routeTimer != KeepRouteTime) roadRunnerRouteTimer[i] = r.routeTimer;
  roadRunnerActive = 1;
}

void RunRoadRunnerWaves(std::span<const RoadRunnerWave> waves, int clock, int stepClock, int rankFlag) {
  for (const RoadRunnerWave& w : waves) {
    if (!WaveFires(w.frames, clock, stepClock, rankFlag)) continue;
    if (w.when == nullptr || w.when()) SpawnRoadRunner(clock, w.values, w.downward);
  }
}

// Uses the stage frame as both the range clock and the step clock.
void RunCraftWaves(std::span<const CraftWave> waves, int f, int rankFlag) { RunCraftWaves(waves, f, f, rankFlag); }

void RunCraftWaves(std::span<const CraftWave> waves, int clock, int stepClock, int rankFlag) {
  for (const CraftWave& w : waves) {
    if (!WaveFires(w.frames, clock, stepClock, rankFlag)) continue;
    // The spawn is given the range clock, not the step clock.
    if (w.when == nullptr || w.when()) w.spawn(clock);
  }
}
