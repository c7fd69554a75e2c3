#include "engine/ComponentRegistry.h"
#include "engine/PlayableDirector.h"
#include "engine/SpriteAnimation.h"
#include "engine/ar/ARComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"

namespace velmora::engine {

// The engine's data-template component types. Each subsystem adds its types here as it lands.
void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterARComponents(registry);
  RegisterRenderComponents(registry);
  registry.Register<SpriteAnimation>("SpriteAnimation");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<PlayableDirector>("PlayableDirector");
  RegisterUiComponents(registry);
}

} // namespace velmora::engine
