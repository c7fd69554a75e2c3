/*
 * Turns the interactable flag, the enclosing canvas groups and the pressed flag into one tint and
 * puts it on the target graphic. Each state change ends in ApplyTint, which computes the tint
 * afresh, so no colour is cached here.
 */
#include "engine/ui/Selectable.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIPaths.h"

namespace velmora::engine {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // A control switched off in mid-press must not look pressed when it is switched on again.
  if (!interactable)
    pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(Object()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  ApplyTint();
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* set = targetGraphic_.Get())
    return set;
  return Object().GetComponent<Graphic>();
}

glm::vec4 Selectable::CurrentTint() const {
  if (transition == Transition::None)
    return glm::vec4(1.0f);
  // Disabled wins over pressed, since a canvas group can block the control while pressed_ is still
  // set. The multiplier scales alpha too.
  const glm::vec4& base = !IsInteractable() ? colors.disabledColor
                          : pressed_        ? colors.pressedColor
                                            : colors.normalColor;
  return base * colors.colorMultiplier;
}

void Selectable::ApplyTint() {
  // Before OnCreated there may be no object to search for a graphic; OnCreated applies the tint
  // then.
  if (!created_)
    return;
  if (Graphic* graphic = TargetGraphic())
    graphic->SetTint(CurrentTint());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable())
    return;
  pressed_ = true;
  ApplyTint();
}

// Not gated by IsInteractable, so a press also ends when the control was blocked meanwhile.
void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnCreated() {
  created_ = true;
  if (!targetGraphicPath_.empty()) {
    if (SceneObject* target = ui::ResolvePath(Object(), targetGraphicPath_))
      targetGraphic_ = target->GetComponent<Graphic>();
  }
  ApplyTint();
}

void Selectable::OnEnabled() { ApplyTint(); }

void Selectable::OnDisabled() {
  pressed_ = false;
  if (Graphic* graphic = TargetGraphic())
    graphic->SetTint(glm::vec4(1.0f));
}

// Canvas groups can change without telling the controls under them; the tint follows each frame.
void Selectable::OnFrame() { ApplyTint(); }

} // namespace velmora::engine
