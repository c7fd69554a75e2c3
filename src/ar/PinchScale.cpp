#include "ar/PinchScale.h"

#include "ar/TouchZones.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIPaths.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace velmora {

float DampenFactor(float dampening, float deltaTime) {
  if (dampening < 0.0f)
    return 1.0f;
  return 1.0f - std::exp(-dampening * deltaTime);
}

std::unique_ptr<PinchScale> PinchScale::FromJson(const nlohmann::json& properties,
                                                 const engine::TemplateContext&) {
  auto pinch = std::make_unique<PinchScale>();
  if (const auto it = properties.find("fingerFilter"); it != properties.end())
    pinch->fingerFilter = FingerFilter::FromJson(*it);
  if (const auto it = properties.find("camera"); it != properties.end() && it->is_string())
    pinch->SetCameraPath(it->get<std::string>());
  pinch->relative = util::JsonBool(properties, "relative", false);
  pinch->sensitivity = util::JsonFloat(properties, "sensitivity", 1.0f);
  pinch->dampening = util::JsonFloat(properties, "dampening", -1.0f);
  return pinch;
}

void PinchScale::OnCreated() {
  if (cameraPath_.empty())
    return;
  if (engine::SceneObject* target = engine::ui::ResolvePath(Object(), cameraPath_))
    camera = target->GetComponent<engine::Camera>();
}

void PinchScale::OnDisabled() {
  IsBeingEdited = false;
  gesture_.Reset();
  remainingTranslation_ = glm::vec3(0.0f);
}

void PinchScale::OnFrame() {
  IsBeingEdited = false;
  engine::World& world = GetWorld();
  const std::vector<engine::Touch> fingers = fingerFilter.GetFingers(world);
  gesture_.Update(fingers);
  if (fingers.empty())
    return;

  engine::Transform& transform = GetTransform();
  const float ratio = gesture_.FrameRatio();
  if (ratio != 1.0f) {
    const float factor = std::pow(ratio, sensitivity);
    pinchScaleDelta = factor;
    // Checked before the pivot moves: a refused step must not shift the monument either.
    const float newScale = transform.LocalScale().x * factor;
    if (newScale < kMinScale || newScale > kMaxScale)
      return;
    engine::Camera* view = camera ? camera.Get() : FindARCamera(world);
    if (relative && view)
      remainingTranslation_ += PivotOffset(*view, gesture_.Centre(), factor);
    transform.SetLocalScale(transform.LocalScale() * factor);
  }

  const glm::vec3 step = remainingTranslation_ * DampenFactor(dampening, world.DeltaTime());
  if (step != glm::vec3(0.0f))
    transform.SetPosition(transform.Position() + step);
  remainingTranslation_ -= step;
  IsBeingEdited = true;
}

glm::vec3 PinchScale::PivotOffset(engine::Camera& view, glm::vec2 centre, float factor) const {
  // The pivot is the point of the monument's own ground plane under the fingers: growing about a point
  // at the monument's screen depth instead would push it through the floor or lift it off.
  const glm::vec3 position = GetTransform().Position();
  const engine::Ray ray = view.ScreenPointToRay(centre);
  if (std::abs(ray.direction.y) < 1e-6f)
    return glm::vec3(0.0f); // looking along the floor: no point under the fingers
  const float distance = (position.y - ray.origin.y) / ray.direction.y;
  if (distance <= 0.0f)
    return glm::vec3(0.0f); // the ground plane is behind the camera
  const glm::vec3 pivot = ray.GetPoint(distance);
  return (position - pivot) * (factor - 1.0f);
}

} // namespace velmora
