// The final sequence played headless from stage 5's hand-over to its end:
// without the extra boss through the epilogue to the end of game, played
// twice with the digests compared; with it through the transition,
// Mercurius's entry and Villago's launch, Villago's three phases with its
// weapons, bits, laser bombers and (on Extreme) blast, its destruction,
// Mercurius's end, the stage clear and the end of game, on Extreme and on
// Easy, recorded into a replay and played back from it with the state
// digests compared frame by frame (the playback ends in the attract
// sequence). The seams keep the ships in the game, invulnerable no longer
// than Villago's last phase still takes damage (with windows in which they
// are not), and shoot Villago and the missiles down; every lock-on index
// stays in range on every frame. A settings file written before the run
// reads back the same difficulty and counter-fire after the end of game.
#include <cstdint>
#include <vector>

#include "game/core/shake.h"
#include "game/core/state_digest.h"
#include "game/ending/mercurius_parts.h"
#include "game/ending/villago.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/replay.h"
#include "game/frontend/end_of_game.h"
#include "tests/game/ending/ending_fixture.h"
#include "tests/support/digest_trace.h"
#include "tests/support/extra_boss_seams.h"
#include "tests/support/play_digest.h"
#include "tests/support/stage_run_seams.h"

namespace {

// What a run went through.
struct RunRecord {
  int calls = 0;
  int mode = 0;
  int villagoAt = 0;    // the step at which Villago was launched
  int phasesSeen = 0;   // bit p set: Villago fought in phase p; bit 3 destroyed
  int bulletLimit = 0;  // enemyBulletLimit after Villago's spawn
  int veryHard = 0;     // veryHardFlag after Villago's spawn
  int bitsSeen = 0;
  int bombersSeen = 0;
  int blastFrames = 0;
  int highestStage = 0;
  int missilesLaunched = 0;
  bool stageClear = false;
  std::vector<uint64_t> digests;
};

class EndingRunTest : public EndingTest {
 protected:
  // The first pad of a call in the recording: weaving up and down, the shot
  // held in the fight and released now and then, a bomb every 1500 calls. (A
  // pad, not the keyboard: the keyboard's shot lockout is live input that the
  // playback does not read.) Nothing is pressed in the playback.
  static void PressPad(int call) {
    PadState& pad = padState[0];
    pad = PadState{};
    if (replayPlayback > 0) return;
    const bool fight = sceneSubFrame >= SubFramePlay;
    pad.upFrames = call % 90 < 20 ? 1 : 0;
    pad.downFrames = call % 90 >= 45 && call % 90 < 65 ? 1 : 0;
    pad.actionFrames[BombAction] = fight && ExtraBossShooting() && call % 1500 == 700 ? 1 : 0;
    pad.actionFrames[ShotAction] = fight && ExtraBossShooting() && call % 40 < 30 ? 1 : 0;
  }

  static void Note(RunRecord& r, int villagoBefore) {
    if (villagoBefore == 0 && villagoActive > 0) {
      r.villagoAt = sceneAuxCounter - 1;
      r.bulletLimit = enemyBulletLimit;
      r.veryHard = veryHardFlag;
    }
    if (villagoActive > 0 && bossPhase <= 3) r.phasesSeen |= 1 << bossPhase;
    for (int row = 70; row < 76; ++row) r.bitsSeen += enemy.age[row] > 0 ? 1 : 0;
    r.bombersSeen += laserBombersActive;
    r.blastFrames += bossAttackTimers[VillagoBlastTimer] >= 100 ? 1 : 0;
    if (mercuriusMissilesActive > 0) r.missilesLaunched = 1;
    r.stageClear = r.stageClear || stageClearTimer > 0;
    if (stageNumber > r.highestStage) r.highestStage = stageNumber;
  }

  // The final sequence from the hand-over to its end; each call's digest
  // when asked for.
  RunRecord Play(bool extraBoss, bool digests = true) {
    RunRecord r;
    for (int call = 1; call <= 40000 && gameMode == FinalSequence; ++call) {
      if (extraBoss) ExtraBossSeamFrame();
      PressPad(call);
      const int villago = villagoActive;
      RunFinalSequence();
      TraceDigest("ending-run");
      r.calls = call;
      if (digests) r.digests.push_back(PlayDigest());
      Note(r, villago);
      if (RowWithWildLockOnTarget() != -1) {
        ADD_FAILURE() << "row " << RowWithWildLockOnTarget() << " holds a wild lock-on target at call " << call;
        break;
      }
    }
    r.mode = gameMode;
    return r;
  }

  // The hand-over, with what the run resets leave of an earlier run (the
  // inputs, the shakes, the hit sparks and pickup trails) cleared as well, so
  // that every run starts from the same state.
  void StartRun(int difficulty, bool extraBoss, int sides) {
    for (PadState& pad : padState) pad = PadState{};
    for (SideInput& in : sideInput) in = SideInput{};
    heavyShakeTimer = heavyShakeSlowMotion = randomShakeTimer = verticalShakeTimer = 0;
    shakeOffsetX = shakeOffsetY = Real(0);
    ClearHitSparkTable();
    pickupTrail = PickupTrailTable{};
    Start(extraBoss, sides, Zozuve, difficulty);
    sideInputDevice[0] = Pad1;
    padCount = 1;
    recordedFrameCount = 0;
  }

