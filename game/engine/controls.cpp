/*
 * Runs one frame of every active side's controls. UpdatePlayerControls first lets a press end a
 * demo or open the replay-abort prompt, then calls UpdateSide for each side from firstPlayer to
 * firstPlayer + playerCount - 1. UpdateSide fills that side's SideInput from the live device or
 * from one "d b" line of the replay stream, trims it, and writes it back out when recording. It
 * then applies firing, bombing, the charge pose and movement, steers and glides the final
 * sequence's aircraft in enemy rows 0 and 1, and ticks the side's timers, clamps and shot damages.
 * The counters in sideInput carry over between frames, and playback reads lines in the same side
 * order that recording writes them.
 */
#include "game/engine/controls.h"

#include <cstdint>
#include <cstdio>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/intmath.h"
#include "game/core/real.h"
#include "game/core/run_state.h"
#include "game/core/text_io.h"
#include "game/engine/bombs.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/stage_state.h"
#include "kit/kit.h"

SideInput sideInput[2];
int controlsLocked = 0;
int recordedFrameCount = 0;
int replayLinesEnded = 0;

namespace {

// Ship speeds by pilot, pixels a frame: slowLevel 0 and slowLevel 16.
const Real FastSpeed[3] = {4.7, 5.24, 5.85};
const Real SlowSpeed[3] = {3.196, 3.4584, 3.59775};

// Counts frames held in a row: a press gives 1, 2, 3 and so on while held, and 0 on release, so a
// value of 1 marks the first frame of a press.
void Count(int& counter, bool held) { counter = held ? counter + 1 : 0; }

// Clamps pilotOfSide into 0..2 so it can index the three-entry speed tables; -1 gives 0 and 5
// gives 2.
int PilotIndex(int side) {
  int p = pilotOfSide[side];
  return p < 0 ? 0 : (p > 2 ? 2 : p);
}

// 1. During demo or replay playback a press ends the demo or opens the
// replay-abort prompt.
void WatchPlaybackKeys() {
  if (demoPlayback + replayPlayback <= 0 || playbackExitFade != 0) return;
  bool press = keyboardState.enterFrames == 1 || keyboardState.zFrames == 1 || keyboardState.xFrames == 1 ||
               keyboardState.spaceFrames == 1;
  for (int p = 0; p < padCount && p < 2; ++p) {
    const PadState& pad = padState[p];
    if (pad.actionFrames[ShotAction] > 0 || pad.actionFrames[BombAction] > 0 ||
        pad.actionFrames[PauseAction] > 0) {
      press = true;
    }
  }
  if (!press) return;
  // A replay opens the abort prompt once. While the prompt stays open, a further press does
  // nothing unless a demo also plays, which starts the exit fade.
  if (replayPlayback > 0 && replayAbortPrompt == 0) {
    replayAbortPrompt = 1;
  } else if (demoPlayback > 0) {
    playbackExitFade = 1;
  }
}

void ReadLiveInput(int side) {
  SideInput& in = sideInput[side];
  int device = sideInputDevice[side];
  if (device == Keyboard) {
    Count(in.upFrames, keyboardState.upFrames > 0);
    Count(in.downFrames, keyboardState.downFrames > 0);
    Count(in.leftFrames, keyboardState.leftFrames > 0);
    Count(in.rightFrames, keyboardState.rightFrames > 0);
    Count(in.bombFrames, keyboardState.xFrames > 0);
    Count(in.autoFireFrames, KitIsKeyDown(KitKeyC) > 0);
    Count(in.lockShotFrames, KitIsKeyDown(KitKeyV) > 0);
    Count(in.pauseFrames, keyboardState.spaceFrames > 0);
    // The keyboard shot is counted by hand so that shotLockout can hold it at 0 while Z stays
    // down; letting go of Z clears the lockout.
    if (keyboardState.zFrames > 0) {
      in.shotFrames += 1;
    } else {
      in.shotLockout = 0;
      in.shotFrames = 0;
    }
    if (in.shotLockout != 0) in.shotFrames = 0;
  } else if ((device == Pad1 || device == Pad2) && device < padCount) {
    const PadState& pad = padState[device];
    Count(in.upFrames, pad.upFrames > 0);
    Count(in.downFrames, pad.downFrames > 0);
    Count(in.leftFrames, pad.leftFrames > 0);
    Count(in.rightFrames, pad.rightFrames > 0);
    Count(in.shotFrames, pad.actionFrames[ShotAction] > 0);
    Count(in.bombFrames, pad.actionFrames[BombAction] > 0);
    Count(in.autoFireFrames, pad.actionFrames[AutoFireAction] > 0);
    Count(in.lockShotFrames, pad.actionFrames[LockShotAction] > 0);
    Count(in.pauseFrames, pad.actionFrames[PauseAction] > 0);
  }
}

// One line of the replay being played; a line that cannot be read (no
// stream, or the recording ended) holds nothing.
void ReadPlaybackInput(int side) {
  // Reads the two numbers RecordInput writes, directions then buttons; the line "5 9" holds up and
  // left plus shot and lock shot. On a failed read both are 0, so every counter drops to 0, while
  // the pause counter and shotLockout keep their values.
  int d = 0, b = 0;
  if (!ReadTextInt(dataFile, &d) || !ReadTextInt(dataFile, &b)) {
    d = b = 0;
    replayLinesEnded = 1;
  }
  SideInput& in = sideInput[side];
  Count(in.upFrames, (d & UpBit) != 0);
  Count(in.downFrames, (d & DownBit) != 0);
  Count(in.leftFrames, (d & LeftBit) != 0);
  Count(in.rightFrames, (d & RightBit) != 0);
  Count(in.shotFrames, (b & ShotBit) != 0);
  Count(in.autoFireFrames, (b & AutoFireBit) != 0);
  Count(in.bombFrames, (b & BombBit) != 0);
  Count(in.lockShotFrames, (b & LockShotBit) != 0);
}

// Packs the counters after UpdateSide's trimming, so a direction pair cancelled there is written
// as neither.
void RecordInput(int side) {
  const SideInput& in = sideInput[side];
  int d = (in.upFrames > 0 ? UpBit : 0) + (in.downFrames > 0 ? DownBit : 0) + (in.leftFrames > 0 ? LeftBit : 0) +
          (in.rightFrames > 0 ? RightBit : 0);
  int b = (in.shotFrames > 0 ? ShotBit : 0) + (in.autoFireFrames > 0 ? AutoFireBit : 0) +
          (in.bombFrames > 0 ? BombBit : 0) + (in.lockShotFrames > 0 ? LockShotBit : 0);
  if (!dataFile) return;
  std::fprintf(dataFile, "%d %d\n", d, b);
  recordedFrameCount += 1;
}

// 6.1: fire, bomb and charge pose of a side that steers.
void UpdateFireAndCharge(int side) {
  SideInput& in = sideInput[side];
  // Holding the lock shot puts the shot in the charge range at once and at 22, the lock-firing
  // threshold in UpdateSide, after 11 frames held; lockShotFrames 3 raises shotFrames to at least
  // 14.
  if (in.lockShotFrames > 0 && in.shotFrames < in.lockShotFrames + 11) in.shotFrames = in.lockShotFrames + 11;
  // UpdateSide takes 1 off slowLevel every frame and then caps it at 16, so a held shot raises it
  // by a net 1 a frame and a release lowers it by 1 a frame.
  if (in.shotFrames >= 7) player.slowLevel[side] += 2;
  // The first three frames of a shot press set a 16-frame normal-fire timer. An auto-fire press in
  // its first six frames shortens that to 5 and jumps the shot counter to 11, the start of the
  // charge pose.
  if (in.shotFrames >= 1 && in.shotFrames <= 3) {
    player.normalFireTimer[side] = 16;
    if (in.autoFireFrames >= 1 && in.autoFireFrames <= 6) {
      player.normalFireTimer[side] = 5;
      in.shotFrames = 11;
    }
  }
  if (in.bombFrames == 1 && player.bombs[side] > 0 && bombActive == 0 && bossInvulnerable == 0) LaunchBomb(side);
  if (in.autoFireFrames > 0 && in.shotFrames == 0) player.normalFireTimer[side] = 4;
  if (in.lockShotFrames > 0) player.normalFireTimer[side] = 0;
  player.bombLaunchHold[side] = (bombActive > 0 && bomb.state[0] < 16 && bombOwner == side) ? 1 : 0;

  // Charge pose: t 11..15 gives frame 6 and pose timer 0, t 16..21 gives frame 7 and timer 3, and
  // from 22 the timer is 6 while the frame cycles upward from 8 with playFrame.
  int t = in.shotFrames;
  if (t >= 11 && t <= 21) {
    player.animationFrame[side] = (t - 10) / 6 + 6;
    player.chargePoseTimer[side] = 3 * ((t - 10) / 6);
  } else if (t >= 22) {
    player.chargePoseTimer[side] = 6;
    player.animationFrame[side] = ModTrunc(playFrame, 24) / 4 + 8;
  }
  // After the shot is let go the pose winds down: the timer goes 5, 4, 3 with frame 7, then 2, 1,
  // 0 with frame 6, replacing the walk frame set in UpdateSide.
  if (player.chargePoseTimer[side] > 0 && t < 11) {
    player.chargePoseTimer[side] -= 1;
    player.animationFrame[side] = player.chargePoseTimer[side] / 3 + 6;
  }
}

// 6.4: in the final sequence the side steers the aircraft in enemy row 0,
// whose velocity is kept in row 1.
void SteerReynard(int& h, int& v) {
  // h and v are UpdateSide's, taken by reference, so a direction dropped outside the box x
  // 435..500, y 200..260 also reaches GlideReynard. Each step adds a fixed change up to a cap
  // reached in 30 steps: 0.018 up to 0.54 sideways, and 0.857 of that vertically. On a diagonal
  // both are scaled by 0.7072, so 0.54 * 0.7072 = 0.381888.
  Real& x = enemy.x[0];
  Real& y = enemy.y[0];
  Real& vx = enemy.x[1];
  Real& vy = enemy.y[1];
  if (h == 1 && x > Real(500)) h = 0;
  if (h == -1 && x < Real(435)) h = 0;
  if (v == 1 && y > Real(260)) v = 0;
  if (v == -1 && y < Real(200)) v = 0;
  if (h == 0) {
    if (v == -1 && vy > Real(-0.46278)) vy -= Real(0.015426);
    if (v == 1 && vy < Real(0.46278)) vy += Real(0.015426);
    return;
  }
  if (v == 0) {
    if (h == 1 && vx < Real(0.54)) vx += Real(0.018);
    if (h == -1 && vx > Real(-0.54)) vx -= Real(0.018);
    return;
  }
  if (h == 1 && vx < Real(0.381888)) vx += Real(0.0127296);
  if (h == -1 && vx > Real(-0.381888)) vx -= Real(0.0127296);
  if (v == 1 && vy < Real(0.327278016)) vy += Real(0.0109092672);
  if (v == -1 && vy > Real(-0.327278016)) vy -= Real(0.0109092672);
}

// 7: the aircraft glides on its velocity, which decays and drifts back
// toward (465, 230) when nobody steers.
void GlideReynard(int side, int h, int v) {
  // An axis with no steering, or any axis while controls are locked, loses 5% of its speed a
  // frame. Once no direction is pressed and both speeds are at most 0.1, an aircraft more than 2
  // px from (465, 230) gains 0.01 a frame toward it on each axis within 0.15 of the direction's
  // component; from (465, 200) only vy grows.
  Real& x = enemy.x[0];
  Real& y = enemy.y[0];
  Real& vx = enemy.x[1];
  Real& vy = enemy.y[1];
  x += vx;
  y += vy;
  if (h == 0 || controlsLocked > 0) vx *= Real(0.95);
  if (v == 0 || controlsLocked > 0) vy *= Real(0.95);
  const SideInput& in = sideInput[side];
  bool idle = in.upFrames == 0 && in.downFrames == 0 && in.leftFrames == 0 && in.rightFrames == 0;
  if (!(idle || controlsLocked > 0)) return;
  if (Fabs(vx) > Real(0.1) || Fabs(vy) > Real(0.1)) return;
  Real dx = Real(465) - x;
  Real dy = Real(230) - y;
  if (dx * dx + dy * dy <= Real(4)) return;
  Real a = Atan2(dy, dx);
  Real c = Cos(a);
  Real s = Sin(a);
  if (Fabs(vx) <= Fabs(Real(0.15) * c)) vx += Real(0.01) * c;
  if (Fabs(vy) <= Fabs(Real(0.15) * s)) vy += Real(0.01) * s;
}

// 8.8: the damage of one hit of each kind of shot.
void UpdateDamages(int side) {
  // Three base damages per pilot rise with shotPower p: a for the lock centre, b for the lock shot
  // and c for normal shots. Each is scaled by 4 / (2 * playerCount + 2): whole with one player,
  // two thirds with two. Zozuve at p 0 alone has a 27, b 26, c 31; the lock becomes 26 * 6 / 8 =
  // 19, plus 2 = 21, and normal 31 * 6 / 8 = 23, plus 1 = 24.
  int p = player.shotPower[side];
  int q = 4 - p;
  int a, b, c;
  switch (PilotIndex(side)) {
    case Zozuve:
      a = 12 * p + 27;
      b = 6 * p + 26;
      c = TruncInt(Real(45) - Real(3.5) * Real(q));
      break;
    case Zezu:
      a = TruncInt(Real(35) - Real(4.5) * Real(q));
      b = 7 * p + 39;
      c = TruncInt(Real(42) - Real(3.5) * Real(q));
      break;
    default:
      a = TruncInt(Real(50) - Real(5.5) * Real(q));
      b = 12 * p + 50;
      c = TruncInt(Real(45) - Real(3.5) * Real(q));
      break;
  }
  int d = 2 * playerCount + 2;
  int lockCentre = DivTrunc(4 * a, d);
  int lock = DivTrunc(4 * b, d);
  int normal = DivTrunc(4 * c, d);
  if (p == 0 || p == 1) {
    // This branch is only reached for p 0 or 1, so 2q is 8 or 6 and never 0.
    lock = DivTrunc(lock * (6 - p), 2 * q) + 2;
    normal = DivTrunc(normal * (6 - p), 2 * q) + 1;
  } else if (p == 3 || p == 4) {
    lock = 3 * lock / 4 + 1;
    normal = 3 * normal / 4 + 1;
  }
  player.lockCentreShotDamage[side] = lockCentre;
  player.lockShotDamage[side] = lock;
  player.normalShotDamage[side] = normal;
}

void UpdateSide(int s, int playback) {
  SideInput& in = sideInput[s];

  // 3. Inputs.
  if (stageNumber == 0) {
    in.upFrames = in.downFrames = in.leftFrames = in.rightFrames = 0;
    in.shotFrames = in.bombFrames = in.autoFireFrames = in.lockShotFrames = in.pauseFrames = 0;
  }
  if (playback == 0 && stageNumber >= 1) ReadLiveInput(s);
  if (playback > 0 && stageNumber >= 1) ReadPlaybackInput(s);
  int cycleOffset = pilotOfSide[s] == Zezu ? 16 : 12;
  player.animationFrame[s] = ModTrunc(WrapAdd(playFrame, cycleOffset), 24) / 4;

  // 4. Adjustments.
  if (in.bombFrames > 2) in.bombFrames = 2;
  int v = (in.upFrames > 0 ? -1 : 0) + (in.downFrames > 0 ? 1 : 0);
  int h = (in.leftFrames > 0 ? -1 : 0) + (in.rightFrames > 0 ? 1 : 0);
  if (h == 0) in.leftFrames = in.rightFrames = 0;
  if (v == 0) in.upFrames = in.downFrames = 0;
  if (in.lockShotFrames > 0) in.autoFireFrames = 0;

  // 5. Recording.
  if (recordingReplay > 0 && stageNumber >= 1) RecordInput(s);

  // 6. Control.
  if (controlsLocked == 0 && player.deathTimer[s] == 0) {
    if (bossDefeated == 0) UpdateFireAndCharge(s);
    int pilot = PilotIndex(s);
    int slow = player.slowLevel[s];
    // Blends the pilot's two speeds by slowLevel out of 16. Pilot 0 at slowLevel 8 moves (8 * 4.7
    // + 8 * 3.196) / 16 = 3.948 px a frame sideways and 0.857 of that vertically, and a diagonal
    // takes 0.7072 of each axis.
    player.moveSpeedX[s] = (Real(16 - slow) * FastSpeed[pilot] + Real(slow) * SlowSpeed[pilot]) * Real(0.0625);
    player.moveSpeedY[s] = player.moveSpeedX[s] * Real(0.857);
    if (h == 0) {
      player.y[s] += Real(v) * player.moveSpeedY[s];
    } else if (v == 0) {
      player.x[s] += Real(h) * player.moveSpeedX[s];
    } else {
      player.x[s] += Real(h) * player.moveSpeedX[s] * Real(0.7072);
      player.y[s] += Real(v) * player.moveSpeedY[s] * Real(0.7072);
    }
    if (stageNumber >= 6 && sceneAuxCounter < 1000) SteerReynard(h, v);
  }

  // 7. The final sequence's aircraft glides.
  if (stageNumber >= 6 && enemy.age[0] < 1000000) GlideReynard(s, h, v);

  // 8. Every frame.
  int& slow = player.slowLevel[s];
  if (slow > 0) slow -= 1;
  if (slow > 16) slow = 16;
  if (player.normalFireTimer[s] > 0) {
    player.normalFireTimer[s] -= 1;
    player.liveNormalShots[s] = 1;
  }
  if (in.shotFrames >= 22 && player.deathTimer[s] == 0 && bossDefeated == 0 && controlsLocked == 0) {
    player.lockShotFrames[s] += 1;
    player.normalFireTimer[s] = 0;
    player.liveLockShots[s] = 1;
  } else {
    player.lockShotFrames[s] = 0;
  }
  if (player.lockShotFrames[s] == 0) player.lastCentreHitTarget[s] = -1;
  if (player.chainTimer[s] > 0) player.chainTimer[s] -= 1;
  if (player.chainTimer[s] == 0) player.chainLength[s] = 0;
  if (player.x[s] > Real(630)) player.x[s] = 630;
  if (player.x[s] < Real(10)) player.x[s] = 10;
  if (player.y[s] < Real(10)) player.y[s] = 10;
  if (player.y[s] > Real(470)) player.y[s] = 470;
  int death = player.deathTimer[s];
  // Fly-in: x follows the death timer from (1000 - 1025) * 180 / 25 + 80 = -100 up to 73 at 1024
  // by integer division, overriding the clamps above.
  if (death >= 1000 && death <= 1024) {
    player.x[s] = (death - 1025) * 180 / 25 + 80;
    slow = 0;
  }
  PlaceLaunchPoints();
  UpdateDamages(s);
}

}  // namespace

void UpdatePlayerControls() {
  WatchPlaybackKeys();
  // tutorialPlayback counts only when odd; any positive sum makes UpdateSide read replay lines
  // instead of live input.
  int playback = demoPlayback + replayPlayback + tutorialPlayback % 2;
  int64_t first = firstPlayer;
  int64_t end = first + playerCount;
  for (int s = 0; s < SideCount; ++s) {
    if (s < first || s >= end) continue;
    currentPlayer = s;
    UpdateSide(s, playback);
  }
}
