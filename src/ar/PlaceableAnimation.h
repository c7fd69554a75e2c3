#pragma once

#include "catalogue/VerticalWallAnimation.h"
#include "engine/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace velmora::engine {
struct TemplateContext;
}

namespace velmora {

// Marks a wall animation object with the animation it shows.
// Template entry: {"type": "PlaceableAnimation", "_animation": "Monument23Canvas"}.
class PlaceableAnimation : public engine::Component {
public:
  VerticalWallAnimation _animation = VerticalWallAnimation::None;

  // Throws std::invalid_argument for an unknown animation name.
  static std::unique_ptr<PlaceableAnimation> FromJson(const nlohmann::json& properties,
                                                      const engine::TemplateContext& context);

  VerticalWallAnimation GetAnimation() const { return _animation; }
};

} // namespace velmora
