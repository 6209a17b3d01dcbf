// The stage-5 scene: the three starts (the hand-over from stage 4, a direct
// start, a boss-practice start), the join at stage frame 310, the camera
// path on the stage frame and the second timeline, the vertical camera, the
// start of the second timeline, the boss approach after leo (the music's
// fade, the dialogue, the WARNING that starts the boss timeline), the
// carrier view's scripted approach and its wander over the carrier, the
// carrier's own calls, the sound cues and the pause lock. The pictures are
// drawn by stage5_background.cpp at their places in the frame.
//
// The scroll step is worked out afresh each frame from the stage frame f and
// the second timeline e: a speed and a heading, each later rule overriding
// an earlier one; the scroll and the scenery move by the whole step, the
// second layer by 0.7 and 0.76 of it, the third by 0.6 (0.16 and 0.13 from
// e 3000). The camera follows the scroll, and the players' height except
// where the scene holds it.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage5/cv117.h"
#include "game/stages/stage5/stage5.h"
#include "game/stages/stage5/stage5_parts.h"
#include "kit/kit.h"

namespace {

// SoundEffectTable slots of the scene's cues.
constexpr int DeckDriveSound = 24;     // "engine16.ogg"
constexpr int CarrierEngineSound = 33;  // "engine7.ogg"
constexpr int CarrierHornSound = 34;   // "engine8.ogg"
constexpr int HullMissileSound = 41;   // "missile.ogg"
constexpr int DeckStartSound = 68;     // "machine4.ogg"
constexpr int ApproachSound = 70;      // "machine5.ogg"
constexpr int CarrierStopSound = 71;   // "machine6.ogg"

// The wander's bounds of deckScrollX and the height carrierShiftY keeps.
constexpr Real DeckRight = Real(139);
constexpr Real DeckLeft = Real(-230);
constexpr Real CarrierLowest = Real(502);
constexpr Real DeckStep = Real(0.007916666666666666);

void PlayOnce(int slot, int level) {
  SetEffectVolume(soundEffect[slot], level);
  RestartSound(soundEffect[slot]);
}
void PlayLooped(int slot, int level) {
  SetEffectVolume(soundEffect[slot], level);
  KitPlaySound(soundEffect[slot], KitPlayLoop, 1);
}

// ---- Starts ----

// The first frame of mode 14: the hand-over from stage 4 at frame 41, or,
// for a run that starts at stage 5, a direct start at 184 or the boss
// practice at 18000 (the second timeline at 100392).
void StartStage5() {
  for (int& c : bossCounters) c = 0;
  secondLayerX = secondLayerY = thirdLayerX = thirdLayerY = Real(0);
  deckScrollY = Real(0);
  sceneSubFrame = sceneAuxCounter = 0;
  sceneFrame = Stage5HandOverFrame;
  scrollX = sceneryX = Cos(Real(0.95)) * Real(378);
  scrollY = sceneryY = Sin(Real(0.95)) * Real(378) - Real(1404);
  if (startStageIndex != 4) return;
  if (loadAllAtStartup == 0) LoadStage5Assets(bossPractice);
  scrollX = sceneryX = Real(1005);
  scrollY = sceneryY = Real(2);
  dynamicRank = 9;
  sceneFrame = Stage5DirectStartFrame;
  if (bossPractice <= 0) return;
  scrollX = sceneryX = Real(121441);
  scrollY = sceneryY = Real(0);
  sceneFrame = Stage5BossPracticeFrame;
  sceneAuxCounter = Stage5BossPracticeAux;
  sceneSubFrame = 0;
  stageNumber = 5;
  player.hudCounterSnap[0] = player.hudCounterSnap[1] = 1;
  secondLayerX = Real(1045);
  secondLayerY = Real(16643);
  thirdLayerX = Real(238);
  thirdLayerY = Real(-400);
  PlayLooped(ApproachSound, -26);
}

// The stage music, the step down at 210 and the join at 310.
void RunFixedFrames() {
  const int f = sceneFrame;
  if (f == Stage5MusicFrame && demoPlayback == 0) StartStageMusic(Stage5MusicSlot);
  if (f == 210) {
    sceneryY += Real(1);
    scrollY += Real(1);
  }
  if (f == Stage5JoinFrame) {
    scrollX = sceneryX = Real(1534);
    scrollY = sceneryY = Real(462);
    sceneFrame = Stage5JoinTarget;
    stageNumber = 5;
    stageClearTimer = 0;  // stage 4's clear still running ends here
    secondLayerX = secondLayerY = thirdLayerX = thirdLayerY = Real(0);
  }
}

// ---- The camera path ----

// The scroll's speed at f and e; each later rule overrides.
Real PathSpeed(int f, int e) {
  Real v = Real(0.75);
  if (f < 210) v = Real(9.45);
  if (f >= 210 && f < 300) v = Real(0.75) + Real(0.09666666666666666) * Real(300 - f);
  if (f >= 285 && f < 310) v = v + Real(0.036) * Real(f - 285);
  if (f >= Stage5JoinFrame) v = Real(0.9);
  if (e >= 1 && e < 696) v = Real(1.5);
  if (e >= 696 && e < 800) v = Real(1.5) - Real(0.012980769230769231) * Real(e - 696);
  if (e >= 800) v = Real(0.15);
  if (e >= 810 && e < 930) v = Real(0.15) + Real(0.00625) * Real(e - 810);
  if (e >= 930) v = Real(0.9);
  if (e >= 3800 && e < 4000) v = Real(0.9) + Real(0.0515) * Real(e - 3800);
  if (e >= 4000) v = Real(10.2);
  if (e >= 5500 && e < 5600) v = Real(10.2) + Real(0.038) * Real(e - 5500);
  if (e >= 5600) v = Real(14.0);
  if (e >= 6000 && e < 6190) v = Real(0.05) + Real(0.07342105263157894) * Real(6190 - e);
  if (e >= 6174 && e < 6254) v = Real(0.05) + Real(0.0085859375) * Real((e - 6174) * (e - 6174));
  if (e >= 6254) v = Real(55.0);
  return v;
}

// The scroll's heading (radians) at f and e; each later rule overrides.
Real PathHeading(int f, int e) {
  Real h = Real(0);
  if (f < 210) h = Real(0.95);
  if (f >= 210 && f < 300) h = Real(0.010555555555555556) * Real(300 - f);
  if (f >= 3790 && f < 4130) h = Real(0.004619989196455578) * Real(f - 3790);
  if (f >= 4130) h = kHalfPi;
  if (e >= 810 && e < 890) h = kHalfPi - Real(0.009576704084936207) * Real(e - 810);
  if (e >= 890) h = Real(0.80466);
  if (e >= 3800 && e < 3840) h = Real(0.80466) - Real(0.0038665) * Real(e - 3800);
  if (e >= 3840) h = Real(0.65);
  if (e >= 6174) h = -kHalfPi;
  return h;
}

void MoveStage5Scroll() {
  const int f = sceneFrame;
  const int e = sceneAuxCounter;
  if (f == 4130) {
    scrollX = Real(TruncInt(scrollX));
    secondLayerX = Real(TruncInt(secondLayerX));
  }
  if (e == 6174) thirdLayerX += Real(1);
  const Real v = PathSpeed(f, e);
  const Real h = PathHeading(f, e);
  const Real dx = Cos(h) * v;
  const Real dy = Sin(h) * v;
  sceneryX += dx;
  scrollX += dx;
  sceneryY += dy;
  scrollY += dy;
  secondLayerX += Real(0.7) * dx;
  secondLayerY += Real(0.76) * dy;
  const bool near = e < 3000;
  thirdLayerX += (near ? Real(0.6) : Real(0.16)) * dx;
  thirdLayerY += (near ? Real(0.6) : Real(0.13)) * dy;
}

// The camera's height: the players' Y / 6, held at 40 through the opening
// flight and the first area's turn (eased in and out), and on the carrier
// from boss timeline 950 eased to Y x 0.2083 - 10.
void UpdateStage5CameraY() {
  Real y = Real(0);
  if (!PlayersCameraY(&y)) return;
  const int f = sceneFrame;
  const int c = sceneSubFrame;
  const Real held = Real(40);
  const Real deck = y * Real(0.20833333333333331) - Real(10);
  Real cy = y / Real(6);
  if (f < 240) cy = held;
  if (f >= 240 && f < 300) cy = (Real(40 * (300 - f)) + Real(f - 240) * y / Real(6)) / Real(60);
  if (f > 3730 && f < 3790) cy = (Real((f - 3730) * 40) + Real(3790 - f) * y / Real(6)) / Real(60);
  if (f >= 3790 && c < 1000) cy = held;
  if (c >= 950 && c < 1190) cy = (Real((1190 - c) * 40) + Real(c - 950) * deck) / Real(240);
  if (c >= 1190) cy = deck;
  cameraY = cy;
}

// ---- The second timeline ----

// Started when the mid-boss's final explosions reach 1000, or after stage
// frame 11200.
bool SecondTimelineRuns() {
  if (sceneAuxCounter != 0) return true;
  const int f = sceneFrame;
  if ((f > BaleStartFrame && bossEndCounter == 1000) || f > Stage5LatestSecondFrame) {
    sceneAuxCounter = 1;
    return true;
  }
  return false;
}

// The state the second area's pictures start from: the third layer reset
// for the sea at 5961, the view moved to the second area at 120.
void PrepareSecondArea(int e) {
  if (e == 5961 && sceneSubFrame < 180) thirdLayerX = thirdLayerY = Real(0);
  if (e == 120) {
    sceneryX = scrollX = cameraX = Real(100000);
    sceneryY = scrollY = Real(0);
    thirdLayerX = Real(TruncInt(thirdLayerX));
    thirdLayerY = Real(TruncInt(thirdLayerY));
  }
}

// The deck's drive as Bandicoot's group sets out: a start and the drive
// looped at 3805, fading from 3860, stopped at 4060.
void RunDeckDriveSounds(int e) {
  if (e == 3805) {
    PlayOnce(DeckStartSound, -10);
    PlayLooped(DeckDriveSound, 0);
  }
  if (e >= 3860 && e < 4060) SetEffectVolume(soundEffect[DeckDriveSound], 30 * (3860 - e) / 200);
  if (e == 4060) KitStopSound(soundEffect[DeckDriveSound]);
}

// ---- The carrier view ----

// The scripted approach of boss timeline 211..1159.
void MoveViewScripted(int c) {
  if (c == 211) {
    deckScrollY = Real(24);
    deckScrollX = carrierShiftX = carrierShiftY = Real(0);
    deckDriftX = deckDriftY = deckDriftHeading = deckDriftTarget = Real(0);
  }
  if (c >= 211 && c <= 269) deckScrollY += Real(0.1);
  if (c >= 270 && c <= 369) deckScrollY += Real(0.1) - Real(0.008) * Real(c - 270);
  if (c >= 371 && c <= 619) {
    deckScrollY -= Real(0.7);
    carrierShiftY += Real(0.7);
  }
  if (c >= 620 && c <= 719) {
    const Real u = Real(0.00007) * Real((720 - c) * (720 - c));
    deckScrollY -= u;
    carrierShiftY += u;
  }
  Real sideways = Real(0);
  if (c >= 441 && c <= 559) sideways = -DeckStep * Real(c - 440);
  if (c >= 560 && c <= 679) sideways = -DeckStep * Real(680 - c);
  if (c >= 921 && c <= 1039) sideways = DeckStep * Real(c - 920);
  if (c >= 1040 && c <= 1159) sideways = DeckStep * Real(1160 - c);
  deckScrollX += sideways;
  carrierShiftX += sideways;
  if (c >= 921 && c <= 1159) {
    deckScrollY += Real(0.225) * sideways;
    carrierShiftY -= Real(0.225) * sideways;
  }
}

// A heading from a hash: ((n R 80) - 40) 256ths of a turn.
Real HashedTurn(int n) { return Real(ModTrunc(n, 80) - 40) * kTwoPi / Real(256); }

// The wander's new aim when the drift has gone 4 px past a side while the
// aim still points that way (a is the aim in 256ths of a turn).
void AimWander(int a) {
  const int f = sceneFrame;
  const int s = scoreSeed;
  const int m = topMultiplier;
  const int b = bossCounters[0];
  auto sum = [](std::initializer_list<int> terms) {
    int total = 0;
    for (const int t : terms) total = WrapAdd(total, t);
    return total;
  };
  if (deckDriftX > Real(4) && ((a >= 0 && a <= 64) || a >= 192)) {
    deckDriftTarget = HashedTurn(sum({WrapMul(15, m), 5 * ModTrunc(f, 713), 54 * ModTrunc(s, 128), WrapMul(2, b)})) + kPi;
  }
  if (deckDriftX < Real(-4) && a >= 64 && a <= 192) {
    deckDriftTarget =
        HashedTurn(sum({573 * ModTrunc(s, 128), WrapMul(13, b), 12 * ModTrunc(f, 351), WrapMul(27, m)}));
  }
  if (deckDriftY > Real(4) && a >= 0 && a <= 128) {
    deckDriftTarget = HashedTurn(sum({213 * ModTrunc(s, 643), 12 * ModTrunc(f, 251), WrapMul(32, b), WrapMul(14, m)})) +
                      Real(4.71238898038469);
  }
  if (deckDriftY < Real(-4) && a >= 128 && a <= 256) {
    deckDriftTarget =
        HashedTurn(sum({WrapMul(61, m), WrapMul(45, b), 63 * ModTrunc(s, 12), 12 * ModTrunc(f, 241)})) + kHalfPi;
  }
}

// The view wanders over the carrier from boss timeline 1161 while the
// carrier has not sunk: the heading turns toward the aim by 0.012 a frame,
// the speed grows to 0.12; the deck stays within -230..139 of its x and the
// carrier no lower than 502 by the wander.
void WanderView(int c) {
  const int a = ModTrunc(TruncInt((kTwoPi + deckDriftTarget) / kTwoPi * Real(256)), 256);
  AimWander(a);
  Real h = deckDriftHeading;
  const Real t = deckDriftTarget;
  if (t - h > kPi) h += kTwoPi;
  if (h - t > kPi) h -= kTwoPi;
  if (t + Real(0.012) < h) h -= Real(0.012);
  if (t - Real(0.012) > h) h += Real(0.012);
  deckDriftHeading = h;
  const Real s = std::min(Real(0.0015) * Real(c - 1160), Real(0.12));
  const Real dx = Cos(h) * s;
  const Real dy = Sin(h) * s * Real(0.7);
  deckDriftX += dx;
  deckDriftY += dy;
  const bool pastRight = dx > Real(0) && deckScrollX >= DeckRight;
  const bool pastLeft = dx < Real(0) && deckScrollX <= DeckLeft;
  if (!pastRight && !pastLeft) {
    deckScrollX += dx;
    carrierShiftX += dx;
  }
  if (!(carrierShiftY >= CarrierLowest && dy < Real(0))) {
    deckScrollY += dy;
    carrierShiftY -= dy;
  }
}

void MoveCarrierView(int c) {
  MoveViewScripted(c);
  if (c >= 1161 && bossPhase < 10) WanderView(c);
  if (deckScrollX > DeckRight) deckScrollX = carrierShiftX = DeckRight;
  if (deckScrollX < DeckLeft) deckScrollX = carrierShiftX = DeckLeft;
}

// ---- The boss timeline ----

// The hull pass's missile, the carrier's engines and the halt under the
// players, and the carrier's own frame from boss timeline 301.
void RunCarrier(int c) {
  if (c == 57) PlayOnce(HullMissileSound, -30);
  if (c > 67 && c < 87) SetEffectVolume(soundEffect[HullMissileSound], 30 * (c - 87) / 20);
  if (c < Cv117FirstSubFrame) return;
  if (c < 700) carrierShiftY += Real(0.7);
  if (c >= 700 && c < 800) {
    const Real r = Real(810 - c) / Real(110);
    carrierShiftY += Real(0.7) * r * r;
  }
  if (c == 799) {
    KitStopSound(soundEffect[ApproachSound]);
    PlayOnce(CarrierStopSound, 0);
    verticalShakeTimer = 15;
    deckScrollX = Real(TruncInt(deckScrollX));
    deckScrollY = Real(TruncInt(deckScrollY));
    carrierShiftX = Real(TruncInt(carrierShiftX));
    carrierShiftY = Real(TruncInt(carrierShiftY));
  }
  UpdateCV117(-170 - TruncInt(carrierShiftX), 560 - TruncInt(carrierShiftY) - TruncCameraY());
  const KitSoundHandle engine = soundEffect[CarrierEngineSound];
  if (c == 600) PlayLooped(CarrierEngineSound, -24);
  if (c > 600 && c <= 820) SetEffectVolume(engine, 24 * (c - 820) / 220);
  if (c == 920) {
    KitStopSound(engine);
    PlayOnce(CarrierHornSound, 0);
  }
  if (c > 920 && c <= 1020) SetEffectVolume(engine, 22 * (920 - c) / 100);
  if (c == 1020) KitStopSound(engine);
}

// The approach after leo (e from 100000): the pause lock, the stage music's
// fade, the approach's drone, the dialogue, the WARNING that starts the boss
// timeline, the dialogue's second part and the last-boss music.
void RunApproach(int e, int c) {
  if (e < Stage5ApproachAux) return;
  if (e < 100800) overlayFrame = 100;
  const int fadeEnd = Stage5ApproachAux + 330 + 100 * noBossDialogue;
  const KitSoundHandle track = music.handle[Stage5MusicSlot];
  if (e > Stage5ApproachAux && e < fadeEnd) KitSetSoundVolume(Stage5MusicFadeVolume(e, bgmVolume), track);
  const KitSoundHandle drone = soundEffect[ApproachSound];
  if (e == 100160) KitPlaySound(drone, KitPlayLoop, 1);
  if (e >= 100160 && e < 100240) SetEffectVolume(drone, 24 * (e - 100240) / 20);
  if (e == 100175) {
    if (extremeFlag > 0) bulletVanishTimer = 1;
    if (noBossDialogue == 0) dialogueTimer = 1;
  }
  if (e == Stage5WarningAux) {
    KitStopSound(track);
    SetMusicVolume(track, 0);
    if (c == 0) {
      sceneSubFrame = 1;
      warningTimer = 1;
      carrierAnimCounterA = carrierAnimCounterB = 0;
    }
  }
  if (e == 100915 && noBossDialogue == 0 && dialogueTimer == 0 && secondLoop == 0 && bossPractice == 0) {
    dialogueTimer = 735;
  }
  if (bossPractice > 0 && c < 100) SetEffectVolume(drone, 26 * (c - 100) / 100);
  if (c == 110) KitPlaySound(music.handle[Stage5BossMusicSlot], KitPlayLoop, 1);
}

// The second timeline's frame, from the second area's pictures to the
// counters.
void RunSecondTimeline() {
  const int e = sceneAuxCounter;
  const int c = sceneSubFrame;
  PrepareSecondArea(e);
  DrawStage5SecondArea();
  if (e > 5960 && c < 180 && thirdLayerY < Real(-428)) thirdLayerY += Real(642);
  if (e > 2600 && e < 6035) RunDeckDriveSounds(e);
  if (c >= 211) {
    MoveCarrierView(c);
    DrawCarrierDeck();
    if (c == 940) warningTimer = 10000;
  }
  DrawStage5HullPass();
  RunCarrier(c);
  RunApproach(e, c);
  sceneAuxCounter += 1;
  if (sceneSubFrame > 0) sceneSubFrame += 1;
}

}  // namespace

int Stage5MusicFadeVolume(int e, int v) {
  return MusicFadeVolumeOver(e - Stage5ApproachAux, 330 + 100 * noBossDialogue, v);
}

void RunStage5Scene() {
  if (sceneFrame == 1) StartStage5();
  RunFixedFrames();
  MoveStage5Scroll();
  UpdateStage5CameraY();
  cameraX = scrollX;
  if (sceneFrame == 4570) thirdLayerY = Real(0);
  DrawStage5FirstArea();
  if (sceneFrame >= 3051) {
    if (sceneFrame == 3051) secondLayerX = secondLayerY = Real(0);
    DrawStage5FirstAreaNear();
    if (SecondTimelineRuns()) RunSecondTimeline();
  }
  if (belcraftActive > 0) UpdateBelcraft();
  DrawStage5Harbour();
  if (sceneFrame < 1001) overlayFrame = 2;
}
