// Fuzz target: Ogg Vorbis files loaded through the kit (KitLoadSound on the
// loopback device), checked against a plain reference decode (vorbisfile
// from memory): the kit takes exactly the files that decode to at least one
// sample frame, and hands the device exactly the reference's samples, both
// when it decodes a sound at load and when it streams it while it plays.
//
// Seeds: short files of one, two and three channels at several rates, and
// one cut short.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "tests/support/media_writers.h"

namespace {

using namespace fuzz_support;

constexpr int kMaxHoles = 64;
constexpr long kStreamedRenderLimit = 100000;  // device frames a streamed play-through may take
constexpr int64_t kReferenceFrames = 1 << 22;

struct Memory {
  const uint8_t* data;
  size_t size, at;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  Memory* m = static_cast<Memory*>(source);
  const size_t n = std::min(size * count, m->size - m->at);
  std::memcpy(out, m->data + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  Memory* m = static_cast<Memory*>(source);
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                                       : static_cast<ogg_int64_t>(m->size);
  if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->size)) return -1;
  m->at = static_cast<size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

struct Reference {
  bool opens = false;
  int channels = 0, rate = 0;
  int64_t declared = 0;         // frames of the links of the first link's layout
  std::vector<int16_t> samples;  // what decodes of them, mixed to mono beyond two channels
};

Reference Decode(const uint8_t* data, size_t size) {
  Reference ref;
  Memory memory{data, size, 0};
  OggVorbis_File vf;
  const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return ref;
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->rate < 1 || info->rate > INT32_MAX) {
    ov_clear(&vf);
    return ref;
  }
  const int fileChannels = info->channels;
  ref.opens = true;
  ref.rate = static_cast<int>(info->rate);
  ref.channels = fileChannels <= 2 ? fileChannels : 1;
  for (long link = 0; link < ov_streams(&vf); ++link) {
    const vorbis_info* l = ov_info(&vf, static_cast<int>(link));
    if (!l || l->channels != fileChannels || l->rate != info->rate) break;
    ref.declared += ov_pcm_total(&vf, static_cast<int>(link));
  }
  // Decoded up to a length that holds every sound the kit decodes whole.
  const int64_t cap = std::min<int64_t>(ref.declared, kReferenceFrames);
  std::vector<int16_t> buf(4096 * static_cast<size_t>(fileChannels));
  int holes = 0;
  while (static_cast<int64_t>(ref.samples.size()) / ref.channels < cap) {
    int link = 0;
    const long got = ov_read(&vf, reinterpret_cast<char*>(buf.data()), static_cast<int>(buf.size() * 2), 0, 2, 1, &link);
    if (got == OV_HOLE && ++holes < kMaxHoles) continue;
    if (got <= 0) break;
    const vorbis_info* l = ov_info(&vf, link);
    if (!l || l->channels != fileChannels || l->rate != info->rate) break;
    const long frames = std::min<long>(got / 2 / fileChannels, cap - static_cast<long>(ref.samples.size()) / ref.channels);
    for (long f = 0; f < frames; ++f) {
      if (fileChannels <= 2) {
        for (int c = 0; c < fileChannels; ++c) ref.samples.push_back(buf[static_cast<size_t>(f * fileChannels + c)]);
      } else {
        int sum = 0;
        for (int c = 0; c < fileChannels; ++c) sum += buf[static_cast<size_t>(f * fileChannels + c)];
        ref.samples.push_back(static_cast<int16_t>(sum / fileChannels));
      }
    }
  }
  ov_clear(&vf);
  return ref;
}

std::vector<int16_t> tapped;
void Tap(int, const int16_t* samples, int frames, int channels) {
  tapped.insert(tapped.end(), samples, samples + static_cast<ptrdiff_t>(frames) * channels);
}

void MakeSeeds(const fs::path& dir) {
  const struct {
    int channels, rate;
    long frames;
  } seeds[] = {{1, 8000, 1600}, {2, 44100, 12000}, {3, 22050, 3000}, {2, 11025, 9000}};
  int n = 0;
  for (const auto& s : seeds) {
    const fs::path path = dir / ("seed" + std::to_string(n++) + ".ogg");
    media_writers::WriteOgg(path, s.channels, s.rate, s.frames, 0.1f, [&](long f, int c) {
      return static_cast<float>(0.4 * std::sin(0.05 * f * (c + 1)));
    });
  }
  std::vector<uint8_t> whole = ReadFile(dir / "seed1.ogg");
  whole.resize(whole.size() * 2 / 3);  // cut short
  WriteFile(dir / "seed_cut.ogg", whole.data(), whole.size());
}

// Loads the input as the game would (short sounds decoded, long ones
// streamed), then streamed whatever its length, and checks both.
void CheckLoads(const Reference& ref) {
  KitTestSetStreamingBytes(-1);
  tapped.clear();
  const int sound = KitLoadSound("in.ogg", 1, -1);
  const bool decodes = !ref.samples.empty();
  FUZZ_CHECK((sound > 0) == decodes, "kit handle %d, reference %zu samples", sound, ref.samples.size());
  if (sound <= 0) return;
  KitTestSoundInfo info{};
  FUZZ_CHECK(KitTestGetSoundInfo(sound, &info) == 0, "info");
  FUZZ_CHECK(info.channels == ref.channels && info.rate == ref.rate, "layout %d x %d Hz", info.channels, info.rate);
  if (!info.streamed) {
    FUZZ_CHECK(tapped == ref.samples, "decoded %zu samples, reference %zu", tapped.size(), ref.samples.size());
    FUZZ_CHECK(info.frames == static_cast<int>(ref.samples.size()) / ref.channels, "frames %d", info.frames);
  } else {
    FUZZ_CHECK(tapped.empty() && info.frames == std::min<int64_t>(ref.declared, INT_MAX), "streamed load");
  }
  KitDeleteHandle(sound, 0);

  // Streamed and played through (it ends where decoding ends), when that
  // is quick.
  const int64_t decoded = static_cast<int64_t>(ref.samples.size()) / ref.channels;
  if (ref.declared > kReferenceFrames || static_cast<double>(decoded) * 44100.0 / ref.rate > kStreamedRenderLimit) return;
  KitTestSetStreamingBytes(0);
  tapped.clear();
  const int streamed = KitLoadSound("in.ogg", 1, -1);
  FUZZ_CHECK(streamed > 0, "streamed load refused");
  KitPlaySound(streamed, KitPlayBackground, 1);
  KitTestVoiceState voice{};
  for (long rendered = 0; rendered < kStreamedRenderLimit + 44100; rendered += 4410) {
    KitTestRenderAudio(nullptr, 4410);
    if (KitTestGetVoiceState(streamed, 0, &voice) != 0 || !voice.playing) break;
  }
  FUZZ_CHECK(!voice.playing, "the stream did not end");
  FUZZ_CHECK(tapped == ref.samples, "streamed %zu samples, reference %zu", tapped.size(), ref.samples.size());
  KitDeleteHandle(streamed, 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WriteSeeds(argc, argv, MakeSeeds);
  StartKit(true);
  KitTestSetSampleTap(Tap);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFile(GameFolder() / "in.ogg", data, size);
  CheckLoads(Decode(data, size));
  return 0;
}
