#pragma once

#include "ar/FingerFilter.h"
#include "engine/Component.h"
#include "engine/input/TwistGesture.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>

#include <memory>

namespace velmora::engine {
struct TemplateContext;
}

namespace velmora {

// Two-finger turning of a monument: the fingers' turn since the last frame (degrees, anticlockwise on
// screen positive), times the sensitivity, turns the object about `axis` in its own or the world frame.
// Only exactly two filtered fingers twist. Enabled only while the monument is being edited.
// Template entry: {"type": "TwistRotate", "fingerFilter": {...}, "axis": [0,1,0], "space": "Self",
// "sensitivity": 1}.
class TwistRotate : public engine::Component {
public:
  enum class Space { Self, World };

  bool IsBeingEdited = false;
  float twistRotateDelta = 0.0f;

  FingerFilter fingerFilter;
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  Space space = Space::Self;
  float sensitivity = 1.0f;

  static std::unique_ptr<TwistRotate> FromJson(const nlohmann::json& properties,
                                               const engine::TemplateContext& context);

protected:
  void OnFrame() override;
  void OnDisabled() override;

private:
  engine::TwistGesture gesture_;
};

} // namespace velmora
