// The largest single allocation (through operator new) made while a probe
// is armed: lets a test show that a refused load allocated nothing large.
#pragma once

#include <cstddef>

namespace allocation_probe {

void Arm();
// Disarms the probe and returns the largest allocation seen while armed.
size_t Disarm();

}  // namespace allocation_probe
