// The backdrop of stage 3 on the offscreen renderer, drawn from images the
// test writes: each image's pixel at (x, y) has the colour (its slot, x mod
// 256, y mod 256), so a pixel read back names the image and the source
// point drawn there, and the kit's draw count tells how many pieces a pass
// drew. Checked: the layers drawn at the scenery's bounds, a tile's exact
// place, the damaged ground from stage frame 9601, the ground's loop, the
// dark base's clear only while the boss's flare clock is 0, the corridor's
// picture, fewer bands and streaks with simplified effects, the boss's
// approach, and the overlays' windows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/core/assets.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage3/jetblower.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage3/stage3_parts.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"
#include "tests/support/shell_support.h"

namespace {

// The images the backdrop and the overlays draw: folder, file, slot (the
// red channel; textures 100 + slot) and the size the pieces need.
struct TestImage {
  const char* folder;
  const char* file;
  int id, w, h;
};
const TestImage kImages[] = {
    {"kx01", "stage3_2.png", 46, 520, 756},    {"kx01", "stage3_2b.png", 48, 517, 296},
    {"kx01", "stage3_1d.png", 49, 453, 700},   {"kx01", "stage3_3a.png", 50, 668, 560},
    {"kx01", "stage3_3b.png", 51, 640, 560},   {"kx01", "stage3_3c.png", 52, 640, 560},
    {"kx01", "stage3_3d.png", 53, 640, 560},   {"kx01", "stage3_3e.png", 54, 640, 560},
    {"kx01", "stage3_3f.png", 55, 475, 560},   {"kx01", "stage3_3g.png", 56, 600, 949},
    {"kx01", "stage3_3p.png", 57, 536, 530},   {"kx01", "stage3_4a.png", 58, 574, 350},
    {"kx01", "stage3_4b.png", 59, 560, 334},   {"kx01", "stage3_5a.png", 60, 631, 560},
    {"kx01", "stage3_5b.png", 61, 574, 560},   {"kx01", "stage3_3h.png", 62, 616, 1011},
    {"kx01", "stage3_5c.png", 63, 640, 560},   {"kx01", "stage3_6.png", 64, 1270, 551},
    {"kx01", "stage3_5d.png", 65, 640, 560},   {"kx01", "stage3_5e.png", 66, 650, 258},
    {"kx01", "stage3_7a.png", 67, 640, 718},   {"kx01", "stage3_7b.png", 68, 640, 662},
    {"kx01", "stage3_7c.png", 69, 550, 561},   {"kx01", "stage3_7d.png", 70, 508, 561},
    {"kx01", "stage3_8.png", 71, 640, 560},    {"kx01", "stage3_9.png", 72, 510, 616},
    {"kx01", "stage3_9b.png", 73, 501, 947},   {"kx01", "stage3_4c.png", 74, 1722, 624},
    {"kx02", "tex042.png", 128, 64, 64},       {"kx02", "XB-7A_tex3.png", 129, 512, 512},
    {"kx02", "XB-7A_tex.png", 130, 511, 206},  {"kx02", "XB-7A_tex2.png", 131, 491, 510},
};

// The colour of a source point of image id.
uint32_t Colour(int id, int x, int y) {
  return (static_cast<uint32_t>(id) << 16) | (static_cast<uint32_t>(x & 255) << 8) | static_cast<uint32_t>(y & 255);
}

class Stage3BackdropTest : public KitSessionTest {
 protected:
  // The images are written once for the suite and copied into each test's
  // game folder.
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/skarnel-stage3-images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    imageDir_ = pattern;
    for (const TestImage& im : kImages) {
      const int id = im.id;
      ASSERT_TRUE(media_writers::WriteRgbPng(imageDir_ / im.folder / im.file, im.w, im.h,
                              [id](int x, int y) { return Colour(id, x, y); }));
    }
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(imageDir_, ec);
  }
  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(false);
    std::filesystem::copy(imageDir_, HostPath("data"), std::filesystem::copy_options::recursive);
    ResetObjectTables();
    loadAllAtStartup = 0;
    loadedContentId = 0;
    LoadStage3Assets(0);
    for (const TestImage& im : kImages) {
      const KitImageHandle h = im.id >= 100 ? stageTextureImages[im.id - 100] : stageBackdropImages[im.id];
      ASSERT_GE(h, 0) << im.file;
    }
    cameraX = cameraY = Real(0);
    sceneryY = Real(0);
    thirdLayerX = thirdLayerY = Real(0);
    sceneFrame = 5000;
    sceneAuxCounter = 1;  // no loop of the ground
    sceneSubFrame = 0;
    ClearBossCounters();
  }
  void TearDown() override {
    ReleaseStageAssets();
    loadedContentId = 0;
    loadAllAtStartup = 0;
    simplifiedEffects = 0;
    ResetObjectTables();
    ClearBossCounters();
    sceneFrame = sceneAuxCounter = sceneSubFrame = 0;
    KitSessionTest::TearDown();
  }

  static inline std::filesystem::path imageDir_;

  static int Draws(void (*pass)()) {
    KitTestDrawCounts counts{};
    KitTestTakeDrawCounts(&counts);
    pass();
    KitTestTakeDrawCounts(&counts);
    return counts.draws;
  }
  static void Clear() {
    KitSetDrawTarget(KitBackBuffer);
    KitClearDrawTarget(nullptr);
  }
  static uint32_t Pixel(int x, int y) { return KitTestGetPixel(x, y) & 0xFFFFFFu; }
  // The images seen anywhere on the screen.
  static std::set<int> IdsOnScreen() {
    std::vector<uint32_t> pixels(640 * 480);
    EXPECT_EQ(KitTestReadBackBuffer(pixels.data()), 0);
    std::set<int> ids;
    for (const uint32_t p : pixels) ids.insert(static_cast<int>((p >> 16) & 255));
    ids.erase(0);
    return ids;
  }
};

