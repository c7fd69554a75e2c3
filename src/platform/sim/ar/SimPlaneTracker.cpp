/*
 * Turns the flat rectangles of a simulated room into detected planes as a camera looks at them,
 * and answers ray queries against those planes. On a detecting frame, Update lets Cover clip a
 * surface to the view and widen its covered hull; MakePlane then rebuilds the public plane from
 * that hull once the surface has been in view long enough. surfaces_ follows the world's surface
 * list by index, planes_ follows the order of detection, and planeId in a surface's state links
 * the two.
 */
#include "platform/sim/ar/SimPlaneTracker.h"

#include "platform/sim/ar/SimGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora::sim {
namespace {

// Less than this (square metres) of a surface in view counts as not seeing it.
constexpr float kMinVisibleArea = 1e-4f;
// Frame times are sums of whole frames; this keeps 30 frames at 60 fps at 0.5 s.
constexpr double kTimeTolerance = 1e-6;

// Compares corner by corner from index 0, so the same polygon listed from another starting corner
// counts as different.
bool SameOutline(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (glm::length(a[i] - b[i]) > 1e-5f)
      return false;
  return true;
}

} // namespace

void SimPlaneTracker::Update(const SimWorld& world, const SimCameraView& view, double frameTime,
                             double detectionDelay, platform::TrackableId& nextId,
                             platform::TrackableChanges& changes) {
  // Zero on the first frame and after Interrupt, so a pause adds no time in view; a clock that
  // steps back adds none either.
  const double elapsed = lastTime_ ? std::max(0.0, frameTime - *lastTime_) : 0.0;
  lastTime_ = frameTime;
  const auto& surfaces = world.Surfaces();
  // State is matched to surfaces by index alone, so their order in the world must not change
  // between calls.
  surfaces_.resize(surfaces.size());
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    SurfaceState& state = surfaces_[i];
    // Both tests matter: a surface can be fully covered while its delay is still running, and it
    // must go on collecting time.
    if (state.complete && state.planeId != platform::kInvalidTrackableId)
      continue; // nothing left to find
    bool inView = false;
    const bool grown = Cover(surfaces[i], view, state, inView);
    if (!inView) {
      state.seenLastFrame = false;
      continue;
    }
    // Time counts between two successive seen frames, so the first frame of a glimpse adds
    // nothing. At 60 fps with a delay of 0.5 s, the plane appears on the 31st seen frame.
    if (state.seenLastFrame)
      state.inView += elapsed;
    state.seenLastFrame = true;
    if (state.planeId == platform::kInvalidTrackableId) {
      if (state.inView + kTimeTolerance < detectionDelay)
        continue;
      state.planeId = nextId++;
      planes_.push_back(MakePlane(surfaces[i], state.covered, state.planeId));
      changes.added.push_back(state.planeId);
    } else if (grown) {
      *FindMutable(state.planeId) = MakePlane(surfaces[i], state.covered, state.planeId);
      changes.updated.push_back(state.planeId);
    }
  }
}

bool SimPlaneTracker::Cover(const SimSurface& surface, const SimCameraView& view, SurfaceState& state,
                            bool& inView) {
  const platform::Pose frame = surface.FramePose();
  inView = false;
  // The dot product is the camera's height above the surface plane; a camera exactly in that plane
  // sees the surface edge-on and is refused too.
  if (glm::dot(view.GetPose().position - surface.center, frame.Up()) <= 0.0f)
    return false; // seen from behind
  const std::vector<glm::vec3> visible = view.Clip(surface.Corners());
  if (visible.size() < 3)
    return false;
  // Starting from the old hull keeps what was seen earlier; the gap between two separate glimpses
  // becomes covered as well.
  std::vector<glm::vec2> points = state.covered;
  std::vector<glm::vec2> seen;
  for (const glm::vec3& p : visible) {
    const glm::vec3 local = frame.InverseTransformPoint(p);
    seen.emplace_back(local.x, local.z);
  }
  if (std::abs(PolygonArea(seen)) < kMinVisibleArea)
    return false;
  inView = true;
  // The hull never leaves the surface: clipped points lie on it, up to rounding, which is clamped away.
  const glm::vec2 half = surface.size * 0.5f;
  for (glm::vec2 p : seen)
    points.push_back(glm::clamp(p, -half, half));
  std::vector<glm::vec2> hull = ConvexHull(std::move(points));
  // inView is already true here, so an unchanged outline still counts as time in view.
  if (SameOutline(hull, state.covered))
    return false;
  state.covered = std::move(hull);
  // A 2 by 1 m surface is complete from 1.99998 square metres, which leaves room for rounding in
  // the hull.
  state.complete = PolygonArea(state.covered) >= surface.size.x * surface.size.y * (1.0f - 1e-5f);
  return true;
}

