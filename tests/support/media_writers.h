// PNG and Ogg Vorbis files written by the tests, benchmarks and fuzz seed
// generators (their fixtures and seeds are made, never copied). The one
// writer of each kind; needs libpng and libvorbisenc, no test framework.
#pragma once

#include <png.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <vector>

namespace media_writers {

// Writes a PNG of w x h, creating its folder: `pixels` holds the rows as
// libpng takes them for the colour type and depth (2 bytes a sample at
// depth 16), with a palette and a transparency chunk when they are given.
// level: zlib compression level. False when the file cannot be written.
inline bool WritePng(const std::filesystem::path& path, int w, int h, int colourType, int bitDepth,
                     const std::vector<uint8_t>& pixels, const std::vector<png_color>& palette = {},
                     const std::vector<uint8_t>& trns = {}, int interlace = PNG_INTERLACE_NONE, int level = 6) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const size_t stride = pixels.size() / static_cast<size_t>(h);
  std::vector<png_bytep> rows(static_cast<size_t>(h));  // before setjmp: no destructor is skipped
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.data() + stride * y);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, level);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), bitDepth, colourType, interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  png_write_info(png, info);
  png_write_image(png, rows.data());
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

// Writes an Ogg Vorbis file of `frames` sample frames: sample(frame,
// channel) in -1..1. A page is flushed after every chunk of 4096 frames,
// so that a file cut short keeps whole pages.
inline bool WriteOgg(const std::filesystem::path& path, int channels, int rate, long frames, float quality,
                     const std::function<float(long frame, int channel)>& sample) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(out);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  auto writePage = [&] {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
  };
  while (ogg_stream_flush(&os, &page)) writePage();
  long written = 0;
  bool ended = false;
  while (!ended) {
    const long n = std::min(4096L, frames - written);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = sample(written + i, c);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      written += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) ogg_stream_packetin(&os, &packet);
    }
    while (ogg_stream_flush(&os, &page)) {
      writePage();
      if (ogg_page_eos(&page)) ended = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return std::fclose(out) == 0;
}

// A 440 Hz sine of the given length and amplitude, in every channel.
inline bool WriteSineOgg(const std::filesystem::path& path, double seconds, int channels = 1, int rate = 44100,
                         double amplitude = 0.3) {
  return WriteOgg(path, channels, rate, static_cast<long>(seconds * rate), 0.5f, [&](long frame, int) {
    return static_cast<float>(amplitude * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(frame) / rate));
  });
}

// One second of sine as each named music track (data\kx03) and sound effect
// (data\kx04) of the game folder at root; a name given twice is written once.
inline bool WriteSineSounds(const std::filesystem::path& root, std::initializer_list<const char*> tracks,
                            std::initializer_list<const char*> effects) {
  std::filesystem::create_directories(root / "data" / "kx03");
  std::filesystem::create_directories(root / "data" / "kx04");
  const auto sine = root / "data" / "sine.ogg";
  if (!WriteSineOgg(sine, 1.0)) return false;
  std::error_code ec;
  for (const char* name : tracks) {
    std::filesystem::copy_file(sine, root / "data" / "kx03" / name, std::filesystem::copy_options::skip_existing, ec);
  }
  for (const char* name : effects) {
    std::filesystem::copy_file(sine, root / "data" / "kx04" / name, std::filesystem::copy_options::skip_existing, ec);
  }
  return true;
}

}  // namespace media_writers
