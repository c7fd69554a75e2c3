/*
 * Binds the type names used in data templates to the AR component classes they create.
 */
#include "engine/ar/ARComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ar/ARAnchor.h"
#include "engine/ar/ARPlane.h"

namespace velmora::engine {

void RegisterARComponents(ComponentRegistry& registry) {
  registry.Register<ARPlane>("ARPlane");
  registry.Register<ARAnchor>("ARAnchor");
}

} // namespace velmora::engine
