/*
 * Asks the user to confirm one pending action and runs it on Yes. Creation binds the prompt and
 * the two buttons and picks up authored prompt texts; the first frame then reads the view
 * manager's modal state once and Wire attaches the handlers for that state. Colliders on placed
 * monuments and edit gizmos are switched off when the modal is enabled and back on when it is
 * destroyed. The Yes actions go to the AR content manager or the live cloud-anchor AR view.
 */
#include "ui/YesNoModalViewController.h"

#include "ar/ARContentManager.h"
#include "ar/cloudanchor/ARViewManager.h"
#include "audio/AudioManager.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "onboarding/TutorialViewController.h"
#include "platform/Network.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"
#include "util/EnumNames.h"

#include <array>

namespace velmora {

// The names follow the order of the ModalState enumerators, so a new state needs its name at the
// same position and a larger array size.
std::string_view ToString(YesNoModalViewController::ModalState state) {
  static constexpr std::array<std::string_view, 6> names = {"Default",  "DeleteMonument", "ClearARSpace",
                                                            "ResetGCA", "SaveExitGCA",    "ProcessingGCA"};
  return util::NameByValue(names, state);
}

namespace {

// The prompt texts may be authored on the template as hidden texts named like the fields.
void ReadAuthored(const engine::SceneObject& root, const char* name, std::string& field) {
  // Without such an element, or without a Text on it, the field keeps the value it already had.
  if (engine::SceneObject* element = root.FindDescendant(name))
    if (auto* text = element->GetComponent<engine::Text>())
      field = text->text;
}

// The audio manager is looked up on each click, not when the sound is attached, so no reference to
// it is held here.
void AddSound(engine::Button& button, const engine::Component& owner, void (AudioManager::*sound)()) {
  button.onClick.Subscribe(owner, [sound] { (AudioManager::instance().*sound)(); });
}

} // namespace

void YesNoModalViewController::OnCreated() {
  ViewController::OnCreated();
  PromptText = Bind<engine::Text>("PromptText");
  ButtonYes = Bind<engine::Button>("ButtonYes");
  ButtonNo = Bind<engine::Button>("ButtonNo");
  ReadAuthored(Object(), "DefaultPrompt", DefaultPrompt);
  ReadAuthored(Object(), "DeleteMonumentPrompt", DeleteMonumentPrompt);
  ReadAuthored(Object(), "ImageRecognitionResetPrompt", ImageRecognitionResetPrompt);
  ReadAuthored(Object(), "ResetARPrompt", ResetARPrompt);
  ReadAuthored(Object(), "ResetGCAPrompt", ResetGCAPrompt);
  ReadAuthored(Object(), "SaveAndExitPrompt", SaveAndExitPrompt);
  ReadAuthored(Object(), "CancelGCAPrompt", CancelGCAPrompt);
}

void YesNoModalViewController::OnEnabled() {
  ARContentManager::instance().ToggleCollidersOnPlacedMonuments(false);
  ARContentManager::instance().ToggleCollidersOnEditGizmos(false);
}

// Also runs while the world shuts down, when no manager may be created any more.
void YesNoModalViewController::OnDestroyed() {
  if (ARContentManager* ar = ARContentManager::FindInstance()) {
    ar->ToggleCollidersOnPlacedMonuments(true);
    ar->ToggleCollidersOnEditGizmos(true);
  }
}

void YesNoModalViewController::OnFirstFrame() { Wire(ViewManager::instance().modalState); }

void YesNoModalViewController::SetPrompt(const std::string& text) {
  if (PromptText)
    PromptText->text = text;
}

// Handlers are only added, never removed, so a second call on the same view would run each action
// twice. If either button is missing, nothing is wired and the prompt stays as it was.
void YesNoModalViewController::Wire(ModalState state) {
  if (!ButtonYes || !ButtonNo)
    return;
  engine::Button& yes = *ButtonYes;
  engine::Button& no = *ButtonNo;
  const auto close = [this] { DestroyThisView(); };
  switch (state) {
  case ModalState::Default:
    yes.onClick.Subscribe(this, close);
    SetButtonOnClickSFX(&yes);
    SetPrompt(DefaultPrompt);
    break;
  case ModalState::DeleteMonument:
    // OnDelete closes the modal itself, as does OnClearARSpace, so these two states subscribe no
    // separate close.
    yes.onClick.Subscribe(this, [this] { OnDelete(); });
    AddSound(yes, *this, &AudioManager::PlaySFXDeleteMonument);
    SetPrompt(DeleteMonumentPrompt);
    break;
  case ModalState::ClearARSpace:
    yes.onClick.Subscribe(this, [this] { OnClearARSpace(); });
    AddSound(yes, *this, &AudioManager::PlaySFXClearARSpace);
    SetPrompt(ApplicationManager::instance().CurrentAppMode == ApplicationManager::AppMode::ImageRecognition
                  ? ImageRecognitionResetPrompt
                  : ResetARPrompt);
    break;
  case ModalState::ResetGCA:
    // The reset does not touch this view, hence the extra close handler below.
    yes.onClick.Subscribe(this, [] { ARContentManager::instance().ResetGCAContent(); });
    AddSound(yes, *this, &AudioManager::PlaySFXDeleteMonument);
    yes.onClick.Subscribe(this, close);
    SetPrompt(ResetGCAPrompt);
    break;
  case ModalState::SaveExitGCA:
    yes.onClick.Subscribe(this, [this] { OnSaveAndExitButtonClicked(); });
    AddSound(yes, *this, &AudioManager::PlaySFXDeleteMonument);
    yes.onClick.Subscribe(this, close);
    SetPrompt(SaveAndExitPrompt);
    break;
  case ModalState::ProcessingGCA: {
    yes.onClick.Subscribe(this, [this] { OnProcessingCancel(); });
    AddSound(yes, *this, &AudioManager::PlaySFXDeleteMonument);
    yes.onClick.Subscribe(this, close);
    SetPrompt(CancelGCAPrompt);
    const platform::Network* network = GetWorld().Services().network.get();
    // Replaces the cancel prompt set just above. With no network service at all, the cancel prompt
    // stays.
    if (network && !network->IsReachable())
      SetPrompt(kNoNetworkPrompt);
    // Here No also restarts the processing timer, so the case wires No itself and returns; falling
    // through to the shared wiring would subscribe close and its sound a second time.
    no.onClick.Subscribe(this, [this] {
      if (ARViewManager* view = ARViewManager::FindLive(GetWorld()))
        view->StartProcessingTimer();
    });
    no.onClick.Subscribe(this, close);
    SetButtonOnClickSFX(&no);
    return;
  }
  // A value outside the enumeration leaves both buttons without handlers from here, No included.
  default: return;
  }
  // Shared by the five states in which No merely dismisses the modal.
  no.onClick.Subscribe(this, close);
  SetButtonOnClickSFX(&no);
}

void YesNoModalViewController::OnDelete() {
  ViewManager& views = ViewManager::instance();
  ARContentManager& ar = ARContentManager::instance();
  // Fetched before the deletion event and the clearing of the selection, so neither can change
  // which monument is passed on for deletion.
  engine::SceneObject* editable = ar.GetEditableMonumentPrefab();
  // The count is taken before the deletion starts, so 1 means the last monument is going and
  // nothing will be left to clear or record. With 2 placed, the flags stay as they are.
  if (ar.GetAllPlacedMonuments().size() == 1) {
    views.IsRecordButtonAssociatedWithHomeView = false;
    views.ToggleClearARSpaceButton(false);
    views.IsClearARSpaceAvailable = false;
  }
  ar.OnModelDeleted.Invoke();
  ar.StartDeleteEditableMonument(editable);
  ar.ClearSelectedMonument();
  ApplicationManager::instance().OpenHome();
  DestroyThisView();
}

void YesNoModalViewController::OnClearARSpace() {
  ARContentManager::instance().ResetARContent();
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
    tutorial->isClearARSpaceButtonPressed = true;
  DestroyThisView();
}

// Without the cloud-anchor set-up's AR view the Yes actions of its states do nothing and the modal
// just closes.
void YesNoModalViewController::OnSaveAndExitButtonClicked() {
  if (ARViewManager* view = ARViewManager::FindLive(GetWorld()))
    view->SaveAndExit();
}

void YesNoModalViewController::OnProcessingCancel() {
  if (ARViewManager* view = ARViewManager::FindLive(GetWorld()))
    view->CancelGCAProcess();
}

} // namespace velmora
