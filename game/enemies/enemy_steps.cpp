// The shared steps of the enemy types.
#include "game/enemies/enemy_steps.h"

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/scoring.h"
#include "game/engine/stage_clear.h"

// ---- Sides ----

int SideFromHash(int32_t hash) {
  // With two players the hash goes through SideOf; with one the hash is not read at all and
  // firstPlayer's side is returned.
  if (playerCount >= 2) return SideOf(hash);
  return SideOf(firstPlayer);
}

int AimSide(int slot) {
  // targetPlayer is read only with two players, so a one-player game aims every row at firstPlayer
  // whatever its targetPlayer holds.
  if (playerCount >= 2) return SideOf(enemy.targetPlayer[slot]);
  return SideOf(firstPlayer);
}

Real AimAngle(int slot, Real fromX, Real fromY) { return AngleToSide(AimSide(slot), fromX, fromY); }

int OtherSide(int slot) {
  // With two players, 1 - targetPlayer swaps the sides: a row targeting 0 gets 1 and one targeting
  // 1 gets 0.
  if (playerCount >= 2) return SideOf(1 - enemy.targetPlayer[slot]);
  return SideOf(firstPlayer);
}

Real AngleToSide(int side, Real fromX, Real fromY) {
  // The side goes through SideOf before it indexes the player arrays.
  side = SideOf(side);
  return Atan2(player.y[side] - fromY, player.x[side] - fromX);
}

// enemy.killer is written by DestroyRow and DestroyRowAt; any value that fails IsSide credits
// NobodySide (2), which later explosions carry as their owner.
int CreditedSide(int slot) { return IsSide(enemy.killer[slot]) ? enemy.killer[slot] : NobodySide; }

// A negative firstPlayer is clamped to 0 so loops over sides start at a valid index.
int FirstActiveSide() { return firstPlayer < 0 ? 0 : firstPlayer; }

int EndActiveSide() {
  // Example: firstPlayer 1 and playerCount 2 give 3, which is cut to SideCount.
  const int end = firstPlayer + playerCount;
  return end > SideCount ? SideCount : end;
}

// ---- Difficulty ----

DifficultyTerms SecondGenerationTerms() { return {easyFlag, normalFlag, veryHardFlag, extremeFlag, stageNumber / 5}; }

// ---- Spawns ----

namespace {

// Row first + i of a spawn: age 0, no lock-on target, alive 1; foundIndex = i.
int TakeSpawnRow(int first, int i) {
  // The caller gets i, the index within the range, not the table row first + i; foundIndex holds
  // the same value.
  const int row = first + i;
  foundIndex = i;
  enemy.age[row] = 0;
  // Starting at -1 lets TakeLockOnTarget, which acts only on -1, give the new row a fresh target.
  enemy.lockOnTarget[row] = -1;
  enemy.alive[row] = 1;
  return i;
}

}  // namespace

int SpawnInFreeRow(int first, int count) {
  for (int i = 0; i < count; ++i) {
    // Only alive exactly 0 counts as free, so a row with any other alive value is never reused
    // here.
    if (enemy.alive[first + i] == 0) return TakeSpawnRow(first, i);
  }
  // On failure foundIndex is count here but -1 in SpawnInTopFreeRow, so code reading foundIndex
  // afterwards must know which search ran.
  foundIndex = count;
  return -1;
}

int SpawnInTopFreeRow(int first, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (enemy.alive[first + i] == 0) return TakeSpawnRow(first, i);
  }
  foundIndex = -1;
  return -1;
}

// ---- Walk ----

int BeginRow(int first, int n) {
  // These two cells are the walk's shared cursors that other helpers and the type routines read.
  instanceIndex = n;
  currentSlot = first + n;
  return currentSlot;
}

void AdvanceAge(int slot) {
  enemy.age[slot] += 1;
  // liveCount is zeroed by WalkRows, so it counts the rows aged during this walk; EndWalk lowers
  // the type's flag when it stays 0.
  liveCount += 1;
}

void AgeRow(int slot) {
  AdvanceAge(slot);
  // Both tests use equality, so each fires once, on the frame the age passes its constant; the
  // pool entry itself is not touched here.
  if (enemy.age[slot] == SecondLifeAge + 1) enemy.lockOnTarget[slot] = -1;
  if (enemy.age[slot] == DyingAge + 1) enemy.alive[slot] = 0;
}

