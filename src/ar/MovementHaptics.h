#pragma once

#include "platform/Haptics.h"

namespace velmora::engine {
class World;
}

namespace velmora {

// The pulse played while a monument is moved, turned or resized: the longer since the previous pulse,
// the stronger this one, so slow, spaced movement is felt more than fast movement. `elapsed` is clamped
// to [0, 1] seconds: up to 0.25 soft, to 0.5 light, to 0.75 medium, beyond heavy.
platform::HapticPattern MovementHapticFor(float elapsed);

// Plays the pulse for the time since `startTime` (world seconds), logs it and restarts the clock.
void PlayHapticOnMovement(engine::World& world, float& startTime);

} // namespace velmora
