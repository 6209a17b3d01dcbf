// The digest of the whole game state, over the state of every floor (each
// folder's own hash and the shared tables, see game/core/state_digest.h).
#pragma once

#include <cstdint>

#include "game/core/state_digest.h"

uint64_t ComputeStateDigest();
