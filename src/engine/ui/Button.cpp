/*
 * Turns pointer clicks and direct Press calls into onClick through one shared check.
 */
#include "engine/ui/Button.h"

namespace velmora::engine {

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable())
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

} // namespace velmora::engine
