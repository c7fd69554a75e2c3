#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace velmora::engine {
class World;
}

namespace velmora::runner {

// The screen point (pixels from the bottom left) where the centre of the named live monument's touch
// collider projects through the AR camera; the most recently created monument object wins when there are
// several. Nothing, with the reason, when the monument or the camera is missing or the point is off the
// screen.
std::optional<glm::vec2> MonumentTapPoint(engine::World& world, const std::string& monumentName,
                                          std::string& why);

} // namespace velmora::runner
