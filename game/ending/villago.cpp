// Villago's body: the frame order, the spawn frame with its change of
// difficulty, the entry, the lock-on target, the life taken from the gauge,
// the hit tests with their damage cuts, the phase changes with their scores,
// and the helpers its other files share (bullets, laser bombers, flight
// commands, its own bomb).
//
// One call runs: the spawn frame; the entry; the flight; the death clock;
// the move; lock-on, hits, phase change and gauge; the phase-burst effects
// and the breaking piece; the bits, the body, the hit ring and the blast's
// charge (until the wreck is hidden); the phase sequencer; the clocks.
#include "game/ending/villago.h"

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/state_digest.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"

int villagoPose = 0;
Real villagoDriftX;
int villagoThrust = 0;
Real villagoTrackSpeed;
int missilesOpened = 0;
int bitShieldCounter = 0;
Real villagoAimAngle;
int barrierGlow = 0;
int sweepSide = 0;
int villagoBitsActive = 0;
Real bitOrbitAngle;
Real bitAimAngles[6];
Real bitSweepAngle;

void ClearVillagoState() {
  villagoPose = villagoThrust = missilesOpened = bitShieldCounter = barrierGlow = sweepSide = 0;
  villagoBitsActive = 0;
  villagoDriftX = villagoTrackSpeed = villagoAimAngle = bitOrbitAngle = bitSweepAngle = Real(0);
  for (Real& a : bitAimAngles) a = Real(0);
}

void HashVillagoState(StateDigest& d) {
  d.Add(villagoPose, villagoDriftX, villagoThrust, villagoTrackSpeed, missilesOpened, bitShieldCounter);
  d.Add(villagoAimAngle, barrierGlow, sweepSide, villagoBitsActive, bitOrbitAngle, bitAimAngles, bitSweepAngle);
}

