/*
 * Builds a canvas below the views with one transparent button in its corner, and keeps the canvas
 * in the world's state so that SceneUiRoot can return it later.
 */
#include "startup/SceneUi.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace velmora {

namespace {
struct SceneUiState {
  engine::Ref<engine::SceneObject> root;
};
} // namespace

engine::Button* BuildSceneUi(engine::World& world) {
  engine::SceneObject& canvasObject = world.CreateObject("SceneCanvas");
  // Below every view: the debug button only counts taps that no view takes.
  canvasObject.AddComponent<engine::Canvas>().sortOrder = -100;
  canvasObject.AddComponent<engine::CanvasScaler>().referenceResolution = {1080.0f, 2400.0f};

  // An invisible square in the top-left corner.
  engine::SceneObject& buttonObject = world.CreateObject("_GCA_DebugButton", &canvasObject);
  auto& rect = buttonObject.AddComponent<engine::UIRect>();
  // Both anchors sit on the top-left corner, so the rectangle does not stretch with the screen: it
  // stays 160 by 160 reference units, growing right and down from its pivot.
  rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
  rect.pivot = {0.0f, 1.0f};
  rect.sizeDelta = {160.0f, 160.0f};
  buttonObject.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
  auto& button = buttonObject.AddComponent<engine::Button>();
  button.transition = engine::Selectable::Transition::None;

  // Stored per world; until this line has run, SceneUiRoot returns nullptr.
  world.State<SceneUiState>().root = &canvasObject;
  return &button;
}

engine::SceneObject* SceneUiRoot(engine::World& world) { return world.State<SceneUiState>().root.Get(); }

} // namespace velmora
