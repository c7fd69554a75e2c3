#pragma once

#include "platform/Haptics.h"

#include <vector>

namespace velmora::sim {

// Records every pattern played, in order.
class SimHaptics final : public platform::Haptics {
public:
  void Play(platform::HapticPattern pattern) override { played_.push_back(pattern); }

  const std::vector<platform::HapticPattern>& Played() const { return played_; }

private:
  std::vector<platform::HapticPattern> played_;
};

} // namespace velmora::sim
