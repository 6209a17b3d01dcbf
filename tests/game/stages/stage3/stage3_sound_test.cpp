// The music and the scripted sounds of stage 3 on the kit's loopback sound
// device: the stage music at the join (not in a demo), its volume on the
// driver's first frame, its fade and stop before the WARNING, the boss music
// and engines of the boss practice (which never plays the stage music), and
// the two explosions of the climb.
#include <cmath>
#include <filesystem>
#include <string>

#include "game/core/audio.h"
#include "game/core/shake.h"
#include "kit/kit_test.h"
#include "tests/game/stages/stage3/stage3_fixture.h"
#include "tests/support/driver_calls.h"
#include "tests/support/kit_gain.h"
#include "tests/support/shell_support.h"
#include "tests/support/media_writers.h"

namespace {

using driver_calls::kClearOnly;
using driver_calls::Nothing;

constexpr int ClimbBlast = 32, ClimbBreach = 23, BossEngine = 18, BossHum = 48;

class Stage3SoundTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    KitTestUseLoopbackAudio(1);
    StartKit(true);
    ASSERT_TRUE(media_writers::WriteSineSounds(root_, {"StageClear.ogg", "BossStage.ogg", "Stage3.ogg"},
                                {"engine5.ogg", "engine13.ogg", "expl19.ogg", "broach.ogg"}));
    LoadSoundEffects();
    for (const int slot : {Stage3ClearMusicSlot, Stage3BossMusicSlot, Stage3MusicSlot}) LoadMusicTrack(slot);
    seVolume = bgmVolume = 100;
  }
  void TearDown() override {
    RestoreStage3Calls();
    practiceRun = runThroughPractice = bossPractice = startStageIndex = demoPlayback = 0;
    ResetObjectTables();
    StopAllSounds();
    for (KitSoundHandle& h : soundEffect) h = 0;
    music = MusicTable{};
    seVolume = bgmVolume = 0;
    KitSessionTest::TearDown();
    KitTestUseLoopbackAudio(0);
  }

  // A run at its driver's first call, the scene alone in its frames.
  void Begin(Stage3Start start) {
    StartHeadlessRun(1, Zozuve);
    gameMode = Stage3;
    sceneFrame = 0;
    stageNumber = 2;
    startStageIndex = start == Stage3Start::HandOver ? 0 : 2;
    if (start == Stage3Start::HandOver) stageClearTimer = StageClearLeave;
    if (start == Stage3Start::BossPractice) practiceRun = bossPractice = 1;
    stage3Routines = {RunStage3Scene, Nothing, kClearOnly};
  }
  static void RunUntil(bool (*done)()) {
    for (int i = 0; i < 20000 && !done(); ++i) RunStage3();
  }

  static bool Playing(KitSoundHandle handle) {
    for (int voice = 0; voice < 3; ++voice) {
      KitTestVoiceState state{};
      if (KitTestGetVoiceState(handle, voice, &state) == 0 && state.playing) return true;
    }
    return false;
  }
  static bool Looping(KitSoundHandle handle) {
    for (int voice = 0; voice < 3; ++voice) {
      KitTestVoiceState state{};
      if (KitTestGetVoiceState(handle, voice, &state) == 0 && state.playing && state.looping) return true;
    }
    return false;
  }
  static double Gain(KitSoundHandle handle) {
    KitTestVoiceState state{};
    EXPECT_EQ(KitTestGetVoiceState(handle, 0, &state), 0);
    return state.gain;
  }
  static KitSoundHandle Track(int slot) { return music.handle[slot]; }
};

TEST_F(Stage3SoundTest, StageMusicStartsAtTheJoinUnlessADemoPlays) {
  for (const int demo : {0, 1}) {
    SCOPED_TRACE(demo);
    StopAllSounds();
    Begin(Stage3Start::HandOver);
    demoPlayback = demo;
    KitPlaySound(Track(Stage3ClearMusicSlot), KitPlayLoop, 1);  // stage 2's clear music
    SetMusicVolume(Track(Stage3MusicSlot), -40);
    RunStage3();
    EXPECT_NEAR(Gain(Track(Stage3MusicSlot)), GainOf(255), 1e-6) << "the master volume from the first frame";
    RunUntil([] { return sceneFrame == Stage3JoinFrame - 1; });
    EXPECT_TRUE(Playing(Track(Stage3ClearMusicSlot)));
    EXPECT_FALSE(Playing(Track(Stage3MusicSlot)));
    RunStage3();
    EXPECT_EQ(sceneFrame, Stage3JoinTarget);
    EXPECT_EQ(Playing(Track(Stage3ClearMusicSlot)), demo == 1);
    EXPECT_EQ(Looping(Track(Stage3MusicSlot)), demo == 0);
  }
}

