/*
 * Turns the provider's plane reports into scene objects, kept in planes_ by trackable id.
 * ApplyFrame takes one AR update: it forgets entries whose plane is gone, applies losses, then
 * creates or updates planes and raises a single event with all the changes. Enabling and disabling
 * switch the provider's detection, and catchUp_ makes the next enabled update compare against the
 * provider's whole list instead of its change lists.
 */
#include "engine/ar/ARPlaneManager.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARFrameDriver.h"
#include "engine/ar/ARPlane.h"
#include "engine/physics/PlanePolygonCollider.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace velmora::engine {

void ARPlaneManager::OnCreated() { ARFrameDriver::Of(GetWorld()).Add(this); }
void ARPlaneManager::OnDestroyed() { ARFrameDriver::Of(GetWorld()).Remove(this); }

void ARPlaneManager::OnEnabled() {
  // Set even without a provider, so the first update that does arrive does a full comparison.
  catchUp_ = true;
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->SetPlaneDetectionEnabled(true);
}

void ARPlaneManager::OnDisabled() {
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->SetPlaneDetectionEnabled(false);
}

// References that no longer resolve are skipped, so the result can be shorter than planes_.
std::vector<ARPlane*> ARPlaneManager::trackables() const {
  std::vector<ARPlane*> live;
  live.reserve(planes_.size());
  for (const auto& entry : planes_)
    if (ARPlane* plane = entry.second.Get())
      live.push_back(plane);
  return live;
}

ARPlane* ARPlaneManager::GetPlane(TrackableId id) const {
  const auto it = planes_.find(id);
  return it == planes_.end() ? nullptr : it->second.Get();
}

void ARPlaneManager::SetTrackablesActive(bool active) {
  for (ARPlane* plane : trackables())
    plane->Object().SetActive(active);
}

ARPlane* ARPlaneManager::CreatePlane(const platform::PlaneData& data) {
  World& world = GetWorld();
  SceneObject* object = planePrefab.Empty() ? nullptr : planePrefab.Instantiate(world);
  // Taken after instantiation, so a template that yields no object falls back to the plain object,
  // renderer included.
  const bool fromPrefab = object != nullptr;
  if (!object)
    object = &world.CreateObject("ARPlane");
  object->SetName("ARPlane " + std::to_string(data.id));
  ARPlane* plane = object->GetComponent<ARPlane>();
  if (!plane)
    plane = &object->AddComponent<ARPlane>();
  // The collider has to exist before Apply below, which hands the outline only to colliders
  // already on the object.
  if (!object->GetComponent<PlanePolygonCollider>())
    object->AddComponent<PlanePolygonCollider>();
  // A template brings its own look; the plain plane object gets a renderer for its outline.
  if (!fromPrefab)
    object->AddComponent<MeshRenderer>();
  plane->Apply(data);
  return plane;
}

void ARPlaneManager::ApplyFrame(platform::ARProvider& ar) {
  ARPlanesChangedEventArgs args;
  // These planes are not listed as removed; if the provider reports such an id again, a new object
  // is made for it.
  std::erase_if(planes_, [](const auto& entry) { return !entry.second; }); // destroyed from outside
  const auto remove = [&](TrackableId id) {
    const auto it = planes_.find(id);
    if (it == planes_.end())
      return;
    // The pointer is read before the erase, which invalidates the iterator.
    ARPlane* plane = it->second.Get();
    planes_.erase(it);
    if (!plane)
      return;
    args.removed.push_back(plane);
    if (!plane->Object().IsPendingDestroy())
      GetWorld().Destroy(plane->Object());
  };
  const platform::TrackableChanges& changes = ar.PlaneChanges();
  for (const TrackableId id : changes.removed)
    remove(id);
  // Losses are already applied at this point, but args is dropped without an event. Additions and
  // updates missed here are recovered by the catch-up.
  if (!IsActiveAndEnabled()) {
    catchUp_ = true;
    return;
  }

  const auto addOrUpdate = [&](const platform::PlaneData& data) {
    const auto it = planes_.find(data.id);
    ARPlane* plane = it == planes_.end() ? nullptr : it->second.Get();
    // A plane already waiting for destruction is not reused: a fresh object replaces its map entry
    // and counts as added.
    if (plane && !plane->Object().IsPendingDestroy()) {
      plane->Apply(data);
      args.updated.push_back(plane);
    } else if (ARPlane* made = CreatePlane(data)) {
      planes_[data.id] = made;
      args.added.push_back(made);
    }
  };
  if (catchUp_) {
    // Back from being disabled (or the first frame): match the provider's planes as they are now.
    catchUp_ = false;
    // Ids are collected first because remove erases from planes_, which would invalidate the
    // iterator of the loop above.
    std::vector<TrackableId> lost;
    for (const auto& entry : planes_)
      if (!ar.FindPlane(entry.first))
        lost.push_back(entry.first);
    for (const TrackableId id : lost)
      remove(id);
    for (const platform::PlaneData& data : ar.Planes())
      addOrUpdate(data);
  } else {
    for (const TrackableId id : changes.added)
      if (const platform::PlaneData* data = ar.FindPlane(id))
        addOrUpdate(*data);
    for (const TrackableId id : changes.updated)
      if (const platform::PlaneData* data = ar.FindPlane(id))
        addOrUpdate(*data);
  }
  if (!args.Empty())
    planesChanged.Invoke(args);
}

} // namespace velmora::engine
