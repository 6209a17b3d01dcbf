// The pause menu: resume, restart or leave a paused or finished run, drawn
// over the frame captured when play stopped.
#include "game/frontend/pause_menu.h"

#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/real.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/menu_presses.h"
#include "game/frontend/practice_menu.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_parts.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

// The selected row, 0 to 2. It never goes above 2, nor below bossDefeated, so after a boss defeat
// the first row cannot be chosen.
int pauseCursor = 0;
int pauseRowCount = 0;
// Counts up from 1 while running. Row input is taken only at values 14 to Held - 1; a confirm sets
// it to Held, and it clears 15 frames later.
int pauseRowTimer = 0;
// The confirmation panel's timer, using the same Held convention as pauseRowTimer.
int pauseConfirmTimer = 0;
// 1 while the confirmation panel or a resume is in progress; it selects which layer TakeInput
// reads.
int pauseConfirmOpen = 0;
int pauseConfirmCursor = 0;
// Resume frames; the overlay ends when this reaches 19.
int pauseResumeCount = 0;
int pauseResumeRequested = 0;
int pauseHighScoreUpdated = 0;

// Clears every pause variable at once.
void ClearPauseMenuState() {
  pauseCursor = pauseRowCount = pauseRowTimer = pauseConfirmTimer = pauseConfirmOpen = 0;
  pauseConfirmCursor = pauseResumeCount = pauseResumeRequested = pauseHighScoreUpdated = 0;
}

