// The draw helpers, the UI window, the number display, the frame-rate display
// and the demo banner, against the pixels of the back buffer (offscreen
// renderer). Fixture images are written by the tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "game/core/assets.h"
#include "game/core/demo_banner.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/engine/hud.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"
#include "tests/support/shell_support.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The colours of the fixtures (none of them a colour key).
constexpr Rgb kOrange{250, 128, 16};
constexpr Rgb kBackground{200, 100, 60};
constexpr Rgb kSprite{200, 100, 40};
constexpr Rgb kSheet{120, 200, 240};
constexpr Rgb kCaption{250, 250, 10};

Rgb PixelAt(int x, int y) {
  const uint32_t p = KitTestGetPixel(x, y);
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 2) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                       << want.r << ", " << want.g << ", " << want.b << ")";
}

bool IsBlack(Rgb c) { return c.r + c.g + c.b == 0; }

class DrawTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(false);
    KitSetTransparentColor(255, 0, 0);
    shakeOffsetX = shakeOffsetY = 0;
    noDamageFlash = preDrawnFlashImages = 0;
    stageNumber = 1;
    bossFightActive = 0;
    setPieceTimer = 1000;
    drawBlendCode = Opaque;
    drawAlpha = 255;
    Clear();
  }
  void TearDown() override {
    shakeOffsetX = shakeOffsetY = 0;
    stageNumber = bossFightActive = setPieceTimer = 0;
    showFps = 1;
    thirtyFps = 0;
    bossGaugeSlide = 0;
    KitSessionTest::TearDown();
  }

  // Writes an RGB PNG under the game folder and loads it.
  KitImageHandle MakeImage(const std::string& name, int w, int h, const std::function<Rgb(int, int)>& colour) {
    EXPECT_TRUE(media_writers::WriteRgbPng(HostPath("data/" + name), w, h, [&](int x, int y) {
      const Rgb c = colour(x, y);
      return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
    }));
    return KitLoadImage(("data\\" + name).c_str(), 0);
  }
  KitImageHandle Solid(const std::string& name, Rgb c, int w = 8, int h = 8) {
    return MakeImage(name, w, h, [c](int, int) { return c; });
  }

  void Clear() {
    KitSetDrawTarget(KitBackBuffer);
    KitSetBlendMode(KitBlendNone, 0);
    KitSetDrawBrightness(255, 255, 255);
    KitClearDrawTarget(nullptr);
  }
  void Fill(Rgb c) {
    KitSetBlendMode(KitBlendNone, 0);
    KitSetDrawBrightness(255, 255, 255);
    KitDrawBox(0, 0, 640, 480, KitGetColorValue(c.r, c.g, c.b), 1);
  }
  // Left and top edge of the drawn (non-black) pixels around (cx, cy).
  int LeftEdge(int cx, int y) {
    int x = cx;
    while (x > 0 && !IsBlack(PixelAt(x - 1, y))) --x;
    return x;
  }
  int TopEdge(int x, int cy) {
    int y = cy;
    while (y > 0 && !IsBlack(PixelAt(x, y - 1))) --y;
    return y;
  }
};

TEST_F(DrawTest, ShakeOffsetsAreTruncatedTowardZero) {
  const KitImageHandle block = Solid("block.png", kSprite);
  struct Case {
    double shakeX, shakeY;
    int left, top;
  } cases[] = {{0, 0, 100, 100}, {2.9, -2.9, 102, 98}, {-2.9, 2.9, 98, 102}, {0.99, -0.99, 100, 100}};
  for (const Case& c : cases) {
    Clear();
    shakeOffsetX = c.shakeX;
    shakeOffsetY = c.shakeY;
    DrawSpriteRect(100, 100, block, 0, 0, 8, 8);
    EXPECT_EQ(LeftEdge(104, 104), c.left) << c.shakeX;
    EXPECT_EQ(TopEdge(104, 104), c.top) << c.shakeY;
  }
  // A blended helper truncates position and shake together: 10.7 -> 10, 10.7 + 1 -> 11.
  for (double shake : {0.0, 1.5}) {
    Clear();
    shakeOffsetX = shake;
    shakeOffsetY = 0;
    DrawSpriteRectBlended(Real(10.7), Real(50.2), block, 0, 0, 8, 8);
    EXPECT_EQ(LeftEdge(14, 54), shake == 0.0 ? 10 : 11);
    EXPECT_EQ(TopEdge(14, 54), 50);
  }
  // The white backdrop and the text helpers draw without the shake.
  Clear();
  shakeOffsetX = shakeOffsetY = 5.0;
  fadeWhiteImage = Solid("white.png", {255, 255, 255}, 4, 4);
  DrawWhiteBackdrop();
  EXPECT_TRUE(Near(PixelAt(0, 0), {255, 255, 255}, 0));
  EXPECT_TRUE(Near(PixelAt(639, 479), {255, 255, 255}, 0));
}

