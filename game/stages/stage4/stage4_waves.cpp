// Stage 4's spawn schedule, second half: the waves of Sparrows and
// RoadRunners, which take the next free row of rows 20 to 39 (the highest
// free one for three RoadRunner waves) in the order of their table, and the
// formations of small enemies in their fixed rows 54 to 89, as spawn
// records. Nothing here draws random numbers: a wave's spread comes from
// hashes of the stage frame, playFrame, the camera's height and the row
// found, in 32-bit arithmetic that wraps (some products overflow by design).
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/spawn_records.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_types.h"
#include "game/stages/stage4/stage4_parts.h"

namespace {

constexpr Real Pi = Real(3.141592653589793);

int VH() { return veryHardFlag; }

// ---- The frame's terms ----
// f the stage frame, k the instance index of the row found (row 20 + k).

int TermH(int f) { return (f + 2) % 4 - 2; }
int TermT9(int f) { return 2 * (f % 9) + 130; }
int TermT7(int f) { return 2 * (f % 7) + 130; }
// (2 ((5f + 2) mod 16) + base) / 14 + 1, in reals.
Real TermA(int f, int base) { return Real(2 * ((5 * f + 2) % 16) + base) / Real(14) + Real(1); }
Real TermP(int f) { return Real(1) - Real((f + 4) % 5) * Real(0.075); }
int TermG(int f, int k) { return f % 132 + (f % 47) * (k + 20) + 24 * f + 2; }
int TermQ(int f, int k) { return 25 * f + 2 + f % 6 + (f % 15) * (k + 20); }
// The camera's height as the RoadRunner hashes take it.
int TermC7() { return TruncInt(cameraY + Real(7)); }

// ---- Sparrows ----

// The aimed Sparrows of route 0 or 4: heading H, turn target T9, tier 0.
SparrowStart Aimed(int f, Real speed, int y, int route, int fire) {
  return {TermH(f), speed, Real(y), route, TermT9(f), fire};
}
// The Spitrays of route 6 from x 700: tier 1, turn target T7, no fire.
SparrowStart Spitray(int f, int heading, Real speed, int y) {
  return {heading, speed, Real(y), 6, TermT7(f), 0, Real(700), 1};
}
// The level Sparrows of route 1: heading 0, speed 6.1, turn target 0.
SparrowStart Level(int y, int fire) { return {0, Real(6.1), Real(y), 1, 0, fire}; }

SparrowStart Wave2(int f, int, int k) {
  const int y = 10 * (((k + 20) * (f % 35) + 24 * f + f % 5 + 2) % 19 + 18);
  return Aimed(f, TermA(f, 40), y, 4, 80 - 40 * VH());
}
SparrowStart Wave3(int f, int, int k) {
  const int y = (24 * f + (f % 35) * (k + 20) + f % 5 + 2) % 19 * 16 + 140;
  return Aimed(f, TermA(f, 33), y, 4, 80 - 40 * VH());
}
SparrowStart Wave4(int f, int, int k) { return Aimed(f, TermA(f, 33), 20 * (TermG(f, k) % 12 + 3), 0, 80 - 40 * VH()); }
SparrowStart Wave5(int f, int, int k) { return Aimed(f, TermA(f, 33), TermG(f, k) % 12 * 25 + 200, 0, 80 - 40 * VH()); }
SparrowStart Wave8(int f, int, int k) { return Aimed(f, TermA(f, 40), TermQ(f, k) % 15 * 17 + 140, 4, 80 - 40 * VH()); }
SparrowStart Wave13(int f, int, int k) {
  const int a = WrapMul(f % 1000, (f % 31) * 373 + 484);
  const int b = WrapMul(WrapMul((f % 72) * (f % 62), k + 20), 45);
  return Level(5 * (WrapAdd(a, b) % 90 + 11), 80 - 30 * VH());
}
SparrowStart Wave17(int f, int, int k) {
  const int a = WrapMul(f % 1000, (f % 721) * 373 + 484);
  const int b = WrapMul(WrapMul((f % 112) * (f % 512), k + 20), 75);
  return Level(5 * (WrapAdd(a, b) % 90 + 11), 22 - 11 * VH());
}
SparrowStart Wave18(int f, int, int k) { return Aimed(f, TermA(f, 33), TermG(f, k) % 19 * 23 + 80, 0, 22 - 11 * VH()); }
SparrowStart Wave20(int f, int, int k) { return Spitray(f, 1, Real(5) * TermP(f), 3 * k + TermQ(f, k) % 31 * 8 + 80); }
SparrowStart Wave21(int f, int, int k) { return Spitray(f, -6, Real(5) * TermP(f), 3 * k - 9 * (TermQ(f, k) % 31) + 500); }
SparrowStart Wave22(int f, int, int k) { return Spitray(f, 5, Real(5) * TermP(f), 3 * k + TermQ(f, k) % 31 * 8 + 80); }
SparrowStart Wave23(int f, int, int k) {
  return Spitray(f, -8, Real(5.3) * TermP(f), 3 * (k + TermQ(f, k) % 31 * 3 + 40));
}
SparrowStart Wave24(int f, int, int k) { return Spitray(f, 9, Real(5.6) * TermP(f), 3 * k + TermQ(f, k) % 31 * 8 - 50); }
SparrowStart Wave25(int f, int, int k) {
  const Real speed = Real(2 * ((5 * f + 2) % 16) + 33) / Real(12) + Real(1.4);
  const int y = ((f % 15) * (k + 20) + f % 26 + 14 * f + 2) % 19 * 19 + 150;
  return Aimed(f, speed, y, 0, 27 - 7 * VH());
}
SparrowStart Wave26(int f, int, int k) { return Aimed(f, TermA(f, 33), TermG(f, k) % 19 * 15 + 180, 0, 70 - 24 * VH()); }
SparrowStart Wave27(int f, int, int k) {
  return Spitray(f, -6, Real(5) * TermP(f), TermQ(f, k) % 31 * 9 + 3 * k + 80);
}
SparrowStart Wave28(int f, int, int k) {
  return Spitray(f, -8, Real(5.3) * TermP(f), 3 * (k + TermQ(f, k) % 33 * 3 + 40));
}
SparrowStart Wave29(int f, int, int k) { return Aimed(f, TermA(f, 33), TermG(f, k) % 19 * 23 + 80, 4, 70 - 35 * VH()); }
SparrowStart Wave31(int f, int, int k) {
  const int y = 3 * k + (28 * f + (f % 15) * (k + 20) + f % 3 + 72) % 31 * 8 + 100;
  SparrowStart s = Spitray(f, 2, Real(5.3) * TermP(f), y);
  s.x = Real(800);
  return s;
}
// A Sparrow of route 0 from x 700 with the T7 turn target.
SparrowStart Wave32(int f, int, int k) {
  const int y = (28 * f + (f % 15) * (k + 20) + f % 5 + 72) % 31 * 9 + 3 * k + 100;
  return {-2, Real(5.3) * TermP(f), Real(y), 0, TermT7(f), 80 - 40 * VH(), Real(700)};
}

// Wave 9: Spitrays in pairs of heights, firing every 65 frames.
struct PairSpawn {
  int y;
  Real speed;
};
const PairSpawn kPairs[] = {
    {43, Real(48) / Real(14)},  {163, Real(46) / Real(14)}, {115, Real(2.4)},
    {205, Real(2.4)},           {313, Real(52) / Real(14)}, {305, Real(40) / Real(23)},
    {395, Real(40) / Real(23)}, {433, Real(50) / Real(14)},
};
template <int P>
SparrowStart Pair(int f, int, int) {
  SparrowStart s = Spitray(f, 1, kPairs[P].speed, kPairs[P].y);
  s.fireInterval = 65;
  return s;
}

// Waves 33 and 34: a block of Sparrows on one frame, Sparrow j at its place.
template <int J>
SparrowStart Block33(int, int, int) {
  return {3, Real(5.3), Real(52 * J - 11 * (J % 2) + 330), 4, 142, 80 - 40 * VH(), Real(10 * (7 * (J % 2) - J + 72))};
}
template <int J>
SparrowStart Block34(int, int, int) {
  return {-3, Real(5.0), Real(13 * (4 * J - J % 2) + 10), 4, 132, 80 - 40 * VH(), Real(10 * (7 * (J % 2) + J + 70))};
}
constexpr SparrowWaveValues kBlock33[] = {Block33<0>, Block33<1>, Block33<2>, Block33<3>, Block33<4>};
constexpr SparrowWaveValues kBlock34[] = {Block34<0>, Block34<1>, Block34<2>, Block34<3>, Block34<4>, Block34<5>};
void SpawnBlock33(int f) {
  for (const SparrowWaveValues v : kBlock33) SpawnSparrow(f, v);
}
// The sixth with dynamicRank 6 or more.
void SpawnBlock34(int f) {
  const int count = dynamicRank >= 6 ? 6 : 5;
  for (int j = 0; j < count; ++j) SpawnSparrow(f, kBlock34[j]);
}

// ---- RoadRunners ----

// The standard RoadRunner: route 0, heading pi, speed 6.5, x 690, at the
// height y.
RoadRunnerStart Standard(int y) { return {0, 0, Fixed(Pi), Fixed(Real(6.5)), Fixed(Real(690)), Fixed(Real(y))}; }

// The shape of most RoadRunner heights: 6 x ((((p x m + 4) x q + r x (k + 20)
// x n) mod modulus) + 10).
int RunnerHeight(int p, int m, int q, int r, int n, int k, int modulus) {
  const int a = WrapMul(WrapAdd(WrapMul(p, m), 4), q);
  const int b = WrapMul(WrapMul(r, k + 20), n);
  return 6 * (WrapAdd(a, b) % modulus + 10);
}

RoadRunnerStart R1(int f, int, int k) {
  return Standard(RunnerHeight(WrapMul(TermC7(), f % 21), 5, f % 17, (playFrame % 25) * (f % 32), 45, k, 72));
}
// Its products overflow for the higher rows and wrap.
RoadRunnerStart R2(int f, int, int k) {
  const int cube = WrapMul(WrapMul(k + 20, k + 20), k + 20);
  const int a = WrapMul(WrapMul(WrapMul(WrapAdd(playFrame % 22, cube), k + 26), f % 52), 75);
  const int b = WrapMul(f % 57, WrapAdd(WrapMul(WrapMul(TermC7(), f % 71), 5), 4));
  return Standard(6 * (WrapAdd(a, b) % 43) + 70);
}
int HeightR3(int f, int k, int modulus) {
  return RunnerHeight(WrapMul(f % 21, TermC7()), 5, f % 67, (playFrame % 22) * (f % 52), 75, k, modulus);
}
RoadRunnerStart R3(int f, int, int k) { return Standard(HeightR3(f, k, 72)); }
RoadRunnerStart R4(int f, int, int k) { return Standard(HeightR3(f, k, 75)); }
RoadRunnerStart R5(int f, int, int k) {
  return Standard(RunnerHeight(WrapMul(TermC7(), f % 61), 3, f % 300, (f % 112) * (playFrame % 512), 75, k, 72));
}
RoadRunnerStart R6(int f, int, int k) {
  return Standard(RunnerHeight(WrapMul(f % 11, TermC7()), 5, f % 8, (f % 22) * (playFrame % 32), 75, k, 72));
}

// The RoadRunners of waves 10 to 12, from the top free row: only the route,
// x and the fire counter, which alternates 0 and 24 every 8 frames from the
// wave's nominal start s.
RoadRunnerStart TopRunner(int f, int route, int x, int s) {
  return {route, 24 * (((f - s) / 8) % 2), {}, {}, Fixed(Real(x))};
}
RoadRunnerStart Wave10(int f, int, int) { return TopRunner(f, 9, 510, 5240); }
RoadRunnerStart Wave11(int f, int, int) { return TopRunner(f, 10, 510, 5350); }
RoadRunnerStart Wave12a(int f, int, int) { return TopRunner(f, 1, 300, 5530); }
RoadRunnerStart Wave12b(int f, int, int) { return TopRunner(f, 2, 570, 5530); }
void SpawnWave12(int f) {
  SpawnRoadRunner(f, Wave12a, true);
  SpawnRoadRunner(f, Wave12b, true);
}

// ---- Conditions ----

bool Rank(int at) { return dynamicRank >= at; }
bool RankAtLeast5() { return Rank(5); }
bool RankAtLeast6() { return Rank(6); }
bool NoWeevilRankAtLeast5() { return weevilActive == 0 && Rank(5); }
bool NoWeevilRankBelow5() { return weevilActive == 0 && !Rank(5); }
bool NoCanover() { return canoverActive == 0; }
bool Row8Free() { return enemy.alive[8] == 0; }
// During the mid-boss's stretch while its stern, aft and midship rows are
// all free.
bool MidBossStretch() {
  return midBossActive > 0 && setPieceTimer >= 681 && setPieceTimer <= 2139 && enemy.alive[12] == 0 &&
         enemy.alive[13] == 0 && enemy.alive[14] == 0;
}
// After Valtier's destruction.
bool AfterValtier() { return bossEndCounter > 1000; }

constexpr int Forever = 0x7fffffff;

// from, to, step, rank step, remainder (a spawn on the frames f from..to
// with f mod step = remainder), spawn, condition. On one frame the waves
// come in this order.
constexpr CraftWave kStage4Waves[] = {
    {{1000, 1079, 6, 0, 0}, RoadRunnerSpawn<R1>},                        // 1
    {{1711, 1730, 4, 0, 0}, SparrowSpawn<Wave2>},                        // 2
    {{2751, 2800, 8, 0, 0}, SparrowSpawn<Wave3>},                        // 3
    {{1461, 1490, 7, 0, 0}, SparrowSpawn<Wave4>},                        // 4
    {{2171, 2200, 7, 0, 0}, SparrowSpawn<Wave5>},                        // 5
    {{3060, 3119, 6, 0, 0}, RoadRunnerSpawn<R2>},                        // 6
    {{4310, 4399, 6, 0, 0}, RoadRunnerSpawn<R3>},                        // 7
    {{4761, 4790, 4, 0, 0}, SparrowSpawn<Wave8>},                        // 8
    {{5500, 5500, 1, 0, 0}, SparrowSpawn<Pair<0>>},                      // 9, in pairs of heights
    {{5520, 5520, 1, 0, 0}, SparrowSpawn<Pair<1>>},
    {{5530, 5530, 1, 0, 0}, SparrowSpawn<Pair<2>>},
    {{5540, 5540, 1, 0, 0}, SparrowSpawn<Pair<3>>},
    {{5560, 5560, 1, 0, 0}, SparrowSpawn<Pair<4>>},
    {{5560, 5560, 1, 0, 0}, SparrowSpawn<Pair<5>>},
    {{5570, 5570, 1, 0, 0}, SparrowSpawn<Pair<6>>},
    {{5580, 5580, 1, 0, 0}, SparrowSpawn<Pair<7>>},
    {{5222, 5239, 9, 0, 0}, RoadRunnerSpawn<Wave10, true>, RankAtLeast5},// 10, early with rank
    {{5240, 5349, 9, 0, 0}, RoadRunnerSpawn<Wave10, true>},
    {{5332, 5349, 9, 0, 0}, RoadRunnerSpawn<Wave11, true>, RankAtLeast5},// 11, early with rank
    {{5350, 5459, 9, 0, 0}, RoadRunnerSpawn<Wave11, true>},
    {{5512, 5777, 9, 0, 0}, SpawnWave12, NoWeevilRankAtLeast5},          // 12
    {{5530, 5759, 9, 0, 0}, SpawnWave12, NoWeevilRankBelow5},
    {{5700, 6310, 16, 0, 0}, SparrowSpawn<Wave13>},                      // 13
    {{6540, 6655, 7, 0, 0}, RoadRunnerSpawn<R4>},                        // 14
    {{0, Forever, 11, 0, 0}, RoadRunnerSpawn<R5>, MidBossStretch},       // 15
    {{8478, 9727, 11, 0, 0}, RoadRunnerSpawn<R5>, AfterValtier},         // 16
    {{10778, 11228, 10, 0, 0}, SparrowSpawn<Wave17>},                    // 17
    {{10849, 10928, 8, 0, 0}, SparrowSpawn<Wave18>},                     // 18
    {{11069, 11188, 8, 0, 0}, SparrowSpawn<Wave18>},                     // 19
    {{11258, 11307, 9, 0, 0}, SparrowSpawn<Wave20>},                     // 20
    {{11398, 11447, 9, 0, 0}, SparrowSpawn<Wave21>},                     // 21
    {{11598, 11647, 9, 0, 0}, SparrowSpawn<Wave22>},                     // 22
    {{11778, 11827, 9, 0, 0}, SparrowSpawn<Wave23>},                     // 23
    {{11978, 12027, 9, 0, 0}, SparrowSpawn<Wave24>},                     // 24
    {{13761, 13830, 8, 0, 0}, SparrowSpawn<Wave25>},                     // 25
    {{13261, 13312, 26, 0, 0}, SparrowSpawn<Wave26>, RankAtLeast6},      // 26, early with rank
    {{13313, 13948, 26, 0, 0}, SparrowSpawn<Wave26>},
    {{13468, 13517, 9, 0, 0}, SparrowSpawn<Wave27>, NoCanover},          // 27
    {{13598, 13647, 9, 0, 0}, SparrowSpawn<Wave28>, NoCanover},          // 28
    {{13901, 14400, 18, 0, 0}, SparrowSpawn<Wave29>, Row8Free},          // 29
    {{14550, 14909, 14, 0, 0}, RoadRunnerSpawn<R3>},                     // 30
    {{14385, 14434, 9, 0, 0}, SparrowSpawn<Wave31>},                     // 31
    {{14850, 14904, 9, 0, 0}, SparrowSpawn<Wave32>},                     // 32
    {{14930, 14930, 1, 0, 0}, SpawnBlock33},                             // 33
    {{15030, 15030, 1, 0, 0}, SpawnBlock34},                             // 34
    {{15270, 15499, 9, 0, 0}, RoadRunnerSpawn<R6>},                      // 35
    {{15500, 15549, 9, 0, 0}, RoadRunnerSpawn<R6>, RankAtLeast5},        // 35, longer with rank
};

// ---- Formations of small enemies ----

// The fire intervals by difficulty: a base less a cut on Very Hard, times
// D = 1 + 2 normalFlag + 4 easyFlag (Extreme keeps the Hard value); and
// four thirds of such an interval, truncated.
constexpr DifficultyValues Scaled(int base, int cut) { return {base, base - cut, 3 * base, 5 * base}; }
constexpr DifficultyValues FourThirds(DifficultyValues v) {
  return {4 * v.hard / 3, 4 * v.veryHard / 3, 4 * v.normal / 3, 4 * v.easy / 3};
}
constexpr DifficultyValues Every(int interval) { return {interval, interval, interval, interval}; }
constexpr DifficultyValues I70 = Scaled(70, 20);
constexpr DifficultyValues I65 = Scaled(65, 15);
constexpr DifficultyValues I110 = Scaled(110, 30);
constexpr DifficultyValues I100 = Scaled(100, 25);
constexpr DifficultyValues I40 = Scaled(40, 5);
constexpr DifficultyValues F70 = FourThirds(I70);
constexpr DifficultyValues F65 = FourThirds(I65);
constexpr DifficultyValues Row8200Fire = {100, 80, 100, 100};

constexpr SpawnStart Small = StartSmallEnemy;
constexpr SpawnValue Left = Fixed(Pi);
constexpr SpawnValue Right = Fixed(Real(0));
constexpr SpawnValue DownLeft = Fixed(Real(2.748893571891069));  // pi - pi/8
constexpr SpawnValue Steep = Fixed(Real(3.7699111843077517));    // 1.2 pi
constexpr SpawnValue Up = Fixed(Real(4.71238898038469));         // 1.5 pi
constexpr SpawnValue UpLeft = Fixed(Real(3.3510321638291125));   // pi + pi/15
constexpr SpawnValue Slope = Fixed(Real(2.792526803190927));     // pi - pi/9
constexpr SpawnValue Slow = Fixed(Real(1.0));
constexpr SpawnValue Creep = Fixed(Real(0.9));
constexpr SpawnValue X(int v) { return Fixed(Real(v)); }
constexpr SpawnValue LX(int v) { return OnSecondLayerX(Real(v)); }
constexpr SpawnValue LY(int v) { return OnSecondLayerY(Real(v)); }

bool RankAtLeast4() { return Rank(4); }

// frame, start, row, pattern, x, y, heading, {kind, group, fire, stop age},
// speed, condition. An empty value is not written.
constexpr SpawnRecord kStage4Formations[] = {
    {1000, Small, 58, 2, X(310), X(320), Left, {1, 0, F70, 0}},
    {1029, Small, 59, 2, X(359), X(377), Left, {0, 0, F70, 0}},
    {1058, Small, 60, 2, X(408), X(434), Left, {0, 0, F70, 0}},
    {1087, Small, 61, 2, X(457), X(491), Left, {1, 0, F70, 0}},
    {1190, Small, 62, 2, X(500), X(387), Left, {2, 1, I70, 0}},
    {1200, Small, 57, 0, X(798), X(230), Left, {1, 0, F70, 290}},
    {1220, Small, 63, 2, X(631), X(387), Left, {2, 1, I70, 0}},
    {1260, Small, 64, 2, X(748), X(351), Left, {2, 1, I70, 0}},
    {1300, Small, 56, 0, X(798), X(230), Left, {1, 0, F70, 199}},
    {1310, Small, 65, 2, X(821), X(434), Left, {2, 1, I70, 0}},
    {1396, Small, 81, 27, X(1346), X(538), Left, {0, 1, F70, 590}, Slow},
    {1400, Small, 55, 0, X(798), X(230), Left, {1, 0, F70, 108}},
    {1400, Small, 80, 27, X(1290), X(474), Left, {0, 1, F70, 575}, Slow},
    {1500, Small, 54, 0, X(798), X(230), Left, {1, 0, F70, 17}},
    {1586, Small, 83, 27, X(1346), X(538), Left, {0, 1, F70, 420}, Slow},
    {1590, Small, 82, 27, X(1290), X(474), Left, {0, 1, F70, 405}, Slow},
    {1900, Small, 86, 28, X(1285), X(466), Left, {1, 1, F70, 180}, Slow},
    {1900, Small, 87, 28, X(1331), X(530), Left, {1, 1, F70, 180}, Slow},
    {2050, Small, 84, 29, X(1285), X(466), Left, {0, 1, F70, 85}, Slow},
    {2050, Small, 85, 29, X(1331), X(530), Left, {0, 1, F70, 85}, Slow},
    {2100, Small, 71, 2, X(1320), X(330), Right, {2, 0, I70, 0}},
    {2150, Small, 72, 2, X(1507), X(280), Right, {2, 0, I70, 0}},
    {2178, Small, 73, 2, X(1620), X(308), Right, {2, 0, I70, 0}},
    {2240, Small, 74, 9, X(1464), X(330), DownLeft, {1, 0, F70, 74}},
    {2320, Small, 75, 9, X(1578), X(340), DownLeft, {1, 0, F70, 75}},
    {2562, Small, 78, 30, X(1930), X(444), Left, {1, 1, F70, 395}},
    {2562, Small, 79, 30, X(1986), X(508), Left, {1, 1, F70, 395}},
    {2732, Small, 76, 31, X(1930), X(444), Left, {0, 1, F70, 245}},
    {2732, Small, 77, 31, X(1986), X(508), Left, {0, 1, F70, 245}},
    // Six pairs every 148 frames from 2750, two rows lower each time; the
    // third and fourth pairs of the other kind.
    {2750, Small, 88, 32, X(2860), X(444), Left, {0, 1, Every(960), 0}},
    {2750, Small, 89, 32, X(2916), X(508), Left, {0, 1, Every(960), 0}},
    {2898, Small, 86, 32, X(2860), X(444), Left, {0, 1, Every(960), 0}},
    {2898, Small, 87, 32, X(2916), X(508), Left, {0, 1, Every(960), 0}},
    {3046, Small, 84, 32, X(2860), X(444), Left, {1, 1, Every(960), 0}},
    {3046, Small, 85, 32, X(2916), X(508), Left, {1, 1, Every(960), 0}},
    {3078, Small, 69, 2, X(2225), X(391), Right, {12, 0, Every(720), 0}},
    {3118, Small, 70, 2, X(2367), X(344), Right, {12, 0, Every(720), 0}},
    {3194, Small, 82, 32, X(2860), X(444), Left, {1, 1, Every(960), 0}},
    {3194, Small, 83, 32, X(2916), X(508), Left, {1, 1, Every(960), 0}},
    {3258, Small, 71, 2, X(2763), X(168), Right, {2, 0, I65, 0}},
    {3298, Small, 68, 2, X(2882), X(158), Right, {2, 0, I65, 0}},
    {3342, Small, 80, 32, X(2860), X(444), Left, {0, 1, Every(960), 0}},
    {3342, Small, 81, 32, X(2916), X(508), Left, {0, 1, Every(960), 0}},
    {3490, Small, 78, 32, X(2860), X(444), Left, {0, 1, Every(960), 0}},
    {3490, Small, 79, 32, X(2916), X(508), Left, {0, 1, Every(960), 0}},
    // Three columns (from 4300, 4330 and 4360, rows from 77, 81 and 85), a
    // member every 90 frames, each stopping 56 frames sooner; a fourth
    // member each with dynamicRank 5.
    {4300, Small, 77, 33, X(3796), X(416), Steep, {1, 1, F65, 200}, Creep},
    {4330, Small, 81, 33, X(3718), X(463), Steep, {1, 1, F65, 200}, Creep},
    {4360, Small, 85, 33, X(3640), X(510), Steep, {1, 1, F65, 200}, Creep},
    {4390, Small, 78, 33, X(3796), X(416), Steep, {1, 1, F65, 144}, Creep},
    {4420, Small, 82, 33, X(3718), X(463), Steep, {1, 1, F65, 144}, Creep},
    {4450, Small, 86, 33, X(3640), X(510), Steep, {1, 1, F65, 144}, Creep},
    {4480, Small, 79, 33, X(3796), X(416), Steep, {1, 1, F65, 88}, Creep},
    {4510, Small, 83, 33, X(3718), X(463), Steep, {1, 1, F65, 88}, Creep},
    {4540, Small, 87, 33, X(3640), X(510), Steep, {1, 1, F65, 88}, Creep},
    {4570, Small, 80, 33, X(3796), X(416), Steep, {1, 1, F65, 32}, Creep, RankAtLeast5},
    {4600, Small, 84, 33, X(3718), X(463), Steep, {1, 1, F65, 32}, Creep, RankAtLeast5},
    {4630, Small, 88, 33, X(3640), X(510), Steep, {1, 1, F65, 32}, Creep, RankAtLeast5},
    // Five in a line, x + trunc(253n / 5), y + trunc(273n / 5).
    {5545, Small, 80, 2, X(4401), X(279), UpLeft, {3, 0, Every(5), 0}},
    {5545, Small, 81, 2, X(4451), X(333), UpLeft, {3, 0, Every(5), 0}},
    {5545, Small, 82, 2, X(4502), X(388), UpLeft, {3, 0, Every(5), 0}},
    {5545, Small, 83, 2, X(4552), X(442), UpLeft, {3, 0, Every(5), 0}},
    {5545, Small, 84, 2, X(4603), X(497), UpLeft, {3, 0, Every(5), 0}},
    {5720, Small, 56, 2, X(4698), X(367), Right, {2, 0, I65, 0}},
    {5744, Small, 57, 2, X(4757), X(431), Right, {2, 0, I65, 0}},
    {5768, Small, 58, 2, X(4816), X(495), Right, {2, 0, I65, 0}},
    {5860, Small, 64, 0, X(4812), X(603), Up, {0, 0, I65, 270}},
    {5940, Small, 65, 0, X(4812), X(603), Up, {0, 0, I65, 204}},
    {6020, Small, 66, 0, X(4812), X(603), Up, {0, 0, I65, 138}},
    // The row of five on the moving row of pieces.
    {8200, Small, 54, 35, X(0), X(0), Slope, {1, 1, Row8200Fire, 0}},
    {8200, Small, 55, 35, X(0), X(0), Slope, {1, 1, Row8200Fire, 0}},
    {8200, Small, 56, 35, X(0), X(0), Slope, {1, 1, Row8200Fire, 0}},
    {8200, Small, 57, 35, X(0), X(0), Slope, {1, 1, Row8200Fire, 0}},
    {8200, Small, 58, 35, X(0), X(0), Slope, {1, 1, Row8200Fire, 0}},
    // On the foreground run (the second layer): a line of eleven, 104 to
    // the left and 52 lower each.
    {11948, Small, 54, 25, LX(1514), LY(-572), Slope, {1, 1, I110, 10000}},
    {11948, Small, 55, 25, LX(1410), LY(-520), Slope, {1, 1, I110, 10000}},
    {11948, Small, 56, 25, LX(1306), LY(-468), Slope, {1, 1, I110, 10000}},
    {11948, Small, 57, 25, LX(1202), LY(-416), Slope, {1, 1, I110, 10000}},
    {11948, Small, 58, 25, LX(1098), LY(-364), Slope, {1, 1, I110, 10000}},
    {11948, Small, 59, 25, LX(994), LY(-312), Slope, {1, 1, I110, 10000}},
    {11948, Small, 60, 25, LX(890), LY(-260), Slope, {1, 1, I110, 10000}},
    {11948, Small, 61, 25, LX(786), LY(-208), Slope, {1, 1, I110, 10000}},
    {11948, Small, 62, 25, LX(682), LY(-156), Slope, {1, 1, I110, 10000}},
    {11948, Small, 63, 25, LX(578), LY(-104), Slope, {1, 1, I110, 10000}},
    {11948, Small, 64, 25, LX(474), LY(-52), Slope, {1, 1, I110, 10000}},
    // A line of thirteen (fourteen from row 67 with dynamicRank 4), each
    // row 104 to the left and 52 lower, and six more on the run.
    {12078, Small, 67, 25, LX(1701), LY(-853), Slope, {1, 0, I110, 10000}, {}, RankAtLeast4},
    {12078, Small, 68, 25, LX(1597), LY(-801), Slope, {1, 0, I110, 10000}},
    {12078, Small, 69, 25, LX(1493), LY(-749), Slope, {1, 0, I110, 10000}},
    {12078, Small, 70, 25, LX(1389), LY(-697), Slope, {1, 0, I110, 10000}},
    {12078, Small, 71, 25, LX(1285), LY(-645), Slope, {1, 0, I110, 10000}},
    {12078, Small, 72, 25, LX(1181), LY(-593), Slope, {1, 0, I110, 10000}},
    {12078, Small, 73, 25, LX(1077), LY(-541), Slope, {1, 0, I110, 10000}},
    {12078, Small, 74, 25, LX(973), LY(-489), Slope, {1, 0, I110, 10000}},
    {12078, Small, 75, 25, LX(869), LY(-437), Slope, {1, 0, I110, 10000}},
    {12078, Small, 76, 25, LX(765), LY(-385), Slope, {1, 0, I110, 10000}},
    {12078, Small, 77, 25, LX(661), LY(-333), Slope, {1, 0, I110, 10000}},
    {12078, Small, 78, 25, LX(557), LY(-281), Slope, {1, 0, I110, 10000}},
    {12078, Small, 79, 25, LX(453), LY(-229), Slope, {1, 0, I110, 10000}},
    {12078, Small, 80, 25, LX(349), LY(-177), Slope, {1, 0, I110, 10000}},
    {12078, Small, 83, 26, LX(522), LY(-172), Slope, {1, 1, I110, 10000}},
    {12078, Small, 84, 26, LX(600), LY(-125), Slope, {1, 1, I110, 10000}},
    {12078, Small, 85, 26, LX(976), LY(-399), Slope, {1, 1, I110, 10000}},
    {12078, Small, 86, 26, LX(1054), LY(-352), Slope, {1, 1, I110, 10000}},
    {12078, Small, 87, 26, LX(424), LY(-119), Slope, {1, 1, I110, 10000}},
    {12078, Small, 88, 26, LX(502), LY(-72), Slope, {1, 1, I110, 10000}},
    // 10290 + 59 (r - 70), 272 + 64 (r - 70).
    {14760, Small, 71, 2, X(10349), X(336), Left, {1, 0, I100, 0}},
    {14788, Small, 74, 2, X(10526), X(528), Left, {1, 0, I100, 0}},
    {14792, Small, 73, 2, X(10467), X(464), Left, {1, 0, I100, 0}},
    {14794, Small, 70, 2, X(10290), X(272), Left, {1, 0, I100, 0}},
    {14806, Small, 72, 2, X(10408), X(400), Left, {1, 0, I100, 0}},
    {15000, Small, 56, 2, X(10537), X(336), Right, {12, 0, I40, 0}},
    {15019, Small, 55, 2, X(10642), X(325), Right, {13, 0, I40, 0}},
    {15023, Small, 58, 2, X(10597), X(400), Right, {12, 0, I40, 0}},
    {15042, Small, 57, 2, X(10702), X(389), Right, {13, 0, I40, 0}},
    {15046, Small, 60, 2, X(10657), X(464), Right, {12, 0, I40, 0}},
    {15065, Small, 59, 2, X(10762), X(453), Right, {13, 0, I40, 0}},
};
static_assert(SpawnRecordsInOrder(kStage4Formations));

}  // namespace

void RunStage4Waves() {
  const int f = sceneFrame;
  RunCraftWaves(kStage4Waves, f, 0);
  RunSpawnRecords(kStage4Formations, f);
}