namespace {

// Timers are set to this on a confirm. Values at or above it are the blink and close phases that
// follow.
constexpr int Held = 10000000;

// Sound effect slots.
constexpr int PauseSound = 63;
constexpr int CursorSound = 57;
constexpr int ConfirmSound = 60;
constexpr int RestartSound = 62;
constexpr int CancelSound = 44;

// Music slots that the menu turns down: 3..10 and 12.
bool IsDimmedTrack(int slot) { return (slot >= 3 && slot <= 10) || slot == 12; }

// Real has no std::max or std::min here, so these two helpers compare directly.
Real MaxR(Real a, Real b) { return a < b ? b : a; }
Real MinR(Real a, Real b) { return a < b ? a : b; }

// Growth of a window opening over frames 0..full.
int GrowthAt(int f, int full) { return f >= full ? 100 : OpeningGrowth(full - f, 6); }

// The alpha is clamped into the shared drawAlpha before the draw reads it.
void DrawCell(Real x, Real y, int cx, int cy, int w, int h, Real alpha) {
  drawAlpha = std::clamp(TruncInt(alpha), 0, 255);
  DrawSpriteRectBlended(x, y, uiSheetImage, cx, cy, cx + w, cy + h);
}

void DrawCellStretched(Real x, Real y, int cx, int cy, int w, int h, Real sw, Real sh, Real alpha) {
  drawAlpha = std::clamp(TruncInt(alpha), 0, 255);
  DrawSpriteRectStretched(x, y, uiSheetImage, cx, cy, cx + w, cy + h, sw, sh);
}

// The presses of this frame from the devices of the active sides.
MenuPresses ReadSidePresses() {
  MenuPresses m{};
  // Only the active sides are read, and only up to side 1. For example, firstPlayer 1 with
  // playerCount 2 reads side 1 alone. Presses are OR-ed, so either player drives the menu.
  const int first = std::clamp(firstPlayer, 0, 1);
  const int last = std::min(first + playerCount - 1, 1);
  for (int side = first; side <= last; ++side) {
    const int device = sideInputDevice[side];
    if (device == Keyboard) {
      const KeyboardState& k = keyboardState;
      m.up |= k.upFrames == 1;
      m.down |= k.downFrames == 1;
      m.confirm |= k.enterFrames == 1 || k.zFrames == 1;
      m.cancel |= k.xFrames == 1;
    } else if (device == Pad1 || device == Pad2) {
      const PadState& p = padState[device];
      m.up |= p.upFrames == 1;
      m.down |= p.downFrames == 1;
      m.confirm |= p.actionFrames[ShotAction] == 1;
      m.cancel |= p.actionFrames[BombAction] == 1;
    }
  }
  return m;
}

// 1 only for a practice run whose boss was defeated.
int FinishedPractice() { return practiceRun * bossDefeated > 0 ? 1 : 0; }

// The practice high score of the finished run, stored at once: "play
// again", a later leave without a new best or the program's end must not
// lose it.
void UpdatePracticeHighScore() {
  // Difficulty class: no flags gives 2, easy 0, normal 1, very hard 3, extreme 4, and simple mode
  // always 5.
  const int c = (2 * extremeFlag - 2 * easyFlag + veryHardFlag - normalFlag + 2) * (1 - simpleMode) + 5 * simpleMode;
  // The run-through selection is stored in column 10. An out-of-range class or selection leaves
  // the table untouched.
  const int p = practiceSelection == PracticeRunThrough ? 10 : practiceSelection;
  if (c < 0 || c >= PracticeClassCount || p < 0 || p >= PracticeSelectionCount) return;
  int64_t& best = practiceHighScores[p][c];
  for (int side = 0; side < SideCount; ++side) {
    if (player.score[side] > best) {
      best = player.score[side];
      pauseHighScoreUpdated = 1;
    }
  }
  // Writes the file once if either side raised the best.
  if (pauseHighScoreUpdated) WriteRankingFile(0, 0, 0, 0);
}

void DrawBackground() {
  const int f = overlayFrame;
  DrawSpriteRect(0, 0, screenCaptureImage, 0, 0, 640, 480);
  int alpha = -1;
  // While resuming, the dim fades out, from alpha 140 at count 8 down to 6 at count 19. When
  // opening it rises from 70 at frame 1 and then holds at 159.
  if (pauseResumeCount >= 8) {
    alpha = ((20 - pauseResumeCount) * 22 / 12) * 255 / 40;
  } else if (f < 15) {
    alpha = (f + 10) * 255 / 40;
  } else {
    alpha = 159;
  }
  DrawScreenLayer(fadeBlackImage, KitBlendAlpha, alpha);
}

void AdvanceTimers() {
  if (pauseRowTimer > 0) pauseRowTimer += 1;
  // Both timers stop after their close phase. The confirm timer is kept while the panel is still
  // open.
  if (pauseRowTimer > Held + 15) pauseRowTimer = 0;
  if (pauseConfirmTimer > 0) pauseConfirmTimer += 1;
  if (pauseConfirmTimer > Held + 13 && pauseConfirmOpen == 0) pauseConfirmTimer = 0;
}

Real PanelSlide() {
  const int t = pauseConfirmTimer;
  int slide = 0;
  // Eases out from 11 at t = 6 to 41 at t = 11, then holds at 48. While the panel closes, it falls
  // from 42 at Held + 8 to 0 at Held + 14.
  if (t > 5 && t < 12) slide = ((12 - t) * (t - 12) + 49) * 42 / 49;
  if (t > 11) slide = 48;
  if (t > Held + 7 && pauseConfirmOpen == 0) slide = (Held + 14 - t) * (Held + 14 - t) * 42 / 36;
  return Real(slide);
}

void DrawWindows(Real slide) {
  const int f = overlayFrame;
  const int count = pauseResumeCount;
  int menuGrowth = GrowthAt(f, 12);
  int barGrowth = GrowthAt(f, 18);
  // Resume shrinks both windows, from 86 at count 8 to 1 at count 14. After that they are no
  // longer drawn.
  if (count >= 8) menuGrowth = barGrowth = (7 - count) * 85 / 6 + 100;
  if (menuGrowth > 0) {
    DrawUiWindow(6, 170, 146 + 20 * bossDefeated, 300,
                 TruncInt(Real(0.4) * slide + Real(150 - 45 * bossDefeated)), menuGrowth);
  }
  // The description bar opens from frame 7.
  if (f >= 7 && barGrowth > 0) DrawUiWindow(7, -1, 388, 642, 75, barGrowth);
}

const char* ExplanatoryLine() {
  if (pauseCursor == ResumeRow) return "ゲームを続けます。";
  if (pauseCursor == RestartRow) {
    if (FinishedPractice()) return "もう一度プレイします。";
    return secondLoop > 0 ? "始め（１周目）からやり直します。" : "始めからやり直します。";
  }
  // The last row leaves either for the title or for practice, and the practice text says whether a
  // best was saved.
  if (practiceRun == 0) return "タイトルに戻ります。";
  return pauseHighScoreUpdated ? "ハイスコアを更新し、プラクティスモードに戻ります。" : "プラクティスモードに戻ります。";
}

void DrawTexts() {
  // Text is hidden for the first 18 frames and during the later resume frames.
  if (overlayFrame < 19 || pauseResumeCount >= 8) return;
  DrawTextWhite(69, 400, ExplanatoryLine());
  if (pauseConfirmTimer > 0) {
    // Restarting a recorded non-practice run closes the replay unsaved, so the question carries a
    // warning.
    const bool warn = pauseCursor == RestartRow && practiceRun == 0 && recordingReplay > 0;
    DrawTextWhite(69, 417, warn ? "やり直した場合、リプレイデータは保存されません。よろしいですか？" : "よろしいですか？");
  }
}

void TakeInput() {
  const MenuPresses m = ReadSidePresses();
  if (pauseConfirmOpen == 0) {
    // Row layer: input waits until the row timer is between 14 and Held - 1.
    if (pauseRowTimer <= 13 || pauseRowTimer >= Held) return;
    if (m.up && pauseCursor > bossDefeated) {
      pauseCursor -= 1;
      PlayMenuSound(CursorSound);
    }
    if (m.down && pauseCursor < 2) {
      pauseCursor += 1;
      PlayMenuSound(CursorSound);
    }
    // Confirming the resume row requests the resume directly. The other rows open the confirmation
    // panel with its cursor on entry 0.
    if (m.confirm) {
      PlayMenuSound(ConfirmSound);
      pauseRowTimer = Held;
      pauseConfirmOpen = 1;
      if (pauseCursor == ResumeRow) {
        pauseResumeRequested = 1;
      } else {
        pauseConfirmTimer = 1;
        pauseConfirmCursor = 0;
      }
    } else if (m.cancel && bossDefeated == 0) {
      // Cancel resumes only before a boss defeat, while the resume row can still be chosen.
      PlayMenuSound(CancelSound);
      pauseResumeRequested = 1;
    }
    return;
  }
  // Confirmation layer, gated the same way by its own timer.
  if (pauseConfirmTimer <= 13 || pauseConfirmTimer >= Held) return;
  if (m.up && pauseConfirmCursor == 1) {
    pauseConfirmCursor = 0;
    PlayMenuSound(CursorSound);
  }
  if (m.down && pauseConfirmCursor == 0) {
    pauseConfirmCursor = 1;
    PlayMenuSound(CursorSound);
  }
  if (m.confirm) {
    pauseConfirmTimer = Held;
    // Entry 0 carries out the row. Moving overlayFrame to Held stops all input and starts the fade
    // in RunPauseMenu.
    if (pauseConfirmCursor == 0) {
      PlayMenuSound(pauseCursor == RestartRow ? RestartSound : ConfirmSound);
      overlayFrame = Held;
    } else {
      PlayMenuSound(ConfirmSound);
      pauseConfirmOpen = 0;
      // Row timer 1 makes row input wait 13 frames again.
      pauseRowTimer = 1;
    }
  } else if (m.cancel) {
    PlayMenuSound(CancelSound);
    // Starts the panel's close phase. Row timer 8 gives row input back after 6 frames.
    pauseConfirmTimer = Held + 7;
    pauseConfirmOpen = 0;
    pauseRowTimer = 8;
  }
}

// Label cell of a row: x, y, width.
void RowLabel(int row, int* x, int* y, int* w) {
  // Label cells of uiSheetImage. The restart row has a wider label after a finished practice.
  if (row == ResumeRow) {
    *x = 2, *y = 488, *w = 78;
  } else if (row == RestartRow) {
    if (practiceRun * bossDefeated > 0) {
      *x = 316, *y = 458, *w = 96;
    } else {
      *x = 416, *y = 458, *w = 53;
    }
  } else {
    *x = 254, *y = 114, *w = 38;
  }
}

// Highlight strength of a timer (row or confirm timer), and whether it blinks.
Real HighlightStrength(int timer, bool* blink) {
  // Base 0.4. After timer 7 it rises by 0.0875 per frame and reaches its 0.7 cap at timer 15.
  Real h = Real(0.4);
  if (timer > 7) h = MinR(Real(timer - 7) * Real(0.0875), Real(0.7));
  *blink = timer >= Held && timer < Held + 7 && (timer - Held) % 5 < 2;
  // During Held to Held + 6 the highlight flashes full on frames 0, 1, 5 and 6 after Held.
  if (*blink) h = Real(1);
  return h;
}

void DrawHighlight(Real x, Real y, int cx, int cy, int w, int h, Real sw, Real strength, Real r, bool twice) {
  // Adds a flicker of up to 0.018 on a three-frame cycle.
  const Real alpha = Real(255) * (strength * r + Real(0.009) * Real(overlayFrame % 3));
  // DrawRows sets additive blending, so drawing twice doubles the flash.
  for (int i = 0; i < (twice ? 2 : 1); ++i) DrawCellStretched(x, y, cx, cy, w, h, sw, Real(h), alpha);
}

void DrawConfirmPanel(Real slide, Real rowY) {
  const int t = pauseConfirmTimer;
  Real q = Real(0);
  // Fades in over timer 6 to 13.
  if (t >= 6) q = MinR(Real(t - 5) / Real(8), Real(1));
  // When closing, it fades from 5/6 at Held + 7 to 0 at Held + 12.
  if (t >= Held + 7 && pauseConfirmOpen == 0) q = MaxR(Real(Held + 12 - t) / Real(6), Real(0));
  static const int LabelX[2] = {484, 427};
  static const int LabelY[2] = {18, 66};
  static const int LabelW[2] = {23, 61};
  for (int i = 0; i < 2; ++i) {
    // Two boxes, 25 pixels apart, starting at the cursor row's height and moving right with the
    // slide.
    const Real x = slide + Real(325);
    const Real y = rowY + Real(25 * i);
    const Real boxAlpha = i == pauseConfirmCursor ? Real(255) * q : Real(0.7) * Real(255) * q;
    DrawCellStretched(x, y, 91, 112, 114, 26, Real(82), Real(26), boxAlpha);
    DrawCell(x + Real(41) - Real(LabelW[i]) / Real(2), y + Real(7), LabelX[i], LabelY[i], LabelW[i], 12,
             Real(255) * q * q);
    if (i == pauseConfirmCursor) {
      bool blink = false;
      Real h = HighlightStrength(t, &blink);
      // The highlight fades out over the close phase.
      if (t > Held + 7) h = MaxR(Real(Held + 14 - t) * Real(0.0875), Real(0));
      DrawHighlight(x, y, 91, 140, 114, 26, Real(82), h, q, blink);
    }
  }
}

void DrawRows(Real slide) {
  const int f = overlayFrame;
  const int count = pauseResumeCount;
  const int ct = pauseConfirmTimer;
  const int rt = pauseRowTimer;
  KitSetBlendMode(KitBlendAdd, 255);
  drawBlendCode = Additive;
  Real cursorY = Real(0);
  // Rows start at bossDefeated. With a boss defeated, all rows move 25 pixels up to fill the
  // hidden first row.
  for (int n = bossDefeated; n <= 2; ++n) {
    const bool isCursor = n == pauseCursor;
    Real x = Real(243.5);
    Real y = Real(45 * n - 25 * bossDefeated + 165);
    // While confirming, rows below the cursor move down to make room for the panel, and the cursor
    // row moves left.
    if (ct > 0 && n > pauseCursor) y = y + Real(0.4) * slide;
    Real r = Real(1);
    if (!isCursor) {
      if (ct > 0) r = MaxR(Real(1) - Real(0.032) * Real(ct), Real(0.4));
      // Rows other than the cursor dim to at least 0.4 while confirming, and brighten again as the
      // row timer climbs back.
      if (rt < 18) r = MaxR(Real(rt - 7) / Real(11), Real(0.4));
    }
    // Rows slide in from the left, row n reaching 243.5 at frame 14 + 2n. For example, row 0 at
    // frame 4 is 20 pixels short.
    if (f < 2 * n + 14) {
      const Real d = Real(f - 2 * n - 14);
      x = Real(243.5) - Real(0.2) * d * d;
      r = MaxR(Real(f - 2 * n - 2) / Real(12), Real(0));
    }
    // From resume count 9 the rows slide right and fade, reaching 0 at count 19.
    if (count >= 9) {
      const Real d = Real(count - 8);
      x = x + Real(0.2) * d * d;
      r = MaxR(Real(19 - count) / Real(11), Real(0));
    }
    if (isCursor) x = x - Real(1.2) * slide;

    const Real barAlpha = isCursor ? Real(255) * r : Real(0.7) * Real(255) * r;
    DrawCell(x, y, 92, 56, 153, 25, barAlpha);
    if (n >= 1) DrawCell(x + Real(165), y + Real(7.5), 130, 42, 8, 11, barAlpha);
    int lx = 0, ly = 0, lw = 0;
    RowLabel(n, &lx, &ly, &lw);
    DrawCell(x + Real(77) - Real(lw) / Real(2), y + Real(7), lx, ly, lw, 12, Real(255) * r * r);

    if (isCursor) {
      cursorY = y;
      bool blink = false;
      Real h = HighlightStrength(rt, &blink);
      // While the panel is open, the cursor highlight eases from 0.7 down to 0.4.
      if (ct >= 1 && ct < Held) h = MaxR(Real(0.7) - Real(ct) / Real(24), Real(0.4));
      if (count >= 9) h = h * Real(19 - count) / Real(11);
      DrawHighlight(x, y, 92, 84, 153, 25, Real(153), h, r, blink);
      if (n >= 1) {
        const Real alpha = Real(255) * (h * r + Real(0.009) * Real(f % 3));
        DrawCell(x + Real(165), y + Real(7.5), 178, 42, 8, 11, alpha);
      }
    }
  }
  if (ct > 0) DrawConfirmPanel(slide, cursorY);
}

// Sets only the dimmed tracks that are loaded, clamped to 0..255.
void SetTrackVolumes(int volume) {
  for (int slot = 0; slot < MusicSlotCount; ++slot) {
    if (IsDimmedTrack(slot) && music.loaded[slot]) KitSetSoundVolume(std::clamp(volume, 0, 255), music.handle[slot]);
  }
}

void Resume() {
  pauseResumeCount += 1;
  // Volume climbs back over the resume. With bgmVolume 88 it is 134 at count 1, then reaches the
  // full 224 at count 19.
  const int v = std::max((20 * pauseResumeCount - 400) / 12, -20) + 50;
  SetTrackVolumes(v * bgmVolume * 255 / 100 / 50);
  // At count 19 the overlay ends, and play resumes in the stage's mode unless that mode is
  // Attract.
  if (pauseResumeCount != 19) return;
  SetTrackVolumes(bgmVolume * 255 / 100);
  overlayFrame = 240;
  if (tutorialPlayback) {
    gameMode = Tutorial;
  } else if (PlayModeOfStage(stageNumber) != Attract) {
    gameMode = PlayModeOfStage(stageNumber);
  }
}

void Restart() {
  // Steps a single-stage practice back one stage index, floored at 0. Non-practice and run-through
  // runs are reset to stage 0 below.
  if (!tutorialPlayback) stageNumber = startStageIndex = std::max(stageNumber - 1, 0);
  if (secondLoop) secondLoop = counterFire = veryHardFlag = 0;
  ResetNewGame();
  ResetObjectTables();
  startPlayerCount = playerCount;
  startFirstPlayer = firstPlayer;
  // With no flags this gives 280, 370 with very hard, and 1200 with extreme, capped at
  // EnemyBulletCapacity. The score item limit never exceeds it.
  enemyBulletLimit = std::clamp(280 + 90 * veryHardFlag + 920 * extremeFlag, 0, EnemyBulletCapacity);
  scoreItemLimit = std::min(enemyBulletLimit, ScoreItemCapacity);
  extremeRules = extremeFlag;
  StopAllSounds();
  if (practiceRun == 0 || runThroughPractice > 0) startStageIndex = stageNumber = 0;
  secondLoop = sceneSubFrame = sceneAuxCounter = playFrame = sceneFrame = 0;
  // The recording is closed unsaved, as the confirmation warns.
  if (recordingReplay) {
    CloseDataFile();
    recordingReplay = 0;
  }
  const int s = stageNumber;
  const int b = bossPractice;
  // Capped at 4. For example, stage 1 with no boss practice and no flags gives 2.
  const int autoPower = std::min(2 * (b + 2 * (extremeFlag + veryHardFlag) + s), 4);
  const int first = std::clamp(firstPlayer, 0, SideCount - 1);
  const int last = std::min(first + playerCount - 1, SideCount - 1);
  for (int k = first; k <= last; ++k) {
    player.invulnerableTimer[k] = 0;
    player.x[k] = Real(100 - 60 * b);
    player.bulletBasePoints[k] = Real(100 + 700 * b);
    player.itemTally[k] = Real(((s * 500 + 1999) * (extremeFlag + 1) + extremeFlag) * b + 1);
    player.y[k] = Real(120 + 240 * k);
    if (practiceRun) {
      player.bombs[k] = practiceBombs;
      player.lives[k] = practiceLives;
      player.shotPower[k] = practiceShotPower == 5 ? autoPower : practiceShotPower;
    } else {
      player.bombs[k] = 3;
      player.lives[k] = 2;
      player.shotPower[k] = autoPower;
    }
  }
  // Practice lives 9 turns on infinite lives with one life shown.
  if (practiceRun && practiceLives == 9) {
    infiniteLives = 1;
    player.lives[0] = player.lives[1] = 1;
  } else {
    infiniteLives = 0;
  }
  if (tutorialPlayback) {
    gameMode = Tutorial;
  } else if (startStageIndex >= 0 && startStageIndex <= 4) {
    gameMode = Stage1 + startStageIndex;
  }
}

// A practice run goes back to the practice menu; any other run goes to Attract after SoftReset.
void Leave() {
  if (practiceRun) {
    // A practice best raised by this visit is in the file already.
    ResetNewGame();
    StopAllSounds();
    ResetObjectTables();
    gameMode = PracticeMenu;
    tutorialPlayback = 0;
    practiceRun = 0;
    return;
  }
  SoftReset();  // the title's resets, the frame pacing and the recording's removal
  gameMode = Attract;
}

}  // namespace

