/*
 * Turns AR components on and off, shows or hides plane meshes, and answers whether the edited
 * monument is still over a detected plane. It keeps no state beyond a reference to the content
 * manager, whose component references are read afresh on each call and may be empty. Hiding a
 * plane touches only its mesh renderer, so the plane object itself stays. During editing, one ray
 * cast picks the plane to show and another tests whether a move stays over a plane.
 */
#include "ar/ARFeatureSwitches.h"

#include "ar/ARContentManager.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ar/ARAnchorManager.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARPlanesChangedEventArgs.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSession.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Log.h"

namespace velmora {

namespace {

void SetEnabledIfPresent(engine::Component* component, bool isOn) {
  if (component)
    component->SetEnabled(isOn);
}

void ShowPlaneMesh(engine::ARPlane& plane, bool isOn) {
  if (auto* renderer = plane.Object().GetComponent<engine::MeshRenderer>())
    renderer->SetEnabled(isOn);
}

// How high above the monument the plane searches start, in metres.
constexpr float kProbeHeight = 5.0f;

} // namespace

// Ray casts, plane detection and anchors are not covered here; they have their own switches below.
void ARFeatureSwitches::ToggleRequiredARComponents(bool isOn) {
  SetEnabledIfPresent(content_.arSessionOrigin.Get(), isOn);
  SetEnabledIfPresent(content_.trackedPoseDriver.Get(), isOn);
  SetEnabledIfPresent(content_.arCameraManager.Get(), isOn);
  SetEnabledIfPresent(content_.arCameraBackground.Get(), isOn);
  SetEnabledIfPresent(content_.arOcclusionManager.Get(), isOn);
}

void ARFeatureSwitches::TogglePlaneDetection(bool isOn) {
  if (!content_.PlaneManager)
    return;
  content_.PlaneManager->SetEnabled(isOn);
  app::Log().Info(std::string("Plane Manager state: ") + (isOn ? "True" : "False"));
}

void ARFeatureSwitches::ToggleARRaycast(bool isOn) {
  SetEnabledIfPresent(content_.RaycastManager.Get(), isOn);
}

// Acts on arAnchorManager alone; the manager's separate AnchorManager reference is left as it is.
void ARFeatureSwitches::ToggleARAnchorManager(bool isOn) {
  SetEnabledIfPresent(content_.arAnchorManager.Get(), isOn);
}

void ARFeatureSwitches::ToggleAllARPlanes(bool isOn) {
  if (!content_.PlaneManager)
    return;
  for (engine::ARPlane* plane : content_.PlaneManager->trackables()) {
    if (plane->Object().IsPendingDestroy())
      break;
    ShowPlaneMesh(*plane, isOn);
  }
}

// Searches the world instead of the plane manager's list, so it also works when no plane manager
// was found.
void ARFeatureSwitches::DestroyAllARPlanes() {
  engine::World& world = content_.GetWorld();
  for (engine::ARPlane* plane : world.FindObjectsOfType<engine::ARPlane>(true))
    world.Destroy(plane->Object());
}

std::int32_t ARFeatureSwitches::NumberOfARPlanes() const {
  // -1 means there is no plane manager, which callers can tell apart from 0, a manager without
  // planes.
  return content_.PlaneManager ? content_.PlaneManager->TrackableCount() : -1;
}

void ARFeatureSwitches::PlanesChanged(const engine::ARPlanesChangedEventArgs& args) {
  // A change that holds both updated and added planes raises the event twice, so listeners must
  // tolerate repeats.
  if (!args.updated.empty())
    content_.OnARPlanesUpdated.Invoke();
  if (!args.added.empty())
    content_.OnARPlanesUpdated.Invoke();
}

void ARFeatureSwitches::MatchOneARPlaneToEditableMonument() {
  if (ApplicationManager::instance().CurrentAppState != ApplicationManager::AppState::ModelEdit)
    return;
  const engine::SceneObject* editable = content_.EditableMonumentPrefab.Get();
  if (!editable)
    return;
  std::vector<engine::ARRaycastHit> hits;
  // Starting above the monument lets the ray meet a plane at or slightly above its base: for a
  // monument at y = 0.8 the ray starts at y = 5.8.
  const engine::Ray down{editable->GetTransform().Position() + glm::vec3(0.0f, kProbeHeight, 0.0f),
                         glm::vec3(0.0f, -1.0f, 0.0f)};
  const bool hit = content_.RaycastManager && content_.RaycastManager->Raycast(down, hits);
  app::Log().Info("Hiding all but one AR Plane");
  // Hiding comes before the result is tested, so a miss leaves no plane shown. It must also come
  // before the chosen plane is shown again, or that one would be hidden too.
  ToggleAllARPlanes(false);
  if (!hit || !content_.PlaneManager)
    return;
  engine::ARPlane* plane = content_.PlaneManager->GetPlane(hits.front().trackableId);
  // A wall is never shown under the edited monument, even when it is the first hit.
  if (!plane || plane->IsVertical())
    return;
  ShowPlaneMesh(*plane, true);
  app::Log().Info("Plane mesh toggled on");
}

bool ARFeatureSwitches::IsEditableMonumentWithinBounds(const glm::vec3& change) const {
  const engine::SceneObject* editable = content_.EditableMonumentPrefab.Get();
  if (!editable)
    return false;
  engine::World& world = content_.GetWorld();
  // The drag moves by a tenth of this step, so the probe looks ten steps ahead.
  const glm::vec3 probe =
      editable->GetTransform().Position() + change * world.DeltaTime() + glm::vec3(0.0f, kProbeHeight, 0.0f);
  // With a change of (3, 0, 0) and a frame time of 0.02, the ray starts 0.06 m to the side and 5 m
  // above the monument.
  const engine::Ray down{probe, -content_.GetTransform().Up()};
  // All hits are examined, because the monument's own colliders or other objects may lie above the
  // plane.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(world, down))
    if (hit.object && hit.object->GetComponent<engine::ARPlane>())
      return true;
  return false;
}

void ARFeatureSwitches::ResetARSession() {
  if (auto* session = content_.GetWorld().FindObjectOfType<engine::ARSession>(true))
    session->Reset();
}

} // namespace velmora
