// The linear gain the kit gives a sound at a volume 0..255 (its decibel
// steps), for the tests that read a voice's gain on the loopback device.
#pragma once

#include <cmath>

inline double GainOf(int volume) {
  if (volume <= 0) return 0.0;
  return std::pow(10.0, std::trunc(5000.0 * std::log10(volume / 255.0)) / 2000.0);
}
