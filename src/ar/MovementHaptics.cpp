/*
 * Picks a vibration strength from the time since the previous pulse and plays it; the caller's
 * startTime is what links one pulse to the next.
 */
#include "ar/MovementHaptics.h"

#include "ar/LogText.h"
#include "core/AppServices.h"
#include "engine/World.h"
#include "platform/Log.h"

#include <algorithm>

namespace velmora {

platform::HapticPattern MovementHapticFor(float elapsed) {
  const float t = std::clamp(elapsed, 0.0f, 1.0f);
  if (t <= 0.25f)
    return platform::HapticPattern::Soft;
  if (t <= 0.5f)
    return platform::HapticPattern::Light;
  if (t <= 0.75f)
    return platform::HapticPattern::Medium;
  return platform::HapticPattern::Heavy;
}

void PlayHapticOnMovement(engine::World& world, float& startTime) {
  const float now = static_cast<float>(world.Time());
  // A gap of 0.3 s gives a light pulse, and a rest of several seconds counts as 1 and gives a
  // heavy one.
  const float t = std::clamp(now - startTime, 0.0f, 1.0f);
  app::Log().Info("[MovementHaptics] Delta Time: " + FloatText(t));
  app::Haptic(MovementHapticFor(t));
  startTime = now;
}

} // namespace velmora
