// What Gadget's own files share: its rows, the names of its bossCounters and
// bossAttackTimers, its sound and image slots, and the steps that one file
// runs for another.
#pragma once

#include "game/core/real.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage2/gadget.h"

constexpr int GadgetCoreRow = BossCoreRow;
constexpr int GadgetFrontPodRow = 11;  // upper right of the craft
constexpr int GadgetRearPodRow = 12;   // lower left of the craft
constexpr int GadgetLastRow = BossPartLastRow;

// bossCounters elements (GadgetWreckCounter, 2, is in stage2_parts.h).
enum GadgetCounter : int {
  GadgetCycleCounter = 0,       // the first form's attack cycle
  GadgetSecondFormCounter = 1,  // frames of the second form
  GadgetEscapeCounter = 3,      // 0, then frames since the time limit was reached
};

// bossAttackTimers elements.
enum GadgetTimer : int {
  SpiralTimer = 0,     // second form
  TwinShotTimer = 1,   // second form
  GunVolleyTimer = 3,  // first form
  RingBurstTimer = 4,  // first form: rings and gun bursts
  FanVolleyTimer = 5,  // first form
  HatchTimer = 8,      // 1.. opens, 10000.. closes
  ReconfigTimer = 9,   // the hull's change at the second form
};

// Phases (bossPhase).
constexpr int GadgetFirstForm = 0;
constexpr int GadgetSecondForm = 1;
constexpr int GadgetWreck = 2;

// The gauge: the second form's life, and both forms together.
constexpr int GadgetSecondFormLife = 27000;
constexpr int GadgetGaugeFull = 75000;

// SoundEffectTable slots.
constexpr int RotorSound = 37;        // rotor.ogg
constexpr int PodDownSound = 10;      // expl5.ogg
constexpr int CoreDownSound = 11;     // expl6.ogg, also the crash
constexpr int ShedSound = 19;         // expl23.ogg
constexpr int BurningSound = 15;      // expl11.ogg
constexpr int GroundHitSound = 32;    // expl19.ogg
constexpr int HangarBlastSound = 20;  // expl25.ogg

// The core's screen x, world y and age.
inline Real GadgetX() { return enemy.x[GadgetCoreRow]; }
inline Real GadgetY() { return enemy.y[GadgetCoreRow]; }
inline int GadgetAge() { return enemy.age[GadgetCoreRow]; }
// True while the core is younger than its time limit: attacks, their timers
// and the hit tests stop from the limit on.
inline bool GadgetInTime() { return GadgetAge() < bossTimeLimit; }

// Frees every lock-on target still held by rows 10 to 12 (in use 0, the
// option locks left alone) and sets their lockOnTarget to -1.
void DropGadgetLockTargets();

// The work of the current form (step 18 of the frame) and the final
// explosion (step 19).
void RunGadgetFirstForm();
void RunGadgetSecondForm();
void RunGadgetWreck();
void RunGadgetFinalExplosion();

// The volleys of each form.
void FireGadgetFirstFormVolleys();
void FireGadgetSecondFormVolleys();

// Drawing (shadow, flames, smoke, hull) and the scripted explosions.
void DrawGadget();
void SpawnGadgetPodBursts();
void SpawnGadgetScatterExplosion(Real angle, int noByproducts);
void SpawnGadgetShedBurst(int c1);
void SpawnGadgetCrashBursts(int c2);
