#pragma once

#include "platform/Touch.h"

#include <vector>

namespace velmora::platform {

// The touch screen. The world reads it once per frame.
class TouchSource {
public:
  virtual ~TouchSource() = default;

  // Every finger on the screen in this frame, including those that ended or were cancelled in it.
  virtual std::vector<Touch> ReadFrame() = 0;
};

} // namespace velmora::platform
