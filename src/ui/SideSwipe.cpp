/*
 * Pages through a row of cards by moving their shared parent sideways, one page width per index,
 * and keeps dots and arrows in step. FromJson stores names and options, OnCreated resolves them
 * and fixes the page width, and OnFirstFrame makes the dots if there are none. Arrows, dots,
 * QuickSkipTo and flicks change currentScreenID first and then call SwipeAnimation, which reads
 * it. The end of a slide leads to the onboarding check. With IsBrowse set, an enclosing browse
 * view can block a step.
 */
#include "ui/SideSwipe.h"

#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "catalogue/BrowseViewController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "platform/Log.h"
#include "ui/ToggleSideSwipe.h"

#include <nlohmann/json.hpp>

namespace velmora {

namespace {

// Needs an array of at least three numbers; a fourth is alpha, otherwise 1. So [1, 0.5, 0] gives
// (1, 0.5, 0, 1), while two entries give no colour and the caller's default stands.
std::optional<glm::vec4> ColourIn(const nlohmann::json& properties, const char* key) {
  const auto it = properties.find(key);
  if (it == properties.end() || !it->is_array() || it->size() < 3)
    return std::nullopt;
  return glm::vec4((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                   it->size() > 3 ? (*it)[3].get<float>() : 1.0f);
}

std::string Named(const nlohmann::json& properties, const char* key, const std::string& fallback) {
  return properties.value(key, fallback);
}

} // namespace

std::unique_ptr<SideSwipe> SideSwipe::FromJson(const nlohmann::json& properties,
                                               const engine::TemplateContext& context) {
  auto deck = std::make_unique<SideSwipe>();
  // Only names are kept here; BindElements searches for the elements once the deck sits on its
  // object.
  ElementNames& names = deck->names_;
  names.contentParent = Named(properties, "contentParent", names.contentParent);
  names.progressDotContainer = Named(properties, "progressDotContainer", names.progressDotContainer);
  names.SkipButton = Named(properties, "SkipButton", names.SkipButton);
  names.forwardButton = Named(properties, "forwardButton", names.forwardButton);
  names.previousButton = Named(properties, "previousButton", names.previousButton);
  names.PrefabCanvas = Named(properties, "PrefabCanvas", names.PrefabCanvas);
  deck->animationTime = properties.value("animationTime", deck->animationTime);
  deck->allowProgress = properties.value("allowProgress", deck->allowProgress);
  deck->IsBrowse = properties.value("IsBrowse", deck->IsBrowse);
  if (auto colour = ColourIn(properties, "isBrowseColor"))
    deck->isBrowseColor = *colour;
  if (const auto it = properties.find("progressDotPrefab"); it != properties.end() && it->is_object())
    deck->progressDotPrefab = engine::Template::FromJson(*it, context.folder);
  // The order matters: entry 0 is the look of the other dots and entry 1 that of the current one.
  // A state without a usable color leaves the image's colour alone.
  if (const auto it = properties.find("DotStates"); it != properties.end() && it->is_array())
    for (const auto& state : *it)
      deck->DotStates.push_back({state.value("sprite", std::string()), ColourIn(state, "color")});
  return deck;
}

void SideSwipe::BindElements() {
  engine::SceneObject& root = Object();
  const auto find = [&root](const std::string& name) -> engine::SceneObject* {
    return name.empty() ? nullptr : root.FindDescendant(name);
  };
  // References that are already set are kept; only the gaps are filled by name, and an empty name
  // finds nothing.
  if (!contentParent)
    contentParent = find(names_.contentParent);
  if (contentChildren.empty() && contentParent)
    for (engine::SceneObject* card : contentParent->Children())
      contentChildren.emplace_back(card);
  if (!progressDotContainer)
    progressDotContainer = find(names_.progressDotContainer);
  if (!SkipButton)
    SkipButton = find(names_.SkipButton);
  if (!forwardButton)
    if (engine::SceneObject* arrow = find(names_.forwardButton))
      forwardButton = arrow->GetComponent<engine::Button>();
  if (!previousButton)
    if (engine::SceneObject* arrow = find(names_.previousButton))
      previousButton = arrow->GetComponent<engine::Button>();
  if (!PrefabCanvas) {
    engine::SceneObject* canvas = find(names_.PrefabCanvas);
    if (!canvas)
      if (auto* scaler = Object().GetComponentInParent<engine::CanvasScaler>())
        canvas = &scaler->Object();
    PrefabCanvas = canvas;
  }
  if (!browseViewController)
    browseViewController = Object().GetComponentInParent<BrowseViewController>();
}

void SideSwipe::OnCreated() {
  BindElements();
  if (allowProgress) {
    if (forwardButton)
      forwardButton->onClick.Subscribe(this, [this] { SwipeLeftInput(); });
    if (previousButton)
      previousButton->onClick.Subscribe(this, [this] { SwipeRightInput(); });
  }
  // The page width is the reference width when the canvas scales with the screen, and the cards
  // then keep the positions they have. Otherwise it is the screen width, known only at run time,
  // so the cards are laid out to match.
  const auto* scaler = PrefabCanvas ? PrefabCanvas->GetComponent<engine::CanvasScaler>() : nullptr;
  if (scaler && scaler->uiScaleMode == engine::CanvasScaler::ScaleMode::ScaleWithScreenSize) {
    canvasReferenceResolutionX = scaler->referenceResolution.x;
  } else {
    canvasReferenceResolutionX = GetWorld().GetInput().ScreenSize().x;
    LayOutCards();
  }
}

void SideSwipe::LayOutCards() {
  const float width = canvasReferenceResolutionX;
  app::Log().Info("Screen width" + std::to_string(static_cast<int>(width)));
  // Each card goes half a width past the start of its page: at width 400 the cards land at 200,
  // 600 and 1000. A missing card leaves its page empty, so later cards keep their index.
  for (std::size_t i = 0; i < contentChildren.size(); ++i) {
    const float offset = width * static_cast<float>(i);
    app::Log().Info(std::to_string(static_cast<int>(offset)));
    if (!contentChildren[i])
      continue;
    if (auto* rect = contentChildren[i]->GetComponent<engine::UIRect>())
      rect->anchoredPosition.x = offset + width * 0.5f;
  }
}

// A browse card may have rebuilt the dots already, for the record it shows.
void SideSwipe::OnFirstFrame() {
  if (progressDots.empty())
    CreateProgressDots();
}

void SideSwipe::CreateProgressDots() {
  if (contentChildren.empty())
    return;
  // The click handler captures i, so a dot jumps straight to the card with the same index.
  for (std::size_t i = 0; i < contentChildren.size(); ++i) {
    engine::SceneObject* dot = GetWorld().Instantiate(progressDotPrefab, progressDotContainer.Get());
    if (!dot)
      continue;
    progressDots.emplace_back(dot);
    if (allowProgress)
      if (auto* button = dot->GetComponentInChildren<engine::Button>(true))
        button->onClick.Subscribe(this, [this, i] {
          currentScreenID = static_cast<int>(i);
          SwipeAnimation();
        });
    if (IsBrowse)
      for (const auto& created : progressDots)
        if (auto* image = created ? created->GetComponentInChildren<engine::Image>(true) : nullptr)
          image->color = isBrowseColor;
  }
  LayOutDots();
  DotStateUpdate();
}

// Stands in for a horizontal layout of the container: the dots in a centred row.
void SideSwipe::RebuildProgressDots() {
  for (auto& dot : progressDots)
    if (dot)
      GetWorld().Destroy(*dot);
  // CreateProgressDots appends to the list and then reads currentScreenID, so both are reset
  // before it runs.
  progressDots.clear();
  currentScreenID = 0;
  if (contentParent)
    if (auto* content = contentParent->GetComponent<engine::UIRect>()) {
      // A slide still running would overwrite the reset position, so it is killed first.
      GetWorld().Tweens().KillByOwner(&content->Object());
      content->anchoredPosition.x = 0.0f;
    }
  CreateProgressDots();
}

void SideSwipe::LayOutDots() {
  // The spacing is 1.6 dot widths around the middle. Three dots 20 wide have middle 1 and go to
  // -32, 0 and 32; four have middle 1.5 and go to -48, -16, 16 and 48.
  const float middle = (static_cast<float>(progressDots.size()) - 1.0f) * 0.5f;
  for (std::size_t i = 0; i < progressDots.size(); ++i) {
    auto* rect = progressDots[i] ? progressDots[i]->GetComponent<engine::UIRect>() : nullptr;
    if (rect)
      rect->anchoredPosition.x = (static_cast<float>(i) - middle) * rect->sizeDelta.x * 1.6f;
  }
}

void SideSwipe::DotStateUpdate() {
  for (std::size_t i = 0; i < progressDots.size(); ++i) {
    const std::size_t state = static_cast<int>(i) == currentScreenID ? 1 : 0;
    auto* image = progressDots[i] ? progressDots[i]->GetComponentInChildren<engine::Image>(true) : nullptr;
    if (!image || state >= DotStates.size())
      continue;
    image->sprite = DotStates[state].sprite;
    if (DotStates[state].color)
      image->color = *DotStates[state].color;
  }
  // With four dots, index 0 hides the previous arrow and index 3 hides the forward arrow.
  const int last = static_cast<int>(progressDots.size()) - 1;
  if (previousButton)
    previousButton->Object().SetActive(currentScreenID != 0);
  if (forwardButton)
    forwardButton->Object().SetActive(currentScreenID != last);
}

// This does more than answer: SetAllScrollRectToStart runs with the index from before the step,
// even when the step is then refused. One guard with blockSideSwipe set is enough to block, and
// without a browse view nothing blocks.
bool SideSwipe::BrowseGuardBlocks() {
  BrowseViewController* browse = browseViewController.Get();
  if (!browse)
    return false;
  browse->SetAllScrollRectToStart(currentScreenID);
  for (const ToggleSideSwipe* guard : browse->Object().GetComponentsInChildren<ToggleSideSwipe>(true))
    if (guard->blockSideSwipe)
      return true;
  return false;
}

void SideSwipe::SwipeLeftInput() {
  if (IsBrowse && BrowseGuardBlocks())
    return;
  // Leaving the first card of a biography stops its narration.
  if (BrowseViewController* browse = browseViewController.Get(); IsBrowse && browse && currentScreenID == 0)
    if (AudioPlayer* player = browse->audioPlayerController.Get(); player && player->HasSource())
      player->PauseAudio();
  // With four dots a browse deck stops at index 3, while other decks may go on to 4, one past the
  // last dot. That extra step is what CheckOnboardingStateAndStartARApp looks for.
  const int limit = static_cast<int>(progressDots.size()) - (IsBrowse ? 1 : 0);
  if (currentScreenID >= limit) {
    AudioManager::instance().PlaySFXSwipeFail();
    return;
  }
  ++currentScreenID;
  SwipeAnimation();
  AudioManager::instance().PlaySFXSwipeLeft();
}

void SideSwipe::SwipeRightInput() {
  if (IsBrowse && BrowseGuardBlocks())
    return;
  if (currentScreenID == 0) {
    AudioManager::instance().PlaySFXSwipeFail();
    return;
  }
  --currentScreenID;
  SwipeAnimation();
  AudioManager::instance().PlaySFXSwipeRight();
}

void SideSwipe::SwipeAnimation() {
  if (BrowseViewController* browse = browseViewController.Get(); IsBrowse && browse)
    browse->TweenBackgroundOpactity(currentScreenID);
  engine::UIRect* content = contentParent ? contentParent->GetComponent<engine::UIRect>() : nullptr;
  DotStateUpdate();
  // Runs once the slide has finished, or at once when there is no content to move.
  const auto arrived = [this] {
    app::Haptic(platform::HapticPattern::Soft);
    CheckOnboardingStateAndStartARApp();
  };
  if (!content) {
    arrived();
    return;
  }
  engine::TweenSystem& tweens = GetWorld().Tweens();
  // A new step replaces a running slide and starts from the present x. At width 400, index 2 ends
  // at -800.
  tweens.KillByOwner(&content->Object());
  engine::Ref<engine::UIRect> target(content);
  // arrived captures this, so the Ref is tested first in case the deck is gone when the slide
  // ends.
  engine::Ref<SideSwipe> self(this);
  tweens
      .Value<float>(content->Object(), content->anchoredPosition.x,
                    -(canvasReferenceResolutionX * currentScreenID), animationTime,
                    [target](const float& x) {
                      if (target)
                        target->anchoredPosition.x = x;
                    })
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self, arrived] {
        if (self)
          arrived();
      });
}

