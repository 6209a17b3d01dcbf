// Sound: loading, voices, loop points, volume and pitch, rendered offline on
// the loopback device.
#include "allocation_probe.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;

void WriteBytes(const fs::path& path, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

KitTestVoiceState Voice(int sound, int voice) {
  KitTestVoiceState s{};
  EXPECT_EQ(KitTestGetVoiceState(sound, voice, &s), 0);
  return s;
}

// Files made once per program: a 2 s mono and a 2 s stereo sine. Every
// test runs twice: with the sounds decoded at load, and with them streamed
// while they play (as music is).
class SoundTest : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("kit_sound_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "snd");
    ASSERT_TRUE(media_writers::WriteSineOgg(dir_ / "snd" / "Mono.ogg", 2.0, 1, kRate, 0.5));
    ASSERT_TRUE(media_writers::WriteSineOgg(dir_ / "snd" / "Stereo.ogg", 2.0, 2, kRate, 0.5));
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    KitTestSetBaseDir(dir_.c_str());
    KitTestSetNullVideo(1);
    KitTestUseLoopbackAudio(1);
    KitTestSetStreamingBytes(GetParam() ? 0 : -1);
    ASSERT_EQ(KitStart(), 0);
    ASSERT_EQ(KitTestSoundIsSilent(), 0);
  }
  void TearDown() override {
    KitEnd();
    KitTestUseLoopbackAudio(0);
    KitTestSetStreamingBytes(-1);
    KitTestSetBaseDir(nullptr);
  }
  // Loads a sound, checking it is streamed or decoded as the test asks.
  static int Load(const char* path, int voices) {
    const int h = KitLoadSound(path, voices, -1);
    KitTestSoundInfo info{};
    if (h > 0 && KitTestGetSoundInfo(h, &info) == 0) {
      EXPECT_EQ(info.streamed, GetParam() ? 1 : 0) << path;
    }
    return h;
  }

  static void Render(int frames) {
    std::vector<int16_t> buf(4410 * 2);
    while (frames > 0) {
      const int n = std::min(frames, 4410);
      ASSERT_EQ(KitTestRenderAudio(buf.data(), n), 0);
      frames -= n;
    }
  }
  // Largest absolute sample of `frames` rendered stereo frames.
  static int Peak(int frames) {
    std::vector<int16_t> buf(static_cast<size_t>(frames) * 2);
    EXPECT_EQ(KitTestRenderAudio(buf.data(), frames), 0);
    int peak = 0;
    for (int16_t s : buf) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }

  static fs::path dir_;
};
fs::path SoundTest::dir_;

TEST_P(SoundTest, LoopPointsAndPlayTypes) {
  struct Case {
    const char* file;
    int loopMs;  // -1: none set
    int playType;
    int loopResult;
    int playing, looping, offset;  // after 2.5 s of a 2 s sound
  } cases[] = {
      {"snd\\mono.ogg", 1000, KitPlayLoop, 0, 1, 1, 66150},
      {"SND\\STEREO.OGG", 1000, KitPlayLoop, 0, 1, 1, 66150},
      {"snd\\Mono.ogg", -1, KitPlayLoop, 0, 1, 1, 22050},    // loops from the start
      {"snd\\Mono.ogg", 0, KitPlayLoop, 0, 1, 1, 22050},
      {"snd\\Mono.ogg", 2000, KitPlayLoop, -1, 1, 1, 22050},  // at the end: ignored
      {"snd\\Mono.ogg", 5000, KitPlayLoop, -1, 1, 1, 22050},
      {"snd\\Mono.ogg", 1000, KitPlayBackground, 0, 0, 0, 0},
      {"snd\\Mono.ogg", 1000, 0, 0, 0, 0, 0},  // other play types play once
      {"snd\\Mono.ogg", 1000, 7, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " loop " + std::to_string(c.loopMs) + " type " + std::to_string(c.playType));
    const int h = Load(c.file, 3);
    ASSERT_GT(h, 0);
    if (c.loopMs >= 0) {
      EXPECT_EQ(KitSetSoundLoopPoint(c.loopMs, h), c.loopResult);
    }
    EXPECT_EQ(KitPlaySound(h, c.playType, 1), 0);
    Render(110250);
    const KitTestVoiceState s = Voice(h, 0);
    EXPECT_EQ(s.playing, c.playing);
    EXPECT_EQ(s.looping, c.looping);
    if (c.playing) {
      EXPECT_EQ(s.offset, c.offset);
    }
    EXPECT_EQ(KitDeleteHandle(h, 0), 0);
  }
}

