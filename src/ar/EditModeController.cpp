/*
 * Keeps the tool buttons, the hint line and the shared edit state in step. A tool click stores the
 * new state in both managers and then redraws the view from it, resetting all three tool buttons
 * before one is highlighted. Delete merely opens a yes/no modal, and Confirm cleans up edit mode
 * before going home. Which buttons can be seen depends on the visual editor setting and on whether
 * a gesture help view exists.
 */
#include "ar/EditModeController.h"

#include "ar/ARContentManager.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/TweenTransform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/TutorialViewController.h"
#include "ui/ViewManager.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

namespace velmora {

std::unique_ptr<EditModeController> EditModeController::FromJson(const nlohmann::json& properties,
                                                                 const engine::TemplateContext&) {
  auto view = std::make_unique<EditModeController>();
  // A prompt missing from the content becomes an empty hint line, and a missing colour keeps the
  // default green.
  view->MovePrompt = properties.value("MovePrompt", std::string());
  view->RotatePrompt = properties.value("RotatePrompt", std::string());
  view->ScalePrompt = properties.value("ScalePrompt", std::string());
  if (const auto it = properties.find("selectionColor"); it != properties.end())
    view->selectionColor = util::JsonColor(*it);
  return view;
}

void SetButtonAndImageEnabled(engine::Button* button, bool isOn) {
  if (!button)
    return;
  button->SetEnabled(isOn);
  if (auto* image = button->Object().GetComponent<engine::Image>())
    image->SetEnabled(isOn);
}

void EditModeController::OnCreated() {
  // Gives each button its action and its click sound in one step, so none of the five can get one
  // without the other.
  auto withClickSound = [this](const char* name, std::function<void()> action) {
    engine::Button* button = BindButton(name, std::move(action));
    SetButtonOnClickSFX(button);
    return button;
  };
  ButtonMove = withClickSound("ButtonMove", [this] { OnClickMove(); });
  ButtonRotate = withClickSound("ButtonRotate", [this] { OnClickRotate(); });
  ButtonScale = withClickSound("ButtonScale", [this] { OnClickScale(); });
  ButtonDelete = withClickSound("ButtonDelete", [this] { OnClickDelete(); });
  ButtonConfirm = withClickSound("ButtonConfirm", [this] { OnClickConfirm(); });
  MonumentName = Bind<engine::Text>("MonumentName");
  PromptText = Bind<engine::Text>("PromptText");
  ViewController::OnCreated();
  // Comes after the bindings because it recolours the buttons and fills the hint text. A state of
  // None is shown as Move.
  EnableUIState(ARContentManager::instance().GetCurrentEditState());
}

void EditModeController::OnEnabled() {
  // With the visual editor on, this leaves the buttons as they are. Otherwise it hides the three
  // tool buttons, and Confirm and Delete follow the rules in ToggleModelEditing.
  if (!ViewManager::instance().IsVisualEditorEnabled)
    ToggleModelEditing(false);
}

// The Move button is shown selected on top of the state's own button.
void EditModeController::OnFirstFrame() { SetButtonSelected(ButtonMove.Get()); }

void EditModeController::ChooseEditState(EditState state) {
  // The state is held in two places, so a tool change should go through here; writing just one of
  // them would let the two disagree.
  ARContentManager::instance().SetCurrentEditState(state);
  ApplicationManager::instance().GlobalEditState = state;
  EnableUIState(state);
}

void EditModeController::OnClickMove() { ChooseEditState(EditState::Move); }
void EditModeController::OnClickRotate() { ChooseEditState(EditState::Rotate); }
void EditModeController::OnClickScale() { ChooseEditState(EditState::Scale); }

void EditModeController::OnClickDelete() {
  ViewManager& views = ViewManager::instance();
  views.SetModalStateToDeleteMonument();
  views.LoadYesNoModal();
}

void EditModeController::OnClickConfirm() {
  // Leaves a note for the tutorial that Confirm was pressed; without a tutorial view there is
  // nothing to tell.
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
    tutorial->isEditConfirmButtonPressed = true;
  ApplicationManager& manager = ApplicationManager::instance();
  manager.CleanupOnExitingEditMode();
  manager.OpenHome();
}

void EditModeController::OnClickGestureHelp() {
  if (GestureHelpController* help = ViewManager::instance().GetUI_GestureHelp())
    help->SwipeUpAnimation();
}

void EditModeController::EnableUIState(EditState state) {
  // The reset has to come first, since it also whitens the button that is about to be chosen; done
  // afterwards it would wipe out the highlight.
  SetAllButtonsDeselected();
  // Starting from the Move prompt lets the default case cover both Move and None.
  const std::string* prompt = &MovePrompt;
  switch (state) {
  case EditState::Rotate:
    SetButtonSelected(ButtonRotate.Get());
    prompt = &RotatePrompt;
    break;
  case EditState::Scale:
    SetButtonSelected(ButtonScale.Get());
    prompt = &ScalePrompt;
    break;
  default: SetButtonSelected(ButtonMove.Get()); break;
  }
  if (PromptText)
    PromptText->text = *prompt;
}

void EditModeController::SetButtonSelected(engine::Button* button) {
  if (!button)
    return;
  // The colour changes at once, while the shrink to 0.9 of full size is eased over 0.1 s.
  SetButtonColor(button, selectionColor);
  engine::TweenLocalScale(button->Object(), glm::vec3(kPressedScale), kButtonTweenSeconds)
      .SetEase(engine::Ease::InOutSine);
}

void EditModeController::SetButtonDeselected(engine::Button* button) {
  if (!button)
    return;
  // White is written as the resting colour, so a tint given to the image elsewhere does not
  // survive the first deselection.
  SetButtonColor(button, glm::vec4(1.0f));
  engine::TweenLocalScale(button->Object(), glm::vec3(1.0f), kButtonTweenSeconds)
      .SetEase(engine::Ease::InOutSine);
}

void EditModeController::SetAllButtonsDeselected() {
  SetButtonDeselected(ButtonMove.Get());
  SetButtonDeselected(ButtonRotate.Get());
  SetButtonDeselected(ButtonScale.Get());
}

void EditModeController::SetButtonColor(engine::Button* button, const glm::vec4& color) {
  if (!button)
    return;
  if (auto* image = button->Object().GetComponent<engine::Image>())
    image->color = color;
}

void EditModeController::ToggleModelEditing(bool isOn) {
  EnableUIState(ARContentManager::instance().GetCurrentEditState());
  ViewManager& views = ViewManager::instance();
  // The tool buttons need both the request and the visual editor setting, so asking for editing
  // with the setting off still hides them.
  const bool handles = isOn && views.IsVisualEditorEnabled;
  SetButtonAndImageEnabled(ButtonMove.Get(), handles);
  SetButtonAndImageEnabled(ButtonRotate.Get(), handles);
  SetButtonAndImageEnabled(ButtonScale.Get(), handles);
  // With a gesture help view, Confirm stays shown even when isOn is false, so the visitor can
  // still leave edit mode, and Delete is left as it was. Without one, both buttons follow isOn.
  if (views.GetUI_GestureHelp()) {
    SetButtonAndImageEnabled(ButtonConfirm.Get(), true);
    return;
  }
  SetButtonAndImageEnabled(ButtonConfirm.Get(), isOn);
  SetButtonAndImageEnabled(ButtonDelete.Get(), isOn);
}

} // namespace velmora
