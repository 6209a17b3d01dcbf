// Karaburan's body: the frame order, the start, the extra version and the
// gauge, the camera ramp, the walk with its tread prints, the drift and the
// scripted moves, the lock-on targets, the part and core tests with their
// deaths and scores, the hit score, the sound cues and the phase machine.
#include "game/stages/stage1/karaburan_parts.h"

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

// Short names for the part rows in the enemy table. HoldTargets and the fight frame in
// UpdateKaraburan loop over every row numbered from Core to Turret.
constexpr int Core = KaraburanCoreRow;
constexpr int UpperArmour = KaraburanUpperArmourRow;
constexpr int LowerArmour = KaraburanLowerArmourRow;
constexpr int Turret = KaraburanTurretRow;
constexpr int TurretMount = KaraburanTurretMountRow;
// The block of enemy rows this boss resets. StartKaraburan marks rows 10 to 19 dead and clears
// their flash and lock-on; the fight frame clears flash and lock-on again.
constexpr int FirstRow = 10;
constexpr int LastRow = 19;
constexpr int PartLockSize = 1000;
constexpr int BossSmokeSlots = 30;

// Values of setPieceTimer, which UpdateKaraburan reads before its increment. Frame 0 starts the
// boss, 838 fixes the version and gauge, and 970 brings the parts alive and starts the fight.
constexpr int EntryFrame = 0;
constexpr int GaugeFrame = 838;
constexpr int FightFrame = 970;
constexpr int EngineSound = 33;   // the approaching rumble
constexpr int TrackSound = 39;    // the engine, fading in
constexpr int ArrivalSound = 34;
constexpr int BossMusicSlot = 3;  // "data\kx03\BossStage.ogg"

// pi / d, exact at build time.
constexpr Real PiDiv(int d) { return Real(kPi.Value() / d); }

// Converts world to screen by subtracting the camera. Hit boxes and lock points are built in
// screen space, while explosions are placed in world space.
Real ScreenX(Real worldX) { return worldX - cameraX; }
Real ScreenY(Real worldY) { return worldY - cameraY; }

// Puts kind and count ahead of angle and speed, the argument order SpawnExplosionCounted takes.
void Boom(Real x, Real y, Real angle, Real speed, int kind, int owner, int noByproducts, int count) {
  SpawnExplosionCounted(x, y, kind, count, angle, speed, owner, noByproducts);
}

// ---- Start, extra version, camera ----

void StartKaraburan() {
  // Both loops include their last index: counters 0 to BossEndCounterIndex and timers 0 to
  // BareCycleTimer are zeroed.
  for (int i = 0; i < BossEndCounterIndex + 1; ++i) bossCounters[i] = 0;
  for (int i = 0; i <= BareCycleTimer; ++i) bossAttackTimers[i] = 0;
  bossIntensity = bossCycleCount = bossPhase = 0;
  karaburanArmSwing = 0;
  karaburanTrackStep = 0;
  bossAuxValue = 0;
  // Walk advances both positions by the same step lengths. Drift moves only karaburanX, and the
  // second form's counts 90 and 520 shift only the track reference that positions the tread
  // prints.
  karaburanX = karaburanTrackX = cameraX + Real(932);
  karaburanY = Real(371);
  karaburanGunAngle = kPi;
  karaburanArmAngle = kPi;
  karaburanArmSpread = Real(0);
  karaburanAimFrozen = 0;
  karaburanSideAim = Real(0);
  treadPrint = TreadPrintTable{};

  // Target sides: the gauge still holds the previous boss's value.
  const int s10 = SideFromHash(scoreSeed);
  // The upper plate's side comes from the wrapped sum of the gauge and topMultiplier. With two
  // players the lower plate takes SideOf(1 - s11); with one player it takes the first player's
  // side.
  const int s11 = SideFromHash(WrapAdd(bossGauge, topMultiplier));
  const int s12 = playerCount >= 2 ? SideOf(1 - s11) : SideOf(firstPlayer);
  enemy.targetPlayer[Core] = s10;
  enemy.targetPlayer[Turret] = s10;
  enemy.targetPlayer[UpperArmour] = s11;
  enemy.targetPlayer[LowerArmour] = s12;

  ClearBossHitFlags();
  for (int i = 0; i < BossSmokeSlots; ++i) smokeCloud.age[i] = 0;

  for (int row = FirstRow; row <= LastRow; ++row) {
    enemy.alive[row] = 0;
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
  }
  // Life of the plates and the turret. While the core is alive, TestCore overwrites the core's
  // figure from the gauge every frame.
  enemy.hitPoints[Core] = 12000;
  enemy.hitPoints[UpperArmour] = 8500;
  enemy.hitPoints[LowerArmour] = 8500;
  enemy.hitPoints[Turret] = 12000;

  SetEffectVolume(soundEffect[EngineSound], 0);
  enemySpawnCount += 1;
}

void DecideExtraVersion() {
  // Hard means none of the four difficulty flags is set. The extra version comes on any second
  // loop, or on a hard single-player run at dynamicRank 2 or more with at least 3,500,000 points.
  // bossAuxValue 1 raises the gauge from 106000 to 129000 and enables the third form.
  const bool hard = easyFlag == 0 && normalFlag == 0 && veryHardFlag == 0 && extremeFlag == 0;
  const bool strongRun =
      hard && dynamicRank >= 2 && playerCount == 1 && player.score[SideOf(firstPlayer)] >= 3500000;
  if (secondLoop > 0 || strongRun) bossAuxValue = 1;
  bossGaugeTimer = 1;
  bossGauge = bossGaugeMax = 106000 + 23000 * bossAuxValue;
}