TEST_F(DrawTest, BlendCodesSelectTheKitBlend) {
  const KitImageHandle orange = Solid("orange.png", kOrange);
  struct Case {
    int code;
    Rgb want;
  } cases[] = {
      {Alpha, {225, 114, 38}},    {Additive, {255, 164, 68}}, {Subtractive, {75, 36, 52}},
      {Multiply, {198, 75, 32}},  {Inverted, {103, 114, 150}}, {Opaque, kOrange},
      {1, kOrange},               {7, kOrange},
  };
  for (const Case& c : cases) {
    Fill(kBackground);
    drawBlendCode = c.code;
    drawAlpha = 128;
    DrawSpriteRectBlended(Real(20), Real(20), orange, 0, 0, 8, 8);
    EXPECT_TRUE(Near(PixelAt(24, 24), c.want)) << "code " << c.code;
  }
  SetDrawAlpha(orange, Real(0.5));
  EXPECT_EQ(drawAlpha, 127);
}

TEST_F(DrawTest, DamageFlashTintsAndAddsALightPass) {
  const KitImageHandle sprite = Solid("sprite.png", kSprite);
  // Base tinted (55, 255, 55), then an additive pass tinted (190, 255, 190)
  // at 80, or 160 in a boss fight of stage 4.
  auto flashed = [](int strength) {
    const double k = strength / 255.0;
    return Rgb{static_cast<int>(200 * 55 / 255.0 + 200 * 190 / 255.0 * k), static_cast<int>(100 + 100 * k),
               static_cast<int>(40 * 55 / 255.0 + 40 * 190 / 255.0 * k)};
  };
  struct Case {
    int flash, noFlash, preDrawn, stage, bossFight;
    Rgb want;
  } cases[] = {
      {1, 0, 0, 1, 0, flashed(80)},  {1, 0, 0, 4, 1, flashed(160)}, {1, 0, 0, 4, 0, flashed(80)},
      {1, 0, 0, 9, 1, flashed(160)}, {2, 0, 0, 1, 0, kSprite},      {0, 0, 0, 1, 0, kSprite},
      {1, 1, 0, 1, 0, kSprite},      {1, 0, 1, 1, 0, kSprite},
  };
  for (const Case& c : cases) {
    noDamageFlash = c.noFlash;
    preDrawnFlashImages = c.preDrawn;
    stageNumber = c.stage;
    bossFightActive = c.bossFight;
    Clear();
    DrawSpriteRectFlash(30, 30, sprite, c.flash, 0, 0, 8, 8);
    EXPECT_TRUE(Near(PixelAt(33, 33), c.want, 3)) << "flash " << c.flash << " stage " << c.stage;
    // The blended family draws the same flash.
    Clear();
    drawBlendCode = Opaque;
    DrawSpriteRectBlendedFlash(Real(30), Real(30), sprite, c.flash, 0, 0, 8, 8);
    EXPECT_TRUE(Near(PixelAt(33, 33), c.want, 3)) << "blended flash " << c.flash;
  }
}

TEST_F(DrawTest, GlowAndDarkenedVariants) {
  const KitImageHandle sprite = Solid("sprite.png", kSprite);
  // Glow: the opaque draw plus an additive copy at paramRadius x 255.
  Clear();
  paramRadius = 0.5;
  shakeOffsetX = 3.0;
  DrawSpriteRectGlow(40, 40, sprite, 0, 0, 8, 8);
  EXPECT_EQ(drawBlendCode, Additive);
  EXPECT_EQ(drawAlpha, 127);
  EXPECT_TRUE(Near(PixelAt(44, 44), {255, 149, 60}, 3));
  EXPECT_EQ(LeftEdge(46, 44), 43);  // one shake for both draws
  shakeOffsetX = 0;

  // Darkened: a subtractive copy of min((110 - t) x 0.9 / 55, 0.4).
  struct Case {
    int timer, alpha;
  } cases[] = {{110, -1}, {109, 4}, {100, 41}, {85, 102}, {0, 102}};
  for (const Case& c : cases) {
    Clear();
    setPieceTimer = c.timer;
    drawAlpha = -1;
    DrawSpriteRectFlashDarkened(40, 40, sprite, 0, 0, 0, 8, 8);
    EXPECT_EQ(drawAlpha, c.alpha) << c.timer;
    const double keep = 1.0 - (c.alpha < 0 ? 0 : c.alpha) / 255.0;
    EXPECT_TRUE(Near(PixelAt(44, 44), {static_cast<int>(200 * keep), static_cast<int>(100 * keep),
                                       static_cast<int>(40 * keep)},
                     3))
        << c.timer;
  }
  EXPECT_EQ(drawBlendCode, Subtractive);
}

