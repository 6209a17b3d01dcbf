// Images packed into atlas pages: they draw as textures of their own would,
// share one texture and one draw call, free their space for later images,
// and pictures beyond the size limits are refused before anything large is
// allocated. Runs on the offscreen video driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "allocation_probe.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "video_fixture.h"

namespace {

using KitAtlas = KitVideo;

constexpr Rgb kHues[] = {{200, 40, 90}, {30, 180, 60}, {20, 60, 220}, {250, 200, 10}, {120, 10, 250}};

KitTestDrawCounts TakeCounts() {
  KitTestDrawCounts counts{};
  KitTestTakeDrawCounts(&counts);
  return counts;
}

// Every drawn pixel of the rectangle is the image's colour or the black
// background: no texel of a neighbour in the page shows at the edges.
void ExpectOnly(const std::vector<uint32_t>& screen, int x0, int y0, int x1, int y1, const Rgb& colour,
                const char* what) {
  int drawn = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, 480); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, 640); ++x) {
      const Rgb c = ToRgb(screen[static_cast<size_t>(y) * 640 + x]);
      if (c == kBlack) continue;
      ++drawn;
      ASSERT_EQ(c, colour) << what << " at " << x << ", " << y;
    }
  EXPECT_GT(drawn, 0) << what;
}

TEST_F(KitAtlas, PackedImagesDrawAsTexturesOfTheirOwn) {
  // Small solid images of several sizes side by side in one page, plus a
  // keyed one whose key must not fringe into a neighbour either.
  KitSetTransparentColor(255, 0, 255);
  std::vector<int> images;
  const int sizes[][2] = {{7, 5}, {16, 16}, {3, 9}, {1, 1}, {30, 2}};
  for (int i = 0; i < 5; ++i) {
    images.push_back(LoadRgb("hue" + std::to_string(i) + ".png", sizes[i][0], sizes[i][1],
                             [&](int, int) { return kHues[i]; }));
    ASSERT_GT(images.back(), 0);
  }
  const int keyed = LoadRgb("keyed.png", 4, 4, [](int x, int) { return x < 2 ? Rgb{255, 0, 255} : kWhite; });
  std::vector<uint32_t> screen(640 * 480);
  for (int filter : {KitFilterNearest, KitFilterBilinear}) {
    SCOPED_TRACE(filter);
    FillScreen(kBlack);
    KitSetTextureFilter(filter);
    KitSetBlendMode(KitBlendAlpha, 255);
    for (int i = 0; i < 5; ++i) {
      KitDrawImageStretched(10 + 120 * i, 10, 110 + 120 * i, 110, images[static_cast<size_t>(i)], 1);
      // Turned and scaled to fit its 120-pixel column.
      const double scale = 100.0 / std::hypot(sizes[i][0], sizes[i][1]);
      KitDrawImageRectRotated(60 + 120 * i, 250, 0, 0, sizes[i][0], sizes[i][1], scale, 0.5,
                              images[static_cast<size_t>(i)], 1, 0);
    }
    KitDrawImageStretched(10, 400, 200, 470, keyed, 1);
    ASSERT_EQ(KitTestReadBackBuffer(screen.data()), 0);
    for (int i = 0; i < 5; ++i) {
      ExpectOnly(screen, 5 + 120 * i, 5, 115 + 120 * i, 115, kHues[i], "stretched");
      ExpectOnly(screen, 120 * i, 130, 120 * i + 120, 370, kHues[i], "rotated");
    }
    for (int y = 400; y < 470; ++y)
      for (int x = 10; x < 200; ++x) {
        const Rgb c = At(x, y);
        ASSERT_TRUE(c.r == c.g && c.g == c.b) << x << ", " << y << ": " << c;  // white over black only
      }
  }
}

