#include "SnapshotSections.h"

#include "ar/ARContentManager.h"
#include "ar/LevitateModelOnPlace.h"
#include "ar/MonumentEffects.h"
#include "ar/PlaceableModel.h"
#include "ar/RenderSortManager.h"
#include "ar/TwoWayPortal.h"
#include "engine/PlayableDirector.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/render/MeshRenderer.h"

namespace velmora::runner::sections {

namespace {

using nlohmann::json;

json Vec3(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// "stopped", "running" or "held" (running, paused at the timeline's hold point); null without effects.
json EffectState(const engine::SceneObject& object) {
  const MonumentEffects* effects = object.GetComponent<MonumentEffects>();
  if (!effects)
    return nullptr;
  if (!effects->isPlaying)
    return "stopped";
  const engine::PlayableDirector* director = effects->playableDirector.Get();
  return director && !director->IsPlaying() ? "held" : "running";
}

// A monument object: its identifier and placement state, world position, local scale and world Euler
// angles (each in [0, 360)); for portal monuments the base render queue and the stencil reference of
// their front parts that this frame's ordering gave them (null when not sorted) and the side the camera
// is on; the levitation height (local y, null without levitation) and the effects' state.
json MonumentJson(const PlaceableModel& model) {
  const engine::SceneObject& object = model.Object();
  const engine::Transform& transform = object.GetTransform();
  json entry = {{"monument", ToString(model.Monument)},
                {"state", ToString(model.GetCurrentState())},
                {"position", Vec3(transform.Position())},
                {"scale", Vec3(transform.LocalScale())},
                {"euler", Vec3(transform.EulerAngles())}};
  const RenderSortManager* sorter = RenderSortManager::FindInstance();
  const std::optional<int> base = sorter ? sorter->SortBaseOf(object) : std::nullopt;
  entry["render_queue"] = base ? json(RenderSortManager::kBaseQueue + 3 * *base) : json(nullptr);
  entry["stencil_ref"] = base ? json(2 * *base + 1) : json(nullptr);
  const TwoWayPortal* portal = object.GetComponentInChildren<TwoWayPortal>(true);
  entry["portal_side"] = portal ? json(portal->IsFront() ? "front" : "back") : json(nullptr);
  entry["levitation"] =
      object.GetComponent<LevitateModelOnPlace>() ? json(transform.LocalPosition().y) : json(nullptr);
  entry["effects"] = EffectState(object);
  return entry;
}

json Planes(const ARContentManager& ar, engine::World& world) {
  std::vector<engine::ARPlane*> planes =
      ar.PlaneManager ? ar.PlaneManager->trackables() : world.FindObjectsOfType<engine::ARPlane>(true);
  json list = json::array();
  for (const engine::ARPlane* plane : planes) {
    const auto* mesh = plane->Object().GetComponent<engine::MeshRenderer>();
    list.push_back({{"id", plane->GetTrackableId()},
                    {"alignment", plane->IsVertical() ? "vertical" : "horizontal"},
                    {"mesh_shown", mesh != nullptr && mesh->IsActiveAndEnabled()}});
  }
  return list;
}

} // namespace

// The "ar" section of the snapshot: the AR content manager's selection, spawned list and edit state,
// the placement indicator, every live monument object, the tracked planes and the wall animations.
nlohmann::json Ar(engine::World& world) {
  const ARContentManager* ar = ARContentManager::FindInstance();
  if (!ar)
    return nullptr;
  json section;
  section["selected"] = ToString(ar->SelectedMonument);
  json spawned = json::array();
  for (const Monuments monument : ar->spawnedMonuments)
    spawned.push_back(ToString(monument));
  section["spawned"] = std::move(spawned);
  section["edit_state"] = ToString(ar->CurrentEditState);

  const engine::SceneObject* indicator = ar->PlacementMonumentPrefab.Get();
  const PlaceableModel* indicatorModel = indicator ? indicator->GetComponent<PlaceableModel>() : nullptr;
  section["indicator"] = indicatorModel ? MonumentJson(*indicatorModel) : json(nullptr);

  json monuments = json::array();
  for (const PlaceableModel* model : world.FindObjectsOfType<PlaceableModel>(true))
    monuments.push_back(MonumentJson(*model));
  section["monuments"] = std::move(monuments);
  section["planes"] = Planes(*ar, world);

  json walls = json::array();
  for (const auto& [animation, object] : ar->_instantiatedVerticalAnimations)
    if (object)
      walls.push_back(ToString(animation));
  section["wall_animations"] = std::move(walls);
  return section;
}

} // namespace velmora::runner::sections
