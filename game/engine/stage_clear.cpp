// The stage-clear sequence: one counter, stageClearTimer, advanced here once
// a frame from the boss's 1 through the result screen and the tally to the
// driver's hand-over at 10048, and on through the next stage's opening.
#include <cstdint>

#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/pacing.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/players.h"
#include "game/engine/score_items.h"
#include "game/engine/stage_clear.h"

namespace {

// The index into music.handle of the stage-clear track. StartStageMusic stops this same slot 1
// once the next stage's own track starts.
constexpr int StageClearMusicSlot = 1;
// The score-item counts of both sides are zeroed on the frame whose increment brings the counter
// to this value.
constexpr int ClearScoreCountsAt = 10090;
// The fade runs on counter values 10170 through 10269, which is 100 frames.
constexpr int MusicFadeStart = 10170;
constexpr int MusicFadeEnd = 10270;

// A side counts only if IsSide accepts it and it falls in the played range firstPlayer to
// firstPlayer + playerCount - 1.
bool ActiveSide(int side) { return IsSide(side) && side >= firstPlayer && side < firstPlayer + playerCount; }

// Gives at least 1, so 0 and negative values give 1, and at most 9. For example, 720000 gives 6.
int DigitCount(int64_t value) {
  int n = 1;
  for (int64_t v = value; v >= 10 && n < 9; v /= 10) ++n;
  return n;
}

// Runs once, at frame 1. The clear music starts looping at volume 0, controls lock before stage 6,
// and each played side records where its glide starts and gets its bonus and tally step.
void StartSequence() {
  SetMusicVolume(music.handle[StageClearMusicSlot], 0);
  KitPlaySound(music.handle[StageClearMusicSlot], KitPlayLoop, 1);
  StepTargetFps(60);
  if (stageNumber < 6) controlsLocked = 1;
  ResetClearScreen();
  bonusDigitsMax = 0;
  for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
    if (!IsSide(s)) continue;
    player.glideStartX[s] = player.x[s];
    player.glideStartY[s] = player.y[s];
    // When practiceRun times infiniteLives is 1, the lives count as 0 for both the bonus and the
    // shown figure.
    const int lives = player.lives[s] * (1 - practiceRun * infiniteLives);
    player.clearLivesFigure[s] = lives;
    // With 2 lives and 3 bombs: 20 x (10 + 5 + 3) = 360. That becomes 720000 at x2000, or 7200 in
    // simple practice at x20.
    int64_t bonus = 20 * (5 * int64_t{lives} + 5 + player.bombs[s]);
    bonus *= (practiceRun != 0 && simpleMode != 0) ? 20 : 2000;
    player.stageBonus[s] = bonus;
    // The step is 0.5% of the bonus, so the 200 tally frames (210 to 409) can pay it out. 720000
    // gives a step of 3600. A step of at least 1 keeps a tiny bonus moving.
    int64_t step = TruncInt64(Real(bonus) * Real(0.005));
    if (step == 0) step = 1;
    player.bonusStep[s] = step;
    const int digits = DigitCount(bonus);
    // bonusDigitsMax keeps the widest bonus across the sides.
    if (digits > bonusDigitsMax) bonusDigitsMax = digits;
  }
  ResetClearStatRows();
}

// Runs at StageClearReset (10120). It unlocks controls, clears bossDefeated, and zeroes each
// played side's shot counts, shot timers and input frame counters, so every button count restarts
// from 0.
void ReleaseControls() {
  controlsLocked = 0;
  bossDefeated = 0;
  for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
    if (!IsSide(s)) continue;
    player.liveNormalShots[s] = 0;
    player.normalFireTimer[s] = 0;
    player.normalFlashTimer[s] = 0;
    player.chargePoseTimer[s] = 0;
    player.liveLockShots[s] = 0;
    player.lockShotFrames[s] = 0;
    player.lockFlashTimer[s] = 0;
    SideInput& input = sideInput[s];
    input.shotFrames = input.bombFrames = input.autoFireFrames = input.lockShotFrames = input.pauseFrames = 0;
  }
}