TEST_F(DrawTest, QuadMapsTheImageOntoItsRotatedBox) {
  // Four quadrants: top-left, top-right, bottom-right, bottom-left.
  const Rgb tl{200, 20, 20}, tr{20, 200, 20}, br{20, 20, 200}, bl{220, 220, 220};
  const KitImageHandle quad = MakeImage("quad.png", 16, 16, [&](int x, int y) {
    if (y < 8) return x < 8 ? tl : tr;
    return x < 8 ? bl : br;
  });
  drawBlendCode = Opaque;
  Clear();
  DrawSpriteQuad(Real(100), Real(100), Real(0), quad, 1, 2, 3, 4, Real(64), Real(32));
  EXPECT_TRUE(Near(PixelAt(110, 105), tl));
  EXPECT_TRUE(Near(PixelAt(155, 105), tr));
  EXPECT_TRUE(Near(PixelAt(155, 125), br));
  EXPECT_TRUE(Near(PixelAt(110, 125), bl));
  EXPECT_TRUE(IsBlack(PixelAt(170, 110)));
  // A quarter turn clockwise about the centre (132, 116): the image's top
  // edge runs down the right side of a 32 x 64 box.
  Clear();
  DrawSpriteQuad(Real(100), Real(100), Real(3.141592653589793 / 2), quad, 0, 0, 0, 0, Real(64), Real(32));
  EXPECT_TRUE(Near(PixelAt(140, 90), tl));
  EXPECT_TRUE(Near(PixelAt(140, 140), tr));
  EXPECT_TRUE(Near(PixelAt(122, 140), br));
  EXPECT_TRUE(Near(PixelAt(122, 90), bl));
  EXPECT_TRUE(IsBlack(PixelAt(105, 116)));
}

class UiWindowTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // The sheet: one colour, the captions of kinds 3 and 10 in another.
    uiSheetImage = MakeImage("config_tex.png", 512, 512, [](int x, int y) {
      const bool kind3 = x >= 61 && x < 108 && y >= 472 && y < 484;
      const bool kind10 = x >= 426 && x < 482 && y >= 499 && y < 511;
      return kind3 || kind10 ? kCaption : kSheet;
    });
  }
  void Window(int kind, int growth) {
    Clear();
    DrawUiWindow(kind, 256, 215, 128, 39, growth);
  }
  static Rgb Body(int alpha) {
    return {kSheet.r * alpha / 255, kSheet.g * alpha / 255, kSheet.b * alpha / 255};
  }
};

