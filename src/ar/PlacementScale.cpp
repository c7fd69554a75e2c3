/*
 * Turns distance into scale along three straight pieces and a flat end.
 */
#include "ar/PlacementScale.h"

#include <algorithm>

namespace velmora {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
} // namespace

// At 2 m the third piece gives 0.3 + 0.7 * 0.5 = 0.65.
float PlacementScaleForDistance(float distance) {
  if (distance < 0.5f)
    return Lerp(0.1f, 0.15f, 2.0f * distance);
  if (distance < 1.0f)
    return Lerp(0.15f, 0.3f, 2.0f * (distance - 0.5f));
  if (distance < 3.0f)
    return Lerp(0.3f, 1.0f, (distance - 1.0f) / 2.0f);
  return 1.0f;
}

} // namespace velmora
