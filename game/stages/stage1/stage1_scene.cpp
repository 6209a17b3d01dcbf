// The stage-1 scene: the opening hold and the direct starts, the scroll and
// the camera, the music cues, the players' entry, the pause lockout and the
// WARNING trigger.
#include "game/stages/stage1/stage1_parts.h"

#include "game/core/audio.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

// The camera's vertical base before the players enter.
constexpr Real OpeningScrollY = Real(-746);

// Writes all four prop fields of an EnemyTable row; SetUpFirstFrame passes the carrier's own
// heading and speed back, so only its position is reset.
void SetProp(int row, Real x, Real y, Real heading, Real speed) {
  enemy.x[row] = x;
  enemy.y[row] = y;
  enemy.heading[row] = heading;
  enemy.speed[row] = speed;
}

// Runs on sub-frame 1 and places the cinematic's props. Demo playback or a skipped launch jumps to
// the players' entry frame. Boss practice checks after that, so it wins and jumps to the boss
// frame at scroll 4730.
void SetUpFirstFrame() {
  SetProp(CarrierPropRow, Real(336), Real(0), enemy.heading[CarrierPropRow], enemy.speed[CarrierPropRow]);
  SetProp(SunPropRow, Real(400), Real(394), Real(-1.81), Real(1));
  SetProp(CloudDeckPropRow, Real(2), Real(480), Real(-1.626), Real(0));
  SetProp(FlockPropRow, Real(660), Real(1370), Real(-1.8), Real(0));
  for (int i = 0; i < BossCounterCount; ++i) bossCounters[i] = 0;
  for (int i = 0; i < SetPieceCapacity; ++i) {
    setPieceParticle.timer[i] = 0;
    setPieceEffect.timer[i] = 0;
  }
  // This must follow the clearing loop, or the Zuro flag that MoveCarrier and DrawBayDoors read
  // would be zeroed.
  bossCounters[3] = Stage1ZuroVariant();
  scrollX = Real(90);
  scrollY = OpeningScrollY;
  sceneryY = Real(0);
  if ((demoPlayback != 0 || skipLaunchIntro != 0) && bossPractice == 0) {
    sceneSubFrame = Stage1DirectStartSubFrame;
    sceneFrame = Stage1PlayersEnterFrame;
    dynamicRank = 8 * counterFire;
  }
  if (bossPractice != 0) {
    stageNumber = 1;
    scrollY = Real(0);
    scrollX = Stage1BossPracticeScrollX;
    player.hudCounterSnap[0] = player.hudCounterSnap[1] = 1;
    sceneSubFrame = Stage1DirectStartSubFrame;
    sceneFrame = Stage1BossPracticeFrame;
    dynamicRank = 8 * counterFire;
  }
}

// Each side starts at x 130 and y 140 + 200 × side (140, 340), with its held-input counters
// cleared and 240 invulnerable frames.
void EnterPlayers() {
  scrollY = Real(0);
  playFrame = 0;
  for (int s = 0; s < SideCount; ++s) {
    player.hudTopPanelY[s] = Real(90);
    player.x[s] = Real(130);
    player.y[s] = Real(140 + 200 * s);
    sideInput[s].shotFrames = 0;
    sideInput[s].bombFrames = 0;
    sideInput[s].autoFireFrames = 0;
    sideInput[s].lockShotFrames = 0;
    sideInput[s].pauseFrames = 0;
    player.invulnerableTimer[s] = 240;
    player.liveNormalShots[s] = 0;
    player.normalFireTimer[s] = 0;
  }
  stageClearTimer = 0;
  stageNumber = 1;
  scrollX = Real(0);
}

void SetStage1MusicVolume(int volume) { KitSetSoundVolume(volume, music.handle[Stage1MusicSlot]); }

}  // namespace