void DropRow(int slot) {
  // Leaving clears the row and gives its target back in one step, so the row cannot keep a lock-on
  // entry after it goes.
  enemy.alive[slot] = 0;
  enemy.age[slot] = 0;
  ReleaseTarget(slot);
}

void SettleFreeRow(int slot) {
  if (enemy.alive[slot] == 0) enemy.age[slot] = 0;
}

void EndWalk(int& activeFlag) {
  // activeFlag is only lowered here, never raised; raising it is left to the spawn side.
  if (liveCount == 0) activeFlag = 0;
}

void WalkRows(int first, int count, int minAlive, int maxAlive, void (*run)(int), int& activeFlag) {
  liveCount = 0;
  // The cursors move over every row, the skipped ones too, and the instance
  // cursor ends one past the last row.
  for (int n = 0; n < count; ++n) {
    BeginRow(first, n);
    // alive is read before run, so the row is chosen by its state at the start of its turn even if
    // run changes it.
    const int alive = enemy.alive[first + n];
    // Example: minAlive 1 with maxAlive AnyAlive works every row whose alive is above 0. run gets
    // n, not the slot; the slot is in currentSlot.
    if (minAlive <= alive && alive <= maxAlive) run(n);
  }
  // The loop leaves instanceIndex at count - 1, so it is moved one past the last row here.
  instanceIndex = count;
  EndWalk(activeFlag);
}

// ---- Lock-on ----

void TakeLockOnTarget(int slot, int size) {
  // A row that already holds a target keeps it, so calling this every frame takes at most one
  // entry.
  if (enemy.lockOnTarget[slot] != -1) return;
  // The lowest free entry wins; when every entry is in use the row stays at -1 and the next call
  // tries again.
  for (int t = 0; t < LockOnTargetCapacity; ++t) {
    if (lockOnTarget.inUse[t] != 0) continue;
    lockOnTarget.inUse[t] = 1;
    enemy.lockOnTarget[slot] = t;
    lockOnTarget.size[t] = size;
    return;
  }
}

void RefreshLockPoint(int slot, Real x, Real y) {
  const int t = enemy.lockOnTarget[slot];
  // Nothing is written for a row without a target, so its lock point simply is not refreshed.
  if (!IsLockOnTarget(t)) return;
  lockOnTarget.seenThisFrame[t] = 1;
  lockOnTarget.x[t] = x;
  lockOnTarget.y[t] = y;
}

void ReleaseTarget(int slot) { ReleaseLockOnTarget(slot); }

void FreeTarget(int slot) {
  const int t = enemy.lockOnTarget[slot];
  // Unlike ReleaseTarget this clears inUse directly; an index outside the pool is not touched, but
  // the row is reset to -1 either way.
  if (t >= 0 && t < LockOnTargetCapacity) lockOnTarget.inUse[t] = 0;
  enemy.lockOnTarget[slot] = -1;
}

// ---- Hit tests ----

void StartFlash(int slot) {
  // With noDamageFlash 0 the test is flashTimer == 0, i.e. no flash running; with 1 it needs the
  // timer at exactly 100. The start value 4 counts down 3, 2, 1, and FlashImage picks the flash
  // image on the odd values 3 and 1.
  if (enemy.flashTimer[slot] == 100 * noDamageFlash) enemy.flashTimer[slot] = 4;
}

void TakeHit(int slot, bool damageWindow) {
  // Only a result of exactly 1 from the engine helper counts as a hit.
  if (hitResult != 1) return;
  // Outside the damage window a hit still flashes but takes no hit points.
  if (damageWindow) enemy.hitPoints[slot] -= damageOut;
  StartFlash(slot);
}

void TestShotBox(int slot, Real x0, Real y0, Real x1, Real y1, bool damageWindow) {
  // The engine's shot helpers read currentSlot and the box from these cells.
  currentSlot = slot;
  paramX = x0;
  paramY = y0;
  paramX2 = x1;
  paramY2 = y1;
  hitResult = 0;
  // The hit points are read again before the normal shots, so a lock shot that drops them to 0 or
  // below keeps the normal shots from testing this row.
  if (lockShotsAlive > 0 && enemy.hitPoints[slot] > 0) {
    HitByLockShots();
    TakeHit(slot, damageWindow);
  }
  // Cleared again so a lock-shot hit is not taken a second time as a normal-shot hit.
  hitResult = 0;
  if (normalShotsAlive > 0 && enemy.hitPoints[slot] > 0) {
    HitByNormalShots();
    TakeHit(slot, damageWindow);
  }
}

