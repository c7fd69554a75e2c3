/*
 * Joins the world's AR frame driver for its lifetime and copies the provider's camera pose to the
 * object's transform in ApplyFrame.
 */
#include "engine/ar/TrackedPoseDriver.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARFrameDriver.h"
#include "engine/ar/ARTypes.h"
#include "platform/ARProvider.h"

namespace velmora::engine {

void TrackedPoseDriver::OnCreated() { ARFrameDriver::Of(GetWorld()).Add(this); }
void TrackedPoseDriver::OnDestroyed() { ARFrameDriver::Of(GetWorld()).Remove(this); }

void TrackedPoseDriver::ApplyFrame(platform::ARProvider& ar, bool devicePoseFed) {
  // Returning early leaves the transform untouched, so when tracking is lost the camera stays at
  // its last pose rather than jumping.
  if (!IsActiveAndEnabled() || !devicePoseFed || ar.CameraTrackingState() != TrackingState::Tracking)
    return;
  const Pose pose = ar.CameraPose();
  Transform& transform = GetTransform();
  // Unchanged poses are not written, so collider caches keyed on pose changes stay valid.
  if (transform.Position() != pose.position || transform.Rotation() != pose.rotation)
    transform.SetPositionAndRotation(pose.position, pose.rotation);
}

} // namespace velmora::engine
