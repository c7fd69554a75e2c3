#pragma once

#include "catalogue/CardRelease.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

#include <deque>
#include <utility>

namespace velmora::engine {
class UIRect;
}

namespace velmora {

class BrowseViewController;

// Lets the user drag the biography card between its three resting heights and fades the card's parts
// as it moves: low, only the card header and the compact narration player show; raised, the sub-card
// titles, dots and carousel arrows. Sits on the card's sliding part and takes the drags that begin on
// it outside its scroll areas. Heights are those of the sliding part's top edge, in screen pixels.
class VerticalSwipe : public engine::Component, public engine::IPointerHandler {
public:
  using CardPosition = velmora::CardPosition;

  CardPosition cardPosition = CardPosition::None;
  engine::Ref<engine::UIRect> tweenPanel;
  engine::Ref<engine::UIRect> mainCanvas;
  float downAnimationSpeed = 0.25f;
  float upAnimationSpeed = 0.25f;
  int thresholdFromTop = 0;
  int thresholdFromBottom = 0;
  engine::Event<> topReached, bottomReached, middleReached;
  engine::Ref<BrowseViewController> browseview;

  void TweenToHalf();
  void TweenToFull();
  void TweenToBottom();
  // Follows the finger: its height plus delta.y × the frame time, kept between the bottom and top heights.
  void MoveViewOnDelta(glm::vec2 fingerPosition, glm::vec2 delta);
  // The release: v is the finger's vertical flick (positive upward).
  void OnDeselect(float v);
  void ResizeRect();

  CardHeights Heights() const;
  // The sliding part's top edge, screen pixels from the bottom.
  float PanelHeight() const;
  void SetPanelHeight(float y);
  // Transparency of the card header and compact player for a panel at height y.
  static float LowCardAlpha(float y, float bottom);

  unsigned HandledPointerEvents() const override {
    return engine::PointerEventKind::BeginDrag | engine::PointerEventKind::Drag |
           engine::PointerEventKind::EndDrag;
  }
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  void TweenTo(float height, float seconds, CardPosition arrived);
  // Vertical movement of the finger over the last tenth of a second.
  float Flick() const;

  std::deque<std::pair<double, float>> recentMoves_;
};

} // namespace velmora
