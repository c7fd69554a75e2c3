/*
 * Creates anchors on planes, each with an object to carry it, and passes the session's pose
 * updates on to the anchor components. The driver calls ApplyFrame each frame and supplies the
 * lookup from id to component.
 */
#include "engine/ar/ARAnchorManager.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARAnchor.h"
#include "engine/ar/ARFrameDriver.h"
#include "engine/ar/ARPlane.h"

#include <string>

namespace velmora::engine {

void ARAnchorManager::OnCreated() { ARFrameDriver::Of(GetWorld()).Add(this); }
void ARAnchorManager::OnDestroyed() { ARFrameDriver::Of(GetWorld()).Remove(this); }

ARAnchor* ARAnchorManager::AttachAnchor(ARPlane* plane, const Pose& pose) {
  auto* ar = ARFrameDriver::Provider(GetWorld());
  if (!ar || !plane || !plane->IsAlive() || !IsActiveAndEnabled())
    return nullptr;
  const auto made = ar->AttachAnchor(plane->GetTrackableId(), pose);
  if (!made)
    return nullptr;
  SceneObject& object = GetWorld().CreateObject("ARAnchor " + std::to_string(made->id));
  object.GetTransform().SetPositionAndRotation(made->pose.position, made->pose.rotation);
  // Plain new, because this ARAnchor constructor is private and open to this class only as a
  // friend; make_unique could not call it.
  return static_cast<ARAnchor*>(&object.AddComponent(std::unique_ptr<Component>(new ARAnchor(*made))));
}

void ARAnchorManager::ApplyFrame(platform::ARProvider& ar, const ARFrameDriver& driver) {
  if (!IsActiveAndEnabled())
    return;
  for (const TrackableId id : ar.AnchorChanges().updated) {
    ARAnchor* anchor = driver.FindAnchor(id);
    const platform::AnchorData* data = ar.FindAnchor(id);
    // Either lookup may come back null, and such an id is skipped.
    if (anchor && data)
      anchor->Apply(*data);
  }
}

} // namespace velmora::engine
