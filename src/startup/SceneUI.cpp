/*
 * Builds two canvases in code: one below the views with an unseen tap target, and one above them
 * with the logo. Both return the component that the caller has to drive, the button or the canvas
 * group. The first canvas is also recorded in the world's state, which is how SceneUIRoot finds it
 * later.
 */
#include "startup/SceneUI.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace velmora {

namespace {
// Kept per world rather than in a global, so two worlds do not share a root.
struct SceneUIState {
  engine::Ref<engine::SceneObject> root;
};
} // namespace

engine::Button* BuildSceneUI(engine::World& world) {
  engine::SceneObject& canvasObject = world.CreateObject("SceneCanvas");
  // Below every view: the debug button only counts taps that no view takes.
  canvasObject.AddComponent<engine::Canvas>().sortOrder = -100;
  canvasObject.AddComponent<engine::CanvasScaler>().referenceResolution = {1080.0f, 2400.0f};

  // An invisible square in the top-left corner.
  engine::SceneObject& buttonObject = world.CreateObject("_GCA_DebugButton", &canvasObject);
  auto& rect = buttonObject.AddComponent<engine::UIRect>();
  // Equal anchors pin the square to one point, so sizeDelta is its full size. With the pivot on
  // the same corner it reaches 160 units right and 160 down from the top left of the 1080 by 2400
  // reference.
  rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
  rect.pivot = {0.0f, 1.0f};
  rect.sizeDelta = {160.0f, 160.0f};
  buttonObject.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
  auto& button = buttonObject.AddComponent<engine::Button>();
  button.transition = engine::Selectable::Transition::None;

  // A second call on the same world would replace this root with its own canvas.
  world.State<SceneUIState>().root = &canvasObject;
  return &button;
}

engine::CanvasGroup* BuildLockup(engine::World& world) {
  // Over every view, and invisible until a capture shows it.
  engine::SceneObject& root = world.CreateObject("Lockup");
  root.AddComponent<engine::Canvas>().sortOrder = 90;
  root.AddComponent<engine::CanvasScaler>().referenceResolution = {1080.0f, 2400.0f};
  auto& group = root.AddComponent<engine::CanvasGroup>();
  // Fading the group shows or hides the whole overlay, so the text's own colour need not be
  // touched.
  group.alpha = 0.0f;
  engine::SceneObject& logo = world.CreateObject("LockupLogo", &root);
  auto& rect = logo.AddComponent<engine::UIRect>();
  rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  // Measured from the middle of the top edge: on a 1080-wide reference the box spans 280 to 800
  // across, and 60 to 170 down.
  rect.anchoredPosition = {0.0f, -60.0f};
  rect.sizeDelta = {520.0f, 110.0f};
  auto& text = logo.AddComponent<engine::Text>();
  text.text = "VELMORA";
  text.fontSize = 72.0f;
  text.bold = true;
  text.color = {1.0f, 1.0f, 1.0f, 0.9f};
  // The logo lies above the views, so it must not catch touches meant for them.
  text.raycastTarget = false;
  return &group;
}

// Gives nullptr until BuildSceneUI has run, as the reference starts out empty.
engine::SceneObject* SceneUIRoot(engine::World& world) { return world.State<SceneUIState>().root.Get(); }

} // namespace velmora
