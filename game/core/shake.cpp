// Screen shake. The offsets are hashes of frame counters and score-derived
// values, so a replay reproduces every shake; the hashes wrap at 32 bits.
#include "game/core/shake.h"

#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/pacing.h"
#include "game/core/play_values.h"

int heavyShakeTimer = 0;
int heavyShakeSlowMotion = 0;
int randomShakeTimer = 0;
int verticalShakeTimer = 0;
Real shakeOffsetX;
Real shakeOffsetY;

namespace {

// The decay of the offsets on odd frames (6/7).
const Real ShakeDecay = Real(0.8571428571428571);

// The x hash shared by the heavy and the random shake.
int32_t ShakeHashX(int32_t k1, int32_t k2) {
  // Built from scoreSeed, topMultiplier and sceneFrame alone, so equal counters and values give
  // equal offsets; k1 and k2 are the frame moduli the two callers pass differently.
  const int32_t q = scoreSeed, m = topMultiplier, f = sceneFrame;
  int32_t a = WrapAdd(WrapAdd(WrapMul(ModTrunc(q, 15), 5), WrapMul(m, 8)), 6832);
  a = WrapMul(WrapMul(a, ModTrunc(f, k1)), ModTrunc(f, k2));
  int32_t b = WrapMul(ModTrunc(f, 243), WrapAdd(WrapMul(ModTrunc(q, 256), 5421), 13));
  return WrapAdd(a, b);
}

// The y hash shared by the heavy and the random shake.
int32_t ShakeHashY(int32_t k3) {
  const int32_t q = scoreSeed, m = topMultiplier, f = sceneFrame;
  int32_t a = WrapAdd(WrapAdd(WrapMul(ModTrunc(q, 124), 7), WrapMul(m, 328)), 125);
  a = WrapMul(WrapMul(a, ModTrunc(f, k3)), ModTrunc(f, 68));
  int32_t b = WrapMul(ModTrunc(f, 61), WrapAdd(WrapMul(ModTrunc(q, 1774), 125), 754));
  return WrapAdd(a, b);
}

void DecayOffsets() {
  shakeOffsetX = shakeOffsetX * ShakeDecay;
  shakeOffsetY = shakeOffsetY * ShakeDecay;
}

void ZeroOffsets() {
  shakeOffsetX = 0;
  shakeOffsetY = 0;
}

}  // namespace

void UpdateHeavyShake() {
  const int t = heavyShakeTimer;
  const int32_t q = scoreSeed, m = topMultiplier, f = sceneFrame;
  // The amplitude grows with the frames left: t = 10 gives 3 * 10 / 2 + 4 = 19, so half is 9.
  int amplitude = WrapAdd(DivTrunc(WrapMul(3, t), 2), 4);
  // With slow motion on, bossDefeated 0 takes 5 off the amplitude and 1 leaves it as it is.
  if (heavyShakeSlowMotion > 0) amplitude = amplitude + 5 * bossDefeated - 5;
  // The floor of 1 keeps the later ModTrunc by amplitude from dividing by zero.
  if (amplitude < 1) amplitude = 1;
  const int half = amplitude / 2;
  // New offsets are computed only on even scene frames; odd frames shrink the previous offsets by
  // 6/7.
  if (ModTrunc(f, 2) == 0) {
    int32_t turns = WrapMul(WrapMul(ModTrunc(q, 9) + 1, ModTrunc(f, 27) + 4), ModTrunc(t, 7) + 8);
    int32_t tilt = WrapAdd(WrapMul(ModTrunc(q, 17), 5),
                           WrapMul(WrapMul(WrapMul(ModTrunc(m, 14), t), t), 8));
    Real angle = Real(turns) * Real(0.7) + Real(tilt) * Real(0.017);
    // Two thirds is a circular swing of radius half at the hashed angle, and one third is the hash
    // term, centred by subtracting half.
    shakeOffsetX = Real(half) * Cos(angle) * Real(0.66) +
                   Real(ModTrunc(ShakeHashX(46, 31), amplitude) - half) * Real(0.34);
    shakeOffsetY = Real(half) * Sin(angle) * Real(0.66) +
                   Real(ModTrunc(ShakeHashY(91), amplitude) - half) * Real(0.34);
  } else {
    DecayOffsets();
  }
  const int left = t - 1;
  heavyShakeTimer = left;
  if (heavyShakeSlowMotion > 0) {
    const int n = stageNumber / 6;
    // The requested rate rises in steps as the shake runs out: stage 7 gives n = 1, so 21 fps
    // above 28 frames left, 36 from 17 to 28, and 51 below 17.
    if (left > 28) {
      requestedFps = 22 - n;
    } else if (left >= 17) {
      requestedFps = (19 - n) * 2;
    } else {
      requestedFps = (18 - n) * 3;
    }
  }
  // On the last frame slow motion ends, the offsets return to zero and 60 fps is requested again.
  if (left == 0) {
    heavyShakeSlowMotion = 0;
    ZeroOffsets();
    requestedFps = 60;
  }
}

void UpdateRandomShake() {
  const int t = randomShakeTimer;
  // The amplitude is the frames left itself, so the random shake narrows as it runs out; the floor
  // of 1 guards the modulus.
  const int amplitude = t < 1 ? 1 : t;
  const int half = amplitude / 2;
  if (ModTrunc(sceneFrame, 2) == 0) {
    shakeOffsetX = Real(ModTrunc(ShakeHashX(831, 46), amplitude) - half);
    shakeOffsetY = Real(ModTrunc(ShakeHashY(131), amplitude) - half);
  } else {
    DecayOffsets();
  }
  randomShakeTimer = t - 1;
  // Zeroing here stops a decayed remainder from lingering once the timer reaches 0.
  if (randomShakeTimer == 0) ZeroOffsets();
}

void UpdateVerticalShake() {
  const int t = verticalShakeTimer;
  // Over four frames c cycles 3, 4, -3, -4, scaled by t / 22: t = 22 with b = 1 gives c = 4 and an
  // offset of 4.
  const int b = ModTrunc(sceneFrame, 4);
  int c = ModTrunc(b, 2) + 3;
  if (b >= 2) c = -c;
  shakeOffsetX = 0;
  shakeOffsetY = Real(DivTrunc(WrapMul(c, t), 22));
  verticalShakeTimer = t - 1;
  if (verticalShakeTimer == 0) ZeroOffsets();
}
