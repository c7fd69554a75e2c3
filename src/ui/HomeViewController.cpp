#include "ui/HomeViewController.h"

#include "audio/AudioManager.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "onboarding/VideoTutorialViewController.h"
#include "platform/Preferences.h"
#include "ui/ShellNeighbours.h"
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
  if (ButtonQuickAdd)
    ButtonQuickAdd->onClick.Subscribe(this, [] { AudioManager::instance().PlaySFXOpenQuickAdd(); });
  ButtonScan = BindButton("ButtonScan", [this] { OnClickButtonScan(); });
  SetButtonOnClickSFX(ButtonScan.Get());
  _quonExhibitButton = BindButton("_quonExhibitButton", [this] { OnQuonExhibitButtonClick(); });
  _monumentMarkersButton = BindButton("_monumentMarkersButton", [this] { OnMonumentMarkersButtonClick(); });
  ToggleRecordButton(false);
  ToggleScanAndQuickAddButton();
  if (ApplicationManager::instance().CurrentAppMode == AppMode::ImageRecognition)
    HandleFloatingCardToggle();
}

void HomeViewController::OnFrame() {
  const ApplicationManager& app = ApplicationManager::instance();
  ViewManager& views = ViewManager::instance();
  const bool anySpawned = shell::SpawnedMonumentCount() > 0;
  if (app.CurrentSelectMode == ApplicationManager::SelectMode::Learn && anySpawned &&
      !shell::IsMonumentRotation())
    ToggleRecordButton(views.GetUI_PromptModalView() == nullptr);
  if (!anySpawned)
    ToggleRecordButton(false);
  if (app.CurrentAppMode == AppMode::ImageRecognition)
    ToggleRecordButton(views.IsRecordButtonAssociatedWithHomeView);
  ToggleScanAndQuickAddButton();
}

void HomeViewController::ToggleRecordButton(bool isOn) {
  ViewManager::instance().IsRecordButtonAssociatedWithHomeView = isOn;
  SetActive(ButtonRecord, isOn);
}

void HomeViewController::ToggleScanAndQuickAddButton() {
  const bool scanMode = ApplicationManager::instance().CurrentAppMode == AppMode::ImageRecognition;
  ToggleQuickAddButton(!scanMode);
  ToggleScanButton(scanMode);
}

void HomeViewController::ToggleQuickAddButton(bool isOn) { SetParentActive(ButtonQuickAdd, isOn); }
void HomeViewController::ToggleScanButton(bool isOn) { SetParentActive(ButtonScan, isOn); }

void HomeViewController::HandleFloatingCardToggle() {
  ToggleFloatingCard(!app::PrefFlag(FLOATINGCARDCHECK_KEY));
}

void HomeViewController::ToggleFloatingCard(bool isOn) { SetActive(_floatingCard, isOn); }
void HomeViewController::ToggleHalfPanel(bool isOn) { SetActive(HalfUnclickablePanel, isOn); }

void HomeViewController::OnQuonExhibitButtonClick() {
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
  if (!ViewManager::instance().GetUI_Tutorial())
    return;
  shell::SetTutorialFlag(shell::TutorialFlag::QuickAddButtonPressed);
  shell::SetPlaceTutorialComplete();
}

void HomeViewController::OnClickButtonScan() {
  ApplicationManager::instance().OpenImageScan();
  if (!ViewManager::instance().GetUI_Tutorial())
    return;
  shell::SetTutorialFlag(shell::TutorialFlag::ScanButtonPressed);
  shell::SetScanTutorialComplete();
}

void HomeViewController::SetOnboardingState() {
  switch (ApplicationManager::instance().CurrentAppMode) {
  case AppMode::Gallery: HighlightButton(ButtonQuickAdd.Get()); break;
  case AppMode::ImageRecognition: HighlightButton(ButtonScan.Get()); break;
  case AppMode::GoogleCloudAnchor: break;
  }
}

void HomeViewController::ResetRecordButton() { StartRoutine(ResetRecordButtonRoutine()); }

engine::Routine HomeViewController::ResetRecordButtonRoutine() {
  ToggleRecordButton(false);
  co_await engine::WaitFrames(1);
  ToggleRecordButton(true);
}

void HomeViewController::OnClickGestureHelp() { shell::SwipeUpGestureHelp(); }

} // namespace velmora
