// Gadget's scripted explosions: the burst of a lost pod, the scattered
// explosions of the burning craft, the shedding of the first form's hull and
// the crash of the wreck. Points are world points (cameraX added to the
// core's play-field x); within one frame the explosions go off in table order.
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/engine/effects.h"
#include "game/stages/stage2/gadget_parts.h"

namespace {

// Every explosion in this file is credited to the side that CreditedSide returns for this row,
// except a lost pod's burst, which is credited to that pod's own row.
constexpr int Core = GadgetCoreRow;

// One scripted explosion: at its step, at the base point of its group plus
// the offset.
struct Burst {
  // Run fires an entry only when step equals the value it is called with: a pod's age (10000 and
  // up), the second form's frame c1, or the wreck's frame c2. An entry whose step never comes up
  // never fires.
  int step;
  // Index into the baseX and baseY arrays the caller passes, so it must stay below that array's
  // length: always 0 in the pod and shed tables, which pass one point, and 1 to 4 in the crash
  // table.
  int group;
  int dx, dy;
  int kind;
  // Passed unchanged as the last argument of SpawnExplosionCounted.
  int noByproducts;
  Real angle;
  Real speed;
  int count;  // paramCount (the cell is written, the explosion ignores it)
};

// The whole table is scanned on each call and every entry whose step matches fires, in table
// order. Steps repeat, so one frame can fire several explosions: step 1100 of kCrashBursts fires
// five. A second call with the same step fires them all again.
template <int N>
void Run(const Burst (&list)[N], int step, const Real* baseX, const Real* baseY, int owner) {
  for (const Burst& e : list) {
    if (e.step != step) continue;
    SpawnExplosionCounted(baseX[e.group] + Real(e.dx), baseY[e.group] + Real(e.dy), e.kind, e.count, e.angle, e.speed,
                          owner, e.noByproducts);
  }
}

// A lost pod's burst, by the pod's age.
constexpr Burst kFrontPodBurst[] = {
    {10000, 0, 50, 40, 0, 0, Real(-1.4765485471872026), Real(2.0), 0},
    {10000, 0, 10, -50, 3, 0, Real(-0.9738937226128359), Real(5.9), 0},
    {10000, 0, -50, -15, 1, 0, Real(-0.9424777960769379), Real(3.8), 0},
    {10001, 0, -10, -20, 2, 0, Real(2.827433388230814), Real(4.3), 0},
    {10002, 0, 70, -40, 0, 0, Real(0.6283185307179586), Real(4.7), 0},
    {10003, 0, -37, 50, 0, 0, Real(-0.7853981633974483), Real(5.3), 0},
};
// The rear pod's steps run one frame longer (10000 to 10004) than the front pod's, and the range
// test in SpawnGadgetPodBursts matches each table.
constexpr Burst kRearPodBurst[] = {
    {10000, 0, 27, 20, 3, 0, Real(0.4398229715025711), Real(8.7), 0},
    {10000, 0, -50, 18, 1, 0, Real(-0.25132741228718347), Real(6.4), 0},
    {10000, 0, -90, -20, 0, 0, Real(0.5026548245743669), Real(7.9), 0},
    {10001, 0, 10, 10, 2, 0, Real(-0.4084070449666731), Real(8.3), 0},
    {10002, 0, 50, -30, 0, 0, Real(0.47123889803846897), Real(7.0), 0},
    {10003, 0, 77, -28, 1, 0, Real(0.2827433388230814), Real(6.0), 0},
    {10004, 0, 38, 0, 0, 0, Real(-0.3267256359733385), Real(7.1), 0},
};

// The first form's hull shed, by the second form's frame.
constexpr Burst kShedBurst[] = {
    {0, 0, 277, 20, 5, 0, Real(0.9424777960769379), Real(7.7), 0},
    {0, 0, -180, 0, 5, 0, Real(-1.413716694115407), Real(4.2), 0},
    {1, 0, -40, -10, 0, 1, Real(2.827433388230814), Real(1.3), 0},
    {1, 0, -110, -25, 3, 1, Real(-0.9424777960769379), Real(7.8), 0},
    {1, 0, -5, 58, 2, 0, Real(1.319468914507713), Real(3.1), 0},
    {2, 0, -130, -30, 4, 0, Real(0.6283185307179586), Real(11.7), 0},
    {2, 0, 90, -38, 1, 1, Real(1.0053096491487339), Real(6.0), 0},
    {3, 0, -20, -40, 2, 0, Real(-0.3141592653589793), Real(12.9), 0},
    {3, 0, -90, 28, 1, 1, Real(-1.1121237993707866), Real(3.1), 0},
    {4, 0, -97, -90, 0, 1, Real(0.7853981633974483), Real(6.3), 0},
    {4, 0, -30, 10, 0, 1, Real(-0.7225663103256524), Real(5.3), 0},
    {5, 0, -80, -30, 1, 0, Real(1.2566370614359172), Real(1.0), 0},
    {6, 0, -120, 60, 0, 0, Real(1.4451326206513049), Real(3.0), 0},
};

// The crash, by the wreck's frame. Groups: 1 the front of the hull, 2 its
// top, 3 the core without the bob, and 4 a point of its own (the core with
// the bob).
constexpr Burst kCrashBursts[] = {
    {1100, 1, 50, 40, 0, 0, Real(-1.4765485471872026), Real(2.0), 0},
    {1100, 1, 10, -50, 3, 0, Real(-0.9738937226128359), Real(5.9), 0},
    {1100, 3, -50, 187, 0, 1, Real(-1.5707963267948966), Real(1.3), 0},
    {1100, 3, 277, 50, 5, 0, Real(-0.9424777960769379), Real(3.7), 0},
    {1100, 3, -180, 0, 5, 0, Real(-1.413716694115407), Real(4.2), 0},
    {1101, 1, -10, -20, 2, 0, Real(2.827433388230814), Real(4.3), 0},
    {1101, 2, -80, -10, 2, 1, Real(2.827433388230814), Real(4.3), 0},
    {1101, 2, -50, -25, 3, 1, Real(-0.9424777960769379), Real(3.8), 0},
    {1101, 3, -40, -10, 0, 1, Real(2.827433388230814), Real(1.3), 0},
    {1101, 3, -110, -25, 3, 1, Real(-0.9424777960769379), Real(7.8), 0},
    {1101, 3, -5, 58, 2, 1, Real(-1.319468914507713), Real(3.1), 0},
    {1102, 1, 70, -40, 0, 0, Real(0.6283185307179586), Real(4.7), 0},
    {1102, 2, 70, -90, 1, 0, Real(0.6283185307179586), Real(6.7), 0},
    {1102, 4, -117, 151, 0, 1, Real(0.8796459430051422), Real(5.6), 1},
    {1102, 3, 130, -30, 4, 1, Real(0.6283185307179586), Real(11.7), 0},
    {1102, 3, 90, -38, 1, 1, Real(1.0053096491487339), Real(6.0), 0},
    {1103, 1, -37, 50, 0, 0, Real(-0.7853981633974483), Real(5.3), 0},
    {1103, 2, 10, -50, 0, 0, Real(-0.9738937226128359), Real(5.9), 0},
    {1103, 3, 20, -50, 2, 0, Real(-0.9738937226128359), Real(12.9), 0},
    {1103, 3, -90, 48, 1, 1, Real(-1.1121237993707866), Real(3.1), 0},
    {1104, 2, -37, 50, 3, 1, Real(-0.7853981633974483), Real(5.3), 0},
    {1104, 3, -97, 90, 0, 1, Real(0.7853981633974483), Real(6.3), 0},
    {1104, 3, -30, 10, 0, 1, Real(-0.7225663103256524), Real(3.3), 0},
    {1105, 3, 80, -30, 1, 0, Real(-1.350884841043611), Real(7.0), 0},
    {1106, 2, 50, 40, 0, 1, Real(-1.4765485471872026), Real(2.0), 0},
    {1106, 3, 120, 60, 0, 0, Real(1.4765485471872026), Real(3.0), 0},
};

}  // namespace

