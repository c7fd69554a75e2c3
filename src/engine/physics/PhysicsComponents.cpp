/*
 * Binds each collider class to the type string that data templates name it by, so renaming a
 * string here breaks templates that use it.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlanePolygonCollider.h"
#include "engine/physics/SphereCollider.h"

namespace velmora::engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<PlanePolygonCollider>("PlanePolygonCollider");
}

} // namespace velmora::engine
