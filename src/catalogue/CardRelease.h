#pragma once

namespace velmora {

// The three resting heights of the biography card and where a released card goes.
enum class CardPosition { None = 0, Top = 1, Half = 2, Bottom = 3 };

// Heights of the card's top edge in screen pixels from the bottom, for a screen H pixels high (integer
// divisions, as the layout measures them): top T = H − H/5, half M = H/2, bottom B = H/24.
struct CardHeights {
  int top = 0, half = 0, bottom = 0;
  static CardHeights ForScreenHeight(int screenHeight);
};

// Where a card released at height b goes: v is the finger's vertical flick (positive upward), from the
// card's resting position before the drag. Near a resting height (within a fifth of the span to it) a
// card without a flick stays where it rested. CardPosition::None means it does not move.
CardPosition ReleaseTarget(const CardHeights& heights, float b, float v, CardPosition from);

} // namespace velmora
