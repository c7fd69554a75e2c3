#pragma once

#include "engine/Component.h"
#include "engine/ar/ARCloudAnchorExtension.h"
#include "engine/ar/ARInputManager.h"

namespace velmora::engine {

// The AR session: while enabled, the platform's AR provider tracks the device and the world.
class ARSession : public Component {
public:
  // Drops every plane, tracked image and anchor; detection starts afresh.
  void Reset();

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

} // namespace velmora::engine
