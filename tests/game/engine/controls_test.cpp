// Per-side controls: live input, the recorded replay stream and its
// playback, and the ship behaviour that follows from the inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/records.h"
#include "game/engine/bombs.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/stage_state.h"
#include "game/frontend/frontend_state.h"
#include "tests/support/data_dir_fixture.h"

namespace {

// What a side holds on one frame of a script.
struct Held {
  // The tests build Held values with positional braces in this order: up, down, left, right, shot,
  // bomb, autoFire, lockShot, pause. For example {false, false, true, true} holds left and right.
  bool up = false, down = false, left = false, right = false, shot = false, bomb = false, autoFire = false,
       lockShot = false, pause = false;
};

// Shifts and multiplies modulo 2^32 mix the bits of x, and the same input always gives the same
// output, so a script replays identically from f and side alone.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// A busy, varied script: direction segments (opposite pairs included), shot
// taps and holds, auto-fire, lock-shot charges, bombs held for a few frames
// and pause presses.
Held Script(int f, int side) {
  // seg changes once every 23 frames, and the offset of 17 per side moves side 1's changes to
  // other frames. For example, side 0 keeps one seg over frames 0 to 22, while side 1 keeps one
  // over frames 6 to 28, since (6 + 17) / 23 = 1. charge changes once every 70 frames.
  const uint32_t seg = Hash(static_cast<uint32_t>((f + 17 * side) / 23) * 2 + static_cast<uint32_t>(side));
  const uint32_t charge = Hash(static_cast<uint32_t>(f / 70) + 1000u * static_cast<uint32_t>(side + 1));
  Held h{};
  // The four low bits of seg choose the directions independently, so up with down and left with
  // right sometimes come together.
  h.up = seg & 1;
  h.down = seg & 2;
  h.left = seg & 4;
  h.right = seg & 8;
  // Within each 50-frame window, offset by 5 frames per side, the shot is held for the first 0 to
  // 3 frames. When (seg >> 6) % 5 is 0, it is held for the whole segment instead.
  h.shot = (f + 5 * side) % 50 < static_cast<int>((seg >> 4) % 4) || (seg >> 6) % 5 == 0;
  h.autoFire = (seg >> 8) % 3 == 0;
  // The lock-shot is held only in the first 35 frames of a 70-frame block, and only in blocks
  // where charge % 3 is 0.
  h.lockShot = charge % 3 == 0 && f % 70 < 35;
  // The bomb is held for frames 10 to 13 of every 160, so each press lasts 4 frames.
  h.bomb = f % 160 >= 10 && f % 160 < 14;
  // Pause is pressed on multiples of 97, including frame 0.
  h.pause = f % 97 == 0;
  return h;
}

// The counter counts up while the input is held and drops to 0 on release. For example, three held
// frames give 1, 2, 3, and the release gives 0.
void Count(int& counter, bool held) { counter = held ? counter + 1 : 0; }

// Feeds a side's script into the hold counters of its device, as the
// polling does once a frame.
void FeedDevice(int device, const Held& h) {
  // The keyboard branch feeds no auto-fire or lock-shot counters, so on the keyboard those two
  // inputs of the script are dropped.
  if (device == Keyboard) {
    Count(keyboardState.upFrames, h.up);
    Count(keyboardState.downFrames, h.down);
    Count(keyboardState.leftFrames, h.left);
    Count(keyboardState.rightFrames, h.right);
    Count(keyboardState.zFrames, h.shot);
    Count(keyboardState.xFrames, h.bomb);
    Count(keyboardState.spaceFrames, h.pause);
    return;
  }
  // Any device other than Keyboard is used as an index into padState.
  PadState& pad = padState[device];
  Count(pad.upFrames, h.up);
  Count(pad.downFrames, h.down);
  Count(pad.leftFrames, h.left);
  Count(pad.rightFrames, h.right);
  Count(pad.actionFrames[ShotAction], h.shot);
  Count(pad.actionFrames[BombAction], h.bomb);
  Count(pad.actionFrames[AutoFireAction], h.autoFire);
  Count(pad.actionFrames[LockShotAction], h.lockShot);
  Count(pad.actionFrames[PauseAction], h.pause);
}

// Everything a frame leaves that the replay must reproduce.
struct FrameState {
  int input[2][8];
  double x[2], y[2];
  int slowLevel[2], normalFireTimer[2], lockShotFrames[2], bombs[2], animationFrame[2], chargePoseTimer[2];
  int normalShotDamage[2];
  // The defaulted comparison checks every member, with the doubles compared exactly, so playback
  // has to reproduce the positions bit for bit.
  bool operator==(const FrameState&) const = default;
};

FrameState Snapshot() {
  FrameState f{};
  // Both sides are captured even in a one-player run, so the idle side must match as well.
  for (int s = 0; s < 2; ++s) {
    const SideInput& in = sideInput[s];
    const int values[8] = {in.upFrames,   in.downFrames, in.leftFrames,     in.rightFrames,
                           in.shotFrames, in.bombFrames, in.autoFireFrames, in.lockShotFrames};
    for (int i = 0; i < 8; ++i) f.input[s][i] = values[i];
    f.x[s] = player.x[s].Value();
    f.y[s] = player.y[s].Value();
    f.slowLevel[s] = player.slowLevel[s];
    f.normalFireTimer[s] = player.normalFireTimer[s];
    f.lockShotFrames[s] = player.lockShotFrames[s];
    f.bombs[s] = player.bombs[s];
    f.animationFrame[s] = player.animationFrame[s];
    f.chargePoseTimer[s] = player.chargePoseTimer[s];
    f.normalShotDamage[s] = player.normalShotDamage[s];
  }
  return f;
}

class ControlsTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ClearState();
  }
  void TearDown() override {
    CloseDataFile();
    ClearState();
    DataDirTest::TearDown();
  }
  static void ClearState() {
    // ClearState rebuilds the tables from value-initialised objects and then sets the fixed
    // defaults. It runs in SetUp, in TearDown and at the start of each case, so no case sees
    // another case's state.
    player = PlayerTable{};
    bomb = BombTable{};
    enemy = EnemyTable{};
    for (auto& in : sideInput) in = SideInput{};
    keyboardState = KeyboardState{};
    for (auto& pad : padState) pad = PadState{};
    bombActive = bombOwner = bossInvulnerable = bossDefeated = controlsLocked = 0;
    demoPlayback = replayPlayback = tutorialPlayback = recordingReplay = 0;
    replayAbortPrompt = playbackExitFade = 0;
    recordedFrameCount = 0;
    sceneAuxCounter = 0;
    stageNumber = 1;
    playFrame = 0;
    playerCount = 1;
    firstPlayer = 0;
    // A padCount of 2 keeps both pads counted, which the Pad1 and Pad2 devices below rely on.
    padCount = 2;
    pilotOfSide[0] = pilotOfSide[1] = Zozuve;
    sideInputDevice[0] = Pad1;
    sideInputDevice[1] = Pad2;
  }
  // A new game's ships: x 100, y 120 + 240 x side.
  static void PlaceShips() {
    for (int s = 0; s < 2; ++s) {
      player.x[s] = 100;
      player.y[s] = 120 + 240 * s;
      player.bombs[s] = 3;
      player.lives[s] = 2;
    }
  }
  // One frame of a run: the bombs of the script end every 100 frames.
  static void Frame(int f) {
    // At f % 100 == 99 the bomb table is emptied and bombActive is cleared, so a later bomb press
    // in the script finds no bomb running.
    if (f % 100 == 99) {
      bombActive = 0;
      bomb = BombTable{};
    }
    UpdatePlayerControls();
    playFrame += 1;
  }
  // One live frame with the side's pad holding `h`.
  static void PadFrame(int side, const Held& h) {
    FeedDevice(sideInputDevice[side], h);
    UpdatePlayerControls();
    playFrame += 1;
  }
};

