// A looped sound effect heard on the kit's loopback device: the kit started
// headless with a short sine written as the effect's file in a scratch data
// folder and loaded into its SoundEffectTable slot, for tests of a type's or
// boss's looped sound (does it loop, at what gain). Further sounds (music
// tracks) load from the same folder. Start in SetUp, Stop in TearDown.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/core/audio.h"
#include "game/core/settings.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"

class LoopedEffect {
 public:
  // Starts the kit and loads data\kx04\<file> into the slot.
  void Start(int slot, const char* file) {
    slot_ = slot;
    char pattern[] = "/tmp/skarnel-loop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "data" / "kx04");
    ASSERT_TRUE(media_writers::WriteSineOgg(root_ / "data" / "kx04" / file, 0.5));
    KitTestSetBaseDir(root_.c_str());
    KitTestSetNullVideo(1);
    KitTestUseLoopbackAudio(1);
    KitTestUseManualClock(1);
    KitSetWindowed(1);
    ASSERT_EQ(KitStart(), 0);
    soundEffect[slot] = KitLoadSound((std::string("data\\kx04\\") + file).c_str(), 3, -1);
    ASSERT_GT(soundEffect[slot], 0);
    seVolume = 100;
  }
  // Another sine of the folder, data\kx04\<file>, with 3 voices.
  KitSoundHandle Load(const char* file) {
    EXPECT_TRUE(media_writers::WriteSineOgg(root_ / "data" / "kx04" / file, 0.5));
    const KitSoundHandle h = KitLoadSound((std::string("data\\kx04\\") + file).c_str(), 3, -1);
    EXPECT_GT(h, 0) << file;
    return h;
  }
  void Stop() {
    KitEnd();
    soundEffect[slot_] = 0;
    seVolume = 0;
    KitTestUseManualClock(0);
    KitTestUseLoopbackAudio(0);
    KitTestSetNullVideo(0);
    KitTestSetBaseDir(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // The gain of a voice that plays looping, or -1 when none does.
  double LoopGain() const { return LoopGainOf(soundEffect[slot_]); }
  static double LoopGainOf(KitSoundHandle sound) {
    for (int voice = 0; voice < 3; ++voice) {
      KitTestVoiceState s{};
      if (KitTestGetVoiceState(sound, voice, &s) == 0 && s.playing && s.looping) return s.gain;
    }
    return -1;
  }
  bool Looping() const { return LoopGain() >= 0; }

 private:
  int slot_ = 0;
  std::filesystem::path root_;
};
