// The extra boss's transition as a script of the timeline's steps: the
// controls locked, the radio window, the shake, Mercurius's entry, the
// camera's drift, the epilogue stopping, the ships gliding into place,
// the players taking over and Reynard leaving; the music's cues on the
// kit's loopback sound device.
#include <cstdint>

#include "game/core/shake.h"
#include "game/engine/boss_state.h"
#include "game/engine/overlays.h"
#include "tests/game/ending/ending_fixture.h"
#include "tests/support/looped_effect.h"

namespace {

using TransitionTest = EndingTest;

TEST_F(TransitionTest, StartsTheFrameAfterTheEpilogueHandsOver) {
  StartExtraBossPart();
  EXPECT_EQ(sceneAuxCounter, 0);
  Frame();
  EXPECT_EQ(sceneFrame, ExtraBossFrame + 1);
  EXPECT_EQ(sceneAuxCounter, 1);
  EXPECT_EQ(controlsLocked, 0) << "step 0 locks nothing";
  Frame();
  EXPECT_EQ(controlsLocked, 1);
  EXPECT_EQ(epilogueCloseTimer, 10002) << "the window closes from the hand-over on";
}

TEST_F(TransitionTest, ScriptOfTheSteps) {
  StartExtraBossPart();
  RunToStep(StepRadio);
  Frame();
  EXPECT_EQ(dialogueTimer, 2) << "the radio window opened and drew its first frame";

  RunToStep(300);
  Frame();
  EXPECT_EQ(verticalShakeTimer, 1);
  RunToStep(439);
  Frame();
  EXPECT_EQ(verticalShakeTimer, 11);
  EXPECT_EQ(bossActive, 0);
  EXPECT_EQ(dialogueTimer, 0) << "the radio window ran its 270 frames";

  Frame();  // step 440
  EXPECT_EQ(bossActive, 1);
  EXPECT_EQ(bossCounters[0], 0) << "Mercurius runs from the next frame";
  EXPECT_EQ(verticalShakeTimer, 28);
  EXPECT_EQ(cameraX, Real(0));
  Frame();
  EXPECT_EQ(bossCounters[0], 1);

  RunToStep(500);
  Frame();
  EXPECT_EQ(whiteOverlayTimer, 60 * 11 / 100 - 1) << "the haze, drawn once";

  RunToStep(StepEpilogueStops);
  EXPECT_EQ(sceneSubFrame, 0);
  Frame();
  EXPECT_EQ(sceneSubFrame, 2);
  const int closeTimer = epilogueCloseTimer;
  const Real reynardY = enemy.y[ReynardRow];
  Frame();
  EXPECT_EQ(epilogueCloseTimer, closeTimer) << "the epilogue is no longer run";
  EXPECT_LT(enemy.y[ReynardRow], reynardY) << "Reynard leaves upward";

  RunToStep(StepShipsPlaced);
  EXPECT_NEAR(cameraX.Value(), 76.9, 0.1) << "the camera's drift";
  const Real savedX = player.x[0], savedY = player.y[0];
  Frame();
  EXPECT_EQ(enemy.x[SavedShipRow], savedX);
  EXPECT_EQ(enemy.y[SavedShipRow], savedY);
  EXPECT_EQ(player.itemTally[0], Real(5000));
  EXPECT_EQ(player.hudCounterSnap[1], 1);
  EXPECT_EQ(player.x[0], savedX);

  RunToStep(660);
  Frame();
  EXPECT_EQ(player.x[0], (Real(10) * savedX + Real(1700)) * Real(0.05));
  EXPECT_EQ(player.y[1], (Real(10) * savedY + Real(2000)) * Real(0.05));
  EXPECT_EQ(controlsLocked, 1);

  RunToStep(StepControlsFreed);
  bossDefeated = 1;
  Frame();
  EXPECT_EQ(controlsLocked, 0);
  EXPECT_EQ(bossDefeated, 0);
  EXPECT_EQ(player.x[0], Real(ShipsPlaceX));
  EXPECT_EQ(player.y[1], Real(ShipsPlaceY));

  RunToStep(809);
  EXPECT_EQ(reynardActive, 1);
  EXPECT_EQ(sceneSubFrame, SubFrameReynardGone);
  Frame();
  EXPECT_EQ(reynardActive, 0);
  EXPECT_EQ(sceneSubFrame, SubFrameFight + 1);
  EXPECT_EQ(player.hudCounterSnap[0], 1);
}

TEST_F(TransitionTest, NoRadioWindowWithoutDialogues) {
  StartExtraBossPart();
  noBossDialogue = 1;
  RunToStep(StepRadio + 1);
  EXPECT_EQ(dialogueTimer, 0);
}

// The ships take no input until step 710, and the play engine starts at 649.
TEST_F(TransitionTest, ShipsIgnoreTheirInputUntilTheyAreHandedOver) {
  StartExtraBossPart();
  RunToStep(680);
  const Real x = player.x[0];
  keyboardState.rightFrames = 1;
  Frame();
  Frame();
  EXPECT_EQ(player.x[0], x);
  RunToStep(720);
  const Real placed = player.x[0];
  Frame();
  EXPECT_GT(player.x[0], placed) << "from step 710 the players steer";
}

// The transition's music on the loopback device: the Ending music (playing
// since frame 20) fades over steps 1..299 and stops at 300; the ExtraBoss
// music loops from step 206.
class TransitionMusicTest : public EndingTest {
 protected:
  static constexpr int EngineSound = 35;

