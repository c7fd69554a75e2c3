#pragma once

#include "engine/Component.h"

namespace velmora::platform {
class ARProvider;
}

namespace velmora::engine {

// On the AR camera object: while enabled, moves its object to the device's camera pose every frame in
// which the session tracks and the device pose is fed (an enabled input manager, or none in the world).
// Disabled, the object keeps the last pose it was given.
class TrackedPoseDriver : public Component {
protected:
  void OnCreated() override;
  void OnDestroyed() override;

private:
  friend class ARFrameDriver;
  void ApplyFrame(platform::ARProvider& ar, bool devicePoseFed);
};

} // namespace velmora::engine