// Runs once per frame while paused or finished.
void RunPauseMenu() {
  overlayFrame += 1;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  StepTargetFps(60);

  // First frame: resets the menu, starts the row timer, and saves any finished practice best at
  // once.
  if (overlayFrame == 1) {
    for (int& glow : menuRowGlow) glow = 0;
    pauseConfirmTimer = pauseResumeCount = pauseResumeRequested = 0;
    pauseConfirmOpen = pauseConfirmCursor = pauseHighScoreUpdated = 0;
    pauseRowTimer = 1;
    pauseRowCount = 3;
    pauseCursor = bossDefeated;
    PlayMenuSound(PauseSound);
    if (practiceRun * bossDefeated > 0 && tutorialPlayback == 0) UpdatePracticeHighScore();
  }

  DrawBackground();
  // Dims the listed music tracks one step per frame until frame 19.
  if (overlayFrame < 20) {
    for (int slot = 0; slot < MusicSlotCount; ++slot) {
      if (IsDimmedTrack(slot) && music.loaded[slot]) SetMusicVolume(music.handle[slot], -overlayFrame);
    }
  }
  AdvanceTimers();
  const Real slide = PanelSlide();
  DrawWindows(slide);
  DrawTexts();
  // Input starts at frame 13 and ends with the fade or the resume.
  if (overlayFrame > 12 && overlayFrame < Held && pauseResumeCount == 0) TakeInput();
  DrawRows(slide);
  if (pauseResumeRequested) Resume();

  const int f = overlayFrame;
  // Everything past Held is the closing fade for restart or leave.
  if (f <= Held) return;
  if (pauseCursor == RestartRow) {
    // Restart fades to white quadratically, reaching 255 at Held + 19, the frame Restart runs.
    DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (f - Held) * (f - Held) * 255 / 361);
    if (f == Held + 19) Restart();
  } else {
    // Leave fades to black linearly over 29 frames and then calls Leave.
    DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (f - Held) * 255 / 29);
    if (f == Held + 29) Leave();
  }
}
