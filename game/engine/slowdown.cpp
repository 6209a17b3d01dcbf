// The pause lockout countdown, the Extreme slowdown, the join-in of a second
// player with its pilot pick and prompts, and the replay-abort prompt.
#include "game/engine/slowdown.h"

#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/intmath.h"
#include "game/core/pacing.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/hud.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

// Indexes into soundEffect.
constexpr int SoundEntry = 0;
constexpr int SoundCursor = 1;
constexpr int SoundPickOpens = 3;

// The blocked prompt runs from 1 until it reaches this value and goes idle. The open prompt starts
// at 10000 and does the same at 10115.
constexpr int BlockedPromptEnd = 2015;
constexpr int OpenPrompt = 10000;
constexpr int OpenPromptEnd = 10115;
// An unanswered pilot pick closes after 600 frames.
constexpr int PickClose = 600;

void UpdateSlowdown() {
  bool heavy = (liveBulletCount > 200 && largeEnemyPresent != 0) || liveBulletCount > 350 ||
               (revengeBulletCount > 50 && chainCancelActive != 0) || revengeBulletCount > 300;
  // The load builds only on Extreme while bullets are heavy. On every other frame it sinks,
  // including frames outside Extreme.
  if (heavy && extremeFlag != 0) {
    slowdownLoad += 1;
  } else {
    slowdownLoad -= 1;
  }
  // The cap is 30 only at 400 or more live bullets, so the 24 fps tier can be reached only then.
  // Otherwise the load stops at 25, which gives 36 fps.
  int cap = liveBulletCount >= 400 ? 30 : 25;
  if (slowdownLoad > cap) slowdownLoad = cap;
  // The floor of -1 leaves requestedFps untouched by the tier chain below. A load of 20, for
  // example, gives 36 fps.
  if (slowdownLoad < -1) slowdownLoad = -1;
  if (extremeFlag != 0) {
    if (slowdownLoad >= 30) {
      requestedFps = 24;
    } else if (slowdownLoad >= 15) {
      requestedFps = 36;
    } else if (slowdownLoad >= 1) {
      requestedFps = 50;
    } else if (slowdownLoad == 0) {
      requestedFps = 60;
    }
  }
  // A load below 1 restores 60 fps unless a heavy shake is running. During the shake, requestedFps
  // keeps whatever value it had.
  if (slowdownLoad < 1 && heavyShakeTimer < 1) requestedFps = 60;
  StepTargetFps(requestedFps);
}

bool JoinBlocked() {
  // Joining is blocked in the first 520 scene frames of stages 0 and 1, after a boss kill, during
  // a stage clear, when two-player is forbidden, on the second loop, on Extreme and from stage 6
  // on.
  return (stageNumber <= 1 && sceneFrame <= 520) || bossDefeated > 0 || stageClearTimer > 0 ||
         twoPlayerForbidden != 0 || secondLoop != 0 || extremeFlag != 0 || stageNumber >= 6;
}

// A side is out for good when it is dying with no lives left.
bool OutForGood(int side) { return player.deathTimer[side] > 0 && player.lives[side] == 0; }

int ClampPilot(int pilot) {
  if (pilot < Zozuve) return Zozuve;
  if (pilot > Zuro) return Zuro;
  return pilot;
}

// The side j joins the running game.
void AcceptJoin(int j) {
  int playing = 1 - j;
  // The first join into a game started alone makes it count as a two-player start. It also ends
  // replay recording, closing its data file.
  if (startPlayerCount < 2) {
    startPlayerCount = 2;
    startFirstPlayer = 0;
    if (recordingReplay > 0) {
      CloseDataFile();
      recordingReplay = 0;
    }
  }
  // The cursor is clamped to the pilot range before becoming the joiner's pilot.
  pilotOfSide[j] = ClampPilot(joinCursor[j]);
  player.lives[j] = practiceRun > 0 ? practiceLives : 2;
  player.bombs[j] = practiceRun > 0 ? practiceBombs : 3;
  // The joiner takes over the partner's shot power, and its respawn start height comes from the
  // partner's current y.
  player.shotPower[j] = player.shotPower[playing];
  player.invulnerableTimer[j] = 180;
  // A death timer of 1000 lies outside the 1..999 range that DrawShipPass draws as an explosion.
  player.deathTimer[j] = 1000;
  player.respawnTimer[j] = 1;
  player.x[j] = Real(80);
  player.y[j] = Real(140 + 200 * j);
  player.respawnStartY[j] = TruncInt(player.y[playing]);
  player.score[j] = 0;
  player.bulletBasePoints[j] = Real(100);
  player.chainTimer[j] = 0;
  player.chainLength[j] = 0;
  // Clears only the joiner's share of the score-item table.
  for (int k = 0; k < ScoreItemsPerSide; ++k) scoreItem.state[ScoreItemIndex(k, j)] = 0;
  // Shot, lock, charge, slow and flash states cleared as at a continue.
  player.lockShotFrames[j] = 0;
  player.liveLockShots[j] = 0;
  player.chargePoseTimer[j] = 0;
  player.normalFireTimer[j] = 0;
  player.liveNormalShots[j] = 0;
  player.slowLevel[j] = 0;
  player.pickupFlash[j] = 0;
  player.bank[j] = 0;
  player.normalFlashTimer[j] = 0;
  player.lockFlashTimer[j] = 0;
  SideInput& in = sideInput[j];
  // Zeroing the held-frame counters means the press that requested the join isn't read as a held
  // shot or pause.
  in.shotFrames = in.bombFrames = in.autoFireFrames = in.lockShotFrames = in.pauseFrames = 0;
  joinPromptTimer[j] = 0;
  joinSelectTimer[j] = 0;
  // Each join raises the dynamic rank by one.
  dynamicRank += 1;
  playerCount = 2;
  firstPlayer = 0;
  RestartSound(soundEffect[SoundEntry]);
}

