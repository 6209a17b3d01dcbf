// The replay page of the records screen: the list of saved replays, the
// question window (play, cancel, delete), deletion, and the start of a
// replay playback.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/demo_banner.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/real.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_parts.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

namespace {

// Shows the records screen's replay list and its question windows, and starts playback of the
// chosen replay. The input handlers move replayListCursor and replayListTop or open a window.
// DrawReplayListPage eases each replayRowY toward the scrolled position, then draws the rows, the
// highlight bar and the cursor row's lit frame. The windows run on dialogTimer: values from 1 to
// 99999 are the open phase and 100000 and above the closing phase. AdvanceRecordsDialog ticks the
// timer, chains play to delete to notice, and clears it at 100019. Choosing play also starts
// playbackStartFade, which UpdatePlaybackStart turns into a 30-frame white fade before
// StartReplayPlayback.
const char* const DifficultyNames[5] = {"Easy", "Normal", "HARD", "Very Hard", "Extreme"};

// A row counts only if it is below both the scanned file count and the slot capacity, which keeps
// every replayList lookup in range.
int ValidRow(int row) { return row >= 0 && row < replayFileCount && row < ReplaySlotCount; }

Real ClampReal(Real v, Real lo, Real hi) { return v < lo ? lo : (v > hi ? hi : v); }

void DrawDigit(int x, int y, int d) { KitDrawImageRect(x, y, 10 * d, 0, 10, 12, numbersImage, 1, 0); }

// The frame and plates of a row; lit: the lit parts, additively at alpha.
void DrawRowFrame(int x, int y, int lit, int alpha) {
  // The lit form sets its own additive blend and uses lighter source rectangles. The unlit form
  // draws the frame opaque and the plates at alpha 219.
  if (lit) {
    KitSetBlendMode(KitBlendAdd, std::clamp(alpha, 0, 255));
    KitDrawImageRect(x + 67, y, 327, 309, 44, 43, continueImage, 1, 0);
    KitDrawImageRect(x + 31, y + 2, 0, 88, 36, 41, replay1Image, 1, 0);
    KitDrawImageRect(x + 111, y + 2, 36, 88, 378, 41, replay1Image, 1, 0);
    return;
  }
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageRect(x + 67, y, 327, 264, 44, 43, continueImage, 1, 0);
  KitSetBlendMode(KitBlendAlpha, 219);
  KitDrawImageRect(x + 31, y + 2, 0, 0, 36, 41, replay1Image, 1, 0);
  KitDrawImageRect(x + 111, y + 2, 36, 0, 378, 41, replay1Image, 1, 0);
}

void DrawFace(int x, int y, int row) {
  KitDrawImageRect(x + 69, y + 2, 414, 234 + 40 * std::clamp(replayList.pilot[row], 0, 2), 40, 40, continueImage, 1,
                   0);
}

// Row `row` of the list at (x, y); row -1 draws the empty row.
void DrawReplayRow(int x, int y, int row) {
  KitSetTextureFilter(KitFilterNearest);
  if (!ValidRow(row)) {
    DrawRowFrame(x, y, 0, 0);
    return;
  }
  KitSetBlendMode(KitBlendNone, 0);
  DrawFace(x, y, row);
  DrawRowFrame(x, y, 0, 0);
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageRect(x + 448, y + 24, 29 * std::clamp(replayList.stageCode[row], 0, 10), 0, 29, 12, ranking2Image, 1,
                   0);
  KitDrawImageRect(x + 344, y + 24, 231, 277 + 12 * std::clamp(replayList.difficulty[row], 0, 4), 91, 12,
                   continueImage, 1, 0);
  // Score, leading zeros hidden.
  int64_t score = std::clamp<int64_t>(replayList.score[row], 0, ScoreLimit);
  // The score is split into ten digits, least significant first, and the units place is drawn even
  // for a score of 0. For 1234500 the highest non-zero digit is at j = 6, so drawing starts at x +
  // 262.
  int digits[10];
  for (int& d : digits) {
    d = static_cast<int>(score % 10);
    score /= 10;
  }
  int started = 0;
  for (int j = 9; j >= 0; --j) {
    if (digits[j] != 0) started = 1;
    if (started || j == 0) DrawDigit(x + 322 - 10 * j, y + 24, digits[j]);
  }
  // Date YYYYMMDD, then the time HHMM below the month and day places.
  int date = replayList.dateYearMonth[row] * 100 + replayList.dateDayTime[row] / 10000;
  // date is YYYYMMDD, and the day comes from the top two places of dateDayTime. A zero in the tens
  // of day (j = 1) or the tens of month (j = 3) is skipped. The 11-pixel gaps put the day at x +
  // 201 to 211, the month at x + 170 to 180 and the year at x + 119 to 149, leaving room for the
  // separators at x + 161 and x + 193.
  for (int j = 0; j < 8; ++j) {
    const int d = date % 10;
    date /= 10;
    if ((j == 1 || j == 3) && d == 0) continue;
    DrawDigit(x + 211 - 10 * j - 11 * std::min(j / 2, 2), y + 14, d);
  }
  KitDrawImageRect(x + 161, y + 14, 231, 337, 8, 12, continueImage, 1, 0);
  KitDrawImageRect(x + 193, y + 14, 231, 337, 8, 12, continueImage, 1, 0);
  // The low four places are HHMM, drawn on the same columns as the month and day. A zero in the
  // tens of hour is skipped.
  int time = replayList.dateDayTime[row] % 10000;
  for (int j = 0; j < 4; ++j) {
    const int d = time % 10;
    time /= 10;
    if (j == 3 && d == 0) continue;
    DrawDigit(x + 211 - 10 * j - 11 * std::min(j / 2, 2), y + 28, d);
  }
  KitDrawImageRect(x + 194, y + 28, 243, 337, 3, 12, continueImage, 1, 0);
  // The list number.
  const int number = row + 1;
  // Numbers of up to three digits are centred on x + 51. For 12, count is 2, so the 2 goes at x +
  // 51 and the 1 at x + 41.
  const int count = number >= 100 ? 3 : (number >= 10 ? 2 : 1);
  int rest = number;
  for (int j = 0; j < count; ++j) {
    DrawDigit(x + 46 + 5 * (count - 1) - 10 * j, y + 26, rest % 10);
    rest /= 10;
  }
}

// Opacity of the selected row's lit form.
Real LitRowOpacity() {
  // In the open phase, t = 1 gives 0.98, t = 5 gives 0.9, and from t = 15 the value holds at 0.7.
  // In the closing phase it climbs 0.025 a frame and reaches 1 by t = 100012.
  const int t = dialogTimer;
  if (t > 0 && (recordsDialog == DeleteQuestion || recordsDialog == DeletedNotice)) return Real(0.7);
  if (playbackStartFade > 0) return Real(0.7);
  if (t > 0 && t < 100000) return ClampReal(Real(15 - t) * Real(0.02) + Real(0.7), Real(0.7), Real(1));
  if (t >= 100000) return std::min(Real(t - 100000) * Real(0.025) + Real(0.7), Real(1));
  if (sceneFrame >= 1500 && sceneFrame < 1570) {
    return ClampReal(Real(1570 - sceneFrame) / Real(15), Real(0.7), Real(1));
  }
  return Real(1);
}

void DrawHighlightBar() {
  const int cursor = replayListCursor;
  if (!ValidRow(cursor)) return;
  // The bar glides from replayHighlightAnchor to the cursor row. A move sets the cooldown to 16,
  // giving q = 3, so the bar sits at the anchor. At 15 and 14 it is 2/3 and 1/3 of the way back
  // from the target, and at 13 or less it is on the target.
  const Real target = Real(45 * cursor) + replayRowY[cursor];
  const int q = std::max(recordsMoveCooldown - 13, 0);
  replayHighlightY = (Real(3 - q) * target + Real(q) * replayHighlightAnchor) / Real(3);

  // The flicker cycles through 1, 0.895 and 0.79. A cooldown from 7 to 12 scales the bar by (c -
  // 13)^2 / 70 + 0.3, about 0.31 at 12 and 0.81 at 7. An opening window fades it out over 15
  // frames and a closing one brings it back over 16.
  const Real flicker = Real(1) - Real(0.105) * Real(sceneFrame % 3);
  Real opacity = flicker;
  const int c = recordsMoveCooldown;
  if (c >= 7 && c <= 12) opacity = opacity * (Real((c - 13) * (c - 13)) / Real(70) + Real(0.3));
  const int t = dialogTimer;
  if (t > 0 && t < 100000) opacity = opacity * ClampReal(Real(15 - t) / Real(15), Real(0), Real(1));
  if (t >= 100000) opacity = opacity * ClampReal(Real(t - 100000) / Real(16), Real(0), Real(1));
  if (sceneFrame >= 1500 && sceneFrame < 1570) {
    opacity = opacity * ClampReal(Real(1570 - sceneFrame) / Real(15), Real(0), Real(1));
  }
  if (playbackStartFade > 0 || (t > 0 && (recordsDialog == DeleteQuestion || recordsDialog == DeletedNotice))) {
    opacity = Real(0);
  }
  const int y = TruncInt(replayHighlightY);
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendAdd, std::clamp(TruncInt(opacity * Real(84.15)), 0, 255));
  KitDrawImageRectStretched(5, y - 4, 502, y + 41, 0, 42, 414, 44, replay1Image, 1);
  KitDrawImageRectStretched(-1, y - 4, 508, y + 41, 0, 41, 414, 44, replay1Image, 1);
}