TEST_P(SoundTest, LoopPointSetWhileSoundingTakesEffectAfterStop) {
  const int h = Load("snd\\Mono.ogg", 3);
  ASSERT_GT(h, 0);
  ASSERT_EQ(KitPlaySound(h, KitPlayLoop, 1), 0);
  Render(4410);
  EXPECT_EQ(KitSetSoundLoopPoint(1000, h), 0);
  EXPECT_EQ(Voice(h, 0).playing, 1);  // the sounding voice goes on
  EXPECT_EQ(KitStopSound(h), 0);
  ASSERT_EQ(KitPlaySound(h, KitPlayLoop, 1), 0);  // on voice 1
  Render(110250);
  EXPECT_EQ(Voice(h, 1).offset, 66150);
}

TEST_P(SoundTest, VoicesCycleAndRestart) {
  const int h = Load("snd\\Mono.ogg", 3);
  ASSERT_GT(h, 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(KitPlaySound(h, KitPlayBackground, 1), 0);
    Render(4410);
  }
  EXPECT_EQ(Voice(h, 0).offset, 3 * 4410);
  EXPECT_EQ(Voice(h, 1).offset, 2 * 4410);
  EXPECT_EQ(Voice(h, 2).offset, 4410);
  // The fourth play takes voice 0 again and starts it from the beginning.
  ASSERT_EQ(KitPlaySound(h, KitPlayBackground, 1), 0);
  Render(441);
  EXPECT_EQ(Voice(h, 0).playing, 1);
  EXPECT_EQ(Voice(h, 0).offset, 441);
  EXPECT_EQ(Voice(h, 1).offset, 2 * 4410 + 441);
  EXPECT_EQ(Voice(h, 2).offset, 4410 + 441);

  // One voice: restart 1 starts it over, restart 0 lets it sound on.
  const int one = Load("snd\\Mono.ogg", 1);
  ASSERT_GT(one, 0);
  ASSERT_EQ(KitPlaySound(one, KitPlayBackground, 1), 0);
  Render(22050);
  ASSERT_EQ(KitPlaySound(one, KitPlayBackground, 0), 0);
  Render(441);
  EXPECT_EQ(Voice(one, 0).offset, 22050 + 441);
  ASSERT_EQ(KitPlaySound(one, KitPlayBackground, 1), 0);
  Render(441);
  EXPECT_EQ(Voice(one, 0).offset, 441);

  // Voice counts are clamped to 1..16.
  KitTestVoiceState s;
  const int none = Load("snd\\Mono.ogg", 0);
  EXPECT_EQ(KitTestGetVoiceState(none, 0, &s), 0);
  EXPECT_EQ(KitTestGetVoiceState(none, 1, &s), -1);
  const int many = Load("snd\\Mono.ogg", 100);
  EXPECT_EQ(KitTestGetVoiceState(many, 15, &s), 0);
  EXPECT_EQ(KitTestGetVoiceState(many, 16, &s), -1);
  EXPECT_EQ(KitTestGetVoiceState(many, -1, &s), -1);
}

TEST_P(SoundTest, StopSilencesEveryVoice) {
  const int h = Load("snd\\Mono.ogg", 3);
  ASSERT_GT(h, 0);
  for (int i = 0; i < 3; ++i) KitPlaySound(h, KitPlayLoop, 1);
  Render(441);
  EXPECT_EQ(KitStopSound(h), 0);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(Voice(h, v).playing, 0) << v;
  Render(441);  // the mixer fades a stopped voice out
  EXPECT_LE(Peak(4410), 2);  // dither
  ASSERT_EQ(KitPlaySound(h, KitPlayBackground, 1), 0);
  EXPECT_GT(Peak(4410), 1000);
}

