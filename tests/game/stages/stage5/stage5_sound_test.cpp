// The music and the jets' sounds of stage 5 on the kit's loopback sound
// device: the stage music at frame 280 (not in a demo), its fade after leo
// (330 frames, 430 without the dialogue) and stop at the WARNING, the
// last-boss music, and the jets' engines at their frames of the boss
// timeline and of the carrier's phase-3 clock.
#include "game/stages/stage5/stage5_parts.h"
#include "tests/game/stages/stage5/stage5_kit_fixture.h"
#include "tests/support/driver_calls.h"

namespace {

using driver_calls::kClearOnly;
using driver_calls::Nothing;

KitSoundHandle Track(int slot) { return music.handle[slot]; }

class Stage5SoundTest : public Stage5KitTest {
 protected:
  void SceneOnly() { stage5Routines = {RunStage5Scene, Nothing, kClearOnly}; }
  static void RunWhile(bool (*going)()) {
    for (int i = 0; i < 20000 && going(); ++i) RunStage5();
  }
};

TEST_F(Stage5SoundTest, StageMusicAtFrame280UnlessADemoPlays) {
  for (const int demo : {0, 1}) {
    SCOPED_TRACE(demo);
    StopAllSounds();
    Begin(Stage5Start::HandOver, 1, 2);
    SceneOnly();
    demoPlayback = demo;
    KitPlaySound(Track(Stage5ClearMusicSlot), KitPlayLoop, 1);  // stage 4's clear music
    RunWhile([] { return sceneFrame < Stage5MusicFrame - 1; });
    EXPECT_FALSE(Playing(Track(Stage5MusicSlot)));
    RunStage5();
    EXPECT_EQ(sceneFrame, Stage5MusicFrame);
    EXPECT_EQ(Playing(Track(Stage5ClearMusicSlot)), demo == 1);
    EXPECT_EQ(Looping(Track(Stage5MusicSlot)), demo == 0);
  }
}

TEST_F(Stage5SoundTest, MusicFadesAfterLeoAndTheLastBossMusicFollowsTheWarning) {
  struct Case {
    int noDialogue;
    int halfway;  // the fade's volume 165 frames in
    int dialogue;  // dialogueTimer from e 100175
  };
  for (const Case& c : {Case{0, 127, 1}, Case{1, 157, 0}}) {
    SCOPED_TRACE(c.noDialogue);
    StopAllSounds();
    Begin(Stage5Start::HandOver, 1, 2);
    SceneOnly();
    noBossDialogue = c.noDialogue;
    stageNumber = 5;
    sceneFrame = 15000;
    sceneAuxCounter = Stage5ApproachAux;  // leo's end
    KitPlaySound(Track(Stage5MusicSlot), KitPlayLoop, 1);
    RunWhile([] { return sceneAuxCounter <= 100165; });
    EXPECT_NEAR(Gain(Track(Stage5MusicSlot)), GainOf(c.halfway), 1e-6);
    EXPECT_EQ(Stage5MusicFadeVolume(100165, 100), c.halfway);
    RunWhile([] { return sceneAuxCounter <= 100175; });
    EXPECT_EQ(dialogueTimer > 0 ? 1 : 0, c.dialogue);
    RunWhile([] { return sceneAuxCounter < Stage5WarningAux; });
    EXPECT_TRUE(Playing(Track(Stage5MusicSlot)));
    EXPECT_EQ(sceneSubFrame, 0);
    RunStage5();
    EXPECT_FALSE(Playing(Track(Stage5MusicSlot)));
    EXPECT_NEAR(Gain(Track(Stage5MusicSlot)), GainOf(255), 1e-6) << "set back to full volume";
    EXPECT_EQ(sceneSubFrame, 2) << "the WARNING starts the boss timeline";
    EXPECT_GT(warningTimer, 0);
    RunWhile([] { return sceneSubFrame <= 109; });
    EXPECT_FALSE(Playing(Track(Stage5BossMusicSlot)));
    RunStage5();
    EXPECT_TRUE(Looping(Track(Stage5BossMusicSlot)));
  }
}

// The jets' engines: jet 0 at boss timeline 220 at full volume, jets 1 and
// 4 at 461 and 485; jet 0 again at the carrier's phase-3 clock 10.
TEST_F(Stage5SoundTest, JetsSoundAtTheirFrames) {
  struct Cue {
    int slot, at;
  };
  for (const Cue& cue : {Cue{55, 220}, Cue{74, 461}, Cue{75, 485}}) {
    SCOPED_TRACE(cue.slot);
    StopAllSounds();
    ResetObjectTables();
    for (int c = 211; c < cue.at; ++c) {
      sceneSubFrame = c;
      UpdateCarrierDeckAircraft();
    }
    EXPECT_FALSE(Playing(soundEffect[cue.slot]));
    sceneSubFrame = cue.at;
    UpdateCarrierDeckAircraft();
    EXPECT_TRUE(Playing(soundEffect[cue.slot]));
  }
  EXPECT_NEAR(Gain(soundEffect[55]), GainOf(255), 1e-6);
  StopAllSounds();
  sceneSubFrame = 3000;
  bossCounters[4] = 9;
  UpdateCarrierDeckAircraft();
  EXPECT_FALSE(Playing(soundEffect[55]));
  bossCounters[4] = 10;
  UpdateCarrierDeckAircraft();
  EXPECT_TRUE(Playing(soundEffect[55]));
}

}  // namespace
