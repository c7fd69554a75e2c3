/*
 * Runs a simulated AR session over a world, a scripted device pose and separate trackers for
 * planes, images and anchors. Calls made between frames record their changes in pending_; Update
 * moves these into frame_, lets the plane and image trackers add what this frame's view yields,
 * reduces each list to one entry per id and then calls the listener. A change made after an update
 * is therefore reported by the next one. Planes, images and anchors are numbered from one counter,
 * nextId_.
 */
#include "platform/sim/ar/SimARProvider.h"

#include "platform/Permissions.h"

#include <algorithm>
#include <unordered_set>

namespace velmora::sim {
namespace {

// One entry per trackable: removal wins over everything, addition over an update in the same frame.
void Normalize(platform::TrackableChanges& changes) {
  std::unordered_set<platform::TrackableId> seen;
  auto keepFirst = [&seen](std::vector<platform::TrackableId>& ids) {
    std::erase_if(ids, [&seen](platform::TrackableId id) { return !seen.insert(id).second; });
  };
  // All three calls share `seen`, so their order is the priority: an anchor with id 7 that was
  // added and removed between two updates stays in `removed` only.
  keepFirst(changes.removed);
  keepFirst(changes.added);
  keepFirst(changes.updated);
}

} // namespace

// `world` is moved from first, so the later initialisers read the members; world_ and settings_
// must stay declared before those that use them.
SimARProvider::SimARProvider(SimWorld world, SimARSettings settings)
    : world_(std::move(world)), settings_(settings), devicePose_(world_.StartCamera()),
      cameraPose_(world_.StartCamera()), images_(settings_) {}

bool SimARProvider::ForceMarkerState(std::string_view markerName,
                                     std::optional<platform::TrackingState> state) {
  if (!world_.FindMarker(markerName))
    return false;
  images_.Force(markerName, state);
  return true;
}

bool SimARProvider::MoveSurface(std::string_view name, const glm::vec3& center) {
  if (!world_.MoveSurface(name, center))
    return false;
  const auto& surfaces = world_.Surfaces();
  // Relies on the successful move above for the name to exist; without a match the index would
  // equal surfaces.size() and the access below would run past the end.
  const auto index = static_cast<std::size_t>(
      std::find_if(surfaces.begin(), surfaces.end(), [&](const SimSurface& s) { return s.name == name; }) -
      surfaces.begin());
  const platform::TrackableId planeId = planes_.SurfaceMoved(world_, index, pending_.planes);
  // Planes go first because they supply the id by which the anchors are found; the surface frame
  // passed on is the one after the move.
  anchors_.PlaneMoved(planeId, surfaces[index].FramePose(), pending_.anchors);
  return true;
}

void SimARProvider::SetSessionEnabled(bool enabled) {
  // Must read sessionEnabled_ before it is overwritten. Going from off to on makes a request due,
  // enabling again keeps one that is still due, and disabling drops it.
  cameraRequestDue_ = enabled && (cameraRequestDue_ || !sessionEnabled_);
  sessionEnabled_ = enabled;
}

bool SimARProvider::Running() const {
  return sessionEnabled_ && !failed_ &&
         (!permissions_ || permissions_->HasPermission(platform::CameraPermission));
}

bool SimARProvider::SetNotTracking(platform::NotTrackingReason reason) {
  if (failed_)
    return false;
  notTracking_ = reason;
  return true;
}

void SimARProvider::ResetSession() {
  // nextId_ is not reset, so ids given out before the reset are not handed out again.
  ++resets_;
  planes_.Clear(pending_.planes);
  images_.Clear(pending_.images);
  anchors_.Clear(pending_.anchors);
}

void SimARProvider::Update(double frameTime) {
  if (cameraRequestDue_) {
    // Cleared before asking, so a denied permission is not requested again on every frame, only
    // after the session is next switched on.
    cameraRequestDue_ = false;
    if (permissions_ && !permissions_->HasPermission(platform::CameraPermission))
      permissions_->RequestPermission(platform::CameraPermission, {});
  }
  frame_ = std::move(pending_);
  // A moved-from vector is not guaranteed to be empty, so without this old changes could be
  // reported twice.
  pending_ = {};
  const bool worldFacing = facing_ == platform::CameraFacingDirection::World;
  if (Tracking()) {
    cameraPose_ = devicePose_;
    const SimCameraView view(cameraPose_, settings_);
    if (planeDetection_ && worldFacing) {
      planes_.Update(world_, view, frameTime, settings_.planeDetectionDelay, nextId_, frame_.planes);
    } else {
      planes_.Interrupt();
    }
    if (imageTracking_ && worldFacing)
      images_.Update(world_, view, nextId_, frame_.images);
  } else {
    planes_.Interrupt();
    // A session that is not running leaves its images as they are; only a running one that lost
    // tracking reports the loss.
    if (Running())
      images_.LoseTracking(frame_.images);
  }
  // Has to follow the trackers, which add to the same lists as the pending changes, and precede
  // the listener, which may read them.
  Normalize(frame_.planes);
  Normalize(frame_.anchors);
  Normalize(frame_.images);
  if (listener_)
    listener_(frameTime);
}

platform::TrackingState SimARProvider::CameraTrackingState() const {
  if (!Running() || notTracking_ == platform::NotTrackingReason::Initializing)
    return platform::TrackingState::None;
  return notTracking_ == platform::NotTrackingReason::None ? platform::TrackingState::Tracking
                                                           : platform::TrackingState::Limited;
}

platform::NotTrackingReason SimARProvider::CameraNotTrackingReason() const {
  return Running() ? notTracking_ : platform::NotTrackingReason::None;
}

void SimARProvider::RequestCameraFacing(platform::CameraFacingDirection direction) {
  // The simulated phone has both cameras; no preference means the world-facing one.
  facing_ =
      direction == platform::CameraFacingDirection::User ? direction : platform::CameraFacingDirection::World;
}

// Uses the last tracked camera pose, not devicePose_, so rays match what CameraPose reports even
// while tracking is lost.
platform::ARRay SimARProvider::ScreenPointToRay(const glm::vec2& pixel) const {
  return SimCameraView(cameraPose_, settings_).ScreenPointToRay(pixel);
}

std::vector<platform::RaycastHitData> SimARProvider::Raycast(const platform::ARRay& ray,
                                                             platform::TrackableType /*type*/) const {
  if (!Tracking())
    return {};
  return planes_.Raycast(ray);
}

std::optional<platform::AnchorData> SimARProvider::AttachAnchor(platform::TrackableId planeId,
                                                                const platform::Pose& pose) {
  const auto surface = planes_.SurfaceOf(planeId);
  // Asks for Running, not Tracking, so anchors can still be attached while tracking is limited. A
  // refusal comes before nextId_ advances and uses up no id.
  if (!Running() || !surface || !planes_.Find(planeId))
    return std::nullopt;
  const platform::AnchorData anchor =
      anchors_.Add(nextId_++, planeId, pose, world_.Surfaces()[*surface].FramePose());
  pending_.anchors.added.push_back(anchor.id);
  return anchor;
}

std::optional<platform::AnchorData> SimARProvider::AddAnchor(const platform::Pose& pose) {
  if (!Running())
    return std::nullopt;
  // A free anchor carries the invalid plane id and so needs no surface frame.
  const platform::AnchorData anchor = anchors_.Add(nextId_++, platform::kInvalidTrackableId, pose, {});
  pending_.anchors.added.push_back(anchor.id);
  return anchor;
}

void SimARProvider::SetReferenceLibrary(std::vector<platform::ReferenceImage> library) {
  images_.SetLibrary(std::move(library), pending_.images);
}

} // namespace velmora::sim