platform::PlaneData SimPlaneTracker::MakePlane(const SimSurface& surface,
                                               const std::vector<glm::vec2>& covered,
                                               platform::TrackableId id) {
  // Needs at least one covered point, since the bounds start from the first.
  glm::vec2 low = covered.front(), high = covered.front();
  for (const glm::vec2& p : covered) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The plane is centred on what was seen, not on the surface. Points spanning x -1 to 0.5 and z
  // -0.5 to 0.5 give middle (-0.25, 0) and extents (0.75, 0.5), so the centre can shift as the
  // hull grows.
  const glm::vec2 middle = (low + high) * 0.5f;
  platform::PlaneData plane;
  plane.id = id;
  plane.alignment = surface.Alignment();
  const platform::Pose frame = surface.FramePose();
  plane.center = {frame.TransformPoint({middle.x, 0.0f, middle.y}), frame.rotation};
  plane.extents = (high - low) * 0.5f;
  plane.boundary.reserve(covered.size());
  for (const glm::vec2& p : covered)
    plane.boundary.push_back(p - middle);
  return plane;
}

void SimPlaneTracker::Clear(platform::TrackableChanges& changes) {
  for (const auto& plane : planes_)
    changes.removed.push_back(plane.id);
  planes_.clear();
  surfaces_.clear();
  lastTime_.reset();
}

platform::TrackableId SimPlaneTracker::SurfaceMoved(const SimWorld& world, std::size_t surfaceIndex,
                                                    platform::TrackableChanges& changes) {
  if (surfaceIndex >= surfaces_.size() || surfaceIndex >= world.Surfaces().size())
    return platform::kInvalidTrackableId;
  // The covered hull is stored in the surface's own frame, so it stays valid after a move and the
  // plane just has to be rebuilt.
  const SurfaceState& state = surfaces_[surfaceIndex];
  platform::PlaneData* plane = FindMutable(state.planeId);
  if (!plane)
    return platform::kInvalidTrackableId;
  *plane = MakePlane(world.Surfaces()[surfaceIndex], state.covered, state.planeId);
  changes.updated.push_back(state.planeId);
  return state.planeId;
}

const platform::PlaneData* SimPlaneTracker::Find(platform::TrackableId id) const {
  const auto it = std::find_if(planes_.begin(), planes_.end(), [id](const auto& p) { return p.id == id; });
  return it == planes_.end() ? nullptr : &*it;
}

platform::PlaneData* SimPlaneTracker::FindMutable(platform::TrackableId id) {
  return const_cast<platform::PlaneData*>(std::as_const(*this).Find(id));
}

std::optional<std::size_t> SimPlaneTracker::SurfaceOf(platform::TrackableId id) const {
  // Undetected surfaces hold this same id, so without the test the search would return the first
  // of them.
  if (id == platform::kInvalidTrackableId)
    return std::nullopt;
  for (std::size_t i = 0; i < surfaces_.size(); ++i)
    if (surfaces_[i].planeId == id)
      return i;
  return std::nullopt;
}

std::vector<platform::RaycastHitData> SimPlaneTracker::Raycast(const platform::ARRay& ray) const {
  std::vector<platform::RaycastHitData> hits;
  const float length = glm::length(ray.direction);
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(length > 0.0f))
    return hits;
  const glm::vec3 direction = ray.direction / length;
  for (const auto& plane : planes_) {
    const glm::vec3 normal = plane.Normal();
    const float facing = glm::dot(direction, normal);
    if (facing >= -1e-6f)
      continue; // parallel, or arriving from behind the surface
    // From 1.5 m above a floor, looking straight down, this is -1.5 / -1 = 1.5. A plane behind the
    // origin gives a negative distance.
    const float distance = glm::dot(plane.center.position - ray.origin, normal) / facing;
    if (!(distance >= 0.0f))
      continue;
    const glm::vec3 point = ray.origin + direction * distance;
    const glm::vec3 local = plane.center.InverseTransformPoint(point);
    if (!PolygonContains(plane.boundary, {local.x, local.z}))
      continue;
    hits.push_back({{point, plane.center.rotation}, distance, plane.id, plane.id});
  }
  // Hits at equal distance stay in the order their planes were detected.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return hits;
}

} // namespace velmora::sim
