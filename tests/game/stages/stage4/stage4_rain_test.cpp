// The stage-4 rain: how many drops each layer runs by stage frame, with and
// without simplified effects; a boss practice's rain already over the
// screen; the front layer's drops hidden left of the boss area's edge; drops
// renewed at the top once they have fallen; and, on the kit's loopback
// device, the rain's sound and the stage's music cues.
#include "game/core/audio.h"
#include "game/core/settings.h"
#include "game/engine/stage_clear.h"
#include "tests/game/stages/stage4/stage4_fixture.h"
#include "tests/support/looped_effect.h"

namespace {

class Stage4RainTest : public Stage4Test {
 protected:
  // One call of the layer at stage frame f on an empty table.
  static void FreshCall(int layer, int f) {
    for (int& t : setPieceParticle.timer) t = 0;
    sceneFrame = f;
    UpdateStage4Rain(layer);
  }
  static int Drops(int first, int count) {
    int n = 0;
    for (int i = first; i < first + count; ++i) n += setPieceParticle.timer[i] > 0 ? 1 : 0;
    return n;
  }
};

// N = min((f - 14830) / (8 + 6s), (40 - 20s) / (2 - layer)) drops, of which
// the density D (rising from 20 + 10s to 40 by frame 15698) lets D x N / 40
// fall.
TEST_F(Stage4RainTest, DropsByFrameAndSimplifiedEffects) {
  struct Case {
    int frame, simplified, layer;
    int drops;
  };
  const Case cases[] = {
      {14829, 0, 0, 0},  {14838, 0, 0, 0},  {15330, 0, 0, 10}, {15698, 0, 0, 20},
      {15698, 0, 1, 40}, {15600, 0, 1, 34}, {15600, 1, 1, 18}, {15698, 1, 0, 10},
      {15698, 1, 1, 20}, {16500, 0, 1, 40},
  };
  for (const Case& c : cases) {
    simplifiedEffects = c.simplified;
    FreshCall(c.layer, c.frame);
    EXPECT_EQ(Drops(20 * c.layer, 20 + 20 * c.layer), c.drops) << c.frame << " s" << c.simplified << " L" << c.layer;
    EXPECT_EQ(Drops(0, SetPieceCapacity), c.drops) << "no entry outside the layer's";
  }
}

// A boss practice's first frame spreads both layers' drops over the screen
// (those that fell out at the bottom in that frame are renewed on the
// next); the normal road's drops start above the top.
TEST_F(Stage4RainTest, BossPracticeStartsWithTheRainOverTheScreen) {
  Start(Stage4Start::BossPractice, 1);
  RunStage4();
  ASSERT_EQ(sceneFrame, Stage4BossPracticeFrame);
  Real low = Real(10000), high = Real(-10000);
  for (int i = 0; i < 60; ++i) {
    const Real y = setPieceParticle.y[i] - cameraY;
    EXPECT_TRUE(setPieceParticle.timer[i] > 0 || y >= Real(480)) << i;
    low = y < low ? y : low;
    high = y > high ? y : high;
  }
  EXPECT_LT(low, Real(100));
  EXPECT_GT(high, Real(450));
  EXPECT_GT(Drops(0, 20), 10);
  EXPECT_GT(Drops(20, 40), 20);

  bossPractice = 0;
  FreshCall(1, Stage4BossPracticeFrame);
  EXPECT_EQ(Drops(20, 40), 40);
  for (int i = 20; i < 60; ++i) EXPECT_LT(setPieceParticle.y[i] - cameraY, Real(0)) << i;
}

// Front-layer drops that start well left of 10351 - sceneryX are hidden
// (their timer 10000 or more); with the edge off the screen none is.
TEST_F(Stage4RainTest, FrontDropsLeftOfTheEdgeAreHidden) {
  struct Case {
    Real sceneryX;
    bool someHidden;
  };
  for (const Case& c : {Case{Real(10000), true}, Case{Real(10393), false}}) {
    sceneryX = c.sceneryX;
    FreshCall(1, 16000);
    int hidden = 0;
    for (int i = 20; i < 60; ++i) {
      hidden += setPieceParticle.timer[i] >= 10000 ? 1 : 0;
      if (setPieceParticle.timer[i] >= 10000) {
        EXPECT_LT(setPieceParticle.x[i], Real(10351 - 10000 - 100)) << i;
      }
    }
    EXPECT_EQ(hidden > 0, c.someHidden) << c.sceneryX.Value();
  }
}

// A drop falls 130 x its factor a frame, drifting left, and is renewed at
// the top once it is 480 plus its extra depth below the camera.
TEST_F(Stage4RainTest, DropsAreRenewedOnceTheyHaveFallen) {
  sceneryX = Real(10393);
  FreshCall(0, 16000);
  const int i = 3;
  int renewed = 0;
  for (int f = 16001; f < 16100; ++f) {
    const Real y = setPieceParticle.y[i];
    const Real x = setPieceParticle.x[i];
    const Real speed = setPieceParticle.speed[i];
    sceneFrame = f;
    UpdateStage4Rain(0);
    if (setPieceParticle.y[i] < y) {
      renewed += 1;
      continue;
    }
    EXPECT_EQ(setPieceParticle.y[i], y + Real(130) * speed);
    EXPECT_EQ(setPieceParticle.x[i], x - Real(13) * speed);
    if (setPieceParticle.timer[i] == 0) {
      EXPECT_LE(Real(TruncInt(setPieceParticle.angle[i]) + 480), setPieceParticle.y[i] - cameraY);
    }
  }
  EXPECT_GE(renewed, 1);
}

// The sounds on the kit's loopback device, with the music at 88.
class Stage4SoundTest : public Stage4Test {
 protected:
  void SetUp() override {
    Stage4Test::SetUp();
    sound_.Start(Stage4RainSound, "Rain.ogg");
    music.handle[Stage4ClearMusicSlot] = sound_.Load("StageClear.ogg");
    music.handle[Stage4BossMusicSlot] = sound_.Load("BossStage.ogg");
    music.handle[Stage4MusicSlot] = sound_.Load("Stage4.ogg");
    bgmVolume = 88;
  }
  void TearDown() override {
    for (const int slot : {Stage4ClearMusicSlot, Stage4BossMusicSlot, Stage4MusicSlot}) music.handle[slot] = 0;
    sound_.Stop();
    bgmVolume = 0;
    demoPlayback = 0;
    Stage4Test::TearDown();
  }
  // The scene alone in the driver's frame.
  void SceneOnly() { stage4Routines = {RunStage4Scene, [] {}, {}}; }
  static double Gain(int slot) { return LoopedEffect::LoopGainOf(music.handle[slot]); }
  // The gain the volume gives a track.
  static double GainOfVolume(int slot, int volume) {
    KitSetSoundVolume(volume, music.handle[slot]);
    return Gain(slot);
  }
  double RainGain() const { return sound_.LoopGain(); }
  double RainGainOf(int level) const {
    SetEffectVolume(soundEffect[Stage4RainSound], level);
    return sound_.LoopGain();
  }

