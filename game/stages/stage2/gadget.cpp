// Gadget's body: the frame order, the arrival, the gauge, lock-on, the
// entrance, the bob, the escape at the time limit, the steering and the
// movement, the hit tests of the pods and the core with their destructions
// and the change of form, the pods' recoil and the end of the frame.
//
// The core (row 10) keeps a play-field x and a world y; the pods (rows 11
// and 12) have no position of their own: every box, lock-on point and draw
// is placed from the core. The life of both forms lives in the gauge: the
// core's hit points are taken from it before the hit tests and written back
// after them.
#include "game/stages/stage2/gadget.h"

#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/state_digest.h"
#include "game/engine/bombs.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/stages/stage2/gadget_parts.h"

Real gadgetBob;
int gadgetWreckAge;
Real gadgetRise;
Real gadgetTilt;

void ClearGadgetState() {
  gadgetBob = Real(0);
  gadgetWreckAge = 0;
  gadgetRise = Real(0);
  gadgetTilt = Real(0);
}

void HashGadgetState(StateDigest& d) { d.Add(gadgetBob, gadgetWreckAge, gadgetRise, gadgetTilt); }

void StartGadget() {
  midBossActive = 1;
  enemy.age[GadgetCoreRow] = 0;
  enemy.lockOnTarget[GadgetCoreRow] = -1;
}

void DropGadgetLockTargets() {
  for (int row = GadgetCoreRow; row <= GadgetRearPodRow; ++row) FreeTarget(row);
}

