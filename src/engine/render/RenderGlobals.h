#pragma once

#include "engine/render/ShaderProperties.h"

namespace velmora::engine {

class World;

// Shader values every material sees (for example "MonumentPosition", a vec4), one set per world.
class RenderGlobals : public ShaderProperties {
public:
  static RenderGlobals& Of(World& world);
};

} // namespace velmora::engine
