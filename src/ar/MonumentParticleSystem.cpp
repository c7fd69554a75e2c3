/*
 * Reads an angular speed from template properties and adds the matching turn to the object's local
 * rotation each frame.
 */
#include "ar/MonumentParticleSystem.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

namespace velmora {

std::unique_ptr<MonumentParticleSystem> MonumentParticleSystem::FromJson(const nlohmann::json& properties,
                                                                         const engine::TemplateContext&) {
  auto system = std::make_unique<MonumentParticleSystem>();
  system->rotationSpeed = util::JsonVec3(properties, "rotationSpeed", glm::vec3(0.0f));
  return system;
}

void MonumentParticleSystem::OnFrame() {
  engine::Transform& transform = GetTransform();
  const glm::vec3 step = rotationSpeed * GetWorld().DeltaTime();
  // The step stands on the right, which makes it a turn about the object's own axes: 30 degrees
  // per second over 0.02 s adds 0.6 degrees.
  transform.SetLocalRotation(transform.LocalRotation() * engine::QuatFromEuler(step));
}

} // namespace velmora
