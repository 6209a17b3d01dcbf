// Stage 1's spawn schedule: every start is a function of the stage frame,
// dynamicRank, the difficulty flags, bossPractice and the state of a few
// rows. Each start writes its row and raises the type's active flag, so the
// type runs the row in the same frame.
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/spawn_records.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/stages/stage1/stage1_parts.h"

namespace {

// The difficulty factor of the firing intervals: Hard and above 1, Normal 2, Easy 4.
int DifficultyFactor() { return 1 + normalFlag + 3 * easyFlag; }

// The fields every start writes.
void StartRow(int row, int pattern) {
  // Age 0 lets the type tell a fresh start from a running row. The pattern is whatever the type
  // reads from it: for the Archelons it carries the firing interval.
  enemy.age[row] = 0;
  enemy.lockOnTarget[row] = -1;
  enemy.alive[row] = 1;
  enemy.pattern[row] = pattern;
}

// A row counts as free only while alive is exactly 0. The guarded starts use this to skip a row
// that is still running rather than restart it.
bool RowFree(int row) { return enemy.alive[row] == 0; }

// ---- Table A: single-row starts ----

// A single-row start of a type whose flag is the given one.
void StartTyped(int row, int pattern, int& activeFlag) {
  // The row is written before the flag goes up. The flag is a reference, so the caller chooses
  // which type's active flag is raised and thus which type runs the row this frame.
  StartRow(row, pattern);
  activeFlag = 1;
}

void StartItemCarrier(int y) {
  // Both carrier starts use the same row, so the start at 3930 overwrites whatever the one at 630
  // left there.
  StartTyped(ItemCarrierFirstRow, 0, itemCarrierActive);
  enemy.y[ItemCarrierFirstRow] = Real(y);
}

void StartLrat(int row, int pattern) { StartTyped(row, pattern, lratActive); }
void StartPlaton(int row, int pattern) { StartTyped(row, pattern, platonActive); }
void StartShark(int row, int pattern) { StartTyped(row, pattern, sharkActive); }

void StartLobster(int row, int pattern, int y) {
  StartTyped(row, pattern, lobsterActive);
  // The camera x is truncated before the offset is added, so cameraX 1000.6 gives x 1740.
  enemy.x[row] = Real(TruncInt(cameraX) + 740);
  enemy.y[row] = Real(y);
}

void StartSharkWhenFree(int row, int pattern) {
  // If the fixed row is still alive, the start is dropped for good; it is not retried on a later
  // frame.
  if (RowFree(row)) StartShark(row, pattern);
}

// The starts that the mid-boss and the pause after its death hold back.
bool SpawnsOpen() { return midBossActive == 0 && sceneAuxCounter == 0; }

void FirstGroup(int f, bool rank) {
  // Each frame value appears in only one case, so this switch makes at most one start per call.
  // The 3400 and 3520 starts wait for SpawnsOpen. The 5975 start also needs row 8 free, rank, and
  // no boss practice.
  switch (f) {
    case 630: StartItemCarrier(235); break;
    case 3930: StartItemCarrier(263); break;
    case 876: StartLrat(5, 0); break;
    case 1100: StartLrat(6, 3); break;
    case 1760: StartLrat(5, 1); break;
    case 1778: StartLrat(6, 2); break;
    case 3400: if (SpawnsOpen()) StartLrat(6, 4); break;
    case 3520: if (SpawnsOpen()) StartLrat(5, 0); break;
    case 2005: StartPlaton(7, 0); break;
    case 2260: StartPlaton(8, 1); break;
    case 5705: StartPlaton(8, 2); break;
    case 5820: StartPlaton(7, 3); break;
    case 5975: if (RowFree(8) && rank && bossPractice == 0) StartPlaton(8, 4); break;
    case 4270: StartLobster(91, 0, 300); break;
    case 5240: StartLobster(92, 1, 377); break;
    default: break;
  }
}

void SecondGroup(int f) {
  // This runs after the sceneAuxCounter decrement, while FirstGroup runs before it. With the
  // counter at 1, FirstGroup's guarded starts are held, the counter drops to 0, and these starts
  // open in that same frame.
  if (!SpawnsOpen()) return;
  if (f == 3640) StartShark(52, 3);
  if (f == 3830) StartShark(50, 0);
  if (f == 4050) StartShark(51, 1);
}

void RankSharks(int f, bool rank) {
  // With rank there are four sharks spaced 150 frames apart. Without it there are three, spaced
  // 205 frames apart, with other patterns.
  if (rank) {
    if (f == 4678) StartSharkWhenFree(50, 3);
    if (f == 4828) StartSharkWhenFree(51, 2);
    if (f == 4978) StartSharkWhenFree(52, 1);
    if (f == 5128) StartSharkWhenFree(53, 0);
  } else {
    if (f == 4678) StartSharkWhenFree(50, 1);
    if (f == 4883) StartSharkWhenFree(51, 2);
    if (f == 5088) StartSharkWhenFree(52, 4);
  }
}

// ---- Table W: Sparrow waves ----

int VH() { return veryHardFlag; }
int TermR(int f) { return (f + 2) % 10; }
int TermG(int f) { return 2 * (f % 9) + 130; }
int TermT(int f) { return 130 + 2 * (f % 6); }
int TermK(int f) { return (f * f) % 11 - 5; }
// For non-negative f the product stays below 999 x 269044, about 2.7e8, which fits in an int.
int TermO(int f) { return (f % 1000) * ((f % 721) * 373 + 484); }
int TermL(int f) { return (f % 512) * (f % 112); }
// The height of the level waves: ((o + l x s x 75) % 90 + base) x 5.
Real LevelY(int f, int s, int base) { return Real(((TermO(f) + TermL(f) * s * 75) % 90 + base) * 5); }

SparrowStart Wave528(int f, int, int) {
  const int r = TermR(f);
  // At 528, r = 0 gives -2, 3.4 and 330. At 536, r = 8 gives 3, 5.0 and 378. The last field is
  // 140, or 60 when veryHardFlag is set.
  return {5 * r / 8 - 2, Real(2 * r + 34) * Real(0.1), Real(6 * r + 330), 0, TermT(f), 140 - 80 * VH()};
}
SparrowStart Wave584(int f, int, int) {
  const int r = TermR(f);
  // At 584 this gives -4, 3.7 and 140. At 592 it gives -9, 3.9 and 108.
  return {-4 - (5 * ((f - 14) % 10)) / 8, Real(43 - r) * Real(0.1), Real(4 * (35 - (f - 584) % 10)), 0, TermT(f),
          140 - 80 * VH()};
}
// With base 11, a non-negative sum gives a height between 55 and 500 in steps of 5.
SparrowStart Wave830(int f, int s, int) { return {0, Real(6.1), LevelY(f, s, 11), 1, 0, 140 - 90 * VH()}; }
SparrowStart Wave945(int f, int, int) {
  const int h = f + 2;
  return {h % 7 + 4, Real(((6 * f + 2) % 15) * 2 + 31) * Real(0.1), Real(((13 * f + 2) % 28) * 8 + 160), 0, TermG(f),
          120 - 80 * VH()};
}
SparrowStart Wave1050(int f, int, int) {
  const int h = f + 2;
  return {h % 7 + 4, Real((h % 9) * 2 + 36) * Real(0.1), Real((h % 7) * 8 + 120), 0, TermG(f), 120 - 80 * VH()};
}
SparrowStart Wave1120(int f, int, int) {
  const int h = f + 2;
  return {-(h % 18) - 9, Real(2 * ((h + 4 * f) % 16) + 33) * Real(0.1), Real(350 - ((3 * f + 2) % 21) * 6), 0,
          TermG(f), (2 - VH()) * 60};
}
SparrowStart Wave1180(int f, int, int) {
  return {TermK(f), (Real(52) - Real((21 * f) % 17) * Real(0.8)) * Real(0.1), Real(((52 * f + 2) % 40) * 5 + 270), 3,
          3 * (f % 6) + 118, 120 - 70 * VH()};
}
SparrowStart Wave1248(int f, int, int) {
  // The first and last fields fall with the frame: 55 and 560 at 1248, 39 and 448 at 1256.
  return {2551 - 2 * f, Real(5.5) - Real((f - 1248) % 4) * Real(0.9), Real(-48), 0, (5 * f) % 13 + 120,
          120 - 80 * VH(), Real(18032 - 14 * f)};
}
// Base 40 moves the band to 200..645 for a non-negative sum.
SparrowStart Wave1672(int f, int s, int) { return {0, Real(5.2), LevelY(f, s, 40), 1, 0, (2 - VH()) * 65}; }
SparrowStart Wave2340(int f, int s, int) { return {0, Real(6.1), LevelY(f, s, 11), 1, 0, 136 - 65 * VH()}; }
SparrowStart Wave2566(int f, int, int) {
  return {TermK(f), (Real(46) - Real(f % 11) * Real(0.8)) * Real(0.1), Real(((52 * f + 2) % 120) * 3 + 120), 3, 122,
          136 - 66 * VH()};
}
// The climbing wave of 4624 (both variants; only the fire interval differs).
SparrowStart Climb(int f, int interval) {
  // At 4624 the heading base is 8, and 8 x 1.1 truncates to 8, giving 10, 4.8 and 290. At 4632 the
  // result is 19, 3.84 and 322.
  return {2 + TruncInt(Real(1.1) * Real((f - 4616) % 24)), (Real(48) - Real(1.2) * Real((f - 4624) % 11)) * Real(0.1),
          Real(4 * ((f - 4624) % 17) + 290), 2, TermT(f), interval};
}
SparrowStart WaveHigh4624(int f, int, int) { return Climb(f, 120 - 57 * VH()); }
SparrowStart WaveLow4624(int f, int, int) { return Climb(f, 120 - 87 * VH()); }
// The diving wave: first frame `from`, the heading base `from` - 8.
SparrowStart Dive(int f, int from, int interval) {
  // This mirrors Climb downward. For 4784 the first sparrow gets 2 - 8 = -6, a speed of 4.2 and a
  // height of 216.
  return {2 - TruncInt(Real(1.1) * Real((f - (from - 8)) % 24)), Real(4.2) + Real(0.14) * Real((f - from) % 11),
          Real(216 - 5 * ((f - from) % 17)), 2, TermT(f), interval};
}
SparrowStart WaveHigh4784(int f, int, int) { return Dive(f, 4784, 120 - 50 * VH()); }
SparrowStart WaveLow4824(int f, int, int) { return Dive(f, 4824, 120 - 80 * VH()); }
SparrowStart WaveHigh5064(int f, int, int) {
  // At 5064 the result is 16 + 25 = 41, then 4.4, and a seventh field of 4 x 15 + 580 = 640.
  return {25 + TruncInt(Real(2.3) * Real((f - 5057) % 10)), Real(44 - (f - 5064) % 11) * Real(0.1), Real(-48), 3,
          TermT(f), 120 - 57 * VH(), Real(4 * ((f - 5049) % 30) + 580)};
}
// The low sweep: first frame `from`, the heading base `from` - 8.
SparrowStart Sweep(int f, int from) {
  // The third field starts at -74 on the frame `from`. Six frames later, 252 % 75 = 27 gives 34.
  return {2 + TruncInt(Real(1.1) * Real((f - (from - 8)) % 24)), (Real(48) - Real(1.2) * Real((f - from) % 11)) * Real(0.1),
          Real(4 * ((42 * (f - from)) % 75) - 74), 0, 130, 120 - 57 * VH()};
}
SparrowStart WaveHigh5188(int f, int, int) { return Sweep(f, 5188); }
SparrowStart WaveLow5152(int f, int, int) { return Sweep(f, 5152); }
SparrowStart Wave5540(int f, int s, int) { return {0, Real(6.1), LevelY(f, s, 11), 1, 0, 150 - 65 * VH()}; }
SparrowStart Wave5540Weave(int f, int s, int i) {
  // For a non-negative sum, band is 0..119, so the height runs from 100 up to 421.3.
  const int band = (s * (5 * i + 74) + ((f % 256) * 7 + i + 17) * 6) % 120;
  return {TermK(f), (Real(46) - Real(f % 11) * Real(0.8)) * Real(0.1), Real(band) * Real(2.7) + Real(100), 0,
          3 * (f % 6) + 122, 150 - 66 * VH()};
}

// Both ends are inclusive.
bool Between(int f, int from, int to) { return from <= f && f <= to; }

void RankSparrows(int f, bool rank) {
  // The windows combine with the modulus. For example, 4624..4640 in steps of 8 starts three
  // sparrows, and 5188..5224 in steps of 6 starts six, at 5190 through 5220.
  if (rank) {
    if (Between(f, 4624, 4640) && f % 8 == 0) SpawnSparrow(f, WaveHigh4624);
    if (Between(f, 4784, 4800) && f % 8 == 0) SpawnSparrow(f, WaveHigh4784);
    if (Between(f, 5064, 5088) && f % 8 == 0) SpawnSparrow(f, WaveHigh5064);
    if (Between(f, 5188, 5224) && f % 6 == 0) SpawnSparrow(f, WaveHigh5188);
  } else {
    if (Between(f, 4624, 4640) && f % 8 == 0) SpawnSparrow(f, WaveLow4624);
    if (Between(f, 4824, 4840) && f % 8 == 0) SpawnSparrow(f, WaveLow4824);
    if (Between(f, 5152, 5188) && f % 6 == 0) SpawnSparrow(f, WaveLow5152);
  }
}

void SparrowWaves(int f) {
  // These tests are independent, so one frame can start several sparrows. Frame 2580 passes both
  // the 2340 and 2566 tests. The platonActive guards see flags that FirstGroup may have raised
  // earlier this frame.
  if ((f == 528 || f == 536)) SpawnSparrow(f, Wave528);
  if ((f == 584 || f == 592)) SpawnSparrow(f, Wave584);
  // The lower bound is exclusive, so this wave starts at 846, 864, 882 and 900.
  if (830 < f && f <= 910 && f % 18 == 0) SpawnSparrow(f, Wave830);
  if (Between(f, 945, 947)) SpawnSparrow(f, Wave945);
  if (f == 1050 || f == 1060 || f == 1070) SpawnSparrow(f, Wave1050);
  if (Between(f, 1120, 1135) && f % 5 == 0) SpawnSparrow(f, Wave1120);
  if (Between(f, 1180, 1188) && f % 2 == 0) SpawnSparrow(f, Wave1180);
  if (Between(f, 1248, 1256) && f % 2 == 0) SpawnSparrow(f, Wave1248);
  if (1671 < f && f <= 1730 && f % 9 == 0) SpawnSparrow(f, Wave1672);
  if (Between(f, 2340, 2690) && f % 12 == 0 && platonActive == 0) SpawnSparrow(f, Wave2340);
  if (Between(f, 2566, 2606) && f % 6 == 0 && platonActive == 0) SpawnSparrow(f, Wave2566);
  if (5539 < f && f <= 5660 && f % 24 == 0) SpawnSparrow(f, Wave5540);
  // Frames with f % 16 == 2 in this window are 5554 through 5650, which gives seven weaving
  // sparrows.
  if (5539 < f && f <= 5660 && f % 16 == 2 && platonActive == 0) SpawnSparrow(f, Wave5540Weave);
}

// ---- Table B: Archelons ----

void StartArchelon(int row, int y, int interval) {
  // The interval goes into the pattern field.
  StartTyped(row, interval, archelonActive);
  enemy.y[row] = Real(y);
}

struct ArchelonStart {
  int frame, row, y;
  bool secondWave;
  bool needsPlatonRowFree;
};
// The rows are reused between the first wave (640..1038) and the second (2260..2670).
constexpr ArchelonStart kArchelons[] = {
    {640, 47, 457, false, false},  {670, 44, 370, false, false},  {694, 41, 293, false, false},
    {730, 45, 420, false, false},  {850, 42, 300, false, false},  {900, 46, 428, false, false},
    {903, 40, 260, false, false},  {928, 48, 485, false, false},  {946, 43, 330, false, false},
    {1038, 49, 510, false, false}, {2260, 49, 524, true, true},   {2325, 47, 478, true, true},
    {2400, 48, 522, true, true},   {2410, 43, 370, true, false},  {2450, 40, 260, true, false},
    {2498, 44, 400, true, false},  {2540, 46, 495, true, false},  {2578, 42, 340, true, false},
    {2632, 45, 440, true, false},  {2670, 41, 290, true, false},
};

void Archelons(int f) {
  // On Hard, without veryHardFlag, the intervals are 190 and 140. On Easy they are 760 and 560.
  // The whole table is scanned every frame, so every entry for the frame starts.
  const int d = DifficultyFactor();
  const int first = (190 - 100 * VH()) * d;
  const int second = 70 * (2 - VH()) * d;
  for (const ArchelonStart& a : kArchelons) {
    if (a.frame != f) continue;
    // FirstGroup runs earlier in the frame, so a Platon that started on that row this frame
    // already blocks the Archelon.
    if (a.needsPlatonRowFree && !RowFree(PlatonFirstRow)) continue;
    StartArchelon(a.row, a.y, a.secondWave ? second : first);
  }
}

// ---- Table E: small enemies ----

// A field the schedule leaves as it is.
constexpr int Keep = -99999;
// Headings (radians) of the small enemies.
enum SmallHeading { KeepHeading, Right, LeftUp9, LeftUp8, LeftDown15, LeftDown3_8, Left, Down };

// KeepHeading never reaches here from PlaceSmallEnemy, which skips it. As an example, LeftDown3_8
// is 11π/8.
Real HeadingValue(SmallHeading h) {
  switch (h) {
    case Right: return Real(0);
    case LeftUp9: return kPi - kPi / Real(9);
    case LeftUp8: return kPi - kPi / Real(8);
    case LeftDown15: return kPi + kPi / Real(15);
    case LeftDown3_8: return kPi + Real(3) * kPi / Real(8);
    case Left: return kPi;
    case Down: return Real(3) * kPi / Real(2);
    default: return Real(0);
  }
}

// x: Keep, or an offset from cameraX (cameraRelative), or a fixed world x.
struct SmallStart {
  // group indexes both smallEnemiesActive and the per-enemy drawGroup. routeTime, x, y and heading
  // may be Keep; the other fields are always written.
  int row, pattern, kind, routeTime, group;
  bool cameraRelative;
  int x, y;
  SmallHeading heading;
  int interval;
};

void PlaceSmallEnemy(const SmallStart& s) {
  const int row = s.row;
  // n indexes the smallEnemy tables, so the row must lie at or above SmallEnemyFirstRow.
  const int n = row - SmallEnemyFirstRow;
  StartRow(row, s.pattern);
  smallEnemy.kind[n] = s.kind;
  if (s.routeTime != Keep) smallEnemy.routeTime[n] = s.routeTime;
  smallEnemy.drawGroup[n] = s.group;
  smallEnemy.fireInterval[n] = s.interval;
  // With cameraX 3000, a relative 688 places the enemy at 3688. A fixed x such as 4185 ignores the
  // camera.
  if (s.x != Keep) enemy.x[row] = s.cameraRelative ? cameraX + Real(s.x) : Real(s.x);
  if (s.y != Keep) enemy.y[row] = Real(s.y);
  if (s.heading != KeepHeading) enemy.heading[row] = HeadingValue(s.heading);
  smallEnemiesActive[s.group] = 1;
}

struct SmallIntervals {
  int j1, j2, j3, j4, j5, j6;
};

SmallIntervals Intervals() {
  // On Normal without veryHardFlag, j1 is 340 and j6 is 1000. The factor scales every interval.
  const int d = DifficultyFactor();
  const int vh = VH();
  return {(170 - 60 * vh) * d, (170 - 58 * vh) * d, (195 - 138 * vh) * d,
          (220 - 160 * vh) * d, (340 - 208 * vh) * d, (500 - 290 * vh) * d};
}

// This uses integer division: 340 becomes 453.
int FourThirds(int j) { return 4 * j / 3; }

void SmallEnemies(int f, bool rank) {
  const SmallIntervals j = Intervals();
  // The list is rebuilt on each call because the intervals depend on the difficulty flags. Entry k
  // starts on frame kFrames[k].
  const SmallStart fixed[] = {
      {56, 2, 2, 0, 0, true, 770, 293, Right, j.j1},
      {63, 0, 0, 46, 0, true, 688, 413, LeftUp9, j.j1},
      {64, 0, 0, 25, 0, true, 688, 453, LeftUp8, j.j1},
      {54, 1, 0, Keep, 0, false, Keep, 412, KeepHeading, j.j1},
      {55, 2, 2, 0, 0, true, 700, 263, LeftDown15, j.j1},
      {60, 0, 0, 102, 0, true, 688, 487, LeftDown3_8, j.j1},
      {59, 0, 0, 50, 0, true, 688, 423, LeftDown3_8, j.j1},
      {62, 0, 0, 75, 0, true, 688, 522, LeftDown3_8, j.j1},
      {61, 0, 0, 41, 0, true, 698, 461, LeftDown3_8, j.j1},
      {70, 0, 1, 220, 1, true, 700, 388, Left, FourThirds(j.j2)},
      {69, 0, 1, 195, 1, true, 700, 452, Left, FourThirds(j.j2)},
      {56, 2, 2, 0, 0, false, 4185, 285, Right, j.j3},
      {72, 7, 0, 235, 0, false, 4352, 611, KeepHeading, j.j4},
      {71, 8, 0, 215, 0, false, 4420, 600, KeepHeading, j.j4},
      {74, 7, 0, 175, 1, false, 4400, 663, KeepHeading, j.j4},
      {73, 8, 0, 145, 1, false, 4468, 652, KeepHeading, j.j4},
      {54, 9, 1, 94, 0, false, 4375, 282, LeftUp8, FourThirds(j.j5)},
      {68, 2, 2, 0, 0, false, 4433, 312, Right, j.j5},
      {55, 9, 0, 106, 0, false, 4604, 262, LeftUp8, j.j5},
      {63, 9, 1, 148, 0, false, 4711, 262, LeftUp8, FourThirds(j.j5)},
      {69, 2, 2, 0, 0, false, 4715, 336, Right, j.j5},
  };
  constexpr int kFrames[] = {3400, 3403, 3470, 3539, 3624, 3669, 3689, 3739, 3764, 4206, 4229,
                             4780, 4970, 4990, 5048, 5074, 5130, 5180, 5340, 5415, 5420};
  // This checks only kFrames; the fixed list has to keep the same count.
  static_assert(sizeof(kFrames) / sizeof(kFrames[0]) == 21);

  // The rows in the order of their frames; the waves of five follow.
  for (int k = 0; k < 21; ++k) {
    // Only the first eleven entries run here. The rest run after the waves of five.
    if (kFrames[k] == f && k < 11) PlaceSmallEnemy(fixed[k]);
  }
  for (int k = 0; k < 5; ++k) {
    // The second and fifth enemies of each wave use kind 1 and four thirds of the interval.
    const bool heavy = k == 1 || k == 4;
    const int kind = heavy ? 1 : 0;
    const int interval = heavy ? FourThirds(j.j2) : j.j2;
    // The upper wave takes rows 77 down to 73 on frames 4189..4429. The lower wave takes rows 82
    // down to 78 on frames 4244..4484.
    if (f == 4189 + 60 * k) PlaceSmallEnemy({77 - k, 0, kind, 10000, 0, true, 700, 325, Left, interval});
    if (f == 4244 + 60 * k) PlaceSmallEnemy({82 - k, 0, kind, 10000, 1, true, 700, 516, Left, interval});
  }
  for (int k = 0; k < 5; ++k) {
    if (f == 4790 + 50 * k) {
      // Division truncates toward zero. At 4790, -10/50 is 0 and gives 11. 4840 also gives 11, and
      // 4890 gives 46. The second wave gives 56, 56 and 91.
      PlaceSmallEnemy({68 - k, 3, 0, (f - 4800) / 50 * 35 + 11, 0, false, Keep, Keep, Left, j.j3});
    }
    if (f == 4769 + 50 * k) {
      PlaceSmallEnemy({63 - k, 4, 0, (f - 4779) / 50 * 35 + 56, 0, false, Keep, Keep, Left, j.j3});
    }
  }
  for (int k = 11; k < 21; ++k) {
    if (kFrames[k] == f) PlaceSmallEnemy(fixed[k]);
  }
  // With rank the column starts at 4700 in row 84. Without rank it starts at 4900 in row 82.
  // Either way the last one starts at 5600 in row 75.
  const int from = rank ? 4700 : 4900;
  if (f % 100 == 0 && from <= f && f < 5700) {
    PlaceSmallEnemy({84 - (f - 4700) / 100, 5, 0, 0, 0, false, Keep, Keep, Down, j.j6});
  }
  // These start at 5453, 5553, 5653 and 5753, in rows 89, 88, 87 and 86.
  if (f % 100 == 53 && Between(f, 5453, 5753)) {
    PlaceSmallEnemy({89 - (f - 5400) / 100, 6, 0, 0, 0, false, Keep, Keep, Down, j.j6});
  }
}

}  // namespace

void RunStage1Schedule() {
  // The shared values are computed before any start reads them this frame.
  ComputeSharedFrameValues();
  const int f = sceneFrame;
  // Only a dynamicRank above 0 counts as rank; zero or negative does not.
  const bool rank = dynamicRank > 0;

  FirstGroup(f, rank);

  // The pause after the mid-boss's death.
  if (sceneAuxCounter > 0) sceneAuxCounter -= 1;

  SecondGroup(f);

  RankSparrows(f, rank);
  RankSharks(f, rank);

  // The carrier and the boss.
  if (f == 1230) {
    // This starts the carrier: bossAuxValue is its timeline and restarts from 0.
    stageEventFlag = 1;
    bossAuxValue = 0;
  }
  if (f == 5841) {
    bossActive = 1;
    setPieceTimer = 0;
  }

  // These run after FirstGroup, so the Platon flags and rows they test already reflect this
  // frame's starts.
  Archelons(f);
  SparrowWaves(f);
  SmallEnemies(f, rank);
}