// The file number of a list row, -1 when the row is not listed.
int FileNumberOfRow(int row) {
  if (!ValidRow(row)) return -1;
  const int n = replayList.fileId[row] - 1;
  return n >= 0 && n < ReplaySlotCount ? n : -1;
}

void DeleteSelectedReplay() {
  const int n = FileNumberOfRow(replayListCursor);
  if (n >= 0) {
    char path[32];
    MakeReplayPath(n, path, sizeof path);
    KitRemoveFile(path);
  }
  ScanReplayDirectory();
  recordsListCount = replayFileCount;
}

void ClosePlayQuestion(int sound) {
  // The dialog is cleared at once, but dialogTimer enters the closing phase. The window therefore
  // still animates shut, and RecordsDialogShown keeps list input blocked until the timer reaches
  // 100019. When the window was opened from the ranking page, the screen returns to that page and
  // the close starts six frames in.
  dialogTimer = 100000;
  recordsDialog = NoDialog;
  sceneFrame = 1500;
  recordsMoveCooldown = 10;
  dialogChoice = 1;
  if (openedFromRanking) {
    recordsPage = returnPage;
    dialogTimer = 100006;
  }
  openedFromRanking = 0;
  PlayMenuSound(sound);
}

void OpenPlayQuestion(int options) {
  recordsDialog = PlayQuestion;
  dialogTimer = 1;
  dialogChoice = 0;
  // The list opens three options and the ranking page opens two. With two options dialogChoice can
  // never reach 2, so delete cannot be picked from the ranking page.
  dialogOptionCount = options;
  PlayMenuSound(60);
}

