#pragma once

#include "platform/ARPlane.h"
#include "platform/ARRaycast.h"
#include "platform/sim/ar/SimCameraView.h"
#include "platform/sim/ar/SimWorld.h"

#include <optional>
#include <vector>

namespace velmora::sim {

// Plane detection over the world's surfaces. A surface becomes a plane once it has been in view (in
// front of the camera, its front side facing it) for the detection delay; its boundary is the convex hull
// of everything of it the camera has covered so far, so it grows as more of the surface is seen. Time in
// view adds up over the frames a surface stays in view, across separate glimpses.
class SimPlaneTracker {
public:
  // One frame of detection from `view` at clock time `frameTime`; what changed goes to `changes`.
  void Update(const SimWorld& world, const SimCameraView& view, double frameTime, double detectionDelay,
              platform::TrackableId& nextId, platform::TrackableChanges& changes);
  // A frame without detection: time in view starts again from the next detecting frame.
  void Interrupt() { lastTime_.reset(); }
  // Drops every plane (reported removed) and everything seen so far.
  void Clear(platform::TrackableChanges& changes);
  // The surface moved: its plane follows (reported updated). Returns that plane, if any.
  platform::TrackableId SurfaceMoved(const SimWorld& world, std::size_t surfaceIndex,
                                     platform::TrackableChanges& changes);

  const std::vector<platform::PlaneData>& Planes() const { return planes_; }
  const platform::PlaneData* Find(platform::TrackableId id) const;
  // The surface a plane was found on.
  std::optional<std::size_t> SurfaceOf(platform::TrackableId id) const;

  // Hits on planes within their boundary, nearest first; a plane is hit only from its front side.
  std::vector<platform::RaycastHitData> Raycast(const platform::ARRay& ray) const;

private:
  struct SurfaceState {
    double inView = 0.0;
    bool seenLastFrame = false;
    std::vector<glm::vec2> covered; // convex hull in the surface frame's (x, z)
    bool complete = false;          // the whole surface is covered: nothing more to see
    platform::TrackableId planeId = platform::kInvalidTrackableId;
  };

  // Grows the covered hull from what `view` sees of the surface; true when it changed.
  static bool Cover(const SimSurface& surface, const SimCameraView& view, SurfaceState& state, bool& inView);
  static platform::PlaneData MakePlane(const SimSurface& surface, const std::vector<glm::vec2>& covered,
                                       platform::TrackableId id);
  platform::PlaneData* FindMutable(platform::TrackableId id);

  std::vector<SurfaceState> surfaces_; // by surface index
  std::vector<platform::PlaneData> planes_;
  std::optional<double> lastTime_;
};

} // namespace velmora::sim
