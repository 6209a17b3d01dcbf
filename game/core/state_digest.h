// A digest of the whole game state: one 64-bit hash over every game table and
// shared variable (not the settings, files, images or sounds). Two runs that
// agree frame by frame give equal digests; replays and tests compare them.
#pragma once

#include <cstdint>

// FNV-1a (64 bits) over the bytes of the state, table by table, field by
// field (padding between fields is never read).
uint64_t ComputeStateDigest();