// The growth of the question window at window frame t.
int WindowGrowth(int t) {
  int g = 100;
  if (t < 12) g = OpeningGrowth(12 - t, 12);
  if (t > 100005) g = OpeningGrowth(100006 - t, 12);
  return std::clamp(g, 0, 100);
}

void DrawOption(int i, int n, int t) {
  const int notice = recordsDialog == DeletedNotice;
  // Options are 180 pixels apart and centred on 243.5. Three options sit at 63.5, 243.5 and 423.5;
  // two sit at 153.5 and 333.5.
  Real x = Real(243.5) - Real(90 * (n - 1)) + Real(180 * i);
  const Real y = Real(notice ? 246 : 293);
  Real opacity = Real(1);
  // At t = 10 an option is 25 pixels left of its place with opacity 1/6, and by t = 20 it is in
  // place and opaque. The close slides it right and fades it to 0 by t = 100015.
  if (t < 20) {
    x = x - Real((t - 20) * (t - 20)) / Real(4);
    opacity = std::max(Real(t - 8) / Real(12), Real(0));
  } else if (t > 100005) {
    x = x + Real((t - 100005) * (t - 100005)) * Real(0.2);
    opacity = std::max(Real(100015 - t) * Real(0.1), Real(0));
  }
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt((i == openedFromRanking ? opacity : opacity * Real(0.63)) * Real(255));
  DrawSpriteRectBlended(x, y, uiSheetImage, 92, 56, 245, 81);

  struct Label {
    int x, y, width;
  };
  static const Label Single = {484, 18, 23};
  static const Label Several[3] = {{392, 488, 32}, {431, 194, 23}, {421, 18, 60}};
  const Label& label = n == 1 ? Single : Several[std::clamp(i, 0, 2)];
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(opacity * opacity * Real(255));
  DrawSpriteRectBlended(x + Real(77 - label.width / 2), y + Real(7), uiSheetImage, label.x, label.y,
                        label.x + label.width, label.y + 12);

  if (i != dialogChoice) return;
  // The cursor glow grows 0.0583 a frame from t = 8 up to a 0.7 cap. It is scaled by opacity times
  // 0.9, plus a flicker by sceneSubFrame % 3. On close frames 100000, 100001, 100005 and 100006 it
  // flashes at full alpha.
  Real glow = std::min(Real(t - 8) * Real(0.0583), Real(0.7)) * opacity * Real(0.9) +
              Real(0.009) * Real(sceneSubFrame % 3);
  drawBlendCode = Additive;
  drawAlpha = std::clamp(TruncInt(glow * Real(255)), 0, 255);
  if (t >= 100000 && t < 100007 && (t - 100000) % 5 < 2) drawAlpha = 255;
  DrawSpriteRectBlended(x, y, uiSheetImage, 92, 84, 245, 109);
}