namespace {

constexpr int Core = GadgetCoreRow;
constexpr int Front = GadgetFrontPodRow;
constexpr int Rear = GadgetRearPodRow;

constexpr int PodLife = 3000;
constexpr int TimeLimit = 4300;
constexpr int RotorAge = 13;
constexpr int GaugeAge = 38;
constexpr int BrakeFirstAge = 85;
constexpr int BrakeLastAge = 164;
constexpr int VulnerableAge = 165;
constexpr int FlyOffX = 1200;
constexpr int FinalExplosionEnd = 1040;
constexpr int PodDownAge = SecondLifeAge;  // a lost pod's age from its destruction
constexpr int RecoilEndAge = 10149;

constexpr Real ArrivalHeading = Real(0.3521);
constexpr Real TurnBackHeading = Real(3.493692653589793);

// Lock-on size of row s: 1000 - trunc((s - 9) / 2) x 650 (core 1000, pods 350).
constexpr int LockSize(int row) { return 1000 - (row - 9) / 2 * 650; }

// ---- Arrival and entrance ----

void Arrive() {
  enemy.x[Core] = Real(-325);
  enemy.y[Core] = Real(-30);
  enemy.speed[Core] = Real(8.0);
  enemy.heading[Core] = bossTargetHeading = ArrivalHeading;
  enemy.targetPlayer[Core] = SideFromHash(topMultiplier);
  enemy.hitPoints[Front] = enemy.hitPoints[Rear] = PodLife;
  for (int row = Core; row <= GadgetLastRow; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 0;
    enemy.age[row] = 0;
  }
  sceneAuxCounter = 0;
  bossTimeLimit = TimeLimit;
  bossIntensity = bossCycleCount = bossPhase = 0;
  for (int i = 0; i <= ReconfigTimer; ++i) bossAttackTimers[i] = 0;
  for (int i = 0; i < BossCounterCount; ++i) bossCounters[i] = 0;
  // The side the guns aim at first; a negative score seed stays a side.
  bossAuxFlag = SideOf(((scoreSeed % 37 + topMultiplier % 71) % 20) / 10);
  enemySpawnCount += 1;
  ClearBossHitFlags();
  for (int i = 0; i < 30; ++i) smokeCloud.age[i] = 0;
  for (int i = 0; i < SetPieceCapacity; ++i) setPieceParticle.timer[i] = 0;
  gadgetRise = gadgetTilt = Real(0);
}

void TakeLockOnTargets() {
  for (int row = Core; row <= Rear; ++row) {
    if (enemy.alive[Core] > 0 && enemy.hitPoints[row] > 0 && GadgetInTime()) TakeLockOnTarget(row, LockSize(row));
  }
}

void RunEntrance(int age) {
  if (age == RotorAge) PlayEnemySound(RotorSound);
  if (BrakeFirstAge <= age && age <= BrakeLastAge) enemy.speed[Core] -= Real(0.11);
  if (age == VulnerableAge) {
    enemy.heading[Core] = bossTargetHeading = TurnBackHeading;
    enemy.speed[Core] = Real(0.8);
    for (int row = Core; row <= Rear; ++row) enemy.alive[row] = 1;
    largeEnemyPresent = 1;
  }
}

// ---- Bob, escape, steering, movement ----

Real Bob(int a) {
  const int c2 = bossCounters[GadgetWreckCounter];
  Real b = Real(0);
  if (a < 135) {
    b = Real(a - 143);
  } else if (a < 150) {
    b = Real((151 - a) * (150 - a) / -30);
  }
  if (a > 130 && bossPhase < GadgetWreck) b += Sin(Real(a - 130) * Real(0.024)) * Real(8);
  // The bob frozen at the destruction fades out over 40 frames.
  if (bossPhase >= GadgetWreck && c2 < 40) {
    b = Sin(Real(gadgetWreckAge - 130) * Real(0.024)) * Real(40 - c2) * Real(0.2);
  }
  // The drop onto the ground, then the shaking of the wreck on it.
  if (1100 < c2 && c2 < 1117) {
    const int d = c2 - 1100;
    b += Real(0.1) * Real(d) * Real(d) + Real(0.2) * Real(d);
  }
  if (c2 > 1117) b = Real(framePhase4 / 2 * 2 + 29);
  return b;
}

void RunEscape() {
  int& c3 = bossCounters[GadgetEscapeCounter];
  if (!GadgetInTime() && enemy.alive[Core] >= 1 && bossPhase < GadgetWreck && c3 == 0) {
    c3 = 1;
    sceneAuxCounter = 1;
    bossGaugeTimer = 10000000;
    for (int row = Core; row <= Rear; ++row) {
      enemy.flashTimer[row] = 0;
      enemy.alive[row] = 0;
    }
    for (int row = Core; row <= Rear; ++row) {
      ReleaseLockOnTarget(row);
      enemy.lockOnTarget[row] = -1;
    }
  }
  if (c3 <= 0) return;
  if (c3 <= 79) {
    gadgetBob -= Real(c3 * c3 * 100 / 6400);
  } else {
    gadgetBob -= Real(c3 - 80) * Real(2.6) + Real(100);
  }
  enemy.x[Core] += (Real(bossPhase) * Real(0.018) + Real(0.036)) * Real(c3);
  c3 += 1;
}

// The box the craft hovers in (play-field x, world y; the bob not included).
struct HoverBox {
  int left, right, top, bottom;
};

HoverBox CurrentHoverBox() {
  if (bossPhase == GadgetFirstForm) return {496, 530, 283, 315};
  const int ex = extremeFlag;
  return {383 - 30 * ex, 414 - 38 * ex, 275 + 44 * ex, 300 + 38 * ex};
}

void Steer() {
  if (enemy.alive[Core] <= 0) return;
  const HoverBox box = CurrentHoverBox();
  const Real x = GadgetX();
  const Real y = GadgetY();
  // The target heading in 256ths of a turn, and a hashed swerve.
  const int q = TruncInt((kTwoPi + bossTargetHeading) / kTwoPi * Real(256)) % 256;
  const int j = (573 * (scoreSeed % 28) + 12 * (sceneFrame % 351) + 27 * topMultiplier) % 80 - 40;
  const Real u = Real(j) * kTwoPi / Real(256);
  if (x > Real(box.right) && ((0 <= q && q <= 64) || q >= 192)) bossTargetHeading = kPi + u;
  if (x < Real(box.left) && 64 <= q && q <= 192) bossTargetHeading = u;
  if (y > Real(box.bottom) && 0 <= q && q <= 128) bossTargetHeading = PiTimes(1.5) + u;
  if (y < Real(box.top) && 128 <= q && q <= 256) bossTargetHeading = kHalfPi + u;
  Real& h = enemy.heading[Core];
  h = WrapUpThenDown(h, bossTargetHeading);
  h = StepToward(h, bossTargetHeading, Real(0.03));
}

bool PodRecoiling() {
  if (bossPhase >= GadgetWreck || enemy.alive[Core] <= 0) return false;
  for (int pod = Front; pod <= Rear; ++pod) {
    const int a = enemy.age[pod];
    if (enemy.alive[pod] > 0 && PodDownAge <= a && a <= RecoilEndAge) return true;
  }
  return false;
}

void PlaceLockPoints() {
  const Real x = GadgetX();
  const Real y = GadgetY();
  const Real b = gadgetBob;
  const int p = bossPhase;
  if (enemy.alive[Core] > 0) {
    RefreshLockPoint(Core, x - Real(104) + Real(88 * p), y - Real(52) + Real(48 * p) + b - cameraY);
  }
  if (enemy.alive[Core] <= 0) return;
  if (enemy.hitPoints[Front] > 0) RefreshLockPoint(Front, x + Real(83), y - Real(115) + b - cameraY);
  if (enemy.hitPoints[Rear] > 0) RefreshLockPoint(Rear, x - Real(262), y + Real(7) + b - cameraY);
}

// ---- Hit scoring through the gauge ----

void CoreLifeFromGauge() {
  enemy.hitPoints[Core] = bossPhase == GadgetFirstForm ? bossGauge - GadgetSecondFormLife : bossGauge;
  BeginBossHitScoring();
}

void GaugeFromCoreLife() {
  const int hp = enemy.hitPoints[Core];
  bossGauge = bossPhase == GadgetFirstForm ? hp + GadgetSecondFormLife : hp;
  EndBossHitScoring();
  for (int pod = Front; pod <= Rear; ++pod) {
    if (enemy.hitPoints[pod] < 1) enemy.flashTimer[pod] = 0;
  }
}

// ---- The pods ----

// Offsets from the core (x, y) of a pod's boxes and points: boxes as
// left, top, right, bottom.
struct PodGeometry {
  int row;
  int shotA[4];
  int shotB[4];
  int bombX, bombY;
  int cancel[4];
  int popupX, popupY;
  int blastX, blastY;
};
constexpr PodGeometry kPods[2] = {
    {Front, {29, -138, 249, -56}, {74, -200, 235, -130}, 119, -113, {1, -200, 250, -35}, 119, -113, 85, -124},
    {Rear, {-400, -11, -162, 47}, {-335, 40, -163, 102}, -273, 22, {-425, -45, -156, 100}, -273, 22, -284, 5},
};

// A pod's box on the play field (its y values with the bob).
void TestPodBox(int row, const int (&box)[4]) {
  const Real x = GadgetX();
  const Real y = GadgetY();
  TestShotBox(row, x + Real(box[0]), y + Real(box[1]) + gadgetBob - cameraY, x + Real(box[2]),
              y + Real(box[3]) + gadgetBob - cameraY, true);
}

// The bombs at a pod's point, tested with the core's row current (so the
// core's lock-on size decides which bombs count). The engine names the
// bomb's owner as killer only when the core itself would fall; the pod is
// credited to the owner when the bomb finishes it.
void TestPodBombs(const PodGeometry& g) {
  currentSlot = Core;
  hitResult = 0;
  paramX = GadgetX() + Real(g.bombX);
  paramY = GadgetY() + Real(g.bombY) + gadgetBob;
  HitByBombs();
  if (hitResult == 1 && enemy.hitPoints[g.row] - damageOut < 1) {
    killer = bombOwner;
    if (IsSide(bombOwner)) player.killedByLockShot[bombOwner] = 0;
  }
  TakeHit(g.row, true);
}

void DestroyPod(const PodGeometry& g) {
  const int row = g.row;
  const Real x = GadgetX();
  const Real y = GadgetY();
  const Real b = gadgetBob;
  TestFullLock(row, 2);
  FreeTarget(row);
  PlayEnemySound(PodDownSound);
  enemy.killer[row] = killer;
  enemy.flashTimer[row] = 0;
  enemy.age[row] = PodDownAge;  // alive stays 1 until the recoil ends
  const int count = CancelOnKill(x + Real(g.cancel[0]), y + Real(g.cancel[1]) + b - cameraY, x + Real(g.cancel[2]),
                                 y + Real(g.cancel[3]) + b - cameraY);
  ScoreKill(550, count, x + Real(g.popupX), y + b + Real(g.popupY));
  SpawnExplosionCounted(cameraX + x + Real(g.blastX), y + b + Real(g.blastY), 0, 3, Real(0.25132741228718347),
                        Real(4.0), killer, 0);
}

void TestPod(const PodGeometry& g) {
  const int row = g.row;
  if (enemy.alive[row] <= 0 || enemy.hitPoints[row] <= 0 || !GadgetInTime()) return;
  TestPodBox(row, g.shotA);
  TestPodBox(row, g.shotB);
  if (enemy.hitPoints[row] > 0) TestPodBombs(g);
  CountDownFlash(row);
  if (enemy.hitPoints[row] < 1) DestroyPod(g);
}

// ---- The core ----

// A box as offsets from the core, each edge + its step x bossPhase.
struct FormBox {
  int x0, x0Step, y0, y0Step, x1, x1Step, y1, y1Step;
};

// The core's shot boxes (screen y without the bob). The third box is the
// strip between y - 35 and y - 25.
constexpr FormBox kCoreShotBoxes[6] = {
    {-322, 90, -113, 0, -19, 0, 18, 0},  {-125, 0, -166, 20, -19, -60, -92, 0}, {-300, 0, -35, 0, 135, 0, -25, 0},
    {-215, 0, -114, 0, 92, 0, 101, 0},   {-3, 0, 30, 0, 227, 0, 160, 0},        {36, 0, -156, 0, 220, 0, -4, 0},
};
// The body's contact boxes (screen y with the bob): the two pod boxes (while
// the pod has hit points), then the hull's.
constexpr FormBox kFrontPodContact = {103, 0, -163, 0, 215, 0, -75, 0};
constexpr FormBox kRearPodContact = {-300, 0, -22, 0, -178, 0, 75, 0};
constexpr FormBox kHullContacts[6] = {
    {-300, 91, -81, 0, 147, 0, -22, 0}, {-128, 0, -136, 0, -27, -64, -102, 0}, {-208, 0, -102, 0, 103, 0, 26, 0},
    {-182, 0, 28, 0, 167, 0, 80, 0},    {27, 0, -118, 0, 107, 0, -80, 0},       {32, 0, 80, 0, 206, 0, 136, 0},
};

struct ScreenBox {
  Real x0, y0, x1, y1;
};

ScreenBox Place(const FormBox& f, Real yShift) {
  const Real x = GadgetX();
  const Real y = GadgetY();
  const int p = bossPhase;
  return {x + Real(f.x0) + Real(f.x0Step * p), y + Real(f.y0) + Real(f.y0Step * p) + yShift,
          x + Real(f.x1) + Real(f.x1Step * p), y + Real(f.y1) + Real(f.y1Step * p) + yShift};
}

void TouchBox(const FormBox& f) {
  const ScreenBox s = Place(f, gadgetBob - cameraY);
  TestContactBox(s.x0, s.y0, s.x1, s.y1, Core);
}

void TestCoreHits() {
  for (const FormBox& f : kCoreShotBoxes) {
    const ScreenBox s = Place(f, -cameraY);
    TestShotBox(Core, s.x0, s.y0, s.x1, s.y1, true);
  }
  if (enemy.hitPoints[Front] > 0) TouchBox(kFrontPodContact);
  if (enemy.hitPoints[Rear] > 0) TouchBox(kRearPodContact);
  for (const FormBox& f : kHullContacts) TouchBox(f);
  TestBombs(Core, GadgetX(), GadgetY(), true);
  // The whole craft flashes together.
  if (enemy.flashTimer[Core] > 0) {
    enemy.flashTimer[Core] -= 1;
    enemy.flashTimer[Front] = enemy.flashTimer[Rear] = enemy.flashTimer[Core];
  }
}

// The core's life is spent: the next form (or the wreck) begins.
void ChangeForm() {
  const Real x = GadgetX();
  const Real y = GadgetY();
  const Real b = gadgetBob;
  TestFullLock(Core, 2 * bossPhase + 3);
  ReleaseLockOnTarget(Core);
  PlayEnemySound(CoreDownSound);
  enemy.killer[Core] = killer;
  bossPhase += 1;
  enemy.flashTimer[Core] = 0;
  if (bossPhase == GadgetWreck) {
    enemyKillCount += 1;
    runTally += 3;
  }
  const int count = CancelOnKill(x - Real(300), y - Real(242) + b - cameraY, x + Real(265), y + Real(180) + b - cameraY);
  ScoreKill((bossPhase + 3) * 200, count, x, y + b);
  const Real shotAngle = Real(0.25132741228718347);
  SpawnExplosionCounted(cameraX + x, y + b, 0, 1, shotAngle, Real(4.0), killer, 0);
  SpawnExplosionCounted(cameraX + x - Real(180), y + b - Real(40), 0, 1, shotAngle, Real(0), killer, 0);
  SpawnExplosionCounted(cameraX + x - Real(261), y + b + Real(53), 0, 1, Real(0.8796459430051422), Real(3.6), killer,
                        0);
}

void TestCore() {
  if (enemy.alive[Core] > 0 && enemy.hitPoints[Core] > 0 && GadgetInTime()) TestCoreHits();
  if (enemy.hitPoints[Core] < 1 && enemy.alive[Core] > 0 && bossInvulnerable == 0) ChangeForm();
}

// ---- Pod recoil and the end of the frame ----

// A lost pod knocks the craft away along A, then it drifts back along B.
void RecoilPods() {
  for (int k = Front; k <= Rear; ++k) {
    const int a = enemy.age[k];
    if (enemy.alive[k] <= 0 || a < PodDownAge || a > RecoilEndAge) continue;
    const Real skew = Real(k - Front) * Real(0.68);
    const Real dirA = Real(Rear - k) * kPi - Real(0.69) - skew;
    const Real dirB = Real(k - Front) * kPi - Real(0.69) - skew;
    Real v;
    Real dir = dirB;
    if (a <= 10019) {
      v = Real(10024 - a) * Real(0.3);
      dir = dirA;
    } else if (a <= 10069) {
      v = Real(10070 - a) * Real(0.024);
      dir = dirA;
    } else if (a <= 10089) {
      v = Real(a - 10070) * Real(0.05);
    } else if (a <= 10134) {
      v = Real(1.0);
    } else {
      v = Real(1) - Real(10150 - a) * (Real(bossPhase) * Real(0.44) + Real(0.2)) * Real(0.06666666666666667);
    }
    if (k == Rear) v *= Real(0.8);
    if (bossPhase < GadgetWreck && enemy.alive[Core] > 0) {
      enemy.x[Core] += Cos(dir) * v;
      enemy.y[Core] += Sin(dir) * v;
      enemy.heading[Core] = bossTargetHeading = dir;
    }
    if (a == RecoilEndAge) enemy.alive[k] = 0;
  }
}

void EndFrame() {
  for (int row = Core; row <= Rear; ++row) enemy.age[row] += 1;
  bossCounters[GadgetCycleCounter] += 1;
  largeEnemyPresent = 1;
  const bool flownOff = bossCounters[GadgetEscapeCounter] > 0 && GadgetX() > Real(FlyOffX);
  const bool blownUp = bossEndCounter >= FinalExplosionEnd;
  if (!flownOff && !blownUp) return;
  if (blownUp) bossEndCounter = 0;
  midBossActive = 0;
  largeEnemyPresent = 0;
}

}  // namespace

void UpdateGadget() {
  const int age = GadgetAge();
  if (age == 0) Arrive();
  if (age == GaugeAge) {
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = GadgetGaugeFull;
  }
  TakeLockOnTargets();
  RunEntrance(age);
  gadgetBob = Bob(age);
  RunEscape();
  Steer();
  if (!PodRecoiling()) MoveByHeading(Core);
  PlaceLockPoints();
  CoreLifeFromGauge();
  TestPod(kPods[0]);
  TestPod(kPods[1]);
  TestCore();
  GaugeFromCoreLife();
  // The craft is drawn before its volleys of the frame.
  if (bossEndCounter == 0) DrawGadget();
  SpawnGadgetPodBursts();
  RecoilPods();
  if (bossPhase == GadgetFirstForm) {
    RunGadgetFirstForm();
  } else if (bossPhase == GadgetSecondForm) {
    RunGadgetSecondForm();
  } else {
    RunGadgetWreck();
  }
  if (bossEndCounter > 0) RunGadgetFinalExplosion();
  EndFrame();
}
