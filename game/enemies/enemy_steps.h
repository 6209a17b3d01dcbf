// The shared steps of the enemy types. Every type routine walks its rows and
// calls these helpers in its own order: sides, lock-on, hit tests with their
// damage window and flash rule, the destruction, explosions, scripted dying
// explosions, bullets, fans and turns. The helpers pass values to the engine
// through the EngineScratch cells exactly as the engine's helpers expect, so
// a type keeps the order of its steps and the cells later hashes read.
#pragma once

#include <cstdint>

#include "game/core/real.h"

// Exact constants (folded at build time, not rounded per operation).
constexpr Real PiTimes(Real factor) { return Real(kPi.Value() * factor.Value()); }

// The value of an owner that credits nobody.
constexpr int NobodySide = 2;

// ---- Sides ----
// The side a hash picks: hash % playerCount + firstPlayer, never negative and
// never a missing side.
int SideFromHash(int32_t hash);
// The side the row aims at this frame: firstPlayer with one player, the row's
// targetPlayer with two.
int AimSide(int slot);
// atan2 from the screen point (fromX, fromY) to the ship of the row's aim side.
Real AimAngle(int slot, Real fromX, Real fromY);
// The side the row's second weapons aim at: firstPlayer with one player, the
// side other than the row's targetPlayer with two.
int OtherSide(int slot);
// atan2 from the screen point (fromX, fromY) to the ship of the side.
Real AngleToSide(int side, Real fromX, Real fromY);
// The side credited by the row's stored killer, or NobodySide.
int CreditedSide(int slot);
// The active sides: firstPlayer .. firstPlayer + playerCount - 1, bounded to 0..1.
int FirstActiveSide();
int EndActiveSide();

// ---- Difficulty ----
// The terms of the types first met in stage 2: the difficulty flags (none
// set is Hard) and the stage term stageNumber / 5 (1 in stage 5).
struct DifficultyTerms {
  int E, N, V, X;  // easyFlag, normalFlag, veryHardFlag, extremeFlag
  int F;           // stageNumber / 5
};
DifficultyTerms SecondGenerationTerms();

// ---- Spawns ----
// A spawn into the first free row of a range: the lowest row of first ..
// first + count - 1 whose alive is exactly 0 gets age 0, no lock-on target
// and alive 1 (the schedule writes the rest); foundIndex keeps its index
// within the range, or count when no row is free. Returns that index, or -1
// when none is free (the spawn is dropped for this frame).
int SpawnInFreeRow(int first, int count);
// The same with the highest free row of the range (foundIndex -1 when none
// is free).
int SpawnInTopFreeRow(int first, int count);

// ---- Walk ----
// Starts a row of the walk: instanceIndex = n, currentSlot = first + n; returns the slot.
int BeginRow(int first, int n);
// age + 1 and liveCount + 1.
void AdvanceAge(int slot);
// The ageing of every type: age + 1 and liveCount + 1; at 10001 the lock-on
// index is dropped (the target was freed at the destruction), at 20001 the
// row is freed.
void AgeRow(int slot);
// Leaving: alive 0, age 0 and the lock-on target released.
void DropRow(int slot);
// A row whose alive is 0 gets age 0.
void SettleFreeRow(int slot);
// After the walk: the type's flag falls when no row was alive.
void EndWalk(int& activeFlag);
// The largest alive value: "any row above 0".
constexpr int AnyAlive = 0x7fffffff;
// One call of a type over its rows first .. first + count - 1: liveCount = 0;
// for every row instanceIndex and currentSlot move to it and run(n) works it
// when its alive lies in minAlive .. maxAlive; instanceIndex ends at count;
// then EndWalk.
void WalkRows(int first, int count, int minAlive, int maxAlive, void (*run)(int), int& activeFlag);

// ---- Lock-on ----
// When the row holds no target (-1): the first free LockOnTarget with the
// size; none free: the row stays without one.
void TakeLockOnTarget(int slot, int size);
// When the row holds a live target: seen this frame, at the screen point (x, y).
void RefreshLockPoint(int slot, Real x, Real y);
// Releases the row's target when it holds one (ReleaseLockOnTarget).
void ReleaseTarget(int slot);
// Frees the row's target when it holds one (in use 0; the options' locks on
// it are left to lapse) and sets the row's lockOnTarget to -1.
void FreeTarget(int slot);

// ---- Hit tests ----
// The flash rule: a flash starts only when none runs (and never with the
// no-flash setting).
void StartFlash(int slot);
// After a helper: on hitResult 1, the damage inside the window and the flash.
void TakeHit(int slot, bool damageWindow);
// Lock shots, then normal shots, against the screen box; each while the row's
// hit points are above 0 and its shots are alive.
void TestShotBox(int slot, Real x0, Real y0, Real x1, Real y1, bool damageWindow);
// Body contact with the screen box; a contact starts the flash of flashSlot
// (-1: none).
void TestContactBox(Real x0, Real y0, Real x1, Real y1, int flashSlot);
// The bombs at the point (x play field, y world), while hit points are above 0.
void TestBombs(int slot, Real x, Real y, bool damageWindow);
// flashTimer - 1 while above 0.
void CountDownFlash(int slot);
// True when the ship of an active side lies within the squared distance d2
// of the screen point (x, y).
bool ShipWithin(Real x, Real y, Real d2);
// The point-blank rule of the small craft: a ship firing right behind the
// row's screen point destroys it at once, credited to that side (the lock
// shot tested second wins).
void ApplyPointBlankRule(int slot, Real x, Real screenY);
// The same rule where the normal shot wins: the lock shot counts only for a
// side that is not firing its normal shot.
void ApplyPointBlankRuleNormalFirst(int slot, Real x, Real screenY);