void StartReplayPlayback() {
  const int fileNumber = FileNumberOfRow(replayListCursor);
  ResetNewGame();
  ResetObjectTables();
  StopAllSounds();
  for (int side = 0; side < SideCount; ++side) {
    player.x[side] = Real(100.0);
    player.y[side] = Real(120 + 240 * side);
    player.invulnerableTimer[side] = 0;
    player.bulletBasePoints[side] = Real(100.0);
    player.lives[side] = 2;
    player.bombs[side] = 3;
    // Shot power uses the difficulty flags as they stand before the replay header is read.
    player.shotPower[side] = 4 * (extremeFlag + veryHardFlag);
  }
  extremeRules = extremeFlag;
  recordedFrameCount = 0;
  counterFire = 0;
  autoBomb = 0;
  simpleMode = 0;
  tutorialPlayback = 0;
  practiceRun = 0;
  replayPlayback = 0;
  demoPlayback = 0;
  demoBannerFrame = 0;
  sceneSubFrame = 0;
  sceneAuxCounter = 0;
  playFrame = 0;
  sceneFrame = 0;
  startStageIndex = 0;
  stageNumber = 0;
  bossPractice = 0;
  skipLaunchIntro = 0;
  runThroughPractice = 0;
  infiniteLives = 0;
  secondLoop = 0;
  titleMenuCursor = TitleRecords;
  playbackStartFade = 0;

  int opened = 0;
  if (fileNumber >= 0) {
    char path[32];
    MakeReplayPath(fileNumber, path, sizeof path);
    opened = OpenReplayPlayback(path);
  }
  // If the row has no file, or the file fails to open, the game gets a SoftReset and goes to
  // Attract instead of playback.
  if (!opened) {
    SoftReset();
    gameMode = Attract;
    return;
  }
  ReadReplayHeader();
  startPlayerCount = playerCount;
  startFirstPlayer = firstPlayer;
  startStageIndex = 0;
  stageNumber = 0;
  // The limits are computed after ReadReplayHeader, so they use the flags as they stand after it.
  // The bullet limit is 280, or 370 with veryHardFlag, or 1200 with extremeFlag, capped by
  // EnemyBulletCapacity. Score items are held to the same limit.
  enemyBulletLimit = std::clamp(280 + 90 * veryHardFlag + 920 * extremeFlag, 0, EnemyBulletCapacity);
  scoreItemLimit = std::min(enemyBulletLimit, ScoreItemCapacity);
  extremeRules = extremeFlag;
  skipLaunchIntro = 0;
  demoPlayback = 0;
  demoBannerFrame = 0;
  replayPlayback = 1;
  gameMode = Stage1;
}

}  // namespace

