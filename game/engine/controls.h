// Per-side controls: live input or a replay's lines into each side's
// SideInput, the recording of those lines, and the ship's steering.
#pragma once

// SideInputTable: hold counters per side (0 = first player, 1 = second).
struct SideInput {
  int upFrames;
  int downFrames;
  int leftFrames;
  int rightFrames;
  int shotFrames;
  int bombFrames;      // never above 2
  int autoFireFrames;  // 0 while the lock shot is held
  int lockShotFrames;
  int pauseFrames;     // never recorded
  int shotLockout;     // 1 = the keyboard shot key counts as released until let go
};
extern SideInput sideInput[2];

// Bits of a ReplayFrameInput line: direction bits, then button bits.
enum ReplayDirectionBit : int { UpBit = 1, DownBit = 2, LeftBit = 4, RightBit = 8 };
enum ReplayButtonBit : int { ShotBit = 1, AutoFireBit = 2, BombBit = 4, LockShotBit = 8 };

// Above 0: no side steers or fires from its input.
extern int controlsLocked;
// Frame lines written to the recording.
extern int recordedFrameCount;
// 1 once a frame line of the replay being played could not be read (no
// stream, a line that is not one, or the lines ran out); cleared when a
// replay is opened for playback and by the new-game reset.
extern int replayLinesEnded;

// One frame of every active side's controls; called by the stage drivers,
// the final sequence and the tutorial right after UpdateFramePhases.
void UpdatePlayerControls();
