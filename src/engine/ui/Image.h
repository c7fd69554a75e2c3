#pragma once

#include "engine/ui/Graphic.h"

#include "platform/Picture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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
  // Which corners cornerRadius rounds; the others stay square (a sheet resting on the screen's edge).
  enum class Corners { All, Top, Bottom };
  // A soft shadow of the image's rounded rectangle, drawn behind it: moved by offset (canvas units, y up)
  // and blurred over blur canvas units. A transparent colour draws none.
  struct Shadow {
    glm::vec2 offset{0.0f, -8.0f};
    float blur = 24.0f;
    glm::vec4 color{0.0f};
  };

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
  float cornerRadius = 0.0f; // canvas units; at most half the shorter side counts
  Corners corners = Corners::All;
  Shadow shadow;

  void SetFillAmount(float amount);
};

} // namespace velmora::engine
