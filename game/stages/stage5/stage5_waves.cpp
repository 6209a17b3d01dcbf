// Stage 5's spawn schedule, second half: the waves of Sparrows and
// RoadRunners, which take the next free row of rows 20 to 39 (the highest
// free ones for the RoadRunner column) in the order of their tables, and the
// formations of small enemies in their fixed rows 54 to 89, as spawn
// records built from the formations' grids.
//
// The waves of the stage frame f and of the second timeline e never share a
// frame (e starts after f 7070); within each clock the waves keep the
// schedule's order, which matters where two of them fire in one frame (the
// RoadRunner pair, the Sparrows and the RoadRunners of f 1835..1919, the
// two RoadRunner waves of e 4540..4619). Every spread comes from hashes of
// the clocks and the row found, in 32-bit arithmetic that wraps.
#include <algorithm>
#include <array>

#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/spawn_records.h"
#include "game/engine/enemy_types.h"
#include "game/stages/stage5/stage5_parts.h"

namespace {

int VH() { return veryHardFlag; }
int F() { return sceneFrame; }
int M(int a, int b) { return ModTrunc(a, b); }

// ---- The heights of the Sparrow waves (f the stage frame, r the row) ----

int HeightA(int f, int r) {
  const int a = WrapMul(WrapMul(M(f, 31) * M(f, 12), 25), r);
  return 8 * M(WrapAdd(a, (66 * M(f, 8) + 14) * M(f, 7)), 50) + 40;
}
int HeightB(int f, int r) { return 3 * (r - 20 + 3 * M(WrapAdd(r * M(f, 15), WrapAdd(WrapMul(28, f), M(f, 5) + 72)), 31)); }
int HeightC(int f, int r) {
  const int a = WrapMul(373 * M(f, 721) + 484, M(f, 1000));
  const int b = WrapMul(WrapMul(75 * M(f, 512), M(f, 112)), r);
  return 5 * (M(WrapAdd(a, b), 90) + 11);
}
int HeightD(int f, int r) {
  const int a = WrapMul(373 * M(f, 51) + 23, M(f, 1000));
  const int b = WrapMul(WrapMul(75 * M(f, 52), M(f, 12)), r);
  return 5 * M(WrapAdd(a, b), 50) - 5;
}

// ---- Sparrows ----

int Limit7() { return 130 + 2 * M(F(), 7); }
// The Spitray's speed factor.
Real Spitray(int f, Real speed) { return (Real(1) - Real(0.075) * Real(M(f + 4, 5))) * speed; }
// The speed (2 ((clock - base) mod 10) + add) / 10.
Real Stepped(int clock, int base, int add) { return Real(2 * M(clock - base, 10) + add) / Real(10); }

SparrowStart WaveF1100(int f, int r, int) {
  const Real speed = Real(M(f - 1098, 10) - (f - 1100) / 2 + 40) / Real(10);
  return {-2, speed, Real(HeightA(f, r)), 4, 130 + 10 * VH(), 25 - 5 * VH()};
}
SparrowStart WaveF1210(int f, int r, int) {
  return {9, Spitray(f, Real(5.9)), Real(HeightB(f, r) + 10), 6, Limit7(), 0, Real(700), 1};
}
SparrowStart WaveF1300(int f, int r, int) {
  return {-9, Spitray(f, Real(5.9)), Real(HeightB(f, r)), 6, Limit7(), 0, Real(700), 1};
}
SparrowStart WaveF1835(int f, int, int) {
  const int q = (f - 1835) / 5;
  return {1 - q, Real(7.4), Real(10 * (1882 - f)), 0, 130 + 24 * VH(), 25 - 12 * VH(), Real(690 + 70 * (q % 2))};
}
SparrowStart WaveF3095(int f, int, int) {
  return {-2, Stepped(f, 3093, 40), Real(10 * (3137 - f)), 4, Limit7(), 25 - 12 * VH()};
}
SparrowStart WaveF3155(int f, int r, int) {
  return {-7, Spitray(f, Real(4.8)), Real(HeightB(f, r) + 190), 6, Limit7(), 0, Real(700), 1};
}
SparrowStart WaveF3440(int f, int r, int) {
  return {8, Spitray(f, Real(5.1)), Real(HeightB(f, r)), 6, Limit7(), 0, Real(700), 1};
}
SparrowStart WaveF4990(int f, int, int) {
  return {-2, Stepped(f, 4988, 40), Real(55405 - 11 * f), 4, 260 + 2 * M(f, 7) - 100 * VH(), 25 - 12 * VH()};
}
SparrowStart WaveF5050(int f, int, int) {
  return {-2, Stepped(f, 5048, 40), Real(11 * (f - 5050) + 36), 4, 260 + 2 * M(f, 7) - 100 * VH(), 25 - 12 * VH()};
}
SparrowStart WaveF5200(int f, int, int) {
  const Real speed = (Real(46) - Real(0.8) * Real(M(f, 11))) / Real(10);
  return {M(f * f, 11) - 5, speed, Real(3 * (M(52 * f + 2, 120) + 40)), 3, 122, 136 - 66 * VH()};
}
// The level Sparrows of route 1 at the height Yc of the stage frame.
SparrowStart LevelC(int, int r, int) { return {0, Real(7.9), Real(HeightC(F(), r)), 1, 0, 40 - 20 * VH()}; }
SparrowStart LevelD(int, int r, int) { return {0, Real(7.9), Real(HeightD(F(), r)), 1, 0, 22 - 10 * VH()}; }
SparrowStart WaveE640(int e, int, int) { return {-2, Stepped(e, 638, 42), Real(7555 - 11 * e), 0, Limit7(), 30 - 12 * VH()}; }
SparrowStart WaveE670(int e, int, int) {
  return {-2, Stepped(e, 668, 35), Real(11 * (e - 670) + 36), 0, Limit7(), 30 - 12 * VH(), Real(700)};
}
SparrowStart WaveE2410(int e, int, int) {
  return {-2, Stepped(e, 2408, 40), Real(5 * e - 11995), 4, Limit7(), 30 - 14 * VH()};
}

// ---- RoadRunners ----

// The frame hashes of three waves: v 0..49, w 0..59, u 0..49.
int HashV(int f) { return M(WrapAdd(WrapMul(37, f), 11 * M(playFrame, 97)), 50); }
int HashW(int f) { return M(WrapAdd(WrapMul(53, f), 7 * M(playFrame, 89)), 60); }
int HashU(int f) { return M(WrapAdd(WrapMul(29, f), 13 * M(playFrame, 83)), 50); }

constexpr Real Pi = Real(3.141592653589793);
// A RoadRunner of route 0 flying left from x 690 at the height y; both its
// working values 0.
RoadRunnerStart Level(int route, Real y) { return {route, 0, Fixed(Pi), Fixed(Real(7.5)), Fixed(Real(690)), Fixed(y), 0}; }

RoadRunnerStart PairHigh(int f, int, int) { return Level(0, Real(280 - 3 * (HashV(f) + 15))); }
RoadRunnerStart PairLow(int f, int, int) { return Level(0, Real(280 + 3 * (HashV(f) + 15))); }
void SpawnPair(int f) {
  SpawnRoadRunner(f, PairHigh, false);
  SpawnRoadRunner(f, PairLow, false);
}
RoadRunnerStart WaveF1820(int f, int, int) { return Level(0, Real(5 * (HashW(f) + 18))); }
RoadRunnerStart WaveF3800(int f, int, int) {
  return Level(11, Real(8 * HashU(f) - 10) - Real(1.5) * (sceneryY - Real(462)));
}

// The column of three from the highest free rows: x from the wave's base
// less the frame, 0..7 px apart by row, 56 px higher each; the fire counter
// a multiple of 3.
template <int Base, int N>
RoadRunnerStart ColumnMember(int f, int r, int) {
  return {12, 3 * N, {}, {}, Fixed(Real(Base - f + M(f + 3 * r, 8))), Fixed(Real(-40 - 56 * N)), 0};
}
template <int Base>
void SpawnColumn(int f) {
  SpawnRoadRunner(f, ColumnMember<Base, 0>, true);
  SpawnRoadRunner(f, ColumnMember<Base, 1>, true);
  SpawnRoadRunner(f, ColumnMember<Base, 2>, true);
}

// The RoadRunners climbing the deck's slope on the second timeline.
RoadRunnerStart SlopeRunner(int e, int r, int) {
  const int f = F();
  const int speed = M(M(e * e, 78) + 4 * (M(f, 34) + 2 * e) + 34, 100);
  const int a = WrapMul(234 * M(f, 35) + 378, M(f, 17));
  const int h = M(WrapAdd(a, WrapMul(17 * M(e, 23) * M(f, 36), r)), 200);
  const Real reach = Real(2.5) * Real(h);
  return {20, 0, Fixed(Real(0.65)), Fixed(Real(0.025) * Real(speed)),
          Fixed(reach * Cos(Real(0.15)) - Real(45)), Fixed(reach * Sin(Real(0.15)) - Real(90)), 0};
}

// ---- Conditions ----

template <int Row>
bool Free() {
  return enemy.alive[Row] == 0;
}
bool NoSeaHound() { return seaHoundActive == 0; }
bool PairStep() { return M(F(), 9 + normalFlag + 2 * easyFlag) == 0; }
bool F3800Step() { return M(F(), 6 + easyFlag + normalFlag) == 0; }
bool GateA() { return Stage5GateA(); }
bool GateB() { return Stage5GateB(); }

constexpr int Forever = 0x7fffffff;

// The extra spawns of the Spitray waves at f 3155 and 3440: 9 frames more a
// sixth of dynamicRank.
bool RankLength(int start, int length) { return F() <= start + length + 9 * (dynamicRank / 6); }
bool F3155Length() { return RankLength(3155, 35); }
bool F3440Length() { return RankLength(3440, 44); }

// The waves of the stage frame: from, to, step, rank step, remainder (f mod
// step = remainder; the step less the rank step on Very Hard), spawn,
// condition. On one frame they come in this order.
constexpr CraftWave kFrameWaves[] = {
    {{5300, 5370, 7, 0, 0}, SparrowSpawn<LevelC>, Free<46>},
    {{3155, Forever, 9, 0, 0}, SparrowSpawn<WaveF3155>, F3155Length},
    {{3440, Forever, 9, 0, 0}, SparrowSpawn<WaveF3440>, F3440Length},
    {{3800, 3999, 1, 0, 0}, RoadRunnerSpawn<WaveF3800>, F3800Step},
    {{5750, 5929, 9, 0, 0}, SpawnColumn<6040>, Free<5>},
    {{6000, 6179, 9, 0, 0}, SpawnColumn<6110>, Free<5>},
    {{1100, 1146, 5, 0, 0}, SparrowSpawn<WaveF1100>},
    {{1210, 1239, 9, 0, 0}, SparrowSpawn<WaveF1210>},
    {{1300, 1329, 9, 0, 0}, SparrowSpawn<WaveF1300>},
    {{1839, 1919, 1, 0, 0}, SpawnPair, PairStep},
    {{1835, 1860, 5, 0, 0}, SparrowSpawn<WaveF1835>},
    {{1820, 2429, 11, 0, 0}, RoadRunnerSpawn<WaveF1820>, NoSeaHound},
    {{3095, 3125, 6, 0, 0}, SparrowSpawn<WaveF3095>, Free<46>},
    {{4990, 5032, 10, 0, 0}, SparrowSpawn<WaveF4990>, Free<46>},
    {{5050, 5092, 10, 0, 5}, SparrowSpawn<WaveF5050>, Free<46>},
    {{5200, 5240, 6, 0, 0}, SparrowSpawn<WaveF5200>},
};

// The waves of the second timeline whose step is on the stage frame.
constexpr CraftWave kAuxFrameStepWaves[] = {
    {{65, 405, 9, 0, 0}, SparrowSpawn<LevelC>, GateA},
    {{1200, 1310, 7, 0, 0}, SparrowSpawn<LevelD>},
    {{4340, 4619, 12, 1, 6}, RoadRunnerSpawn<SlopeRunner>},
    {{4540, 4819, 12, 1, 6}, RoadRunnerSpawn<SlopeRunner>},
    {{5000, 5949, 14, 1, 6}, RoadRunnerSpawn<SlopeRunner>, Free<7>},
};
// The waves of the second timeline whose step is on it.
constexpr CraftWave kAuxWaves[] = {
    {{2410, 2469, 12, 0, 3}, SparrowSpawn<WaveE2410>, GateB},
    {{640, 682, 6, 0, 0}, SparrowSpawn<WaveE640>},
    {{670, 712, 6, 0, 3}, SparrowSpawn<WaveE670>},
};

// ---- Formations of small enemies ----

constexpr DifficultyValues Scaled(int hard, int veryHard) { return {hard, veryHard, 2 * hard, 4 * hard}; }
constexpr DifficultyValues Times(DifficultyValues v, int n) {
  return {n * v.hard, n * v.veryHard, n * v.normal, n * v.easy};
}
constexpr DifficultyValues Every(int n) { return {n, n, n, n}; }
// S1 = (19 - 4 VH) D and S2 = (110 - 20 VH) D, D = 3 easyFlag + normalFlag + 1.
constexpr DifficultyValues S1 = Scaled(19, 15);
constexpr DifficultyValues S2 = Scaled(110, 90);

constexpr SpawnStart Small = StartSmallEnemy;
constexpr SpawnValue At(int v) { return Fixed(Real(v)); }
constexpr SpawnValue OnScenery(int x) { return CameraLessScenery(Real(x)); }
constexpr SpawnValue Left = Fixed(Real(3.141592653589793));
constexpr SpawnValue Right = Fixed(Real(0));
constexpr SpawnValue Slant = Fixed(Real(2.834));
constexpr SpawnValue Descent = Fixed(Real(3.769911184307752));  // 1.2 pi
constexpr SpawnValue Quarter = Fixed(Real(0.7853981633974483));  // pi / 4
constexpr SpawnValue Drift = Fixed(Real(3.857177646907468));     // pi + 0.11388888888888889 x 2 pi

template <size_t N>
constexpr std::array<SpawnRecord, N> InFrameOrder(std::array<SpawnRecord, N> records) {
  std::sort(records.begin(), records.end(), [](const SpawnRecord& a, const SpawnRecord& b) {
    return a.frame < b.frame || (a.frame == b.frame && a.row < b.row);
  });
  return records;
}

// The opening columns (f 200 + 11 k): three columns of eight, cells 4 and 5
// left out in the first two, rows 54 to 73 in cell order.
constexpr std::array<SpawnRecord, 20> OpeningColumns() {
  std::array<SpawnRecord, 20> out{};
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 8; ++k) {
      if (j < 2 && (k == 4 || k == 5)) continue;
      const int p = j % 2;
      const int s = j < 2 && k >= 6 ? 1 : 0;
      const int x = 2250 + 30 * p + (100 - 14 * p) * k + 49 * j + 51 * s;
      out[n] = {200 + 11 * k, Small, 54 + n, 32, OnScenery(x), At(877 + 55 * j), Left, {1 - p, 1, p == 1 ? S1 : S2, 9999}};
      ++n;
    }
  }
  return out;
}