TEST_F(UiWindowTest, GrowsFromItsCornerAndWipesItsCaptionIn) {
  shakeOffsetX = 7.0;  // the window draws no shake
  // Fully open: body at (100 x 0.0073 + 0.2) x 255 = 237, edges opaque.
  Window(3, 100);
  EXPECT_TRUE(Near(PixelAt(300, 235), Body(237)));
  EXPECT_TRUE(Near(PixelAt(350, 215), kSheet));  // top edge
  EXPECT_TRUE(Near(PixelAt(256, 235), kSheet));  // left edge
  EXPECT_TRUE(Near(PixelAt(384, 235), kSheet));  // right edge at X + w
  EXPECT_TRUE(Near(PixelAt(300, 254), kSheet));  // bottom edge at Y + h
  EXPECT_TRUE(IsBlack(PixelAt(386, 235)));
  EXPECT_TRUE(Near(PixelAt(255, 220), kCaption));  // caption from X - 1 ...
  EXPECT_TRUE(Near(PixelAt(301, 220), kCaption));  // ... 47 wide
  EXPECT_FALSE(Near(PixelAt(303, 220), kCaption));

  // The box stays in the window's input cells of the engine scratch, which
  // the state digest covers.
  EXPECT_EQ((std::array<int, 5>{scratchInt0, scratchInt1, scratchInt2, scratchInt3, scratchInt4}),
            (std::array<int, 5>{128, 39, 256, 215, 100}));

  // Kinds 4 to 7 have the lighter body (0.0061: 206 at 100).
  Window(5, 100);
  EXPECT_TRUE(Near(PixelAt(350, 235), Body(206)));

  // Half open (52): 66 x 20, body at 147; the caption half wiped in
  // (f = 28/56, 23 of its 47 pixels) at alpha 127.
  Window(3, 52);
  EXPECT_TRUE(Near(PixelAt(322, 225), kSheet));  // right edge at 256 + 66
  EXPECT_TRUE(IsBlack(PixelAt(330, 225)));
  EXPECT_TRUE(Near(PixelAt(300, 235), kSheet));  // bottom edge at 215 + 20
  EXPECT_TRUE(IsBlack(PixelAt(300, 240)));
  const Rgb half = Body(147);
  EXPECT_TRUE(Near(PixelAt(290, 230), half));
  auto over = [](Rgb top, Rgb under) {
    return Rgb{(top.r * 127 + under.r * 128) / 255, (top.g * 127 + under.g * 128) / 255,
               (top.b * 127 + under.b * 128) / 255};
  };
  EXPECT_TRUE(Near(PixelAt(270, 220), over(kCaption, half), 3));
  EXPECT_TRUE(Near(PixelAt(255, 220), over(kCaption, {0, 0, 0}), 3));
  EXPECT_TRUE(Near(PixelAt(277, 220), over(kCaption, half), 3));
  EXPECT_TRUE(Near(PixelAt(279, 220), half));

  // Kind 10's caption is 56 wide; growth 24 draws no caption; kinds 0 and
  // 11 have none.
  Window(10, 100);
  EXPECT_TRUE(Near(PixelAt(309, 220), kCaption));
  EXPECT_FALSE(Near(PixelAt(311, 220), kCaption));
  for (int kind : {0, 11}) {
    Window(kind, 100);
    EXPECT_TRUE(Near(PixelAt(260, 220), Body(237))) << kind;
  }
  Window(3, 24);
  EXPECT_TRUE(IsBlack(PixelAt(255, 220)));
  Window(3, 0);  // collapsed: one pixel at the corner
  EXPECT_TRUE(Near(PixelAt(256, 215), kSheet));
  EXPECT_TRUE(IsBlack(PixelAt(258, 215)));
  EXPECT_TRUE(IsBlack(PixelAt(256, 217)));
}

TEST_F(DrawTest, DrawNumberDrawsItsDigitsLeftAligned) {
  // Digit d at (441 + 7d, 1) in a colour of its own.
  auto digitColour = [](int d) { return Rgb{20 + 20 * d, 60, 250 - 20 * d}; };
  numbers5Image = MakeImage("numbers5.png", 520, 16, [&](int x, int y) {
    if (y >= 1 && y < 13 && x >= 441 && x < 511) return digitColour((x - 441) / 7);
    return Rgb{1, 1, 1};
  });
  auto expectDigits = [&](const std::string& digits, int x0) {
    for (size_t i = 0; i < digits.size(); ++i) {
      EXPECT_TRUE(Near(PixelAt(x0 + 7 * static_cast<int>(i) + 3, 56), digitColour(digits[i] - '0'), 0))
          << digits << " digit " << i;
    }
    EXPECT_TRUE(IsBlack(PixelAt(x0 + 7 * static_cast<int>(digits.size()) + 3, 56))) << digits;
  };
  Clear();
  DrawNumber(100, 50, 0);
  expectDigits("0", 100);
  Clear();
  DrawNumber(100, 50, 1000);
  expectDigits("1000", 100);
  Clear();
  shakeOffsetX = 2.9;
  shakeOffsetY = 0.5;
  DrawNumber(100, 50, 9876543210LL);
  expectDigits("9876543210", 102);
  EXPECT_EQ(digitBuffer[9], 9);
  EXPECT_EQ(digitBuffer[0], 0);
}

