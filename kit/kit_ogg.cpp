// Ogg Vorbis reading: vorbisfile over a data file opened by the kit.
#include "kit/kit_ogg.h"

#include "kit/kit_internal.h"

#include <algorithm>
#include <cstdio>

namespace kit {

namespace {

// Counted over the reader's whole life and never reset here: once the count reaches this limit, a
// further OV_HOLE, being negative, ends the read like an error.
constexpr int kMaxHoles = 64;  // gaps in the data skipped before giving up

// Frames of the links that share link 0's layout, or -1 when unknown.
int64_t LayoutFrames(OggVorbis_File& file, int channels, long rate) {
  // An unseekable stream has no known length, so ReadOgg then reads until the data or a changed
  // layout stops it.
  if (!ov_seekable(&file)) return -1;
  int64_t total = 0;
  const long links = ov_streams(&file);
  for (long link = 0; link < links; ++link) {
    const vorbis_info* info = ov_info(&file, static_cast<int>(link));
    // Stops at the first link of another layout, the same point where ReadOgg stops, so the total
    // matches what ReadOgg can deliver.
    if (!info || info->channels != channels || info->rate != rate) break;
    const ogg_int64_t frames = ov_pcm_total(&file, static_cast<int>(link));
    if (frames < 0) return -1;
    total += frames;
  }
  return total;
}

}  // namespace

std::unique_ptr<OggReader> OpenOgg(const std::string& hostPath) {
  FILE* in = OpenRegularFile(hostPath, "rb");
  if (!in) return nullptr;
  auto reader = std::make_unique<OggReader>();
  // Seekable: the length is known before decoding and loop points seek.
  if (ov_open_callbacks(in, &reader->file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    // A failed ov_open_callbacks leaves the FILE with the caller, so it is closed here.
    std::fclose(in);
    return nullptr;
  }
  reader->open = true;
  const vorbis_info* info = ov_info(&reader->file, -1);
  if (!info || info->channels < 1 || info->rate < 1 || info->rate > INT32_MAX) {
    CloseOgg(*reader);
    return nullptr;
  }
  reader->fileChannels = info->channels;
  // Files with more than two channels are delivered as mono, the average of all their channels.
  reader->channels = info->channels <= 2 ? info->channels : 1;
  reader->rate = static_cast<int>(info->rate);
  reader->frames = LayoutFrames(reader->file, info->channels, info->rate);
  return reader;
}

int ReadOgg(OggReader& reader, int16_t* out, int maxFrames) {
  if (!reader.open) return 0;
  // Caps the read at the frames left: with 1000 frames, position 900 and 256 asked, only 100 are
  // read.
  if (reader.frames >= 0) maxFrames = static_cast<int>(std::min<int64_t>(maxFrames, reader.frames - reader.position));
  const int fileChannels = reader.fileChannels;
  int done = 0;
  while (done < maxFrames) {
    int16_t* target = out + static_cast<size_t>(done) * reader.channels;
    const int want = maxFrames - done;
    if (fileChannels > 2) {
      // Files with more than two channels decode at most 1024 frames at a time into scratch before
      // mixing down.
      reader.scratch.resize(static_cast<size_t>(std::min(want, 1024)) * fileChannels);
      target = reader.scratch.data();
    }
    const int wantFrames = fileChannels > 2 ? std::min(want, 1024) : want;
    int link = 0;
    // Asks for little-endian, signed 16-bit samples; the length and the result are in bytes, hence
    // the factor of 2.
    const long got = ov_read(&reader.file, reinterpret_cast<char*>(target), wantFrames * fileChannels * 2, 0, 2, 1,
                             &link);
    if (got == OV_HOLE && ++reader.holes < kMaxHoles) continue;
    if (got <= 0) break;
    const vorbis_info* info = ov_info(&reader.file, link);
    if (!info || info->channels != fileChannels || info->rate != reader.rate) break;  // a link of another layout
    const int frames = static_cast<int>(got / 2 / fileChannels);
    if (fileChannels > 2) {
      // One output sample per frame, so the mono destination is indexed by frames, not frames
      // times channels.
      int16_t* mixed = out + done;
      for (int f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < fileChannels; ++c) sum += reader.scratch[static_cast<size_t>(f) * fileChannels + c];
        mixed[f] = static_cast<int16_t>(sum / fileChannels);
      }
    }
    done += frames;
  }
  reader.position += done;
  return done;
}

bool SeekOgg(OggReader& reader, int64_t frame) {
  if (!reader.open) return false;
  // Skips the seek when already there, so a loop point reached in order costs nothing.
  if (reader.position == frame) return true;
  if (ov_pcm_seek(&reader.file, frame) != 0) return false;
  reader.position = frame;
  return true;
}

void CloseOgg(OggReader& reader) {
  if (reader.open) ov_clear(&reader.file);  // closes the file too
  reader.open = false;
}

}  // namespace kit