// For each ranking row and category, stores the first listed replay whose stage, score, pilot,
// date and time match and whose difficulty equals the category, or -1 if none does. The ranking
// arrays are indexed [category][row], but rankingReplayIndex is indexed [row][category].
void MatchRankingReplays() {
  for (int p = 0; p < RankingRowCount; ++p) {
    for (int c = 0; c < RankingCategoryCount; ++c) {
      rankingReplayIndex[p][c] = -1;
      for (int r = 0; r < replayFileCount && r < ReplaySlotCount; ++r) {
        if (replayList.stageCode[r] == ranking.stageCode[c][p] && replayList.score[r] == ranking.score[c][p] &&
            replayList.pilot[r] == ranking.pilot[c][p] && replayList.dateYearMonth[r] == ranking.dateYearMonth[c][p] &&
            replayList.dateDayTime[r] == ranking.dateDayTime[c][p] && replayList.difficulty[r] == c) {
          rankingReplayIndex[p][c] = r;
          break;
        }
      }
    }
  }
}

int RecordsDialogShown() { return dialogTimer > 0 || recordsDialog != NoDialog; }

void ResetReplayListLayout() {
  for (int k = 0; k < ReplaySlotCount; ++k) replayRowY[k] = Real(17);
  replayListCursor = 0;
  replayListTop = 0;
  recordsMoveCooldown = 0;
}

