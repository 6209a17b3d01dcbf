// CV-117's phases 2 to 4: each block runs its timeline (with the scripted
// destruction that opens it and the drift of the carrier), the weapons of the
// phase, and counts its clock. Phase 2 repeats from 240 after the first pass;
// phases 2 to 4 each end by destruction or by a time-out.
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage5/cv117_parts.h"

namespace {

using namespace cv117_names;

// The first frame of phases 2 and 3: the core and the bridge out of play,
// the weapons stopped, the screen cleared of bullets.
void OpenPhase() {
  // The core and the bridge both lose their flash and are taken out of play.
  for (const int row : {Core, Bridge}) {
    enemy.flashTimer[row] = 0;
    enemy.alive[row] = 0;
  }
  enemy.lockOnTarget[Core] = -1;
  bossIntensity = bossCycleCount = 0;
  // Twelve frames are added to the bullet vanish timer rather than set, so a running clear is
  // lengthened, not cut short.
  bulletVanishTimer += 12;
  bossAttackTimers[WeaponTimerA] = bossAttackTimers[WeaponTimerB] = bossAttackTimers[WeaponTimerC] = 0;
}

int ScrollSide(Real v) { return ModTrunc(TruncInt(Fabs(v)), 2); }

void RunPhase2Timeline(int t) {
  const int EX = extremeFlag;
  // bossCycleCount is 0 only until the clock first passes 1920, so the speeding-up and
  // slowing-down drifts run on the first pass only.
  const bool firstPass = bossCycleCount == 0;
  int* timer = bossAttackTimers;
  if (t == 0) OpenPhase();
  // The drift speeds up from 1/60 at t 21 to 59/60 at t 79, holds at 1 from 80 to 239, then slows
  // from 80 * 0.0125 = 1 at t 240 to 0.0125 at t 319.
  if (firstPass && 21 <= t && t <= 79) DriftCarrier(R(t - 20) / R(60), Real(0.1), true);
  if (80 <= t && t <= 239) DriftCarrier(R(1), Real(0.1), true);
  if (firstPass && 240 <= t && t <= 319) DriftCarrier(R(320 - t) * Real(0.0125), Real(0.1), true);
  if (t == 240) timer[DeckCoverTimer] = 1;
  if (t == 274) {
    // The core is revived only on the first pass; on the repeats it keeps its state.
    if (firstPass) enemy.alive[Core] = 1;
    timer[WeaponTimerB] = 1;
  }
  // On Extreme the deck covers close at 340, and weapon A starts at 870 instead of 470.
  if (t == 430 - 90 * EX) timer[DeckCoverTimer] = 10000;
  if (t == 470 + 400 * EX) timer[WeaponTimerA] = 1;
  if (EX == 0) {
    if (t == 445 || t == 1398) timer[AftPartTimer] = 1;
    if (t == 585) timer[DeckCoverTimer] = 1;
    if (t == 1350) timer[DeckCoverTimer] = timer[AftPartTimer] = 10000;
    if (t == 1423) {
      timer[WeaponTimerC] = 1;
      SetTargetSide(ScrollSide(deckScrollX));
      // Gives 0 or 1 for non-negative inputs: the two mods keep the sum in 0..7, and / 4 splits
      // that in half.
      bossAuxFlag = ModTrunc(ModTrunc(scoreSeed, 8) + sceneSubFrame, 8) / 4;
    }
    if (t == 1900) timer[AftPartTimer] = 10000;
  }
  // The time-out comes only from the third pass on, 30 frames before the clock is wound back.
  if (t == 1890 - 230 * EX && bossCycleCount >= 2) CarrierTimeOut();
  if (t == 1920 - 230 * EX) {
    // Set to 239 so that the block's count after this call makes the next frame's t 240, which
    // starts each repeat at 240.
    bossCounters[Phase2Clock] = 239;
    bossCycleCount += 1;
  }
}

void RunPhase3Timeline(int t) {
  const int EX = extremeFlag;
  int* timer = bossAttackTimers;
  if (t == 0) {
    OpenPhase();
    bossGauge = 150000;
    heavyShakeTimer = 25;
  }
  if (t == 18) timer[AftPartTimer] = 0;
  if (t == 60) timer[HatchTimer] = 1;
  // r is 0 here, so the carrier moves only in x: the speed rises to 149 * 0.0026, about 0.39, then
  // falls back to 0.0026 at t 399.
  if (100 <= t && t <= 249) DriftCarrier(R(t - 100) * Real(0.0026), R(0), true);
  // From t 127 the hatch timer is pinned at 40 each frame, so it never counts on toward closing.
  if (t >= 127) timer[HatchTimer] = 40;
  if (t == 180) timer[RadarTimer] = 1;
  if (250 <= t && t <= 399) DriftCarrier(R(400 - t) * Real(0.0026), R(0), true);
  if (t == 289) enemy.alive[Core] = 1;
  if (t == 290) {
    timer[WeaponTimerA] = 1;
    SetTargetSide(ScrollSide(deckScrollY));
    // scoreSeed mod 44, divided by 22, gives 0 or 1 for a non-negative seed.
    bossAuxFlag = ModTrunc(scoreSeed, 44) / 22;
  }
  if (t == 600 + 120 * EX) {
    timer[WeaponTimerB] = 1;
    SetTargetSide(ScrollSide(deckScrollX));
    bossAuxFlag = 0;
  }
  if (t == 3200) CarrierTimeOut();
}

void RunPhase4Timeline(int t) {
  const int L = bossTimeLimit;
  int* timer = bossAttackTimers;
  if (t == 0) {
    bulletVanishTimer += 12;
    // The homing mines are cleared as well, since this phase does not go through OpenPhase.
    for (int row = MineFirstRow; row < MineFirstRow + MineCount; ++row) enemy.alive[row] = enemy.age[row] = 0;
    for (const int row : {Core, Bridge}) {
      enemy.flashTimer[row] = 0;
      enemy.alive[row] = 0;
    }
    enemy.lockOnTarget[Core] = -1;
    bossGauge = 0;
    bossGaugeTimer = 10000000;
    bossFightActive = 0;
    timer[WeaponTimerA] = timer[WeaponTimerB] = timer[WeaponTimerC] = 0;
  }
  // The hatches are held at 40 until L + 20, when they are stopped along with the radar and the
  // cannon recoil is zeroed.
  if (t < L + 20) timer[HatchTimer] = 40;
  if (t == L + 20) {
    timer[RadarTimer] = timer[HatchTimer] = 0;
    enemy.x[Cv117RecoilRow] = enemy.y[Cv117RecoilRow] = R(0);
  }
  // The carrier sails up and to the right while the gauge is away; it does
  // not sail right beyond deck scroll 139.
  const bool moveX = deckScrollX < R(139);
  // The step rises from 0.0030833 at L + 116 to 119 * 0.0030833, about 0.37, at L + 234. It then
  // falls back, always with 0.31 of it applied upward.
  if (L + 116 <= t && t <= L + 234) DriftCarrier(R(t - L - 115) * Real(0.0030833), Real(0.31), moveX);
  if (L + 235 <= t && t <= L + 354) DriftCarrier(R(L + 355 - t) * Real(0.0030833), Real(0.31), moveX);
  if (t == L + 115) {
    // The gauge is refilled, the cannon schedule starts, and the core and bridge ages that time
    // the two cannons restart from 0.
    bossGaugeMax = bossGauge = 55000;
    bossGaugeTimer = 1;
    timer[CannonSchedule] = 1;
    bossAuxValue = -1;
    enemy.age[Core] = enemy.age[Bridge] = 0;
  }
  if (t == L + 246) {
    enemy.alive[Core] = 1;
    bossFightActive = 1;
  }
  if (t == L + 2515) CarrierTimeOut();
}

}  // namespace

void RunPhase2Block(const CarrierOrigin& o) {
  const int t = bossCounters[Phase2Clock];
  RunPhase2Timeline(t);
  RunBridgeDestruction(o, t);
  // Intensity is 1 on Extreme or from the second pass on.
  bossIntensity = extremeFlag + bossCycleCount > 0 ? 1 : 0;
  RunPhase2Weapons(o);
  // The clock is counted last, so the timeline, the destruction and the weapons all see the same t
  // this frame.
  bossCounters[Phase2Clock] += 1;
}

void RunPhase3Block(const CarrierOrigin& o) {
  const int t = bossCounters[Phase3Clock];
  RunPhase3Timeline(t);
  RunDeckDestruction(o, t);
  bossIntensity = extremeFlag;
  RunPhase3Weapons(o);
  bossCounters[Phase3Clock] += 1;
}

void RunPhase4Block(const CarrierOrigin& o) {
  const int t = bossCounters[Phase4Clock];
  RunPhase4Timeline(t);
  RunHullDestruction(o, t);
  // This block runs no weapons; the phase-4 cannons are run by their own step.
  bossCounters[Phase4Clock] += 1;
}