// ---- Destruction ----
// The full-lock test: when the row's target is the killer's full lock and its
// last centre hit, the banner and the bonus for the next cancel.
void TestFullLock(int slot, int bonus);
// The same with scratchInt0 = the target index before the bonus is awarded.
void TestFullLockHanded(int slot, int bonus);
// Stop-then-play of a SoundEffectTable slot.
void PlayEnemySound(int soundSlot);
// The bullet cancel of a death in the screen box; returns the destruction
// multiplier count (hitResult).
int CancelOnKill(Real x0, Real y0, Real x1, Real y1);
// The same cells for a death that may not cancel: the box and hitResult 1
// are written either way, the cancel runs only when cancels is true.
int CancelOnKillWhen(bool cancels, Real x0, Real y0, Real x1, Real y1);
// The kill score of the killer: base x count after a lock-shot kill (with the
// popup at (popupX screen, popupY world) when count is above 1), else base.
void ScoreKill(int base, int count, Real popupX, Real popupY);
// The same with a base of its own for the lock-shot kill and for the others.
void ScoreKillSplit(int lockBase, int plainBase, int count, Real popupX, Real popupY);

// The destruction of a row: full-lock test, killer stored, target released,
// death sound, flash 0, kill count (only when countKill: a first destruction
// that leaves a second life does not count), cancel and score. Returns the
// destruction multiplier count.
struct Destruction {
  int bonus;       // full-lock bonus value
  int sound;       // SoundEffectTable slot
  Real box[4];     // cancel box (screen)
  int base;        // score
  Real popupX;     // popup point (screen x, world y)
  Real popupY;
};
int DestroyRow(int slot, const Destruction& d, bool countKill = true);

// The death step of the types first met in stage 2: the full-lock test with
// the target index handed over in scratchInt0, killer stored, the death age,
// the target released and lockOnTarget -1 whatever its state, death sound
// (-1: none), flash 0, kill count, runTally + weight, cancel and score.
// Returns the destruction multiplier count.
int DestroyRowAt(int slot, const Destruction& d, int deathAge, int tallyWeight);

// ---- A stage boss's wander ----
// The box a boss wanders in (play-field x, world y of its reference point).
struct WanderBox {
  Real left, right, top, bottom;
};
// A new bossTargetHeading when the point (x, y) lies beyond an edge of the
// box while the target heading points away from it: back toward the box,
// turned by up to 40 256ths of a turn by a hash of sceneFrame, scoreSeed,
// topMultiplier and the boss clock. The right, left, bottom and top edges
// are tested in that order, a later one overriding an earlier one.
void ChooseWanderHeading(Real x, Real y, const WanderBox& box, int clock);
// The same rule with the hashes of the four turns given (the right, left,
// bottom and top edges' in that order), for a type that mixes other inputs.
struct WanderHashes {
  int32_t right, left, bottom, top;
};
void ChooseWanderHeadingWith(Real x, Real y, const WanderBox& box, const WanderHashes& h);

// ---- A stage boss's death ----
// The cues that every stage boss's death sequence shares at its counter c:
// the rumble of explosions (sound slot 56 every 10 frames in 61..259, slots
// 14 and 13 in 64..255), the dialogue window at 95, the screen burst at 251,
// the final explosions' counter (bossEndCounter 992) at 271 with the white
// overlay, bossPhase 4, the window closed and explosion entries 0 to 49 freed
// (the last ten stay), and the stage clear at 375. A boss with a longer
// death has the burst, the final counter and the stage clear delay frames
// later.
void RunBossDeathCues(int c, int delay = 0);
// The ring of the final explosion: six explosions round (cx + 50, cy + 30)
// and four round (cx + 20, cy + 20) (world), fanning outward, without
// byproducts, credited to the row's stored killer.
void RunFinalExplosionRing(int slot, Real cx, Real cy);

// ---- Explosions ----
// SpawnExplosion with every input cell set (world position).
void SpawnExplosionAt(Real x, Real y, int kind, Real angle, Real speed, int owner, int noByproducts);
// The same with paramCount written first (SpawnExplosion ignores it, later
// code reads the cell as it is left).
void SpawnExplosionCounted(Real x, Real y, int kind, int count, Real angle, Real speed, int owner,
                           int noByproducts);

// SpawnSmokeCloud(start, count) with its input cells set (world position).
void SpawnSmokeCloudAt(int start, int count, int kind, Real x, Real y, Real angle, Real speed);

