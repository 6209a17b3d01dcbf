// The spawn schedules' shared shape: the record walker, the starts of the
// shared types and the Sparrow waves.
#include "game/enemies/spawn_records.h"

#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

void Write(Real& field, const SpawnValue& v) {
  switch (v.from) {
    case SpawnFrom::Value: field = v.value; break;
    case SpawnFrom::Camera: field = Real(TruncInt(cameraX)) + v.value; break;
    case SpawnFrom::CameraLessScenery: field = Real(TruncInt(cameraX) - TruncInt(sceneryX)) + v.value; break;
    case SpawnFrom::Scenery: field = Real(TruncInt(sceneryY)) + v.value; break;
    case SpawnFrom::SecondLayerX: field = Real(TruncInt(secondLayerX)) + v.value; break;
    case SpawnFrom::SecondLayerY: field = Real(TruncInt(secondLayerY)) + v.value; break;
    case SpawnFrom::Unset: break;
  }
}

void Start(const SpawnRecord& r) {
  const int row = r.row;
  if (row < 0 || row >= EnemyCapacity) return;
  enemy.age[row] = 0;
  enemy.lockOnTarget[row] = -1;
  enemy.alive[row] = 1;
  enemy.pattern[row] = r.pattern;
  Write(enemy.x[row], r.x);
  Write(enemy.y[row], r.y);
  Write(enemy.heading[row], r.heading);
  Write(enemy.speed[row], r.speed);
  if (r.start != nullptr) r.start(r);
}

// Whether a wave spawns on frame f: within its frames, on its step (shorter
// by its rank step with the rank flag) and under its condition.
template <typename Spawn>
bool WaveFires(const Wave<Spawn>& w, int f, int rankFlag) {
  if (f < w.from || f > w.to) return false;
  const int period = w.step - w.rankStep * rankFlag;
  if (period <= 0 || f % period != w.remainder) return false;
  return w.when == nullptr || w.when();
}

}  // namespace

int PickByDifficulty(const DifficultyValues& v) {
  if (easyFlag > 0) return v.easy;
  if (normalFlag > 0) return v.normal;
  if (veryHardFlag > 0) return v.veryHard;
  return v.hard;
}

void RunSpawnRecords(std::span<const SpawnRecord> records, int frame) {
  for (const SpawnRecord& r : records) {
    if (r.frame > frame) break;
    if (r.frame == frame && (r.when == nullptr || r.when())) Start(r);
  }
}

void StartSmallEnemy(const SpawnRecord& r) {
  const int n = r.row - SmallEnemyFirstRow;
  if (n < 0 || n >= SmallEnemyCount) return;
  const int group = r.small.group == 1 ? 1 : 0;
  smallEnemy.kind[n] = r.small.kind;
  smallEnemy.drawGroup[n] = group;
  smallEnemy.fireInterval[n] = PickByDifficulty(r.small.fire);
  if (r.small.routeTime != KeepRouteTime) smallEnemy.routeTime[n] = r.small.routeTime;
  smallEnemiesActive[group] = 1;
}

void SpawnSparrow(int f, SparrowWaveValues wave) {
  const int i = SpawnInFreeRow(SmallCraftFirstRow, SparrowCount);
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

void RunSparrowWaves(std::span<const SparrowWave> waves, int f, int rankFlag) {
  for (const SparrowWave& w : waves) {
    if (WaveFires(w, f, rankFlag)) SpawnSparrow(f, w.spawn);
  }
}

void SpawnRoadRunner(int f, RoadRunnerWaveValues wave, bool fromTop) {
  const int i = fromTop ? SpawnInTopFreeRow(SmallCraftFirstRow, RoadRunnerCount)
                        : SpawnInFreeRow(SmallCraftFirstRow, RoadRunnerCount);
  if (i < 0) return;
  const int row = SmallCraftFirstRow + i;
  const RoadRunnerStart s = wave(f, row, i);
  enemy.alive[row] = RoadRunnerKind;
  enemy.pattern[row] = s.route;
  Write(enemy.heading[row], s.heading);
  Write(enemy.speed[row], s.speed);
  Write(enemy.x[row], s.x);
  Write(enemy.y[row], s.y);
  roadRunnerFireCounter[i] = s.clock;
  roadRunnerActive = 1;
}

void RunCraftWaves(std::span<const CraftWave> waves, int f, int rankFlag) {
  for (const CraftWave& w : waves) {
    if (WaveFires(w, f, rankFlag)) w.spawn(f);
  }
}
