// The kit's drawing: blends, colour keys, geometry, capture, handles, image
// loading and null video. Runs on the offscreen video driver.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "video_fixture.h"

namespace {

// ---------------------------------------------------------------------------
// Blends

struct BlendCase {
  // One of the KitBlend modes, or an unknown value, which Expected treats like None.
  int mode;
  // The blend parameter as passed. Expected clamps it to 0..255 itself, so -10 acts as 0 and 300
  // acts as 255.
  int parameter;
  // Multiplies the source colour channel by channel, with 255 meaning unchanged.
  Rgb brightness;
  bool ownAlpha;  // the source texel has alpha 128 of its own
};

// The formulas: a = p / 255 times the texel alpha, s multiplied by the
// brightness; None draws at full strength.
Rgb Expected(const BlendCase& c, Rgb s, Rgb d) {
  // The half.png texels carry alpha 128, which scales every mode's strength.
  const double texelAlpha = c.ownAlpha ? 128 / 255.0 : 1.0;
  const double p = std::clamp(c.parameter, 0, 255) / 255.0;
  // Only these five modes take their strength from the parameter. None and unknown modes use the
  // texel's own alpha alone.
  const double a = (c.mode == KitBlendAlpha || c.mode == KitBlendAdd || c.mode == KitBlendSubtract ||
                    c.mode == KitBlendMultiply || c.mode == KitBlendInvertedAlpha)
                       ? p * texelAlpha
                       : texelAlpha;
  auto channel = [&](int sc, int dc, int bright) {
    // sv is the source channel after brightness. For example, green 128 at brightness 128 gives
    // about 64.
    const double sv = sc * bright / 255.0;
    double r;
    switch (c.mode) {
      // For Alpha at p = 128 with orange 250 over 200: a = 0.502 and r = 250 * 0.502 + 200 * 0.498
      // = 225.1, which rounds to 225.
      case KitBlendAdd: r = dc + sv * a; break;
      case KitBlendSubtract: r = dc - sv * a; break;
      // Multiply scales the screen by the source as a fraction of 255, faded toward no change as a
      // falls.
      case KitBlendMultiply: r = dc * (1 - a + a * sv / 255); break;
      // InvertedAlpha blends the complement of the source instead of the source itself.
      case KitBlendInvertedAlpha: r = (255 - sv) * a + dc * (1 - a); break;
      default: r = sv * a + dc * (1 - a); break;  // None and Alpha
    }
    // The value is clamped before rounding, so Add and Subtract saturate at 255 and 0.
    return static_cast<int>(std::lround(std::clamp(r, 0.0, 255.0)));
  };
  return Rgb{channel(s.r, d.r, c.brightness.r), channel(s.g, d.g, c.brightness.g), channel(s.b, d.b, c.brightness.b)};
}

TEST_F(KitVideo, EveryBlendFollowsItsFormulaAndKeepsTheScreenOpaque) {
  const Rgb orange{250, 128, 16}, under{200, 100, 60};
  const int opaque = LoadRgb("orange.png", 4, 4, [&](int, int) { return orange; });
  // Alpha 128 of its own.
  std::vector<uint8_t> px;
  for (int i = 0; i < 16; ++i) px.insert(px.end(), {250, 128, 16, 128});
  WritePng(dir_ / "half.png", 4, 4, PNG_COLOR_TYPE_RGBA, 8, px);
  const int half = KitLoadImage("half.png", 0);
  ASSERT_GT(opaque, 0);
  ASSERT_GT(half, 0);

  // Seven modes times six parameters at full brightness give 42 cases. Six modes with a coloured
  // brightness, and six with the image's own alpha, add 12 more, for 54.
  std::vector<BlendCase> cases;
  for (int mode : std::initializer_list<int>{KitBlendNone, KitBlendAlpha, KitBlendAdd, KitBlendSubtract, KitBlendMultiply,
                   KitBlendInvertedAlpha, 7 /* unknown: None */})
    for (int p : {-10, 0, 64, 128, 255, 300}) cases.push_back({mode, p, kWhite, false});
  for (int mode : std::initializer_list<int>{KitBlendNone, KitBlendAlpha, KitBlendAdd, KitBlendSubtract, KitBlendMultiply,
                   KitBlendInvertedAlpha}) {
    cases.push_back({mode, 200, Rgb{128, 255, 0}, false});
    cases.push_back({mode, 200, kWhite, true});
  }

  // Several cases per frame, each on its own 8x8 cell.
  KitSetBlendMode(KitBlendNone, 0);
  FillScreen(under);
  for (size_t i = 0; i < cases.size(); ++i) {
    const BlendCase& c = cases[i];
    // Cells are 16 pixels apart and 40 to a row. Each draw is 4 by 4, so the 54 cases fill one row
    // and part of a second without touching.
    const int x = static_cast<int>(i % 40) * 16, y = static_cast<int>(i / 40) * 16;
    // The mode must be accepted even for the unknown value 7 and for parameters outside 0..255.
    ASSERT_EQ(KitSetBlendMode(c.mode, c.parameter), 0);
    KitSetDrawBrightness(c.brightness.r, c.brightness.g, c.brightness.b);
    // The transparent flag is 1 here, yet opaque orange is never the colour key, so every texel is
    // drawn.
    EXPECT_EQ(KitDrawImageRect(x, y, 0, 0, 4, 4, c.ownAlpha ? half : opaque, 1, 0), 0);
  }
  std::vector<uint32_t> screen(640 * 480);
  ASSERT_EQ(KitTestReadBackBuffer(screen.data()), 0);
  for (size_t i = 0; i < cases.size(); ++i) {
    const BlendCase& c = cases[i];
    // The probe sits one pixel in from each cell's corner, well inside the 4 by 4 draw.
    const int x = static_cast<int>(i % 40) * 16 + 1, y = static_cast<int>(i / 40) * 16 + 1;
    const uint32_t pixel = screen[static_cast<size_t>(y) * 640 + x];
    const Rgb want = Expected(c, orange, under);
    EXPECT_TRUE(Near(ToRgb(pixel), want, 2))
        << "mode " << c.mode << " p " << c.parameter << " brightness " << c.brightness << " own alpha "
        << c.ownAlpha << ": " << ToRgb(pixel) << " want " << want;
    // No mode may change the screen's alpha from 255.
    EXPECT_EQ(pixel >> 24, 255u) << "mode " << c.mode << " p " << c.parameter;
  }
}

TEST_F(KitVideo, BlendExamplesAtHalfStrength) {
  const int orange = LoadRgb("orange.png", 4, 4, [](int, int) { return Rgb{250, 128, 16}; });
  const struct {
    int mode;
    Rgb want;
  } cases[] = {{KitBlendAlpha, {225, 114, 38}},    {KitBlendAdd, {255, 164, 68}},
               {KitBlendSubtract, {75, 36, 52}},   {KitBlendMultiply, {198, 75, 32}},
               {KitBlendInvertedAlpha, {103, 114, 150}}};
  for (const auto& c : cases) {
    FillScreen(Rgb{200, 100, 60});
    KitSetBlendMode(c.mode, 128);
    KitDrawImageRect(10, 10, 0, 0, 4, 4, orange, 1, 0);
    EXPECT_TRUE(Near(At(11, 11), c.want, 1)) << "mode " << c.mode << ": " << At(11, 11);
  }
}

TEST_F(KitVideo, ShapesBlendAndTakeTheBrightness) {
  FillScreen(Rgb{200, 100, 60});
  KitSetBlendMode(KitBlendAdd, 128);
  KitDrawBox(0, 0, 10, 10, KitGetColorValue(250, 128, 16), 1);
  // Shapes blend like images: Add at 128 gives the same (255, 164, 68) as the image case.
  EXPECT_TRUE(Near(At(5, 5), Rgb{255, 164, 68}, 1)) << At(5, 5);
  KitSetBlendMode(KitBlendInvertedAlpha, 255);
  KitDrawCircle(50, 50, 5, KitGetColorValue(250, 128, 16), 1);
  // InvertedAlpha at full strength draws 255 minus each channel: (5, 127, 239).
  EXPECT_TRUE(Near(At(50, 50), Rgb{5, 127, 239}, 1)) << At(50, 50);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 128, 0);
  // No blend with brightness (255, 128, 0) tints a white box to (255, 128, 0), and its alpha stays
  // 255.
  KitDrawBox(20, 0, 30, 10, Colour(kWhite), 1);
  EXPECT_TRUE(Near(At(25, 5), Rgb{255, 128, 0}, 1)) << At(25, 5);
  EXPECT_EQ(KitTestGetPixel(25, 5) >> 24, 255u);
}

