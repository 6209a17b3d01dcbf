// Valtier's body: the frame order, the start, the timeline with its speed
// changes and section switches, the movement over the scrolling sea, the
// lock-on points, the hit tests of the five sections on one shared life, the
// ends of the sections and of the hull, the time limit and the switch-off.
//
// The shared life lives in the gauge: row 11 (the hull) carries it as its hit
// points during the frame. A shot hit on a section costs the section and the
// gauge; a bomb at a section's point costs the section only; bombs at the
// points of rows 10 to 12 cost the gauge directly. The ship's timeline t is
// setPieceTimer (0 at stage frame 6410); the time limit is a stage frame.
#include "game/stages/stage4/valtier.h"

#include <initializer_list>

#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/state_digest.h"
#include "game/enemies/enemies.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/engine/scoring.h"
#include "game/stages/stage4/valtier_parts.h"

int midshipLife;
Real cannonAngle[2];
Real sternDriftX;
Real sternDriftY;
Real bowDriftX;
Real bowDriftY;
Real wakeDriftX;
Real wakeDriftY;
int sternAnimPhase;
int nextSmokeFrame;

namespace {

void ClearOwnValues() {
  midshipLife = 0;
  sternDriftX = sternDriftY = bowDriftX = bowDriftY = wakeDriftX = wakeDriftY = Real(0);
  sternAnimPhase = nextSmokeFrame = 0;
}

}  // namespace

void ClearValtierState() {
  ClearOwnValues();
  cannonAngle[0] = cannonAngle[1] = Real(0);
}

void HashValtierState(StateDigest& d) {
  d.Add(midshipLife, cannonAngle, sternDriftX, sternDriftY, bowDriftX, bowDriftY, wakeDriftX, wakeDriftY,
        sternAnimPhase, nextSmokeFrame);
}

void StartValtier() {
  midBossActive = 1;
  setPieceTimer = 0;
  enemy.age[ValtierBowRow] = 0;
  enemy.lockOnTarget[ValtierBowRow] = -1;
  enemy.alive[ValtierBowRow] = 0;
}

int ValtierRunning() { return midBossActive == 1 ? 1 : 0; }

void CloseMidshipHatches() {
  int& timer = bossAttackTimers[MidshipHatchTimer];
  if (1 <= timer && timer <= 16) {
    timer = 10016 - timer;
  } else if (17 <= timer && timer <= 9999) {
    timer = 10000;
  }
}

