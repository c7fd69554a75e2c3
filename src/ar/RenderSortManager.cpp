/*
 * Rebuilds the draw order of the spawned monuments from scratch each frame. OnFrame measures
 * distances, sorts, and hands each monument a base number from which SetSortingOrder derives
 * stencil references and sorting orders, and SetModelRenderQueue derives render queues. The bases
 * are kept until the next frame so SortBaseOf can answer in between. The queues also depend on
 * which side TwoWayPortal last showed.
 */
#include "ar/RenderSortManager.h"

#include "ar/ARContentManager.h"
#include "ar/TwoWayPortal.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

bool IsBackSide(const std::string& tag) { return tag == "SideB" || tag == "PortalContentB"; }

void SetQueue(engine::Renderer& renderer, int queue) {
  for (const auto& material : renderer.Materials())
    if (material)
      material->SetRenderQueue(queue);
}

// The queue a part gets on the portal's current side, or nothing when it keeps its own.
std::optional<int> QueueFor(const std::string& tag, bool front, int q) {
  // With q = 2006, the front view draws decoration at 2006, content A at 2007 and the frame at
  // 2008. From behind the order turns round: frame 2006, content B 2007, decoration 2008 and
  // second decoration 2009.
  if (tag == "PortalDecoration")
    return front ? q : q + 2;
  if (tag == "PortalFrame")
    return front ? q + 2 : q;
  if (tag == "PortalContentA")
    return front ? std::optional<int>(q + 1) : std::nullopt;
  if (tag == "PortalDecoration2")
    return front ? std::nullopt : std::optional<int>(q + 3);
  if (tag == "PortalContentB")
    return front ? std::nullopt : std::optional<int>(q + 1);
  return std::nullopt;
}

} // namespace

void RenderSortManager::OnCreated() {
  MonoSingleton::OnCreated();
  _camera = engine::Camera::Main(GetWorld());
}

// Can still return null while the scene has no main camera, so callers must check.
engine::Camera* RenderSortManager::SortCamera() const {
  if (!_camera) // the scene's camera may come after the manager
    _camera = engine::Camera::Main(GetWorld());
  return _camera.Get();
}

void RenderSortManager::OnFrame() {
  // Both lists are emptied before the early return, so with no monuments left SortBaseOf finds
  // nothing instead of last frame's bases.
  MonumentList.clear();
  bases_.clear();
  for (engine::SceneObject* monument : ARContentManager::instance().GetSpawnedMonumentsForRenderSorting())
    MonumentList.emplace_back(monument);
  if (MonumentList.empty())
    return;
  std::vector<std::pair<float, engine::SceneObject*>> byDistance;
  for (const auto& monument : MonumentList)
    byDistance.emplace_back(GetDistanceFromCamera(*monument), monument.Get());
  // Stability matters for ties: without a camera all distances are the same maximum value, and the
  // monuments then keep the content manager's order.
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const int n = static_cast<int>(byDistance.size());
  for (int i = 0; i < n; ++i) {
    engine::SceneObject& monument = *byDistance[static_cast<std::size_t>(i)].second;
    // Three monuments get bases 3, 2 and 1 from nearest to farthest, so their queues start at
    // 2009, 2006 and 2003. The smallest base is 1, which keeps stencil references 0 and 1
    // unassigned.
    const int base = n - i;
    SetSortingOrder(monument, base);
    SetModelRenderQueue(monument, kBaseQueue + 3 * base);
    bases_.emplace_back(&monument, base);
  }
}

void RenderSortManager::SetSortingOrder(engine::SceneObject& obj, int stencilRefBase) {
  // Inactive children are included, so the parts of the portal side now hidden already carry the
  // right values when the viewer crosses over.
  for (engine::Renderer* renderer : obj.GetComponentsInChildren<engine::Renderer>(true)) {
    // Base 3 gives 6 to back-side parts and 7 to the others. Neighbouring bases differ by 2, so no
    // two monuments share a reference.
    const int reference = IsBackSide(renderer->Object().Tag()) ? 2 * stencilRefBase : 2 * stencilRefBase + 1;
    for (const auto& material : renderer->Materials())
      if (material)
        material->SetInt(kStencilRef, reference);
    const engine::Material* first = renderer->SharedMaterial();
    // Portal surfaces are told apart by the shader of their first material and sorted by base.
    // Everything else, including a renderer without a material, gets the same fixed order.
    if (first && first->ShaderName() == kPortalShader) {
      renderer->SetRendererPriority(kPortalPriority);
      renderer->SetSortingOrder(stencilRefBase);
    } else {
      renderer->SetRendererPriority(kOtherPriority);
      renderer->SetSortingOrder(kOtherSortingOrder);
    }
  }
}

void RenderSortManager::SetModelRenderQueue(engine::SceneObject& obj, int renderQueue) {
  // A monument without a portal keeps its own queues, though SetSortingOrder has still given it
  // stencil references.
  const TwoWayPortal* portal = obj.GetComponentInChildren<TwoWayPortal>(true);
  if (!portal)
    return;
  const bool front = portal->IsFront();
  for (engine::Renderer* renderer : obj.GetComponentsInChildren<engine::Renderer>(true))
    if (const std::optional<int> queue = QueueFor(renderer->Object().Tag(), front, renderQueue))
      SetQueue(*renderer, *queue);
}

float RenderSortManager::GetDistanceFromCamera(const engine::SceneObject& obj) const {
  const engine::Camera* camera = SortCamera();
  // The largest float puts unmeasurable monuments level with each other instead of making one look
  // nearest.
  if (!camera)
    return std::numeric_limits<float>::max();
  return glm::distance(camera->GetTransform().Position(), obj.GetTransform().Position());
}

std::optional<int> RenderSortManager::SortBaseOf(const engine::SceneObject& obj) const {
  for (const auto& [monument, base] : bases_)
    if (monument.Get() == &obj)
      return base;
  return std::nullopt;
}

void RenderSortManager::RefreshRenderersOnSortableMonuments() {
  for (engine::SceneObject* monument : ARContentManager::instance().GetSpawnedMonumentsForRenderSorting())
    for (engine::Renderer* renderer : monument->GetComponentsInChildren<engine::Renderer>(true)) {
      // Saved first because the two calls below overwrite it. Even a renderer that was off goes
      // through the full off-and-on cycle.
      const bool enabled = renderer->Enabled();
      renderer->SetEnabled(false);
      renderer->SetEnabled(true);
      // An authored-off renderer is left off, as only a re-enable was meant.
      if (!enabled)
        renderer->SetEnabled(false);
    }
}

} // namespace velmora