struct RunSetup {
  const char* name;
  int playerCount, firstPlayer;
  int device[2], pilot[2], shotPower[2];
};

TEST_F(ControlsTest, RecordedRunPlaysBackFrameForFrame) {
  const RunSetup setups[] = {
      {"one side on pad 1", 1, 0, {Pad1, Pad2}, {Zuro, Zozuve}, {2, 0}},
      {"one side, second player's side, keyboard", 1, 1, {Pad1, Keyboard}, {Zozuve, Zezu}, {0, 4}},
      {"two sides", 2, 0, {Pad1, Pad2}, {Zezu, Zozuve}, {1, 3}},
      {"two sides, keyboard and pad", 2, 0, {Keyboard, Pad2}, {Zozuve, Zuro}, {4, 4}},
  };
  const int frames = 700;
  const int extra = 40;  // played on after the recording ends
  for (const auto& setup : setups) {
    SCOPED_TRACE(setup.name);
    ClearState();
    playerCount = setup.playerCount;
    firstPlayer = setup.firstPlayer;
    for (int s = 0; s < 2; ++s) {
      sideInputDevice[s] = setup.device[s];
      pilotOfSide[s] = setup.pilot[s];
    }
    PlaceShips();
    for (int s = 0; s < 2; ++s) player.shotPower[s] = setup.shotPower[s];
    // Both sides start with the shot locked out, so the shot waits for a release first, as
    // KeyboardShotWaitsForARelease shows for the keyboard.
    sideInput[0].shotLockout = sideInput[1].shotLockout = 1;
    MakeDateStamp();
    ASSERT_TRUE(OpenReplayRecording());
    WriteReplayHeader();
    recordingReplay = 1;

    std::vector<FrameState> recorded;
    int launches = 0, lockShots = 0;
    for (int f = 0; f < frames; ++f) {
      for (int s = 0; s < 2; ++s) FeedDevice(setup.device[s], Script(f, s));
      const int bombsBefore = player.bombs[0] + player.bombs[1];
      Frame(f);
      // A launch is counted as the drop in the two sides' combined bomb stock over the frame.
      launches += bombsBefore - (player.bombs[0] + player.bombs[1]);
      // lockShotFrames equal to 1 marks the frame a lock shot fires, which happens on the 11th
      // held frame in ShotLockShotAndBomb.
      for (int s = 0; s < 2; ++s) lockShots += player.lockShotFrames[s] == 1;
      recorded.push_back(Snapshot());
    }
    CloseDataFile();
    // For example, two players over 700 frames give 1400 lines.
    EXPECT_EQ(recordedFrameCount, frames * setup.playerCount) << "one line per frame and side";
    EXPECT_GT(launches, 0);
    EXPECT_GT(lockShots, 0);
    const int active = setup.firstPlayer;
    EXPECT_NE(recorded.back().x[active], 100.0) << "the ship moved";
    // The playback below opens rep00.dat from the data directory.
    ASSERT_EQ(SaveReplayFromRecording(0, 0, 0, recordedFrameCount), 0);

    // Playback from the same start state; the devices hold something else.
    ClearState();
    PlaceShips();
    padCount = 2;
    replayPlayback = 1;
    ASSERT_TRUE(OpenReplayPlayback("data\\replay\\rep00.dat"));
    ReadReplayHeader();
    EXPECT_EQ(playerCount, setup.playerCount);
    EXPECT_EQ(firstPlayer, setup.firstPlayer);
    for (int f = 0; f < frames; ++f) {
      // Playback feeds a different script, shifted by 31 frames and with the sides swapped. A
      // frame-for-frame match therefore means the inputs came from the file, not from the devices.
      for (int s = 0; s < 2; ++s) FeedDevice(setup.device[s], Script(f + 31, 1 - s));
      Frame(f);
      const FrameState now = Snapshot();
      // ASSERT stops the case at the first frame that differs, and the message names that frame.
      ASSERT_TRUE(now == recorded[static_cast<size_t>(f)]) << "frame " << f;
    }
    // The recording has ended: nothing is held, the ships stand still.
    const FrameState last = Snapshot();
    for (int f = frames; f < frames + extra; ++f) {
      Frame(f);
      const FrameState now = Snapshot();
      for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 8; ++i) EXPECT_EQ(now.input[s][i], 0) << "frame " << f;
        EXPECT_EQ(now.x[s], last.x[s]);
        EXPECT_EQ(now.y[s], last.y[s]);
      }
    }
    CloseDataFile();
  }
}

