/*
 * Reaches a world's shader values through the state that world holds for this type.
 */
#include "engine/render/RenderGlobals.h"

#include "engine/World.h"

namespace velmora::engine {

RenderGlobals& RenderGlobals::Of(World& world) { return world.State<RenderGlobals>(); }

} // namespace velmora::engine
