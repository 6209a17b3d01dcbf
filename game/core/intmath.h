// Integer helpers of the game's hashes. Game code is built with -fwrapv, so
// 32-bit signed arithmetic wraps on overflow; these helpers make the wrap and
// C's truncating division explicit where a hash relies on them.
#pragma once

#include <cstdint>

// a + b, a - b, a * b with 32-bit wrap.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Division and remainder truncating toward zero, as C does: the remainder
// takes the sign of the dividend. A zero divisor gives 0 (the game never
// divides by zero on purpose); the lowest value divided by -1 wraps.
inline int32_t DivTrunc(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return WrapSub(0, a);
  return a / b;
}
inline int32_t ModTrunc(int32_t a, int32_t b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// The side (0 or 1) that a hash picks: a non-negative remainder, so a
// negative hash never indexes a missing third side.
inline int SideOf(int32_t hash) { return static_cast<int>(static_cast<uint32_t>(hash) & 1u); }

// Owner of an object: a side 0 or 1; anything else means nobody.
inline bool IsSide(int owner) { return owner == 0 || owner == 1; }