TEST_F(KitAtlas, SmallImagesShareOneTextureAndOneDrawCall) {
  std::vector<int> images;
  for (int i = 0; i < 5; ++i) images.push_back(LoadRgb("s" + std::to_string(i) + ".png", 8, 8, [&](int, int) {
    return kHues[i];
  }));
  const int big = LoadRgb("big.png", 300, 4, [](int, int) { return kWhite; });  // a texture of its own
  KitSetBlendMode(KitBlendAlpha, 200);
  // The first bilinear draw of an image copies it into a bilinear page.
  KitSetTextureFilter(KitFilterBilinear);
  for (int image : images) KitDrawImageRect(0, 0, 0, 0, 8, 8, image, 1, 0);
  KitSetTextureFilter(KitFilterNearest);
  const struct {
    const char* what;
    int draws;
    void (*draw)(const std::vector<int>& images, int big, int i);
    KitTestDrawCounts want;  // after a first draw of the same kind
  } cases[] = {
      {"many images, one blend and filter", 100,
       [](const std::vector<int>& im, int, int i) { KitDrawImageRect(i, 0, 0, 0, 8, 8, im[i % 5], 1, 0); }, {0, 0, 0, 100, 0}},
      {"the filter changes each draw", 100,
       [](const std::vector<int>& im, int, int i) {
         KitSetTextureFilter(i % 2);
         KitDrawImageRect(i, 0, 0, 0, 8, 8, im[i % 5], 1, 0);
       },
       {0, 100, 100, 100, 0}},
      {"the blend changes each draw", 100,
       [](const std::vector<int>& im, int, int i) {
         KitSetTextureFilter(KitFilterNearest);
         KitSetBlendMode(i % 2 ? KitBlendAdd : KitBlendAlpha, 200);
         KitDrawImageRect(i, 0, 0, 0, 8, 8, im[i % 5], 1, 0);
       },
       {100, 0, 100, 100, 0}},
      {"a picture of its own between small ones", 100,
       [](const std::vector<int>& im, int b, int i) {
         KitSetBlendMode(KitBlendAlpha, 200);
         KitDrawImageRect(i, 0, 0, 0, 8, 4, i % 2 ? b : im[i % 5], 1, 0);
       },
       {0, 100, 100, 100, 0}},
      // A texture of its own switches its filter, sending its queued draws first.
      {"the filter of a picture of its own changes each draw", 100,
       [](const std::vector<int>&, int b, int i) {
         KitSetTextureFilter(i % 2);
         KitDrawImageRect(i, 0, 0, 0, 8, 4, b, 1, 0);
       },
       {0, 0, 100, 100, 100}},
  };
  for (const auto& c : cases) {
    c.draw(images, big, 0);
    TakeCounts();
    for (int i = 1; i <= c.draws; ++i) c.draw(images, big, i);
    const KitTestDrawCounts got = TakeCounts();
    // The first draw of a run may open a new batch after the one before.
    EXPECT_EQ(got.blendChanges, c.want.blendChanges) << c.what;
    EXPECT_EQ(got.textureSwitches, c.want.textureSwitches) << c.what;
    EXPECT_EQ(got.draws, c.want.draws) << c.what;
    EXPECT_EQ(got.filterFlushes, c.want.filterFlushes) << c.what;
    EXPECT_LE(got.drawCalls, c.want.drawCalls + 1) << c.what;
    EXPECT_GE(got.drawCalls, c.want.drawCalls) << c.what;
  }
}

TEST_F(KitAtlas, FreedSpaceServesLaterImages) {
  // Fill and empty the pages a few times; every picture stays its own.
  for (int round = 0; round < 3; ++round) {
    std::vector<int> images;
    for (int i = 0; i < 120; ++i) {
      const Rgb colour = kHues[(i + round) % 5];
      images.push_back(LoadRgb("r" + std::to_string(i) + ".png", 150 + i % 7, 150, [&](int, int) { return colour; }));
      ASSERT_GT(images.back(), 0);
    }
    for (int i = 0; i < 120; i += 2) ASSERT_EQ(KitDeleteHandle(images[static_cast<size_t>(i)], 0), 0);
    for (int i = 0; i < 120; i += 2) {
      images[static_cast<size_t>(i)] =
          LoadRgb("n" + std::to_string(i) + ".png", 140, 151, [](int, int) { return kWhite; });
    }
    for (int i = 0; i < 120; ++i) {
      const Rgb want = i % 2 ? kHues[(i + round) % 5] : kWhite;
      FillScreen(kBlack);
      KitDrawImageRect(0, 0, 0, 0, 200, 200, images[static_cast<size_t>(i)], 1, 0);
      ASSERT_EQ(At(0, 0), want) << "round " << round << " image " << i;
      ASSERT_EQ(At(139, 149), want) << "round " << round << " image " << i;
      ASSERT_EQ(At(157, 150), kBlack) << "round " << round << " image " << i;
    }
    for (int h : images) KitDeleteHandle(h, 0);
  }
}

