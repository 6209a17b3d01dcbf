// Global operator new and delete of the kit's test program, over malloc,
// with the allocation probe.
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> armed{false};
std::atomic<size_t> largest{0};
}  // namespace

namespace allocation_probe {

void Arm() {
  largest = 0;
  armed = true;
}

size_t Disarm() {
  armed = false;
  return largest;
}

}  // namespace allocation_probe

void* operator new(size_t size) {
  if (armed) {
    size_t seen = largest.load();
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