TEST_F(DrawTest, FpsDisplayDigits) {
  // Glyph d at source x 10d (10 wide), point at 100 (3), label at 103 (29).
  auto glyph = [](int cell) { return Rgb{30 + 15 * cell, 90, 200}; };
  numbers9Image = MakeImage("numbers9.png", 132, 12, [&](int x, int) {
    return glyph(x < 100 ? x / 10 : x < 103 ? 10 : 11);
  });
  showFps = 1;
  struct Case {
    int thirty, tenths, side;
    int tens, units, tenthsDigit;  // tens -1: not drawn
  } cases[] = {{0, 599, 0, 5, 9, 9}, {0, 95, 0, -1, 9, 5}, {1, 600, 1, 3, 0, 0}};
  for (const Case& c : cases) {
    Clear();
    thirtyFps = c.thirty;
    fpsTenths = c.tenths;
    DrawFpsDisplay(c.side);
    const int x0 = 308 + 288 * c.side, y = 1 + 466 * c.side + 5;
    EXPECT_TRUE(Near(PixelAt(x0 - 5, y), glyph(c.units), 0)) << c.tenths;
    if (c.tens >= 0) {
      EXPECT_TRUE(Near(PixelAt(x0 - 15, y), glyph(c.tens), 0)) << c.tenths;
    } else {
      EXPECT_TRUE(IsBlack(PixelAt(x0 - 15, y))) << c.tenths;
    }
    EXPECT_TRUE(Near(PixelAt(x0 + 1, y), glyph(10), 0));
    EXPECT_TRUE(Near(PixelAt(x0 + 8, y), glyph(c.tenthsDigit), 0));
    EXPECT_TRUE(Near(PixelAt(x0 + 20, y), glyph(11), 0));
  }
  // The boss gauge pushes it down by its slide less 5.
  Clear();
  thirtyFps = 0;
  bossGaugeSlide = 30;
  DrawFpsDisplay(0);
  EXPECT_TRUE(IsBlack(PixelAt(303, 6)));
  EXPECT_FALSE(IsBlack(PixelAt(303, 6 + 25)));
  showFps = 0;
  Clear();
  DrawFpsDisplay(0);
  EXPECT_TRUE(IsBlack(PixelAt(303, 31)));
}

TEST_F(DrawTest, DemoBannerCaptionsFadeAndTimeLimit) {
  // Eight captions, caption k in the colour of k; the band below them.
  auto caption = [](int k) { return Rgb{30 * k + 10, 200, 100}; };
  demoBannerImage = MakeImage("demo1.png", 518, 306, [&](int, int y) {
    return y < 272 ? caption(y / 34) : Rgb{0, 0, 250};
  });
  fadeBlackImage = Solid("blend_b.png", {0, 0, 0}, 4, 4);
  // f: caption (f mod 16) / 2; below 60 a black overlay at (60 - f) x 255 / 60.
  for (int frame : {1, 15, 16, 59, 60, 61}) {
    Fill({255, 255, 255});
    demoBannerFrame = frame;
    playbackExitFade = 0;
    DrawDemoBanner();
    EXPECT_EQ(demoBannerFrame, frame + 1);
    const int alpha = frame < 60 ? (60 - frame) * 255 / 60 : 0;
    auto faded = [alpha](Rgb c) {
      return Rgb{c.r * (255 - alpha) / 255, c.g * (255 - alpha) / 255, c.b * (255 - alpha) / 255};
    };
    EXPECT_TRUE(Near(PixelAt(10, 10), faded({255, 255, 255}), 3)) << frame;
    EXPECT_TRUE(Near(PixelAt(300, 240), faded(caption((frame % 16) / 2)), 3)) << frame;
    EXPECT_TRUE(Near(PixelAt(580, 260), faded({0, 0, 250}), 3)) << frame;  // the band, 7 px lower and right
  }
  EXPECT_EQ(playbackExitFade, 0);
  // The banner ends the demo at 3800, unless the exit already runs.
  demoBannerFrame = 3800;
  playbackExitFade = 0;
  DrawDemoBanner();
  EXPECT_EQ(playbackExitFade, 1);
  demoBannerFrame = 3800;
  playbackExitFade = 20;
  DrawDemoBanner();
  EXPECT_EQ(playbackExitFade, 20);
  EXPECT_EQ(demoBannerFrame, 3801);
  demoBannerFrame = 0;  // no banner: nothing counts
  DrawDemoBanner();
  EXPECT_EQ(demoBannerFrame, 0);
  playbackExitFade = 0;
}

}  // namespace
