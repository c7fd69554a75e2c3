#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

namespace velmora::engine {

class UIRect;

// Something drawn on a canvas inside its object's UIRect (an image or a text). A graphic with
// raycastTarget set catches pointer raycasts over its rectangle, whatever its colour or transparency.
class Graphic : public Component {
public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  // The tint of a selectable that drives this graphic (white when none does); kept apart from the
  // authored colour so a press or a disabled state never overwrites it.
  const glm::vec4& Tint() const { return tint_; }
  void SetTint(const glm::vec4& tint) { tint_ = tint; }
  // Colour to draw with: colour x tint, alpha further multiplied by the enclosing canvas groups.
  glm::vec4 DrawColor() const;

  UIRect* Rect() const;
  // Active, enabled, a raycast target, and with a rectangle to hit.
  bool IsRaycastable() const;

private:
  glm::vec4 tint_{1.0f};
};

} // namespace velmora::engine