TEST_P(SoundTest, VolumeLaw) {
  const int h = Load("snd\\Mono.ogg", 3);
  ASSERT_GT(h, 0);
  EXPECT_DOUBLE_EQ(Voice(h, 0).gain, 1.0);  // default volume 255
  const struct {
    int volume;
    double gain;
  } cases[] = {{-5, 0.0}, {0, 0.0}, {1, 0.00001}, {64, 0.0315863}, {128, 0.1786488},
               {200, 0.5451299}, {255, 1.0}, {300, 1.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(KitSetSoundVolume(c.volume, h), 0);
    for (int v = 0; v < 3; ++v)
      EXPECT_NEAR(Voice(h, v).gain, c.gain, c.gain * 1e-5 + 1e-9) << "volume " << c.volume << " voice " << v;
  }

  // The rendered level follows the gain (past the first moments' ramp).
  auto peakAt = [&](int volume) {
    KitSetSoundVolume(volume, h);
    KitPlaySound(h, KitPlayBackground, 1);
    Render(2205);
    const int peak = Peak(22050);
    KitStopSound(h);
    return peak;
  };
  const int full = peakAt(255);
  const int half = peakAt(128);
  ASSERT_GT(full, 5000);
  EXPECT_NEAR(static_cast<double>(half) / full, 0.1787, 0.002);
}

TEST_P(SoundTest, FrequencySetsThePitch) {
  const int h = Load("snd\\Mono.ogg", 3);
  ASSERT_GT(h, 0);
  EXPECT_EQ(KitSetSoundFrequency(22050, h), 0);
  KitPlaySound(h, KitPlayBackground, 1);
  Render(8820);
  EXPECT_NEAR(Voice(h, 0).offset, 4410, 2);
  EXPECT_EQ(KitSetSoundFrequency(-1, h), 0);  // back to the file's rate
  KitPlaySound(h, KitPlayBackground, 1);
  Render(8820);
  EXPECT_EQ(Voice(h, 1).offset, 8820);
}

TEST_P(SoundTest, BadFilesGiveNoHandle) {
  std::string ogg;
  {
    FILE* in = std::fopen((dir_ / "snd" / "Mono.ogg").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) ogg.append(buf, n);
    std::fclose(in);
  }
  WriteBytes(dir_ / "empty.ogg", "");
  WriteBytes(dir_ / "junk.ogg", "OggS this is not a vorbis stream at all");
  WriteBytes(dir_ / "header.ogg", ogg.substr(0, 200));  // cut inside the headers
  for (const char* path : {"missing.ogg", "empty.ogg", "junk.ogg", "header.ogg", "snd", "", "snd\\"}) {
    SCOPED_TRACE(path);
    const int h = KitLoadSound(path, 3, -1);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(KitSetSoundLoopPoint(100, h), -1);
    EXPECT_EQ(KitSetSoundVolume(128, h), -1);
    EXPECT_EQ(KitSetSoundFrequency(-1, h), -1);
    EXPECT_EQ(KitPlaySound(h, KitPlayBackground, 1), -1);
    EXPECT_EQ(KitStopSound(h), -1);
  }
  EXPECT_EQ(KitLoadSound(nullptr, 3, -1), -1);

  // A file cut short (its last page torn) still loads what it holds.
  WriteBytes(dir_ / "cut.ogg", ogg.substr(0, ogg.size() - 10));
  const int cut = Load("cut.ogg", 3);
  EXPECT_GT(cut, 0);
  EXPECT_EQ(KitPlaySound(cut, KitPlayLoop, 1), 0);
  Render(4410);
}

// Every operation on a handle that is not a live sound does nothing.
void ExpectDead(int h) {
  KitTestVoiceState s;
  EXPECT_EQ(KitSetSoundLoopPoint(100, h), -1);
  EXPECT_EQ(KitSetSoundVolume(128, h), -1);
  EXPECT_EQ(KitSetSoundFrequency(-1, h), -1);
  EXPECT_EQ(KitPlaySound(h, KitPlayBackground, 1), -1);
  EXPECT_EQ(KitStopSound(h), -1);
  EXPECT_EQ(KitTestGetVoiceState(h, 0, &s), -1);
}

TEST_P(SoundTest, HandleRules) {
  for (int h : {0, -1, 12345}) ExpectDead(h);
  const int h = Load("snd\\Mono.ogg", 3);
  ASSERT_GT(h, 0);
  KitPlaySound(h, KitPlayLoop, 1);
  EXPECT_EQ(KitDeleteHandle(h, 0), 0);
  ExpectDead(h);
  EXPECT_EQ(KitDeleteHandle(h, 0), -1);
  Render(441);
  EXPECT_LE(Peak(441), 2);  // its voices went with it

  const int kept = Load("snd\\Mono.ogg", 3);
  EXPECT_NE(kept, h);  // numbers are never reused
  KitPlaySound(kept, KitPlayLoop, 1);
  KitEnd();
  ExpectDead(kept);
  EXPECT_EQ(Load("snd\\Mono.ogg", 3), -1);
  EXPECT_EQ(KitTestRenderAudio(nullptr, 441), -1);
  ASSERT_EQ(KitStart(), 0);  // TearDown ends it again
  ExpectDead(kept);
}

INSTANTIATE_TEST_SUITE_P(DecodedAndStreamed, SoundTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Streamed" : "Decoded"; });

// A session of the kit on the loopback device for the tests below.
class SoundSession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("kit_sound_long_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    ASSERT_TRUE(media_writers::WriteSineOgg(dir_ / "short.ogg", 1.5, 2, kRate, 0.5));
    ASSERT_TRUE(media_writers::WriteSineOgg(dir_ / "long.ogg", 30.0, 2, kRate, 0.5));  // 5.3 MB of samples
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void Start(int streamingBytes) {
    KitTestSetBaseDir(dir_.c_str());
    KitTestSetNullVideo(1);
    KitTestUseLoopbackAudio(1);
    KitTestSetStreamingBytes(streamingBytes);
    ASSERT_EQ(KitStart(), 0);
  }
  void TearDown() override {
    KitEnd();
    KitTestSetSampleTap(nullptr);
    KitTestUseLoopbackAudio(0);
    KitTestSetStreamingBytes(-1);
    KitTestSetBaseDir(nullptr);
  }
  // Renders `frames` stereo frames in pieces of `piece`.
  static std::vector<int16_t> RenderAll(int frames, int piece) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += piece)
      EXPECT_EQ(KitTestRenderAudio(out.data() + static_cast<size_t>(done) * 2, std::min(piece, frames - done)), 0);
    return out;
  }
  static fs::path dir_;
};
fs::path SoundSession::dir_;

