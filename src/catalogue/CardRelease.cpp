/*
 * Derives the card's resting heights from the screen height and picks the resting position for a
 * released card. The release height selects the upper or lower span, a flick then decides by its
 * direction alone, and without one the starting position sets the threshold.
 */
#include "catalogue/CardRelease.h"

namespace velmora {

CardHeights CardHeights::ForScreenHeight(int screenHeight) {
  // For 1000 pixels this gives 800, 500 and 41, since integer division drops the remainder.
  return {screenHeight - screenHeight / 5, screenHeight / 2, screenHeight / 24};
}

CardPosition ReleaseTarget(const CardHeights& heights, float b, float v, CardPosition from) {
  const float T = static_cast<float>(heights.top), M = static_cast<float>(heights.half),
              B = static_cast<float>(heights.bottom);
  const float e = 0.2f * (T - M);
  const float f = 0.2f * (M - B);
  const bool upper = M < b && b < T;
  const bool lower = B < b && b < M;
  // The comparisons are strict, so a card exactly at a resting height, or beyond the outer two,
  // gets None.
  if (!upper && !lower)
    return CardPosition::None;
  if (v > 0.0f)
    return upper ? CardPosition::Top : CardPosition::Half;
  if (v < 0.0f)
    return upper ? CardPosition::Half : CardPosition::Bottom;
  switch (from) {
  case CardPosition::Bottom:
    if (upper)
      return CardPosition::Top;
    return b > B + f ? CardPosition::Half : CardPosition::Bottom;
  case CardPosition::Half:
    // With heights 800 and 500, e is 60, so a card from Half goes to Top only above 560.
    if (upper)
      return b > M + e ? CardPosition::Top : CardPosition::Half;
    return b < M - e ? CardPosition::Bottom : CardPosition::Half;
  case CardPosition::Top:
    if (upper)
      return b < T - e ? CardPosition::Half : CardPosition::Top;
    return CardPosition::Bottom;
  case CardPosition::None: return CardPosition::None;
  }
  return CardPosition::None;
}

} // namespace velmora
