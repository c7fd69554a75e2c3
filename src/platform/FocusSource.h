#pragma once

#include <optional>

namespace velmora::platform {

// Tells the application when it loses or regains focus (another app, the system settings or a system
// dialog covers it). The world reads it once per frame.
class FocusSource {
public:
  virtual ~FocusSource() = default;

  // The focus change of this frame, if any: true when focus returned, false when it was lost.
  virtual std::optional<bool> ReadFrame() = 0;
};

} // namespace velmora::platform
