// Stage 3's spawn schedule on its three clocks: the stage frame (the flight
// over the ground and the climb, up to the mid-boss), the run's counter
// (after the mid-boss) and the sub-frame (the descent and the corridor).
// Every start is a function of the clocks, dynamicRank, the difficulty
// flags, the camera and scenery positions and the state of a few rows. The
// fixed starts are one table of spawn records per clock (the conditional
// ones among them, in frame order), the Sparrow and RoadRunner waves one
// table per clock and type; the mid-boss starts at its frame after its four
// carriers. Stage frames 571 to 2609 never occur, and a boss
// practice starts every clock past its table.
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/spawn_records.h"
#include "game/engine/enemy_types.h"
#include "game/stages/stage3/camelo.h"
#include "game/stages/stage3/stage3_parts.h"

namespace {

// ---- The types' starts ----

constexpr SpawnStart Small = StartSmallEnemy;
// Every type but Small starts through RaiseFlag on its own active variable, so a record for these
// types only sets that variable. NoBream, NoLobster and NoBeluga read the same variables back, so
// while a Bream, Lobster or Beluga flag is non-zero, the conditional records and waves that name
// those tests are held off.
constexpr SpawnStart Griffon = RaiseFlag<griffonActive>;
constexpr SpawnStart Grizzly = RaiseFlag<grizzlyActive>;
constexpr SpawnStart Lobster = RaiseFlag<lobsterActive>;
constexpr SpawnStart Marlin = RaiseFlag<marlinActive>;
constexpr SpawnStart ItemCarrier = RaiseFlag<itemCarrierActive>;
constexpr SpawnStart Beluga = RaiseFlag<belugaActive>;
constexpr SpawnStart Bream = RaiseFlag<breamActive>;
constexpr SpawnStart Gurnard = RaiseFlag<gurnardActive>;
constexpr SpawnStart Belcraft = RaiseFlag<belcraftActive>;
constexpr SpawnStart Gargoyle = RaiseFlag<gargoyleActive>;

// ---- Conditions ----

bool Free(int row) { return enemy.alive[row] == 0; }
// The Lobster of the instance has lost its first life, or its row is free.
bool LobsterDone(int instance) {
  // Compares the instance's second-life frame count against its row's alive value. With the row
  // free (alive 0), any count of 0 or more passes; with alive 1, the count must have reached 1.
  // The instance picks both the array slot and the row LobsterFirstRow + instance, so instances 0
  // and 1 read neighbouring rows.
  return lobsterInstance.secondLifeFrames[instance] >= enemy.alive[LobsterFirstRow + instance];
}

// Thresholds on dynamicRank used as conditions. Rank 1 adds the Griffon at 2730, and rank 2 the
// Griffon at 2860, the small enemy at sub-frame 1870 and the Stream3954 wave. Rank 3 adds the 4700
// Drop waves, and rank 4 the small enemy at 2627 and the Griffons at sub-frames 2020 and 2440.
bool RankAtLeast1() { return dynamicRank >= 1; }
bool RankAtLeast2() { return dynamicRank >= 2; }
bool RankAtLeast3() { return dynamicRank >= 3; }
bool RankAtLeast4() { return dynamicRank >= 4; }
// Returns the flag as an int so it can scale values: 75 - 30 * VH() is 75 with the flag at 0 and
// 45 with it at 1.
int VH() { return veryHardFlag; }
// Zero tests on the flags the Bream and Lobster records raise. While a flag is up, the Gurnards of
// 8560..8980 or the Griffons of 5600..5636 are skipped, as are the waves that name these tests.
bool NoBream() { return breamActive == 0; }
bool NoLobster() { return lobsterActive == 0; }
// The sub-frame's second Gargoyles (460, 610, 640) reuse rows 92, 93 and 94, so each one waits for
// its row to be free again.
bool Row92Free() { return Free(92); }
bool Row93Free() { return Free(93); }
bool Row94Free() { return Free(94); }
bool Rows41And42Free() { return Free(41) && Free(42); }
bool Rows92_41_42Free() { return Free(92) && Rows41And42Free(); }
bool Rows93_41_42Free() { return Free(93) && Rows41And42Free(); }
bool Rows94_41_42Free() { return Free(94) && Rows41And42Free(); }
// Instance 1 gates the Griffons and the Bream of sub-frames 2380..2490; the Rank4 form adds the
// dynamicRank test for the Griffon at 2440.
bool SecondLobsterDone() { return LobsterDone(1); }
bool SecondLobsterDoneRank4() { return LobsterDone(1) && RankAtLeast4(); }
// The row is a template argument so that each Griffon record gets its own argument-free condition;
// for example, NoBreamRowFree<48> needs breamActive at 0 and row 48 free.
template <int Row>
bool NoBreamRowFree() {
  return NoBream() && Free(Row);
}

// ---- Values ----

// The small enemies' fire intervals: Hard (and Extreme) / Very Hard /
// Normal / Easy. Most are scaled by D = 3E + N + 1 on the easier
// difficulties, some by D2 = 4E + 2N + 1, a few not at all.
constexpr DifficultyValues kFire5 = {5, 5, 5, 5};
// Columns are Hard, Very Hard, Normal, Easy. D is 1 on Hard, 2 on Normal (N = 1) and 4 on Easy (E
// = 1), so the D forms below give 120 x 2 = 240 and 120 x 4 = 480. This value has no D, so Normal
// and Easy stay at 120 and only Very Hard drops to 70.
constexpr DifficultyValues kFire120 = {120, 70, 120, 120};        // 120 - 50VH
constexpr DifficultyValues kFire120D = {120, 70, 240, 480};       // (120 - 50VH) x D
constexpr DifficultyValues kFire100D = {100, 60, 200, 400};       // (100 - 40VH) x D
constexpr DifficultyValues kFire160D = {160, 60, 320, 640};       // (160 - 100VH) x D
constexpr DifficultyValues kFire60D = {60, 50, 120, 240};         // (60 - 10VH) x D
constexpr DifficultyValues kFire80D = {80, 60, 160, 320};         // (80 - 20VH) x D
// D2 is 3 on Normal and 5 on Easy, giving 60 x 3 = 180 and 60 x 5 = 300. Here Very Hard adds 10
// (70), whereas the other values subtract.
constexpr DifficultyValues kFire60D2 = {60, 70, 180, 300};        // (60 + 10VH) x D2
constexpr DifficultyValues kFire50D2 = {50, 40, 150, 250};        // (50 - 10VH) x D2

// Headings (radians): pi, pi / 2 and the slants of the small enemies;
// the Griffons' pi -+ 0.64 (2.5015..., 3.7815...) and their fans 0.04 apart.
constexpr Real Pi = Real(3.141592653589793);
constexpr Real HalfPi = Real(1.5707963267948966);
constexpr Real Slant0625 = Real(2.748893571891069);   // pi - 2 pi x 0.0625
constexpr Real Slant1875 = Real(1.9634954084936207);  // pi - 2 pi x 0.1875
constexpr Real Slant0569 = Real(2.7838001569309556);  // pi - 2 pi x 0.05694444444444444
constexpr Real Rise30 = Real(3.3510321638291125);     // pi + 2 pi / 30
// Dive0 is pi - 0.64. Dive1 and Dive2 add 0.04 and 0.08 to it, and DiveB takes 0.04 off, so a fan
// of Griffons spreads 0.04 rad apart around the first heading.
constexpr Real Dive0 = Real(2.501592653589793);
constexpr Real Dive1 = Real(2.541592653589793);
constexpr Real Dive2 = Real(2.581592653589793);
constexpr Real DiveB = Real(2.461592653589793);
// Climb0 is pi + 0.64, with Climb1, Climb2 and ClimbB offset by +0.04, +0.08 and -0.04, the same
// way as the dives.
constexpr Real Climb0 = Real(3.7815926535897932);
constexpr Real Climb1 = Real(3.8215926535897933);
constexpr Real Climb2 = Real(3.8615926535897933);
constexpr Real ClimbB = Real(3.741592653589793);

// ---- The stage frame's table ----

// frame, type, row, pattern, x, y, heading (radians), {small enemy: kind,
// group, fire, route time}, speed, condition. An empty value is not written.
constexpr SpawnRecord kFrameSpawns[] = {
    {2611, Small, 54, 2, Fixed(1672), Fixed(-717), Fixed(0), {3, 1, kFire5, 0}},
    {2618, Small, 58, 2, Fixed(2024), Fixed(-557), Fixed(0), {3, 1, kFire5, 0}},
    {2620, Small, 56, 2, Fixed(1780), Fixed(-638), Fixed(0), {3, 1, kFire5, 0}},
    {2627, Small, 57, 2, Fixed(1914), Fixed(-592), Fixed(0), {3, 1, kFire5, 0}, {}, RankAtLeast4},
    {2630, Small, 55, 2, Fixed(1668), Fixed(-654), Fixed(0), {3, 1, kFire5, 0}},
    {2730, Griffon, 40, 0, Fixed(746), Fixed(-60), Fixed(Dive0), {}, {}, RankAtLeast1},
    {2748, Small, 89, 0, Camera(692), Fixed(-80), Fixed(Pi), {1, 0, kFire120, 33}},
    {2750, Griffon, 41, 0, Fixed(808.4), Fixed(-4), Fixed(DiveB)},
    {2820, Griffon, 43, 1, Fixed(746), Fixed(635), Fixed(Climb0)},
    {2840, Griffon, 44, 1, Fixed(794), Fixed(565), Fixed(Climb1)},
    {2860, Griffon, 45, 1, Fixed(842), Fixed(495), Fixed(Climb2), {}, {}, RankAtLeast2},
    {2920, Small, 69, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {2960, Gurnard, 50, 0},
    {2995, Small, 68, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3070, Small, 67, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3120, Gurnard, 51, 0},
    {3145, Small, 66, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3220, Small, 65, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3280, Gurnard, 52, 0},
    {3295, Small, 64, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3370, Small, 63, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3410, Beluga, 9, 0},
    {3445, Small, 62, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3520, Small, 61, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3595, Small, 60, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3660, Small, 79, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3670, Small, 59, 22, Fixed(1892), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3700, Beluga, 8, 1},
    {3735, Small, 78, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3810, Small, 77, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3885, Small, 76, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {3910, Grizzly, 6, 3, Fixed(2631), Fixed(-510)},
    {3960, Gurnard, 50, 0},
    {3960, Small, 75, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {4035, Small, 74, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {4110, Small, 73, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {4120, Gurnard, 51, 0},
    {4185, Small, 72, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {4260, Small, 71, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {4280, Gurnard, 52, 0},
    {4335, Small, 70, 24, Fixed(2180), Fixed(-1003), Fixed(0), {0, 0, kFire120D, 0}},
    {4383, Small, 81, 0, Camera(700), Fixed(-819), Fixed(Pi), {1, 0, kFire120, 42}},
    {4390, Small, 82, 0, Camera(700), Fixed(-750), Fixed(Pi), {1, 0, kFire120, 65}},
    {4402, Small, 83, 10, Camera(700), Fixed(-699), Fixed(Pi), {1, 0, kFire120, 51}},
    {4450, Grizzly, 5, 0, Fixed(3067), Fixed(-826)},
    {4600, Small, 54, 2, Fixed(3109), Fixed(-749), Fixed(0), {3, 1, kFire5, 0}},
    {4620, Small, 56, 2, Fixed(3253), Fixed(-803), Fixed(0), {3, 1, kFire5, 0}},
    {4742, Small, 55, 2, Fixed(3361), Fixed(-813), Fixed(0), {13, 1, kFire5, 0}},
    {4775, Small, 57, 2, Fixed(3480), Fixed(-803), Fixed(0), {13, 1, kFire5, 0}},
    {4780, Beluga, 8, 0},
    {5260, Lobster, 91, 3, Camera(740), Fixed(400)},
    {5500, Small, 59, 2, Fixed(3815), Fixed(-680), Fixed(0), {3, 1, kFire5, 0}},
    {5530, Small, 60, 2, Fixed(3931), Fixed(-658), Fixed(0), {3, 1, kFire5, 0}},
    {5600, Griffon, 44, 0, Fixed(746), Fixed(-48), Fixed(Dive0), {}, {}, NoLobster},
    {5612, Griffon, 46, 1, Fixed(746), Fixed(563), Fixed(Climb0), {}, {}, NoLobster},
    {5624, Griffon, 45, 0, Fixed(796), Fixed(40), Fixed(Dive1), {}, {}, NoLobster},
    {5636, Griffon, 47, 1, Fixed(796), Fixed(475), Fixed(ClimbB), {}, {}, NoLobster},
    {5800, Small, 62, 2, Fixed(4083), Fixed(-672), Fixed(0), {3, 1, kFire5, 0}},
    {5814, Small, 63, 2, Fixed(4218), Fixed(-652), Fixed(0), {3, 1, kFire5, 0}},
    {5834, Small, 61, 2, Fixed(4156), Fixed(-712), Fixed(0), {13, 1, kFire5, 0}},
    {5845, Small, 73, 0, Camera(730), Fixed(-518), Fixed(Pi), {0, 1, kFire120D, 80}},
    {5845, Small, 76, 0, Camera(781), Fixed(-465), Fixed(Pi), {1, 1, kFire120, 80}},
    {5845, Small, 79, 0, Camera(832), Fixed(-412), Fixed(Pi), {0, 1, kFire120D, 80}},
    {5905, Small, 72, 0, Camera(743), Fixed(-518), Fixed(Pi), {0, 1, kFire120D, 40}},
    {5905, Small, 75, 0, Camera(794), Fixed(-465), Fixed(Pi), {1, 1, kFire120, 40}},
    {5905, Small, 78, 0, Camera(845), Fixed(-412), Fixed(Pi), {0, 1, kFire120D, 40}},
    {5965, Small, 71, 0, Camera(756), Fixed(-518), Fixed(Pi), {0, 1, kFire120D, 0}},
    {5965, Small, 77, 0, Camera(858), Fixed(-412), Fixed(Pi), {0, 1, kFire120D, 0}},
    {6000, Small, 80, 2, Fixed(4128), Fixed(-826), Fixed(HalfPi), {10, 0, kFire120D, 0}},
    {6018, Small, 81, 2, Fixed(4182), Fixed(-772), Fixed(HalfPi), {10, 0, kFire120D, 0}},
    {6036, Small, 82, 2, Fixed(4236), Fixed(-718), Fixed(HalfPi), {10, 0, kFire120D, 0}},
    {6123, Small, 83, 2, Fixed(4335), Fixed(-595), Fixed(Slant1875), {10, 0, kFire120D, 0}},
    {6158, Grizzly, 6, 1, Fixed(4313), Fixed(-506)},
    {6390, ItemCarrier, 0, 0, {}, Fixed(235)},
    {6980, Beluga, 8, 0},
    {7140, Beluga, 9, 3},
    {7300, Gurnard, 50, 0},
    {7440, Gurnard, 51, 0},
    {7580, Gurnard, 52, 0},
    {7720, Gurnard, 53, 0},
    {7900, Beluga, 8, 2},
    {7900, Beluga, 9, 1},
    {8310, Bream, 7, 0},
    {8560, Gurnard, 50, 0, {}, {}, {}, {}, {}, NoBream},
    {8700, Gurnard, 51, 0, {}, {}, {}, {}, {}, NoBream},
    {8840, Gurnard, 52, 0, {}, {}, {}, {}, {}, NoBream},
    {8980, Gurnard, 53, 0, {}, {}, {}, {}, {}, NoBream},
    // Camelo's carriers, then the mid-boss itself (StartCamelo).
    {CameloStartFrame, Marlin, 95, 10},
    {CameloStartFrame, Marlin, 96, 11},
    {CameloStartFrame, Marlin, 97, 12},
    {CameloStartFrame, Marlin, 98, 13},
};
// Checked at compile time. Keep records in frame order as written; equal frames (3960,
// CameloStartFrame) sit side by side.
static_assert(SpawnRecordsInOrder(kFrameSpawns));

// ---- The run's table ----

constexpr SpawnRecord kRunSpawns[] = {
    {10240, ItemCarrier, 0, 0, {}, Fixed(235)},
};
// A single ItemCarrier on the run's counter, at the same y (235) as the frame table's carrier at
// 6390.
static_assert(SpawnRecordsInOrder(kRunSpawns));

// ---- The sub-frame's table ----

constexpr SpawnRecord kSubSpawns[] = {
    {73, Gargoyle, 92, 30, Fixed(420)},
    {225, Gargoyle, 93, 1, Fixed(420)},
    {390, Gargoyle, 94, 21, Fixed(400)},
    {460, Gargoyle, 92, 20, Fixed(400), {}, {}, {}, {}, Row92Free},
    {610, Gargoyle, 93, 10, Fixed(430), {}, {}, {}, {}, Row93Free},
    {640, Gargoyle, 94, 11, Fixed(430), {}, {}, {}, {}, Row94Free},
    {760, Belcraft, 40, 3, {}, CameraTop(150)},
    {900, Belcraft, 41, 4, {}, CameraTop(40)},
    {1000, Belcraft, 42, 4, {}, CameraTop(220)},
    {1120, Gargoyle, 92, 0, Fixed(410), {}, {}, {}, {}, Rows92_41_42Free},
    {1220, Gargoyle, 93, 21, Fixed(420), {}, {}, {}, {}, Rows93_41_42Free},
    {1350, Gargoyle, 94, 11, Fixed(400), {}, {}, {}, {}, Rows94_41_42Free},
    {1364, Small, 81, 23, CameraLessScenery(18064), Fixed(3948), Fixed(HalfPi), {30, 1, kFire60D2, 240}},
    {1372, Small, 84, 23, CameraLessScenery(17964), Fixed(3959), Fixed(HalfPi), {30, 1, kFire60D2, 276}},
    {1376, Small, 82, 23, CameraLessScenery(18106), Fixed(3998), Fixed(HalfPi), {30, 1, kFire60D2, 220}},
    {1380, Small, 87, 23, CameraLessScenery(17864), Fixed(3970), Fixed(HalfPi), {30, 1, kFire60D2, 312}},
    {1384, Small, 85, 23, CameraLessScenery(18006), Fixed(4009), Fixed(HalfPi), {30, 1, kFire60D2, 256}},
    {1388, Small, 83, 23, CameraLessScenery(18148), Fixed(4048), Fixed(HalfPi), {30, 1, kFire60D2, 200}},
    {1392, Small, 88, 23, CameraLessScenery(17906), Fixed(4020), Fixed(HalfPi), {30, 1, kFire60D2, 292}},
    {1396, Small, 86, 23, CameraLessScenery(18048), Fixed(4059), Fixed(HalfPi), {30, 1, kFire60D2, 236}},
    {1404, Small, 89, 23, CameraLessScenery(17948), Fixed(4070), Fixed(HalfPi), {30, 1, kFire60D2, 272}},
    {1420, Small, 65, 0, CameraLessScenery(18472), Fixed(3778), Fixed(Slant0569), {21, 0, kFire120, 10000}},
    {1505, Small, 64, 0, CameraLessScenery(18476), Fixed(3780), Fixed(Slant0569), {21, 0, kFire120, 10000}},
    {1520, Grizzly, 6, 12, Camera(750), Fixed(3950)},
    {1580, Grizzly, 5, 11, Camera(742), Fixed(3716)},
    {1590, Small, 63, 0, CameraLessScenery(18480), Fixed(3782), Fixed(Slant0569), {21, 0, kFire120, 10000}},
    {1675, Small, 62, 0, CameraLessScenery(18484), Fixed(3784), Fixed(Slant0569), {21, 0, kFire120, 10000}},
    {1760, Small, 61, 0, CameraLessScenery(18488), Fixed(3786), Fixed(Slant0569), {21, 0, kFire120, 10000}},
    {1870, Small, 69, 2, CameraLessScenery(18520), Fixed(3790), Fixed(Rise30), {13, 0, kFire5, 0}, {}, RankAtLeast2},
    {1913, Small, 70, 2, CameraLessScenery(18640), Fixed(3808), Fixed(Rise30), {13, 0, kFire5, 0}},
    {1960, Griffon, 40, 0, Fixed(746), Fixed(160), Fixed(Dive0)},
    {1990, Griffon, 41, 0, Fixed(746), Fixed(271), Fixed(Dive1)},
    {2020, Griffon, 42, 0, Fixed(746), Fixed(382), Fixed(Dive2), {}, {}, RankAtLeast4},
    {2030, Lobster, 92, 2, Camera(740), Fixed(271)},
    {2200, Small, 81, 0, Camera(700), Fixed(3878), Fixed(Pi), {40, 0, kFire100D, 10000}},
    {2260, Small, 80, 0, Camera(700), Fixed(3878), Fixed(Pi), {31, 0, kFire160D, 10000}},
    {2320, Small, 79, 0, Camera(700), Fixed(3878), Fixed(Pi), {40, 0, kFire100D, 10000}},
    {2320, Small, 89, 0, Camera(700), Fixed(4053), Fixed(Pi), {40, 1, kFire100D, 10000}},
    {2380, Small, 78, 0, Camera(700), Fixed(3878), Fixed(Pi), {31, 0, kFire160D, 10000}},
    {2380, Small, 88, 0, Camera(700), Fixed(4053), Fixed(Pi), {31, 1, kFire160D, 10000}},
    {2380, Griffon, 44, 0, Fixed(746), Fixed(40), Fixed(Dive0), {}, {}, SecondLobsterDone},
    {2390, Small, 67, 2, CameraLessScenery(19030), Fixed(3878), Fixed(Rise30), {13, 0, kFire5, 0}},
    {2400, Griffon, 45, 0, Fixed(746), Fixed(235), Fixed(Dive1), {}, {}, SecondLobsterDone},
    {2420, Griffon, 46, 0, Fixed(786), Fixed(115), Fixed(DiveB), {}, {}, SecondLobsterDone},
    {2433, Small, 68, 2, CameraLessScenery(19150), Fixed(3896), Fixed(Rise30), {13, 0, kFire5, 0}},
    {2440, Small, 77, 0, Camera(700), Fixed(3878), Fixed(Pi), {40, 0, kFire100D, 10000}},
    {2440, Small, 87, 0, Camera(700), Fixed(4053), Fixed(Pi), {40, 1, kFire100D, 10000}},
    {2440, Griffon, 47, 0, Fixed(786), Fixed(310), Fixed(Dive0), {}, {}, SecondLobsterDoneRank4},
    {2490, Bream, 7, 0, {}, {}, {}, {}, {}, SecondLobsterDone},
    {2500, Small, 86, 0, Camera(700), Fixed(4053), Fixed(Pi), {31, 1, kFire160D, 10000}},
    {2560, Small, 85, 0, Camera(700), Fixed(4053), Fixed(Pi), {40, 1, kFire100D, 10000}},
    {2620, Small, 84, 0, Camera(700), Fixed(4053), Fixed(Pi), {31, 1, kFire160D, 10000}},
    {2672, Small, 73, 0, Camera(730), Fixed(3933), Fixed(Pi), {40, 0, kFire60D, 80}},
    {2672, Small, 76, 0, Camera(796), Fixed(3998), Fixed(Pi), {31, 0, kFire80D, 80}},
    {2680, Small, 83, 0, Camera(700), Fixed(4053), Fixed(Pi), {40, 1, kFire100D, 10000}},
    {2732, Small, 72, 0, Camera(743), Fixed(3933), Fixed(Pi), {40, 0, kFire60D, 40}},
    {2732, Small, 75, 0, Camera(809), Fixed(3998), Fixed(Pi), {31, 0, kFire80D, 40}},
    {2740, Griffon, 48, 0, Fixed(746), Fixed(240), Fixed(Dive0), {}, {}, NoBreamRowFree<48>},
    {2780, Griffon, 49, 0, Fixed(808.4), Fixed(296), Fixed(DiveB), {}, {}, NoBreamRowFree<49>},
    {2792, Small, 71, 0, Camera(756), Fixed(3933), Fixed(Pi), {40, 0, kFire60D, 0}},
    {2792, Small, 74, 0, Camera(822), Fixed(3998), Fixed(Pi), {31, 0, kFire80D, 0}},
    {2930, Griffon, 40, 1, Fixed(746), Fixed(330), Fixed(Climb0), {}, {}, NoBreamRowFree<40>},
    {2950, Griffon, 41, 1, Fixed(746), Fixed(199), Fixed(ClimbB), {}, {}, NoBreamRowFree<41>},
    {2970, Griffon, 42, 1, Fixed(808.4), Fixed(386), Fixed(Climb1), {}, {}, NoBreamRowFree<42>},
    {3120, Griffon, 44, 0, Fixed(746), Fixed(-88), Fixed(Dive0), {}, {}, NoBreamRowFree<44>},
    {3120, Griffon, 46, 1, Fixed(746), Fixed(603), Fixed(Climb0), {}, {}, NoBreamRowFree<46>},
    {3144, Griffon, 45, 0, Fixed(796), Fixed(0), Fixed(Dive1), {}, {}, NoBreamRowFree<45>},
    {3144, Griffon, 47, 1, Fixed(796), Fixed(515), Fixed(ClimbB), {}, {}, NoBreamRowFree<47>},
    {3300, Lobster, 91, 4, Camera(740), Fixed(345)},
    {3554, Small, 58, 2, CameraLessScenery(19815), Fixed(4020), Fixed(Rise30), {13, 0, kFire5, 0}},
    {3560, Small, 59, 2, CameraLessScenery(19543), Fixed(3921), Fixed(Slant0625), {21, 0, kFire50D2, 310}},
    {3564, Small, 56, 2, CameraLessScenery(19740), Fixed(3851), Fixed(Rise30), {13, 0, kFire5, 0}},
    {3570, Small, 54, 2, CameraLessScenery(19579), Fixed(3717), Fixed(Rise30), {13, 0, kFire5, 0}},
    {3572, Small, 60, 2, CameraLessScenery(19604), Fixed(3983), Fixed(Slant0625), {21, 0, kFire50D2, 310}},
    {3578, Small, 57, 2, CameraLessScenery(19781), Fixed(3931), Fixed(Rise30), {13, 0, kFire5, 0}},
    {3580, Small, 55, 2, CameraLessScenery(19663), Fixed(3780), Fixed(Rise30), {13, 0, kFire5, 0}},
    {3584, Small, 61, 2, CameraLessScenery(19653), Fixed(4053), Fixed(Slant0625), {21, 0, kFire50D2, 310}},
    {4220, Bream, 7, 1},
    {4650, ItemCarrier, 0, 0, {}, Fixed(164)},
    {4713, ItemCarrier, 1, 0, {}, Fixed(364)},
};
// The same compile-time order check for the sub-frame, whose frames run from 73 to 4713.
static_assert(SpawnRecordsInOrder(kSubSpawns));

// ---- Waves ----
// Sparrows and RoadRunners take a free row of 20..39. A wave's values are
// worked out for its frame and the row it takes (s = 20 + i); several read
// the stage frame f and the play frame p whatever clock the wave runs on.


int F() { return sceneFrame; }
// F and P read the global clocks directly, so a wave function that uses them sees the current
// stage and play frame even when its first argument is the run's counter or the sub-frame.
int P() { return playFrame; }

// The hash terms of the stage frame: the Sparrows' turn target u and the
// frame hash H, and the row's share (f mod 112) x (m mod 512) x s x 75 of
// the level waves (m the stage or the play frame).
int TermU() { return 2 * (F() % 7) + 130; }
// Worked for f = 2620: TermU is 2 x 2 + 130 = 134 (the range is 130..142), and TermH is 620 x (457
// x 373 + 484) = 105,985,900. The largest TermH (999 x 269044) plus the largest row share stays
// under 2^31, so the sums below fit an int.
int TermH() { return (F() % 1000) * ((F() % 721) * 373 + 484); }
// The factor s makes each row's share differ. With s = 39 and the largest remainders, the share is
// 111 x 511 x 39 x 75 = 165,908,925.
int RowShare(int m, int s) { return (F() % 112) * (m % 512) * s * 75; }

// Over divides as reals, so Over(48, 14) is about 3.43 rather than the integer 3; Tenths(44) gives
// 4.4.
Real Over(int n, int d) { return Real(n) / Real(d); }
Real Tenths(int n) { return Real(n) * Real(0.1); }

// ---- Sparrows of the stage frame ----

// Two pairs of Spitrays from the right (n = 0, 1), each on two frames, and
// two pairs of Sparrow streams.
template <int N>
SparrowStart PairHigh(int f, int, int) {
  // o is the wave's first frame: 2620 for N = 0, 2680 for N = 1. For N = 0, members at 2620 and
  // 2640 get speed numerators 4 % 7 x 2 + 40 = 48 and 24 % 7 x 2 + 40 = 46 (over 14: about 3.43
  // and 3.29) and heights 43 and 163. For N = 1 the height starts at 45 x 6 + 43 = 313.
  const int o = 2620 + 60 * N;
  return {1, Over((4 + 2 * N + f - o) % 7 * 2 + 40, 14), Real((45 * N + f - o) * 6 + 43), 6, TermU(), 65, Real(700), 1};
}
template <int N>
SparrowStart PairLow(int f, int, int) {
  // v is the wave's last frame, so f - v is -10 or 0, and the + 24 keeps the remainder
  // non-negative. At 2640 (N = 0) the numerator is 14 % 5 x 2 + 40 = 48 (48 / 20 = 2.4) and the
  // height is 9 x 2640 - 23645 = 115; at 2650 the height is 205. For N = 1, frames 2670 and 2680
  // give heights 305 and 395.
  const int v = 2650 + 30 * N;
  return {1, Over((N + f - v + 24) % 5 * 2 + 40, 20 + 3 * N), Real(9 * f - 23645 - 80 * N), 6, TermU(), 65, Real(700),
          1};
}
template <int N>
SparrowStart StreamDown(int f, int, int) {
  // For N = 0, frames 2612, 2623 and 2634 give (f - o + 2) % 10 of 2, 3 and 4. That makes speeds
  // 44/9, 46/9 and 48/9, and heights -30, 52.5 and 135, rising 82.5 per member. N = 1 shifts o by
  // 80 and the height by 270.
  const int o = 2612 + 80 * N;
  return {2, Over((4 * N + f - o + 2) % 10 * 2 + 40, 9), Real(f - o) * Real(7.5) + Real(270 * N - 30), 5, TermU(),
          75 - 30 * VH()};
}
template <int N>
SparrowStart StreamUp(int f, int, int) {
  // For N = 0, members at 2650, 2662 and 2674 take heights 20, 92 and 164 (6 per frame), with a
  // first field of -2 where StreamDown has 2. For N = 1 the height starts at 6 x 2670 - 15880 +
  // 170 = 310.
  const int o = 2650 + 20 * N;
  return {-2, Over((N + f - o + 2) % 10 * 2 + 40, 17 - 2 * N), Real(6 * f - 15880 + 170 * N), 5, TermU(),
          75 - 30 * VH()};
}
SparrowStart Scatter3685(int f, int s, int) {
  // The row s enters the height, so members on different rows differ; % 34 x 8 + 270 keeps the
  // height in 270..534 in steps of 8. Members come at 3682, 3693, 3704 and 3715, and the speed at
  // 3682 is 44/17.
  const int y = ((f % 5) * (f % 8) * s * 42 + (f % 7) * ((f % 36) * 15 + 24)) % 34 * 8 + 270;
  return {-5, Over((f - 3680) % 13 * 2 + 40, 17), Real(y), 6, TermU(), 80, Real(700), 1};
}
SparrowStart Climb4445(int f, int, int) {
  // The fifth value is a fixed 130 (the low end of TermU's range) instead of TermU(). Members at
  // 4440, 4447, 4454, 4461 and 4468 get heights 410, 361, 312, 263 and 214, and speeds 4.4, 5.8,
  // 5.2, 4.6 and 4.0 from (f - 4438) % 10.
  return {3, Tenths((f - 4438) % 10 * 2 + 40), Real(410 - 7 * (f - 4440)), 4, 130, 35 - 5 * VH()};
}
SparrowStart Climb4632(int f, int, int) {
  // Six members, every 8 frames from 4630 to 4670, at heights 180, 240, ..., 480 (7.5 per frame).
  return {3, Tenths((f - 4628) % 10 * 2 + 40), Real(f - 4630) * Real(7.5) + Real(180), 4, TermU(), 35 - 5 * VH()};
}
// The level streams: straight across at a height from the frame hash.
int LevelHash(int f, int s) { return TermH() + (f % 512) * (f % 112) * s * 75; }
SparrowStart Level4905(int f, int s, int) {
  // Every 9th frame from 4900 to 5260 while no Beluga flag is up. The height (hash % 90 + 40) x 5
  // lies in 200..645, and the speed is a constant 5.2.
  return {0, Real(5.2), Real((LevelHash(f, s) % 90 + 40) * 5), 1, 0, 60 - 30 * VH()};
}
SparrowStart Scatter5080(int f, int s, int) {
  // The height m % 32 x 7.5 + 90 lies in 90..322.5. At 5080 the speed is (2 x 2 + 40) / 14, about
  // 3.14.
  const int m = (f % 300) * ((f % 41) * 33 + 524) + (f % 32) * (f % 22) * s * 44;
  return {5, Over((f - 5078) % 13 * 2 + 40, 14), Real(m % 32) * Real(7.5) + Real(90), 6, TermU(), 80, Real(700), 1};
}
// The three drifts of 5780..6160: a height (or x) from L and the row.
int Drift(int f, int s, int m, int n) {
  // l is 14, 50, 86 or 122 depending on f % 4, and the final % n caps the result. So Drop5780 puts
  // its x in 450..762, Drift6000 its height in 188..500, and Drift6120 its height in 60..284.
  const int l = (f % 4) * 36 + 14;
  return (l * (f % m) + (f % 53) * (f % 31) * s * 5) % n;
}
// Each drift wave's first member comes 4 frames after from, so it gets (4 + 12) x 3 / 16 = 3.0.
// The next, 10 frames later, gets (14 % 6 + 12) x 3 / 16 = 2.625.
Real DriftSpeed(int f, int from) { return Over(((f - from) % 6 + 12) * 3, 16); }
SparrowStart Drop5780(int f, int s, int) {
  return {40, DriftSpeed(f, 5776), Real(-50), 6, TermU(), 80, Real(Drift(f, s, 430, 40) * 8 + 450), 1};
}
SparrowStart Drift6000(int f, int s, int) {
  return {-5, DriftSpeed(f, 5996), Real(500 - Drift(f, s, 430, 40) * 8), 6, TermU(), 80, Real(700), 1};
}
SparrowStart Drift6120(int f, int s, int) {
  return {5, DriftSpeed(f, 6116), Real(Drift(f, s, 190, 29) * 8 + 60), 6, TermU(), 80, Real(700), 1};
}
SparrowStart Level8604(int f, int s, int i) {
  // i is the row's index (s = 20 + i), and turn lies in 0..49. The height hash % 52 x 9 + 56 lies
  // in 56..515. The two waves run every 18th frame up to 9159, then every 6th up to 9269, both
  // only while no Bream flag is up.
  const int turn = ((i + 24) * (f % 25) * 7 + (f % 101) * (f % 38) + (f * (4 * i + 3)) % 57) % 50;
  return {0, Real(6.8), Real(LevelHash(f, s) % 52 * 9 + 56), 1, turn, 40 - 24 * VH()};
}

// Holds Level4905 off while a Beluga flag is up, as after the Beluga record at 4780.
bool NoBeluga() { return belugaActive == 0; }

// from, to, step, rank step, remainder; values; condition. The pairs: all of
// n = 0 before n = 1, the rows top to bottom.
constexpr SparrowWave kFrameSparrows[] = {
    {{2620, 2640, 20, 0, 0}, PairHigh<0>},
    {{2640, 2650, 10, 0, 0}, PairLow<0>},
    {{2612, 2638, 11, 0, 0}, StreamDown<0>},
    {{2650, 2685, 12, 0, 0}, StreamUp<0>},
    {{2680, 2700, 20, 0, 0}, PairHigh<1>},
    {{2670, 2680, 10, 0, 0}, PairLow<1>},
    {{2692, 2718, 11, 0, 0}, StreamDown<1>},
    {{2670, 2705, 12, 0, 0}, StreamUp<1>},
    {{3682, 3725, 11, 0, 0}, Scatter3685},
    {{4440, 4468, 7, 0, 0}, Climb4445},
    {{4630, 4670, 8, 0, 0}, Climb4632},
    {{4900, 5260, 9, 0, 0}, Level4905, NoBeluga},
    {{5080, 5120, 10, 0, 0}, Scatter5080},
    {{5780, 5820, 10, 0, 0}, Drop5780},
    {{6000, 6040, 10, 0, 0}, Drift6000},
    {{6120, 6160, 10, 0, 0}, Drift6120},
    {{8600, 9159, 18, 0, 0}, Level8604, NoBream},
    {{9160, 9269, 6, 0, 0}, Level8604, NoBream},
};

// ---- Sparrows of the run (the speeds are negative: they come from behind) ----

SparrowStart Behind(int a, int, int) {
  // n counts the members: 0, 6, ..., 42. For n = 0 the height is 100. For n = 6 it is 7 x 44 + 100
  // = 408, which is over 300 and so cut to 348. For n = 18, 63 % 10 = 3 gives 232. The speed goes
  // from -3.1 down to -3.1 - 0.03 x 42 = -4.36.
  const int n = a - 10114;
  int y = n * n * 7 / 36 % 10 * 44 + 100;
  if (y > 300) y -= 60;
  return {0, Real(-3.1) - Real(0.03) * Real(n), Real(y), 6, TermU(), 80, Real(700), 1};
}
// One extra Sparrow at counter 10141, between the Behind members at 10138 and 10144, at height 260
// and the base speed.
SparrowStart Behind10141(int, int, int) { return {0, Real(-3.1), Real(260), 6, TermU(), 80, Real(700), 1}; }

constexpr SparrowWave kRunSparrows[] = {
    {{10114, 10156, 6, 0, 0}, Behind},
    {{10141, 10141, 1, 0, 0}, Behind10141},
};

// ---- Sparrows of the sub-frame ----

// The aimed Sparrows: straight across at a height from the stage frame.
SparrowStart Aimed(int, int s, int) {
  // Reads the stage frame even though the wave runs on the sub-frame. p uses f % 31 where TermH
  // uses f % 721, and the height (... % 90 + 11) x 5 lies in 55..500.
  const int f = F();
  const int p = (f % 1000) * ((f % 31) * 373 + 484);
  return {0, Real(6.1), Real(((p + (f % 62) * (f % 72) * s * 45) % 90 + 11) * 5), 1, 0, 80 - 30 * VH()};
}
// Here the first argument is the sub-frame, named s. Members at 1510, 1520 and 1530 get speeds
// 48/11, 52/11 and 40/11, and heights 150, 220 and 290.
SparrowStart Dive1510(int s, int, int) {
  return {-2, Over((s - 1498) % 8 * 2 + 40, 11), Real(7 * s - 10420), 6, TermU(), 80, Real(700), 1};
}
SparrowStart Climb1864(int s, int, int) {
  // Members every 8 sub-frames from 1864 to 1896, at heights 260, 320, 380, 440 and 500.
  return {-2, Over((s - 1858) % 10 * 2 + 40, 12), Real(s - 1860) * Real(7.5) + Real(230), 4, TermU(), 45 - 15 * VH()};
}
SparrowStart Dive1912(int s, int, int) {
  // The same steps going down: heights 315, 255, 195, 135 and 75 for 1912..1944.
  return {-2, Tenths((s - 1908) % 10 * 2 + 40), Real(330) - Real(s - 1910) * Real(7.5), 4, TermU(), 45 - 15 * VH()};
}
// The late lines: a speed from the first frame of the line, and a height.
SparrowStart Line(Real speed, int y) { return {-2, speed, Real(y), 0, TermU(), 45 - 15 * VH()}; }
// (s - 3600) / 10 divides as ints before the conversion, so the speeds are whole: 3, 4 and 5 at
// 3630, 3640 and 3650, with heights 220, 160 and 100. Line3690 likewise gives 3, 4 and 5, with
// heights 300, 370 and 440.
SparrowStart Line3630(int s, int, int) { return Line(Real((s - 3600) / 10), 22000 - 6 * s); }
SparrowStart Line3690(int s, int, int) { return Line(Real((s - 3660) / 10), 7 * s - 25530); }
// With a step of 10, (s - 3752) % 10 is always 8, so every member moves at 5.6; heights fall from
// 408 at 3760 to 48 at 3790. Line3790 also gives 5.6 and starts at 373 on frame 3790, so both
// waves have a member on that frame.
SparrowStart Line3760(int s, int, int) { return Line(Tenths((s - 3752) % 10 * 2 + 40), 45528 - 12 * s); }
SparrowStart Line3790(int s, int, int) { return Line(Tenths((s - 3782) % 10 * 2 + 40), 45853 - 12 * s); }
// Speeds 5.6, 5.2, 4.8 and 4.4 at 3848..3872, with heights rising from 112 to 400. Line3864 starts
// at 4.4 and height 75 on 3864, the frame of Line3848's third member.
SparrowStart Line3848(int s, int, int) { return Line(Tenths((s - 3840) % 10 * 2 + 40), 12 * s - 46064); }
SparrowStart Line3864(int s, int, int) { return Line(Tenths((s - 3862) % 10 * 2 + 40), 12 * s - 46293); }
SparrowStart Stream3924(int s, int, int) {
  // Every 6 sub-frames from 3924 to 3954, with heights from 436 down to 106 (11 per frame).
  // Stream3954 starts on 3954 at 401 and ends at 71 on 3984, and runs only from rank 2.
  return {-2, Tenths((s - 3918) % 10 * 2 + 40), Real(43600 - 11 * s), 5, TermU(), 35 - 5 * VH()};
}
SparrowStart Stream3954(int s, int, int) {
  return {-2, Tenths((s - 3948) % 10 * 2 + 40), Real(43895 - 11 * s), 5, TermU(), 35 - 5 * VH()};
}

// The Bream's second life has begun (past 50 frames) and row 41 is free.
bool BreamSecondLife() { return breamSecondLifeTimer[0] > 50 && enemy.alive[41] == 0; }
// Instance 0 gates the four lines of 3630..3820; the two later lines wait on NoLobster instead.
bool FirstLobsterDone() { return LobsterDone(0); }

// By the rule spelled out for the run's RoadRunners, the rank step comes off the step when rank3
// is 1. So from rank 3 the Aimed waves come every 10th, 12th and 15th sub-frame instead of every
// 15th, 17th and 20th.
constexpr SparrowWave kSubSparrows[] = {
    {{180, 239, 15, 5, 0}, Aimed},
    {{340, 419, 15, 5, 0}, Aimed},
    {{560, 699, 17, 5, 0}, Aimed},
    {{1010, 1249, 20, 5, 0}, Aimed, BreamSecondLife},
    {{1250, 1429, 15, 5, 0}, Aimed},
    {{1510, 1530, 10, 0, 0}, Dive1510},
    {{1864, 1896, 8, 0, 0}, Climb1864},
    {{1912, 1944, 8, 0, 0}, Dive1912},
    {{3630, 3650, 10, 0, 0}, Line3630, FirstLobsterDone},
    {{3690, 3710, 10, 0, 0}, Line3690, FirstLobsterDone},
    {{3760, 3790, 10, 0, 0}, Line3760, FirstLobsterDone},
    {{3790, 3820, 10, 0, 0}, Line3790, FirstLobsterDone},
    {{3848, 3872, 8, 0, 0}, Line3848, NoLobster},
    {{3864, 3896, 8, 0, 0}, Line3864, NoLobster},
    {{3924, 3954, 6, 0, 0}, Stream3924},
    {{3954, 3984, 6, 0, 0}, Stream3954, RankAtLeast2},
};

// ---- RoadRunners of the stage frame (upward) ----

// The fire counter of a sweep: 16 on every other member.
int Alternate(int f, int from, int every, int odd) { return (f - from) / every % 2 == 1 ? odd : 0; }
RoadRunnerStart Sweep6540(int f, int, int) {
  // Twenty members from 6540 to 6768. x falls 0.75 per frame, from 460 to 460 - 171 = 289, all at
  // y -50 and heading 1.32.
  return {3, Alternate(f, 6540, 12, 16), Fixed(1.32), Fixed(7.4), Fixed(Real(460) - Real(0.75) * Real(f - 6540)),
          Fixed(-50)};
}
RoadRunnerStart Sweep6660(int f, int, int) {
  // The heading is pi + 1.12. x starts at 728 - 7.5 = 720.5 on 6660, and every member starts at y
  // 610 on route 4.
  return {4, Alternate(f, 6650, 12, 16), Fixed(4.261592653589793), Fixed(7.4),
          Fixed(Real(728) - Real(0.75) * Real(f - 6650)), Fixed(610)};
}
RoadRunnerStart Sweep6840(int f, int, int) {
  // x is measured from 6540, not from this wave's own 6840: at 6840 it is 678 - 225 = 453, and at
  // 7092 it is 678 - 414 = 264.
  return {3, Alternate(f, 6840, 12, 16), Fixed(1.32), Fixed(7.4), Fixed(Real(678) - Real(0.75) * Real(f - 6540)),
          Fixed(-50)};
}
// Straight across at a height from the frame hash and the play frame.
Real LevelY(int s) { return Real(((TermH() + RowShare(P(), s)) % 72 + 10) * 6); }
// Heading pi, speed 6.5 and x 690 are fixed; only the height varies. Two waves run every 9th
// frame: 7281..7389 and 7605..7803.
RoadRunnerStart Level7281(int, int s, int) { return {0, 0, Fixed(3.141592653589793), Fixed(6.5), Fixed(690), Fixed(LevelY(s))}; }

// The call below passes the stage frame as both the clock and the step frame.
constexpr RoadRunnerWave kFrameRoadRunners[] = {
    {{6540, 6768, 12, 0, 0}, Sweep6540},
    {{6660, 6972, 12, 0, 0}, Sweep6660},
    {{6840, 7092, 12, 0, 0}, Sweep6840},
    {{7281, 7389, 9, 0, 0}, Level7281},
    {{7605, 7803, 9, 0, 0}, Level7281},
};

// ---- RoadRunners of the run (upward, while the sub-frame is 0) ----

Real RushSpeed(int a, Real scale, Real less) {
  // The % 100 gives 0..99, so the speed spans -0.2..2.275 with scale 0.025 and less 0.2, and
  // -0.5..2.47 with 0.03 and 0.5. For a = 260 and F() % 34 = 0: 67600 % 78 = 52, then 52 + 2080 +
  // 34 = 2166, % 100 = 66, so the speed is 66 x 0.025 - 0.2 = 1.45.
  return Real((a * a % 78 + 8 * a + 4 * (F() % 34) + 34) % 100) * scale - less;
}
// Every caller builds n from non-negative terms, so n % 100 is 0..99. Timer(t, 0.5, 40) then gives
// about 40..89, and Timer(t, 0.6, -36) spans -36 up to about 23.
int Timer(int n, Real scale, int add) { return TruncInt(Real(n % 100) * scale + Real(add)); }
// x = (TermH + row share) % 100 x 2 + 220 lies in 220..418, entering at y -32. Rush260Bottom uses
// its own hash with % 120, giving 220..458 at y 592. Both read F() and P(), and use the run's
// counter a only for the speed.
RoadRunnerStart Rush260Top(int a, int s, int) {
  const int f = F(), p = P();
  const int x = (TermH() + RowShare(p, s)) % 100 * 2 + 220;
  const int t = (f % 300) * ((f % 61) * 23 + 64) + (p % 42) * (f % 64) * s * 3;
  return {5, 0, Fixed(0), Fixed(RushSpeed(a, Real(0.025), Real(0.2))), Fixed(x), Fixed(-32), Timer(t, Real(0.5), 40)};
}
RoadRunnerStart Rush260Bottom(int a, int s, int) {
  const int f = F(), p = P();
  const int x = (((f % 235) * 234 + 378) * (f % 440) + (p % 173) * (f % 116) * s * 17) % 120 * 2 + 220;
  const int t = (f % 230) * ((f % 64) * 23 + 62) + (p % 88) * (f % 236) * s * 5;
  return {6, 0, Fixed(0), Fixed(RushSpeed(a, Real(0.025), Real(0.2))), Fixed(x), Fixed(592), Timer(t, Real(0.5), 35)};
}
// Rush400Top puts x in 200..438 and Rush400Bottom in 200..398. These two pair the larger speed
// scale with timers from -36.
RoadRunnerStart Rush400Top(int a, int s, int) {
  const int f = F(), p = P();
  const int x = (TermH() + RowShare(p, s)) % 120 * 2 + 200;
  const int t = (f % 300) * ((f % 91) * 23 + 64) + (p % 32) * (f % 64) * s * 6;
  return {7, 0, Fixed(0), Fixed(RushSpeed(a, Real(0.03), Real(0.5))), Fixed(x), Fixed(-32), Timer(t, Real(0.6), -36)};
}
RoadRunnerStart Rush400Bottom(int a, int s, int) {
  const int f = F(), p = P();
  const int x = (((f % 235) * 234 + 378) * (f % 440) + (f % 116) * (p % 173) * s * 17) % 100 * 2 + 200;
  const int t = (f % 230) * ((f % 24) * 23 + 62) + s * (p % 38) * (f % 46) * 8;
  return {8, 0, Fixed(0), Fixed(RushSpeed(a, Real(0.03), Real(0.5))), Fixed(x), Fixed(592), Timer(t, Real(0.6), -36)};
}
// As Level7281, but at speed 7.
RoadRunnerStart Level10200(int, int s, int) {
  return {0, 0, Fixed(3.141592653589793), Fixed(7), Fixed(690), Fixed(LevelY(s))};
}

// Every run RoadRunner wave names this condition, so none of them starts once the sub-frame has
// left 0.
bool BeforeDescent() { return sceneSubFrame == 0; }

// On the stage frame's step (every 14th frame, 12th from rank 3; every 10th,
// 8th from rank 3) while the run's counter is in range.
constexpr RoadRunnerWave kRunRoadRunners[] = {
    {{260, 339, 14, 2, 0}, Rush260Top, false, BeforeDescent},
    {{260, 339, 14, 2, 6}, Rush260Bottom, false, BeforeDescent},
    {{400, 579, 14, 2, 0}, Rush400Top, false, BeforeDescent},
    {{400, 579, 14, 2, 6}, Rush400Bottom, false, BeforeDescent},
    {{10200, 10339, 10, 2, 0}, Level10200, false, BeforeDescent},
};

// ---- RoadRunners of the sub-frame (downward, on every 8th stage frame) ----

template <int X, int Route, int From>
RoadRunnerStart Drop(int s, int, int) {
  // The alternation counts from From in steps of 8. The 4700 waves keep From at 4480, so at s =
  // 4700 the count is 220 / 8 = 27, which is odd, giving 24; counting from 4700 would give 0.
  return {Route, (s - From) / 8 % 2 == 1 ? 24 : 0, {}, {}, Fixed(X)};
}

// Each 4480 and 4700 pair starts routes 1 and 2 together, at x 240 and 510; the 4700 pair runs
// only from rank 3.
constexpr RoadRunnerWave kSubRoadRunners[] = {
    {{4120, 4209, 8, 0, 0}, Drop<380, 1, 4120>, true},
    {{4300, 4389, 8, 0, 0}, Drop<500, 2, 4300>, true},
    {{4480, 4699, 8, 0, 0}, Drop<240, 1, 4480>, true},
    {{4480, 4699, 8, 0, 0}, Drop<510, 2, 4480>, true},
    {{4700, 4749, 8, 0, 0}, Drop<240, 1, 4480>, true, RankAtLeast3},
    {{4700, 4749, 8, 0, 0}, Drop<510, 2, 4480>, true, RankAtLeast3},
};

}  // namespace

void RunStage3Schedule() {
  ComputeSharedFrameValues();
  const int f = sceneFrame;
  // All three clocks' records run before any wave, so a flag raised or a row taken by a record on
  // this call is already in place when the wave conditions are tested.
  RunSpawnRecords(kFrameSpawns, f);
  // The frame table has already run, so the four Marlin carriers start before the mid-boss on this
  // same frame.
  if (f == CameloStartFrame) StartCamelo();
  RunSpawnRecords(kRunSpawns, sceneAuxCounter);
  RunSpawnRecords(kSubSpawns, sceneSubFrame);
  const int a = sceneAuxCounter;
  const int s = sceneSubFrame;
  // rank3 is passed only to the two tables with a non-zero rank step (the run's RoadRunners and
  // the sub-frame's Sparrows); the other calls pass 0.
  const int rank3 = dynamicRank >= 3 ? 1 : 0;
  RunSparrowWaves(kFrameSparrows, f, 0);
  // Here the stage frame is both the clock and the step frame. The run and sub-frame RoadRunners
  // below keep f as the step frame while running on a or s.
  RunRoadRunnerWaves(kFrameRoadRunners, f, f, 0);
  RunSparrowWaves(kRunSparrows, a, 0);
  RunRoadRunnerWaves(kRunRoadRunners, a, f, rank3);
  RunSparrowWaves(kSubSparrows, s, rank3);
  RunRoadRunnerWaves(kSubRoadRunners, s, f, 0);
}