// currentSlot is not written here; contact concerns the players, and flashSlot only chooses whose
// flash starts.
void TestContactBox(Real x0, Real y0, Real x1, Real y1, int flashSlot) {
  paramX = x0;
  paramY = y0;
  paramX2 = x1;
  paramY2 = y1;
  hitResult = 0;
  TouchPlayers();
  if (hitResult == 1 && flashSlot >= 0) StartFlash(flashSlot);
}

void TestBombs(int slot, Real x, Real y, bool damageWindow) {
  currentSlot = slot;
  // The cells are written before the hit-point test, so a row already at 0 leaves hitResult 0 and
  // its point in the cells.
  hitResult = 0;
  paramX = x;
  paramY = y;
  if (enemy.hitPoints[slot] <= 0) return;
  HitByBombs();
  TakeHit(slot, damageWindow);
}

void CountDownFlash(int slot) {
  if (enemy.flashTimer[slot] > 0) enemy.flashTimer[slot] -= 1;
}

bool ShipWithin(Real x, Real y, Real d2) {
  for (int side = FirstActiveSide(); side < EndActiveSide(); ++side) {
    const Real dx = player.x[side] - x;
    const Real dy = player.y[side] - y;
    // The test is strict: a ship at dx 3, dy 4 with d2 25 is not within.
    if (dx * dx + dy * dy < d2) return true;
  }
  return false;
}

namespace {

// The point-blank rule of both kinds: with lockAfterNormal the lock shot is
// tested after the normal shot and wins; without, it counts only when the
// normal shot does not.
void PointBlank(int slot, Real x, Real screenY, bool lockAfterNormal) {
  for (int side = FirstActiveSide(); side < EndActiveSide(); ++side) {
    // Checked on every pass, so once the first side in order destroys the row, the next side is
    // not tested and the credit stays with the first.
    if (enemy.hitPoints[slot] <= 0) return;
    // The window runs from 10 left to 130 right of the ship and 80 above to 80 below it, in screen
    // coordinates.
    const bool ahead = player.x[side] - Real(10) < x && x < player.x[side] + Real(130) &&
                       player.y[side] - Real(80) < screenY && screenY < player.y[side] + Real(80);
    if (!ahead) continue;
    const bool normal = player.normalFireTimer[side] > 0;
    if (normal) {
      enemy.hitPoints[slot] = 0;
      // Only the frame's global killer is set; the row's own killer is stored when the destruction
      // step runs.
      killer = side;
      player.killedByLockShot[side] = 0;
    }
    // For a side firing both shots: with lockAfterNormal this block overwrites the normal credit
    // and killedByLockShot ends 1; without it, it is skipped and the normal credit stays.
    if (player.lockShotFrames[side] > 0 && (lockAfterNormal || !normal)) {
      enemy.hitPoints[slot] = 0;
      killer = side;
      player.killedByLockShot[side] = 1;
    }
  }
}

}  // namespace

void ApplyPointBlankRule(int slot, Real x, Real screenY) { PointBlank(slot, x, screenY, true); }

void ApplyPointBlankRuleNormalFirst(int slot, Real x, Real screenY) { PointBlank(slot, x, screenY, false); }

// ---- Destruction ----

namespace {

// The row's target when it is the killer's full lock and last centre hit, else -1.
int FullLockedTarget(int slot) {
  if (!IsSide(killer)) return -1;
  const int t = enemy.lockOnTarget[slot];
  if (t < 0 || t >= LockOnTargetCapacity) return -1;
  // The target must be both the killer's full lock and its last centre hit; either alone gives -1.
  if (player.fullLockTarget[killer] != t || player.lastCentreHitTarget[killer] != t) return -1;
  return t;
}

void AwardFullLockAt(int t, int bonus) {
  paramX = lockOnTarget.x[t];
  // Lock points are screen positions, so adding cameraY turns the y into a world position for the
  // award.
  paramY = lockOnTarget.y[t] + cameraY;
  paramCount = bonus;
  AwardFullLockBonus();
}

}  // namespace

void TestFullLock(int slot, int bonus) {
  const int t = FullLockedTarget(slot);
  if (t >= 0) AwardFullLockAt(t, bonus);
}