// The harbour columns (f 2020 + 11 k): four cells in the first two columns,
// eight in the third, rows 54 to 69 in cell order.
constexpr std::array<SpawnRecord, 16> HarbourColumns() {
  std::array<SpawnRecord, 16> out{};
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < (j < 2 ? 4 : 8); ++k) {
      const int p = j % 2;
      const int x = 3235 + 30 * p + (100 - 14 * p) * k + 49 * j;
      const DifficultyValues fire = p == 1 ? S1 : DifficultyValues{90, 80, 90, 90};
      out[n] = {2020 + 11 * k, Small, 54 + n, 3, OnScenery(x), At(877 + 55 * j), Left, {1 - p, 1, fire, 132 - 11 * j + 110 * k}};
      ++n;
    }
  }
  return out;
}

// The smaller groups of the first area.
constexpr std::array<SpawnRecord, 16> HarbourGroups() {
  std::array<SpawnRecord, 16> out{};
  int n = 0;
  constexpr int kX[] = {2760, 2838, 2900};
  constexpr int kY[] = {865, 906, 870};
  constexpr int kRows[] = {87, 89, 88};
  for (int k = 0; k < 3; ++k) {
    out[n++] = {1440 + 36 * k, Small, kRows[k], 2, OnScenery(kX[k]), At(kY[k]), Right, {3, 0, Times(S1, 3), 0}};
  }
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 3; ++k) {
      out[n++] = {2560 - 11 * j + 16 * k, Small, 80 + 3 * j + k, 0, OnScenery(3838 - 62 * j + 91 * k),
                  At(1050 + 37 * j + 31 * k), Descent, {1, 1, Every(80), 378}};
    }
  }
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 2 + j; ++k) {
      out[n++] = {2700 + 11 * j + 9 * k, Small, 75 - 3 * j + k, 2, OnScenery(3758 + 72 * j + 54 * k),
                  At(894 - 30 * j + 61 * k), Right, {3 - 2 * j, 1, Times(S1, 3), 1}};
    }
  }
  for (int k = 0; k < 2; ++k) {
    out[n++] = {2850 + 9 * k, Small, 70 + k, 2, OnScenery(3950 + 54 * k), At(884 + 61 * k), Right,
                {3, 1, Times(S1, 2), 1}};
  }
  return out;
}

