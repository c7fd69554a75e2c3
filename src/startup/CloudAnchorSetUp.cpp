#include "startup/CloudAnchorSetUp.h"

#include "engine/Template.h"
#include "engine/World.h"

namespace velmora {

engine::SceneObject* BuildCloudAnchorSetUp(engine::World& world, const std::filesystem::path& viewsDir,
                                           std::string& error) {
  std::string why;
  const engine::Template screens = engine::Template::FromFile(viewsDir / "CloudAnchorSetup.json", &why);
  if (screens.Empty()) {
    error = "the cloud-anchor set-up's screens are not readable: " + why;
    return nullptr;
  }
  engine::SceneObject& root = world.CreateObject("GoogleCloudAnchorManager");
  // Inactive before the screens come: nothing of the set-up runs outside its mode.
  root.SetActive(false);
  screens.Instantiate(world, &root);
  return &root;
}

} // namespace velmora