void TestFullLockHanded(int slot, int bonus) {
  const int t = FullLockedTarget(slot);
  if (t < 0) return;
  // scratchInt0 is written before the award so the bonus routine can read the target index.
  scratchInt0 = t;
  AwardFullLockAt(t, bonus);
}

void PlayEnemySound(int soundSlot) {
  // Any slot outside the table, -1 included, plays nothing, which is how a Destruction with sound
  // -1 stays silent.
  if (soundSlot < 0 || soundSlot >= SoundEffectSlotCount) return;
  RestartSound(soundEffect[soundSlot]);
}

int CancelOnKill(Real x0, Real y0, Real x1, Real y1) { return CancelOnKillWhen(true, x0, y0, x1, y1); }

int CancelOnKillWhen(bool cancels, Real x0, Real y0, Real x1, Real y1) {
  // hitResult starts at 1, so a death that does not cancel returns a count of 1.
  hitResult = 1;
  paramX = x0;
  paramY = y0;
  paramX2 = x1;
  paramY2 = y1;
  if (cancels) CancelBulletsOnKill();
  return hitResult;
}

void ScoreKill(int base, int count, Real popupX, Real popupY) { ScoreKillSplit(base, base, count, popupX, popupY); }

void ScoreKillSplit(int lockBase, int plainBase, int count, Real popupX, Real popupY) {
  if (!IsSide(killer)) return;
  // Example: lockBase 100 with count 3 adds 300 and shows a popup for 3; a kill not by lock shot
  // adds plainBase and ignores count.
  if (player.killedByLockShot[killer] == 1) {
    player.score[killer] = AddToScore(player.score[killer], Real(lockBase) * Real(count));
    if (count > 1) {
      paramX = popupX;
      paramY = popupY;
      // hitResult carries the multiplier into SpawnDestructionPopup.
      hitResult = count;
      SpawnDestructionPopup();
    }
  } else {
    player.score[killer] = AddToScore(player.score[killer], Real(plainBase));
  }
}

int DestroyRow(int slot, const Destruction& d, bool countKill) {
  // Runs before ReleaseTarget, while the row's lockOnTarget still names its target.
  TestFullLock(slot, d.bonus);
  // Stored so CreditedSide can credit the row's later explosions to the same side.
  enemy.killer[slot] = killer;
  ReleaseTarget(slot);
  PlayEnemySound(d.sound);
  enemy.flashTimer[slot] = 0;
  if (countKill) enemyKillCount += 1;
  // The cancel must come before the score because its count multiplies a lock-shot kill.
  const int count = CancelOnKill(d.box[0], d.box[1], d.box[2], d.box[3]);
  ScoreKill(d.base, count, d.popupX, d.popupY);
  return count;
}

int DestroyRowAt(int slot, const Destruction& d, int deathAge, int tallyWeight) {
  TestFullLockHanded(slot, d.bonus);
  enemy.killer[slot] = killer;
  // The age jumps to deathAge so the row's dying script, keyed by age, starts from there.
  enemy.age[slot] = deathAge;
  ReleaseTarget(slot);
  // Written after ReleaseTarget so the row ends at -1 whatever the release left.
  enemy.lockOnTarget[slot] = -1;
  PlayEnemySound(d.sound);
  enemy.flashTimer[slot] = 0;
  enemyKillCount += 1;
  // The weight adds to runTally only here; DestroyRow does not touch it.
  runTally += tallyWeight;
  const int count = CancelOnKill(d.box[0], d.box[1], d.box[2], d.box[3]);
  ScoreKill(d.base, count, d.popupX, d.popupY);
  return count;
}

// ---- A stage boss's wander ----

namespace {

// A turn of (h mod 80 - 40) 256ths of a turn.
Real WanderTurn(int h) { return Real(ModTrunc(h, 80) - 40) * kTwoPi / Real(256); }

}  // namespace

void ChooseWanderHeading(Real x, Real y, const WanderBox& box, int clock) {
  const int f = sceneFrame;
  const int c = clock;
  const int m = topMultiplier;
  const int s = scoreSeed;
  // Each edge's hash mixes sceneFrame, scoreSeed, topMultiplier and the clock with its own
  // multipliers and moduli, so the four turns differ.
  const WanderHashes h = {
      WrapAdd(WrapMul(5, WrapAdd(ModTrunc(f, 713), WrapMul(3, m))),
              WrapMul(2, WrapAdd(WrapMul(27, ModTrunc(s, 128)), c))),
      WrapAdd(WrapAdd(WrapMul(573, ModTrunc(s, 128)), 12 * ModTrunc(f, 351)), WrapAdd(WrapMul(13, c), WrapMul(27, m))),
      WrapAdd(WrapAdd(WrapMul(213, ModTrunc(s, 643)), 12 * ModTrunc(f, 251)), WrapAdd(WrapMul(32, c), WrapMul(14, m))),
      WrapAdd(WrapAdd(WrapMul(63, ModTrunc(s, 12)), 12 * ModTrunc(f, 241)), WrapAdd(WrapMul(45, c), WrapMul(61, m))),
  };
  ChooseWanderHeadingWith(x, y, box, h);
}

