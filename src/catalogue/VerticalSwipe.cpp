/*
 * Moves the browse card between bottom, half and top by finger. Dragging places the panel's top
 * edge directly and records recent movement, and on release the summed movement, the height and
 * the last resting position choose the slide to run. Each slide updates the resting position and
 * resizes the card only on arrival. Separately, every frame derives the fading of the card's parts
 * from the current height, so dragging and sliding look the same.
 */
#include "catalogue/VerticalSwipe.h"

#include "audio/MiniAudioPlayer.h"
#include "catalogue/BrowseViewController.h"
#include "engine/Ease.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"

#include <algorithm>

namespace velmora {

namespace {
constexpr double kFlickWindow = 0.1; // seconds of finger movement that count as the release's flick
}

void VerticalSwipe::OnCreated() {
  const int screenHeight = static_cast<int>(engine::Canvas::ScreenSizeOf(GetWorld()).y);
  thresholdFromTop = screenHeight / 5;
  thresholdFromBottom = screenHeight / 24;
  cardPosition = CardPosition::None;
  if (!tweenPanel)
    tweenPanel = Object().GetComponent<engine::UIRect>();
  if (!mainCanvas && Object().Parent())
    mainCanvas = Object().Parent()->GetComponent<engine::UIRect>();
  // The card is sought among the parents first and then through the view manager, which may not
  // exist. OnFrame does nothing while it is missing.
  browseview = Object().GetComponentInParent<BrowseViewController>();
  if (!browseview)
    if (const ViewManager* views = ViewManager::FindInstance())
      browseview = views->GetUI_Browse();
}

CardHeights VerticalSwipe::Heights() const {
  return CardHeights::ForScreenHeight(static_cast<int>(engine::Canvas::ScreenSizeOf(GetWorld()).y));
}

float VerticalSwipe::PanelHeight() const { return tweenPanel ? tweenPanel->ScreenRect().max.y : 0.0f; }

void VerticalSwipe::SetPanelHeight(float y) {
  if (!tweenPanel)
    return;
  // Converts screen pixels to the panel's own units: at a combined scale of 2, a rise of 300
  // pixels adds 150. The move is relative to the present height, so the anchor's place does not
  // matter. The lower limit keeps a zero canvas scale from causing a division by zero.
  const float pixelsPerUnit = tweenPanel->ScaleFactor() * std::max(tweenPanel->CanvasScale().y, 1e-6f);
  tweenPanel->anchoredPosition.y += (y - PanelHeight()) / pixelsPerUnit;
}

// Opacity of what shows on the lowered card. With bottom at 200 it is 0.5 at height 25, full from
// 50 to 200, 0.5 at 225 and gone from 250 up. A bottom of 0 returns early, as the last formula
// would divide by zero.
float VerticalSwipe::LowCardAlpha(float y, float bottom) {
  if (y <= 50.0f)
    return std::clamp(y / 50.0f, 0.0f, 1.0f);
  if (bottom == 0.0f)
    return 1.0f;
  return 1.0f - std::clamp((y - bottom) / (1.25f * bottom - bottom), 0.0f, 1.0f);
}

void VerticalSwipe::OnFrame() {
  BrowseViewController* card = browseview.Get();
  if (!card || !tweenPanel)
    return;
  const float a = LowCardAlpha(PanelHeight(), static_cast<float>(Heights().bottom));
  if (card->miniAudioPlayerController)
    card->miniAudioPlayerController->UpdateTransparency(a);
  if (card->cardHeaderText)
    card->cardHeaderText->color.a = a;
  // The opposite value makes the upper elements appear as the mini player and header fade.
  card->SetTopOfCardElementsAlpha(1.0f - a);
}

void VerticalSwipe::TweenTo(float height, float seconds, CardPosition arrived) {
  if (!tweenPanel)
    return;
  engine::TweenSystem& tweens = GetWorld().Tweens();
  // Slides share the panel's object as owner, so a new one replaces the old instead of both
  // setting the height.
  tweens.KillByOwner(&tweenPanel->Object());
  engine::Ref<VerticalSwipe> self(this);
  tweens
      .Value<float>(tweenPanel->Object(), PanelHeight(), height, seconds,
                    [self](const float& y) {
                      if (self)
                        self->SetPanelHeight(y);
                    })
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self, arrived] {
        if (!self)
          return;
        // Set only on arrival, so a release during a slide is still judged from the previous
        // resting position.
        self->cardPosition = arrived;
        // At the top there is nothing more to swipe up for.
        if (BrowseViewController* card = self->browseview.Get(); card && card->swipeUpForMore)
          card->swipeUpForMore->SetActive(arrived != CardPosition::Top);
        self->ResizeRect();
      });
}

