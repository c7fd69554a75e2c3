// The AR content manager's switches of the AR framework's services and its plane display rules.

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

void ARContentManager::ToggleRequiredARComponents(bool isOn) {
  SetEnabledIfPresent(arSessionOrigin.Get(), isOn);
  SetEnabledIfPresent(trackedPoseDriver.Get(), isOn);
  SetEnabledIfPresent(arCameraManager.Get(), isOn);
  SetEnabledIfPresent(arCameraBackground.Get(), isOn);
  SetEnabledIfPresent(arOcclusionManager.Get(), isOn);
}

void ARContentManager::TogglePlaneDetection(bool isOn) {
  if (!PlaneManager)
    return;
  PlaneManager->SetEnabled(isOn);
  app::Log().Info(std::string("Plane Manager state: ") + (isOn ? "True" : "False"));
}

void ARContentManager::ToggleARRaycast(bool isOn) { SetEnabledIfPresent(RaycastManager.Get(), isOn); }

void ARContentManager::ToggleARAnchorManager(bool isOn) { SetEnabledIfPresent(arAnchorManager.Get(), isOn); }

void ARContentManager::ToggleAllARPlanes(bool isOn) {
  if (!PlaneManager)
    return;
  for (engine::ARPlane* plane : PlaneManager->trackables()) {
    if (plane->Object().IsPendingDestroy())
      break;
    ShowPlaneMesh(*plane, isOn);
  }
}

void ARContentManager::DestroyAllARPlanes() {
  engine::World& world = GetWorld();
  for (engine::ARPlane* plane : world.FindObjectsOfType<engine::ARPlane>(true))
    world.Destroy(plane->Object());
}

std::int32_t ARContentManager::GetNumberOfARPlanes() const {
  return PlaneManager ? PlaneManager->TrackableCount() : -1;
}

void ARContentManager::PlanesChanged(const engine::ARPlanesChangedEventArgs& args) {
  if (!args.updated.empty())
    OnARPlanesUpdated.Invoke();
  if (!args.added.empty())
    OnARPlanesUpdated.Invoke();
}

void ARContentManager::MatchOneARPlaneToPlacementOrEditableMonumentPrefab() {
  if (ApplicationManager::instance().CurrentAppState != ApplicationManager::AppState::ModelEdit)
    return;
  const engine::SceneObject* editable = EditableMonumentPrefab.Get();
  if (!editable)
    return;
  std::vector<engine::ARRaycastHit> hits;
  const engine::Ray down{editable->GetTransform().Position() + glm::vec3(0.0f, kProbeHeight, 0.0f),
                         glm::vec3(0.0f, -1.0f, 0.0f)};
  const bool hit = RaycastManager && RaycastManager->Raycast(down, hits);
  app::Log().Info("Hiding all but one AR Plane");
  ToggleAllARPlanes(false);
  if (!hit || !PlaneManager)
    return;
  engine::ARPlane* plane = PlaneManager->GetPlane(hits.front().trackableId);
  if (!plane || plane->IsVertical())
    return;
  ShowPlaneMesh(*plane, true);
  app::Log().Info("Plane mesh toggled on");
}

bool ARContentManager::IsEditableMonumentWithinBounds(const glm::vec3& change) const {
  const engine::SceneObject* editable = EditableMonumentPrefab.Get();
  if (!editable)
    return false;
  engine::World& world = GetWorld();
  // The drag moves by a tenth of this step, so the probe looks ten steps ahead.
  const glm::vec3 probe =
      editable->GetTransform().Position() + change * world.DeltaTime() + glm::vec3(0.0f, kProbeHeight, 0.0f);
  const engine::Ray down{probe, -GetTransform().Up()};
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(world, down))
    if (hit.object && hit.object->GetComponent<engine::ARPlane>())
      return true;
  return false;
}

void ARContentManager::ResetARSession() {
  if (auto* session = GetWorld().FindObjectOfType<engine::ARSession>(true))
    session->Reset();
}

engine::Routine ARContentManager::WaitAFrameAndEnablePlaneDetection() {
  co_await engine::WaitEndOfFrame();
  TogglePlaneDetection(true);
}

} // namespace velmora