// A scripted explosion of a dying or wreck phase: at the row's age, at the
// base point plus the offset.
struct ScriptedExplosion {
  int age;
  int kind;
  Real dx, dy;
  Real angle;
  Real speed;
  int noByproducts;
};
// Runs the entries whose age is the row's age, in their listed order,
// credited to the row's stored killer.
void RunScriptedExplosions(int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY);
// The same keyed by a counter of the type's own in place of the age.
void RunScriptedExplosionsAt(int step, int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY);
// The entries whose age is `step`, credited to `owner` (a side, anything else
// nobody): for the types whose later explosions go to the frame's killer
// rather than the row's.
void RunScriptedExplosionsFor(int owner, int step, const ScriptedExplosion* list, int count, Real baseX, Real baseY);

// A scripted explosion with the paramCount written before it.
struct CountedExplosion {
  int age;
  int kind;
  int count;
  Real dx, dy;
  Real angle;
  Real speed;
  int noByproducts;
};
// Runs the entries whose age is the row's age, in their listed order,
// credited to the row's stored killer.
void RunCountedScript(int slot, const CountedExplosion* list, int count, Real baseX, Real baseY);
// The same keyed by a counter of the type's own in place of the age.
void RunCountedScriptAt(int step, int slot, const CountedExplosion* list, int count, Real baseX, Real baseY);

// The same with paramCount written before each entry, each at the point
// ((baseX + dx) + shiftX, baseY + dy).
void RunCountedExplosions(int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY, Real shiftX,
                          int paramCountValue);
// The same keyed by a counter of the type's own in place of the age.
void RunCountedExplosionsAt(int step, int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY,
                            Real shiftX, int paramCountValue);

// ---- Bullets ----
// The first free bullet below enemyBulletLimit; foundIndex = it, or the
// search's end when none is free (then -1). Every spawn searches, even one
// that drops its bullet afterwards.
int FindFreeEnemyBullet();
// The last free bullet below enemyBulletLimit, searched downward; entry 0 is
// never taken. foundIndex = it, or 0 when none is free (then -1).
int FindLastFreeEnemyBullet();
// The same down to lowest (0 takes entry 0 too); foundIndex = it, or
// lowest - 1 when none is free (then -1).
int FindLastFreeEnemyBulletDownTo(int lowest);
// The first entry of state[0 .. end - 1] that is 0; foundIndex = it, or end
// when none is (then -1).
int FindFirstFree(const int* state, int end);
// Fills bullet i (live, state 1) and raises enemyBulletsActive.
void PlaceBullet(int i, Real x, Real y, Real angle, Real speed, int type);
// Writes the fields of bullet i without starting it (state untouched).
void WriteBullet(int i, Real x, Real y, Real angle, Real speed, int type);
// Starts bullet i (state 1) and raises enemyBulletsActive.
void LaunchBullet(int i);
// Search and fill: the bullet leaves r pixels from the muzzle along its
// angle. Returns the index, or -1 when the pool is full.
int FireBullet(Real muzzleX, Real muzzleY, Real r, Real angle, Real speed, int type);
// The same with the bullet's param written.
int FireBulletParam(Real muzzleX, Real muzzleY, Real r, Real angle, Real speed, int type, int param);
// Angle k of a fan of count bullets, spread apart, centred with integer halving.
Real FanAngleHalved(Real centre, int count, int k, Real spread);
// Angle k of a symmetric fan: centre - (count - 1) x half + 2k x half.
Real FanAngle(Real centre, int count, int k, Real half);
// Angle k of a fan of count directions spread apart: centre - spread x
// (count - 1) / 2 + k x spread.
Real FanAngleSpread(Real centre, int count, int k, Real spread);

// ---- Routes ----
// A route rule by age range: while from < age < to (both ends excluded) the
// speed and the heading change by their steps (a zero step leaves the value
// untouched).
struct AgeRule {
  int from, to;
  Real speedStep;
  Real headingStep;
};
// Applies the rules in their listed order.
void ApplyAgeRules(int slot, int age, const AgeRule* rules, int count);
// x += speed cos(heading), y += speed sin(heading).
void MoveByHeading(int slot);

// ---- Turning ----
// h moved by one period to lie within half a period of t (Real headings in
// radians, integer headings in 256ths of a turn).
template <typename T>
T WrapNear(T h, T t, T period, T half) {
  if (h - t > half) return h - period;
  if (t - h > half) return h + period;
  return h;
}
// + step when t - step is above h, - step when t + step is below h, else h.
template <typename T>
T StepToward(T h, T t, T step) {
  if (t - step > h) return h + step;
  if (t + step < h) return h - step;
  return h;
}
// Turned toward t by at most step (reaches t when closer).
Real StepTowardAtMost(Real h, Real t, Real step);
// h + 2 pi when t - h is above pi, then h - 2 pi when h - t is above pi
// (tested in that order, each on the value left by the one before).
Real WrapUpThenDown(Real h, Real t);

// ---- Drawing ----
// The image of a body: its pre-drawn flash twin while the flash is odd and
// those images are used.
int FlashImage(int image, int flashImage, int flashTimer);