// A join request of side o: the keyboard's or a pad's shot held for exactly
// two frames. Returns the requesting device, or -1.
int JoinRequestDevice(int o) {
  int playing = 1 - o;
  // No new request is taken while this side's pick is open.
  if (joinSelectTimer[o] != 0) return -1;
  // A count of exactly 2 means each press requests once, on its second frame. The keyboard counts
  // only when the playing side doesn't use it.
  if (sideInputDevice[playing] != Keyboard && (keyboardState.enterFrames == 2 || keyboardState.zFrames == 2)) {
    return Keyboard;
  }
  // Only the first two pads are checked, and the playing side's pad is skipped.
  int pads = padCount < 2 ? padCount : 2;
  for (int pad = 0; pad < pads; ++pad) {
    if (pad == sideInputDevice[playing]) continue;
    if (padState[pad].actionFrames[ShotAction] == 2) return pad;
  }
  return -1;
}

void HandleJoinRequest(bool blocked) {
  int o = 1 - firstPlayer;
  // Only a game with one player can be joined.
  if (playerCount != 1) return;
  // While the blocked prompt is still running (1..9999) requests are ignored. Once the open prompt
  // runs (10000 and up), they are heard again.
  if (joinPromptTimer[o] != 0 && joinPromptTimer[o] < OpenPrompt) return;
  int device = JoinRequestDevice(o);
  if (device < 0) return;
  // The device is bound and the prompt cleared even when the request is then refused below.
  sideInputDevice[o] = device;
  // Setting up and down to 10 means a direction already held counts on from 11. It can never read
  // 1, so it doesn't move the pick cursor.
  sideInput[o].upFrames = 10;
  sideInput[o].downFrames = 10;
  joinPromptTimer[o] = 0;
  if (OutForGood(firstPlayer) || twoPlayerForbidden != 0 || secondLoop != 0 || extremeFlag != 0) return;
  if (!blocked) {
    if (playbackExitFade != 0) return;
    // In a game started with two players, the side rejoins at once with its previous pilot.
    // Otherwise the pick opens with the cursor on pilot 1.
    if (startPlayerCount >= 2) {
      joinCursor[o] = pilotOfSide[o];
      AcceptJoin(o);
    } else {
      joinSelectTimer[o] = 1;
      joinCursor[o] = 1;
      RestartSound(soundEffect[SoundPickOpens]);
    }
  } else if (joinPromptTimer[o] == 0) {
    joinPromptTimer[o] = 1;
  }
}

// Counts consecutive held frames: 1 on the first frame of a press, 0 after release.
int Follow(int counter, bool held) { return held ? counter + 1 : 0; }

void DrawPilotPick(int s) {
  KitSetTextureFilter(KitFilterNearest);
  // The partner's pilot is drawn from the other source column. Side 0 stands in when firstPlayer
  // is not a valid side.
  int playingPilot = pilotOfSide[IsSide(firstPlayer) ? firstPlayer : 0];
  for (int k = 0; k < 3; ++k) {
    int sx = k == playingPilot ? 454 : 414;
    DrawSpriteRect(596 * s + 2, 40 * k + 2, continueImage, sx, 234 + 40 * k, sx + 40, 274 + 40 * k);
  }
  drawBlendCode = Additive;
  // The cursor flickers over three frames at alphas of about 163, 209 and 255.
  drawAlpha = TruncInt(Real(playFrame % 3) * Real(45.9) + Real(163.2));
  DrawSpriteRectBlended(Real(596 * s + 1), Real(40 * joinCursor[s] + 1), fulllockImage, 301, 118, 342, 159);
}