  LoopedEffect sound_;
};

// Stage4.ogg starts at frame 1000 (StageClear.ogg stopped), unless a demo
// plays.
TEST_F(Stage4SoundTest, StageMusicStartsAt1000UnlessADemoPlays) {
  for (const int demo : {0, 1}) {
    Start(Stage4Start::Direct, 1);
    SceneOnly();
    demoPlayback = demo;
    KitPlaySound(music.handle[Stage4ClearMusicSlot], KitPlayLoop, 1);
    RunUntilFrame(999);
    EXPECT_LT(Gain(Stage4MusicSlot), 0);
    RunStage4();
    EXPECT_EQ(Gain(Stage4MusicSlot) >= 0, demo == 0) << demo;
    EXPECT_EQ(Gain(Stage4ClearMusicSlot) >= 0, demo == 1) << demo;
    KitStopSound(music.handle[Stage4MusicSlot]);
    KitStopSound(music.handle[Stage4ClearMusicSlot]);
  }
}

// The fade from 224 at 15541 down to 2 at 15759 (k = 2 for 88), the stop at
// 15760 with the volume set back, and BossStage.ogg from 16032; none of
// them waits for a demo.
TEST_F(Stage4SoundTest, MusicFadesStopsAndTheBossMusicStarts) {
  Start(Stage4Start::Direct, 1);
  SceneOnly();
  demoPlayback = 1;
  KitPlaySound(music.handle[Stage4MusicSlot], KitPlayLoop, 1);
  sceneFrame = 15539;
  RunStage4();
  struct Case {
    int frame, volume;
  };
  for (const Case& c : {Case{15541, 224}, Case{15650, 168}, Case{15759, 2}}) {
    RunUntilFrame(c.frame);
    const double gain = Gain(Stage4MusicSlot);
    EXPECT_DOUBLE_EQ(gain, GainOfVolume(Stage4MusicSlot, c.volume)) << c.frame;
  }
  RunUntilFrame(Stage4MusicStopFrame);
  EXPECT_LT(Gain(Stage4MusicSlot), 0);
  KitPlaySound(music.handle[Stage4MusicSlot], KitPlayLoop, 1);
  const double restored = Gain(Stage4MusicSlot);
  EXPECT_DOUBLE_EQ(restored, GainOfVolume(Stage4MusicSlot, 224)) << "set back to 224";
  KitStopSound(music.handle[Stage4MusicSlot]);
  RunUntilFrame(Stage4BossMusicFrame - 1);
  EXPECT_LT(Gain(Stage4BossMusicSlot), 0);
  RunStage4();
  EXPECT_GE(Gain(Stage4BossMusicSlot), 0);
}

// Rain.ogg loops from 14730 at a fifth of the effect volume, rising to the
// full volume by 15330; it fades over the stage clear's first 80 frames and
// stops at its 80th, when the scene stops.
TEST_F(Stage4SoundTest, RainSoundFadesInAndOutAndStopsWithTheScene) {
  Start(Stage4Start::Direct, 1);
  SceneOnly();
  sceneFrame = 14728;
  RunStage4();
  EXPECT_LT(RainGain(), 0);
  struct Case {
    int frame, level;
  };
  for (const Case& c : {Case{14730, -40}, Case{15000, -22}, Case{15329, 0}, Case{15500, 0}}) {
    RunUntilFrame(c.frame);
    const double gain = RainGain();
    EXPECT_DOUBLE_EQ(gain, RainGainOf(c.level)) << c.frame;
  }
  stage4Routines.calls = std::span<const GatedCall>();
  stageClearTimer = 1;
  for (int t = 1; t < 80; ++t) {
    RunStage4();
    const double gain = RainGain();
    EXPECT_DOUBLE_EQ(gain, RainGainOf(t * -24 / 80)) << t;
    stageClearTimer += 1;
  }
  RunStage4();
  EXPECT_LT(RainGain(), 0) << "stopped at 80";
}

}  // namespace
