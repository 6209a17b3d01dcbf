// The work of Gadget's current form, run after the hit tests and the drawing
// of each frame: the first form's attack cycle, the second form's shedding,
// approach and reconfiguration, the wreck's drift, crash and slide into the
// hangar, and the final explosion that blows the hangar up.
#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/stages/stage2/gadget_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = GadgetCoreRow;
constexpr int Front = GadgetFrontPodRow;
constexpr int Rear = GadgetRearPodRow;

constexpr Real ArrivalHeading = Real(0.3521);

// The first form's cycle: frames of bossCounters[0] at which its parts start.
constexpr int HatchCloseFrame = 820;
constexpr int RingBurstFrame = 520;
constexpr int FanVolleyFrame = 850;
constexpr int CycleEndFrame = 1200;
constexpr int CycleRestartFrame = 169;

// The second form.
constexpr int ShedEndFrame = 6;
constexpr int ReconfigFrame = 75;
constexpr int VulnerableAgainFrame = 120;
constexpr int SpiralFrame = 155;
constexpr int TwinShotFrame = 195;

// The wreck.
constexpr int DriftFrame = 16;
constexpr int CrashFrame = 1100;
constexpr int GroundFrame = 1117;
constexpr int DebrisOffFrame = 1125;
constexpr int SlideEndFrame = 1255;
constexpr int WreckEndFrame = 1264;
constexpr int RankScore = 7000000;

KitSoundHandle Sound(int slot) { return soundEffect[slot]; }

// ---- Second form ----

void BeginSecondForm() {
  for (int row = Core; row <= Rear; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.alive[row] = 0;
  }
  DropGadgetLockTargets();
  enemy.heading[Core] = bossTargetHeading = ArrivalHeading;
  bossCycleCount = 0;
  bossIntensity = 0;
  heavyShakeTimer = 20;
  PlayEnemySound(ShedSound);
  bossGauge = GadgetSecondFormLife;
  FlipEnemyTargetPlayer(Core);
  for (int i = 0; i <= 7; ++i) bossAttackTimers[i] = 0;
  bulletVanishTimer += 120;
  // The hatch closes from wherever it stands.
  int& t8 = bossAttackTimers[HatchTimer];
  if (0 < t8 && t8 < 16) {
    t8 = 10016 - t8;
  } else if (16 <= t8 && t8 < 10000) {
    t8 = 10000;
  }
  bossAttackTimers[ReconfigTimer] = 0;
}

// The approach to the second form's box: a slowing start, a turn toward its
// centre at frame 60, speed up, then braking near it.
void ApproachSecondBox(int c1) {
  Real& speed = enemy.speed[Core];
  const Real x = GadgetX();
  const Real y = GadgetY();
  const Real tx = Real(407 - 43 * extremeFlag);
  const Real ty = Real(287 + 41 * extremeFlag);
  if (c1 < 30) speed = Real(30 - c1) * Real(0.1433333333333333) + Real(0.5);
  if (49 < c1 && c1 < 60) speed -= Real(0.05);
  if (c1 == 60) enemy.heading[Core] = bossTargetHeading = Atan2(ty - y, tx - x);
  if (60 <= c1 && c1 < 80) speed += Real(0.08);
  if (c1 >= 80) {
    const Real dx = tx - x;
    const Real dy = ty - y;
    if (speed > Real(0.32) && dx * dx + dy * dy < Real(3200)) {
      speed -= Real(0.04);
      if (speed < Real(0.32)) speed = Real(0.32);
    }
  }
}

// ---- Wreck ----

void BeginWreck() {
  for (int row = Core; row <= Rear; ++row) {
    enemy.alive[row] = 0;
    enemy.flashTimer[row] = 0;
  }
  DropGadgetLockTargets();
  for (int i = 0; i <= HatchTimer; ++i) bossAttackTimers[i] = 0;
  gadgetWreckAge = GadgetAge();
  bossCycleCount = 0;
  bossIntensity = 0;
  bossGaugeTimer = 10000000;
  bulletVanishTimer = 999;
  if (easyFlag == 0 && normalFlag == 0) {
    dynamicRank += 1;
    if (player.score[0] + player.score[1] >= RankScore) dynamicRank += 1;
  }
}

// The burning wreck's sound and scattered explosions until the slide ends.
void BurnWreck(int c2) {
  if (c2 >= 1262 || bossEndCounter != 0) return;
  if (playFrame % 10 == 0) PlayEnemySound(BurningSound);
  if (c2 >= 1210) SetEffectVolume(Sound(BurningSound), (1210 - c2) * 15 / 45);
  if (c2 % 3 == 0 && c2 < 1220) {
    const int quiet = (c2 % 6) / 3 == 1 || c2 > CrashFrame ? 1 : 0;
    SpawnGadgetScatterExplosion(-kHalfPi - Real(0.07853981633974483) * enemy.speed[Core], quiet);
  }
}

// The drift toward the upper left, where the wreck hovers until the crash.
void DriftWreck(int c2) {
  Real& speed = enemy.speed[Core];
  const Real x = GadgetX();
  const Real y = GadgetY();
  if (c2 < DriftFrame) speed -= Real(0.02);
  if (c2 == DriftFrame) {
    sceneAuxCounter = 1;
    speed = Real(0);
    enemy.heading[Core] = bossTargetHeading = Atan2(Real(163) - y, Real(173) - x);
  }
  if (DriftFrame <= c2 && c2 < CrashFrame) {
    const Real dx = Real(173) - x;
    const Real dy = Real(163) - y;
    if (dx * dx + dy * dy >= Real(5000)) {
      if (speed < Real(1.92)) speed += Real(0.048);
    } else if (speed > Real(0)) {
      speed -= Real(0.03);
      if (speed < Real(0)) speed = Real(0);
    }
  }
}

