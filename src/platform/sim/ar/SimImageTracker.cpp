/*
 * Turns the markers of the simulated world into tracked images and reports each change by id.
 * Update matches markers with the library by name, derives a state from the camera's view or a
 * forced override, and then adds or updates the image. An image that goes out of view stays in the
 * list, so its id lasts until Clear, which SetLibrary calls before it swaps the library.
 */
#include "platform/sim/ar/SimImageTracker.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace velmora::sim {

SimImageTracker::SimImageTracker(const SimARSettings& settings)
    : settings_(settings), noise_(settings.markerNoiseSeed) {}

void SimImageTracker::SetLibrary(std::vector<platform::ReferenceImage> library,
                                 platform::TrackableChanges& changes) {
  Clear(changes);
  library_ = std::move(library);
}

// An empty state lifts the override, and Update goes back to what the camera sees.
void SimImageTracker::Force(std::string_view markerName, std::optional<platform::TrackingState> state) {
  if (state)
    forced_.insert_or_assign(std::string(markerName), *state);
  else if (const auto it = forced_.find(markerName); it != forced_.end())
    forced_.erase(it);
}

const platform::ReferenceImage* SimImageTracker::InLibrary(std::string_view name) const {
  const auto it =
      std::find_if(library_.begin(), library_.end(), [&](const auto& r) { return r.name == name; });
  return it == library_.end() ? nullptr : &*it;
}

bool SimImageTracker::Sees(const platform::Pose& marker, glm::vec2 size, const SimCameraView& view) const {
  if (!view.Contains(marker.position))
    return false;
  const glm::vec3 toCamera = view.GetPose().position - marker.position;
  const float distance = glm::length(toCamera);
  // The range grows with the longer side: at a markerRangePerSize of 10, a marker of 0.2 by 0.1 m
  // is seen up to 2 m away.
  if (distance > settings_.markerRangePerSize * std::max(size.x, size.y))
    return false;
  // This is the cosine of the angle between the marker's normal and the direction to the camera,
  // so a larger value means a more frontal view; from behind it is negative. The lower bound on
  // distance avoids a division by zero.
  const float facing = glm::dot(marker.Up(), toCamera / std::max(distance, 1e-6f));
  return facing >= std::cos(glm::radians(settings_.markerMaxViewAngle));
}

platform::Pose SimImageTracker::Jittered(const platform::Pose& pose) {
  if (!settings_.markerNoise)
    return pose;
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const glm::vec3 shift(unit(noise_), unit(noise_), unit(noise_));
  glm::vec3 axis(unit(noise_), unit(noise_), unit(noise_));
  // A vector near zero has no usable direction, so a fixed axis stands in for it.
  axis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
  const float angle = glm::radians(settings_.markerNoiseDegrees) * unit(noise_);
  return {pose.position + shift * settings_.markerNoiseMetres,
          glm::normalize(glm::angleAxis(angle, axis) * pose.rotation)};
}

void SimImageTracker::Update(const SimWorld& world, const SimCameraView& view, platform::TrackableId& nextId,
                             platform::TrackableChanges& changes) {
  using platform::TrackingState;
  for (const SimMarker& marker : world.Markers()) {
    const platform::ReferenceImage* reference = InLibrary(marker.name);
    if (!reference)
      continue;
    auto image = std::find_if(images_.begin(), images_.end(),
                              [&](const auto& i) { return i.referenceImage.name == marker.name; });
    // The library's size counts only when both sides are positive; otherwise the marker's own size
    // is used.
    const glm::vec2 size =
        reference->size.x > 0.0f && reference->size.y > 0.0f ? reference->size : marker.size;
    const platform::Pose pose = marker.MarkerPose();
    // A marker not yet found stays None and is not reported, while one found earlier drops to
    // Limited. A forced state then replaces either result, even for a marker out of view.
    TrackingState state = Sees(pose, size, view)   ? TrackingState::Tracking
                          : image != images_.end() ? TrackingState::Limited
                                                   : TrackingState::None;
    if (const auto forced = forced_.find(marker.name); forced != forced_.end())
      state = forced->second;

    if (image == images_.end()) {
      if (state == TrackingState::None)
        continue;
      platform::TrackedImageData found;
      // The counter belongs to the caller and is advanced here, so the next new image gets a
      // different id.
      found.id = nextId++;
      found.referenceImage = *reference;
      found.size = size;
      found.pose = state == TrackingState::Tracking ? Jittered(pose) : pose;
      found.trackingState = state;
      images_.push_back(found);
      changes.added.push_back(found.id);
      continue;
    }
    // A tracked image is reported every frame, as a phone's tracking refreshes its pose every frame.
    if (state != TrackingState::Tracking && state == image->trackingState)
      continue;
    // Noise is applied to the marker's true pose each time, so it does not build up. In any other
    // state the last pose is kept.
    if (state == TrackingState::Tracking)
      image->pose = Jittered(pose);
    image->trackingState = state;
    changes.updated.push_back(image->id);
  }
}

void SimImageTracker::Clear(platform::TrackableChanges& changes) {
  for (const auto& image : images_)
    changes.removed.push_back(image.id);
  images_.clear();
}

// Images that are already Limited or None are not reported again. Ids and poses stay, so a later
// Update can resume the same image.
void SimImageTracker::LoseTracking(platform::TrackableChanges& changes) {
  for (auto& image : images_)
    if (image.trackingState == platform::TrackingState::Tracking) {
      image.trackingState = platform::TrackingState::Limited;
      changes.updated.push_back(image.id);
    }
}

const platform::TrackedImageData* SimImageTracker::Find(platform::TrackableId id) const {
  const auto it = std::find_if(images_.begin(), images_.end(), [id](const auto& i) { return i.id == id; });
  return it == images_.end() ? nullptr : &*it;
}

} // namespace velmora::sim