TEST_F(KitAtlas, ReadImageGivesTheTexelsAsHeld) {
  KitSetTransparentColor(0, 0, 0);
  std::vector<uint8_t> px = {0, 0, 0, 10, 20, 30, 255, 255, 255};  // key, colour, white
  WritePng(dir_ / "row.png", 3, 1, PNG_COLOR_TYPE_RGB, 8, px);
  WritePng(dir_ / "alpha.png", 1, 1, PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 128});
  uint32_t texels[3] = {};
  int w = 0, h = 0;
  ASSERT_EQ(KitTestReadImage(KitLoadImage("row.png", 0), texels, 3, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(texels[0], 0x00000000u);
  EXPECT_EQ(texels[1], 0xff0a141eu);
  EXPECT_EQ(texels[2], 0xffffffffu);
  ASSERT_EQ(KitTestReadImage(KitLoadImage("alpha.png", 0), texels, 1, nullptr, nullptr), 0);
  EXPECT_EQ(texels[0], 0x80643219u);  // premultiplied
  EXPECT_EQ(KitTestReadImage(KitLoadImage("row.png", 0), texels, 2, nullptr, nullptr), -1);  // too small
  // A large picture (a texture of its own), read in pieces.
  const int large = LoadRgb("large.png", 300, 260, [](int x, int y) { return Rgb{x % 256, y % 256, 1 + (x + y) % 7}; });
  std::vector<uint32_t> all(300 * 260);
  ASSERT_EQ(KitTestReadImage(large, all.data(), static_cast<int>(all.size()), nullptr, nullptr), 0);
  for (int y = 0; y < 260; y += 37)
    for (int x = 0; x < 300; x += 41)
      EXPECT_EQ(all[static_cast<size_t>(y) * 300 + x],
                0xff000000u | static_cast<uint32_t>(x % 256) << 16 | static_cast<uint32_t>(y % 256) << 8 |
                    static_cast<uint32_t>(1 + (x + y) % 7))
          << x << ", " << y;
  EXPECT_EQ(KitTestReadImage(12345, texels, 3, nullptr, nullptr), -1);
}

// ---------------------------------------------------------------------------
// Size limits

uint32_t Crc(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string BigEndian(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(Crc(type + data));
}

// A PNG of an RGB picture that declares w x h but holds one short IDAT (a
// small stored zlib stream), as a decompression bomb would.
std::string DeclaredPng(uint32_t w, uint32_t h) {
  const std::string ihdr = BigEndian(w) + BigEndian(h) + std::string("\x08\x02\x00\x00\x00", 5);
  const std::string idat("\x78\x01\x01\x04\x00\xfb\xff\x00\x00\x00\x00\x00\x04\x00\x01", 15);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) + Chunk("IEND", "");
}

TEST_F(KitAtlas, PicturesBeyondTheLimitsAreRefusedBeforeAnyLargeAllocation) {
  const struct {
    uint32_t w, h;
  } bombs[] = {{16384, 16384}, {4097, 1}, {1, 4097}, {2100, 2100}, {2000, 2000}, {4096, 1000}, {0x7fffffff, 1}};
  for (const auto& b : bombs) {
    SCOPED_TRACE(testing::Message() << b.w << " x " << b.h);
    const std::string bytes = DeclaredPng(b.w, b.h);
    FILE* f = std::fopen((dir_ / "bomb.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    allocation_probe::Arm();
    EXPECT_EQ(KitLoadImage("bomb.png", 0), -1);
    EXPECT_LT(allocation_probe::Disarm(), 65536u);
  }
  // The largest pictures within the limits load.
  EXPECT_GT(LoadRgb("wide.png", 4096, 2, [](int x, int) { return x % 2 ? kWhite : kBlue; }), 0);
  EXPECT_GT(LoadRgb("square.png", 2048, 2048, [](int, int) { return kGreen; }), 0);
  EXPECT_EQ(KitCreateImage(4097, 1, 0), -1);
  EXPECT_EQ(KitCreateImage(2049, 2048, 0), -1);
  EXPECT_GT(KitCreateImage(2048, 2048, 0), 0);
}

}  // namespace
