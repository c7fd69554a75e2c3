/*
 * Asks the provider for hits by screen point or world ray, and Fill converts them to engine hits,
 * attaching plane objects.
 */
#include "engine/ar/ARRaycastManager.h"

#include "engine/World.h"
#include "engine/ar/ARFrameDriver.h"
#include "engine/ar/ARPlaneManager.h"

namespace velmora::engine {

bool ARRaycastManager::Raycast(const glm::vec2& screenPoint, std::vector<ARRaycastHit>& hits,
                               TrackableType types) const {
  // Cleared before the checks, so a failed cast leaves no hits from an earlier call.
  hits.clear();
  const auto* ar = ARFrameDriver::Provider(GetWorld());
  if (!ar || !IsActiveAndEnabled())
    return false;
  return Fill(ar->RaycastFromScreen(screenPoint, types), hits);
}

bool ARRaycastManager::Raycast(const Ray& ray, std::vector<ARRaycastHit>& hits, TrackableType types) const {
  hits.clear();
  const auto* ar = ARFrameDriver::Provider(GetWorld());
  if (!ar || !IsActiveAndEnabled())
    return false;
  return Fill(ar->Raycast({ray.origin, ray.direction}, types), hits);
}

bool ARRaycastManager::Fill(const std::vector<platform::RaycastHitData>& found,
                            std::vector<ARRaycastHit>& hits) const {
  // Without a plane manager the hits still count, only with a null plane. The lookup uses planeId,
  // while the hit passes on trackableId; an id the manager does not hold also gives null.
  const ARPlaneManager* planes = ARFrameDriver::Of(GetWorld()).PlaneManager();
  hits.reserve(found.size());
  for (const platform::RaycastHitData& hit : found)
    hits.push_back(
        {hit.pose, hit.distance, hit.trackableId, planes ? planes->GetPlane(hit.planeId) : nullptr});
  return !hits.empty();
}

} // namespace velmora::engine
