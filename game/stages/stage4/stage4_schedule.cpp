// Stage 4's spawn schedule, first half: the shared per-frame values, the
// fixed spawns of the named types (item carriers, Hawks, Gargoyles, Lrats,
// Weevils, Basilisks, Canover, Goats and Archelons) as one table of spawn
// records in frame order, the mid-boss and the boss; then the waves and
// formations (stage4_waves.cpp). A record whose condition names a free row
// is skipped while that row is in use; every other record overwrites its
// row. Frames the scene jumps over (1..359 after a hand-over, 571..998)
// start nothing.
#include "game/enemies/enemies.h"
#include "game/enemies/spawn_records.h"
#include "game/engine/enemy_types.h"
#include "game/stages/stage4/nmigrant.h"
#include "game/stages/stage4/stage4_parts.h"
#include "game/stages/stage4/valtier.h"

namespace {

// ---- The types' starts ----

constexpr SpawnStart ItemCarrier = RaiseFlag<itemCarrierActive>;
constexpr SpawnStart Hawk = RaiseFlag<hawkActive>;
constexpr SpawnStart Gargoyle = RaiseFlag<gargoyleActive>;
constexpr SpawnStart Lrat = RaiseFlag<lratActive>;
constexpr SpawnStart Weevil = RaiseFlag<weevilActive>;
constexpr SpawnStart Basilisk = RaiseFlag<basiliskActive>;
constexpr SpawnStart Canover = RaiseFlag<canoverActive>;
constexpr SpawnStart Archelon = RaiseFlag<archelonActive>;

// A Goat's alive is its draw layer (1 or 2).
template <int Layer>
void Goat(const SpawnRecord& r) {
  enemy.alive[r.row] = Layer;
  goatActive = 1;
}
constexpr SpawnStart Goat1 = Goat<1>;
constexpr SpawnStart Goat2 = Goat<2>;

// ---- Conditions ----

template <int Row>
bool Free() {
  return enemy.alive[Row] == 0;
}
// The Gargoyles after the mid-boss come only once Valtier was destroyed (its
// final explosion counter past 1060; it stays 0 after an escape).
bool AfterValtier() { return bossEndCounter >= 1061; }
template <int Row>
bool AfterValtierRowFree() {
  return AfterValtier() && Free<Row>();
}
bool RankAtLeast5() { return dynamicRank >= 5; }
bool NoCanover() { return canoverActive == 0; }
bool Row94FreeRankAtLeast2() { return Free<94>() && dynamicRank >= 2; }

constexpr SpawnValue Ground(int height) { return Scenery(Real(height)); }
constexpr SpawnValue Ahead(int x) { return Camera(Real(x)); }

// frame, type, row, pattern, x, y, heading, {small enemy}, speed,
// condition. An empty value is not written.
constexpr SpawnRecord kStage4Spawns[] = {
    {1090, Hawk, 95, 0, {}, Fixed(240)},
    {1200, Goat1, 2, 1, Ahead(778), Ground(278)},
    {1368, Goat2, 3, 1, Ahead(778), Ground(456)},
    {1570, ItemCarrier, 0, 0, {}, Fixed(235)},
    {1710, Hawk, 97, 0, {}, Fixed(100)},
    {1790, Hawk, 98, 0, {}, Fixed(380)},
    {1870, Hawk, 96, 0, {}, Fixed(200)},
    {2020, Lrat, 5, 1},
    {2038, Lrat, 6, 2},
    {2200, Weevil, 9, 2, Ahead(870), Ground(414)},
    {2640, Lrat, 5, 2},
    {2658, Lrat, 6, 1},
    {2795, Hawk, 95, 0, {}, Fixed(96)},
    {2855, Weevil, 8, 1, Ahead(870), Ground(400)},
    {3050, Canover, CanoverRow, 0},
    {3770, Goat2, 3, 3, Ahead(778), Ground(470)},
    {3800, Weevil, 9, 0, Ahead(870), Ground(190)},
    {4100, Goat2, 2, 2, Ahead(778), Ground(350)},
    {4250, Goat2, 4, 2, Ahead(778), Ground(460)},
    {4400, Hawk, 95, 0, {}, Fixed(180)},
    {4460, Hawk, 96, 0, {}, Fixed(280), {}, {}, {}, RankAtLeast5},
    {4600, Hawk, 97, 0, {}, Fixed(100)},
    {4660, Hawk, 98, 0, {}, Fixed(360)},
    {4760, Weevil, 8, 6, Ahead(870), Ground(170)},
    {4940, Weevil, 9, 5, Ahead(870), Ground(380)},
    {5350, Lrat, 5, 2},
    {5368, Lrat, 6, 1},
    // The Hawk relay, each while Canover's row is free.
    {5885, Hawk, 95, 0, {}, Fixed(190), {}, {}, {}, Free<CanoverRow>},
    {5898, Archelon, 47, 1, Fixed(550), Fixed(44), {}, {}, Fixed(0.8)},
    {5908, Archelon, 48, 1, Fixed(690), Fixed(180), {}, {}, Fixed(0.8)},
    {5928, Archelon, 41, 1, Fixed(577), Fixed(-122), {}, {}, Fixed(1.0)},
    {5933, Archelon, 40, 1, Fixed(670), Fixed(40), {}, {}, Fixed(1.0)},
    {5988, Archelon, 45, 4, Fixed(400), Fixed(-46), {}, {}, Fixed(0.8)},
    {5993, Archelon, 42, 4, Fixed(420), Fixed(-200), {}, {}, Fixed(1.0)},
    {6035, Hawk, 96, 1, {}, Fixed(190), {}, {}, {}, Free<CanoverRow>},
    {6185, Hawk, 97, 2, {}, Fixed(190), {}, {}, {}, Free<CanoverRow>},
    {6335, Hawk, 98, 3, {}, Fixed(190), {}, {}, {}, Free<CanoverRow>},
    {6470, ItemCarrier, 0, 0, {}, Fixed(235)},
    // Two flights of four: the n-th of a flight from frame F at
    // F + 160 (n / 2) + 100 (n mod 2), one row lower each, y 194 and 384.
    {7630, Archelon, 43, 1, Fixed(-70), Fixed(194), {}, {}, Fixed(1.9)},
    {7730, Archelon, 42, 1, Fixed(-70), Fixed(384), {}, {}, Fixed(1.9)},
    {7790, Archelon, 41, 1, Fixed(-70), Fixed(194), {}, {}, Fixed(1.9)},
    {7890, Archelon, 40, 1, Fixed(-70), Fixed(384), {}, {}, Fixed(1.9)},
    {9558, Archelon, 49, 1, Fixed(-70), Fixed(194), {}, {}, Fixed(1.9)},
    {9658, Archelon, 48, 1, Fixed(-70), Fixed(384), {}, {}, Fixed(1.9)},
    {9718, Archelon, 47, 1, Fixed(-70), Fixed(194), {}, {}, Fixed(1.9)},
    {9778, Gargoyle, 93, 5, Fixed(180), {}, {}, {}, {}, AfterValtier},
    {9818, Archelon, 46, 1, Fixed(-70), Fixed(384), {}, {}, Fixed(1.9)},
    {9908, Gargoyle, 92, 5, Fixed(300), {}, {}, {}, {}, AfterValtier},
    {10028, Gargoyle, 94, 5, Fixed(60), {}, {}, {}, {}, AfterValtier},
    {10158, Gargoyle, 92, 5, Fixed(160), {}, {}, {}, {}, AfterValtierRowFree<92>},
    {10308, Gargoyle, 94, 5, Fixed(-10), {}, {}, {}, {}, AfterValtierRowFree<94>},
    {10478, Gargoyle, 93, 5, Fixed(240), {}, {}, {}, {}, AfterValtierRowFree<93>},
    {11030, ItemCarrier, 1, 0, {}, Fixed(264)},
    {11311, Gargoyle, 92, 1, Fixed(420)},
    {11453, Gargoyle, 93, 0, Fixed(420)},
    {11618, Gargoyle, 94, 20, Fixed(400)},
    {11758, Gargoyle, 92, 21, Fixed(400), {}, {}, {}, {}, Free<92>},
    {11908, Gargoyle, 93, 1, Fixed(430), {}, {}, {}, {}, Free<93>},
    {11938, Gargoyle, 94, 0, Fixed(430), {}, {}, {}, {}, Row94FreeRankAtLeast2},
    {12087, Basilisk, 8, 3, OnSecondLayerX(Real(829)), OnSecondLayerY(Real(-314))},
    {12498, Basilisk, 9, 3, OnSecondLayerX(Real(872)), OnSecondLayerY(Real(-15))},
    {12758, Canover, CanoverRow, 1},
    {13368, Gargoyle, 92, 20, Fixed(340), {}, {}, {}, {}, NoCanover},
    {13508, Gargoyle, 93, 21, Fixed(420), {}, {}, {}, {}, NoCanover},
    {13648, Gargoyle, 94, 20, Fixed(360), {}, {}, {}, {}, NoCanover},
    {13780, Lrat, 5, 1, {}, {}, {}, {}, {}, NoCanover},
    {13798, Lrat, 6, 2, {}, {}, {}, {}, {}, NoCanover},
    {13850, Weevil, 8, 3, Fixed(9701), Fixed(250)},
    {13990, Weevil, 9, 4, Fixed(9901), Fixed(400)},
    {14480, Goat2, 2, 1, Ahead(778), Ground(195)},
    {14580, Goat2, 3, 1, Ahead(778), Ground(310)},
    {14680, Goat2, 4, 1, Ahead(778), Ground(425)},
    // The late Hawks, each row only while it is free.
    {14900, Hawk, 95, 0, {}, Fixed(70), {}, {}, {}, Free<95>},
    {14900, Hawk, 97, 0, {}, Fixed(390), {}, {}, {}, Free<97>},
    {14940, Hawk, 96, 0, {}, Fixed(230), {}, {}, {}, Free<96>},
    {15030, Hawk, 95, 0, {}, Fixed(70), {}, {}, {}, Free<95>},
    {15030, Hawk, 97, 0, {}, Fixed(390), {}, {}, {}, Free<97>},
    {15070, Hawk, 96, 0, {}, Fixed(230), {}, {}, {}, Free<96>},
    {15160, Hawk, 95, 0, {}, Fixed(70), {}, {}, {}, Free<95>},
    {15160, Hawk, 97, 0, {}, Fixed(390), {}, {}, {}, Free<97>},
    {15200, Hawk, 96, 0, {}, Fixed(230), {}, {}, {}, Free<96>},
    {15290, Hawk, 95, 0, {}, Fixed(70), {}, {}, {}, Free<95>},
    {15290, Hawk, 97, 0, {}, Fixed(390), {}, {}, {}, Free<97>},
    {15531, ItemCarrier, 0, 0, {}, Fixed(264)},
};
static_assert(SpawnRecordsInOrder(kStage4Spawns));

}  // namespace

void RunStage4Schedule() {
  ComputeSharedFrameValues();
  const int f = sceneFrame;
  RunSpawnRecords(kStage4Spawns, f);
  if (f == Stage4ValtierFrame) StartValtier();
  if (f == MigrantStartFrame) StartMigrant();
  RunStage4Waves();
}
