/*
 * Works out a canvas's place in the tree and its size in canvas units. CanvasSize divides the
 * screen size by ScaleFactor, which asks the scaler on the same object: 1080x1920 pixels at factor
 * 2 give 540x960 units.
 */
#include "engine/ui/Canvas.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "platform/Screen.h"

namespace velmora::engine {

bool Canvas::IsRoot() const {
  // Starts at the parent, so the canvas does not find itself.
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>())
      return false;
  return true;
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = Object().GetComponent<CanvasScaler>();
  // A disabled scaler counts as none: one unit is one pixel.
  if (!scaler || !scaler->Enabled())
    return 1.0f;
  return scaler->ScaleFactorFor(ScreenSize());
}

glm::vec2 Canvas::ScreenSize() const { return ScreenSizeOf(GetWorld()); }

glm::vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

glm::vec2 Canvas::ScreenSizeOf(World& world) {
  const glm::vec2 size = world.GetInput().ScreenSize();
  // Both sides must be positive, otherwise the platform screen is asked.
  if (size.x > 0.0f && size.y > 0.0f)
    return size;
  if (const auto& screen = world.Services().screen)
    return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
  return glm::vec2(0.0f);
}

} // namespace velmora::engine
