// The arithmetic rules of game code.
//
// Real: every position, speed, angle and other real value of the game. It is
// kept as a double, but each result of +, -, *, / and sqrt is rounded to the
// nearest single-precision value (ties to even), as the graphics device left
// the processor's precision: the game's numbers depend on it. Assignment,
// negation, comparison and conversion from int or double are exact. The
// library functions (sin, cos, atan2, fabs, floor, ...) return their double
// result unrounded. Conversion to an integer is explicit and truncates toward
// zero; NaN and values out of range give the integer type's lowest value.
//
// This header is the one place of game code where double and float appear.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace real_detail {

// Nearest float of the exact value s + tail, where s is the double nearest to
// the exact result and tail only tells on which side of s the exact result
// lies (its sign). Rounding the double alone could round twice.
inline double RoundSingle(double s, double tail) {
  float f = static_cast<float>(s);
  double fd = static_cast<double>(f);
  if (tail != 0.0 && fd != s && std::isfinite(s)) {
    // s lies between two floats; a tie at s is broken by the tail.
    float other = std::nextafter(f, s > fd ? std::numeric_limits<float>::infinity()
                                           : -std::numeric_limits<float>::infinity());
    double od = static_cast<double>(other);
    double mid = fd + (od - fd) / 2.0;  // exact: adjacent floats are doubles with room to spare
    if (s == mid) {
      bool up = tail > 0.0;
      float pick = ((od > fd) == up) ? other : f;
      return static_cast<double>(pick);
    }
  }
  return fd;
}

// True when rounding s alone to a float could round twice: s lies exactly
// halfway between two floats (its 29 dropped bits are exactly half). Below
// the normal floats (zero aside) the slow path is always taken. The slow path
// is exact for every value, so a needless true costs time only.
inline bool MayBeTie(double s) {
  constexpr uint64_t kTwiceLowestNormal = uint64_t{1023 - 126} << 53;  // 2^-126, sign bit shifted out
  const uint64_t bits = std::bit_cast<uint64_t>(s);
  const bool tiny = (bits << 1) - 1 < kTwiceLowestNormal - 1;  // not zero, below 2^-126
  return tiny || (bits & 0x1fffffffu) == 0x10000000u;
}

inline double ToSingle(double s) { return static_cast<double>(static_cast<float>(s)); }

// The slow paths, out of line: they are rarely taken, and keeping them out of
// the callers keeps each operation a few instructions long.
[[gnu::noinline, gnu::cold]] inline double AddNearTie(double a, double b, double s) {
  double bb = s - a;
  double tail = (a - (s - bb)) + (b - bb);  // exact error of the sum
  return RoundSingle(s, tail);
}

[[gnu::noinline, gnu::cold]] inline double MulNearTie(double a, double b, double p) {
  double tail = std::fma(a, b, -p);
  return RoundSingle(p, tail);
}

[[gnu::noinline, gnu::cold]] inline double DivNearTie(double a, double b, double q) {
  if (!std::isfinite(q) || b == 0.0) return ToSingle(q);
  double rem = -std::fma(q, b, -a);  // a - q*b, exact
  double tail = (b > 0.0) ? rem : -rem;
  return RoundSingle(q, tail);
}

[[gnu::noinline, gnu::cold]] inline double SqrtNearTie(double a, double r) {
  if (!(r > 0.0) || !std::isfinite(r)) return ToSingle(r);
  double tail = -std::fma(r, r, -a);  // a - r*r
  return RoundSingle(r, tail);
}

inline double Add(double a, double b) {
  double s = a + b;
  if (!MayBeTie(s)) [[likely]] return ToSingle(s);
  return AddNearTie(a, b, s);
}

inline double Mul(double a, double b) {
  double p = a * b;
  if (!MayBeTie(p)) [[likely]] return ToSingle(p);
  return MulNearTie(a, b, p);
}

inline double Div(double a, double b) {
  double q = a / b;
  if (!MayBeTie(q)) [[likely]] return ToSingle(q);
  return DivNearTie(a, b, q);
}

inline double Sqrt(double a) {
  double r = std::sqrt(a);
  if (!MayBeTie(r)) [[likely]] return ToSingle(r);
  return SqrtNearTie(a, r);
}

}  // namespace real_detail

class Real {
 public:
  constexpr Real() : v_(0.0) {}
  template <std::integral T>
  constexpr Real(T value) : v_(static_cast<double>(value)) {}
  constexpr Real(double value) : v_(value) {}

  // The stored value, for the kit's calls and for tests.
  constexpr double Value() const { return v_; }

  friend Real operator+(Real a, Real b) { return Real(real_detail::Add(a.v_, b.v_)); }
  friend Real operator-(Real a, Real b) { return Real(real_detail::Add(a.v_, -b.v_)); }
  friend Real operator*(Real a, Real b) { return Real(real_detail::Mul(a.v_, b.v_)); }
  friend Real operator/(Real a, Real b) { return Real(real_detail::Div(a.v_, b.v_)); }
  constexpr Real operator-() const { return Real(-v_); }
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
  double v_;
};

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
// sqrt is an arithmetic operation of the processor: rounded like + - * /.
inline Real Sqrt(Real x) { return Real(real_detail::Sqrt(x.Value())); }

inline constexpr Real kPi = Real(3.141592653589793);
inline constexpr Real kTwoPi = Real(6.283185307179586);
inline constexpr Real kHalfPi = Real(1.5707963267948966);

// The score rule: the 64-bit score plus a real amount, added at single
// precision and truncated.
inline int64_t AddToScore(int64_t score, Real amount) {
  return TruncInt64(Real(static_cast<double>(score)) + amount);
}
