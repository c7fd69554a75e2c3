#include "engine/ar/ARCameraManager.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARFrameDriver.h"
#include "engine/render/Camera.h"
#include "platform/Screen.h"

namespace velmora::engine {

void ARCameraManager::OnCreated() { ARFrameDriver::Of(GetWorld()).Add(this); }
void ARCameraManager::OnDestroyed() { ARFrameDriver::Of(GetWorld()).Remove(this); }

void ARCameraManager::OnEnabled() {
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->RequestCameraFacing(requested_);
}

void ARCameraManager::SetRequestedFacingDirection(CameraFacingDirection direction) {
  requested_ = direction;
  if (!IsActiveAndEnabled())
    return;
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->RequestCameraFacing(direction);
}

CameraFacingDirection ARCameraManager::CurrentFacingDirection() const {
  const auto* ar = ARFrameDriver::Provider(GetWorld());
  return ar ? ar->CurrentCameraFacing() : CameraFacingDirection::None;
}

void ARCameraManager::ApplyFrame(platform::ArProvider& ar, bool devicePoseFed) {
  if (!IsActiveAndEnabled())
    return;
  if (auto* camera = Object().GetComponent<Camera>(); camera && GetWorld().Services().screen)
    camera->SetFieldOfView(GetWorld().Services().screen->VerticalFieldOfView());
  if (!devicePoseFed || ar.CameraTrackingState() != TrackingState::Tracking)
    return;
  const Pose pose = ar.CameraPose();
  Transform& transform = GetTransform();
  // Unchanged poses are not written, so collider caches keyed on pose changes stay valid.
  if (transform.Position() != pose.position || transform.Rotation() != pose.rotation)
    transform.SetPositionAndRotation(pose.position, pose.rotation);
}

} // namespace velmora::engine
