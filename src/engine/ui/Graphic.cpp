/*
 * Derives a graphic's final colour and whether it can be hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

namespace velmora::engine {

glm::vec4 Graphic::DrawColor() const {
  glm::vec4 c = color * tint_;
  // Only alpha takes the group factor: colour 0.8, tint 0.5 and groups 0.5 give 0.2.
  c.a *= CanvasGroup::EffectiveAlpha(Object());
  return c;
}

UIRect* Graphic::Rect() const { return Object().GetComponent<UIRect>(); }

bool Graphic::IsRaycastable() const { return raycastTarget && IsActiveAndEnabled() && Rect() != nullptr; }

} // namespace velmora::engine
