// A trace of the state digest for comparing two builds frame by frame: with
// SKARNEL_DIGEST_TRACE naming a file, every traced frame appends one line
// "<label> <digest>" to it. Run the same tests with the old and the new build
// and diff the two files; without the variable nothing is written.
#pragma once

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "game/shell/state_digest.h"

inline void TraceDigest(const char* label, uint64_t digest) {
  static const char* path = std::getenv("SKARNEL_DIGEST_TRACE");
  if (path == nullptr || *path == '\0') return;
  static FILE* file = std::fopen(path, "a");
  if (file == nullptr) return;
  std::fprintf(file, "%s %016" PRIx64 "\n", label, digest);
  std::fflush(file);
}

inline void TraceDigest(const char* label) {
  if (std::getenv("SKARNEL_DIGEST_TRACE") != nullptr) TraceDigest(label, ComputeStateDigest());
}
