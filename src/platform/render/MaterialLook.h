#pragma once

#include <glm/vec4.hpp>

#include <optional>

namespace velmora::engine {
class Material;
}

namespace velmora::render {

// Stencil comparison, numbered as the content's "_StencilComp" values are (0 is "no test").
enum class StencilCompare {
  Disabled = 0,
  Never,
  Less,
  Equal,
  LessEqual,
  Greater,
  NotEqual,
  GreaterEqual,
  Always
};

// How one material is drawn, worked out from its shader name and properties:
// - "Unlit/PortalPlane": writes "_StencilRef" into the stencil buffer where it covers, draws no colour;
// - any material with "_StencilComp": drawn only where "_StencilRef" compares so with the stencil value;
// - colour "_Color" (else the model's own colour), alpha multiplied by "_Transparency";
// - blended when its alpha is below 1 or its queue is transparent (3000 and above);
// - "Velmora/Handle" and unknown unlit shaders are flat, the rest lit.
struct MaterialLook {
  glm::vec4 colour{1.0f};
  bool lit = true;
  bool blend = false;
  bool colourWrite = true;
  bool depthWrite = true;
  bool stencilWrite = false; // replace with stencilRef where drawn
  StencilCompare stencilTest = StencilCompare::Disabled;
  int stencilRef = 0;
  bool planeShading = false; // the AR plane look: reads "MonumentPosition"
  bool visible = true;       // false: nothing at all to draw

  static MaterialLook Of(const engine::Material* material, const glm::vec4& modelColour);
};

} // namespace velmora::render