TEST_F(ControlsTest, NoStageNoLines) {
  ASSERT_TRUE(OpenReplayRecording());
  recordingReplay = 1;
  stageNumber = 0;
  sideInput[0].shotFrames = 9;
  sideInput[0].pauseFrames = 4;
  sideInput[0].shotLockout = 1;
  // Up, shot and pause are held; with stageNumber at 0, the counters are zeroed and no line is
  // written, while the lockout is kept.
  PadFrame(0, {true, false, false, false, true, false, false, false, true});
  EXPECT_EQ(recordedFrameCount, 0);
  EXPECT_EQ(sideInput[0].shotFrames, 0);
  EXPECT_EQ(sideInput[0].pauseFrames, 0);
  EXPECT_EQ(sideInput[0].upFrames, 0);
  EXPECT_EQ(sideInput[0].shotLockout, 1);
  stageNumber = 1;
  PadFrame(0, {true, false, false, false, true, false, false, false, true});
  EXPECT_EQ(recordedFrameCount, 1);
  CloseDataFile();
  // The file holds the single line from the stage-1 frame, and no pause input appears in it.
  EXPECT_EQ(ReadFile("data/reptmp.dat"), "1 1\n") << "pause is never recorded";
}

TEST_F(ControlsTest, OppositeDirectionsCancel) {
  PlaceShips();
  player.x[0] = 300;
  player.y[0] = 200;
  // With left and right held together, both counters stay at 0 and the ship does not move, for two
  // frames in a row.
  PadFrame(0, {false, false, true, true});
  PadFrame(0, {false, false, true, true});
  EXPECT_EQ(sideInput[0].leftFrames, 0);
  EXPECT_EQ(sideInput[0].rightFrames, 0);
  EXPECT_EQ(player.x[0], Real(300));
  PadFrame(0, {false, false, false, true});
  EXPECT_EQ(sideInput[0].rightFrames, 1) << "the kept key restarts at 1";
  // A single held direction moves the ship 4.7 a frame along one axis.
  EXPECT_EQ(player.x[0], Real(300) + Real(4.7));
  PadFrame(0, {true, true, false, true});
  EXPECT_EQ(sideInput[0].upFrames + sideInput[0].downFrames, 0);
  EXPECT_EQ(player.y[0], Real(200));
  // With up and right held, y drops by 4.7 × 0.857 × 0.7072, about 2.85.
  PadFrame(0, {true, false, false, true});
  // A diagonal: both axes scaled by 0.7072.
  EXPECT_EQ(player.y[0], Real(200) - Real(4.7) * Real(0.857) * Real(0.7072));
}