// ---------------------------------------------------------------------------
// Colour keys

TEST_F(KitVideo, ColourKeysHideTheKeyOnlyWithTheTransparentFlag) {
  const Rgb grey{100, 100, 100};
  for (const Rgb key : {kRed, kBlack, kGreen}) {
    SCOPED_TRACE(testing::Message() << "key " << key);
    ASSERT_EQ(KitSetTransparentColor(key.r, key.g, key.b), 0);
    // Texels: the key, a near-key colour, blue, the key.
    const Rgb nearKey{key.r ? 254 : 1, key.g ? 254 : 1, key.b ? 254 : 1};
    const Rgb row[4] = {key, nearKey, kBlue, key};
    const std::string name = "key" + std::to_string(key.r) + "_" + std::to_string(key.g) + ".png";
    // Each key gets its own file, because the key is set before the load.
    const int image = LoadRgb(name, 4, 1, [&](int x, int) { return row[x]; });
    ASSERT_GT(image, 0);
    for (int mode : {KitBlendNone, KitBlendAlpha}) {
      FillScreen(grey);
      KitSetBlendMode(mode, 255);
      // Row 0 uses transparent flag 1 and must hide the key texels. Row 1 uses flag 0 and must
      // draw them.
      KitDrawImageRect(0, 0, 0, 0, 4, 1, image, 1, 0);  // transparent
      KitDrawImageRect(0, 1, 0, 0, 4, 1, image, 0, 0);  // key drawn
      EXPECT_EQ(At(0, 0), grey) << "mode " << mode;
      EXPECT_EQ(At(1, 0), nearKey);
      EXPECT_EQ(At(2, 0), kBlue);
      EXPECT_EQ(At(3, 0), grey);
      EXPECT_EQ(At(0, 1), key);
      EXPECT_EQ(At(3, 1), key);
      EXPECT_EQ(At(2, 1), kBlue);
    }
    // Inverted keeps the difference too.
    FillScreen(grey);
    KitSetBlendMode(KitBlendInvertedAlpha, 255);
    KitDrawImageRect(0, 0, 0, 0, 4, 1, image, 1, 0);
    KitDrawImageRect(0, 1, 0, 0, 4, 1, image, 0, 0);
    EXPECT_EQ(At(0, 0), grey);
    // Blue (0, 0, 255) inverts to (255, 255, 0). In row 1, where the key texels are drawn, they
    // appear inverted too.
    EXPECT_EQ(At(2, 0), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(0, 1), (Rgb{255 - key.r, 255 - key.g, 255 - key.b}));
  }
}

TEST_F(KitVideo, NoKeyUntilSetAndOwnAlphaIgnoresTheKey) {
  // This is loaded before any key is set. Its black texels are still drawn with transparent flag
  // 1, so black is not a key by default.
  const int before = LoadRgb("black.png", 2, 1, [](int, int) { return kBlack; });
  KitSetTransparentColor(255, 0, 0);
  std::vector<uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 0};  // opaque red, transparent red
  WritePng(dir_ / "alpha.png", 2, 1, PNG_COLOR_TYPE_RGBA, 8, px);
  const int own = KitLoadImage("alpha.png", 0);
  FillScreen(kWhite);
  KitDrawImageRect(0, 0, 0, 0, 2, 1, before, 1, 0);
  // The image's own alpha decides: the opaque red texel stays even though red is now the key, and
  // the clear texel shows the white screen, whether the flag is on or off.
  KitDrawImageRect(0, 1, 0, 0, 2, 1, own, 1, 0);
  KitDrawImageRect(0, 2, 0, 0, 2, 1, own, 0, 0);
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(0, 1), kRed);
  EXPECT_EQ(At(1, 1), kWhite);
  EXPECT_EQ(At(0, 2), kRed);
  EXPECT_EQ(At(1, 2), kWhite);  // own alpha kept with the flag off
}

