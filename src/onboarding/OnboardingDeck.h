#pragma once

#include "engine/Ref.h"

#include <string_view>

namespace velmora::engine {
class Button;
}

namespace velmora {

class SideSwipe;
class ViewController;

// What the three onboarding card decks share: the skip button logs the skip and starts the AR
// application, the start button starts it, and each next button advances the deck's side swipe by one
// card. Every one of those buttons plays the start sound.
namespace onboarding {

// Logs the skip and starts the AR application.
void SkipOnboarding();
// Binds the deck's buttons that the view has; the next buttons need the side swipe of the deck.
void BindStartButton(engine::Button* button);
// Plays the start sound on the button's clicks.
void BindStartSound(engine::Button* button);
void BindNextButton(engine::Button* button, SideSwipe* sideSwipe);

} // namespace onboarding
} // namespace velmora
