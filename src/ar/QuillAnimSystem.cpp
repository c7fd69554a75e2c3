/*
 * Keeps two parallel vectors, rates and counters, matched by index. A rate must be requested
 * before ShouldUpdate can report true for it, and OnFrame feeds Advance with the world's frame
 * time.
 */
#include "ar/QuillAnimSystem.h"

#include <algorithm>

namespace velmora {

void QuillAnimSystem::RequestFPSCounter(std::int32_t fps) {
  if (std::find(_frameRates.begin(), _frameRates.end(), fps) != _frameRates.end())
    return;
  _frameRates.push_back(fps);
  _frameRateCounters.push_back(0.0f);
}

bool QuillAnimSystem::ShouldUpdate(std::int32_t fps) const {
  const auto it = std::find(_frameRates.begin(), _frameRates.end(), fps);
  return it != _frameRates.end() &&
         _frameRateCounters[static_cast<std::size_t>(it - _frameRates.begin())] == 0.0f;
}

void QuillAnimSystem::Advance(float deltaMilliseconds) {
  for (std::size_t i = 0; i < _frameRates.size(); ++i) {
    const std::int32_t fps = _frameRates[i];
    // 12 fps gives 83 ms. Rate 0 avoids the division and gets period 0, so its counter returns to
    // 0 on each advance.
    const std::int32_t period = fps == 0 ? 0 : 1000 / fps;
    _frameRateCounters[i] += deltaMilliseconds;
    // Assigning 0 instead of subtracting the period is what lets ShouldUpdate compare with exactly
    // 0.
    if (_frameRateCounters[i] >= static_cast<float>(period))
      _frameRateCounters[i] = 0.0f;
  }
}

void QuillAnimSystem::OnFrame() { Advance(GetWorld().DeltaTime() * 1000.0f); }

} // namespace velmora
