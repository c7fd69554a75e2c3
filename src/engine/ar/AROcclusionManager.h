#pragma once

#include "engine/Component.h"

namespace velmora::engine {

class World;

// On the AR camera object: while enabled, the surfaces the device camera sees hide the AR content behind
// them (the renderer keeps the depth of the camera picture, pushed back a little so that content lying on
// a surface, such as a plane on the floor, stays in front of it). Disabled, AR content is drawn over the
// camera picture whatever lies in front of it.
class AROcclusionManager : public Component {
public:
  // True when some occlusion manager of the world is active and enabled.
  static bool AnyOccluding(const World& world);
};

} // namespace velmora::engine
