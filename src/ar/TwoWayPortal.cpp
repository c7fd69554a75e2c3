/*
 * Works in stages that depend on each other: FromJson stores paths, OnCreated resolves them to
 * objects, OnEnabled notes the trunk halves' queues, and OnFrame picks the side from the camera's
 * position. The chosen side is held in isFront, which ToggleFrontPortalView sets and UpdateTrunk
 * and RenderSortManager read. A portal that lacks either plane or a camera skips the frame and
 * keeps its current side.
 */
#include "ar/TwoWayPortal.h"

#include "core/CameraManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIPaths.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora {

namespace {

// A missing key and an explicit null both give an empty path, which OnCreated takes as no
// reference. Any other kind of value throws.
std::string Path(const nlohmann::json& properties, const char* key) {
  const auto it = properties.find(key);
  if (it == properties.end() || it->is_null())
    return {};
  if (!it->is_string())
    throw std::invalid_argument(std::string(key) + " must be a reference path");
  return it->get<std::string>();
}

// Missing or null gives an empty list, but one entry that is not a string rejects the whole list.
std::vector<std::string> PathList(const nlohmann::json& properties, const char* key) {
  std::vector<std::string> paths;
  const auto it = properties.find(key);
  if (it == properties.end() || it->is_null())
    return paths;
  if (!it->is_array())
    throw std::invalid_argument(std::string(key) + " must be a list of reference paths");
  for (const auto& entry : *it) {
    if (!entry.is_string())
      throw std::invalid_argument(std::string(key) + " entries must be reference paths");
    paths.push_back(entry.get<std::string>());
  }
  return paths;
}

void SetQueue(engine::Renderer& renderer, int queue) {
  for (const auto& material : renderer.Materials())
    if (material)
      material->SetRenderQueue(queue);
}

void SetStencilComp(engine::Renderer& renderer, int compare) {
  for (const auto& material : renderer.Materials())
    if (material)
      material->SetInt(TwoWayPortal::kStencilComp, compare);
}

} // namespace

std::unique_ptr<TwoWayPortal> TwoWayPortal::FromJson(const nlohmann::json& properties,
                                                     const engine::TemplateContext&) {
  auto portal = std::make_unique<TwoWayPortal>();
  Paths paths;
  paths.frontPlane = Path(properties, "FrontPortalPlane");
  paths.backPlane = Path(properties, "BackPortalPlane");
  paths.trunkFront = Path(properties, "Monument23TrunkFront");
  paths.trunkBack = Path(properties, "Monument23TrunkBack");
  paths.front = PathList(properties, "FrontObject");
  paths.back = PathList(properties, "BackObject");
  portal->SetPaths(std::move(paths));
  // The default 1999 lies just below RenderSortManager's base queue of 2000, so the near trunk
  // half is drawn before all the queues handed out there.
  portal->Monument23TrunkFrontGoal = util::JsonInt(properties, "Monument23TrunkFrontGoal", 1999);
  portal->Monument23TrunkBackGoal = util::JsonInt(properties, "Monument23TrunkBackGoal", 1999);
  return portal;
}

void TwoWayPortal::OnCreated() {
  engine::SceneObject& self = Object();
  if (!paths_.frontPlane.empty())
    FrontPortalPlane = engine::ui::ResolvePath(self, paths_.frontPlane);
  if (!paths_.backPlane.empty())
    BackPortalPlane = engine::ui::ResolvePath(self, paths_.backPlane);
  // Paths that resolve to nothing are skipped, so the lists can be shorter than the template's, or
  // empty, which stops the side switching.
  for (const std::string& path : paths_.front)
    if (engine::SceneObject* object = engine::ui::ResolvePath(self, path))
      FrontObject.emplace_back(object);
  for (const std::string& path : paths_.back)
    if (engine::SceneObject* object = engine::ui::ResolvePath(self, path))
      BackObject.emplace_back(object);
  // Gives null for an empty path, an unresolved object or an object without a renderer. If either
  // half ends up null, UpdateTrunk leaves both alone.
  auto trunk = [&](const std::string& path) -> engine::Renderer* {
    engine::SceneObject* object = path.empty() ? nullptr : engine::ui::ResolvePath(self, path);
    return object ? object->GetComponent<engine::Renderer>() : nullptr;
  };
  Monument23TrunkFront = trunk(paths_.trunkFront);
  Monument23TrunkBack = trunk(paths_.trunkBack);
}

// Needs the renderers resolved by OnCreated. The queues noted here are what UpdateTrunk hands to
// the half on the far side; a half without a material keeps the value already stored.
void TwoWayPortal::OnEnabled() {
  if (Monument23TrunkFront)
    if (const engine::Material* material = Monument23TrunkFront->SharedMaterial())
      Monument23TrunkFrontInitial = material->RenderQueue();
  if (Monument23TrunkBack)
    if (const engine::Material* material = Monument23TrunkBack->SharedMaterial())
      Monument23TrunkBackInitial = material->RenderQueue();
}

void TwoWayPortal::OnFirstFrame() { cam = CameraManager::instance().GetARCamera(); }

void TwoWayPortal::OnFrame() {
  if (!cam) // the AR camera may arrive after the portal
    cam = CameraManager::instance().GetARCamera();
  if (!cam || !FrontPortalPlane || !BackPortalPlane)
    return;
  // Measuring in the plane's own frame makes the test hold however the doorway is placed or
  // turned. The front plane's transform is still read while that plane is hidden, which is how a
  // viewer at the back is noticed coming round.
  const glm::vec3 local =
      FrontPortalPlane->GetTransform().InverseTransformPoint(cam->GetTransform().Position());
  // A local y of 0.3 selects the front and -0.2 the back; exactly 0 counts as the back. The toggle
  // has to come before UpdateTrunk, which reads the isFront it sets.
  ToggleFrontPortalView(local.y > 0.0f);
  UpdateTrunk();
}

void TwoWayPortal::ToggleFrontPortalView(bool isOn) {
  // Both sides need content before anything switches. Otherwise the planes and isFront stay as
  // they are too, so the recorded side keeps matching what is shown.
  if (FrontObject.empty() || BackObject.empty())
    return;
  for (const auto& object : FrontObject)
    if (object)
      object->SetActive(isOn);
  for (const auto& object : BackObject)
    if (object)
      object->SetActive(!isOn);
  if (FrontPortalPlane)
    FrontPortalPlane->SetActive(isOn);
  if (BackPortalPlane)
    BackPortalPlane->SetActive(!isOn);
  isFront = isOn;
}

// Both halves are written each frame, so crossing the doorway undoes the settings of the former
// side without extra bookkeeping.
void TwoWayPortal::UpdateTrunk() {
  if (!Monument23TrunkFront || !Monument23TrunkBack)
    return;
  engine::Renderer& near = isFront ? *Monument23TrunkFront : *Monument23TrunkBack;
  engine::Renderer& far = isFront ? *Monument23TrunkBack : *Monument23TrunkFront;
  // Seen from the front, the front half takes its goal queue, 1999 by default, with compare 7,
  // while the back half returns to its noted queue with compare 6. From behind the roles swap.
  SetQueue(near, isFront ? Monument23TrunkFrontGoal : Monument23TrunkBackGoal);
  SetStencilComp(near, kCompareGreaterEqual);
  SetQueue(far, isFront ? Monument23TrunkBackInitial : Monument23TrunkFrontInitial);
  SetStencilComp(far, kCompareNotEqual);
}

} // namespace velmora
