/*
 * Supplies what views share: finding elements by name, subscribing to clicks, the touch-press
 * effect and a pulsing outline for highlighted buttons. A derived controller calls the creation
 * step here from its own and then binds its elements through the lookup. The button helpers do
 * nothing on nullptr, so the result of a failed bind can be passed straight in.
 */
#include "ui/ViewController.h"

#include "audio/AudioManager.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"
#include "ui/OnTouchButton.h"

#include <algorithm>

namespace velmora {

void ViewController::OnCreated() {
  // Names repeat in lists and decks: every button of an authored name takes the effect.
  if (!visualFeedbackButtonNames.empty())
    for (engine::Button* button : Object().GetComponentsInChildren<engine::Button>(true))
      if (std::find(visualFeedbackButtonNames.begin(), visualFeedbackButtonNames.end(),
                    button->Object().Name()) != visualFeedbackButtonNames.end())
        VisualFeedbackButtons.emplace_back(button);
  for (const auto& button : VisualFeedbackButtons) {
    if (!button)
      continue;
    engine::SceneObject& object = button->Object();
    // An effect component already on the button is reused, so the object does not get a second
    // one.
    auto* effect = object.GetComponent<OnTouchButton>();
    if (!effect)
      effect = &object.AddComponent<OnTouchButton>();
    // The raw pointer is held by the effect's own event, so the callback does not outlast the
    // effect it calls.
    effect->OnTouch.Subscribe(this, [effect] { effect->OnTouchEffect(); });
  }
}

engine::SceneObject* ViewController::Element(std::string_view name) const {
  // The root itself counts as an element; the descendant search alone would miss it.
  if (Object().Name() == name)
    return &Object();
  return Object().FindDescendant(name);
}

engine::Button* ViewController::BindButton(std::string_view name, std::function<void()> action) {
  auto* button = Bind<engine::Button>(name);
  if (button)
    button->onClick.Subscribe(this, std::move(action));
  return button;
}

void ViewController::HighlightButton(engine::Button* button) {
  if (!button)
    return;
  engine::SceneObject& object = button->Object();
  // Either component already present ends the call, so a repeated highlight does not stack a
  // second outline and a second endless tween.
  if (object.GetComponent<engine::UIEffect>() || object.GetComponent<engine::UIShadow>())
    return;
  auto& effect = object.AddComponent<engine::UIEffect>();
  effect.effectMode = engine::UIEffect::EffectMode::None;
  effect.colorMode = engine::UIEffect::ColorMode::Fill;
  effect.colorFactor = 0.0f;
  effect.blurMode = engine::UIEffect::BlurMode::DetailBlur;
  effect.blurFactor = 0.0f;
  auto& shadow = object.AddComponent<engine::UIShadow>();
  shadow.style = engine::UIShadow::Style::Outline;
  shadow.effectDistance = {10.0f, 10.0f};
  shadow.effectColor = {0.7f, 0.7f, 0.7f, 0.5f};
  shadow.useGraphicAlpha = true;
  shadow.blurFactor = 1.0f;
  engine::Ref<engine::UIShadow> target(&shadow);
  // The outline distance goes from 10 to 0.2 in two seconds and back in two more, without end. The
  // button's object owns the tween, which is how UnhighlightButton finds it.
  GetWorld()
      .Tweens()
      .Value<glm::vec2>(object, shadow.effectDistance, glm::vec2(0.2f, 0.2f), 2.0f,
                        [target](const glm::vec2& value) {
                          if (target)
                            target->effectDistance = value;
                        })
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void ViewController::UnhighlightButton(engine::Button* button) {
  if (!button)
    return;
  engine::SceneObject& object = button->Object();
  if (auto* effect = object.GetComponent<engine::UIEffect>())
    effect->SetEnabled(false);
  if (auto* shadow = object.GetComponent<engine::UIShadow>())
    shadow->SetEnabled(false);
  // This stops every tween owned by the button's object, including any not started by
  // HighlightButton.
  GetWorld().Tweens().KillByOwner(&object);
}

void ViewController::DisableButton(engine::Button* button) {
  if (button)
    button->SetInteractable(false);
}

void ViewController::DisableHitbox(engine::Image* image) {
  if (image)
    image->SetEnabled(false);
}

void ViewController::DestroyThisView() { GetWorld().Destroy(Object()); }

void ViewController::SetButtonOnClickSFX(engine::Button* button) {
  if (button)
    button->onClick.Subscribe(this, [] { AudioManager::instance().PlaySFXBasicButton(); });
}

} // namespace velmora
