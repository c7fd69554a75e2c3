#pragma once

#include "engine/ui/Graphic.h"

#include "platform/Picture.h"

#include <cstdint>
#include <memory>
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
  // A picture made at run time (a capture, a video frame); shown instead of the sprite when set. Bump
  // textureVersion whenever its pixels change so the renderer uploads them again.
  std::shared_ptr<const platform::Picture> texture;
  std::uint64_t textureVersion = 0;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f; // 0..1
  Origin fillOrigin = Origin::Bottom;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetFillAmount(float amount);
};

} // namespace velmora::engine
