/*
 * Runs the hint line and the confirm button while a monument is being placed. With no plane known
 * on the first frame, a routine cycles the prompts; as soon as there is one, OnFrame stops it and
 * sets hint, arrow and button from whether the indicator is on a plane. Leaving the view undoes
 * what the first frame changed in the other views, removes the indicator and returns home.
 */
#include "ar/PlacementViewController.h"

#include "ar/ARContentManager.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/MonumentData.h"
#include "core/ApplicationManager.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "onboarding/TutorialViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora {

std::unique_ptr<PlacementViewController> PlacementViewController::FromJson(const nlohmann::json& properties,
                                                                           const engine::TemplateContext&) {
  auto view = std::make_unique<PlacementViewController>();
  if (const auto it = properties.find("CyclePrompts"); it != properties.end()) {
    if (!it->is_array())
      throw std::invalid_argument("CyclePrompts must be a list of texts");
    for (const auto& prompt : *it)
      view->CyclePrompts.push_back(prompt.get<std::string>());
  }
  view->DetectPlanesPrompt = properties.value("DetectPlanesPrompt", std::string());
  view->SpawnPrompt = properties.value("SpawnPrompt", std::string());
  if (const auto it = properties.find("transparent"); it != properties.end())
    view->transparent = util::JsonColor(*it);
  if (const auto it = properties.find("opaque"); it != properties.end())
    view->opaque = util::JsonColor(*it);
  return view;
}

void PlacementViewController::OnCreated() {
  ButtonExit = BindButton("ButtonExit", [this] { OnClickExit(); });
  SetButtonOnClickSFX(ButtonExit.Get());
  ButtonConfirm = BindButton("ButtonConfirm", [] { ApplicationManager::instance().ConfirmModelPlacement(); });
  SetButtonOnClickSFX(ButtonConfirm.Get());
  MonumentName = Bind<engine::Text>("MonumentName");
  PromptText = Bind<engine::Text>("PromptText");
  PromptCarot = Element("PromptCarot");
  firstPromptImage = Bind<engine::Image>("firstPromptImage");
  confirmbuttonImage = Bind<engine::Image>("confirmbuttonImage");
  ViewController::OnCreated();
  // The button starts out disabled, and OnFrame enables it once the indicator stands on a plane.
  ToggleTapToPlaceButton(false);
  ShowFirstPromptImage(false);
}

void PlacementViewController::OnFirstFrame() {
  ToggleLearnEditDuringPlacement(false);
  ViewManager::instance().ToggleClearARSpaceButton(false);
  // Without a record for the selected monument the label keeps the text it already has.
  if (MonumentName)
    if (const MonumentData* record =
            FindMonumentRecord(GetWorld(), ARContentManager::instance().GetSelectedMonument()))
      MonumentName->text = record->Name();
  // If planes are already known, cycling is skipped and OnFrame sets the hint directly.
  if (ARContentManager::instance().GetNumberOfARPlanes() <= 0)
    StartCyclingPrompts();
}

void PlacementViewController::OnFrame() {
  ARContentManager& ar = ARContentManager::instance();
  if (!PromptText || ar.GetNumberOfARPlanes() <= 0)
    return;
  // This runs on every frame with a plane and also blanks the hint, so it has to come before
  // ShowPrompt; the other way round the line would stay empty.
  StopCyclingPrompts();
  const bool onPlane = ar.IsIndicatorWithinARPlane();
  ShowPrompt(onPlane ? SpawnPrompt : DetectPlanesPrompt);
  ShowArrow(onPlane);
  ToggleTapToPlaceButton(onPlane);
}

void PlacementViewController::OnClickExit() {
  ViewManager& views = ViewManager::instance();
  // The clear button was hidden on the first frame and comes back only if clearing is available.
  if (views.IsClearARSpaceAvailable)
    views.ToggleClearARSpaceButton(true);
  ToggleLearnEditDuringPlacement(true);
  ARContentManager::instance().DestroyPlacementPrefab();
  ApplicationManager::instance().OpenHome();
  if (TutorialViewController* tutorial = views.GetUI_Tutorial())
    tutorial->isPlacementViewExitButtonPressed = true;
}

void PlacementViewController::ToggleTapToPlaceButton(bool isOn) {
  if (!ButtonConfirm)
    return;
  ButtonConfirm->SetInteractable(isOn);
  if (confirmbuttonImage)
    confirmbuttonImage->color = isOn ? opaque : transparent;
  // The label is searched for from the button's parent, so it may sit beside the button as well as
  // inside it.
  if (engine::SceneObject* holder = ButtonConfirm->Object().Parent())
    if (auto* label = holder->GetComponentInChildren<engine::Text>(true))
      label->Object().SetActive(isOn);
}

void PlacementViewController::ToggleLearnEditDuringPlacement(bool isOn) {
  if (UtilitiesViewController* utilities = ViewManager::instance().GetUI_Utilities())
    utilities->ToggleLearnEditToggler(isOn);
}

void PlacementViewController::SetOnboardingState() { HighlightButton(ButtonConfirm.Get()); }

void PlacementViewController::StartCyclingPrompts() {
  if (IsCyclingPrompts())
    return;
  ShowFirstPromptImage(true);
  if (!CyclePrompts.empty())
    ShowPrompt(CyclePrompts.front());
  ShowArrow(false);
  cycling_ = StartRoutine(CyclePromptsRoutine());
}

// The wait comes first because StartCyclingPrompts has already shown the first prompt, which then
// stays for the full five seconds.
engine::Routine PlacementViewController::CyclePromptsRoutine() {
  while (true) {
    co_await engine::WaitSeconds(kPromptSeconds);
    UpdatePromptText();
  }
}

// `index` is not reset, so a later start shows the first prompt and then goes on from where the
// cycle stopped.
void PlacementViewController::StopCyclingPrompts() {
  ShowFirstPromptImage(false);
  if (cycling_)
    StopRoutine(cycling_);
  cycling_ = {};
  HidePromptText();
}

// A handle alone is not enough, as its routine may have ended, so the scheduler is asked too.
// StartCyclingPrompts relies on this to avoid running two cycles at once.
bool PlacementViewController::IsCyclingPrompts() const {
  return cycling_ && GetWorld().Routines().IsRunning(cycling_);
}

void PlacementViewController::UpdatePromptText() {
  if (CyclePrompts.empty())
    return;
  // Wrapping before the read keeps the index in range. It starts at 1, so three prompts are shown
  // as 0, 1, 2, 0, and with a single prompt the 1 wraps to 0 straight away.
  if (index >= static_cast<std::int32_t>(CyclePrompts.size()))
    index = 0;
  ShowPrompt(CyclePrompts[static_cast<std::size_t>(index)]);
  ShowArrow(false);
  ++index;
}

void PlacementViewController::HidePromptText() { ShowPrompt(std::string()); }

void PlacementViewController::ShowPrompt(const std::string& prompt) {
  if (PromptText)
    PromptText->text = prompt;
}

void PlacementViewController::ShowArrow(bool isOn) {
  if (PromptCarot)
    PromptCarot->SetActive(isOn);
}

void PlacementViewController::ShowFirstPromptImage(bool isOn) {
  if (firstPromptImage)
    firstPromptImage->Object().SetActive(isOn);
}

} // namespace velmora