void VerticalSwipe::TweenToHalf() {
  TweenTo(static_cast<float>(Heights().half), upAnimationSpeed, CardPosition::Half);
}
void VerticalSwipe::TweenToFull() {
  TweenTo(static_cast<float>(Heights().top), upAnimationSpeed, CardPosition::Top);
}
void VerticalSwipe::TweenToBottom() {
  TweenTo(static_cast<float>(Heights().bottom), downAnimationSpeed, CardPosition::Bottom);
}

void VerticalSwipe::ResizeRect() {
  if (BrowseViewController* card = browseview.Get())
    card->ResizeRectTransform();
}

void VerticalSwipe::MoveViewOnDelta(glm::vec2 fingerPosition, glm::vec2 delta) {
  const CardHeights heights = Heights();
  const float y = fingerPosition.y + delta.y * GetWorld().DeltaTime();
  // A slide still running would overwrite the dragged height, so it is ended first. The height is
  // then kept between the bottom and top stops.
  if (tweenPanel)
    GetWorld().Tweens().KillByOwner(&tweenPanel->Object());
  SetPanelHeight(std::clamp(y, static_cast<float>(heights.bottom), static_cast<float>(heights.top)));
}

void VerticalSwipe::OnDeselect(float v) {
  GetWorld().Log().Info("deselect");
  switch (ReleaseTarget(Heights(), PanelHeight(), v, cardPosition)) {
  case CardPosition::Top: TweenToFull(); return;
  case CardPosition::Half: TweenToHalf(); return;
  case CardPosition::Bottom: TweenToBottom(); return;
  case CardPosition::None:
    // With no target the card stays put. The message is logged only when it is at or beyond an end
    // stop, or exactly at half.
    if (const float b = PanelHeight(); !(b > Heights().bottom && b < Heights().top && b != Heights().half))
      GetWorld().Log().Info("nothing is done");
    return;
  }
}

// Net vertical movement in the window. Releasing at 1.16 s drops a +40 from 1.00 s, while +10 at
// 1.08 s and +5 at 1.15 s give 15.
float VerticalSwipe::Flick() const {
  float sum = 0.0f;
  for (const auto& [time, dy] : recentMoves_)
    sum += dy;
  return sum;
}

void VerticalSwipe::OnBeginDrag(const engine::PointerEvent& event) {
  recentMoves_.clear();
  recentMoves_.emplace_back(GetWorld().Time(), event.delta.y);
}

void VerticalSwipe::OnDrag(const engine::PointerEvent& event) {
  const double now = GetWorld().Time();
  recentMoves_.emplace_back(now, event.delta.y);
  while (!recentMoves_.empty() && recentMoves_.front().first < now - kFlickWindow)
    recentMoves_.pop_front();
  MoveViewOnDelta(event.position, event.delta);
}

void VerticalSwipe::OnEndDrag(const engine::PointerEvent& event) {
  const double now = GetWorld().Time();
  recentMoves_.emplace_back(now, event.delta.y);
  // Trimmed again here because a finger resting before release may send no drag events, and its
  // old movement would otherwise count as a flick.
  while (!recentMoves_.empty() && recentMoves_.front().first < now - kFlickWindow)
    recentMoves_.pop_front();
  // The flick must be summed before the list is cleared.
  OnDeselect(Flick());
  recentMoves_.clear();
}

} // namespace velmora
