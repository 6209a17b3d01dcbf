// The way into an arcade game: the start screen's presses, the pilot
// selection for one and two players, and the state of the new game with its
// recording. Input is given by setting the hold counters directly (1 = pressed
// this frame); the "2" key goes through the kit.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/start_select.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/data_dir_fixture.h"

namespace {

// Fills a struct tm with one fixed moment so every date stamp the tests read is predictable; the
// memset zeroes the fields not set here, such as the seconds. SetUp installs it through
// SetCalendarSource.
int FixedCalendar(struct tm* out) {
  std::memset(out, 0, sizeof *out);
  out->tm_year = 2024 - 1900;
  out->tm_mon = 2;  // March
  out->tm_mday = 7;
  out->tm_hour = 9;
  out->tm_min = 5;
  return 0;
}

// Hard has no flag of its own, so SetDifficulty(Hard) clears all four flags, and any other level
// sets exactly one.
void SetDifficulty(int difficulty) {
  easyFlag = difficulty == Easy;
  normalFlag = difficulty == Normal;
  veryHardFlag = difficulty == VeryHard;
  extremeFlag = difficulty == Extreme;
}

// Value-initialised states zero every hold counter, so no key or pad button counts as pressed.
void ReleaseAll() {
  keyboardState = KeyboardState{};
  padState[0] = padState[1] = PadState{};
}

// Presses of one frame.
enum Press : int {
  // Each press is its own bit, so one frame's presses combine with | and SetPresses tests each
  // with &.
  None = 0,
  Enter = 1,
  KeyZ = 2,
  KeyX = 4,
  Right = 8,
  Left = 16,
  Pad1Shot = 32,
  Pad1Bomb = 64,
  Pad2Shot = 128,
  Pad2Bomb = 256,
  Pad1Right = 512,
  Pad1Left = 1024,
};

// Clears everything first, so any bit not given reads as released. A set bit becomes a hold
// counter of 1, meaning pressed on this very frame. Pad shot and bomb are set per action in
// actionFrames, not per physical button.
void SetPresses(int p) {
  ReleaseAll();
  keyboardState.enterFrames = (p & Enter) ? 1 : 0;
  keyboardState.zFrames = (p & KeyZ) ? 1 : 0;
  keyboardState.xFrames = (p & KeyX) ? 1 : 0;
  keyboardState.rightFrames = (p & Right) ? 1 : 0;
  keyboardState.leftFrames = (p & Left) ? 1 : 0;
  padState[0].actionFrames[ShotAction] = (p & Pad1Shot) ? 1 : 0;
  padState[0].actionFrames[BombAction] = (p & Pad1Bomb) ? 1 : 0;
  padState[1].actionFrames[ShotAction] = (p & Pad2Shot) ? 1 : 0;
  padState[1].actionFrames[BombAction] = (p & Pad2Bomb) ? 1 : 0;
  padState[0].rightFrames = (p & Pad1Right) ? 1 : 0;
  padState[0].leftFrames = (p & Pad1Left) ? 1 : 0;
}

// The kit starts once for the whole suite, with null video and a manual clock, so each test can
// choose the millisecond count that seeds the starting pilot.
class StartSelectTest : public DataDirTest {
 protected:
  static void SetUpTestSuite() {
    KitTestSetNullVideo(1);
    KitTestUseManualClock(1);
    ASSERT_EQ(KitStart(), 0);
  }
  static void TearDownTestSuite() {
    KitEnd();
    KitTestUseManualClock(0);
    KitTestSetNullVideo(0);
  }

