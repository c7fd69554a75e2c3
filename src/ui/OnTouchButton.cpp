/*
 * Detects a new touch on a UI object, fades its image in when enabled and plays a press animation.
 * OnFrame polls the first touch and raises OnTouch, with isReleased keeping one touch from firing
 * twice. OnTouchEffect is a separate call that runs scale and outline tweens side by side, and
 * isTouchEffectAvailable blocks a second run until the scale is back at rest. Tween callbacks hold
 * Refs and check them, because their targets can disappear while a tween runs.
 */
#include "ui/OnTouchButton.h"

#include "engine/Ease.h"
#include "engine/Ref.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIShadow.h"

#include <algorithm>

namespace velmora {

void OnTouchButton::OnEnabled() {
  auto* image = Object().GetComponent<engine::Image>();
  if (!image)
    return;
  // Only the opacity is animated, so a colour the view sets meanwhile (a selected tool) is kept.
  // Shown again while the last fade still runs, it fades to where that fade was going, not to the
  // opacity the fade had reached.
  const float opacity = fadeIn_.IsActive() ? fadeInOpacity_ : image->color.a;
  // For a target of 0.8 interrupted at 0.3, the new fade still aims for 0.8. The opacity has to be
  // read before the alpha is set to zero below, or the button would fade in to nothing.
  fadeInOpacity_ = opacity;
  fadeIn_.Kill();
  image->color.a = 0.0f;
  engine::Ref<engine::Image> target(image);
  fadeIn_ = GetWorld()
                .Tweens()
                .Value<float>(*this, 0.0f, opacity, ButtonFadeInTime,
                              [target](float a) {
                                // A spring ease can overshoot its target, so the value is kept
                                // within the valid alpha range.
                                if (target)
                                  target->color.a = std::clamp(a, 0.0f, 1.0f);
                              })
                .SetEase(engine::Ease::Spring);
}

void OnTouchButton::OnFrame() {
  if (IsPointerOverThisUIObject()) {
    // isReleased starts false, so a frame without a new touch on the button must pass before the
    // first OnTouch.
    if (isReleased) {
      OnTouch.Invoke();
      isReleased = false;
    }
  } else {
    // Reached as soon as the touch is past its Began phase, even with the finger still down.
    // Holding does not fire again, because the check below accepts only Began.
    isReleased = true;
  }
}

bool OnTouchButton::IsPointerOverThisUIObject() const {
  const engine::Input& input = GetWorld().GetInput();
  if (input.TouchCount() == 0)
    return false;
  // Only the touch at index 0 counts; a second finger landing on the button is not seen.
  const engine::Touch first = input.GetTouch(0);
  if (first.phase != engine::TouchPhase::Began)
    return false;
  // The order of the hits decides: a blocker listed before this object rejects the touch, one
  // listed after it has no effect. A hit on a child does not count as a hit on the button.
  for (const engine::UIHit& hit : engine::UIRaycaster::Raycast(GetWorld(), first.position)) {
    if (hit.object->Tag() == "UI_Blocker")
      return false;
    if (hit.object == &Object())
      return true;
  }
  return false;
}

void OnTouchButton::OnTouchEffect() {
  if (!Object().GetComponent<engine::UIRect>() || !isTouchEffectAvailable)
    return;
  // Taken before the scale is read, so restScale is not captured from a half-shrunk button by an
  // overlapping run. Otherwise repeated presses would leave the button smaller each time.
  isTouchEffectAvailable = false;
  engine::SceneObject& object = Object();
  engine::TweenSystem& tweens = GetWorld().Tweens();
  const glm::vec3 restScale = object.GetTransform().LocalScale();
  engine::Ref<engine::SceneObject> self(&object);
  auto setScale = [self](const glm::vec3& scale) {
    if (self)
      self->GetTransform().SetLocalScale(scale);
  };
  engine::Ref<OnTouchButton> effect(this);
  const float upTime = ButtonUpTime;
  // With the default times, a scale of 1 goes to 0.9 in 0.09 seconds and back in 0.13, so the
  // effect is available again after about 0.22 seconds.
  tweens.Value<glm::vec3>(*this, restScale, restScale * 0.9f, ButtonDepressTime, setScale)
      .SetEase(engine::Ease::Spring)
      .OnComplete([&tweens, effect, restScale, setScale, upTime] {
        if (!effect)
          return;
        // Starts from the scale the object has now, so a change made during the shrink causes no
        // jump.
        tweens
            .Value<glm::vec3>(*effect, effect->Object().GetTransform().LocalScale(), restScale, upTime,
                              setScale)
            .SetEase(engine::Ease::Spring)
            .OnComplete([effect] {
              if (effect)
                effect->isTouchEffectAvailable = true;
            });
      });

  // Both components are reused if present, so repeated presses do not pile up copies.
  auto* colour = object.GetComponent<engine::UIEffect>();
  if (!colour)
    colour = &object.AddComponent<engine::UIEffect>();
  colour->effectMode = engine::UIEffect::EffectMode::None;
  colour->colorMode = engine::UIEffect::ColorMode::Fill;
  colour->colorFactor = 0.0f;
  colour->blurMode = engine::UIEffect::BlurMode::DetailBlur;
  colour->blurFactor = 0.0f;
  auto* shadow = object.GetComponent<engine::UIShadow>();
  if (!shadow)
    shadow = &object.AddComponent<engine::UIShadow>();
  shadow->style = engine::UIShadow::Style::Outline;
  // Distance and colour must be reset on every press, since the previous run left them at 0.2 and
  // alpha 0.
  shadow->effectDistance = {10.0f, 10.0f};
  shadow->effectColor = {0.7f, 0.7f, 0.7f, 0.5f};
  shadow->useGraphicAlpha = true;
  shadow->blurFactor = 1.0f;
  engine::Ref<engine::UIShadow> outline(shadow);
  // The outline closes in from 10 to 0.2 over 0.09 + 0.13 = 0.22 seconds. The colour fade below
  // waits 0.13 and lasts 0.09, so both end together.
  tweens
      .Value<glm::vec2>(*this, shadow->effectDistance, glm::vec2(0.2f), ButtonDepressTime + ButtonUpTime,
                        [outline](const glm::vec2& d) {
                          if (outline)
                            outline->effectDistance = d;
                        })
      .SetEase(engine::Ease::Spring);
  tweens
      .Value<glm::vec4>(*this, shadow->effectColor, glm::vec4(0.7f, 0.7f, 0.7f, 0.0f), ButtonDepressTime,
                        [outline](const glm::vec4& c) {
                          if (outline)
                            outline->effectColor = c;
                        })
      .SetEase(engine::Ease::OutSine)
      .SetDelay(ButtonUpTime);
}

} // namespace velmora