void DrawReplayListPage() {
  if (sceneSubFrame == 23) ResetReplayListLayout();
  const int count = std::min(replayFileCount, ReplaySlotCount);
  for (int k = 0; k < ReplaySlotCount; ++k) {
    // Each frame a row moves one ninth of the way to 17 - 45 * replayListTop. For a row at 17 with
    // the top at 1, the target is -28 and the next value is (136 - 28) / 9 = 12.
    replayRowY[k] = (Real(8) * replayRowY[k] + Real(17 - 45 * replayListTop)) / Real(9);
    // The cursor row's shift grows 3 a frame up to 14, and the other rows shrink 4 a frame down to
    // 0. The shift is subtracted from x, so the selected row is pushed left.
    const Real step = k == replayListCursor ? Real(3) : Real(-4);
    replayRowShift[k] = ClampReal(replayRowShift[k] + step, Real(0), Real(14));
  }
  DrawHighlightBar();

  const int rows = count > 0 ? count : 1;
  for (int k = 0; k < rows; ++k) {
    if (replayRowY[k] <= Real(-115 - 45 * k)) continue;
    // Rows fly in until sceneFrame reaches 488 + 4k, even rows from the left and odd rows from the
    // right. Row 0 at sceneFrame 438 has base 50, so slide = 2500 * 600 / 1850 = 810.
    const int base = 445 + 43 + 4 * k - sceneFrame;
    const int slide = base > 0 ? base * base * 600 / 1850 : 0;
    const Real shift = count > 0 ? replayRowShift[k] : Real(0);
    const int x = TruncInt(Real(k % 2 == 0 ? 4 - slide : 4 + slide) - shift);
    const int y = TruncInt(Real(45 * k) + replayRowY[k] - Real(3));
    if (y >= 480) break;
    if (count == 0) {
      DrawReplayRow(x, y, -1);
      break;
    }
    DrawReplayRow(x, y, k);
    if (k != replayListCursor) continue;
    if (recordsMoveCooldown < 11) DrawRowFrame(x, y, 1, TruncInt(LitRowOpacity() * Real(255)));
    const int t = dialogTimer;
    // On frames 1, 2 and 5 of the play question, the cursor row's face and frame are added three
    // times at full strength, so the row flashes.
    if (recordsDialog == PlayQuestion && (t == 1 || t == 2 || t == 5)) {
      KitSetBlendMode(KitBlendAdd, 255);
      DrawFace(x, y, k);
      for (int n = 0; n < 3; ++n) {
        KitDrawImageRect(x + 67, y, 327, 264, 44, 43, continueImage, 1, 0);
        KitDrawImageRect(x + 31, y + 2, 0, 0, 36, 41, replay1Image, 1, 0);
        KitDrawImageRect(x + 111, y + 2, 36, 0, 378, 41, replay1Image, 1, 0);
      }
    }
  }
}

void DrawReplayDetailText() {
  if (replayFileCount <= 0) {
    if (sceneSubFrame >= 31) {
      DrawTextWhite(524, 256, "リプレイデータ");
      DrawTextWhite(524, 273, "がありません。");
    }
    return;
  }
  if (sceneSubFrame < 51) return;
  const int row = replayListCursor;
  if (!ValidRow(row)) return;
  DrawTextWhite(528, 196, "Replay No.");
  DrawNumber(597, 196, row + 1);
  DrawTextWhite(528, 218, "プレイヤー：");
  DrawPilotName(538, 232, replayList.pilot[row]);
  DrawTextWhite(528, 254, "ステージ：");
  DrawStageText(598, 254, replayList.stageCode[row]);
  DrawTextWhite(528, 276, "スコア：");
  DrawNumber(538, 290, replayList.score[row]);
  DrawTextWhite(528, 312, "記録日時：");
  DrawRecordDateTime(replayList.dateYearMonth[row], replayList.dateDayTime[row]);
  DrawTextWhite(528, 361, "難易度：");
  DrawTextWhite(538, 375, DifficultyNames[std::clamp(replayList.difficulty[row], 0, 4)]);
  DrawTextWhite(528, 395, "ファイル名：");
  DrawTextWhite(538, 409, "rep");
  // The file name shows the 0-based file number padded to two digits, and a row with no file shows
  // 00.
  const int n = std::max(FileNumberOfRow(row), 0);
  if (n < 10) {
    DrawNumber(559, 409, 0);
    DrawNumber(566, 409, n);
  } else {
    DrawNumber(559, 409, n);
  }
  DrawTextWhite(573, 409, ".dat");
}