TEST_F(KitVideo, BilinearStretchOfAKeyedImageLeavesNoFringe) {
  KitSetTransparentColor(255, 0, 0);
  const int image = LoadRgb("edge.png", 4, 1, [](int x, int) { return x < 2 ? kRed : kWhite; });
  FillScreen(Rgb{0, 0, 0});
  KitSetTextureFilter(KitFilterBilinear);
  KitSetBlendMode(KitBlendAlpha, 255);
  // A 4-texel image stretched to 256 pixels makes the filter blend the red key texels with the
  // white ones.
  KitDrawImageStretched(0, 0, 256, 4, image, 1);
  bool sawBlend = false;
  for (int x = 0; x < 256; ++x) {
    const Rgb c = At(x, 1);
    // Every pixel must be grey. Any red in it means the hidden key texels leaked into the filtered
    // edge.
    ASSERT_TRUE(c.r == c.g && c.g == c.b) << "x " << x << ": " << c;  // grey only: no red
    // A value strictly between 10 and 245 shows that the filter blended the edge.
    sawBlend |= c.r > 10 && c.r < 245;
  }
  EXPECT_TRUE(sawBlend);  // the edge is filtered
}

TEST_F(KitVideo, FilterChoosesNearestOrBilinearPerDraw) {
  // A small picture (packed with others) and a large one (a texture of its
  // own): black and white texels side by side.
  const int images[] = {LoadRgb("two.png", 2, 1, [](int x, int) { return x ? kWhite : kBlack; }),
                        LoadRgb("stripes.png", 301, 1, [](int x, int) { return x % 2 ? kWhite : kBlack; })};
  for (int image : images) {
    SCOPED_TRACE(image);
    FillScreen(kBlack);
    // All draws before any read-back: each keeps its own filter.
    KitSetTextureFilter(KitFilterNearest);
    // Rows 0 and 2 use the nearest filter and row 1 uses bilinear, all queued before any pixel is
    // read, so each draw must keep the filter it was given.
    KitDrawImageStretched(0, 0, 200, 1, image, 0);
    KitSetTextureFilter(KitFilterBilinear);
    KitDrawImageStretched(0, 1, 200, 2, image, 0);
    KitSetTextureFilter(KitFilterNearest);
    KitDrawImageStretched(0, 2, 200, 3, image, 0);
    int between[3] = {};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 200; ++x) between[y] += At(x, y).r > 5 && At(x, y).r < 250;
    EXPECT_EQ(between[0], 0);
    EXPECT_GT(between[1], 20);
    EXPECT_EQ(between[2], 0);
  }
}

// ---------------------------------------------------------------------------
// Geometry

constexpr double kPi = 3.14159265358979323846;

struct Orientation {
  const char* name;
  void (*draw)(int image);
  // The four probe points are (110, 110), (121, 110), (110, 121) and (121, 121). Each lands in one
  // quadrant of a picture that spans 100 to 131 on the screen.
  Rgb topLeft, topRight, bottomLeft, bottomRight;  // probes inside (100, 100)-(132, 132)
};

// Swapping the corners of a stretch mirrors that axis. The rotated draws, at scale 2, centre on
// (116, 116), so they cover the same 32 by 32 area. A positive angle turns the picture clockwise
// on the screen: at +90 the blue bottom-left comes to the top-left. A quad places the texture's
// top-left at its first point.
const Orientation kOrientations[] = {
    {"stretched", [](int i) { KitDrawImageStretched(100, 100, 132, 132, i, 1); }, kRed, kGreen, kBlue, kWhite},
    {"reversed x", [](int i) { KitDrawImageStretched(132, 100, 100, 132, i, 1); }, kGreen, kRed, kWhite, kBlue},
    {"reversed y", [](int i) { KitDrawImageStretched(100, 132, 132, 100, i, 1); }, kBlue, kWhite, kRed, kGreen},
    {"rect reversed both",
     [](int i) { KitDrawImageRectStretched(132, 132, 100, 100, 0, 0, 16, 16, i, 1); }, kWhite, kBlue, kGreen, kRed},
    {"rect mirror", [](int i) { KitDrawImageRect(108, 108, 0, 0, 16, 16, i, 1, 1); }, kGreen, kRed, kWhite, kBlue},
    {"mirrored", [](int i) { KitDrawImageMirrored(108, 108, i, 1); }, kGreen, kRed, kWhite, kBlue},
    {"rotated 0", [](int i) { KitDrawImageRectRotated(116, 116, 0, 0, 16, 16, 2.0, 0.0, i, 1, 0); }, kRed, kGreen,
     kBlue, kWhite},
    {"rotated +90", [](int i) { KitDrawImageRectRotated(116, 116, 0, 0, 16, 16, 2.0, kPi / 2, i, 1, 0); }, kBlue,
     kRed, kWhite, kGreen},
    {"rotated -90", [](int i) { KitDrawImageRectRotated(116, 116, 0, 0, 16, 16, 2.0, -kPi / 2, i, 1, 0); }, kGreen,
     kWhite, kRed, kBlue},
    {"rotated mirror", [](int i) { KitDrawImageRectRotated(116, 116, 0, 0, 16, 16, 2.0, 0.0, i, 1, 1); }, kGreen,
     kRed, kWhite, kBlue},
    {"rotated +90 mirror",
     [](int i) { KitDrawImageRectRotated(116, 116, 0, 0, 16, 16, 2.0, kPi / 2, i, 1, 1); }, kWhite, kGreen, kBlue,
     kRed},
    {"quad", [](int i) { KitDrawImageQuad(100, 100, 132, 100, 132, 132, 100, 132, i, 1); }, kRed, kGreen, kBlue,
     kWhite},
    {"quad turned", [](int i) { KitDrawImageQuad(132, 100, 132, 132, 100, 132, 100, 100, i, 1); }, kBlue, kRed,
     kWhite, kGreen},
};

