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

// A fresh game folder for the run, removed at exit.
inline const fs::path& GameFolder() {
  static const fs::path dir = [] {
    char pattern[] = "/tmp/skarnel_fuzz_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(GameFolder(), ec);
    });
    return fs::path(pattern);
  }();
  return dir;
}

// Starts the kit in the game folder: headless, on the manual clock, with the
// loopback sound device (offscreen video unless nullVideo).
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
