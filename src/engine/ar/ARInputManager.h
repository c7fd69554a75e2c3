#pragma once

#include "engine/Component.h"

namespace velmora::engine {

// Feeds the device pose to the AR camera while enabled (with no input manager in the world the pose is
// always fed).
class ARInputManager : public Component {
protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

} // namespace velmora::engine