// The pilot pick of side s: cursor, confirm, timeout and drawing.
void UpdatePilotPick(int s) {
  int device = sideInputDevice[s];
  bool confirm = false;
  bool up = false;
  bool down = false;
  if (device == Keyboard) {
    // Confirm fires only on the first frame of a press, from Enter, Z or Space on the keyboard, or
    // shot or pause on a pad.
    confirm = keyboardState.enterFrames == 1 || keyboardState.zFrames == 1 || keyboardState.spaceFrames == 1;
    up = keyboardState.upFrames > 0;
    down = keyboardState.downFrames > 0;
  } else if (device == Pad1 || device == Pad2) {
    const PadState& pad = padState[device];
    confirm = pad.actionFrames[ShotAction] == 1 || pad.actionFrames[PauseAction] == 1;
    up = pad.upFrames > 0;
    down = pad.downFrames > 0;
  }
  SideInput& in = sideInput[s];
  in.upFrames = Follow(in.upFrames, up);
  in.downFrames = Follow(in.downFrames, down);
  // The cursor moves once per press and stays within pilots 0..2.
  if (in.upFrames == 1 && joinCursor[s] > 0) {
    joinCursor[s] -= 1;
    RestartSound(soundEffect[SoundCursor]);
  }
  if (in.downFrames == 1 && joinCursor[s] < 2) {
    joinCursor[s] += 1;
    RestartSound(soundEffect[SoundCursor]);
  }
  int playing = 1 - s;
  // Confirming the partner's pilot does nothing, and the pick keeps running.
  if (confirm && joinCursor[s] != pilotOfSide[playing]) {
    AcceptJoin(s);
    return;
  }
  joinSelectTimer[s] += 1;
  // On timeout the pick closes without a join and draws nothing this frame.
  if (joinSelectTimer[s] >= PickClose) {
    joinSelectTimer[s] = 0;
    return;
  }
  DrawPilotPick(s);
}

// One strip of a prompt: rows [first, last] of the strip's source drawn from
// screen row top.
void DrawStripRows(int x, int sourceX, int width, int first, int last, int top) {
  if (last < first) return;
  // last is inclusive, while DrawSpriteRect takes an exclusive end, hence last + 1.
  DrawSpriteRect(x, top, continueImage, sourceX, first, sourceX + width, last + 1);
}

// A strip of 15 rows that slides into the window over the 14 frames after
// start, stands until hold, and slides out over the 14 frames after it.
void DrawPromptStrip(int p, int start, int hold, int x, int width, int sourceTop) {
  int sourceBottom = sourceTop + 14;
  // Sliding in, frame start + 1 shows the bottom source row alone at the top, and start + 14 shows
  // 14 rows.
  if (p > start && p < start + 15) {
    int shown = p - start;  // its lowest rows show at the top
    DrawStripRows(x, 231, width, sourceBottom - shown + 1, sourceBottom, 1);
  } else if (p >= start + 15 && p <= hold) {
    DrawStripRows(x, 231, width, sourceTop, sourceBottom, 1);
  } else if (p > hold && p < hold + 15) {
    // Sliding out, frame hold + k drops k rows from the bottom and draws the rest k rows lower. At
    // k 5, for example, ten rows are drawn from screen row 6.
    int k = p - hold;
    DrawStripRows(x, 231, width, sourceTop, sourceBottom - k, 1 + k);
  }
}

void UpdatePrompt(int s) {
  int p = joinPromptTimer[s];
  KitSetTextureFilter(KitFilterNearest);
  // The prompts move outward while the boss gauge slides in. g is never negative, so they never
  // move inward.
  int g = TruncInt(bossGaugeSlide * Real(2.6666666666666665));
  if (g < 0) g = 0;
  int x1 = s == 0 ? 80 - g : 450 + g;
  int x2 = s == 0 ? 61 - g : 431 + g;
  // The blocked message shows for timer values up to 2014. The open message shows from 10000 to
  // 10114.
  DrawPromptStrip(p, 0, 2000, x1, 110, 232);
  DrawPromptStrip(p, OpenPrompt, 10100, x2, 148, 248);
  p += 1;
  // The timer advances every frame and goes idle at either end value.
  if (p == BlockedPromptEnd || p == OpenPromptEnd) p = 0;
  joinPromptTimer[s] = p;
}

void UpdateJoinIn() {
  if (!IsSide(firstPlayer)) return;
  bool blocked = JoinBlocked();
  HandleJoinRequest(blocked);
  for (int s = 0; s < 2; ++s) {
    // A pick is closed while joining is blocked or while the partner is out for good.
    if (blocked || OutForGood(1 - s)) joinSelectTimer[s] = 0;
    // When joining opens during the blocked prompt's first 1999 frames, the prompt jumps to the
    // open message. Its slide-out frames 2000..2014 run on.
    if (!blocked && joinPromptTimer[s] >= 1 && joinPromptTimer[s] <= 1999) joinPromptTimer[s] = OpenPrompt;
    if (joinSelectTimer[s] > 0) UpdatePilotPick(s);
    if (joinPromptTimer[s] > 0) UpdatePrompt(s);
  }
}

}  // namespace

void UpdateSlowdownAndJoinIn() {
  if (overlayFrame > 0) overlayFrame -= 1;
  UpdateSlowdown();
  // Join-in is skipped during demo, replay and tutorial playback.
  if (demoPlayback == 0 && replayPlayback == 0 && tutorialPlayback == 0) UpdateJoinIn();
  if (replayPlayback > 0 && replayAbortPrompt > 0) RunReplayAbortPrompt();
}
