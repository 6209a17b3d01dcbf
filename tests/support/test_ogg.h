// Sound fixtures for the tests: a short Ogg Vorbis file written on the fly.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>

// Writes a short mono Ogg Vorbis sine.
inline bool WriteSineOgg(const std::filesystem::path& path, double seconds) {
  // Returns false only when the file cannot be opened; the encoder calls' results are not checked.
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // One channel at 44100 Hz, variable bitrate at quality 0.3.
  vorbis_encode_init_vbr(&vi, 1, 44100, 0.3f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  ogg_packet header, comments, codebooks;
  // The three header packets go into the stream before any audio, and writePages(true) below
  // flushes them out onto their own pages first.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  // Writes every page the stream has ready (with flush, also a partly filled one) and reports
  // whether the end-of-stream page was among them.
  auto writePages = [&](bool flush) {
    bool ended = false;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
      std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
      std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
      if (ogg_page_eos(&page)) ended = true;
    }
    return ended;
  };
  writePages(true);
  // The sample count, e.g. 1.0 s gives 44100 samples.
  const int total = static_cast<int>(seconds * 44100);
  float** buffer = vorbis_analysis_buffer(&vd, total);
  for (int i = 0; i < total; ++i) buffer[0][i] = static_cast<float>(0.3 * std::sin(i * 0.0627));
  vorbis_analysis_wrote(&vd, total);
  // A zero-length write marks the end of input, so the last packet carries the end-of-stream flag.
  vorbis_analysis_wrote(&vd, 0);
  bool ended = false;
  // Encodes blocks and writes pages until the end-of-stream page is out, or stops once no block is
  // left.
  while (!ended) {
    bool any = false;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      any = true;
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) ogg_stream_packetin(&os, &packet);
    }
    ended = writePages(true);
    if (!any) break;
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(out);
  return true;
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
    // skip_existing keeps a name given twice to one copy; copy errors land in ec and are not
    // checked, so true means only that the sine file was written.
    std::filesystem::copy_file(sine, root / "data" / "kx03" / name, std::filesystem::copy_options::skip_existing, ec);
  }
  for (const char* name : effects) {
    std::filesystem::copy_file(sine, root / "data" / "kx04" / name, std::filesystem::copy_options::skip_existing, ec);
  }
  return true;
}
