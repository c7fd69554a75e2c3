/*
 * Slides a knob between two sides and can fade the track's colour with it. A tap runs
 * ChangeToggle, which takes the direction from Toggle and locks the button; Move animates and, on
 * completion, unlocks the button and raises ToggledToLeft or ToggledToRight. LeftToggle sends the
 * knob left from code, cutting short a running move. Both call Resolve first, which finds the
 * button, track and knob.
 */
#include "ui/ButtonToggle.h"

#include "audio/AudioManager.h"
#include "engine/Ease.h"
#include "engine/SceneObject.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

#include <nlohmann/json.hpp>

#include <glm/common.hpp>

namespace velmora {

namespace {

// Falls back when the key is missing, is not an array or has fewer than three entries. [1, 0, 0]
// gets alpha 1, and entries past the fourth are ignored.
glm::vec4 ColourOr(const nlohmann::json& properties, const char* key, glm::vec4 fallback) {
  const auto it = properties.find(key);
  if (it == properties.end() || !it->is_array() || it->size() < 3)
    return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
          it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

} // namespace

std::unique_ptr<ButtonToggle> ButtonToggle::FromJson(const nlohmann::json& properties,
                                                     const engine::TemplateContext& /*context*/) {
  auto toggle = std::make_unique<ButtonToggle>();
  toggle->ApplyProperties(properties);
  return toggle;
}

void ButtonToggle::ApplyProperties(const nlohmann::json& properties) {
  // A missing key keeps the member's current value, here and below.
  dotName_ = properties.value("dot", dotName_);
  trackName_ = properties.value("track", trackName_);
  red = ColourOr(properties, "red", red);
  Cyan = ColourOr(properties, "Cyan", Cyan);
  animationTime = properties.value("animationTime", animationTime);
  leftToggleOffsetValue = properties.value("leftToggleOffsetValue", leftToggleOffsetValue);
  rightToggleOffsetValue = properties.value("rightToggleOffsetValue", rightToggleOffsetValue);
  changeBackgroundColor = properties.value("changeBackgroundColor", changeBackgroundColor);
}

void ButtonToggle::OnCreated() {
  Resolve();
  if (button)
    button->onClick.Subscribe(this, [this] {
      ChangeToggle();
      AudioManager::instance().PlaySFXToggle();
    });
}

void ButtonToggle::Resolve() {
  if (resolved_)
    return;
  // Set before the lookups, so they run once even when they find nothing; a part added later is
  // not picked up. Parts already assigned are kept.
  resolved_ = true;
  if (!button)
    button = Object().GetComponent<engine::Button>();
  if (!BackGroundImage) {
    engine::SceneObject* track = trackName_.empty() ? nullptr : Object().FindDescendant(trackName_);
    BackGroundImage = (track ? *track : Object()).GetComponent<engine::Image>();
  }
  if (!dot)
    if (engine::SceneObject* knob = Object().FindDescendant(dotName_))
      dot = knob->GetComponent<engine::Image>();
}

void ButtonToggle::ChangeToggle() {
  if (currentlyMoving)
    return;
  Resolve();
  // Toggle is the direction of this move: true sends the knob right, and the flip makes the next
  // call go left.
  Move(Toggle);
  Toggle = !Toggle;
  if (button)
    button->SetInteractable(false);
}

void ButtonToggle::LeftToggle() {
  Resolve();
  move_.Kill();
  Move(false);
}

void ButtonToggle::Move(bool toRight) {
  currentlyMoving = true;
  onRight_ = toRight;
  const glm::vec4 fromColour = toRight ? red : Cyan;
  const glm::vec4 toColour = toRight ? Cyan : red;
  engine::UIRect* knob = dot ? dot->Rect() : nullptr;
  // Starting from where the knob is lets a move that cuts off another continue without a jump.
  // From x -20 to 20, progress 0.25 puts it at -10.
  const glm::vec2 fromPosition = knob ? knob->anchoredPosition : glm::vec2(0.0f);
  const glm::vec2 toPosition(toRight ? rightToggleOffsetValue : leftToggleOffsetValue, 0.0f);
  engine::Ref<engine::UIRect> knobRef(knob);
  engine::Ref<engine::Image> track = BackGroundImage;
  const bool recolour = changeBackgroundColor;
  move_ = GetWorld()
              .Tweens()
              .Progress(*this, animationTime,
                        [=](float progress) {
                          if (knobRef)
                            knobRef->anchoredPosition = glm::mix(fromPosition, toPosition, progress);
                          if (recolour && track)
                            track->color = glm::mix(fromColour, toColour, progress);
                        })
              .SetEase(engine::Ease::InOutSine)
              .OnComplete([this, toRight] {
                currentlyMoving = false;
                if (toRight)
                  ToggledToRight.Invoke();
                else
                  ToggledToLeft.Invoke();
                // The authored time holds until a move completes; later moves take half a second.
                animationTime = 0.5f;
                if (button)
                  button->SetInteractable(true);
              });
}

} // namespace velmora
