#pragma once

namespace velmora::engine {
class ComponentRegistry;
}

namespace velmora {

// Registers the application's component types (view controllers and the components content templates
// name) so data templates can build them.
void RegisterAppComponents(engine::ComponentRegistry& registry);

} // namespace velmora