namespace {

using namespace valtier_names;

constexpr int FirstRow = Bow;
constexpr int LastSectionRow = Midship;
constexpr int LastRow = BossPartLastRow;

constexpr int GaugeFull = 182000;
constexpr int BowFloor = 40000;  // the bow core's least hit points before BowMortalAge
constexpr int BowMortalAge = 2200;
constexpr int MidshipSecondLife = 12000;
// The smoke clouds and particles the ship's start clears (its own ranges).
constexpr int ClearedSmokeClouds = 30;
constexpr int ClearedParticles = 200;

// ---- The start ----

// The start values of a section row: hit points and lock-on point.
struct SectionSetup {
  int row;
  int hitPoints;  // 0: not set at the start (the hull takes the gauge)
  int pointX, pointY;
  int lockSize;
};
constexpr SectionSetup kSetups[5] = {
    {Bow, 45000, 285, 300, 380},       {Hull, 0, 32, -24, 380},         {Stern, 31500, -301, -346, 380},
    {Aft, 24600, -125, -204, 380},     {Midship, 10000, -29, -100, 180},
};

// The target sides of the sections, from the frame counters and the score
// seed; every one through the side helper, so a negative seed gives a side.
void PickTargetSides() {
  const int pf = playFrame;
  const int seed = scoreSeed;
  enemy.targetPlayer[Bow] = SideOf(pf % 7 + seed % 14);
  enemy.targetPlayer[Midship] = 1 - enemy.targetPlayer[Bow];
  enemy.targetPlayer[Hull] = SideOf(seed % 65 + pf % 8);
  enemy.targetPlayer[Stern] = SideOf(pf % 17 + seed % 44);
  enemy.targetPlayer[Aft] = SideOf(seed % 32 + pf % 8);
}

void Start() {
  for (int i = 0; i < BossAttackTimerCount; ++i) bossAttackTimers[i] = 0;
  for (int i = 0; i < BossCounterCount; ++i) bossCounters[i] = 0;
  bossIntensity = bossCycleCount = bossPhase = 0;
  verticalShakeTimer = 0;
  stageEventFlag = 0;
  bossAuxValue = 0;
  bossSpareFlag = bossBulletLevel = 0;
  ClearOwnValues();
  // The variant of the volley bullets, kept in bossAuxFlag.
  bossAuxFlag = ModTrunc(ModTrunc(scoreSeed, 38) + topMultiplier, 2);
  bossTimeLimit = ValtierTimeLimit;
  ClearBossHitFlags();
  for (int i = 0; i < ClearedSmokeClouds; ++i) smokeCloud.age[i] = 0;
  for (int i = 0; i < ClearedParticles; ++i) particle.state[i] = 0;
  for (int i = 0; i < SetPieceCapacity; ++i) setPieceParticle.timer[i] = 0;
  for (int row = FirstRow; row <= LastRow; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.alive[row] = 0;
    enemy.age[row] = 0;
    enemy.lockOnTarget[row] = -1;
  }
  PickTargetSides();
  enemySpawnCount += 1;
  for (const SectionSetup& s : kSetups) {
    if (s.hitPoints > 0) enemy.hitPoints[s.row] = s.hitPoints;
  }
  enemy.x[Bow] = Real(4388) - cameraX;
  enemy.y[Bow] = Real(-807);
  enemy.heading[Bow] = SeaLine;
  enemy.speed[Bow] = Real(2.1);
}

// ---- The timeline ----

// A speed change per frame over the timeline values from .. to (both in).
struct SpeedRule {
  int from, to;
  Real step;
};

void ApplySpeedRules(int t, const SpeedRule* rules, int count) {
  for (int i = 0; i < count; ++i) {
    if (rules[i].from <= t && t <= rules[i].to) enemy.speed[Bow] += rules[i].step;
  }
}

void RunTimeline(int t) {
  if (t == 270) {
    bossGaugeMax = bossGauge = GaugeFull;
    bossGaugeTimer = 1;
  }
  if (t == 400) {
    enemy.alive[Bow] = enemy.alive[Midship] = 1;
    largeEnemyPresent = extremeFlag;
  }
}

void RunSectionTimeline(int t) {
  if (t == 892) enemy.alive[Stern] = 1;
  if (t == 1300) enemy.alive[Aft] = 1;
  if (t == 1650) {
    // Still in its first life the midship section is refilled; destroyed
    // once, it comes back once.
    if (enemy.alive[Midship] > 0 && midshipLife == 0 && enemy.hitPoints[Midship] > 0) {
      enemy.hitPoints[Midship] = MidshipSecondLife;
    } else if (enemy.alive[Midship] <= 0 && midshipLife == 1) {
      enemy.alive[Midship] = 1;
      enemy.hitPoints[Midship] = MidshipSecondLife;
      midshipLife = 2;
    }
  }
  static constexpr SpeedRule kEarly[] = {{1101, 1400, Real(-0.005)}, {1521, 1620, Real(-0.0047)}};
  ApplySpeedRules(t, kEarly, 2);
}

void BeginHullPhase() {
  enemy.alive[Hull] = 1;
  enemy.alive[Stern] = enemy.alive[Aft] = enemy.alive[Midship] = 0;
  CloseMidshipHatches();
}

// The hull becomes the target once the bow core is gone (the timeline then
// jumps to at least 2460) or at the latest at t 3040. The switched-off rows
// keep their lock-on targets, which lapse as nobody refreshes them.
void SwitchSections() {
  int& t = setPieceTimer;
  if (enemy.alive[Bow] <= 0 && t > 1630) {
    if (t < 2460) t = 2460;
    if (enemy.alive[Hull] <= 0) BeginHullPhase();
  }
  if (t > 3039 && enemy.alive[Hull] <= 0) {
    BeginHullPhase();
    enemy.alive[Bow] = 0;
  }
}

void RunLateSpeed() {
  int& t = setPieceTimer;
  static constexpr SpeedRule kBefore[] = {{2461, 2660, Real(0.00475)}};
  ApplySpeedRules(t, kBefore, 1);
  if (enemy.alive[Bow] <= 0 && 2662 <= t && t <= 2759) {
    t = 2760;
    return;
  }
  static constexpr SpeedRule kAfter[] = {
      {2761, 2860, Real(0.007)}, {3011, 3110, Real(-0.0065)}, {3201, 3399, Real(-0.0007)}, {4351, 4549, Real(0.00225)}};
  ApplySpeedRules(t, kAfter, 4);
}

// ---- Movement and lock-on ----

// Along the ship's course at its speed, less the stage scroll, so that x
// stays a play-field x.
void Move() {
  const Real v = ValtierSpeed();
  const Real drift = Real(0.9);
  enemy.x[Bow] += Cos(SeaLine) * v - Cos(seaDriftAngle) * drift;
  enemy.y[Bow] += Sin(SeaLine) * v - Sin(seaDriftAngle) * drift;
  const Real x = ValtierX();
  const Real y = ValtierY();
  for (const SectionSetup& s : kSetups) {
    enemy.x[s.row] = x;
    enemy.y[s.row] = y;
    enemy.x[s.row + ValtierPointRowOffset] = x + Real(s.pointX);
    enemy.y[s.row + ValtierPointRowOffset] = y + Real(s.pointY);
  }
}

void RunLockOn() {
  for (const SectionSetup& s : kSetups) {
    const int r = s.row;
    const Real px = ValtierPointX(r);
    const Real sy = ValtierPointY(r) - cameraY;
    const bool visible = Real(-5) < px && px < Real(645) && Real(-15) < sy && sy < Real(480);
    enemy.alive[r + ValtierPointRowOffset] = visible ? 1 : 0;
    if (enemy.alive[r] <= 0 || !ValtierInTime()) continue;
    if (visible) {
      TakeLockOnTarget(r, s.lockSize);
    } else {
      ReleaseLockOnTarget(r);
    }
  }
  for (const SectionSetup& s : kSetups) {
    if (enemy.alive[s.row] > 0) RefreshLockPoint(s.row, ValtierPointX(s.row), ValtierPointY(s.row) - cameraY);
  }
}

// ---- Hit tests ----

// A box as offsets from (x, screen y); the bottom edge rises by lift pixels
// while the midship section lives its first life. damage: 1, or 2 for the
// hull's double-damage boxes.
struct Box {
  int x0, y0, x1, y1;
  int lift;
  int damage;
};

// 1 only while the midship section is alive in its first life.
int FirstLifeLift() {
  const int k = enemy.alive[Midship] - midshipLife;
  return k > 0 ? k : 0;
}

// The damage of a hit: off the row (damage times), and off the hull's life
// as well when the row is a section.
void TakeBoxHit(int row, int damage) {
  if (hitResult != 1) return;
  enemy.hitPoints[row] -= damageOut * damage;
  if (row != Hull) enemy.hitPoints[Hull] -= damageOut;
  StartFlash(row);
}

// One box: the lock shots, then the normal shots while hit points remain.
void TestBox(int row, const Box& b, int k) {
  const Real x = ValtierX();
  const Real sy = ValtierY() - cameraY;
  paramX = x + Real(b.x0);
  paramY = sy + Real(b.y0);
  paramX2 = x + Real(b.x1);
  paramY2 = sy + Real(b.y1 - b.lift * k);
  hitResult = 0;
  if (lockShotsAlive > 0) {
    HitByLockShots();
    TakeBoxHit(row, b.damage);
  }
  hitResult = 0;
  if (normalShotsAlive > 0 && enemy.hitPoints[row] > 0) {
    HitByNormalShots();
    TakeBoxHit(row, b.damage);
  }
}

constexpr Box kSternBoxes[] = {
    {-460, -460, -300, -194, 0, 1}, {-365, -374, -159, -137, 55, 1}, {-325, -417, -210, -89, 95, 1}};
constexpr Box kMidshipBoxes[] = {{-115, -168, 17, -57, 0, 1}, {-81, -140, 43, -13, 0, 1}};
constexpr Box kAftBoxes[] = {{-365, -297, -186, -151, 0, 1},
                             {-261, -367, -65, -163, 0, 1},
                             {-166, -390, -20, -237, 0, 1},
                             {-249, -256, 27, -106, 0, 1},
                             {-216, -149, -92, -29, 0, 1}};
constexpr Box kBowBoxes[] = {
    {142, 140, 284, 418, 0, 1}, {82, 168, 376, 366, 0, 1}, {240, 349, 443, 467, 0, 1}, {287, 443, 475, 539, 0, 1}};
constexpr Box kHullBoxes[] = {
    {-460, -478, -300, -194, 0, 2}, {-365, -374, -159, -137, 30, 2}, {-325, -417, -210, -89, 75, 2},
    {-463, -479, -26, -73, 0, 1},   {-246, -176, 100, 45, 0, 1},     {-167, -80, 196, 115, 0, 1},
    {-100, 24, 240, 195, 0, 1},     {-7, 131, 312, 259, 0, 1},       {142, 113, 284, 418, 0, 2},
    {82, 168, 376, 366, 0, 2},      {240, 349, 443, 467, 0, 2},      {287, 443, 475, 539, 0, 2},
};

// The end of a section: its score, bonus, death box and explosions.
struct SectionEnd {
  int row;
  const Box* boxes;
  int boxCount;
  int halfWidth, halfHeight;  // the death box around the lock-on point
  int score;
};
constexpr SectionEnd kSections[] = {
    {Stern, kSternBoxes, 3, 210, 190, 1350},
    {Midship, kMidshipBoxes, 2, 160, 160, 760},
    {Aft, kAftBoxes, 5, 210, 180, 1200},
    {Bow, kBowBoxes, 4, 230, 220, 1400},
};
constexpr int SectionBonus = 3;
constexpr int HullBonus = 5;
constexpr int HullScore = 2800;

// An explosion of a section's end about its centre.
struct EndBlast {
  int kind;
  int dx, dy;
  Real angle, speed;
  int noByproducts;
};
constexpr EndBlast kSternBlasts[] = {
    {0, -60, 0, Real(0.9425), Real(1.0), 1}, {1, 7, 5, Real(0.3142), Real(1.2), 0}, {2, -43, -30, Real(-0.7854), Real(0.7), 0}};
constexpr EndBlast kMidshipBlasts[] = {
    {0, -130, 0, Real(0.9425), Real(1.0), 1}, {1, 7, 5, Real(0.3142), Real(1.2), 0}, {2, -43, -30, Real(-0.7854), Real(0.7), 0}};
constexpr EndBlast kAftBlasts[] = {{0, -130, -20, Real(0.9425), Real(1.0), 1},
                                   {1, 7, 5, Real(0.3142), Real(1.2), 0},
                                   {2, -73, -30, Real(-0.7854), Real(0.7), 0},
                                   {1, 27, 75, Real(0.3142), Real(1.2), 0}};
constexpr EndBlast kHullBlasts[] = {
    {1, -20, 30, Real(0.9425), Real(1.0), 1}, {0, 47, 5, Real(0.3142), Real(1.2), 0}, {2, 5, -30, Real(-0.7854), Real(0.7), 0}};

template <int N>
void SpawnEndBlasts(const EndBlast (&list)[N], Real cx, Real cy) {
  for (const EndBlast& b : list) {
    SpawnExplosionCounted(cx + Real(b.dx), cy + Real(b.dy), b.kind, 1, b.angle, b.speed, killer, b.noByproducts);
  }
}

void EndSection(const SectionEnd& s) {
  const int row = s.row;
  const Real px = ValtierPointX(row);
  const Real py = ValtierPointY(row);
  TestFullLock(row, SectionBonus);
  enemy.flashTimer[row] = 0;
  bossIntensity = bossCycleCount = 0;
  enemy.alive[row] = 0;
  enemy.age[row] = DyingAge;
  enemy.killer[row] = killer;
  // The death box takes the point's world y as it stands.
  const int count = CancelOnKill(px - Real(s.halfWidth), py - Real(s.halfHeight), px + Real(s.halfWidth),
                                 py + Real(s.halfHeight));
  ScoreKill(s.score, count, px, py);
  ReleaseLockOnTarget(row);
  const Real cx = px + cameraX;
  switch (row) {
    case Stern:
      SpawnEndBlasts(kSternBlasts, cx, py);
      break;
    case Midship:
      SpawnEndBlasts(kMidshipBlasts, cx, py);
      PlayEnemySound(ValtierMidshipDownSound);
      midshipLife += 1;
      CloseMidshipHatches();
      break;
    case Aft:
      SpawnEndBlasts(kAftBlasts, cx, py);
      break;
    default:
      for (int j = 0; j < 2; ++j) {
        SpawnValtierBowBlasts(ValtierX() + cameraX + Real(240 + 102 * j), ValtierY() + Real(245 + 118 * j), killer, 0);
      }
      bossAttackTimers[BowSpareTimerA] = bossAttackTimers[BowSpareTimerB] = 0;
      break;
  }
}

// A section's boxes and bombs; returns true when it was tested.
bool TestSection(const SectionEnd& s) {
  const int row = s.row;
  if (enemy.alive[row] <= 0 || enemy.hitPoints[row] <= 0 || !ValtierInTime()) return false;
  const int k = FirstLifeLift();
  currentSlot = row;
  for (int i = 0; i < s.boxCount; ++i) TestBox(row, s.boxes[i], k);
  // A bomb at the section's point costs the section, not the shared life.
  TestBombs(row, ValtierPointX(row), ValtierPointY(row), true);
  CountDownFlash(row);
  if (row == Bow && enemy.hitPoints[Bow] < BowFloor && setPieceTimer < BowMortalAge) enemy.hitPoints[Bow] = BowFloor;
  return true;
}

void TestSectionAndEnd(const SectionEnd& s) {
  if (TestSection(s) && enemy.hitPoints[s.row] < 1 && bossInvulnerable == 0) EndSection(s);
}

// The hull: its boxes while it is the target, and from t 400 the bombs at
// the points of rows 11, 10 and 12, which cost the shared life once.
void TestHull() {
  if (enemy.hitPoints[Hull] <= 0 || !ValtierInTime()) return;
  currentSlot = Hull;
  if (enemy.alive[Hull] > 0) {
    const int k = FirstLifeLift();
    for (const Box& b : kHullBoxes) TestBox(Hull, b, k);
  }
  if (setPieceTimer >= 400) {
    hitResult = 0;
    if (enemy.hitPoints[Hull] > 0) {
      for (const int row : {Hull, Bow, Stern}) {
        paramX = ValtierPointX(row);
        paramY = ValtierPointY(row);
        HitByBombs();
      }
    }
    if (hitResult == 1) {
      enemy.hitPoints[Hull] -= damageOut;
      StartFlash(Hull);
    }
  }
  // The whole ship flashes with the hull.
  if (enemy.flashTimer[Hull] > 0) {
    const int f = enemy.flashTimer[Hull] - 1;
    for (int row = FirstRow; row <= LastSectionRow; ++row) enemy.flashTimer[row] = f;
  }
}

void EndHull() {
  TestFullLock(Hull, HullBonus);
  for (int row = FirstRow; row <= LastSectionRow; ++row) {
    enemy.killer[row] = killer;
    enemy.flashTimer[row] = 0;
  }
  bossIntensity = bossCycleCount = 0;
  bossPhase = ValtierDestroyed;
  enemy.age[Hull] = DyingAge;
  for (int row = FirstRow; row <= LastSectionRow; ++row) {
    enemy.alive[row] = 0;
    ReleaseLockOnTarget(row);
  }
  const int count = CancelOnKill(Real(-100), Real(-100), Real(740), Real(680));
  const Real px = ValtierPointX(Hull);
  const Real py = ValtierPointY(Hull);
  ScoreKill(HullScore, count, px, py);
  SpawnEndBlasts(kHullBlasts, px + cameraX, py);
}

void TestHullAndEnd() {
  TestHull();
  if (enemy.hitPoints[Hull] < 1 && setPieceTimer > 419 && bossInvulnerable == 0 && enemy.age[Hull] < DyingAge) {
    EndHull();
  }
}

// ---- Hit scoring through the gauge ----

void HullLifeFromGauge() {
  bossBombX = ValtierX();
  bossBombY = ValtierY() - cameraY;
  bossCoreLockTarget = enemy.lockOnTarget[Bow];
  enemy.hitPoints[Hull] = bossGauge;
  BeginBossHitScoring();
}

void GaugeFromHullLife() {
  bossGauge = enemy.hitPoints[Hull];
  EndBossHitScoring();
}

// At stage frame 10810 with life left: no more hits or lock-ons; the gauge fades.
void RunTimeLimit() {
  if (sceneFrame != bossTimeLimit || bossGauge <= 0) return;
  for (int row = FirstRow; row <= LastSectionRow; ++row) enemy.flashTimer[row] = 0;
  bossGaugeTimer = 10000000;
  for (int row = FirstRow; row <= LastSectionRow; ++row) {
    ReleaseLockOnTarget(row);
    enemy.lockOnTarget[row] = -1;
  }
}

void EndFrame() {
  setPieceTimer += 1;
  bossCounters[ValtierFrameCounter] += 1;
  if (sceneFrame > ValtierSwitchOffFrame) {
    largeEnemyPresent = 0;
    midBossActive = 0;
  }
}

}  // namespace

void UpdateValtier() {
  if (setPieceTimer == 0) {
    Start();
  } else {
    RunTimeline(setPieceTimer);
  }
  // The destroyed ship only moves on: no section changes, no speed changes.
  if (bossPhase < ValtierDestroyed) {
    if (setPieceTimer > 0) RunSectionTimeline(setPieceTimer);
    SwitchSections();
    RunLateSpeed();
  }
  Move();
  RunLockOn();
  HullLifeFromGauge();
  for (const SectionEnd& s : kSections) TestSectionAndEnd(s);
  TestHullAndEnd();
  GaugeFromHullLife();
  RunTimeLimit();
  if (bossEndCounter == 0) {
    DrawValtier();
  } else {
    DriftValtierWreck();
    DrawSinkingValtier();
  }
  if (bossPhase == 0) RunValtierAttacks();
  RunValtierExplosions();
  EndFrame();
}