TEST_F(KitVideo, OrientationOfStretchesRotationsMirrorsAndQuads) {
  // Quadrant gives a 16 by 16 image: red top-left, green top-right, blue bottom-left and white
  // bottom-right.
  const int image = LoadRgb("quad.png", 16, 16, Quadrant);
  ASSERT_GT(image, 0);
  for (const Orientation& o : kOrientations) {
    FillScreen(kBlack);
    o.draw(image);
    EXPECT_EQ(At(110, 110), o.topLeft) << o.name;
    EXPECT_EQ(At(121, 110), o.topRight) << o.name;
    EXPECT_EQ(At(110, 121), o.bottomLeft) << o.name;
    EXPECT_EQ(At(121, 121), o.bottomRight) << o.name;
  }
}

TEST_F(KitVideo, RectDrawsAreExactAndClipTheSource) {
  const int image = LoadRgb("quad.png", 16, 16, Quadrant);
  FillScreen(kBlack);
  // A 16 by 16 draw at 10 covers columns and rows 10 to 25 exactly, with no spill on any side.
  KitDrawImageRect(10, 10, 0, 0, 16, 16, image, 1, 0);
  EXPECT_EQ(At(9, 10), kBlack);
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(17, 10), kRed);
  EXPECT_EQ(At(18, 10), kGreen);
  EXPECT_EQ(At(25, 25), kWhite);
  EXPECT_EQ(At(26, 25), kBlack);
  EXPECT_EQ(At(25, 26), kBlack);

  // Source columns -4..7: the missing four are not drawn, the rest keep
  // their place; mirrored, the missing ones fall on the right.
  FillScreen(kBlack);
  // Source columns -4 to 7 place source column 0 at screen x 104, so 100 to 103 stay black and 104
  // to 111 are red. When mirrored, screen x 100 + k shows source column 7 - k, so 100 to 107 are
  // red and the missing columns land at 108 to 111.
  KitDrawImageRect(100, 100, -4, 0, 12, 4, image, 1, 0);
  KitDrawImageRect(100, 200, -4, 0, 12, 4, image, 1, 1);
  EXPECT_EQ(At(103, 101), kBlack);
  EXPECT_EQ(At(104, 101), kRed);
  EXPECT_EQ(At(111, 101), kRed);
  EXPECT_EQ(At(112, 101), kBlack);
  EXPECT_EQ(At(107, 201), kRed);
  EXPECT_EQ(At(108, 201), kBlack);
  EXPECT_EQ(At(99, 201), kBlack);
  // Beyond the right and bottom edges.
  KitDrawImageRect(300, 300, 12, 12, 10, 10, image, 1, 0);
  EXPECT_EQ(At(303, 303), kWhite);
  EXPECT_EQ(At(304, 303), kBlack);
  EXPECT_EQ(At(303, 304), kBlack);
  // A stretch of a half-outside source keeps its scale.
  KitDrawImageRectStretched(400, 400, 432, 408, 8, 8, 16, 4, image, 1);
  EXPECT_EQ(At(401, 401), kWhite);
  EXPECT_EQ(At(415, 407), kWhite);
  EXPECT_EQ(At(416, 401), kBlack);

  // Nothing at all.
  FillScreen(kBlack);
  // A zero width, a negative height, a source entirely outside the image, and a rotated source
  // entirely outside all succeed and draw nothing. The screen stays opaque black.
  EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 0, 16, image, 1, 0), 0);
  EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 16, -3, image, 1, 0), 0);
  EXPECT_EQ(KitDrawImageRect(0, 0, 100, 100, 16, 16, image, 1, 0), 0);
  EXPECT_EQ(KitDrawImageRectRotated(50, 50, -40, -40, 16, 16, 1.0, 0.3, image, 1, 0), 0);
  std::vector<uint32_t> screen(640 * 480);
  ASSERT_EQ(KitTestReadBackBuffer(screen.data()), 0);
  EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](uint32_t p) { return p == 0xff000000u; }));
}

TEST_F(KitVideo, BoxesAndCirclesCoverTheirPixelsOnce) {
  FillScreen(kBlack);
  // Add at 128 over black gives 128 for one cover and 255 for two, so the cap of 129 catches any
  // pixel drawn twice.
  KitSetBlendMode(KitBlendAdd, 128);
  KitDrawBox(10, 10, 20, 20, Colour(kWhite), 1);
  // Reversed corners still give the box from 30 to 39. As an outline, its inside stays black.
  KitDrawBox(40, 10, 30, 20, Colour(kWhite), 0);  // reversed corners, outline
  KitDrawCircle(100, 100, 10, Colour(kWhite), 1);
  KitDrawCircle(200, 100, 10, Colour(kWhite), 0);
  std::vector<uint32_t> screen(640 * 480);
  ASSERT_EQ(KitTestReadBackBuffer(screen.data()), 0);
  auto at = [&](int x, int y) { return ToRgb(screen[static_cast<size_t>(y) * 640 + x]).r; };
  for (uint32_t p : screen) ASSERT_LE(ToRgb(p).r, 129);  // never drawn twice
  EXPECT_EQ(at(10, 10), 128);
  EXPECT_EQ(at(19, 19), 128);
  EXPECT_EQ(at(20, 19), 0);
  EXPECT_EQ(at(19, 20), 0);
  EXPECT_EQ(at(30, 10), 128);  // outline corners
  EXPECT_EQ(at(39, 19), 128);
  EXPECT_EQ(at(35, 15), 0);  // hollow
  EXPECT_EQ(at(40, 15), 0);
  EXPECT_EQ(at(100, 100), 128);
  EXPECT_EQ(at(110, 100), 128);
  // A filled circle of radius 10 reaches x 110 inclusive on its middle row.
  EXPECT_EQ(at(111, 100), 0);
  EXPECT_EQ(at(100, 89), 0);
  EXPECT_EQ(at(200, 100), 0);  // hollow
  EXPECT_EQ(at(210, 100), 128);
  EXPECT_EQ(at(200, 90), 128);
  // The outline is closed: every row of the ring has pixels on both sides.
  for (int y = 91; y <= 109; ++y) {
    int left = 0, right = 0;
    for (int x = 189; x < 200; ++x) left += at(x, y) > 0;
    for (int x = 201; x <= 211; ++x) right += at(x, y) > 0;
    EXPECT_TRUE(left > 0 && right > 0) << "row " << y;
  }
}