  // Releases the kit's "2" key and pumps messages so a key held by an earlier case cannot choose
  // side 1. Defaults are Hard, two players allowed, no recording and two pads.
  void SetUp() override {
    DataDirTest::SetUp();
    SetCalendarSource(FixedCalendar);
    KitTestSetClock(0);
    KitTestInjectKey(KitKey2, 0);
    KitPumpMessages();
    ReleaseAll();
    SetDifficulty(Hard);
    twoPlayerForbidden = 0;
    createReplays = 0;
    padCount = 2;
    ResetNewGame();
    ResetFrontEndState();
    ResetObjectTables();
  }
  // Closes any recording a test left open and removes the fixed calendar before the base fixture's
  // teardown runs.
  void TearDown() override {
    KitTestInjectKey(KitKey2, 0);
    KitPumpMessages();
    ReleaseAll();
    CloseDataFile();
    SetCalendarSource(nullptr);
    gameMode = Attract;
    sceneFrame = 0;
    DataDirTest::TearDown();
  }

  // Runs the start screen from its first frame up to frame `last` without
  // presses.
  static void StartScreenUpTo(int last) {
    // The loop relies on RunStartScreen advancing sceneFrame. With nothing pressed, the mode stays
    // StartScreen.
    gameMode = StartScreen;
    sceneFrame = 0;
    ReleaseAll();
    while (sceneFrame < last) RunStartScreen();
  }
  // One frame of the start screen with the given presses.
  static void StartScreenFrame(int presses) {
    // Releasing after the frame makes every press last exactly one frame.
    SetPresses(presses);
    RunStartScreen();
    ReleaseAll();
  }

