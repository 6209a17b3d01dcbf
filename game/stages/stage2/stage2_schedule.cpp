// Stage 2's spawn schedule: every start is a function of the stage frame,
// dynamicRank, the difficulty flags, the camera and scenery positions and
// the state of a few rows. The fixed starts are one table of spawn records
// (the conditional ones among them, in frame order), the Sparrows one table
// of waves; the mid-boss starts at its frame. Frames the scene jumps over
// (571..998 and the rest of the first half after the slope) start nothing.
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/spawn_records.h"
#include "game/engine/enemy_types.h"
#include "game/stages/stage2/gadget.h"
#include "game/stages/stage2/stage2_parts.h"

namespace {

// ---- The types' starts ----

constexpr SpawnStart Small = StartSmallEnemy;
// Each type started here is RaiseFlag instantiated on that type's own active variable. Scorpion
// and Fortress below set their flags by hand, because one reads the record's pattern and the other
// sets a second flag as well.
constexpr SpawnStart Griffon = RaiseFlag<griffonActive>;
constexpr SpawnStart Grizzly = RaiseFlag<grizzlyActive>;
constexpr SpawnStart Basilisk = RaiseFlag<basiliskActive>;
constexpr SpawnStart Brae = RaiseFlag<braeActive>;
constexpr SpawnStart Alligator = RaiseFlag<alligatorActive>;
constexpr SpawnStart Marlin = RaiseFlag<marlinActive>;
constexpr SpawnStart ItemCarrier = RaiseFlag<itemCarrierActive>;

// The Scorpion's flag tells the driver its layer: pattern 0 runs under the
// hangar area (1), pattern 1 over it (2).
void Scorpion(const SpawnRecord& r) { scorpionActive = r.pattern == 1 ? 2 : 1; }

// The fortress is a row of its own type and brings its gun emplacements
// (small enemies of group 1) with it.
void Fortress(const SpawnRecord&) {
  // The record parameter is unnamed, so both fortress records (pattern 0 at 11840 and pattern 1 at
  // 13250) raise the same two flags in the same way.
  stage2FortressActive = 1;
  // Index 1 is the small-enemy group number, the second value of the small-enemy block in the
  // records, as in {20, 1, kFire1000_70, Keep} at 10000.
  smallEnemiesActive[1] = 1;
}

// ---- Conditions ----

bool Free(int row) { return enemy.alive[row] == 0; }
// An age above 10000 counts as a row on its way out. For example, with row 93 alive at age 10005,
// the test passes and the 2480 Alligator on row 94 is not held back.
bool FreeOrDying(int row) { return Free(row) || enemy.age[row] > 10000; }

// Gates the pattern-7 Griffons of 3010..3170 and the level wave of 3020..3290. While
// basiliskActive is non-zero (the Basilisks of 1965 and 2750 set it), none of them start.
bool NoBasilisk() { return basiliskActive == 0; }
bool NoScorpionFlag() { return scorpionActive == 0; }
// Unlike NoScorpionFlag, this also passes while the flag is still set but the Scorpion's row has
// aged past 10000. The Griffons from 11830 on can therefore start while the Scorpion is leaving,
// whereas the Marlin at 12200 and the Braes at 12460 and 13720 wait for the flag itself to be
// zero.
bool NoLiveScorpion() { return scorpionActive == 0 || enemy.age[ScorpionRow] > 10000; }
// Gates the 14820 Brae on row 50. Row 52 is the Brae row used at 10770 and 14330.
bool Row52Free() { return Free(52); }
// Gates the 2480 Alligator on row 94, which would otherwise start while the 2280 Alligator on row
// 93 is still fully alive.
bool Row93FreeOrDying() { return FreeOrDying(93); }
bool RankAtLeast1() { return dynamicRank >= 1; }
// Compares dynamicRank directly. The Sparrow waves instead only test whether it is above zero (see
// the schedule's run below).
bool RankAtLeast2() { return dynamicRank >= 2; }
bool RankAtLeast3() { return dynamicRank >= 3; }
// Gates the 2610 Alligator, which reuses row 92 after the 1500 one. It needs rank 2 or more, rows
// 92 and 93 both dead, and row 94 dead or past age 10000.
bool RankAtLeast2AlligatorRowsFree() { return RankAtLeast2() && Free(92) && Free(93) && FreeOrDying(94); }
// Gates the 10030 Grizzly on row 5.
bool RankAtLeast2NoBasilisk() { return RankAtLeast2() && NoBasilisk(); }

// ---- The fixed starts ----

// The small enemies' fire intervals: Hard (and Extreme) / Very Hard / Normal / Easy.
constexpr DifficultyValues kFire100_70 = {100, 70, 200, 400};
// In every set, the Normal interval is twice the Hard one and Easy is four times it, rounded where
// Hard is not whole, as in 133, 266, 533. The Very Hard value is set separately and is lower than
// Hard in every set.
constexpr DifficultyValues kFire120_90 = {120, 90, 240, 480};
constexpr DifficultyValues kFire133_93 = {133, 93, 266, 533};
constexpr DifficultyValues kFire160_70 = {160, 70, 320, 640};
constexpr DifficultyValues kFire160_80 = {160, 80, 320, 640};
constexpr DifficultyValues kFire160_100 = {160, 100, 320, 640};
constexpr DifficultyValues kFire160_120 = {160, 120, 320, 640};
constexpr DifficultyValues kFire213_93 = {213, 93, 426, 853};
constexpr DifficultyValues kFire213_133 = {213, 133, 426, 853};
constexpr DifficultyValues kFire240_106 = {240, 106, 480, 960};
constexpr DifficultyValues kFire420_120 = {420, 120, 840, 1680};
constexpr DifficultyValues kFire560_160 = {560, 160, 1120, 2240};
// Used only by the pattern 13 and 14 small enemies of 10000..10570. On Very Hard they fire every
// 70, on the other levels at 1000 or more.
constexpr DifficultyValues kFire1000_70 = {1000, 70, 2000, 4000};
// Placed in the route-time field of the small-enemy block, in place of a number.
constexpr int Keep = KeepRouteTime;

// frame, type, row, pattern, x, y, heading (radians), {small enemy: kind,
// group, fire, route time}, speed, condition. An empty value is not written.
constexpr SpawnRecord kStage2Spawns[] = {
    {500, Small, 89, 2, Fixed(2357), Fixed(273), Fixed(0), {2, 0, kFire100_70, 0}},
    {530, Small, 57, 2, Fixed(2367), Fixed(205), Fixed(0), {12, 0, kFire100_70, 0}},
    {1011, Small, 58, 2, Fixed(2496), Fixed(302), Fixed(0), {2, 0, kFire100_70, 0}},
    {1020, Small, 54, 11, {}, Fixed(363), {}, {0, 0, kFire100_70, Keep}},
    {1060, Small, 55, 0, Camera(700), Fixed(385), Fixed(3.141592653589793), {1, 0, kFire133_93, 91}},
    {1080, Small, 56, 0, Camera(720), Fixed(440), Fixed(3.141592653589793), {1, 0, kFire133_93, 81}},
    {1120, Small, 88, 10, Camera(688), Fixed(481), {}, {0, 0, kFire100_70, Keep}},
    {1175, Grizzly, 5, 0, Fixed(2645), Fixed(350)},
    {1290, ItemCarrier, 0, 0, {}, Fixed(235)},
    {1338, Small, 61, 10, Camera(688), Fixed(434), Fixed(3.141592653589793), {0, 0, kFire160_80, 80}},
    {1396, Small, 62, 0, Camera(688), Fixed(523), Fixed(3.141592653589793), {0, 0, kFire160_80, 24}},
    {1400, Griffon, 44, 0, Fixed(746), Fixed(144), Fixed(2.501592653589793)},
    {1420, Small, 60, 11, {}, Fixed(370), {}, {1, 1, kFire160_80, Keep}},
    {1430, Griffon, 45, 0, Fixed(746), Fixed(256), Fixed(2.541592653589793)},
    {1460, Griffon, 46, 0, Fixed(746), Fixed(368), Fixed(2.581592653589793)},
    {1500, Alligator, 92, 0},
    {1615, Small, 59, 2, Fixed(3035), Fixed(219), Fixed(0), {2, 0, kFire100_70, 0}},
    {1670, Marlin, 95, 0},
    {1708, Small, 64, 19, Fixed(3200), Fixed(229), Fixed(2.8431413514987627), {1, 0, kFire133_93, 92}},
    {1735, Small, 65, 19, Fixed(3280), Fixed(265), Fixed(2.8431413514987627), {1, 0, kFire133_93, 120}},
    {1798, Small, 66, 20, Fixed(3385), Fixed(368), Fixed(2.8431413514987627), {0, 0, kFire420_120, 312}},
    {1808, Small, 68, 20, Fixed(3461), Fixed(412), Fixed(2.8431413514987627), {0, 0, kFire420_120, 315}},
    {1820, Griffon, 40, 1, Fixed(746), Fixed(405), Fixed(3.7815926535897932)},
    {1844, Griffon, 41, 1, Fixed(746), Fixed(300), Fixed(3.741592653589793)},
    {1868, Griffon, 42, 1, Fixed(746), Fixed(195), Fixed(3.701592653589793)},
    {1965, Basilisk, 8, 1, Camera(881), Fixed(282)},
    {2060, Small, 58, 0, Fixed(3684), Fixed(560), Fixed(3.740240587023848), {1, 0, kFire560_160, 151}},
    {2080, Small, 55, 0, Fixed(3860), Fixed(560), Fixed(3.740240587023848), {1, 0, kFire560_160, 221}},
    {2140, Small, 54, 0, Fixed(3930), Fixed(510), Fixed(3.740240587023848), {1, 0, kFire560_160, 181}},
    {2260, Small, 63, 2, Fixed(3687), Fixed(242), Fixed(0), {12, 0, kFire100_70, 0}},
    {2280, Alligator, 93, 1},
    {2340, Marlin, 97, 3},
    {2380, Marlin, 95, 2},
    {2390, Small, 69, 2, Fixed(3867), Fixed(270), Fixed(0), {32, 0, kFire100_70, 0}},
    {2480, Alligator, 94, 2, {}, {}, {}, {}, {}, Row93FreeOrDying},
    {2567, Grizzly, 5, 3, Fixed(4022), Fixed(335)},
    {2610, Alligator, 92, 4, {}, {}, {}, {}, {}, RankAtLeast2AlligatorRowsFree},
    {2660, Small, 56, 2, Fixed(4179), Fixed(384), Fixed(0), {2, 0, kFire160_100, 0}},
    {2711, Small, 57, 2, Fixed(4285), Fixed(418), Fixed(0), {2, 0, kFire160_100, 0}},
    {2750, Basilisk, 9, 0, Camera(881), Fixed(100)},
    {2750, Small, 59, 0, Fixed(4315), Fixed(500), Fixed(3.740240587023848), {0, 0, kFire160_100, 181}},
    {2760, Small, 89, 21, Fixed(4242), Fixed(-30), {}, {0, 1, kFire160_100, 0}},
    {2840, Small, 88, 21, Fixed(4242), Fixed(-30), {}, {0, 1, kFire160_100, -85}},
    {2850, Small, 61, 0, Fixed(4336), Fixed(561), Fixed(3.740240587023848), {0, 0, kFire160_100, 181}},
    {2910, Small, 60, 0, Fixed(4414), Fixed(549), Fixed(3.740240587023848), {0, 0, kFire160_100, 161}},
    {2920, Small, 87, 21, Fixed(4242), Fixed(-30), {}, {0, 1, kFire160_100, -170}},
    {3000, Small, 73, 0, Fixed(4527), Fixed(397), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3010, Griffon, 40, 7, Fixed(746), Fixed(-20), Fixed(2.8415926535897933), {}, {}, NoBasilisk},
    {3022, Small, 72, 0, Fixed(4595), Fixed(355), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3029, Small, 70, 0, Fixed(4728), Fixed(271), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3040, Small, 71, 0, Fixed(4663), Fixed(313), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3042, Griffon, 41, 7, Fixed(746), Fixed(58), Fixed(2.8415926535897933), {}, {}, NoBasilisk},
    {3062, Small, 77, 0, Fixed(4611), Fixed(431), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3074, Griffon, 42, 7, Fixed(746), Fixed(136), Fixed(2.8415926535897933), {}, {}, NoBasilisk},
    {3084, Small, 76, 0, Fixed(4679), Fixed(389), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3091, Small, 74, 0, Fixed(4812), Fixed(305), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3102, Small, 75, 0, Fixed(4747), Fixed(347), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3106, Griffon, 43, 7, Fixed(746), Fixed(214), Fixed(2.8415926535897933), {}, {}, NoBasilisk},
    {3124, Small, 81, 0, Fixed(4695), Fixed(465), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3138, Griffon, 44, 7, Fixed(746), Fixed(292), Fixed(2.8415926535897933), {}, {}, NoBasilisk},
    {3146, Small, 80, 0, Fixed(4763), Fixed(423), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3153, Small, 78, 0, Fixed(4896), Fixed(339), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3164, Small, 79, 0, Fixed(4831), Fixed(381), Fixed(3.740240587023848), {1, 0, kFire213_133, 151}},
    {3170, Griffon, 45, 7, Fixed(746), Fixed(370), Fixed(2.8415926535897933), {}, {}, NoBasilisk},
    {10000, Small, 89, 14, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10010, Small, 82, 13, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10030, Grizzly, 5, 11, Camera(730), Fixed(1180), {}, {}, {}, RankAtLeast2NoBasilisk},
    {10050, ItemCarrier, 0, 1, {}, Fixed(150)},
    {10080, Small, 88, 14, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10090, Small, 81, 13, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10160, Small, 87, 14, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10170, Small, 80, 13, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10180, Griffon, 40, 0, Fixed(746), Fixed(70), Fixed(2.501592653589793)},
    {10200, Small, 63, 2, Camera(509), Fixed(896), Fixed(1.5707963267948966), {10, 1, kFire120_90, Keep}},
    {10204, Griffon, 41, 0, Fixed(746), Fixed(201), Fixed(2.541592653589793)},
    {10223, Small, 64, 2, Camera(595), Fixed(925), Fixed(1.5707963267948966), {10, 1, kFire120_90, Keep}},
    {10228, Griffon, 42, 0, Fixed(808.4), Fixed(93), Fixed(2.461592653589793)},
    {10240, Small, 86, 14, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10250, Small, 79, 13, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10252, Griffon, 43, 0, Fixed(808.4), Fixed(224), Fixed(2.501592653589793)},
    {10320, Small, 85, 14, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10330, Small, 78, 13, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10400, Small, 84, 14, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10410, Brae, 50, 0, {}, Fixed(-40)},
    {10410, Small, 77, 13, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10480, Small, 83, 14, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10490, Small, 76, 13, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10500, Small, 57, 2, Camera(139), Fixed(580), Fixed(3.3510321638291125), {12, 1, kFire120_90, 0}},
    {10520, Small, 58, 2, Camera(225), Fixed(608), Fixed(3.3510321638291125), {12, 1, kFire120_90, 0}},
    {10535, Small, 59, 2, Camera(314), Fixed(638), Fixed(3.3510321638291125), {22, 0, kFire120_90, 0}},
    {10560, Griffon, 44, 1, Fixed(746), Fixed(460), Fixed(3.7815926535897932)},
    {10570, Small, 75, 13, {}, {}, {}, {20, 1, kFire1000_70, Keep}},
    {10584, Griffon, 45, 1, Fixed(746), Fixed(329), Fixed(3.741592653589793)},
    {10600, Small, 65, 0, Camera(688), Fixed(705), Fixed(3.8048177693476384), {10, 1, kFire120_90, 120}},
    {10608, Griffon, 46, 1, Fixed(808.4), Fixed(400), Fixed(3.8215926535897933)},
    {10710, Small, 66, 0, Camera(688), Fixed(706), Fixed(3.8048177693476384), {10, 1, kFire120_90, 48}},
    {10740, Small, 60, 2, Camera(139), Fixed(328), Fixed(3.3510321638291125), {12, 1, kFire120_90, 0}},
    {10767, Small, 61, 2, Camera(225), Fixed(356), Fixed(3.3510321638291125), {12, 1, kFire120_90, 0}},
    {10770, Brae, 52, 1, {}, Fixed(150)},
    {10806, Small, 62, 2, Camera(314), Fixed(386), Fixed(3.3510321638291125), {22, 0, kFire120_90, 0}},
    {10920, Alligator, 92, 1},
    {11000, Small, 67, 12, Camera(688), Fixed(366), {}, {10, 1, kFire120_90, 68}},
    {11080, Griffon, 40, 4, Fixed(746), Fixed(570), Fixed(3.701592653589793), {}, {}, RankAtLeast1},
    {11090, Small, 68, 0, Camera(688), Fixed(356), Fixed(2.748893571891069), {10, 1, kFire120_90, 70}},
    {11102, Griffon, 41, 4, Fixed(816), Fixed(490), Fixed(3.721592653589793)},
    {11124, Griffon, 42, 4, Fixed(746), Fixed(410), Fixed(3.741592653589793)},
    {11146, Griffon, 43, 4, Fixed(816), Fixed(330), Fixed(3.7615926535897932)},
    {11235, Brae, 50, 3, {}, Fixed(-60)},
    {11280, Brae, 51, 4, {}, Fixed(200)},
    {11411, Scorpion, 7, 0, CameraLessScenery(8149), Fixed(-231)},
    {11520, Small, 54, 15, CameraLessScenery(8620), Fixed(179), Fixed(3.740240587023848),
      {0, 1, kFire120_90, 0}, Fixed(0.9)},
    {11640, Small, 55, 15, CameraLessScenery(8620), Fixed(179), Fixed(3.740240587023848),
      {0, 1, kFire120_90, 0}, Fixed(0.9)},
    {11760, Small, 56, 15, CameraLessScenery(8620), Fixed(179), Fixed(3.740240587023848),
      {0, 1, kFire120_90, 0}, Fixed(0.9)},
    {11830, Griffon, 40, 1, Fixed(746), Fixed(540), Fixed(3.741592653589793), {}, {}, NoLiveScorpion},
    {11840, Fortress, 19, 0, Camera(640), Scenery(289)},
    {11870, Griffon, 41, 0, Fixed(808.4), Fixed(345), Fixed(2.541592653589793), {}, {}, NoLiveScorpion},
    {11880, Small, 57, 15, CameraLessScenery(8620), Fixed(179), Fixed(3.740240587023848),
      {0, 1, kFire120_90, 0}, Fixed(0.9)},
    {11900, Grizzly, 5, 2, CameraLessScenery(8392), Fixed(-347)},
    {11910, Griffon, 42, 1, Fixed(746), Fixed(380), Fixed(3.741592653589793), {}, {}, NoLiveScorpion},
    {11950, Griffon, 43, 0, Fixed(808.4), Fixed(185), Fixed(2.541592653589793), {}, {}, NoLiveScorpion},
    {11980, Small, 65, 2, CameraLessScenery(8297), Fixed(-204), Fixed(2.686061718819273), {1, 0, kFire160_120, 155}},
    {11990, Griffon, 44, 1, Fixed(746), Fixed(220), Fixed(3.741592653589793), {}, {}, NoLiveScorpion},
    {12000, Small, 58, 15, CameraLessScenery(8620), Fixed(179), Fixed(3.740240587023848),
      {0, 1, kFire120_90, 0}, Fixed(0.9)},
    {12000, Small, 63, 2, CameraLessScenery(8441), Fixed(-276), Fixed(2.686061718819273), {1, 1, kFire160_120, 155}},
    {12017, Small, 64, 2, CameraLessScenery(8369), Fixed(-240), Fixed(2.686061718819273), {1, 0, kFire160_120, 155}},
    {12030, Griffon, 45, 0, Fixed(808.4), Fixed(25), Fixed(2.541592653589793), {}, {}, NoLiveScorpion},
    {12120, Small, 59, 15, CameraLessScenery(8620), Fixed(179), Fixed(3.740240587023848),
      {0, 1, kFire120_90, 0}, Fixed(0.9)},
    {12200, Marlin, 95, 4, {}, {}, {}, {}, {}, NoScorpionFlag},
    {12240, Small, 60, 15, CameraLessScenery(8620), Fixed(179), Fixed(3.740240587023848),
      {0, 1, kFire120_90, 0}, Fixed(0.9)},
    {12360, Small, 61, 15, CameraLessScenery(8620), Fixed(179), Fixed(3.740240587023848),
      {0, 1, kFire120_90, 0}, Fixed(0.9)},
    {12460, Brae, 50, 2, {}, Fixed(20), {}, {}, {}, NoScorpionFlag},
    {12500, Small, 87, 16, CameraLessScenery(9267), Fixed(-276), Fixed(3.3510321638291125), {32, 1, kFire160_70, 0}},
    {12530, Small, 88, 16, CameraLessScenery(9373), Fixed(-245), Fixed(3.3510321638291125), {32, 1, kFire160_70, 0}},
    {12560, Small, 89, 16, CameraLessScenery(9477), Fixed(-213), Fixed(3.3510321638291125), {2, 1, kFire160_70, 0}},
    {12642, Griffon, 41, 2, Fixed(746), Fixed(480), Fixed(4.341592653589793)},
    {12664, Griffon, 42, 3, Fixed(746), Fixed(80), Fixed(1.9415926535897932)},
    {12686, Griffon, 43, 2, Fixed(786), Fixed(450), Fixed(4.411592653589793)},
    {12708, Griffon, 46, 3, Fixed(786), Fixed(110), Fixed(1.871592653589793)},
    {12730, Griffon, 47, 5, Fixed(746), Fixed(580), Fixed(4.141592653589793), {}, {}, RankAtLeast1},
    {12750, Griffon, 49, 4, Fixed(756), Fixed(400), Fixed(3.741592653589793)},
    {12752, Griffon, 48, 6, Fixed(746), Fixed(-20), Fixed(2.141592653589793), {}, {}, RankAtLeast1},
    {12870, Small, 70, 18, CameraLessScenery(9275), Fixed(-61), Fixed(3.740240587023848),
      {11, 0, kFire240_106, 1000}, Fixed(0.9), RankAtLeast1},
    {12880, Scorpion, 7, 1, CameraLessScenery(9154), Fixed(13)},
    {12980, Small, 71, 18, CameraLessScenery(9275), Fixed(-61), Fixed(3.740240587023848),
      {11, 0, kFire240_106, 1000}, Fixed(0.9), RankAtLeast1},
    {13090, Small, 72, 18, CameraLessScenery(9275), Fixed(-61), Fixed(3.740240587023848),
      {11, 0, kFire240_106, 1000}, Fixed(0.9)},
    {13200, Small, 73, 18, CameraLessScenery(9275), Fixed(-61), Fixed(3.740240587023848),
      {11, 0, kFire240_106, 1000}, Fixed(0.9)},
    {13250, Fortress, 19, 1, Camera(640), Scenery(-4)},
    {13310, Small, 74, 18, CameraLessScenery(9275), Fixed(-61), Fixed(3.740240587023848),
      {11, 0, kFire240_106, 1000}, Fixed(0.9)},
    {13340, Griffon, 40, 0, Fixed(746), Fixed(-10), Fixed(2.541592653589793), {}, {}, NoLiveScorpion},
    {13380, Griffon, 41, 1, Fixed(831), Fixed(266), Fixed(3.741592653589793), {}, {}, NoLiveScorpion},
    {13420, Griffon, 42, 0, Fixed(746), Fixed(130), Fixed(2.541592653589793), {}, {}, NoLiveScorpion},
    {13420, Small, 75, 18, CameraLessScenery(9275), Fixed(-61), Fixed(3.740240587023848),
      {11, 0, kFire240_106, 1000}, Fixed(0.9)},
    {13460, Griffon, 43, 1, Fixed(831), Fixed(406), Fixed(3.741592653589793), {}, {}, NoLiveScorpion},
    {13500, Griffon, 44, 0, Fixed(746), Fixed(270), Fixed(2.541592653589793), {}, {}, NoLiveScorpion},
    {13530, Small, 76, 18, CameraLessScenery(9275), Fixed(-61), Fixed(3.740240587023848),
      {11, 0, kFire240_106, 1000}, Fixed(0.9)},
    {13540, Griffon, 45, 1, Fixed(831), Fixed(546), Fixed(3.741592653589793), {}, {}, NoLiveScorpion},
    {13640, Small, 77, 18, CameraLessScenery(9275), Fixed(-61), Fixed(3.740240587023848),
      {11, 0, kFire240_106, 1000}, Fixed(0.9)},
    {13720, Brae, 51, 2, {}, Fixed(170), {}, {}, {}, NoScorpionFlag},
    {13890, Alligator, 92, 3},
    {13910, Alligator, 94, 2},
    {13986, Alligator, 93, 4, {}, {}, {}, {}, {}, RankAtLeast3},
    {14030, Small, 66, 9, CameraLessScenery(10105), Fixed(67), Fixed(2.8431413514987627), {1, 0, kFire213_93, 172}},
    {14050, Small, 67, 9, CameraLessScenery(10186), Fixed(92), Fixed(2.8431413514987627), {1, 0, kFire213_93, 180}},
    {14120, Small, 68, 9, CameraLessScenery(10268), Fixed(117), Fixed(2.8431413514987627), {1, 0, kFire213_93, 190}},
    {14140, Small, 62, 17, CameraLessScenery(10095), Fixed(-355), Fixed(2.748893571891069), {0, 0, kFire160_70, 142}},
    {14170, Small, 60, 17, CameraLessScenery(9887), Fixed(-355), Fixed(2.748893571891069), {0, 0, kFire160_70, 80}},
    {14180, Small, 61, 17, CameraLessScenery(9992), Fixed(-355), Fixed(2.748893571891069), {0, 0, kFire160_70, 128}},
    {14322, Small, 65, 2, CameraLessScenery(10369), Fixed(66), Fixed(2.686061718819273), {1, 1, kFire213_93, 142}},
    {14330, Brae, 52, 2, {}, Fixed(60)},
    {14335, Small, 63, 2, CameraLessScenery(10210), Fixed(14), Fixed(2.686061718819273), {1, 1, kFire213_93, 155}},
    {14352, Grizzly, 5, 1, CameraLessScenery(10188), Fixed(77)},
    {14354, Small, 64, 2, CameraLessScenery(10287), Fixed(40), Fixed(2.686061718819273), {1, 1, kFire213_93, 136}},
    {14500, Marlin, 95, 0, {}, {}, {}, {}, {}, RankAtLeast2},
    {14720, Brae, 51, 2, {}, Fixed(320)},
    {14820, Brae, 50, 2, {}, Fixed(0), {}, {}, {}, Row52Free},
    {15130, ItemCarrier, 0, 0, {}, Fixed(164)},
    {15193, ItemCarrier, 1, 0, {}, Fixed(364)},
};
// Compilation fails if a record is put out of frame order, so a new record must go at its frame.
// Records that share a frame (2750, 10410, 12000, 13420) start in the order written.
static_assert(SpawnRecordsInOrder(kStage2Spawns));

// ---- Sparrow waves ----

int VH() { return veryHardFlag; }

// The frame's hash terms.
int TermY(int f) { return (f + 2) % 10; }
// For f ≥ 0 the ranges are: TermE and TermS 0..15. TermX is even in 130..140, and TermV even in
// 130..146. TermU is -2..1. For example, at f = 1000: TermY 2, TermE 8, TermX 2 x 4 + 130 = 138,
// TermU 1002 mod 4 - 2 = 0.
int TermE(int f) { return f % 16; }
int TermS(int f) { return (5 * f + 2) % 16; }
int TermX(int f) { return 2 * (f % 6) + 130; }
int TermV(int f) { return 2 * (f % 9) + 130; }
int TermU(int f) { return (f + 2) % 4 - 2; }
// The mix of U = f mod 132, W = f mod 47 and V = 24f with the row s.
int Mix(int f, int s) { return f % 132 + (f % 47) * s + 24 * f + 2; }
// G and T of the level waves, for row s = 20 + i.
int TermG(int f, int s) {
  // Every factor is non-negative for f ≥ 0, so G is non-negative and the modulo taken by each wave
  // gives a height step from 0.
  const int w = (f % 1000) * (373 * (f % 721) + 484);
  const int p = (f % 512) * (f % 112);
  // Worked example at f = 3024, s = 20. w = 24 x (373 x 140 + 484) = 1264896. p is 464 x (3024 mod
  // 112 = 0) = 0, so the row term drops out and every row of that frame gets the same G.
  return w + 75 * p * s;
}
int TermT(int f, int s, int i) {
  // All terms are non-negative for f ≥ 0, so T lies in 0..49. The waves that use it put this in
  // the field where the other waves put TermX or TermV (130..146).
  const int q = (f % 101) * (f % 38);
  return (q + 7 * (f % 25) * (s + 4) + (f * (4 * i + 3)) % 57) % 50;
}
// (n) / 14 in reals.
Real Fourteenths(int n) { return Real(n) * Real(0.07142857142857142); }
// The slant speed of a wave: (base - ((f - from) mod 11) x step) x 0.1.
Real Slant(int f, int from, int base, Real step) { return (Real(base) - Real((f - from) % 11) * step) * Real(0.1); }

// At f = 1000 (1000 mod 8 = 0): y = 2, the first value is 10 / 8 - 2 = -1, the second (4 + 34) x
// 0.1 = 3.8, the third 2 x (40 + 170) = 420. The fire value is 140, or 60 when veryHardFlag is 1.
SparrowStart Wave1(int f, int, int) {
  const int y = TermY(f);
  return {5 * y / 8 - 2, Real(2 * y + 34) * Real(0.1), Real(2 * (5 * TermE(f) + 170)), 0, TermX(f), 140 - 80 * VH()};
}
// The division by -8 truncates toward zero. At f = 1128: (1114 mod 10) = 4, 20 / -8 = -2, so the
// first value is -6.
SparrowStart Wave2(int f, int, int) {
  return {5 * ((f - 14) % 10) / -8 - 4, Real(43 - TermY(f)) * Real(0.1), Real(2 * (5 * TermE(f) + 70)), 0, TermX(f),
          140 - 80 * VH()};
}
// The same as Wave1 apart from the base of the second value, 50 instead of 34.
SparrowStart Wave3(int f, int, int) {
  const int y = TermY(f);
  return {5 * y / 8 - 2, Real(2 * y + 50) * Real(0.1), Real(2 * (5 * TermE(f) + 170)), 0, TermX(f), 140 - 80 * VH()};
}
// The waves fire where f mod 6 = 0, from 1488 to 1518. The last value then steps by 20 per wave:
// (3 / 6) x 20 + 690 = 690 at 1488, 710 at 1494, up to 790 at 1518. At 1488 the slant is (75 - 3 x
// 1.15) x 0.1 = 7.155.
SparrowStart Wave4(int f, int, int) {
  return {6 - TruncInt(Real((f - 1477) % 24) * Real(0.9)), Slant(f, 1485, 75, Real(1.15)),
          Real(((f - 1485) * 42) % 55 * 4 + 104), 0, 130, 70 - 30 * VH(), Real((f - 1485) / 6 * 20 + 690)};
}
// The factor -0.9 makes the first value climb from 2 as the frame advances, where Wave4's falls
// from 6. The other values follow Wave4 with 1575 as the base frame and 234 as the height offset.
SparrowStart Wave5(int f, int, int) {
  return {2 - TruncInt(Real((f - 1567) % 24) * Real(-0.9)), Slant(f, 1575, 64, Real(1.15)),
          Real(((f - 1575) * 42) % 55 * 4 + 234), 0, 130, 70 - 30 * VH(), Real((f - 1575) / 6 * 20 + 690)};
}
// At f = 1744, TermS is 8722 mod 16 = 2, so the second value is (4 + 43) / 14 + 1 ≈ 4.357. The
// height is 80..494, and the row s enters only through Mix.
SparrowStart Wave6(int f, int s, int) {
  return {TermU(f), Fourteenths(2 * TermS(f) + 43) + Real(1), Real(Mix(f, s) % 19 * 23 + 80), 4, TermV(f),
          60 - 30 * VH()};
}
// The same speed as the level waves, but the height is G mod 52 x 6 + 60, which keeps it in
// 60..366.
SparrowStart Wave7(int f, int s, int i) {
  return {0, Real(5.2), Real(TermG(f, s) % 52 * 6 + 60), 1, TermT(f, s, i), 70 - 30 * VH()};
}
// At 2280 the height is 24; at 2286 it is (192 mod 50) x 6 + 24 = 276.
SparrowStart Wave8(int f, int, int) {
  return {2 - TruncInt(Real((f - 2272) % 22) * Real(-1.2)), Slant(f, 2280, 55, Real(1.2)),
          Real((32 * (f - 2280)) % 50 * 6 + 24), 2, 130, 70 - 30 * VH()};
}
// The height runs downward from 300, in steps of 23, to 93.
SparrowStart Wave9(int f, int s, int) {
  return {TermU(f), Fourteenths(2 * TermS(f) + 33) + Real(1), Real(300 - Mix(f, s) % 10 * 23), 4, TermV(f),
          60 - 30 * VH()};
}
// The level waves: straight across at a height from G.
SparrowStart Level(int f, int s, int i, int fire) {
  return {0, Real(5.2), Real(TermG(f, s) % 90 * 6 + 10), 1, TermT(f, s, i), fire};
}
// The three level variants differ only in the fire value: 70 - 30, 70 - 32 or 40 - 20 times
// veryHardFlag.
SparrowStart Level70_30(int f, int s, int i) { return Level(f, s, i, 70 - 30 * VH()); }
SparrowStart Level70_32(int f, int s, int i) { return Level(f, s, i, 70 - 32 * VH()); }
SparrowStart Level40_20(int f, int s, int i) { return Level(f, s, i, 40 - 20 * VH()); }
// The first value is -2..10, and the height runs from 440 down to 260 in steps of 6.
SparrowStart Wave11(int f, int s, int) {
  return {(f + 2) % 13 - 2, Fourteenths(2 * TermS(f) + 33) + Real(0.3), Real(440 - Mix(f, s) % 31 * 6), 0, TermV(f),
          70 - 30 * VH()};
}
// 436380 is 42 x 10390, so the height term is (42 x (f - 10390)) mod 75 x 4 - 74. At 10392 that is
// 9 x 4 - 74 = -38.
SparrowStart Wave12(int f, int, int) {
  return {2 - TruncInt(Real((f - 10382) % 24) * Real(-1.1)), Slant(f, 10390, 48, Real(1.2)),
          Real((42 * f - 436380) % 75 * 4 - 74), 0, 130, 70 - 30 * VH()};
}
// The slant gets an extra 0.6, and the height steps by 20 from 80 with (f - 12410) mod 14.
SparrowStart Wave16(int f, int, int) {
  return {1 - TruncInt(Real((f - 12402) % 24) * Real(-0.12)), Slant(f, 12410, 48, Real(1.2)) + Real(0.6),
          Real((f - 12410) % 14 * 20 + 80), 4, TermX(f), 82 - 45 * VH()};
}
// The height runs downward from 370, in steps of 25, to 145.
SparrowStart Wave17(int f, int s, int) {
  return {TermU(f), Fourteenths(2 * TermS(f) + 33) + Real(1), Real(370 - Mix(f, s) % 10 * 25), 4, TermV(f),
          70 - 30 * VH()};
}
SparrowStart Wave20(int f, int s, int) {
  // All terms are non-negative, so y lies in 70..393, in steps of 17.
  const int y = ((f % 22) * (f % 17) * s + f % 42 + 31 * f + 3) % 20 * 17 + 70;
  return {TermU(f), Fourteenths(3 * ((6 * f + 31) % 21) + 13) + Real(1), Real(y), 4, TermV(f), 50 - 30 * VH()};
}

// from, to, step, rank step, remainder (f mod (step - rank step x k) =
// remainder), values, condition. On one frame the waves come in this order.
constexpr SparrowWave kSparrowWaves[] = {
    {{1000, 1023, 8, 0, 0}, Wave1},
    {{1128, 1152, 8, 0, 0}, Wave2},
    {{1206, 1229, 8, 0, 0}, Wave3},
    {{1485, 1521, 6, 0, 0}, Wave4},
    {{1575, 1611, 6, 0, 0}, Wave5},
    {{1741, 1810, 8, 0, 0}, Wave6},
    {{1923, 2043, 16, 0, 0}, Wave7},
    {{2280, 2316, 6, 0, 0}, Wave8},
    {{2721, 2820, 14, 0, 0}, Wave9},
    {{3020, 3290, 24, 0, 0}, Level70_30, NoBasilisk},
    {{10105, 10130, 6, 0, 0}, Wave11},
    {{10390, 10426, 6, 0, 0}, Wave12},
    {{10680, 11110, 19, 0, 0}, Level70_32},
    {{11270, 11430, 15, 0, 0}, Level70_32},
    {{12000, 12962, 28, 0, 0}, Level70_30},
    {{12410, 12450, 9, 0, 0}, Wave16, NoScorpionFlag},
    {{13650, 13700, 8, 0, 0}, Wave17, NoScorpionFlag},
    {{13780, 14340, 20, 0, 0}, Level70_30},
    {{14640, 15100, 22, 4, 0}, Level40_20},
    {{14540, 15100, 40, 6, 6}, Wave20},
};

}  // namespace

// With dynamicRank above zero, the last two waves use the shorter step (step minus rank step). The
// first of them then fires where f mod 18 = 0 instead of mod 22. Wave20 fires where f mod 34 = 6
// instead of f mod 40 = 6.
void RunStage2Schedule() {
  ComputeSharedFrameValues();
  const int f = sceneFrame;
  RunSpawnRecords(kStage2Spawns, f);
  RunSparrowWaves(kSparrowWaves, f, dynamicRank > 0 ? 1 : 0);
  // Gadget is not a table record. It starts once, at its frame, after that frame's records and
  // waves have run.
  if (f == Stage2GadgetFrame) StartGadget();
}