void RampCamera(int t) {
  // Scrolls while the boss arrives. From t 720 to 779 the step ramps from 0 to about 0.39, from
  // 780 to 949 it holds 0.4, and from 950 to 989 it eases down to 0.01. scrollY is untouched
  // outside 720 to 989.
  if (720 <= t && t < 780) {
    scrollY += Real(0.00667) * Real(t - 720);
  } else if (780 <= t && t < 950) {
    scrollY += Real(0.4);
  } else if (950 <= t && t < 990) {
    scrollY += Real(0.01) * Real(990 - t);
  }
}

// ---- Walk ----

int StepsByTimeline(int t) {
  // No steps before t 880. Steps are a steady 1 from 908 to 917 and 2 from 929 to 1043; the other
  // windows take their counts from the frame phase counters.
  if (t < 880) return 0;
  if (t <= 891) return framePhase8 / 7;
  if (t <= 899) return framePhase4 / 2;
  if (t <= 907) return framePhaseHalf4;
  if (t <= 917) return 1;
  if (t <= 928) return framePhaseHalf4 + 1;
  if (t <= 1043) return 2;
  if (t <= 1055) return (framePhase4 + 2) / 3 + 1;
  if (t <= 1067) return framePhaseHalf4 + 1;
  return framePhase4 / 3 + 1;
}

int StepsBySecondForm(int c) {
  // Used once t reaches 1083 or the second-form counter reaches 10. A counter below 10 therefore
  // gives 1 step, counts 170 to 294 give 3, and later counts give 2.
  if (c < 10) return 1;
  if (c <= 39) return framePhaseHalf4;
  if (c <= 89) return framePhase4 / 3;
  if (c <= 109) return framePhaseHalf4;
  if (c <= 129) return 1;
  if (c <= 149) return framePhaseHalf4 + 1;
  if (c <= 169) return 2;
  if (c <= 294) return 3;
  return 2;
}

// One walk cycle of six steps totals 17 units. The print offsets 17 and 68, and Drift's track
// shifts of 17 and 85, are whole numbers of cycles.
constexpr int StepLength[6] = {3, 3, 2, 4, 2, 3};
constexpr int PrintY[TreadPrintRows] = {63, 112, 164};
constexpr int PrintX[TreadPrintRows] = {198, 83, 58};

void LayPrints(int d) {
  // Each of the TreadPrintRows rows takes its first free slot; a row whose slots are all active
  // gets no print this time. Positions are truncated to whole units: y is the boss centre plus
  // PrintY, and x is the track reference plus d minus PrintX.
  for (int r = 0; r < TreadPrintRows; ++r) {
    for (int i = 0; i < TreadPrintsPerRow; ++i) {
      if (treadPrint.active[r][i] != 0) continue;
      treadPrint.active[r][i] = 1;
      treadPrint.y[r][i] = Real(TruncInt(karaburanY) + PrintY[r]);
      treadPrint.x[r][i] = Real(TruncInt(karaburanTrackX + Real(d)) - PrintX[r]);
      break;
    }
  }
}

void Walk(int t) {
  const int c = bossCounters[SecondFormCounter];
  // The timeline drives the steps until frame 1083, unless the second-form counter reaches 10
  // first; from then on the counter does.
  const int steps = (t < 1083 && c < 10) ? StepsByTimeline(t) : StepsBySecondForm(c);
  for (int s = 0; s < steps; ++s) {
    karaburanTrackStep += 1;
    const int k = ModTrunc(karaburanTrackStep, 6);
    // A negative ModTrunc result is clamped to 0, which keeps the table index in range.
    const int length = StepLength[k < 0 ? 0 : k];
    karaburanX += Real(length);
    karaburanTrackX += Real(length);
    // Prints are laid only on the first step of a cycle (k == 0), never with minimal effects, and
    // only after t 909. At counter 210 or 211, four sets are laid at offsets 0, 17, 34 and 51.
    // Otherwise one set is laid, at offset 68 from counter 210 on and at 0 before.
    if (k != 0 || minimalEffects != 0 || t <= 909) continue;
    if (209 < c && c < 212) {
      for (int d = 0; d < 68; d += 17) LayPrints(d);
    } else {
      LayPrints(c >= 210 ? 68 : 0);
    }
  }
}

// ---- Drift and scripted moves ----

Real DriftX(int d) {
  // Velocity over a 400-frame cycle: ramp up to 0.3, hold, ease back, rest ten frames, then the
  // same mirrored. Each half moves 7.35 + 27 + 7.65 = 42 units, so a full cycle ends where it
  // began.
  if (d < 50) return Real(0.006) * Real(d);
  if (d < 140) return Real(0.3);
  if (d < 190) return Real(0.006) * Real(190 - d);
  if (d < 200) return Real(0);
  if (d < 250) return -(Real(0.006) * Real(d - 200));
  if (d < 340) return Real(-0.3);
  if (d < 390) return -(Real(0.006) * Real(390 - d));
  return Real(0);
}

Real DriftY(int e) {
  // The same shape over 1100 frames. Each half moves 7.92 + 32 + 8.08 = 48 units, and e 0 and e
  // 550 are the starts of the two halves, where velocity is 0.
  if (e < 100) return Real(0.0016) * Real(e);
  if (e < 300) return Real(0.16);
  if (e < 400) return Real(0.0016) * Real(400 - e);
  if (e < 550) return Real(0);
  if (e < 650) return -(Real(0.0016) * Real(e - 550));
  if (e < 850) return Real(-0.16);
  if (e < 950) return -(Real(0.0016) * Real(950 - e));
  return Real(0);
}

