#include "SnapshotSections.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "onboarding/SplashScreenController.h"
#include "ui/ViewManager.h"

namespace velmora::runner::sections {

// The "splash" section of the snapshot: null without a splash view; otherwise its `phase`, the `panel`
// shown ("Disclaimer", "About" or null), `stopWiggle`, `shapesStartedAnimatingIn`, `logo_y` (the logo
// block's height), `music` (the splash music plays) and `shapes`, each {"name", "position" [x, y] in
// canvas units, "rotation" (degrees about the screen axis), "scale", "alpha"}.
nlohmann::json Splash(engine::World& /*world*/) {
  using nlohmann::json;
  const ViewManager* views = ViewManager::FindInstance();
  const SplashScreenController* splash = views ? views->GetUI_SplashScreen() : nullptr;
  if (!splash)
    return nullptr;
  auto shown = [](const engine::Ref<engine::SceneObject>& panel) { return panel && panel->ActiveSelf(); };
  json section;
  section["phase"] = ToString(splash->CurrentPhase());
  section["panel"] = shown(splash->DisclaimerPanel)     ? json("Disclaimer")
                     : shown(splash->AboutThisAppPanel) ? json("About")
                                                        : json(nullptr);
  section["stopWiggle"] = splash->stopWiggle;
  section["shapesStartedAnimatingIn"] = splash->shapesStartedAnimatingIn;
  const engine::UIRect* logo = splash->LogoMain ? splash->LogoMain->GetComponent<engine::UIRect>() : nullptr;
  section["logo_y"] = logo ? json(logo->anchoredPosition.y) : json(nullptr);
  section["music"] = splash->splashSource && splash->splashSource->IsPlaying();
  json shapes = json::array();
  for (const auto& ref : splash->Shapes) {
    const engine::SceneObject* shape = ref.Get();
    if (!shape)
      continue;
    const auto* rect = shape->GetComponent<engine::UIRect>();
    const auto* image = shape->GetComponent<engine::Image>();
    shapes.push_back({{"name", shape->Name()},
                      {"position", rect ? json::array({rect->anchoredPosition.x, rect->anchoredPosition.y})
                                        : json(nullptr)},
                      {"rotation", ScreenAxisDegrees(*shape)},
                      {"scale", shape->GetTransform().LocalScale().x},
                      {"alpha", image ? json(image->color.a) : json(nullptr)}});
  }
  section["shapes"] = std::move(shapes);
  return section;
}

} // namespace velmora::runner::sections
