// Shared by the libFuzzer targets of this folder: a game folder of their
// own, the kit started headless, input written to a file, seeds written by
// the targets themselves, and a check that stops the run on a wrong answer.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_test.h"

namespace fuzz_support {

namespace fs = std::filesystem;

// A fresh game folder for the run, removed at exit: in memory where the
// machine has a memory file system, so that the writes' flushes to the disk
// cost nothing.
inline const fs::path& GameFolder() {
  static const fs::path dir = [] {
    std::error_code ec;
    std::string pattern = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    pattern += "/skarnel_fuzz_XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(GameFolder(), ec);
    });
    return fs::path(pattern);
  }();
  return dir;
}

// Starts the kit in the game folder: headless, on the manual clock, with the
// loopback sound device (offscreen video unless nullVideo). The kit ends when
// the fuzzer exits at the end of its time or runs, so that OpenAL closes its
// device instead of reporting it left open.
inline void StartKit(bool nullVideo) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  KitTestSetBaseDir(GameFolder().c_str());
  KitTestSetNullVideo(nullVideo ? 1 : 0);
  KitTestUseLoopbackAudio(1);
  KitTestUseManualClock(1);
  KitSetWindowed(1);
  if (KitStart() != 0) {
    std::fprintf(stderr, "fuzz: the kit does not start\n");
    std::abort();
  }
  std::atexit([] { KitEnd(); });
}

inline void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
}

inline std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return bytes;
}

// The corpus folder given to the fuzzer (its first argument that is not a
// flag), or empty.
inline fs::path CorpusFolder(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') return argv[i];
  return {};
}

// Fills an empty (or missing) corpus folder with seeds: make(folder)
// writes them. The seeds are made here, never copied from elsewhere.
template <class Make>
void WriteSeeds(int* argc, char*** argv, Make make) {
  const fs::path corpus = CorpusFolder(*argc, *argv);
  if (corpus.empty()) return;
  std::error_code ec;
  fs::create_directories(corpus, ec);
  if (!fs::is_empty(corpus, ec)) return;
  make(corpus);
}

// The plain reference of the game's number reading: decimal numbers read
// from bytes as "%d" reads them (white space, a sign, digits; a value beyond
// the range saturates). A read that finds no digit keeps what it skipped
// (white space and a sign) and stops at the byte after them.
class NumberReader {
 public:
  NumberReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Next(int64_t lo, int64_t hi, int64_t* out) {
    while (at_ < size_ && (data_[at_] == ' ' || (data_[at_] >= '\t' && data_[at_] <= '\r'))) ++at_;
    bool negative = false;
    if (at_ < size_ && (data_[at_] == '+' || data_[at_] == '-')) negative = data_[at_++] == '-';
    if (at_ >= size_ || data_[at_] < '0' || data_[at_] > '9') return false;
    __int128 value = 0;
    for (; at_ < size_ && data_[at_] >= '0' && data_[at_] <= '9'; ++at_)
      if (value < static_cast<__int128>(1) << 80) value = value * 10 + (data_[at_] - '0');
    if (negative) value = -value;
    *out = static_cast<int64_t>(value < lo ? lo : (value > hi ? hi : value));
    return true;
  }
  bool Int(int* out) {
    int64_t v;
    if (!Next(INT32_MIN, INT32_MAX, &v)) return false;
    *out = static_cast<int>(v);
    return true;
  }
  bool Int64(int64_t* out) { return Next(INT64_MIN, INT64_MAX, out); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

inline int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A file's bytes as text.
inline std::string ReadText(const fs::path& path) {
  const std::vector<uint8_t> bytes = ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Writes each text as a seed file of its own.
template <class Texts>
void WriteTextSeeds(const fs::path& dir, const Texts& texts) {
  int n = 0;
  for (const auto& text : texts) {
    FILE* f = std::fopen((dir / ("seed" + std::to_string(n++))).c_str(), "wb");
    if (!f) std::abort();
    std::fputs(std::string(text).c_str(), f);
    std::fclose(f);
  }
}

// The run's game folder as the kit's, with `folder` (a path under it) made.
inline void UseGameFolder(const char* folder) {
  fs::create_directories(GameFolder() / folder);
  KitTestSetBaseDir(GameFolder().c_str());
}

// A wrong answer: the input is kept by the fuzzer as a crash.
#define FUZZ_CHECK(condition, ...)                                  \
  do {                                                              \
    if (!(condition)) {                                             \
      std::fprintf(stderr, "fuzz check failed: %s: ", #condition); \
      std::fprintf(stderr, __VA_ARGS__);                            \
      std::fprintf(stderr, "\n");                                   \
      std::abort();                                                 \
    }                                                               \
  } while (0)

}  // namespace fuzz_support
