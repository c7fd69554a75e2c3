#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace velmora::engine {

// A picture (or a plain colour when it has no sprite). A filled image shows only fillAmount of itself:
// radial fills sweep from fillOrigin, horizontal and vertical fills grow from their origin edge.
class Image : public Graphic {
public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Radial360, Horizontal, Vertical };
  // Radial360: Bottom, Right, Top, Left; Horizontal: Left, Right; Vertical: Bottom, Top.
  enum class Origin { Bottom, Right, Top, Left };

  std::string sprite; // path of the picture file (resolved against the template's folder); empty: none
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f; // 0..1
  Origin fillOrigin = Origin::Bottom;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetFillAmount(float amount);
};

} // namespace velmora::engine