std::vector<int16_t> tapped;
void Tap(int, const int16_t* samples, int frames, int channels) {
  tapped.insert(tapped.end(), samples, samples + static_cast<ptrdiff_t>(frames) * channels);
}

// A streamed sound sounds exactly as the same sound decoded: the same
// samples out of the mixer, through loops, a volume, a stop and a restart.
TEST_F(SoundSession, StreamedSoundsSoundExactlyAsDecodedOnes) {
  std::vector<int16_t> outputs[2];
  for (int streamed = 0; streamed < 2; ++streamed) {
    SCOPED_TRACE(streamed);
    Start(streamed ? 0 : -1);
    const int h = KitLoadSound("short.ogg", 2, -1);
    ASSERT_GT(h, 0);
    ASSERT_EQ(KitSetSoundLoopPoint(700, h), 0);
    ASSERT_EQ(KitPlaySound(h, KitPlayLoop, 1), 0);
    std::vector<int16_t> a = RenderAll(200000, 3000);  // past the end three times
    KitSetSoundVolume(128, h);
    std::vector<int16_t> b = RenderAll(30000, 1000);
    KitStopSound(h);
    std::vector<int16_t> c = RenderAll(5000, 5000);
    KitPlaySound(h, KitPlayBackground, 1);
    KitPlaySound(h, KitPlayLoop, 0);  // the second voice, looping
    std::vector<int16_t> d = RenderAll(90000, 4410);
    for (auto* part : {&a, &b, &c, &d}) outputs[streamed].insert(outputs[streamed].end(), part->begin(), part->end());
    KitEnd();
  }
  ASSERT_EQ(outputs[0].size(), outputs[1].size());
  size_t differ = 0;
  for (size_t i = 0; i < outputs[0].size(); ++i) differ += outputs[0][i] != outputs[1][i];
  EXPECT_EQ(differ, 0u);
}

