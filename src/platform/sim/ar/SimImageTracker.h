#pragma once

#include "platform/ARImage.h"
#include "platform/sim/ar/SimARSettings.h"
#include "platform/sim/ar/SimCameraView.h"
#include "platform/sim/ar/SimWorld.h"

#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sim {

// Image tracking of the world's markers that are in the reference library. A marker is Tracking while
// its centre is in view, the camera is within `markerRangePerSize` times its larger printed side and its
// printed face turns towards the camera by at most `markerMaxViewAngle`; once found and then out of view
// or out of that range it is Limited. A state forced by the device script overrides what the camera
// sees. With `markerNoise` set, every tracked report jitters as a phone's would.
class SimImageTracker {
public:
  explicit SimImageTracker(const SimARSettings& settings = {});

  // Replacing the library drops every tracked image (reported removed).
  void SetLibrary(std::vector<platform::ReferenceImage> library, platform::TrackableChanges& changes);
  const std::vector<platform::ReferenceImage>& Library() const { return library_; }

  // nullopt lifts the override. The override is kept across session resets.
  void Force(std::string_view markerName, std::optional<platform::TrackingState> state);

  void Update(const SimWorld& world, const SimCameraView& view, platform::TrackableId& nextId,
              platform::TrackableChanges& changes);
  void Clear(platform::TrackableChanges& changes);
  // The camera stopped tracking: every tracked image turns Limited where it was last seen.
  void LoseTracking(platform::TrackableChanges& changes);

  const std::vector<platform::TrackedImageData>& Images() const { return images_; }
  const platform::TrackedImageData* Find(platform::TrackableId id) const;

private:
  const platform::ReferenceImage* InLibrary(std::string_view name) const;
  bool Sees(const platform::Pose& marker, glm::vec2 size, const SimCameraView& view) const;
  platform::Pose Jittered(const platform::Pose& pose);

  SimARSettings settings_;
  std::mt19937 noise_;

  std::vector<platform::ReferenceImage> library_;
  std::map<std::string, platform::TrackingState, std::less<>> forced_;
  std::vector<platform::TrackedImageData> images_; // in the order they were found
};

} // namespace velmora::sim
