#pragma once

#include "engine/Ref.h"

#include <functional>
#include <initializer_list>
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
// All of a deck view's buttons at once: the skip button runs `onSkip` (for as long as `view` lives) and
// plays the start sound; missing buttons are left out.
void BindDeck(ViewController& view, engine::Button* skip, std::function<void()> onSkip, engine::Button* start,
              std::initializer_list<engine::Button*> next, SideSwipe* sideSwipe);

} // namespace onboarding
} // namespace velmora
