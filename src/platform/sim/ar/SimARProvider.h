#pragma once

#include "platform/ARProvider.h"
#include "platform/sim/ar/SimARSettings.h"
#include "platform/sim/ar/SimAnchorStore.h"
#include "platform/sim/ar/SimImageTracker.h"
#include "platform/sim/ar/SimPlaneTracker.h"
#include "platform/sim/ar/SimWorld.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace velmora::platform {
class Permissions;
}

namespace velmora::sim {

// The simulated phone's AR tracking of a SimWorld. The device script sets the camera pose (the phone's
// movement), forces marker states and may move surfaces; every update the session tracks the camera,
// finds surfaces that have been in view long enough, grows their outlines and follows the markers.
//
// With the device's permissions attached, the session needs the camera: a session enabled without the
// camera permission raises the system camera request at its first update, as a phone's AR framework does
// when it starts (a session switched on and off again between two updates asks nothing), and until the
// permission is granted the session tracks nothing (it counts as not running).
//
// The script may also take the tracking away (too dark, too fast ...: SetNotTracking) or fail the session
// fatally (FailSession). While it does not track, the camera stays where it was last tracked, no surface
// or marker is found or followed, tracked markers turn Limited and ray casts hit nothing; planes and
// anchors stay. A failed session tracks nothing until the next launch.
class SimARProvider final : public platform::ARProvider {
public:
  SimARProvider(SimWorld world, SimARSettings settings);

  // --- the device script
  // Where the phone is; the session's camera follows at its next update while it runs.
  void SetCameraPose(const platform::Pose& pose) { devicePose_ = pose; }
  const platform::Pose& DevicePose() const { return devicePose_; }
  // Overrides what the camera sees of a marker (nullopt: back to what it sees). False for a marker the
  // world does not have.
  bool ForceMarkerState(std::string_view markerName, std::optional<platform::TrackingState> state);
  // Moves a surface (and its markers); its plane and the anchors on it follow. False for an unknown name.
  bool MoveSurface(std::string_view name, const glm::vec3& center);
  const SimWorld& World() const { return world_; }
  const SimARSettings& Settings() const { return settings_; }
  // `permissions` may be null: the camera is then always there. It must outlive the provider.
  void SetPermissions(platform::Permissions* permissions) { permissions_ = permissions; }
  // Why the camera stops tracking from the next update on (None: it tracks again). Initializing reads as
  // the tracking state None, every other reason as Limited. False once the session has failed.
  bool SetNotTracking(platform::NotTrackingReason reason);
  // The AR framework's fatal error: the session stops for the rest of the launch.
  void FailSession() { failed_ = true; }
  // Runs at the end of every update with the frame's time, for what follows the session frame by frame
  // (the cloud anchors); one listener, an empty function removes it.
  void SetUpdateListener(std::function<void(double frameTime)> listener) { listener_ = std::move(listener); }
  // Enabled, allowed to use the camera, and not failed.
  bool Running() const;
  // Counts the resets, so that what keeps session state beside the provider can tell it was reset.
  std::uint64_t Resets() const { return resets_; }

  // --- session
  void SetSessionEnabled(bool enabled) override;
  bool SessionEnabled() const override { return sessionEnabled_; }
  void ResetSession() override;
  void Update(double frameTime) override;

  // --- camera
  platform::Pose CameraPose() const override { return cameraPose_; }
  platform::TrackingState CameraTrackingState() const override;
  platform::NotTrackingReason CameraNotTrackingReason() const override;
  bool SessionFailed() const override { return failed_; }
  void RequestCameraFacing(platform::CameraFacingDirection direction) override;
  platform::CameraFacingDirection CurrentCameraFacing() const override { return facing_; }
  platform::ARRay ScreenPointToRay(const glm::vec2& pixel) const override;

  // --- planes
  void SetPlaneDetectionEnabled(bool enabled) override { planeDetection_ = enabled; }
  bool PlaneDetectionEnabled() const override { return planeDetection_; }
  const std::vector<platform::PlaneData>& Planes() const override { return planes_.Planes(); }
  const platform::PlaneData* FindPlane(platform::TrackableId id) const override { return planes_.Find(id); }
  const platform::TrackableChanges& PlaneChanges() const override { return frame_.planes; }

  std::vector<platform::RaycastHitData>
  Raycast(const platform::ARRay& ray,
          platform::TrackableType type = platform::TrackableType::PlaneWithinPolygon) const override;

  // --- anchors
  std::optional<platform::AnchorData> AttachAnchor(platform::TrackableId planeId,
                                                   const platform::Pose& pose) override;
  std::optional<platform::AnchorData> AddAnchor(const platform::Pose& pose) override;
  bool RemoveAnchor(platform::TrackableId id) override { return anchors_.Remove(id, pending_.anchors); }
  const platform::AnchorData* FindAnchor(platform::TrackableId id) const override {
    return anchors_.Find(id);
  }
  const platform::TrackableChanges& AnchorChanges() const override { return frame_.anchors; }

  // --- images
  void SetImageTrackingEnabled(bool enabled) override { imageTracking_ = enabled; }
  bool ImageTrackingEnabled() const override { return imageTracking_; }
  void SetReferenceLibrary(std::vector<platform::ReferenceImage> library) override;
  const std::vector<platform::ReferenceImage>& ReferenceLibrary() const override { return images_.Library(); }
  const std::vector<platform::TrackedImageData>& TrackedImages() const override { return images_.Images(); }
  const platform::TrackedImageData* FindTrackedImage(platform::TrackableId id) const override {
    return images_.Find(id);
  }
  const platform::TrackableChanges& TrackedImageChanges() const override { return frame_.images; }

private:
  // Running, with nothing keeping the camera from tracking.
  bool Tracking() const { return Running() && notTracking_ == platform::NotTrackingReason::None; }

  struct Changes {
    platform::TrackableChanges planes;
    platform::TrackableChanges anchors;
    platform::TrackableChanges images;
  };

  SimWorld world_;
  SimARSettings settings_;
  platform::Pose devicePose_;
  platform::Pose cameraPose_;
  platform::Permissions* permissions_ = nullptr;
  bool sessionEnabled_ = false;
  bool cameraRequestDue_ = false; // enabled since the last update: ask for the camera if it is missing
  bool planeDetection_ = true;
  bool imageTracking_ = true;
  bool failed_ = false;
  platform::NotTrackingReason notTracking_ = platform::NotTrackingReason::None;
  std::uint64_t resets_ = 0;
  std::function<void(double)> listener_;
  platform::CameraFacingDirection facing_ = platform::CameraFacingDirection::World;

  SimPlaneTracker planes_;
  SimImageTracker images_;
  SimAnchorStore anchors_;
  platform::TrackableId nextId_ = 1;
  Changes pending_; // changes made between updates (resets, anchors, moved surfaces)
  Changes frame_;   // what the last update reports
};

} // namespace velmora::sim