Real DriftYOwn(int f) {
  // The second form's own vertical cycle of 700 frames moves 42.5 units each way; its negative
  // half starts at f 350.
  if (f < 50) return Real(0.005) * Real(f);
  if (f < 170) return Real(0.25);
  if (f < 220) return Real(0.005) * Real(220 - f);
  if (f < 350) return Real(0);
  if (f < 400) return -(Real(0.005) * Real(f - 350));
  if (f < 520) return Real(-0.25);
  if (f < 570) return -(Real(0.005) * Real(570 - f));
  return Real(0);
}

void Drift(int t) {
  // hx and vy choose each axis's clock. A value of 0 follows setPieceTimer, 1 to 999 holds the
  // axis still, and 1000 and above is the axis's own clock, counting up from 1000.
  int& hx = bossCounters[DriftXCounter];
  int& vy = bossCounters[DriftYCounter];
  const int c1 = bossCounters[SecondFormCounter];
  if (t >= 1050 && bossPhase < 3) {
    if (hx == 0) {
      const int d = ModTrunc(t - 1050, 400);
      karaburanX += DriftX(d);
      // Once the second form has begun, horizontal drift stops at the next cycle start, where its
      // net offset is zero. It waits there until the second form's count 520 sets hx to 1000.
      if (c1 > 0 && d == 0) hx = 1;
    } else if (hx >= 1000) {
      const int d = ModTrunc(hx - 1000, 400);
      hx += 1;
      karaburanX += DriftX(d);
    }
  }
  if (t >= 1160 && bossPhase < 3) {
    if (vy == 0) {
      const int e = ModTrunc(t - 1160, 1100);
      karaburanY += DriftY(e);
      if (c1 > 0 && e == 0) vy = 1;
      if (c1 > 0 && e == 550) vy = 2;
    } else if (vy == 1 || vy == 2) {
      // Vertical drift stops at the start of either half: vy 1 at e 0, vy 2 at e 550. At counter
      // 550 it resumes on its own clock in the matching half: 350 * 1 + 650 = 1000 starts
      // DriftYOwn at f 0, and 350 * 2 + 650 = 1350 starts it at f 350.
      if (c1 >= 550) vy = 350 * vy + 650;
    } else if (vy >= 1000) {
      const int f = ModTrunc(vy - 1000, 700);
      vy += 1;
      karaburanY += DriftYOwn(f);
    }
  }
  // The second form's scripted moves (only while it runs: its counter keeps
  // its last value after the phase).
  if (bossPhase == 1) {
    const int c = c1;
    // Counts 171 to 209 move left by 0.075 * (210 - c), 58.5 units in all. The later windows push
    // right, then left again.
    if (170 < c && c < 210) karaburanX -= Real(0.075) * Real(210 - c);
    if (294 < c && c < 355) karaburanX += Real(0.0566667) * Real(355 - c);
    if (359 < c && c < 395) karaburanX -= Real(0.0171429) * Real(c - 360);
    if (394 < c && c < 470) karaburanX -= Real(0.6);
    if (469 < c && c < 520) karaburanX -= Real(0.012) * Real(520 - c);
    // The track reference moves back one walk cycle at count 90 and five cycles at count 520;
    // count 520 also restarts horizontal drift on its own clock.
    if (c == 90) karaburanTrackX -= Real(17);
    if (c == 520) {
      karaburanTrackX -= Real(85);
      hx = 1000;
    }
  }
  // The wreck drifts back with the scroll.
  const int g = bossCounters[DeathCounter];
  // Driven by DeathCounter: eases from 0 to about 0.79 per frame over counts 30 to 89 and holds
  // 0.8 from 90. From 240 to 299 a second ramp adds up to about 2.56 per frame on top.
  if (29 < g && g < 90) karaburanX -= Real(0.0133333) * Real(g - 30);
  if (g > 89) karaburanX -= Real(0.8);
  if (239 < g && g < 300) karaburanX -= Real(0.0433333) * Real(g - 240);
}

void PlaceRows() {
  enemy.x[Core] = karaburanX;
  enemy.y[Core] = karaburanY;
  enemy.x[UpperArmour] = karaburanX - Real(279);
  enemy.y[UpperArmour] = karaburanY - Real(96);
  enemy.x[LowerArmour] = karaburanX - Real(144);
  enemy.y[LowerArmour] = karaburanY + Real(7);
  enemy.x[Turret] = karaburanX + Real(74);
  enemy.y[Turret] = karaburanY - Real(94);
}

// ---- Lock-on ----

void HoldTargets() {
  for (int row = Core; row <= Turret; ++row) {
    // A living part without a target takes one, and every lock point is then refreshed in screen
    // space. The turret's point rises with the cannon lift, and the core's sits 48 right of centre
    // in phase 0 and 15 right after it.
    if (enemy.lockOnTarget[row] == -1 && enemy.alive[row] > 0) TakeLockOnTarget(row, PartLockSize);
  }
  const int lift = KaraburanCannonLift(bossAttackTimers[CannonTimer]);
  RefreshLockPoint(LowerArmour, ScreenX(enemy.x[LowerArmour]) + Real(180),
                   ScreenY(enemy.y[LowerArmour]) + Real(116));
  RefreshLockPoint(Turret, ScreenX(enemy.x[Turret]) - Real(109), ScreenY(enemy.y[Turret]) - Real(lift) + Real(11));
  RefreshLockPoint(Core, ScreenX(karaburanX) + Real(15 + 33 * (bossPhase == 0 ? 1 : 0)), ScreenY(karaburanY));
  RefreshLockPoint(UpperArmour, ScreenX(enemy.x[UpperArmour]) + Real(180),
                   ScreenY(enemy.y[UpperArmour]) + Real(116));
}

