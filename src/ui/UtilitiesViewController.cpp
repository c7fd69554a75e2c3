/*
 * Binds the utilities bar's elements and buttons once at creation, then works out again on each
 * frame what the bar shows from the current application mode. The bar stores no mode of its own,
 * so a change made elsewhere reaches it on the next frame. Clicks are passed on to the
 * application, view, audio and AR managers. Tooltips appear together with a panel, and their
 * confirm handlers hide both and then set a flag on the tutorial view when one exists. An element
 * absent from the template leaves an empty reference, which is checked before use.
 */
#include "ui/UtilitiesViewController.h"

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "audio/AudioManager.h"
#include "engine/Ease.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/LearnHelpController.h"
#include "onboarding/TutorialViewController.h"
#include "ui/ButtonLearnEditToggle.h"
#include "ui/HomeViewController.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/ViewManager.h"

namespace velmora {

namespace {

using AppMode = ApplicationManager::AppMode;
using SelectMode = ApplicationManager::SelectMode;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

} // namespace

// A name that matches no button gives nullptr. The sound helper accepts that too, so callers can
// store the result without a check.
engine::Button* UtilitiesViewController::BindWithClickSound(const char* name, std::function<void()> action) {
  engine::Button* button = BindButton(name, std::move(action));
  SetButtonOnClickSFX(button);
  return button;
}

void UtilitiesViewController::OnCreated() {
  // The base step attaches the touch effect to the buttons named in the template; without this
  // call the bar would lose it.
  ViewController::OnCreated();
  EditLearnToggler = Element("EditLearnToggler");
  if (EditLearnToggler)
    EditLearnButtonToggle = EditLearnToggler->GetComponentInChildren<ButtonLearnEditToggle>(true);
  AudioStatusImage = Bind<engine::Image>("AudioStatusImage");
  AudioOnSprite = Bind<engine::Image>("AudioOnSprite");
  AudioMutedSprite = Bind<engine::Image>("AudioMutedSprite");
  UnclickablePanel = Element("UnclickablePanel");
  HalfUnclickablePanel = Element("HalfUnclickablePanel");
  backgroundPanel = Bind<engine::Image>("backgroundPanel");
  settingsUI = Element("settingsUI");
  learnHelpUI = Element("learnHelpUI");
  gestureHelpUI = Element("gestureHelpUI");
  canvas = Element("canvas");
  switchLearnToEditTooltip = Element("switchLearnToEditTooltip");
  openLearnTooltip = Element("openLearnTooltip");
  recordTooltip = Element("recordTooltip");
  // The tooltips start hidden however the template has them, and stay so until one of the Show
  // methods runs.
  SetActive(switchLearnToEditTooltip, false);
  SetActive(openLearnTooltip, false);
  SetActive(recordTooltip, false);

  AudioManager& audio = AudioManager::instance();
  // This button has a sound of its own, so it is bound with plain BindButton; BindWithClickSound
  // would add the basic click on top.
  settingsButton = BindButton("settingsButton", [this] { ToggleSettings(); });
  if (settingsButton)
    settingsButton->onClick.Subscribe(this, [] { AudioManager::instance().PlaySFXOpenSettings(); });
  HelpButton = BindWithClickSound("HelpButton", [this] { OpenHelp(); });
  EditLearnButton = BindButton("EditLearnButton", [this] { ToggleEditLearn(); });
  if (EditLearnButton)
    EditLearnButton->onClick.Subscribe(this, [] { AudioManager::instance().PlaySFXToggle(); });
  ToggleAudioButton = BindButton("ToggleAudioButton", [] { AudioManager::instance().ToggleGlobalAudio(); });
  if (ToggleAudioButton)
    ToggleAudioButton->onClick.Subscribe(this, [] { AudioManager::instance().PlaySFXToggle(); });
  // The event brings later changes of the sound state only. The direct call after it gives the
  // picture its first state.
  audio.UpdateGlobalAudioToggleButton.Subscribe(this, [this] { UpdateButton(); });
  UpdateButton();
  ButtonResetAR = BindWithClickSound("ButtonResetAR", [this] { OnClickResetAR(); });
  ResetButton_ImageRecog = BindWithClickSound("ResetButton_ImageRecog", [this] { OnClickResetAR(); });
  openLearnButton = BindButton("openLearnButton", [this] { OpenLearnButton(); });
  switchLearnToEdit = BindWithClickSound("switchLearnToEdit", [this] { SwitchLearnToEditOKButton(); });
  RecordOkButton = BindWithClickSound("RecordOkButton", [this] { ClickRecordOKButton(); });
  // Applied here as well as in OnFrame, so the bar already matches the mode before its first
  // update.
  UpdateUtlitiesView(ApplicationManager::instance().CurrentAppMode);
}

// In cloud anchor mode every button under the bar is switched off once. The per-frame update does
// not undo this, because in that mode it turns its own elements off too.
void UtilitiesViewController::OnFirstFrame() {
  ToggleResetARButton(false);
  if (ApplicationManager::instance().CurrentAppMode != AppMode::GoogleCloudAnchor)
    return;
  for (engine::Button* button : Object().GetComponentsInChildren<engine::Button>(true)) {
    button->SetInteractable(false);
    button->Object().SetActive(false);
  }
}

void UtilitiesViewController::OnFrame() { UpdateUtlitiesView(ApplicationManager::instance().CurrentAppMode); }

void UtilitiesViewController::UpdateUtlitiesView(AppMode mode) {
  // The button's parent is what gets switched, so anything else under that holder appears and
  // disappears with the button.
  engine::SceneObject* imageRecogHolder =
      ResetButton_ImageRecog ? ResetButton_ImageRecog->Object().Parent() : nullptr;
  if (imageRecogHolder)
    imageRecogHolder->SetActive(mode == AppMode::ImageRecognition);
  // Kept in step every frame, so it goes as soon as the last monument does and never shows for nothing;
  // while a monument is being placed the placement view has hidden it, until its exit shows it again.
  const bool placing =
      ApplicationManager::instance().CurrentAppState == ApplicationManager::AppState::Placement;
  // The model search stands last in the condition, so the world is scanned only in Gallery mode
  // and outside placement. A false result hides the button in any select mode, while a true one
  // still has to pass the Edit check in ToggleResetARButton.
  ToggleResetARButton(mode == AppMode::Gallery && !placing && IsSomethingToClear());
  ToggleLearnEditToggler(mode == AppMode::Gallery);
  if (HelpButton)
    HelpButton->Object().SetActive(mode != AppMode::GoogleCloudAnchor);
}

// A model being deleted can still be found in the world, so it is passed over. With one placed
// model and one being deleted the answer is true; once only the latter is left it is false.
bool UtilitiesViewController::IsSomethingToClear() const {
  if (!ViewManager::instance().IsClearARSpaceAvailable)
    return false;
  for (const PlaceableModel* model : GetWorld().FindObjectsOfType<PlaceableModel>(true))
    if (!model->isBeingDeleted && (model->IsPlaced() || model->IsEditable()))
      return true;
  return false;
}

// Switching on happens only in Edit select mode; in Learn the button keeps what it had.
void UtilitiesViewController::ToggleResetARButton(bool isOn) {
  if (!ButtonResetAR)
    return;
  // Requests to hide skip this test. ToggleEditLearn depends on that, since it hides the button
  // after the mode has become Learn.
  if (isOn && ApplicationManager::instance().CurrentSelectMode != SelectMode::Edit)
    return;
  engine::SceneObject& object = ButtonResetAR->Object();
  object.SetActive(isOn);
  // Activating the object is not enough, because OnFirstFrame can have left the button
  // non-interactable.
  ButtonResetAR->SetInteractable(isOn);
  if (auto* image = object.GetComponent<engine::Image>())
    image->SetEnabled(isOn);
}

void UtilitiesViewController::UpdateButton() {
  // With any of the three images missing, the status picture keeps its authored look.
  if (!AudioStatusImage || !AudioOnSprite || !AudioMutedSprite)
    return;
  const engine::Image& picture =
      AudioManager::instance().IsGlobalAudioOn() ? *AudioOnSprite : *AudioMutedSprite;
  AudioStatusImage->sprite = picture.sprite;
  AudioStatusImage->color = picture.color;
}

// Whether a settings menu exists is the toggle's whole state; no flag is kept. An existing menu is
// told to swipe down, otherwise one is loaded.
void UtilitiesViewController::ToggleSettings() {
  ViewManager& views = ViewManager::instance();
  if (SettingsMenuViewController* settings = views.GetUI_SettingsMenu())
    settings->SwipeDown();
  else
    views.LoadSettingsMenu();
}

void UtilitiesViewController::OpenHelp() {
  if (ApplicationManager::instance().CurrentSelectMode == SelectMode::Edit)
    OpenGestureHelp();
  else
    OpenLearnHelp();
}

void UtilitiesViewController::OpenGestureHelp() {
  ViewManager& views = ViewManager::instance();
  // Loading leaves an open help view in place, so the lookup below finds either that one or the
  // new one. It finds none when the view could not be created.
  views.LoadGestureHelp();
  if (GestureHelpController* help = views.GetUI_GestureHelp())
    help->QuestionButtonClick();
}

void UtilitiesViewController::OpenLearnHelp() {
  ViewManager& views = ViewManager::instance();
  views.LoadLearnHelp();
  if (LearnHelpController* help = views.GetUI_LearnHelp())
    help->QuestionButtonClick();
}

void UtilitiesViewController::ToggleEditLearn() {
  ApplicationManager& app = ApplicationManager::instance();
  ViewManager& views = ViewManager::instance();
  ARContentManager& ar = ARContentManager::instance();
  // Read before the mode changes and views are unloaded, so the choice below rests on what was
  // selected at the moment of the click.
  const Monuments selected = ar.GetSelectedMonument();
  if (app.CurrentSelectMode == SelectMode::Learn) {
    // The mode must be Edit before the reset button is requested below, because
    // ToggleResetARButton ignores a request to show it in any other mode.
    app.SetSelectMode(SelectMode::Edit);
    views.UnloadBrowseOuterView();
    views.UnloadBrowseView();
    if (views.IsClearARSpaceAvailable)
      views.ToggleClearARSpaceButton(true);
    // A selected monument opens for editing. With none selected, home opens only if the world
    // holds no model and the app is not already there; if models exist, the app state is left as
    // it is.
    if (selected != Monuments::None) {
      app.OpenModelForEditing(selected);
    } else if (!GetWorld().FindObjectOfType<PlaceableModel>(true) &&
               app.CurrentAppState != ApplicationManager::AppState::Home) {
      app.OpenHome();
    }
  } else {
    app.SetSelectMode(SelectMode::Learn);
    app.CleanupOnExitingEditMode();
    views.UnloadEditView();
    views.ToggleClearARSpaceButton(false);
    app.OpenHome();
  }
  if (TutorialViewController* tutorial = views.GetUI_Tutorial())
    tutorial->isToggleButtonPressed = true;
}

void UtilitiesViewController::OnClickResetAR() {
  // The modal's purpose is set first, so it is in place by the time the modal is created.
  ViewManager::instance().SetModalStateToResetAR();
  ViewManager::instance().LoadYesNoModal();
}

void UtilitiesViewController::ToggleLearnEditToggler(bool isOn) { SetActive(EditLearnToggler, isOn); }
void UtilitiesViewController::ToggleUI(bool isOn) { SetActive(canvas, isOn); }

void UtilitiesViewController::ToggleBackgroundPanelForSettingsMenu(bool isOn) {
  if (!backgroundPanel)
    return;
  engine::Image& panel = *backgroundPanel;
  engine::TweenSystem& tweens = GetWorld().Tweens();
  // A fade still running would write the same alpha as the new one, so it is stopped first. The
  // new fade starts from the current alpha: closing at 0.4 runs from 0.4 to 0 in half a second,
  // without a jump.
  tweens.KillByOwner(&panel.Object());
  if (isOn) {
    // Nothing deactivates the panel after a fade-out. It stays active at alpha 0 and merely stops
    // taking touches.
    panel.Object().SetActive(true);
    panel.raycastTarget = true;
  } else {
    panel.raycastTarget = false; // at once: the bar is usable while the panel fades
  }
  // The image can be destroyed while the fade runs, so each step checks this reference before
  // writing.
  engine::Ref<engine::Image> target(&panel);
  tweens
      .Value<float>(panel.Object(), panel.color.a, isOn ? kDimmedOpacity : 0.0f, kDimSeconds,
                    [target](const float& alpha) {
                      if (target)
                        target->color.a = alpha;
                    })
      .SetEase(engine::Ease::InOutSine);
}

// --- tooltips

void UtilitiesViewController::ShowTooltip_SwitchLearnToEdit() {
  // This panel is shared with the open-learn tooltip, and hiding either tooltip removes it. The
  // two are therefore to be shown one at a time.
  SetActive(switchLearnToEditTooltip, true);
  SetActive(UnclickablePanel, true);
}
void UtilitiesViewController::HideTooltip_SwitchLearnToEdit() {
  SetActive(switchLearnToEditTooltip, false);
  SetActive(UnclickablePanel, false);
}
void UtilitiesViewController::ShowTooltip_OpenLearn() {
  SetActive(openLearnTooltip, true);
  SetActive(UnclickablePanel, true);
}
void UtilitiesViewController::HideTooltip_OpenLearn() {
  SetActive(openLearnTooltip, false);
  SetActive(UnclickablePanel, false);
}

// Two half panels are involved, one in the home view and one here. HideTooltip_RecordButton has to
// undo both.
void UtilitiesViewController::ShowTooltip_RecordButton() {
  SetActive(recordTooltip, true);
  if (HomeViewController* home = ViewManager::instance().GetUI_Home())
    home->ToggleHalfPanel(true);
  SetActive(HalfUnclickablePanel, true);
}
void UtilitiesViewController::HideTooltip_RecordButton() {
  SetActive(recordTooltip, false);
  if (HomeViewController* home = ViewManager::instance().GetUI_Home())
    home->ToggleHalfPanel(false);
  SetActive(HalfUnclickablePanel, false);
}

void UtilitiesViewController::SwitchLearnToEditOKButton() {
  HideTooltip_SwitchLearnToEdit();
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
    tutorial->isToolTipGotItButtonPressed = true;
}

void UtilitiesViewController::OpenLearnButton() {
  HideTooltip_OpenLearn();
  // This flips whichever mode is current, so the button leads to Learn only when pressed in Edit.
  // The switch itself was not clicked, which is why its toggle is changed separately below.
  ToggleEditLearn();
  if (EditLearnButtonToggle)
    EditLearnButtonToggle->ChangeToggle();
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
    tutorial->isToolTipLearnModeButtonPressed = true;
}

void UtilitiesViewController::ClickRecordOKButton() {
  HideTooltip_RecordButton();
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
    tutorial->isRecordToolTipOKButtonPressed = true;
}

} // namespace velmora