TEST_F(ControlsTest, ShotLockShotAndBomb) {
  PlaceShips();
  // Holding the lock-shot action from rest.
  const Held lock = {false, false, false, false, false, false, false, true};
  for (int k = 1; k <= 11; ++k) {
    PadFrame(0, lock);
    // The lock-shot input drives shotFrames starting from 12 on its first frame (k + 11). The shot
    // fires on the 11th frame, when shotFrames reaches 22, and the normal fire timer stays at 0
    // throughout.
    EXPECT_EQ(sideInput[0].shotFrames, k + 11);
    EXPECT_EQ(player.lockShotFrames[0], k == 11 ? 1 : 0) << "frame " << k;
    EXPECT_EQ(player.normalFireTimer[0], 0);
  }
  EXPECT_EQ(player.liveLockShots[0], 1);
  PadFrame(0, {});
  EXPECT_EQ(player.lockShotFrames[0], 0);
  EXPECT_EQ(player.lastCentreHitTarget[0], -1);

  // A tap keeps the normal shot firing; auto-fire alone fires continuously.
  ClearState();
  PlaceShips();
  PadFrame(0, {false, false, false, false, true});
  EXPECT_EQ(player.normalFireTimer[0], 15);  // 16, then one frame counted
  EXPECT_EQ(player.liveNormalShots[0], 1);
  PadFrame(0, {});
  EXPECT_EQ(player.normalFireTimer[0], 14);
  PadFrame(0, {false, false, false, false, false, false, true});
  // Auto-fire alone sets the fire timer to 3 on this frame.
  EXPECT_EQ(player.normalFireTimer[0], 3);
  // Shot tapped while auto-fire was pressed: the shot jumps to 11.
  PadFrame(0, {false, false, false, false, true, false, true});
  EXPECT_EQ(sideInput[0].shotFrames, 11);
  EXPECT_EQ(player.normalFireTimer[0], 4);

  // A held bomb launches once.
  ClearState();
  PlaceShips();
  const Held bombHeld = {false, false, false, false, false, true};
  // bombFrames is 1 on the press and then stays at 2 while the bomb is held.
  const int expected[] = {1, 2, 2, 2};
  for (int k = 0; k < 4; ++k) {
    PadFrame(0, bombHeld);
    EXPECT_EQ(sideInput[0].bombFrames, expected[k]);
    if (k == 0) {
      EXPECT_EQ(bombActive, 1);
      EXPECT_EQ(bombOwner, 0);
      EXPECT_EQ(player.bombLaunchHold[0], 1);
      EXPECT_EQ(bomb.state[3], 1) << "four bombs for this pilot";
      bombActive = 0;  // even with the bomb over, holding does not launch again
    }
  }
  EXPECT_EQ(player.bombs[0], 2);
}

