#include "platform/sim/ar/SimImageTracker.h"

#include <algorithm>

namespace velmora::sim {

void SimImageTracker::SetLibrary(std::vector<platform::ReferenceImage> library,
                                 platform::TrackableChanges& changes) {
  Clear(changes);
  library_ = std::move(library);
}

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

void SimImageTracker::Update(const SimWorld& world, const SimCameraView& view, platform::TrackableId& nextId,
                             platform::TrackableChanges& changes) {
  using platform::TrackingState;
  for (const SimMarker& marker : world.Markers()) {
    const platform::ReferenceImage* reference = InLibrary(marker.name);
    if (!reference)
      continue;
    auto image = std::find_if(images_.begin(), images_.end(),
                              [&](const auto& i) { return i.referenceImage.name == marker.name; });
    const platform::Pose pose = marker.MarkerPose();
    const bool facing = glm::dot(pose.Up(), view.GetPose().position - pose.position) > 0.0f;
    TrackingState state = view.Contains(pose.position) && facing ? TrackingState::Tracking
                          : image != images_.end()               ? TrackingState::Limited
                                                                 : TrackingState::None;
    if (const auto forced = forced_.find(marker.name); forced != forced_.end())
      state = forced->second;

    if (image == images_.end()) {
      if (state == TrackingState::None)
        continue;
      platform::TrackedImageData found;
      found.id = nextId++;
      found.referenceImage = *reference;
      found.size = reference->size.x > 0.0f && reference->size.y > 0.0f ? reference->size : marker.size;
      found.pose = pose;
      found.trackingState = state;
      images_.push_back(found);
      changes.added.push_back(found.id);
      continue;
    }
    // A tracked image is reported every frame, as a phone's tracking refreshes its pose every frame.
    if (state != TrackingState::Tracking && state == image->trackingState)
      continue;
    if (state == TrackingState::Tracking)
      image->pose = pose;
    image->trackingState = state;
    changes.updated.push_back(image->id);
  }
}

void SimImageTracker::Clear(platform::TrackableChanges& changes) {
  for (const auto& image : images_)
    changes.removed.push_back(image.id);
  images_.clear();
}

const platform::TrackedImageData* SimImageTracker::Find(platform::TrackableId id) const {
  const auto it = std::find_if(images_.begin(), images_.end(), [id](const auto& i) { return i.id == id; });
  return it == images_.end() ? nullptr : &*it;
}

} // namespace velmora::sim
