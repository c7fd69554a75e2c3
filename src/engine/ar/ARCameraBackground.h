#pragma once

#include "engine/Component.h"

namespace velmora::engine {

class World;

// On the AR camera object: while enabled, the device camera's picture is drawn behind the AR content.
// Without an enabled one the screen behind the content stays dark, as on a phone whose background is off.
class ARCameraBackground : public Component {
public:
  // True when some camera background of the world is active and enabled.
  static bool AnyShowing(const World& world);
};

} // namespace velmora::engine
