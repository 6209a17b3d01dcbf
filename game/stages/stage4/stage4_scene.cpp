// The stage-4 scene: the three starts (the hand-over from stage 3, a direct
// start, a boss-practice start), the join at frame 570, the scroll with its
// three turns (down to the right from 6909, up to the right from 10779,
// level again from 14067), the camera, the layer pass, the pause lock, the
// fade of the stage music, the WARNING and the boss music.
//
// The scroll step is worked out afresh each frame from the stage frame as
// the start and the join have left it: a speed and an angle; scrollX,
// sceneryX and the far layers move by the step's horizontal part, sceneryY
// by its vertical part. The camera follows scrollX, and the players'
// height except while the scroll climbs.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage4/stage4_parts.h"
#include "kit/kit.h"

namespace {

// The near layer of the boss area wraps by two tiles once above this.
constexpr Real NearLayerWrapAbove = Real(103700);
constexpr Real NearLayerTiles = Real(1152);
// The layers' reset for the boss area at Stage4LevelFrame.
constexpr Real BossAreaLayerX = Real(100228);
// The camera's height while the scroll climbs.
constexpr int ClimbCameraHeight = 40;
// The music fade: its first frame less one, and its length.
constexpr int MusicFadeFrom = 15540;
constexpr int MusicFadeLength = 220;

// ---- Starts ----

// The first frame of mode 13: the hand-over from stage 3 at frame 360, or,
// for a run that starts at stage 4, a direct start at 500 or the boss
// practice at 15698.
void StartStage4() {
  sceneryX = scrollX = Real(-2474);
  for (int& c : bossCounters) c = 0;
  thirdLayerX = Real(0);
  secondLayerX = secondLayerY = Real(0);
  sceneryY = Real(0);
  scrollY = Real(0);
  sceneAuxCounter = 0;
  sceneFrame = Stage4HandOverFrame;
  if (startStageIndex != 3) return;
  if (loadAllAtStartup == 0) LoadStage4Assets(bossPractice);
  sceneryX = scrollX = Real(-808);
  thirdLayerX = Real(833);
  dynamicRank = 2 * counterFire + 7;
  playFrame = 0;
  sceneFrame = Stage4DirectStartFrame;
  if (bossPractice <= 0) return;
  sceneryX = scrollX = Real(10393);
  sceneSubFrame = 0;
  sceneryY = Real(44);
  player.hudCounterSnap[0] = player.hudCounterSnap[1] = 1;
  secondLayerX = Real(101287);
  thirdLayerX = Real(100895);
  thirdLayerY = Real(0);
  sceneFrame = Stage4BossPracticeFrame;
  stageNumber = 4;
}

// ---- Scroll ----

Real ScrollSpeed(int f) {
  if (f < Stage4DirectStartFrame) return Real(11.9);
  if (f < Stage4JoinFrame) return Real((Stage4JoinFrame - f) * 11 / 70) + Real(0.9);
  return Real(0.9);
}

// The direction of the frame's step (radians): level, turning down to the
// right, up to the right, and level again; each later rule overrides.
Real ScrollAngle(int f) {
  Real a = Real(0);
  if (f >= 6909 && f <= 6937) a = Real(f - Stage4DescentFrame) * Real(0.02743333333333333);
  if (f >= 6938) a = Real(0.823);
  if (f >= 10779 && f <= 10837) a = Real(Stage4ClimbFrame - f) * Real(0.030213666666666666) + Real(0.823);
  if (f >= 10838) a = Real(-0.98982);
  if (f >= 14067 && f <= 14225) a = Real(f - Stage4LevelFrame) * Real(0.006186375000000001);
  if (f >= Stage4LevelFrame) a = Real(0);
  return a;
}

void MoveStage4Scroll() {
  const int f = sceneFrame;
  Real speed = ScrollSpeed(f);
  const Real angle = ScrollAngle(f);
  if (f == Stage4LevelFrame) {
    sceneryY = Real(44);
    thirdLayerY = Real(0);
    secondLayerX = thirdLayerX = BossAreaLayerX;
  } else {
    if (secondLayerX > NearLayerWrapAbove) secondLayerX -= NearLayerTiles;
    if (f >= 16050) {
      speed = Real(f - 16050) * Real(0.005) + Real(0.9);
      if (speed > Real(2.0)) speed = Real(2.0);
    }
  }
  seaDriftAngle = angle;
  const Real h = Cos(angle) * speed;
  scrollX += h;
  sceneryX += h;
  sceneryY += Sin(angle) * speed;
  thirdLayerX += Real(0.5) * h;
  if (f >= Stage4RunTo) secondLayerX += Real(0.8) * h;
}

// The camera's height: on the players, except that it is eased to 40 as
// the scroll turns upward, held there while it climbs, and eased back over
// the turn to level.
void UpdateStage4CameraY() {
  Real base = Real(0);
  if (!PlayersCameraShare(&base)) return;
  const int f = sceneFrame;
  const Real held = Real(ClimbCameraHeight);
  if (f >= 10779 && f <= 10837) {
    cameraY = scrollY + (Real(10838 - f) * base + held * Real(f - Stage4ClimbFrame)) / Real(60);
  } else if (f >= 10838 && f <= 14065) {
    cameraY = scrollY + held;
  } else if (f >= 14066 && f <= 14225) {
    cameraY = scrollY + (Real(f - 14066) * base + held * Real(Stage4LevelFrame - f)) / Real(160);
  } else {
    cameraY = scrollY + base;
  }
}

// ---- Pause lock, music and cues ----

void RunStage4Cues(int f) {
  if (f <= Stage4MusicFrame) overlayFrame = 2;
  if (f >= 15640 && f <= 16439) overlayFrame = 100;
  const KitSoundHandle track = music.handle[Stage4MusicSlot];
  if (f > MusicFadeFrom && f < Stage4MusicStopFrame) {
    KitSetSoundVolume(MusicFadeVolumeOver(f - MusicFadeFrom, MusicFadeLength, bgmVolume), track);
  }
  if (f == Stage4MusicStopFrame) {
    KitStopSound(track);
    KitSetSoundVolume(MusicRestoreVolume(bgmVolume), track);
  }
  if (f == Stage4WarningFrame) warningTimer = 1;
  if (f == Stage4BossMusicFrame) KitPlaySound(music.handle[Stage4BossMusicSlot], KitPlayLoop, 1);
}

}  // namespace

void RunStage4Scene() {
  if (sceneFrame == 1) StartStage4();
  if (sceneFrame == Stage4JoinFrame) {
    stageClearTimer = 0;  // the stage-3 clear still running ends here
    sceneFrame = Stage4JoinTarget;
    stageNumber = 4;
  }
  MoveStage4Scroll();
  UpdateStage4CameraY();
  cameraX = scrollX;
  RunStage4Layers();
  RunStage4Cues(sceneFrame);
}
