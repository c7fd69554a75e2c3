/*
 * Moves a help sheet up and down by tweening the vertical anchored position of its rect. Bind
 * comes first, as the other instance methods work on the two objects it stores. BelowScreen turns
 * the frame's height into the off-screen target, and SlideTo runs the movement and reports
 * arrival. The two static methods prepare the surrounding views for a sheet.
 */
#include "onboarding/HelpSheet.h"

#include "core/AppServices.h"
#include "engine/Ease.h"
#include "engine/SceneObject.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/ui/UIRect.h"
#include "platform/Log.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"

namespace velmora {

namespace {
engine::UIRect* RectOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->GetComponent<engine::UIRect>() : nullptr;
}
} // namespace

void HelpSheet::Bind(engine::SceneObject* sheet, engine::SceneObject* frame) {
  sheet_ = sheet;
  frame_ = frame;
}

float HelpSheet::Position() const {
  const engine::UIRect* rect = RectOf(sheet_);
  return rect ? rect->anchoredPosition.y : 0.0f;
}

float HelpSheet::BelowScreen() const {
  const engine::UIRect* frame = RectOf(frame_);
  // A frame 1920 high gives -1920, one full frame height down.
  return frame ? -frame->Size().y : 0.0f;
}

void HelpSheet::PlaceBelowScreen() {
  if (engine::UIRect* rect = RectOf(sheet_))
    rect->anchoredPosition.y = BelowScreen();
}

void HelpSheet::SlideTo(engine::World& world, float y, float seconds, std::function<void()> arrived) {
  engine::UIRect* rect = RectOf(sheet_);
  // With nothing to move the callback still runs at once, so a close that unloads its view there
  // is not stuck.
  if (!rect) {
    if (arrived)
      arrived();
    return;
  }
  engine::TweenSystem& tweens = world.Tweens();
  // The slides are owned by the sheet's object, so this stops an earlier one that would otherwise
  // write the same position.
  tweens.KillByOwner(sheet_.Get());
  // The tween outlives this call, so its lambdas hold a reference and check it on each use.
  engine::Ref<engine::UIRect> target(rect);
  auto slide = tweens
                   .To<float>(
                       *sheet_, [target] { return target ? target->anchoredPosition.y : 0.0f; }, y, seconds,
                       [target](const float& value) {
                         if (target)
                           target->anchoredPosition.y = value;
                       })
                   .SetEase(engine::Ease::InOutSine);
  if (arrived)
    slide.OnComplete(std::move(arrived));
}

void HelpSheet::FirstFrame(engine::SceneObject* hitbox) {
  if (SettingsMenuViewController* settings = ViewManager::instance().GetUI_SettingsMenu())
    settings->SwipeDown();
  if (hitbox)
    hitbox->SetActive(false);
}

void HelpSheet::StartSlideUp() {
  app::Log().Info("Swipe up");
  if (UtilitiesViewController* bar = ViewManager::instance().GetUI_Utilities())
    bar->ToggleUI(false);
}

} // namespace velmora
