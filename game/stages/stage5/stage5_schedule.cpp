// Stage 5's spawn schedule, first half: the shared per-frame values, then
// the fixed starts of the named types on the two timelines, the stage frame
// f (the first area, up to the mid-boss Bale) and the second timeline e (the
// second area, up to leo), each a table of spawn records in frame order, and
// the mid-boss; then the waves and formations (stage5_waves.cpp).
//
// The Part's order of the cases matters only where two of them search for a
// free row in one frame: the fixed starts write fixed rows, outside the
// waves' rows 20 to 39, and no fixed start shares a frame with a wave whose
// condition reads the rows it writes, so the fixed starts come first and
// the waves keep their order among themselves. Frames the scene jumps over
// (1..40 after a hand-over, 311..998) start nothing, nor does a boss
// practice (f 18000, e from 100392).
#include "game/enemies/enemies.h"
#include "game/enemies/spawn_records.h"
#include "game/engine/enemy_types.h"
#include "game/stages/stage5/bale.h"
#include "game/stages/stage5/leo.h"
#include "game/stages/stage5/stage5_parts.h"

namespace {

// ---- The types' starts ----

constexpr SpawnStart ItemCarrier = RaiseFlag<itemCarrierActive>;
constexpr SpawnStart Goat = RaiseFlag<goatActive>;
constexpr SpawnStart Beluga = RaiseFlag<belugaActive>;
constexpr SpawnStart Belcraft = RaiseFlag<belcraftActive>;
constexpr SpawnStart Platon = RaiseFlag<platonActive>;
constexpr SpawnStart Alligator = RaiseFlag<alligatorActive>;
constexpr SpawnStart Brae = RaiseFlag<braeActive>;
constexpr SpawnStart Scorpion = RaiseFlag<scorpionActive>;
constexpr SpawnStart Canover = RaiseFlag<canoverActive>;
constexpr SpawnStart M958 = RaiseFlag<m958Active>;
constexpr SpawnStart Leo = RaiseFlag<leoActive>;
constexpr SpawnStart Bandicoot = RaiseFlag<bandicootActive>;

// The stage-5 types' own starts, with the row, pattern and point of the
// record.
void Bustard(const SpawnRecord& r) { StartBustard(r.row, r.pattern, r.x.value, r.y.value); }
void SeaHound(const SpawnRecord& r) { StartSeaHound(r.row, r.pattern); }

// A Bandicoot of the groups that drive up the deck's slope (-0.46 rad): the
// record puts it at the truncated camera x and scenery y, to which this adds
// the real offset (x, y) + d px along the slope.
template <int X, int Y, int D>
void SlopeBandicoot(const SpawnRecord& r) {
  const Real slope = Real(-0.46);
  enemy.x[r.row] += Real(X) + Real(D) * Cos(slope);
  enemy.y[r.row] += Real(Y) + Real(D) * Sin(slope);
  bandicootActive = 1;
}

// ---- Conditions ----

template <int Row>
bool Free() {
  return enemy.alive[Row] == 0;
}
bool Rows44And46Free() { return Free<44>() && Free<46>(); }
bool GateA() { return Stage5GateA(); }
bool GateB() { return Stage5GateB(); }

constexpr SpawnValue Ahead(int x) { return Camera(Real(x)); }
constexpr SpawnValue Ground(int y) { return Scenery(Real(y)); }
constexpr SpawnValue At(int v) { return Fixed(Real(v)); }
// A scenery x: the value less trunc(sceneryX), plus trunc(cameraX).
constexpr SpawnValue OnScenery(int x) { return CameraLessScenery(Real(x)); }

// frame, start, row, pattern, x, y, heading, {small enemy}, speed,
// condition. An empty value is not written.
constexpr SpawnRecord kFrameSpawns[] = {
    {1020, Goat, 4, 3, Ahead(1103), Ground(410)},
    {1390, ItemCarrier, 0, 0, {}, At(235)},
    {1520, Bustard, 92, 0, At(740), At(-10)},
    {1550, Bustard, 93, 1, At(740), At(570)},
    {1570, Bustard, 94, 2, At(820), At(140)},
    {1625, Goat, 2, 4, Ahead(778), Ground(490)},
    {1800, SeaHound, 6, 2},
    {2330, Goat, 3, 3, Ahead(778), Ground(410)},
    {2430, Beluga, 8, 4},
    {2580, Beluga, 9, 7},
    {2780, Bustard, 92, 0, At(740), At(-70)},
    {2810, Bustard, 93, 1, At(740), At(630)},
    {2830, Bustard, 94, 2, At(830), At(150)},
    {2860, Bustard, 95, 3, At(830), At(330)},
    {2890, Bustard, 96, 4, At(770), At(170)},
    {3220, Platon, 7, 3},
    {3500, Platon, 8, 4},
    {3675, ItemCarrier, 0, 0, {}, At(235)},
    {3721, Belcraft, 40, 0},
    {3995, Belcraft, 41, 5},
    {4120, Belcraft, 42, 2, {}, {}, {}, {}, {}, Free<42>},
    {4120, Belcraft, 43, 2, {}, {}, {}, {}, {}, Free<43>},
    {4120, Belcraft, 44, 2, {}, {}, {}, {}, {}, Free<44>},
    {4250, Belcraft, 45, 1, {}, {}, {}, {}, {}, Free<45>},
    {4250, Belcraft, 46, 1, {}, {}, {}, {}, {}, Free<46>},
    // The Bustard group of 5100..5170, skipped while Belcraft's row 46 (and
    // for most of it row 44) is taken.
    {5100, Bustard, 92, 0, At(740), At(-70), {}, {}, {}, Rows44And46Free},
    {5115, Bustard, 93, 1, At(740), At(630), {}, {}, {}, Free<46>},
    {5130, Bustard, 94, 2, At(830), At(150), {}, {}, {}, Free<46>},
    {5145, Bustard, 95, 3, At(830), At(330), {}, {}, {}, Rows44And46Free},
    {5160, Bustard, 96, 4, At(770), At(170), {}, {}, {}, Rows44And46Free},
    {5170, Bustard, 97, 5, At(770), At(310), {}, {}, {}, Rows44And46Free},
    {5280, SeaHound, 5, 10},
    {5780, Beluga, 8, 0},
    {5920, Beluga, 9, 1},
    {6130, SeaHound, 6, 11},
    {6685, Alligator, 92, 1},
    {6805, Alligator, 94, 0},
    {6905, Alligator, 93, 3},
};
static_assert(SpawnRecordsInOrder(kFrameSpawns));

constexpr SpawnRecord kAuxSpawns[] = {
    // Gate A: the Bustards after the mid-boss.
    {65, Bustard, 92, 0, At(740), At(-60), {}, {}, {}, GateA},
    {125, Bustard, 94, 2, At(830), At(150), {}, {}, {}, GateA},
    {185, Bustard, 96, 4, At(770), At(120), {}, {}, {}, GateA},
    {265, Bustard, 98, 0, At(740), At(-56), {}, {}, {}, GateA},
    {320, Bustard, 99, 1, At(740), At(610), {}, {}, {}, GateA},
    {370, Bustard, 95, 3, At(830), At(325), {}, {}, {}, GateA},
    {415, Bustard, 97, 5, At(770), At(360), {}, {}, {}, GateA},
    {700, ItemCarrier, 0, 0, {}, At(235)},
    {770, Brae, 50, 5, {}, At(240)},
    {940, Brae, 51, 5, {}, At(340)},
    {1140, M958, 2, 0, OnScenery(101804), At(1320)},
    {1680, Brae, 52, 5, {}, At(400)},
    {1730, Brae, 50, 5, {}, At(175)},
    {1840, Scorpion, 7, 1, OnScenery(101504), At(2100)},
    // Gate B: the Bustards past the Scorpion.
    {2285, Bustard, 97, 5, At(770), At(360), {}, {}, {}, GateB},
    {2325, Bustard, 92, 0, At(740), At(-60), {}, {}, {}, GateB},
    {2360, Bustard, 94, 2, At(830), At(150), {}, {}, {}, GateB},
    {2395, Bustard, 99, 1, At(740), At(610), {}, {}, {}, GateB},
    {2425, Bustard, 95, 3, At(830), At(325), {}, {}, {}, GateB},
    {2440, M958, 2, 0, OnScenery(102604), At(2092)},
    {2455, Bustard, 96, 4, At(770), At(120), {}, {}, {}, GateB},
    {2940, Brae, 50, 5, {}, At(180)},
    {3040, Brae, 52, 5, {}, At(410)},
    {3248, Platon, 8, 0},
    {3440, Platon, 7, 1},
    // The Bandicoots: a column of seven down the deck, then groups of three
    // (8 frames apart) and pairs and threes up the deck's slope.
    {3805, Bandicoot, 43, 0, Ahead(745), Ground(-219)},
    {3805, Bandicoot, 44, 1, Ahead(566), Ground(-131)},
    {3805, Bandicoot, 45, 2, Ahead(387), Ground(-43)},
    {3805, Bandicoot, 46, 3, Ahead(208), Ground(45)},
    {3805, Bandicoot, 47, 4, Ahead(29), Ground(133)},
    {3805, Bandicoot, 48, 5, Ahead(-150), Ground(221)},
    {3805, Bandicoot, 49, 6, Ahead(-329), Ground(309)},
    {4135, Bandicoot, 42, 10, Ahead(1014), Ground(200)},
    {4143, Bandicoot, 41, 10, Ahead(867), Ground(270)},
    {4151, Bandicoot, 40, 10, Ahead(720), Ground(340)},
    {4260, Bandicoot, 45, 11, Ahead(360), Ground(620)},
    {4268, Bandicoot, 46, 11, Ahead(252), Ground(704)},
    {4276, Bandicoot, 47, 11, Ahead(144), Ground(788)},
    {4490, SlopeBandicoot<200, 820, 0>, 40, 14, Ahead(0), Ground(0)},
    {4490, SlopeBandicoot<200, 820, 780>, 41, 15, Ahead(0), Ground(0)},
    {4580, SlopeBandicoot<80, 820, 0>, 45, 14, Ahead(0), Ground(0)},
    {4580, SlopeBandicoot<80, 820, 980>, 46, 15, Ahead(0), Ground(0)},
    {4670, SlopeBandicoot<130, 820, 0>, 42, 16, Ahead(0), Ground(0)},
    {4670, SlopeBandicoot<130, 820, 850>, 44, 18, Ahead(0), Ground(0)},
    {4690, SlopeBandicoot<130, 820, 520>, 43, 17, Ahead(0), Ground(0)},
    {4915, Canover, 7, 2},
    {5550, SlopeBandicoot<210, 810, 0>, 44, 20, Ahead(0), Ground(0), {}, {}, {}, Free<7>},
    {5550, SlopeBandicoot<210, 810, 850>, 46, 22, Ahead(0), Ground(0), {}, {}, {}, Free<7>},
    {5570, SlopeBandicoot<210, 810, 520>, 45, 21, Ahead(0), Ground(0), {}, {}, {}, Free<7>},
    {5665, Bandicoot, 42, 12, Ahead(1022), Ground(180), {}, {}, {}, Free<7>},
    {5673, Bandicoot, 41, 12, Ahead(868), Ground(250), {}, {}, {}, Free<7>},
    {5681, Bandicoot, 40, 12, Ahead(714), Ground(320), {}, {}, {}, Free<7>},
    {5756, Bandicoot, 47, 13, Ahead(360), Ground(605), {}, {}, {}, Free<7>},
    {5764, Bandicoot, 48, 13, Ahead(252), Ground(689), {}, {}, {}, Free<7>},
    {5772, Bandicoot, 49, 13, Ahead(144), Ground(773), {}, {}, {}, Free<7>},
    {6000, ItemCarrier, 0, 0, {}, At(164)},
    {6035, ItemCarrier, 1, 0, {}, At(364)},
    {6186, Leo, 2, 0},
};
static_assert(SpawnRecordsInOrder(kAuxSpawns));

}  // namespace

bool Stage5GateA() {
  return midBossActive == 0 || (bossCounters[2] == 0 && enemy.age[BossCoreRow] > bossTimeLimit);
}

bool Stage5GateB() { return scorpionActive == 0 || enemy.age[7] > 10000; }

void RunStage5Schedule() {
  ComputeSharedFrameValues();
  const int f = sceneFrame;
  RunSpawnRecords(kFrameSpawns, f);
  if (f == BaleStartFrame) StartBale();
  RunSpawnRecords(kAuxSpawns, sceneAuxCounter);
  RunStage5Waves();
}
