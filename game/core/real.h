// The arithmetic rules of game code.
//
// Real: every position, speed, angle and other real value of the game. It is
// kept as a double, but each result of +, -, *, / and sqrt is rounded to the
// nearest value with a 24-bit significand (single precision, ties to even)
// while keeping the double's exponent range, as the graphics device left the
// processor's precision: the game's numbers depend on it. Within the float
// range that is the nearest float. Assignment, negation, comparison and
// conversion from int or double are exact (a NaN keeps the leading bits of
// its payload, as a float would). The library functions (sin, cos,
// atan2, fabs, floor, ...) return their double result unrounded. Conversion
// to an integer is explicit and truncates toward zero; NaN and values out of
// range give the integer type's lowest value.
//
// This header is the one place of game code where double and float appear.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace real_detail {

// A double's significand has 52 stored bits, a float's 23: rounding to single
// precision drops the 29 low bits.
constexpr uint64_t kDroppedBits = (uint64_t{1} << 29) - 1;
constexpr uint64_t kHalfDropped = uint64_t{1} << 28;

// A double with its significand rounded to 24 bits, when it is not exactly
// halfway between two floats: half a unit is added to the dropped bits, so
// that a carry rounds up, and they are cleared. A carry out of the
// significand moves into the exponent, which is the double's: nothing is
// special below or above the float range. An infinity has no significand
// bits to round; a NaN keeps its payload, whose low 29 bits are zero (see
// Settle).
inline double RoundNearest(double s) {
#if defined(__SSE2__)
  // In the vector unit: the value does not leave it, which keeps the step as
  // short as a conversion to float and back.
  const __m128i bits = _mm_castpd_si128(_mm_set_sd(s));
  const __m128i half = _mm_set1_epi64x(static_cast<long long>(kHalfDropped));
  const __m128i kept = _mm_set1_epi64x(static_cast<long long>(~kDroppedBits));
  return _mm_cvtsd_f64(_mm_castsi128_pd(_mm_and_si128(_mm_add_epi64(bits, half), kept)));
#else
  return std::bit_cast<double>((std::bit_cast<uint64_t>(s) + kHalfDropped) & ~kDroppedBits);
#endif
}

// True when s lies exactly halfway between two floats: then the exact result
// may lie on either side of s, and that side decides.
inline bool OnTie(double s) { return (std::bit_cast<uint64_t>(s) & kDroppedBits) == kHalfDropped; }

// A double as a Real keeps it: the low 29 payload bits of a NaN are dropped
// (as a conversion to float would), so that the rounding never carries out of
// a NaN's payload. Every other value is kept exactly. The NaNs of the
// processor and of the library functions have no such bits.
constexpr double Settle(double v) {
  return v == v ? v : std::bit_cast<double>(std::bit_cast<uint64_t>(v) & ~kDroppedBits);
}

// The rounding of a tie. tail: a value with the sign of (exact result - s),
// zero when s is exact. A tie goes to the exact result's side, or without a
// tail to the neighbour whose last kept bit is 0.
inline double RoundTie(double s, double tail) {
  const uint64_t bits = std::bit_cast<uint64_t>(s);
  const bool up = tail == 0.0 ? ((bits >> 29) & 1) != 0 : (tail > 0.0) == (s > 0.0);
  return std::bit_cast<double>((bits + (up ? kHalfDropped : 0)) & ~kDroppedBits);
}

// The rare paths, out of line: keeping them out of the callers keeps each
// operation a few instructions long.
[[gnu::noinline, gnu::cold]] inline double AddOnTie(double a, double b, double s) {
  const double bb = s - a;
  return RoundTie(s, (a - (s - bb)) + (b - bb));  // the exact error of the sum
}

[[gnu::noinline, gnu::cold]] inline double MulOnTie(double a, double b, double p) {
  return RoundTie(p, std::fma(a, b, -p));
}

[[gnu::noinline, gnu::cold]] inline double DivOnTie(double a, double b, double q) {
  const double rem = -std::fma(q, b, -a);  // a - q * b, exact
  return RoundTie(q, b > 0.0 ? rem : -rem);
}

[[gnu::noinline, gnu::cold]] inline double SqrtOnTie(double a, double r) {
  return RoundTie(r, -std::fma(r, r, -a));  // a - r * r
}

inline double Add(double a, double b) {
  const double s = a + b;
  if (OnTie(s)) [[unlikely]] return AddOnTie(a, b, s);
  return RoundNearest(s);
}