// The crash, the impact on the ground and the slide into the hangar.
void CrashWreck(int c2) {
  const Real x = GadgetX();
  const Real y = GadgetY();
  if (CrashFrame <= c2 && c2 <= CrashFrame + 6) SpawnGadgetCrashBursts(c2);
  if (c2 == CrashFrame) {
    PlayEnemySound(CoreDownSound);
    enemy.speed[Core] = Real(-0.5);
    enemy.heading[Core] = bossTargetHeading = Real(0.355);
    for (int pod = Front; pod <= Rear; ++pod) {
      if (enemy.hitPoints[pod] <= 0) continue;
      enemy.age[pod] = SecondLifeAge;
      enemy.hitPoints[pod] = 0;
    }
  }
  if (c2 == GroundFrame) {
    heavyShakeTimer = 26;
    SetEffectVolume(Sound(GroundHitSound), 0);
    PlayEnemySound(GroundHitSound);
    enemy.heading[Core] = bossTargetHeading = (Atan2(Real(420) - y, Real(684) - x) + Real(0.355)) * Real(0.5);
  }
  if (c2 == DebrisOffFrame) debrisSuppressed = 1;
  if (1200 <= c2 && c2 < WreckEndFrame) SetEffectVolume(Sound(GroundHitSound), (1200 - c2) * 50 / 80);
  if (GroundFrame + 1 <= c2 && c2 <= SlideEndFrame) enemy.speed[Core] += Real(0.1);
}

}  // namespace

void RunGadgetFirstForm() {
  const int ex = extremeFlag;
  const int intensity = veryHardFlag + ex + bossCycleCount;
  bossIntensity = intensity < 1 ? intensity : 1;
  int& c0 = bossCounters[GadgetCycleCounter];
  if (c0 == 215 - 22 * ex) bossAttackTimers[HatchTimer] = 1;
  if (c0 == HatchCloseFrame) bossAttackTimers[HatchTimer] = 10000;
  if (c0 == 200 - 22 * ex) bossAttackTimers[GunVolleyTimer] = 1;
  if (c0 == RingBurstFrame) bossAttackTimers[RingBurstTimer] = 1;
  if (c0 == FanVolleyFrame) bossAttackTimers[FanVolleyTimer] = 1;
  if (c0 == CycleEndFrame) {
    bossCycleCount += 1;
    c0 = CycleRestartFrame;
  }
  FireGadgetFirstFormVolleys();
}

void RunGadgetSecondForm() {
  int& c1 = bossCounters[GadgetSecondFormCounter];
  if (c1 == 0) BeginSecondForm();
  ApproachSecondBox(c1);
  if (c1 == ReconfigFrame) bossAttackTimers[ReconfigTimer] = 1;
  if (c1 < 100) {
    if (c1 < 70 && playFrame % 10 == 0) PlayEnemySound(BurningSound);
    if (c1 % 3 == 0) SpawnGadgetScatterExplosion(-kHalfPi, (c1 % 6) / 3 == 1 ? 1 : 0);
  }
  if (c1 <= ShedEndFrame) SpawnGadgetShedBurst(c1);
  if (c1 == VulnerableAgainFrame) {
    enemy.alive[Core] = 1;
    for (int pod = Front; pod <= Rear; ++pod) {
      if (enemy.hitPoints[pod] > 0) enemy.alive[pod] = 1;
    }
  }
  if (c1 == SpiralFrame) {
    bossAttackTimers[SpiralTimer] = 1;
    const int n = (playFrame % 299 + sceneFrame % 293 + scoreSeed % 280) % 360;
    bossAimAngles[0] = bossAimAngles[1] = Real(n) * kTwoPi / Real(360);
    bossAuxFlag = SideOf((playFrame % 91 + sceneFrame % 291 + scoreSeed % 281) % 2);
  }
  if (c1 == TwinShotFrame) bossAttackTimers[TwinShotTimer] = 1;
  FireGadgetSecondFormVolleys();
  c1 += 1;
}

void RunGadgetWreck() {
  int& c2 = bossCounters[GadgetWreckCounter];
  if (c2 == 0) BeginWreck();
  BurnWreck(c2);
  DriftWreck(c2);
  CrashWreck(c2);
  c2 += 1;
  if (c2 == WreckEndFrame) {
    bossEndCounter = 999;
    KitStopSound(Sound(GroundHitSound));
    SetEffectVolume(Sound(GroundHitSound), 0);
    bulletVanishTimer = 30;
  }
}

void RunGadgetFinalExplosion() {
  if (bossEndCounter == 1000) {
    PlayEnemySound(HangarBlastSound);
    heavyShakeTimer = 51;
    heavyShakeSlowMotion = 2;
    whiteOverlayTimer = 55;
    whiteFlashTimer = 20;
    stageEventFlag = 1;  // the hangar is destroyed
    SetEffectVolume(Sound(BurningSound), 0);
  }
  // The blast stands where the hangar is on the screen, not at the wreck.
  paramCounterIndex = BossEndCounterIndex;
  currentSlot = Core;
  paramCentreX = cameraX + Real(460);
  paramCentreY = Real(370);
  RunBossDeathExplosions();
  bossEndCounter += 1;
}