  // The run recorded, saved as replay 0 and played back after the resets;
  // the two runs' digests agree on every frame before the last (the
  // recording ends in the end of game, the playback in the attract
  // sequence).
  RunRecord RecordAndPlayBack(int difficulty) {
    StartRun(difficulty, true, 1);
    EXPECT_TRUE(OpenReplayRecording());
    recordingReplay = 1;
    WriteReplayHeader();
    const RunRecord recorded = Play(true);
    const int lines = recordedFrameCount;
    CloseDataFile();
    recordingReplay = 0;
    EXPECT_EQ(recorded.mode, EndOfGame) << "after " << recorded.calls << " calls";
    EXPECT_EQ(SaveReplayFromRecording(0, player.score[0], 1, lines), 0);

    StartRun(difficulty, true, 1);
    char path[32];
    MakeReplayPath(0, path, sizeof path);
    EXPECT_TRUE(OpenReplayPlayback(path));
    ReadReplayHeader();
    replayPlayback = 1;
    const RunRecord played = Play(true);
    CloseDataFile();
    replayPlayback = 0;
    EXPECT_EQ(played.mode, Attract);
    EXPECT_EQ(played.calls, recorded.calls);
    const size_t n = played.digests.size() < recorded.digests.size() ? played.digests.size() : recorded.digests.size();
    for (size_t f = 0; f + 1 < n; ++f) {
      if (played.digests[f] != recorded.digests[f]) {
        ADD_FAILURE() << "the runs part at call " << f + 1;
        break;
      }
    }
    return recorded;
  }

  // The end of game after the run, its name entry and ranking board passed
  // with the Enter key, until it hands over.
  static void RunEndOfGameScene() {
    keyboardState = KeyboardState{};
    int frames = 0;
    for (; gameMode == EndOfGame && frames < 20000; ++frames) {
      keyboardState.enterFrames = frames % 2 == 0 ? 1 : 0;
      RunEndOfGame();
    }
    keyboardState = KeyboardState{};
    EXPECT_NE(gameMode, EndOfGame) << "after " << frames << " frames";
  }

  // What every run with the extra boss goes through.
  static void ExpectWholeFight(const RunRecord& r) {
    EXPECT_EQ(r.villagoAt, 746);
    EXPECT_EQ(r.phasesSeen, 0xf) << "phases 0, 1, 2 and the destruction";
    EXPECT_GT(r.bitsSeen, 0);
    EXPECT_GT(r.bombersSeen, 0);
    EXPECT_TRUE(r.missilesLaunched);
    EXPECT_TRUE(r.stageClear);
    EXPECT_EQ(r.highestStage, 7);
  }
};

TEST_F(EndingRunTest, WithoutTheExtraBossTheEpilogueEndsTheGame) {
  StartRun(2, false, 2);
  const RunRecord first = Play(false);
  EXPECT_EQ(first.mode, EndOfGame);
  EXPECT_EQ(first.calls, 3778);
  EXPECT_FALSE(first.stageClear);
  StartRun(2, false, 2);
  const RunRecord second = Play(false);
  EXPECT_EQ(first.digests, second.digests);
}

TEST_F(EndingRunTest, ExtremeFightRecordedAndPlayedBack) {
  const RunRecord r = RecordAndPlayBack(4);
  ExpectWholeFight(r);
  EXPECT_EQ(r.bulletLimit, 1200);
  EXPECT_EQ(r.veryHard, 0);
  EXPECT_GT(r.blastFrames, 0) << "the blast of the second phase";
}

TEST_F(EndingRunTest, EasyFightRecordedAndPlayedBack) {
  const RunRecord r = RecordAndPlayBack(0);
  ExpectWholeFight(r);
  EXPECT_EQ(r.bulletLimit, 370);
  EXPECT_EQ(r.veryHard, 1) << "the rest of the run is played at Very Hard";
  EXPECT_EQ(r.blastFrames, 0);
}

// Villago's switch to Very Hard is a change of the run, never saved: after
// the end of game (its name entry and ranking board passed) the settings
// file written before the run reads back as it was.
TEST_F(EndingRunTest, SettingsFileKeepsItsDifficultyAndCounterFireThroughVillago) {
  easyFlag = 1;
  normalFlag = veryHardFlag = extremeFlag = 0;
  counterFire = 1;
  ASSERT_TRUE(WriteConfigFile());
  StartRun(0, true, 1);
  const RunRecord r = Play(true, false);
  ASSERT_EQ(r.mode, EndOfGame);
  EXPECT_EQ(r.veryHard, 1);
  EXPECT_EQ(CurrentDifficulty(), VeryHard);
  EXPECT_EQ(counterFire, 0) << "the final sequence plays without counter-fire";
  RunEndOfGameScene();
  ReadConfigFile();
  EXPECT_EQ(CurrentDifficulty(), Easy);
  EXPECT_EQ(counterFire, 1);
}

}  // namespace
