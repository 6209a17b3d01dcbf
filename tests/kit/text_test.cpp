// Text: fonts, drawing of UTF-8 strings, and Shift-JIS conversion.
#include "kit/kit.h"
#include "kit/kit_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every pixel index in this file is y * kW + x, so any rectangle passed to Measure or ExpectTintOf
// has to lie inside this 640 by 480 screen.
constexpr int kW = 640, kH = 480;

struct Rgb {
  int r, g, b;
};

// What was drawn inside a rectangle of the back buffer: every pixel that is
// not black counts as ink.
struct Ink {
  int count = 0;
  // The bounds start inverted so that the first ink pixel sets all four. width() gives 0 when
  // nothing was found instead of the negative span the starting values would give.
  int minX = kW, minY = kH, maxX = -1, maxY = -1;
  Rgb brightest = {0, 0, 0};
  int width() const { return count ? maxX - minX + 1 : 0; }
};

std::vector<uint32_t> ReadBack() {
  // The buffer is zero-filled, so a failed read-back, which only records a non-fatal failure,
  // leaves an all-black picture and the ink checks that follow fail too.
  std::vector<uint32_t> pixels(static_cast<size_t>(kW * kH), 0);
  EXPECT_EQ(KitTestReadBackBuffer(pixels.data()), 0);
  return pixels;
}

// The rectangle is half-open: rows y0 to y1 - 1 and columns x0 to x1 - 1. The defaults cover the
// whole screen.
Ink Measure(const std::vector<uint32_t>& pixels, int x0 = 0, int y0 = 0, int x1 = kW, int y1 = kH) {
  Ink ink;
  // Starting at -1 means the first ink pixel, whose sum is at least 1, always becomes the
  // brightest. On a tie the earlier pixel in row-major order is kept.
  int best = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y * kW + x)];
      // The alpha byte of the 0xAARRGGBB value is dropped, so only colour decides what counts as
      // ink.
      const Rgb c = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
      const int sum = c.r + c.g + c.b;
      if (sum == 0) continue;
      ++ink.count;
      if (x < ink.minX) ink.minX = x;
      if (x > ink.maxX) ink.maxX = x;
      if (y < ink.minY) ink.minY = y;
      if (y > ink.maxY) ink.maxY = y;
      if (sum > best) {
        best = sum;
        ink.brightest = c;
      }
    }
  }
  return ink;
}

