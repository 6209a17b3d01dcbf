// The epilogue with the extra boss (its hand-over on the second picture, a
// press during the text), its text table, and the backdrop's ships and
// camera while it is shown.
#include <cstring>

#include "tests/game/ending/ending_fixture.h"

namespace {

using EpilogueTest = EndingTest;

TEST_F(EpilogueTest, ExtraBossTakesOverOnTheFirstFrameOfTheSecondPicture) {
  Start(true);
  RunToFrame(2114);
  EXPECT_EQ(epilogueLine, EpilogueSecondPicture) << "the first picture's last frame";
  EXPECT_EQ(epilogueLineTimer, 0);
  Frame();
  EXPECT_EQ(sceneFrame, ExtraBossFrame) << "frame 2115 hands over";
  EXPECT_EQ(epilogueLine, EpilogueSecondPicture);
  EXPECT_EQ(epilogueLineTimer, 1);
  for (int i = 0; i < 400; ++i) Frame();
  EXPECT_EQ(epilogueLine, EpilogueSecondPicture) << "nothing advances any more";
  EXPECT_EQ(epilogueCloseTimer, 10013) << "the window closed";
}

TEST_F(EpilogueTest, PressDuringTheTextClosesTheWindowAndStopsTheLine) {
  Start(true);
  RunToFrame(99);
  Frame(true);
  EXPECT_EQ(sceneFrame, ExtraBossFrame);
  EXPECT_EQ(epilogueCloseTimer, 10001) << "started closing on the frame of the press";
  const int line = epilogueLine;
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(epilogueLine, line);
  EXPECT_LT(epilogueLineTimer, 20000) << "the line's time never runs out";
}

// Every line of every pilot is there and fits the window: the 13-pixel font
// from x 170 leaves room for 36 characters.
TEST(EpilogueTextTest, ElevenLinesForEachPilotThatFitTheWindow) {
  for (int p = 0; p < PilotCount; ++p) {
    for (int line = 0; line < EpilogueLineCount; ++line) {
      const char* text = EpilogueText(p, line);
      int chars = 0;
      for (const char* c = text; *c != '\0'; ++c) chars += (static_cast<unsigned char>(*c) & 0xC0) != 0x80 ? 1 : 0;
      EXPECT_GT(chars, 0) << p << " " << line;
      EXPECT_LE(chars, 36) << p << " " << line;
    }
  }
  EXPECT_STREQ(EpilogueText(3, 0), "");
  EXPECT_STREQ(EpilogueText(0, 11), "");
  EXPECT_STREQ(EpilogueText(-1, -1), "");
}

// While the epilogue is shown both ships sit beside Reynard, placed by the
// first player's pilot; the camera follows the ships.
TEST_F(EpilogueTest, ShipsSitBesideReynardByTheFirstPilot) {
  struct Case {
    int pilot;
    int dx, dy;
  };
  const Case cases[] = {{Zozuve, -35, -30}, {Zezu, -32, -30}, {Zuro, -44, -36}};
  for (const Case& c : cases) {
    Start(false, 2, c.pilot);
    for (int i = 0; i < 30; ++i) Frame(i % 2 == 0);
    keyboardState.leftFrames = 1;
    Frame();
    for (int s = 0; s < SideCount; ++s) {
      EXPECT_EQ(player.x[s], enemy.x[ReynardRow] + Real(c.dx)) << c.pilot;
      EXPECT_EQ(player.y[s], enemy.y[ReynardRow] + Real(c.dy)) << c.pilot;
    }
    EXPECT_EQ(cameraY, (player.y[0] + player.y[1]) / Real(12));
  }
}

TEST_F(EpilogueTest, OneSideCameraEasesTowardTheRespawnPoint) {
  Frame();
  EXPECT_EQ(cameraY, player.y[0] / Real(6));
  player.respawnTimer[0] = 5;
  player.respawnStartY[0] = 300;
  Frame();
  EXPECT_EQ(cameraY, Real((15 * 300 + 5 * 160) / 20) / Real(6));
}

}  // namespace