void ChooseWanderHeadingWith(Real x, Real y, const WanderBox& box, const WanderHashes& h) {
  // q is the target heading in 256ths of a turn; adding kTwoPi first keeps headings down to -2 pi
  // from going negative. Example: -pi/2 gives 192, 0 gives 256 and so 0.
  const int q = ModTrunc(TruncInt((kTwoPi + bossTargetHeading) / kTwoPi * Real(256)), 256);
  // q in 0..64 or from 192 means the heading points toward larger x, so the new one points back
  // near pi.
  if (x > box.right && ((0 <= q && q <= 64) || q >= 192)) bossTargetHeading = kPi + WanderTurn(h.right);
  if (x < box.left && 64 <= q && q <= 192) bossTargetHeading = WanderTurn(h.left);
  // q in 0..128 means the heading moves toward larger y, so past the bottom it turns to 1.5 pi; q
  // is not recomputed after an override, so at a corner both edges can fire.
  if (y > box.bottom && 0 <= q && q <= 128) bossTargetHeading = PiTimes(1.5) + WanderTurn(h.bottom);
  if (y < box.top && q >= 128) bossTargetHeading = kHalfPi + WanderTurn(h.top);
}

// ---- A stage boss's death ----

void RunBossDeathCues(int c, int delay) {
  constexpr int FreedExplosions = 50;
  // Plays at 70, 80 and so on up to 250: 19 times.
  if (60 < c && c < 260 && c % 10 == 0) PlayEnemySound(56);
  if (64 <= c && c <= 255) {
    const int m = c % 64;
    // Slot 14 plays at 64, 108, 128, 172, 192 and 236; slot 13 at 80, 88, 144, 152, 208 and 216.
    if (m == 0 || m == 44) PlayEnemySound(14);
    if (m == 16 || m == 24) PlayEnemySound(13);
  }
  if (c == 95) dialogueTimer = 1;
  if (c == 251 + delay) screenBurstTimer = 20;
  if (c == 271 + delay) {
    bossEndCounter = 992;
    whiteOverlayTimer = 80;
    bossPhase = 4;
    dialogueTimer = 0;
    for (int i = 0; i < FreedExplosions; ++i) explosion.state[i] = 0;
  }
  if (c == 375 + delay) stageClearTimer = 1;
}

void RunFinalExplosionRing(int slot, Real cx, Real cy) {
  const int owner = CreditedSide(slot);
  for (int i = 0; i < 6; ++i) {
    const Real a = Real(i) * PiTimes(0.2) - Real(1.5079644737231006);
    // edge is the smaller of i and 5 - i: 0, 1, 2, 2, 1, 0, so speeds run 2.4, 3.9, 5.4, 5.4, 3.9,
    // 2.4 with the middle of the ring fastest; kinds alternate 8 and 7.
    const int edge = i < 5 - i ? i : 5 - i;
    SpawnExplosionCounted(cx + Real(50) + Real(170) * Cos(a), cy + Real(30) + Real(120) * Sin(a), 8 - i % 2, 0, a,
                          Real(2.4) + Real(1.5) * Real(edge), owner, 1);
  }
  for (int i = 0; i < 4; ++i) {
    const Real a = Real(i) * PiTimes(0.2) + Real(1.7592918860102842);
    // The inner four alternate kinds 7 and 8, all at speed 1.4.
    SpawnExplosionCounted(cx + Real(20) + Real(170) * Cos(a), cy + Real(20) + Real(150) * Sin(a), 7 + i % 2, 0, a,
                          Real(1.4), owner, 1);
  }
}

// ---- Explosions ----

void SpawnSmokeCloudAt(int start, int count, int kind, Real x, Real y, Real angle, Real speed) {
  paramX = x;
  paramY = y;
  paramKind = kind;
  paramAngle = angle;
  paramSpeed = speed;
  SpawnSmokeCloud(start, count);
}