// ---- Part and core tests ----

// The bombs at the point (x screen, y world); a bomb hit starts a flash of 3.
void TestBombPoint(int row, Real x, Real y) {
  currentSlot = row;
  hitResult = 0;
  paramX = x;
  paramY = y;
  // A row with no hit points left is not tested. HitByBombs reads the params set above and reports
  // through hitResult and damageOut; only hitResult 1 deals damage.
  if (enemy.hitPoints[row] <= 0) return;
  HitByBombs();
  if (hitResult != 1) return;
  enemy.hitPoints[row] -= damageOut;
  // The flash becomes 3 only when the timer equals 100 * noDamageFlash; any other running flash is
  // left as it is.
  if (enemy.flashTimer[row] == 100 * noDamageFlash) enemy.flashTimer[row] = 3;
}

struct PartExplosion {
  Real dx, dy;
  Real angle;
  Real speed;
  int kind;
};

const PartExplosion kLowerArmourExplosions[] = {
    {90, 90, -PiDiv(7), 1.5, 0},  {170, 146, -PiDiv(16), 4.8, 1}, {250, 160, 2, 1.5, 3},
    {160, 75, -PiDiv(10), 1.8, 0}, {220, 132, PiDiv(8), 3.2, 0},   {270, 18, -PiDiv(9), 4.5, 1},
};
const PartExplosion kUpperArmourExplosions[] = {
    {90, 90, -PiDiv(7), 1.5, 0},   {160, 46, 0, 1.9, 2},         {250, 150, 2, 1.5, 3},
    {200, 95, -PiDiv(10), 4.9, 1}, {190, 92, PiDiv(8), 3.2, 0},
};
// The turret's: six round the turret, three round the reference point.
const PartExplosion kTurretExplosions[] = {
    {-110, -20, -PiDiv(7), 1.5, 0}, {90, -36, 0, 1.9, 2},         {-70, 66, 2, 1.5, 3},
    {10, 0, -PiDiv(6), 5.1, 1},     {60, 22, PiDiv(8), 3.2, 0},   {248, -60, -PiDiv(3), 2, 1},
};
const PartExplosion kTurretBodyExplosions[] = {
    {-106, -2, PiDiv(8), 3.2, 0}, {-156, -112, -PiDiv(9), 4.5, 1}, {-26, -163, -PiDiv(5), 3.4, 0}};

// Each entry is a world offset from the base point. Every explosion is credited to killer, allows
// byproducts and spawns a count of 1. DestroyPart's counts of 6, 5, 6 and 3 match the tables'
// lengths.
void SpawnPartExplosions(const PartExplosion* list, int count, Real baseX, Real baseY) {
  for (int i = 0; i < count; ++i) {
    const PartExplosion& e = list[i];
    Boom(baseX + e.dx, baseY + e.dy, e.angle, e.speed, e.kind, killer, 0, 1);
  }
}

// The destruction of an armour plate or the turret, credited to killer.
void DestroyPart(int row) {
  const bool turret = row == Turret;
  // The turret counts 4 toward the full-lock test and each plate 3; CoreFalls uses 5 for the core.
  TestFullLock(row, turret ? 4 : 3);
  ReleaseTarget(row);
  enemy.flashTimer[row] = 0;
  enemy.alive[row] = 0;
  PlayEnemySound(turret ? 11 : 10);
  const Real x = ScreenX(enemy.x[row]);
  const Real y = ScreenY(enemy.y[row]);
  int count = 0;
  if (turret) {
    const Real sx = ScreenX(karaburanX);
    const Real sy = ScreenY(karaburanY);
    // Bullets in a box around the body are cancelled, and their count goes into the 800-point kill
    // score. The plates instead cancel in a box from the part's screen origin and score 700.
    count = CancelOnKill(sx - Real(300), sy - Real(190), sx + Real(140), sy + Real(20));
    ScoreKill(800, count, x - Real(110), enemy.y[row]);
    SpawnPartExplosions(kTurretExplosions, 6, enemy.x[row], enemy.y[row]);
    SpawnPartExplosions(kTurretBodyExplosions, 3, karaburanX, karaburanY);
    return;
  }
  count = CancelOnKill(x - Real(40), y - Real(20), x + Real(590), y + Real(240));
  ScoreKill(700, count, x + Real(150), enemy.y[row] + Real(110));
  if (row == LowerArmour) {
    SpawnPartExplosions(kLowerArmourExplosions, 6, enemy.x[row], enemy.y[row]);
  } else {
    SpawnPartExplosions(kUpperArmourExplosions, 5, enemy.x[row], enemy.y[row]);
  }
}

void TestLowerArmour() {
  const int row = LowerArmour;
  if (enemy.alive[row] <= 0) return;
  const Real x = ScreenX(enemy.x[row]);
  const Real y = ScreenY(enemy.y[row]);
  TestShotBox(row, x + Real(11), y + Real(30), x + Real(570), y + Real(186), true);
  TestBombPoint(row, x + Real(180), enemy.y[row] + Real(106));
  CountDownFlash(row);
  // The lower plate is destroyed only while bossInvulnerable is 0. Otherwise it stays alive at
  // zero or less and is tested again next frame.
  if (enemy.hitPoints[row] < 1 && bossInvulnerable == 0) DestroyPart(row);
}