  // Enters the pilot selection as the start screen leaves it.
  static void EnterSelection(int side, int device) {
    // Sets up the one-player state the start screen leaves behind. keyboardTaken records that a
    // side plays on the keyboard, which later refuses a keyboard join.
    playerCount = 1;
    firstPlayer = side;
    sideInputDevice[side] = device;
    keyboardTaken = device == Keyboard ? 1 : 0;
    gameMode = PilotSelect;
    sceneFrame = 0;
  }
  // Runs selection frames up to frame `last`; `presses` gives each frame's.
  static void SelectUpTo(int last, const std::function<int(int)>& presses = nullptr) {
    // The callback gets the number of the frame about to run, so `f == 56` presses on frame 56.
    // The loop also ends once the mode leaves PilotSelect, which lets SelectUpTo(200) stop at the
    // game start.
    while (gameMode == PilotSelect && sceneFrame < last) {
      SetPresses(presses ? presses(sceneFrame + 1) : None);
      RunPilotSelect();
    }
    ReleaseAll();
  }
};

// Start screen ---------------------------------------------------------------

TEST_F(StartSelectTest, StartPressesAreTakenFromFrame43) {
  gameMode = StartScreen;
  sceneFrame = 0;
  // Frames 1 to 42 ignore even a cancel, while the screen's second counter keeps pace with
  // sceneFrame.
  for (int f = 1; f <= 42; ++f) StartScreenFrame(Enter | Pad1Shot | KeyX);
  EXPECT_EQ(gameMode, StartScreen);
  EXPECT_EQ(sceneAuxCounter, 0);
  EXPECT_EQ(sceneSubFrame, 42) << "the screen's second counter follows sceneFrame";
  StartScreenFrame(Enter);
  EXPECT_EQ(gameMode, PilotSelect);
  EXPECT_EQ(sceneFrame, 0);
}

TEST_F(StartSelectTest, StartPressChoosesDeviceAndSide) {
  struct Case {
    int presses;
    bool holdTwo;
    int device;
    int keyboardTaken;
    int side;
  };
  // Holding "2" puts the single player on side 1. When several devices press on one frame, the
  // device tested last wins: Pad1 beats the keyboard, and Pad2 beats Pad1.
  const Case cases[] = {
      {Enter, false, Keyboard, 1, 0},
      {KeyZ, false, Keyboard, 1, 0},
      {Pad1Shot, false, Pad1, 0, 0},
      {Pad2Shot, false, Pad2, 0, 0},
      {Enter | Pad1Shot, false, Pad1, 0, 0},  // the later test wins
      {Pad1Shot | Pad2Shot, false, Pad2, 0, 0},
      {Enter, true, Keyboard, 1, 1},
      {Pad1Shot, true, Pad1, 0, 1},
      {Pad2Shot, true, Pad2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "presses " << c.presses << " two " << c.holdTwo);
    StartScreenUpTo(50);
    // Both devices are set to -1 so the test can see which side was written, and playerCount is
    // set to 2 so its reset to 1 is visible.
    sideInputDevice[0] = sideInputDevice[1] = -1;
    playerCount = 2;
    KitTestInjectKey(KitKey2, c.holdTwo ? 1 : 0);
    KitPumpMessages();
    StartScreenFrame(c.presses);
    ASSERT_EQ(gameMode, PilotSelect);
    EXPECT_EQ(playerCount, 1);
    EXPECT_EQ(firstPlayer, c.side);
    EXPECT_EQ(startPlayerCount, 1);
    EXPECT_EQ(startFirstPlayer, c.side);
    EXPECT_EQ(sideInputDevice[c.side], c.device);
    EXPECT_EQ(sideInputDevice[1 - c.side], -1) << "the other side's device is left alone";
    EXPECT_EQ(keyboardTaken, c.keyboardTaken);
    EXPECT_EQ(titleMenuCursor, 0);
  }
}

TEST_F(StartSelectTest, StartFixesRunLimitsByDifficulty) {
  // Indexed by difficulty from Easy, so the first three levels share 280. The limits are set to -1
  // first, which proves the start press writes them.
  const int expected[5] = {280, 280, 280, 370, 1200};
  for (int d = Easy; d <= Extreme; ++d) {
    SetDifficulty(d);
    StartScreenUpTo(43);
    enemyBulletLimit = scoreItemLimit = extremeRules = -1;
    StartScreenFrame(Enter);
    EXPECT_EQ(enemyBulletLimit, expected[d]) << d;
    EXPECT_EQ(scoreItemLimit, expected[d]) << d;
    EXPECT_EQ(extremeRules, d == Extreme ? 1 : 0) << d;
  }
}

TEST_F(StartSelectTest, CancelWinsOverStartAndFadesBackToTheTitle) {
  // A temporary recording is written here so the test can show that leaving by cancel deletes it.
  WriteFile("data/reptmp.dat", "1 0\n");
  StartScreenUpTo(60);
  // Cancel is checked ahead of the start presses on the same frame. The cursor value 1 marks the
  // fade back to the title.
  StartScreenFrame(KeyX | Enter | Pad1Shot);
  EXPECT_EQ(gameMode, StartScreen);
  EXPECT_EQ(titleMenuCursor, 1);
  // The fade (29 frames with the cancel's own) takes no press.
  for (int i = 0; i < 27; ++i) {
    StartScreenFrame(Enter | Pad2Shot);
    ASSERT_EQ(gameMode, StartScreen) << i;
  }
  // The cancel frame, 27 fade frames and this frame make up the 29 frames of the fade.
  StartScreenFrame(Enter);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(titleMenuCursor, 0) << "the title menu opens on Arcade";
  EXPECT_FALSE(Exists("data/reptmp.dat"));
}

TEST_F(StartSelectTest, PadCancelAlsoCancels) {
  for (int cancel : {Pad1Bomb, Pad2Bomb}) {
    StartScreenUpTo(43);
    StartScreenFrame(cancel);
    // A pad bomb puts the screen in the same cancel state as X, with sceneAuxCounter at 2.
    EXPECT_EQ(sceneAuxCounter, 2) << cancel;
    EXPECT_EQ(titleMenuCursor, 1) << cancel;
  }
}

// Pilot selection --------------------------------------------------------------

TEST_F(StartSelectTest, StartingPilotComesFromTheClock) {
  for (int step = 0; step < 7; ++step) {
    // 147 is 21 times 7, so adding 147*3 leaves (ms / 21) mod 7 unchanged, and the +20 stays
    // inside the same 21 ms block. For example, step 2 gives 503 ms: 503 / 21 = 23, and 23 mod 7 =
    // 2.
    KitTestSetClock(21 * step + 20 + 147 * 3);  // (ms / 21) mod 7 = step
    EnterSelection(0, Keyboard);
    SelectUpTo(1);
    EXPECT_EQ(pilotSelect.pilotCursor[0], PilotCursorBase + step);
    EXPECT_EQ(pilotSelect.pilotCursor[1], PilotCursorBase + step);
    EXPECT_EQ(playerCount, 1);
  }
}

TEST_F(StartSelectTest, MovesFromFrame56AndConfirmationsFromFrame51) {
  EnterSelection(0, Keyboard);
  // Alternating presses up to frame 55 must not move the cursor.
  SelectUpTo(55, [](int f) { return f % 2 ? Right : Left; });
  EXPECT_EQ(pilotSelect.pilotCursor[0], PilotCursorBase) << "no move before frame 56";
  SelectUpTo(56, [](int) { return Right; });
  EXPECT_EQ(pilotSelect.pilotCursor[0], PilotCursorBase + 1);
  // The next move needs more than 7 frames.
  SelectUpTo(63, [](int) { return Left; });
  EXPECT_EQ(pilotSelect.pilotCursor[0], PilotCursorBase + 1);
  SelectUpTo(64, [](int) { return Left; });
  EXPECT_EQ(pilotSelect.pilotCursor[0], PilotCursorBase);
  SelectUpTo(65, [](int) { return Left; });
  EXPECT_EQ(pilotSelect.pilotCursor[0], PilotCursorBase);

  // A pad side moves with the pad's directions.
  EnterSelection(1, Pad1);
  // The cursor may go below PilotCursorBase. A left move records slideDirection -1.
  SelectUpTo(56, [](int f) { return f == 56 ? Pad1Left : None; });
  EXPECT_EQ(pilotSelect.pilotCursor[1], PilotCursorBase - 1);
  EXPECT_EQ(pilotSelect.slideDirection[1], -1);

  EnterSelection(0, Pad1);
  SelectUpTo(50, [](int) { return Pad1Shot; });
  EXPECT_EQ(pilotSelect.confirmTimer[0], 0) << "no confirmation before frame 51";
  SelectUpTo(51, [](int) { return Pad1Shot; });
  EXPECT_GT(pilotSelect.confirmTimer[0], 0);
  // With one player, a single confirmation completes the selection and sets sceneSubFrame to 1.
  EXPECT_EQ(sceneSubFrame, 1);
}

TEST_F(StartSelectTest, OnePlayerOnSide1StartsTheGameHundredFramesAfterConfirming) {
  // 42 ms gives step 2, so the cursor starts on pilot 2, and one Right on frame 60 wraps it to
  // pilot 0.
  KitTestSetClock(21 * 2);
  EnterSelection(1, Keyboard);
  SelectUpTo(60, [](int f) { return f == 60 ? Right : None; });  // pilot 2 -> 0
  SelectUpTo(70, [](int f) { return f == 70 ? Enter : None; });
  EXPECT_EQ(sceneSubFrame, 1);
  EXPECT_EQ(pilotOfSide[1], Zozuve);
  EXPECT_EQ(pilotOfSide[0], 0);
  // Nothing changes any more.
  SelectUpTo(169, [](int) { return KeyX | Left | Pad1Shot; });
  EXPECT_EQ(gameMode, PilotSelect);
  EXPECT_EQ(pilotOfSide[1], Zozuve);
  EXPECT_EQ(playerCount, 1);
  SelectUpTo(170);
  EXPECT_EQ(gameMode, Stage1);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(playerCount, 1);
  EXPECT_EQ(firstPlayer, 1);
  EXPECT_EQ(startFirstPlayer, 1);
}

TEST_F(StartSelectTest, JoinsByPadOrKeyboardFromFrame41) {
  struct Case {
    int firstSide;
    int firstDevice;
    int joinPress;
    int joinDevice;
    int keyboardTakenAfter;
  };
  // A keyboard join sets keyboardTaken. A pad joining a keyboard player leaves it at 1, and Pad2
  // joining Pad1 leaves it at 0.
  const Case cases[] = {
      {0, Keyboard, Pad1Shot, Pad1, 1}, {1, Keyboard, Pad2Shot, Pad2, 1}, {0, Pad1, Enter, Keyboard, 1},
      {1, Pad2, KeyZ, Keyboard, 1},     {0, Pad1, Pad2Shot, Pad2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first side " << c.firstSide << " join " << c.joinPress);
    EnterSelection(c.firstSide, c.firstDevice);
    SelectUpTo(40, [&](int) { return c.joinPress; });
    ASSERT_EQ(playerCount, 1) << "no join before frame 41";
    SelectUpTo(41, [&](int) { return c.joinPress; });
    EXPECT_EQ(playerCount, 2);
    // Whichever side joins, firstPlayer becomes 0 once there are two players.
    EXPECT_EQ(firstPlayer, 0) << "two players always start at side 0";
    EXPECT_EQ(sideInputDevice[1 - c.firstSide], c.joinDevice);
    EXPECT_EQ(sideInputDevice[c.firstSide], c.firstDevice);
    EXPECT_EQ(keyboardTaken, c.keyboardTakenAfter);
  }
}

TEST_F(StartSelectTest, RefusedJoins) {
  // Enter and Z together is no keyboard join; a taken keyboard cannot join;
  // a pad cannot join the side it plays.
  struct Case {
    int firstDevice;
    int press;
  };
  // Enter and Z on one frame are not taken as a keyboard join. A pad also cannot join while it
  // already plays the open side's partner.
  for (const Case& c : {Case{Pad1, Enter | KeyZ}, Case{Keyboard, Enter}, Case{Pad1, Pad1Shot}, Case{Pad2, Pad2Shot}}) {
    EnterSelection(0, c.firstDevice);
    SelectUpTo(45, [&](int) { return c.press; });
    EXPECT_EQ(playerCount, 1) << c.firstDevice << " " << c.press;
  }
  // Forbidden by the settings or by Extreme.
  for (int forbidden : {0, 1}) {
    twoPlayerForbidden = forbidden;
    SetDifficulty(forbidden ? Hard : Extreme);
    EnterSelection(0, Keyboard);
    SelectUpTo(45, [](int) { return Pad1Shot | Pad2Shot; });
    EXPECT_EQ(playerCount, 1);
    EXPECT_EQ(firstPlayer, 0);
  }
}

TEST_F(StartSelectTest, JoinerStartingPilotDependsOnTheFirstSide) {
  // d = p mod 2 from side 0, 1 - (p + 1) / 2 from side 1.
  const int offset[2][3] = {{0, 1, 0}, {1, 0, 0}};
  for (int side = 0; side < 2; ++side) {
    for (int step = 0; step < 7; ++step) {
      KitTestSetClock(21 * step);
      EnterSelection(side, Keyboard);
      SelectUpTo(41, [&](int f) { return f == 41 ? (side ? Pad2Shot : Pad1Shot) : None; });
      const int p = step % 3;
      EXPECT_EQ(pilotSelect.pilotCursor[1 - side], PilotCursorBase + step + offset[side][p]) << side << " " << step;
    }
  }
}

TEST_F(StartSelectTest, TwoSidesNeverConfirmTheSamePilot) {
  EnterSelection(0, Keyboard);
  SelectUpTo(41, [](int f) { return f == 41 ? Pad1Shot : None; });
  // Both cursors on the same pilot.
  pilotSelect.pilotCursor[1] = pilotSelect.pilotCursor[0] + 3;
  SelectUpTo(80, [](int f) { return f == 80 ? Enter : None; });
  ASSERT_GT(pilotSelect.confirmTimer[0], 0);
  SelectUpTo(81, [](int f) { return f == 81 ? Pad1Shot : None; });
  EXPECT_EQ(pilotSelect.confirmTimer[1], 0) << "the pilot is taken";
  EXPECT_EQ(sceneSubFrame, 0);
  // One Right puts side 1 one pilot ahead of side 0. The bomb on frame 99 then confirms it,
  // because a take-back press confirms a side that has not yet confirmed.
  SelectUpTo(90, [](int f) { return f == 90 ? Pad1Right : None; });
  SelectUpTo(99, [](int f) { return f == 99 ? Pad1Bomb : None; });  // take-back confirms an open side
  EXPECT_GT(pilotSelect.confirmTimer[1], 0);
  EXPECT_EQ(sceneSubFrame, 1);
  EXPECT_EQ(pilotOfSide[0], pilotSelect.pilotCursor[0] % 3);
  EXPECT_EQ(pilotOfSide[1], (pilotSelect.pilotCursor[0] + 1) % 3);
  EXPECT_EQ(startPlayerCount, 2);
}

TEST_F(StartSelectTest, TakeBackNeedsMoreThanSevenFrames) {
  EnterSelection(0, Keyboard);
  SelectUpTo(41, [](int f) { return f == 41 ? Pad1Shot : None; });
  SelectUpTo(80, [](int f) { return f == 80 ? KeyX : None; });
  ASSERT_GT(pilotSelect.confirmTimer[0], 0) << "X confirms an open side";
  // Frame 87 is only 7 frames after the confirmation on 80, so the take-back is ignored. Frame 96
  // is late enough.
  SelectUpTo(87, [](int f) { return f == 87 ? KeyX : None; });
  EXPECT_GT(pilotSelect.confirmTimer[0], 0) << "too soon to take back";
  SelectUpTo(96, [](int f) { return f == 96 ? KeyX : None; });
  EXPECT_EQ(pilotSelect.confirmTimer[0], 0);
  // Confirm (Enter) never takes back.
  SelectUpTo(110, [](int f) { return f == 110 ? Enter : None; });
  SelectUpTo(130, [](int f) { return f == 130 ? Enter : None; });
  EXPECT_GT(pilotSelect.confirmTimer[0], 0);
}

TEST_F(StartSelectTest, TimeOutConfirmsEverySideWithDifferentPilots) {
  EnterSelection(0, Pad1);
  SelectUpTo(41, [](int f) { return f == 41 ? Enter : None; });
  ASSERT_EQ(playerCount, 2);
  // Both cursors are forced onto one pilot. When the time-out confirms both sides on frame 3160,
  // side 1 is moved to the next pilot mod 3.
  pilotSelect.pilotCursor[1] = pilotSelect.pilotCursor[0];
  const int pilot = pilotSelect.pilotCursor[0] % 3;
  SelectUpTo(3159);
  EXPECT_EQ(sceneSubFrame, 0);
  SelectUpTo(3160);
  EXPECT_EQ(sceneSubFrame, 1);
  EXPECT_EQ(pilotOfSide[0], pilot);
  EXPECT_EQ(pilotOfSide[1], (pilot + 1) % 3);
}

// Arcade start -------------------------------------------------------------------

TEST_F(StartSelectTest, ArcadeStartPlayerValuesByDifficulty) {
  // Shot power is 4 only for VeryHard and Extreme. Every field below is first given a non-default
  // value so the checks prove StartArcadeGame resets it.
  const int power[5] = {0, 0, 0, 4, 4};
  for (int d = Easy; d <= Extreme; ++d) {
    SetDifficulty(d);
    playerCount = 1;
    firstPlayer = 1;
    counterFire = autoBomb = simpleMode = practiceRun = demoPlayback = secondLoop = 1;
    startStageIndex = 3;
    stageNumber = 4;
    sceneSubFrame = 101;
    StartArcadeGame();
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(player.x[s], Real(100));
      EXPECT_EQ(player.y[s], Real(120 + 240 * s));
      EXPECT_EQ(player.lives[s], 2);
      EXPECT_EQ(player.bombs[s], 3);
      EXPECT_EQ(player.shotPower[s], power[d]) << d;
      EXPECT_EQ(player.bulletBasePoints[s], Real(100));
      EXPECT_EQ(player.invulnerableTimer[s], 0);
    }
    EXPECT_EQ(gameMode, Stage1);
    EXPECT_EQ(sceneFrame, 0);
    EXPECT_EQ(sceneSubFrame, 0);
    EXPECT_EQ(stageNumber, 0);
    EXPECT_EQ(startStageIndex, 0);
    EXPECT_EQ(counterFire + autoBomb + simpleMode + practiceRun + demoPlayback + secondLoop, 0);
    EXPECT_EQ(startFirstPlayer, 1);
    // With createReplays off, no slot scan runs and the slot stays -1. The date stamp is still
    // written.
    EXPECT_EQ(replaySaveSlot, -1) << "not recorded: no scan";
    EXPECT_EQ(recordingReplay, 0);
    EXPECT_STREQ(dateStamp, "202403 070905");
  }
}

TEST_F(StartSelectTest, OnePlayerGameIsRecordedWithItsHeader) {
  createReplays = 1;
  SetDifficulty(VeryHard);
  playerCount = 1;
  firstPlayer = 1;
  pilotOfSide[0] = 0;
  pilotOfSide[1] = Zuro;
  StartArcadeGame();
  EXPECT_EQ(recordingReplay, 1);
  EXPECT_EQ(replaySaveSlot, 0);
  ASSERT_NE(dataFile, nullptr);
  // The test writes one frame line itself and sets recordedFrameCount to 1, so the closed file is
  // the header, the stamp line and that frame.
  std::fprintf(dataFile, "0 1\n");
  recordedFrameCount = 1;
  CloseDataFile();
  EXPECT_EQ(ReadFile("data/reptmp.dat"), "1 1 0 2 4 4 3 3 0 0 0 0 1 0 0 0\n202403 070905 \n0 1\n");
}

TEST_F(StartSelectTest, RecordingRules) {
  // Two players are never recorded.
  createReplays = 1;
  playerCount = 2;
  firstPlayer = 0;
  StartArcadeGame();
  EXPECT_EQ(recordingReplay, 0);
  EXPECT_EQ(dataFile, nullptr);
  EXPECT_FALSE(Exists("data/reptmp.dat"));
  EXPECT_STREQ(dateStamp, "202403 070905") << "two-player games are stamped too";

  // With every replay file present the game is still recorded.
  for (int n = 0; n < ReplaySlotCount; ++n) {
    char path[32];
    MakeReplayPath(n, path, sizeof path);
    std::string host = path;
    for (char& c : host) c = c == '\\' ? '/' : c;
    WriteFile(host, "0 0 0\n1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n202401 010101\n");
  }
  playerCount = 1;
  StartArcadeGame();
  EXPECT_EQ(replaySaveSlot, NoFreeReplaySlot);
  EXPECT_EQ(recordingReplay, 1);
  EXPECT_NE(dataFile, nullptr);
  CloseDataFile();

  // Recording switched off.
  std::filesystem::remove(HostPath("data/reptmp.dat"));
  createReplays = 0;
  StartArcadeGame();
  EXPECT_EQ(recordingReplay, 0);
  EXPECT_FALSE(Exists("data/reptmp.dat"));
}

TEST_F(StartSelectTest, WholeWayFromStartScreenToStage1) {
  createReplays = 1;
  // 84 ms gives step 4, which the start screen and selection map to pilot 1. Pad2's shot, with "2"
  // released, puts Pad2 on side 0.
  KitTestSetClock(21 * 4);  // pilot 1
  StartScreenUpTo(45);
  StartScreenFrame(Pad2Shot);
  ASSERT_EQ(gameMode, PilotSelect);
  SelectUpTo(60, [](int f) { return f == 60 ? Pad2Shot : None; });
  EXPECT_EQ(sceneSubFrame, 1);
  // The loop leaves as soon as the mode becomes Stage1, well before frame 200.
  SelectUpTo(200);
  ASSERT_EQ(gameMode, Stage1);
  EXPECT_EQ(sideInputDevice[0], Pad2);
  EXPECT_EQ(pilotOfSide[0], Zezu);
  EXPECT_EQ(recordingReplay, 1);
  CloseDataFile();
  EXPECT_EQ(ReadFile("data/reptmp.dat"), "1 0 1 0 0 0 3 3 0 0 0 0 0 0 0 0\n202403 070905 \n");
}

}  // namespace
