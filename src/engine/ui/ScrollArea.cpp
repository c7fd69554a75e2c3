/*
 * Moves a content rectangle against a viewport rectangle, by dragging or by a position from 0 to 1
 * on each axis. Both ways end in SetNormalized, which turns a position into a low edge for the
 * content and shifts it there. No scroll position is stored: Normalized works it out from the two
 * canvas rectangles whenever it is asked. Paths given to SetPaths are read only in OnCreated, so
 * they must be set before it runs.
 */
#include "engine/ui/ScrollArea.h"

#include "engine/SceneObject.h"
#include "engine/ui/UIPaths.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {
constexpr float kEpsilon = 1e-3f;
}

UIRect* ScrollArea::Viewport() const {
  if (UIRect* set = viewport_.Get())
    return set;
  return Object().GetComponent<UIRect>();
}

void ScrollArea::SetContent(UIRect* content) { content_ = content; }
void ScrollArea::SetViewport(UIRect* viewport) { viewport_ = viewport; }

void ScrollArea::SetPaths(std::string contentPath, std::string viewportPath) {
  contentPath_ = std::move(contentPath);
  viewportPath_ = std::move(viewportPath);
}

// An empty path, or one that finds no object, leaves in place what SetContent or SetViewport gave.
void ScrollArea::OnCreated() {
  if (!contentPath_.empty())
    if (SceneObject* o = ui::ResolvePath(Object(), contentPath_))
      content_ = o->GetComponent<UIRect>();
  if (!viewportPath_.empty())
    if (SceneObject* o = ui::ResolvePath(Object(), viewportPath_))
      viewport_ = o->GetComponent<UIRect>();
}

// Vertical positions count from the bottom (0) to the top (1) as the content's low edge goes below the
// viewport's; horizontal ones from the left (0) as the content's left edge goes left of the viewport's.
float ScrollArea::Normalized(int axis) const {
  const UIRect* content = Content();
  const UIRect* view = Viewport();
  if (!content || !view)
    return axis == 1 ? 1.0f : 0.0f;
  const Rect2D c = content->CanvasRect();
  const Rect2D v = view->CanvasRect();
  const float hidden = c.Size()[axis] - v.Size()[axis];
  // With nothing hidden the division below has no meaning, so the start is reported: top or left.
  if (std::abs(hidden) < kEpsilon)
    return axis == 1 ? 1.0f : 0.0f;
  // Content 300 high with its low edge at -150, in a viewport 100 high starting at 0, hides 200,
  // so 150 / 200 gives 0.75.
  return std::clamp((v.min[axis] - c.min[axis]) / hidden, 0.0f, 1.0f);
}

void ScrollArea::SetNormalized(int axis, float value) {
  UIRect* content = Content();
  const UIRect* view = Viewport();
  if (!content || !view)
    return;
  const Rect2D c = content->CanvasRect();
  const Rect2D v = view->CanvasRect();
  const float hidden = c.Size()[axis] - v.Size()[axis];
  // The inverse of Normalized. It also holds for content shorter than the viewport: with hidden at
  // -40, position 1 puts the low edge 40 above the viewport's, so the tops line up.
  const float wantedLow = v.min[axis] - hidden * std::clamp(value, 0.0f, 1.0f);
  glm::vec2 change(0.0f);
  change[axis] = wantedLow - c.min[axis];
  content->MoveOnCanvas(change);
}

float ScrollArea::VerticalNormalizedPosition() const { return Normalized(1); }
float ScrollArea::HorizontalNormalizedPosition() const { return Normalized(0); }

void ScrollArea::SetVerticalNormalizedPosition(float value) {
  SetNormalized(1, value);
  // Raised on each call, even when nothing moved, so a handler that always sets the position again
  // would recurse.
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollArea::SetHorizontalNormalizedPosition(float value) {
  SetNormalized(0, value);
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollArea::OnDrag(const PointerEvent& event) {
  UIRect* content = Content();
  const UIRect* view = Viewport();
  if (!content || !view)
    return;
  const float scale = view->ScaleFactor();
  if (scale <= 0.0f)
    return;
  // Pointer movement is in screen pixels and the content moves in canvas units: 30 pixels at scale
  // 1.5 are 20 units.
  glm::vec2 move = event.delta / scale;
  if (!horizontal)
    move.x = 0.0f;
  if (!vertical)
    move.y = 0.0f;
  if (move == glm::vec2(0.0f))
    return;
  content->MoveOnCanvas(move);
  // Back inside the edges: re-setting the clamped position undoes any overshoot.
  if (horizontal)
    SetNormalized(0, Normalized(0));
  if (vertical)
    SetNormalized(1, Normalized(1));
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

} // namespace velmora::engine
