// The stage-clear sequence, its result screen and the boss fight flag.
#pragma once

#include "game/core/play_values.h"  // stageClearTimer, bossFightActive
#include "game/core/real.h"

// Named values of stageClearTimer.
constexpr int StageClearStart = 1;
constexpr int StageClearTallyEnd = 9950;
constexpr int StageClearHold = 10020;
constexpr int StageClearLeave = 10048;
constexpr int StageClearReset = 10120;

// Digits of the largest stage bonus at frame 1 (1..9).
extern int bonusDigitsMax;

// The result screen's statistic rows, per side and display row.
constexpr int ClearStatRowCount = 10;
struct ClearStatRowTable {
  int count[2][ClearStatRowCount];  // the figure to reach
  int shown[2][ClearStatRowCount];  // the figure shown
  int step[2][ClearStatRowCount];   // added per counting frame
  int timer[2][ClearStatRowCount];  // 0 = not started
};
extern ClearStatRowTable clearStatRow;

// The result screen's layout values (set at frame 1).
extern Real clearPanelX;
extern Real clearBannerScroll;
extern Real clearLineZoom;

// The result screen's own effect pools, not shared with play.
constexpr int ClearEffectCapacity = 120;
constexpr int ClearBannerCapacity = 5;
struct ClearEffectTable {
  int timer[ClearEffectCapacity];
  Real x[ClearEffectCapacity];
  Real y[ClearEffectCapacity];
  Real speed[ClearEffectCapacity];
  Real angle[ClearEffectCapacity];
  Real size[ClearEffectCapacity];  // size or velocity, as each effect uses it
  int sparkTimer[ClearEffectCapacity];  // the spark's age, 0 free
  Real sparkX[ClearEffectCapacity];
  Real sparkY[ClearEffectCapacity];
  Real sparkSpeed[ClearEffectCapacity];
  Real sparkAngle[ClearEffectCapacity];
};
extern ClearEffectTable clearEffect;
struct ClearBannerTable {
  int age[ClearBannerCapacity];
  Real x[ClearBannerCapacity];
  Real y[ClearBannerCapacity];
  Real scale[ClearBannerCapacity];
  Real velocity[ClearBannerCapacity];
};
extern ClearBannerTable clearBanner;

// One frame of the sequence while stageClearTimer > 0 (draws the result
// screen too).
void UpdateStageClear();

// The result screen, drawn from inside UpdateStageClear with t the counter
// on entry: its state set at frame 1, the screen items of one frame (fades,
// map, pins, lines, title, effects, flashes, the rows' slide), and per side
// the result row, the statistics table (whose figures count up) and the
// completion of the table at the tally's end.
void ResetClearScreen();
void ResetClearStatRows();
void DrawClearScreen(int t);
void DrawClearResultRow(int side);
void DrawClearStatistics(int side, int t);
void CompleteClearStatRows(int side);

// Zeroes the per-game stage-clear values: both sides' stageBonus, bonusStep,
// glideStartX/Y and the statistic rows (the new-game reset).
void ClearStageClearGame();
// The result screen's display state.
void ClearStageClearResult();