// Both entries of the player table glide to (80, 140 + 200 s).
void Glide(int t) {
  // This is linear interpolation over 140 frames. At t = 70, x = (70 x x0 + 5600) / 140 = x0 / 2 +
  // 40. At t = 140 both sides snap exactly onto the target.
  if (t >= 1 && t < 140) {
    const Real invLength = Real(1.0 / 140);
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = (Real(140 - t) * player.glideStartX[s] + Real(80 * t)) * invLength;
      player.y[s] = (Real(140 - t) * player.glideStartY[s] + Real((140 + 200 * s) * t)) * invLength;
    }
  } else if (t == 140) {
    for (int s = 0; s < SideCount; ++s) {
      player.x[s] = Real(80);
      player.y[s] = Real(140 + 200 * s);
    }
  }
}

// The tally ends early on a fresh shot press (shotFrames == 1) from frame 301, once no bonus is
// left between frames 255 and 449, or unconditionally at frame 450.
bool SkipRequested(int t) {
  if (t > 300 && t < StageClearTallyEnd) {
    for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
      if (IsSide(s) && sideInput[s].shotFrames == 1) return true;
    }
  }
  if (t >= 255 && t < 450) {
    // With one player, that side must be active and its bonus spent. With two, both bonuses must
    // be spent.
    if (playerCount == 1 && ActiveSide(firstPlayer) && player.stageBonus[firstPlayer] <= 0) return true;
    if (playerCount == 2 && player.stageBonus[0] <= 0 && player.stageBonus[1] <= 0) return true;
  }
  return t == 450;
}

void UpdateSide(int s, int t) {
  Real& panel = player.hudPanelY[s];
  if (t < 70) {
    panel += Real(3.3);
  } else if (t < 10060) {
    panel += Real(2.5);
  } else {
    panel += Real(1.7);
  }
  // bulletBasePoints is set back to 100 at frame 10000.
  if (t == 10000) player.bulletBasePoints[s] = Real(100);

  DrawClearResultRow(s);

  // The step can overshoot on the last frame. Adding the negative remainder back makes the score
  // gain exactly the bonus.
  if (t >= 210 && t < 410 && player.stageBonus[s] > 0) {
    player.stageBonus[s] -= player.bonusStep[s];
    player.score[s] += player.bonusStep[s];
    if (player.stageBonus[s] <= 0) {
      player.score[s] += player.stageBonus[s];  // the overpaid remainder back
      player.stageBonus[s] = 0;
    }
  }
  // Whatever the tally left is paid at once. For a bonus of 999 the step is trunc(4.995) = 4, so
  // 800 is counted up and the remaining 199 is paid here at 9950.
  if (t == StageClearTallyEnd) {
    player.score[s] += player.stageBonus[s];
    player.stageBonus[s] = 0;
    bossFightActive = 0;
    CompleteClearStatRows(s);
  }

  DrawClearStatistics(s, t);
}

}  // namespace

void UpdateStageClear() {
  int t = stageClearTimer;
  if (t == StageClearStart) StartSequence();
  if (t >= MusicFadeStart && t < MusicFadeEnd) {
    SetMusicVolume(music.handle[StageClearMusicSlot], (MusicFadeStart - t) * 20 / 100);
  }
  if (t == StageClearReset) ReleaseControls();
  Glide(t);
  // A skip rewrites both t and the counter, so the rest of this frame draws and tallies as frame
  // 9950.
  if (SkipRequested(t)) t = stageClearTimer = StageClearTallyEnd;

  DrawClearScreen(t);
  for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
    if (IsSide(s)) UpdateSide(s, t);
  }

  // From stage 5 on, outside practice, this function stops advancing the counter at StageClearHold
  // (10020). As a result it never reaches StageClearLeave (10048) by itself.
  if (!(stageNumber >= 5 && practiceRun == 0 && stageClearTimer == StageClearHold)) stageClearTimer += 1;
  if (stageClearTimer == ClearScoreCountsAt) {
    for (int s = 0; s < SideCount; ++s) {
      for (int& count : scoreItemCounts[s]) count = 0;
    }
  }
}
