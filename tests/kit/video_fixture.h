// Shared by the kit's drawing tests: PNG files written by the tests, colours
// read back from the screen, and a fixture with the kit started on the
// offscreen renderer in a fresh game folder.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"

namespace video_fixture {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

inline bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Writes a PNG. `pixels` holds `channels` bytes per texel (or 2 bytes per
// sample at bit depth 16), row by row.
inline void WritePng(const fs::path& path, int w, int h, int colourType, int bitDepth,
                     const std::vector<uint8_t>& pixels, const std::vector<png_color>& palette = {},
                     const std::vector<uint8_t>& trns = {}) {
  ASSERT_TRUE(media_writers::WritePng(path, w, h, colourType, bitDepth, pixels, palette, trns)) << path;
}

// An RGB (no alpha) image from a colour function.
template <class F>
void WriteRgb(const fs::path& path, int w, int h, F colourAt) {
  ASSERT_TRUE(media_writers::WriteRgbPng(path, w, h, [&](int x, int y) {
    const Rgb c = colourAt(x, y);
    return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
  })) << path;
}

// 16x16: top-left red, top-right green, bottom-left blue, bottom-right white.
inline Rgb Quadrant(int x, int y) {
  if (y < 8) return x < 8 ? kRed : kGreen;
  return x < 8 ? kBlue : kWhite;
}

inline Rgb ToRgb(uint32_t argb) {
  return Rgb{static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
             static_cast<int>(argb & 0xff)};
}

inline Rgb At(int x, int y) { return ToRgb(KitTestGetPixel(x, y)); }

inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline unsigned Colour(const Rgb& c) { return KitGetColorValue(c.r, c.g, c.b); }

class KitVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/skarnel_video_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    KitTestSetBaseDir(dir_.c_str());
    KitTestUseManualClock(1);  // flips do not pace themselves
    KitSetWindowed(1);
    ASSERT_EQ(KitStart(), 0);
  }
  void TearDown() override {
    KitEnd();
    KitTestSetFlipHook(nullptr);
    KitTestSetNullVideo(0);
    KitTestUseManualClock(0);
    KitSetWaitForVSync(1);
    KitTestSetBaseDir(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Writes a file under the game's folder (a '/' path) and loads it.
  template <class F>
  int LoadRgb(const std::string& name, int w, int h, F colourAt) {
    WriteRgb(dir_ / name, w, h, colourAt);
    return KitLoadImage(name.c_str(), 0);
  }

  void FillScreen(const Rgb& c) {
    KitSetBlendMode(KitBlendNone, 0);
    KitDrawBox(0, 0, 640, 480, Colour(c), 1);
  }

  fs::path dir_;
};

}  // namespace video_fixture

using namespace video_fixture;
