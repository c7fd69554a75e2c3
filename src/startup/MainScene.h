#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::engine {
class World;
}

namespace velmora {

struct MainSceneConfig {
  std::filesystem::path contentDir; // the authored content (content/)
  // Only these root objects of the scene, by name ("ViewManager", "APIManager", "XR Origin", "SceneCanvas"
  // ...), for tests of a few managers; empty builds all of them. The content is loaded either way.
  std::vector<std::string> only;
};

// Builds the main scene into a fresh world: the AR framework's objects, one object per manager and the
// scene's own UI (the hidden debug button). Every creation step runs here; the first-frame steps run in
// the world's next frame. Returns false with a message when the authored content cannot be loaded
// (a broken deployment must not start half-working) or `only` names an object the scene does not have.
bool BuildMainScene(engine::World& world, const MainSceneConfig& config, std::string& error);

} // namespace velmora
