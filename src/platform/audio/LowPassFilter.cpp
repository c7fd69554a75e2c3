#include "platform/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::platform::audio {

void LowPassFilter::SetCutoff(float hertz, float sampleRate) {
  // Kept below Nyquist so the open filter (22 kHz at 48 kHz) stays stable.
  const double cutoff = std::clamp<double>(hertz, 10.0, 0.49 * sampleRate);
  const double w0 = 2.0 * std::numbers::pi * cutoff / sampleRate;
  // Q = 1/sqrt(2): maximally flat pass band.
  const double alpha = std::sin(w0) / std::numbers::sqrt2;
  const double cosw = std::cos(w0);
  const double a0 = 1.0 + alpha;
  b0_ = static_cast<float>((1.0 - cosw) / 2.0 / a0);
  b1_ = static_cast<float>((1.0 - cosw) / a0);
  b2_ = b0_;
  a1_ = static_cast<float>(-2.0 * cosw / a0);
  a2_ = static_cast<float>((1.0 - alpha) / a0);
}

} // namespace velmora::platform::audio
