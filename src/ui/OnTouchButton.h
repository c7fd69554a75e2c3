#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"

namespace velmora {

// The touch-press effect of a button: raises OnTouch once in the frame a touch begins on the button
// (unless an object tagged "UI_Blocker" covers it) and plays a short shrink-and-spring with an outline.
// Whenever it is enabled, the button's image fades in.
class OnTouchButton : public engine::Component {
public:
  engine::Event<> OnTouch;
  bool isReleased = false;
  float ButtonDepressTime = 0.09f;
  float ButtonUpTime = 0.13f;
  float ButtonFadeInTime = 0.5f;
  bool isTouchEffectAvailable = true;

  void OnTouchEffect();
  bool IsPointerOverThisUIObject() const;

protected:
  void OnEnabled() override;
  void OnFrame() override;

private:
  // Where the running fade-in goes.
  float fadeInOpacity_ = 1.0f;
  engine::Tween fadeIn_;
};

} // namespace velmora
