/*
 * Drives the quick-add sheet from opening to leaving. Creation binds the elements and collects the
 * buttons, then the first frame hides duplicates during an event, disables monuments already
 * placed and slides the sheet up. A tap on the background or a downward swipe cancels, while a
 * choice takes the other exit. Both exits go through one slide whose completion callback opens the
 * next mode, so navigation waits for the animation. Select mode is shared by all the buttons and
 * changes their icons together.
 */
#include "catalogue/QuickAddViewController.h"

#include "ar/ARContentManager.h"
#include "audio/AudioManager.h"
#include "catalogue/AddressableManager.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/Ease.h"
#include "engine/SceneObject.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "events/APIManager.h"
#include "onboarding/TutorialViewController.h"
#include "platform/Log.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"

#include <algorithm>
#include <array>

namespace velmora {

namespace {

// Element names of the four action icons, in IconSprites order.
constexpr std::array<const char*, 4> kIconNames = {"IconAdd", "IconDownload", "IconDownloading",
                                                   "IconDelete"};

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

// Shows or hides the utilities bar's interface; showing loads the bar when it is not loaded.
void ShowUtilitiesInterface(bool show) {
  ViewManager& views = ViewManager::instance();
  UtilitiesViewController* bar = views.GetUI_Utilities();
  if (!bar && show) {
    views.LoadUtilites();
    bar = views.GetUI_Utilities();
  }
  if (bar)
    bar->ToggleUI(show);
}

} // namespace

void QuickAddViewController::OnCreated() {
  ViewController::OnCreated();
  mainCanvas = Element("mainCanvas");
  downSwipeHitbox = Bind<engine::Image>("downSwipeHitbox");
  // Each name adds one entry, so an element that is not found leaves an empty slot and later icons
  // keep their index. Icon() relies on this.
  for (const char* name : kIconNames)
    IconSprites.emplace_back(Bind<engine::Image>(name));
  backgroundbutton = BindButton("backgroundbutton", [this] { SwipeDownAnimationOnCancel(); });
  DeleteModeUniversal = Element("DeleteModeUniversal");
  DeleteModDoneButton =
      BindButton("DeleteModDoneButton", [this] { ChangeSelectMode(QuickAddSelectMode::AddToSceneMode); });
  _ViewMonumentsContainer = Element("_ViewMonumentsContainer");
  _KeepExploringContainer = Element("_KeepExploringContainer");
  _KeepExploringContainerHeader = Bind<engine::Text>("_KeepExploringContainerHeader");
  SetActive(DeleteModeUniversal, false);
  for (ButtonQuickAdd* quickAdd : Object().GetComponentsInChildren<ButtonQuickAdd>(true)) {
    buttonQuickAdds.emplace_back(quickAdd);
    if (quickAdd->isEventFeaturedMonument)
      EventFeaturedMonumentList.emplace_back(quickAdd);
  }
}

void QuickAddViewController::OnFirstFrame() {
  SetBackgroundShown(false);
  if (ARContentManager::instance().GetSelectedMonument() != Monuments::None)
    app::Log().Info("Ensure SelectedMonument is None before opening Quick Add");
  const bool eventRunning = APIManager::instance().isEventCurrentlyHappening;
  SetActive(_ViewMonumentsContainer, eventRunning);
  if (_KeepExploringContainerHeader)
    _KeepExploringContainerHeader->text = eventRunning ? "Keep Exploring" : "Set A Monument";
  // Only an event puts featured cards beside the regular ones, so duplicates are looked for only
  // then.
  if (eventRunning)
    RefreshMonumentButtonsVisibility();
  // A monument already in the AR space has its button disabled, so that the picker does not offer
  // it again.
  const std::vector<Monuments> placed = ARContentManager::instance().GetAllPlacedMonuments();
  for (const auto& quickAdd : buttonQuickAdds)
    if (quickAdd && std::find(placed.begin(), placed.end(), quickAdd->figureToSelect) != placed.end())
      quickAdd->DisableQuickAddButton();
  SwipeUpAnimation();
}

// The swipe-down area closes the sheet like the background does.
void QuickAddViewController::OnFrame() {
  const engine::Input& input = GetWorld().GetInput();
  const std::span<const engine::Touch> touches = input.Touches();
  // The start point is judged when the finger lands, because by the time the swipe is recognised
  // the finger may have moved off the hitbox. An inactive or missing hitbox never counts.
  if (!touches.empty() && touches.front().phase == engine::TouchPhase::Began) {
    const engine::UIRect* area = downSwipeHitbox ? downSwipeHitbox->Rect() : nullptr;
    swipeStartedOnHitbox_ = area && downSwipeHitbox->Object().ActiveInHierarchy() &&
                            area->ScreenRect().Contains(touches.front().position);
  }
  swipe_.Update(touches, GetWorld().Time());
  if (swipe_.Swiped() && swipeStartedOnHitbox_ && swipe_.Direction() == engine::SwipeDirection::Down) {
    // Cleared before closing so that the same touch cannot close the sheet again on a later frame.
    // Only a new touch on the hitbox sets it.
    swipeStartedOnHitbox_ = false;
    SwipeDownAnimationOnCancel();
  }
}

engine::Image* QuickAddViewController::Icon(ButtonQuickAdd::ActionIcon icon) const {
  const auto index = static_cast<std::size_t>(icon);
  // An icon value beyond the bound list gives null instead of reading out of range.
  return index < IconSprites.size() ? IconSprites[index].Get() : nullptr;
}

void QuickAddViewController::ChangeSelectMode(QuickAddSelectMode mode) {
  selectionMode = mode;
  const bool deleting = mode == QuickAddSelectMode::DeleteMode;
  SetActive(DeleteModeUniversal, deleting);
  // Leaving delete mode first puts every button back to ReadyToAdd. That is only a starting point:
  // UpdateQuickAddButtons then hands those that are not preloaded to AddressableManager.
  for (const auto& quickAdd : buttonQuickAdds)
    if (quickAdd)
      quickAdd->SetButtonIcon(deleting ? QuickAddState::Deletable : QuickAddState::ReadyToAdd);
  if (!deleting)
    UpdateQuickAddButtons();
}

void QuickAddViewController::UpdateQuickAddButtons() {
  AddressableManager& downloads = AddressableManager::instance();
  for (const auto& quickAdd : buttonQuickAdds)
    if (quickAdd && !quickAdd->preLoaded)
      downloads.UpdateDictionaries(*quickAdd);
}

// Hides the regular card of each featured monument so that it appears once, and hides featured
// cards without a monument. It only ever hides, so calling it again does not bring a card back.
void QuickAddViewController::RefreshMonumentButtonsVisibility() {
  for (const auto& featured : EventFeaturedMonumentList) {
    if (!featured)
      continue;
    // A featured card the event names no monument for would be a blank card whose icon does nothing.
    if (featured->figureToSelect == Monuments::None) {
      featured->Object().SetActive(false);
      continue;
    }
    for (const auto& other : buttonQuickAdds)
      if (other && other != featured && other->figureToSelect == featured->figureToSelect)
        other->Object().SetActive(false);
  }
}

void QuickAddViewController::SetBackgroundShown(bool shown) {
  if (backgroundbutton)
    backgroundbutton->Object().SetActive(shown);
}

void QuickAddViewController::SlideSheet(float offset, std::function<void()> done) {
  // Without a sheet to move, the callback still runs at once. Otherwise a missing layout element
  // would keep the user from leaving the picker.
  if (!mainCanvas) {
    if (done)
      done();
    return;
  }
  auto* rect = mainCanvas->GetComponent<engine::UIRect>();
  if (!rect) {
    if (done)
      done();
    return;
  }
  engine::Ref<engine::UIRect> sheet(rect);
  engine::TweenSystem& tweens = GetWorld().Tweens();
  // The newest slide wins: a second tap on the background does not leave twice.
  tweens.KillByOwner(mainCanvas.Get());
  // The start value is read from the sheet itself, so a slide that replaces another continues from
  // where the sheet stands. The setter checks its reference because the sheet may be destroyed in
  // mid-slide.
  auto tween = tweens
                   .To<float>(
                       *mainCanvas, [sheet] { return sheet ? sheet->anchoredPosition.y : 0.0f; }, offset,
                       kSlideSeconds,
                       [sheet](const float& y) {
                         if (sheet)
                           sheet->anchoredPosition.y = y;
                       })
                   .SetEase(engine::Ease::InOutSine);
  if (done)
    tween.OnComplete(std::move(done));
}

void QuickAddViewController::SwipeUpAnimation() {
  SetBackgroundShown(true);
  ShowUtilitiesInterface(false);
  // The sheet must be put at its hidden offset before the slide, or there would be no distance to
  // travel. It then goes from -4448 to 0 in 0.5 s and, with this easing, passes -2224 at 0.25 s.
  if (mainCanvas)
    if (auto* rect = mainCanvas->GetComponent<engine::UIRect>())
      rect->anchoredPosition.y = kSheetHiddenOffset;
  SlideSheet(0.0f, {});
}

void QuickAddViewController::SwipeDownAnimationOnCancel() { SlideDown(false); }
void QuickAddViewController::SwipeDownAnimationOnChoose() { SlideDown(true); }

// The background goes first, so it cannot be tapped during the slide. The swipe sound belongs to
// cancelling only.
void QuickAddViewController::SlideDown(bool chosen) {
  SetBackgroundShown(false);
  ShowUtilitiesInterface(true);
  if (!chosen)
    AudioManager::instance().PlaySFXSwipeDown();
  // The callback captures just the flag and not this view, so it does not depend on the view still
  // being alive when the slide ends.
  SlideSheet(kSheetHiddenOffset, [chosen] {
    if (chosen) {
      ApplicationManager::instance().OpenPlacementMode();
      return;
    }
    if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
      tutorial->isQuickAddSwipedDown = true;
    ApplicationManager::instance().OpenHome();
  });
}

} // namespace velmora
