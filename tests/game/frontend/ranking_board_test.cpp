// The ranking board's rows: start positions, digits and the scroll.
#include <gtest/gtest.h>

#include "game/frontend/title_parts.h"
#include "title_fixture.h"

namespace {

using RankingBoardTest = TitleScenesTest;

// Rows keep their positions until frame 460. From then they start at 11 + 118 × k; from frame 700
// they scroll four rows, so every row rises by 480 (row 4 goes from 483 to 3, row 0 from 11 to
// −469).
TEST_F(RankingBoardTest, RowsStartAt460AndScrollToTheLowerFourFrom700) {
  easyFlag = 1;  // category 0
  ranking.score[0][0] = 9999999999LL;
  ranking.score[0][7] = 0;
  ranking.score[0][3] = 1020304050LL;
  for (int k = 0; k < RankingRowCount; ++k) rankingRowY[k] = -999;
  for (sceneFrame = 445; sceneFrame < 460; ++sceneFrame) DrawRankingBoard(0);
  EXPECT_EQ(rankingRowY[0], -999) << "no row moves before frame 460";

  DrawRankingBoard(0);  // frame 460: start positions, then one step (already there)
  for (int k = 0; k < RankingRowCount; ++k) EXPECT_EQ(rankingRowY[k], 11 + 118 * k);
  for (int j = 0; j < RankingDigitCount; ++j) {
    EXPECT_EQ(rankingDigits[0][j], 9);
    EXPECT_EQ(rankingDigits[7][j], 0);
  }
  // Digits are stored least significant first, so 1020304050 reads 0, 5, 0, 4, 0, 3, 0, 2, 0, 1.
  const int expected[10] = {0, 5, 0, 4, 0, 3, 0, 2, 0, 1};
  for (int j = 0; j < RankingDigitCount; ++j) EXPECT_EQ(rankingDigits[3][j], expected[j]);

  for (sceneFrame = 461; sceneFrame < 700; ++sceneFrame) DrawRankingBoard(0);
  EXPECT_EQ(rankingRowY[4], 11 + 118 * 4);
  for (sceneFrame = 700; sceneFrame < 940; ++sceneFrame) DrawRankingBoard(0);
  EXPECT_EQ(rankingScroll[0], 4);
  const int lower[4] = {3, 121, 239, 357};
  for (int k = 4; k < 8; ++k) EXPECT_EQ(rankingRowY[k], lower[k - 4]);
  EXPECT_EQ(rankingRowY[0], 11 - 480);
}

// The score's units go to digit 0 and the higher digits are zero; a negative score fills every
// digit with 0.
TEST_F(RankingBoardTest, DigitsOfAScore) {
  FillRankingDigits(2, 7);
  EXPECT_EQ(rankingDigits[2][0], 7);
  for (int j = 1; j < RankingDigitCount; ++j) EXPECT_EQ(rankingDigits[2][j], 0);
  FillRankingDigits(2, -5);  // never a negative digit
  for (int j = 0; j < RankingDigitCount; ++j) EXPECT_EQ(rankingDigits[2][j], 0);
}

}  // namespace