TEST_F(KitVideo, ExtremeCoordinatesAreSafe) {
  const int image = LoadRgb("quad.png", 16, 16, Quadrant);
  constexpr int kMin = -2147483647 - 1, kMax = 2147483647;
  FillScreen(kBlack);
  // These extreme integer, NaN and infinite coordinates must return 0 without failing or drawing
  // out of bounds.
  EXPECT_EQ(KitDrawImageRect(kMax, kMax, kMax, kMin, kMax, kMax, image, 1, 1), 0);
  EXPECT_EQ(KitDrawImageRectStretched(kMin, kMin, kMax, kMax, kMin, kMin, kMax, kMax, image, 1), 0);
  EXPECT_EQ(KitDrawImageRectRotated(kMax, kMin, 0, 0, 16, 16, 1e300, 1e300, image, 1, 0), 0);
  EXPECT_EQ(KitDrawImageRectRotated(10, 10, 0, 0, 16, 16, NAN, 0.5, image, 1, 0), 0);
  EXPECT_EQ(KitDrawImageQuad(NAN, 0, 1e300, 0, -1e300, 1, 0, INFINITY, image, 1), 0);
  EXPECT_EQ(KitDrawCircle(kMax, kMin, kMax, Colour(kWhite), 0), 0);
  // A filled circle with the maximum radius covers the whole screen white.
  EXPECT_EQ(KitDrawCircle(320, 240, kMax, Colour(kWhite), 1), 0);
  EXPECT_EQ(KitCaptureScreen(kMin, kMin, kMax, kMax, KitCreateImage(8, 8, 0), 1), 0);
  // With corners far off screen, a box outline has all four edges outside the screen, so it leaves
  // the white at (320, 0).
  EXPECT_EQ(KitDrawBox(kMin, kMin, kMax, kMax, Colour(kGreen), 0), 0);  // edges off the screen
  EXPECT_EQ(At(320, 0), kWhite);                                      // the huge circle covers it
  FillScreen(kBlack);
  // A filled box with reversed extreme corners still covers every pixel.
  EXPECT_EQ(KitDrawBox(kMax, kMax, kMin, kMin, Colour(kGreen), 1), 0);
  EXPECT_EQ(At(0, 0), kGreen);
  EXPECT_EQ(At(639, 479), kGreen);
}

// ---------------------------------------------------------------------------
// Back buffer, capture, flip

TEST_F(KitVideo, BackBufferKeepsItsContentAcrossFlips) {
  EXPECT_EQ(At(5, 5), kBlack);  // cleared black at start
  EXPECT_EQ(KitTestGetPixel(5, 5) >> 24, 255u);
  EXPECT_EQ(KitSetDrawTarget(KitBackBuffer), 0);
  // The only draw target accepted is the back buffer, so 5 fails.
  EXPECT_EQ(KitSetDrawTarget(5), -1);
  KitDrawBox(0, 0, 10, 10, Colour(kGreen), 1);
  ASSERT_EQ(KitFlipScreen(), 0);
  // The green box must survive two flips, so the back buffer is not swapped for an older one.
  ASSERT_EQ(KitFlipScreen(), 0);
  EXPECT_EQ(At(5, 5), kGreen);
  EXPECT_EQ(KitClearDrawTarget(nullptr), 0);
  EXPECT_EQ(KitTestGetPixel(5, 5), 0xff000000u);
}

TEST_F(KitVideo, CaptureMidFrameAndDrawItBackOpaque) {
  const int capture = KitCreateImage(640, 480, 0);
  ASSERT_GT(capture, 0);
  FillScreen(kWhite);
  KitDrawBox(0, 0, 320, 480, Colour(kRed), 1);
  KitDrawBox(10, 10, 20, 20, Colour(kBlue), 1);
  // The capture takes what has been drawn so far in this frame, without a flip first.
  ASSERT_EQ(KitCaptureScreen(0, 0, 640, 480, capture, 1), 0);  // before any flip
  KitClearDrawTarget(nullptr);
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageRect(0, 0, 0, 0, 640, 480, capture, 1, 0);
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(15, 15), kBlue);
  EXPECT_EQ(At(500, 100), kWhite);
  // Drawn back with the alpha blend at full strength it covers everything.
  FillScreen(kGreen);
  KitSetBlendMode(KitBlendAlpha, 255);
  // The captured texels are opaque, so alpha at full strength replaces the green completely and
  // keeps the screen's alpha at 255.
  KitDrawImageStretched(0, 0, 640, 480, capture, 1);
  EXPECT_EQ(At(500, 100), kWhite);
  EXPECT_EQ(KitTestGetPixel(500, 100) >> 24, 255u);
  // Added onto itself.
  FillScreen(Rgb{100, 50, 0});
  KitCaptureScreen(0, 0, 640, 480, capture, 1);
  KitSetBlendMode(KitBlendAdd, 255);
  KitDrawImageRect(0, 0, 0, 0, 640, 480, capture, 1, 0);
  // Adding the captured (100, 50, 0) to the same screen gives (200, 100, 0).
  EXPECT_EQ(At(300, 300), (Rgb{200, 100, 0}));

  // A part lands at the image's top-left; inverted draws follow new captures.
  FillScreen(kBlack);
  KitDrawBox(50, 60, 60, 70, Colour(kRed), 1);
  // A 10 by 10 part of the screen is copied to the image's top-left. Drawn inverted, red becomes
  // (0, 255, 255).
  KitCaptureScreen(50, 60, 60, 70, capture, 1);
  KitSetBlendMode(KitBlendInvertedAlpha, 255);
  KitDrawImageRect(0, 0, 0, 0, 10, 10, capture, 1, 0);
  EXPECT_EQ(At(5, 5), (Rgb{0, 255, 255}));
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawBox(50, 60, 60, 70, Colour(kGreen), 1);
  // The second capture must replace the first, so the inverted draw now shows green as (255, 0,
  // 255).
  KitCaptureScreen(50, 60, 60, 70, capture, 1);
  KitSetBlendMode(KitBlendInvertedAlpha, 255);
  KitDrawImageRect(0, 0, 0, 0, 10, 10, capture, 1, 0);
  EXPECT_EQ(At(5, 5), (Rgb{255, 0, 255}));

  // Only made images receive captures.
  const int loaded = LoadRgb("a.png", 4, 4, [](int, int) { return kRed; });
  // Images loaded from files cannot receive captures. Only images made with KitCreateImage can.
  EXPECT_EQ(KitCaptureScreen(0, 0, 4, 4, loaded, 1), -1);
}