// The formations of the second timeline.
constexpr std::array<SpawnRecord, 52> SecondAreaFormations() {
  std::array<SpawnRecord, 52> out{};
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    out[n++] = {2 + 80 * i, Small, 62 + i, 34, OnScenery(99935), At(921), Quarter, {0, 0, S1, 650}};
  }
  for (int i = 0; i < 8; ++i) {
    out[n++] = {460, Small, 54 + i, 0, OnScenery(100700 + 89 * i), At(1168 + 37 * i), Drift, {1, 0, Every(80), 9999}};
  }
  for (int i = 0; i < 9; ++i) {
    out[n++] = {460, Small, 89 - i, 0, OnScenery(100953 + 90 * i), At(1260 - 45 * i), Slant, {1, 0, Every(80), 9999}};
  }
  for (int k = 0; k < 3; ++k) {
    out[n++] = {800 + 260 * k, Small, 70 + 2 * k, 2, OnScenery(100600 + 655 * k), At(1528 + 280 * k), Right,
                {13, 1, Every(5), 0}};
    out[n++] = {825 + 260 * k, Small, 71 + 2 * k, 2, OnScenery(100721 + 655 * k), At(1590 + 280 * k), Right,
                {13, 1, Every(5), 0}};
  }
  for (int m = 0; m < 2; ++m) {
    for (int i = 0; i < 4; ++i) {
      out[n++] = {1545 + 30 * m, Small, 54 + 4 * m + i, 0, OnScenery(101168 - 80 * m + 94 * i), At(2029 + 39 * m + 39 * i),
                  Drift, {1, 0, Every(112), 150}};
    }
  }
  for (int q = 0; q < 2; ++q) {
    for (int i = 0; i < 2; ++i) {
      out[n++] = {1700, Small, 81 + 2 * q - i, 0, OnScenery(101488 + 95 * q - 84 * i), At(2092 + 47 * q + 45 * i), Slant,
                  {0, 0, Times(S1, 10), 320}};
    }
  }
  constexpr int kX[] = {101563, 101629, 101750};
  constexpr int kY[] = {2240, 2304, 2320};
  for (int k = 0; k < 3; ++k) {
    out[n++] = {2250 + 36 * k, Small, 65 + k, 2, OnScenery(kX[k]), At(kY[k]), Right, {3, k < 2 ? 1 : 0, Every(5), 0}};
  }
  for (int i = 0; i < 6; ++i) {
    out[n++] = {2460, Small, 89 - i, 36, OnScenery(102148 + 90 * i), At(2478 - 45 * i), Slant,
                {1, 1, DifficultyValues{120, 60, 120, 120}, 9999}};
  }
  return out;
}

constexpr auto kOpeningColumns = InFrameOrder(OpeningColumns());
constexpr auto kHarbourColumns = InFrameOrder(HarbourColumns());
constexpr auto kHarbourGroups = InFrameOrder(HarbourGroups());
constexpr auto kSecondAreaFormations = InFrameOrder(SecondAreaFormations());
static_assert(SpawnRecordsInOrder(kOpeningColumns) && SpawnRecordsInOrder(kHarbourColumns));
static_assert(SpawnRecordsInOrder(kHarbourGroups) && SpawnRecordsInOrder(kSecondAreaFormations));

}  // namespace

void RunStage5Waves() {
  const int f = sceneFrame;
  const int e = sceneAuxCounter;
  RunCraftWaves(kFrameWaves, f, veryHardFlag);
  RunCraftWaves(kAuxFrameStepWaves, e, f, veryHardFlag);
  RunCraftWaves(kAuxWaves, e, veryHardFlag);
  RunSpawnRecords(kOpeningColumns, f);
  RunSpawnRecords(kHarbourColumns, f);
  RunSpawnRecords(kHarbourGroups, f);
  RunSpawnRecords(kSecondAreaFormations, e);
}
