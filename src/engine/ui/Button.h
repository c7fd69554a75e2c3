#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace velmora::engine {

// A control that raises onClick when a touch goes down and comes up over it while it is interactable.
// A non-interactable button still takes the touch (nothing behind it is reached) but raises nothing.
// Drags are left to the elements above it (a scroll area the button sits in).
class Button : public Selectable {
public:
  Event<> onClick;

  // What a click does: raises onClick when the button is active, enabled and interactable.
  void Press();

  unsigned HandledPointerEvents() const override {
    return PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Click;
  }
  void OnPointerClick(const PointerEvent& event) override;
};

} // namespace velmora::engine
