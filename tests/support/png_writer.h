// PNG files made by the tests and benchmarks: raw rows of any colour type
// and bit depth, or 8-bit RGB from a colour function.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

// Writes `pixels` row by row (pixels.size() / h bytes a row) as a PNG of the
// colour type and bit depth, with a palette and a transparency chunk when
// they are given; creates the folder. False when the file cannot be written.
inline bool WritePng(const std::filesystem::path& path, int w, int h, int colourType, int bitDepth,
                     const std::vector<uint8_t>& pixels, const std::vector<png_color>& palette = {},
                     const std::vector<uint8_t>& trns = {}) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  png_write_info(png, info);
  const size_t stride = pixels.size() / static_cast<size_t>(h);
  for (int y = 0; y < h; ++y) png_write_row(png, pixels.data() + stride * static_cast<size_t>(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// An 8-bit RGB PNG (no alpha) whose pixel (x, y) is colourAt(x, y) as
// 0xRRGGBB.
template <class ColourAt>
bool WriteRgbPng(const std::filesystem::path& path, int w, int h, ColourAt colourAt) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colourAt(x, y);
      pixels.push_back(static_cast<uint8_t>(c >> 16));
      pixels.push_back(static_cast<uint8_t>(c >> 8));
      pixels.push_back(static_cast<uint8_t>(c));
    }
  }
  return WritePng(path, w, h, PNG_COLOR_TYPE_RGB, 8, pixels);
}
