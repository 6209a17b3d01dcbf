// Asset loading and boot as the shell runs them: the launch counter and
// ranking of the first and later launches, a boot without any asset, the
// loaders of the stages, the final sequence and the tutorial (each in its
// own folder) with their sets, marks and colour keys, and the loading
// overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/ending/ending.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/tutorial.h"
#include "game/shell/main_loop.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage2/stage2_parts.h"
#include "game/stages/stage5/stage5.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"
#include "tests/support/shell_support.h"

namespace {

int firstPassFlips;
void QuitAtOnce() {
  firstPassFlips = KitTestFlipCount();
  quitRequested = 1;
}

// An RGB PNG whose left half is red (255, 0, 0), right half black, and a
// grey middle row.
void WriteKeyFixture(const std::filesystem::path& path) {
  ASSERT_TRUE(media_writers::WriteRgbPng(path, 8, 8, [](int x, int y) -> uint32_t {
    if (y == 4) return 0x808080;
    return x < 4 ? 0xFF0000 : 0x000000;
  }));
}

class BootTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    std::copy(std::begin(modeHandlers), std::end(modeHandlers), saved_);
    modeHandlers[Attract] = QuitAtOnce;
    KitTestSetNullVideo(1);
    KitTestUseManualClock(1);
    launchCounter = 0;  // a fresh process
  }
  void TearDown() override {
    std::copy(std::begin(saved_), std::end(saved_), modeHandlers);
    KitSessionTest::TearDown();
  }
  ModeHandler saved_[GameModeCount];
};

TEST_F(BootTest, FirstAndLaterLaunchesWithoutAnyAsset) {
  ASSERT_EQ(GameMain(), 0);
  EXPECT_EQ(ReadFile("data/gct.dat"), "1");
  const auto first = ReadFile("data/ranking.dat");
  ASSERT_TRUE(first.has_value());
  // The default ranking: position 0 of Easy reached stage code 3 with 800,000.
  EXPECT_EQ(first->rfind("3 800000 1 ", 0), 0u) << *first;
  EXPECT_EQ(ranking.score[4][7], (8 - 7 + 4) * 100000);
  // The boot: 13 frames of the loading overlay and 10 of its own loop.
  EXPECT_EQ(firstPassFlips, 23);
  EXPECT_EQ(gameMode, Attract);

  // The second launch counts 2 and reads the ranking instead of writing it.
  std::string edited = *first;
  edited.replace(2, 6, "654321");
  WriteFile("data/ranking.dat", edited);
  launchCounter = 0;
  ASSERT_EQ(GameMain(), 0);
  EXPECT_EQ(ReadFile("data/gct.dat"), "2");
  EXPECT_EQ(ReadFile("data/ranking.dat"), edited);
  EXPECT_EQ(ranking.score[0][0], 654321);

  // Later launches keep 2.
  launchCounter = 0;
  ASSERT_EQ(GameMain(), 0);
  EXPECT_EQ(ReadFile("data/gct.dat"), "2");
  EXPECT_EQ(ranking.score[0][0], 654321);
}

// The archive key is the build setting SKARNEL_ARCHIVE_KEY, handed to the
// kit at boot.
TEST_F(BootTest, HandsTheBuildSettingsArchiveKeyToTheKit) {
  KitSetArchiveKey("not the build setting");
  ASSERT_EQ(GameMain(), 0);
  ASSERT_NE(KitTestArchiveKey(), nullptr);
  EXPECT_STREQ(KitTestArchiveKey(), SKARNEL_ARCHIVE_KEY);
}

