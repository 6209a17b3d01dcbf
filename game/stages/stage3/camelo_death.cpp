// Camelo's explosions and its end: the three explosions of each kill, the
// destruction series that a killed or wrecked piece runs on its age, the
// destruction sequence from the core's death (or the time-out) with its
// scripted and pseudo-random explosions, and the final explosions that end
// the mid-boss at bossEndCounter 1040.
#include "game/core/engine_scratch.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/stages/stage3/camelo_parts.h"

namespace {

// Core is the row every sequence and finale explosion is placed from, and CoreExplosion credits
// all of them to the side CreditedSide gives for it.
constexpr int Core = CameloCoreRow;
// Destruction ticks come from bossCounters[DestructionCounter]. At tick 20 the scene is handed on.
// At tick 214 bossEndCounter is set to 997, and the finale then runs on that counter's own count.
constexpr int SceneHandOverTick = 20;
constexpr int FinalTick = 214;
constexpr int FinalStart = 997;
// bossEndCounter values: 1000 is the frame of the big blast and the carrier shoot-down. Debris
// stays suppressed from 997 through 1012 and comes back at 1013.
constexpr int FinalBlast = 1000;
constexpr int DebrisBackAt = 1013;

// ---- Kill explosions ----

// Three explosions at the piece's point (x + cameraX, y) plus an offset.
struct KillBurst {
  int kind;
  int dx, dy;
  Real angle, speed;
};
// Every piece with a table gets exactly three bursts. SpawnCameloKillExplosions spawns all of them
// in the same frame, each with count 1 and byproducts on.
struct KillExplosions {
  KillBurst burst[3];
};
constexpr KillExplosions kArmKill = {
    {{0, 120, 0, PiTimes(-0.2), Real(3)}, {2, 40, -10, PiTimes(-0.8), Real(1)}, {3, -60, 10, PiTimes(0.5), Real(2.4)}}};
constexpr KillExplosions kDeckKill = {{{0, 169, 99, PiTimes(-0.2), Real(3)},
                                       {2, 40, 40, PiTimes(-0.8), Real(1)},
                                       {3, 218, 155, PiTimes(0.2), Real(2.4)}}};
constexpr KillExplosions kCentreKill = {{{0, 169, 199, PiTimes(-0.2), Real(3)},
                                         {2, 40, 140, PiTimes(-0.8), Real(1)},
                                         {3, 218, 255, PiTimes(0.2), Real(2.4)}}};
constexpr KillExplosions kCannonKill = {{{0, -62, 0, PiTimes(-0.2), Real(3)},
                                         {2, -110, -35, PiTimes(-0.8), Real(1)},
                                         {3, 68, 80, PiTimes(0.2), Real(2.4)}}};
constexpr KillExplosions kTowerKill = {{{0, 19, 24, PiTimes(-0.2), Real(3)},
                                        {2, -110, -35, PiTimes(-0.8), Real(1)},
                                        {3, 68, 80, PiTimes(0.2), Real(2.4)}}};
constexpr KillExplosions kPodKill = {{{0, 30, 39, PiTimes(-0.2), Real(3)},
                                      {2, -20, 96, PiTimes(-0.8), Real(1)},
                                      {3, 70, -25, PiTimes(0.2), Real(2.4)}}};

// The tests run in order and the first match wins. Rows with no table, such as the core and the
// turrets, give nullptr. SpawnCameloKillExplosions handles the core itself and spawns nothing for
// the others.
const KillExplosions* KillExplosionsOf(int row) {
  if (row == LeftArmRow || row == RightArmRow) return &kArmKill;
  if (row >= RearDeckRow && row <= FrontDeckRow) return &kDeckKill;
  if (row == CentreDeckRow) return &kCentreKill;
  if (row == CannonRow) return &kCannonKill;
  if (row == TowerRow) return &kTowerKill;
  if (row == SidePodRow || row == SidePodRow + 1) return &kPodKill;
  return nullptr;
}

// ---- Destruction series ----

constexpr ScriptedExplosion kArmSeries[] = {
    {80001, 4, Real(21), Real(14), PiTimes(-0.2), Real(1.2), 0},
    {80002, 1, Real(85), Real(-21), PiTimes(-0.4), Real(1.2), 0},
    {80003, 0, Real(240), Real(-21), PiTimes(-0.1), Real(2.3), 1},
    {80004, 0, Real(45), Real(103), PiTimes(0.2), Real(1.2), 0},
    {80007, 0, Real(120), Real(-34), PiTimes(-0.2), Real(1.2), 0},
    {80008, 0, Real(180), Real(14), PiTimes(0.4), Real(1.7), 0},
    {80011, 0, Real(90), Real(-6), PiTimes(-0.64), Real(0.4), 0},
};
// The decks, the cannon and the tower.
constexpr ScriptedExplosion kHullSeries[] = {
    {80001, 4, Real(161), Real(114), PiTimes(-0.2), Real(1.2), 0},
    {80002, 1, Real(235), Real(94), PiTimes(-0.4), Real(1.2), 0},
    {80003, 0, Real(290), Real(41), PiTimes(-0.1), Real(2.3), 1},
    {80004, 0, Real(85), Real(103), PiTimes(0.2), Real(1.2), 0},
    {80006, 1, Real(368), Real(115), PiTimes(0.2), Real(3.6), 0},
    {80007, 0, Real(184), Real(150), PiTimes(0.2), Real(1.2), 0},
    {80008, 0, Real(250), Real(37), PiTimes(0.4), Real(1.7), 0},
    {80009, 0, Real(320), Real(45), PiTimes(-0.04), Real(3.4), 0},
    {80011, 0, Real(170), Real(100), PiTimes(-0.64), Real(0.4), 0},
};
constexpr ScriptedExplosion kCentreSeries[] = {
    {80001, 4, Real(161), Real(144), PiTimes(-0.2), Real(1.2), 0},
    {80001, 3, Real(142), Real(115), PiTimes(-0.7), Real(0.8), 0},
    {80001, 2, Real(187), Real(188), PiTimes(0.46), Real(1.1), 0},
    {80001, 2, Real(152), Real(230), PiTimes(-0.4), Real(1.1), 0},
    {80002, 1, Real(235), Real(194), PiTimes(-0.4), Real(1.2), 0},
    {80002, 5, Real(90), Real(200), PiTimes(0.7), Real(1.0), 0},
    {80002, 4, Real(252), Real(80), PiTimes(0.2), Real(0.7), 0},
    {80002, 1, Real(162), Real(208), PiTimes(0.54), Real(1.0), 0},
    {80003, 0, Real(290), Real(141), PiTimes(-0.1), Real(2.3), 1},
    {80003, 2, Real(262), Real(80), PiTimes(-0.3), Real(0.9), 0},
    {80003, 1, Real(242), Real(128), PiTimes(-0.03), Real(1.1), 0},
    {80003, 0, Real(175), Real(110), PiTimes(0.78), Real(0.4), 0},
    {80003, 0, Real(289), Real(70), PiTimes(-0.1), Real(0.7), 0},
    {80004, 0, Real(85), Real(153), PiTimes(0.2), Real(1.2), 0},
    {80004, 0, Real(35), Real(80), PiTimes(0.7), Real(1.3), 0},
    {80004, 3, Real(132), Real(210), PiTimes(0.8), Real(1.0), 0},
    {80004, 4, Real(152), Real(158), PiTimes(0.3), Real(1.1), 0},
    {80005, 4, Real(132), Real(10), PiTimes(0.67), Real(1.0), 0},
    {80005, 2, Real(253), Real(146), PiTimes(0.16), Real(0.6), 0},
    {80006, 1, Real(368), Real(215), PiTimes(0.2), Real(3.6), 0},
    {80006, 0, Real(337), Real(200), PiTimes(0.36), Real(1.0), 0},
    {80007, 0, Real(184), Real(250), PiTimes(0.2), Real(1.2), 0},
    {80007, 1, Real(322), Real(70), PiTimes(0.4), Real(1.0), 0},
    {80008, 0, Real(250), Real(137), PiTimes(0.4), Real(1.7), 0},
    {80009, 0, Real(320), Real(115), PiTimes(-0.04), Real(3.4), 0},
    {80011, 0, Real(170), Real(200), PiTimes(-0.64), Real(0.4), 0},
    {80012, 3, Real(243), Real(186), PiTimes(0.16), Real(0.6), 0},
};
constexpr ScriptedExplosion kPodSeries[] = {
    {80001, 4, Real(61), Real(24), PiTimes(-0.2), Real(1.2), 0},
    {80002, 1, Real(-15), Real(-44), PiTimes(-0.4), Real(1.2), 0},
    {80003, 0, Real(150), Real(-31), PiTimes(-0.1), Real(2.3), 1},
    {80004, 0, Real(-35), Real(-63), PiTimes(0.2), Real(1.2), 0},
    {80007, 0, Real(78), Real(150), PiTimes(0.2), Real(1.2), 0},
    {80008, 0, Real(190), Real(58), PiTimes(-0.64), Real(0.4), 0},
};

// A piece's destruction series has a shared explosion list and an offset from the piece's point.
// It also sets the age at which the piece stops being alive and the age at which its sound plays.
struct Series {
  const ScriptedExplosion* list;
  int count;
  int endAge;     // alive 0 after this age's explosions
  int soundAge;   // the age of the series' sound (0: none)
  int baseDx, baseDy;
};

// Taking the array by reference lets N come from the table itself, so count always equals the
// list's length.
template <int N>
constexpr Series MakeSeries(const ScriptedExplosion (&list)[N], int endAge, int soundAge, int dx, int dy) {
  return {list, N, endAge, soundAge, dx, dy};
}

// Each endAge equals the first value of its list's last entry (80011, 80012, 80008). The piece
// therefore goes dead in the frame of its last explosion. The centre deck and the pods pass 0 for
// their sound age.
constexpr Series kArmRun = MakeSeries(kArmSeries, 80011, 80008, 0, 0);
constexpr Series kDeckRun = MakeSeries(kHullSeries, 80011, 80008, 0, 0);
// The cannon and the tower reuse the deck list, moved 150 left and 75 up from their own point.
constexpr Series kGunRun = MakeSeries(kHullSeries, 80011, 80008, -150, -75);  // the cannon and the tower
constexpr Series kCentreRun = MakeSeries(kCentreSeries, 80012, 0, 0, 0);
constexpr Series kPodRun = MakeSeries(kPodSeries, 80008, 0, 0, 0);

const Series* SeriesOf(int row) {
  if (row == LeftArmRow || row == RightArmRow) return &kArmRun;
  if (row >= RearDeckRow && row <= FrontDeckRow) return &kDeckRun;
  if (row == CannonRow || row == TowerRow) return &kGunRun;
  if (row == CentreDeckRow) return &kCentreRun;
  if (row == SidePodRow || row == SidePodRow + 1) return &kPodRun;
  return nullptr;
}

// ---- The destruction sequence ----

// A scripted explosion of the sequence, at the core's point plus an offset.
struct TickExplosion {
  int tick, kind;
  Real dx, dy, angle, speed;
  int noByproducts, count;
};
// RunCameloDestruction scans the whole table every tick, so every entry whose tick matches fires
// that frame, and entries may share a tick. Ticks here run from 1 to 13.
constexpr TickExplosion kSequence[] = {
    {1, 1, Real(-90), Real(28), PiTimes(-0.03), Real(1.1), 0, 1},
    {1, 4, Real(-60), Real(-160), PiTimes(0.67), Real(2.0), 1, 0},
    {2, 4, Real(150), Real(-30), PiTimes(0.2), Real(0.7), 1, 0},
    {2, 0, Real(-17), Real(-10), PiTimes(0.78), Real(1.4), 1, 0},
    {3, 0, Real(-97), Real(-100), PiTimes(0.7), Real(1.3), 0, 1},
    {3, 1, Real(30), Real(138), PiTimes(0.54), Real(2.0), 1, 0},
    {4, 1, Real(30), Real(50), PiTimes(0.3), Real(4.0), 1, 0},
    {5, 0, Real(40), Real(-10), PiTimes(0.7), Real(1.3), 1, 0},
    {5, 2, Real(-5), Real(108), PiTimes(0.36), Real(2.8), 1, 0},
    {6, 0, Real(-170), Real(150), PiTimes(0.36), Real(1.0), 1, 0},
    {6, 2, Real(20), Real(-120), PiTimes(-0.3), Real(0.9), 0, 1},
    {6, 5, Real(277), Real(90), PiTimes(0.3), Real(0.7), 1, 0},
    {6, 2, Real(61), Real(36), PiTimes(0.16), Real(1.6), 1, 0},
    {7, 1, Real(50), Real(-120), PiTimes(-0.2), Real(4.5), 1, 0},
    {8, 0, Real(-30), Real(10), PiTimes(0.7), Real(1.3), 1, 0},
    {8, 2, Real(-5), Real(158), PiTimes(0.46), Real(1.1), 1, 0},
    {8, 5, Real(177), Real(20), PiTimes(0.3), Real(2.7), 1, 0},
    {9, 3, Real(-180), Real(-25), PiTimes(-0.7), Real(0.8), 0, 1},
    {9, 1, Real(80), Real(-130), PiTimes(0.4), Real(1.0), 1, 0},
    {10, 5, Real(180), Real(0), PiTimes(0.4), Real(2.0), 1, 0},
    {13, 1, Real(90), Real(88), PiTimes(0.54), Real(1.0), 1, 0},
};

// An explosion of the sequence or the final blast, credited to the core's killer.
void CoreExplosion(Real x, Real y, int kind, Real angle, Real speed, int noByproducts, int count) {
  // The kill explosions credit killer; these credit the side returned for the core's row instead.
  SpawnExplosionCounted(x, y, kind, count, angle, speed, CreditedSide(Core), noByproducts);
}

// The moduli of a stream's hash: (t % a)(tm % b) + (sf % c)(sf % d) +
// (tm % e)(seed % f) + (sf % g) t + cx % h + cy % i.
struct StreamHash {
  int a, b, c, d, e, f, g, h, i;
};
// A pseudo-random stream of the sequence: from tick `after` on, every
// `every` ticks, an explosion in a 620 x 320 box left of and above the core.
struct Stream {
  // after is exclusive. Stream 0 (after 30, every 4) first fires at tick 32, stream 1 (after 40,
  // every 5) at 45, and stream 2 (after 66, every 14) at 70. left is the box's left edge, measured
  // from the core.
  int after, every, kind, noByproducts, left;
  StreamHash x, y;
};
constexpr Stream kStreams[] = {
    {30, 4, 2, 1, -270, {38, 345, 277, 143, 72, 38, 35, 381, 72}, {72, 602, 217, 25, 45, 52, 832, 251, 32}},
    {40, 5, 0, 0, -270, {36, 465, 426, 125, 78, 76, 12, 51, 46}, {86, 42, 66, 13, 800, 87, 372, 223, 8}},
    {66, 14, 4, 1, -260, {17, 417, 713, 26, 16, 4631, 35, 81, 46}, {326, 55, 71, 61, 1240, 87, 232, 541, 33}},
};

// Every input is game state: the frame, topMultiplier, scoreSeed, the tick and the core's integer
// position. So the same state always gives the same point. C++ % keeps the dividend's sign, so
// negative inputs can make the sum, and then the offset, negative.
int HashOf(const StreamHash& m, int t, int cx, int cy) {
  const int sf = sceneFrame;
  const int tm = topMultiplier;
  return (t % m.a) * (tm % m.b) + (sf % m.c) * (sf % m.d) + (tm % m.e) * (scoreSeed % m.f) + (sf % m.g) * t +
         cx % m.h + cy % m.i;
}

// The three streams, hashed from the frame, the tick, the scores and the
// core's place.
void RunStreams(int t) {
  // The hash uses the core's stage position (cameraX added), truncated to integers. The explosions
  // themselves are placed from the untruncated point.
  const Real mx = cameraX + CameloX();
  const Real my = CameloY();
  const int cx = TruncInt(mx);
  const int cy = TruncInt(my);
  for (const Stream& s : kStreams) {
    if (t <= s.after || t % s.every != 0) continue;
    const int hx = HashOf(s.x, t, cx, cy);
    const int hy = HashOf(s.y, t, cx, cy);
    // For a non-negative hash, hx % 620 and hy % 320 give offsets of 0..619 and 0..319. With left
    // -270 (stream 0), x spans from 270 left of the core to 349 right of it, and y from 120 above
    // to 199 below.
    CoreExplosion(mx + Real(s.left) + Real(hx % 620), my - Real(120) + Real(hy % 320), s.kind, PiTimes(-0.2),
                  Real(2.4), s.noByproducts, 0);
  }
}

// Tick 1: the core falls, the wreck starts to drift left and every piece
// left is wrecked.
void StartDestruction() {
  // Clears the core's row so it no longer flashes, counts as alive, holds a lock-on or has hit
  // points. Its age is set to 1.
  enemy.flashTimer[Core] = 0;
  enemy.alive[Core] = 0;
  enemy.age[Core] = 1;
  ReleaseLockOnTarget(Core);
  enemy.lockOnTarget[Core] = -1;
  bossCycleCount = bossIntensity = 0;
  enemy.hitPoints[Core] = 0;
  bossGauge = 0;
  heavyShakeTimer = 30;
  PlayEnemySound(HeavyDownSound);
  enemy.heading[Core] = kPi;
  // The wreck drifts left (heading π) at a speed scaled from the core's x and capped at 0.8. At x
  // 450 it is 110 / 220 + 0.1 = 0.6. At x 560 it would be 1.1 and is cut to 0.8. At x 318 it comes
  // to 0, and further left it goes below 0.
  const Real drift = (CameloX() - Real(340)) / Real(220) + Real(0.1);
  enemy.speed[Core] = drift < Real(0.8) ? drift : Real(0.8);
  // Attack timers 0 to 7 and 9 are zeroed; index 8 keeps its value.
  for (int i = 0; i <= 7; ++i) bossAttackTimers[i] = 0;
  bossAttackTimers[9] = 0;
  // The rear deck turns into its wreck at once, without a series.
  if (enemy.alive[RearDeckRow] > 0) {
    // The chained assignment clears flash, hit points and alive together, then the rear deck's
    // target is freed.
    enemy.flashTimer[RearDeckRow] = enemy.hitPoints[RearDeckRow] = enemy.alive[RearDeckRow] = 0;
    FreeTarget(RearDeckRow);
  }
  for (int i = 0; i < 30; ++i) smokeCloud.age[i] = 0;
  WreckIntactCameloRows();
  if (bossInvulnerable > 0) ShootDownCarriers();
}

}  // namespace

