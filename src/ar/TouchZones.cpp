/*
 * Tests touch positions against fixed pixel margins and supplies the screen size and camera such
 * tests need. The zone functions use nothing but their arguments, so callers must pass a position
 * and a size in the same pixel units.
 */
#include "ar/TouchZones.h"

#include "ar/ARContentManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRaycaster.h"

namespace velmora {

namespace {
constexpr float kMonumentBottomBand = 175.0f;
constexpr float kHandleBottomBand = 240.0f;
constexpr float kTopBand = 150.0f;
constexpr float kRightColumn = 150.0f;
} // namespace

// On a 1080 by 1920 screen a monument touch needs y between 175 and 1770; a handle touch needs y
// between 240 and 1770 and x below 930.
bool IsInMonumentSafeZone(glm::vec2 touchPos, glm::vec2 screenSize) {
  return touchPos.y > kMonumentBottomBand && touchPos.y < screenSize.y - kTopBand;
}

bool IsInHandleSafeZone(glm::vec2 touchPos, glm::vec2 screenSize) {
  return touchPos.y > kHandleBottomBand && touchPos.y < screenSize.y - kTopBand &&
         touchPos.x < screenSize.x - kRightColumn;
}

glm::vec2 ScreenSizeOf(engine::World& world) {
  const glm::vec2 size = world.GetInput().ScreenSize();
  // Both sides must be positive: with a height of 0 the top bound would be -150 and no touch could
  // pass.
  if (size.x > 0.0f && size.y > 0.0f)
    return size;
  return glm::vec2(engine::Camera::kFallbackScreenSize);
}

bool IsPointerOverUIObject(engine::World& world, glm::vec2 screenPoint) {
  return engine::UIRaycaster::IsPointerOverUI(world, screenPoint);
}

engine::Camera* FindARCamera(engine::World& world) {
  // Inactive cameras under the manager count too.
  if (auto* camera = ARContentManager::instance().Object().GetComponentInChildren<engine::Camera>(true))
    return camera;
  return engine::Camera::Main(world);
}

} // namespace velmora
