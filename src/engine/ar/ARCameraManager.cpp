/*
 * Passes the wanted camera facing to the AR provider and copies the screen's vertical field of
 * view to the Camera on the same object. The driver calls ApplyFrame each frame while the manager
 * is registered.
 */
#include "engine/ar/ARCameraManager.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARFrameDriver.h"
#include "engine/render/Camera.h"
#include "platform/Screen.h"

namespace velmora::engine {

void ARCameraManager::OnCreated() { ARFrameDriver::Of(GetWorld()).Add(this); }
void ARCameraManager::OnDestroyed() { ARFrameDriver::Of(GetWorld()).Remove(this); }

// Sends a direction that was chosen while the manager was disabled, when
// SetRequestedFacingDirection only stored it.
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

void ARCameraManager::ApplyFrame() {
  if (!IsActiveAndEnabled())
    return;
  // The Camera is looked up every frame, so one added later is picked up.
  if (auto* camera = Object().GetComponent<Camera>(); camera && GetWorld().Services().screen)
    camera->SetFieldOfView(GetWorld().Services().screen->VerticalFieldOfView());
}

} // namespace velmora::engine
