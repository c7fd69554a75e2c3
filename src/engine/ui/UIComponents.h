#pragma once

namespace velmora::engine {

class ComponentRegistry;

// Registers the UI component types of data templates ("UIRect", "Canvas", "Image", ...); the properties
// of each are listed in docs/ui-templates.md.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace velmora::engine