// Each pod is tested on its own, and a burst plays only while that pod's age is inside its table's
// range. The front pod's base point is 118 px right of the core and 118 px up, and the rear pod's
// is 290 px left and 36 px down. Both include the bob.
void SpawnGadgetPodBursts() {
  const Real x = GadgetX();
  const Real y = GadgetY();
  const Real b = gadgetBob;
  const int front = enemy.age[GadgetFrontPodRow];
  if (10000 <= front && front <= 10003) {
    const Real bx[1] = {cameraX + x + Real(118)};
    const Real by[1] = {y - Real(118) + b};
    Run(kFrontPodBurst, front, bx, by, CreditedSide(GadgetFrontPodRow));
  }
  const int rear = enemy.age[GadgetRearPodRow];
  if (10000 <= rear && rear <= 10004) {
    const Real bx[1] = {cameraX + x - Real(290)};
    const Real by[1] = {y + b + Real(36)};
    Run(kRearPodBurst, rear, bx, by, CreditedSide(GadgetRearPodRow));
  }
}

// The point is the core plus a polar offset. Its distance r is a hash mod 180, plus 30. Its
// direction is a second hash mod 256, in steps of 2π/256. Both hashes mix frame counters, the
// twin-shot timer, the second-form counter, the multiplier, the seed and the camera. For example,
// g = 64 gives d = π/2, an offset of (0, r). The bob is not added here.
void SpawnGadgetScatterExplosion(Real angle, int noByproducts) {
  const int t1 = bossAttackTimers[TwinShotTimer];
  const int c1 = bossCounters[GadgetSecondFormCounter];
  const int sf = sceneFrame;
  const int m = topMultiplier;
  const int s = scoreSeed;
  const int cx = TruncInt(cameraX);
  const int cy = TruncInt(cameraY);
  const int r = ((sf % 277) * (sf % 143) + (t1 % 38) * (m % 345) + (s % 38) * (m % 72) + WrapMul(sf % 35, c1) +
                 cy % 72 + cx % 381) % 180 + 30;
  const int g = ((sf % 217) * (sf % 25) + (t1 % 72) * (m % 602) + (s % 52) * (m % 45) + WrapMul(sf % 832, c1) +
                 cx % 32 + sf % 251) % 256;
  const Real d = Real(g) * kTwoPi / Real(256);
  SpawnExplosionCounted(Cos(d) * Real(r) + GadgetX() + cameraX, Sin(d) * Real(r) + GadgetY(), 2, 0, angle, Real(3.76),
                        CreditedSide(Core), noByproducts);
}

// The base is the core without the bob, and the table's steps run 0 to 6. The first two explosions
// of kShedBurst fire together when c1 is 0.
void SpawnGadgetShedBurst(int c1) {
  const Real bx[1] = {cameraX + GadgetX()};
  const Real by[1] = {GadgetY()};
  Run(kShedBurst, c1, bx, by, CreditedSide(Core));
}

// Index 0 of each base array is zero filler, because the crash groups start at 1. Groups 3 and 4
// share the core's x and differ only in whether the bob is added to y. Only steps 1100 to 1106
// fire, so any other c2 spawns nothing.
void SpawnGadgetCrashBursts(int c2) {
  const Real x = GadgetX();
  const Real y = GadgetY();
  const Real b = gadgetBob;
  const Real bx[5] = {Real(0), cameraX + x - Real(38), cameraX + x + Real(130), cameraX + x, cameraX + x};
  const Real by[5] = {Real(0), y - Real(77) + b, y - Real(80) + b, y, y + b};
  Run(kCrashBursts, c2, bx, by, CreditedSide(Core));
}
