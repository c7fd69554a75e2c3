#pragma once

#include "platform/ARAnchor.h"
#include "platform/ARImage.h"
#include "platform/ARPlane.h"
#include "platform/ARPose.h"
#include "platform/ARRaycast.h"
#include "platform/ARTrackable.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace velmora::platform {

enum class CameraFacingDirection { None, World, User };

// Why the camera is not tracking while it is not (None while it tracks).
enum class NotTrackingReason {
  None,
  Initializing,
  Relocalizing,
  InsufficientLight,
  InsufficientFeatures,
  ExcessiveMotion,
  Unsupported,
  CameraUnavailable,
};

// The device's AR tracking, answering only in data: the session, the camera pose, planes, ray casts,
// anchors and tracked images. It is driven by Update once per frame (the engine's AR components call it
// in the input step of the frame); each update's added / updated / removed lists hold what changed since
// the previous update and stay readable until the next one.
//
// Nothing is tracked while the session is disabled; a reset drops every plane, image and anchor (the
// next update reports them removed) and detection starts afresh.
class ARProvider {
public:
  virtual ~ARProvider() = default;

  // --- session
  virtual void SetSessionEnabled(bool enabled) = 0;
  virtual bool SessionEnabled() const = 0;
  virtual void ResetSession() = 0;
  // `frameTime`: the clock time of the frame in seconds (monotonic).
  virtual void Update(double frameTime) = 0;

  // --- camera
  virtual Pose CameraPose() const = 0;
  virtual TrackingState CameraTrackingState() const = 0;
  virtual NotTrackingReason CameraNotTrackingReason() const { return NotTrackingReason::None; }
  // A fatal error of the AR framework: the session has stopped and only a new launch brings it back.
  virtual bool SessionFailed() const { return false; }
  virtual void RequestCameraFacing(CameraFacingDirection direction) = 0;
  virtual CameraFacingDirection CurrentCameraFacing() const = 0;
  // The ray through a screen pixel (from the bottom left) from the camera's position.
  virtual ARRay ScreenPointToRay(const glm::vec2& pixel) const = 0;

  // --- planes
  virtual void SetPlaneDetectionEnabled(bool enabled) = 0;
  virtual bool PlaneDetectionEnabled() const = 0;
  // Planes in detection order.
  virtual const std::vector<PlaneData>& Planes() const = 0;
  virtual const PlaneData* FindPlane(TrackableId id) const = 0;
  virtual const TrackableChanges& PlaneChanges() const = 0;

  // --- ray casts: hits nearest first; empty while the session does not run
  virtual std::vector<RaycastHitData>
  Raycast(const ARRay& ray, TrackableType type = TrackableType::PlaneWithinPolygon) const = 0;
  std::vector<RaycastHitData>
  RaycastFromScreen(const glm::vec2& pixel, TrackableType type = TrackableType::PlaneWithinPolygon) const {
    return Raycast(ScreenPointToRay(pixel), type);
  }

  // --- anchors
  // An anchor at a world pose that moves with the plane; nothing when the plane is unknown or the
  // session does not run.
  virtual std::optional<AnchorData> AttachAnchor(TrackableId planeId, const Pose& pose) = 0;
  // A free anchor that stays at its world pose.
  virtual std::optional<AnchorData> AddAnchor(const Pose& pose) = 0;
  virtual bool RemoveAnchor(TrackableId id) = 0;
  virtual const AnchorData* FindAnchor(TrackableId id) const = 0;
  virtual const TrackableChanges& AnchorChanges() const = 0;

  // --- image tracking over a reference library
  virtual void SetImageTrackingEnabled(bool enabled) = 0;
  virtual bool ImageTrackingEnabled() const = 0;
  // Replacing the library drops the images tracked so far.
  virtual void SetReferenceLibrary(std::vector<ReferenceImage> library) = 0;
  virtual const std::vector<ReferenceImage>& ReferenceLibrary() const = 0;
  virtual const std::vector<TrackedImageData>& TrackedImages() const = 0;
  virtual const TrackedImageData* FindTrackedImage(TrackableId id) const = 0;
  virtual const TrackableChanges& TrackedImageChanges() const = 0;
};

} // namespace velmora::platform
