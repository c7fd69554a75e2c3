#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

#include <glm/vec2.hpp>

#include <string>

namespace velmora::engine {

class UIRect;

// A value between minValue and maxValue, set by code or by pressing and dragging along the slider's own
// rectangle. The fill (and handle) rectangles, when set, are stretched and moved to show the value.
class Slider : public Selectable {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Clamps (and rounds for whole numbers); raises onValueChanged when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void SetFillRect(UIRect* rect);
  void SetHandleRect(UIRect* rect);
  void SetPaths(std::string fillPath, std::string handlePath);

  unsigned HandledPointerEvents() const override {
    return PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::BeginDrag |
           PointerEventKind::Drag | PointerEventKind::EndDrag;
  }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

protected:
  void OnCreated() override;

private:
  float Clean(float value) const;
  void Set(float value, bool notify);
  void SetFromScreenPoint(glm::vec2 point);
  void UpdateVisuals();

  float value_ = 0.0f;
  Ref<UIRect> fillRect_;
  Ref<UIRect> handleRect_;
  std::string fillPath_;
  std::string handlePath_;
};

} // namespace velmora::engine