TEST_F(BootTest, AFreshFolderWithoutADataDirectory) {
  std::filesystem::remove_all(HostPath("data"));
  testing::internal::CaptureStderr();
  ASSERT_EQ(GameMain(), 0);
  // One line says where the data is looked for, and that Escape quits.
  const std::string notice = testing::internal::GetCapturedStderr();
  const std::string start = "Skarnel: none of the game's pictures are in " + HostPath("data").string() + ", ";
  const size_t at = notice.find(start);
  ASSERT_NE(at, std::string::npos) << notice;
  EXPECT_EQ(notice.find("Skarnel:", at + 1), std::string::npos) << "one line: " << notice;
  EXPECT_NE(notice.find("Escape quits\n", at), std::string::npos) << notice;
  EXPECT_EQ(ReadFile("data/gct.dat"), "1");
  EXPECT_TRUE(Exists("data/ranking.dat"));

  // One picture of the game is enough to say nothing.
  WriteKeyFixture(HostPath("data/kx01/title.png"));
  launchCounter = 0;
  testing::internal::CaptureStderr();
  ASSERT_EQ(GameMain(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("Skarnel:"), std::string::npos);
}

class LoaderTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(false);
    std::fill(std::begin(stageBackdropImages), std::end(stageBackdropImages), 0);
    std::fill(std::begin(stageSpriteImages), std::end(stageSpriteImages), 0);
    std::fill(std::begin(stageTextureImages), std::end(stageTextureImages), 0);
    stageImageBlock = StageImageBlock{};
    music = MusicTable{};
    loadedContentId = 0;
    loadAllAtStartup = preDrawnFlashImages = noDamageFlash = 0;
    practiceRun = runThroughPractice = stageNumber = 0;
    for (const char* name : {"kx01/stage1_2.png", "kx01/lev1a.png", "kx01/karaburan.png", "kx01/karaburan_.png",
                             "kx01/stage2_1a.png", "kx01/Mercurius.png", "kx01/stage6.png", "kx01/Tutorial.png",
                             "kx02/karaburan_tex.png", "kx01/platon.png"}) {
      WriteKeyFixture(HostPath(std::string("data/") + name));
    }
  }
  void TearDown() override {
    loadAllAtStartup = preDrawnFlashImages = noDamageFlash = 0;
    loadedContentId = 0;
    music = MusicTable{};
    KitSessionTest::TearDown();
  }
  static bool Valid(KitImageHandle h) { return h > 0; }
};

TEST_F(LoaderTest, StageSetsLoadOnceAndReleaseTheirPredecessor) {
  int flips = KitTestFlipCount();
  LoadStage1Assets(0);
  EXPECT_EQ(KitTestFlipCount() - flips, 13);  // the loading overlay
  EXPECT_EQ(loadedContentId, 1);
  EXPECT_EQ(music.loaded[3] + music.loaded[4], 2);
  EXPECT_EQ(stageImageBlock.backdropsLoaded + stageImageBlock.spritesLoaded + stageImageBlock.texturesLoaded, 3);
  const KitImageHandle backdrop = stageBackdropImages[5], lev = stageSpriteImages[1];
  EXPECT_TRUE(Valid(backdrop));
  EXPECT_TRUE(Valid(lev));
  EXPECT_TRUE(Valid(stageTextureImages[15]));
  EXPECT_EQ(stageSpriteImages[41], 0);  // a flash image: not wanted
  EXPECT_EQ(stageSpriteImages[59], -1);  // listed, but no file

  // The same set again loads nothing and only resets the pacing.
  flips = KitTestFlipCount();
  targetFps = 30;
  LoadStage1Assets(0);
  EXPECT_EQ(KitTestFlipCount(), flips);
  EXPECT_EQ(stageBackdropImages[5], backdrop);
  EXPECT_EQ(targetFps, 60);

  // The boss practice of the stage is another set: the full-stage images stay
  // out, and the released handles stay in their slots.
  LoadStage1Assets(1);
  EXPECT_EQ(loadedContentId, 11);
  EXPECT_NE(stageBackdropImages[5], backdrop);
  EXPECT_TRUE(Valid(stageBackdropImages[5]));
  EXPECT_EQ(stageSpriteImages[1], lev);
  EXPECT_EQ(KitDeleteHandle(lev, 0), -1);  // already freed

  // Flash images with the pre-drawn setting, unless the flash is off.
  preDrawnFlashImages = 1;
  LoadStage1Assets(0);
  EXPECT_TRUE(Valid(stageSpriteImages[41]));
  const KitImageHandle flash = stageSpriteImages[41];
  noDamageFlash = 1;
  LoadStage2Assets(0);
  EXPECT_EQ(loadedContentId, 2);
  EXPECT_EQ(music.loaded[4], 0);
  EXPECT_EQ(music.loaded[3] + music.loaded[5], 2);
  EXPECT_EQ(boss2HubImage, -1);  // loaded, but no file
  EXPECT_EQ(KitDeleteHandle(flash, 0), -1);

  ReleaseStageAssets();
  EXPECT_EQ(loadedContentId, 0);
  for (int slot = 3; slot < MusicSlotCount; ++slot) EXPECT_EQ(music.loaded[slot], 0);
  EXPECT_EQ(stageImageBlock.backdropsLoaded + stageImageBlock.spritesLoaded + stageImageBlock.texturesLoaded, 0);
}

