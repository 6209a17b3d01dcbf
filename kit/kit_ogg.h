// Ogg Vorbis reading for the kit's sound (kit_ogg.cpp): a file opened for
// decoding to 16-bit samples, mono or stereo. Only the kit includes this
// header.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

struct OggReader {
  OggVorbis_File file;  // never moved once open: it points into itself
  bool open = false;
  int fileChannels = 0;
  int channels = 0;  // 1 or 2: files of more channels are mixed down to mono
  int rate = 0;
  // Sample frames of the links that share the first link's layout (a
  // chained link of another layout ends the sound); -1 when unknown.
  int64_t frames = -1;
  int64_t position = 0;  // the frame read next
  int holes = 0;
  std::vector<int16_t> scratch;  // mixing files of more than two channels

  OggReader() = default;
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;
  ~OggReader() {
    if (open) ov_clear(&file);  // closes the file too
  }
};

// Opens a data file (regular files only) for reading. Null when it is not
// an Ogg Vorbis file with at least one channel and a rate.
std::unique_ptr<OggReader> OpenOgg(const std::string& hostPath);
// Reads up to maxFrames frames (channels interleaved) from the position,
// never past `frames` when known. Returns the frames read; 0 at the end or
// when the data stops making sense.
int ReadOgg(OggReader& reader, int16_t* out, int maxFrames);
// Moves to a frame, exactly. False when the file cannot seek there.
bool SeekOgg(OggReader& reader, int64_t frame);
void CloseOgg(OggReader& reader);

}  // namespace kit