void SpawnExplosionAt(Real x, Real y, int kind, Real angle, Real speed, int owner, int noByproducts) {
  paramX = x;
  paramY = y;
  paramKind = kind;
  paramAngle = angle;
  paramSpeed = speed;
  // Any owner that is not a side is stored as NobodySide.
  paramOwner = IsSide(owner) ? owner : NobodySide;
  paramNoByproducts = noByproducts;
  SpawnExplosion();
}

void SpawnExplosionCounted(Real x, Real y, int kind, int count, Real angle, Real speed, int owner,
                           int noByproducts) {
  // Written before SpawnExplosionAt so the cell holds count when the spawn runs.
  paramCount = count;
  SpawnExplosionAt(x, y, kind, angle, speed, owner, noByproducts);
}


void RunScriptedExplosions(int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY) {
  RunScriptedExplosionsAt(enemy.age[slot], slot, list, count, baseX, baseY);
}

void RunScriptedExplosionsAt(int step, int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY) {
  RunScriptedExplosionsFor(CreditedSide(slot), step, list, count, baseX, baseY);
}

void RunScriptedExplosionsFor(int owner, int step, const ScriptedExplosion* list, int count, Real baseX, Real baseY) {
  for (int i = 0; i < count; ++i) {
    const ScriptedExplosion& e = list[i];
    // An entry fires only on the step equal to its age; entries sharing an age fire in the same
    // frame in list order.
    if (step != e.age) continue;
    SpawnExplosionAt(baseX + e.dx, baseY + e.dy, e.kind, e.angle, e.speed, owner, e.noByproducts);
  }
}

void RunCountedScript(int slot, const CountedExplosion* list, int count, Real baseX, Real baseY) {
  RunCountedScriptAt(enemy.age[slot], slot, list, count, baseX, baseY);
}

void RunCountedScriptAt(int step, int slot, const CountedExplosion* list, int count, Real baseX, Real baseY) {
  for (int i = 0; i < count; ++i) {
    const CountedExplosion& e = list[i];
    if (step != e.age) continue;
    // The owner is looked up again for each entry, from the row's stored killer.
    SpawnExplosionCounted(baseX + e.dx, baseY + e.dy, e.kind, e.count, e.angle, e.speed, CreditedSide(slot),
                          e.noByproducts);
  }
}

void RunCountedExplosions(int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY, Real shiftX,
                          int paramCountValue) {
  RunCountedExplosionsAt(enemy.age[slot], slot, list, count, baseX, baseY, shiftX, paramCountValue);
}

void RunCountedExplosionsAt(int step, int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY,
                            Real shiftX, int paramCountValue) {
  for (int i = 0; i < count; ++i) {
    const ScriptedExplosion& e = list[i];
    if (step != e.age) continue;
    // shiftX moves every entry, and paramCountValue is the same for all of them, since
    // ScriptedExplosion has no count of its own.
    SpawnExplosionCounted(baseX + e.dx + shiftX, baseY + e.dy, e.kind, paramCountValue, e.angle, e.speed,
                          CreditedSide(slot), e.noByproducts);
  }
}

// ---- Bullets ----

int FindFreeEnemyBullet() {
  int limit = enemyBulletLimit;
  // The limit is held to 0 .. EnemyBulletCapacity, so a bad enemyBulletLimit cannot search past
  // the pool.
  if (limit > EnemyBulletCapacity) limit = EnemyBulletCapacity;
  if (limit < 0) limit = 0;
  return FindFirstFree(enemyBullet.state, limit);
}

int FindLastFreeEnemyBullet() { return FindLastFreeEnemyBulletDownTo(1); }

int FindLastFreeEnemyBulletDownTo(int lowest) {
  int limit = enemyBulletLimit;
  if (limit > EnemyBulletCapacity) limit = EnemyBulletCapacity;
  if (lowest < 0) lowest = 0;
  // When limit is at or below lowest the loop does not run and the search fails.
  for (int i = limit - 1; i >= lowest; --i) {
    if (enemyBullet.state[i] != 0) continue;
    foundIndex = i;
    return i;
  }
  // Example: with lowest 1, a full pool leaves foundIndex 0.
  foundIndex = lowest - 1;
  return -1;
}