void TestTurret() {
  const int row = Turret;
  // Skipped while the core is hidden during a form change. The second box follows the barrel: its
  // left edge reaches 30 further at full extension, and its top rises with the cannon lift.
  if (enemy.alive[row] <= 0 || enemy.alive[Core] <= 0) return;
  const Real sx = ScreenX(karaburanX);
  const Real sy = ScreenY(karaburanY);
  const int t8 = bossAttackTimers[CannonTimer];
  const Real g = KaraburanBarrelExtension(t8, Real(0.02857));
  const Real lift = Real(KaraburanCannonLift(t8));
  TestShotBox(row, sx - Real(190), sy - Real(128), sx + Real(270), sy - Real(50), true);
  TestShotBox(row, sx - Real(157) - Real(30) * g, sy - Real(145) - lift, sx + Real(70) + Real(10) * g,
              sy - Real(90), true);
  TestBombPoint(row, ScreenX(enemy.x[row]), enemy.y[row] - lift);
  CountDownFlash(row);
  if (enemy.hitPoints[row] < 1) DestroyPart(row);
}

void TestUpperArmour() {
  const int row = UpperArmour;
  if (enemy.alive[row] <= 0) return;
  const Real x = ScreenX(enemy.x[row]);
  const Real y = ScreenY(enemy.y[row]);
  TestShotBox(row, x - Real(10), y + Real(10), x + Real(570), y + Real(186), true);
  TestBombPoint(row, x + Real(180), enemy.y[row] + Real(106));
  CountDownFlash(row);
  if (enemy.hitPoints[row] < 1) DestroyPart(row);
}

// The share of the gauge above the core's life in each phase.
int CoreLifeOffset() {
  // One gauge spans every form, and the core's life is the gauge minus what later forms hold.
  // Normal version: 106000 - 80000 = 26000, then 80000. Extra version: 129000 - 103000 = 26000,
  // then 103000 - 29000 = 74000, then 29000.
  if (bossPhase == 0) return 80000 + 23000 * bossAuxValue;
  if (bossPhase == 1) return 29000 * bossAuxValue;
  return 0;
}

void CoreFalls() {
  enemy.flashTimer[Core] = 0;
  enemy.killer[Core] = killer;
  bossPhase += 1;
  // The normal version skips phase 2 and goes straight to the death phase 3.
  if (bossPhase == 2 && bossAuxValue == 0) bossPhase = 3;
  const Real sx = ScreenX(karaburanX);
  const Real sy = ScreenY(karaburanY);
  // Phases 1 and 2 are form changes. The core is scored and blown up but stays alive here; the
  // phase routine hides it later in this frame. Reaching phase 3 instead cancels bullets in a box
  // wider than the screen and counts a kill.
  if (bossPhase == 1 || bossPhase == 2) {
    TestFullLock(Core, 5);
    const int count = CancelOnKill(sx - Real(250), sy - Real(180), sx + Real(200), sy + Real(170));
    ScoreKill(1000, count, sx - Real(50), karaburanY);
    Boom(karaburanX, karaburanY, Real(-0.2199), Real(0), 0, killer, 0, 1);
    Boom(karaburanX - Real(159), karaburanY - Real(46), -PiDiv(3), Real(1), 0, killer, 0, 1);
    Boom(karaburanX - Real(105), karaburanY + Real(4), -PiDiv(3), Real(1), 0, killer, 0, 1);
    return;
  }
  const int count = CancelOnKill(Real(-100), Real(-100), Real(740), Real(680));
  enemyKillCount += 1;
  ScoreKill(1000, count, sx - Real(50), karaburanY);
}

void TestCore() {
  if (enemy.alive[Core] <= 0) return;
  const int offset = CoreLifeOffset();
  // Life is read from the gauge before the hit tests and written back after them, so damage from
  // the boxes lowers the gauge.
  enemy.hitPoints[Core] = bossGauge - offset;
  const Real sx = ScreenX(karaburanX);
  const Real sy = ScreenY(karaburanY);
  // From the second form on, two hull boxes count for the core. Once the turret is gone, its boxes
  // count for the core too: the phase 2 pair is fixed, and the others follow the barrel at the
  // core's lowering rate of 0.025.
  if (bossPhase >= 1) {
    TestShotBox(Core, sx - Real(309), sy - Real(86), sx + Real(291), sy + Real(90), true);
    TestShotBox(Core, sx - Real(175), sy + Real(17), sx + Real(425), sy + Real(193), true);
  }
  if (enemy.alive[Turret] <= 0) {
    if (bossPhase == 2) {
      TestShotBox(Core, sx, sy - Real(95), sx + Real(270), sy - Real(50), true);
      TestShotBox(Core, sx - Real(157), sy - Real(135), sx + Real(120), sy - Real(50), true);
    } else {
      const int t8 = bossAttackTimers[CannonTimer];
      const Real g = KaraburanBarrelExtension(t8, Real(0.025));
      const Real lift = Real(KaraburanCannonLift(t8));
      TestShotBox(Core, sx - Real(190), sy - Real(128), sx + Real(270), sy - Real(50), true);
      TestShotBox(Core, sx - Real(157) - Real(30) * g, sy - Real(145) - lift, sx + Real(70) + Real(10) * g,
                  sy - Real(90), true);
    }
  }
  TestShotBox(Core, sx - Real(200), sy - Real(60), sx - Real(160), sy + Real(96), true);
  TestShotBox(Core, sx - Real(180), sy - Real(68), sx + Real(350), sy + Real(146), true);
  TestShotBox(Core, sx + Real(327), sy - Real(18), sx + Real(469), sy + Real(131), true);
  TestShotBox(Core, sx + Real(465), sy - Real(2), sx + Real(528), sy + Real(86), true);
  TestBombPoint(Core, sx + Real(26), karaburanY);
  CountDownFlash(Core);
  bossGauge = enemy.hitPoints[Core] + offset;
  if (enemy.hitPoints[Core] < 1 && bossInvulnerable == 0) CoreFalls();
}

