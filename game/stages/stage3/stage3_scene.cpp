// The stage-3 scene: the three starts (the hand-over from stage 2, a direct
// start, a boss-practice start), the join at frame 570, the scroll along the
// stage's three timelines, the camera, the backdrop with the ground target
// between its layers, the scripted sounds of the climb, the pause lockout,
// the music, the WARNING and the boss's start.
//
// The scroll is worked out afresh each frame as a speed and an angle: the
// stage frame sets the flight over the ground and the climb, the run's
// counter (sceneAuxCounter, from the mid-boss's death) the fast run and its
// braking, the sub-frame (sceneSubFrame, from the run's end) the descent
// down the shaft and the corridor. Each later rule overrides an earlier
// one; a boss on screen stops the scroll. The step (cos, sin) x speed moves
// the scroll, the scenery and, more slowly, the far layer.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage3/jetblower.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage3/stage3_parts.h"
#include "kit/kit.h"

namespace {

// SoundEffectTable slots of the scripted sounds.
constexpr int ClimbBlastSound = 32;  // "expl19.ogg"
constexpr int ClimbBreachSound = 23;  // "broach.ogg"
constexpr int BossEngineSound = 18;  // "engine5.ogg"
constexpr int BossHumSound = 48;     // "engine13.ogg", looped; the boss fades it later

// The scenery's x past which the run ends its fast part, the x the scenery is
// set back to over the braking, and where the descent puts it.
constexpr Real RunEndX = Real(14700);
constexpr Real RunSetBackX = Real(14703);
constexpr Real DescentX = Real(17064);

// ---- Starts ----

// The first frame of mode 12: the hand-over flight from stage 2 at frame 330,
// or, for a run that starts at stage 3, a direct start at 500 (the positions
// the hand-over reaches there) or the boss practice in the corridor.
void StartStage3() {
  sceneryX = scrollX = Real(-1400);
  sceneryY = scrollY = Real(-920);
  for (int& c : bossCounters) c = 0;
  secondLayerX = Real(0);
  thirdLayerX = Real(150);
  thirdLayerY = Real(-23);
  if (bossPractice == 0) {
    sceneFrame = Stage3HandOverFrame;
    sceneSubFrame = 0;
    sceneAuxCounter = 0;
  }
  if (startStageIndex != 2) return;
  if (loadAllAtStartup == 0) LoadStage3Assets(bossPractice);
  scrollX += Real(1895.5);
  sceneryX += Real(1895.5);
  thirdLayerX += Real(473.875);
  dynamicRank = 4 * counterFire + 5;
  sceneFrame = Stage3DirectStartFrame;
  sceneSubFrame = 0;
  sceneAuxCounter = 0;
  playFrame = 0;
  if (bossPractice != 1) return;
  sceneFrame = sceneAuxCounter = Stage3BossPracticeFrame;
  sceneSubFrame = Stage3BossPracticeSubFrame;
  scrollX = thirdLayerX = Real(Stage3BossPracticeFrame);
  sceneryX = Real(19822);
  sceneryY = scrollY = Real(3556);
  stageNumber = 3;
  player.hudCounterSnap[0] = player.hudCounterSnap[1] = 1;
}

// Frame 570: the stage proper begins; stage 2's clear sequence, still
// running, ends, and its music gives way to the stage's (not in a demo).
void JoinStage3() {
  sceneFrame = Stage3JoinTarget;
  stageNumber = 3;
  stageClearTimer = 0;
  if (demoPlayback != 0) return;
  const KitSoundHandle clear = music.handle[Stage3ClearMusicSlot];
  KitStopSound(clear);
  SetMusicVolume(clear, 0);
  KitPlaySound(music.handle[Stage3MusicSlot], KitPlayLoop, 1);
}

// ---- Scroll ----

struct ScrollStep {
  Real speed = Real(0.75);
  Real angle = Real(0);
};

// The flight over the ground by the stage frame: the arrival, the climb up
// and back, the speed-up as the ground sinks.
void MainTimeline(int f, ScrollStep& v) {
  if (f < Stage3DirectStartFrame) {
    v.speed = Real(11.15);
  } else if (f < Stage3JoinFrame) {
    v.speed = Real(Stage3JoinFrame - f) * Real(0.14857142857142858) + Real(0.75);
  }
  if (f > 8310 && f < 8390) {
    v.angle = Real(8310 - f) * Real(0.010375);
    v.speed += Real(f - 8310) * Real(0.00175);
  }
  if (f >= 8390 && f <= 9170) v.angle = Real(-0.83);
  if (f > 9170 && f < 9230) v.angle = Real(f - 9230) * Real(0.013833333333333333);
  if (f >= 8390) v.speed += Real(0.14);
  if (f >= 9300 && f < 9420) {
    v.speed += Real(f - 9300) * Real(0.04833333333333333);
  } else if (f >= 9420) {
    v.speed += Real(5.8);
  }
}

// The run after the mid-boss: faster, then, once the scenery is far enough
// (or the counter reaches the braking by itself), braking to a stop while
// the scenery is set back by what it overshot; at its end the descent.
void RunTimeline(ScrollStep& v) {
  int a = sceneAuxCounter;
  if (a > 120 && a < 300) {
    v.speed += Real(a - 120) * Real(0.075);
  } else if (a >= 300 && a < Stage3BrakeAux) {
    v.speed += Real(9);
  }
  if (a < Stage3BrakeAux && sceneryX > RunEndX) {
    secondLayerX = sceneryX - RunSetBackX;
    a = Stage3BrakeAux;
  }
  if (a >= Stage3BrakeAux && a < Stage3BrakeAux + 100) sceneryX -= Real(0.01) * secondLayerX;
  if (a >= Stage3BrakeAux && a < Stage3DescentAux) {
    v.speed = Real(Stage3DescentAux - a) * Real(0.0523);
  } else if (a >= Stage3DescentAux) {
    v.speed = Real(0);
  }
  sceneAuxCounter = a + 1;
  if (sceneAuxCounter == Stage3DescentAux) {
    sceneSubFrame = 1;
    scrollX = Real(100000);
    sceneryY = Real(-1479);
    sceneryX = DescentX;
  }
}

// The descent down the shaft and the corridor by the sub-frame.
void SubTimeline(ScrollStep& v) {
  const int s = sceneSubFrame;
  if (s < 1587) v.angle = Real(1.45);
  if (s < 90) {
    v.speed = Real(0.2);
  } else if (s < 160) {
    v.speed = Real(s - 90) * Real(0.04825) + Real(0.2);
  } else if (s < 1477) {
    v.speed = Real(3.5775);
  }
  if (s > 830 && s < 880) {
    scrollX += Real(s - 830) * Real(0.01);
    sceneryX += Real(s - 830) * Real(0.01);
  } else if (s >= 880 && s < 930) {
    scrollX += Real(930 - s) * Real(0.01);
    sceneryX += Real(930 - s) * Real(0.01);
  }
  if (s >= 1477 && s < 1587) v.speed = Real(1597 - s) * Real(0.0298125);
  if (s == 930) {
    thirdLayerX = Real(TruncInt(thirdLayerX));
    sceneryX = Real(TruncInt(sceneryX));
    scrollX = sceneryX;
  }
  if (s == 1587) {
    sceneryY = Real(TruncInt(sceneryY));
    thirdLayerY = Real(TruncInt(thirdLayerY));
    scrollY = Real(TruncInt(scrollY));
  }
  if (s >= 1587 && s < 1627) {
    v.speed = Real(s - 1587) * Real(0.00925) + Real(0.08);
  } else if (s >= 1627) {
    v.speed = Real(0.45);
  }
  if (s >= 2680 && s < 2710) {
    v.speed = Real(s - 2680) * Real(0.01) + Real(0.45);
  } else if (s >= 2710) {
    v.speed = Real(0.75);
  }
  sceneSubFrame = s + 1;
}

void MoveStage3Scroll() {
  const int f = sceneFrame;
  ScrollStep v;
  MainTimeline(f, v);
  if (sceneAuxCounter > 0) RunTimeline(v);
  if (sceneSubFrame > 0) SubTimeline(v);
  if (bossActive > 0) {
    v.speed = Real(0);
    thirdLayerX += Real(1.2);
  }
  const Real vx = Cos(v.angle) * v.speed;
  const Real vy = Sin(v.angle) * v.speed;
  sceneryX += vx;
  sceneryY += vy;
  scrollX += vx;
  scrollY += vy;
  if (f <= 8870) {
    thirdLayerX += vx / Real(4);
    thirdLayerY += Real(0.025) * vy;
  } else {
    const Real drift = vx / Real(4);
    thirdLayerX = thirdLayerX + (drift > Real(0.4) ? drift : Real(0.4)) - Real(0.225) * vx;
    thirdLayerY += Real(0.0125) * vy;
  }
  if (sceneSubFrame == 0 && sceneryX > DescentX) sceneryX = DescentX;
  cameraX = scrollX;
}

// ---- Camera ----

// The players' height, eased to 40 over the climb and the start of the
// descent and back again.
void UpdateStage3CameraY() {
  Real y = Real(0);
  if (!PlayersCameraShare(&y)) return;
  const int f = sceneFrame;
  const int a = sceneAuxCounter;
  const int s = sceneSubFrame;
  cameraY = y;
  if (f > 8260 && f < 8320) {
    cameraY = (Real(8320 - f) * y + Real(40 * (f - 8260))) / Real(60);
  } else if (f >= 8320 && f < 9220) {
    cameraY = Real(40);
  } else if (f >= 9220 && f < 9280) {
    cameraY = (Real(f - 9220) * y + Real(40 * (9280 - f))) / Real(60);
  }
  if (a > Stage3DescentAux && a < Stage3DescentAux + 50) {
    cameraY = (Real(Stage3DescentAux + 50 - a) * y + Real(40 * (a - Stage3DescentAux))) * Real(0.02);
  } else if (a >= Stage3DescentAux + 50 && s < 1600) {
    cameraY = Real(40);
  }
  if (s >= 1590 && s < 1650) cameraY = (Real(s - 1590) * y + Real(40 * (1650 - s))) / Real(60);
}

// ---- The ground target ----

void RunGroundTarget(int f) {
  const int row = Stage3GroundTargetRow;
  if (f == Stage3GroundTargetFrame) {
    enemy.x[row] = Real(5877);
    enemy.y[row] = Real(-399);
    enemy.alive[row] = 1;
    enemy.age[row] = 0;
    enemy.lockOnTarget[row] = -1;
    stageEventFlag = 1;
    UpdateStage3GroundTarget();
  } else if (stageEventFlag > 0) {
    UpdateStage3GroundTarget();
  }
}

// ---- Sounds ----

// The sound at the level, stopped and played once from its start.
void PlayAtLevel(int slot, int level) {
  SetEffectVolume(soundEffect[slot], level);
  RestartSound(soundEffect[slot]);
}

// The two explosions of the climb, the first fading out.
void PlayClimbSounds(int f) {
  if (f == 9480) {
    heavyShakeTimer = 20;
    PlayAtLevel(ClimbBlastSound, 0);
  }
  if (f > 9550 && f < 9620) SetEffectVolume(soundEffect[ClimbBlastSound], (9550 - f) * 10 / 70);
  if (f == 9620) {
    KitStopSound(soundEffect[ClimbBlastSound]);
    SetEffectVolume(soundEffect[ClimbBlastSound], 0);
  }
  if (f == 9575) {
    heavyShakeTimer = 20;
    PlayAtLevel(ClimbBreachSound, 0);
  }
}

// The boss's engines as it approaches: a burst at 5348, and the hum looped
// from 5320, swelling to full volume by 5380.
void PlayBossEngines(int s) {
  if (s == 5348) PlayAtLevel(BossEngineSound, 0);
  const KitSoundHandle hum = soundEffect[BossHumSound];
  if (s == 5320) {
    SetEffectVolume(hum, -25);
    KitPlaySound(hum, KitPlayLoop, 1);
  }
  if (s >= 5320 && s <= 5380) SetEffectVolume(hum, 25 * (s - 5380) / 60);
}

// The stage music fades out before the WARNING and stops.
void FadeStage3Music(int s) {
  const KitSoundHandle track = music.handle[Stage3MusicSlot];
  if (s > 4770 && s < 4990) KitSetSoundVolume(Stage3MusicFadeVolume(s, bgmVolume), track);
  if (s == 4990) {
    KitStopSound(track);
    SetMusicVolume(track, 0);
  }
}

// The WARNING, the boss music and the boss.
void RunBossCues(int s) {
  if (s == Stage3WarningSubFrame) {
    warningTimer = 1;
    bossAuxReal = Real(0.5);
    bossCounters[JetBlowerFlareClock] = 0;
    bossPhase = 0;
  } else if (s == Stage3BossMusicSubFrame) {
    const KitSoundHandle track = music.handle[Stage3BossMusicSlot];
    SetMusicVolume(track, 0);
    KitPlaySound(track, KitPlayLoop, 1);
  } else if (s == Stage3BossSubFrame) {
    StartJetBlower();
  }
}

}  // namespace

int Stage3MusicFadeVolume(int s, int v) { return MusicFadeVolume(s - 4770, v, Real(2.55)); }

void RunStage3Scene() {
  if (sceneFrame == 1) {
    StartStage3();
  } else if (sceneFrame == Stage3JoinFrame) {
    JoinStage3();
  }
  MoveStage3Scroll();
  UpdateStage3CameraY();

  DrawStage3Scenery();
  const int f = sceneFrame;
  RunGroundTarget(f);
  PlayClimbSounds(f);
  const int s = sceneSubFrame;
  if (s > Stage3BossBackdropSubFrame) {
    DrawStage3BossBackdrop();
    PlayBossEngines(s);
  }
  if (f <= Stage3JoinTarget) overlayFrame = 2;
  if (s >= 4790 && s < 5400) overlayFrame = 120;
  FadeStage3Music(s);
  RunBossCues(s);
}