// The core gets two kind-0 explosions with count 0 and no byproducts. Every other piece with a
// table gets its three counted bursts. All are placed in stage coordinates (cameraX added) and
// credited to killer.
void SpawnCameloKillExplosions(int row) {
  if (row == Core) {
    const Real x = cameraX + CameloX();
    const Real y = CameloY();
    SpawnExplosionCounted(x - Real(70), y, 0, 0, Real(-0.4), Real(1), killer, 1);
    SpawnExplosionCounted(x + Real(23), y + Real(44), 0, 0, PiTimes(0.4), Real(2), killer, 1);
    return;
  }
  const KillExplosions* k = KillExplosionsOf(row);
  if (k == nullptr) return;
  for (const KillBurst& b : k->burst) {
    SpawnExplosionCounted(cameraX + enemy.x[row] + Real(b.dx), enemy.y[row] + Real(b.dy), b.kind, 1, b.angle, b.speed,
                          killer, 0);
  }
}

// Called once a frame per row. RunCountedExplosions gets the row's list and base point each time.
// The age is copied before that call, so the sound and end tests below use the age read before the
// call.
void RunCameloSeries(int row) {
  const Series* s = SeriesOf(row);
  if (s == nullptr) return;
  const int age = enemy.age[row];
  RunCountedExplosions(row, s->list, s->count, cameraX + enemy.x[row] + Real(s->baseDx), enemy.y[row] + Real(s->baseDy),
                       Real(0), 0);
  if (age == s->soundAge) PlayEnemySound(SeriesSound);
  // The test is for equality, so only the frame whose age is exactly endAge ends the piece.
  if (age == s->endAge) enemy.alive[row] = 0;
}