// ---- Sound cues ----

void LoopSound(KitSoundHandle handle) { KitPlaySound(handle, KitPlayLoop, 1); }

void PlaySoundCues(int t) {
  if (t == 40) {
    SetEffectVolume(soundEffect[EngineSound], -20);
    LoopSound(soundEffect[EngineSound]);
  }
  // The engine loop rises linearly: t 41 gives (820 - 8000) / 360 = -19 after truncation, and t
  // 400 gives 0. The track loop rises from -50 at 750 to 0 at 1080; t 751 gives -16450 / 330 =
  // -49.
  if (41 <= t && t <= 400) SetEffectVolume(soundEffect[EngineSound], (20 * t - 8000) / 360);
  if (t == 750) {
    SetEffectVolume(soundEffect[TrackSound], -50);
    LoopSound(soundEffect[TrackSound]);
  }
  if (751 <= t && t <= 1080) SetEffectVolume(soundEffect[TrackSound], (t - 1080) * 50 / 330);
  // The arrival cue at 840 stops the engine loop. The boss music starts looping at 850 at volume
  // 0, and the warning timer is set at 870.
  if (t == 840) {
    KitStopSound(soundEffect[EngineSound]);
    PlayEnemySound(ArrivalSound);
  }
  if (t == 850) {
    SetMusicVolume(music.handle[BossMusicSlot], 0);
    LoopSound(music.handle[BossMusicSlot]);
  }
  if (t == 870) warningTimer = 10000;
}

// ---- Phases ----

int MinOne(int v) { return v < 1 ? v : 1; }

void RunPhase0() {
  if (enemy.alive[Core] <= 0) return;
  bossIntensity = MinOne(extremeFlag + bossCycleCount);
  int& c = bossCounters[CycleCounter];
  if (c == 31) bossAttackTimers[FrontGunTimer] = 1;
  if (c == 181) bossAttackTimers[ArmTimer] = 1;
  if (c == 490) bossAttackTimers[CannonTimer] = 1;
  if (c == 520) bossAttackTimers[SideGunTimer] = 1;
  c += 1;
  // From the fourth cycle on, count 890 tries to drop the boss bomb. If a bomb is already active,
  // no drop happens and the phase moves to 1 instead.
  if (c == 890 && bossCycleCount >= 3) {
    if (!DropKaraburanBomb()) bossPhase = 1;
  }
  // At 920 the counter wraps to 30, so counts 30 to 919 repeat and each weapon restarts every
  // cycle. BareCycleTimer counts the cycles completed with both plates and the turret gone.
  if (c == 920) {
    c = 30;
    bossCycleCount += 1;
    if (enemy.alive[UpperArmour] <= 0 && enemy.alive[LowerArmour] <= 0 && enemy.alive[Turret] <= 0) {
      bossAttackTimers[BareCycleTimer] += 1;
    }
  }
  if (bossPhase == 0) RunKaraburanPhase0Attacks();
}

// Removes a part without score at a phase entry (the turret keeps its hit
// points and is still shown mounted).
void RemovePart(int row) {
  if (enemy.alive[row] <= 0) return;
  ReleaseTarget(row);
  enemy.flashTimer[row] = 0;
  enemy.alive[row] = 0;
  enemy.lockOnTarget[row] = -1;
  if (row == Turret) {
    enemy.alive[TurretMount] = 1;
  } else {
    enemy.hitPoints[row] = 0;
  }
}

void HideCore() {
  ReleaseTarget(Core);
  enemy.alive[Core] = 0;
  enemy.flashTimer[Core] = 0;
  enemy.lockOnTarget[Core] = -1;
}

// The common entry of the second and third forms: the closing ranges of the
// weapons and the explosions along both armour plates.
void CloseWeaponsAndBlowArmour(bool byproducts) {
  int* t = bossAttackTimers;
  // Side guns in their open range 41 to 999 jump to 1000. A cannon in 81 to 9999 jumps to 10000
  // and bursts at the barrel, and CountClosingWeapons then counts both up to rest.
  if (41 <= t[SideGunTimer] && t[SideGunTimer] <= 999) t[SideGunTimer] = 1000;
  const int owner = CreditedSide(Core);
  if (81 <= t[CannonTimer] && t[CannonTimer] <= 9999) {
    t[CannonTimer] = 10000;
    Boom(karaburanX - Real(21), karaburanY - Real(153), -PiDiv(5), Real(1.9), 1, owner, 1, 0);
  }
  // When byproducts is false, plain sets the no-byproducts flag on three of the five explosions
  // per plate; the other two always allow them.
  const int plain = byproducts ? 0 : 1;
  for (int column = 0; column < 2; ++column) {
    // Column 0 lands on the upper plate's origin (-279, -96) and column 1 on the lower plate's:
    // -279 + 135 = -144 and -96 + 103 = 7, the offsets PlaceRows uses.
    const Real bx = karaburanX - Real(279) + Real(135 * column);
    const Real by = karaburanY - Real(96) + Real(103 * column);
    Boom(bx + Real(90), by + Real(90), -PiDiv(7), Real(1.5), 0, owner, plain, 0);
    Boom(bx + Real(160), by + Real(46), Real(0), Real(1.9), 2, owner, plain, 0);
    Boom(bx + Real(250), by + Real(150), Real(2), Real(1.5), 3, owner, 0, 0);
    Boom(bx + Real(200), by + Real(95), -PiDiv(10), Real(4.9), 1, owner, plain, 0);
    Boom(bx + Real(190), by + Real(92), PiDiv(8), Real(3.2), 4, owner, 0, 0);
  }
  Boom(karaburanX + Real(96), karaburanY + Real(22), -PiDiv(6), Real(3.6), 1, owner, 0, 0);
}