void HandleReplayListInput(int direction, int button) {
  if (RecordsDialogShown() || playbackStartFade > 0) return;
  const int count = std::min(replayFileCount, ReplaySlotCount);
  // Moves need at least two replays, sceneSubFrame past 43 and sceneAuxCounter at 0. Direction 1
  // moves up and 2 moves down. Each move saves the bar's current y as the anchor, so the bar
  // glides from there.
  if (sceneAuxCounter == 0 && sceneSubFrame > 43 && count >= 2) {
    if (direction == 1) {
      replayListCursor -= 1;
      recordsMoveCooldown = 16;
      PlayMenuSound(57);
      replayHighlightAnchor = replayHighlightY;
      // Wrapping up from the first row puts the cursor on the last row and scrolls to max(count -
      // 10, 0). It also snaps the bar with no glide and raises sceneFrame to at least 1100.
      if (replayListCursor < 0) {
        replayListCursor = count - 1;
        replayListTop = std::clamp(count - 1, 0, std::max(count - 10, 0));
        replayHighlightAnchor = Real(45 * replayListCursor) + replayRowY[replayListCursor];
        replayHighlightY = replayHighlightAnchor;
        if (sceneFrame < 1100) sceneFrame = 1100;
      } else if (replayListCursor < replayListTop + 2) {
        replayListTop -= 1;
      }
    } else if (direction == 2) {
      replayListCursor += 1;
      recordsMoveCooldown = 16;
      PlayMenuSound(57);
      replayHighlightAnchor = replayHighlightY;
      if (replayListCursor > count - 1) {
        replayListCursor = 0;
        replayListTop = 0;
        replayHighlightAnchor = replayRowY[0];
        replayHighlightY = replayHighlightAnchor;
      } else if (replayListCursor > replayListTop + 7) {
        replayListTop += 1;
      }
    }
  }
  // These clamps also pull the cursor back into range after the list shrinks, and with no replays
  // the cursor becomes -1.
  replayListTop = std::clamp(replayListTop, 0, std::max(count - 10, 0));
  replayListCursor = count > 0 ? std::clamp(replayListCursor, 0, count - 1) : -1;
  if (button == 1 && recordsMoveCooldown < 14 && count >= 1) {
    openedFromRanking = 0;
    OpenPlayQuestion(3);
  }
}

void OpenReplayFromRanking(int row, int page) {
  const int count = std::min(replayFileCount, ReplaySlotCount);
  if (row < 0 || row >= count) return;
  replayListCursor = row;
  // The row is placed eight rows below the top. All row heights jump straight to one fixed offset,
  // and the row's shift is set to its full 14, so no slide-in plays.
  replayListTop = std::clamp(row - 8, 0, std::max(count - 10, 0));
  returnPage = page;
  openedFromRanking = 1;
  OpenPlayQuestion(2);
  recordsPage = ReplayListPage;
  sceneFrame = 1500;
  recordsMoveCooldown = 10;
  const Real rowY = Real(17 - 45 * std::max(std::min(std::max(row - 13, 0), count - 7), 0));
  for (int k = 0; k < ReplaySlotCount; ++k) {
    replayRowShift[k] = Real(0);
    replayRowY[k] = rowY;
  }
  replayRowShift[row] = Real(14);
}

void HandleRecordsDialogInput(int direction, int button) {
  const int t = dialogTimer;
  // Input waits until frame 19 of the window and stops in the closing phase. Directions 3 and 4
  // move within the option count, and the sound plays even when the choice is already at an end.
  if (t < 19 || t > 99999 || sceneSubFrame <= 30 || sceneAuxCounter > 0) return;
  if (direction == 3) {
    dialogChoice = std::max(dialogChoice - 1, 0);
    PlayMenuSound(57);
  } else if (direction == 4) {
    dialogChoice = std::min(dialogChoice + 1, std::max(dialogOptionCount - 1, 0));
    PlayMenuSound(57);
  }
  const int cooldown = recordsMoveCooldown;
  switch (recordsDialog) {
    case PlayQuestion:
      if (button == 1 && cooldown < 14) {
        if (dialogChoice == 0) {
          // Play starts the white fade and closes the window. Delete (choice 2) only closes it,
          // and AdvanceRecordsDialog opens the delete question at 100015.
          playbackStartFade = 1;
          dialogTimer = 100000;
          PlayMenuSound(62);
        } else if (dialogChoice == 1) {
          ClosePlayQuestion(60);
        } else {
          dialogTimer = 100000;
          PlayMenuSound(60);
        }
      } else if (button == 2 && cooldown < 10) {
        ClosePlayQuestion(44);
      }
      break;
    case DeleteQuestion:
      if (button == 1 && cooldown < 14) {
        dialogTimer = 100000;
        PlayMenuSound(60);
        // The file is deleted as soon as the choice is confirmed, and the notice follows at
        // 100019. Cancelling sets the choice to 1, so the chain stops there.
        if (dialogChoice == 0) DeleteSelectedReplay();
      } else if (button == 2 && cooldown <= 10) {
        dialogTimer = 100000;
        dialogChoice = 1;
        PlayMenuSound(44);
      }
      break;
    case DeletedNotice:
      if ((button == 1 && cooldown < 14) || (button == 2 && cooldown < 11)) {
        dialogTimer = 100000;
        PlayMenuSound(60);
      }
      break;
    default:
      break;
  }
}

