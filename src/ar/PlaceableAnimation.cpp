/*
 * Builds the component from its template entry, turning the animation's name into an enum value.
 */
#include "ar/PlaceableAnimation.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora {

std::unique_ptr<PlaceableAnimation> PlaceableAnimation::FromJson(const nlohmann::json& properties,
                                                                 const engine::TemplateContext&) {
  auto component = std::make_unique<PlaceableAnimation>();
  if (const auto it = properties.find("_animation"); it != properties.end()) {
    // A value that is not a string becomes an empty name and goes through the same parse; an
    // absent key skips it and keeps None.
    const std::string name = it->is_string() ? it->get<std::string>() : std::string();
    const std::optional<VerticalWallAnimation> animation = TryParse<VerticalWallAnimation>(name);
    if (!animation)
      throw std::invalid_argument("unknown _animation \"" + name + "\"");
    component->_animation = *animation;
  }
  return component;
}

} // namespace velmora
