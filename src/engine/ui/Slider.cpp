/*
 * Keeps one number within a range and maps it to and from a position along the slider's rectangle.
 * Code and pointer input both pass through Set, which cleans the value, redraws the fill and
 * handle by moving their anchors, and then raises the event if asked to. Pointer points become a
 * share of the rectangle's length first. The range fields are public and changing them redraws
 * nothing by itself; the next Set or visual update picks them up.
 */
#include "engine/ui/Slider.h"

#include "engine/SceneObject.h"
#include "engine/ui/UIPaths.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

float Slider::Clean(float value) const {
  // The bounds may be given in either order, but std::clamp needs the lower one first.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  float v = std::clamp(value, low, high);
  if (wholeNumbers)
    v = std::round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  const float cleaned = Clean(value);
  // Compared after cleaning, so dragging within one whole-number step raises no event. The visuals
  // are updated before handlers run.
  const bool changed = cleaned != value_;
  value_ = cleaned;
  UpdateVisuals();
  if (changed && notify)
    onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  if (maxValue == minValue)
    return 0.0f;
  // A range with swapped ends works too: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void Slider::SetFillRect(UIRect* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(UIRect* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::SetPaths(std::string fillPath, std::string handlePath) {
  fillPath_ = std::move(fillPath);
  handlePath_ = std::move(handlePath);
}

void Slider::OnCreated() {
  Selectable::OnCreated();
  auto resolve = [&](const std::string& path, Ref<UIRect>& into) {
    if (path.empty())
      return;
    if (SceneObject* o = ui::ResolvePath(Object(), path))
      into = o->GetComponent<UIRect>();
  };
  resolve(fillPath_, fillRect_);
  resolve(handlePath_, handleRect_);
  // The range may have changed since the value was set, so it is cleaned again, without an event.
  value_ = Clean(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float t = NormalizedValue();
  if (UIRect* fill = fillRect_.Get()) {
    // Only the anchors along the slider's axis are touched. At t = 0.3 a reversed fill spans 0.7
    // to 1 and the handle sits at 0.7.
    fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : t;
  }
  if (UIRect* handle = handleRect_.Get()) {
    const float at = reversed ? 1.0f - t : t;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

void Slider::SetFromScreenPoint(glm::vec2 point) {
  const UIRect* rect = Object().GetComponent<UIRect>();
  if (!rect || !IsInteractable())
    return;
  const Rect2D area = rect->ScreenRect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float length = area.max[axis] - area.min[axis];
  if (length <= 0.0f)
    return;
  // A rectangle 200 pixels wide from x = 100, pressed at x = 150, gives 0.25, or 0.75 when
  // reversed. Points beyond the ends stop at 0 or 1, so a drag may leave the rectangle.
  float t = std::clamp((point[axis] - area.min[axis]) / length, 0.0f, 1.0f);
  if (reversed)
    t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  // The base call records the press and its tint; both calls check IsInteractable themselves.
  Selectable::OnPointerDown(event);
  SetFromScreenPoint(event.position);
}

void Slider::OnDrag(const PointerEvent& event) { SetFromScreenPoint(event.position); }

} // namespace velmora::engine
