/*
 * Slides a sheet into view on the first frame and out again on a background tap, by tweening the y
 * of mainCanvas. SwipeUp and SwipeDown both measure the travel with SlideDistance and move through
 * SlideTo, which keeps one slide at a time on the sheet. SwipeDown also unloads the view, after
 * the slide when there is one. OnCreated binds the elements that both of them need.
 */
#include "ui/SettingsMenuViewController.h"

#include "audio/AudioManager.h"
#include "core/AppServices.h"
#include "engine/Ease.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/LearnHelpController.h"
#include "platform/Log.h"
#include "ui/ButtonToggle.h"
#include "ui/SettingSwitches.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"

#include <cmath>
#include <cstdio>

namespace velmora {

namespace {

// A missing object, or one without a UIRect, counts as height 0, so callers need no null checks.
float HeightOf(const engine::Ref<engine::SceneObject>& object) {
  const engine::UIRect* rect = object ? object->GetComponent<engine::UIRect>() : nullptr;
  return rect ? rect->Size().y : 0.0f;
}

// "2400" for whole numbers, "812.5" otherwise.
std::string BareNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void DimBehindSettings(bool isOn) {
  if (UtilitiesViewController* utilities = ViewManager::instance().GetUI_Utilities())
    utilities->ToggleBackgroundPanelForSettingsMenu(isOn);
}

} // namespace

void SettingsMenuViewController::OnCreated() {
  ViewController::OnCreated();
  mainCanvas = Element("mainCanvas");
  masterCanvas = Element("masterCanvas");
  Content = Element("Content");
  ShowThisRect = Element("ShowThisRect");
  toggleVisualEditButton = Bind<ButtonToggle>("toggleVisualEditButton");
  toggleSpatialAudioButton = Bind<ButtonToggle>("toggleSpatialAudioButton");
  toggleAnimationsButton = Bind<ButtonToggle>("toggleAnimationsButton");
  BackgroundButton = BindButton("BackgroundButton", [this] { SwipeDown(); });
  MirrorSettingSwitches(*this, toggleVisualEditButton.Get(), toggleSpatialAudioButton.Get(),
                        toggleAnimationsButton.Get());
}

void SettingsMenuViewController::OnFirstFrame() {
  ViewManager& views = ViewManager::instance();
  if (GestureHelpController* gestureHelp = views.GetUI_GestureHelp())
    gestureHelp->SwipeDownAnimation();
  if (LearnHelpController* learnHelp = views.GetUI_LearnHelp())
    learnHelp->SwipeDownAnimation();
  SwipeUp();
}

float SettingsMenuViewController::SlideDistance() const { return HeightOf(masterCanvas); }

engine::Tween SettingsMenuViewController::SlideTo(float y) {
  engine::UIRect* sheet = mainCanvas ? mainCanvas->GetComponent<engine::UIRect>() : nullptr;
  if (!sheet)
    return {};
  engine::TweenSystem& tweens = GetWorld().Tweens();
  // Ends a slide still under way, so that two tweens do not write the same y. The new one starts
  // from wherever the sheet is now.
  tweens.KillByOwner(&sheet->Object());
  engine::Ref<engine::UIRect> target(sheet);
  return tweens
      .Value<float>(sheet->Object(), sheet->anchoredPosition.y, y, downAnimationSpeed,
                    [target](const float& value) {
                      if (target)
                        target->anchoredPosition.y = value;
                    })
      .SetEase(engine::Ease::InOutSine);
}

void SettingsMenuViewController::SwipeUp() {
  DimBehindSettings(true);
  const float distance = SlideDistance();
  if (engine::UIRect* sheet = mainCanvas ? mainCanvas->GetComponent<engine::UIRect>() : nullptr)
    sheet->anchoredPosition.y = -distance;
  app::Log().Info(BareNumber(distance));
  // With a masterCanvas 2400 high and a ShowThisRect 900 high, the sheet starts at -2400 and stops
  // at -1500, so it rises by exactly the height of ShowThisRect.
  SlideTo(HeightOf(ShowThisRect) - distance);
}

void SettingsMenuViewController::SwipeDown() {
  DimBehindSettings(false);
  AudioManager::instance().PlaySFXSwipeDown();
  engine::Tween slide = SlideTo(-SlideDistance());
  // Without a sheet SlideTo returns an empty tween that has no completion to wait for, so the view
  // is unloaded at once.
  if (slide.IsActive())
    slide.OnComplete([] { ViewManager::instance().UnloadSettingsMenuView(); });
  else
    ViewManager::instance().UnloadSettingsMenuView();
}

} // namespace velmora