void RunCameloDestruction() {
  const int t = bossCounters[DestructionCounter];
  // The setup runs only at tick 1, before that tick's scripted explosions.
  if (t == 1) StartDestruction();
  enemy.flashTimer[Core] = 0;
  // Every tick clears the flash of the core, of the parts and of all turret rows up to the cannon,
  // so none of them shows a hit flash during the sequence.
  for (int row = LeftArmRow; row <= BossPartLastRow; ++row) enemy.flashTimer[row] = 0;
  for (int row = SmallTurretRow; row <= CannonRow; ++row) enemy.flashTimer[row] = 0;
  // A gauge timer from 60 up is pushed once to 10000000, which lies outside the tested range, so
  // later ticks leave it alone. Values under 60 are not touched.
  if (bossGaugeTimer >= 60 && bossGaugeTimer < 10000000) bossGaugeTimer = 10000000;
  if (t < 200) {
    // The deck-down sound and shake come at ticks 53, 106 and 159. The burning sound plays every
    // 10 ticks from 40 to 190.
    if (t % 53 == 0) {
      PlayEnemySound(DeckDownSound);
      heavyShakeTimer = 15;
    }
    if (t > 30 && t % 10 == 0) PlayEnemySound(BurningSound);
  }
  const Real mx = cameraX + CameloX();
  const Real my = CameloY();
  for (const TickExplosion& e : kSequence) {
    if (e.tick == t) CoreExplosion(mx + e.dx, my + e.dy, e.kind, e.angle, e.speed, e.noByproducts, e.count);
  }
  // The streams still run at ticks 214 to 219, after the finale has been scheduled.
  if (t < 220) RunStreams(t);
  if (t == SceneHandOverTick) sceneAuxCounter = 1;
  if (t == FinalTick) {
    bossEndCounter = FinalStart;
    whiteOverlayTimer = 50;
    // Explosion slots 0 to 49 are cleared in the frame the finale is scheduled.
    for (int i = 0; i < 50; ++i) explosion.state[i] = 0;
  }
  // Set again on every tick of the sequence.
  bulletVanishTimer = 40;
}

