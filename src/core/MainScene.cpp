#include "core/MainScene.h"

#include "ar/ImageRecognitionManager.h"
#include "ar/RenderSortManager.h"
#include "ar/XROrigin.h"
#include "audio/AudioManager.h"
#include "audio/AudioScene.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/LoadDB.h"
#include "core/AppComponents.h"
#include "core/ApplicationManager.h"
#include "core/AuthManager.h"
#include "core/CameraManager.h"
#include "core/SceneUi.h"
#include "engine/World.h"
#include "engine/ar/ARSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEventSystem.h"
#include "events/APIManager.h"
#include "records/AnalyticsManager.h"
#include "ui/ViewManager.h"

#include <memory>
#include <vector>

namespace velmora {

namespace {

// Objects of the scene are built with their components first; the creation steps run afterwards, all
// of them before any first frame, as when a scene loads.
class SceneBuilder {
public:
  explicit SceneBuilder(engine::World& world) : world_(world) {}

  engine::SceneObject& Object(const char* name) {
    engine::SceneObject& object = world_.CreateObject(name);
    roots_.push_back(&object);
    return object;
  }
  template <class T> T& Add(engine::SceneObject& object) {
    auto component = std::make_unique<T>();
    T& ref = *component;
    world_.AttachQuietly(object, std::move(component));
    return ref;
  }
  template <class T> T& Manager(const char* name) { return Add<T>(Object(name)); }

  void RunCreationSteps() {
    for (engine::SceneObject* root : roots_)
      world_.AnnounceCreation(*root);
  }

private:
  engine::World& world_;
  std::vector<engine::SceneObject*> roots_;
};

} // namespace

bool BuildMainScene(engine::World& world, const MainSceneConfig& config, std::string& error) {
  world.MakeCurrent();
  RegisterAppComponents(world.Components());

  Views registry;
  if (!registry.LoadFrom(config.contentDir / "views", error))
    return false;
  LoadResult<Catalogue> catalogue = Catalogue::Load(config.contentDir, world.Log());
  if (!catalogue) {
    error = catalogue.error().message;
    return false;
  }
  SetWorldCatalogue(world, std::make_shared<Catalogue>(std::move(catalogue).value()));

  SceneBuilder scene(world);
  // First, so the UI takes the frame's touches before any other per-frame step reads them.
  scene.Manager<engine::UIEventSystem>("EventSystem");
  engine::SceneObject& session = scene.Object("AR Session");
  scene.Add<engine::ARSession>(session);
  scene.Add<engine::ARInputManager>(session);

  // The scene's own UI is built (and announced) at once: the application manager binds its button.
  engine::Button* debugButton = BuildSceneUi(world);

  scene.Manager<ViewManager>("ViewManager").ViewPrefabs = std::move(registry);
  scene.Manager<ApplicationManager>("ApplicationManager")._GCA_DebugButton = debugButton;
  // The XR origin carries the AR content manager with the AR managers; the AR camera is its child.
  BuildXROrigin(world, scene.Object("XR Origin"), config.contentDir,
                [&world](engine::SceneObject& object, std::unique_ptr<engine::Component> component) {
                  world.AttachQuietly(object, std::move(component));
                });
  scene.Manager<ImageRecognitionManager>("ImageRecognitionManager");
  scene.Manager<RenderSortManager>("RenderSortManager");
  scene.Manager<AddressableManager>("AddressableManager");
  BuildAudioScene(world, config.contentDir, scene.Manager<AudioManager>("AudioManager"));
  scene.Manager<APIManager>("APIManager");
  scene.Manager<AnalyticsManager>("AnalyticsManager");
  scene.Manager<CameraManager>("CameraManager");
  scene.Manager<AuthManager>("AuthManager");
  scene.Manager<LoadDB>("LoadDB");
  scene.RunCreationSteps();
  return true;
}

} // namespace velmora
