// The final sequence's driver: its first frame, the epilogue's timeline up
// to the end of game without the extra boss, the shot press that skips it,
// and the end after the extra boss's stage clear.
#include <utility>
#include <vector>

#include "game/engine/boss_state.h"
#include "game/ending/villago.h"
#include "game/engine/score_items.h"
#include "tests/game/ending/ending_fixture.h"

namespace {

using EndingDriverTest = EndingTest;

TEST_F(EndingDriverTest, FirstFrameSetsTheFlightUp) {
  cameraX = Real(55);
  sceneryY = Real(-3);
  counterFire = 1;
  bossDefeated = 0;
  bossCounters[3] = 77;
  player.shotPower[0] = 1;
  scoreItemCounts[1][9] = 12;
  enemy.x[ReynardVelocityRow] = Real(0.3);
  Frame();
  EXPECT_EQ(sceneFrame, 1);
  EXPECT_EQ(playFrame, 9001);
  EXPECT_EQ(stageNumber, 6);
  EXPECT_EQ(cameraX, Real(0));
  EXPECT_EQ(sceneryY, Real(20));
  EXPECT_EQ(counterFire, 0);
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(bossActive, 0);
  EXPECT_EQ(bossCounters[3], 0);
  EXPECT_EQ(player.shotPower[0], 4);
  EXPECT_EQ(player.shotPower[1], 4);
  EXPECT_EQ(scoreItemCounts[1][9], 0);
  EXPECT_EQ(reynardActive, 1);
  EXPECT_EQ(enemy.x[ReynardRow], Real(465));
  EXPECT_EQ(enemy.y[ReynardRow], Real(230));
  EXPECT_EQ(enemy.age[ReynardRow], 1);  // drawn once
  EXPECT_EQ(sceneSubFrame, 0);
  EXPECT_EQ(sceneAuxCounter, 0);
  EXPECT_EQ(epilogueLine, 0);
}

// The epilogue's steps start every 168 frames for the eleven lines, every
// 207 frames for the pictures; 301 frames into the last picture the closing
// fade starts, and 120 frames later the end of game.
TEST_F(EndingDriverTest, EpilogueTimelineEndsInTheEndOfGame) {
  std::vector<std::pair<int, int>> firstFrames;  // (step, sceneFrame of its first frame)
  int closedAt = 0, fadeAt = 0, calls = 0;
  while (gameMode == FinalSequence && calls < 5000) {
    const int close = epilogueCloseTimer;
    Frame();
    ++calls;
    if (epilogueLineTimer == 1 && epilogueLine != EpilogueGap) firstFrames.emplace_back(epilogueLine, sceneFrame);
    if (close == 0 && epilogueCloseTimer > 0) closedAt = sceneFrame;
    if (fadeAt == 0 && sceneFrame == ClosingFadeFrame) fadeAt = calls;
    ASSERT_EQ(sceneSubFrame, 0);
    ASSERT_EQ(sceneAuxCounter, 0);
  }
  std::vector<std::pair<int, int>> expected;
  for (int k = 0; k < EpilogueLineCount; ++k) expected.emplace_back(EpilogueFirstLine + k, 60 + 168 * k);
  for (int j = 0; j <= EpilogueLastPicture - EpilogueFirstPicture; ++j) {
    expected.emplace_back(EpilogueFirstPicture + j, 1908 + 207 * j);
  }
  EXPECT_EQ(firstFrames, expected);
  EXPECT_EQ(closedAt, 60 + 168 * 10 + 137) << "138 frames into the eleventh line";
  EXPECT_EQ(fadeAt, 3357 + 301);
  EXPECT_EQ(calls, 3357 + 301 + ClosingFadeFrames);
  EXPECT_EQ(gameMode, EndOfGame);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(playFrame, 0);
  EXPECT_EQ(frontEndFrame, 0);
  EXPECT_EQ(epilogueLine, EpilogueLastPicture) << "the last picture is held";
  EXPECT_EQ(stageNumber, 6);
}

// A press counts on the frame the button goes down, after frame 60: without
// the extra boss it starts the closing fade, with it the extra boss's part.
TEST_F(EndingDriverTest, ShotPressSkipsOnlyAfterFrame60) {
  struct Case {
    const char* what;
    bool extraBoss;
    int downAt, upAt;  // frames (sceneFrame) the button is held
    int jumpAt;        // the frame whose call jumps; 0 none up to frame 200
    int to;
  };
  const Case cases[] = {
      {"a press on frame 60 is ignored", false, 60, 60, 0, 0},
      {"on frame 61 it ends the sequence", false, 61, 61, 61, ClosingFadeFrame},
      {"a held button does not repeat", false, 10, 120, 0, 0},
      {"with the extra boss frame 61 starts its part", true, 61, 61, 61, ExtraBossFrame},
      {"frame 5 with the extra boss", true, 5, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.extraBoss);
    int jumpAt = 0, to = 0;
    for (int f = 1; f <= 200 && jumpAt == 0; ++f) {
      Frame(f >= c.downAt && f <= c.upAt);
      if (sceneFrame != f) {
        jumpAt = f;
        to = sceneFrame;
      }
    }
    EXPECT_EQ(jumpAt, c.jumpAt);
    EXPECT_EQ(to, c.to);
  }
}

TEST_F(EndingDriverTest, PressDuringTheExtraBossPartChangesNothing) {
  StartExtraBossPart();
  Frame();
  const int f = sceneFrame;
  Frame(true);
  EXPECT_EQ(sceneFrame, f + 1);
  EXPECT_EQ(sceneAuxCounter, 2);
}

// The end after the extra boss: the stage clear holds at 10020 while the
// screen fades to white; in the 120th frame of the hold the end of game (in
// replay playback the attract sequence).
TEST_F(EndingDriverTest, StageClearHoldFadesToTheEndOfGame) {
  for (const int playback : {0, 1}) {
    SCOPED_TRACE(playback);
    StartExtraBossPart();
    sceneSubFrame = 20000;
    sceneAuxCounter = 5000;
    stageNumber = 7;
    stageClearTimer = StageClearHold - 2;
    replayPlayback = playback;
    endFadeCounter = 55;
    int calls = 0;
    while (gameMode == FinalSequence && calls < 400) {
      Frame();
      ++calls;
      if (calls == 1) {
        EXPECT_EQ(endFadeCounter, 0);
      } else if (gameMode == FinalSequence) {
        EXPECT_EQ(stageClearTimer, StageClearHold);
      }
    }
    EXPECT_EQ(calls, 1 + 120);
    if (playback == 0) {
      EXPECT_EQ(gameMode, EndOfGame);
      EXPECT_EQ(sceneFrame, 0);
      EXPECT_EQ(sceneSubFrame, 0);
      EXPECT_EQ(sceneAuxCounter, 0);
      EXPECT_EQ(playFrame, 0);
      EXPECT_EQ(frontEndFrame, 0);
    } else {
      EXPECT_EQ(gameMode, Attract);
    }
  }
}

// Villago runs once a frame, below the explosions while it fights and above
// them from its death clock's 40: its clock counts one a frame across the
// change of place.
TEST_F(EndingDriverTest, VillagoRunsOnceAFrameAcrossItsChangeOfPlace) {
  StartExtraBossPart();
  RunToStep(1400);
  ASSERT_EQ(villagoActive, 1);
  bossPhase = 3;
  bossEndCounter = 37;
  for (int expected = 38; expected <= 42; ++expected) {
    Frame();
    EXPECT_EQ(bossEndCounter, expected);
  }
}

}  // namespace