TEST_F(ControlsTest, SlowLevelFollowsTheHeldShot) {
  PlaceShips();
  const Held shot = {false, false, false, false, true};
  for (int k = 1; k <= 30; ++k) {
    PadFrame(0, shot);
    // The level stays at 0 for the first 6 frames and then rises by 1 a frame up to 16. For
    // example, k = 7 gives 1 and k = 22 gives the cap of 16.
    const int expected = k < 7 ? 0 : (k - 6 > 16 ? 16 : k - 6);
    EXPECT_EQ(player.slowLevel[0], expected) << "frame " << k;
  }
  // The speed is taken between the shot's +2 and the cap at 16.
  EXPECT_EQ(player.moveSpeedX[0], (Real(-2) * Real(4.7) + Real(18) * Real(3.196)) * Real(0.0625));
  // Sixteen released frames bring the level from 16 back to 0.
  for (int k = 1; k <= 16; ++k) PadFrame(0, {});
  EXPECT_EQ(player.slowLevel[0], 0);
}

TEST_F(ControlsTest, KeyboardShotWaitsForARelease) {
  PlaceShips();
  sideInputDevice[0] = Keyboard;
  sideInput[0].shotLockout = 1;
  const Held z = {false, false, false, false, true};
  PadFrame(0, z);
  PadFrame(0, z);
  // On the keyboard, with the lockout set, a held Z does not count until Z is released.
  EXPECT_EQ(sideInput[0].shotFrames, 0);
  PadFrame(0, {});
  EXPECT_EQ(sideInput[0].shotLockout, 0);
  PadFrame(0, z);
  EXPECT_EQ(sideInput[0].shotFrames, 1);
}

