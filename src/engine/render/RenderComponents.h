#pragma once

namespace velmora::engine {

class ComponentRegistry;

// Registers the render types of data templates: "MeshRenderer", "LineRenderer", "Camera".
void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace velmora::engine