// The transformation's counting of the side guns and the cannon toward
// their rest (frames c of the phase).
void CountClosingWeapons(int c) {
  int* t = bossAttackTimers;
  // Up to c 49, a side-gun timer of 40 or less counts down to 0, and a higher one counts up to
  // 1050; c 50 forces 0. The cannon does the same up to c 79 with limits 80 and 10070, where
  // KaraburanCannonLift is back to 0, and c 80 forces 0.
  if (c <= 49) {
    if (t[SideGunTimer] <= 40) {
      if (t[SideGunTimer] > 0) t[SideGunTimer] -= 1;
    } else if (t[SideGunTimer] < 1050) {
      t[SideGunTimer] += 1;
    }
  }
  if (c == 50) t[SideGunTimer] = 0;
  if (c <= 79) {
    if (t[CannonTimer] <= 80) {
      if (t[CannonTimer] > 0) t[CannonTimer] -= 1;
    } else if (t[CannonTimer] < 10070) {
      t[CannonTimer] += 1;
    }
  }
  if (c == 80) t[CannonTimer] = 0;
}

void EnterSecondForm() {
  HideCore();
  bossCycleCount = bossIntensity = 0;
  karaburanAimFrozen = 1;
  // 80000 normally, 103000 in the extra version: the second form's share plus the third form's.
  bossGauge = 80000 + 23000 * bossAuxValue;
  FlipEnemyTargetPlayer(Core);
  RemovePart(UpperArmour);
  RemovePart(LowerArmour);
  RemovePart(Turret);
  bulletVanishTimer += 150;
  int* t = bossAttackTimers;
  t[FrontGunTimer] = t[BareCycleTimer] = t[RecoilLengthTimer] = 0;
  // An arm in its open range 26 to 309 jumps to 310; counts 1 to 25 then move it up to 336, or
  // down to 0 from below 26, and count 26 forces 0.
  if (26 <= t[ArmTimer] && t[ArmTimer] <= 309) t[ArmTimer] = 310;
  CloseWeaponsAndBlowArmour(false);
}

void RunPhase1() {
  int& c = bossCounters[SecondFormCounter];
  int* t = bossAttackTimers;
  if (c == 0) EnterSecondForm();
  if (1 <= c && c <= 25) {
    if (t[ArmTimer] < 26) {
      if (t[ArmTimer] > 0) t[ArmTimer] -= 1;
    } else if (310 <= t[ArmTimer] && t[ArmTimer] <= 335) {
      t[ArmTimer] += 1;
    }
  }
  if (c == 26) t[ArmTimer] = 0;
  CountClosingWeapons(c);
  // A sound plays every 11 counts up to 66. Entry explosions come every third count up to 99, with
  // (c % 6) / 3 alternating between 0 and 1.
  if (c < 70 && c % 11 == 0) PlayEnemySound(13);
  if (c <= 99 && c % 3 == 0) {
    SpawnKaraburanEntryHashExplosion(1, c, 2, (c % 6) / 3, Real(2.4));
  }
  RunKaraburanEntryExplosions(1, c);
  if (c == 100) {
    PlayEnemySound(16);
    heavyShakeTimer = 30;
    enemy.hitPoints[Turret] = 0;
    enemy.alive[TurretMount] = 0;
  }
  if (c == 159) karaburanAimFrozen = 0;
  if (c == 220) {
    enemy.alive[Core] = 1;
    karaburanAimFrozen = 0;
    enemy.alive[TurretMount] = 0;
  }
  // Attacks start at count 189. At 3130 the counter wraps to 1779, so counts 1779 to 3129 repeat
  // the starts at 1849, 2299 and 2379, while 189, 499, 949 and 1029 happen only once.
  const bool fighting = c >= 189;
  if (fighting) {
    bossIntensity = MinOne(extremeFlag + bossCycleCount);
    if (c == 189) t[MortarTimer] = 1;
    if (c == 499 || c == 1849) t[BurstTimer] = 1;
    if (c == 949 || c == 2299) t[CannonTimer] = 1;
    if (c == 1029 || c == 2379) t[RingTimer] = 1;
    if (c == 1849) bossCycleCount += 1;
  }
  c += 1;
  // bossCycleCount is 1 the first time count 3100 is reached, becomes 2 at the wrap and 3 at the
  // next 1849. The bomb check therefore first acts on the second pass.
  if (c == 3100 && bossCycleCount >= 2) {
    if (!DropKaraburanBomb()) bossPhase += 1;
  }
  if (c == 3130) {
    c = 1779;
    bossCycleCount += 1;
  }
  if (fighting && bossPhase == 1) RunKaraburanPhase1Attacks();
}

