#pragma once

#include <vector>

namespace velmora::platform::audio {

// A decoded clip: mono samples at the mixer's rate.
struct AudioClip {
  std::vector<float> samples;
};

} // namespace velmora::platform::audio