void DrawRecordsDialog() {
  const int t = dialogTimer;
  if (t <= 0) return;
  const int notice = recordsDialog == DeletedNotice;
  DrawUiWindow(9, -1, 198, 642, notice ? 86 : 133, WindowGrowth(t));

  const int question = recordsDialog == PlayQuestion || recordsDialog == DeleteQuestion;
  if (question && t >= 11 && t <= 100006 && ValidRow(replayListCursor)) {
    DrawReplayRow(63, 210, replayListCursor);
    // The pulse is (0.5 - 0.05 * (t % 3)) * min(0.07t, 1), so it reaches full scale from t = 15.
    const Real pulse = (Real(0.5) - Real(0.05) * Real(t % 3)) * std::min(Real(0.07) * Real(t), Real(1));
    KitSetTextureFilter(KitFilterNearest);
    KitSetBlendMode(KitBlendAdd, std::clamp(TruncInt(pulse * Real(255)), 0, 255));
    KitDrawImageRectStretched(76, 208, 573, 254, 0, 42, 414, 44, replay1Image, 1);
    KitDrawImageRectStretched(68, 208, 577, 254, 0, 41, 414, 44, replay1Image, 1);
  }
  if (recordsDialog == PlayQuestion && t >= 16 && t <= 100006) DrawTextWhite(69, 266, "リプレイを再生しますか？");
  if (recordsDialog == DeleteQuestion && t >= 9 && t <= 100006) {
    DrawTextWhite(69, 266, "リプレイデータを削除しますか？");
  }
  if (notice && t >= 16 && t <= 100006) DrawTextWhite(69, 217, "リプレイデータを削除しました。");
  if (t >= 9 && t <= 100014) {
    for (int i = 0; i < dialogOptionCount && i < 3; ++i) DrawOption(i, dialogOptionCount, t);
  }
}

void AdvanceRecordsDialog() {
  if (dialogTimer <= 0) return;
  dialogTimer += 1;
  // A chained window restarts its timer at 9 rather than 1, and each one resets the choice to 0
  // and sets its own option count.
  if (recordsDialog == PlayQuestion && dialogChoice == 2 && dialogTimer == 100015) {
    recordsDialog = DeleteQuestion;
    dialogTimer = 9;
    dialogChoice = 0;
    dialogOptionCount = 2;
  } else if (recordsDialog == DeleteQuestion && dialogChoice == 0 && dialogTimer == 100019) {
    recordsDialog = DeletedNotice;
    dialogOptionCount = 1;
    dialogTimer = 9;
    dialogChoice = 0;
  } else if (dialogTimer >= 100019) {
    dialogTimer = 0;
    recordsDialog = NoDialog;
  }
}

void UpdatePlaybackStart() {
  if (playbackStartFade <= 0) return;
  // The alpha rises by 255/30 a frame: 8 at frame 1, 127 at frame 15 and 255 at frame 30. On frame
  // 31 playback starts, and that clears playbackStartFade.
  DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, playbackStartFade * 255 / 30);
  playbackStartFade += 1;
  if (playbackStartFade > 30) StartReplayPlayback();
}