// The flip hook takes a lambda that captures nothing, so it counts through this global.
int hookCalls = 0;

TEST_F(KitVideo, FlipCallsTheHookAndCounts) {
  hookCalls = 0;
  KitTestSetFlipHook([] { ++hookCalls; });
  EXPECT_EQ(KitTestFlipCount(), 0);
  for (int i = 0; i < 3; ++i) KitFlipScreen();
  EXPECT_EQ(KitTestFlipCount(), 3);
  EXPECT_EQ(hookCalls, 3);
  KitEnd();
  // After KitEnd the flip fails and the hook is not called.
  EXPECT_EQ(KitFlipScreen(), -1);
  EXPECT_EQ(hookCalls, 3);
  ASSERT_EQ(KitStart(), 0);
  // A new start begins the flip count again from 0.
  EXPECT_EQ(KitTestFlipCount(), 0);
}

// The flip paces itself to 60 a second on the wait clock (injected here):
// asleep for the bulk of each frame, never early, and starting over after
// a frame that ran long.
double fakeNow = 50;
// Every reading of the fake clock moves it forward 10 microseconds, so time passes even while the
// code is only polling. Each sleep overshoots by 0.2 ms.
double FakeNow() { return fakeNow += 0.00001; }
void FakeSleep(double seconds) { fakeNow += seconds + 0.0002; }

TEST_F(KitVideo, FlipsArePacedTo60PerSecondWithoutTrustedVsync) {
  KitEnd();
  // Manual clock mode is switched off here so that pacing takes effect. It is reset before the kit
  // restarts, because the wait clock is set at the start.
  KitTestUseManualClock(0);
  KitTestSetWaitClock(FakeNow, FakeSleep);
  ASSERT_EQ(KitStart(), 0);
  KitFlipScreen();  // the first flip starts the schedule
  const double start = fakeNow;
  KitTestTakeWaitStats(nullptr);
  for (int i = 1; i <= 120; ++i) {
    KitFlipScreen();
    // The i-th paced flip must end no earlier than i / 60 seconds and less than 0.5 ms after it.
    EXPECT_GE(fakeNow - start, i / 60.0 - 0.0001) << i;  // the schedule began just before `start`
    EXPECT_LT(fakeNow - start, i / 60.0 + 0.0005) << i;
  }
  KitTestWaitStats stats;
  KitTestTakeWaitStats(&stats);
  EXPECT_EQ(stats.waits, 120);
  // finishSeconds must stay under 0.6 ms per wait, so nearly all of each wait is spent asleep
  // rather than polling.
  EXPECT_LT(stats.finishSeconds, 120 * 0.0006);  // the rest asleep
  fakeNow += 0.1;  // a long frame: no wait, a new schedule
  const double late = fakeNow;
  KitFlipScreen();
  // After a frame longer than its slot, the next flip returns at once rather than trying to catch
  // up.
  EXPECT_LT(fakeNow - late, 0.001);
  KitFlipScreen();
  // The flip after that starts a new schedule and waits a full frame from the late one.
  EXPECT_GE(fakeNow - late, 1 / 60.0);
  KitEnd();
  // The real clock is restored before the restart, so TearDown ends a kit that uses the real
  // clock.
  KitTestSetWaitClock(nullptr, nullptr);
  ASSERT_EQ(KitStart(), 0);
}

TEST_F(KitVideo, RepeatedStateCostsNoChanges) {
  const int image = LoadRgb("a.png", 4, 4, [](int, int) { return kRed; });
  KitSetBlendMode(KitBlendAlpha, 100);
  KitDrawImageRect(0, 0, 0, 0, 4, 4, image, 1, 0);
  // Reading the counter also resets it, so only the loop's changes are counted next.
  KitTestTakeStateChanges();
  for (int i = 0; i < 50; ++i) {
    KitSetBlendMode(KitBlendAlpha, i);
    KitDrawImageRect(i, 0, 0, 0, 4, 4, image, 1, 0);
  }
  // Changing only the parameter of the same Alpha mode counts as no state change.
  EXPECT_EQ(KitTestTakeStateChanges(), 0);
  for (int i = 0; i < 50; ++i) {
    KitSetBlendMode(i % 2 ? KitBlendAdd : KitBlendAlpha, 100);
    KitSetTextureFilter(i % 2);
    KitDrawImageRect(i, 0, 0, 0, 4, 4, image, 1, 0);
  }
  // The first of the 50 draws matches the state already set. The other 49 each change both blend
  // and filter, so 49 * 2 = 98.
  EXPECT_EQ(KitTestTakeStateChanges(), 98);  // from the second draw on
}

// ---------------------------------------------------------------------------
// Handles and loading