// Before 834 only the far layers, the middle strips and the clouds; from
// 834 the first ground tile; each tile by its range.
TEST_F(Stage3BackdropTest, LayersDrawnAtTheScenerysBounds) {
  sceneFrame = 500;  // the hand-over flight: far layers, strips and clouds
  sceneryX = Real(833.9);
  thirdLayerX = Real(600);
  Clear();
  const int early = Draws(DrawStage3Scenery);
  for (const int id : IdsOnScreen()) EXPECT_TRUE(id == 46 || id == 48 || id == 49) << id;
  EXPECT_EQ(IdsOnScreen().count(49), 1u);
  sceneryX = Real(834);
  EXPECT_EQ(Draws(DrawStage3Scenery), early + 1);

  sceneFrame = 5000;  // the far layer, the strips and the clouds are gone
  struct Case {
    double x;
    int tiles;
  };
  const Case cases[] = {{833.9, 0}, {834, 1}, {1501.9, 1}, {1502, 2}, {2141.9, 2}, {2142, 2},
                        {4536.9, 2}, {4537, 3}, {5176.9, 3}, {5177, 2}};
  for (const Case& c : cases) {
    sceneryX = Real(c.x);
    EXPECT_EQ(Draws(DrawStage3Scenery), c.tiles) << c.x;
  }
}

// A tile at (x - sceneryX, y - cameraY - sceneryY), later tiles over earlier.
TEST_F(Stage3BackdropTest, TilesSitOnTheScenery) {
  sceneryX = Real(2000.7);
  sceneryY = Real(-1000.4);
  cameraY = Real(0.9);
  Clear();
  DrawStage3Scenery();
  // stage3_3a at (1474 - 2000, 1000 - 921), stage3_3b at (2142 - 2000, 79).
  EXPECT_EQ(Pixel(100, 200), Colour(50, 100 + 526, 200 - 79));
  EXPECT_EQ(Pixel(200, 200), Colour(51, 200 - 142, 200 - 79));
}

// From stage frame 9601 the first tile of stage3_4c shows its damaged cell
// with rubble on it; the ground has sunk by 2 pixels since 9480.
TEST_F(Stage3BackdropTest, DamagedGroundFrom9601) {
  sceneryX = Real(6000);
  sceneryY = Real(-1400);  // stage3_4c at (393, 1400 + 2 - 1533 = -131)
  for (const int f : {9600, 9601}) {
    sceneFrame = f;
    Clear();
    DrawStage3Scenery();
    const int cell = f > 9600 ? 574 : 0;
    EXPECT_EQ(Pixel(450, 300), Colour(74, 450 - 393 + cell, 300 + 131)) << f;
    if (f > 9600) {
      EXPECT_EQ(Pixel(400, 390), Colour(73, 249 + 400 - 393, 419 + 390 - 386)) << "rubble at (393, 386)";
    } else {
      EXPECT_EQ(Pixel(400, 390), Colour(74, 400 - 393, 390 + 131));
    }
  }
}

// While the mid-boss fights (the run's counter 0) the ground past 8110 is
// set back 1722; once the run has begun it is not.
TEST_F(Stage3BackdropTest, GroundLoopsOnlyBeforeTheRun) {
  for (const int aux : {0, 1}) {
    sceneAuxCounter = aux;
    sceneryX = Real(8110);
    DrawStage3Scenery();
    EXPECT_EQ(sceneryX, Real(8110)) << "8110 itself stays";
    sceneryX = Real(8200.5);
    DrawStage3Scenery();
    EXPECT_EQ(sceneryX, aux == 0 ? Real(8200.5 - 1722) : Real(8200.5));
  }
}

