#pragma once

#include "core/SingletonObject.h"

#include <cstdint>
#include <vector>

namespace velmora {

// One frame counter per painted-animation frame rate, shared by every animation of that rate so they
// advance together. A counter gathers frame time in milliseconds and goes back to 0 once it reaches the
// rate's period (1000 / fps, in whole milliseconds); animations advance on the frames it reads 0.
class QuillAnimSystem : public SingletonObject<QuillAnimSystem> {
public:
  QuillAnimSystem() {
    _frameRates.reserve(5);
    _frameRateCounters.reserve(5);
  }

  // Adds the rate with a counter of 0 unless it is known already.
  void RequestFPSCounter(std::int32_t fps);
  // True when the rate's counter is exactly 0 (false for a rate never requested).
  bool ShouldUpdate(std::int32_t fps) const;
  // Adds the frame time to every counter; exposed so the counting can be driven directly.
  void Advance(float deltaMilliseconds);

  const std::vector<std::int32_t>& FrameRates() const { return _frameRates; }

protected:
  void OnFrame() override;

private:
  std::vector<std::int32_t> _frameRates;
  std::vector<float> _frameRateCounters;
};

} // namespace velmora
