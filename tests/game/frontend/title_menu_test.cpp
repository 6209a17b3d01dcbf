// The title menu: cursor, input gates and the actions of its rows.
#include <gtest/gtest.h>

#include "title_fixture.h"

namespace {

class TitleMenuTest : public TitleScenesTest {
 protected:
  // One menu frame with the given keys pressed on this frame.
  void Frame(int up = 0, int down = 0, int confirm = 0) {
    keyboardState.upFrames = up;
    keyboardState.downFrames = down;
    keyboardState.enterFrames = confirm;
    RunTitleMenu();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

TEST_F(TitleMenuTest, CursorMovesWithinTheRowsAfterTheEntrance) {
  Frames(11);
  Frame(0, 0, 1);  // menu frame 12: too early for a confirm
  EXPECT_EQ(sceneAuxCounter, 0);
  Frame(0, 1);  // frame 13: down waits for frame 17
  EXPECT_EQ(titleMenuCursor, TitleArcade);
  Frame(1);  // up on the first row stays there
  EXPECT_EQ(titleMenuCursor, TitleArcade);
  Frames(3);
  for (int i = 0; i < 6; ++i) {
    Frame(0, 1);
    Frame(0, 0);
  }
  EXPECT_EQ(titleMenuCursor, TitleExit) << "the cursor does not wrap past the last row";
  Frame(0, 2);  // a held key does not repeat
  EXPECT_EQ(titleMenuCursor, TitleExit);
  Frame(1, 1);  // up and down together: up, then back down
  EXPECT_EQ(titleMenuCursor, TitleExit);
  Frame(1, 0);
  EXPECT_EQ(titleMenuCursor, TitleOptions);
  Frames(20);
  EXPECT_EQ(menuRowGlow[TitleOptions], 13);
  EXPECT_EQ(menuRowGlow[TitleExit], 0);
  EXPECT_EQ(gameMode, Attract);
}

TEST_F(TitleMenuTest, ArcadeLeavesAtOnceOtherRowsAfterTheirFade) {
  Frames(20);
  frontEndFrame = 7;
  sceneFrame = 300;
  Frame(0, 0, 1);
  EXPECT_EQ(gameMode, StartScreen);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(sceneSubFrame, 0);
  EXPECT_EQ(frontEndFrame, 0);

  struct Case {
    int row;
    int frames;  // frames from the confirm to the change
    int mode;
  };
  for (const Case& c : {Case{TitlePractice, 30, PracticeMenu}, Case{TitleRecords, 30, Records},
                        Case{TitleOptions, 30, Options}, Case{TitleExit, 50, Attract}}) {
    SCOPED_TRACE(c.row);
    gameMode = Attract;
    sceneAuxCounter = 0;
    sceneSubFrame = 0;
    quitRequested = 0;
    titleMenuCursor = c.row;
    Frames(20);
    Frame(0, 0, 1);
    for (int i = 1; i < c.frames; ++i) {
      EXPECT_EQ(gameMode, Attract);
      Frame(1, 0, 1);  // presses during the fade are ignored
      EXPECT_EQ(titleMenuCursor, c.row);
    }
    EXPECT_EQ(gameMode, c.mode);
    if (c.row == TitleExit) {
      EXPECT_EQ(quitRequested, 1);
    } else {
      EXPECT_EQ(sceneAuxCounter, 1) << "the next scene starts with the counter at 1";
      EXPECT_EQ(sceneFrame, 0);
    }
  }
}

TEST_F(TitleMenuTest, CursorSparksStayInTheirEntries) {
  for (int f = 0; f < 600; ++f) Frame();
  int live = 0;
  for (int e = 0; e < CursorTrailCapacity; ++e) {
    EXPECT_GE(cursorTrail.age[e], 0);
    EXPECT_LT(cursorTrail.age[e], 24);
    if (e < 20) {
      EXPECT_EQ(cursorTrail.age[e], 0) << e;
    }
    if (cursorTrail.age[e] > 0) ++live;
  }
  // The three tips start a spark on every even frame; a spark is freed when
  // its age reaches 24, so the starts of the last 11 even frames are alive.
  EXPECT_EQ(live, 33);
}

}  // namespace