TEST_F(KitVideo, InvalidHandlesDrawNothing) {
  const int image = LoadRgb("a.png", 4, 4, [](int, int) { return kRed; });
  const int deleted = LoadRgb("b.png", 4, 4, [](int, int) { return kRed; });
  ASSERT_EQ(KitDeleteHandle(deleted, 0), 0);
  EXPECT_EQ(KitDeleteHandle(deleted, 0), -1);
  FillScreen(kBlack);
  // Each of these must be rejected by every image call, capture included: -1, 0, a deleted handle,
  // a handle never issued, and the back buffer's own constant.
  for (int h : {-1, 0, deleted, image + 1000, KitBackBuffer}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 4, 4, h, 1, 0), -1);
    EXPECT_EQ(KitDrawImageRectStretched(0, 0, 8, 8, 0, 0, 4, 4, h, 1), -1);
    EXPECT_EQ(KitDrawImageStretched(0, 0, 8, 8, h, 1), -1);
    EXPECT_EQ(KitDrawImageMirrored(0, 0, h, 1), -1);
    EXPECT_EQ(KitDrawImageRectRotated(4, 4, 0, 0, 4, 4, 1.0, 0.5, h, 1, 0), -1);
    EXPECT_EQ(KitDrawImageQuad(0, 0, 4, 0, 4, 4, 0, 4, h, 1), -1);
    EXPECT_EQ(KitCaptureScreen(0, 0, 4, 4, h, 1), -1);
  }
  EXPECT_EQ(At(1, 1), kBlack);
  EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 4, 4, image, 1, 0), 0);
  EXPECT_EQ(At(1, 1), kRed);

  KitEnd();  // after the end: nothing works, the handle stays dead
  EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 4, 4, image, 1, 0), -1);
  EXPECT_EQ(KitLoadImage("a.png", 0), -1);
  EXPECT_EQ(KitCreateImage(4, 4, 0), -1);
  EXPECT_EQ(KitSetBlendMode(KitBlendAdd, 1), -1);
  EXPECT_EQ(KitDrawBox(0, 0, 4, 4, 0, 1), -1);
  EXPECT_EQ(KitDrawCircle(4, 4, 4, 0, 1), -1);
  EXPECT_EQ(KitClearDrawTarget(nullptr), -1);
  EXPECT_EQ(KitSetDrawTarget(KitBackBuffer), -1);
  // With the kit ended, the pixel probe returns 0, not opaque black.
  EXPECT_EQ(KitTestGetPixel(1, 1), 0u);
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 4, 4, image, 1, 0), -1);
  // After a restart the old handle stays invalid, and a new load gets a larger handle.
  EXPECT_GT(KitLoadImage("a.png", 0), image);
}

TEST_F(KitVideo, LoadsFindFilesThroughGamePaths) {
  WriteRgb(dir_ / "Data" / "Kx01" / "Ship.PNG", 2, 2, [](int, int) { return kGreen; });
  // The game's path uses backslashes and a different case from the files on disk, yet it still
  // finds them.
  const int image = KitLoadImage("data\\kx01\\ship.png", 0);
  ASSERT_GT(image, 0);
  KitDrawImageRect(0, 0, 0, 0, 2, 2, image, 1, 0);
  EXPECT_EQ(At(1, 1), kGreen);
  EXPECT_EQ(KitLoadImage("data\\kx01\\missing.png", 0), -1);
  EXPECT_EQ(KitLoadImage(nullptr, 0), -1);
  // Not PNG, and a PNG cut short.
  fs::create_directories(dir_ / "bad");
  {
    FILE* f = std::fopen((dir_ / "bad" / "text.png").c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  WriteRgb(dir_ / "bad" / "whole.png", 64, 64, [](int x, int y) { return Rgb{x * 4, y * 4, 7}; });
  fs::copy_file(dir_ / "bad" / "whole.png", dir_ / "bad" / "cut.png");
  // This keeps only the first half of a valid PNG, so it must fail to load.
  fs::resize_file(dir_ / "bad" / "cut.png", fs::file_size(dir_ / "bad" / "whole.png") / 2);
  EXPECT_EQ(KitLoadImage("bad\\text.png", 0), -1);
  EXPECT_EQ(KitLoadImage("bad\\cut.png", 0), -1);
  EXPECT_GT(KitLoadImage("bad\\whole.png", 0), 0);
}

TEST_F(KitVideo, DecodesPaletteGreyAnd16BitImages) {
  WritePng(dir_ / "grey.png", 1, 1, PNG_COLOR_TYPE_GRAY, 8, {77});
  WritePng(dir_ / "deep.png", 1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc});
  // The palette image has two entries. The transparency list makes the second entry fully
  // transparent.
  WritePng(dir_ / "palette.png", 2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {{10, 20, 30}, {40, 50, 60}}, {255, 0});
  const struct {
    const char* name;
    Rgb want0, want1;
  } cases[] = {{"grey.png", {77, 77, 77}, kWhite},
               {"deep.png", {0x12, 0x56, 0x9a}, kWhite},
               {"palette.png", {10, 20, 30}, kWhite}};  // the second entry is transparent
  for (const auto& c : cases) {
    FillScreen(kWhite);
    const int image = KitLoadImage(c.name, 0);
    ASSERT_GT(image, 0) << c.name;
    KitDrawImageRect(0, 0, 0, 0, 2, 1, image, 1, 0);
    EXPECT_TRUE(Near(At(0, 0), c.want0, 1)) << c.name << ": " << At(0, 0);
    EXPECT_EQ(At(1, 0), c.want1) << c.name;
  }
}

// With null video, every call with a valid handle reports success, while bad handles and missing
// files still fail.
TEST_F(KitVideo, NullVideoAcceptsEverything) {
  KitEnd();
  KitTestSetNullVideo(1);
  ASSERT_EQ(KitStart(), 0);
  hookCalls = 0;
  KitTestSetFlipHook([] { ++hookCalls; });
  const int image = LoadRgb("a.png", 4, 4, [](int, int) { return kRed; });
  const int capture = KitCreateImage(640, 480, 0);
  ASSERT_GT(image, 0);
  ASSERT_GT(capture, 0);
  EXPECT_EQ(KitLoadImage("missing.png", 0), -1);
  EXPECT_EQ(KitSetBlendMode(KitBlendInvertedAlpha, 99), 0);
  EXPECT_EQ(KitSetTextureFilter(KitFilterBilinear), 0);
  EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 4, 4, image, 1, 0), 0);
  EXPECT_EQ(KitDrawImageRectStretched(0, 0, 8, 8, 0, 0, 4, 4, image, 0), 0);
  EXPECT_EQ(KitDrawImageStretched(0, 0, 8, 8, image, 1), 0);
  EXPECT_EQ(KitDrawImageMirrored(0, 0, image, 1), 0);
  EXPECT_EQ(KitDrawImageRectRotated(4, 4, 0, 0, 4, 4, 1.5, 0.5, image, 1, 1), 0);
  EXPECT_EQ(KitDrawImageQuad(0, 0, 4, 0, 4, 4, 0, 4, image, 1), 0);
  KitSprite sprites[2] = {{image, 0, KitBlendAlpha, 9, 1, 0, 0, 0, 0, 4, 4, 1.0, 0.0},
                          {image, 1, KitBlendAdd, 9, 0, 4, 4, 0, 0, 4, 4, 2.0, 1.0}};
  EXPECT_EQ(KitDrawSprites(sprites, 2), 0);
  // One record with an invalid image is enough for the whole batch call to return -1.
  sprites[0].image = 12345;
  EXPECT_EQ(KitDrawSprites(sprites, 2), -1);
  EXPECT_EQ(KitDrawBox(0, 0, 4, 4, 0, 1), 0);
  EXPECT_EQ(KitDrawCircle(4, 4, 4, 0, 0), 0);
  EXPECT_EQ(KitCaptureScreen(0, 0, 640, 480, capture, 1), 0);
  EXPECT_EQ(KitClearDrawTarget(nullptr), 0);
  EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 4, 4, 12345, 1, 0), -1);
  std::vector<uint32_t> screen(640 * 480);
  // Null video has no pixels to read back, so the read-back fails.
  EXPECT_EQ(KitTestReadBackBuffer(screen.data()), -1);
  EXPECT_EQ(KitFlipScreen(), 0);
  EXPECT_EQ(KitFlipScreen(), 0);
  // Flips under null video are still counted, and each one calls the hook.
  EXPECT_EQ(KitTestFlipCount(), 2);
  EXPECT_EQ(hookCalls, 2);
  EXPECT_EQ(KitDeleteHandle(image, 0), 0);
  EXPECT_EQ(KitDrawImageRect(0, 0, 0, 0, 4, 4, image, 1, 0), -1);
}