// Deep in the corridor the dark base clears everything drawn so far, but
// only while the boss's flare clock is 0; from then on the corridor's
// picture covers the screen.
TEST_F(Stage3BackdropTest, DarkBaseClearsOnlyBeforeTheBossPicture) {
  sceneFrame = 20000;
  sceneryX = Real(18600);
  sceneryY = Real(3000);  // the corridor's tiles lie below (100, 100)
  for (const int c : {0, 1}) {
    bossCounters[JetBlowerFlareClock] = c;
    Clear();
    KitDrawBox(0, 0, 640, 480, KitGetColorValue(10, 20, 30), 1);
    DrawStage3Scenery();
    EXPECT_EQ(Pixel(100, 100), c == 0 ? 0u : 0x0A141Eu) << c;
  }
  sceneSubFrame = 5100;
  bossCounters[JetBlowerFlareClock] = 95;  // past the fly-past; the bands lie lower
  cameraY = Real(30);
  Clear();
  DrawStage3BossBackdrop();
  EXPECT_EQ(Pixel(320, 50), Colour(71, 320, 50 + 30)) << "stage3_8 at (0, -cameraY)";
}

// The boss pass at flare clock 85: the picture, the bands, the streaks and
// the fly-past; simplified effects draw 3 bands in place of 5 and at most
// 28 streaks in place of 40, the other streaks' slots left alone.
TEST_F(Stage3BackdropTest, SimplifiedEffectsDrawFewerBandsAndStreaks) {
  sceneFrame = 20000;
  sceneSubFrame = 5100;
  bossCounters[JetBlowerFlareClock] = 85;
  for (const int simplified : {0, 1}) {
    simplifiedEffects = simplified;
    setPieceTimer = 100;
    for (int& t : setPieceParticle.timer) t = 0;
    EXPECT_EQ(Draws(DrawStage3BossBackdrop), simplified ? 1 + 3 + 28 + 2 : 1 + 5 + 40 + 2);
    for (int u = 0; u < 40; ++u) EXPECT_EQ(setPieceParticle.timer[u], u < 40 - 12 * simplified ? 1 : 0) << u;
  }
  // At most setPieceTimer streaks; each returns to 0 after 19.
  simplifiedEffects = 0;
  setPieceTimer = 3;
  setPieceParticle.timer[0] = 19;
  EXPECT_EQ(Draws(DrawStage3BossBackdrop), 1 + 5 + 3 + 2);
  EXPECT_EQ(setPieceParticle.timer[0], 0);
  EXPECT_EQ(setPieceParticle.timer[3], 1) << "left as it was";
}

// The approach: from sub-frame 5281 the copies fade in one by one (the
// later ones first), and from 5315 bossAuxReal advances by up to 0.18 a
// frame; nothing once the flare clock reaches 100.
TEST_F(Stage3BackdropTest, BossApproachesInTwelveCopies) {
  struct Case {
    int s, c;
    int draws;
    Real phaseAfter;  // from 0.5
  };
  const Case cases[] = {
      {5281, 0, 2 * 5, Real(0.5)},
      {5300, 0, 2 * 9, Real(0.5)},
      {5314, 0, 2 * 12, Real(0.5)},
      {5320, 0, 2 * 12, Real(0.5) + Real(6) * Real(0.0018)},
      {5500, 0, 2 * 12, Real(0.5) + Real(0.18)},
      {5500, 100, 0, Real(0.5)},
  };
  for (const Case& c : cases) {
    sceneSubFrame = c.s;
    bossCounters[JetBlowerFlareClock] = c.c;
    bossAuxReal = Real(0.5);
    setPieceTimer = 0;
    const int pictureAndBands = c.c > 0 ? 1 + 5 : 0;
    EXPECT_EQ(Draws(DrawStage3BossBackdrop) - pictureAndBands, c.draws) << c.s;
    EXPECT_EQ(bossAuxReal, c.phaseAfter) << c.s;
  }
}

TEST_F(Stage3BackdropTest, OverlayWindows) {
  struct Case {
    double x;
    int a, b;  // pieces of overlay A (no Lobster) and B
  };
  const Case cases[] = {{863.9, 0, 0}, {864, 2, 0},    {1496, 3, 0},   {2142, 3, 2},   {2156, 4, 2},
                        {2301, 5, 2},  {2637, 4, 2},   {2782, 2, 2},   {2957, 1, 2},   {3241, 0, 2},
                        {3421.9, 0, 2}, {3422, 1, 0}, {4701.9, 1, 0}, {4702, 0, 0}};
  for (const Case& c : cases) {
    sceneryX = Real(c.x);
    EXPECT_EQ(Draws(DrawStage3OverlayA), c.a) << c.x;
    EXPECT_EQ(Draws(DrawStage3OverlayB), c.b) << c.x;
  }
  // The Lobster's garage, wherever the scenery is, until the run begins.
  sceneryX = Real(100);
  lobsterActive = 1;
  sceneAuxCounter = 0;
  EXPECT_EQ(Draws(DrawStage3OverlayA), 1);
  sceneAuxCounter = 1;
  EXPECT_EQ(Draws(DrawStage3OverlayA), 0);
  lobsterActive = 0;
}

}  // namespace
