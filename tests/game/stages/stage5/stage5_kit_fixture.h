// Stage 5 on a started kit: null video, the loopback sound device, a game
// folder of its own whose music tracks and the sound effects the stage's
// cues play are one short sine each; the settings at full volume.
#pragma once

#include "game/core/audio.h"
#include "kit/kit_test.h"
#include "tests/game/stages/stage5/stage5_fixture.h"
#include "tests/support/kit_gain.h"
#include "tests/support/media_writers.h"
#include "tests/support/shell_support.h"

// The volume of an offset from the full setting 100.
inline int VolumeAt(int offset) { return (offset + 50) * 100 * 255 / 5000; }

class Stage5KitTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    KitTestUseLoopbackAudio(1);
    StartKit(true);
    ASSERT_TRUE(media_writers::WriteSineSounds(root_,
                                {MusicFiles[Stage5ClearMusicSlot], MusicFiles[Stage5MusicSlot],
                                 MusicFiles[Stage5BossMusicSlot]},
                                {SoundEffectFiles[55], SoundEffectFiles[70], SoundEffectFiles[74], SoundEffectFiles[75]}));
    LoadSoundEffects();
    for (const int slot : {Stage5ClearMusicSlot, Stage5MusicSlot, Stage5BossMusicSlot}) LoadMusicTrack(slot);
    Begin(Stage5Start::HandOver, 1, 2);
  }
  void TearDown() override {
    RestoreStage5Calls();
    practiceRun = runThroughPractice = bossPractice = startStageIndex = demoPlayback = 0;
    secondLoop = continuesUsed = replayPlayback = noBossDialogue = 0;
    stageClearTimer = 0;
    ResetObjectTables();
    ClearBossCounters();
    StopAllSounds();
    for (KitSoundHandle& h : soundEffect) h = 0;
    music = MusicTable{};
    seVolume = bgmVolume = 0;
    KitSessionTest::TearDown();
    KitTestUseLoopbackAudio(0);
  }

  // A run of sides on the difficulty at the driver's first call, the
  // settings at full volume.
  void Begin(Stage5Start start, int sides, int difficulty) {
    StartHeadlessRun(sides, Zozuve, difficulty);
    ClearBossCounters();
    SetStage5Start(start);
    seVolume = bgmVolume = 100;
  }

  static bool Playing(KitSoundHandle handle) { return Voice(handle).playing != 0; }
  static bool Looping(KitSoundHandle handle) {
    const KitTestVoiceState v = Voice(handle);
    return v.playing != 0 && v.looping != 0;
  }
  static double Gain(KitSoundHandle handle) { return Voice(handle).gain; }

 private:
  // The first voice that plays, or voice 0.
  static KitTestVoiceState Voice(KitSoundHandle handle) {
    KitTestVoiceState first{};
    KitTestGetVoiceState(handle, 0, &first);
    for (int voice = 0; voice < 3; ++voice) {
      KitTestVoiceState s{};
      if (KitTestGetVoiceState(handle, voice, &s) == 0 && s.playing) return s;
    }
    return first;
  }
};
