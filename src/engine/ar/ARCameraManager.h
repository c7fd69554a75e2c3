#pragma once

#include "engine/Component.h"
#include "engine/ar/ARTypes.h"

namespace velmora::engine {

// On the AR camera object: asks for the camera facing the world (or the user) and, while enabled, gives a
// Camera on the same object the device camera's vertical field of view every frame. The pose of the
// object is the tracked pose driver's.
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
  void ApplyFrame();

  CameraFacingDirection requested_ = CameraFacingDirection::World;
};

} // namespace velmora::engine
