#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace velmora {

// Placed on a control inside a swiped deck (the narration scrub bar): while the finger is on it the
// deck does not swipe.
class ToggleSideSwipe : public engine::Component, public engine::IPointerHandler {
public:
  bool blockSideSwipe = false;

  unsigned HandledPointerEvents() const override {
    return engine::PointerEventKind::Enter | engine::PointerEventKind::Exit;
  }
  void OnPointerEnter(const engine::PointerEvent&) override { blockSideSwipe = true; }
  void OnPointerExit(const engine::PointerEvent&) override { blockSideSwipe = false; }
};

} // namespace velmora
