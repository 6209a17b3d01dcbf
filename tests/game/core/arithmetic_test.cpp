// The two rules of arithmetic: Real rounds every result to single precision,
// integers wrap at 32 bits and divide as C does.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <sstream>
#include <string>

#include "game/core/intmath.h"
#include "game/core/real.h"

namespace {

TEST(RealTest, ResultsRoundToSinglePrecision) {
  struct Case {
    const char* what;
    Real got;
    double want;
  } cases[] = {
      {"0.1 + 0.2", Real(0.1) + Real(0.2), 0.300000011920928955078125},
      {"1 / 3", Real(1) / Real(3), 0.3333333432674407958984375},
      {"2 / 3", Real(2) / 3, 0.666666686534881591796875},
      {"1e8 + 1", Real(100000000) + 1, 100000000.0},
      {"16777216 + 1 (tie, to even)", Real(16777216) + 1, 16777216.0},
      {"16777216 + 3 (tie, to even)", Real(16777216) + 3, 16777220.0},
      {"0.1 * 3", Real(0.1) * 3, 0.300000011920928955078125},
      {"10 - 0.1", Real(10) - 0.1, 9.8999996185302734375},
      {"sqrt 2", Sqrt(Real(2)), 1.41421353816986083984375},
      {"sqrt 4", Sqrt(Real(4)), 2.0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.Value(), c.want) << c.what;
}

TEST(RealTest, DoubleRoundingIsAvoided) {
  // 1 + 2^-24 + 2^-60: the double sum rounds to 1 + 2^-24, a tie between two
  // floats that would go to 1.0; the exact sum lies above it, so the float
  // result is the upper neighbour.
  Real a(1.0 + std::ldexp(1.0, -24));
  Real b(std::ldexp(1.0, -60));
  EXPECT_EQ((a + b).Value(), 1.0 + std::ldexp(1.0, -23));
  // The same tie from below goes down.
  EXPECT_EQ((a - b).Value(), 1.0);
}

// The nearest float of the exact value s + tail, where s is the double
// nearest to the exact result and only the sign of tail counts: the float
// conversion, with a tie at s broken by the tail. Valid within the float
// range.
double NearestFloat(double s, double tail) {
  const float f = static_cast<float>(s);
  const double fd = f;
  if (tail == 0.0 || fd == s) return fd;
  const float other = std::nextafter(f, s > fd ? INFINITY : -INFINITY);
  const double od = other;
  if (s != fd + (od - fd) / 2.0) return fd;
  return ((od > fd) == (tail > 0.0)) ? od : fd;
}

// Within the float range every operation gives the nearest float of the
// exact result, whatever the operands (floats, doubles, values built to land
// the double result on a tie between two floats).
TEST(RealTest, NearestFloatOfTheExactResult) {
  uint64_t state = 12345;
  auto next = [&state]() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state;
  };
  auto value = [&]() {
    uint64_t r = next();
    double mantissa = static_cast<double>(r >> 11) / 9007199254740992.0 + 0.5;
    double v = std::ldexp(mantissa, static_cast<int>((r >> 3) % 40) - 20);
    switch (r % 4) {
      case 0: return static_cast<double>(static_cast<float>(v));
      case 1: return v;
      case 2: return static_cast<double>(static_cast<float>(v)) + std::ldexp(v, -24);
      default: return -v;
    }
  };
  using namespace real_detail;
  for (int i = 0; i < 200000; ++i) {
    double a = value(), b = value();
    double s = a + b, bb = s - a;
    EXPECT_EQ(Add(a, b), NearestFloat(s, (a - (s - bb)) + (b - bb))) << a << " + " << b;
    double p = a * b;
    EXPECT_EQ(Mul(a, b), NearestFloat(p, std::fma(a, b, -p))) << a << " * " << b;
    double q = a / b;
    double rem = -std::fma(q, b, -a);
    EXPECT_EQ(Div(a, b), NearestFloat(q, b > 0 ? rem : -rem)) << a << " / " << b;
    double r = std::sqrt(std::fabs(a));
    EXPECT_EQ(Sqrt(std::fabs(a)), NearestFloat(r, -std::fma(r, r, -std::fabs(a)))) << "sqrt " << a;
    if (HasFailure()) break;
  }
}

// Outside the float range the significand is still rounded to 24 bits and
// the exponent is the double's.
TEST(RealTest, DoubleExponentRange) {
  const double justAbove1 = 1.0 + std::ldexp(1.0, -30);  // rounds to 1
  const double onTie = 1.0 + std::ldexp(1.0, -24);       // halfway between 1 and 1 + 2^-23
  struct Case {
    const char* what;
    Real got;
    double want;
  } cases[] = {
      {"above the float range", Real(std::ldexp(justAbove1, 200)) * 1, std::ldexp(1.0, 200)},
      {"3e38 x 10", Real(3e38) * 10, 3.000000086627394e39},
      {"below the float range", Real(std::ldexp(justAbove1, -200)) * 1, std::ldexp(1.0, -200)},
      {"below the float range, 24 bits kept", Real(std::ldexp(1.0 + std::ldexp(1.0, -23), -140)) + 0,
       std::ldexp(1.0 + std::ldexp(1.0, -23), -140)},
      {"a tie above the range, to even", Real(std::ldexp(onTie, 300)) * 1, std::ldexp(1.0, 300)},
      {"a tie above the range, by the exact sum", Real(std::ldexp(onTie, 300)) + Real(std::ldexp(1.0, 240)),
       std::ldexp(1.0 + std::ldexp(1.0, -23), 300)},
      {"carry into the exponent", Real(2.0 - std::ldexp(1.0, -30)) * 1, 2.0},
      {"largest double: beyond the range", Real(std::numeric_limits<double>::max()) * 1, INFINITY},
      {"infinity stays", Real(INFINITY) * 2, INFINITY},
      {"below the double's normal range: 2^-1045 steps", Real(std::ldexp(1.0, -1040)) * Real(0.75),
       std::ldexp(24.0, -1045)},
      {"below half a step: zero", Real(std::ldexp(1.0, -1047)) + 0, 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.Value(), c.want) << c.what;
  EXPECT_TRUE(std::isnan((Real(INFINITY) - Real(INFINITY)).Value()));
  EXPECT_TRUE(std::isnan((Real(std::nan("")) * 2).Value()));
  // A NaN whose payload is all ones stays a NaN through the rounding.
  const Real fullNan(std::bit_cast<double>(uint64_t{0x7fffffffffffffff}));
  EXPECT_TRUE(std::isnan((fullNan * 2).Value()));
  EXPECT_TRUE(std::isnan((fullNan + Real(1)).Value()));
}

TEST(RealTest, ExactOperations) {
  Real x(0.1);  // not a float: kept as given
  EXPECT_EQ(x.Value(), 0.1);
  EXPECT_EQ((-x).Value(), -0.1);
  EXPECT_TRUE(Real(3) == 3);
  EXPECT_TRUE(Real(0.1) < 0.2);
  EXPECT_TRUE(Real(2.5) > 2);
  EXPECT_EQ(Sin(Real(1)).Value(), std::sin(1.0));  // library results unrounded
  EXPECT_EQ(Atan2(Real(1), Real(2)).Value(), std::atan2(1.0, 2.0));
  Real y = 1;
  y += 0.1;
  EXPECT_EQ(y.Value(), 1.10000002384185791015625);
}

TEST(RealTest, ConversionToIntegerTruncates) {
  struct Case {
    double in;
    int32_t want;
  } cases[] = {
      {2.9, 2}, {-2.9, -2}, {0.5, 0}, {-0.5, 0}, {2147483647.0, 2147483647},
      {-2147483648.0, INT32_MIN}, {2147483648.0, INT32_MIN}, {1e30, INT32_MIN},
      {-1e30, INT32_MIN}, {std::nan(""), INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncInt(Real(c.in)), c.want) << c.in;
  EXPECT_EQ(TruncInt64(Real(9999999999.9)), 9999999999LL);
  EXPECT_EQ(TruncInt64(Real(std::nan(""))), INT64_MIN);
}

TEST(RealTest, ScoreRule) {
  struct Case {
    int64_t score;
    double amount;
    int64_t want;
  } cases[] = {
      {20000001, 2.0, 20000004},  // 20000003 is a tie between floats: to even
      {0, 10.7, 10},
      {100, 0.5, 100},
      {16777216, 1.0, 16777216},
      {1000000000, 10.0, 1000000000},  // below the float spacing (64)
      {1000000000, 100.0, 1000000128},
  };
  for (const auto& c : cases) EXPECT_EQ(AddToScore(c.score, Real(c.amount)), c.want) << c.score << "+" << c.amount;
}

TEST(IntMathTest, WrapAndTruncatingDivision) {
  EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  EXPECT_EQ(WrapMul(123456789, 1000), -1097262584);
  EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
  struct Case {
    int32_t a, b, div, mod;
  } cases[] = {
      {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
      {INT32_MIN, -1, INT32_MIN, 0}, {5, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DivTrunc(c.a, c.b), c.div) << c.a << "/" << c.b;
    EXPECT_EQ(ModTrunc(c.a, c.b), c.mod) << c.a << "%" << c.b;
  }
  // Plain int arithmetic wraps too (-fwrapv).
  volatile int32_t big = INT32_MAX;
  EXPECT_EQ(big + 1, INT32_MIN);
}

TEST(IntMathTest, SideOfIsZeroOrOne) {
  for (int32_t h : {0, 1, 2, 3, -1, -2, -3, INT32_MIN, INT32_MAX}) {
    int s = SideOf(h);
    EXPECT_TRUE(s == 0 || s == 1) << h;
    EXPECT_EQ(s, ((h % 2) + 2) % 2) << h;
  }
  EXPECT_TRUE(IsSide(0));
  EXPECT_TRUE(IsSide(1));
  EXPECT_FALSE(IsSide(2));
  EXPECT_FALSE(IsSide(-1));
}

// The line without its string and character literals and its // comment.
std::string CodeOnly(const std::string& line) {
  std::string out;
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
    out += c;
  }
  return out;
}

bool HasWord(const std::string& text, const std::string& word) {
  auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    bool startOk = at == 0 || !isIdent(text[at - 1]);
    bool endOk = at + word.size() >= text.size() || !isIdent(text[at + word.size()]);
    if (startOk && endOk) return true;
  }
  return false;
}

// Game code keeps its real values in Real: no double or float of its own.
TEST(ArithmeticRules, NoDoubleOrFloatInGameCode) {
  std::filesystem::path root = std::filesystem::path(SKARNEL_SOURCE_DIR) / "game";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    if (entry.path() == root / "core" / "real.h") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    int n = 0;
    bool inBlock = false;
    while (std::getline(in, line)) {
      ++n;
      if (inBlock) {
        auto end = line.find("*/");
        if (end == std::string::npos) continue;
        line = line.substr(end + 2);
        inBlock = false;
      }
      auto start = line.find("/*");
      if (start != std::string::npos) {
        auto end = line.find("*/", start + 2);
        if (end == std::string::npos) {
          line = line.substr(0, start);
          inBlock = true;
        } else {
          line.erase(start, end + 2 - start);
        }
      }
      line = CodeOnly(line);
      EXPECT_FALSE(HasWord(line, "double") || HasWord(line, "float"))
          << entry.path().string() << ":" << n << ": " << line;
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