void EnterThirdForm() {
  bossGauge = 29000;
  HideCore();
  bossCycleCount = bossIntensity = 0;
  karaburanAimFrozen = 1;
  FlipEnemyTargetPlayer(Core);
  bulletVanishTimer += 90;
  int* t = bossAttackTimers;
  t[FrontGunTimer] = t[ArmTimer] = t[BareCycleTimer] = t[RecoilLengthTimer] = 0;
  CloseWeaponsAndBlowArmour(true);
  PlayEnemySound(11);
  PlayEnemySound(14);
}

void RunPhase2() {
  // The normal version has no third form and goes straight to the death phase.
  if (bossAuxValue == 0) {
    bossPhase = 3;
    return;
  }
  int& c = bossCounters[ThirdFormCounter];
  if (c == 0) EnterThirdForm();
  if (c < 80) CountClosingWeapons(c);
  if (c <= 139 && c % 2 == 0) SpawnKaraburanEntryHashExplosion(2, c, 2, 1, Real(0.9));
  RunKaraburanEntryExplosions(2, c);
  if (c == 100) {
    PlayEnemySound(16);
    for (int i = 0; i < BossSmokeSlots; ++i) smokeCloud.age[i] = 0;
    heavyShakeTimer = 40;
    whiteFlashTimer = 12;
  }
  if (c == 190) enemy.alive[Core] = 1;
  bossIntensity = 0;
  const bool attacking = c > 209;
  c += 1;
  // After the increment, the counter jumps from 21 to 90, so counts 21 to 89 never occur. Closing
  // weapons thus run for counts 0 to 20, and entry explosions for even counts up to 20 and from 90
  // to 138.
  if (c == 21) c = 90;
  if (attacking) RunKaraburanPhase2Attack();
  // The attack test above used the count before the increment, so the attack first runs at count
  // 210.
  if (c > 100 && bossPhase == 2) RunKaraburanDamageSmoke();
}

}  // namespace

// ---- Shared with the attacks ----

int KaraburanCannonLift(int t8) {
  // Cannon lift in units: rises by 43 * t8 / 30 over 0 to 29 (t8 15 gives 21) and holds 43 until
  // 10029. It then lowers over 40 frames (10050 gives 20 * 43 / 40 = 21) and is 0 for negative t8
  // and from 10070 on.
  if (t8 < 0) return 0;
  if (t8 < 30) return 43 * t8 / 30;
  if (t8 < 10030) return 43;
  if (t8 < 10070) return (10070 - t8) * 43 / 40;
  return 0;
}

Real KaraburanBarrelExtension(int t8, Real lowering) {
  // Extends by 0.033 per frame from 40 to 69 and holds 1 until 9999. It then retracts as lowering
  // * (10035 - t8): the turret's 0.02857 starts at about 1.0, the core's 0.025 at 0.875.
  if (40 <= t8 && t8 < 70) return Real(0.033) * Real(t8 - 40);
  if (70 <= t8 && t8 < 10000) return Real(1);
  if (10000 <= t8 && t8 < 10035) return lowering * Real(10035 - t8);
  return Real(0);
}

bool DropKaraburanBomb() {
  // Returns false without launching when a bomb is already active.
  if (bombActive >= 1) return false;
  LaunchBossBomb();
  return true;
}

// ---- The frame ----

void UpdateKaraburan() {
  const int t = setPieceTimer;
  if (t == EntryFrame) StartKaraburan();
  if (t == GaugeFrame) DecideExtraVersion();
  RampCamera(t);
  Walk(t);
  Drift(t);
  PlaceRows();
  // The bullet behaviours read the boss centre (world).
  bossX = karaburanX;
  bossY = karaburanY;

  // Parts are held, tested and drawn while bossPhase is below 4. At the fight frame the rows come
  // alive after HoldTargets has run, so lock targets are first taken on the next frame.
  if (bossPhase < 4) {
    BeginBossHitScoring();
    HoldTargets();
    if (t == FightFrame) {
      for (int row = Core; row <= Turret; ++row) enemy.alive[row] = 1;
      for (int row = FirstRow; row <= LastRow; ++row) {
        enemy.flashTimer[row] = 0;
        enemy.lockOnTarget[row] = -1;
      }
    }
    // The tests run between BeginBossHitScoring and EndBossHitScoring in this order: lower plate,
    // turret, core, upper plate.
    TestLowerArmour();
    TestTurret();
    TestCore();
    TestUpperArmour();
    EndBossHitScoring();
    bossBombX = karaburanX - cameraX;
    bossBombY = karaburanY - cameraY;
    largeEnemyPresent = 1;
    bossCoreLockTarget = enemy.lockOnTarget[Core];
    PlaySoundCues(t);
    if (t == FightFrame) bossFightActive = 1;
    AimKaraburanFrontGun();
    RunKaraburanArm();
    DrawKaraburan();
    int& t8 = bossAttackTimers[CannonTimer];
    // The cannon timer advances only while the core is alive and the cannon is running; at 10070,
    // the end of its lowering, it wraps to 0.
    if (enemy.alive[Core] > 0 && t8 > 0) {
      t8 += 1;
      if (t8 == 10070) t8 = 0;
    }
  }

  // These are separate ifs, not else branches, so a phase changed by the tests above or by the
  // previous routine runs its own routine in the same frame.
  if (bossPhase == 0) RunPhase0();
  if (bossPhase == 1) RunPhase1();
  if (bossPhase == 2) RunPhase2();
  if (bossPhase >= 3) RunKaraburanDeath();
  if (bossEndCounter > 0) RunKaraburanFinalExplosions();

  // Incremented last, so every check above saw this frame's value of t.
  setPieceTimer += 1;
  if (stageClearTimer == 60) bossActive = 0;
}