void RunCameloFinalExplosions() {
  const int e = bossEndCounter;
  // The core moves 3 pixels right every finale frame, and every explosion point below moves with
  // it.
  enemy.x[Core] += Real(3);
  // These globals are the parameters RunBossDeathExplosions reads, so they are set right before
  // the call.
  paramCounterIndex = BossEndCounterIndex;
  currentSlot = Core;
  paramCentreX = cameraX + CameloX();
  paramCentreY = CameloY();
  RunBossDeathExplosions();
  if (e == FinalBlast) {
    PlayEnemySound(FinalBlastSound);
    runTally += 5;
    heavyShakeTimer = 60;
    heavyShakeSlowMotion = 2;
    whiteOverlayTimer = 55;
    whiteFlashTimer = 20;
    ShootDownCarriers();
  }
  // This gives 1 from 997 through 1012 and 0 from 1013 on.
  debrisSuppressed = e < DebrisBackAt ? 1 : 0;
  const Real mx = cameraX + CameloX();
  const Real my = CameloY();
  if (e == 1011) {
    // Six explosions sit on an ellipse 170 by 120 around (50, 30) from the core, at angles from
    // -0.48π to 0.52π in 0.2π steps, with kinds alternating 8 and 7. m = min(i, 5 - i) runs
    // 0,1,2,2,1,0, so the speeds are 2.4, 3.9, 5.4, 5.4, 3.9, 2.4.
    for (int i = 0; i < 6; ++i) {
      const Real a = PiTimes(0.2) * Real(i) - PiTimes(0.48);
      const int m = i < 5 - i ? i : 5 - i;
      CoreExplosion(mx + (Real(50) + Real(170) * Cos(a)), my + (Real(30) + Real(120) * Sin(a)), i % 2 == 0 ? 8 : 7, a,
                    Real(2.4) + Real(1.5) * Real(m), 0, 0);
    }
    // Four slower ones (speed 1.4) sit on a 170 by 150 ellipse around (20, 20), at angles 0.56π to
    // 1.16π, with kinds 7 and 8.
    for (int i = 0; i < 4; ++i) {
      const Real a = PiTimes(0.2) * Real(i) + PiTimes(0.56);
      CoreExplosion(mx + (Real(20) + Real(170) * Cos(a)), my + (Real(20) + Real(150) * Sin(a)), i % 2 == 0 ? 7 : 8, a,
                    Real(1.4), 0, 0);
    }
  }
  // Every other frame from 1018 to 1032 gives i = 0..7: eight kind-1 explosions with no
  // byproducts. Their y steps from my + 120 to my - 160 in 40-pixel steps. The angle falls by a
  // fixed amount each step, and the speed falls from 7.6 to 6.06.
  if (e >= 1018 && e <= 1032 && (e - 1018) % 2 == 0) {
    const int i = (e - 1018) / 2;
    const Real a = Real(1.0367255756846319) - Real(0.45378560551852565) * Real(i);
    CoreExplosion(mx + (Real(90) + Real(210) * Cos(a)), my + Real((5 - i) * 40 - 80), 1,
                  Real(0.6911503837897545) - Real(0.17278759594743862) * Real(i), Real(7.6) - Real(0.22) * Real(i), 1,
                  0);
  }
}
