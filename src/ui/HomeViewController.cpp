/*
 * Keeps the home view's buttons in step with the app mode, the select mode and the spawned
 * monuments by re-evaluating them every frame. The record button's state lives in two places, the
 * view manager's flag and the button object, and ToggleRecordButton writes both together. Clicks
 * pass on to ApplicationManager, and the quick-add and scan clicks also report progress to the
 * tutorial if one is open. The floating card depends on a stored preference, which either of its
 * tutorial buttons sets.
 */
#include "ui/HomeViewController.h"

#include "ar/ARContentManager.h"
#include "audio/AudioManager.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/TutorialViewController.h"
#include "onboarding/VideoTutorialViewController.h"
#include "platform/Preferences.h"
#include "ui/ViewManager.h"

namespace velmora {

namespace {

using AppMode = ApplicationManager::AppMode;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

// The buttons sit in holders; the holder is what shows or hides.
void SetParentActive(const engine::Ref<engine::Button>& button, bool active) {
  if (!button)
    return;
  // A button without a parent is left alone; the button's own active state is not touched.
  if (engine::SceneObject* parent = button->Object().Parent())
    parent->SetActive(active);
}

} // namespace

void HomeViewController::OnCreated() {
  ViewController::OnCreated();
  _floatingCard = Element("_floatingCard");
  ButtonRecord = Element("ButtonRecord");
  HalfUnclickablePanel = Element("HalfUnclickablePanel");
  ButtonQuickAdd = BindButton("ButtonQuickAdd", [this] { OnClickQuickAdd(); });
  // Quick-add subscribes a sound of its own, while the scan button goes through
  // SetButtonOnClickSFX.
  if (ButtonQuickAdd)
    ButtonQuickAdd->onClick.Subscribe(this, [] { AudioManager::instance().PlaySFXOpenQuickAdd(); });
  ButtonScan = BindButton("ButtonScan", [this] { OnClickButtonScan(); });
  SetButtonOnClickSFX(ButtonScan.Get());
  _quonExhibitButton = BindButton("_quonExhibitButton", [this] { OnQuonExhibitButtonClick(); });
  _monumentMarkersButton = BindButton("_monumentMarkersButton", [this] { OnMonumentMarkersButtonClick(); });
  // The elements must be looked up before these calls, since the toggles skip references that are
  // still empty. The first call also resets the view manager's flag, which may hold a value from
  // an earlier home view.
  ToggleRecordButton(false);
  ToggleScanAndQuickAddButton();
  if (ApplicationManager::instance().CurrentAppMode == AppMode::ImageRecognition)
    HandleFloatingCardToggle();
}

void HomeViewController::OnFrame() {
  const ApplicationManager& app = ApplicationManager::instance();
  ViewManager& views = ViewManager::instance();
  const ARContentManager& ar = ARContentManager::instance();
  const bool anySpawned = !ar.GetSpawnedMonumentsList().empty();
  // While a prompt modal is open, the record button is hidden even though something is spawned.
  if (app.CurrentSelectMode == ApplicationManager::SelectMode::Learn && anySpawned && !ar.isMonumentRotation)
    ToggleRecordButton(views.GetUI_PromptModalView() == nullptr);
  if (!anySpawned)
    ToggleRecordButton(false);
  // Applies the flag to the button again. This matters when something is spawned but Learn is off
  // or a monument is rotating: neither branch above runs then, so the button follows whatever the
  // flag holds. With nothing spawned, the branch above has just cleared the flag, so the button
  // stays hidden.
  if (app.CurrentAppMode == AppMode::ImageRecognition)
    ToggleRecordButton(views.IsRecordButtonAssociatedWithHomeView);
  ToggleScanAndQuickAddButton();
}

void HomeViewController::ToggleRecordButton(bool isOn) {
  ViewManager::instance().IsRecordButtonAssociatedWithHomeView = isOn;
  SetActive(ButtonRecord, isOn);
}

// Exactly one of the two is asked to show: scan in ImageRecognition, quick-add in every other
// mode, GoogleCloudAnchor included.
void HomeViewController::ToggleScanAndQuickAddButton() {
  const bool scanMode = ApplicationManager::instance().CurrentAppMode == AppMode::ImageRecognition;
  ToggleQuickAddButton(!scanMode);
  ToggleScanButton(scanMode);
}

void HomeViewController::ToggleQuickAddButton(bool isOn) { SetParentActive(ButtonQuickAdd, isOn); }
void HomeViewController::ToggleScanButton(bool isOn) { SetParentActive(ButtonScan, isOn); }

void HomeViewController::HandleFloatingCardToggle() {
  // The card shows while the preference is false. Once either tutorial button has stored 1, later
  // calls hide it.
  ToggleFloatingCard(!app::PrefFlag(FLOATINGCARDCHECK_KEY));
}

void HomeViewController::ToggleFloatingCard(bool isOn) { SetActive(_floatingCard, isOn); }
void HomeViewController::ToggleHalfPanel(bool isOn) { SetActive(HalfUnclickablePanel, isOn); }

void HomeViewController::OnQuonExhibitButtonClick() {
  // The preference is stored before the video opens, so a later HandleFloatingCardToggle keeps the
  // card hidden.
  app::Prefs().SetInt(FLOATINGCARDCHECK_KEY, 1);
  ToggleFloatingCard(false);
  ApplicationManager::instance().OpenVideoTutorial(TutorialVideoType::QuonTutorial);
}

void HomeViewController::OnMonumentMarkersButtonClick() {
  app::Prefs().SetInt(FLOATINGCARDCHECK_KEY, 1);
  ToggleFloatingCard(false);
  ApplicationManager::instance().OpenVideoTutorial(TutorialVideoType::MonumentMarkerTutorial);
}

void HomeViewController::OnClickQuickAdd() {
  ApplicationManager::instance().OpenQuickAdd();
  TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial();
  if (!tutorial)
    return;
  // Raised before the completion call, so that call runs with the flag already set. Without an
  // open tutorial, the click only opens quick-add.
  tutorial->isQuickAddButtonPressed = true;
  tutorial->SetIsPlaceTutorialComplete();
}

void HomeViewController::OnClickButtonScan() {
  ApplicationManager::instance().OpenImageScan();
  TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial();
  if (!tutorial)
    return;
  tutorial->isScanButtonPressed = true;
  tutorial->SetIsScanTutorialComplete();
}

void HomeViewController::SetOnboardingState() {
  switch (ApplicationManager::instance().CurrentAppMode) {
  case AppMode::Gallery: HighlightButton(ButtonQuickAdd.Get()); break;
  case AppMode::ImageRecognition: HighlightButton(ButtonScan.Get()); break;
  // Neither main button belongs to this mode, so nothing is highlighted.
  case AppMode::GoogleCloudAnchor: break;
  }
}

void HomeViewController::ResetRecordButton() { StartRoutine(ResetRecordButtonRoutine()); }

// Hides the record button, lets one frame pass and shows it again. The final true is not binding:
// OnFrame keeps applying its own rules, so with nothing spawned the next pass hides the button
// again.
engine::Routine HomeViewController::ResetRecordButtonRoutine() {
  ToggleRecordButton(false);
  co_await engine::WaitFrames(1);
  ToggleRecordButton(true);
}

void HomeViewController::OnClickGestureHelp() {
  if (GestureHelpController* help = ViewManager::instance().GetUI_GestureHelp())
    help->SwipeUpAnimation();
}

} // namespace velmora