namespace {

using namespace villago_names;

constexpr int EntryEnd = 125;  // bossCounters[1]: Villago can be hit from here on
constexpr int BodyLockSize = 1800;
constexpr int FullLockBonus = 5;
constexpr int KillScore = 1400;

// ---- Spawn and entry ----

void SpawnVillago() {
  for (int i = 2; i < BossCounterCount; ++i) bossCounters[i] = 0;
  for (int& t : bossAttackTimers) t = 0;
  bossIntensity = bossCycleCount = 0;
  missilesOpened = 0;
  bossPhase = 0;
  bitShieldCounter = 0;
  ClearBossHitFlags();
  X() = R(520);
  Y() = R(-100);
  Speed() = R(10);
  Heading() = Real(1.49);
  for (int row = VillagoRow; row < EnemyCapacity; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.age[row] = 0;
    enemy.alive[row] = 0;
  }
  enemySpawnCount += 1;
  enemy.age[VgSegment] = NoSegmentAfterSpawn;
  // The rest of the run is played at Very Hard unless it is Extreme.
  if (extremeFlag == 0) {
    easyFlag = normalFlag = 0;
    veryHardFlag = 1;
  }
  const int limit = 280 + 90 * veryHardFlag + 920 * extremeFlag;
  enemyBulletLimit = limit < EnemyBulletCapacity ? limit : EnemyBulletCapacity;
  for (int& level : hitRing) level = 0;
  villagoThrust = 0;
  villagoPose = 0;
  laserBombersActive = 0;
  mercuriusMissilesActive = 0;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Down from the top on speed 10, slowing to a drift of 0.25 a frame, a turn
// upward at 87; the fight starts at 125.
void RunEntry(int t) {
  if (t < EntryEnd) {
    if (t >= 10 && t < 50) Speed() -= Real(0.11875);
    if (t >= 10 && t < 70) Speed() -= R(1) / R(12);
    if (t >= 87 && t < 97) {
      Heading() = Real(-1.65);
      Speed() += Real(0.1);
    }
    if (t >= 97 && t < 107) Speed() -= Real(0.1);
    if (t < 87) villagoPose = Clamp((t - 18) / 4 + 10, 10, 12);
    if (t >= 87 && t < 105) villagoPose = Clamp(12 - (t - 87) / 4, 10, 12);
    if (t >= 105 && t < 117) villagoPose = (t - 105) / 3 + 13;
  }
  if (t == EntryEnd) {
    enemy.x[VgTarget] = X();
    enemy.y[VgTarget] = Y();
    for (int side = 0; side < SideCount; ++side) player.hudCounterSnap[side] = 0;
    sceneSubFrame = 20000;
    enemy.alive[VillagoRow] = 1;
    bossFightActive = 1;
  }
}

// ---- Lock-on, life and hits ----

void RunLockOn() {
  if (enemy.alive[VillagoRow] > 0) {
    TakeLockOnTarget(VillagoRow, BodyLockSize);
    RefreshLockPoint(VillagoRow, X(), Y() - cameraY);
  }
  bossCoreLockTarget = enemy.lockOnTarget[VillagoRow];
  bossBombX = X() - R(130);
  bossBombY = Y() - R(170) + R(145 * (bossPhase / 2)) - cameraY;
}

int GaugeShareBelow() {
  if (bossPhase == 0) return Phase1GaugeTop;
  if (bossPhase == 1) return Phase2GaugeTop;
  return 0;
}

// The cut while a player's bomb runs in phases 0 and 1: two thirds.
int BombCut(int d) {
  if (bossPhase < 2 && bombActive > 0 && bossInvulnerable == 0) return d * 2 / 3;
  return d;
}

void TakeShotDamage(int d) {
  if (bossPhase == 2) {
    if (FirstInvulnerable() > 22 - 10 * extremeFlag) return;
    enemy.hitPoints[VillagoRow] -= d;
    if (extremeFlag > 0) enemy.hitPoints[VillagoRow] += d / 6;
    return;
  }
  enemy.hitPoints[VillagoRow] -= BombCut(d);
}

// The radius of the normal-shot circle; the lock shots' is smaller, the
// body's contact circle 0.625 of it.
Real NormalShotRadius() { return (Real(1.44) - Real(0.148) * R(bossPhase)) * R(160); }
Real LockShotRadius() { return (Real(1.34) - Real(0.134) * R(bossPhase)) * R(160); }

void TestShots() {
  const Real cx = X();
  const Real cy = Y() - cameraY;
  if (lockShotsAlive > 0) {
    hitResult = 0;
    paramX = cx;
    paramY = cy;
    paramRadius = LockShotRadius();
    HitByLockShotsCircle();
    if (hitResult == 1) {
      StartFlash(VillagoRow);
      TakeShotDamage(damageOut);
    }
  }
  if (normalShotsAlive > 0 && enemy.hitPoints[VillagoRow] > 0) {
    hitResult = 0;
    paramX = cx;
    paramY = cy;
    paramRadius = NormalShotRadius();
    HitByNormalShotsCircle();
    if (hitResult == 1) {
      StartFlash(VillagoRow);
      TakeShotDamage(damageOut);
    }
  }
}

void TestContactAndBombs() {
  hitResult = -1;
  paramX = X();
  paramY = Y() - cameraY;
  paramSpeed = Real(0.625) * NormalShotRadius();
  TouchPlayers();
  if (hitResult == 1 && enemy.flashTimer[VillagoRow] == 100 * noDamageFlash) enemy.flashTimer[VillagoRow] = 27;
  if (enemy.hitPoints[VillagoRow] <= 0) return;
  hitResult = 0;
  paramX = X();
  paramY = Y();
  HitByBombs();
  if (hitResult != 1) return;
  if (bossPhase == 2 && FirstInvulnerable() >= 21) return;
  enemy.hitPoints[VillagoRow] -= BombCut(damageOut);
  StartFlash(VillagoRow);
}

// ---- Phase changes ----

struct BurstBlast {
  int dx, dy, kind, count;
  Real angle, speed;
};
constexpr BurstBlast kPhaseChangeBlasts[3] = {
    {-88, 18, 0, 2, Real(2.9845), Real(0.3)},
    {-129, -51, 2, 1, Real(-2.6704), Real(0.6)},
    {-96, 97, 3, 1, Real(2.3562), Real(0.4)},
};

// Flying laser bombers (not blocked) turn into five bullets each.
void BreakLaserBombers() {
  for (int row = VgBomberFirst; row < VgBomberFirst + VgBomberCount; ++row) {
    if (enemy.age[row] <= 0 || enemy.flashTimer[row] != 0) continue;
    enemy.age[row] = 0;
    for (int k = 0; k < 5; ++k) {
      FireBulletParam(enemy.x[row] - R(140) + R(36 * k), enemy.y[row], R(0), kPi, R(5), 316, 0);
    }
  }
}

void ChangePhase() {
  bossPhase += 1;
  enemy.flashTimer[VillagoRow] = 0;
  bossIntensity = bossCycleCount = 0;
  enemy.alive[VillagoRow] = 0;
  enemy.age[VillagoRow] = 0;
  enemy.killer[VillagoRow] = killer;
  BreakLaserBombers();
  const Real x = X();
  const Real y = Y();
  if (bossPhase < VillagoDestroyed) {
    TestFullLock(VillagoRow, FullLockBonus);
    PlayEnemySound(VgExpl6Sound);
    SetEffectVolume(soundEffect[VgGameOverSound], -19);
    PlayEnemySound(VgGameOverSound);
    const int count = CancelOnKill(R(-100), R(-100), R(740), R(680));
    ScoreKill((bossPhase + 12) * 100, count, x - R(99), y - R(23));
    for (const BurstBlast& b : kPhaseChangeBlasts) {
      SpawnExplosionCounted(x + cameraX + R(b.dx), y + R(b.dy), b.kind, b.count, b.angle, b.speed, killer, 0);
    }
  } else {
    const int count = CancelOnKill(R(-100), R(-100), R(740), R(680));
    enemy.hitPoints[VillagoRow] = 0;
    bossGauge = 0;
    ScoreKill(KillScore, count, x - R(99), y - R(23));
  }
  FreeTarget(VillagoRow);
}

// Life from the gauge, the hit tests while Villago can be hit, the phase
// change, the gauge back and the hit score.
void HitAndChange() {
  const int below = GaugeShareBelow();
  if (bossPhase < VillagoDestroyed) enemy.hitPoints[VillagoRow] = bossGauge - below;
  BeginBossHitScoring();
  if (enemy.alive[VillagoRow] > 0 && enemy.hitPoints[VillagoRow] > 0) {
    TestShots();
    TestContactAndBombs();
    CountDownFlash(VillagoRow);
  }
  if (enemy.alive[VillagoRow] > 0 && enemy.hitPoints[VillagoRow] < 1 && bossInvulnerable == 0) ChangePhase();
  if (bossPhase < VillagoDestroyed) bossGauge = enemy.hitPoints[VillagoRow] + GaugeShareBelow();
  EndBossHitScoring();
}

// ---- The frame ----

void RunFlightStep() {
  if (enemy.alive[VillagoRow] > 0 || bossPhase > 0) FlyVillago();
  if (enemy.alive[VillagoRow] <= 0) {
    villagoThrust = 0;
    villagoDriftX = R(0);
    bossAuxValue = 0;
  }
}

// The bits, the body and the ring, until the wreck is hidden.
void DrawStep() {
  if (bossEndCounter >= WreckHiddenAt) return;
  const bool bits = villagoBitsActive > 0;
  if (bits) {
    UpdateVillagoBits();
    DrawVillagoBits(0);
  }
  DrawVillagoBody();
  if (bits) DrawVillagoBits(1);
  villagoPose = 0;
  if (bossPhase < VillagoDestroyed) UpdateHitRing();
  if (bossAttackTimers[VillagoBlastTimer] > 0) RunBlastCharge();
}

}  // namespace

void UpdateVillago() {
  currentSlot = VillagoRow;
  const int t = bossCounters[VillagoClock];
  if (t == 0) SpawnVillago();
  RunEntry(t);
  RunFlightStep();
  if (bossPhase >= VillagoDestroyed && bossEndCounter >= 1) RunDeathClock();
  X() += Cos(Heading()) * Speed();
  Y() += Sin(Heading()) * Speed();
  currentSlot = VillagoRow;
  RunLockOn();
  HitAndChange();
  RunPhaseBurstEffects();
  RunBreakingPiece();
  DrawStep();
  currentSlot = VillagoRow;
  RunVillagoSequencer();
  bossCounters[VillagoClock] += 1;
  enemy.age[VillagoRow] += 1;
}

// ---- Helpers of Villago's files ----

Real FirstShipX() { return player.x[IsSide(firstPlayer) ? firstPlayer : 0]; }
Real FirstShipY() { return player.y[IsSide(firstPlayer) ? firstPlayer : 0]; }

Real AimAtFirst(Real x, Real y) { return Atan2(FirstShipY() - (y - cameraY), FirstShipX() - x); }

Real IntoTurn(Real angle) { return angle < R(0) ? angle + kTwoPi : angle; }

int VgFireDown(Real x, Real y, Real r, Real angle, Real speed, int type, int param, int lowest) {
  const int i = FindLastFreeEnemyBulletDownTo(lowest);
  if (i < 0) return -1;
  PlaceBullet(i, x + r * Cos(angle), y + r * Sin(angle), angle, speed, type);
  enemyBullet.param[i] = param;
  return i;
}

int FirstInvulnerable() { return player.invulnerableTimer[IsSide(firstPlayer) ? firstPlayer : 0]; }

void VanishBulletsNear(Real x, Real y, Real distance) {
  const int limit = enemyBulletLimit < EnemyBulletCapacity ? enemyBulletLimit : EnemyBulletCapacity;
  const Real d2 = distance * distance;
  for (int i = 0; i < limit; ++i) {
    const int state = enemyBullet.state[i];
    if (state < 1 || state > 999) continue;
    const Real dx = enemyBullet.x[i] - x;
    const Real dy = enemyBullet.y[i] - y;
    if (dx * dx + dy * dy < d2) enemyBullet.state[i] = 1000;
  }
}

int LaunchPointCode(Real x, Real y) {
  int px = TruncInt(x) - 140;
  if (px < 0) px = 0;
  const int py = TruncInt(y < R(0) ? R(0) : y);
  return WrapAdd(WrapMul(px, 1000), py);
}

int FreeBomberRow() {
  for (int row = VgBomberFirst; row < VgBomberFirst + VgBomberCount; ++row) {
    if (enemy.age[row] == 0) return row;
  }
  return -1;
}

bool LaunchLaserBomber(Real x, Real y, int linkedRow) {
  const int row = FreeBomberRow();
  if (row < 0) return false;
  enemy.heading[row] = kPi;
  enemy.speed[row] = R(10);
  enemy.x[row] = x;
  enemy.y[row] = y;
  enemy.alive[row] = LaunchPointCode(x, y);
  enemy.lockOnTarget[row] = linkedRow;
  enemy.age[row] = 1;
  laserBombersActive = 1;
  return true;
}

void CommandSegment(int w) {
  enemy.age[VgSegment] = 0;
  enemy.targetPlayer[VgSegment] = w;
}

void FireVillagoBomb() {
  if (bombActive < 1) {
    LaunchBossBomb();
  } else {
    bossPhase += 1;
  }
}