TEST_F(Stage3SoundTest, BossPracticeNeverPlaysTheStageMusic) {
  Begin(Stage3Start::BossPractice);
  RunUntil([] { return sceneSubFrame == Stage3BossMusicSubFrame - 1; });
  EXPECT_FALSE(Playing(Track(Stage3BossMusicSlot)));
  RunStage3();
  EXPECT_TRUE(Looping(Track(Stage3BossMusicSlot)));
  // The boss's hum loops from 5320, swelling from -25 to full by 5380; its
  // engine bursts at 5348.
  RunUntil([] { return sceneSubFrame == 5319; });
  EXPECT_FALSE(Playing(soundEffect[BossHum]));
  RunStage3();
  EXPECT_TRUE(Looping(soundEffect[BossHum]));
  EXPECT_NEAR(Gain(soundEffect[BossHum]), GainOf(25 * 255 / 50), 1e-6);
  RunUntil([] { return sceneSubFrame == 5350; });
  EXPECT_NEAR(Gain(soundEffect[BossHum]), GainOf(38 * 255 / 50), 1e-6) << "level 25 x -30 / 60 = -12";
  EXPECT_TRUE(Playing(soundEffect[BossEngine]));
  RunUntil([] { return sceneSubFrame == 5400; });
  EXPECT_NEAR(Gain(soundEffect[BossHum]), GainOf(255), 1e-6);
  EXPECT_FALSE(Playing(Track(Stage3MusicSlot)));
}

// The stage music fades out over sub-frames 4771 to 4989 and stops at 4990,
// its volume set back.
TEST_F(Stage3SoundTest, StageMusicFadesBeforeTheWarning) {
  Begin(Stage3Start::Direct);
  KitPlaySound(Track(Stage3MusicSlot), KitPlayLoop, 1);
  sceneFrame = 20000;
  sceneAuxCounter = 20000;
  sceneSubFrame = 4879;
  RunStage3Scene();
  EXPECT_NEAR(Gain(Track(Stage3MusicSlot)), GainOf(127), 1e-6);
  sceneSubFrame = 4989;
  RunStage3Scene();
  EXPECT_FALSE(Playing(Track(Stage3MusicSlot)));
  EXPECT_NEAR(Gain(Track(Stage3MusicSlot)), GainOf(255), 1e-6);
}

// The explosions of the climb: a blast at 9480 that fades from 9551 and is
// stopped at 9620, and the breach at 9575, each with a heavy shake.
TEST_F(Stage3SoundTest, ClimbExplosions) {
  Begin(Stage3Start::Direct);
  cameraX = scrollX = sceneryX = Real(6000);
  auto at = [](int f) {
    sceneFrame = f;
    heavyShakeTimer = 0;
    RunStage3Scene();
  };
  at(9480);
  EXPECT_TRUE(Playing(soundEffect[ClimbBlast]));
  EXPECT_EQ(heavyShakeTimer, 20);
  at(9560);
  EXPECT_NEAR(Gain(soundEffect[ClimbBlast]), GainOf(49 * 255 / 50), 1e-6) << "level -10 x 10 / 70 = -1";
  at(9575);
  EXPECT_TRUE(Playing(soundEffect[ClimbBreach]));
  EXPECT_EQ(heavyShakeTimer, 20);
  at(9619);
  EXPECT_NEAR(Gain(soundEffect[ClimbBlast]), GainOf(41 * 255 / 50), 1e-6);
  at(9620);
  EXPECT_FALSE(Playing(soundEffect[ClimbBlast]));
  EXPECT_NEAR(Gain(soundEffect[ClimbBlast]), GainOf(255), 1e-6);
}

}  // namespace