TEST_F(ControlsTest, DamagesByPilotPowerAndPlayers) {
  struct Case {
    int pilot, power, players;
    int lockCentre, lock, normal;
  };
  // Each case lists pilot, shot power and players, then the expected lock-centre, lock and normal
  // damages. Zuro's lock damage is 49 at both power 2 and power 4 with two players.
  const Case cases[] = {
      {Zozuve, 2, 1, 51, 38, 38}, {Zozuve, 1, 1, 39, 28, 29}, {Zezu, 0, 1, 17, 31, 22},
      {Zuro, 4, 2, 33, 49, 23},   {Zezu, 4, 1, 35, 51, 32},   {Zuro, 2, 2, 26, 49, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("pilot " + std::to_string(c.pilot) + " power " + std::to_string(c.power));
    ClearState();
    PlaceShips();
    playerCount = c.players;
    pilotOfSide[0] = c.pilot;
    player.shotPower[0] = c.power;
    // A single call with no input held is enough to set all three damages.
    UpdatePlayerControls();
    EXPECT_EQ(player.lockCentreShotDamage[0], c.lockCentre);
    EXPECT_EQ(player.lockShotDamage[0], c.lock);
    EXPECT_EQ(player.normalShotDamage[0], c.normal);
  }
}

TEST_F(ControlsTest, EntryFlyInAndBounds) {
  PlaceShips();
  // A deathTimer of 1000 keeps the ship off screen at x -100 and clears slowLevel. At 1024 the
  // ship is at x 73.
  player.deathTimer[0] = 1000;
  player.slowLevel[0] = 9;
  UpdatePlayerControls();
  EXPECT_EQ(player.x[0], Real(-100));
  EXPECT_EQ(player.slowLevel[0], 0);
  player.deathTimer[0] = 1024;
  UpdatePlayerControls();
  EXPECT_EQ(player.x[0], Real(73));

  player.deathTimer[0] = 0;
  // A ship out of bounds at (700, -5) is moved back to (630, 10).
  player.x[0] = 700;
  player.y[0] = -5;
  UpdatePlayerControls();
  EXPECT_EQ(player.x[0], Real(630));
  EXPECT_EQ(player.y[0], Real(10));
}

TEST_F(ControlsTest, PlaybackKeyWatch) {
  PlaceShips();
  replayPlayback = 1;
  // A zFrames of 1 is a fresh press and opens the abort prompt. A prompt that is already counting
  // is left as it is, and a held Z (2) does not open the prompt.
  keyboardState.zFrames = 1;
  UpdatePlayerControls();
  EXPECT_EQ(replayAbortPrompt, 1);
  replayAbortPrompt = 7;  // the prompt counts on
  keyboardState.zFrames = 1;
  UpdatePlayerControls();
  EXPECT_EQ(replayAbortPrompt, 7);
  EXPECT_EQ(playbackExitFade, 0);
  keyboardState.zFrames = 2;  // held, not pressed
  replayAbortPrompt = 0;
  UpdatePlayerControls();
  EXPECT_EQ(replayAbortPrompt, 0);

  ClearState();
  demoPlayback = 1;
  padCount = 1;
  // With padCount at 1, only pad index 0 is watched, and a held pause on it starts the exit fade
  // without opening the prompt.
  padState[1].actionFrames[ShotAction] = 5;  // pad 2 is not counted
  UpdatePlayerControls();
  EXPECT_EQ(playbackExitFade, 0);
  padState[0].actionFrames[PauseAction] = 5;  // held counts for pads
  UpdatePlayerControls();
  EXPECT_EQ(playbackExitFade, 1);
  EXPECT_EQ(replayAbortPrompt, 0);
}

TEST_F(ControlsTest, FinalSequenceSteersTheAircraft) {
  PlaceShips();
  stageNumber = 6;
  // In stage 6 the direction input steers enemy row 0. Its x velocity is kept in enemy.x[1], and
  // holding right for 60 frames leaves that velocity between 0.5 and 0.558.
  enemy.x[0] = 465;
  enemy.y[0] = 230;
  const Held right = {false, false, false, true};
  for (int k = 0; k < 60; ++k) PadFrame(0, right);
  EXPECT_GT(enemy.x[1], Real(0.5));
  EXPECT_LE(enemy.x[1], Real(0.54) + Real(0.018));
  EXPECT_GT(enemy.x[0], Real(465));
  // Released: the velocity decays and the aircraft drifts back.
  for (int k = 0; k < 400; ++k) PadFrame(0, {});
  EXPECT_LT(Fabs(enemy.x[1]), Real(0.2));
  EXPECT_LT(Fabs(enemy.x[0] - Real(465)), Real(10));
  // Age 1,000,000 stops it.
  enemy.age[0] = 1000000;
  const Real x = enemy.x[0];
  enemy.x[1] = 3;
  // Even with a velocity of 3 and right held, x stays where it was.
  PadFrame(0, right);
  EXPECT_EQ(enemy.x[0], x);
}

}  // namespace
