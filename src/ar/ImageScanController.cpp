/*
 * Drives the scan view as a small state machine: SetCurrentScanState applies a requested state at
 * once or after a delay, and UpdateScanViewUI turns it into prompt, buttons and blockers. While
 * the state is Scanning and the opening prompt has had its time, each frame rewrites the prompt
 * from a raycast or from the phone's pose. Download progress arrives separately through an
 * AddressableManager event and has its own panel. The delays are routines of this component, so
 * states that must not be overwritten stop them all first.
 */
#include "ar/ImageScanController.h"

#include "ar/ARContentManager.h"
#include "ar/DeviceOrientation.h"
#include "ar/ImageRecognitionManager.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/MonumentData.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/SpriteAnimation.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"

#include <string>

namespace velmora {

void ImageScanController::OnCreated() {
  _exitButton = BindButton("_exitButton", [this] { OnExitButtonClick(); });
  SetButtonOnClickSFX(_exitButton.Get());
  _retryButton = BindButton("_retryButton", [this] { OnRetryButtonClick(); });
  SetButtonOnClickSFX(_retryButton.Get());
  _scanPromptText = Bind<engine::Text>("_scanPromptText");
  _blockerHeader = Bind<engine::Image>("_blockerHeader");
  _blockerFooter = Bind<engine::Image>("_blockerFooter");
  _hintText = Element("_hintText");
  _downloadPrompt = Bind<engine::Text>("_downloadPrompt");
  _downloadProgressText = Bind<engine::Text>("_downloadProgressText");
  _downloadLogoImage = Bind<engine::Image>("_downloadLogoImage");
  // Bound from the same element as the image above, since the callback below copies the
  // animation's current frame into that image's sprite.
  _downloadLogos = Bind<engine::SpriteAnimation>("_downloadLogoImage");
  if (_downloadLogos)
    _downloadLogos->FrameChanged.Subscribe(*this, [this](int) {
      if (_downloadLogoImage && _downloadLogos)
        _downloadLogoImage->sprite = _downloadLogos->CurrentFrame();
    });
  ViewController::OnCreated();
  AddressableManager::instance().OnDownloadProgressUpdate.Subscribe(
      *this, [this](Monuments monument, std::int32_t percent) { SetDownloadProgress(monument, percent); });
  ToggleDownloadPrompt(false);
  if (_retryButton)
    _retryButton->Object().SetActive(false);
}

void ImageScanController::OnFirstFrame() {
  ViewManager::instance().UnloadUtilitiesView();
  SetCurrentScanState(ImageScanState::Scanning);
}

void ImageScanController::OnFrame() {
  if (_currentScanState == ImageScanState::Scanning && _shouldUpdatePromptText)
    UpdatePromptFromWhatIsInView();
}

void ImageScanController::SetCurrentScanState(ImageScanState stateToSet) {
  // Compares with the state in force, which is still the old one while a delayed change is
  // pending.
  if (stateToSet == _currentScanState)
    return;
  if (stateToSet == ImageScanState::KeepPointedAtPedestal ||
      stateToSet == ImageScanState::KeepPointedAtCanvas) {
    // Until the delay ends, the earlier prompt, such as "Exhibit detected", stays on screen and
    // _currentScanState keeps its old value.
    StartRoutine(ChangeStateWithDelay(stateToSet, kStateDelaySeconds));
  } else {
    _currentScanState = stateToSet;
    UpdateScanViewUI(stateToSet);
    app::Log().Info("Current Image Scan State: " + std::string(ToString(stateToSet)));
  }
  // After a delayed request this still sees the old state: going from Scanning to
  // KeepPointedAtPedestal leaves the hint up until ChangeStateWithDelay hides it two seconds
  // later.
  if (_hintText)
    _hintText->SetActive(_currentScanState == ImageScanState::Scanning);
}

// Sets the state directly, because passing a keep-pointed state back through SetCurrentScanState
// would only start another delay.
engine::Routine ImageScanController::ChangeStateWithDelay(ImageScanState stateToSet, float delay) {
  co_await engine::WaitSeconds(delay);
  _currentScanState = stateToSet;
  UpdateScanViewUI(stateToSet);
  app::Log().Info("Current Image Scan State after delay: " + std::string(ToString(stateToSet)));
  if (_hintText)
    _hintText->SetActive(false);
}

engine::Routine ImageScanController::UpdateOrientationAfter(float delay) {
  co_await engine::WaitSeconds(delay);
  UpdateScanStateMsgBasedOnOrientation();
}

void ImageScanController::UpdateScanViewUI(ImageScanState currentScanState) {
  // Done before the switch so that leaving ContentUnavailable for another state hides the button
  // without each case having to do it.
  if (_retryButton)
    _retryButton->Object().SetActive(currentScanState == ImageScanState::ContentUnavailable);
  switch (currentScanState) {
  case ImageScanState::None: return;
  case ImageScanState::Scanning:
    ShowPrompt(MSG_POINT_CAMERA);
    ShowExit(true);
    ToggleBlockerUI(true);
    // On the first scan the flag is still false, so the opening prompt stays for two seconds
    // before OnFrame begins to replace it.
    StartRoutine(UpdateOrientationAfter(kStateDelaySeconds));
    return;
  case ImageScanState::Detected: ShowPrompt(MSG_MARKER_DETECTED); return;
  case ImageScanState::NotDetected: ShowPrompt(MSG_MOVE_CLOSER_FURTHER_AWAY); return;
  case ImageScanState::KeepPointedAtPedestal: ShowPrompt(MSG_KEEP_CAMERA_POINTED_AT_PEDESTAL); return;
  case ImageScanState::KeepPointedAtCanvas: ShowPrompt(MSG_KEEP_CAMERA_POINTED_AT_CANVAS); return;
  case ImageScanState::Activated:
    // The content is in: a download that ended short of a 100 % report must not stay on screen.
    ToggleDownloadPrompt(false);
    ShowPrompt(MSG_ACTIVATED);
    // Stop first, then start: the other way round, the MoveBack delay would be stopped too. This
    // also drops a pending keep-pointed hint that would overwrite "Exhibit activated".
    StopAllRoutines();
    StartRoutine(ChangeStateWithDelay(ImageScanState::MoveBack, kStateDelaySeconds));
    return;
  case ImageScanState::MoveBack:
    ShowPrompt(MSG_MOVE_BACK);
    ShowExit(false);
    ToggleBlockerUI(false);
    StopAllRoutines();
    return;
  case ImageScanState::ContentUnavailable:
    // A pending keep-pointed hint must not replace the message.
    StopAllRoutines();
    ToggleDownloadPrompt(false);
    ShowPrompt(MSG_CONTENT_UNAVAILABLE);
    ShowExit(true);
    return;
  }
}

// Tells the visitor which way to hold the phone: from the surface the camera looks at when there is one,
// else from how the phone is held.
void ImageScanController::UpdatePromptFromWhatIsInView() {
  ARContentManager& ar = ARContentManager::instance();
  // Checked on each call, so plane detection or raycasting found switched off during scanning is
  // turned on before the raycast below needs it.
  if (ar.PlaneManager && !ar.PlaneManager->Enabled())
    ar.TogglePlaneDetection(true);
  if (ar.RaycastManager && !ar.RaycastManager->Enabled())
    ar.ToggleARRaycast(true);
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera || !ar.RaycastManager)
    return;
  const engine::Transform& pose = camera->GetTransform();
  std::vector<engine::ARRaycastHit> hits;
  // Casts from the camera along its view; the phone's rotation decides only when nothing is hit.
  if (!ar.RaycastManager->Raycast(engine::Ray{pose.Position(), pose.Forward()}, hits) || hits.empty()) {
    app::Log().Info("Updating scan prompt based on orientation");
    switch (DeviceOrientationOf(pose.Rotation())) {
    case DeviceOrientation::FaceUp: ShowPrompt(MSG_POINT_AT_PEDESTAL); break;
    case DeviceOrientation::UprightPortrait: ShowPrompt(MSG_POINT_AT_CANVAS); break;
    // A pose that is neither face up nor upright leaves the last prompt standing.
    case DeviceOrientation::Other: break;
    }
    return;
  }
  app::Log().Info("Updating scan prompt based on plane detected");
  const engine::ARPlane* plane = hits.front().plane;
  // Only the first hit counts, and a hit without a plane is treated as a pedestal.
  ShowPrompt(plane && plane->IsVertical() ? MSG_POINT_AT_CANVAS : MSG_POINT_AT_PEDESTAL);
}

