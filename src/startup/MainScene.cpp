#include "startup/MainScene.h"

#include "ar/ImageRecognitionManager.h"
#include "ar/RenderSortManager.h"
#include "ar/XROrigin.h"
#include "audio/AudioManager.h"
#include "audio/AudioScene.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/LoadDB.h"
#include "core/ApplicationManager.h"
#include "core/AuthManager.h"
#include "engine/World.h"
#include "engine/ar/ARSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEventSystem.h"
#include "events/APIManager.h"
#include "records/AnalyticsManager.h"
#include "startup/AppComponents.h"
#include "startup/CloudAnchorSetUp.h"
#include "startup/SceneUI.h"
#include "ui/ViewManager.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace velmora {

namespace {

// Objects of the scene are built with their components first; the creation steps run afterwards, all
// of them before any first frame, as when a scene loads.
class SceneBuilder {
public:
  SceneBuilder(engine::World& world, const std::vector<std::string>& only) : world_(world), only_(only) {}

  // nullptr when the object is left out of a partial scene.
  engine::SceneObject* Object(const char* name) {
    if (!Wanted(name))
      return nullptr;
    engine::SceneObject& object = world_.CreateObject(name);
    roots_.push_back(&object);
    return &object;
  }
  template <class T> T& Add(engine::SceneObject& object) {
    auto component = std::make_unique<T>();
    T& ref = *component;
    world_.AttachQuietly(object, std::move(component));
    return ref;
  }
  template <class T> T* Manager(const char* name) {
    engine::SceneObject* object = Object(name);
    return object ? &Add<T>(*object) : nullptr;
  }

  bool Wanted(std::string_view name) {
    seen_.emplace_back(name);
    return only_.empty() || std::find(only_.begin(), only_.end(), name) != only_.end();
  }
  // The first name of `only` that the scene does not have, or nullptr.
  const std::string* Unknown() const {
    for (const std::string& name : only_)
      if (std::find(seen_.begin(), seen_.end(), name) == seen_.end())
        return &name;
    return nullptr;
  }

  void RunCreationSteps() {
    for (engine::SceneObject* root : roots_)
      world_.AnnounceCreation(*root);
  }

private:
  engine::World& world_;
  const std::vector<std::string>& only_;
  std::vector<std::string> seen_;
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

  SceneBuilder scene(world, config.only);
  // First, so the UI takes the frame's touches before any other per-frame step reads them.
  scene.Manager<engine::UIEventSystem>("EventSystem");
  if (engine::SceneObject* session = scene.Object("AR Session")) {
    scene.Add<engine::ARSession>(*session);
    scene.Add<engine::ARInputManager>(*session);
  }

  // The scene's own UI is built (and announced) at once: the application manager binds its button.
  engine::Button* debugButton = scene.Wanted("SceneCanvas") ? BuildSceneUI(world) : nullptr;

  if (auto* views = scene.Manager<ViewManager>("ViewManager"))
    views->ViewPrefabs = std::move(registry);
  engine::CanvasGroup* lockup = scene.Wanted("Lockup") ? BuildLockup(world) : nullptr;
  if (auto* app = scene.Manager<ApplicationManager>("ApplicationManager")) {
    app->_GCA_DebugButton = debugButton;
    app->DefaultPlaceholderAudio = ReadPlaceholderNarration(world, config.contentDir);
    app->Lockup = lockup;
  }
  // The XR origin carries the AR content manager with the AR managers; the AR camera is its child.
  if (engine::SceneObject* origin = scene.Object("XR Origin"))
    BuildXROrigin(world, *origin, config.contentDir,
                  [&world](engine::SceneObject& object, std::unique_ptr<engine::Component> component) {
                    world.AttachQuietly(object, std::move(component));
                  });
  scene.Manager<ImageRecognitionManager>("ImageRecognitionManager");
  scene.Manager<RenderSortManager>("RenderSortManager");
  scene.Manager<AddressableManager>("AddressableManager");
  if (auto* audio = scene.Manager<AudioManager>("AudioManager"))
    BuildAudioScene(world, config.contentDir, *audio);
  scene.Manager<APIManager>("APIManager");
  scene.Manager<AnalyticsManager>("AnalyticsManager");
  scene.Manager<AuthManager>("AuthManager");
  scene.Manager<LoadDB>("LoadDB");
  // After the managers, which its status rows reach while it is built.
  if (scene.Wanted("GoogleCloudAnchorManager")) {
    engine::SceneObject* setUp = BuildCloudAnchorSetUp(world, config.contentDir / "views", error);
    if (!setUp)
      return false;
    if (auto* app = world.FindObjectOfType<ApplicationManager>(true))
      app->_googleCloudAnchorManager = setUp;
  }
  if (const std::string* unknown = scene.Unknown()) {
    error = "the main scene has no object \"" + *unknown + "\"";
    return false;
  }
  scene.RunCreationSteps();
  return true;
}

} // namespace velmora