// A batch of sprite records draws what the single calls draw, in order, and
// leaves the last record's blend and filter set.
TEST_F(KitVideo, SpriteRecordsDrawAsTheirSingleCalls) {
  // White is the key, so with transparent flag 1 the white quadrant is hidden in every draw here.
  KitSetTransparentColor(255, 255, 255);
  const int image = LoadRgb("quad.png", 16, 16, Quadrant);
  ASSERT_GT(image, 0);
  // The fields are, in order: image, rotated, blend mode, blend parameter, filter, x, y, srcX,
  // srcY, width, height, scale, angle. The rotated records are drawn through
  // KitDrawImageRectRotated with the same x, y, scale and angle.
  const KitSprite sprites[] = {
      {image, 0, KitBlendNone, 0, KitFilterNearest, 10, 10, 0, 0, 16, 16, 1.0, 0.0},
      {image, 1, KitBlendAdd, 128, KitFilterBilinear, 30, 20, 0, 0, 16, 16, 2.5, 0.7},
      {image, 0, KitBlendAlpha, 100, KitFilterNearest, 18, 14, 4, 4, 12, 12, 1.0, 0.0},
      {image, 1, KitBlendInvertedAlpha, 200, KitFilterNearest, 60, 60, 0, 8, 16, 8, 1.0, -0.4},
      {image, 1, KitBlendSubtract, 90, KitFilterBilinear, 64, 58, 2, 2, 14, 14, 1.7, 2.0},
  };
  const int count = static_cast<int>(std::size(sprites));
  auto picture = [&](bool batched) {
    FillScreen(Rgb{90, 90, 90});
    // Both runs start from the nearest filter, so the two pictures begin from the same state.
    KitSetTextureFilter(KitFilterNearest);
    if (batched) {
      EXPECT_EQ(KitDrawSprites(sprites, count), 0);
    } else {
      for (const KitSprite& s : sprites) {
        KitSetBlendMode(s.blendMode, s.blendParameter);
        KitSetTextureFilter(s.filter);
        if (s.rotated) {
          KitDrawImageRectRotated(s.x, s.y, s.srcX, s.srcY, s.width, s.height, s.scale, s.angle, s.image, 1, 0);
        } else {
          KitDrawImageRect(s.x, s.y, s.srcX, s.srcY, s.width, s.height, s.image, 1, 0);
        }
      }
    }
    // This stretch uses whatever blend and filter the last record left set. Matching pictures show
    // that the batch leaves the same state as the single calls.
    KitDrawImageStretched(100, 100, 170, 131, image, 1);  // with the state left behind
    std::vector<uint32_t> screen(640 * 480);
    EXPECT_EQ(KitTestReadBackBuffer(screen.data()), 0);
    return screen;
  };
  const std::vector<uint32_t> single = picture(false);
  // The whole screen must match, pixel for pixel.
  EXPECT_TRUE(picture(true) == single);
  // The screen now holds the batched picture, which must have put something at (110, 110).
  EXPECT_NE(At(110, 110), (Rgb{90, 90, 90}));

  // A bad record draws nothing and fails the call; the others are drawn.
  KitSprite bad[2] = {sprites[0], sprites[0]};
  bad[0].image = image + 1000;
  // The second, valid record is moved to x 300. Its red top-left quadrant must appear at (302, 12)
  // even though the first record fails.
  bad[1].x = 300;
  FillScreen(kBlack);
  EXPECT_EQ(KitDrawSprites(bad, 2), -1);
  EXPECT_EQ(At(302, 12), kRed);
  // A count of 0 draws nothing and succeeds. A null array with a count of 1 fails.
  EXPECT_EQ(KitDrawSprites(bad, 0), 0);
  EXPECT_EQ(KitDrawSprites(nullptr, 1), -1);
}

}  // namespace