void ImageScanController::ToggleBlockerUI(bool isActive) {
  if (_blockerHeader)
    _blockerHeader->SetEnabled(isActive);
  if (_blockerFooter)
    _blockerFooter->SetEnabled(isActive);
}

void ImageScanController::OnExitButtonClick() {
  // A delayed state change must not fire once the visitor is leaving the scan.
  StopAllRoutines();
  OpenScanHome();
}

void ImageScanController::OpenScanHome() {
  ApplicationManager::instance().OpenHome();
  ViewManager::instance().LoadUtilites();
}

// The marker was released when its content failed, so scanning it again retries the download.
void ImageScanController::OnRetryButtonClick() {
  ImageRecognitionManager::instance().EnableTrackedImageManager();
  // The button shows only in ContentUnavailable, so this is a real change of state and passes the
  // equality check, which hides the button and restores the scanning prompt.
  SetCurrentScanState(ImageScanState::Scanning);
}

void ImageScanController::ToggleDownloadPrompt(bool isActive) {
  if (_downloadPrompt)
    _downloadPrompt->Object().SetActive(isActive);
  if (_downloadProgressText)
    _downloadProgressText->Object().SetActive(isActive);
  if (_downloadLogoImage)
    _downloadLogoImage->Object().SetActive(isActive);
  // Hiding the panel re-arms the logo animation, so the next download starts it again.
  if (!isActive)
    _isDownloadSpriteLoopStarted = false;
}

