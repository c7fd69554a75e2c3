#pragma once

namespace velmora::engine {

class ComponentRegistry;

// Registers the collider types of data templates: "BoxCollider", "SphereCollider", "PlanePolygonCollider".
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace velmora::engine