// A long sound is streamed by default, loading nothing large, and its loop
// is exact to the sample: what reaches the device is the track, then the
// track from the loop point, again and again.
TEST_F(SoundSession, LongSoundsStreamWithExactLoops) {
  Start(-1);
  tapped.clear();
  KitTestSetSampleTap(Tap);
  allocation_probe::Arm();
  const int h = KitLoadSound("long.ogg", 3, -1);
  EXPECT_LT(allocation_probe::Disarm(), 256u * 1024);
  ASSERT_GT(h, 0);
  KitTestSoundInfo info{};
  ASSERT_EQ(KitTestGetSoundInfo(h, &info), 0);
  EXPECT_EQ(info.streamed, 1);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.frames, 30 * kRate);
  EXPECT_TRUE(tapped.empty());  // nothing decoded at load

  // The whole track as a plain decode gives it.
  std::vector<int16_t> track;
  {
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen((dir_ / "long.ogg").c_str(), &vf), 0);
    char buf[8192];
    int link = 0;
    long got;
    while ((got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &link)) > 0)
      track.insert(track.end(), reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf + got));
    ov_clear(&vf);
  }
  ASSERT_EQ(track.size(), static_cast<size_t>(info.frames) * 2);
  const int loopMs = 29000, loopFrame = 29 * kRate;
  ASSERT_EQ(KitSetSoundLoopPoint(loopMs, h), 0);
  ASSERT_EQ(KitPlaySound(h, KitPlayLoop, 1), 0);
  const int rendered = 33 * kRate + 1234;
  RenderAll(rendered, 22050);
  const int64_t loopLength = info.frames - loopFrame;
  EXPECT_EQ(Voice(h, 0).offset, loopFrame + (rendered - info.frames) % loopLength);
  ASSERT_GE(tapped.size(), static_cast<size_t>(rendered) * 2);
  for (size_t frame = 0; frame < static_cast<size_t>(rendered); ++frame) {
    const size_t at = frame < track.size() / 2 ? frame : loopFrame + (frame - track.size() / 2) % loopLength;
    ASSERT_EQ(tapped[frame * 2], track[at * 2]) << "frame " << frame;
    ASSERT_EQ(tapped[frame * 2 + 1], track[at * 2 + 1]) << "frame " << frame;
  }
}

TEST(SoundBeforeStart, NothingWorks) {
  EXPECT_EQ(KitLoadSound("x.ogg", 3, -1), -1);
  ExpectDead(1);
  EXPECT_EQ(KitTestRenderAudio(nullptr, 441), -1);
}

}  // namespace

// Without a sound device the kit starts and runs silent: files still load
// into handles, and plays do nothing. The sound library reads its driver
// list once per process, so this runs in a fresh child process.
int RunWithoutDevice() {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  KitTestSetNullVideo(1);
  KitTestUseLoopbackAudio(0);
  KitTestSetBaseDir(std::getenv("KIT_SOUND_TEST_DIR"));
  if (KitStart() != 0) return 1;
  if (KitTestSoundIsSilent() != 1) return 2;
  const int h = KitLoadSound("snd\\Mono.ogg", 3, -1);
  if (h <= 0) return 3;
  if (KitLoadSound("missing.ogg", 3, -1) != -1) return 4;
  if (KitSetSoundLoopPoint(100, h) != 0 || KitSetSoundVolume(128, h) != 0 || KitSetSoundFrequency(-1, h) != 0)
    return 5;
  if (KitPlaySound(h, KitPlayLoop, 1) != 0) return 6;
  KitTestVoiceState s{};
  if (KitTestGetVoiceState(h, 0, &s) != 0 || s.playing != 0) return 7;
  if (KitTestRenderAudio(nullptr, 441) != -1) return 8;
  if (KitStopSound(h) != 0 || KitDeleteHandle(h, 0) != 0) return 9;
  return KitEnd() == 0 ? 0 : 10;
}

TEST(SoundWithoutDevice, RunsSilent) {
  const fs::path dir = fs::temp_directory_path() / ("kit_sound_silent_" + std::to_string(getpid()));
  fs::create_directories(dir / "snd");
  ASSERT_TRUE(media_writers::WriteSineOgg(dir / "snd" / "Mono.ogg", 0.5, 1, kRate, 0.5));
  setenv("KIT_SOUND_TEST_DIR", dir.c_str(), 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(RunWithoutDevice()), ::testing::ExitedWithCode(0), "");
  fs::remove_all(dir);
}