// Each ramp meets its plateau. For example, 0.016 × (560 − 510) = 0.8; 0.0092409 × 220 ≈ 2.033;
// and 0.0236083 × 120 = 2.833 at c 150. At f 540 the speed is 0.48.
Real Stage1ScrollSpeed(int f, int c, int bossRunning) {
  Real v = Real(0);
  if (f > 520 && f <= 560) {
    v = Real(0.016) * Real(f - 510);
  } else if (f > 560) {
    v = Real(0.8);
  }
  if (f > 6560 && f <= 6780) {
    v = v + Real(0.00924090909090909) * Real(f - 6560);
  } else if (f > 6780) {
    v = v + Real(2.033);
  }
  if (bossRunning > 0) {
    if (c >= 30 && c <= 150) {
      v = v + Real(0.023608333333333335) * Real(c - 30);
    } else if (c > 150) {
      v = v + Real(2.833);
    }
  }
  return v;
}

// The volume falls as a power curve toward 0 as f − 6240 nears 220. For example, with exponent 1,
// f 6350 and v 100: (1 − 110/220) × 100 × 2.55 = 127.
int Stage1MusicFadeVolume(int f, int v) {
  const int k = MusicFadeExponent(v);
  const Real full = Pow(Real(220), Real(k));
  const Real part = Pow(Real(f - 6240), Real(k));
  return TruncInt((full - part) / full * Real(v) * Real(2.55));
}

void UpdateStage1Camera(int f) {
  cameraX = scrollX;
  Real share = Real(0);
  // When no share is available, cameraY keeps its previous value while cameraX still follows the
  // scroll.
  if (!PlayersCameraShare(&share)) return;
  cameraY = share + scrollY;
  // The players' share from the raw ship positions, for the descent.
  const Real players = playerCount == 1 ? player.y[SideOf(firstPlayer)] / Real(6)
                                        : (player.y[0] + player.y[1]) / Real(12);
  // This blends linearly over 80 frames (0.0125 = 1/80) from scrollY toward players + scrollY. At
  // f 400 it gives players / 2 + scrollY.
  if (f > 360 && f <= 440) {
    cameraY = ((players + scrollY) * Real(f - 360) + scrollY * Real(440 - f)) * Real(0.0125);
  }
}

void RunStage1Scene() {
  // The opening holds the stage timeline at frame 1.
  if (sceneFrame == 2 && sceneSubFrame < Stage1OpeningHoldSubFrame) sceneFrame = 1;
  if (sceneSubFrame == 1) SetUpFirstFrame();

  // The track starts looping at volume 0; demo playback skips it.
  if (sceneSubFrame == 24 && demoPlayback == 0) {
    SetMusicVolume(music.handle[Stage1MusicSlot], 0);
    KitPlaySound(music.handle[Stage1MusicSlot], KitPlayLoop, 1);
  }

  RunStage1OpeningViews();

  int f = sceneFrame;
  if (f <= 360) {
    scrollY = OpeningScrollY;
  } else if (f <= 520) {
    const int r = 520 - f;
    scrollY = -(Real(r * r * r) * Real(0.00018212890625));
  }
  if (f < 520) {
    player.hudTopPanelY[0] = player.hudTopPanelY[1] = Real(90);
  }
  if (f < 528) {
    player.hudPanelY[0] = player.hudPanelY[1] = Real(70);
  }
  if (f == Stage1PlayersEnterFrame) EnterPlayers();

  scrollX += Stage1ScrollSpeed(f, bossCounters[1], bossActive);
  UpdateStage1Camera(f);
  DrawStage1Background(f);

  RunStage1Launch();
  // The glow sparks that FlyCraft spawns are only updated inside the launch window.
  if (f > 110 && f < 520 && glowSparksActive > 0) UpdateGlowSparks();

  if (f < 521) overlayFrame = 2;
  if (f == 6280) overlayFrame = 570;

  if (f > 6240 && f < 6460) SetStage1MusicVolume(Stage1MusicFadeVolume(f, bgmVolume));
  // This ends the fade: the track stops and its volume is zeroed.
  if (f == 6460) {
    KitStopSound(music.handle[Stage1MusicSlot]);
    SetMusicVolume(music.handle[Stage1MusicSlot], 0);
  }
  if (f == Stage1WarningFrame) warningTimer = 1;
}
