/*
 * Keeps anchors in a flat list searched by id. Add stores both the world pose and the pose
 * relative to a surface frame; PlaneMoved rebuilds the first from the second. Removals and moves
 * are written to the caller's change lists, but reporting an addition is left to the caller.
 */
#include "platform/sim/ar/SimAnchorStore.h"

#include <algorithm>

namespace velmora::sim {

platform::AnchorData SimAnchorStore::Add(platform::TrackableId id, platform::TrackableId planeId,
                                         const platform::Pose& pose, const platform::Pose& surfaceFrame) {
  Entry entry;
  entry.data = {id, planeId, pose, platform::TrackingState::Tracking};
  // With unrotated frames, a surface at (0,0,2) and an anchor at (1,0,2) give (1,0,0); once the
  // surface is at (0,0,5), PlaneMoved yields (1,0,5).
  entry.onSurface = surfaceFrame.Relative(pose);
  anchors_.push_back(entry);
  return entry.data;
}

bool SimAnchorStore::Remove(platform::TrackableId id, platform::TrackableChanges& changes) {
  const auto it =
      std::find_if(anchors_.begin(), anchors_.end(), [id](const Entry& e) { return e.data.id == id; });
  if (it == anchors_.end())
    return false;
  anchors_.erase(it);
  changes.removed.push_back(id);
  return true;
}

void SimAnchorStore::PlaneMoved(platform::TrackableId planeId, const platform::Pose& surfaceFrame,
                                platform::TrackableChanges& changes) {
  for (Entry& entry : anchors_) {
    // Free anchors hold the invalid id, so without the first test a call with that id would move
    // them all.
    if (planeId == platform::kInvalidTrackableId || entry.data.planeId != planeId)
      continue;
    entry.data.pose = surfaceFrame.Compose(entry.onSurface);
    changes.updated.push_back(entry.data.id);
  }
}

void SimAnchorStore::Clear(platform::TrackableChanges& changes) {
  for (const Entry& entry : anchors_)
    changes.removed.push_back(entry.data.id);
  anchors_.clear();
}

const platform::AnchorData* SimAnchorStore::Find(platform::TrackableId id) const {
  const auto it =
      std::find_if(anchors_.begin(), anchors_.end(), [id](const Entry& e) { return e.data.id == id; });
  return it == anchors_.end() ? nullptr : &it->data;
}

} // namespace velmora::sim