void SideSwipe::CheckOnboardingStateAndStartARApp() {
  ApplicationManager& app = ApplicationManager::instance();
  if (currentScreenID == static_cast<int>(progressDots.size()) &&
      app.CurrentAppState == ApplicationManager::AppState::Onboarding)
    app.StartARApplication();
}

// The index is taken as given, so callers keep it between 0 and the dot count; the dot count
// itself is the step past the last dot.
void SideSwipe::QuickSkipTo(int index) {
  currentScreenID = index;
  SwipeAnimation();
}

void SideSwipe::SetSkipVisable() {
  if (!SkipButton || contentChildren.empty())
    return;
  // With three cards the skip button shows at index 0 and 1 and hides at 2.
  SkipButton->SetActive(currentScreenID < static_cast<int>(contentChildren.size()) - 1);
}

// Swipes that begin on the deck move it; the gesture itself is the engine's one-finger flick.
void SideSwipe::OnFrame() {
  const std::span<const engine::Touch> touches = GetWorld().GetInput().Touches();
  // The start is stored at touch-down, because the flick is recognised later, when the finger has
  // already moved.
  if (!touches.empty() && touches.front().phase == engine::TouchPhase::Began)
    swipeStart_ = touches.front().position;
  swipe_.Update(touches, GetWorld().Time());
  if (!swipe_.Swiped())
    return;
  const engine::UIRect* area = Object().GetComponent<engine::UIRect>();
  // A deck without a UIRect takes swipes from anywhere; otherwise the start must be known and lie
  // inside its rectangle.
  const bool onDeck = !area || (swipeStart_ && area->ScreenRect().Contains(*swipeStart_));
  // Cleared so that a later swipe is not judged by this start.
  swipeStart_.reset();
  if (!onDeck)
    return;
  if (swipe_.Direction() == engine::SwipeDirection::Left)
    SwipeLeftInput();
  else if (swipe_.Direction() == engine::SwipeDirection::Right)
    SwipeRightInput();
}

} // namespace velmora
