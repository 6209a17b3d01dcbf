// The reading of decimal integers from the game's text files, as the "%d"
// conversion does it. Kept apart from the file writers so that the
// settings-file code that SkarnelConfig links needs no kit.
#include "game/core/text_io.h"

namespace {

int IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads white space, a sign and digits; the magnitude saturates at `limit`
// (and limit + 1 for a negative value). Returns 1 when a digit was read.
int ReadMagnitude(FILE* file, uint64_t limit, int* negative, uint64_t* magnitude) {
  int c = std::fgetc(file);
  while (c != EOF && IsBlank(c)) c = std::fgetc(file);
  *negative = 0;
  if (c == '+' || c == '-') {
    *negative = c == '-';
    c = std::fgetc(file);
  }
  if (c == EOF || c < '0' || c > '9') {
    if (c != EOF) std::ungetc(c, file);
    return 0;
  }
  uint64_t bound = *negative ? limit + 1 : limit;
  uint64_t m = 0;
  while (c != EOF && c >= '0' && c <= '9') {
    uint64_t digit = static_cast<uint64_t>(c - '0');
    m = (m > (bound - digit) / 10) ? bound : m * 10 + digit;
    c = std::fgetc(file);
  }
  if (c != EOF) std::ungetc(c, file);
  *magnitude = m;
  return 1;
}

}  // namespace

int ReadTextInt(FILE* file, int* out) {
  if (!file || !out) return 0;
  int negative;
  uint64_t m;
  if (!ReadMagnitude(file, INT32_MAX, &negative, &m)) return 0;
  *out = negative ? static_cast<int>(-static_cast<int64_t>(m)) : static_cast<int>(m);
  return 1;
}

int ReadTextInt64(FILE* file, int64_t* out) {
  if (!file || !out) return 0;
  int negative;
  uint64_t m;
  if (!ReadMagnitude(file, INT64_MAX, &negative, &m)) return 0;
  if (negative) {
    *out = m > static_cast<uint64_t>(INT64_MAX) ? INT64_MIN : -static_cast<int64_t>(m);
  } else {
    *out = static_cast<int64_t>(m);
  }
  return 1;
}

int ReadTextInts(FILE* file, int* const* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!ReadTextInt(file, values[i])) return i;
  }
  return count;
}