int FindFirstFree(const int* state, int end) {
  for (int i = 0; i < end; ++i) {
    if (state[i] == 0) {
      foundIndex = i;
      return i;
    }
  }
  foundIndex = end;
  return -1;
}

void PlaceBullet(int i, Real x, Real y, Real angle, Real speed, int type) {
  // Fields are written before the state goes to 1.
  WriteBullet(i, x, y, angle, speed, type);
  LaunchBullet(i);
}

void WriteBullet(int i, Real x, Real y, Real angle, Real speed, int type) {
  // An index outside the pool, such as -1 from a failed search, writes nothing.
  if (i < 0 || i >= EnemyBulletCapacity) return;
  enemyBullet.angle[i] = angle;
  enemyBullet.x[i] = x;
  enemyBullet.y[i] = y;
  enemyBullet.speed[i] = speed;
  enemyBullet.type[i] = type;
}

void LaunchBullet(int i) {
  if (i < 0 || i >= EnemyBulletCapacity) return;
  enemyBullet.state[i] = 1;
  enemyBulletsActive = 1;
}

int FireBullet(Real muzzleX, Real muzzleY, Real r, Real angle, Real speed, int type) {
  const int i = FindFreeEnemyBullet();
  // The bullet starts r along its angle: r 10 at angle 0 puts it 10 right of the muzzle.
  if (i >= 0) PlaceBullet(i, muzzleX + r * Cos(angle), muzzleY + r * Sin(angle), angle, speed, type);
  return i;
}

int FireBulletParam(Real muzzleX, Real muzzleY, Real r, Real angle, Real speed, int type, int param) {
  const int i = FireBullet(muzzleX, muzzleY, r, angle, speed, type);
  // param is written only when a bullet was found.
  if (i >= 0) enemyBullet.param[i] = param;
  return i;
}

Real FanAngleHalved(Real centre, int count, int k, Real spread) {
  // (count - 1) / 2 halves as an integer: count 4 gives 1, so angles run from centre - spread to
  // centre + 2 spread, off centre; odd counts are symmetric.
  return centre - Real((count - 1) / 2) * spread + Real(k) * spread;
}

Real FanAngle(Real centre, int count, int k, Real half) {
  // Example: count 3 with half h gives centre - 2h, centre and centre + 2h.
  return centre - Real(count - 1) * half + Real(2 * k) * half;
}

Real FanAngleSpread(Real centre, int count, int k, Real spread) {
  // Example: count 4 with spread s gives centre - 1.5s, - 0.5s, + 0.5s and + 1.5s.
  return centre - spread * Real(count - 1) / Real(2) + Real(k) * spread;
}

// ---- Routes ----

void ApplyAgeRules(int slot, int age, const AgeRule* rules, int count) {
  for (int i = 0; i < count; ++i) {
    const AgeRule& r = rules[i];
    // Example: from 10, to 20 applies at ages 11 to 19; overlapping rules add up in list order.
    if (!(r.from < age && age < r.to)) continue;
    if (r.speedStep != Real(0)) enemy.speed[slot] = enemy.speed[slot] + r.speedStep;
    if (r.headingStep != Real(0)) enemy.heading[slot] = enemy.heading[slot] + r.headingStep;
  }
}

void MoveByHeading(int slot) {
  enemy.x[slot] = enemy.x[slot] + enemy.speed[slot] * Cos(enemy.heading[slot]);
  enemy.y[slot] = enemy.y[slot] + enemy.speed[slot] * Sin(enemy.heading[slot]);
}

// ---- Turning ----

Real StepTowardAtMost(Real h, Real t, Real step) {
  const Real moved = StepToward(h, t, step);
  // StepToward returns h unchanged when it lies within step of t, so that case snaps to t.
  // Example: h 0, t 0.3, step 0.5 gives 0.3; t 1 gives 0.5.
  return moved == h ? t : moved;
}

Real WrapUpThenDown(Real h, Real t) {
  // Example: h -3, t 3: t - h is 6, so h becomes about 3.28; the second test then sees 0.28 and
  // leaves it.
  if (t - h > kPi) h = h + kTwoPi;
  if (h - t > kPi) h = h - kTwoPi;
  return h;
}

// ---- Drawing ----

int FlashImage(int image, int flashImage, int flashTimer) {
  // Both conditions are needed; without pre-drawn flash images the normal image is always used.
  return (preDrawnFlashImages > 0 && flashTimer % 2 != 0) ? flashImage : image;
}
