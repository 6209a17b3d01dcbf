// The sound tables and audio helpers, on the kit's loopback sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/core/audio.h"
#include "game/core/settings.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/kit_gain.h"
#include "tests/support/shell_support.h"
#include "tests/support/media_writers.h"

namespace {

// Each test runs a kit session on the loopback sound device, with one written sine clip copied
// under every effect and music file name used and both volume settings at 100; TearDown zeroes the
// effect handles, the music table and both settings before ending the session and turning loopback
// off.
class AudioTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    KitTestUseLoopbackAudio(1);
    StartKit(true);
    std::filesystem::create_directories(HostPath("data/kx04"));
    std::filesystem::create_directories(HostPath("data/kx03"));
    const auto sine = HostPath("data/kx04/entry.ogg");
    ASSERT_TRUE(media_writers::WriteSineOgg(sine, 0.5));
    for (const char* name : {"cursol6.ogg", "count5.ogg", "hit.ogg", "engine15.ogg"}) {
      std::filesystem::copy_file(sine, HostPath(std::string("data/kx04/") + name));
    }
    std::filesystem::copy_file(sine, HostPath("data/kx03/Stage1.ogg"));
    seVolume = bgmVolume = 100;
  }
  void TearDown() override {
    for (KitSoundHandle& h : soundEffect) h = 0;
    music = MusicTable{};
    seVolume = bgmVolume = 0;
    KitSessionTest::TearDown();
    KitTestUseLoopbackAudio(0);
  }
  // Reads voice 0 only; a failed query fails the test and returns the gain of the zeroed state.
  static double Gain(KitSoundHandle handle) {
    KitTestVoiceState state{};
    EXPECT_EQ(KitTestGetVoiceState(handle, 0, &state), 0);
    return state.gain;
  }
  // Checks voices 0 to 2, so a sound counts as playing if any of its voices is playing.
  static bool Playing(KitSoundHandle handle) {
    for (int voice = 0; voice < 3; ++voice) {
      KitTestVoiceState state{};
      if (KitTestGetVoiceState(handle, voice, &state) == 0 && state.playing) return true;
    }
    return false;
  }
};

TEST_F(AudioTest, RelativeVolumes) {
  LoadSoundEffects();
  const KitSoundHandle hit = soundEffect[7];
  ASSERT_GT(hit, 0);
  struct Case {
    int setting, level, volume;
  } cases[] = {{100, 0, 255}, {100, -50, 0}, {100, 50, 255}, {50, 0, 127}, {50, 10, 153}, {100, -26, 122}, {0, 50, 0}};
  for (const Case& c : cases) {
    seVolume = c.setting;
    SetEffectVolume(hit, c.level);
    EXPECT_NEAR(Gain(hit), GainOf(c.volume), 1e-6) << c.setting << " " << c.level;
    bgmVolume = c.setting;
    // The music formula is applied to an effect handle, since only the gain is compared.
    SetMusicVolume(hit, c.level);
    EXPECT_NEAR(Gain(hit), GainOf(c.volume), 1e-6) << c.setting << " " << c.level;
  }
}

TEST_F(AudioTest, StopAllSoundsSparesThreeEffects) {
  LoadSoundEffects();
  LoadMusicTrack(4);
  EXPECT_EQ(music.loaded[4], 1);
  EXPECT_EQ(music.loaded[5], 0);
  // Slot 40 has no file; slots 72 and 73 are two loads of one file.
  EXPECT_EQ(soundEffect[40], 0);
  // A zero handle cannot be played: the kit returns -1.
  EXPECT_EQ(KitPlaySound(soundEffect[40], KitPlayBackground, 1), -1);
  EXPECT_NE(soundEffect[72], soundEffect[73]);
  EXPECT_GT(soundEffect[73], 0);
  for (int slot : {0, 7, 60, 62, 72}) ASSERT_EQ(KitPlaySound(soundEffect[slot], KitPlayLoop, 1), 0) << slot;
  KitPlaySound(music.handle[4], KitPlayLoop, 1);
  SetEffectVolume(soundEffect[7], -30);
  seVolume = 60;
  bgmVolume = 40;
  StopAllSounds();
  // Slots 0, 60 and 62 survive StopAllSounds; slots 7 and 72 and the music stop.
  for (int slot : {0, 60, 62}) EXPECT_TRUE(Playing(soundEffect[slot])) << slot;
  for (int slot : {7, 72}) EXPECT_FALSE(Playing(soundEffect[slot])) << slot;
  EXPECT_FALSE(Playing(music.handle[4]));
  // Every relative volume is replaced by the settings.
  EXPECT_NEAR(Gain(soundEffect[7]), GainOf(60 * 255 / 100), 1e-6);
  EXPECT_NEAR(Gain(soundEffect[0]), GainOf(60 * 255 / 100), 1e-6);
  EXPECT_NEAR(Gain(music.handle[4]), GainOf(40 * 255 / 100), 1e-6);
  // Only the music gain follows the new value: 75 x 255 / 100 = 191.
  ApplyMusicVolume(75);
  EXPECT_NEAR(Gain(music.handle[4]), GainOf(75 * 255 / 100), 1e-6);
}

TEST_F(AudioTest, RestartSoundPlaysFromTheStart) {
  LoadSoundEffects();
  const KitSoundHandle hit = soundEffect[7];
  RestartSound(hit);
  // Two interleaved channels of 4410 frames; rendering moves the voice past offset 0.
  std::vector<int16_t> samples(2 * 4410);
  KitTestRenderAudio(samples.data(), 4410);
  KitTestVoiceState first{};
  KitTestGetVoiceState(hit, 0, &first);
  EXPECT_EQ(first.playing, 1);
  EXPECT_GT(first.offset, 0);
  // The second restart leaves exactly one voice playing, and that voice is at offset 0.
  RestartSound(hit);
  int playing = 0, atStart = 0;
  for (int voice = 0; voice < 3; ++voice) {
    KitTestVoiceState state{};
    KitTestGetVoiceState(hit, voice, &state);
    playing += state.playing;
    if (state.playing && state.offset == 0) ++atStart;
  }
  EXPECT_EQ(playing, 1);  // the stop ended the first voice
  EXPECT_EQ(atStart, 1);
}

}  // namespace
