/*
 * Plane meshes are switched along two paths that both read the application's state and mode. When
 * the content manager reports updated planes, the subscribed handler may switch all of them off
 * through that manager. The per-frame pass publishes the shared position first, then sets this
 * plane's own mesh through the component references stored in OnFirstFrame.
 */
#include "ar/PlaneVisualizer.h"

#include "ar/ARContentManager.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARPlane.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGlobals.h"

namespace velmora {

namespace {
using AppState = ApplicationManager::AppState;
using AppMode = ApplicationManager::AppMode;

bool PlacingOrEditing(AppState state) { return state == AppState::Placement || state == AppState::ModelEdit; }
} // namespace

void PlaneVisualizer::OnFirstFrame() {
  ARContentManager::instance().OnARPlanesUpdated.Subscribe(*this, [this] { UpdatePlaneVisibility(); });
  _arPlane = Object().GetComponent<engine::ARPlane>();
  _meshRenderer = Object().GetComponent<engine::MeshRenderer>();
}

void PlaneVisualizer::UpdatePlaneVisibility() {
  const ApplicationManager& app = ApplicationManager::instance();
  if (!PlacingOrEditing(app.CurrentAppState) && app.CurrentAppMode != AppMode::GoogleCloudAnchor)
    ARContentManager::instance().ToggleAllARPlanes(false);
}

// Until a controller is found this returns false, which keeps cloud-anchor planes shown, and the
// next call repeats the lookup.
bool PlaneVisualizer::IsCloudAnchorSetUpFinished() {
  if (!_gcaController)
    _gcaController = PersistentCloudAnchorsController::Find(GetWorld());
  return _gcaController && _gcaController->Mode == PersistentCloudAnchorsController::ApplicationMode::Learn;
}

void PlaneVisualizer::OnFrame() {
  const ApplicationManager& app = ApplicationManager::instance();
  ARContentManager& ar = ARContentManager::instance();
  const AppState state = app.CurrentAppState;
  const AppMode mode = app.CurrentAppMode;

  // Stays at the world origin when no case below applies; in cloud-anchor mode an existing
  // PlacementPoint replaces either monument location.
  glm::vec3 point(0.0f);
  if (state == AppState::Placement)
    point = ar.GetPlacementMonumentLocation();
  if (state == AppState::ModelEdit)
    point = ar.GetEditableMonumentLocation();
  if (mode == AppMode::GoogleCloudAnchor && ar.PlacementPoint)
    point = ar.PlacementPoint->GetTransform().Position();
  engine::RenderGlobals::Of(GetWorld()).SetVector("MonumentPosition", glm::vec4(point, 0.0f));

  engine::ARPlane* plane = _arPlane.Get();
  engine::MeshRenderer* mesh = _meshRenderer.Get();
  if (!plane || !mesh)
    return;
  // Later rules override earlier ones; in Gallery placement and editing the mesh keeps what the
  // content manager's switches set, except that walls never show there.
  if (plane->IsVertical())
    mesh->SetEnabled(mode == AppMode::GoogleCloudAnchor);
  // Replaces the wall rule's result too: once set-up is finished, a wall enabled just above is
  // hidden again.
  if (mode == AppMode::GoogleCloudAnchor)
    mesh->SetEnabled(!IsCloudAnchorSetUpFinished());
  if (mode == AppMode::Gallery && !PlacingOrEditing(state))
    mesh->SetEnabled(false);
  // During Placement this shows walls as well, although the first rule has just switched them off.
  if (mode == AppMode::ImageRecognition)
    mesh->SetEnabled(state == AppState::Placement);
}

} // namespace velmora
