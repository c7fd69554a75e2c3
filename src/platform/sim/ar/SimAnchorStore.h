#pragma once

#include "platform/ARAnchor.h"

#include <vector>

namespace velmora::sim {

// The session's anchors. One attached to a plane keeps its pose relative to the surface the plane lies on,
// so it moves when that surface's pose changes and goes when the plane goes.
class SimAnchorStore {
public:
  // `surfaceFrame`: the pose of the plane's surface when attaching (ignored for a free anchor).
  platform::AnchorData Add(platform::TrackableId id, platform::TrackableId planeId,
                           const platform::Pose& pose, const platform::Pose& surfaceFrame);
  bool Remove(platform::TrackableId id, platform::TrackableChanges& changes);
  void PlaneMoved(platform::TrackableId planeId, const platform::Pose& surfaceFrame,
                  platform::TrackableChanges& changes);
  void Clear(platform::TrackableChanges& changes);

  const platform::AnchorData* Find(platform::TrackableId id) const;

private:
  struct Entry {
    platform::AnchorData data;
    platform::Pose onSurface; // the pose relative to the surface frame
  };
  std::vector<Entry> anchors_;
};

} // namespace velmora::sim