void ImageScanController::SetDownloadProgress(Monuments monument, std::int32_t percentProgress) {
  // The percentage label is the condition for the whole panel: without it, neither the prompt nor
  // the logo is shown.
  if (!_downloadProgressText)
    return;
  ToggleDownloadPrompt(true);
  _downloadProgressText->text = std::to_string(percentProgress) + "%";
  if (_downloadPrompt) {
    const MonumentData* record = FindMonumentRecord(GetWorld(), monument);
    _downloadPrompt->text = "Downloading " + (record ? record->Name() : std::string(ToString(monument)));
  }
  // Starts the logo once per showing: with reports of 10, 11 and 12 %, only the first calls Play,
  // and the later ones do not restart it.
  if (!_isDownloadSpriteLoopStarted) {
    if (_downloadLogos) {
      _downloadLogos->SetLoops(kLogoLoops);
      _downloadLogos->Play();
    }
    _isDownloadSpriteLoopStarted = true;
  }
  // The panel closes in the same call that writes "100%". A download that never reports 100 leaves
  // it open until Activated or ContentUnavailable hides it.
  if (percentProgress == 100)
    ToggleDownloadPrompt(false);
}

// The view points into the label's own text, so copy it if it must outlive the next ShowPrompt. It
// is empty when the label is not bound.
std::string_view ImageScanController::PromptText() const {
  return _scanPromptText ? std::string_view(_scanPromptText->text) : std::string_view();
}

void ImageScanController::ShowPrompt(std::string_view text) {
  if (_scanPromptText)
    _scanPromptText->text = std::string(text);
}

void ImageScanController::ShowExit(bool isShown) {
  if (_exitButton)
    _exitButton->Object().SetActive(isShown);
}

} // namespace velmora