  void SetUp() override {
    EndingTest::SetUp();
    sound_.Start(EngineSound, "engine9.ogg");
    music.handle[EndingMusicSlot] = sound_.Load("Ending.ogg");
    music.handle[ExtraBossMusicSlot] = sound_.Load("ExtraBoss.ogg");
    const KitSoundHandle scale = sound_.Load("Scale.ogg");
    for (int volume = 0; volume <= 255; ++volume) {
      KitSetSoundVolume(volume, scale);
      KitTestVoiceState state{};
      ASSERT_EQ(KitTestGetVoiceState(scale, 0, &state), 0);
      gainOfVolume_[volume] = state.gain;
    }
  }
  void TearDown() override {
    music.handle[EndingMusicSlot] = music.handle[ExtraBossMusicSlot] = 0;
    sound_.Stop();
    bgmVolume = 0;
    EndingTest::TearDown();
  }

  // The extra boss's part at the music volume v, the Ending music started by
  // the driver at frame 20.
  void StartWithMusic(int v) {
    bgmVolume = v;
    Start(true);
    RunToFrame(FinalMusicFrame);
    sceneFrame = ExtraBossFrame;
    Frame();  // step 0
  }
  // The gain a looping track is heard at, or -1 when it is not.
  static double Gain(int slot) { return LoopedEffect::LoopGainOf(music.handle[slot]); }
  // The gain of a volume 0..255 (the kit gives 1 and 2 the same gain).
  double GainOf(int volume) const { return gainOfVolume_[volume]; }

  LoopedEffect sound_;
  double gainOfVolume_[256] = {};
};

// trunc((300^k - s^k) x v x 2.55 / 300^k) with k = trunc(0.04 x (100 - v) +
// 0.47 x (v / 96) + 1.52): the powers and their difference times v exact in
// 64 bits, the rest in the game's reals (as the stage fades round it).
int FadeVolume(int s, int v) {
  const int k = (4 * (100 - v) + 47 * (v / 96) + 152) / 100;
  int64_t full = 1, part = 1;
  for (int i = 0; i < k; ++i) {
    full *= 300;
    part *= s;
  }
  return TruncInt(Real((full - part) * v) * Real(2.55) / Real(full));
}

// k is 1 at volume 100, 2 at 88, 3 at 50 and 5 at 12; silence stays silent.
TEST_F(TransitionMusicTest, EndingMusicFadeVolumes) {
  constexpr int Steps[] = {1, 150, 280, 299};
  struct Case {
    int v;
    int volumes[4];
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},         {12, {30, 29, 8, 0}},    {50, {127, 111, 23, 1}},
      {88, {224, 168, 28, 1}},   {100, {254, 127, 17, 0}},
  };
  for (const Case& c : cases) {
    StartWithMusic(c.v);
    for (int i = 0; i < 4; ++i) {
      RunToStep(Steps[i]);
      Frame();
      EXPECT_EQ(Gain(EndingMusicSlot), GainOf(c.volumes[i])) << "volume " << c.v << " step " << Steps[i];
    }
  }
}

// At every music volume the fade follows the exact powers step by step and
// never rises.
TEST_F(TransitionMusicTest, EndingMusicFadeNeverRises) {
  for (int v = 0; v <= 100; ++v) {
    StartWithMusic(v);
    double last = GainOf(255);
    for (int s = 1; s < StepMusicFadeEnd; ++s) {
      Frame();
      const double gain = Gain(EndingMusicSlot);
      ASSERT_EQ(gain, GainOf(FadeVolume(s, v))) << "volume " << v << " step " << s;
      ASSERT_LE(gain, last) << "volume " << v << " step " << s;
      last = gain;
    }
  }
}

// The ExtraBoss music loops from step 206 beside the fading Ending music,
// which stops at 300.
TEST_F(TransitionMusicTest, ExtraBossMusicFromStep206AndEndingStopsAt300) {
  StartWithMusic(100);
  RunToStep(StepExtraBossMusic);
  EXPECT_LT(Gain(ExtraBossMusicSlot), 0);
  Frame();
  EXPECT_GE(Gain(ExtraBossMusicSlot), 0) << "looping";
  RunToStep(StepMusicFadeEnd);
  EXPECT_GE(Gain(EndingMusicSlot), 0);
  Frame();
  EXPECT_LT(Gain(EndingMusicSlot), 0);
  EXPECT_GE(Gain(ExtraBossMusicSlot), 0);
}

}  // namespace
