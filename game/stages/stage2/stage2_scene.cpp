// The stage-2 scene: the three starts (the hand-over from stage 1, a direct
// start, a boss-practice start), the scroll and the camera over the city,
// the slope (which repeats while the mid-boss fights), the climb and the
// second half, the backdrop in its drawing order, the music, the WARNING,
// the boss's launch and break-out from its hangar, and the boss's start.
//
// The scroll step v is worked out afresh each frame; sceneryX follows
// scrollX until the slope, then runs on its own from its value at the start
// of the frame (g below). The stage frame is re-read at every step, so a
// jump made by one step (to 999, to 10000) holds for the steps after it.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/engine/effects.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage2/gartenzauber.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage2/stage2_parts.h"
#include "kit/kit.h"

namespace {

// The slope's heading (radians): it descends to the right at about 20 degrees.
constexpr Real SlopeHeading = Real(0.350970793);
// The scenery's x at which the slope repeats (620 back, 227 up) and at which
// the first half ends once the mid-boss is done.
constexpr Real SlopeLoopX = Real(5358);
// The creep after the slope stops the scenery here.
constexpr Real CreepEndX = Real(7310);

constexpr int BreakOutSound = 16;    // "expl14.ogg"
constexpr int ScorpionShadow = 100;  // "Scp_shadow.png" (sprite slot)

int Cx() { return TruncInt(cameraX); }
int Cy() { return TruncInt(cameraY); }
int Sx() { return TruncInt(sceneryX); }
int Sy() { return TruncInt(sceneryY); }

// ---- Starts ----

// The first frame of mode 11: the hand-over from stage 1 at frame 360, or,
// for a run that starts at stage 2, a direct start at 500 or the boss
// practice at 15442.
void StartStage2() {
  for (int& c : bossCounters) c = 0;
  scrollX = Real(-320);
  sceneryY = Real(0);
  scrollY = Real(0);
  sceneAuxCounter = 0;
  sceneFrame = Stage2HandOverFrame;
  if (startStageIndex != 1) return;
  if (loadAllAtStartup == 0) LoadStage2Assets(bossPractice);
  scrollX = Real(1276);
  dynamicRank = 7 * counterFire + 2;
  sceneFrame = Stage2DirectStartFrame;
  playFrame = 0;
  if (bossPractice <= 0) return;
  scrollX = Real(10327);
  sceneryX = Real(10327);  // taken as the frame's starting sceneryX
  thirdLayerX = Real(256.8);
  dynamicRank = 6 * counterFire + 3;
  sceneryY = Real(-325);
  sceneFrame = Stage2BossPracticeFrame;
  sceneAuxCounter = 1;
  sceneSubFrame = 500;
  stageNumber = 2;
  player.hudCounterSnap[0] = player.hudCounterSnap[1] = 1;
}

// ---- Scroll ----

Real ArrivalStep(int f) {
  if (f < Stage2DirectStartFrame) return Real(11.4);
  if (f < Stage2JoinFrame) return Real(Stage2JoinFrame - f) * Real(0.14857142857142858) + Real(1);
  return Real(1);
}

// The slope speed d of the first half.
Real SlopeSpeed(int f, int s) {
  Real d = Real(0);
  if (f >= 3350 && f < 3500) {
    const int n = f - 3350;
    d = Real(n * n * n) * Real(2.9629629629629633e-6) + Real(0.7);
  } else if (f >= 3500) {
    d = Real(11.0);
  }
  if (s >= 125 && s <= 253) {
    d = Real(254 - s) * Real(0.08461538461538462);
  } else if (s >= 254) {
    d = Real(0);
  }
  return d;
}

// The first half: the slope's descent, its slowing down after the
// mid-boss, the settling of the scenery and the jump to the climb.
void RunFirstHalf(Real& v, Real& g) {
  const int f = sceneFrame;
  const int s = sceneSubFrame;
  const Real d = SlopeSpeed(f, s);
  if (s == 271) secondLayerY = sceneryY;
  if (s >= 271 && s <= Stage2SlopeEndSubFrame) {
    sceneryY = (Real(Stage2SlopeEndSubFrame - s) * secondLayerY + Real((s - 270) * 1137)) * Real(0.02);
  }
  if (sceneryY > Real(1150)) sceneryY = Real(1150);
  if (s == Stage2SlopeEndSubFrame) {
    sceneFrame = Stage2ClimbFrame;
    scrollX = Real(TruncInt(scrollX));
    g = Real(TruncInt(g));
    v = Cos(SlopeHeading) * d;
    sceneryY += Sin(SlopeHeading) * d;
  } else if (f >= 3410) {
    const Real a = f < Stage2SceneryFreeFrame ? Real(f - 3410) * Real(0.005013868471428571) : SlopeHeading;
    v = Cos(a) * d;
    sceneryY += Sin(a) * d;
  }
}

// The climb: the scenery rises while the scroll stands.
void RunClimb(Real& v, Real& g) {
  const int f = sceneFrame;
  v = Real(0);
  if (f < 10030) {
    sceneryY -= Real(f - Stage2ClimbFrame) * Real(0.03);
  } else if (f < 11600) {
    sceneryY -= Real(0.9);
  } else {
    sceneryY -= Real(11680 - f) * Real(0.011250000000000001);
  }
  if (f == 11679) {
    sceneryY = Real(TruncInt(sceneryY));
    scrollX = Real(TruncInt(scrollX));
    g = Real(TruncInt(g));
  }
}

Real SecondHalfStep(int f) {
  if (bossActive > 0 && bossCounters[GartenzauberClock] >= 100) return Real(3.0);
  if (f < 11720) return Real(f - Stage2SecondHalfFrame) * Real(0.010000000000000002);
  return Real(0.8);
}

// The camera's y: on the players, eased to 40 over the end of the slope,
// held there through the climb and eased back at the second half's start.
void UpdateStage2CameraY() {
  Real p = Real(0);
  if (!PlayersCameraShare(&p)) return;
  const int f = sceneFrame;
  const int s = sceneSubFrame;
  cameraY = p + scrollY;
  if (s >= 271 && s <= 319) {
    cameraY = (Real(320 - s) * p + Real(40 * s - 10800)) * Real(0.02) + scrollY;
  } else if (s >= 320 && f < 11650) {
    cameraY = scrollY + Real(40);
  }
  if (f >= 11650 && f < 11730) cameraY = (Real(f - 11650) * p + Real(40 * (11730 - f))) * Real(0.0125) + scrollY;
}

// Scroll, camera and scenery for the frame.
void MoveStage2Scroll() {
  Real g = sceneryX;
  Real v = ArrivalStep(sceneFrame);
  if (sceneFrame < Stage2ClimbFrame) RunFirstHalf(v, g);
  if (sceneFrame >= Stage2ClimbFrame && sceneFrame < 11680) RunClimb(v, g);
  if (sceneFrame >= Stage2SecondHalfFrame) v = SecondHalfStep(sceneFrame);
  scrollX += v;
  thirdLayerX += v * Real(0.5);
  UpdateStage2CameraY();

  // After the mid-boss the scroll creeps on until the scenery reaches the hangar.
  if (sceneSubFrame >= 250 && sceneFrame < 11630) {
    if (g < CreepEndX) {
      scrollX += Real(0.2);
      g += Real(0.2);
    }
    if (g >= CreepEndX) {
      scrollX -= g - CreepEndX;
      g = CreepEndX;
    }
  }
  cameraX = scrollX;
  sceneryX = sceneFrame < Stage2SceneryFreeFrame ? scrollX : g + v;
}

// ---- The slope's end and the second half's layers ----

// The Basilisk that takes Gadget's place when it escaped.
void PlaceEscapeBasilisk() {
  const int row = Stage2EscapeBasiliskRow;
  basiliskActive = 1;
  enemy.pattern[row] = 2;
  enemy.lockOnTarget[row] = -1;
  enemy.alive[row] = 1;
  enemy.age[row] = 0;
  enemy.x[row] = cameraX + Real(7806 - Sx() - 233);
  enemy.y[row] = Real(1448);
}

// The slope repeats while the mid-boss fights; once it is done, the first
// half ends when the scenery reaches the loop point again.
void RunSlopeLoop() {
  if (sceneryX < SlopeLoopX) return;
  if (sceneAuxCounter == 0) {
    sceneryX -= Real(620);
    sceneryY -= Real(227);
  }
  if (sceneryX >= SlopeLoopX && sceneAuxCounter > 0 && sceneSubFrame == 0) {
    sceneSubFrame = 1;
    bossCounters[GadgetWreckCounter] = GadgetWreckJump;
    if (enemy.hitPoints[BossCoreRow] > 0) PlaceEscapeBasilisk();
  }
}

// The far layer restarts, the hangar opens and the scenery drops away as
// the boss breaks out; both wrap to repeat.
void MoveSecondHalfLayers() {
  const int f = sceneFrame;
  if (f == Stage2ClimbFrame || f == Stage2FarLayerRestartFrame) {
    debrisSuppressed = 0;
    thirdLayerX = Real(0);
  }
  if (f >= 15820 && f < 15930) {
    const int c = f - 15820;
    thirdLayerX += Real(18 * c / 110);
    sceneryX += Real(30 * c / 110);
  } else if (f >= 15930) {
    thirdLayerX += Real(18);
  }
  if (f >= 15001 && f <= 15849) {
    secondLayerX = Real(0);
  } else if (f >= 15850 && f < 15890) {
    const int c = f - 15850;
    sceneryY += Real(16 * c / 40);
    secondLayerX -= Real(8 * c / 40);
  } else if (f >= 15890) {
    sceneryY += Real(16);
    secondLayerX -= Real(8);
  }
  if (thirdLayerX > Real(1920)) thirdLayerX -= Real(517);
  if (sceneryY > Real(4900)) sceneryY -= Real(1808);
  thirdLayerY = (sceneryY + Real(325)) * Real(0.25) + cameraY / Real(3);
}

// ---- Music and cues ----

void FadeStage2Music(int f) {
  const KitSoundHandle track = music.handle[Stage2MusicSlot];
  if (f > 15280 && f < 15500) KitSetSoundVolume(Stage2MusicFadeVolume(f, bgmVolume), track);
  if (f == 15500) {
    KitStopSound(track);
    KitSetSoundVolume(std::clamp(bgmVolume * 12750 / 100 / 50, 0, 255), track);
  }
}

// The boss's break-out from its hangar: a final-explosion series around the
// shutter while bossEndCounter runs 1000..1030.
void RunBreakOut(int f) {
  paramCounterIndex = BossEndCounterIndex;
  currentSlot = BossCoreRow;
  paramCentreX = Real(11126 - Sx()) + cameraX;
  paramCentreY = Real(229 - TruncInt(secondLayerX) - Cy() - Sy());
  bossEndCounter = f - 14880;
  if (f == Stage2BreakOutFirstFrame) {
    const KitSoundHandle sound = soundEffect[BreakOutSound];
    KitSetSoundVolume(std::clamp(seVolume * 11475 / 100 / 50, 0, 255), sound);
    KitStopSound(sound);
    KitPlaySound(sound, KitPlayBackground, 1);
    heavyShakeTimer = 50;
    whiteOverlayTimer = 35;
    whiteFlashTimer = 16;
  }
  RunBossDeathExplosions();
  if (bossEndCounter == 1030) bossEndCounter = 0;
}

// At most one cue a frame.
void RunCues(int f) {
  if (f == Stage2WarningFrame) {
    warningTimer = 1;
  } else if (f == Stage2BossMusicFrame) {
    KitPlaySound(music.handle[BossMusicSlot], KitPlayLoop, 1);
  } else if (f == Stage2WarningCloseFrame) {
    warningTimer = 10000;
  } else if (f == Stage2BossFrame) {
    bossActive = 1;
    setPieceTimer = 0;
  } else if (f >= Stage2BreakOutFirstFrame && f <= Stage2BreakOutLastFrame) {
    RunBreakOut(f);
  }
}

// The Scorpion's shadow under everything the families draw.
void DrawScorpionShadow() {
  if (scorpionActive != 1) return;
  const int x = TruncInt(enemy.x[ScorpionRow]) - Cx() - 173;
  const int y = TruncInt(enemy.y[ScorpionRow]) - Cy() - Sy() - 71;
  DrawSpriteRect(x, y, stageSpriteImages[ScorpionShadow], 0, 0, 401, 220);
}

}  // namespace

int Stage2MusicFadeVolume(int f, int v) { return MusicFadeVolume(f - 15280, v, Real(2.5500000000000003)); }

void RunStage2Scene() {
  if (sceneFrame == 1) StartStage2();
  if (sceneFrame == Stage2JoinFrame) {
    sceneFrame = Stage2JoinTarget;
    stageNumber = 2;
    stageClearTimer = 0;  // the stage-1 clear still running ends here
  }
  MoveStage2Scroll();

  DrawStage2City();
  RunSlopeLoop();
  DrawStage2Slope();
  if (sceneFrame >= Stage2ClimbFrame) MoveSecondHalfLayers();
  if (DrawStage2FarCity()) RunStage2BossLaunch();
  DrawStage2Tower();

  if (sceneSubFrame > 0) sceneSubFrame += 1;
  const int f = sceneFrame;
  if (f < 1001) overlayFrame = 2;
  if (f >= 15300 && f < 16000) overlayFrame = 90;
  FadeStage2Music(f);
  RunCues(f);
  DrawScorpionShadow();
}