// Every ink pixel must be the colour scaled by the glyph's coverage: white
// text tinted with the colour, blended over black. Returns the number of
// faint (anti-aliased edge) pixels.
int ExpectTintOf(const std::vector<uint32_t>& pixels, Rgb colour, int x0, int y0, int x1, int y1) {
  // top is the largest channel of the wanted colour. It is the channel with the finest steps, so
  // coverage is read from it.
  const int top = colour.r > colour.g ? (colour.r > colour.b ? colour.r : colour.b)
                                      : (colour.g > colour.b ? colour.g : colour.b);
  int wrong = 0, faint = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y * kW + x)];
      const int c[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
      const int want[3] = {colour.r, colour.g, colour.b};
      // When two channels share the maximum, the first of red, green and blue to match is used.
      const int topIndex = top == colour.r ? 0 : top == colour.g ? 1 : 2;
      // Coverage is how much of the full colour the pixel shows. For colour (60, 255, 140) and
      // pixel (30, 128, 70), coverage is 128 / 255, about 0.50, and red should then be about 60 *
      // 0.50 = 30.
      const double coverage = static_cast<double>(c[topIndex]) / top;
      // Pixels under half coverage are counted as faint edges. Black pixels have coverage 0 and
      // are not counted.
      if (coverage > 0 && coverage < 0.5) ++faint;
      for (int i = 0; i < 3; ++i) {
        // Each channel may differ from the scaled colour by at most 4. A texture that is not
        // premultiplied, or one tinted the wrong way, breaks this on its edge pixels.
        if (std::abs(c[i] - static_cast<int>(want[i] * coverage + 0.5)) > 4) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels off the tint of (" << colour.r << "," << colour.g << "," << colour.b << ")";
  return faint;
}

class TextTest : public ::testing::Test {
 protected:
  // The real offscreen video is chosen before the start so that the back buffer can be read back.
  // With no blend, full brightness and a black clear, every non-black pixel is text in its given
  // colour.
  void SetUp() override {
    KitTestSetNullVideo(0);
    ASSERT_EQ(KitStart(), 0);
    KitSetDrawTarget(KitBackBuffer);
    KitSetBlendMode(KitBlendNone, 0);
    KitSetDrawBrightness(255, 255, 255);
    KitClearDrawTarget(nullptr);
  }
  void TearDown() override { KitEnd(); }

  static unsigned Colour(Rgb c) { return KitGetColorValue(c.r, c.g, c.b); }
  static KitFontHandle Font(int size, int thickness = 3) {
    // A null face name asks for the default face. The remaining arguments are the same for every
    // font these tests make.
    return KitCreateFont(nullptr, size, thickness, -1, -1, -1, 0, -1);
  }
};

TEST_F(TextTest, JapaneseTextDrawsInItsColourAtItsPlace) {
  struct Case {
    const char* text;
    // Half-width characters count as half an em. "SCORE 12345 " is 12 half-width characters, or 6
    // ems, and the five katakana add 5, giving 11.
    double ems;  // width in full-width characters
    int size, x, y;
    Rgb colour;
  };
  const Case cases[] = {
      {"ゲームスタート", 7, 13, 100, 100, {255, 255, 255}},
      {"ゲームスタート", 7, 10, 30, 400, {60, 255, 140}},
      {"SCORE 12345 ハイスコア", 11, 10, 300, 200, {255, 225, 100}},
      {"①～∥ 残機", 5.5, 13, 500, 20, {40, 120, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from a black screen, so the ink measured belongs to this string alone.
    KitClearDrawTarget(nullptr);
    const KitFontHandle font = Font(c.size);
    ASSERT_GT(font, 0);
    EXPECT_EQ(KitDrawText(c.x, c.y, c.text, Colour(c.colour), font, 0, 0), 0);
    const auto pixels = ReadBack();
    const Ink ink = Measure(pixels);
    ASSERT_GT(ink.count, 20);
    // Inside the font's cell (symbols may reach one row below), from x on.
    EXPECT_GE(ink.minY, c.y);
    // The cell covers rows y to y + size - 1. Allowing y + size leaves room for symbols that dip
    // one row below it.
    EXPECT_LE(ink.maxY, c.y + c.size);
    EXPECT_GE(ink.minX, c.x);
    // The leading side bearing may push the first ink right, but by no more than half a cell.
    EXPECT_LE(ink.minX, c.x + c.size / 2);
    // As wide as the characters (mis-decoded UTF-8 would be far wider).
    EXPECT_GE(ink.width(), static_cast<int>(c.ems * c.size * 0.6));
    EXPECT_LE(ink.width(), static_cast<int>(c.ems * c.size * 1.1));
    // Solid strokes show the colour itself; anti-aliased edges a darker tint.
    EXPECT_NEAR(ink.brightest.r, c.colour.r, 4);
    EXPECT_NEAR(ink.brightest.g, c.colour.g, 4);
    EXPECT_NEAR(ink.brightest.b, c.colour.b, 4);
    // Anti-aliased edges blend (a texture that is not premultiplied would
    // draw every covered pixel at full colour).
    EXPECT_GT(ExpectTintOf(pixels, c.colour, ink.minX, ink.minY, ink.maxX + 1, ink.maxY + 1), 0);
    // Each case makes its own font, so it is deleted before the next one is made.
    KitDeleteHandle(font, 0);
  }
}

TEST_F(TextTest, CachedStringTakesEachDrawsColour) {
  const KitFontHandle font = Font(13);
  const Rgb colours[] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    // The same string with the same font is drawn four times in different colours, in bands 40
    // rows apart. Each draw must use its own colour, not the colour the string was first drawn in.
    EXPECT_EQ(KitDrawText(20, 20 + 40 * i, "ハイスコア", Colour(colours[i]), font, 0, 0), 0);
  }
  const auto pixels = ReadBack();
  // The first band, rows 20 to 59, is the reference for how many ink pixels the glyphs make.
  const Ink first = Measure(pixels, 0, 20, kW, 60);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int y = 20 + 40 * i;
    const Ink ink = Measure(pixels, 0, y, kW, y + 40);
    EXPECT_EQ(ink.count, first.count);  // the same glyphs every time
    EXPECT_EQ(ink.brightest.r, colours[i].r);
    EXPECT_EQ(ink.brightest.g, colours[i].g);
    EXPECT_EQ(ink.brightest.b, colours[i].b);
    ExpectTintOf(pixels, colours[i], 0, y, kW, y + 40);
  }
}

TEST_F(TextTest, TextFollowsBlendModeAndBrightness) {
  const KitFontHandle font = Font(13);
  // The brightness multiplies each channel of the text colour: 200 becomes 200 in red, 200 * 128 /
  // 255 (about 100) in green, and 0 in blue.
  KitSetDrawBrightness(255, 128, 0);
  KitDrawText(20, 20, "ー", Colour({200, 200, 200}), font, 0, 0);
  KitSetDrawBrightness(255, 255, 255);
  // Alpha at 128 over black halves the 200 grey to about 100 in each channel. The brightness is
  // back to full before this draw.
  KitSetBlendMode(KitBlendAlpha, 128);
  KitDrawText(20, 60, "ー", Colour({200, 200, 200}), font, 0, 0);
  const auto pixels = ReadBack();
  const Ink dimmed = Measure(pixels, 0, 20, kW, 50);
  EXPECT_NEAR(dimmed.brightest.r, 200, 4);
  EXPECT_NEAR(dimmed.brightest.g, 100, 4);
  EXPECT_EQ(dimmed.brightest.b, 0);
  const Ink half = Measure(pixels, 0, 60, kW, 90);
  EXPECT_NEAR(half.brightest.r, 100, 4);
  EXPECT_NEAR(half.brightest.g, 100, 4);
}

TEST_F(TextTest, FacesSizesAndWeights) {
  // A named face and an unknown one both end at a Japanese face.
  const KitFontHandle named = KitCreateFont("IPAGothic", 13, 3, -1, -1, -1, 0, -1);
  const KitFontHandle unknown = KitCreateFont("No Such Face", 13, 3, -1, -1, -1, 0, -1);
  const KitFontHandle bold = Font(13, 8);
  const KitFontHandle big = Font(26);
  for (KitFontHandle f : {named, unknown, bold, big}) ASSERT_GT(f, 0);
  const unsigned white = Colour({255, 255, 255});
  KitDrawText(10, 10, "ゲームスタート", white, named, 0, 0);
  KitDrawText(10, 60, "ゲームスタート", white, unknown, 0, 0);
  KitDrawText(10, 110, "ゲームスタート", white, bold, 0, 0);
  KitDrawText(10, 160, "ゲームスタート", white, big, 0, 0);
  const auto pixels = ReadBack();
  const Ink a = Measure(pixels, 0, 10, kW, 50);
  const Ink b = Measure(pixels, 0, 60, kW, 100);
  const Ink c = Measure(pixels, 0, 110, kW, 150);
  const Ink d = Measure(pixels, 0, 160, kW, 230);
  EXPECT_GT(a.count, 20);
  EXPECT_NEAR(b.width(), a.width(), 3);
  // With thickness 8 instead of 3, the text must carry at least 10% more ink pixels.
  EXPECT_GT(c.count, a.count * 11 / 10);  // bold strokes carry more ink
  // Twice the size gives about twice the width. Band d is taller (rows 160 to 229) to hold the
  // bigger glyphs.
  EXPECT_NEAR(d.width(), 2 * a.width(), 6);
  // The size-26 glyphs must stay inside their cell, which starts at row 160.
  EXPECT_LT(d.maxY, 160 + 26);
}

TEST_F(TextTest, NothingDrawnForEmptyTextOrBadFont) {
  const KitFontHandle font = Font(13);
  // This font is deleted straight away, to test a handle that was issued and then released.
  const KitFontHandle deleted = Font(13);
  ASSERT_EQ(KitDeleteHandle(deleted, 0), 0);
  const unsigned white = Colour({255, 255, 255});
  struct Case {
    const char* name;
    const char* text;
    KitFontHandle font;
    int result;
  };
  const Case cases[] = {
      {"empty", "", font, 0},
      {"null text", nullptr, font, -1},
      {"handle -1", "ゲームスタート", -1, -1},
      {"handle 0", "ゲームスタート", 0, -1},
      {"never issued", "ゲームスタート", font + 1000, -1},
      {"deleted", "ゲームスタート", deleted, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KitDrawText(50, 50, c.text, white, c.font, 0, 0), c.result);
  }
  // None of the cases may leave ink, not even the empty string, which reports success.
  EXPECT_EQ(Measure(ReadBack()).count, 0);
  // A second delete of the same handle fails.
  EXPECT_EQ(KitDeleteHandle(deleted, 0), -1);
}

TEST_F(TextTest, ManyDistinctStringsStillDraw) {
  const KitFontHandle font = Font(10);
  const unsigned white = Colour({255, 255, 255});
  // Seven hundred distinct strings are drawn at the origin, and then the screen is cleared.
  for (int i = 0; i < 700; ++i) {
    const std::string text = "スコア " + std::to_string(i);
    EXPECT_EQ(KitDrawText(0, 0, text.c_str(), white, font, 0, 0), 0);
  }
  KitClearDrawTarget(nullptr);
  // This repeats the first of those strings, which must still draw after all the others.
  EXPECT_EQ(KitDrawText(100, 100, "スコア 0", white, font, 0, 0), 0);
  EXPECT_GT(Measure(ReadBack()).count, 20);
}

TEST(TextLifeTest, CallsOutsideTheKitsLifeDoNothing) {
  KitTestSetNullVideo(0);
  // Before KitStart, font creation fails with -1.
  EXPECT_EQ(KitCreateFont(nullptr, 13, 3, -1, -1, -1, 0, -1), -1);
  ASSERT_EQ(KitStart(), 0);
  const KitFontHandle font = KitCreateFont(nullptr, 13, 3, -1, -1, -1, 0, -1);
  ASSERT_GT(font, 0);
  EXPECT_EQ(KitDrawText(0, 0, "ゲーム", 0xffffff, font, 0, 0), 0);
  KitEnd();
  // After KitEnd, drawing with a handle from that run fails, and so does creating a font.
  EXPECT_EQ(KitDrawText(0, 0, "ゲーム", 0xffffff, font, 0, 0), -1);
  EXPECT_EQ(KitCreateFont(nullptr, 13, 3, -1, -1, -1, 0, -1), -1);
  // A handle of the last run is not valid in the next one.
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(KitDrawText(0, 0, "ゲーム", 0xffffff, font, 0, 0), -1);
  KitEnd();
}

TEST(TextLifeTest, NullVideoGivesFontsAndDrawsNothing) {
  // With null video the kit starts and hands out fonts, and each call reports success while
  // drawing nothing.
  KitTestSetNullVideo(1);
  ASSERT_EQ(KitStart(), 0);
  const KitFontHandle font = KitCreateFont(nullptr, 13, 3, -1, -1, -1, 0, -1);
  EXPECT_GT(font, 0);
  EXPECT_EQ(KitDrawText(10, 10, "ゲームスタート", 0xffffff, font, 0, 0), 0);
  EXPECT_EQ(KitDrawText(10, 10, "", 0xffffff, font, 0, 0), 0);
  EXPECT_EQ(KitDeleteHandle(font, 0), 0);
  // Even with null video, a deleted handle is rejected.
  EXPECT_EQ(KitDrawText(10, 10, "ゲームスタート", 0xffffff, font, 0, 0), -1);
  KitEnd();
  // The null-video setting outlives KitEnd, so it is reset here for the tests that follow.
  KitTestSetNullVideo(0);
}

std::string Convert(const std::string& sjis, int outSize = 256) {
  // The buffer has one slot beyond outSize and is filled with 'X'. A missing terminator then shows
  // as 'X' instead of as a stray zero.
  std::vector<char> out(static_cast<size_t>(outSize) + 1, 'X');
  const int n = KitShiftJisToUtf8(sjis.c_str(), out.data(), outSize);
  // n is the number of bytes written before the terminator. The terminator must sit at out[n],
  // inside the outSize bytes the call was given.
  EXPECT_EQ(out[static_cast<size_t>(n)], '\0');
  EXPECT_LT(n, outSize);
  return std::string(out.data(), static_cast<size_t>(n));
}

TEST(ShiftJisTest, ConvertsCodePage932) {
  struct Case {
    const char* name;
    std::string sjis;
    const char* utf8;
  };
  const Case cases[] = {
      {"katakana", "\x83\x51\x81\x5b\x83\x80\x83\x58\x83\x5e\x81\x5b\x83\x67", "ゲームスタート"},
      {"mixed", "SCORE \x83\x6e\x83\x43\x83\x58\x83\x52\x83\x41", "SCORE ハイスコア"},
      {"circled digit", "\x87\x40", "①"},
      {"wave dash and parallel", "\x81\x60\x81\x61", "～∥"},
      {"half-width katakana", "\xb1\xb2", "ｱｲ"},
      {"empty", "", ""},
      {"truncated lead byte", "AB\x83", "AB"},
      {"bare lead byte", "\x83", ""},
      {"undefined byte", "A\xff" "B", "A?B"},
      {"lead byte with a bad trail", "A\x83\x20" "B", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = Convert(c.sjis);
    // A null utf8 means the exact replacement is left open, and only the letters around the bad
    // pair are checked.
    if (c.utf8) {
      EXPECT_EQ(got, c.utf8);
    } else {
      // Whatever replaces the bad pair, the text around it survives.
      EXPECT_EQ(got.front(), 'A');
      EXPECT_EQ(got.back(), 'B');
    }
  }
}

TEST(ShiftJisTest, OutputIsBoundedAndTerminated) {
  const std::string sjis = "\x83\x51\x81\x5b\x83\x80";  // ゲーム: 3 bytes each in UTF-8
  EXPECT_EQ(Convert(sjis, 10), "ゲーム");
  // Each of the three characters takes 3 bytes in UTF-8. Nine bytes hold only two of them plus the
  // terminator, and a third character is never cut in half.
  EXPECT_EQ(Convert(sjis, 9), "ゲー");  // never half a character
  // Three bytes leave room for the terminator but not for a whole character, so 1 byte gives an
  // empty string too.
  EXPECT_EQ(Convert(sjis, 3), "");
  EXPECT_EQ(Convert(sjis, 1), "");
  char out[4] = {'X', 'X', 'X', 'X'};
  // A null input still terminates the output and returns 0.
  EXPECT_EQ(KitShiftJisToUtf8(nullptr, out, 4), 0);
  EXPECT_EQ(out[0], '\0');
  // With a zero size, or a null output buffer, the call returns 0.
  EXPECT_EQ(KitShiftJisToUtf8(sjis.c_str(), out, 0), 0);
  EXPECT_EQ(KitShiftJisToUtf8(sjis.c_str(), nullptr, 4), 0);
}

}  // namespace
