#pragma once

#include <glm/vec2.hpp>

namespace velmora::engine {
class Camera;
class World;
} // namespace velmora::engine

namespace velmora {

// Where a touch may reach the AR scene. The bands along the top and bottom of the screen hold the bars,
// so touches there never select or manipulate a monument; handles keep clear of the right-hand column
// of buttons as well. Positions are screen pixels from the bottom left; every bound is exclusive.
bool IsInMonumentSafeZone(glm::vec2 touchPos, glm::vec2 screenSize);
bool IsInHandleSafeZone(glm::vec2 touchPos, glm::vec2 screenSize);

// The screen in pixels: the frame input's size, else the fallback size cameras use.
glm::vec2 ScreenSizeOf(engine::World& world);

// True when an interface raycast at the point hits an element (such a touch belongs to the interface).
bool IsPointerOverUIObject(engine::World& world, glm::vec2 screenPoint);

// The AR camera: the camera under the AR content manager's object, else the main camera.
engine::Camera* FindARCamera(engine::World& world);

} // namespace velmora
