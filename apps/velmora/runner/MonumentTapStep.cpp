/*
 * Works out where on the screen a scenario has to tap to hit a placed monument. The name is parsed
 * to a Monuments value, a live model with that value is looked up, and the centre of its first
 * touch collider is projected through the AR camera. A failure at any stage writes its reason to
 * why and returns nothing.
 */
#include "MonumentTapStep.h"

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

namespace velmora::runner {

namespace {

// A box or sphere centre is relative to its object, so it goes through the transform; other
// collider types fall back to the object's position.
glm::vec3 WorldCentre(const engine::Collider& collider) {
  const engine::Transform& transform = collider.Object().GetTransform();
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
    return transform.TransformPoint(box->Center());
  if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
    return transform.TransformPoint(sphere->Center());
  return transform.Position();
}

} // namespace

std::optional<glm::vec2> MonumentTapPoint(engine::World& world, const std::string& monumentName,
                                          std::string& why) {
  const auto monument = TryParse<Monuments>(monumentName);
  if (!monument) {
    why = "\"" + monumentName + "\" is no monument name";
    return std::nullopt;
  }
  PlaceableModel* target = nullptr;
  // No break: a later match replaces an earlier one.
  for (PlaceableModel* model : world.FindObjectsOfType<PlaceableModel>(true))
    if (model->Monument == *monument && !model->Object().IsPendingDestroy())
      target = model;
  if (!target) {
    why = "no live monument object " + monumentName;
    return std::nullopt;
  }
  const ARContentManager* ar = ARContentManager::FindInstance();
  const engine::Camera* camera = ar ? ar->_camera.Get() : nullptr;
  if (!camera) {
    why = "no AR camera";
    return std::nullopt;
  }
  const std::vector<engine::Collider*> colliders = target->TouchColliders();
  const glm::vec3 centre =
      colliders.empty() ? target->Object().GetTransform().Position() : WorldCentre(*colliders.front());
  const glm::vec3 screen = camera->WorldToScreenPoint(centre);
  const glm::vec2 size(camera->ScreenSize());
  // A point with depth 0 or less is not in front of the camera, though its x and y could still
  // look valid. The upper bounds are exclusive: at width 1080, x = 1080 is off.
  if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x >= size.x || screen.y >= size.y) {
    why = monumentName + " projects off the screen (" + std::to_string(screen.x) + ", " +
          std::to_string(screen.y) + ", depth " + std::to_string(screen.z) + ")";
    return std::nullopt;
  }
  return glm::vec2(screen);
}

} // namespace velmora::runner
