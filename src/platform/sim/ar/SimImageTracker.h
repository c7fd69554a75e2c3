#pragma once

#include "platform/ArImage.h"
#include "platform/sim/ar/SimCameraView.h"
#include "platform/sim/ar/SimWorld.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sim {

// Image tracking of the world's markers that are in the reference library. A marker is Tracking while
// its centre is in view and its printed face turns towards the camera; once found and out of view it is
// Limited. A state forced by the device script overrides what the camera sees.
class SimImageTracker {
public:
  // Replacing the library drops every tracked image (reported removed).
  void SetLibrary(std::vector<platform::ReferenceImage> library, platform::TrackableChanges& changes);
  const std::vector<platform::ReferenceImage>& Library() const { return library_; }

  // nullopt lifts the override. The override is kept across session resets.
  void Force(std::string_view markerName, std::optional<platform::TrackingState> state);

  void Update(const SimWorld& world, const SimCameraView& view, platform::TrackableId& nextId,
              platform::TrackableChanges& changes);
  void Clear(platform::TrackableChanges& changes);

  const std::vector<platform::TrackedImageData>& Images() const { return images_; }
  const platform::TrackedImageData* Find(platform::TrackableId id) const;

private:
  const platform::ReferenceImage* InLibrary(std::string_view name) const;

  std::vector<platform::ReferenceImage> library_;
  std::map<std::string, platform::TrackingState, std::less<>> forced_;
  std::vector<platform::TrackedImageData> images_; // in the order they were found
};

} // namespace velmora::sim