inline double Mul(double a, double b) {
  const double p = a * b;
  if (OnTie(p)) [[unlikely]] return MulOnTie(a, b, p);
  return RoundNearest(p);
}

inline double Div(double a, double b) {
  const double q = a / b;
  if (OnTie(q)) [[unlikely]] return DivOnTie(a, b, q);
  return RoundNearest(q);
}

inline double Sqrt(double a) {
  const double r = std::sqrt(a);
  if (OnTie(r)) [[unlikely]] return SqrtOnTie(a, r);
  return RoundNearest(r);
}

}  // namespace real_detail

class Real {
 public:
  constexpr Real() : v_(0.0) {}
  template <std::integral T>
  constexpr Real(T value) : v_(static_cast<double>(value)) {}
  constexpr Real(double value) : v_(real_detail::Settle(value)) {}

  // The stored value, for the kit's calls and for tests.
  constexpr double Value() const { return v_; }

  friend Real operator+(Real a, Real b) { return Result(real_detail::Add(a.v_, b.v_)); }
  friend Real operator-(Real a, Real b) { return Result(real_detail::Add(a.v_, -b.v_)); }
  friend Real operator*(Real a, Real b) { return Result(real_detail::Mul(a.v_, b.v_)); }
  friend Real operator/(Real a, Real b) { return Result(real_detail::Div(a.v_, b.v_)); }
  friend Real Sqrt(Real x) { return Result(real_detail::Sqrt(x.v_)); }
  constexpr Real operator-() const { return Result(-v_); }
  constexpr Real operator+() const { return *this; }

  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  // Plain double comparisons (any comparison with NaN is false but !=).
  friend constexpr bool operator==(Real a, Real b) { return a.v_ == b.v_; }
  friend constexpr bool operator<(Real a, Real b) { return a.v_ < b.v_; }
  friend constexpr bool operator>(Real a, Real b) { return a.v_ > b.v_; }
  friend constexpr bool operator<=(Real a, Real b) { return a.v_ <= b.v_; }
  friend constexpr bool operator>=(Real a, Real b) { return a.v_ >= b.v_; }

 private:
  // A rounded result (or a negated Real), which Settle would keep.
  static constexpr Real Result(double v) {
    Real r;
    r.v_ = v;
    return r;
  }

  double v_;
};
Real Sqrt(Real x);

// True when the two hold the same bits (unlike ==, +0 and -0 differ and a
// NaN equals itself).
inline bool SameBits(Real a, Real b) {
  return std::bit_cast<uint64_t>(a.Value()) == std::bit_cast<uint64_t>(b.Value());
}

// Conversion to an integer: truncation toward zero; NaN and values outside
// the range give the lowest value of the type.
inline int32_t TruncInt(Real x) {
  double v = x.Value();
  if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

inline int64_t TruncInt64(Real x) {
  double v = x.Value();
  if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// Library functions: double results, unrounded.
inline Real Sin(Real x) { return Real(std::sin(x.Value())); }
inline Real Cos(Real x) { return Real(std::cos(x.Value())); }
inline Real Tan(Real x) { return Real(std::tan(x.Value())); }
inline Real Atan(Real x) { return Real(std::atan(x.Value())); }
inline Real Atan2(Real y, Real x) { return Real(std::atan2(y.Value(), x.Value())); }
inline Real Fabs(Real x) { return Real(std::fabs(x.Value())); }
inline Real Floor(Real x) { return Real(std::floor(x.Value())); }
inline Real Ceil(Real x) { return Real(std::ceil(x.Value())); }
inline Real Fmod(Real x, Real y) { return Real(std::fmod(x.Value(), y.Value())); }
inline Real Pow(Real x, Real y) { return Real(std::pow(x.Value(), y.Value())); }
inline Real Exp(Real x) { return Real(std::exp(x.Value())); }
inline Real Log(Real x) { return Real(std::log(x.Value())); }
inline Real Log10(Real x) { return Real(std::log10(x.Value())); }
// sqrt is an arithmetic operation of the processor: rounded like + - * /
// (Sqrt, above).

inline constexpr Real kPi = Real(3.141592653589793);
inline constexpr Real kTwoPi = Real(6.283185307179586);
inline constexpr Real kHalfPi = Real(1.5707963267948966);

// The score rule: the 64-bit score plus a real amount, added at single
// precision and truncated.
inline int64_t AddToScore(int64_t score, Real amount) {
  return TruncInt64(Real(static_cast<double>(score)) + amount);
}
