// The sine and cosine of each entry's angle in a table, kept while the angle
// stands (the same bits), so that a moving entry computes them once: the
// values are the library's, exactly as Cos and Sin give them. A cache, not
// game state: nothing else reads it.
#pragma once

#include "game/core/real.h"

template <int N>
struct TrigCache {
  Real angle[N];
  Real cosine[N];
  Real sine[N];
  bool valid[N];
};

// Fills entry i of the cache from an angle.
template <int N>
[[gnu::noinline]] void RefreshTrig(TrigCache<N>& cache, int i, Real angle) {
  cache.angle[i] = angle;
  cache.cosine[i] = Cos(angle);
  cache.sine[i] = Sin(angle);
  cache.valid[i] = true;
}

// The cosine and sine of `angle`, the angle of entry i.
template <int N>
inline void CachedTrig(TrigCache<N>& cache, int i, Real angle, Real& c, Real& s) {
  if (!cache.valid[i] || !SameBits(cache.angle[i], angle)) RefreshTrig(cache, i, angle);
  c = cache.cosine[i];
  s = cache.sine[i];
}
