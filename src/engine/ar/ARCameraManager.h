#pragma once

#include "engine/Component.h"
#include "engine/ar/ARTypes.h"

namespace velmora::engine {

// On the AR camera object: asks for the camera facing the world (or the user) and, while the session
// tracks and the device pose is fed, moves its object to the provider's camera pose every frame. A Camera
// on the same object takes the device camera's vertical field of view.
class ARCameraManager : public Component {
public:
  CameraFacingDirection RequestedFacingDirection() const { return requested_; }
  void SetRequestedFacingDirection(CameraFacingDirection direction);
  CameraFacingDirection CurrentFacingDirection() const;

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDestroyed() override;

private:
  friend class ARFrameDriver;
  void ApplyFrame(platform::ArProvider& ar, bool devicePoseFed);

  CameraFacingDirection requested_ = CameraFacingDirection::World;
};

} // namespace velmora::engine
