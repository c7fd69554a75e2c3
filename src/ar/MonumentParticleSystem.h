#pragma once

#include "engine/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>

#include <memory>

namespace velmora::engine {
struct TemplateContext;
}

namespace velmora {

// Turns its object at a constant angular speed: every frame by rotationSpeed × frame time (degrees about
// the object's own x, y and z axes).
// Template entry: {"type": "MonumentParticleSystem", "rotationSpeed": [0, 30, 0]}.
class MonumentParticleSystem : public engine::Component {
public:
  glm::vec3 rotationSpeed{0.0f};

  static std::unique_ptr<MonumentParticleSystem> FromJson(const nlohmann::json& properties,
                                                          const engine::TemplateContext& context);

protected:
  void OnFrame() override;
};

} // namespace velmora
