#pragma once

namespace velmora::engine {

class ComponentRegistry;

// Registers the AR types of data templates: "ARPlane", "ARAnchor".
void RegisterARComponents(ComponentRegistry& registry);

} // namespace velmora::engine