TEST_F(LoaderTest, FinalSequenceAndTutorialSets) {
  LoadStage5Assets(0);
  EXPECT_EQ(music.loaded[8] + music.loaded[9], 2);
  EXPECT_EQ(music.loaded[3], 0);
  LoadFinalSequenceAssets(0);
  EXPECT_EQ(loadedContentId, 95);
  EXPECT_EQ(music.loaded[8] + music.loaded[9], 0);
  EXPECT_EQ(music.loaded[10] + music.loaded[11], 2);
  EXPECT_TRUE(Valid(stageBackdropImages[108]));
  EXPECT_EQ(stageSpriteImages[214], 0);  // the extra boss's images only with it
  LoadFinalSequenceAssets(1);
  EXPECT_EQ(loadedContentId, 96);
  EXPECT_TRUE(Valid(stageSpriteImages[214]));

  const int flips = KitTestFlipCount();
  LoadTutorialAssets();
  EXPECT_EQ(KitTestFlipCount() - flips, 13);
  EXPECT_EQ(loadedContentId, 98);
  EXPECT_EQ(music.loaded[12], 1);
  EXPECT_EQ(music.loaded[10], 0);
  EXPECT_TRUE(Valid(tutorialImage));
  EXPECT_TRUE(Valid(stageSpriteImages[21]));
  EXPECT_EQ(stageImageBlock.spritesLoaded, 1);
  EXPECT_EQ(stageImageBlock.backdropsLoaded + stageImageBlock.texturesLoaded, 0);
}

TEST_F(LoaderTest, LoadAllAtStartupLoadsEverySetWithoutReleasing) {
  loadAllAtStartup = 1;
  const int flips = KitTestFlipCount();
  LoadStage1Assets(0);
  LoadStage2Assets(0);
  LoadFinalSequenceAssets(1);
  LoadTutorialAssets();
  EXPECT_EQ(KitTestFlipCount(), flips);  // no loading overlay
  EXPECT_EQ(loadedContentId, 98);
  EXPECT_TRUE(Valid(stageBackdropImages[5]));  // stage 1's, still loaded
  EXPECT_EQ(music.loaded[4] + music.loaded[5] + music.loaded[10] + music.loaded[12], 4);
}

TEST_F(LoaderTest, ColourKeysOfTheLists) {
  // "lev1a.png" takes the red key, "karaburan.png" the black one.
  LoadStage1Assets(0);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  KitDrawBox(0, 0, 640, 480, KitGetColorValue(0, 0, 255), 1);
  KitDrawImageRect(100, 100, 0, 0, 8, 8, stageSpriteImages[1], 1, 0);
  KitDrawImageRect(200, 100, 0, 0, 8, 8, stageSpriteImages[40], 1, 0);
  EXPECT_EQ(KitTestGetPixel(101, 101) & 0xffffff, 0x0000ffu);  // red keyed out
  EXPECT_EQ(KitTestGetPixel(106, 101) & 0xffffff, 0x000000u);
  EXPECT_EQ(KitTestGetPixel(201, 101) & 0xffffff, 0xff0000u);
  EXPECT_EQ(KitTestGetPixel(206, 101) & 0xffffff, 0x0000ffu);  // black keyed out
  EXPECT_EQ(KitTestGetPixel(206, 104) & 0xffffff, 0x808080u);
}

TEST_F(LoaderTest, LoadingOverlayRunsItsThirteenFrames) {
  fpsFrameCount = 40;
  targetFps = 25;
  const int flips = KitTestFlipCount();
  RunLoadingOverlay();
  EXPECT_EQ(KitTestFlipCount() - flips, 13);
  EXPECT_EQ(targetFps, 60);
  EXPECT_EQ(fpsFrameCount, 12);  // reset, then metered before every frame but the last
}

}  // namespace
